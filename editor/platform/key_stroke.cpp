#include "platform/key_stroke.h"

#include "platform/key_names.h"

namespace clipcase {

namespace {

QString keyName(const KeyStroke& stroke) {
  if (stroke.key == NamedKey::kNone) {
    const char32_t character[] = {stroke.character};
    return QString::fromUcs4(character, 1);
  }
  const KeyNameRow* names = keyNamesOf(stroke.key);
  return names != nullptr ? QLatin1String(names->shown) : QStringLiteral("?");
}

}  // namespace

QString describe(const KeyStroke& stroke) {
  QString text;
  if (stroke.modifiers & KeyStroke::kCtrl) text += QStringLiteral("Ctrl+");
  if (stroke.modifiers & KeyStroke::kShift) text += QStringLiteral("Shift+");
  if (stroke.modifiers & KeyStroke::kAlt) text += QStringLiteral("Alt+");
  return text + keyName(stroke);
}

}  // namespace clipcase
