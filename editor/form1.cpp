/*
 * Builds the editor's main window: menus, a toolbar made from kToolbarButtons, the name and body
 * boxes at twip positions, and a six-panel status bar. load() places the window, makes the data
 * file when it is absent, opens the store and shows the first record. unload() saves the record,
 * stops and releases the store, then writes the window position and toolbar arrangement. Each
 * command saves the boxes into the current record before it moves, and Showfields and Savefields
 * share viewShowsCurrentRecord_, so text left by a failed read is not written into another record.
 */
#include "form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "ansi_text.h"
#include "app_identity.h"
#include "data_file_location.h"
#include "keyboard_indicators.h"
#include "message_box.h"
#include "tessel32/store_error.h"
#include "toolbar_arrangement.h"
#include "twips.h"
#include "window_position.h"

// The icons are compiled into the editor's static library, whose resource
// registration the linker would otherwise drop.
static void initEditorResources() {
  // Q_INIT_RESOURCE may not be used inside a namespace, so it sits in this free function.
  Q_INIT_RESOURCE(icons);
}

namespace clipcase {

using tessel32::FieldValue;
using tessel32::ITessel32;
using tessel32::StoreError;

namespace {

const char kNameField[] = "Name";
const char kBodyField[] = "Clipling";
// Equal to the 35 passed for the Name field in createDataFile.
constexpr int kNameMaxLength = 35;

// key names the icon resource and is what toolbarButtonClicked dispatches on; a change of group
// puts a separator before the button.
struct ToolbarButton {
  const char* key;
  const char* tooltip;
  int group;
};

// Left to right; a separator stands before each group.
constexpr ToolbarButton kToolbarButtons[] = {
    {"new", "New record", 1},
    {"save", "Save record", 1},
    {"print", "Print", 1},
    {"cut", "Cut", 2},
    {"copy", "copy", 2},
    {"paste", "Paste", 2},
    {"copyall", "Paste into VB code window", 3},
    {"first", "Move first", 4},
    {"previous", "Move previous", 4},
    {"next", "Move next", 4},
    {"last", "Move last", 4},
    {"find", "Find", 5},
    {"findnext", "Find next", 5},
    {"findprevious", "Find previous", 5},
    {"help", "Help", 6},
    {"exit", "Exit", 7},
};

// Design places and sizes, in twips.
struct Rect {
  double left, top, width, height;
};
// Converted to pixels with the screen's logical DPI through pixelsX and pixelsY whenever a widget
// is placed.
constexpr Rect kToolbarRect = {0, 105, 9615, 390};
constexpr Rect kNameLabelRect = {120, 600, 2055, 255};
constexpr Rect kNameBoxRect = {120, 840, 3015, 285};
constexpr Rect kBodyLabelRect = {120, 1320, 2775, 255};
constexpr Rect kBodyBoxRect = {0, 1560, 6615, 2175};
constexpr double kLineRight = 9538;
constexpr double kLineY[] = {15, 30, 553, 570};  // Line1(0) to Line1(3): grey over white, twice
// Panels 1 to 6 in order; the sixth also stretches to fill the rest of the bar.
constexpr double kPanelWidths[] = {1275, 1770, 590, 590, 590, 6000};
constexpr double kStatusBarHeight = 255;

// A number as the status bar shows it: one leading blank unless negative.
QString statusNumber(int32_t n) {
  // Example: 5 becomes " 5" and -3 stays "-3".
  return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n);
}

// The store takes paths as bytes in the file system's encoding, which QFile::encodeName gives.
std::string storeName(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace

Form1::Form1(Environment environment, QWidget* parent)
    : QMainWindow(parent), env_(std::move(environment)), store_(env_.storeFactory) {
  initEditorResources();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kAppTitle);
  // refreshKeyPanels dereferences indicators on every timer tick, so an empty one is filled in
  // here.
  if (!env_.indicators) env_.indicators = KeyboardIndicators::forPlatform();
  dataFilePath_ = clipcase::dataFilePath(env_.programDirectory);

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("Form1.client"));
  setCentralWidget(central);
  // The filter catches the central widget's resizes so that layoutBody can stretch the body box.
  central->installEventFilter(this);
  // createActions must run before createToolBar, which walks toolbarButtons_ and indexes
  // kToolbarButtons with the same index.
  createActions();
  createMenus();
  createToolBar();
  createRecordView();
  createStatusBar();

  auto* keyTimer = new QTimer(this);
  connect(keyTimer, &QTimer::timeout, this, &Form1::refreshKeyPanels);
  // Caps and Num Lock can change outside the window, so their panels are polled four times a
  // second; the call below sets them at once.
  keyTimer->start(250);
  refreshKeyPanels();
}

Form1::~Form1() = default;

// ---------------------------------------------------------------------------
// Building the window.

int Form1::pixelsX(double twips) const {
  return twipsToPixels(twips, logicalDpiX());
}
int Form1::pixelsY(double twips) const {
  return twipsToPixels(twips, logicalDpiY());
}

QAction* Form1::menuAction(const char* name, const QString& caption) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QLatin1String(name));
  return action;
}

QAction* Form1::separatorAction(const char* name) {
  auto* action = new QAction(this);
  action->setObjectName(QLatin1String(name));
  action->setSeparator(true);
  return action;
}

void Form1::createActions() {
  for (const ToolbarButton& b : kToolbarButtons) {
    auto* button = new QAction(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(b.key))),
                               QString(), this);
    button->setObjectName(QLatin1String(b.key));
    // The toolbar's single actionTriggered handler reads this property to tell the buttons apart.
    button->setProperty("key", QLatin1String(b.key));
    button->setToolTip(QLatin1String(b.tooltip));
    toolbarButtons_.append(button);
  }
}

void Form1::createMenus() {
  struct Item {
    const char* name;
    const char* caption;  // null for a separator
    QKeySequence shortcut;
    void (Form1::*command)();
  };
  struct Menu {
    const char* name;
    const char* caption;
    std::vector<Item> items;
  };
  // Items without a command here belong to the search, clipboard, printing
  // and help commands.
  const Menu menus[] = {
      {"mnu_file",
       "&File",
       {{"mnu_file_new", "&New", {}, &Form1::commandNew},
        {"mnu_launch_assist", "&Customize toolbar", {}, nullptr},
        {"mnu_line", nullptr, {}, nullptr},
        {"mnu_file_save", "&Save", {}, &Form1::commandSave},
        {"mnu_file_print_setup", "Print &Setup", {}, nullptr},
        {"mnu_file_print", "&Print", {}, nullptr},
        {"mnu_line1", nullptr, {}, nullptr},
        {"mnu_file_exit", "E&xit", {}, nullptr}}},
      {"mnu_edit",
       "&Edit",
       {{"mnu_edit_cut", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X), nullptr},
        {"mnu_edit_copy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), nullptr},
        {"mnu_edit_paste", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V), nullptr},
        {"mnu_line2", nullptr, {}, nullptr},
        {"mnu_edit_copy_all", "&Copy &all", {}, nullptr}}},
      {"mnu_move",
       "&Navigate",
       {{"mnu_move_next", "Move &Next", {}, &Form1::commandMoveNext},
        {"mnu_move_previous", "Move &Previous", {}, &Form1::commandMovePrevious},
        {"mnu_line3", nullptr, {}, nullptr},
        {"mnu_move_first", "Move &First", {}, &Form1::commandMoveFirst},
        {"mnu_move_last", "Move &Last", {}, &Form1::commandMoveLast}}},
      {"mnu_find",
       "&Search",
       {{"mnu_find_first", "Find &First", {}, nullptr},
        {"mnu_find_next", "Find &Next", {}, nullptr},
        {"mnu_find_previous", "Find &Previous", {}, nullptr}}},
      {"mnu_help",
       "&Help",
       {{"mnu_help_contents", "&Contents", {}, nullptr},
        {"mnu_help_search", "&Search for help on...", {}, nullptr},
        {"mnu_help_about", "&About DERO Rivaveder", {}, nullptr},
        {"mnu_line4", nullptr, {}, nullptr},
        {"mnu_help_tech", "&Obtaining technical support", {}, nullptr}}},
  };
  for (const Menu& m : menus) {
    QMenu* menu = menuBar()->addMenu(QLatin1String(m.caption));
    menu->setObjectName(QLatin1String(m.name));
    menu->menuAction()->setObjectName(QLatin1String(m.name));
    for (const Item& item : m.items) {
      QAction* action = item.caption ? menuAction(item.name, QLatin1String(item.caption))
                                     : separatorAction(item.name);
      // An empty QKeySequence leaves the action without a shortcut.
      action->setShortcut(item.shortcut);
      // Items without a command are shown but do nothing when triggered.
      if (item.command) connect(action, &QAction::triggered, this, item.command);
      menu->addAction(action);
    }
  }
  // File > Exit only asks the window to close.
  connect(findChild<QAction*>(QStringLiteral("mnu_file_exit")), &QAction::triggered, this,
          &QWidget::close);
}

void Form1::createToolBar() {
  // The toolbar is a child of the central widget, not a QMainWindow toolbar, so setGeometry can
  // put it at its design place.
  toolbar_ = new QToolBar(centralWidget());
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setMovable(false);
  toolbar_->setIconSize(QSize(16, 16));
  toolbar_->setGeometry(pixelsX(kToolbarRect.left), pixelsY(kToolbarRect.top),
                        pixelsX(kToolbarRect.width), pixelsY(kToolbarRect.height));
  int group = 0;
  for (int i = 0; i < toolbarButtons_.size(); ++i) {
    // group starts at 0 and no entry has group 0, so a separator also stands before the first
    // button.
    if (kToolbarButtons[i].group != group) {
      toolbar_->addSeparator();
      group = kToolbarButtons[i].group;
    }
    toolbar_->addAction(toolbarButtons_[i]);
  }
  connect(toolbar_, &QToolBar::actionTriggered, this,
          [this](QAction* action) { toolbarButtonClicked(action->property("key").toString()); });
}

void Form1::createRecordView() {
  QWidget* client = centralWidget();
  // Four one-pixel rules across the window: grey for even indices, white for odd.
  for (int i = 0; i < 4; ++i) {
    auto* line = new QFrame(client);
    line->setObjectName(QStringLiteral("Line1(%1)").arg(i));
    line->setGeometry(0, pixelsY(kLineY[i]), pixelsX(kLineRight), 1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, i % 2 == 0 ? QColor(128, 128, 128) : QColor(Qt::white));
    line->setPalette(palette);
  }
  auto place = [this](QWidget* w, const char* name, const Rect& r) {
    w->setObjectName(QLatin1String(name));
    w->setGeometry(pixelsX(r.left), pixelsY(r.top), pixelsX(r.width), pixelsY(r.height));
  };
  place(new QLabel(QStringLiteral("Name:"), client), "Label1(11)", kNameLabelRect);
  nameBox_ = new QLineEdit(client);
  nameBox_->setMaxLength(kNameMaxLength);
  place(nameBox_, "Text2(0)", kNameBoxRect);
  place(new QLabel(QStringLiteral("Code Clipling"), client), "Label1(10)", kBodyLabelRect);
  bodyBox_ = new QPlainTextEdit(client);
  bodyBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves the focus out of the body instead of inserting a tab character.
  bodyBox_->setTabChangesFocus(true);
  // Filtered so that a bare Insert toggles overwrite mode; see eventFilter.
  bodyBox_->installEventFilter(this);
  place(bodyBox_, "Text2(1)", kBodyBoxRect);
  nameBox_->setFocus();
}

void Form1::createStatusBar() {
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  statusBar()->setSizeGripEnabled(false);
  statusBar()->setMinimumHeight(pixelsY(kStatusBarHeight));
  // Panels 3 to 5 have fixed texts; UpdateFlags fills panels 1, 2 and 6.
  const QString keyTexts[] = {
      QString(), QString(), QStringLiteral("CAPS"), QStringLiteral("NUM"), QStringLiteral("INS"),
      QString()};
  for (int i = 0; i < 6; ++i) {
    panels_[i] = new QLabel(keyTexts[i], statusBar());
    panels_[i]->setObjectName(QStringLiteral("Panel(%1)").arg(i + 1));
    panels_[i]->setMinimumWidth(pixelsX(kPanelWidths[i]));
    panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Only the sixth panel has stretch 1, so it takes the remaining width.
    statusBar()->addWidget(panels_[i], i == 5 ? 1 : 0);
  }
}

// ---------------------------------------------------------------------------
// Window place and size, in twips of the outer frame.

void Form1::placeWindow(const WindowPosition& p) {
  // The position is in twips of the outer frame: move places the frame, but resize sets only the
  // client size, which fitOuterSize corrects once the frame is known.
  move(pixelsX(p.left), pixelsY(p.top));
  resize(pixelsX(p.width), pixelsY(p.height));
}

void Form1::fitOuterSize(const WindowPosition& p) {
  // The frame's size is known only once the window is shown.
  const QSize frame = frameGeometry().size() - geometry().size();
  // A zero difference means the frame is not there yet, and the size from placeWindow is kept.
  // Example: if pixelsX gives 600 for the width and the frame adds 10 pixels, the client is
  // resized to 590.
  if (frame.width() > 0 || frame.height() > 0) {
    resize(pixelsX(p.width) - frame.width(), pixelsY(p.height) - frame.height());
  }
}

WindowPosition Form1::currentPosition() const {
  // frameGeometry includes the frame, so the position read back is the same outer size that
  // placeWindow and fitOuterSize aim at.
  const QRect outer = frameGeometry();
  WindowPosition p;
  p.left = pixelsToTwips(outer.x(), logicalDpiX());
  p.top = pixelsToTwips(outer.y(), logicalDpiY());
  p.width = pixelsToTwips(outer.width(), logicalDpiX());
  p.height = pixelsToTwips(outer.height(), logicalDpiY());
  return p;
}

void Form1::layoutBody() {
  // The body box keeps its top left corner and fills the rest of the window
  // down to the status bar; a size that would be negative leaves it alone.
  const QWidget* client = centralWidget();
  const int width = client->width() - bodyBox_->x();
  const int height = client->height() - bodyBox_->y();
  // Example: a client 400 pixels high with the body box at y 104 gives the body a height of 296.
  if (width > 0 && height > 0) bodyBox_->resize(width, height);
}

// ---------------------------------------------------------------------------
// Start-up and shut-down.

bool Form1::load() {
  const WindowPosition position = WindowPosition::read();
  placeWindow(position);
  show();
  // Lets the window manager frame the shown window, so that fitOuterSize can measure the frame.
  QCoreApplication::processEvents();
  fitOuterSize(position);
  ToolbarArrangement::restore(*toolbar_, toolbarButtons_, kToolbarKey, kToolbarSubKey,
                              kToolbarValue);
  const std::string path = storeName(dataFilePath_);
  try {
    // A missing file is first made with the two fields, before StartDb opens the path.
    if (!QFileInfo::exists(dataFilePath_)) createDataFile(path);
    store().StartDb(path);
    // A DBOpen value other than -1 only brings up a message; the load still goes on to the first
    // record.
    if (store().DBOpen() != -1) MessageBox::show(this, QStringLiteral("Could not open Database."));
  } catch (const StoreError& error) {
    // Nothing can be shown or kept without the store: the program ends.
    reportUncaughtError(error);
    return false;
  }
  // From here on, a store error ends only the step it happens in, and the window stays up.
  // commandMoveFirst has its own runCommand: it reports its error itself, and the Showfields after
  // it still runs. It also saves the boxes just shown back into that record before it moves.
  runCommand([this] {
    store().MoveFirst();
    Showfields();
    UpdateFlags();
    commandMoveFirst();
    Showfields();
    UpdateFlags();
  });
  return true;
}

void Form1::createDataFile(const std::string& path) {
  ITessel32& s = store();
  s.StartCreate();
  s.AddField(FieldValue::Text(kNameField), FieldValue::Int16(0), FieldValue::Int16(35));
  s.AddField(FieldValue::Text(kBodyField), FieldValue::Int16(0), FieldValue::Int16(3300));
  // A value other than -1 from CreateDb only brings up a message; StartDb and StopDb still run on
  // the path.
  if (s.CreateDb(path) != -1) MessageBox::show(this, QStringLiteral("Could not create file."));
  update();
  // Started and stopped at once, so the store is stopped again before load opens the file.
  s.StartDb(path);
  s.StopDb();
}

void Form1::closeEvent(QCloseEvent* event) {
  // The close is accepted whatever unload met.
  unload();
  event->accept();
}

void Form1::unload() {
  // A closed store means nothing is written: not the record, not the settings.
  if (!storeOpen()) return;
  // Saving and stopping are separate commands, so a failed save still lets the store stop.
  runCommand([this] {
    Savefields();
    UpdateFlags();
  });
  runCommand([this] {
    // StopDb runs only when DBOpen answers -1.
    if (store().DBOpen() == -1) store().StopDb();
  });
  // Released before the settings are written; a later get() would make a fresh, closed object.
  store_.release();
  // Read while the window is still shown, before the close completes.
  currentPosition().write();
  ToolbarArrangement::save(*toolbar_, kToolbarKey, kToolbarSubKey, kToolbarValue);
}

// ---------------------------------------------------------------------------
// The record view.

void Form1::Showfields() {
  // Both fields are read before either box changes, and the boxes count as
  // the current record's only once both are shown: after a failed read they
  // still hold another record's text, which Savefields must not write here.
  viewShowsCurrentRecord_ = false;
  std::string name = kNameField;
  const QString nameText = fromAnsi(store().Field(name).ToText());
  std::string body = kBodyField;
  const QString bodyText = bodyToShown(fromAnsi(store().Field(body).ToText()));
  nameBox_->setText(nameText);
  bodyBox_->setPlainText(bodyText);
  // Reached only when both reads succeeded; a throw above leaves the flag false and the boxes as
  // they were.
  viewShowsCurrentRecord_ = true;
}

void Form1::Savefields() {
  if (!viewShowsCurrentRecord_) return;  // the boxes belong to no record shown here
  // Written in order, so a failure on the body leaves the name already written.
  store().Field(kNameField, FieldValue::Text(toAnsi(nameBox_->text())));
  store().Field(kBodyField, FieldValue::Text(toAnsi(bodyToStored(bodyBox_->toPlainText()))));
}

void Form1::UpdateFlags() {
  try {
    // A throw from Record or RecordCount skips the panels after it. Panel 6 counts the body as
    // storedLength measures it.
    panels_[0]->setText(QStringLiteral("Record: ") + statusNumber(store().Record()));
    panels_[1]->setText(statusNumber(store().RecordCount()) + QStringLiteral("  Total Records"));
    panels_[5]->setText(QString::number(storedLength(bodyBox_->toPlainText())) +
                        QStringLiteral(" characters"));
  } catch (const StoreError&) {
    // The status bar is a view: a failing refresh keeps the old texts.
  }
}

void Form1::SetHourglass() {
  setCursor(Qt::WaitCursor);
}

void Form1::ResetPointer() {
  unsetCursor();
}

void Form1::refreshKeyPanels() {
  const KeyboardIndicators::Locks locks = env_.indicators->locks();
  panels_[2]->setEnabled(locks.caps);
  panels_[3]->setEnabled(locks.num);
  // The INS panel follows the body box's overwrite mode, not a keyboard lock.
  panels_[4]->setEnabled(bodyBox_->overwriteMode());
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  // Only a bare Insert toggles; Shift+Insert and other combinations reach the box unchanged.
  if (watched == bodyBox_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    bodyBox_->setOverwriteMode(!bodyBox_->overwriteMode());
    refreshKeyPanels();
    // Consumed, so that the box does not handle Insert itself.
    return true;
  }
  // The resize is not consumed: the central widget still handles it after the body has been laid
  // out.
  if (watched == centralWidget() && event->type() == QEvent::Resize) layoutBody();
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Commands.

template <typename F>
void Form1::runCommand(F command) {
  // Only StoreError is caught here; RuntimeError and other exceptions go up to the caller.
  try {
    command();
  } catch (const StoreError& error) {
    reportUncaughtError(error);
  }
}

void Form1::reportUncaughtError(const StoreError& error) {
  MessageBox::show(this,
                   QStringLiteral("Run-time error '%1':\n\n%2")
                       .arg(error.number())
                       .arg(QString::fromStdString(error.description())),
                   MessageBox::kCritical);
}

void Form1::commandNew() {
  runCommand([this] {
    // When storeOpen() is false, the command does nothing.
    if (!storeOpen()) return;
    // The old record is saved before AddNew, because the boxes are cleared afterwards.
    Savefields();
    UpdateFlags();
    store().AddNew();
    nameBox_->clear();
    bodyBox_->clear();
    viewShowsCurrentRecord_ = true;  // the empty boxes are the new blank record
    nameBox_->setFocus();
  });
}

void Form1::commandSave() {
  runCommand([this] {
    if (!storeOpen()) return;
    Savefields();
    UpdateFlags();
    // Showfields rereads what was just saved, so the boxes show it as the store returns it.
    Showfields();
  });
}

// blockedBy, when given, is asked only after the save, and a -1 from it stops the move. Example:
// Next when EOF_ gives -1 saves the record, then leaves the position and the boxes as they were.
void Form1::moveCommand(void (ITessel32::*move)(), int16_t (ITessel32::*blockedBy)() const) {
  if (!storeOpen()) return;
  Savefields();
  UpdateFlags();
  if (blockedBy != nullptr && (store().*blockedBy)() == -1) return;
  (store().*move)();
  Showfields();
  UpdateFlags();
}

void Form1::commandMoveFirst() {
  runCommand([this] { moveCommand(&ITessel32::MoveFirst, nullptr); });
}
void Form1::commandMovePrevious() {
  runCommand([this] { moveCommand(&ITessel32::MovePrevious, &ITessel32::BOF); });
}
void Form1::commandMoveNext() {
  runCommand([this] { moveCommand(&ITessel32::MoveNext, &ITessel32::EOF_); });
}
void Form1::commandMoveLast() {
  runCommand([this] { moveCommand(&ITessel32::MoveLast, &ITessel32::EOF_); });
}

void Form1::toolbarButtonClicked(const QString& key) {
  // The toolbar's moves end silently on any error.
  auto silently = [this](void (ITessel32::*move)(), int16_t (ITessel32::*blockedBy)() const) {
    try {
      moveCommand(move, blockedBy);
    } catch (const StoreError&) {
    }
  };
  if (key == QLatin1String("new")) {
    // New and Save go through runCommand and so do report errors.
    commandNew();
  } else if (key == QLatin1String("save")) {
    commandSave();
  } else if (key == QLatin1String("first")) {
    silently(&ITessel32::MoveFirst, nullptr);
  } else if (key == QLatin1String("previous")) {
    silently(&ITessel32::MovePrevious, &ITessel32::BOF);
  } else if (key == QLatin1String("next")) {
    silently(&ITessel32::MoveNext, &ITessel32::EOF_);
  } else if (key == QLatin1String("last")) {
    silently(&ITessel32::MoveLast, &ITessel32::EOF_);
  } else if (key == QLatin1String("exit")) {
    // Saved here as well as in unload, so the arrangement is written even when the store is closed
    // and unload returns early.
    ToolbarArrangement::save(*toolbar_, kToolbarKey, kToolbarSubKey, kToolbarValue);
    close();
  }
  // "print", "cut", "copy", "paste", "copyall", "find", "findnext",
  // "findprevious" and "help" run commands that are not part of this window
  // yet; "delete" and unknown keys do nothing.
}

}  // namespace clipcase
