// Widgets placed where a window's design puts them, in twips: the same place
// on the screen at any resolution.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "app/twips.h"

namespace clipcase {

// A place and size in twips, from the parent's top left corner.
struct TwipsRect {
  double left, top, width, height;
};

// Names `widget` and gives it `r`, at its screen's resolution.
template <typename Widget>
Widget* placeInTwips(Widget* widget, const QString& name, const TwipsRect& r) {
  widget->setObjectName(name);
  widget->setGeometry(twipsToPixels(r.left, widget->logicalDpiX()),
                      twipsToPixels(r.top, widget->logicalDpiY()),
                      twipsToPixels(r.width, widget->logicalDpiX()),
                      twipsToPixels(r.height, widget->logicalDpiY()));
  return widget;
}

// A one-pixel line of `colour` from `left` to `right` at height `y`: the
// windows' etched rules are a grey one over a white one.
inline QFrame* lineInTwips(QWidget* parent, const QString& name, double left, double right,
                           double y, const QColor& colour) {
  auto* line = new QFrame(parent);
  line->setObjectName(name);
  const int x = twipsToPixels(left, line->logicalDpiX());
  line->setGeometry(x, twipsToPixels(y, line->logicalDpiY()),
                    twipsToPixels(right, line->logicalDpiX()) - x, 1);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, colour);
  line->setPalette(palette);
  return line;
}

}  // namespace clipcase
