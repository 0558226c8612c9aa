// The body box in colour: which language a record gets, which tokens are
// coloured how, comments over several lines and edits that open or close
// them, text and undo that highlighting never touches, unsound bodies, and
// colours that read on light and dark palettes.
#include <QFile>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "highlight/access_keys.h"
#include "highlight/code_highlighter.h"
#include "highlight/language_catalogue.h"
#include "highlight/language_choice.h"
#include "highlight/language_definitions.h"
#include "highlight/token_formats.h"

using namespace clipcase;

namespace {

// The catalogue installed with the program, used by every test except the two that build their own
// from a temporary directory or one that does not exist.
const LanguageCatalogue& catalogue() {
  return LanguageCatalogue::installed();
}

// The palettes set only Base and Text. TokenFormats derives its token colours from a palette, and
// the contrast test measures them against these two and a mid grey.
QPalette lightPalette() {
  QPalette palette;
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  return palette;
}

QPalette darkPalette() {
  QPalette palette;
  palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  palette.setColor(QPalette::Text, QColor(0xdd, 0xdd, 0xdd));
  return palette;
}

// A body box coloured in `language` (the default setting, no name).
struct ColouredBox {
  // The palette is set before the highlighter is made, so the first highlighting already uses the
  // light palette's colours. The body is set last, so it is highlighted as it goes in.
  explicit ColouredBox(const QString& language, const QString& body = QString()) {
    box.setPalette(lightPalette());
    highlighter = new CodeHighlighter(&box, catalogue(), language);
    box.setPlainText(body);
  }
  QPlainTextEdit box;
  // Kept for calls such as setLineBudget and setRecordName; the struct has no destructor of its
  // own.
  CodeHighlighter* highlighter;
};

// kindAt picks a name by TokenKind's integer value, so this order has to follow the enum's order
// and the array needs kCount entries.
const char* const kKindNames[] = {"keyword", "type", "comment", "string", "number", "preproc"};

// The kind of token the character at `line`, `column` is drawn as:
// "plain" or one of kKindNames.
QString kindAt(const QPlainTextEdit& box, int line, int column) {
  // The ranges read below are the formats a highlighter has left on the block's layout, which is
  // what is drawn.
  const QTextBlock block = box.document()->findBlockByNumber(line);
  // Made from the box's current palette. A range counts as a kind only if its format equals that
  // kind's format exactly, so ranges still in an older palette's colours come out as "unknown
  // format".
  const TokenFormats formats(box.palette());
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    // A range covers start up to start + length, end excluded: start 7 with length 6 covers
    // columns 7 to 12.
    if (column < range.start || column >= range.start + range.length) continue;
    for (int kind = 0; kind < static_cast<int>(TokenKind::kCount); ++kind) {
      if (range.format == formats.format(static_cast<TokenKind>(kind))) return kKindNames[kind];
    }
    return QStringLiteral("unknown format");
  }
  // No range covers the column, so the character is drawn in the plain text format.
  return QStringLiteral("plain");
}

// Every line's kinds, as "kind kind ..." at the given columns.
QStringList kindsOfLines(const QPlainTextEdit& box, int column) {
  QStringList kinds;
  for (int line = 0; line < box.document()->blockCount(); ++line) {
    kinds << kindAt(box, line, column);
  }
  return kinds;
}

// No coloured range reaches past its line's end.
bool formatsStayInsideTheirLines(const QPlainTextEdit& box) {
  // A block's length includes its closing separator, so a range may end one character past the
  // last visible one and still pass.
  for (QTextBlock block = box.document()->firstBlock(); block.isValid(); block = block.next()) {
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
      if (range.start < 0 || range.length < 0 || range.start + range.length > block.length()) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

class HighlightTest : public QObject {
  Q_OBJECT

 private slots:
  void choosesTheLanguage_data();
  void choosesTheLanguage();
  void everyListedLanguageLoads();
  void accessKeysForMadeCaptions_data();
  void accessKeysForMadeCaptions();
  void aBrokenCatalogueShowsPlainText();
  void noLanguageMapMeansPlainText();
  void colours_data();
  void colours();
  void aCommentOverSeveralLines();
  void editsThatOpenOrCloseAComment();
  void aLongLineIsColouredToItsEnd();
  void commentsOfLongLinesRunToTheirEnd();
  void aLineOverItsBudgetEndsPlain();
  void textAndUndoStayAsTheyWere();
  void theNameAndTheDefaultChangeTheLanguage();
  void unsoundBodies_data();
  void unsoundBodies();
  void coloursReadOnLightAndDarkPalettes_data();
  void coloursReadOnLightAndDarkPalettes();
  void aNewPaletteRecolours();
};

// Each row gives a record name, its first line, the default setting, the definition name expected
// and which of the three sources decided.
void HighlightTest::choosesTheLanguage_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("firstLine");
  QTest::addColumn<QString>("setting");
  QTest::addColumn<QString>("language");  // the definition's name, or "" for plain text
  QTest::addColumn<int>("source");

  // The enum values are stored as int because the column is declared int, and the test casts
  // choice.source to int for the comparison.
  const int byName = LanguageChoice::kName;
  const int byLine = LanguageChoice::kFirstLine;
  const int byDefault = LanguageChoice::kDefault;
  // An empty name stands for no language, that is, plain text.
  const QString none;
  // The name's extension first, as lang.map reads it.
  QTest::newRow("python file") << "quicksort.py"
                               << ""
                               << "vbscript"
                               << "python" << byName;
  // The extension matches whatever its case, except that .c and .C, in the next two rows, lead to
  // different languages.
  QTest::newRow("name in capitals") << "QUICKSORT.PY"
                                    << ""
                                    << "vbscript"
                                    << "python" << byName;
  QTest::newRow("lower-case c is C") << "sort.c"
                                     << ""
                                     << "none"
                                     << "c" << byName;
  QTest::newRow("capital C is C++") << "list.C"
                                    << ""
                                    << "none"
                                    << "cpp" << byName;
  QTest::newRow("C++ header") << "LIST.HPP"
                              << ""
                              << "none"
                              << "cpp" << byName;
  QTest::newRow("visual basic file") << "Main.vb"
                                     << ""
                                     << "none"
                                     << "vbscript" << byName;
  // A name with a known extension decides even when the first line names another language.
  QTest::newRow("the name wins over the first line") << "build.sh"
                                                     << "#!/usr/bin/env python3"
                                                     << "vbscript"
                                                     << "sh" << byName;
  QTest::newRow("markup") << "layout.xml"
                          << ""
                          << "none"
                          << "xml" << byName;
  QTest::newRow("one of our names") << "FORM1.FRM"
                                    << ""
                                    << "none"
                                    << "vbscript" << byName;
  // An unknown or empty extension falls through to the first line, which is empty here, and then
  // to the setting.
  QTest::newRow("unknown extension") << "notes.qqq"
                                     << ""
                                     << "sql"
                                     << "sql" << byDefault;
  QTest::newRow("empty extension") << "README."
                                   << ""
                                   << "sql"
                                   << "sql" << byDefault;
  // The text after the dot holds a space, so it is not taken as an extension; with "none" set, the
  // result is plain text from the default.
  QTest::newRow("a dot in a sentence") << "my notes. py"
                                       << ""
                                       << "none" << none << byDefault;
  // Then a first line that names the language.
  QTest::newRow("env and a version") << "notes"
                                     << "#!/usr/bin/env python3"
                                     << "vbscript"
                                     << "python" << byLine;
  QTest::newRow("env options") << "notes"
                               << "#! /usr/bin/env -S perl -w"
                               << "none"
                               << "perl" << byLine;
  QTest::newRow("interpreter path") << "notes"
                                    << "#!/bin/bash -e"
                                    << "none"
                                    << "sh" << byLine;
  QTest::newRow("emacs mode setting") << "notes"
                                      << "# -*- mode: ruby; coding: utf-8 -*-"
                                      << "none"
                                      << "ruby" << byLine;
  QTest::newRow("emacs mode alone") << "notes"
                                    << "/* -*- C++ -*- */"
                                    << "none"
                                    << "cpp" << byLine;
  QTest::newRow("vim modeline") << "notes"
                                << "# vim: set ft=python :"
                                << "none"
                                << "python" << byLine;
  QTest::newRow("vi filetype") << "notes"
                               << "' vi: filetype=vb"
                               << "none"
                               << "vbscript" << byLine;
  // An interpreter no definition knows names nothing, so the setting decides.
  QTest::newRow("an interpreter nobody knows") << "notes"
                                               << "#!/usr/bin/klingon"
                                               << "sql"
                                               << "sql" << byDefault;
  // With 300 blanks after the interpreter, the first line names nothing, so even a known shell is
  // not picked.
  QTest::newRow("a long first line names nothing")
      << "notes"
      << "#!/bin/sh" + QString(300, u' ') << "none" << none << byDefault;
  // Otherwise the default.
  QTest::newRow("default") << "notes"
                           << "x = 1"
                           << "vbscript"
                           << "vbscript" << byDefault;
  // The setting may be an extension as well as a name: "py" gives python.
  QTest::newRow("default by extension") << ""
                                        << ""
                                        << "py"
                                        << "python" << byDefault;
  QTest::newRow("plain text") << "notes"
                              << ""
                              << "none" << none << byDefault;
  // "none" means plain text in any case.
  QTest::newRow("plain text in capitals") << "notes"
                                          << ""
                                          << "NONE" << none << byDefault;
  // A setting that matches no name and no extension gives no language, and the source is still
  // reported as the default.
  QTest::newRow("a default that names nothing") << "notes"
                                                << ""
                                                << "klingon" << none << byDefault;
  QTest::newRow("empty default") << "notes"
                                 << ""
                                 << "" << none << byDefault;
}

void HighlightTest::choosesTheLanguage() {
  QFETCH(QString, name);
  QFETCH(QString, firstLine);
  QFETCH(QString, setting);
  QFETCH(QString, language);
  QFETCH(int, source);
  const LanguageChoice choice = chooseLanguage(catalogue(), name, firstLine, setting);
  // A null language means plain text and is compared as an empty name.
  QCOMPARE(choice.language ? choice.language->name : QString(), language);
  QCOMPARE(static_cast<int>(choice.source), source);
}

void HighlightTest::accessKeysForMadeCaptions_data() {
  QTest::addColumn<QStringList>("captions");
  QTest::addColumn<QString>("taken");
  QTest::addColumn<QStringList>("marked");
  // Letters go to the shortest caption first: PHP takes P, then Perl and Python, with P gone, take
  // their next letters, e and y.
  QTest::newRow("shortest first") << QStringList{"Perl", "Python", "PHP"} << ""
                                  << QStringList{"P&erl", "P&ython", "&PHP"};
  // Sorted by length, Shell (sh) comes before C# (csharp) and takes S at the start of its word,
  // which leaves h as the first free letter in csharp.
  QTest::newRow("a word's first letter")
      << QStringList{"C", "C++ (cpp)", "C# (csharp)", "Shell (sh)"} << ""
      << QStringList{"&C", "C++ (c&pp)", "C# (cs&harp)", "&Shell (sh)"};
  // Letters in `taken` are not handed out, whatever their case: "c" keeps Copy from using its C.
  QTest::newRow("taken before") << QStringList{"Copy"} << "c" << QStringList{"C&opy"};
  // A literal ampersand is doubled, so it is shown and not read as an access-key mark.
  QTest::newRow("an ampersand shows as itself")
      << QStringList{"Fish & Chips"} << "" << QStringList{"&Fish && Chips"};
  // P takes P and Po takes o. Op's letters, O and p, are both gone, so a bracketed number is added
  // as its key.
  QTest::newRow("no letter left") << QStringList{"Po", "Op", "P"} << ""
                                  << QStringList{"P&o", "Op (&1)", "&P"};
}

void HighlightTest::accessKeysForMadeCaptions() {
  QFETCH(QStringList, captions);
  QFETCH(QString, taken);
  QFETCH(QStringList, marked);
  QCOMPARE(withAccessKeys(captions, taken), marked);
}

// A definition the library cannot read would leave its language grey.
void HighlightTest::everyListedLanguageLoads() {
  // More than 50 languages are expected, so an empty or partly installed catalogue fails here
  // instead of passing with nothing to check.
  QVERIFY(catalogue().languages().size() > 50);
  QStringList failed;
  for (const Language& language : catalogue().languages()) {
    // Failures are collected rather than stopping at the first, so one run names every definition
    // that does not load.
    if (!languageDefinition(catalogue().directory(), language.definition)) failed << language.name;
  }
  QCOMPARE(failed, QStringList());
}

// A map naming files that are not there, or outside its directory, and a
// definition the library cannot parse: the names that work stay, and the
// broken language shows plain.
void HighlightTest::aBrokenCatalogueShowsPlainText() {
  QTemporaryDir directory;
  auto write = [&](const char* name, const QByteArray& text) {
    QFile file(directory.filePath(QLatin1String(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
  };
  // Four entries: two files that exist but do not parse, one file that is missing and one path
  // leading out of the directory.
  write("lang.map",
        "broken = broken.lang\nbad = badregex.lang\ngone = missing.lang\n"
        "up = ../python.lang\n");
  write("broken.lang", "this is { not a definition\n");
  write("badregex.lang", "keyword = '(unclosed'\n");
  const LanguageCatalogue local(directory.path());
  // Entries whose file is missing or lies outside the directory are dropped, so forName gives
  // nullptr for them.
  QCOMPARE(local.forName(QStringLiteral("gone")), nullptr);
  QCOMPARE(local.forName(QStringLiteral("up")), nullptr);
  for (const char* name : {"broken", "bad"}) {
    // Files that exist stay listed even though they do not parse; the highlighter still chooses
    // them, but it colours nothing.
    QVERIFY(local.forName(QLatin1String(name)) != nullptr);
    QPlainTextEdit box;
    auto* highlighter = new CodeHighlighter(&box, local, QLatin1String(name));
    box.setPlainText(QStringLiteral("not a definition (unclosed"));
    QCOMPARE(highlighter->choice().language, local.forName(QLatin1String(name)));
    QCOMPARE(kindAt(box, 0, 0), QStringLiteral("plain"));
  }
}

void HighlightTest::noLanguageMapMeansPlainText() {
  // A directory that does not exist gives an empty catalogue, not an error.
  const LanguageCatalogue empty(QStringLiteral("/nonexistent/source-highlight"));
  QVERIFY(empty.languages().empty());
  QPlainTextEdit box;
  auto* highlighter = new CodeHighlighter(&box, empty, QStringLiteral("vbscript"));
  // Even with a .c name, an empty catalogue chooses no language. refreshLanguage runs the choice
  // again once the text is in.
  highlighter->setRecordName(QStringLiteral("main.c"));
  box.setPlainText(QStringLiteral("#include <stdio.h>\nint main() { return 0; }"));
  highlighter->refreshLanguage();
  QCOMPARE(highlighter->choice().language, nullptr);
  QCOMPARE(kindAt(box, 1, 0), QStringLiteral("plain"));
}

void HighlightTest::colours_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("line");
  // Only the token's first place in the line is checked, so a row must place its token where its
  // first match is the intended one.
  QTest::addColumn<QString>("token");  // the first place of this text is checked
  QTest::addColumn<QString>("kind");

  QTest::newRow("c keyword") << "c"
                             << "int main() { return 0; }"
                             << "return"
                             << "keyword";
  QTest::newRow("c type") << "c"
                          << "int main() { return 0; }"
                          << "int"
                          << "type";
  QTest::newRow("c number") << "c"
                            << "int main() { return 42; }"
                            << "42"
                            << "number";
  QTest::newRow("c plain name") << "c"
                                << "int main() { return 0; }"
                                << "main"
                                << "plain";
  QTest::newRow("c preprocessor") << "c"
                                  << "#include <stdio.h>"
                                  << "#include"
                                  << "preproc";
  QTest::newRow("c comment") << "c"
                             << "x = 1; /* note */"
                             << "note"
                             << "comment";
  QTest::newRow("c line comment") << "c"
                                  << "x = 1; // note"
                                  << "note"
                                  << "comment";
  QTest::newRow("c string") << "c"
                            << "puts(\"hello\");"
                            << "hello"
                            << "string";
  QTest::newRow("python keyword") << "python"
                                  << "def f(): return 'abc'"
                                  << "def"
                                  << "keyword";
  QTest::newRow("python string") << "python"
                                 << "def f(): return 'abc'"
                                 << "abc"
                                 << "string";
  QTest::newRow("python comment") << "python"
                                  << "x = 1  # done"
                                  << "done"
                                  << "comment";
  QTest::newRow("shell keyword") << "sh"
                                 << "if [ -f x ]; then echo; fi"
                                 << "then"
                                 << "keyword";
  QTest::newRow("shell string") << "sh"
                                << "echo \"hi there\""
                                << "hi"
                                << "string";
  QTest::newRow("shell comment") << "sh"
                                 << "ls # list"
                                 << "list"
                                 << "comment";
  QTest::newRow("vb keyword any case") << "vbscript"
                                       << "DIM x"
                                       << "DIM"
                                       << "keyword";
  QTest::newRow("vb comment") << "vbscript"
                              << "x = 1 ' note"
                              << "note"
                              << "comment";
  QTest::newRow("vb string") << "vbscript"
                             << "MsgBox \"Hi\""
                             << "Hi"
                             << "string";
  QTest::newRow("plain text") << "none"
                              << "int main() { return 0; }"
                              << "return"
                              << "plain";
}

void HighlightTest::colours() {
  QFETCH(QString, language);
  QFETCH(QString, line);
  QFETCH(QString, token);
  QFETCH(QString, kind);
  ColouredBox coloured(language, line);
  // indexOf gives -1 when the token is absent, which the QVERIFY catches. The loop then checks
  // every character of the token, not just its first.
  const int column = static_cast<int>(line.indexOf(token));
  QVERIFY(column >= 0);
  for (int i = 0; i < token.size(); ++i) QCOMPARE(kindAt(coloured.box, 0, column + i), kind);
}

// Opened on the first line, closed three lines later: the lines between are
// comment, and what follows the close is code again.
void HighlightTest::aCommentOverSeveralLines() {
  ColouredBox coloured(QStringLiteral("c"), QStringLiteral("x = 1; /* open\n"
                                                           "inside one\n"
                                                           "inside two\n"
                                                           "end */ y = 2;\n"
                                                           "z = 3;"));
  QCOMPARE(kindAt(coloured.box, 0, 0), QStringLiteral("plain"));
  // Column 10 is the o of "open", just past the opener at columns 7 and 8.
  QCOMPARE(kindAt(coloured.box, 0, 10), QStringLiteral("comment"));
  QCOMPARE(kindAt(coloured.box, 1, 0), QStringLiteral("comment"));
  QCOMPARE(kindAt(coloured.box, 2, 0), QStringLiteral("comment"));
  QCOMPARE(kindAt(coloured.box, 3, 0), QStringLiteral("comment"));
  QCOMPARE(kindAt(coloured.box, 3, 11), QStringLiteral("number"));
  // Column 4 of "z = 3;" is the 3, so the line after the comment is coloured as code.
  QCOMPARE(kindAt(coloured.box, 4, 4), QStringLiteral("number"));
}

void HighlightTest::editsThatOpenOrCloseAComment() {
  // Five short lines holding no keyword, number or comment, so every line starts plain.
  ColouredBox coloured(QStringLiteral("c"), QStringLiteral("a1;\nb1;\nc1;\nd1;\ne1;"));
  QCOMPARE(kindsOfLines(coloured.box, 0), QStringList(5, QStringLiteral("plain")));
  QTextCursor cursor(coloured.box.document()->findBlockByNumber(1));
  cursor.insertText(QStringLiteral("/*"));  // opens on line 1
  QCOMPARE(kindsOfLines(coloured.box, 2),
           (QStringList{"plain", "comment", "comment", "comment", "comment"}));
  cursor.setPosition(coloured.box.document()->findBlockByNumber(2).position() + 3);
  cursor.insertText(QStringLiteral("*/"));  // closes at the end of line 2
  QCOMPARE(kindsOfLines(coloured.box, 0),
           (QStringList{"plain", "comment", "comment", "plain", "plain"}));
  cursor.setPosition(coloured.box.document()->findBlockByNumber(1).position());
  cursor.setPosition(cursor.position() + 2, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();  // the opening goes again
  QCOMPARE(kindsOfLines(coloured.box, 0), QStringList(5, QStringLiteral("plain")));
  // After three edits that each changed the state of later lines, no range may run past its own
  // line.
  QVERIFY(formatsStayInsideTheirLines(coloured.box));
}

// A line long enough to be highlighted in pieces is coloured to its end, in
// the right places.
void HighlightTest::aLongLineIsColouredToItsEnd() {
  // The loop adds eight characters at a time until there are at least 3300, which gives 3304
  // before "return 7;" is appended.
  QString line;
  while (line.size() < 3300) line += QStringLiteral("x = 12; ");
  line += QStringLiteral("return 7;");
  ColouredBox coloured(QStringLiteral("c"));
  // However slow the machine (a sanitizer build), this line is coloured whole.
  coloured.highlighter->setLineBudget(std::chrono::hours(1));
  coloured.box.setPlainText(line);
  // lastIndexOf picks tokens at the very end of the line, many pieces past the first cut.
  QCOMPARE(kindAt(coloured.box, 0, static_cast<int>(line.lastIndexOf(u'7'))),
           QStringLiteral("number"));
  QCOMPARE(kindAt(coloured.box, 0, static_cast<int>(line.lastIndexOf(QStringLiteral("return")))),
           QStringLiteral("keyword"));
  // The last x is in the last "x = 12; " group, a plain name next to the coloured tokens.
  QCOMPARE(kindAt(coloured.box, 0, static_cast<int>(line.lastIndexOf(u'x'))),
           QStringLiteral("plain"));
  QVERIFY(formatsStayInsideTheirLines(coloured.box));
}

// Ordinary lines longer than a piece: a comment to the line's end stays
// comment past the cut, and code after a cut is coloured as code.
void HighlightTest::commentsOfLongLinesRunToTheirEnd() {
  const QString code = QStringLiteral("result = compute(first_argument, second_argument); ");
  // Two copies of the code, then "//" with 120 w's and " return". The comment opens past the first
  // piece, and the return inside it has to stay comment.
  const QString line = code + code + QStringLiteral("// ") + QString(120, u'w') + " return";
  ColouredBox coloured(QStringLiteral("c"), line + "\nreturn 1; " + code + code + "return 2;");
  // Keeps the test's premise: if kPieceLength grew past half the line, the line would no longer be
  // cut more than once and the checks would prove less.
  QVERIFY(line.size() > 2 * CodeHighlighter::kPieceLength);
  QCOMPARE(kindAt(coloured.box, 0, static_cast<int>(line.size()) - 1), QStringLiteral("comment"));
  // A column 100 characters into the run of w's, well inside the comment and past a cut.
  QCOMPARE(kindAt(coloured.box, 0, static_cast<int>(line.indexOf(u'w')) + 100),
           QStringLiteral("comment"));
  QCOMPARE(kindAt(coloured.box, 0, 0), QStringLiteral("plain"));
  // The second line is "return 1; ", two copies of the code and "return 2;". Its last 2 is a
  // number and its last c is in a plain name.
  const QString second = coloured.box.document()->findBlockByNumber(1).text();
  QCOMPARE(kindAt(coloured.box, 1, static_cast<int>(second.lastIndexOf(u'2'))),
           QStringLiteral("number"));
  QCOMPARE(kindAt(coloured.box, 1, static_cast<int>(second.lastIndexOf(u'c'))),
           QStringLiteral("plain"));
}

// A line whose budget is spent stays plain from the next piece on, and the
// lines after it are coloured.
void HighlightTest::aLineOverItsBudgetEndsPlain() {
  QString line;
  while (line.size() < 2000) line += QStringLiteral("return 1; ");
  ColouredBox coloured(QStringLiteral("c"));
  // A zero budget is spent as soon as the first piece is done.
  coloured.highlighter->setLineBudget(std::chrono::nanoseconds(0));
  coloured.box.setPlainText(line + QStringLiteral("\nreturn 2;"));
  // The first piece is still coloured, so column 0 is the keyword return.
  QCOMPARE(kindAt(coloured.box, 0, 0), QStringLiteral("keyword"));
  // Near the end of the line, many pieces after the budget ran out, nothing is coloured.
  QCOMPARE(kindAt(coloured.box, 0, static_cast<int>(line.size()) - 4), QStringLiteral("plain"));
  // The next line gets its own budget and is coloured from its start.
  QCOMPARE(kindAt(coloured.box, 1, 0), QStringLiteral("keyword"));
  QVERIFY(formatsStayInsideTheirLines(coloured.box));
}

void HighlightTest::textAndUndoStayAsTheyWere() {
  // The CRLF line break becomes a single block break in the box, which is why the undo check
  // compares against the body with \r\n replaced.
  const QString body = QStringLiteral("Dim x ' note\r\nx = \"a\" & 1");
  ColouredBox coloured(QStringLiteral("vbscript"), body);
  QTextDocument* document = coloured.box.document();
  // Ctrl+End puts the cursor at the end of the document, so the typing lands on the last line and
  // is the single step that undo will take back.
  QTest::keyClick(&coloured.box, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&coloured.box, QStringLiteral(" ' more"));
  const QString typed = coloured.box.toPlainText();
  // The undo count, modified flag and spies are taken after the typing, so only changes made while
  // re-highlighting are counted.
  const int undoSteps = document->availableUndoSteps();
  const bool modified = document->isModified();
  QSignalSpy textChanges(&coloured.box, &QPlainTextEdit::textChanged);
  QSignalSpy undoChanges(document, &QTextDocument::undoAvailable);

  // Three default changes, a palette change and a full recolour each re-highlight the box, and
  // none of them may touch the text, the undo stack or the modified flag.
  coloured.highlighter->setDefaultLanguage(QStringLiteral("c"));
  coloured.highlighter->setDefaultLanguage(QStringLiteral("none"));
  coloured.highlighter->setDefaultLanguage(QStringLiteral("python"));
  coloured.box.setPalette(darkPalette());
  coloured.highlighter->recolourAll();

  QCOMPARE(coloured.box.toPlainText(), typed);
  QCOMPARE(document->availableUndoSteps(), undoSteps);
  QCOMPARE(document->isModified(), modified);
  QCOMPARE(textChanges.count(), 0);
  QCOMPARE(undoChanges.count(), 0);
  // Undo takes back the typing, and only it.
  coloured.box.undo();
  // Undo removes " ' more" and nothing else, which leaves the body as the box stores it, with \n
  // for \r\n.
  QCOMPARE(coloured.box.toPlainText(), QString(body).replace(QStringLiteral("\r\n"), "\n"));
}

void HighlightTest::theNameAndTheDefaultChangeTheLanguage() {
  // Python code under the VB default, so "def" is not coloured.
  ColouredBox coloured(QStringLiteral("vbscript"), QStringLiteral("def f(): pass"));
  QSignalSpy choices(coloured.highlighter, &CodeHighlighter::choiceChanged);
  QCOMPARE(kindAt(coloured.box, 0, 0), QStringLiteral("plain"));  // not a VB keyword

  coloured.highlighter->setRecordName(QStringLiteral("TOOL.PY"));
  // QTRY_COMPARE polls, so the choice may be applied after setRecordName returns; the wait is
  // QTRY's default timeout.
  QTRY_COMPARE(coloured.highlighter->choice().source, LanguageChoice::kName);
  QCOMPARE(describeChoice(coloured.highlighter->choice()),
           QStringLiteral("Python (from the name)"));
  QCOMPARE(kindAt(coloured.box, 0, 0), QStringLiteral("keyword"));
  // The name change gives exactly one choiceChanged.
  QCOMPARE(choices.count(), 1);

  // A name without an extension leaves the default, which a first line
  // overrides as soon as it is typed.
  coloured.highlighter->setRecordName(QStringLiteral("TOOL"));
  // TOOL has no extension and "none" is the default, so the choice falls to plain text.
  coloured.highlighter->setDefaultLanguage(QStringLiteral("none"));
  QCOMPARE(describeChoice(coloured.highlighter->choice()),
           QStringLiteral("Plain text (the default)"));
  QCOMPARE(kindAt(coloured.box, 0, 0), QStringLiteral("plain"));
  QTextCursor(coloured.box.document()).insertText(QStringLiteral("#!/usr/bin/python3\n"));
  QCOMPARE(describeChoice(coloured.highlighter->choice()),
           QStringLiteral("Python (from the first line)"));
  QCOMPARE(kindAt(coloured.box, 1, 0), QStringLiteral("keyword"));
}

void HighlightTest::unsoundBodies_data() {
  QTest::addColumn<QString>("body");
  // The 25-character snippet repeated 132 times makes exactly 3300 characters; left() keeps that
  // length.
  QString longLine;
  while (longLine.size() < 3300) longLine += QStringLiteral("if (a[i] > \"x\") { b++; } ");
  QTest::newRow("a 3300-character line") << longLine.left(3300);
  QTest::newRow("only blanks") << QString(3300, u' ');
  // 1650 line breaks give 1651 empty lines.
  QTest::newRow("only line breaks") << QString(1650, u'\n');
  QTest::newRow("unterminated string at the end") << QStringLiteral("x = 1\ny = \"open");
  QTest::newRow("unterminated comment at the end") << QStringLiteral("x = 1\n/* open\nmore");
  QTest::newRow("characters past Latin-1") << QStringLiteral("s = \"€ ✓ 😀\" // ħ\n\u0000 x");
  // A single quote followed by 3200 backslashes.
  QTest::newRow("escapes to backtrack on") << "\"" + QString(3200, u'\\');
  QTest::newRow("comment openers") << QStringLiteral("/*").repeated(1650);
  QTest::newRow("quotes") << QString(3300, u'\'');
  // 300 lines, each opening a heredoc. The %1 stays in the text as written, because arg() is never
  // called on it.
  QTest::newRow("heredocs on every line") << QStringLiteral("cat <<EOF%1\n").repeated(300);
  QTest::newRow("nested brackets") << QString(1650, u'(') + QString(1650, u')');
  QTest::newRow("a long first-line mode") << "# -*- " + QString(3000, u'-') + " -*-";
}

// No crash, no hang, the text unchanged, and every colour inside its line,
// in each of the figures' languages.
void HighlightTest::unsoundBodies() {
  QFETCH(QString, body);
  // Each body runs under six languages, in a new box each time.
  for (const char* language : {"c", "python", "sh", "vbscript", "perl", "lisp"}) {
    ColouredBox coloured(QLatin1String(language), body);
    // Highlighting must leave the text exactly as it was set.
    QCOMPARE(coloured.box.toPlainText(), body);
    QVERIFY2(formatsStayInsideTheirLines(coloured.box), language);
    // An edit in the middle re-highlights from there.
    QTextCursor cursor(coloured.box.document());
    // The middle of the body; in the line-break row, position 825 falls between empty blocks.
    cursor.setPosition(static_cast<int>(body.size() / 2));
    // Inserts a quote and a comment opener, which changes the state carried into every later line.
    cursor.insertText(QStringLiteral("\"/*"));
    QVERIFY2(formatsStayInsideTheirLines(coloured.box), language);
  }
}

void HighlightTest::coloursReadOnLightAndDarkPalettes_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::newRow("light") << lightPalette();
  QTest::newRow("dark") << darkPalette();
  QPalette grey;
  grey.setColor(QPalette::Base, QColor(0x80, 0x80, 0x80));
  grey.setColor(QPalette::Text, Qt::black);
  // A mid grey base leaves the least room for contrast with either dark or light colours, and
  // every token colour must still reach kMinimumContrast against it.
  QTest::newRow("mid grey") << grey;
}

void HighlightTest::coloursReadOnLightAndDarkPalettes() {
  QFETCH(QPalette, palette);
  const TokenFormats formats(palette);
  const QColor base = palette.color(QPalette::Base);
  const QColor text = palette.color(QPalette::Text);
  for (int kind = 0; kind < static_cast<int>(TokenKind::kCount); ++kind) {
    const QColor colour = formats.format(static_cast<TokenKind>(kind)).foreground().color();
    // Each kind's colour must reach the minimum contrast with Base and differ from the plain Text
    // colour, so a coloured token never looks like plain text.
    QVERIFY2(contrastRatio(colour, base) >= TokenFormats::kMinimumContrast, kKindNames[kind]);
    QVERIFY2(colour != text, kKindNames[kind]);
  }
  // Keywords and comments, the commonest, look unlike each other.
  QVERIFY(formats.format(TokenKind::kKeyword).foreground() !=
          formats.format(TokenKind::kComment).foreground());
}

void HighlightTest::aNewPaletteRecolours() {
  ColouredBox coloured(QStringLiteral("c"), QStringLiteral("return 0;"));
  // The first range of "return 0;" is the keyword's, read while the light palette is set.
  const QColor light =
      coloured.box.document()->firstBlock().layout()->formats().first().format.foreground().color();
  // The palette alone is changed, without recolourAll; this change by itself has to make the box
  // highlight again.
  coloured.box.setPalette(darkPalette());
  // kindAt builds its formats from the box's new palette, so a keyword match here means the ranges
  // were redrawn in the dark palette's colours.
  QCOMPARE(kindAt(coloured.box, 0, 0), QStringLiteral("keyword"));  // in the dark palette's colour
  QVERIFY(coloured.box.document()
              ->firstBlock()
              .layout()
              ->formats()
              .first()
              .format.foreground()
              .color() != light);
}

QTEST_MAIN(HighlightTest)
#include "highlight_test.moc"
