// The setting [Editor] Language: the language a record is coloured in when
// neither its name nor its first line names one.  A language's name as
// lang.map knows it ("vbscript", "python", "py") or "none" for plain text;
// "vbscript" until the user chooses, the language of the program's own
// paste target, a Visual Basic code window.
#pragma once

#include <QString>

namespace clipcase {

inline constexpr const char* kBuiltInDefaultLanguage = "vbscript";

QString readDefaultLanguage();
// False when the settings could not be written (the choice holds for this
// run).
bool writeDefaultLanguage(const QString& language);

}  // namespace clipcase
