#include "dialogs/message_box.h"

#include <QMessageBox>
#include <algorithm>
#include <vector>

#include "app/app_identity.h"

namespace clipcase {

namespace {

struct Seam {
  bool recording = false;
  QList<ShownMessage> shown;
  QList<int> answers;
  std::function<void(const ShownMessage&)> whenShown;
};

Seam& seam() {
  static Seam s;
  return s;
}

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

int MessageBox::show(QWidget* parent, const QString& text, int style, const QString& title) {
  const QString caption = title.isEmpty() ? kAppTitle : title;
  const std::vector<Button> buttons = buttonsFor(style);
  if (seam().recording) {
    seam().shown.append({text, style, caption});
    if (seam().whenShown) seam().whenShown(seam().shown.last());
    if (!seam().answers.isEmpty()) return seam().answers.takeFirst();
    return defaultButton(buttons, style).answer;
  }
  QMessageBox box(iconFor(style), caption, text, QMessageBox::NoButton, parent);
  for (const Button& b : buttons) box.addButton(b.button);
  box.setDefaultButton(defaultButton(buttons, style).button);
  const int pressed = box.exec();
  for (const Button& b : buttons) {
    if (pressed == b.button) return b.answer;
  }
  // Closed without a button (Escape, the close box): Cancel where there is
  // one, else the box's only way out.
  return buttons.size() == 1 ? buttons.front().answer : kCancel;
}

void MessageBox::setRecording(bool on) {
  seam().recording = on;
  seam().shown.clear();
  seam().answers.clear();
  seam().whenShown = nullptr;
}

QList<ShownMessage> MessageBox::takeShown() {
  QList<ShownMessage> shown;
  shown.swap(seam().shown);
  return shown;
}

void MessageBox::setNextAnswer(int answer) {
  seam().answers.append(answer);
}

void MessageBox::setWhenShown(std::function<void(const ShownMessage&)> hook) {
  seam().whenShown = std::move(hook);
}

}  // namespace clipcase
