/*
 * Gives each test its own temporary program, settings and per-user data directories, and points
 * QSettings and XDG_DATA_HOME at them before any window starts. startForm builds the main window
 * on those directories with the fixture's fakes. Its store factory wraps every store in a
 * FailingStore that reads the fixture's faults_, so a test can set faults after start-up. The
 * record helpers open the data file through a separate store object and write records in order or
 * read all of them back by index. The widget helpers look up the window's children by object name
 * and need form_ set. initFixture must run before startForm, and cleanupFixture closes the window
 * before it checks the dialogs.
 */
#include "editor_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/app_identity.h"
#include "app/tab_width.h"
#include "datafile/data_file.h"
#include "datafile/data_file_schema.h"
#include "dialogs/message_box.h"
#include "tessel32/factory.h"

using namespace clipcase;
using tessel32::FieldValue;

namespace {

// Each call makes a separate store object, so the helpers never share a current record or an open
// file with the window's store.
std::unique_ptr<tessel32::ITessel32> newStore() {
  return tessel32::CreateObject(tessel32::kClassId);
}

}  // namespace

void EditorFixture::initFixture() {
  programDir_ = std::make_unique<QTemporaryDir>();
  configDir_ = std::make_unique<QTemporaryDir>();
  dataHome_ = std::make_unique<QTemporaryDir>();
  // Set before any window starts, so the per-user data location from QStandardPaths falls under
  // the temporary directory; the read-only program directory test checks this.
  qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome_->path()));
  fileAccess_ = std::make_shared<FakeFileAccess>();
  // Both formats point at the test's own directory, so one test's settings never reach another
  // test or the user's real settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir_->path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir_->path());
  dialogs_ = std::make_shared<ScriptedDialogs>();
  // Empty for each test, so the window gets the real printer and help viewer unless a test fills
  // this before startForm.
  commonDialog_ = {};
}

void EditorFixture::cleanupFixture() {
  // Destroying the window runs shut-down first, so any message it shows is in dialogs_ before the
  // checks below.
  form_.reset();
  QVERIFY2(dialogs_->takeShown().isEmpty(), "a message box nobody expected");
  QVERIFY2(dialogs_->allAnswered(), "a dialog nobody expected, or left open");
}

std::unique_ptr<Form1> EditorFixture::startForm() {
  Form1::Environment env;
  env.programDirectory = programDir_->path();
  auto indicators = std::make_unique<FakeIndicators>();
  indicators_ = indicators.get();
  env.indicators = std::move(indicators);
  // Cleared at each start. The factory captures this, so every store the window creates reads the
  // fixture's current faults_, and a test can set faults after start-up.
  faults_ = {};
  env.storeFactory = [this] { return std::make_unique<FailingStore>(&faults_); };
  env.dialogs = dialogs_;
  // No test sends keys to a real window.
  desktopWindows_ = std::make_shared<FakeDesktopWindows>();
  env.desktopWindows = desktopWindows_;
  env.commonDialog = commonDialog_;
  env.fileAccess = fileAccess_;
  auto form = std::make_unique<Form1>(std::move(env));
  // load returns false when start-up ended the program; the caller then gets null instead of a
  // window.
  if (!form->load()) return nullptr;
  return form;
}

void EditorFixture::writeRecords(const std::vector<Record>& records) {
  writeRecordsAt(dataFile(), records);
}

void EditorFixture::writeRecordsAt(const QString& file, const std::vector<Record>& records) {
  const auto store = newStore();
  const std::string path = storeName(file);
  // The schema is defined before CreateDb so that the new file gets its fields; an empty list
  // gives a file with no records.
  defineSchema(*store);
  store->CreateDb(path);
  store->StartDb(path);
  for (const Record& r : records) {
    // Each AddNew appends a record, and the two field writes fill it, so records land in the file
    // in list order.
    store->AddNew();
    store->Field(kNameField, FieldValue::Text(r.name));
    store->Field(kBodyField, FieldValue::Text(r.body));
  }
  store->StopDb();
}

void EditorFixture::saveElsewhere(int32_t index, const Record& record) const {
  const auto store = newStore();
  store->StartDb(storeName(dataFile()));
  // Positions on an existing record, so the field writes change that record instead of appending
  // one.
  store->Record(index);
  store->Field(kNameField, FieldValue::Text(record.name));
  store->Field(kBodyField, FieldValue::Text(record.body));
  store->StopDb();
}

std::vector<Record> EditorFixture::readRecords() const {
  return readRecordsAt(dataFile());
}

std::vector<Record> EditorFixture::readRecordsAt(const QString& file) {
  const auto store = newStore();
  store->StartDb(storeName(file));
  std::vector<Record> records;
  // Reads by index in file order, so element i of the result is record i of the file.
  for (int32_t i = 0; i < store->RecordCount(); ++i) {
    store->Record(i);
    records.push_back({store->Field(kNameField).ToText(), store->Field(kBodyField).ToText()});
  }
  store->StopDb();
  return records;
}

QString EditorFixture::panel(int n) const {
  // The status bar labels are named Panel(n); the tests use n from 1 to 6.
  return form_->findChild<QLabel*>(QStringLiteral("Panel(%1)").arg(n))->text();
}

QLineEdit* EditorFixture::nameBox() const {
  return form_->findChild<QLineEdit*>(QStringLiteral("Text2(0)"));
}

QPlainTextEdit* EditorFixture::bodyBox() const {
  return form_->findChild<QPlainTextEdit*>(QStringLiteral("Text2(1)"));
}

void EditorFixture::trigger(const char* menuItem) {
  QAction* action = form_->findChild<QAction*>(QLatin1String(menuItem));
  // A missing item fails the test and shows the item's name as the message.
  QVERIFY2(action != nullptr, menuItem);
  action->trigger();
}

bool EditorFixture::activate() {
  form_->activateWindow();
  // Waits up to QTest's default timeout and returns false if the window never became active.
  return QTest::qWaitForWindowActive(form_.get());
}

QString EditorFixture::dataFile() const {
  return programDir_->filePath(kDataFileName);
}

void EditorFixture::setTabWidthSetting(const QString& setting) {
  // An empty argument leaves the key absent, so a test can start with no stored tab width.
  if (setting.isEmpty()) return;
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  // Joins the group and key with a slash, which is how QSettings addresses a key inside a section.
  settings.setValue(kEditorSection + QLatin1Char('/') + kTabWidthKey, setting);
}

QSettings EditorFixture::positionSettings() const {
  // Returned by value; tests call beginGroup(kPositionSection) on it to read or write the stored
  // place and size.
  return QSettings(kSettingsOrganization, kSettingsApplication);
}
