// Counts as the program shows them to the user: thousands set apart by a
// blank ("100 000"), so that a long count reads at a glance.
#pragma once

#include <QString>
#include <cstdint>

namespace clipcase {

QString groupedNumber(int64_t n);

}  // namespace clipcase
