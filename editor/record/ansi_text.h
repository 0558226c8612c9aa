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

// What a text field of `length` characters keeps of `bytes`: the first
// `length` of them (leading blanks count), trimmed of blanks at both ends.
std::string storedForm(std::string bytes, int length);

// What storing `text` (line breaks as stored) in a text field of `length`
// characters would change beyond the blanks the store trims: characters
// the code page cannot hold, which become "?", and characters past the
// field's end, which are cut.  Blanks that end the text are left out of
// the cut: the store drops them anyway.
struct TextLoss {
  int replaced = 0;
  int cut = 0;
  bool any() const { return replaced > 0 || cut > 0; }
};
TextLoss lossOnStoring(const QString& text, int length);

}  // namespace clipcase
