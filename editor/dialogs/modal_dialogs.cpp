#include "dialogs/modal_dialogs.h"

#include <QDialog>

namespace clipcase {

namespace {

class EventLoopDialogs final : public ModalDialogs {
 public:
  int exec(QDialog& dialog) override { return dialog.exec(); }
};

}  // namespace

std::shared_ptr<ModalDialogs> ModalDialogs::modal() {
  return std::make_shared<EventLoopDialogs>();
}

}  // namespace clipcase
