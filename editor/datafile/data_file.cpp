/*
 * Opens the data file at start-up in a fixed order. A folder that could not be made or a file that
 * cannot be written is refused first, then a missing or empty file is created, then the file is
 * started and its schema checked. Each refusal shows one critical message and returns false so the
 * program ends. A StoreError raised anywhere inside becomes an uncaught-error report instead.
 */
#include "datafile/data_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <optional>

#include "datafile/data_file_location.h"
#include "datafile/data_file_schema.h"
#include "dialogs/message_box.h"
#include "dialogs/uncaught_error.h"
#include "tessel32/itessel32.h"

namespace clipcase {

namespace {

// The end of every message that ends the program over its data file.
const QString kLeftAsItIs = QStringLiteral("\n\nThe program ends and leaves the file as it is.");

void reportUnwritableFile(ModalDialogs& dialogs, QWidget* window,
                          const DataFileLocation& location) {
  MessageBox::show(
      dialogs, window,
      QStringLiteral("The data file \"%1\" cannot be opened for writing: %2.")
              .arg(QDir::toNativeSeparators(location.path), qt_error_string(location.writeError)) +
          kLeftAsItIs,
      MessageBox::kCritical);
}

void reportMissingDirectory(ModalDialogs& dialogs, QWidget* window,
                            const DataFileLocation& location) {
  MessageBox::show(dialogs, window,
                   QStringLiteral("The folder \"%1\" for the data file cannot be made: %2.\n\n"
                                  "The program ends.")
                       .arg(QDir::toNativeSeparators(QFileInfo(location.path).absolutePath()),
                            qt_error_string(location.directoryError)),
                   MessageBox::kCritical);
}

void reportUnsoundFile(ModalDialogs& dialogs, QWidget* window, const QString& path,
                       const QString& problem) {
  MessageBox::show(dialogs, window,
                   QStringLiteral("The file \"%1\" is not a data file of this program: %2.")
                           .arg(QDir::toNativeSeparators(path), problem) +
                       kLeftAsItIs,
                   MessageBox::kCritical);
}

// A file with nothing in it holds nothing to lose: it is made a data file
// as a missing one is.
bool needsCreating(const QString& path) {
  const QFileInfo file(path);
  return !file.exists() || file.size() == 0;
}

// Opens the file; what keeps it from being used, in words, when the store
// refuses it as no store file can be (a header giving more fields than a
// store holds).  Other errors reach the caller.
std::optional<QString> startDb(tessel32::ITessel32& store, const std::string& name) {
  try {
    store.StartDb(name);
  } catch (const tessel32::StoreError& error) {
    // Only the out-of-range subscript error is read as a damaged header; every other store error
    // is rethrown to openDataFile's catch.
    if (error.number() != tessel32::err::kSubscriptOutOfRange) throw;
    // The message quotes the store's field count as it stands after the refused start.
    return QStringLiteral("its header is damaged (it gives %1 fields)").arg(store.FieldCount());
  }
  return std::nullopt;
}

}  // namespace

std::string storeName(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

void createDataFile(tessel32::ITessel32& store, const std::string& path, ModalDialogs& dialogs,
                    QWidget* window) {
  defineSchema(store);
  if (store.CreateDb(path) != -1)
    MessageBox::show(dialogs, window, QStringLiteral("Could not create file."));
  window->update();
  store.StartDb(path);
  store.StopDb();
}

bool openDataFile(tessel32::ITessel32& store, const DataFileLocation& location,
                  ModalDialogs& dialogs, QWidget* window) {
  // Both location errors are checked before the file is touched, so a refused location leaves
  // nothing created.
  if (location.directoryError != 0) {
    reportMissingDirectory(dialogs, window, location);
    return false;
  }
  if (location.writeError != 0) {
    reportUnwritableFile(dialogs, window, location);
    return false;
  }
  const std::string name = storeName(location.path);
  try {
    if (needsCreating(location.path)) createDataFile(store, name, dialogs, window);
    std::optional<QString> problem = startDb(store, name);
    // A file that started cleanly but whose DBOpen is not -1 gets the message and returns true.
    // Start-up then goes on with the store closed, and no schema check runs.
    if (!problem && store.DBOpen() != -1) {
      MessageBox::show(dialogs, window, QStringLiteral("Could not open Database."));
      return true;
    }
    // The schema is checked only after a clean start, so a damaged-header problem keeps its own
    // wording.
    if (!problem) problem = schemaProblem(store);
    if (problem) {
      // The store is stopped only when it is open, so the file is left as it was before the
      // message.
      if (store.DBOpen() == -1) store.StopDb();
      reportUnsoundFile(dialogs, window, location.path, *problem);
      return false;
    }
  } catch (const tessel32::StoreError& error) {
    reportUncaughtError(dialogs, window, error);
    return false;
  }
  return true;
}

}  // namespace clipcase
