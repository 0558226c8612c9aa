// The data file under the things that happen to files: one that is not an
// editor's data file, one that cannot be written, one that is deleted or
// replaced while the program runs.  Each test has its own program
// directory, settings and per-user data directory.
#include "datafile/data_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/app_identity.h"
#include "app/runtime_error.h"
#include "datafile/data_file_schema.h"
#include "datafile/file_replacement.h"
#include "dialogs/message_box.h"
#include "editor_fixture.h"
#include "tessel32/factory.h"

using namespace clipcase;
using tessel32::FieldValue;

namespace {

// One field as passed to AddField: its name, its type code and its length, each narrowed to 16
// bits there.
struct Field {
  const char* name;
  int type;
  int length;
};

// The bytes of a new store file with `fields`, as the store writes it.
QByteArray storeFileWith(const std::vector<Field>& fields) {
  // The store file is made inside a temporary folder and read back in full before the folder and
  // file go away at the end of scope. The calls run in the order StartCreate, AddField for each
  // field, then CreateDb. If the file cannot be opened, readAll gives an empty array.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("made.sdb"));
  const auto store = tessel32::CreateObject(tessel32::kClassId);
  store->StartCreate();
  for (const Field& f : fields) {
    store->AddField(FieldValue::Text(f.name), FieldValue::Int16(static_cast<int16_t>(f.type)),
                    FieldValue::Int16(static_cast<int16_t>(f.length)));
  }
  store->CreateDb(storeName(path));
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// A store file's header: the four header bytes and the field count.
QByteArray headerWithFieldCount(int16_t count) {
  // Six zero bytes, with the field count in bytes 4 and 5, low byte first. For example, 30000 =
  // 0x7530 gives 0x30 then 0x75, and -1 gives 0xff, 0xff.
  QByteArray bytes(6, '\0');
  bytes[4] = static_cast<char>(count & 0xff);
  bytes[5] = static_cast<char>((count >> 8) & 0xff);
  return bytes;
}

QByteArray contentsOf(const QString& path) {
  // A file that cannot be opened reads as an empty array. So a missing file or a folder compares
  // equal to an empty QByteArray, which the replacement rows rely on.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Truncate replaces any earlier contents. The write must take every byte.
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// The permission bits of the file `path` names.
mode_t modeOf(const QString& path) {
  struct stat st {};
  // The mask keeps the permission bits plus setuid, setgid and sticky; 0600 is owner read and
  // write. When stat fails the result is 0, so a missing file never equals an expected mode.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

QStringList namesIn(const std::vector<Record>& records) {
  QStringList names;
  for (const Record& r : records) names << QString::fromStdString(r.name);
  return names;
}

}  // namespace

class DataFileTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  // Unlike the other test class, init does not start the form. Each test starts it itself, because
  // several check that start-up fails.
  void init() { initFixture(); }
  void cleanup() { cleanupFixture(); }

  void anEmptyFileIsMadeADataFile();
  void aFileThatIsNotADataFileIsLeftAsItIs_data();
  void aFileThatIsNotADataFileIsLeftAsItIs();
  void whereTheDataFileLives_data();
  void whereTheDataFileLives();
  void aReadOnlyFileByItsPermissions();
  void anInstalledCopyKeepsItsDataPerUser_data();
  void anInstalledCopyKeepsItsDataPerUser();
  void aFileGoneWhileRunningIsSavedAgain_data();
  void aFileGoneWhileRunningIsSavedAgain();
  void aFailedSaveAgainIsReportedAndAskedAgain();
  void aCopyThatCannotBeOpenedLeavesTheOpenFileInUse();
  void aFileIsReplacedWholeOrNotAtAll_data();
  void aFileIsReplacedWholeOrNotAtAll();
  void aReplacedFileKeepsItsModeAndCrashLeftoversGo();
  void aLinkOrALongNameIsReplacedInPlace_data();
  void aLinkOrALongNameIsReplacedInPlace();
  void aDataDirectoryThatCannotBeMadeIsReported();
  void aRelativeDataHomeIsPassedOver();
};

// ---------------------------------------------------------------------------
// Files that are not an editor's data file.

void DataFileTest::anEmptyFileIsMadeADataFile() {
  // An empty QByteArray makes a zero-byte file at the data file's path. Start-up must turn it into
  // a data file with one record whose name is empty.
  writeFile(dataFile(), {});
  form_ = startForm();
  QVERIFY(form_);
  const std::vector<Record> records = readRecords();
  QCOMPARE(records.size(), size_t{1});
  QCOMPARE(records[0].name, std::string());
  QCOMPARE(contentsOf(dataFile()).size(), 168 + kRecordLength);
}

void DataFileTest::aFileThatIsNotADataFileIsLeftAsItIs_data() {
  // Each row is a file's contents and a phrase the start-up message must contain.
  QTest::addColumn<QByteArray>("contents");
  QTest::addColumn<QString>("problem");  // what the message says is wrong
  // The name and body fields as the program's data file has them; the rows change one thing at a
  // time.
  const Field name = {kNameField, tessel32::kTypeText, kNameLength};
  const Field body = {kBodyField, tessel32::kTypeText, kBodyLength};
  QTest::newRow("one field") << storeFileWith({name})
                             << "it has 1 field where the program's data file has 2";
  QTest::newRow("three fields") << storeFileWith({name, body, {"Tags", 0, 20}})
                                << "it has 3 fields where the program's data file has 2";
  // The same field name with a length of 20. The message gives both the file's field and the
  // program's.
  QTest::newRow("a shorter name")
      << storeFileWith({{kNameField, 0, 20}, body})
      << QStringLiteral(
             "field 1 is \"%1\", text of 20 characters where the program keeps "
             "\"%1\", text of %2 characters")
             .arg(kNameField)
             .arg(kNameLength);
  // With the fields swapped, the message reports the first field that differs, field 1, as found
  // in the file.
  QTest::newRow("fields swapped") << storeFileWith({body, name})
                                  << QStringLiteral("field 1 is \"%1\", text of %2 characters")
                                         .arg(kBodyField)
                                         .arg(kBodyLength);
  QTest::newRow("a number field")
      << storeFileWith({name, {kBodyField, tessel32::kTypeInt32, 0}})
      << QStringLiteral("field 2 is \"%1\", of type 2 where").arg(kBodyField);
  QByteArray wideFlag = storeFileWith({name, body});
  wideFlag[58] = 2;  // the deletion flag's length
  QTest::newRow("a two-byte deletion flag")
      << wideFlag
      << QStringLiteral("its records are %1 bytes long where the program's are %2")
             .arg(kRecordLength + 1)
             .arg(kRecordLength);
  // The header claims 30000 fields but only 400 bytes follow, so the count is called damaged. A
  // count of -1 and the three bytes of "abc", which the message reports as 0 fields, are reported
  // as a wrong number of fields instead.
  QTest::newRow("a header of 30000 fields") << headerWithFieldCount(30000) + QByteArray(400, 'x')
                                            << "its header is damaged (it gives 30000 fields)";
  QTest::newRow("a negative field count")
      << headerWithFieldCount(-1) << "it has -1 fields where the program's data file has 2";
  QTest::newRow("three bytes") << QByteArray("abc")
                               << "it has 0 fields where the program's data file has 2";
  // Bytes 4 and 5 of the text are 'm' (0x6d) and 'a' (0x61). Read low byte first, they give 0x616d
  // = 24941.
  QTest::newRow("a text file") << QByteArray("int main() { return 0; }\n").repeated(20)
                               << "its header is damaged (it gives 24941 fields)";
}

// Start-up must stop with exactly one critical message. The message begins with the path in native
// separators, names the problem and ends with the fixed sentence, and the file stays unchanged
// byte for byte.
void DataFileTest::aFileThatIsNotADataFileIsLeftAsItIs() {
  QFETCH(QByteArray, contents);
  QFETCH(QString, problem);
  writeFile(dataFile(), contents);
  form_ = startForm();
  QVERIFY2(!form_, "start-up went on with a file that is not a data file");
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QVERIFY2(shown[0].text.startsWith(QStringLiteral("The file \"%1\" is not a data file of this "
                                                   "program: ")
                                        .arg(QDir::toNativeSeparators(dataFile()))),
           qPrintable(shown[0].text));
  QVERIFY2(shown[0].text.contains(problem), qPrintable(shown[0].text));
  QVERIFY(shown[0].text.endsWith(QStringLiteral("The program ends and leaves the file as it is.")));
  QCOMPARE(shown[0].style, int(MessageBox::kCritical));
  QCOMPARE(contentsOf(dataFile()), contents);
}

// ---------------------------------------------------------------------------
// Files and directories that cannot be written.

void DataFileTest::whereTheDataFileLives_data() {
  // A read-only folder with no file sends the data per user, but a writable file in it is still
  // used beside the program. A read-only file ends the program, even in a writable folder, and
  // nothing is used per user instead.
  QTest::addColumn<bool>("directoryReadOnly");
  QTest::addColumn<QString>("fileBeside");  // "none", "writable" or "read-only"
  QTest::addColumn<QString>("used");        // "beside", "per-user" or "none": the program ends
  QTest::newRow("a new program directory") << false << "none"
                                           << "beside";
  QTest::newRow("an installed copy") << true << "none"
                                     << "per-user";
  QTest::newRow("a read-only directory with its file") << true << "writable"
                                                       << "beside";
  QTest::newRow("a read-only file") << false << "read-only"
                                    << "none";
  QTest::newRow("a read-only file in a read-only directory") << true << "read-only"
                                                             << "none";
}

void DataFileTest::whereTheDataFileLives() {
  QFETCH(bool, directoryReadOnly);
  QFETCH(QString, fileBeside);
  QFETCH(QString, used);
  // Only rows that need a file beside the program write one. Its bytes are kept to show later that
  // an ending program left it alone.
  if (fileBeside != QLatin1String("none")) writeRecords({{"kept", "body"}});
  const QByteArray before = contentsOf(dataFile());
  // Paths are marked read-only through the fixture's fileAccess_, not through permission bits;
  // aReadOnlyFileByItsPermissions covers those.
  if (directoryReadOnly) fileAccess_->readOnly << programDir_->path();
  if (fileBeside == QLatin1String("read-only")) fileAccess_->readOnly << dataFile();
  const QString perUserDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  const QString perUser = QDir(perUserDir).filePath(kDataFileName);

  form_ = startForm();
  // A form exists exactly when some data file was used.
  QCOMPARE(bool(form_), used != QLatin1String("none"));
  if (used == QLatin1String("none")) {
    const QList<ShownMessage> shown = dialogs_->takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("The data file \"%1\" cannot be opened for writing: "
                                           "Permission denied.\n\nThe program ends and leaves "
                                           "the file as it is.")
                                .arg(QDir::toNativeSeparators(dataFile())));
    // The refused file is unchanged, and no per-user file was made in its place.
    QCOMPARE(contentsOf(dataFile()), before);
    // Nothing was written anywhere else for the user to lose.
    QVERIFY(!QFileInfo::exists(perUser));
    return;
  }
  const QString expected = used == QLatin1String("beside") ? dataFile() : perUser;
  QCOMPARE(form_->dataFilePath(), expected);
  // When the existing file was used, its first record is "kept". A newly made file starts with one
  // record whose name is empty, as an empty file does.
  const std::string first = fileBeside == QLatin1String("writable") ? "kept" : "";
  QCOMPARE(readRecordsAt(expected)[0].name, first);
  // The per-user file exists only in the row that uses it.
  QCOMPARE(QFileInfo::exists(perUser), used == QLatin1String("per-user"));
}

void DataFileTest::aReadOnlyFileByItsPermissions() {
  // Here the file is read-only by its permission bits alone. Root can write it anyway, so the test
  // is skipped for root.
  if (::geteuid() == 0) QSKIP("root writes a file whatever its permission bits say");
  writeRecords({{"kept", "body"}});
  QVERIFY(QFile::setPermissions(dataFile(), QFile::ReadOwner));
  const QByteArray before = contentsOf(dataFile());
  // A Form1 is built directly with only the program directory set, and load() must return false.
  Form1::Environment env;
  env.programDirectory = programDir_->path();
  Form1 form(std::move(env));
  QVERIFY(!form.load());
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QVERIFY(
      shown[0].text.contains(QStringLiteral("cannot be opened for writing: Permission denied")));
  // The refused file is left byte for byte as it was.
  QCOMPARE(contentsOf(dataFile()), before);
}

void DataFileTest::anInstalledCopyKeepsItsDataPerUser_data() {
  QTest::addColumn<bool>("fileBeside");  // a data file already in bin/
  QTest::newRow("no data file in bin/: per user") << false;
  QTest::newRow("a data file in bin/ is kept") << true;
}

void DataFileTest::anInstalledCopyKeepsItsDataPerUser() {
  QFETCH(bool, fileBeside);
  // <prefix>/bin beside <prefix>/share/clipcase, both writable (as for root).
  const QDir prefix(programDir_->path());
  // Both folders are made under the temporary program directory, and the program directory given
  // to Form1 is bin.
  QVERIFY(prefix.mkpath(QStringLiteral("bin")) && prefix.mkpath(QStringLiteral("share/clipcase")));
  const QString bin = prefix.filePath(QStringLiteral("bin"));
  const QString besideProgram = QDir(bin).filePath(kDataFileName);
  if (fileBeside) writeRecordsAt(besideProgram, {{"kept", "body"}});
  const QString perUser = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                              .filePath(kDataFileName);
  Form1::Environment env;
  env.programDirectory = bin;
  Form1 form(std::move(env));
  // bin is writable, yet the per-user file is used unless bin already holds a data file. No new
  // file may appear in bin.
  QVERIFY(form.load());
  QCOMPARE(form.dataFilePath(), fileBeside ? besideProgram : perUser);
  QCOMPARE(QFileInfo::exists(besideProgram), fileBeside);
  // The form is closed before the test ends.
  form.close();
}

// ---------------------------------------------------------------------------
// A data file deleted or replaced while the program runs.

void DataFileTest::aFileGoneWhileRunningIsSavedAgain_data() {
  // answer is the reply to the deleted-or-replaced question. kYes writes the records again at the
  // path, kNo opens a save dialog to choose another file, and kCancel goes on without writing
  // there. In the "replaced, New" row, New adds an empty third record after the save.
  QTest::addColumn<bool>("replaced");    // else deleted
  QTest::addColumn<QString>("command");  // a menu item, or "close" for shut-down
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("chooses");        // the file dialog picks a file (else cancelled)
  QTest::addColumn<QStringList>("atPath");  // names at the data file's path afterwards
  QTest::addColumn<QStringList>("atChosen");
  const int yes = MessageBox::kYes, no = MessageBox::kNo, cancel = MessageBox::kCancel;
  const QStringList saved = {"edited", "b"};
  const QStringList replacement = {"someone else's"};
  QTest::newRow("deleted, Save, again")
      << false << "mnu_file_save" << yes << false << saved << QStringList();
  QTest::newRow("replaced, New, again")
      << true << "mnu_file_new" << yes << false << QStringList{"edited", "b", ""} << QStringList();
  QTest::newRow("replaced, Move Next, elsewhere")
      << true << "mnu_move_next" << no << true << replacement << saved;
  QTest::newRow("deleted, toolbar next, elsewhere")
      << false << "next" << no << true << QStringList() << saved;
  QTest::newRow("deleted, shut-down, again")
      << false << "close" << yes << false << saved << QStringList();
  QTest::newRow("replaced, Save, go on")
      << true << "mnu_file_save" << cancel << false << replacement << QStringList();
  QTest::newRow("replaced, Save, chooser cancelled")
      << true << "mnu_file_save" << no << false << replacement << QStringList();
}

void DataFileTest::aFileGoneWhileRunningIsSavedAgain() {
  QFETCH(bool, replaced);
  QFETCH(QString, command);
  QFETCH(int, answer);
  QFETCH(bool, chooses);
  QFETCH(QStringList, atPath);
  QFETCH(QStringList, atChosen);
  writeRecords({{"a", "first"}, {"b", "second"}});
  // A private file: the copy that stands in for it stays private.
  QVERIFY(QFile::setPermissions(dataFile(), QFile::ReadOwner | QFile::WriteOwner));
  form_ = startForm();
  nameBox()->setText(QStringLiteral("edited"));
  // The open file is deleted from under the program. In "replaced" rows, other records are then
  // written at the same path.
  QVERIFY(QFile::remove(dataFile()));
  if (replaced) writeRecords({{"someone else's", ""}});
  const QString chosen = programDir_->filePath(QStringLiteral("rescued.sdb"));
  // setNextAnswer fixes the button the next message box returns.
  dialogs_->setNextAnswer(answer);
  if (answer == MessageBox::kNo) {
    // Only for kNo is a file dialog expected. It must be a save dialog, and it is rejected in rows
    // where nothing is chosen.
    dialogs_->answerNext([chooses, chosen](QDialog& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      QCOMPARE(files.acceptMode(), QFileDialog::AcceptSave);
      if (!chooses) return dialog.reject();
      files.selectFile(chosen);
      dialog.accept();  // QFileDialog::accept, which takes the name typed
    });
  }

  // A write is triggered in one of three ways: closing the form, a menu item by its object name,
  // or a toolbar button by its name.
  if (command == QLatin1String("close")) {
    QVERIFY(form_->close());
  } else if (command.startsWith(QLatin1String("mnu_"))) {
    trigger(command.toLatin1().constData());
  } else {
    form_->toolbarButtonClicked(command);
  }
  // Exactly one message is shown, with Yes, No and Cancel buttons and the exclamation style,
  // whatever the command.
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QVERIFY2(shown[0].text.startsWith(QStringLiteral("The data file \"%1\" has been deleted or "
                                                   "replaced since the program opened it")
                                        .arg(QDir::toNativeSeparators(dataFile()))),
           qPrintable(shown[0].text));
  QCOMPARE(shown[0].style, MessageBox::kYesNoCancel | MessageBox::kExclamation);
  // The path holds a file exactly when atPath lists names, and then exactly those names; the same
  // holds for the chosen file.
  QCOMPARE(QFileInfo::exists(dataFile()), !atPath.isEmpty());
  if (!atPath.isEmpty()) QCOMPARE(namesIn(readRecordsAt(dataFile())), atPath);
  QCOMPARE(QFileInfo::exists(chosen), !atChosen.isEmpty());
  if (!atChosen.isEmpty()) QCOMPARE(namesIn(readRecordsAt(chosen)), atChosen);
  if (answer == MessageBox::kYes) QCOMPARE(modeOf(dataFile()), mode_t{0600});
  if (!atChosen.isEmpty()) QCOMPARE(modeOf(chosen), mode_t{0600});
  // After shut-down there is no form left to save again.
  if (command == QLatin1String("close")) return;

  // The user is told once; later writes go to the file the program went on
  // with, without another word.
  nameBox()->setText(QStringLiteral("again"));
  // The second save shows no message.
  trigger("mnu_file_save");
  QVERIFY(dialogs_->takeShown().isEmpty());
  // The store's current record index is used to find the edited record in the file the program
  // went on with. For kYes that is the path, and for a chosen file it is that file. Otherwise the
  // path keeps the names it had.
  const int current = form_->storeReference().get().Record();
  if (answer == MessageBox::kYes) {
    QCOMPARE(readRecordsAt(dataFile())[static_cast<size_t>(current)].name, std::string("again"));
  } else if (chooses) {
    QCOMPARE(readRecordsAt(chosen)[static_cast<size_t>(current)].name, std::string("again"));
  } else {
    QCOMPARE(namesIn(readRecordsAt(dataFile())), atPath);
  }
}

void DataFileTest::aFailedSaveAgainIsReportedAndAskedAgain() {
  writeRecords({{"a", "first"}});
  form_ = startForm();
  nameBox()->setText(QStringLiteral("edited"));
  // The whole program directory goes, so nothing can be made at the path.
  const QString path = dataFile();
  // QTemporaryDir::remove deletes the whole program directory, so the file cannot be made again.
  QVERIFY(programDir_->remove());
  dialogs_->setNextAnswer(MessageBox::kYes);
  trigger("mnu_file_save");
  QList<ShownMessage> shown = dialogs_->takeShown();
  // The first message is the question and the second reports the failed save.
  QCOMPARE(shown.size(), 2);
  QCOMPARE(shown[1].text, QStringLiteral("The records could not be saved to \"%1\": No such file "
                                         "or directory.")
                              .arg(QDir::toNativeSeparators(path)));
  // Not saved, so the next write asks again; this time the user goes on.
  dialogs_->setNextAnswer(MessageBox::kCancel);
  trigger("mnu_file_save");
  QCOMPARE(dialogs_->takeShown().size(), 1);
  trigger("mnu_file_save");
  QVERIFY(dialogs_->takeShown().isEmpty());
}

void DataFileTest::aCopyThatCannotBeOpenedLeavesTheOpenFileInUse() {
  writeRecords({{"a", "first"}, {"b", "second"}});
  form_ = startForm();
  nameBox()->setText(QStringLiteral("edited"));
  QVERIFY(QFile::remove(dataFile()));
  // faults_.unopenable names the store file that must fail to open, while writing it still works.
  faults_.unopenable = storeName(dataFile());
  dialogs_->setNextAnswer(MessageBox::kYes);
  // Two messages follow: the question, then a report that the copy was written but could not be
  // opened.
  trigger("mnu_file_save");
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 2);
  QCOMPARE(shown[1].text,
           QStringLiteral("The records were saved to \"%1\", but the program could not open that "
                          "file: File not found.\n\nIt goes on with the file it had open and asks "
                          "again at the next save.")
               .arg(QDir::toNativeSeparators(dataFile())));
  // The copy is whole (as the records were before this save), and the file
  // in use stays open: Save wrote to it.
  QCOMPARE(namesIn(readRecordsAt(dataFile())), (QStringList{"a", "b"}));
  tessel32::ITessel32& store = form_->storeReference().get();
  QCOMPARE(store.DBOpen(), int16_t{-1});
  // The typed name is still in the open store's current record.
  QCOMPARE(store.Field(kNameField).ToText(), std::string("edited"));

  // What is typed meanwhile is not lost: the next write asks again and,
  // the copy opening now, goes on with it.
  faults_.unopenable.clear();
  nameBox()->setText(QStringLiteral("typed later"));
  dialogs_->setNextAnswer(MessageBox::kYes);
  trigger("mnu_move_next");
  QCOMPARE(dialogs_->takeShown().size(), 1);
  QCOMPARE(namesIn(readRecordsAt(dataFile())), (QStringList{"typed later", "b"}));
  // Move Next made record 1 current. Closing writes "at close" into it with no message, because
  // the program now works on the copy at the path.
  nameBox()->setText(QStringLiteral("at close"));
  QVERIFY(form_->close());
  QVERIFY(dialogs_->takeShown().isEmpty());
  QCOMPARE(namesIn(readRecordsAt(dataFile())), (QStringList{"typed later", "at close"}));
}

void DataFileTest::aFileIsReplacedWholeOrNotAtAll_data() {
  // In the "folder" and "gone" rows, the expected contents are empty, because contentsOf cannot
  // read a folder or a missing path. In the "write" row, the old contents survive a failure after
  // the new file was written.
  QTest::addColumn<QString>("failing");   // the step that fails
  QTest::addColumn<QString>("error");     // the description raised
  QTest::addColumn<QByteArray>("after");  // the path's contents afterwards
  QTest::newRow("nothing") << "nothing"
                           << "" << QByteArray("new");
  QTest::newRow("the write") << "write"
                             << "Disk full" << QByteArray("old");
  QTest::newRow("a folder at the path")
      << "folder"
      << "The file to be replaced is no regular file (a folder or a device); nothing was written."
      << QByteArray();
  QTest::newRow("the folder gone") << "gone"
                                   << "No such file or directory" << QByteArray();
}

void DataFileTest::aFileIsReplacedWholeOrNotAtAll() {
  QFETCH(QString, failing);
  QFETCH(QString, error);
  QFETCH(QByteArray, after);
  const QString folder = programDir_->filePath(QStringLiteral("folder"));
  QVERIFY(QDir().mkpath(folder));
  const QString path = QDir(folder).filePath(QStringLiteral("target"));
  // Each row sets up the path differently: a folder with content at the path, the whole parent
  // folder removed, or a file holding "old".
  if (failing == QLatin1String("folder")) {
    QVERIFY(QDir(folder).mkpath(QStringLiteral("target/inside")));
  } else if (failing == QLatin1String("gone")) {
    QVERIFY(QDir(folder).removeRecursively());
  } else {
    writeFile(path, "old");
  }
  // raised stays empty when replaceFile throws nothing, which the "nothing" row expects.
  QString raised;
  try {
    replaceFile(path, [&](const QString& newFile) {
      writeFile(newFile, "new");
      if (failing == QLatin1String("write")) throw RuntimeError(61, QStringLiteral("Disk full"));
    });
  } catch (const RuntimeError& e) {
    raised = e.description();
  }
  QCOMPARE(raised, error);
  QCOMPARE(contentsOf(path), after);
  // No temporary file is left, whatever failed.
  QCOMPARE(
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
      failing == QLatin1String("gone") ? QStringList() : QStringList{"target"});
}

void DataFileTest::aReplacedFileKeepsItsModeAndCrashLeftoversGo() {
  const QString path = programDir_->filePath(QStringLiteral("private.sdb"));
  writeFile(path, "old");
  QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
  // Temporary files an earlier version left in a crash: removed once their
  // process has gone and a minute has passed, unlike a running program's
  // and a recent one.
  QProcess ended;
  // The command true runs and ends, giving a process id that no longer runs; 999999 is used when
  // no id is reported.
  ended.start(QStringLiteral("true"));
  QVERIFY(ended.waitForFinished());
  const qint64 gone = ended.processId() > 0 ? ended.processId() : 999999;
  // The stale file has the ended process's id and is five minutes old, so it must go. The recent
  // one has the same id but a new time, and the running one has this test's own id, so both must
  // stay.
  const QString stale = QStringLiteral(".clipcase-%1-0.tmp").arg(gone);
  const QString recent = QStringLiteral(".clipcase-%1-1.tmp").arg(gone);
  const QString running =
      QStringLiteral(".clipcase-%1-0.tmp").arg(QCoreApplication::applicationPid());
  for (const QString& name : {stale, recent, running}) writeFile(programDir_->filePath(name), "x");
  const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-300);
  for (const QString& name : {stale, running}) {
    QFile file(programDir_->filePath(name));
    // The file is opened read-write so that its modification time can be set back.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
  }
  // After the replacement, the file has the new contents and keeps its 0600 mode. Only private.sdb
  // and the two files that must stay remain; neither the stale file nor any new temporary file is
  // left.
  replaceFile(path, [](const QString& newFile) { writeFile(newFile, "new"); });
  QCOMPARE(contentsOf(path), QByteArray("new"));
  QCOMPARE(modeOf(path), mode_t{0600});
  QStringList left = QDir(programDir_->path()).entryList(QDir::Files | QDir::Hidden);
  left.sort();
  QStringList expected{QStringLiteral("private.sdb"), recent, running};
  expected.sort();
  QCOMPARE(left, expected);
}

// The link row writes through a link to a file in another folder. The other row uses a
// 255-character name, a common limit for one file name.
void DataFileTest::aLinkOrALongNameIsReplacedInPlace_data() {
  QTest::addColumn<QString>("name");  // the file's name in the program's folder
  QTest::addColumn<bool>("linked");   // whether that name is a link to a file elsewhere
  QTest::newRow("a symbolic link") << QStringLiteral("cliplings.sdb") << true;
  QTest::newRow("the longest name") << QString(255, QLatin1Char('n')) << false;
}

void DataFileTest::aLinkOrALongNameIsReplacedInPlace() {
  QFETCH(QString, name);
  QFETCH(bool, linked);
  const QString path = programDir_->filePath(name);
  QTemporaryDir elsewhere;
  const QString target = linked ? elsewhere.filePath(QStringLiteral("synced.sdb")) : path;
  writeFile(target, "old");
  // The path is a symbolic link to target.
  if (linked) QVERIFY(QFile::link(target, path));
  replaceFile(path, [](const QString& newFile) { writeFile(newFile, "new"); });
  // The link still leads to the file, which holds the new contents; no
  // temporary file is left in either folder.
  QCOMPARE(QFileInfo(path).isSymLink(), linked);
  QCOMPARE(contentsOf(target), QByteArray("new"));
  QCOMPARE(contentsOf(path), QByteArray("new"));
  QCOMPARE(QDir(programDir_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
           QStringList{name});
  if (linked) {
    // The link's target folder also holds only the target file, with no temporary file beside it.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("synced.sdb")});
  }
}

void DataFileTest::aDataDirectoryThatCannotBeMadeIsReported() {
  // Per user, as the program's directory cannot hold the data file; the
  // per-user data directory would be below a file.
  fileAccess_->readOnly << programDir_->path();
  const QString blocking = dataHome_->filePath(QStringLiteral("a file"));
  writeFile(blocking, "x");
  qputenv("XDG_DATA_HOME", QFile::encodeName(blocking));
  form_ = startForm();
  QVERIFY(!form_);
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  // The message starts with a folder path below the blocking file and ends by saying the program
  // ends.
  QVERIFY2(shown[0].text.startsWith(
               QStringLiteral("The folder \"%1/").arg(QDir::toNativeSeparators(blocking))),
           qPrintable(shown[0].text));
  QVERIFY2(shown[0].text.endsWith(QStringLiteral("\" for the data file cannot be made: Not a "
                                                 "directory.\n\nThe program ends.")),
           qPrintable(shown[0].text));
}

void DataFileTest::aRelativeDataHomeIsPassedOver() {
  // HOME and the current directory are temporary folders, and XDG_DATA_HOME is the relative
  // "relative". The old HOME and current directory are restored right after start-up.
  QTemporaryDir home;
  QTemporaryDir started;  // where the program was started
  const QByteArray oldHome = qgetenv("HOME");
  const QString oldCurrent = QDir::currentPath();
  qputenv("HOME", QFile::encodeName(home.path()));
  qputenv("XDG_DATA_HOME", "relative");
  QDir::setCurrent(started.path());
  // The read-only program directory forces the per-user location.
  fileAccess_->readOnly << programDir_->path();
  form_ = startForm();
  QDir::setCurrent(oldCurrent);
  qputenv("HOME", oldHome);
  QVERIFY(form_);
  // Where Qt puts the per-user data with no XDG_DATA_HOME.
  qunsetenv("XDG_DATA_HOME");
  qputenv("HOME", QFile::encodeName(home.path()));
  const QString expected = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                               .filePath(kDataFileName);
  qputenv("HOME", oldHome);
  QVERIFY2(expected.startsWith(home.path() + QStringLiteral("/.local/share/")),
           qPrintable(expected));
  // The form uses that file, and it exists.
  QCOMPARE(form_->dataFilePath(), expected);
  QVERIFY(QFileInfo::exists(expected));
  // Nothing was made in the folder the program was started in, so the relative value was not used.
  QVERIFY(QDir(started.path()).isEmpty());
}

// QTEST_MAIN runs the slots. The moc include is needed for the Q_OBJECT class declared in this
// file.
QTEST_MAIN(DataFileTest)
#include "data_file_test.moc"
