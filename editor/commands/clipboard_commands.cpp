#include "commands/clipboard_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>

#include "body_text.h"
#include "commands/command_context.h"
#include "form1_ui.h"

namespace clipcase {

namespace {

// The selection as plain text, its line breaks as LF, the way the box's own
// copying gives it.
QString selectedText(const QPlainTextEdit& body) {
  return typedSelection(body);
}

}  // namespace

void putOnClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

void cutText(CommandContext& context, CommandOrigin) {
  QPlainTextEdit* body = context.ui.bodyBox;
  putOnClipboard(selectedText(*body));
  body->insertPlainText(QString());  // replaces the selection, if any, with nothing
}

void copyText(CommandContext& context, CommandOrigin) {
  putOnClipboard(selectedText(*context.ui.bodyBox));
}

void pasteText(CommandContext& context, CommandOrigin) {
  context.ui.bodyBox->insertPlainText(QGuiApplication::clipboard()->text());
}

}  // namespace clipcase
