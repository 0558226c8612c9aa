// A printed document written line by line, the way a program talks to a
// printer: print a line (or an empty one) in the current font and move to
// the next; change the font's size, weight and typeface; end the document.
// A line wider than the page wraps onto the next lines, and a line that
// would run off the bottom of a page starts the next page.
#pragma once

#include <QFont>
#include <QList>
#include <QPainter>
#include <QString>
#include <QTextOption>

#include "app/tab_width.h"

class QPagedPaintDevice;

namespace clipcase {

class LinePrinter {
 public:
  // Starts the document on `device`, in the device's own default font.
  // Raises RuntimeError 482, naming `destination` (the printer or the
  // file), when the device cannot be printed on.
  LinePrinter(QPagedPaintDevice& device, const QString& destination);
  LinePrinter(const LinePrinter&) = delete;
  LinePrinter& operator=(const LinePrinter&) = delete;
  ~LinePrinter();

  // Prints `text` from the left edge at the current line and moves below
  // it; an empty text prints an empty line of the current font's height.
  // Raises RuntimeError 482 when the next page cannot be started.
  void printLine(const QString& text);
  void setFontSize(qreal points);
  void setBold(bool bold);
  void setTypeface(const QString& family);
  // Tab stops every `columns` spaces of the current font, counted from the
  // start of each printed line; a tab moves at least one space's width, to
  // the first stop from there.
  void setTabWidth(int columns);
  // Ends the document, which hands it to the printer or writes the file.
  // Raises RuntimeError 482 when that fails.
  void endDoc();

  const QFont& font() const { return font_; }

 private:
  // The tabs of the current font on the device, in device pixels; `scale`
  // is what Qt's text layout multiplies a tab stop by on this device.
  struct Tabs {
    qreal space;
    qreal stopDistance;
    qreal scale;
  };
  // Prints the first printed line of `text` (the rest of a wrapped line)
  // and returns how many of its characters that line took.
  qsizetype printFirstLine(QStringView text, const Tabs& tabs);
  // The stops of the tabs in `text` that fall on its first printed line.
  QList<QTextOption::Tab> tabStops(const QString& text, const Tabs& tabs) const;
  void startPageIfFull(qreal lineHeight);

  QPagedPaintDevice& device_;
  QString destination_;
  QPainter painter_;
  QFont font_;
  int tabColumns_ = kDefaultTabWidth;
  qreal y_ = 0;  // the top of the next line, in device pixels
};

}  // namespace clipcase
