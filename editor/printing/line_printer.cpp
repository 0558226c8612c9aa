#include "printing/line_printer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QTextLayout>

#include "app/runtime_error.h"
#include "app/tab_width.h"

namespace clipcase {

namespace {

// Qt's text layout multiplies a tab stop by the font's resolution over the
// screen's (a document's tab stops are given in screen pixels), so on a
// 1200 dpi printer a stop given in device pixels would land near the right
// edge and wrap the rest of the line.  The factor is measured on the device
// rather than assumed.
qreal tabStopScale(const QFont& font, QPaintDevice* device) {
  constexpr qreal kProbe = 100;
  QTextLayout probe(QStringLiteral("\tx"), font, device);
  QTextOption option;
  option.setTabStopDistance(kProbe);
  probe.setTextOption(option);
  probe.beginLayout();
  QTextLine line = probe.createLine();
  line.setLineWidth(1e6);
  const qreal scale = line.cursorToX(1) / kProbe;
  probe.endLayout();
  return scale > 0 ? scale : 1;
}

}  // namespace

LinePrinter::LinePrinter(QPagedPaintDevice& device, const QString& destination)
    : device_(device), destination_(destination) {
  if (!painter_.begin(&device_)) {
    throw RuntimeError(kPrinterError,
                       QStringLiteral("Printer error: the document could not be started on %1.")
                           .arg(destination_));
  }
  font_ = painter_.font();
}

LinePrinter::~LinePrinter() {
  if (painter_.isActive()) painter_.end();
}

void LinePrinter::printLine(const QString& text) {
  const qreal width = device_.width();
  QTextLayout layout(text, font_, &device_);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTabStopDistance(tabStopDistance(QFontMetricsF(font_, &device_), tabColumns_) /
                            tabStopScale(font_, &device_));
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    startPageIfFull(line.height());
    line.draw(&painter_, QPointF(0, y_));
    y_ += line.height();
  }
  layout.endLayout();
}

void LinePrinter::startPageIfFull(qreal lineHeight) {
  // A line on an empty page is printed even when it is taller than the page.
  if (y_ > 0 && y_ + lineHeight > device_.height()) {
    if (!device_.newPage()) {
      throw RuntimeError(kPrinterError,
                         QStringLiteral("Printer error: a new page could not be started on %1.")
                             .arg(destination_));
    }
    y_ = 0;
  }
}

void LinePrinter::setFontSize(qreal points) {
  font_.setPointSizeF(points);
}

void LinePrinter::setTabWidth(int columns) {
  tabColumns_ = columns;
}

void LinePrinter::setBold(bool bold) {
  font_.setBold(bold);
}

void LinePrinter::setTypeface(const QString& family) {
  font_.setFamily(family);
}

void LinePrinter::endDoc() {
  if (!painter_.end()) {
    throw RuntimeError(kPrinterError,
                       QStringLiteral("Printer error: the document could not be finished on %1.")
                           .arg(destination_));
  }
}

}  // namespace clipcase
