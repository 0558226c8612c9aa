// Twips (1/1440 inch), the unit of every place and size the program stores.
#pragma once

#include <cmath>

namespace clipcase {

inline constexpr double kTwipsPerInch = 1440.0;

// Pixels for `twips` at `dpi` logical dots per inch (15 twips a pixel at 96).
inline int twipsToPixels(double twips, double dpi) {
  return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

inline double pixelsToTwips(int pixels, double dpi) {
  return pixels * kTwipsPerInch / dpi;
}

}  // namespace clipcase
