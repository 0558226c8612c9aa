/*
 * Stretches the given children to their parent's right edge, once at construction and again on
 * each parent resize, through an event filter.
 */
#include "window/full_width.h"

#include <QEvent>
#include <algorithm>

namespace clipcase {

FullWidth::FullWidth(QWidget* parent, const QList<QWidget*>& widgets)
    : QObject(parent), parent_(parent) {
  for (QWidget* widget : widgets) widgets_.append(widget);
  parent_->installEventFilter(this);
  apply();
}

void FullWidth::apply() {
  for (QWidget* widget : widgets_) {
    if (!widget) continue;
    // Parent 300 wide, x at 20: width 280; never below 1.
    widget->resize(std::max(1, parent_->width() - widget->x()), widget->height());
  }
}

bool FullWidth::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent_ && event->type() == QEvent::Resize) apply();
  return QObject::eventFilter(watched, event);
}

}  // namespace clipcase
