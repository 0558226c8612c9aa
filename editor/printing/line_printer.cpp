#include "printing/line_printer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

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

// A place within this fraction of a stop from it counts as on the stop, so
// the rounding of a sum never pushes a tab on to the stop after.
constexpr qreal kStopTolerance = 1e-6;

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
  // Printed line by printed line: where a tab stops depends on where the
  // text before it ends on its own printed line.
  const QFontMetricsF metrics(font_, &device_);
  const Tabs tabs{metrics.horizontalAdvance(QLatin1Char(' ')),
                  tabStopDistance(metrics, tabColumns_), tabStopScale(font_, &device_)};
  qsizetype start = 0;
  do {
    start += printFirstLine(QStringView(text).mid(start), tabs);
  } while (start < text.size());
}

qsizetype LinePrinter::printFirstLine(QStringView text, const Tabs& tabs) {
  // Only as much text is laid out as a printed line can take, so a long
  // line costs by its length, not by its length times its printed lines.
  qsizetype window = 256;
  for (;;) {
    const QString part = text.left(window).toString();
    QTextLayout layout(part, font_, &device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(tabs.stopDistance / tabs.scale);
    option.setTabs(tabStops(part, tabs));
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(device_.width());
    line.setPosition(QPointF(0, 0));
    const qsizetype taken = line.textLength();
    if (taken >= part.size() && part.size() < text.size()) {
      layout.endLayout();
      window *= 2;
      continue;
    }
    startPageIfFull(line.height());
    line.draw(&painter_, QPointF(0, y_));
    y_ += line.height();
    layout.endLayout();
    // Every line takes a character at least, so the printing always ends.
    return std::max<qsizetype>(taken, 1);
  }
}

QList<QTextOption::Tab> LinePrinter::tabStops(const QString& text, const Tabs& tabs) const {
  QList<QTextOption::Tab> stops;
  // A tab moves at least one space's width, to the first stop from there:
  // a stop only just past the text before it would leave no gap between two
  // words in a proportional face.  A tab ends a run of text for the layout,
  // so the text between two tabs is as wide as it is on its own.
  const QFontMetricsF metrics(font_, &device_);
  qreal x = 0;
  qsizetype start = 0;
  for (qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0;
       tab = text.indexOf(QLatin1Char('\t'), start)) {
    x += metrics.horizontalAdvance(text.mid(start, tab - start));
    x = std::ceil((x + tabs.space) / tabs.stopDistance - kStopTolerance) * tabs.stopDistance;
    stops.append(QTextOption::Tab(x / tabs.scale, QTextOption::LeftTab));
    // Text past the page's width goes on the next printed line, which
    // takes stops of its own.
    if (x > device_.width()) break;
    start = tab + 1;
  }
  return stops;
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
