// Import problems in plain words: the JSON reader's messages, as it writes
// them, become what was expected where and what the file has there; every
// other reason is left as it is.
#include "transfer/transfer_messages.h"

#include <QTest>

using namespace clipcase;

class TransferMessagesTest : public QObject {
  Q_OBJECT

 private slots:
  void readerWordingBecomesPlain_data();
  void readerWordingBecomesPlain();
  void theProblemKeepsFileRecordAndField();
};

void TransferMessagesTest::readerWordingBecomesPlain_data() {
  QTest::addColumn<QString>("reason");
  QTest::addColumn<QString>("plain");
  // Shared by the rows where the reader expected a value, so that each such row checks the same
  // list of the kinds of JSON value.
  const QString value = QStringLiteral(
      "a value (a text in double quotes, a number, true, false, null, a list in [ ] "
      "or an object in { })");
  QTest::newRow("a value missing")
      << "malformed JSON: parse error at line 2, column 11: syntax error while parsing value - "
         "unexpected '}'; expected '[', '{', or a literal"
      << "this is not valid JSON at column 11: " + value + " was expected, but there is \"}\"";
  QTest::newRow("a word that is no value")
      << "malformed JSON: parse error at line 1, column 10: syntax error while parsing value - "
         "invalid literal; last read: 'N'"
      << "this is not valid JSON at column 10: \"N\" is no value (true, false and null are written "
         "in small letters, and a text goes in double quotes)";
  // The reader's "last read" holds '"Name": Nothing', yet only the trailing word "Nothing" may
  // appear, so the text before the word must be dropped rather than quoted whole.
  QTest::newRow("the reader's last read begins before the word")
      << "malformed JSON: parse error at line 1, column 23: syntax error while parsing value - "
         "invalid literal; last read: '\"Name\": Nothing'"
      << "this is not valid JSON at column 23: \"Nothing\" is no value (true, false and null are "
         "written in small letters, and a text goes in double quotes)";
  // Both halves of the reader's text, the string fault and what was expected, come back, joined by
  // a semicolon.
  QTest::newRow("a name without its closing quote")
      << "malformed JSON: parse error at line 3, column 9: syntax error while parsing object key - "
         "invalid string: missing closing quote; last read: '\"Nam'; expected string literal"
      << "this is not valid JSON at column 9: a text in quotes has no closing quote; a field name "
         "in double quotes was expected there";
  QTest::newRow("no colon")
      << "malformed JSON: parse error at line 1, column 16: syntax error while parsing object "
         "separator - unexpected string literal; expected ':'"
      << "this is not valid JSON at column 16: a colon (:) after the field name was expected, but "
         "there is a text in quotes";
  // The reader expects only '}', but the plain text names a comma or the closing brace, as either
  // may follow a field inside an object.
  QTest::newRow("the file ends early")
      << "malformed JSON: parse error at line 9, column 1: syntax error while parsing object - "
         "unexpected end of input; expected '}'"
      << "this is not valid JSON at column 1: a comma (,) or the closing brace (}) of the object "
         "was expected, but the file ends there";
  QTest::newRow("a line break in a text")
      << "malformed JSON: parse error at line 4, column 20: syntax error while parsing value - "
         "invalid string: control character U+000A (LF) must be escaped to \\u000A or \\n; last "
         "read: '\"ab<U+000A>'"
      << "this is not valid JSON at column 20: a text in quotes holds a line break, a tab or "
         "another control character, which JSON writes as \\n, \\t or \\u0000 to \\u001F";
  // A reason without the reader's "malformed JSON" prefix passes through untouched.
  QTest::newRow("a reason of the conversion's own") << "the store has no field of this name"
                                                    << "the store has no field of this name";
  // The prefix has no "syntax error while parsing" part here, so only the prefix is reworded and
  // "number overflow" is kept as written.
  QTest::newRow("a reader message without a syntax error")
      << "malformed JSON: parse error at line 1, column 3: number overflow"
      << "this is not valid JSON at column 3: number overflow";
}

void TransferMessagesTest::readerWordingBecomesPlain() {
  QFETCH(QString, reason);
  QFETCH(QString, plain);
  // `plainReason` works on std::string, so the row is converted out of QString and back.
  const QString made = QString::fromStdString(plainReason(reason.toStdString()));
  QCOMPARE(made, plain);
  // Checks the expected texts too: a row whose plain text still carries reader jargon fails here
  // even when the comparison above passes.
  for (const char* jargon : {"syntax error", "literal", "last read", "parse error"}) {
    QVERIFY2(!made.contains(QLatin1String(jargon)), jargon);
  }
}

void TransferMessagesTest::theProblemKeepsFileRecordAndField() {
  // Field left empty, so the text made has no field part between the record and the reason.
  const tessel_convert::Problem problem{
      .file = "/home/u/in.json",
      .record = "line 2",
      .field = "",
      .reason =
          "malformed JSON: parse error at line 2, column 11: syntax error while parsing value "
          "- unexpected '}'; expected '[', '{', or a literal"};
  const QString text = problemText(problem);
  QVERIFY2(text.startsWith(QStringLiteral("/home/u/in.json, line 2: this is not valid JSON at "
                                          "column 11: a value (")),
           qPrintable(text));
}

QTEST_MAIN(TransferMessagesTest)
#include "transfer_messages_test.moc"
