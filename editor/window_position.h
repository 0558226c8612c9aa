// The main window's remembered place and size, in twips, in the per-user
// settings (application "VERidurizov", section "AppPosition").
#pragma once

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
  void write() const;

  // The place and size of `window`'s outer frame now.
  static WindowPosition of(const QWidget& window);
  // Places and sizes `window` before it is shown.
  void applyTo(QWidget& window) const;
  // Once `window` is shown and its frame is known, makes the frame's size
  // the stored one.
  void fitOuterSize(QWidget& window) const;
};

}  // namespace clipcase
