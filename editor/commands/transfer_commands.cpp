/*
 * Import and Export each ask for files, save the shown record, then run the conversion inside a
 * progress dialog that can cancel it. An import refused only for a too long text or a character
 * outside Windows-1252 is offered a waiver. On yes, the matching option is turned on and the whole
 * import runs again from the start. A good import moves the store to the first record added and
 * reports counts in the status bar and, when texts were changed, in a message. Export asks before
 * replacing an existing file, except for a Markdown folder.
 */
#include "commands/transfer_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/grouped_number.h"
#include "commands/command_context.h"
#include "commands/record_commands.h"
#include "datafile/data_file.h"
#include "record/record_view.h"
#include "transfer/data_file_transfer.h"
#include "transfer/transfer_file_dialog.h"
#include "transfer/transfer_messages.h"
#include "transfer/transfer_progress.h"

namespace clipcase {

using tessel_convert::Format;
using tessel_convert::ImportOptions;
using tessel_convert::ImportResult;
using tessel_convert::Problem;

namespace {

// Maps each chosen path through storeName, keeping their order, for the conversion's list of
// inputs.
std::vector<std::string> storeNames(const QStringList& paths) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(paths.size()));
  for (const QString& path : paths) names.push_back(storeName(path));
  return names;
}

// A refusal the user may waive, and how: an import refused only for a text
// longer than its field, or for a character Windows-1252 lacks, goes through
// when told to cut such texts or to store "?" for such characters.  The
// conversion names these two by its reasons' wording.
struct Waiver {
  // The import option the waiver turns on, held as a pointer to member so one table serves both
  // cases.
  bool ImportOptions::*option;
  // Text that must appear in the problem's reason for this waiver to apply.
  const char* reasonPart;
  const char* question;
};

constexpr Waiver kWaivers[] = {
    {&ImportOptions::truncate, " characters long, the field holds ",
     "Import anyway, cutting each text that is too long to the length of its field?"},
    {&ImportOptions::replaceUnmappable, " is not in Windows-1252",
     "Import anyway, storing ? for each character that is not in Windows-1252?"},
};

// The first waiver whose option is still off and whose wording appears in the reason. Once an
// option is on, its waiver is never offered again, so a second refusal of that kind ends the
// import.
const Waiver* waiverFor(const Problem& problem, const ImportOptions& options) {
  for (const Waiver& waiver : kWaivers) {
    if (!(options.*waiver.option) && problem.reason.find(waiver.reasonPart) != std::string::npos)
      return &waiver;
  }
  return nullptr;
}

QString countOf(int64_t n, const char* one, const char* many) {
  // The digits are grouped by groupedNumber and the singular is used only for exactly 1: 1 gives
  // "1 record", while 0 and 2 give "0 records" and "2 records".
  return groupedNumber(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// "Imported 100 000 records (records 3 to 100 002)": the records' numbers
// as the status bar shows them.
QString importedText(const ImportResult& result) {
  // Widened to 64 bits before adding, so a first record near the 32-bit limit plus a large count
  // cannot overflow. Example: firstRecord 3 and 100 000 records give last 100 002.
  const int64_t last = int64_t{result.firstRecord} + result.records - 1;
  const QString which = result.records == 1
                            ? QStringLiteral("record %1").arg(groupedNumber(result.firstRecord))
                            : QStringLiteral("records %1 to %2")
                                  .arg(groupedNumber(result.firstRecord), groupedNumber(last));
  return QStringLiteral("Imported %1 (%2)")
      .arg(countOf(result.records, "record", "records"), which);
}

ImportResult runImport(CommandContext& context, const std::string& dataFile, Format format,
                       const std::vector<std::string>& inputs, ImportOptions options) {
  TransferProgress progress(TransferProgress::Work::kImport, context.window.dialogParent());
  // The progress dialog's file and record callbacks go into this copy of the options, so the
  // conversion reports to the dialog shown.
  options.progress = progress.files();
  options.recordProgress = progress.records();
  ImportResult result;
  // The lambda writes result by reference; it is read once run has returned.
  progress.run([&] { result = importIntoDataFile(dataFile, format, inputs, options); });
  return result;
}

// Asks for the file to export to until the user settles on one: "No" to
// replacing a file goes back to the dialog, on the name given.
std::optional<TransferChoice> chooseTarget(CommandContext& context) {
  // Empty on the first pass; after a No it holds the refused path, so the dialog reopens on that
  // name.
  QString startAt;
  for (;;) {
    std::optional<TransferChoice> choice =
        chooseExportTarget(*context.environment.dialogs, context.window.dialogParent(), startAt);
    if (!choice) return std::nullopt;
    const QString target = choice->paths.front();
    // Markdown writes into a folder, so it is never asked about; other formats ask only when the
    // file already exists.
    if (choice->format == Format::kMarkdown || !QFileInfo::exists(target)) return choice;
    const int answer = context.message(
        QStringLiteral("%1 already exists.\nDo you want to replace it?")
            .arg(QDir::toNativeSeparators(target)),
        MessageBox::kYesNo | MessageBox::kExclamation | MessageBox::kDefaultButton2);
    if (answer == MessageBox::kYes) return choice;
    startAt = target;
  }
}

}  // namespace

void importRecords(CommandContext& context, CommandOrigin) {
  if (!context.storeOpen()) return;
  const std::optional<TransferChoice> choice =
      chooseImportFiles(*context.environment.dialogs, context.window.dialogParent());
  if (!choice) return;
  if (!saveShownRecord(context)) return;
  const std::string dataFile = context.store().DatabaseName();
  const std::vector<std::string> inputs = storeNames(choice->paths);
  ImportOptions options;
  ImportResult result;
  // Each pass reruns the whole import with the waivers granted so far. Since each waiver is
  // granted once, there are at most three passes.
  for (;;) {
    result = runImport(context, dataFile, choice->format, inputs, options);
    if (result.cancelled) {
      context.window.showStatus(QStringLiteral("Import cancelled: nothing was imported"));
      return;
    }
    if (!result.problem) break;
    const Waiver* waiver = waiverFor(*result.problem, options);
    // A refusal no waiver covers, or one whose waiver is already on, ends the import with nothing
    // imported.
    if (waiver == nullptr) {
      context.message(problemText(*result.problem) + QStringLiteral("\n\nNothing was imported."),
                      MessageBox::kExclamation);
      return;
    }
    const int answer = context.message(
        problemText(*result.problem) + QStringLiteral("\n\n") + QLatin1String(waiver->question),
        MessageBox::kYesNo | MessageBox::kExclamation | MessageBox::kDefaultButton2);
    // Any answer but Yes ends the command with the store untouched.
    if (answer != MessageBox::kYes) return;
    options.*waiver->option = true;
  }
  // A successful run that added nothing is reported; the record shown stays as it was.
  if (result.records == 0) {
    context.message(QStringLiteral("The files chosen hold no records; nothing was imported."),
                    MessageBox::kInformation);
    return;
  }
  RecordView& view = context.view;
  // Goes straight to the first imported record. The shown record was saved before the import, so
  // nothing typed is lost by this jump.
  context.store().Record(result.firstRecord);
  view.Showfields();
  view.UpdateFlags();
  context.window.showStatus(importedText(result));
  QStringList changed;
  // Example: 5 records with 2 texts cut and 1 replaced gives "5 records imported; 2 texts were
  // cut, 1 text had characters replaced by ?."
  if (result.truncated > 0) changed << countOf(result.truncated, "text was cut", "texts were cut");
  if (result.replaced > 0) {
    changed << countOf(result.replaced, "text had characters replaced by ?",
                       "texts had characters replaced by ?");
  }
  if (!changed.isEmpty()) {
    context.message(
        QStringLiteral("%1 imported; %2.")
            .arg(countOf(result.records, "record", "records"), changed.join(QStringLiteral(", "))),
        MessageBox::kInformation);
  }
}

void exportRecords(CommandContext& context, CommandOrigin) {
  if (!context.storeOpen()) return;
  const std::optional<TransferChoice> choice = chooseTarget(context);
  if (!choice) return;
  // Export has a single target, the first path chosen.
  const QString target = choice->paths.front();
  if (!saveShownRecord(context)) return;
  const std::string dataFile = context.store().DatabaseName();
  tessel_convert::ExportResult result;
  TransferProgress progress(TransferProgress::Work::kExport, context.window.dialogParent());
  const tessel_convert::Progress written = progress.written();
  progress.run(
      [&] { result = exportDataFile(dataFile, choice->format, storeName(target), written); });
  // A cancelled export only updates the status bar, as a cancelled import does.
  if (result.cancelled) {
    context.window.showStatus(QStringLiteral("Export cancelled: nothing was exported"));
    return;
  }
  if (result.problem) {
    context.message(problemText(*result.problem) + QStringLiteral("\n\nNothing was exported."),
                    MessageBox::kExclamation);
    return;
  }
  // Success goes only to the status bar, with the path in the platform's separators.
  context.window.showStatus(
      QStringLiteral("Exported %1 to %2")
          .arg(countOf(result.records, "record", "records"), QDir::toNativeSeparators(target)));
}

}  // namespace clipcase
