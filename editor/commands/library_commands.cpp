/*
 * Shows the library list and goes to the record chosen from it, marking a body-only phrase as Find
 * would.
 */
#include "commands/library_commands.h"

#include "commands/command_context.h"
#include "commands/find_commands.h"
#include "commands/record_commands.h"
#include "datafile/data_file_schema.h"

namespace clipcase {

void showLibraryList(CommandContext& context, CommandOrigin) {
  context.window.showLibraryList();
}

void openLibraryRecord(CommandContext& context, int32_t record, const QString& bodyPhrase) {
  moveToRecord(context, record);
  // Nothing is marked when no phrase was typed, or when the move stopped and a different record is
  // still shown.
  if (bodyPhrase.isEmpty() || context.store().Record() != record) return;
  markFoundPhrase(context,
                  SearchCriteria{QLatin1String(kBodyField), QStringLiteral("Has"), bodyPhrase});
}

}  // namespace clipcase
