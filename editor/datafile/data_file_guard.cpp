#include "datafile/data_file_guard.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "app/runtime_error.h"
#include "datafile/data_file.h"
#include "datafile/data_file_copy.h"
#include "datafile/store_reference.h"
#include "dialogs/message_box.h"
#include "dialogs/modal_dialogs.h"
#include "tessel32/store_error.h"

namespace clipcase {

namespace {

QString goneMessage(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  return QStringLiteral(
             "The data file \"%1\" has been deleted or replaced since the program opened it: what "
             "you save now would be lost when the program ends.\n\n"
             "Save every record to \"%1\" again?\n\n"
             "Yes saves them there and goes on with that file; No lets you choose another file "
             "for them; Cancel goes on without saving them, and you will not be asked again.")
      .arg(shown);
}

void reportFailedSave(ModalDialogs& dialogs, QWidget* window, const QString& path,
                      const QString& reason) {
  MessageBox::show(dialogs, window,
                   QStringLiteral("The records could not be saved to \"%1\": %2.")
                       .arg(QDir::toNativeSeparators(path), reason),
                   MessageBox::kCritical);
}

// The copy was made, but the program cannot go on with it: it keeps the file
// it had open, so nothing typed is lost, and asks again at the next write.
void reportUnopenedCopy(ModalDialogs& dialogs, QWidget* window, const QString& path,
                        const QString& reason) {
  MessageBox::show(dialogs, window,
                   QStringLiteral("The records were saved to \"%1\", but the program could not "
                                  "open that file: %2.\n\nIt goes on with the file it had open "
                                  "and asks again at the next save.")
                       .arg(QDir::toNativeSeparators(path), reason),
                   MessageBox::kCritical);
}

}  // namespace

DataFileGuard::DataFileGuard(StoreReference& store, std::shared_ptr<ModalDialogs> dialogs,
                             QWidget* window)
    : store_(store), dialogs_(std::move(dialogs)), window_(window) {}

void DataFileGuard::opened(const QString& path) {
  watch_.remember(path);
  told_ = false;
}

void DataFileGuard::beforeWrite() {
  if (told_ || watch_.path().isEmpty() || watch_.stillNamesOpenFile()) return;
  if (store_.get().DBOpen() != -1) return;
  told_ = true;
  const int answer = MessageBox::show(*dialogs_, window_, goneMessage(watch_.path()),
                                      MessageBox::kYesNoCancel | MessageBox::kExclamation);
  QString target;
  if (answer == MessageBox::kYes) target = watch_.path();
  if (answer == MessageBox::kNo) target = chooseFile();
  // Asked again at the next write when the records could not be saved.
  if (!target.isEmpty() && !saveTo(target)) told_ = false;
}

QString DataFileGuard::chooseFile() const {
  QFileDialog dialog(window_, QStringLiteral("Save the records as"),
                     QFileInfo(watch_.path()).absolutePath(), QStringLiteral("Data files (*.sdb)"));
  dialog.setObjectName(QStringLiteral("saveRecordsAs"));
  // Qt's own dialog, so that it runs through the seam like every other.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("sdb"));
  if (dialogs_->exec(dialog) != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

bool DataFileGuard::saveTo(const QString& path) {
  std::unique_ptr<tessel32::ITessel32> copy;
  try {
    copy = store_.newObject();
    // The copy stands in for the file gone: it keeps that file's privacy.
    copyDataFile(store_.get(), *copy, path, watch_.ownership());
  } catch (const tessel32::StoreError& error) {
    reportFailedSave(*dialogs_, window_, path, QString::fromStdString(error.description()));
    return false;
  } catch (const RuntimeError& error) {
    reportFailedSave(*dialogs_, window_, path, error.description());
    return false;
  }
  // The copy is opened on its own object, and becomes the program's store
  // only once it is open on the same record: until then the store in use
  // stays open, and what is typed still has a file to go to.
  try {
    copy->StartDb(storeName(path));
    copy->Record(store_.get().Record());
  } catch (const tessel32::StoreError& error) {
    reportUnopenedCopy(*dialogs_, window_, path, QString::fromStdString(error.description()));
    return false;
  }
  store_.replace(std::move(copy));
  opened(path);
  if (switched_) switched_(path);
  return true;
}

}  // namespace clipcase
