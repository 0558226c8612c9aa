#include "app/grouped_number.h"

namespace clipcase {

QString groupedNumber(int64_t n) {
  QString digits = QString::number(n);
  const qsizetype first = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
  for (qsizetype at = digits.size() - 3; at > first; at -= 3) digits.insert(at, QLatin1Char(' '));
  return digits;
}

}  // namespace clipcase
