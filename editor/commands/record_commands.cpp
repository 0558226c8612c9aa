#include "commands/record_commands.h"

#include <QLineEdit>

#include "commands/command_context.h"
#include "commands/uncaught_error.h"
#include "record/record_view.h"
#include "tessel32/store_error.h"

namespace clipcase {

using tessel32::ITessel32;

namespace {

// Saves the record shown and refreshes the status bar; then, unless
// `blockedBy` (BOF or EOF) says there is nowhere to go, moves and shows the
// record moved to.
void moveAndShow(CommandContext& context, void (ITessel32::*move)(),
                 int16_t (ITessel32::*blockedBy)() const) {
  if (!context.storeOpen()) return;
  saveShownRecord(context);
  RecordView& view = context.view;
  if (blockedBy != nullptr && (context.store().*blockedBy)() == -1) return;
  (context.store().*move)();
  view.Showfields();
  view.UpdateFlags();
}

}  // namespace

void saveShownRecord(CommandContext& context) {
  context.view.Savefields();
  context.view.UpdateFlags();
}

void newRecord(CommandContext& context, CommandOrigin) {
  if (!context.storeOpen()) return;
  RecordView& view = context.view;
  view.Savefields();
  view.UpdateFlags();
  context.store().AddNew();
  // The status bar keeps describing the record before the append until the
  // next command refreshes it.
  view.showBlankRecord();
  view.nameBox()->setFocus();
}

void saveRecord(CommandContext& context, CommandOrigin) {
  if (!context.storeOpen()) return;
  RecordView& view = context.view;
  view.Savefields();
  view.UpdateFlags();
  // The user goes on where they were in the text they just saved.
  view.reloadKeepingPlace();
}

void moveFirst(CommandContext& context, CommandOrigin) {
  moveAndShow(context, &ITessel32::MoveFirst, nullptr);
}

void movePrevious(CommandContext& context, CommandOrigin) {
  moveAndShow(context, &ITessel32::MovePrevious, &ITessel32::BOF);
}

void moveNext(CommandContext& context, CommandOrigin) {
  moveAndShow(context, &ITessel32::MoveNext, &ITessel32::EOF_);
}

void moveLast(CommandContext& context, CommandOrigin) {
  moveAndShow(context, &ITessel32::MoveLast, &ITessel32::EOF_);
}

bool saveBeforeClosing(CommandContext& context) {
  RecordView& view = context.view;
  try {
    view.Savefields();
  } catch (const tessel32::StoreError& error) {
    const int answer = context.message(
        uncaughtErrorText(error.number(), QString::fromStdString(error.description())) +
            QStringLiteral("\n\nThe record on screen could not be saved. "
                           "Close anyway and lose what was typed into it?"),
        MessageBox::kYesNo | MessageBox::kExclamation | MessageBox::kDefaultButton2);
    if (answer != MessageBox::kYes) return false;
  }
  view.UpdateFlags();
  return true;
}

void showFirstRecord(CommandContext& context) {
  RecordView& view = context.view;
  context.store().MoveFirst();
  view.Showfields();
  view.UpdateFlags();
  moveFirst(context, CommandOrigin::kMenu);
  view.Showfields();
  view.UpdateFlags();
}

}  // namespace clipcase
