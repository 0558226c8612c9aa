// The help viewer, behind a seam: the program calls it with a help file's
// name, a command number and a context number, as it would the platform's
// help viewer.  The real one (help/qt_help_viewer.h) opens the file in our
// help window; tests put in one that records the calls.
#pragma once

#include <QString>
#include <memory>

namespace clipcase {

class HelpViewer {
 public:
  // The command numbers of the classic help viewer that the program uses.
  enum Command {
    kContext = 1,  // show the topic whose context number is given
    kFinder = 11,  // open the topics window: contents, index and search
  };

  virtual ~HelpViewer() = default;
  // Runs `command` on `helpFile`, a bare file name that the viewer finds
  // beside the program.  Raises RuntimeError when the file cannot be found
  // or read, or has no topic with the context number.
  virtual void show(const QString& helpFile, int command, int context) = 0;
};

}  // namespace clipcase
