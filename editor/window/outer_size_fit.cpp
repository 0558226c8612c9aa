#include "window/outer_size_fit.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace clipcase {

namespace {

// A frame change comes with no event of its own when only the extents
// property changes, so the fit also looks now and then.
constexpr int kFramePollMilliseconds = 50;

QMargins frameOf(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

}  // namespace

void OuterSizeFit::start(QWidget& window, QSize outer, int minInsideWidth) {
  auto* fit = new OuterSizeFit(window, outer, minInsideWidth);
  fit->fit();
}

OuterSizeFit::OuterSizeFit(QWidget& window, QSize outer, int minInsideWidth)
    : QObject(&window),
      window_(window),
      outer_(outer),
      minInsideWidth_(minInsideWidth),
      poll_(new QTimer(this)) {
  window.installEventFilter(this);
  connect(poll_, &QTimer::timeout, this, &OuterSizeFit::fit);
  poll_->start(kFramePollMilliseconds);
  since_.start();
}

bool OuterSizeFit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
        fit();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void OuterSizeFit::fit() {
  if (since_.hasExpired(kSettleMilliseconds)) {
    poll_->stop();
    window_.removeEventFilter(this);
    deleteLater();
    return;
  }
  // A maximised or full-screen window takes the screen's size, not ours.
  if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QMargins frame = frameOf(window_);
  if (frame == frame_) return;
  frame_ = frame;
  window_.resize(std::max(outer_.width() - frame.left() - frame.right(), minInsideWidth_),
                 outer_.height() - frame.top() - frame.bottom());
}

}  // namespace clipcase
