// The main window's remembered place and size, in twips, in the per-user
// settings (application "VERidurizov", section "AppPosition").
#pragma once

#include <QList>
#include <QRect>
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
  // Whether the width came from the settings rather than the built-in one.
  bool widthStored = false;

  // Reads "Left", "Top", "Width" and "Height" (all four before any is used);
  // a value that reads "Unknown", is no number, is not finite or is beyond
  // any screen (a width or height of nothing, too) keeps the built-in one.
  static WindowPosition read();
  // Writes the four values, in that order, as decimal text ("1995").
  // Returns the settings file's path when it could not be written.
  std::optional<QString> write() const;

  // The place and size of `window`'s outer frame now; where window places
  // do not apply, the place saved before.
  static WindowPosition of(const QWidget& window);
  // Places `window`'s outer frame before it is shown (where window places
  // apply; elsewhere only its size is given), and gives its inside
  // the outer size, as no frame is known yet; the inside at least
  // `minInsideWidth` pixels wide.  The window is brought whole onto an
  // available screen, see reachablePlace.
  void applyTo(QWidget& window, int minInsideWidth = 0) const;
  // Once `window` is shown, makes its outer size, frame included, the
  // stored one (the inside at least `minInsideWidth` wide), as soon as the
  // window manager's frame is known and each time its extents change while
  // the window settles (see OuterSizeFit).
  void fitOuterSize(QWidget& window, int minInsideWidth = 0) const;

 private:
  // The saved place and size in pixels, at least `minInsideWidth` wide,
  // brought whole onto an available screen.
  QRect reachableFrame(const QWidget& window, int minInsideWidth) const;
};

// Where a window whose outer frame would be `frame` goes so that all of it
// shows: onto the screen (of `screens`, their available areas) that shows
// its top-left or top-right corner with a stretch of title bar beside it,
// else the one it overlaps most (the first one when it overlaps none); made
// smaller where it is larger than that screen, and moved in as far as it
// runs past the screen's edges.
QRect reachablePlace(const QRect& frame, const QList<QRect>& screens);

// Whether a program places its own windows: not on Wayland, where the
// compositor places them (a move is ignored, and a window's place reads as
// the top-left corner).
bool windowPlacesApply();

}  // namespace clipcase
