#include "commands/clipboard_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>

#include "commands/command_context.h"
#include "record/body_text.h"
#include "record/record_view.h"

namespace clipcase {

void putOnClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

void cutText(CommandContext& context, CommandOrigin) {
  QPlainTextEdit* body = context.view.bodyBox();
  putOnClipboard(typedSelection(*body));
  body->insertPlainText(QString());  // replaces the selection, if any, with nothing
}

void copyText(CommandContext& context, CommandOrigin) {
  putOnClipboard(typedSelection(*context.view.bodyBox()));
}

void pasteText(CommandContext& context, CommandOrigin) {
  context.view.bodyBox()->insertPlainText(QGuiApplication::clipboard()->text());
}

}  // namespace clipcase
