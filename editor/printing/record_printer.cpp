/*
 * Prints one record through a LinePrinter made for this call, which ends its painter on the way
 * out if a RuntimeError stops the printing. The heading lines go out in the device's default font,
 * then the font changes, so only the body takes the fixed typeface, size and tab width.
 */
#include "printing/record_printer.h"

#include <QRegularExpression>
#include <QStringList>

#include "app/tab_width.h"
#include "printing/line_printer.h"

namespace clipcase {

namespace {

const QString kHeading = QStringLiteral("Code Clipling for:");
const QString kBodyTypeface = QStringLiteral("Arial");
constexpr qreal kBodyPoints = 10;

}  // namespace

void RecordPrinter::print(const QString& name, const QString& body) {
  LinePrinter printer(device_, destination_);
  printer.printLine(QString());
  printer.printLine(QString());
  printer.printLine(kHeading);
  printer.printLine(QString());
  printer.printLine(name);
  printer.printLine(QString());
  printer.printLine(QString());
  printer.setFontSize(kBodyPoints);
  printer.setBold(false);
  printer.setTypeface(kBodyTypeface);
  printer.setTabWidth(tabWidthColumns());
  for (const QString& line : bodyLines(body)) printer.printLine(line);
  printer.endDoc();
}

QStringList RecordPrinter::bodyLines(const QString& body) {
  // CR LF is tried first, so a pair is one break, not two; a text ending in a break gives an empty
  // last line.
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  return body.split(lineBreak);
}

}  // namespace clipcase
