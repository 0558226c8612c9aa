#include "copyall/copy_all_settings.h"

#include <QSettings>

#include "app/app_identity.h"

namespace clipcase {

namespace {

// A value as one text, trimmed; nullopt for a list (a comma outside
// quotes), which names nothing.
std::optional<QString> singleText(const QVariant& value) {
  if (value.typeId() == QMetaType::QStringList) return std::nullopt;
  return value.toString().trimmed();
}

QString shownValue(const QVariant& value) {
  return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1String(", "))
                                                  : value.toString();
}

// Written by this program as "true" or "false"; a hand-written 1 or 0 is
// taken as well, in any letter case.
std::optional<bool> parseFlag(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  const std::optional<QString> text = singleText(value);
  if (!text) return std::nullopt;
  if (text->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || *text == u'1') return true;
  if (text->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || *text == u'0') {
    return false;
  }
  return std::nullopt;
}

}  // namespace

CopyAllSettingsRead readCopyAllSettings() {
  QSettings file(kSettingsOrganization, kSettingsApplication);
  file.beginGroup(kCopyAllSection);
  CopyAllSettingsRead read;
  CopyAllSettings& settings = read.settings;

  const QVariant title = file.value(kTargetTitleKey, kDefaultTargetTitle);
  read.titleIsList = title.typeId() == QMetaType::QStringList;
  // A title's blanks are its own: only a list is refused.
  settings.targetTitle = read.titleIsList ? QString() : title.toString();

  if (const QVariant keys = file.value(kPasteKeysKey); keys.isValid()) {
    const std::optional<QString> text = singleText(keys);
    const std::optional<PasteKeys> named = text ? pasteKeysNamed(*text) : std::nullopt;
    if (named) {
      settings.pasteKeys = *named;
    } else {
      read.unknownPasteKeys = shownValue(keys);
    }
  }

  if (const QVariant enter = file.value(kEnterAfterPasteKey); enter.isValid()) {
    if (const std::optional<bool> flag = parseFlag(enter)) {
      settings.enterAfterPaste = *flag;
    } else {
      read.unknownEnterAfterPaste = shownValue(enter);
    }
  }
  return read;
}

bool writeCopyAllSettings(const CopyAllSettings& settings) {
  QSettings file(kSettingsOrganization, kSettingsApplication);
  file.beginGroup(kCopyAllSection);
  file.setValue(kTargetTitleKey, settings.targetTitle);
  file.setValue(kPasteKeysKey, QLatin1String(pasteKeysRow(settings.pasteKeys).setting));
  file.setValue(kEnterAfterPasteKey, settings.enterAfterPaste);
  file.endGroup();
  file.sync();
  return file.status() == QSettings::NoError;
}

}  // namespace clipcase
