#include "record/body_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace clipcase {

namespace {

// A document keeps its line breaks as paragraph (or line) separators.
QString withLineFeeds(QString text) {
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

}  // namespace

QString typedText(const QPlainTextEdit& box) {
  return withLineFeeds(box.document()->toRawText());
}

QString typedSelection(const QPlainTextEdit& box) {
  return withLineFeeds(box.textCursor().selectedText());
}

}  // namespace clipcase
