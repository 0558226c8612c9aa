#include "window/form1_ui.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "app/spoken_names.h"
#include "app/tab_width.h"
#include "app/twips_placement.h"
#include "datafile/data_file_schema.h"
#include "toolbar/toolbar_arrangement.h"
#include "toolbar/toolbar_layout.h"
#include "window/body_tab_key.h"
#include "window/full_width.h"
#include "window/menu_layout.h"
#include "window/status_panel_strip.h"

// The icons are compiled into the editor's static library, whose resource
// registration the linker would otherwise drop.
static void initEditorResources() {
  Q_INIT_RESOURCE(icons);
}

namespace clipcase {

namespace {

// Design places and sizes, in twips.
constexpr TwipsRect kToolbarRect = {0, 105, 9615, 390};
constexpr TwipsRect kNameLabelRect = {120, 600, 2055, 255};
constexpr TwipsRect kNameBoxRect = {120, 840, 3015, 285};
constexpr TwipsRect kBodyLabelRect = {120, 1320, 2775, 255};
constexpr TwipsRect kBodyBoxRect = {0, 1560, 6615, 2175};
constexpr double kLineRight = 9538;
constexpr double kLineY[] = {15, 30, 553, 570};  // Line1(0) to Line1(3): grey over white, twice
constexpr double kPanelWidths[] = {1275, 1770, 590, 590, 590, 6000};
constexpr double kStatusBarHeight = 255;

template <typename Widget>
Widget* place(Widget* widget, const char* name, const TwipsRect& r) {
  return placeInTwips(widget, QLatin1String(name), r);
}

const Command* commandForMenuItem(const CommandTable& commands, const char* name) {
  for (const Command& command : commands) {
    if (qstrcmp(command.menuItem, name) == 0) return &command;
  }
  return nullptr;
}

}  // namespace

void Form1Ui::setupUi(QMainWindow* window, const CommandTable& commands) {
  initEditorResources();
  window->setObjectName(QStringLiteral("Form1"));
  client = new QWidget(window);
  client->setObjectName(QStringLiteral("Form1.client"));
  window->setCentralWidget(client);
  createMenus(window, commands);
  createToolBar(client);
  createLines(client);
  createBoxes(client);
  createStatusBar(window);
  // The toolbar and its rules span the window, whatever its width: a
  // narrower window folds the last buttons into the toolbar's extension
  // button instead of cutting them off.
  QList<QWidget*> fullWidth = {toolbar};
  for (int i = 0; i < 4; ++i) {
    fullWidth.append(client->findChild<QWidget*>(QStringLiteral("Line1(%1)").arg(i)));
  }
  new FullWidth(client, fullWidth);
}

QSize Form1Ui::minimumWindowSize(const QMainWindow* window) const {
  constexpr int kBodyLines = 3;
  const int bodyHeight = QFontMetrics(bodyBox->font()).lineSpacing() * kBodyLines +
                         2 * bodyBox->frameWidth() +
                         2 * static_cast<int>(std::ceil(bodyBox->document()->documentMargin()));
  const int menuHeight = window->menuBar() ? window->menuBar()->sizeHint().height() : 0;
  const int statusHeight = window->statusBar()->sizeHint().height();
  // As much room right of the name box as left of it.
  return {nameBox->geometry().right() + 1 + nameBox->x(),
          menuHeight + bodyBox->y() + bodyHeight + statusHeight};
}

int Form1Ui::wholeToolbarWidth() const {
  // A toolbar's size hint holds all of its buttons; its minimum, the
  // extension button.
  return toolbar->x() + toolbar->sizeHint().width();
}

void Form1Ui::createLines(QWidget* parent) {
  for (int i = 0; i < 4; ++i) {
    lineInTwips(parent, QStringLiteral("Line1(%1)").arg(i), 0, kLineRight, kLineY[i],
                i % 2 == 0 ? QColor(128, 128, 128) : QColor(Qt::white));
  }
}

void Form1Ui::createBoxes(QWidget* parent) {
  auto* nameLabel =
      place(new QLabel(QStringLiteral("Name:"), parent), "Label1(11)", kNameLabelRect);
  nameBox = new QLineEdit(parent);
  nameBox->setMaxLength(kNameLength);
  place(nameBox, "Text2(0)", kNameBoxRect);
  nameByLabel(nameLabel, nameBox);
  auto* bodyLabel =
      place(new QLabel(QStringLiteral("Code Clipling"), parent), "Label1(10)", kBodyLabelRect);
  bodyBox = new QPlainTextEdit(parent);
  bodyBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Code reads in columns; the name box keeps the default font.
  bodyBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Tabs stop on the character grid, at the width the page prints them.
  bodyBox->setTabStopDistance(tabStopDistance(QFontMetricsF(bodyBox->font()), tabWidthColumns()));
  bodyBox->setTabChangesFocus(true);
  BodyTabKey::install(bodyBox);
  place(bodyBox, "Text2(1)", kBodyBoxRect);
  nameByLabel(bodyLabel, bodyBox);
  nameBox->setFocus();
}

void Form1Ui::createMenus(QMainWindow* window, const CommandTable& commands) {
  for (const MenuLayout& layout : kMenus) {
    QMenu* menu = window->menuBar()->addMenu(QLatin1String(layout.caption));
    menu->setObjectName(QLatin1String(layout.name));
    menu->menuAction()->setObjectName(QLatin1String(layout.name));
    for (const MenuEntry& entry : layout.entries) {
      QAction* action = nullptr;
      if (entry.separator) {
        action = menu->addSeparator();
      } else if (entry.submenu != nullptr) {
        QMenu* submenu = menu->addMenu(QLatin1String(entry.submenu));
        submenu->setObjectName(QLatin1String(entry.name));
        submenus.insert(QLatin1String(entry.name), submenu);
        action = submenu->menuAction();
      } else {
        // An entry with no row is left out: the window still opens, and
        // commandLayoutMismatches() names the entry in the tests.
        const Command* command = commandForMenuItem(commands, entry.name);
        if (command == nullptr) continue;
        action = menu->addAction(QLatin1String(command->caption));
        QList<QKeySequence> keys{command->shortcut};
        if (!command->alternateShortcut.isEmpty()) keys.append(command->alternateShortcut);
        action->setShortcuts(keys);
        menuItems.insert(QLatin1String(entry.name), action);
      }
      action->setObjectName(QLatin1String(entry.name));
    }
  }
}

void Form1Ui::createToolBar(QWidget* parent) {
  toolbar = new QToolBar(parent);
  place(toolbar, "Toolbar1", kToolbarRect);
  toolbar->setMovable(false);
  toolbar->setIconSize(QSize(16, 16));
  // Before any button is added, the toolbar's one tool button is its
  // extension button, which holds the buttons a narrow window has no room
  // for.
  for (auto* extension : toolbar->findChildren<QToolButton*>()) {
    extension->setAccessibleName(QStringLiteral("More toolbar buttons"));
  }
  for (const ToolbarButton& b : kToolbarButtons) {
    const QString key = QLatin1String(b.key);
    auto* button =
        new QAction(QIcon(QStringLiteral(":/icons/%1.png").arg(key)), QString(), parent->window());
    button->setObjectName(key);
    button->setProperty("key", key);
    // The tooltip is the button's caption: the name a screen reader speaks
    // and the entry's text in the extension button's menu.  The toolbar
    // shows pictures only.
    button->setText(QLatin1String(b.tooltip));
    button->setToolTip(QLatin1String(b.tooltip));
    toolbarButtons.append(button);
  }
  ToolbarArrangement::apply(*toolbar, toolbarButtons, builtInToolbarArrangement());
}

void Form1Ui::createStatusBar(QMainWindow* window) {
  QStatusBar* bar = window->statusBar();
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(false);
  bar->setMinimumHeight(twipsToPixels(kStatusBarHeight, window->logicalDpiY()));
  auto* strip = new StatusPanelStrip(bar);
  // A point smaller than the window's text, as status bars were: the six
  // panels' texts then fit the built-in width even with six-digit counts.
  QFont small = strip->font();
  if (small.pointSizeF() > 0) small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
  strip->setFont(small);
  bar->addWidget(strip, 1);
  const QString texts[] = {
      QString(), QString(), QStringLiteral("CAPS"), QStringLiteral("NUM"), QStringLiteral("INS"),
      QString()};
  for (size_t i = 0; i < panels.size(); ++i) {
    auto* panel = new QLabel(texts[i]);
    panel->setObjectName(QStringLiteral("Panel(%1)").arg(i + 1));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const bool last = i + 1 == panels.size();
    strip->addPanel(panel, twipsToPixels(kPanelWidths[i], window->logicalDpiX()), last);
    panels[i] = panel;
  }
  // The body's language, at the right edge: a passing message leaves it.
  languagePanel = new QLabel;
  languagePanel->setObjectName(QStringLiteral("LanguagePanel"));
  languagePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  languagePanel->setFont(small);
  languagePanel->setAccessibleName(QStringLiteral("Language"));
  bar->addPermanentWidget(languagePanel);
}

}  // namespace clipcase
