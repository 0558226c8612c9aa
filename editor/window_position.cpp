/*
 * Loads and stores the window's left, top, width and height as text in per-user QSettings, under
 * the position section. Reading starts from the built-in values and replaces only those present
 * and numeric.
 */
#include "window_position.h"

#include <QSettings>
#include <array>

#include "app_identity.h"

namespace clipcase {

namespace {

const std::array<QString, 4> kKeys = {QStringLiteral("Left"), QStringLiteral("Top"),
                                      QStringLiteral("Width"), QStringLiteral("Height")};

}  // namespace

WindowPosition WindowPosition::read() {
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  settings.beginGroup(kPositionSection);
  std::array<QString, 4> texts;
  for (size_t i = 0; i < kKeys.size(); ++i) {
    // An absent key yields kUnknownSetting, which the next loop skips.
    texts[i] = settings.value(kKeys[i], kUnknownSetting).toString();
  }
  WindowPosition position;
  std::array<double*, 4> fields = {&position.left, &position.top, &position.width,
                                   &position.height};
  for (size_t i = 0; i < kKeys.size(); ++i) {
    if (texts[i] == kUnknownSetting) continue;
    bool ok = false;
    // Trimming lets " 1995 " still parse as 1995.
    const double value = texts[i].trimmed().toDouble(&ok);
    if (ok) *fields[i] = value;  // a text that is no number keeps the built-in value
  }
  return position;
}

void WindowPosition::write() const {
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  settings.beginGroup(kPositionSection);
  // The array follows kKeys, so each value lands under its own key.
  const std::array<double, 4> values = {left, top, width, height};
  for (size_t i = 0; i < kKeys.size(); ++i) {
    // The decimal text of a single-precision number, without a leading blank.
    settings.setValue(kKeys[i], QString::number(static_cast<float>(values[i]), 'g', 7));
  }
}

}  // namespace clipcase
