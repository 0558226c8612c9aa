/*
 * Translates the keystroke notation into a list of strokes with a small recursive-descent parser.
 * The parser walks the text as code points and keeps one position and one growing stroke list.
 * parseItems loops over items and stops at a closing parenthesis or at the end of the text.
 * parseItem gathers modifiers and dispatches on the next character, so a group's modifiers are
 * handed down and or-ed into every stroke inside it. Braced items become a named key or a literal
 * character, repeated a given number of times. Any malformed text throws KeystrokeNotationError
 * naming the text and the problem, and then no strokes are returned.
 */
#include "copyall/keystroke_notation.h"

#include <QList>
#include <algorithm>

#include "platform/key_names.h"

namespace clipcase {

namespace {

[[noreturn]] void malformed(const QString& notation, const char* what) {
  throw KeystrokeNotationError("keystrokes \"" + notation.toStdString() + "\": " + what);
}

// A recursive descent over the notation's characters, appending strokes.
class Parser {
 public:
  // The text is held as UCS-4, so a character outside the Basic Multilingual Plane counts as one
  // key and pos_ counts code points. notation_ refers to the caller's string, which stays valid
  // because the parser lives only within parseKeystrokes.
  explicit Parser(const QString& notation) : notation_(notation), text_(notation.toUcs4()) {}

  KeyStrokes run() {
    // The top level is no group, so a stray ')' throws there, and an unclosed '(' throws at the
    // end of its own group.
    parseItems(0, false);
    return std::move(strokes_);
  }

 private:
  bool atEnd() const { return pos_ >= text_.size(); }
  char32_t peek() const { return static_cast<char32_t>(text_[pos_]); }

  static unsigned modifierOf(char32_t c) {
    switch (c) {
      case U'+':
        return KeyStroke::kShift;
      case U'^':
        return KeyStroke::kCtrl;
      case U'%':
        return KeyStroke::kAlt;
      default:
        return 0;
    }
  }

  // Items up to the end of the text, or up to and including the ')' that
  // closes a group.
  void parseItems(unsigned held, bool inGroup) {
    while (!atEnd()) {
      if (peek() == U')') {
        if (!inGroup) malformed(notation_, "')' without '('");
        ++pos_;
        return;
      }
      parseItem(held);
    }
    if (inGroup) malformed(notation_, "'(' without ')'");
  }

  void parseItem(unsigned held) {
    unsigned modifiers = held;
    while (!atEnd() && modifierOf(peek()) != 0) modifiers |= modifierOf(text_[pos_++]);
    if (atEnd()) malformed(notation_, "a modifier with no key after it");
    const char32_t c = text_[pos_];
    switch (c) {
      case U'(':
        ++pos_;
        // "()" and "^()" are refused; a group must hold at least one item.
        if (!atEnd() && peek() == U')') malformed(notation_, "an empty group");
        // The group's items start from these modifiers, so in "^(+a b)" 'a' gets Ctrl and Shift
        // and 'b' gets Ctrl alone.
        parseItems(modifiers, true);
        return;
      case U'{':
        parseBraced(modifiers);
        return;
      case U'~':
        ++pos_;
        strokes_.push_back({modifiers, NamedKey::kEnter, 0});
        return;
      // parseItems stops at a ')' before calling here, so a ')' can only be reached after
      // modifiers, as in "^)".
      case U')':
        malformed(notation_, "a modifier with no key after it");
      case U'}':
        malformed(notation_, "'}' without '{'");
      default:
        ++pos_;
        strokes_.push_back({modifiers, NamedKey::kNone, c});
    }
  }

  // "{NAME}", "{NAME n}", "{c}", "{c n}", and "{}}" for the closing brace.
  void parseBraced(unsigned modifiers) {
    ++pos_;  // '{'
    qsizetype end = pos_;
    // The first character inside may itself be a closing brace: "{}}".
    if (end < text_.size() && text_[end] == U'}') ++end;
    while (end < text_.size() && text_[end] != U'}') ++end;
    if (end >= text_.size()) malformed(notation_, "'{' without '}'");
    const QList<uint> content = text_.mid(pos_, end - pos_);
    pos_ = end + 1;
    if (content.isEmpty()) malformed(notation_, "an empty key name");

    QList<uint> name = content;
    int count = 1;
    // Only a blank after the first character starts a count. "{LEFT 3}" gives name LEFT and count
    // 3. "{ }" is a blank at 0, so it means the space character. "{ 3}" keeps " 3" as a name and
    // fails as an unknown key.
    const qsizetype blank = content.lastIndexOf(U' ');
    if (blank > 0) {
      bool ok = false;
      count = toQString(content.mid(blank + 1)).toInt(&ok);
      // toInt alone would accept a sign, so the digit check refuses "{a -1}" and "{a +2}". "{a 0}"
      // passes and adds no stroke.
      const bool digitsOnly = std::all_of(content.begin() + blank + 1, content.end(),
                                          [](uint c) { return c >= U'0' && c <= U'9'; });
      if (!ok || !digitsOnly) malformed(notation_, "a repeat count that is no number");
      // A number too large for an int already fails toInt and is reported as no number; 1001 is
      // refused here.
      if (count > kMaxKeyRepeat) malformed(notation_, "a repeat count that is too large");
      name = content.mid(0, blank);
    }
    KeyStroke stroke{modifiers, NamedKey::kNone, 0};
    // A single code point is the character itself, so "{+}" is a literal plus and "{a}" is 'a';
    // longer names go to the name lookup.
    if (name.size() == 1) {
      stroke.character = static_cast<char32_t>(name[0]);
    } else {
      stroke.key = namedKey(toQString(name));
    }
    strokes_.insert(strokes_.end(), static_cast<size_t>(count), stroke);
  }

  NamedKey namedKey(const QString& name) const {
    const NamedKey key = keyForNotationName(name);
    if (key == NamedKey::kNone) malformed(notation_, "an unknown key name");
    return key;
  }

  static QString toQString(const QList<uint>& characters) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                             characters.size());
  }

  const QString& notation_;
  const QList<uint> text_;
  qsizetype pos_ = 0;
  KeyStrokes strokes_;
};

}  // namespace

KeyStrokes parseKeystrokes(const QString& notation) {
  return Parser(notation).run();
}

}  // namespace clipcase
