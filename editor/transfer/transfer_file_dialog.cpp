#include "transfer/transfer_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <span>

#include "dialogs/modal_dialogs.h"

namespace clipcase {

using tessel_convert::Format;

namespace {

struct FormatFilter {
  Format format;
  const char* filter;
};

// Markdown goes out as a folder of files and comes back as files or a
// folder; plain text files come in only.  The first row is the one selected
// when the dialog opens.
constexpr FormatFilter kExportFilters[] = {
    {Format::kJson, "JSON file (*.json)"},
    {Format::kCsv, "CSV file (*.csv)"},
    {Format::kMarkdown, "Markdown folder, a file for each clipling (*)"},
};
constexpr FormatFilter kImportFilters[] = {
    {Format::kJson, "JSON files (*.json)"},
    {Format::kCsv, "CSV files (*.csv)"},
    {Format::kMarkdown, "Markdown files, or the folder shown (*.md)"},
    {Format::kText, "Text files, a clipling each (*)"},
};

std::span<const FormatFilter> filtersFor(TransferFileDialog::Direction direction) {
  if (direction == TransferFileDialog::Direction::kExport) return kExportFilters;
  return kImportFilters;
}

std::optional<TransferChoice> choose(ModalDialogs& dialogs, TransferFileDialog& dialog) {
  if (dialogs.exec(dialog) != QDialog::Accepted) return std::nullopt;
  const QStringList paths = dialog.chosenPaths();
  if (paths.isEmpty()) return std::nullopt;
  return TransferChoice{dialog.selectedFormat(), paths};
}

}  // namespace

TransferFileDialog::TransferFileDialog(Direction direction, QWidget* parent)
    : QFileDialog(parent), direction_(direction) {
  const bool exporting = direction == Direction::kExport;
  setObjectName(exporting ? QStringLiteral("exportRecords") : QStringLiteral("importRecords"));
  setWindowTitle(exporting ? QStringLiteral("Export") : QStringLiteral("Import"));
  setOption(QFileDialog::DontUseNativeDialog);
  // Replacing a file is asked through the program's own message box, after
  // the extension is settled.
  setOption(QFileDialog::DontConfirmOverwrite);
  setAcceptMode(exporting ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  setFileMode(exporting ? QFileDialog::AnyFile : QFileDialog::ExistingFiles);
  setDirectory(QDir::homePath());
  QStringList filters;
  for (const FormatFilter& row : filtersFor(direction)) filters << QLatin1String(row.filter);
  setNameFilters(filters);
}

Format TransferFileDialog::selectedFormat() const {
  const QString selected = selectedNameFilter();
  for (const FormatFilter& row : filtersFor(direction_)) {
    if (selected == QLatin1String(row.filter)) return row.format;
  }
  return filtersFor(direction_).front().format;
}

QStringList TransferFileDialog::chosenPaths() const {
  if (!folder_.isEmpty()) return folder_;
  QStringList paths = selectedFiles();
  if (direction_ == Direction::kExport && !paths.isEmpty() &&
      QFileInfo(paths.front()).suffix().isEmpty()) {
    paths.front() +=
        selectedFormat() == Format::kCsv ? QStringLiteral(".csv") : QStringLiteral(".json");
  }
  return paths;
}

void TransferFileDialog::accept() {
  folder_.clear();
  if (selectedFormat() == Format::kMarkdown) {
    // With nothing typed, selectedFiles() names the folder shown.
    const QStringList files = selectedFiles();
    if (direction_ == Direction::kExport && !files.isEmpty()) {
      folder_ = QStringList{files.front()};
      QDialog::accept();
      return;
    }
    if (direction_ == Direction::kImport && files.isEmpty()) {
      folder_ = QStringList{directory().absolutePath()};
      QDialog::accept();
      return;
    }
  }
  QFileDialog::accept();
}

std::optional<TransferChoice> chooseImportFiles(ModalDialogs& dialogs, QWidget* parent) {
  TransferFileDialog dialog(TransferFileDialog::Direction::kImport, parent);
  return choose(dialogs, dialog);
}

std::optional<TransferChoice> chooseExportTarget(ModalDialogs& dialogs, QWidget* parent) {
  TransferFileDialog dialog(TransferFileDialog::Direction::kExport, parent);
  return choose(dialogs, dialog);
}

}  // namespace clipcase
