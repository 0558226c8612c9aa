// The printed record as it comes out: Print writes a PDF file through the
// program's printer, and poppler's tools read it back, as a person looking
// at the page would: the lines in order, where they stand on the page, and
// the font of the body.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/tab_width.h"
#include "dialogs/message_box.h"
#include "editor_fixture.h"
#include "printing/current_printer.h"
#include "test_printers.h"

using namespace clipcase;

namespace {

// A word of `pdftotext -bbox`: its text, page and box, in points.
struct Word {
  QString text;
  int page = 0;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

QString run(const QString& program, const QStringList& arguments) {
  const QString path = QStandardPaths::findExecutable(program);
  if (path.isEmpty()) qFatal("%s is missing: install poppler-utils", qPrintable(program));
  QProcess process;
  process.start(path, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

QList<Word> wordsOf(const QString& pdf) {
  const QString html =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  static const QRegularExpression page(
      QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                     "yMax=\"([0-9.]+)\">([^<]*)</word>"));
  QList<Word> words;
  int pageNumber = 0;
  for (const QRegularExpressionMatch& m : page.globalMatch(html)) {
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      ++pageNumber;
      continue;
    }
    words.append({m.captured(5), pageNumber, m.captured(1).toDouble(), m.captured(2).toDouble(),
                  m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  return words;
}

const Word* firstWord(const QList<Word>& words, const QString& text) {
  for (const Word& w : words) {
    if (w.text == text) return &w;
  }
  return nullptr;
}

}  // namespace

class PrintOutputTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void linesFollowTheTable_data();
  void linesFollowTheTable();
  void linesStandWhereTheTableSays_data();
  void linesStandWhereTheTableSays();
  void longBodyGoesOnOverTheNextPage();
  void bodyIsArialTenPointsRegular();
  void tabsIndentWithinTheLine_data();
  void tabsIndentWithinTheLine();
  void aTabLeavesAtLeastASpace_data();
  void aTabLeavesAtLeastASpace();
  void marginsComeFromThePageSetup_data();
  void marginsComeFromThePageSetup();

 private:
  // Prints the record `name`/`body` (typed into the boxes) to a PDF file
  // and returns the file's path.
  QString print(const QString& name, const QString& body);
  // Points between the tops of two lines of the printer's own font.
  double defaultLineSpacing();

  std::unique_ptr<QTemporaryDir> outputDir_;
  std::shared_ptr<TestPrinter> printer_;
};

void PrintOutputTest::init() {
  initFixture();
  outputDir_ = std::make_unique<QTemporaryDir>();
}

void PrintOutputTest::cleanup() {
  cleanupFixture();
}

QString PrintOutputTest::print(const QString& name, const QString& body) {
  const QString pdf = outputDir_->filePath(QStringLiteral("record.pdf"));
  printer_ = std::make_shared<TestPrinter>(pdf);
  commonDialog_.printer = printer_;
  form_ = startForm();
  nameBox()->setText(name);
  bodyBox()->setPlainText(body);
  trigger("mnu_file_print");
  return pdf;
}

double PrintOutputTest::defaultLineSpacing() {
  QPrinter& printer = printer_->printer();
  return QFontMetricsF(QFont(), &printer).lineSpacing() * 72.0 / printer.resolution();
}

// ---------------------------------------------------------------------------

void PrintOutputTest::linesFollowTheTable_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("body");
  QTest::addColumn<QStringList>("lines");  // as pdftotext -layout shows them, from the heading
  QTest::newRow("named") << "PrintForm"
                         << "Private Sub Form_Load()\nShow\nEnd Sub"
                         << QStringList{"Code Clipling for:",      "",     "PrintForm", "", "",
                                        "Private Sub Form_Load()", "Show", "End Sub"};
  // The empty name still takes its line: four empty lines in all.
  QTest::newRow("empty name") << ""
                              << "one\ntwo"
                              << QStringList{"Code Clipling for:", "", "", "", "", "one", "two"};
}

void PrintOutputTest::linesFollowTheTable() {
  QFETCH(QString, name);
  QFETCH(QString, body);
  QFETCH(QStringList, lines);
  const QString pdf = print(name, body);
  QString text =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // pdftotext ends each page with a form feed and starts at the first text.
  text.remove(QLatin1Char('\f'));
  QStringList printed = text.split(QLatin1Char('\n'));
  while (!printed.isEmpty() && printed.last().isEmpty()) printed.removeLast();
  QCOMPARE(printed, lines);
}

void PrintOutputTest::linesStandWhereTheTableSays_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("named") << "PrintForm";
  QTest::newRow("empty name") << "";
}

void PrintOutputTest::linesStandWhereTheTableSays() {
  QFETCH(QString, name);
  const QList<Word> words = wordsOf(print(name, QStringLiteral("body\n    indented")));
  const double spacing = defaultLineSpacing();
  const double pageTop = printer_->printer().pageLayout().margins(QPageLayout::Point).top();
  const Word* heading = firstWord(words, QStringLiteral("Code"));
  const Word* bodyWord = firstWord(words, QStringLiteral("body"));
  QVERIFY(heading && bodyWord);
  // Lines 1 and 2 are empty; the heading is line 3.
  QVERIFY2(qAbs(heading->top - (pageTop + 2 * spacing)) < 0.5,
           qPrintable(QString::number(heading->top)));
  // The name on line 5, the body from line 8: exactly two empty lines
  // between them, whether the name is empty or not.
  if (!name.isEmpty()) {
    const Word* nameWord = firstWord(words, name);
    QVERIFY(nameWord);
    QVERIFY(qAbs(nameWord->top - (heading->top + 2 * spacing)) < 0.5);
  }
  QVERIFY2(qAbs(bodyWord->top - (heading->top + 5 * spacing)) < 0.5,
           qPrintable(QString::number(bodyWord->top - heading->top)));
  // Each line starts at the left edge, keeping its own indentation.
  QCOMPARE(bodyWord->left, heading->left);
  const Word* indented = firstWord(words, QStringLiteral("indented"));
  QVERIFY(indented && indented->left > bodyWord->left + 5);
}

void PrintOutputTest::longBodyGoesOnOverTheNextPage() {
  QStringList body;
  for (int i = 1; i <= 90; ++i) body << QStringLiteral("line%1").arg(i, 3, 10, QLatin1Char('0'));
  // A line wider than the page: sixty words on one line of the body.
  body << QStringLiteral("wide ").repeated(60).trimmed();
  const QString pdf = print(QStringLiteral("Long"), body.join(QLatin1Char('\n')));

  const QString text =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  QCOMPARE(pages.size(), 2);
  // Every line of the body once, in order, the first page's last line
  // followed by the next on page 2.
  static const QRegularExpression bodyLine(QStringLiteral("^\f?line(\\d{3})$"),
                                           QRegularExpression::MultilineOption);
  QList<int> numbers;
  for (const QRegularExpressionMatch& m : bodyLine.globalMatch(text)) {
    numbers << m.captured(1).toInt();
  }
  QCOMPARE(numbers.size(), 90);
  for (int i = 0; i < numbers.size(); ++i) QCOMPARE(numbers[i], i + 1);
  QVERIFY(pages[0].contains(QLatin1String("line001")));
  QVERIFY(pages[1].trimmed().startsWith(QLatin1String("line")));
  // The wide line wraps: all sixty words on more than one printed line.
  const QString wrapped = pages[1].mid(pages[1].indexOf(QLatin1String("wide")));
  QCOMPARE(wrapped.count(QLatin1String("wide")), 60);
  QVERIFY(wrapped.trimmed().count(QLatin1Char('\n')) >= 1);

  // Nothing runs off the bottom of a page.
  const double pageBottom = printer_->printer().pageLayout().paintRect(QPageLayout::Point).bottom();
  for (const Word& word : wordsOf(pdf)) {
    QVERIFY2(word.bottom <= pageBottom + 0.5, qPrintable(word.text));
  }
}

void PrintOutputTest::bodyIsArialTenPointsRegular() {
  const QString pdf = print(QStringLiteral("Fonts"), QStringLiteral("Dim x As Integer"));
  // The body's face: Arial itself, or a face with Arial's metrics.
  const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
  static const QRegularExpression arialFace(
      QStringLiteral("^(\\w+\\+)?(Arial|ArialMT|LiberationSans|Arimo)(-Regular)?\\s"),
      QRegularExpression::MultilineOption);
  QVERIFY2(arialFace.match(fonts).hasMatch(), qPrintable(fonts));
  QVERIFY2(!fonts.contains(QLatin1String("Bold")), qPrintable(fonts));

  // Its size: a word's box is as tall as the face's ascent and descent at
  // the font's size.
  QFont arial(QStringLiteral("Arial"));
  arial.setPixelSize(1000);
  const QRawFont face = QRawFont::fromFont(arial);
  const double boxPerPoint = (face.ascent() + face.descent()) / 1000.0;
  const QList<Word> words = wordsOf(pdf);
  const Word* bodyWord = firstWord(words, QStringLiteral("Integer"));
  QVERIFY(bodyWord);
  const double points = (bodyWord->bottom - bodyWord->top) / boxPerPoint;
  QVERIFY2(qAbs(points - 10.0) < 0.25, qPrintable(QString::number(points)));
}

void PrintOutputTest::tabsIndentWithinTheLine_data() {
  QTest::addColumn<QString>("setting");  // [Editor] TabWidth; empty: not set
  QTest::addColumn<int>("columns");
  QTest::newRow("built-in width") << QString() << 4;
  QTest::newRow("set to 8") << "8" << 8;
  QTest::newRow("set to 2") << "2" << 2;
  QTest::newRow("no number") << "wide" << 4;
  QTest::newRow("zero") << "0" << 4;
  QTest::newRow("absurd") << "100000" << 4;
}

void PrintOutputTest::tabsIndentWithinTheLine() {
  QFETCH(QString, setting);
  QFETCH(int, columns);
  setTabWidthSetting(setting);
  const QString pdf =
      print(QStringLiteral("Tabs"), QStringLiteral("Sub Go()\n\tDim a As Long\n\t\tReDim b(9)\n"
                                                   "Print x\ty\nEnd Sub"));
  // Each body line stays one printed line, its tabs turned into indents:
  // deeper tabs indent deeper, and a tab after text keeps the rest beside it.
  QString text =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  text.remove(QLatin1Char('\f'));
  QStringList printed = text.split(QLatin1Char('\n'));
  while (!printed.isEmpty() && printed.last().isEmpty()) printed.removeLast();
  QCOMPARE(printed.size(), 5 + 5);
  const QStringList body = printed.mid(5);
  QCOMPARE(body[0], QStringLiteral("Sub Go()"));
  QCOMPARE(body[1].trimmed(), QStringLiteral("Dim a As Long"));
  QCOMPARE(body[2].trimmed(), QStringLiteral("ReDim b(9)"));
  QVERIFY2(body[3].startsWith(QLatin1String("Print x ")) && body[3].endsWith(QLatin1Char('y')),
           qPrintable(body[3]));
  QCOMPARE(body[4], QStringLiteral("End Sub"));
  auto indent = [](const QString& line) { return line.size() - line.trimmed().size(); };
  QVERIFY2(indent(body[1]) > 0, qPrintable(body[1]));
  QVERIFY2(indent(body[2]) > indent(body[1]), qPrintable(body[2]));

  // Where they stand: a tab is `columns` spaces of the body's face.
  QPrinter& printer = printer_->printer();
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(10);
  const double tab =
      tabStopDistance(QFontMetricsF(arial, &printer), columns) * 72.0 / printer.resolution();
  const QList<Word> words = wordsOf(pdf);
  const Word* sub = firstWord(words, QStringLiteral("Sub"));
  const Word* dim = firstWord(words, QStringLiteral("Dim"));
  const Word* b = firstWord(words, QStringLiteral("ReDim"));
  QVERIFY(sub && dim && b);
  QVERIFY2(qAbs(dim->left - (sub->left + tab)) < 0.5, qPrintable(QString::number(dim->left)));
  QVERIFY2(qAbs(b->left - (sub->left + 2 * tab)) < 0.5, qPrintable(QString::number(b->left)));
  QVERIFY(qAbs((dim->top - sub->top) - (b->top - dim->top)) < 0.5);
}

void PrintOutputTest::aTabLeavesAtLeastASpace_data() {
  tabsIndentWithinTheLine_data();
  // Stops a space apart: each tab moves one to two spaces' width.
  QTest::newRow("set to 1") << "1" << 1;
}

void PrintOutputTest::aTabLeavesAtLeastASpace() {
  QFETCH(QString, setting);
  QFETCH(int, columns);
  setTabWidthSetting(setting);
  // Words of many widths between tabs, so some end just short of a stop.
  const QList<QStringList> lines = {
      {"int", "columns", "=", "4;"},
      {"i", "ii", "iii", "iiii", "j", "l1", "Dim"},
      {"W", "WW", "WWW", "x", "MMMM", "y"},
  };
  QStringList body;
  for (const QStringList& words : lines) body << QLatin1Char('\t') + words.join(QLatin1Char('\t'));
  const QString pdf = print(QStringLiteral("Tabs"), body.join(QLatin1Char('\n')));

  // As text, every word stands apart.
  QString text =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  text.remove(QLatin1Char('\f'));
  QStringList printed = text.split(QLatin1Char('\n'));
  while (!printed.isEmpty() && printed.last().isEmpty()) printed.removeLast();
  QCOMPARE(printed.size(), 5 + lines.size());
  for (int i = 0; i < lines.size(); ++i) {
    QCOMPARE(printed[5 + i].simplified(), lines[i].join(QLatin1Char(' ')));
  }

  // On the page, each word starts on a stop, at least a space after the
  // text before it, and on the first stop that leaves that space.
  QPrinter& printer = printer_->printer();
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(10);
  const QFontMetricsF metrics(arial, &printer);
  const double toPoints = 72.0 / printer.resolution();
  const double space = metrics.horizontalAdvance(QLatin1Char(' ')) * toPoints;
  const double tab = tabStopDistance(metrics, columns) * toPoints;
  const QList<Word> words = wordsOf(pdf);
  const Word* heading = firstWord(words, QStringLiteral("Code"));
  QVERIFY(heading);
  // The body's words, line by line (pdftotext may give far-apart words
  // as columns), each line from left to right.
  QList<QList<Word>> printedLines;
  bool inBody = false;
  for (const Word& word : words) {
    if (!inBody) {
      inBody = word.text == QLatin1String("Tabs");  // the name, before the body
      continue;
    }
    auto line = std::find_if(printedLines.begin(), printedLines.end(), [&](const QList<Word>& l) {
      return qAbs(l.first().top - word.top) < 1;
    });
    if (line == printedLines.end()) {
      printedLines.append({word});
    } else {
      line->append(word);
    }
  }
  std::sort(
      printedLines.begin(), printedLines.end(),
      [](const QList<Word>& a, const QList<Word>& b) { return a.first().top < b.first().top; });
  QCOMPARE(printedLines.size(), lines.size());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QList<Word>& printedLine = printedLines[i];
    std::sort(printedLine.begin(), printedLine.end(),
              [](const Word& a, const Word& b) { return a.left < b.left; });
    QCOMPARE(printedLine.size(), lines[i].size());
    double end = heading->left;  // where the text before the next tab ends
    for (qsizetype w = 0; w < printedLine.size(); ++w) {
      const Word& word = printedLine[w];
      QCOMPARE(word.text, lines[i][w]);
      const QString where =
          QStringLiteral("%1 at %2 after %3").arg(word.text).arg(word.left).arg(end);
      const double stops = (word.left - heading->left) / tab;
      QVERIFY2(qAbs(stops - std::round(stops)) * tab < 0.2, qPrintable(where));
      QVERIFY2(word.left >= end + space - 0.2, qPrintable(where));
      QVERIFY2(word.left - tab < end + space + 0.2, qPrintable(where));  // the stop before is short
      end = word.right;
    }
  }
}

void PrintOutputTest::marginsComeFromThePageSetup_data() {
  QTest::addColumn<double>("left");  // millimetres chosen in Print Setup; 0: none
  QTest::addColumn<double>("top");
  QTest::addColumn<double>("expectedLeft");
  QTest::addColumn<double>("expectedTop");
  QTest::newRow("built-in") << 0.0 << 0.0 << 20.0 << 20.0;
  QTest::newRow("chosen in Print Setup") << 30.0 << 25.0 << 30.0 << 25.0;
}

void PrintOutputTest::marginsComeFromThePageSetup() {
  QFETCH(double, left);
  QFETCH(double, top);
  QFETCH(double, expectedLeft);
  QFETCH(double, expectedTop);
  // The program's own printer, as it starts.
  commonDialog_.printer = CurrentPrinter::systemDefault();
  QPrinter& printer = commonDialog_.printer->printer();
  form_ = startForm();
  nameBox()->setText(QStringLiteral("Margins"));
  const QString pdf = outputDir_->filePath(QStringLiteral("record.pdf"));
  // Print Setup: printing to the PDF file; the margins, when the row
  // chooses some, in its Properties.
  dialogs_->answerNext([&](QDialog& dialog) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    QVERIFY(printers);
    printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
    dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
    if (left > 0) {
      // Properties opens a modal dialog of its own, answered from inside.
      QTimer::singleShot(0, [left, top] {
        QWidget* properties = QApplication::activeModalWidget();
        QVERIFY(properties);
        properties->findChild<QDoubleSpinBox*>(QStringLiteral("leftMargin"))->setValue(left);
        properties->findChild<QDoubleSpinBox*>(QStringLiteral("topMargin"))->setValue(top);
        static_cast<QDialog*>(properties)->accept();
      });
      dialog.findChild<QPushButton*>(QStringLiteral("properties"))->click();
    }
    dialog.accept();
  });
  trigger("mnu_file_print_setup");
  const double spacing =
      QFontMetricsF(QFont(), &printer).lineSpacing() * 72.0 / printer.resolution();
  constexpr double kPointsPerMillimetre = 72.0 / 25.4;
  // The same page at every Print of the run, also after Print Setup is
  // opened again and left with OK.
  for (int round = 0; round < 2; ++round) {
    QFile::remove(pdf);
    if (round == 1) {
      dialogs_->answerNext([](QDialog& dialog) { dialog.accept(); });
      trigger("mnu_file_print_setup");
    }
    trigger("mnu_file_print");
    const QList<Word> words = wordsOf(pdf);
    const Word* heading = firstWord(words, QStringLiteral("Code"));
    QVERIFY2(heading, qPrintable(pdf));
    QVERIFY2(qAbs(heading->left - expectedLeft * kPointsPerMillimetre) < 0.5,
             qPrintable(QString::number(heading->left)));
    // Lines 1 and 2 are empty; the heading is line 3.
    QVERIFY2(qAbs(heading->top - (expectedTop * kPointsPerMillimetre + 2 * spacing)) < 0.5,
             qPrintable(QString::number(heading->top)));
  }
}

QTEST_MAIN(PrintOutputTest)
#include "print_output_test.moc"
