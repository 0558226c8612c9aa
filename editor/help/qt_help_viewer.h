// The help viewer on Qt Help: finds the help file beside the program (or in
// an installed copy's data directory), opens it in a help engine whose
// collection and search index live in the per-user cache directory, and
// shows it in the one help window of the run.
#pragma once

#include <QString>
#include <QUrl>
#include <memory>

#include "help/help_viewer.h"

namespace clipcase {

class HelpCollection;
class HelpWindow;

class QtHelpViewer final : public HelpViewer {
 public:
  QtHelpViewer(QString programDirectory, QString cacheDirectory);
  ~QtHelpViewer() override;

  // The program's viewer: its cache in the user's cache directory.
  static std::shared_ptr<HelpViewer> forProgram(const QString& programDirectory);

  // Command 11 brings up the help window on its Contents tab; command 1
  // brings it up on the topic whose identifier is the context number.
  void show(const QString& helpFile, int command, int context) override;

  // The help window, once a command has opened it; null before.
  HelpWindow* window() const { return window_.get(); }

 private:
  HelpWindow& open(const QString& helpFile);
  QUrl firstTopic() const;

  QString programDirectory_;
  QString cacheDirectory_;
  // The window uses the engine's widgets, so it goes first.
  std::unique_ptr<HelpCollection> collection_;
  std::unique_ptr<HelpWindow> window_;
};

}  // namespace clipcase
