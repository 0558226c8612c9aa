#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>

#include "app/app_identity.h"
#include "commands/command_context.h"
#include "commands/command_runner.h"
#include "commands/record_commands.h"
#include "commands/uncaught_error.h"
#include "datafile/data_file.h"
#include "datafile/data_file_guard.h"
#include "datafile/data_file_location.h"
#include "datafile/file_access.h"
#include "dialogs/message_box.h"
#include "help/qt_help_viewer.h"
#include "platform/platform.h"
#include "record/record_view.h"
#include "toolbar/toolbar_arrangement.h"
#include "toolbar/toolbar_customization.h"
#include "window/body_layout.h"
#include "window/lock_key_panels.h"
#include "window/menu_shortcuts_first.h"

namespace clipcase {

Form1::Form1(Environment environment, QWidget* parent)
    : QMainWindow(parent),
      env_(std::move(environment)),
      store_(env_.storeFactory),
      commands_(builtInCommands()) {
  if (!env_.dialogs) env_.dialogs = ModalDialogs::modal();
  if (!env_.indicators) env_.indicators = platform::keyboardIndicators();
  if (!env_.desktopWindows) env_.desktopWindows = platform::desktopWindows();
  if (!env_.commonDialog.printer) env_.commonDialog.printer = CurrentPrinter::systemDefault();
  if (!env_.commonDialog.help)
    env_.commonDialog.help = QtHelpViewer::forProgram(env_.programDirectory);
  if (!env_.fileAccess) env_.fileAccess = FileAccess::system();
  location_ = locateDataFile(env_.programDirectory, *env_.fileAccess);

  setWindowTitle(kAppTitle);
  ui_.setupUi(this, commands_);
  new BodyLayout(ui_.client, ui_.bodyBox, statusBar(), this);
  view_ = std::make_unique<RecordView>(
      store_,
      RecordView::Widgets{ui_.nameBox, ui_.bodyBox, ui_.panels[0], ui_.panels[1], ui_.panels[5]});
  guard_ = std::make_unique<DataFileGuard>(store_, env_.dialogs, this);
  view_->setBeforeWrite([this] { guard_->beforeWrite(); });
  context_ = std::make_unique<CommandContext>(*this, *view_, store_, env_);
  // The panels belong to the window, as their Qt parent.
  new LockKeyPanels(std::move(env_.indicators), ui_.panels[2], ui_.panels[3], ui_.panels[4],
                    ui_.bodyBox, this);
  toolbarCustomization_ =
      new ToolbarCustomization(*ui_.toolbar, ui_.toolbarButtons, env_.dialogs, this);
  wireCommands();
}

Form1::~Form1() = default;

void Form1::wireCommands() {
  QList<QKeySequence> shortcuts;
  for (int row = 0; row < static_cast<int>(commands_.size()); ++row) {
    QAction* item = ui_.menuItems.value(QLatin1String(commands_[row].menuItem));
    connect(item, &QAction::triggered, this, [this, row] { run(row, CommandOrigin::kMenu); });
    if (!commands_[row].shortcut.isEmpty()) shortcuts.append(commands_[row].shortcut);
  }
  auto* shortcutsFirst = new MenuShortcutsFirst(shortcuts, this);
  shortcutsFirst->watch(ui_.nameBox);
  shortcutsFirst->watch(ui_.bodyBox);
  // Each button reports its own click, so a click runs its command once
  // wherever the arrangement puts the button.
  for (QAction* button : ui_.toolbarButtons) {
    const QString key = button->property("key").toString();
    connect(button, &QAction::triggered, this, [this, key] { toolbarButtonClicked(key); });
  }
}

void Form1::run(int row, CommandOrigin origin) {
  runCommand(commands_[static_cast<size_t>(row)], origin, *context_);
}

void Form1::toolbarButtonClicked(const QString& key) {
  if (const Command* command = commandForToolbarKey(commands_, key)) {
    runCommand(*command, CommandOrigin::kToolbar, *context_);
  }
}

// ---------------------------------------------------------------------------
// Start-up and shut-down.

bool Form1::load() {
  const Settings settings = readSettings();
  settings.position.applyTo(*this);
  show();
  QCoreApplication::processEvents();
  settings.position.fitOuterSize(*this);
  toolbarCustomization_->restore(settings.toolbar);
  if (!openDataFile(store_.get(), location_, *env_.dialogs, this)) return false;
  guard_->opened(location_.path);
  reportingErrors(*env_.dialogs, this, [this] { showFirstRecord(*context_); });
  return true;
}

void Form1::closeEvent(QCloseEvent* event) {
  if (unload()) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool Form1::unload() {
  // A closed store means nothing is written: not the record, not the settings.
  if (!context_->storeOpen()) return true;
  if (!saveBeforeClosing(*context_)) return false;
  reportingErrors(*env_.dialogs, this, [this] {
    if (context_->storeOpen()) context_->store().StopDb();
  });
  store_.release();
  writeSettings();
  return true;
}

Form1::Settings Form1::readSettings() const {
  return {WindowPosition::read(), ToolbarArrangement::read()};
}

void Form1::writeSettings() {
  const std::optional<QString> position = WindowPosition::of(*this).write();
  const std::optional<QString> toolbar = ToolbarArrangement::save(*ui_.toolbar);
  if (!position && !toolbar) return;
  MessageBox::show(*env_.dialogs, this,
                   QStringLiteral("The window's place and the toolbar could not be saved to "
                                  "\"%1\". The program will start with the ones saved before.")
                       .arg(QDir::toNativeSeparators(position ? *position : *toolbar)),
                   MessageBox::kExclamation);
}

// ---------------------------------------------------------------------------
// Window events.

void Form1::SetHourglass() {
  setCursor(Qt::WaitCursor);
}

void Form1::ResetPointer() {
  unsetCursor();
}

void Form1::customizeToolbar() {
  toolbarCustomization_->customize();
}

void Form1::saveToolbarArrangement() {
  // A failure is told at shut-down, which comes next and saves it again.
  ToolbarArrangement::save(*ui_.toolbar);
}

}  // namespace clipcase
