// The shell's words: splitting a line into tokens, reading a token as a typed
// value, and printing a value in the same typed form.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tessel32/field_value.h"

namespace tessel {

// A line the shell cannot read (an unclosed quote, a bad escape, a bad value).
class SyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One blank-separated word; `quoted` holds the text of a "..." part, after
// `prefix` (empty for a plain "...", "text:" for text:"...").
struct Token {
  std::string prefix;
  std::optional<std::string> quoted;
};

// Splits `line` at blanks and tabs.  Throws SyntaxError.
std::vector<Token> Tokenize(std::string_view line);

// The value a token stands for:
//   "..." or text:"..."    a text, with the escapes \\ \" \r \n \t \xHH
//   empty                  the empty value
//   int16:N int32:N byte:N single:X double:X currency:X date:X
//   a whole number         Integer if it fits 16 bits, else Long, else Double
//   a number with . or E   Double
//   any other word         a text
// Throws SyntaxError for a typed value that does not parse.
tessel32::FieldValue ParseValue(const Token& token);

// A token taken as written (a file name, an operator word): its quoted text
// or its word.  Throws SyntaxError for a quoted text with a prefix other
// than text:.
std::string TokenText(const Token& token);

// The typed form of a value: int16:-1, text:"Clipling", double:1.5, empty.
std::string FormatValue(const tessel32::FieldValue& value);

// `text` between quotes with the shell's escapes; bytes below 32 or above 126
// as \xHH.
std::string QuoteText(std::string_view text);

}  // namespace tessel
