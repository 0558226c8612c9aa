// The record view as a coder meets it: the body box's font, Save that
// leaves the caret and the scroll position where they were, and status
// panels that never cut their text.
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "app/twips.h"
#include "datafile/data_file_schema.h"
#include "editor_fixture.h"

using namespace clipcase;

class RecordViewTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init() { initFixture(); }
  void cleanup() { cleanupFixture(); }

  void theBodyShowsCodeInAFixedWidthFont();
  void saveKeepsTheCaretAndScrollPosition_data();
  void saveKeepsTheCaretAndScrollPosition();
  void panelsAreWideEnoughForTheirText();
  void aNonBreakingSpaceIsKept();
};

void RecordViewTest::theBodyShowsCodeInAFixedWidthFont() {
  form_ = startForm();
  QCOMPARE(bodyBox()->font(), QFontDatabase::systemFont(QFontDatabase::FixedFont));
  QVERIFY(QFontInfo(bodyBox()->font()).fixedPitch());
  QCOMPARE(nameBox()->font(), QApplication::font(nameBox()));
}

void RecordViewTest::saveKeepsTheCaretAndScrollPosition_data() {
  QTest::addColumn<QString>("typedTail");  // typed after 200 numbered lines
  QTest::addColumn<bool>("kept");          // whether the text comes back as it was shown
  QTest::newRow("text stored as shown") << "the end" << true;
  QTest::newRow("trailing blanks the store trims") << "the end   " << false;
}

void RecordViewTest::saveKeepsTheCaretAndScrollPosition() {
  QFETCH(QString, typedTail);
  QFETCH(bool, kept);
  form_ = startForm();
  QStringList lines;
  for (int i = 0; i < 200; ++i) lines << QStringLiteral("line %1").arg(i);
  bodyBox()->setPlainText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + typedTail);
  nameBox()->setText(QStringLiteral("snippet"));
  nameBox()->setCursorPosition(3);
  // A selection inside line 120, scrolled to show line 100 at the top.
  QTextCursor cursor(bodyBox()->document()->findBlockByNumber(120));
  cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
  cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 3);
  bodyBox()->setTextCursor(cursor);
  bodyBox()->verticalScrollBar()->setValue(100);
  const int anchor = cursor.anchor(), position = cursor.position();

  trigger("mnu_file_save");
  QCOMPARE(nameBox()->cursorPosition(), 3);
  if (!kept) {
    // Reloaded: the box shows the text as stored.
    QCOMPARE(bodyBox()->toPlainText(), lines.join(QLatin1Char('\n')) + QStringLiteral("\nthe end"));
    return;
  }
  QCOMPARE(bodyBox()->textCursor().anchor(), anchor);
  QCOMPARE(bodyBox()->textCursor().position(), position);
  QCOMPARE(bodyBox()->verticalScrollBar()->value(), 100);
}

void RecordViewTest::panelsAreWideEnoughForTheirText() {
  // 100 000 records, most of them a hole in a sparse file.
  writeRecords({});
  {
    QFile file(dataFile());
    QVERIFY(file.resize(file.size() + qint64{kRecordLength} * 100000));
  }
  form_ = startForm();
  trigger("mnu_move_last");
  QCOMPARE(panel(1), QStringLiteral("Record:  99999"));
  QCOMPARE(panel(2), QStringLiteral(" 100000  Total Records"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // The widths the window was designed with, in twips.
  const double designWidths[] = {1275, 1770, 590, 590, 590, 6000};
  int right = 0;
  for (int n = 1; n <= 6; ++n) {
    auto* label = form_->findChild<QLabel*>(QStringLiteral("Panel(%1)").arg(n));
    QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()),
             qPrintable(label->text()));
    QVERIFY(label->width() >= twipsToPixels(designWidths[n - 1], label->logicalDpiX()));
    // Side by side, none over another.
    const QRect place(label->mapTo(form_.get(), QPoint(0, 0)), label->size());
    QVERIFY(place.left() >= right);
    right = place.right() + 1;
  }
}

void RecordViewTest::aNonBreakingSpaceIsKept() {
  // Windows-1252 0xA0, as a coder pastes it from a web page.
  writeRecords({{"name", "int\xa0x;\r\nreturn\xa0x;"}});
  form_ = startForm();
  // Start-up has written the record back once already.
  QCOMPARE(readRecords()[0].body, std::string("int\xa0x;\r\nreturn\xa0x;"));
  QCOMPARE(bodyBox()->document()->toRawText().count(QChar::Nbsp), 2);
  trigger("mnu_file_save");
  QCOMPARE(readRecords()[0].body, std::string("int\xa0x;\r\nreturn\xa0x;"));
}

QTEST_MAIN(RecordViewTest)
#include "record_view_test.moc"
