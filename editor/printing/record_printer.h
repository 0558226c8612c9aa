// The printed record: a heading, the name and the body on a document of its
// own.  Lines 1 to 7 are in the printer's own font; the body follows in
// Arial 10 points, regular, each of its lines starting a new printed line;
// its tabs indent within the line, at the body box's tab width.
//
//   1, 2   empty
//   3      "Code Clipling for:"
//   4      empty
//   5      the name, as the name box shows it
//   6, 7   empty
//   8...   the body, as the body box shows it
#pragma once

#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace clipcase {

class RecordPrinter {
 public:
  // `destination` names the printer or the file in error messages.
  RecordPrinter(QPagedPaintDevice& device, const QString& destination)
      : device_(device), destination_(destination) {}

  // Prints the record and ends the document.  Raises RuntimeError 482 when
  // the device cannot print.
  void print(const QString& name, const QString& body);

  // The body's lines: each line break (CR LF, LF or CR) starts a new line.
  static QStringList bodyLines(const QString& body);

 private:
  QPagedPaintDevice& device_;
  QString destination_;
};

}  // namespace clipcase
