/*
 * Supplies the real ModalDialogs: each dialog runs in its own exec loop, and message boxes go to
 * MessageBox::showModal.
 */
#include "dialogs/modal_dialogs.h"

#include <QDialog>

#include "dialogs/message_box.h"

namespace clipcase {

namespace {

class EventLoopDialogs final : public ModalDialogs {
 public:
  int exec(QDialog& dialog) override { return dialog.exec(); }
  int message(QWidget* parent, const ShownMessage& message) override {
    return MessageBox::showModal(parent, message);
  }
};

}  // namespace

std::shared_ptr<ModalDialogs> ModalDialogs::modal() {
  return std::make_shared<EventLoopDialogs>();
}

}  // namespace clipcase
