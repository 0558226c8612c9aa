// The record view as a coder meets it: the body box's font, Save that
// leaves the caret and the scroll position where they were, status panels
// that never cut their text, and saves that never drop or change text
// without a word: not another window's edit, not text typed after a failed
// read, not characters the store cannot keep.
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
#include "dialogs/message_box.h"
#include "editor_fixture.h"
#include "record/ansi_text.h"
#include "record/body_text.h"

using namespace clipcase;

class RecordViewTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init() { initFixture(); }
  void cleanup() { cleanupFixture(); }

  void theBodyShowsCodeInAFixedWidthFont();
  void saveKeepsTheCaretAndScrollPosition_data();
  void saveKeepsTheCaretAndScrollPosition();
  void anUneditedRecordIsNotWrittenOver_data();
  void anUneditedRecordIsNotWrittenOver();
  void aRecordSavedElsewhereIsNotOverwrittenSilently_data();
  void aRecordSavedElsewhereIsNotOverwrittenSilently();
  void typingAfterAFailedReloadIsSaved_data();
  void typingAfterAFailedReloadIsSaved();
  void eachBoxIsDecidedOnItsOwn_data();
  void eachBoxIsDecidedOnItsOwn();
  void aFailedSecondWriteRaisesNoFalseConflict();
  void aSaveThatWouldChangeTheTextAsksFirst_data();
  void aSaveThatWouldChangeTheTextAsksFirst();
  void textPastTheLimitIsNeverCutSilently_data();
  void textPastTheLimitIsNeverCutSilently();
  void theLengthPanelShowsABodyPastTheLimitWhileTyping();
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
  QTest::addColumn<QString>("typedHead");  // typed before 200 numbered lines
  QTest::addColumn<QString>("typedTail");  // typed after them
  QTest::addColumn<QString>("storedTail");
  QTest::addColumn<int>("shift");   // how far the caret's text moves
  QTest::addColumn<bool>("asked");  // whether Save warns that the text changes
  QTest::newRow("text stored as shown") << ""
                                        << "the end"
                                        << "the end" << 0 << false;
  QTest::newRow("trailing blanks the store trims") << ""
                                                   << "the end   "
                                                   << "the end" << 0 << false;
  QTest::newRow("leading blanks the store trims") << "   "
                                                  << "the end"
                                                  << "the end" << -3 << false;
  QTest::newRow("a character the store replaces")
      << "" << QString::fromUtf8("the end \u2603") << "the end ?" << 0 << true;
  QTest::newRow("a character replaced before the caret")
      << QString::fromUtf8("\U0001F600 ") << "the end"
      << "the end" << -1 << true;
}

void RecordViewTest::saveKeepsTheCaretAndScrollPosition() {
  QFETCH(QString, typedHead);
  QFETCH(QString, typedTail);
  QFETCH(QString, storedTail);
  QFETCH(int, shift);
  QFETCH(bool, asked);
  form_ = startForm();
  QStringList lines;
  for (int i = 0; i < 200; ++i) lines << QStringLiteral("line %1").arg(i);
  const QString body = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
  bodyBox()->setPlainText(typedHead + body + typedTail);
  nameBox()->setText(QStringLiteral("snippet"));
  nameBox()->setCursorPosition(3);
  // A selection inside line 120, scrolled to show line 100 at the top.
  QTextCursor cursor(bodyBox()->document()->findBlockByNumber(120));
  cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
  cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 3);
  bodyBox()->setTextCursor(cursor);
  bodyBox()->verticalScrollBar()->setValue(100);
  const int anchor = cursor.anchor(), position = cursor.position();
  if (asked) dialogs_->setNextAnswer(MessageBox::kYes);

  trigger("mnu_file_save");
  QCOMPARE(dialogs_->takeShown().size(), asked ? 1 : 0);
  QCOMPARE(nameBox()->cursorPosition(), 3);
  const QString stored =
      (typedHead.startsWith(QLatin1Char(' '))
           ? QString()
           : QString(typedHead).replace(QString::fromUtf8("\U0001F600"), QStringLiteral("?"))) +
      body + storedTail;
  QCOMPARE(bodyBox()->toPlainText(), stored);
  QCOMPARE(bodyBox()->textCursor().anchor(), anchor + shift);
  QCOMPARE(bodyBox()->textCursor().position(), position + shift);
  QCOMPARE(bodyBox()->verticalScrollBar()->value(), 100);
}

void RecordViewTest::anUneditedRecordIsNotWrittenOver_data() {
  QTest::addColumn<QString>("leaving");  // a menu item, or "close"
  QTest::newRow("move") << "mnu_move_next";
  QTest::newRow("save") << "mnu_file_save";
  QTest::newRow("new") << "mnu_file_new";
  QTest::newRow("find next") << "mnu_find_next";
  QTest::newRow("close") << "close";
}

void RecordViewTest::anUneditedRecordIsNotWrittenOver() {
  QFETCH(QString, leaving);
  writeRecords({{"a", "first"}, {"b", "second"}});
  form_ = startForm();
  // Another window renames the record this one shows and moves on.
  saveElsewhere(0, {"renamed", "new body"});
  if (leaving == QLatin1String("close")) {
    QVERIFY(form_->close());
  } else {
    trigger(leaving.toLatin1().constData());
  }
  dialogs_->takeShown();  // Find Next's "No matching records", if any
  const std::vector<Record> records = readRecords();
  QCOMPARE(records[0].name, std::string("renamed"));
  QCOMPARE(records[0].body, std::string("new body"));
}

void RecordViewTest::aRecordSavedElsewhereIsNotOverwrittenSilently_data() {
  QTest::addColumn<QString>("leaving");  // a menu item, or "close"
  QTest::addColumn<int>("answer");
  QTest::addColumn<QString>("storedName");
  QTest::addColumn<QString>("shownName");  // after the command
  QTest::addColumn<bool>("left");          // whether the move or close went ahead
  const QString mine = QStringLiteral("mine"), theirs = QStringLiteral("theirs");
  const QString b = QStringLiteral("b");
  QTest::newRow("move, keep mine") << "mnu_move_next" << int(MessageBox::kYes) << mine << b << true;
  QTest::newRow("move, take theirs")
      << "mnu_move_next" << int(MessageBox::kNo) << theirs << b << true;
  QTest::newRow("move, cancel") << "mnu_move_next" << int(MessageBox::kCancel) << theirs << mine
                                << false;
  QTest::newRow("save, take theirs")
      << "mnu_file_save" << int(MessageBox::kNo) << theirs << theirs << true;
  QTest::newRow("save, cancel") << "mnu_file_save" << int(MessageBox::kCancel) << theirs << mine
                                << false;
  QTest::newRow("close, keep mine") << "close" << int(MessageBox::kYes) << mine << mine << true;
  QTest::newRow("close, take theirs")
      << "close" << int(MessageBox::kNo) << theirs << theirs << true;
  QTest::newRow("close, cancel") << "close" << int(MessageBox::kCancel) << theirs << mine << false;
}

void RecordViewTest::aRecordSavedElsewhereIsNotOverwrittenSilently() {
  QFETCH(QString, leaving);
  QFETCH(int, answer);
  QFETCH(QString, storedName);
  QFETCH(QString, shownName);
  QFETCH(bool, left);
  writeRecords({{"a", "first"}, {"b", "second"}});
  form_ = startForm();
  nameBox()->setText(QStringLiteral("mine"));
  // Saved by another program meanwhile; a read that caught its write half
  // done differs from what was shown in the same way.
  saveElsewhere(0, {"theirs", "first"});
  dialogs_->setNextAnswer(answer);
  if (leaving == QLatin1String("close")) {
    QCOMPARE(form_->close(), left);
    QCOMPARE(form_->isVisible(), !left);
  } else {
    trigger(leaving.toLatin1().constData());
    QCOMPARE(panel(1), left && leaving == QLatin1String("mnu_move_next")
                           ? QStringLiteral("Record:  1")
                           : QStringLiteral("Record:  0"));
  }
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QVERIFY2(shown[0].text.startsWith(
               QStringLiteral("Record 0 was changed by another program after it was shown here.")),
           qPrintable(shown[0].text));
  QCOMPARE(shown[0].style & 0xF, int(MessageBox::kYesNoCancel));
  QCOMPARE(QString::fromStdString(readRecords()[0].name), storedName);
  QCOMPARE(readRecords()[0].body, std::string("first"));
  QCOMPARE(nameBox()->text(), shownName);
  if (!left) {
    // Still editing: the next save asks again, and keeps mine this time.
    dialogs_->setNextAnswer(MessageBox::kYes);
    trigger("mnu_file_save");
    QCOMPARE(dialogs_->takeShown().size(), 1);
    QCOMPARE(readRecords()[0].name, std::string("mine"));
  }
}

void RecordViewTest::eachBoxIsDecidedOnItsOwn_data() {
  // Record 0 is {"a", "first"} when the window shows it; this window types
  // into the boxes given (a null text: not touched), another program saves
  // the record meanwhile, and this window saves.
  QTest::addColumn<QString>("myName");
  QTest::addColumn<QString>("myBody");
  QTest::addColumn<QByteArray>("theirName");
  QTest::addColumn<QByteArray>("theirBody");
  QTest::addColumn<QStringList>("askedAbout");  // the boxes the question names
  QTest::addColumn<int>("answer");
  QTest::addColumn<QByteArray>("storedName");
  QTest::addColumn<QByteArray>("storedBody");
  const QString mine = QStringLiteral("mine"), untouched;
  const QStringList none, body{QStringLiteral("Code Clipling")};
  const int yes = MessageBox::kYes, no = MessageBox::kNo;
  QTest::newRow("I rename, they change the body")
      << mine << untouched << QByteArray("a") << QByteArray("theirs") << none << 0
      << QByteArray("mine") << QByteArray("theirs");
  QTest::newRow("I change the body, they rename")
      << untouched << mine << QByteArray("theirs") << QByteArray("first") << none << 0
      << QByteArray("theirs") << QByteArray("mine");
  QTest::newRow("both type the same body")
      << untouched << mine << QByteArray("theirs") << QByteArray("mine") << none << 0
      << QByteArray("theirs") << QByteArray("mine");
  QTest::newRow("both change the body, keep mine")
      << untouched << mine << QByteArray("a") << QByteArray("theirs") << body << yes
      << QByteArray("a") << QByteArray("mine");
  QTest::newRow("both change the body, take theirs: my name is saved")
      << mine << mine << QByteArray("a") << QByteArray("theirs") << body << no << QByteArray("mine")
      << QByteArray("theirs");
  QTest::newRow("both change both, take theirs")
      << mine << mine << QByteArray("theirs") << QByteArray("theirs")
      << QStringList{QStringLiteral("Name"), QStringLiteral("Code Clipling")} << no
      << QByteArray("theirs") << QByteArray("theirs");
  QTest::newRow("both change both, cancel")
      << mine << mine << QByteArray("theirs") << QByteArray("theirs")
      << QStringList{QStringLiteral("Name"), QStringLiteral("Code Clipling")}
      << int(MessageBox::kCancel) << QByteArray("theirs") << QByteArray("theirs");
}

void RecordViewTest::eachBoxIsDecidedOnItsOwn() {
  QFETCH(QString, myName);
  QFETCH(QString, myBody);
  QFETCH(QByteArray, theirName);
  QFETCH(QByteArray, theirBody);
  QFETCH(QStringList, askedAbout);
  QFETCH(int, answer);
  QFETCH(QByteArray, storedName);
  QFETCH(QByteArray, storedBody);
  writeRecords({{"a", "first"}});
  form_ = startForm();
  if (!myName.isNull()) nameBox()->setText(myName);
  if (!myBody.isNull()) bodyBox()->setPlainText(myBody);
  saveElsewhere(0, {theirName.toStdString(), theirBody.toStdString()});
  if (answer != 0) dialogs_->setNextAnswer(answer);

  trigger("mnu_file_save");

  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), askedAbout.isEmpty() ? 0 : 1);
  if (!askedAbout.isEmpty()) {
    const QString& text = shown[0].text;
    QVERIFY2(text.startsWith(QStringLiteral(
                 "Record 0 was changed by another program after it was shown here.\n\n")),
             qPrintable(text));
    for (const QString& box : {QStringLiteral("Name"), QStringLiteral("Code Clipling")}) {
      const QString line = box + QStringLiteral(": edited here and saved by the other program.");
      QVERIFY2(text.contains(line) == askedAbout.contains(box), qPrintable(text));
    }
    QVERIFY2(text.contains(QStringLiteral("No: drop your text in %1 and show the record as it is "
                                          "now.")
                               .arg(askedAbout.join(QStringLiteral(" and ")))),
             qPrintable(text));
  }
  QCOMPARE(QByteArray::fromStdString(readRecords()[0].name), storedName);
  QCOMPARE(QByteArray::fromStdString(readRecords()[0].body), storedBody);
  // The window shows the record as the file now holds it, the other
  // program's text included; after Cancel it still shows what was typed.
  const bool editing = answer == MessageBox::kCancel;
  QCOMPARE(nameBox()->text(), editing ? myName : QString::fromLatin1(storedName));
  QCOMPARE(bodyBox()->toPlainText(), editing ? myBody : QString::fromLatin1(storedBody));
}

void RecordViewTest::aFailedSecondWriteRaisesNoFalseConflict() {
  writeRecords({{"a", "first"}});
  form_ = startForm();
  nameBox()->setText(QStringLiteral("mine"));
  bodyBox()->setPlainText(QStringLiteral("my body"));
  // The name is written, then the disk fills up.
  faults_.fieldWritesLeft = 1;
  trigger("mnu_file_save");
  QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown[0].text, QStringLiteral("Run-time error '61':\n\nDisk full"));
  QCOMPARE(readRecords()[0].name, std::string("mine"));
  QCOMPARE(readRecords()[0].body, std::string("first"));
  // The name in the file is this window's own: saving again asks nothing.
  faults_.fieldWritesLeft = -1;
  trigger("mnu_file_save");
  shown = dialogs_->takeShown();
  QVERIFY2(shown.isEmpty(), qPrintable(shown.value(0).text));
  QCOMPARE(readRecords()[0].name, std::string("mine"));
  QCOMPARE(readRecords()[0].body, std::string("my body"));
}

void RecordViewTest::typingAfterAFailedReloadIsSaved_data() {
  QTest::addColumn<QString>("leaving");  // a menu item, or "close"
  QTest::newRow("save") << "mnu_file_save";
  QTest::newRow("move") << "mnu_move_next";
  QTest::newRow("close") << "close";
}

void RecordViewTest::typingAfterAFailedReloadIsSaved() {
  QFETCH(QString, leaving);
  writeRecords({{"a", "first"}, {"b", "second"}});
  form_ = startForm();
  nameBox()->setText(QStringLiteral("edited"));
  // Save writes the record, then cannot read it back.
  faults_.readsAfterWrite = true;
  trigger("mnu_file_save");
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QVERIFY2(shown[0].text.contains(QStringLiteral("Device I/O error")), qPrintable(shown[0].text));
  faults_ = {};
  QCOMPARE(readRecords()[0].name, std::string("edited"));
  // The boxes still show that record, as typed: what comes next is its.
  QCOMPARE(nameBox()->text(), QStringLiteral("edited"));
  nameBox()->setText(QStringLiteral("edited again"));
  if (leaving == QLatin1String("close")) {
    QVERIFY(form_->close());
  } else {
    trigger(leaving.toLatin1().constData());
  }
  QCOMPARE(dialogs_->takeShown().size(), 0);
  QCOMPARE(readRecords()[0].name, std::string("edited again"));
  QCOMPARE(readRecords()[1].name, std::string("b"));
}

void RecordViewTest::aSaveThatWouldChangeTheTextAsksFirst_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("question");  // empty for none
  QTest::addColumn<QByteArray>("storedName");
  QTest::addColumn<QByteArray>("storedBody");
  const QString xs(kBodyLength, QLatin1Char('x'));
  const QByteArray stored(kBodyLength, 'x');
  QTest::newRow("stored as typed") << "abc"
                                   << "x  " << QString() << QByteArray("abc") << QByteArray("x");
  QTest::newRow("blanks past the limit")
      << "abc" << xs + QString(40, QLatin1Char(' ')) << QString() << QByteArray("abc") << stored;
  QTest::newRow("replaced and cut")
      << QString::fromUtf8("snow \u2603")
      << QString::fromUtf8("\u2603\u2603") + xs.mid(2) + QString(120, QLatin1Char('y'))
      << QStringLiteral(
             "The record cannot be stored exactly as typed.\n\n"
             "Name: 1 character cannot be stored and will become ?.\n"
             "Code Clipling: 2 characters cannot be stored and will become ?; "
             "120 characters past the limit of 3300 will be cut.\n\nSave anyway?")
      << QByteArray("snow ?") << "??" + stored.mid(2);
  QTest::newRow("cut, a line break counting two")
      << "abc" << xs.mid(1) + QStringLiteral("\nyz")
      << QStringLiteral(
             "The record cannot be stored exactly as typed.\n\n"
             "Code Clipling: 3 characters past the limit of 3300 will be cut.\n\nSave anyway?")
      << QByteArray("abc") << stored.mid(1) + "\r";
}

void RecordViewTest::aSaveThatWouldChangeTheTextAsksFirst() {
  QFETCH(QString, name);
  QFETCH(QString, body);
  QFETCH(QString, question);
  QFETCH(QByteArray, storedName);
  QFETCH(QByteArray, storedBody);
  writeRecords({{"a", "first"}, {"b", "second"}});
  form_ = startForm();
  nameBox()->setText(name);
  bodyBox()->setPlainText(body);
  if (!question.isEmpty()) {
    // No goes back to editing: nothing written, no move.
    dialogs_->setNextAnswer(MessageBox::kNo);
    trigger("mnu_move_next");
    const QList<ShownMessage> shown = dialogs_->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, question);
    QCOMPARE(shown[0].style,
             MessageBox::kYesNo | MessageBox::kExclamation | MessageBox::kDefaultButton2);
    QCOMPARE(panel(1), QStringLiteral("Record:  0"));
    QCOMPARE(readRecords()[0].name, std::string("a"));
    QCOMPARE(nameBox()->text(), name);
    QCOMPARE(typedText(*bodyBox()), body);
    dialogs_->setNextAnswer(MessageBox::kYes);
  }
  trigger("mnu_move_next");
  QCOMPARE(dialogs_->takeShown().size(), question.isEmpty() ? 0 : 1);
  QCOMPARE(panel(1), QStringLiteral("Record:  1"));
  QCOMPARE(QByteArray::fromStdString(readRecords()[0].name), storedName);
  QCOMPARE(QByteArray::fromStdString(readRecords()[0].body), storedBody);
}

void RecordViewTest::textPastTheLimitIsNeverCutSilently_data() {
  QTest::addColumn<QString>("box");  // "name" or "body"
  QTest::addColumn<int>("key");      // pressed with Ctrl to save
  QTest::newRow("body, Ctrl+S") << "body" << int(Qt::Key_S);
  QTest::newRow("body, Ctrl+PgDown") << "body" << int(Qt::Key_PageDown);
  QTest::newRow("name, Ctrl+S") << "name" << int(Qt::Key_S);
  QTest::newRow("name, Ctrl+PgDown") << "name" << int(Qt::Key_PageDown);
}

void RecordViewTest::textPastTheLimitIsNeverCutSilently() {
  QFETCH(QString, box);
  QFETCH(int, key);
  // A record whose fields are full to the last character, as an import
  // leaves them: tabs, CR LF line breaks and letters of the code page.
  const std::string line = "\tcase '\xe9': return \"\xfc \xdf \x80\";\r\n";
  std::string body = "switch (c) {\r\n";
  while (body.size() + line.size() <= size_t{kBodyLength}) body += line;
  body += std::string(size_t{kBodyLength} - body.size(), '}');
  std::string name =
      "\xc4rger \xfc"
      "ber \xdf \x80 ";
  name += std::string(size_t{kNameLength} - name.size(), 'n');
  writeRecords({{name, body}, {"next", "next"}});
  form_ = startForm();
  QVERIFY(activate());
  QWidget* typedInto = box == QLatin1String("body") ? static_cast<QWidget*>(bodyBox()) : nameBox();
  typedInto->setFocus();
  QTest::keyClick(typedInto, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(typedInto, QStringLiteral("EXTRA"));
  const QString nameShown = nameBox()->text(), bodyShown = typedText(*bodyBox());
  if (box == QLatin1String("body")) QCOMPARE(panel(6), QStringLiteral("over by 5"));

  // No goes back to editing; the question comes again at the next save.
  dialogs_->setNextAnswer(MessageBox::kNo);
  QTest::keyClick(typedInto, Qt::Key(key), Qt::ControlModifier);
  const QList<ShownMessage> shown = dialogs_->takeShown();
  if (box == QLatin1String("body")) {
    QVERIFY(bodyShown.endsWith(QLatin1String("}EXTRA")));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("The record cannot be stored exactly as typed.\n\n"
                                           "Code Clipling: 5 characters past the limit of 3300 "
                                           "will be cut.\n\nSave anyway?"));
    QCOMPARE(panel(1), QStringLiteral("Record:  0"));
    QCOMPARE(typedText(*bodyBox()), bodyShown);
  } else {
    // The name box stops the typing at the field's length: nothing that
    // shows in it is past the limit, and the save has nothing to ask.
    QCOMPARE(nameShown, fromAnsi(name));
    QVERIFY2(shown.isEmpty(), qPrintable(shown.value(0).text));
    QCOMPARE(panel(1),
             key == Qt::Key_S ? QStringLiteral("Record:  0") : QStringLiteral("Record:  1"));
  }
  // Whatever was saved is what the boxes showed; nothing else changed.
  QCOMPARE(readRecords()[0].name, name);
  QCOMPARE(readRecords()[0].body, body);
}

void RecordViewTest::theLengthPanelShowsABodyPastTheLimitWhileTyping() {
  form_ = startForm();
  QCOMPARE(panel(6), QStringLiteral("0 characters"));
  bodyBox()->setPlainText(QString(kBodyLength - 1, QLatin1Char('x')));
  // Within the limit, typing leaves the count to the commands.
  QCOMPARE(panel(6), QStringLiteral("0 characters"));
  bodyBox()->moveCursor(QTextCursor::End);
  QTest::keyClicks(bodyBox(), QStringLiteral("x   "));  // blanks the store drops anyway
  QCOMPARE(panel(6), QStringLiteral("0 characters"));
  QTest::keyClicks(bodyBox(), QStringLiteral("abc"));
  QCOMPARE(panel(6), QStringLiteral("over by 6"));  // the blanks between count now
  QTest::keyClick(bodyBox(), Qt::Key_Return);       // a line break is two
  QTest::keyClicks(bodyBox(), QStringLiteral("d"));
  QCOMPARE(panel(6), QStringLiteral("over by 9"));
  trigger("mnu_file_save");
  QCOMPARE(dialogs_->takeShown().size(), 1);  // answered No: still editing
  QCOMPARE(panel(6), QStringLiteral("over by 9"));
  for (int i = 0; i < 4; ++i) QTest::keyClick(bodyBox(), Qt::Key_Backspace);
  QCOMPARE(panel(6), QStringLiteral("over by 4"));
  // Back within the limit (the blanks left at the end are dropped): the
  // count again, blanks included, as the commands count.
  QTest::keyClick(bodyBox(), Qt::Key_Backspace);
  QCOMPARE(panel(6), QStringLiteral("%1 characters").arg(kBodyLength + 3));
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
  // At the built-in width every text is whole (the panels give up their
  // spare width first); in a window wide enough for the design, each panel
  // has at least its design width too.
  for (const bool wide : {false, true}) {
    if (wide) {
      form_->resize(900, form_->height());
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    int right = 0;
    for (int n = 1; n <= 6; ++n) {
      auto* label = form_->findChild<QLabel*>(QStringLiteral("Panel(%1)").arg(n));
      QVERIFY2(
          label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()),
          qPrintable(label->text()));
      if (wide) QVERIFY(label->width() >= twipsToPixels(designWidths[n - 1], label->logicalDpiX()));
      // Side by side, none over another.
      const QRect place(label->mapTo(form_.get(), QPoint(0, 0)), label->size());
      QVERIFY(place.left() >= right);
      right = place.right() + 1;
    }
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
