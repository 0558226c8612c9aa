// A problem of an export or an import as one line of text.
#include <cstdio>

#include "tessel_convert/convert.h"

namespace tessel_convert {

namespace {

// `text` with its control characters spelt out: the names and texts of an
// input reach the terminal or a message box in a problem, and a raw escape
// sequence, carriage return or line break there would be acted on (a
// terminal's colours, a line written over) instead of shown.  The C1
// controls (U+0080 to U+009F) count too, in their UTF-8 form; every other
// byte stays as it is.
std::string ControlsEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (byte >= 0x20 && byte != 0x7F && !c1) {
      out += text[i];
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\n') {
      out += "\\n";
    } else {
      char spelt[8];
      std::snprintf(spelt, sizeof spelt, c1 ? "\\u%04X" : "\\x%02X",
                    c1 ? static_cast<unsigned>(static_cast<unsigned char>(text[++i])) : byte);
      out += spelt;
    }
  }
  return out;
}

}  // namespace

std::string Problem::Message() const {
  std::string message = file;
  const auto part = [&](const std::string& text) {
    if (text.empty()) return;
    if (!message.empty()) message += ", ";
    message += text;
  };
  part(record);
  if (!field.empty()) part("field \"" + field + "\"");
  return ControlsEscaped(message.empty() ? reason : message + ": " + reason);
}

}  // namespace tessel_convert
