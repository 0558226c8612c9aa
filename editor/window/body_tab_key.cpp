/*
 * Makes Ctrl+Tab type a tab into one plain text box: a filter owned by the box consumes that key
 * and leaves every other event, plain Tab included, to normal handling.
 */
#include "window/body_tab_key.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace clipcase {

namespace {

bool isCtrlTab(const QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  // Modifiers must equal Control exactly, so Ctrl+Shift+Tab passes through untouched.
  return key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier;
}

}  // namespace

void BodyTabKey::install(QPlainTextEdit* box) {
  // Parented to the box, the filter is deleted along with it.
  box->installEventFilter(new BodyTabKey(box));
}

BodyTabKey::BodyTabKey(QPlainTextEdit* box) : QObject(box), box_(box) {}

bool BodyTabKey::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_ || !isCtrlTab(event)) return QObject::eventFilter(watched, event);
  // Accepting the override claims the key from every shortcut.
  if (event->type() == QEvent::KeyPress && !box_->isReadOnly())
    box_->insertPlainText(QStringLiteral("\t"));
  event->accept();
  return true;
}

}  // namespace clipcase
