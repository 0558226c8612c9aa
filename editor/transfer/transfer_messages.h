// What the user reads when an import or an export stops: the conversion's
// problem (the file, the line or record, the field) told in plain words.
// The JSON reader's own wording ("syntax error while parsing value -
// invalid literal; last read: 'N'") becomes what was expected where and
// what the file has there instead.
#pragma once

#include <QString>
#include <string>

#include "tessel_convert/convert.h"

namespace clipcase {

QString problemText(const tessel_convert::Problem& problem);

// The reason of a problem alone, plain: the JSON reader's messages
// rewritten, every other reason as it is.
std::string plainReason(const std::string& reason);

}  // namespace clipcase
