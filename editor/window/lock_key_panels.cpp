/*
 * Enables three status labels only while Caps Lock, Num Lock or the body box's overwrite mode is
 * on. A timer polls the locks every 250 ms, and a filter on the body box toggles overwrite on a
 * bare Insert.
 */
#include "window/lock_key_panels.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

namespace clipcase {

namespace {

constexpr int kLockKeyPollMilliseconds = 250;

}  // namespace

LockKeyPanels::LockKeyPanels(std::unique_ptr<KeyboardIndicators> indicators, QLabel* caps,
                             QLabel* num, QLabel* insert, QPlainTextEdit* bodyBox, QObject* parent)
    : QObject(parent),
      indicators_(std::move(indicators)),
      caps_(caps),
      num_(num),
      insert_(insert),
      bodyBox_(bodyBox) {
  bodyBox_->installEventFilter(this);
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &LockKeyPanels::refresh);
  timer->start(kLockKeyPollMilliseconds);
  // Refreshing now makes the panels right before the first tick.
  refresh();
}

void LockKeyPanels::refresh() {
  const KeyboardIndicators::Locks locks = indicators_->locks();
  caps_->setEnabled(locks.caps);
  num_->setEnabled(locks.num);
  insert_->setEnabled(bodyBox_->overwriteMode());
}

bool LockKeyPanels::eventFilter(QObject* watched, QEvent* event) {
  if (watched == bodyBox_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
      bodyBox_->setOverwriteMode(!bodyBox_->overwriteMode());
      refresh();
      // Returning true keeps the box from seeing Insert itself.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace clipcase
