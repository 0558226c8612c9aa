// The file dialogs of Import and Export.  Qt's own dialog (not the
// desktop's), so that it runs through the ModalDialogs seam like every
// other; the formats are its name filters.  The name typed or picked
// decides the format where it tells one (".json", ".csv", for an import
// ".md" or a folder; for an export a folder that exists), and the type box
// follows it; otherwise the type chosen does.  Import takes several files;
// Export one file, or for Markdown a folder.  Each dialog opens in the
// folder and with the type it was last accepted with.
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

  // The format the name typed tells, or else the name filter's.
  tessel_convert::Format selectedFormat() const;
  // After the dialog was accepted: the paths chosen.  A JSON or CSV export
  // named without an extension gains the format's.
  QStringList chosenPaths() const;
  // Opens on `path` (its folder, its name typed), as after "No" to
  // replacing it.
  void startAt(const QString& path);

  // A folder is a choice too where the format is one: the folder shown (or
  // the one typed) for a Markdown export, a folder typed or the one shown
  // when no file is named for a Markdown import.  Everything else is
  // QFileDialog's.
  void accept() override;

  // Saves the folder shown and the format, for the next dialog.
  void remember() const;

 private:
  // The format `path`'s name tells, if any.
  std::optional<tessel_convert::Format> formatOfName(const QString& path) const;
  // The first name in the file name box ("a.json" or "\"a.json\" \"b.json\"").
  QString typedName() const;
  void followName();
  void selectFormat(tessel_convert::Format format);

  Direction direction_;
  QStringList folder_;
};

// Shows the dialog over `parent` through `dialogs`, started at `startAt`
// when given; nullopt when cancelled.
std::optional<TransferChoice> chooseImportFiles(ModalDialogs& dialogs, QWidget* parent);
std::optional<TransferChoice> chooseExportTarget(ModalDialogs& dialogs, QWidget* parent,
                                                 const QString& startAt = QString());

}  // namespace clipcase
