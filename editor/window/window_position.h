// The main window's remembered place and size, in twips, in the per-user
// settings (application "VERidurizov", section "AppPosition").
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace clipcase {

struct WindowPosition {
  // The built-in geometry, in force for every value not stored.
  double left = 1995;
  double top = 2175;
  double width = 6675;
  double height = 4020;

  // Reads "Left", "Top", "Width" and "Height" (all four before any is used);
  // a value that reads "Unknown", or is no number, keeps the built-in one.
  static WindowPosition read();
  // Writes the four values, in that order, as decimal text ("1995").
  // Returns the settings file's path when it could not be written.
  std::optional<QString> write() const;

  // The place and size of `window`'s outer frame now.
  static WindowPosition of(const QWidget& window);
  // Places `window`'s outer frame before it is shown, and gives its inside
  // the outer size, as no frame is known yet.
  void applyTo(QWidget& window) const;
  // Once `window` is shown, makes its outer size, frame included, the
  // stored one, as soon as the window manager's frame is known and each
  // time its extents change while the window settles (see OuterSizeFit).
  void fitOuterSize(QWidget& window) const;
};

}  // namespace clipcase
