// A problem of an export or an import as one line of text.
#include "tessel_convert/convert.h"

namespace tessel_convert {

std::string Problem::Message() const {
  std::string message = file;
  const auto part = [&](const std::string& text) {
    if (text.empty()) return;
    if (!message.empty()) message += ", ";
    message += text;
  };
  part(record);
  if (!field.empty()) part("field \"" + field + "\"");
  return message.empty() ? reason : message + ": " + reason;
}

}  // namespace tessel_convert
