// The keystroke notation: what each text stands for, the texts that are
// refused, the key symbol names the X11 layer hands to libxdo, and the one
// table of key names all three read.
#include "copyall/keystroke_notation.h"

#include <QTest>
#include <algorithm>

#include "platform/key_names.h"
#include "platform/x11/x11_key_sequence.h"

using namespace clipcase;

namespace {

// Turns parsed strokes into their shown texts, so each case can be written as strings like
// "Ctrl+Shift+End".
QStringList described(const KeyStrokes& strokes) {
  QStringList list;
  for (const KeyStroke& stroke : strokes) list << describe(stroke);
  return list;
}

}  // namespace

class KeystrokeNotationTest : public QObject {
  Q_OBJECT

 private slots:
  void translates_data();
  void translates();
  void refusesMalformedTexts_data();
  void refusesMalformedTexts();
  void xdoNames_data();
  void xdoNames();
  void everyKeyHasOneRow_data();
  void everyKeyHasOneRow();
};

void KeystrokeNotationTest::translates_data() {
  QTest::addColumn<QString>("notation");
  QTest::addColumn<QStringList>("expected");
  // The cases show the rules: ^, + and % add Ctrl, Shift and Alt to the next key or parenthesised
  // group, ~ is Enter, braces name a key or quote a sign, and a count repeats it; e.g. "^(a+b)"
  // gives Ctrl+a, then Ctrl+Shift+b, because the group's Ctrl adds to the inner Shift.
  const struct {
    const char* notation;
    QStringList expected;
  } cases[] = {
      {"^v", {"Ctrl+v"}},
      {"{ENTER}", {"Enter"}},
      {"~", {"Enter"}},
      {"", {}},
      {"ab1", {"a", "b", "1"}},
      {"A", {"A"}},
      {"+a", {"Shift+a"}},
      {"%{F4}", {"Alt+F4"}},
      {"^+{END}", {"Ctrl+Shift+End"}},
      {"+^%x", {"Ctrl+Shift+Alt+x"}},
      {"+(ab)c", {"Shift+a", "Shift+b", "c"}},
      {"^(a+b)", {"Ctrl+a", "Ctrl+Shift+b"}},
      {"+~", {"Shift+Enter"}},
      {"{LEFT 3}", {"Left", "Left", "Left"}},
      {"+{LEFT 2}", {"Shift+Left", "Shift+Left"}},
      {"{a 2}", {"a", "a"}},
      {"{LEFT 0}x", {"x"}},
      {"{{}{}}{+}{^}{%}{~}{(}{)}", {"{", "}", "+", "^", "%", "~", "(", ")"}},
      {"{} 2}", {"}", "}"}},
      {"{ }", {" "}},
      {"[x]", {"[", "x", "]"}},
      {"{enter}{Tab}{esc}{ESCAPE}", {"Enter", "Tab", "Esc", "Esc"}},
      {"{BACKSPACE}{BS}{BKSP}", {"Backspace", "Backspace", "Backspace"}},
      {"{DELETE}{DEL}{INSERT}{INS}", {"Delete", "Delete", "Insert", "Insert"}},
      {"{HOME}{END}{PGUP}{PGDN}", {"Home", "End", "PgUp", "PgDn"}},
      {"{LEFT}{RIGHT}{UP}{DOWN}", {"Left", "Right", "Up", "Down"}},
      {"{F1}{F12}{f16}", {"F1", "F12", "F16"}},
      {"{ADD}{SUBTRACT}{MULTIPLY}{DIVIDE}", {"Keypad+", "Keypad-", "Keypad*", "Keypad/"}},
      {"é€", {"é", "€"}},
  };
  // The notation text doubles as the row name; fromUtf8 is needed for the non-ASCII case.
  for (const auto& c : cases) {
    QTest::newRow(c.notation) << QString::fromUtf8(c.notation) << c.expected;
  }
}

void KeystrokeNotationTest::translates() {
  QFETCH(QString, notation);
  QFETCH(QStringList, expected);
  QCOMPARE(described(parseKeystrokes(notation)), expected);
}

// Refused forms include a modifier with nothing after it, unbalanced parentheses or braces, an
// empty group, unknown names, F0, F17 and F01, and counts that are not a single plain number, such
// as "x", -1, a blank, 1001 or an overflowing 99999999999.
void KeystrokeNotationTest::refusesMalformedTexts_data() {
  QTest::addColumn<QString>("notation");
  for (const char* notation :
       {"^",        "a+",        "^+%",        "(ab",     "+(a",         "ab)",
        "^)",       "()",        "+()",        "}",       "a}b",         "{ENTER",
        "{",        "{}",        "{NOPE}",     "{F0}",    "{F17}",       "{F01}",
        "{LEFT x}", "{LEFT -1}", "{LEFT 3 4}", "{LEFT }", "{LEFT 1001}", "{LEFT 99999999999}",
        "{ENTER}{"}) {
    QTest::newRow(notation) << QString::fromLatin1(notation);
  }
}

void KeystrokeNotationTest::refusesMalformedTexts() {
  QFETCH(QString, notation);
  // Passes only if parsing throws KeystrokeNotationError itself.
  QVERIFY_THROWS_EXCEPTION(KeystrokeNotationError, parseKeystrokes(notation));
}

// Modifiers are joined in lower case ahead of the key, named keys use X key symbol names, e.g.
// PgUp becomes "Prior", signs with a symbol name use it, and other characters become U plus four
// hex digits, as € becomes "U20AC".
void KeystrokeNotationTest::xdoNames_data() {
  QTest::addColumn<QString>("notation");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("^v") << "^v" << QStringList{"ctrl+v"};
  QTest::newRow("{ENTER}") << "{ENTER}" << QStringList{"Return"};
  QTest::newRow("modifiers") << "^+%{F4}" << QStringList{"ctrl+shift+alt+F4"};
  QTest::newRow("named keys") << "{PGUP}{PGDN}{BS}{ESC}{LEFT}"
                              << QStringList{"Prior", "Next", "BackSpace", "Escape", "Left"};
  QTest::newRow("characters with names")
      << "{+}A {{}" << QStringList{"plus", "A", "space", "braceleft"};
  QTest::newRow("Latin-1 and beyond")
      << QString::fromUtf8("é€Ω") << QStringList{"eacute", "U20AC", "U03A9"};
}

void KeystrokeNotationTest::xdoNames() {
  QFETCH(QString, notation);
  QFETCH(QStringList, expected);
  QStringList names;
  // One xdo key sequence string per parsed stroke, in order.
  for (const KeyStroke& stroke : parseKeystrokes(notation)) {
    names << QString::fromStdString(xdoKeySequence(stroke));
  }
  QCOMPARE(names, expected);
}

// Each named key has exactly one row, and it is whole: a name to show, the
// notation's names, which lead back to this key alone, and a key symbol X
// knows.  A key added to the enum and not to the table fails here.
void KeystrokeNotationTest::everyKeyHasOneRow_data() {
  QTest::addColumn<int>("key");
  // One row for each enum value after kNone up to and including kLastNamedKey, which assumes the
  // values run without gaps.
  for (int key = static_cast<int>(NamedKey::kNone) + 1; key <= static_cast<int>(kLastNamedKey);
       ++key) {
    QTest::addRow("key %d", key) << key;
  }
}

void KeystrokeNotationTest::everyKeyHasOneRow() {
  QFETCH(int, key);
  const auto named = static_cast<NamedKey>(key);
  const auto rows = keyNameRows();
  // A key listed twice, or not at all, fails here before its row is looked up.
  QCOMPARE(std::count_if(rows.begin(), rows.end(),
                         [named](const KeyNameRow& row) { return row.key == named; }),
           1);
  const KeyNameRow* row = keyNamesOf(named);
  QVERIFY(row != nullptr);
  QVERIFY(qstrlen(row->shown) > 0);
  // A bare stroke of this key, without modifiers, must be described by the row's shown name.
  QCOMPARE(describe({0, named, 0}), QLatin1String(row->shown));
  QVERIFY2(row->notation[0] != nullptr, row->shown);
  // Null entries are skipped, so the notation array may end with unused slots.
  for (const char* name : row->notation) {
    if (name == nullptr) continue;
    // Notation names are stored in upper case; parsing still takes any case, as "{enter}" shows.
    QCOMPARE(QString::fromLatin1(name), QString::fromLatin1(name).toUpper());
    // Wrapping the name in braces must parse back to exactly one stroke of this very key with no
    // modifiers, so no name leads to a different key.
    const KeyStrokes strokes = parseKeystrokes(QStringLiteral("{%1}").arg(QLatin1String(name)));
    QCOMPARE(strokes.size(), size_t{1});
    QCOMPARE(static_cast<int>(strokes[0].key), key);
    QCOMPARE(strokes[0].modifiers, 0u);
  }
  // The X layer must send the key symbol the row gives for this key.
  QCOMPARE(QString::fromStdString(xdoKeySequence({0, named, 0})), QLatin1String(row->keySymbol));
}

QTEST_MAIN(KeystrokeNotationTest)
#include "keystroke_notation_test.moc"
