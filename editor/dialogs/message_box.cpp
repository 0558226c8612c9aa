#include "dialogs/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>
#include <vector>

#include "app/app_identity.h"

namespace clipcase {

namespace {

// Pixels above and below a title in its bar.
constexpr int kTitleBarPadding = 4;

// The width a window manager's title bar takes to show `title` whole.
int titleBarWidth(const QString& title) {
  // Qt's own idea of a title bar's font (the desktop's, where the platform
  // theme knows it), bold as most window managers draw a title.
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int bar = metrics.height() + 2 * kTitleBarPadding;
  // The window's icon and its three buttons are squares about as high as
  // the bar; a bar's height of room at each end.
  return metrics.horizontalAdvance(title) + 6 * bar;
}

// Makes `box` at least as wide as its title bar needs, so the window
// manager does not cut the title ("DER…der"): QMessageBox makes room for a
// title in the normal weight with 50 pixels for the buttons, less than the
// managers take.  A row of its grid holds that width.
void fitTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const QMargins margins = grid->contentsMargins();
  const int width = titleBarWidth(box.windowTitle()) - margins.left() - margins.right();
  grid->addItem(new QSpacerItem(std::max(width, 0), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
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
  fitTitle(box);
  const int pressed = box.exec();
  for (const Button& b : buttons) {
    if (pressed == b.button) return b.answer;
  }
  // Closed without a button (Escape, the close box): Cancel where there is
  // one, else the box's only way out.
  return buttons.size() == 1 ? buttons.front().answer : kCancel;
}

}  // namespace clipcase
