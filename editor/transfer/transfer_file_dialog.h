// The file dialogs of Import and Export.  Qt's own dialog (not the
// desktop's), so that it runs through the ModalDialogs seam like every
// other; the formats are its name filters, and the filter chosen is the
// format.  Import takes several files; Export one file, or for Markdown a
// folder.
#pragma once

#include <QFileDialog>
#include <QStringList>
#include <optional>

#include "tessel_convert/convert.h"

class QWidget;

namespace clipcase {

class ModalDialogs;

// What the user chose: the format and the files.  An export has one path,
// the file or (Markdown) the folder; an import one or more files, or for
// Markdown possibly a folder, which stands for the .md files in it.
struct TransferChoice {
  tessel_convert::Format format;
  QStringList paths;
};

class TransferFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  enum class Direction { kImport, kExport };

  TransferFileDialog(Direction direction, QWidget* parent);

  // The format of the name filter selected.
  tessel_convert::Format selectedFormat() const;
  // After the dialog was accepted: the paths chosen.  A JSON or CSV export
  // named without an extension gains the format's.
  QStringList chosenPaths() const;

  // A folder is a choice too where the format is one: the folder shown (or
  // the one typed) for a Markdown export, the folder shown when no file is
  // selected for a Markdown import.  Everything else is QFileDialog's.
  void accept() override;

 private:
  Direction direction_;
  QStringList folder_;
};

// Shows the dialog over `parent` through `dialogs`; nullopt when cancelled.
std::optional<TransferChoice> chooseImportFiles(ModalDialogs& dialogs, QWidget* parent);
std::optional<TransferChoice> chooseExportTarget(ModalDialogs& dialogs, QWidget* parent);

}  // namespace clipcase
