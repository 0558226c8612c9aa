// The small keyboard Copy all types with on Wayland, checked the way a
// receiving program reads it: its keymap compiled with libxkbcommon, each
// stroke's modifier keys pressed, then its key, must give the key symbol
// and modifiers the stroke names.  And the bytes the served clipboard
// hands each kind of reader.
#include <xkbcommon/xkbcommon.h>

#include <QTest>
#include <memory>

#include "copyall/keystroke_notation.h"
#include "copyall/paste_keys.h"
#include "platform/key_names.h"
#include "platform/wayland/wayland_clipboard.h"
#include "platform/wayland/wayland_keymap.h"

using namespace clipcase;

namespace {

struct XkbContextDeleter {
  void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct XkbKeymapDeleter {
  void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
struct XkbStateDeleter {
  void operator()(xkb_state* state) const { xkb_state_unref(state); }
};

constexpr xkb_keycode_t kXkbOffset = 8;

// The keymap as a program on the compositor compiles it: with no include
// path, so it must stand on its own.
std::unique_ptr<xkb_keymap, XkbKeymapDeleter> compiledKeymap() {
  std::unique_ptr<xkb_context, XkbContextDeleter> context(
      xkb_context_new(static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES |
                                                     XKB_CONTEXT_NO_ENVIRONMENT_NAMES)));
  const std::string text = wayland::keymapText();
  return std::unique_ptr<xkb_keymap, XkbKeymapDeleter>(xkb_keymap_new_from_string(
      context.get(), text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

struct Typed {
  QString symbol;
  QStringList modifiers;  // active while the key is down
  xkb_mod_mask_t depressed = 0;
};

// What a program reads when `chord` is typed on `keymap`.
Typed type(xkb_keymap* keymap, const wayland::KeyChord& chord) {
  std::unique_ptr<xkb_state, XkbStateDeleter> state(xkb_state_new(keymap));
  for (const std::uint32_t key : chord.modifierKeys) {
    xkb_state_update_key(state.get(), key + kXkbOffset, XKB_KEY_DOWN);
  }
  Typed typed;
  char name[64] = {};
  xkb_keysym_get_name(xkb_state_key_get_one_sym(state.get(), chord.key + kXkbOffset), name,
                      sizeof name);
  typed.symbol = QString::fromLatin1(name);
  for (const char* modifier : {XKB_MOD_NAME_CTRL, XKB_MOD_NAME_SHIFT, XKB_MOD_NAME_ALT}) {
    if (xkb_state_mod_name_is_active(state.get(), modifier, XKB_STATE_MODS_EFFECTIVE) > 0) {
      typed.modifiers << QString::fromLatin1(modifier);
    }
  }
  typed.depressed = xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_DEPRESSED);
  return typed;
}

}  // namespace

class WaylandKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void typesWhatTheStrokeNames_data();
  void typesWhatTheStrokeNames();
  void everyNamedKeyIsTypedOrRefused();
  void refusesKeysItHasNot_data();
  void refusesKeysItHasNot();
  void servesTextByMimeType_data();
  void servesTextByMimeType();
};

void WaylandKeyboardTest::typesWhatTheStrokeNames_data() {
  QTest::addColumn<QString>("notation");
  QTest::addColumn<QString>("symbol");
  QTest::addColumn<QStringList>("modifiers");
  const QStringList none;
  // Every paste key Copy all offers, and Enter after it.
  for (const PasteKeysRow& row : pasteKeysRows()) {
    const KeyStroke stroke = parseKeystrokes(QLatin1String(row.notation)).front();
    QStringList modifiers;
    if (stroke.modifiers & KeyStroke::kCtrl) modifiers << QStringLiteral("Control");
    if (stroke.modifiers & KeyStroke::kShift) modifiers << QStringLiteral("Shift");
    const QString symbol = stroke.key == NamedKey::kInsert          ? QStringLiteral("Insert")
                           : (stroke.modifiers & KeyStroke::kShift) ? QStringLiteral("V")
                                                                    : QStringLiteral("v");
    QTest::addRow("%s", row.setting) << QString::fromLatin1(row.notation) << symbol << modifiers;
  }
  QTest::newRow("Enter") << "{ENTER}"
                         << "Return" << none;
  QTest::newRow("Alt+F") << "%f"
                         << "f" << QStringList{"Mod1"};
  QTest::newRow("capital letter: Shift") << "Q"
                                         << "Q" << QStringList{"Shift"};
  QTest::newRow("digit") << "7"
                         << "7" << none;
  QTest::newRow("Ctrl+Alt+Delete") << "^%{DEL}"
                                   << "Delete" << QStringList{"Control", "Mod1"};
  QTest::newRow("line break typed as Enter") << "\n"
                                             << "Return" << none;
  QTest::newRow("F16") << "{F16}"
                       << "F16" << none;
}

void WaylandKeyboardTest::typesWhatTheStrokeNames() {
  QFETCH(QString, notation);
  QFETCH(QString, symbol);
  QFETCH(QStringList, modifiers);
  const auto keymap = compiledKeymap();
  QVERIFY2(keymap, "the keymap does not compile");
  const KeyStrokes strokes = parseKeystrokes(notation);
  QCOMPARE(strokes.size(), std::size_t{1});
  const auto chord = wayland::chordFor(strokes.front());
  QVERIFY(chord);
  const Typed typed = type(keymap.get(), *chord);
  QCOMPARE(typed.symbol, symbol);
  QCOMPARE(typed.modifiers, modifiers);
  // The state the keyboard sends beside the keys is the keymap's own.
  QCOMPARE(typed.depressed, chord->modifierMask);
}

// The one table of key names grows; each key in it either types its own
// symbol on this keyboard or is refused, never another key.
void WaylandKeyboardTest::everyNamedKeyIsTypedOrRefused() {
  const auto keymap = compiledKeymap();
  QVERIFY(keymap);
  int typedKeys = 0;
  for (const KeyNameRow& row : keyNameRows()) {
    const auto chord = wayland::chordFor(KeyStroke{0, row.key, 0});
    if (!chord) continue;
    QCOMPARE(type(keymap.get(), *chord).symbol, QLatin1String(row.keySymbol));
    ++typedKeys;
  }
  QVERIFY(typedKeys >= 30);
}

void WaylandKeyboardTest::refusesKeysItHasNot_data() {
  QTest::addColumn<QString>("notation");
  QTest::newRow("letter beyond ASCII") << QStringLiteral("é");
  QTest::newRow("punctuation") << "{+}";
  QTest::newRow("lock key, which would stay locked") << "{CAPSLOCK}";
  QTest::newRow("key beyond the keymap's codes") << "{CLEAR}";
}

void WaylandKeyboardTest::refusesKeysItHasNot() {
  QFETCH(QString, notation);
  QVERIFY(!wayland::chordFor(parseKeystrokes(notation).front()));
}

void WaylandKeyboardTest::servesTextByMimeType_data() {
  QTest::addColumn<QString>("mimeType");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("served");
  const QByteArray utf8 = QStringLiteral("Größe\t€\r\n").toUtf8();
  QTest::newRow("Wayland's UTF-8 text") << "text/plain;charset=utf-8" << utf8 << true;
  QTest::newRow("plain text") << "text/plain" << utf8 << true;
  QTest::newRow("X's UTF8_STRING") << "UTF8_STRING" << utf8 << true;
  QTest::newRow("X's STRING: Latin-1, the euro unknown") << "STRING"
                                                         << QByteArray(
                                                                "Gr\xf6\xdf"
                                                                "e\t?\r\n")
                                                         << true;
  QTest::newRow("rich text: not served") << "text/html" << QByteArray() << false;
  QTest::newRow("empty type") << "" << QByteArray() << false;
}

void WaylandKeyboardTest::servesTextByMimeType() {
  QFETCH(QString, mimeType);
  QFETCH(QByteArray, bytes);
  QFETCH(bool, served);
  const auto answer =
      wayland::textForMimeType(mimeType.toStdString(), QStringLiteral("Größe\t€\r\n"));
  QCOMPARE(answer.has_value(), served);
  if (served) QCOMPARE(QByteArray::fromStdString(*answer), bytes);
}

QTEST_APPLESS_MAIN(WaylandKeyboardTest)
#include "wayland_keyboard_test.moc"
