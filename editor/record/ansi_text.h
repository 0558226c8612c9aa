// Texts between the boxes and the store.  The store keeps 8-bit Windows-1252
// text with CR LF line breaks; the boxes hold Unicode with LF.
#pragma once

#include <QString>
#include <string>

namespace clipcase {

// Windows-1252 bytes of `text`; a character the code page cannot hold
// becomes "?".
std::string toAnsi(const QString& text);
QString fromAnsi(const std::string& bytes);

// Line breaks of the body box as stored (CR LF) and as shown (LF).
QString bodyToStored(const QString& shown);
QString bodyToShown(const QString& stored);

// Characters of a body as the store counts them: a line break is two.
int storedLength(const QString& shown);

}  // namespace clipcase
