/*
 * Creates the data file when it is missing and opens it through the store. A CreateDb or DBOpen
 * that reports failure shows a message, and a StoreError raised along the way is reported and
 * makes the call return false.
 */
#include "data_file.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include "data_file_schema.h"
#include "message_box.h"
#include "tessel32/itessel32.h"
#include "uncaught_error.h"

namespace clipcase {

using tessel32::FieldValue;

std::string storeName(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

void createDataFile(tessel32::ITessel32& store, const std::string& path, QWidget* window) {
  store.StartCreate();
  store.AddField(FieldValue::Text(kNameField), FieldValue::Int16(0),
                 FieldValue::Int16(kNameLength));
  store.AddField(FieldValue::Text(kBodyField), FieldValue::Int16(0),
                 FieldValue::Int16(kBodyLength));
  // The store reports success as -1, so any other value shows the message, but the open-and-close
  // still follows.
  if (store.CreateDb(path) != -1)
    MessageBox::show(window, QStringLiteral("Could not create file."));
  window->update();
  store.StartDb(path);
  store.StopDb();
}

bool openDataFile(tessel32::ITessel32& store, const QString& path, QWidget* window) {
  const std::string name = storeName(path);
  try {
    // Only a missing path is created; an existing file, even an empty one, is opened as it stands.
    if (!QFileInfo::exists(path)) createDataFile(store, name, window);
    store.StartDb(name);
    if (store.DBOpen() != -1) MessageBox::show(window, QStringLiteral("Could not open Database."));
  } catch (const tessel32::StoreError& error) {
    reportUncaughtError(window, error);
    return false;
  }
  return true;
}

}  // namespace clipcase
