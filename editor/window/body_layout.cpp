/*
 * Computes the body box's size in twips from the window's measures and applies it in pixels. An
 * event filter on the client area recomputes it on every resize.
 */
#include "window/body_layout.h"

#include <QEvent>
#include <QWidget>
#include <cmath>

#include "app/twips.h"

namespace clipcase {

namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.4 gives 2 and 2.6 gives 3.
double roundHalfToEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  if (fraction < 0.5) return lower;
  if (fraction > 0.5) return lower + 1;
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::optional<double> unlessNegative(double size) {
  if (size < 0) return std::nullopt;
  return size;
}

}  // namespace

BodySize bodySizeFor(const BodyLayoutMeasures& m) {
  const double top = roundHalfToEven(m.bodyTop);
  const double statusBar = roundHalfToEven(m.statusBarHeight);
  // Only the top edge and the status bar are rounded; the left edge enters the width as given.
  return {unlessNegative(m.innerWidth - m.bodyLeft),
          unlessNegative(m.innerHeight - (top + statusBar))};
}

BodyLayout::BodyLayout(QWidget* client, QWidget* body, QWidget* statusBar, QObject* parent)
    : QObject(parent), client_(client), body_(body), statusBar_(statusBar) {
  client_->installEventFilter(this);
}

void BodyLayout::apply() {
  const double dpiX = client_->logicalDpiX();
  const double dpiY = client_->logicalDpiY();
  // A hidden status bar counts as 0. The client's height plus the bar's height gives the inner
  // height, from which the bar is then subtracted.
  const int statusBarPixels = statusBar_->isHidden() ? 0 : statusBar_->height();
  const BodySize size = bodySizeFor(
      {pixelsToTwips(client_->width(), dpiX),
       pixelsToTwips(client_->height() + statusBarPixels, dpiY), pixelsToTwips(body_->x(), dpiX),
       pixelsToTwips(body_->y(), dpiY), pixelsToTwips(statusBarPixels, dpiY)});
  // A side left empty (nullopt) keeps the box's current pixel size on that side.
  body_->resize(size.width ? twipsToPixels(*size.width, dpiX) : body_->width(),
                size.height ? twipsToPixels(*size.height, dpiY) : body_->height());
}

bool BodyLayout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) apply();
  // Returns the base result, so the resize still reaches the client.
  return QObject::eventFilter(watched, event);
}

}  // namespace clipcase
