/*
 * Turns shell lines into tokens, tokens into typed store values, and values back into the same
 * typed form. Tokenize scans blanks, collecting a bare prefix and then an optional quoted part
 * read by ReadQuoted; QuoteText writes the same escapes back. ParseValue picks a kind from an
 * explicit type prefix, then from the shape of a number, and otherwise falls back to text. Single,
 * double, currency and date conversions go through a text value's own conversions, and any
 * StoreError they raise is rethrown as a SyntaxError. FormatValue prints the kind name, a colon
 * and the value.
 */
#include "arguments.h"

#include <charconv>
#include <cstdint>

#include "tessel32/store_error.h"

namespace tessel {

using tessel32::FieldValue;

namespace {

// Only space and tab separate tokens, so any other control character, such as '\r', stays inside a
// word.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Returns the digit's value from 0 to 15, or -1 for anything else, which ReadQuoted reports as a
// bad \x escape.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a "..." text starting at line[*i] (the opening quote).
std::string ReadQuoted(std::string_view line, size_t* i) {
  std::string text;
  // On return *i points just past the closing quote, so Tokenize can check what follows it.
  for (++*i; *i < line.size(); ++*i) {
    const char c = line[*i];
    if (c == '"') {
      ++*i;
      return text;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    // A backslash as the line's last character leaves the loop and is reported as an unclosed
    // quote.
    if (++*i == line.size()) break;
    switch (line[*i]) {
      case '\\':
        text += '\\';
        break;
      case '"':
        text += '"';
        break;
      case 'r':
        text += '\r';
        break;
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'x': {
        // Both digits must be present. "\x41" adds 4*16+1 = 65, then the two digits are skipped. A
        // line ending in "\x4" gives lo = -1 and throws.
        const int hi = *i + 1 < line.size() ? HexDigit(line[*i + 1]) : -1;
        const int lo = *i + 2 < line.size() ? HexDigit(line[*i + 2]) : -1;
        if (hi < 0 || lo < 0) throw SyntaxError("bad \\x escape: it takes two hex digits");
        text += static_cast<char>(hi * 16 + lo);
        *i += 2;
        break;
      }
      default:
        throw SyntaxError(std::string("unknown escape \\") + line[*i]);
    }
  }
  // Reached when the line ends before any closing quote.
  throw SyntaxError("unclosed quote");
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  // from_chars does not accept a leading '+', so it is dropped here and "+5" parses as 5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The text must be used up and fit T. "70000" as int16_t is out of range, and "12x" stops early,
  // so both give nullopt. An empty text or a bare "+" also gives nullopt.
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// An optional sign followed by at least one digit. A lone "-" or "+" is not a number.
bool IsWholeNumber(std::string_view word) {
  size_t i = !word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0;
  if (i == word.size()) return false;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
  }
  return true;
}

// Accepts forms like "1.5", ".5", "5." and "-2e3": at least one digit before or after the point,
// and an exponent must carry digits. "e5" and "1e" fail, and "1.2.3" fails because characters
// remain.
bool IsRealNumber(std::string_view word) {
  size_t i = !word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0;
  size_t digits = 0;
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) ++digits;
  if (i < word.size() && word[i] == '.') {
    for (++i; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) ++i;
    const size_t start = i;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
    }
    if (i == start) return false;
  }
  return i == word.size();
}

// Converts through the store's own conversions; a failure is a syntax error here.
template <typename F>
auto Convert(std::string_view what, F convert) {
  // Returns whatever the lambda returns, so callers get the float, double or scaled currency the
  // conversion produces.
  try {
    return convert();
  } catch (const tessel32::StoreError& e) {
    throw SyntaxError(std::string("bad ") + std::string(what) + ": " + e.description());
  }
}

// Whole types are parsed exactly here. One that fails falls through to the final throw, so
// "int16:40000" gives "bad value int16:40000".
FieldValue ParseTyped(std::string_view type, std::string_view text) {
  const std::string t(text);
  const std::string what = std::string(type) + ":" + t;
  if (type == "int16") {
    if (auto v = ParseWhole<int16_t>(text)) return FieldValue::Int16(*v);
  } else if (type == "int32") {
    if (auto v = ParseWhole<int32_t>(text)) return FieldValue::Int32(*v);
  } else if (type == "byte") {
    if (auto v = ParseWhole<uint8_t>(text)) return FieldValue::Byte(*v);
  } else if (type == "single") {
    return FieldValue::Single(Convert(what, [&] { return FieldValue::Text(t).ToSingle(); }));
  } else if (type == "double") {
    return FieldValue::Double(Convert(what, [&] { return FieldValue::Text(t).ToDouble(); }));
  } else if (type == "currency") {
    return FieldValue::CurrencyScaled(
        Convert(what, [&] { return FieldValue::Text(t).ToCurrencyScaled(); }));
  } else if (type == "date") {
    // The day number; a date text would be ambiguous next to it.
    const double day = Convert(what, [&] { return FieldValue::Text(t).ToDouble(); });
    return FieldValue::Date(day);
  }
  throw SyntaxError("bad value " + what);
}

}  // namespace

// A token is a run of non-blank characters up to an opening quote, then the quoted text, so
// text:"a b" is one token with the prefix "text:". A blank or empty line yields no tokens.
std::vector<Token> Tokenize(std::string_view line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) return tokens;
    Token token;
    while (i < line.size() && !IsBlank(line[i]) && line[i] != '"') token.prefix += line[i++];
    if (i < line.size() && line[i] == '"') {
      token.quoted = ReadQuoted(line, &i);
      // A closing quote must be followed by a blank or the line's end; "a"b is rejected.
      if (i < line.size() && !IsBlank(line[i])) throw SyntaxError("text after a closing quote");
    }
    tokens.push_back(std::move(token));
  }
}

// Order decides the kind. "40000" fails int16 and fits int32, so it becomes Int32; "3000000000"
// overflows both and becomes a Double. An unknown prefix, as in "foo:1", leaves a text.
FieldValue ParseValue(const Token& token) {
  if (token.quoted) {
    if (token.prefix.empty() || token.prefix == "text:") return FieldValue::Text(*token.quoted);
    throw SyntaxError("a quoted text takes no prefix but text:");
  }
  const std::string& word = token.prefix;
  // Only the bare word means empty; a quoted "empty" is a text.
  if (word == "empty") return {};
  if (const size_t colon = word.find(':'); colon != std::string::npos) {
    const std::string_view type(word.data(), colon);
    if (type == "int16" || type == "int32" || type == "byte" || type == "single" ||
        type == "double" || type == "currency" || type == "date") {
      return ParseTyped(type, std::string_view(word).substr(colon + 1));
    }
  }
  if (IsWholeNumber(word)) {
    if (auto v = ParseWhole<int16_t>(word)) return FieldValue::Int16(*v);
    if (auto v = ParseWhole<int32_t>(word)) return FieldValue::Int32(*v);
    return FieldValue::Double(Convert(word, [&] { return FieldValue::Text(word).ToDouble(); }));
  }
  if (IsRealNumber(word)) {
    return FieldValue::Double(Convert(word, [&] { return FieldValue::Text(word).ToDouble(); }));
  }
  return FieldValue::Text(word);
}

// Unlike ParseValue, a bare word comes back as written, so "12" stays the text "12".
std::string TokenText(const Token& token) {
  if (!token.quoted) return token.prefix;
  if (!token.prefix.empty() && token.prefix != "text:") {
    throw SyntaxError("a quoted text takes no prefix but text:");
  }
  return *token.quoted;
}

// Produces the escapes ReadQuoted reads, so a printed text can be typed back as a token.
std::string QuoteText(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Bytes of 128 and above, such as UTF-8 parts, are escaped too: byte 0xC3 prints as \xC3.
        if (c < 32 || c > 126) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

// Texts go through QuoteText, so blanks and quotes survive being read back by Tokenize. The empty
// value prints just its kind name.
std::string FormatValue(const FieldValue& value) {
  using tessel32::FieldKind;
  const std::string kind = tessel32::KindName(value.kind());
  switch (value.kind()) {
    case FieldKind::Empty:
      return kind;
    case FieldKind::Text:
      return kind + ":" + QuoteText(value.ToText());
    case FieldKind::Date:
      // The day number, which also prints for dates outside the calendar's range.
      return kind + ":" + FieldValue::Double(value.ToDouble()).ToText();
    default:
      return kind + ":" + value.ToText();
  }
}

}  // namespace tessel
