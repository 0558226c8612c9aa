#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "app/app_identity.h"
#include "commands/command_context.h"
#include "commands/command_runner.h"
#include "commands/library_commands.h"
#include "commands/record_commands.h"
#include "datafile/data_file.h"
#include "datafile/data_file_guard.h"
#include "datafile/data_file_location.h"
#include "datafile/file_access.h"
#include "dialogs/message_box.h"
#include "dialogs/uncaught_error.h"
#include "help/qt_help_viewer.h"
#include "highlight/language_catalogue.h"
#include "library/library_panel.h"
#include "platform/platform.h"
#include "record/record_view.h"
#include "tessel32/store_error.h"
#include "toolbar/toolbar_arrangement.h"
#include "toolbar/toolbar_customization.h"
#include "window/body_language.h"
#include "window/body_layout.h"
#include "window/lock_key_panels.h"
#include "window/menu_shortcuts_first.h"

namespace clipcase {

namespace {

// Long enough to read a sentence with a window title in it.
constexpr int kPassingStatusMilliseconds = 8000;

}  // namespace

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
  setMinimumSize(ui_.minimumWindowSize(this));
  new BodyLayout(ui_.client, ui_.bodyBox, statusBar(), this);
  bodyLanguage_ = new BodyLanguage(
      {ui_.nameBox, ui_.bodyBox, ui_.submenus.value(QStringLiteral("mnu_view_language")),
       ui_.languagePanel},
      LanguageCatalogue::installed(), [this](const QString& text) { showStatus(text); }, this);
  view_ = std::make_unique<RecordView>(
      store_,
      RecordView::Widgets{ui_.nameBox, ui_.bodyBox, ui_.panels[0], ui_.panels[1], ui_.panels[5]});
  guard_ = std::make_unique<DataFileGuard>(store_, env_.dialogs, this);
  view_->setBeforeWrite([this] { guard_->beforeWrite(); });
  guard_->setSwitched([this](const QString& path) {
    location_.path = path;
    library_->follow(store_.newObject(), path);
  });
  view_->setAsk([this](const QString& text, int style) {
    return MessageBox::show(*env_.dialogs, this, text, style);
  });
  context_ = std::make_unique<CommandContext>(*this, *view_, store_, env_);
  // The panels belong to the window, as their Qt parent.
  new LockKeyPanels(std::move(env_.indicators), ui_.panels[2], ui_.panels[3], ui_.panels[4],
                    ui_.bodyBox, this);
  toolbarCustomization_ =
      new ToolbarCustomization(*ui_.toolbar, ui_.toolbarButtons, env_.dialogs, this);
  library_ = new LibraryPanel(this);
  addDockWidget(Qt::LeftDockWidgetArea, library_);
  library_->hide();
  connect(library_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible) startLibrary();
  });
  connect(library_, &LibraryPanel::recordChosen, this, &Form1::openFromLibrary);
  connect(library_, &LibraryPanel::backToBody, this, [this] { ui_.bodyBox->setFocus(); });
  // Navigate > Library list is checked while the panel shows.
  if (QAction* item = ui_.menuItems.value(QStringLiteral("mnu_move_library"))) {
    item->setCheckable(true);
    connect(library_->toggleViewAction(), &QAction::toggled, item, &QAction::setChecked);
  }
  wireCommands();
}

Form1::~Form1() = default;

void Form1::wireCommands() {
  QList<QKeySequence> shortcuts;
  for (int row = 0; row < static_cast<int>(commands_.size()); ++row) {
    QAction* item = ui_.menuItems.value(QLatin1String(commands_[row].menuItem));
    // A row whose item is in no menu has nothing to click (a test reports it).
    if (item == nullptr) continue;
    connect(item, &QAction::triggered, this, [this, row] { run(row, CommandOrigin::kMenu); });
    for (const QKeySequence& keys : {commands_[row].shortcut, commands_[row].alternateShortcut}) {
      if (!keys.isEmpty()) shortcuts.append(keys);
    }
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
  followInLibrary();
}

void Form1::toolbarButtonClicked(const QString& key) {
  if (const Command* command = commandForToolbarKey(commands_, key)) {
    runCommand(*command, CommandOrigin::kToolbar, *context_);
    followInLibrary();
  }
}

void Form1::openFromLibrary(int32_t record, const QString& bodyPhrase) {
  const auto open = [record, bodyPhrase](CommandContext& context, CommandOrigin) {
    openLibraryRecord(context, record, bodyPhrase);
  };
  runCommand(Command{"library_list", "", {}, nullptr, open}, CommandOrigin::kMenu, *context_);
  followInLibrary();
}

void Form1::showStatus(const QString& text) {
  // Over the panels, which come back when it goes; the accessibility bus
  // reads it as the status bar's name.
  statusBar()->showMessage(text, kPassingStatusMilliseconds);
}

void Form1::showLibraryList() {
  // The menu item's own check is set by the panel's showing or not.
  if (QAction* item = ui_.menuItems.value(QStringLiteral("mnu_move_library"))) {
    item->setChecked(!library_->isHidden());
  }
  libraryGaveWay_ = false;
  library_->showOrHide();
  if (library_->isHidden()) return;
  // Asked for on a window too narrow for it and the record: the window
  // widens, as far as the screen lets it.
  const int needed = recordMinimumWidth() + library_->minimumWidth();
  if (width() < needed) resize(needed, height());
}

int Form1::recordMinimumWidth() const {
  return ui_.minimumWindowSize(this).width();
}

void Form1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  giveWayToRecord();
}

void Form1::giveWayToRecord() {
  if (library_ == nullptr) return;
  const int needed = recordMinimumWidth() + library_->minimumWidth();
  if (!library_->isHidden() && width() < needed) {
    libraryGaveWay_ = true;
    library_->hide();
  } else if (libraryGaveWay_ && width() >= needed) {
    libraryGaveWay_ = false;
    library_->show();
  }
}

void Form1::startLibrary() {
  if (library_->started() || !context_->storeOpen()) return;
  library_->start(store_.newObject(), location_.path);
  followInLibrary();
}

void Form1::followInLibrary() {
  if (!library_->started()) return;
  int32_t record = -1;
  try {
    if (context_->storeOpen()) record = context_->store().Record();
  } catch (const tessel32::StoreError&) {  // a record number beyond Long: none marked
  }
  library_->recordShown(record);
}

// ---------------------------------------------------------------------------
// Start-up and shut-down.

bool Form1::load() {
  const Settings settings = readSettings();
  // Until a width is saved, the window is as wide as its toolbar, so that no
  // button (Exit the last) waits behind the toolbar's extension button.
  const int insideWidth = settings.position.widthStored ? 0 : ui_.wholeToolbarWidth();
  settings.position.applyTo(*this, insideWidth);
  show();
  QCoreApplication::processEvents();
  settings.position.fitOuterSize(*this, insideWidth);
  toolbarCustomization_->restore(settings.toolbar);
  if (!openDataFile(store_.get(), location_, *env_.dialogs, this)) return false;
  guard_->opened(location_.path);
  reportingErrors(*env_.dialogs, this, [this] { showFirstRecord(*context_); });
  if (settings.libraryWidth > 0) {
    resizeDocks({library_}, {settings.libraryWidth}, Qt::Horizontal);
  }
  if (settings.libraryRight) addDockWidget(Qt::RightDockWidgetArea, library_);
  library_->setVisible(settings.libraryShown);
  giveWayToRecord();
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
  Settings settings{WindowPosition::read(), ToolbarArrangement::read()};
  QSettings stored(kSettingsOrganization, kSettingsApplication);
  stored.beginGroup(kLibrarySection);
  // At the first start the list is hidden: the window looks as it always has.
  settings.libraryShown = stored.value(QStringLiteral("Shown"), false).toBool();
  settings.libraryWidth = std::clamp(stored.value(QStringLiteral("Width"), 0).toInt(), 0, 4000);
  settings.libraryRight =
      stored.value(QStringLiteral("Side")).toString() == QStringLiteral("Right");
  return settings;
}

void Form1::writeSettings() {
  const std::optional<QString> position = WindowPosition::of(*this).write();
  const std::optional<QString> toolbar = ToolbarArrangement::save(*ui_.toolbar);
  QSettings stored(kSettingsOrganization, kSettingsApplication);
  stored.beginGroup(kLibrarySection);
  stored.setValue(QStringLiteral("Shown"), !library_->isHidden() || libraryGaveWay_);
  stored.setValue(QStringLiteral("Width"), library_->width());
  stored.setValue(QStringLiteral("Side"), dockWidgetArea(library_) == Qt::RightDockWidgetArea
                                              ? QStringLiteral("Right")
                                              : QStringLiteral("Left"));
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
