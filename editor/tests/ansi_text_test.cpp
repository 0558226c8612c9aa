// Windows-1252 texts between the boxes and the store, from a table of the
// program's own: every byte comes back as it went out, the code page's
// characters map where the code page puts them, and a character it cannot
// hold becomes one "?".
#include "record/ansi_text.h"

#include <QStringDecoder>
#include <QTest>

using namespace clipcase;

class AnsiTextTest : public QObject {
  Q_OBJECT

 private slots:
  void everyByteComesBack();
  void charactersMapToTheCodePage_data();
  void charactersMapToTheCodePage();
  void agreesWithTheSystemConverter();
  void lossCountsOnlyWhatTheStoreChanges_data();
  void lossCountsOnlyWhatTheStoreChanges();
};

void AnsiTextTest::everyByteComesBack() {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString text = fromAnsi(all);
  QCOMPARE(text.size(), 256);
  QCOMPARE(toAnsi(text), all);
}

void AnsiTextTest::charactersMapToTheCodePage_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("ASCII") << "int x = 0;\t// ok" << QByteArray("int x = 0;\t// ok");
  QTest::newRow("Latin-1") << QString::fromUtf8("caf\u00e9 \u00ff \u00a0")
                           << QByteArray("caf\xe9 \xff \xa0");
  QTest::newRow("euro and quotes") << QString::fromUtf8("\u20ac \u201cq\u201d \u2014 \u0178")
                                   << QByteArray("\x80 \x93q\x94 \x97 \x9f");
  QTest::newRow("outside the code page") << QString::fromUtf8("\u2603 \u0416") << QByteArray("? ?");
  QTest::newRow("outside the BMP is one character")
      << QString::fromUtf8("a\U0001F600b") << QByteArray("a?b");
}

void AnsiTextTest::charactersMapToTheCodePage() {
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  QCOMPARE(QByteArray::fromStdString(toAnsi(text)), bytes);
  if (!bytes.contains('?')) QCOMPARE(fromAnsi(bytes.toStdString()), text);
}

void AnsiTextTest::agreesWithTheSystemConverter() {
  QStringDecoder decoder("windows-1252");
  if (!decoder.isValid()) QSKIP("this Qt has no Windows-1252 converter to compare with");
  // The five bytes the code page leaves undefined are the converter's to
  // choose; the program keeps them as the C1 controls of the same number.
  for (int b = 0; b < 256; ++b) {
    if (b == 0x81 || b == 0x8d || b == 0x8f || b == 0x90 || b == 0x9d) continue;
    const char byte = static_cast<char>(b);
    QCOMPARE(fromAnsi(std::string(1, byte)), decoder.decode(QByteArrayView(&byte, 1)));
  }
}

void AnsiTextTest::lossCountsOnlyWhatTheStoreChanges_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("replaced");
  QTest::addColumn<int>("cut");
  QTest::addColumn<QByteArray>("stored");  // in a field of 5 characters
  QTest::newRow("fits") << "ab?" << 0 << 0 << QByteArray("ab?");
  QTest::newRow("blanks trimmed, not counted") << "  ab     " << 0 << 0 << QByteArray("ab");
  QTest::newRow("blanks past the end") << "abcde   " << 0 << 0 << QByteArray("abcde");
  QTest::newRow("leading blanks count toward the length")
      << "  abcd" << 0 << 1 << QByteArray("abc");
  QTest::newRow("cut, blanks inside counted") << "abcd  x " << 0 << 2 << QByteArray("abcd");
  QTest::newRow("replaced") << QString::fromUtf8("\u2603a\U0001F600") << 2 << 0
                            << QByteArray("?a?");
  QTest::newRow("replaced past the end is only cut")
      << QString::fromUtf8("abcde\u2603") << 0 << 1 << QByteArray("abcde");
}

void AnsiTextTest::lossCountsOnlyWhatTheStoreChanges() {
  QFETCH(QString, text);
  QFETCH(int, replaced);
  QFETCH(int, cut);
  QFETCH(QByteArray, stored);
  const TextLoss loss = lossOnStoring(text, 5);
  QCOMPARE(loss.replaced, replaced);
  QCOMPARE(loss.cut, cut);
  QCOMPARE(QByteArray::fromStdString(storedForm(toAnsi(text), 5)), stored);
}

QTEST_GUILESS_MAIN(AnsiTextTest)
#include "ansi_text_test.moc"
