// The body box's highlighting: showing a record (a 3 300-character body of
// real code in C, Python, shell and Visual Basic, and the same body plain
// for the floor), a keystroke in the middle of it, a 3 300-character line,
// bodies made for the regular expressions to backtrack on, and a hundred
// records shown one after the other as Ctrl+PgDown held down shows them.
// Before the benchmarks it prints what highlighting adds to start-up: time
// and resident memory of each step, beside the window without it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "highlight/code_highlighter.h"
#include "highlight/language_catalogue.h"
#include "highlight/language_definitions.h"
#include "highlight/language_menu.h"
#include "highlight_samples.h"

namespace {

using clipcase::CodeHighlighter;
using clipcase::LanguageCatalogue;

struct Figure {
  const char* language;  // the default setting; "none" is the floor
  const char* sample;
};

const Figure kFigures[] = {{"c", bench::kCSample},
                           {"python", bench::kPythonSample},
                           {"sh", bench::kShellSample},
                           {"vbscript", bench::kVbSample},
                           {"none", bench::kCSample}};

// A body box coloured in `language`, shown on the offscreen screen.
struct Box {
  explicit Box(const char* language) {
    box.resize(800, 600);
    box.show();
    highlighter =
        new CodeHighlighter(&box, LanguageCatalogue::installed(), QLatin1String(language));
  }
  QPlainTextEdit box;
  CodeHighlighter* highlighter;
};

// Shows `body` in a box coloured in `language`, again and again: the body and
// a copy with one letter in capitals in turn, so each time the text changes.
void timeShowing(benchmark::State& state, const char* language, const QString& body,
                 const std::string& label) {
  Box box(language);
  const QString bodies[] = {body, QString(body).replace(u'e', u'E')};
  int turn = 0;
  for (auto _ : state) {
    box.box.setPlainText(bodies[turn]);
    turn = 1 - turn;
  }
  state.SetLabel(label);
}

void BM_ShowRecord(benchmark::State& state) {
  const Figure& figure = kFigures[state.range(0)];
  timeShowing(state, figure.language, bench::FullBody(figure.sample), figure.language);
}
BENCHMARK(BM_ShowRecord)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A character typed in the middle of the body and deleted again: two
// keystrokes an iteration.
void BM_KeystrokeInTheMiddle(benchmark::State& state) {
  const Figure& figure = kFigures[state.range(0)];
  Box box(figure.language);
  box.box.setPlainText(bench::FullBody(figure.sample));
  QTextCursor cursor(box.box.document());
  const int middle = box.box.document()->characterCount() / 2;
  for (auto _ : state) {
    cursor.setPosition(middle);
    cursor.insertText(QStringLiteral("x"));
    cursor.deletePreviousChar();
  }
  state.SetLabel(std::string(figure.language) + ", two keystrokes");
}
BENCHMARK(BM_KeystrokeInTheMiddle)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The body as one line of 3 300 characters.
void BM_OneLongLine(benchmark::State& state) {
  const Figure& figure = kFigures[state.range(0)];
  timeShowing(state, figure.language, bench::FullBody(figure.sample).replace(u'\n', u' '),
              figure.language);
}
BENCHMARK(BM_OneLongLine)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Bodies made to make the regular expressions backtrack, in each language.
const QString kCrafted[] = {
    "\"" + QString(3299, u'\\'),
    QStringLiteral("/*").repeated(1650),
    QString(3300, u'\''),
    QStringLiteral("cat <<EOF%1\n").repeated(300).left(3300),
    QStringLiteral("a = \"\\\"\\\" ").repeated(330),
};

const char* const kCraftedNames[] = {"backslashes", "comment openers", "quotes", "heredocs",
                                     "escaped quotes"};

void BM_Backtracking(benchmark::State& state) {
  const Figure& figure = kFigures[state.range(0)];
  const int crafted = static_cast<int>(state.range(1));
  timeShowing(state, figure.language, kCrafted[crafted],
              std::string(figure.language) + ", " + kCraftedNames[crafted]);
}
BENCHMARK(BM_Backtracking)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond);

// A hundred records, as Ctrl+PgDown held down shows them: the name, then
// the body, then the events that follow; the languages change with the
// names.
void BM_HundredRecords(benchmark::State& state) {
  const bool highlighted = state.range(0) == 1;
  QLineEdit name;
  Box box(highlighted ? "vbscript" : "none");
  QObject::connect(&name, &QLineEdit::textChanged, box.highlighter,
                   &CodeHighlighter::setRecordName);
  const char* names[] = {"SORT.C", "COUNT.PY", "BACKUP.SH", "FORMS.BAS"};
  const char* samples[] = {bench::kCSample, bench::kPythonSample, bench::kShellSample,
                           bench::kVbSample};
  std::vector<QString> bodies;
  for (const char* sample : samples) bodies.push_back(bench::FullBody(sample));
  for (auto _ : state) {
    for (int record = 0; record < 100; ++record) {
      name.setText(highlighted ? QLatin1String(names[record % 4]) : QStringLiteral("X"));
      box.box.setPlainText(bodies[static_cast<size_t>(record % 4)]);
      QCoreApplication::processEvents();
    }
  }
  state.SetLabel(highlighted ? "highlighted, 100 records" : "plain, 100 records");
}
BENCHMARK(BM_HundredRecords)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return 0;
}

// Start-up, step by step: the window's body box without highlighting, then
// what highlighting adds before the first record shows, then the definitions
// that take longest to read.
void printStartUpCosts() {
  QElapsedTimer clock;
  std::printf("%-52s %10s %12s\n", "start-up step", "ms", "resident kB");
  auto step = [&](const char* what, auto&& run) {
    const long before = residentKilobytes();
    clock.start();
    run();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::printf("%-52s %10.2f %+12ld\n", what, ms, residentKilobytes() - before);
  };
  std::printf("%-52s %10s %12ld\n", "the process so far (Qt, a window)", "", residentKilobytes());
  static QPlainTextEdit box;
  static QMenu menu;
  step("plain body shown (3 300 characters of C)", [] {
    box.resize(800, 600);
    box.show();
    box.setPlainText(bench::FullBody(bench::kCSample));
  });
  step("lang.map read (the languages)", [] { LanguageCatalogue::installed(); });
  step("View > Language built",
       [] { new clipcase::LanguageMenu(&menu, LanguageCatalogue::installed()); });
  step("vbscript.lang read, the body highlighted", [] {
    new CodeHighlighter(&box, LanguageCatalogue::installed(), QStringLiteral("vbscript"));
  });
  for (const char* file : {"python.lang", "sh.lang", "c.lang", "cpp.lang"}) {
    const std::string what = std::string(file) + " read at its first record";
    step(what.c_str(), [file] {
      clipcase::languageDefinition(LanguageCatalogue::installedDirectory(), QLatin1String(file));
    });
  }
  std::printf("%-52s %10s %12ld\n\n", "the process now", "", residentKilobytes());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  printStartUpCosts();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
