#include "window/window_position.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/app_identity.h"
#include "app/twips.h"
#include "window/outer_size_fit.h"

namespace clipcase {

namespace {

const std::array<QString, 4> kKeys = {QStringLiteral("Left"), QStringLiteral("Top"),
                                      QStringLiteral("Width"), QStringLiteral("Height")};

// Beyond this many twips (about 25 metres) a saved value is no place on any
// screen but a damaged setting.
constexpr double kMaxTwips = 1'440'000;

// How much of a title bar must show for the window to be dragged: its
// height and a stretch of its length from the corner.
constexpr int kTitleBarHeight = 24;
constexpr int kTitleBarGrip = 80;

bool sensible(size_t field, double value) {
  if (!std::isfinite(value) || std::abs(value) > kMaxTwips) return false;
  const bool isSize = field >= 2;
  return !isSize || value > 0;
}

// The part of `screen`'s available area a window can fill.  At a scale
// such as 1.5 the area's size in device-independent pixels is rounded up
// (1600 pixels make 1067), and a window that size would run a pixel past
// the screen's edge; whole pixels of the screen's own are kept instead.
QRect fillableArea(const QScreen& screen) {
  const QRect area = screen.availableGeometry();
  const qreal ratio = screen.devicePixelRatio();
  const auto fillable = [ratio](int length) {
    constexpr qreal kRounding = 1e-9;
    const qreal pixels = std::floor(length * ratio + kRounding);
    return static_cast<int>(std::floor(pixels / ratio + kRounding));
  };
  return {area.topLeft(), QSize(fillable(area.width()), fillable(area.height()))};
}

QSize outerSize(const WindowPosition& p, const QWidget& window) {
  return {twipsToPixels(p.width, window.logicalDpiX()),
          twipsToPixels(p.height, window.logicalDpiY())};
}

}  // namespace

WindowPosition WindowPosition::read() {
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  settings.beginGroup(kPositionSection);
  std::array<QString, 4> texts;
  for (size_t i = 0; i < kKeys.size(); ++i) {
    texts[i] = settings.value(kKeys[i], kUnknownSetting).toString();
  }
  WindowPosition position;
  std::array<double*, 4> fields = {&position.left, &position.top, &position.width,
                                   &position.height};
  for (size_t i = 0; i < kKeys.size(); ++i) {
    if (texts[i] == kUnknownSetting) continue;
    bool ok = false;
    const double value = texts[i].trimmed().toDouble(&ok);
    // A text that is no number, or no sensible one, keeps the built-in value.
    if (ok && sensible(i, value)) {
      *fields[i] = value;
      if (fields[i] == &position.width) position.widthStored = true;
    }
  }
  return position;
}

std::optional<QString> WindowPosition::write() const {
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  settings.beginGroup(kPositionSection);
  const std::array<double, 4> values = {left, top, width, height};
  for (size_t i = 0; i < kKeys.size(); ++i) {
    // The decimal text of a single-precision number, without a leading blank.
    settings.setValue(kKeys[i], QString::number(static_cast<float>(values[i]), 'g', 7));
  }
  settings.sync();
  if (settings.status() != QSettings::NoError) return settings.fileName();
  return std::nullopt;
}

bool windowPlacesApply() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

WindowPosition WindowPosition::of(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  WindowPosition p;
  if (!windowPlacesApply()) {
    // The place a window reads on Wayland is no place on the screen: the
    // one saved before (on X11, say) is kept for the next start there.
    const WindowPosition stored = read();
    p.left = stored.left;
    p.top = stored.top;
  } else {
    p.left = pixelsToTwips(outer.x(), window.logicalDpiX());
    p.top = pixelsToTwips(outer.y(), window.logicalDpiY());
  }
  p.width = pixelsToTwips(outer.width(), window.logicalDpiX());
  p.height = pixelsToTwips(outer.height(), window.logicalDpiY());
  return p;
}

QRect WindowPosition::reachableFrame(const QWidget& window, int minInsideWidth) const {
  const QPoint place(twipsToPixels(left, window.logicalDpiX()),
                     twipsToPixels(top, window.logicalDpiY()));
  QSize size = outerSize(*this, window);
  size.setWidth(std::max(size.width(), minInsideWidth));
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens.append(fillableArea(*screen));
  return reachablePlace(QRect(place, size), screens);
}

void WindowPosition::applyTo(QWidget& window, int minInsideWidth) const {
  // A top-level window's move places its frame, so Left and Top come back
  // as they were written.
  const QRect frame = reachableFrame(window, minInsideWidth);
  if (windowPlacesApply()) window.move(frame.topLeft());
  window.resize(frame.size());
}

void WindowPosition::fitOuterSize(QWidget& window, int minInsideWidth) const {
  const QSize outer = reachableFrame(window, minInsideWidth).size();
  OuterSizeFit::start(window, outer, std::min(minInsideWidth, outer.width()));
}

QRect reachablePlace(const QRect& frame, const QList<QRect>& screens) {
  if (screens.isEmpty()) return frame;
  // The screen the window was on: the one that shows a corner of its title
  // bar, else the one it overlaps most, else the first.
  const int grip = std::min(kTitleBarGrip, frame.width());
  const int height = std::min(kTitleBarHeight, frame.height());
  const QRect leftGrip(frame.topLeft(), QSize(grip, height));
  const QRect rightGrip(QPoint(frame.right() - grip + 1, frame.top()), QSize(grip, height));
  const QRect* best = nullptr;
  for (const QRect& screen : screens) {
    if (screen.contains(leftGrip) || screen.contains(rightGrip)) {
      best = &screen;
      break;
    }
  }
  if (best == nullptr) {
    best = &screens.first();
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
      const QRect common = screen.intersected(frame);
      const qint64 area = qint64(common.width()) * common.height();
      if (area > bestArea) {
        bestArea = area;
        best = &screen;
      }
    }
  }
  // Whole on it: a size saved on a larger screen, or at a smaller scale,
  // would leave the status bar or the right edge out of reach.
  const QSize size = frame.size().boundedTo(best->size());
  const int x = std::clamp(frame.x(), best->left(), best->right() - size.width() + 1);
  const int y = std::clamp(frame.y(), best->top(), best->bottom() - size.height() + 1);
  return {QPoint(x, y), size};
}

}  // namespace clipcase
