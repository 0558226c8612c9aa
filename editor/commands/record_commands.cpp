#include "commands/record_commands.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

#include "commands/command_context.h"
#include "dialogs/uncaught_error.h"
#include "record/record_view.h"
#include "tessel32/store_error.h"

namespace clipcase {

using tessel32::ITessel32;

namespace {

// Saves the record shown and refreshes the status bar; then, unless
// `blockedBy` (BOF or EOF) says there is nowhere to go, moves and shows the
// record moved to.  Returns whether it moved; a save the user called off
// ends it where it is.
bool moveAndShow(CommandContext& context, const std::function<void(ITessel32&)>& move,
                 int16_t (ITessel32::*blockedBy)() const) {
  if (!context.storeOpen()) return false;
  if (!saveShownRecord(context)) return false;
  RecordView& view = context.view;
  if (blockedBy != nullptr && (context.store().*blockedBy)() == -1) return false;
  move(context.store());
  view.Showfields();
  view.UpdateFlags();
  return true;
}

// What New tells the user when another program holds the file's append
// lock past the store's patience: an import under way (the store says so),
// or some other program appending.
const QString kImportUnderWay = QStringLiteral(
    "Another program is importing records into the library, so no record was added. Try New "
    "again when the import is done.");
const QString kAppendUnderWay = QStringLiteral(
    "Another program is adding records to the library, so no record was added. Try New again "
    "in a moment.");

// The store's busy file: error 70 with its own text (a file the system
// refuses is 70 too, from the library's name).
bool isBusyFile(const tessel32::StoreError& error) {
  return error.number() == tessel32::err::kPermissionDenied &&
         error.source() == tessel32::kTesselSource &&
         error.description().starts_with("The file is busy");
}

}  // namespace

bool saveShownRecord(CommandContext& context) {
  if (!context.view.Savefields()) return false;
  context.view.UpdateFlags();
  return true;
}

void newRecord(CommandContext& context, CommandOrigin) {
  if (!context.storeOpen()) return;
  RecordView& view = context.view;
  if (!view.Savefields()) return;
  view.UpdateFlags();
  try {
    context.store().AddNew();
  } catch (const tessel32::StoreError& error) {
    if (!isBusyFile(error)) throw;
    const bool importing = error.description().find("importing") != std::string::npos;
    context.message(importing ? kImportUnderWay : kAppendUnderWay, MessageBox::kExclamation);
    return;
  }
  view.showBlankRecord();
  // The status bar tells the record just appended and the new count.
  view.UpdateFlags();
  view.nameBox()->setFocus();
}

void saveRecord(CommandContext& context, CommandOrigin) {
  if (!context.storeOpen()) return;
  RecordView& view = context.view;
  if (!view.Savefields()) return;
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

void moveToRecord(CommandContext& context, int32_t record) {
  const auto goTo = [record](ITessel32& store) { store.Record(record); };
  if (moveAndShow(context, goTo, nullptr)) context.view.bodyBox()->setFocus();
}

bool saveBeforeClosing(CommandContext& context) {
  RecordView& view = context.view;
  // Whether to close although the record on screen could not be saved.
  const auto closeAnyway = [&context](const QString& error) {
    return context.message(error + QStringLiteral("\n\nThe record on screen could not be saved. "
                                                  "Close anyway and lose what was typed into it?"),
                           MessageBox::kYesNo | MessageBox::kExclamation |
                               MessageBox::kDefaultButton2) == MessageBox::kYes;
  };
  try {
    // Called off: the window stays open with the text as typed.
    if (!view.Savefields()) return false;
  } catch (const tessel32::StoreError& error) {
    if (!closeAnyway(
            uncaughtErrorText(error.number(), QString::fromStdString(error.description()))))
      return false;
  } catch (const std::exception& error) {
    // Out of memory, say: closing is asked the same way, never left to Qt.
    if (!closeAnyway(uncaughtErrorText(error))) return false;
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
