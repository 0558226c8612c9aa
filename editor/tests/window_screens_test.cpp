// The main window as screens of other sizes meet it: tabs on the body's
// character grid, the smallest size it may be made, the toolbar and its
// rules across any width, every toolbar button within reach (all of them at
// the first start), status panels that keep their texts whole, and message
// boxes wide enough for their titles.
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/app_identity.h"
#include "dialogs/message_box.h"
#include "editor_fixture.h"

using namespace clipcase;

namespace {

// Where the caret stands before `position` of line `line` of `box`.
int caretX(QPlainTextEdit* box, int line, int position) {
  QTextCursor cursor(box->document()->findBlockByNumber(line));
  cursor.setPosition(cursor.position() + position);
  return box->cursorRect(cursor).left();
}

// `inner`'s area that `outer` shows, in `outer`'s coordinates.
QRect shownIn(const QWidget* outer, const QWidget* inner) {
  return QRect(inner->mapTo(outer, QPoint(0, 0)), inner->size()).intersected(outer->rect());
}

// Keeps a picture of `widget` for a person to look at, when
// CLIPCASE_SHOT_DIR names a folder.
void keepShot(QWidget* widget, const QString& name) {
  const QByteArray shots = qgetenv("CLIPCASE_SHOT_DIR");
  if (!shots.isEmpty()) {
    widget->grab().save(QString::fromLocal8Bit(shots) + QLatin1Char('/') + name +
                        QStringLiteral(".png"));
  }
}

}  // namespace

class WindowScreensTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init() { initFixture(); }
  void cleanup() { cleanupFixture(); }

  void bodyTabsStandOnTheCharacterGrid_data();
  void bodyTabsStandOnTheCharacterGrid();
  void smallestWindowKeepsTheBoxesInView();
  void toolbarAndRulesSpanTheWindow_data();
  void toolbarAndRulesSpanTheWindow();
  void everyToolbarButtonCanBeReached_data();
  void everyToolbarButtonCanBeReached();
  void firstStartShowsEveryToolbarButton();
  void lastPanelShowsItsWholeText();
  void messageBoxesShowTheirWholeTitle_data();
  void messageBoxesShowTheirWholeTitle();

 private:
  QToolBar* toolbar() const { return form_->findChild<QToolBar*>(QStringLiteral("Toolbar1")); }
  // The keys of the toolbar's buttons that do not show whole in the window.
  QStringList hiddenToolbarButtons() const;
  QWidget* client() const { return form_->centralWidget(); }
};

void WindowScreensTest::bodyTabsStandOnTheCharacterGrid_data() {
  QTest::addColumn<QString>("setting");  // [Editor] TabWidth; empty: not set
  QTest::addColumn<int>("columns");
  QTest::newRow("built-in width") << QString() << 4;
  QTest::newRow("set to 8") << "8" << 8;
  QTest::newRow("set to 3") << " 3 " << 3;
  QTest::newRow("no number") << "four" << 4;
  QTest::newRow("negative") << "-2" << 4;
  QTest::newRow("absurd") << "99999" << 4;
}

void WindowScreensTest::bodyTabsStandOnTheCharacterGrid() {
  QFETCH(QString, setting);
  QFETCH(int, columns);
  setTabWidthSetting(setting);
  form_ = startForm();
  QPlainTextEdit* box = bodyBox();
  const QString spaces(columns, QLatin1Char(' '));
  box->setPlainText(QStringLiteral("\tx\n%1x\n\t\ty\n%1%1y\nab\tz\n%1z").arg(spaces));
  // A tab lines up with `columns` typed spaces, a second one with twice as
  // many, and a tab after text goes on to the next stop.
  QCOMPARE(caretX(box, 0, 1), caretX(box, 1, columns));
  QCOMPARE(caretX(box, 2, 2), caretX(box, 3, 2 * columns));
  if (columns > 2) QCOMPARE(caretX(box, 4, 3), caretX(box, 5, columns));
}

void WindowScreensTest::smallestWindowKeepsTheBoxesInView() {
  form_ = startForm();
  form_->resize(40, 40);
  QCoreApplication::processEvents();
  keepShot(form_.get(), QStringLiteral("window-smallest"));
  QVERIFY(form_->width() > 40 && form_->height() > 40);
  QWidget* inner = client();
  // The name box whole, three lines of the body, the status bar below it.
  QCOMPARE(shownIn(inner, nameBox()).size(), nameBox()->size());
  const QRect body = shownIn(inner, bodyBox()->viewport());
  const int line = QFontMetrics(bodyBox()->font()).lineSpacing();
  QVERIFY2(body.height() >= 3 * line, qPrintable(QString::number(body.height())));
  QStatusBar* bar = form_->statusBar();
  QVERIFY(bar->isVisible());
  QCOMPARE(shownIn(form_.get(), bar).size(), bar->size());
  QVERIFY(bodyBox()->viewport()->mapTo(form_.get(), QPoint(0, 0)).y() + 3 * line <= bar->y());
}

void WindowScreensTest::toolbarAndRulesSpanTheWindow_data() {
  QTest::addColumn<int>("width");
  QTest::newRow("built-in") << 0;
  QTest::newRow("narrow") << 300;
  QTest::newRow("wide") << 1000;
}

void WindowScreensTest::toolbarAndRulesSpanTheWindow() {
  QFETCH(int, width);
  form_ = startForm();
  if (width > 0) form_->resize(width, form_->height());
  QCoreApplication::processEvents();
  keepShot(form_.get(), QStringLiteral("window-%1").arg(QTest::currentDataTag()));
  const int clientWidth = client()->width();
  QCOMPARE(toolbar()->geometry().right(), clientWidth - 1);
  for (int i = 0; i < 4; ++i) {
    const auto* rule = client()->findChild<QWidget*>(QStringLiteral("Line1(%1)").arg(i));
    QVERIFY(rule);
    QCOMPARE(rule->x(), 0);
    QCOMPARE(rule->geometry().right(), clientWidth - 1);
  }
}

void WindowScreensTest::everyToolbarButtonCanBeReached_data() {
  QTest::addColumn<int>("width");
  QTest::newRow("built-in") << 0;
  QTest::newRow("the design's width") << 445;
  QTest::newRow("narrow") << 260;
}

void WindowScreensTest::everyToolbarButtonCanBeReached() {
  QFETCH(int, width);
  form_ = startForm();
  if (width > 0) form_->resize(width, form_->height());
  QCoreApplication::processEvents();
  QToolBar* bar = toolbar();
  // Each button shows whole inside the window, or the extension button
  // does and unfolds the rest.
  auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  const QStringList hidden = hiddenToolbarButtons();
  QVERIFY2(bar->geometry().right() < client()->width(), "the toolbar runs past the window");
  if (hidden.isEmpty()) return;
  QVERIFY2(extension && extension->isVisible(), qPrintable(hidden.join(QLatin1Char(' '))));
  QCOMPARE(shownIn(client(), extension).size(), extension->size());
  QVERIFY(hidden.contains(QStringLiteral("exit")));
  // A toolbar outside a main window's toolbar area unfolds its extension as
  // a menu of the buttons that do not fit.
  QMenu* rest = extension->menu();
  QVERIFY(rest);
  QStringList offered;
  for (QAction* action : rest->actions()) offered << action->property("key").toString();
  for (const QString& key : hidden) QVERIFY2(offered.contains(key), qPrintable(key));
  for (QAction* action : rest->actions()) {
    if (action->property("key").toString() == QLatin1String("exit")) action->trigger();
  }
  QVERIFY(!form_->isVisible());  // Exit, from the menu, closed the window
}

QStringList WindowScreensTest::hiddenToolbarButtons() const {
  QStringList hidden;
  for (QAction* action : toolbar()->actions()) {
    if (action->isSeparator()) continue;
    QWidget* button = toolbar()->widgetForAction(action);
    if (!button || !button->isVisible() || shownIn(client(), button).size() != button->size()) {
      hidden << action->property("key").toString();
    }
  }
  return hidden;
}

void WindowScreensTest::firstStartShowsEveryToolbarButton() {
  // No saved width: the window opens at the built-in width (445 pixels at
  // 96 DPI), or as much wider as its toolbar needs.
  form_ = startForm();
  QCoreApplication::processEvents();
  keepShot(form_.get(), QStringLiteral("window-first-start"));
  const QStringList hidden = hiddenToolbarButtons();
  QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1Char(' '))));
  auto* extension = toolbar()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  QVERIFY(!extension || !extension->isVisible());
  QVERIFY(form_->width() >= 445);
  if (form_->width() > 445) {
    // No wider than the toolbar: a pixel less and a button folds away.
    form_->resize(form_->width() - 1, form_->height());
    QCoreApplication::processEvents();
    QVERIFY(!hiddenToolbarButtons().isEmpty());
  }
}

void WindowScreensTest::lastPanelShowsItsWholeText() {
  form_ = startForm();
  // The texts of a data file of 100 000 records, on the built-in width.
  const QString texts[] = {QStringLiteral("Record: 100000"),
                           QStringLiteral("100000  Total Records"),
                           QStringLiteral("422 characters")};
  const int panels[] = {1, 2, 6};
  for (int i = 0; i < 3; ++i) {
    form_->findChild<QLabel*>(QStringLiteral("Panel(%1)").arg(panels[i]))->setText(texts[i]);
  }
  QCoreApplication::processEvents();
  keepShot(form_->statusBar(), QStringLiteral("status-bar"));
  for (int n = 1; n <= 6; ++n) {
    auto* panel = form_->findChild<QLabel*>(QStringLiteral("Panel(%1)").arg(n));
    const QRect shown = shownIn(form_->statusBar(), panel);
    QVERIFY2(shown.width() >= panel->sizeHint().width(),
             qPrintable(QStringLiteral("panel %1: %2 of %3")
                            .arg(n)
                            .arg(shown.width())
                            .arg(panel->sizeHint().width())));
  }
}

void WindowScreensTest::messageBoxesShowTheirWholeTitle_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("style");
  QTest::addColumn<QString>("title");  // empty: the program's
  QTest::newRow("start-up's message")
      << "Could not create file." << int(MessageBox::kPlain) << QString();
  QTest::newRow("a question") << "Save anyway?"
                              << int(MessageBox::kYesNo | MessageBox::kExclamation) << QString();
  QTest::newRow("the about box") << "clipcase 1.0" << int(MessageBox::kInformation)
                                 << "About DERO Rivaveder";
  QTest::newRow("a long text") << QStringLiteral(
                                      "Record 12 was changed by another program after "
                                      "it was shown here.")
                               << int(MessageBox::kYesNoCancel | MessageBox::kExclamation)
                               << QString();
}

void WindowScreensTest::messageBoxesShowTheirWholeTitle() {
  QFETCH(QString, text);
  QFETCH(int, style);
  QFETCH(QString, title);
  // A window manager draws the title, bold in most, beside the window's
  // icon and its three buttons, squares as high as the title bar (the
  // text and a few pixels above and below), with a little room at each
  // end.  Under openbox's own theme "DERO Rivaveder" (110 pixels of bold
  // text) shows whole in a box 210 pixels wide, and "DER… der" at 169,
  // the width QMessageBox gives it.
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  const QFontMetrics metrics(titleFont);
  const QString shownTitle = title.isEmpty() ? kAppTitle : title;
  const int bar = metrics.height() + 2 * 4;
  const int needed = metrics.horizontalAdvance(shownTitle) + 4 * bar + 2 * 8;
  int width = 0;
  QString shownText;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    width = box->frameGeometry().width();
    shownText = box->text();
    box->done(QMessageBox::Cancel);
  });
  MessageBox::showModal(nullptr, {text, style, shownTitle});
  QCOMPARE(shownText, text);
  QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
}

QTEST_MAIN(WindowScreensTest)
#include "window_screens_test.moc"
