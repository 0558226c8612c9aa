#include "commands/find_commands.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "commands/command_context.h"
#include "record/body_text.h"
#include "record/record_view.h"
#include "search/form2.h"
#include "search/found_phrase.h"

namespace clipcase {

using tessel32::ITessel32;

namespace {

// The criteria the store searches with: those of the latest Search, if the
// dialog has been loaded.
std::optional<SearchCriteria> latestSearch(CommandContext& context) {
  if (Form2* loaded = context.loadedSearchDialog()) return loaded->lastSearch();
  return std::nullopt;
}

// After a find: "No matching records" when it found nothing, with the record
// and the boxes as they were; otherwise the record found, its status and the
// phrase marked in its body.
void presentOutcome(CommandContext& context) {
  if (context.store().NoMatch() == -1) {
    context.message(QStringLiteral("No matching records"));
    return;
  }
  context.view.Showfields();
  context.view.UpdateFlags();
  if (const std::optional<SearchCriteria> criteria = latestSearch(context)) {
    markFoundPhrase(context, *criteria);
  }
}

void findAgain(CommandContext& context, void (ITessel32::*find)()) {
  if (!context.storeOpen()) return;
  if (!context.view.Savefields()) return;
  // The message, if any, is shown while the hourglass is still on.
  HourglassPointer hourglass(context.window);
  (context.store().*find)();
  presentOutcome(context);
}

}  // namespace

void markFoundPhrase(CommandContext& context, const SearchCriteria& criteria) {
  QPlainTextEdit* body = context.view.bodyBox();
  const std::optional<TextSpan> span = foundPhrase(typedText(*body), criteria, context.store());
  if (!span) return;
  QTextCursor cursor = body->textCursor();
  cursor.setPosition(span->start);
  cursor.setPosition(span->start + span->length, QTextCursor::KeepAnchor);
  body->setTextCursor(cursor);
  body->ensureCursorVisible();
}

void findFirst(CommandContext& context, CommandOrigin) {
  if (!context.storeOpen()) return;
  if (!context.view.Savefields()) return;
  Form2& dialog = context.searchDialog();
  context.environment.dialogs->exec(dialog);
  dialog.rethrowSearchError();
  if (dialog.SearchCancelled()) {
    dialog.SearchCancelled(false);
    return;
  }
  presentOutcome(context);
}

void findNext(CommandContext& context, CommandOrigin) {
  findAgain(context, &ITessel32::FindNext);
}

void findPrevious(CommandContext& context, CommandOrigin) {
  findAgain(context, &ITessel32::FindPrevious);
}

}  // namespace clipcase
