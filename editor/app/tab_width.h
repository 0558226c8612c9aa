// The width of a tab in the body, in columns of its face: 4 unless the
// setting "TabWidth" in section "Editor" of the program's settings says
// otherwise.  The body box and the printed page use the same width.
#pragma once

#include <QString>

#include "app/app_identity.h"

class QFontMetricsF;

namespace clipcase {

inline const QString kTabWidthKey = QStringLiteral("TabWidth");
inline constexpr int kDefaultTabWidth = 4;
inline constexpr int kMaxTabWidth = 32;

// The width from the settings; a value that is no whole number from 1 to
// kMaxTabWidth gives the default.
int tabWidthColumns();

// A tab's width in the units of `metrics`: `columns` spaces of its face, so
// a tab lines up with as many typed spaces.
double tabStopDistance(const QFontMetricsF& metrics, int columns);

}  // namespace clipcase
