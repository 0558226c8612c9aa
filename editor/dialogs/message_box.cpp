#include "dialogs/message_box.h"

#include <QMessageBox>
#include <algorithm>
#include <vector>

#include "app/app_identity.h"

namespace clipcase {

namespace {

QMessageBox::Icon iconFor(int style) {
  switch (style & 0x70) {
    case MessageBox::kCritical:
      return QMessageBox::Critical;
    case MessageBox::kExclamation:
      return QMessageBox::Warning;
    case MessageBox::kInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

struct Button {
  QMessageBox::StandardButton button;
  int answer;
};

// The buttons of a style, left to right.
std::vector<Button> buttonsFor(int style) {
  switch (style & 0x7) {
    case MessageBox::kOkCancel:
      return {{QMessageBox::Ok, MessageBox::kOk}, {QMessageBox::Cancel, MessageBox::kCancel}};
    case MessageBox::kYesNoCancel:
      return {{QMessageBox::Yes, MessageBox::kYes},
              {QMessageBox::No, MessageBox::kNo},
              {QMessageBox::Cancel, MessageBox::kCancel}};
    case MessageBox::kYesNo:
      return {{QMessageBox::Yes, MessageBox::kYes}, {QMessageBox::No, MessageBox::kNo}};
    default:
      return {{QMessageBox::Ok, MessageBox::kOk}};
  }
}

const Button& defaultButton(const std::vector<Button>& buttons, int style) {
  const size_t index = (style & MessageBox::kDefaultButton3)   ? 2
                       : (style & MessageBox::kDefaultButton2) ? 1
                                                               : 0;
  return buttons[std::min(index, buttons.size() - 1)];
}

}  // namespace

int MessageBox::show(ModalDialogs& dialogs, QWidget* parent, const QString& text, int style,
                     const QString& title) {
  return dialogs.message(parent, {text, style, title.isEmpty() ? kAppTitle : title});
}

int MessageBox::defaultAnswer(int style) {
  return defaultButton(buttonsFor(style), style).answer;
}

int MessageBox::showModal(QWidget* parent, const ShownMessage& message) {
  const std::vector<Button> buttons = buttonsFor(message.style);
  QMessageBox box(iconFor(message.style), message.title, message.text, QMessageBox::NoButton,
                  parent);
  for (const Button& b : buttons) box.addButton(b.button);
  box.setDefaultButton(defaultButton(buttons, message.style).button);
  const int pressed = box.exec();
  for (const Button& b : buttons) {
    if (pressed == b.button) return b.answer;
  }
  // Closed without a button (Escape, the close box): Cancel where there is
  // one, else the box's only way out.
  return buttons.size() == 1 ? buttons.front().answer : kCancel;
}

}  // namespace clipcase
