// Makes a shown window's outer size, frame included, the size asked for.
//
// A window is sized from the inside, but the remembered size is the outer
// one.  Under a window manager the frame's extents are known only once the
// manager has framed the window, which it does in its own time after the
// window is shown (on X11 through _NET_FRAME_EXTENTS or a reparenting);
// without one there is no frame at all.  So for a short while after the
// window is shown the fit watches the frame, and each time the frame's
// extents change it sizes the inside to the outer size less the frame.  A
// size the user gives the window meanwhile, under an unchanged frame, is
// left alone.
#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QSize>

class QTimer;
class QWidget;

namespace clipcase {

class OuterSizeFit : public QObject {
  Q_OBJECT

 public:
  // How long after the window is shown a frame is waited for.
  static constexpr int kSettleMilliseconds = 3000;

  // Starts fitting `window`, shown at the inside size `outer`, and deletes
  // itself when the time is up or the window goes.  The inside stays at
  // least `minInsideWidth` wide: the frame is then added around it.
  static void start(QWidget& window, QSize outer, int minInsideWidth = 0);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  OuterSizeFit(QWidget& window, QSize outer, int minInsideWidth);
  void fit();

  QWidget& window_;
  QSize outer_;
  int minInsideWidth_;
  QMargins frame_;  // the frame the inside size was last fitted to
  QTimer* poll_;
  QElapsedTimer since_;
};

}  // namespace clipcase
