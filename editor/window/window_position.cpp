#include "window/window_position.h"

#include <QSettings>
#include <QWidget>
#include <array>

#include "app/app_identity.h"
#include "app/twips.h"
#include "window/outer_size_fit.h"

namespace clipcase {

namespace {

const std::array<QString, 4> kKeys = {QStringLiteral("Left"), QStringLiteral("Top"),
                                      QStringLiteral("Width"), QStringLiteral("Height")};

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
    if (ok) *fields[i] = value;  // a text that is no number keeps the built-in value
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

WindowPosition WindowPosition::of(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  WindowPosition p;
  p.left = pixelsToTwips(outer.x(), window.logicalDpiX());
  p.top = pixelsToTwips(outer.y(), window.logicalDpiY());
  p.width = pixelsToTwips(outer.width(), window.logicalDpiX());
  p.height = pixelsToTwips(outer.height(), window.logicalDpiY());
  return p;
}

void WindowPosition::applyTo(QWidget& window) const {
  // A top-level window's move places its frame, so Left and Top come back
  // as they were written.
  window.move(twipsToPixels(left, window.logicalDpiX()), twipsToPixels(top, window.logicalDpiY()));
  window.resize(outerSize(*this, window));
}

void WindowPosition::fitOuterSize(QWidget& window) const {
  OuterSizeFit::start(window, outerSize(*this, window));
}

}  // namespace clipcase
