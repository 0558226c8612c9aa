// The body box's text as the user typed it.  QPlainTextEdit::toPlainText
// (and a selection's toPlainText) gives a blank for each non-breaking space,
// so a record would change by merely being shown and saved back, and a copy,
// a print or Copy all would not carry what the box shows.
#pragma once

#include <QString>

class QPlainTextEdit;

namespace clipcase {

// The whole text, line breaks as LF.
QString typedText(const QPlainTextEdit& box);
// The selected text, line breaks as LF; empty when nothing is selected.
QString typedSelection(const QPlainTextEdit& box);

}  // namespace clipcase
