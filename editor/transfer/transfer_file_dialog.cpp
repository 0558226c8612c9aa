#include "transfer/transfer_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <span>

#include "app/app_identity.h"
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
// when the dialog opens for the first time.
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

// The settings' section of the two dialogs: the folder and the type each
// was last accepted with.
const QString kTransferSection = QStringLiteral("Transfer");

std::span<const FormatFilter> filtersFor(TransferFileDialog::Direction direction) {
  if (direction == TransferFileDialog::Direction::kExport) return kExportFilters;
  return kImportFilters;
}

QString settingKey(TransferFileDialog::Direction direction, const char* what) {
  const char* prefix = direction == TransferFileDialog::Direction::kExport ? "Export" : "Import";
  return kTransferSection + QLatin1Char('/') + QLatin1String(prefix) + QLatin1String(what);
}

std::optional<TransferChoice> choose(ModalDialogs& dialogs, TransferFileDialog& dialog) {
  if (dialogs.exec(dialog) != QDialog::Accepted) return std::nullopt;
  const QStringList paths = dialog.chosenPaths();
  if (paths.isEmpty()) return std::nullopt;
  dialog.remember();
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
  QStringList filters;
  for (const FormatFilter& row : filtersFor(direction)) filters << QLatin1String(row.filter);
  setNameFilters(filters);

  const QSettings settings(kSettingsOrganization, kSettingsApplication);
  const QString folder = settings.value(settingKey(direction, "Folder")).toString();
  setDirectory(!folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath());
  const std::optional<Format> type = tessel_convert::FormatFromName(
      settings.value(settingKey(direction, "Type")).toString().toStdString());
  if (type) selectFormat(*type);

  if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    connect(name, &QLineEdit::textChanged, this, &TransferFileDialog::followName);
  }
}

void TransferFileDialog::startAt(const QString& path) {
  const QFileInfo info(path);
  setDirectory(info.absolutePath());
  // Typed, not selected in the list: a selection would outweigh another
  // name typed over it.
  if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    name->setText(info.fileName());
  }
}

std::optional<Format> TransferFileDialog::formatOfName(const QString& path) const {
  if (path.isEmpty()) return std::nullopt;
  const QFileInfo info(QDir(directory()).filePath(path));
  if (info.isDir()) return Format::kMarkdown;
  const QString suffix = info.suffix().toLower();
  if (suffix == QLatin1String("json")) return Format::kJson;
  if (suffix == QLatin1String("csv")) return Format::kCsv;
  // An export's Markdown is a folder: a name ending in .md is a file.
  if (suffix == QLatin1String("md") && direction_ == Direction::kImport) return Format::kMarkdown;
  return std::nullopt;
}

QString TransferFileDialog::typedName() const {
  const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (name == nullptr) return {};
  const QString text = name->text().trimmed();
  if (!text.startsWith(QLatin1Char('"'))) return text;
  const qsizetype end = text.indexOf(QLatin1Char('"'), 1);
  return end < 0 ? text.mid(1) : text.mid(1, end - 1);
}

void TransferFileDialog::followName() {
  if (const std::optional<Format> format = formatOfName(typedName())) selectFormat(*format);
}

void TransferFileDialog::selectFormat(Format format) {
  for (const FormatFilter& row : filtersFor(direction_)) {
    if (row.format == format && selectedNameFilter() != QLatin1String(row.filter)) {
      selectNameFilter(QLatin1String(row.filter));
    }
  }
}

Format TransferFileDialog::selectedFormat() const {
  if (const std::optional<Format> format = formatOfName(typedName())) return *format;
  const QString selected = selectedNameFilter();
  for (const FormatFilter& row : filtersFor(direction_)) {
    if (selected == QLatin1String(row.filter)) return row.format;
  }
  return filtersFor(direction_).front().format;
}

QStringList TransferFileDialog::chosenPaths() const {
  if (!folder_.isEmpty()) return folder_;
  QStringList paths = selectedFiles();
  // An export goes to the name in the box: a file still selected in the
  // list (the one the dialog reopened on) does not outweigh a name typed.
  const QString typed = typedName();
  if (direction_ == Direction::kExport && !typed.isEmpty()) {
    paths = QStringList{QDir(directory()).absoluteFilePath(typed)};
  }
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
    // With nothing typed, selectedFiles() names the folder shown, or nothing.
    const QStringList files = selectedFiles();
    if (direction_ == Direction::kExport && !files.isEmpty()) {
      folder_ = QStringList{files.front()};
      QDialog::accept();
      return;
    }
    if (direction_ == Direction::kImport &&
        (files.isEmpty() || (files.size() == 1 && QFileInfo(files.front()).isDir()))) {
      folder_ = QStringList{files.isEmpty() ? directory().absolutePath() : files.front()};
      QDialog::accept();
      return;
    }
  }
  QFileDialog::accept();
}

void TransferFileDialog::remember() const {
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  settings.setValue(settingKey(direction_, "Folder"), directory().absolutePath());
  settings.setValue(settingKey(direction_, "Type"),
                    QLatin1String(tessel_convert::FormatName(selectedFormat())));
}

std::optional<TransferChoice> chooseImportFiles(ModalDialogs& dialogs, QWidget* parent) {
  TransferFileDialog dialog(TransferFileDialog::Direction::kImport, parent);
  return choose(dialogs, dialog);
}

std::optional<TransferChoice> chooseExportTarget(ModalDialogs& dialogs, QWidget* parent,
                                                 const QString& startAt) {
  TransferFileDialog dialog(TransferFileDialog::Direction::kExport, parent);
  if (!startAt.isEmpty()) dialog.startAt(startAt);
  return choose(dialogs, dialog);
}

}  // namespace clipcase
