#include "window/menu_shortcuts_first.h"

#include <QKeyEvent>
#include <QWidget>

namespace clipcase {

MenuShortcutsFirst::MenuShortcutsFirst(QList<QKeySequence> shortcuts, QObject* parent)
    : QObject(parent), shortcuts_(std::move(shortcuts)) {}

void MenuShortcutsFirst::watch(QWidget* box) {
  box->installEventFilter(this);
}

bool MenuShortcutsFirst::eventFilter(QObject* watched, QEvent* event) {
  // Before a key press reaches the focus widget as a key, Qt asks it with a
  // ShortcutOverride whether it wants the key; a box that accepts keeps
  // the shortcut from firing.  Answering for the box, and saying no, hands
  // the key to the menu item.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key->key())));
    if (shortcuts_.contains(pressed)) {
      event->ignore();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace clipcase
