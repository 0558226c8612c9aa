/*
 * Rewrites the JSON reader's error reasons as plain sentences and leaves every other reason
 * untouched. plainReason checks for the reader's prefix, keeps the column and cuts the message
 * down to its syntax detail. syntaxWords splits that detail into what was found and what was
 * expected, and translates each through the phrase tables below. Tokens and messages that no table
 * knows pass through in the reader's own words. problemText copies a problem with its reason
 * rewritten and formats it through Problem::Message.
 */
#include "transfer/transfer_messages.h"

#include <cctype>
#include <string_view>

namespace clipcase {

namespace {

// The JSON reader reports "malformed JSON: parse error at line L, column C:
// syntax error while parsing CONTEXT - WHAT[; expected TOKEN]", where WHAT
// is "unexpected TOKEN" or a lexer message with "; last read: 'TEXT'".
constexpr std::string_view kMalformed = "malformed JSON: ";

// One reader wording and its plain counterpart. kExpected and kFound are matched on the whole
// token, kLexer on how the message begins.
struct Phrase {
  std::string_view reader;
  std::string_view plain;
};

// What the reader expected, in the reader's words and in the user's.
constexpr Phrase kExpected[] = {
    {"'[', '{', or a literal",
     "a value (a text in double quotes, a number, true, false, null, a list in [ ] or an object "
     "in { })"},
    {"string literal", "a field name in double quotes"},
    {"':'", "a colon (:) after the field name"},
    {"']'", "a comma (,) or the closing bracket (]) of the list"},
    {"'}'", "a comma (,) or the closing brace (}) of the object"},
    {"end of input", "nothing after the document's last closing brace"},
};

// What the reader found, as its token names spell it.
constexpr Phrase kFound[] = {
    {"end of input", "the file ends there"}, {"string literal", "there is a text in quotes"},
    {"number literal", "there is a number"}, {"true literal", "there is true"},
    {"false literal", "there is false"},     {"null literal", "there is null"},
};

// The lexer's messages, by how they begin.
constexpr Phrase kLexer[] = {
    {"invalid literal",
     "is no value (true, false and null are written in small letters, and a text goes in double "
     "quotes)"},
    {"invalid string: missing closing quote", "a text in quotes has no closing quote"},
    {"invalid string: control character",
     "a text in quotes holds a line break, a tab or another control character, which JSON writes "
     "as \\n, \\t or \\u0000 to \\u001F"},
    {"invalid string: ill-formed UTF-8",
     "there is a byte that is not UTF-8 (save the file as UTF-8)"},
    {"invalid string: forbidden character after backslash",
     "a backslash in a text is followed by a letter JSON does not allow there"},
    {"invalid string: '\\u' must be followed by 4 hex digits",
     "\\u in a text is not followed by four hexadecimal digits"},
    {"invalid string: surrogate", "a \\u escape holds half of a character pair without the other"},
    {"invalid number", "a number is not written as JSON writes numbers"},
};

std::string_view after(std::string_view text, std::string_view marker) {
  const size_t at = text.find(marker);
  return at == std::string_view::npos ? std::string_view() : text.substr(at + marker.size());
}

// Exact match only: a token that is not in kExpected comes back unchanged.
std::string expectedWords(std::string_view token) {
  for (const Phrase& p : kExpected) {
    if (token == p.reader) return std::string(p.plain);
  }
  return std::string(token);
}

std::string foundWords(std::string_view token) {
  for (const Phrase& p : kFound) {
    if (token == p.reader) return std::string(p.plain);
  }
  // A single character in quotes: '}' or ','.
  if (token.size() >= 2 && token.front() == '\'' && token.back() == '\'') {
    // For example, "'}'" becomes: there is "}".
    return "there is \"" + std::string(token.substr(1, token.size() - 2)) + "\"";
  }
  return "there is " + std::string(token);
}

std::string lexerWords(std::string_view message, std::string_view lastRead) {
  for (const Phrase& p : kLexer) {
    if (!message.starts_with(p.reader)) continue;
    // The reader's message alone cannot name the bad word, so it is taken from the last-read text.
    // For "[Nul" the trailing run of letters and digits is "Nul", giving: "Nul" is no value (…).
    if (p.reader == "invalid literal") {
      // The reader's last read may begin before the word: only the word.
      size_t start = lastRead.size();
      while (start > 0 && std::isalnum(static_cast<unsigned char>(lastRead[start - 1]))) --start;
      // If the last-read text ends in a character that is not a letter or digit, start stays at
      // its size and the whole text is quoted instead.
      const std::string_view word = start < lastRead.size() ? lastRead.substr(start) : lastRead;
      return "\"" + std::string(word) + "\" " + std::string(p.plain);
    }
    return std::string(p.plain);
  }
  return std::string(message);
}

// The syntax error's WHAT and TOKEN parts, in plain words.
std::string syntaxWords(std::string_view detail) {
  std::string_view expected;
  std::string found;
  // The offset 14 is the length of "; last read: '". That marker is only present on lexer errors,
  // which are handled in this branch.
  if (const size_t lastRead = detail.find("; last read: '"); lastRead != std::string_view::npos) {
    std::string_view read = detail.substr(lastRead + 14);
    // rfind, so that a quote inside the last-read text does not cut it short. The offset 12 skips
    // "'; expected ".
    const size_t end = read.rfind("'; expected ");
    if (end != std::string_view::npos) {
      expected = read.substr(end + 12);
      read = read.substr(0, end);
    } else if (read.ends_with('\'')) {
      read.remove_suffix(1);
    }
    // The lexer's message is everything before "; last read".
    found = lexerWords(detail.substr(0, lastRead), read);
    if (expected.empty()) return found;
    // Here the found part comes first, because it names the bad text itself.
    return found + "; " + expectedWords(expected) + " was expected there";
  }
  // For example, "unexpected '}'; expected string literal" becomes: a field name in double quotes
  // was expected, but there is "}".
  const size_t end = detail.rfind("; expected ");
  if (end != std::string_view::npos) {
    expected = detail.substr(end + 11);
    detail = detail.substr(0, end);
  }
  if (detail.starts_with("unexpected ")) {
    found = foundWords(detail.substr(11));
  } else {
    found = std::string(detail);
  }
  if (expected.empty()) return found;
  return expectedWords(expected) + " was expected, but " + found;
}

}  // namespace

std::string plainReason(const std::string& reason) {
  const std::string_view text(reason);
  // Any reason without the reader's prefix is returned exactly as given.
  if (!text.starts_with(kMalformed)) return reason;
  std::string_view rest = text.substr(kMalformed.size());
  std::string where;
  // Only the column is carried into the sentence; the reader's line number is dropped here. When
  // the digits run to the end, find_first_not_of gives npos and substr keeps them all.
  if (const std::string_view column = after(rest, ", column "); !column.empty()) {
    const size_t digits = column.find_first_not_of("0123456789");
    where = " at column " + std::string(column.substr(0, digits));
  }
  const std::string_view syntax = after(rest, "syntax error ");
  if (syntax.empty()) {
    // Some other reader message: the part after the position, as it is.
    const std::string_view message = after(rest, ": ");
    return "this is not valid JSON" + where + ": " + std::string(message.empty() ? rest : message);
  }
  // The first "- " separates the reader's CONTEXT from WHAT. Without it, the whole syntax part is
  // translated.
  const std::string_view detail = after(syntax, "- ");
  return "this is not valid JSON" + where + ": " + syntaxWords(detail.empty() ? syntax : detail);
}

QString problemText(const tessel_convert::Problem& problem) {
  // The caller's problem is copied, not changed. Only the copy's reason is replaced.
  tessel_convert::Problem plain = problem;
  plain.reason = plainReason(problem.reason);
  return QString::fromStdString(plain.Message());
}

}  // namespace clipcase
