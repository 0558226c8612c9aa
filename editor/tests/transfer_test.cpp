// File > Import... and Export...: the file dialogs answered by typing or
// selecting, the round trip through each format, refusals that name the
// file, record and field and append nothing, a cancelled import, and the
// offer to cut long texts.  Each test has its own program directory,
// settings and a folder for the files it exchanges.
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "dialogs/message_box.h"
#include "editor_fixture.h"
#include "transfer/transfer_progress.h"

using namespace clipcase;

namespace {

// An unopenable or missing file gives an empty array, so a comparison with it sees no content.
QByteArray contentsOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// QVERIFY and QCOMPARE return only from this helper; the test records the failure and then goes
// on.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Names in the order the data file holds the records.
QStringList namesIn(const std::vector<Record>& records) {
  QStringList names;
  for (const Record& r : records) names << QString::fromStdString(r.name);
  return names;
}

// How a test answers a file dialog: the name filter that begins with
// `filter`, the folder shown, and what is typed into the file name box
// (nothing, a name, or several quoted names); then the dialog's own accept.
struct FileAnswer {
  QString dialogName;  // "importRecords" or "exportRecords"
  QString filter;
  QString folder;
  QString typed;
};

}  // namespace

// The fixture supplies the program directory, settings, `dialogs_` and the form helpers; QTest
// calls `init` and `cleanup` around each test slot.
class TransferTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init() {
    initFixture();
    // A fresh temporary folder per test; the previous one is removed when it is replaced.
    files_ = std::make_unique<QTemporaryDir>();
  }
  void cleanup() { cleanupFixture(); }

  void menuHasImportAndExportUnderFile();
  void jsonExportImportedAgainDoublesTheRecords();
  void markdownFolderRoundTrip();
  void textFilesImportOneRecordEach();
  void refusedImportNamesWhereAndAppendsNothing_data();
  void refusedImportNamesWhereAndAppendsNothing();
  void longTextIsCutOnlyWhenTheUserAgrees_data();
  void longTextIsCutOnlyWhenTheUserAgrees();
  void cancelledImportAppendsNothing();
  void markdownExportIntoNonEmptyFolderIsRefused();
  void exportOverAnExistingFileAsksFirst_data();
  void exportOverAnExistingFileAsksFirst();
  void cancelledFileDialogDoesNothing();
  void theNameDecidesTheFormat_data();
  void theNameDecidesTheFormat();
  void dialogsRememberFolderAndType();

 private:
  void answerFileDialog(const FileAnswer& answer);
  void importFiles(const QString& filter, const QString& folder, const QString& typed);
  void exportTo(const QString& filter, const QString& folder, const QString& typed);
  // A path inside the test's folder; the file need not exist yet.
  QString file(const QString& name) const { return files_->filePath(name); }

  std::unique_ptr<QTemporaryDir> files_;
};

void TransferTest::answerFileDialog(const FileAnswer& answer) {
  // Only queues the answer, to run when the program next opens a dialog, so `answer` is captured
  // by copy.
  dialogs_->answerNext([answer](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    QVERIFY(files);
    QCOMPARE(files->objectName(), answer.dialogName);
    // The dialog must be Qt's own widget dialog for its "fileNameEdit" line edit to exist.
    QVERIFY(files->testOption(QFileDialog::DontUseNativeDialog));
    QString filter;
    // The last filter beginning with the prefix wins; the check below fails if none does.
    for (const QString& f : files->nameFilters()) {
      if (f.startsWith(answer.filter)) filter = f;
    }
    QVERIFY2(!filter.isEmpty(), qPrintable(answer.filter));
    files->selectNameFilter(filter);
    files->setDirectory(answer.folder);
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    // Typed relative to the folder set above: empty text accepts that folder, and several quoted
    // names pick several files.
    name->setText(answer.typed);
    dialog.accept();
  });
}

void TransferTest::importFiles(const QString& filter, const QString& folder, const QString& typed) {
  // The answer must be queued before the menu item is triggered, because triggering opens the
  // dialog.
  answerFileDialog({QStringLiteral("importRecords"), filter, folder, typed});
  trigger("mnu_file_import");
}

void TransferTest::exportTo(const QString& filter, const QString& folder, const QString& typed) {
  answerFileDialog({QStringLiteral("exportRecords"), filter, folder, typed});
  trigger("mnu_file_export");
}

void TransferTest::menuHasImportAndExportUnderFile() {
  form_ = startForm();
  const struct {
    const char* name;
    const char* caption;
  } items[] = {{"mnu_file_import", "&Import..."}, {"mnu_file_export", "&Export..."}};
  auto* file = form_->findChild<QMenu*>(QStringLiteral("mnu_file"));
  QVERIFY(file);
  QStringList names;
  // Separators are kept in `names` as well, so its indexes match `file->actions()`.
  for (QAction* action : file->actions()) names << action->objectName();
  for (const auto& item : items) {
    QAction* action = form_->findChild<QAction*>(QLatin1String(item.name));
    QVERIFY2(action, item.name);
    QCOMPARE(action->text(), QLatin1String(item.caption));
    QVERIFY(action->shortcut().isEmpty());
  }
  // After printing, before Exit, set apart by lines.
  const qsizetype import = names.indexOf(QStringLiteral("mnu_file_import"));
  QCOMPARE(names.at(import - 2), QStringLiteral("mnu_file_print"));
  QVERIFY(file->actions().at(import - 1)->isSeparator());
  QCOMPARE(names.at(import + 1), QStringLiteral("mnu_file_export"));
  QVERIFY(file->actions().at(import + 2)->isSeparator());
  QCOMPARE(names.at(import + 3), QStringLiteral("mnu_file_exit"));
}

void TransferTest::jsonExportImportedAgainDoublesTheRecords() {
  writeRecords({{"a", "first\r\nline"}, {"b", "second"}, {"c", "third"}});
  form_ = startForm();
  QVERIFY(form_);
  // The record on screen is written before the export, as a move writes it.
  nameBox()->setText(QStringLiteral("edited a"));
  exportTo(QStringLiteral("JSON"), files_->path(), QStringLiteral("library"));
  const QByteArray json = contentsOf(file(QStringLiteral("library.json")));
  QVERIFY2(json.contains("\"edited a\""), json.constData());
  QCOMPARE(form_->statusBar()->currentMessage(),
           QStringLiteral("Exported 3 records to ") + file(QStringLiteral("library.json")));

  // Moving to the last record shows that the import appends at the end and that the window then
  // jumps to the first record imported.
  form_->findChild<QAction*>(QStringLiteral("mnu_move_last"))->trigger();
  importFiles(QStringLiteral("JSON"), files_->path(), QStringLiteral("library.json"));
  const std::vector<Record> records = readRecords();
  // The three records are read back and appended after the three already there.
  QCOMPARE(namesIn(records), QStringList({"edited a", "b", "c", "edited a", "b", "c"}));
  // CR LF in a body survives the round trip; the body box shows it as a single \n.
  QCOMPARE(records[3].body, std::string("first\r\nline"));
  // The window shows the first record imported, and the count has grown.
  QCOMPARE(nameBox()->text(), QStringLiteral("edited a"));
  QCOMPARE(bodyBox()->toPlainText(), QStringLiteral("first\nline"));
  // Records are counted from zero: the imported ones are 3, 4 and 5, so the first of them shows as
  // "Record:  3", matching "records 3 to 5".
  QCOMPARE(panel(1), QStringLiteral("Record:  3"));
  QCOMPARE(panel(2), QStringLiteral(" 6  Total Records"));
  // The status bar counts records as its panels do.
  QCOMPARE(form_->statusBar()->currentMessage(),
           QStringLiteral("Imported 3 records (records 3 to 5)"));
  // Moving on from it walks the records imported.
  trigger("mnu_move_next");
  QCOMPARE(nameBox()->text(), QStringLiteral("b"));
}

void TransferTest::markdownFolderRoundTrip() {
  writeRecords({{"first one", "int a = 1;"}, {"second", "```\r\nfenced\r\n```"}});
  form_ = startForm();
  QVERIFY(form_);
  // A folder typed that does not exist yet is made.
  exportTo(QStringLiteral("Markdown"), files_->path(), QStringLiteral("notes"));
  const QString notes = file(QStringLiteral("notes"));
  QCOMPARE(QDir(notes).entryList(QDir::Files).size(), 2);
  // Nothing selected in the folder shown: the folder is the choice.
  importFiles(QStringLiteral("Markdown"), notes, QString());
  const std::vector<Record> records = readRecords();
  QCOMPARE(namesIn(records), QStringList({"first one", "second", "first one", "second"}));
  // The fenced body with CR LF line breaks comes back exactly as it was stored.
  QCOMPARE(records[3].body, records[1].body);
  QCOMPARE(nameBox()->text(), QStringLiteral("first one"));
}

void TransferTest::textFilesImportOneRecordEach() {
  writeRecords({{"a", ""}});
  form_ = startForm();
  QVERIFY(form_);
  // Written with LF line breaks only.
  writeFile(file(QStringLiteral("swap.cpp")), "std::swap(a, b);\n");
  writeFile(file(QStringLiteral("loop.py")), "for x in y:\n    pass\n");
  // Two quoted names select both files; each becomes a record named after its file without the
  // suffix.
  importFiles(QStringLiteral("Text"), files_->path(), QStringLiteral("\"swap.cpp\" \"loop.py\""));
  const std::vector<Record> records = readRecords();
  QCOMPARE(records.size(), size_t{3});
  // Compared as a set, since the test does not fix the order the two files are read in.
  QCOMPARE(QSet<QString>(
               {QString::fromStdString(records[1].name), QString::fromStdString(records[2].name)}),
           QSet<QString>({"swap", "loop"}));
  // The file whole, its line breaks stored as the body box stores them.
  const Record& loop = records[1].name == "loop" ? records[1] : records[2];
  QCOMPARE(loop.body, std::string("for x in y:\r\n    pass\r\n"));
  QCOMPARE(panel(2), QStringLiteral(" 3  Total Records"));
}

void TransferTest::refusedImportNamesWhereAndAppendsNothing_data() {
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QString>("fileName");
  QTest::addColumn<QByteArray>("content");
  // Each part is looked for anywhere in the message shown.
  QTest::addColumn<QStringList>("named");  // what the message names besides the file

  QTest::newRow("malformed CSV") << "CSV"
                                 << "bad.csv"
                                 << QByteArray("Name,Clipling\r\nok,body\r\n\"open,body\r\n")
                                 << QStringList{"line 3"};
  // "Title" is no field of the store, so the header alone refuses the file.
  QTest::newRow("CSV field the library lacks")
      << "CSV"
      << "title.csv" << QByteArray("Name,Title\r\nx,y\r\n") << QStringList{"field \"Title\""};
  // The second record is called "record 1", counting from zero; its "Name" holds a list where a
  // text is expected.
  QTest::newRow("JSON value of the wrong kind")
      << "JSON"
      << "kind.json" << QByteArray(R"({"records": [{"Name": "ok"}, {"Name": ["a list"]}]})")
      << QStringList{"record 1", "field \"Name\""};
  // The reader's message goes through `plainReason`, so the refusal shows the plain wording, not
  // the reader's.
  QTest::newRow("malformed JSON") << "JSON"
                                  << "broken.json"
                                  << QByteArray("{\"records\": [\n{\"Name\": }\n]}")
                                  << QStringList{"line 2: this is not valid JSON at column",
                                                 "a value (", "but there is \"}\""};
  // As in the messages test, only the first letter "N" is named.
  QTest::newRow("a word that is no JSON value")
      << "JSON"
      << "word.json" << QByteArray("{\"records\": [{\"Name\": Nothing}]}")
      << QStringList{"line 1: this is not valid JSON at column", "\"N\" is no value"};
}

void TransferTest::refusedImportNamesWhereAndAppendsNothing() {
  QFETCH(QString, filter);
  QFETCH(QString, fileName);
  QFETCH(QByteArray, content);
  QFETCH(QStringList, named);
  writeRecords({{"a", "first"}, {"b", "second"}});
  form_ = startForm();
  QVERIFY(form_);
  // Taken before the import so that the data file can be shown unchanged byte for byte afterwards.
  const QByteArray before = contentsOf(dataFile());
  writeFile(file(fileName), content);
  importFiles(filter, files_->path(), fileName);

  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  QVERIFY2(shown[0].text.startsWith(file(fileName) + QStringLiteral(", ")),
           qPrintable(shown[0].text));
  for (const QString& part : named) {
    QVERIFY2(shown[0].text.contains(part), qPrintable(shown[0].text));
  }
  // After the reason, the message says that nothing was appended.
  QVERIFY2(shown[0].text.endsWith(QStringLiteral("\n\nNothing was imported.")),
           qPrintable(shown[0].text));
  for (const char* jargon : {"syntax error", "literal", "last read"}) {
    QVERIFY2(!shown[0].text.contains(QLatin1String(jargon)), qPrintable(shown[0].text));
  }
  QCOMPARE(shown[0].style, int{MessageBox::kExclamation});
  QCOMPARE(contentsOf(dataFile()), before);
  // The window still shows the first record, and the count is unchanged.
  QCOMPARE(nameBox()->text(), QStringLiteral("a"));
  QCOMPARE(panel(2), QStringLiteral(" 2  Total Records"));
}

void TransferTest::longTextIsCutOnlyWhenTheUserAgrees_data() {
  QTest::addColumn<int>("answer");
  QTest::newRow("yes") << int{MessageBox::kYes};
  QTest::newRow("no") << int{MessageBox::kNo};
}

void TransferTest::longTextIsCutOnlyWhenTheUserAgrees() {
  QFETCH(int, answer);
  writeRecords({{"a", "first"}});
  form_ = startForm();
  QVERIFY(form_);
  // 3400 characters; the expected cut below leaves 3300, the length of the field.
  writeFile(file(QStringLiteral("long.txt")), QByteArray(3400, 'x'));
  // Answers the Yes/No question that the long text raises.
  dialogs_->setNextAnswer(answer);
  importFiles(QStringLiteral("Text"), files_->path(), QStringLiteral("long.txt"));

  QList<ShownMessage> shown = dialogs_->takeShown();
  QVERIFY(!shown.isEmpty());
  QVERIFY2(shown[0].text.startsWith(file(QStringLiteral("long.txt")) +
                                    QStringLiteral(", field \"Clipling\": the text is 3400")),
           qPrintable(shown[0].text));
  QVERIFY2(shown[0].text.endsWith(QStringLiteral(
               "\n\nImport anyway, cutting each text that is too long to the length of its "
               "field?")),
           qPrintable(shown[0].text));
  // Yes/No, with the second button, No, as the default.
  QCOMPARE(shown[0].style,
           MessageBox::kYesNo | MessageBox::kExclamation | MessageBox::kDefaultButton2);
  const std::vector<Record> records = readRecords();
  // On No, only the question was shown, and no record was appended.
  if (answer == MessageBox::kNo) {
    QCOMPARE(shown.size(), 1);
    QCOMPARE(records.size(), size_t{1});
    return;
  }
  QCOMPARE(shown.size(), 2);
  // On Yes, a second message counts the records imported and the texts cut.
  QCOMPARE(shown[1].text, QStringLiteral("1 record imported; 1 text was cut."));
  QCOMPARE(records.size(), size_t{2});
  QCOMPARE(records[1].name, std::string("long"));
  QCOMPARE(records[1].body, std::string(3300, 'x'));
  QCOMPARE(nameBox()->text(), QStringLiteral("long"));
}

// The input is a pipe that holds the import in its reading until Cancel was
// pressed; only then does the test write the records into it.
void TransferTest::cancelledImportAppendsNothing() {
  writeRecords({{"a", "first"}});
  form_ = startForm();
  QVERIFY(form_);
  const QString pipe = file(QStringLiteral("held.csv"));
  // A named pipe: the import's reading waits on it until the writer thread opens it and writes,
  // which happens only after Cancel.
  QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QByteArray before = contentsOf(dataFile());
  std::atomic<bool> cancelled{false};
  // Waits for the cancel flag, then writes two records that the import must not append.
  std::thread writer([&] {
    while (!cancelled.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QFile out(pipe);
    if (out.open(QIODevice::WriteOnly)) out.write("Name,Clipling\r\nx,y\r\nz,w\r\n");
  });
  bool pressed = false;
  QTimer poll;
  // Runs on the form's thread while the import's box keeps events turning.
  connect(&poll, &QTimer::timeout, form_.get(), [&] {
    // Looked up on each tick, because the box exists only while an import runs.
    auto* progress = form_->findChild<TransferProgress*>(QStringLiteral("transferProgress"));
    if (pressed || progress == nullptr || !progress->isVisible()) return;
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    // A click that did not register leaves `pressed` false, and the next tick tries again.
    pressed = progress->cancelRequested();
    cancelled.store(pressed);
  });
  poll.start(10);
  importFiles(QStringLiteral("CSV"), files_->path(), QStringLiteral("held.csv"));
  // Set again here so that the writer leaves its wait loop even if Cancel was never pressed, and
  // `join` can return.
  cancelled.store(true);  // the writer ends whatever happened
  writer.join();
  QVERIFY(pressed);
  // The two records the writer sent after Cancel are not in the data file.
  QCOMPARE(contentsOf(dataFile()), before);
  QCOMPARE(panel(2), QStringLiteral(" 1  Total Records"));
  QCOMPARE(nameBox()->text(), QStringLiteral("a"));
  QCOMPARE(form_->statusBar()->currentMessage(),
           QStringLiteral("Import cancelled: nothing was imported"));
  // The box went with the import.
  QVERIFY(!form_->findChild<TransferProgress*>(QStringLiteral("transferProgress")));
}

void TransferTest::markdownExportIntoNonEmptyFolderIsRefused() {
  writeRecords({{"a", "first"}});
  form_ = startForm();
  QVERIFY(form_);
  const QString folder = file(QStringLiteral("busy"));
  QVERIFY(QDir().mkpath(folder));
  writeFile(folder + QStringLiteral("/keep.txt"), "mine");
  // The folder shown, nothing typed.
  exportTo(QStringLiteral("Markdown"), folder, QString());
  const QList<ShownMessage> shown = dialogs_->takeShown();
  QCOMPARE(shown.size(), 1);
  // The refusal names the folder, and nothing goes into it.
  QCOMPARE(shown[0].text, folder + QStringLiteral(": the output folder is not empty\n\n"
                                                  "Nothing was exported."));
  QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"keep.txt"}));
}

void TransferTest::exportOverAnExistingFileAsksFirst_data() {
  QTest::addColumn<int>("answer");
  QTest::newRow("replace") << int{MessageBox::kYes};
  QTest::newRow("keep") << int{MessageBox::kNo};
}

void TransferTest::exportOverAnExistingFileAsksFirst() {
  QFETCH(int, answer);
  writeRecords({{"a", "first"}});
  form_ = startForm();
  QVERIFY(form_);
  const QString target = file(QStringLiteral("out.csv"));
  // An existing file that the export must not replace without asking.
  writeFile(target, "old");
  dialogs_->setNextAnswer(answer);
  // "out" under CSV becomes "out.csv", as the reopened dialog shows, and that file exists.
  answerFileDialog({QStringLiteral("exportRecords"), QStringLiteral("CSV"), files_->path(),
                    QStringLiteral("out")});
  if (answer == MessageBox::kNo) {
    // "No" goes back to the dialog, on the name given; another is typed.
    dialogs_->answerNext([this](QDialog& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      QCOMPARE(files.directory().absolutePath(), files_->path());
      auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QCOMPARE(name->text(), QStringLiteral("out.csv"));
      // Typed over, as the user types: the name box has the keyboard.
      dialog.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      name->setFocus();
      name->selectAll();
      QTest::keyClicks(name, QStringLiteral("other.csv"));
      dialog.accept();
    });
  }
  trigger("mnu_file_export");
  const QList<ShownMessage> shown = dialogs_->takeShown();
  // A single question: "other.csv" does not exist, so nothing is asked for it.
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown[0].text, target + QStringLiteral(" already exists.\nDo you want to replace it?"));
  // The expected export: the header Name,Clipling, then the one record, each line ending in CR LF.
  const QByteArray exported("Name,Clipling\r\na,first\r\n");
  if (answer == MessageBox::kNo) {
    QCOMPARE(contentsOf(target), QByteArray("old"));
    QCOMPARE(contentsOf(file(QStringLiteral("other.csv"))), exported);
  } else {
    QCOMPARE(contentsOf(target), exported);
  }
}

void TransferTest::cancelledFileDialogDoesNothing() {
  writeRecords({{"a", "first"}});
  form_ = startForm();
  QVERIFY(form_);
  // Typed but not saved, to show that a cancelled dialog does not write the record on screen
  // either.
  nameBox()->setText(QStringLiteral("typed"));
  for (const char* item : {"mnu_file_import", "mnu_file_export"}) {
    // Each rejection is queued just before its own trigger.
    dialogs_->answerNext([](QDialog& dialog) { dialog.reject(); });
    trigger(item);
  }
  // Nothing was written, not even the boxes.
  QCOMPARE(readRecords()[0].name, std::string("a"));
  QCOMPARE(nameBox()->text(), QStringLiteral("typed"));
}

void TransferTest::theNameDecidesTheFormat_data() {
  QTest::addColumn<bool>("exporting");
  QTest::addColumn<QString>("filter");  // the type chosen first
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("followed");   // the type the box shows after the name
  QTest::addColumn<QStringList>("names");  // the data file's names after an import
  QTest::addColumn<QByteArray>("begins");  // how an export's file begins

  // The data file's names after importing the CSV file: the existing "a", then the record read.
  const QStringList csvNames{"a", "from csv"};
  // The ".csv" suffix beats the JSON filter chosen first.
  QTest::newRow("import .csv under JSON") << false << "JSON"
                                          << "in.csv"
                                          << "CSV" << csvNames << QByteArray();
  QTest::newRow("import .md under Text")
      << false << "Text"
      << "one.md"
      << "Markdown" << QStringList{"a", "from md"} << QByteArray();
  // A folder name switches to Markdown, which reads and writes folders.
  QTest::newRow("import a folder under JSON")
      << false << "JSON"
      << "notes"
      << "Markdown" << QStringList{"a", "from md"} << QByteArray();
  // The suffix matches regardless of case.
  QTest::newRow("import .CSV in capitals") << false << "Text"
                                           << "IN2.CSV"
                                           << "CSV" << csvNames << QByteArray();
  QTest::newRow("export .csv under JSON")
      << true << "JSON"
      << "out.csv"
      << "CSV" << QStringList() << QByteArray("Name,Clipling\r\n");
  QTest::newRow("export .json under CSV") << true << "CSV"
                                          << "out.json"
                                          << "JSON" << QStringList() << QByteArray("{\"fields\"");
  // An existing empty folder exports as Markdown; its one file begins with the record's name as a
  // heading.
  QTest::newRow("export into an empty folder under CSV")
      << true << "CSV"
      << "empty"
      << "Markdown" << QStringList() << QByteArray("# a");
  // With no suffix the CSV filter stays, and the file is written as "out.csv".
  QTest::newRow("a name that tells nothing keeps the type")
      << true << "CSV"
      << "out"
      << "CSV" << QStringList() << QByteArray("Name,Clipling\r\n");
}

void TransferTest::theNameDecidesTheFormat() {
  QFETCH(bool, exporting);
  QFETCH(QString, filter);
  QFETCH(QString, typed);
  QFETCH(QString, followed);
  QFETCH(QStringList, names);
  QFETCH(QByteArray, begins);
  writeRecords({{"a", "first"}});
  form_ = startForm();
  QVERIFY(form_);
  writeFile(file(QStringLiteral("in.csv")), "Name,Clipling\r\nfrom csv,body\r\n");
  writeFile(file(QStringLiteral("IN2.CSV")), "Name,Clipling\r\nfrom csv,body\r\n");
  writeFile(file(QStringLiteral("one.md")), "# from md\n\n```\nbody\n```\n");
  QVERIFY(QDir().mkpath(file(QStringLiteral("notes"))));
  writeFile(file(QStringLiteral("notes/one.md")), "# from md\n\n```\nbody\n```\n");
  QVERIFY(QDir().mkpath(file(QStringLiteral("empty"))));

  QString shown;
  // The filter is read back after the name is typed, so it shows whether the dialog followed the
  // name.
  dialogs_->answerNext([&](QDialog& dialog) {
    auto& files = dynamic_cast<QFileDialog&>(dialog);
    for (const QString& f : files.nameFilters()) {
      if (f.startsWith(filter)) files.selectNameFilter(f);
    }
    files.setDirectory(files_->path());
    files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
    shown = files.selectedNameFilter();
    dialog.accept();
  });
  trigger(exporting ? "mnu_file_export" : "mnu_file_import");
  QVERIFY2(shown.startsWith(followed), qPrintable(shown));
  if (!exporting) {
    QCOMPARE(namesIn(readRecords()), names);
    return;
  }
  // Finds the file written: the only file inside a folder, or the typed name with ".csv" added
  // when it has no suffix.
  QString written = file(typed);
  if (QFileInfo(written).isDir()) {
    const QStringList inFolder = QDir(written).entryList(QDir::Files);
    QCOMPARE(inFolder.size(), 1);
    written = QDir(written).filePath(inFolder.front());
  } else if (QFileInfo(written).suffix().isEmpty()) {
    written += QStringLiteral(".csv");
  }
  const QByteArray content = contentsOf(written);
  QVERIFY2(content.startsWith(begins), content.constData());
}

// The next dialog opens where the last was accepted, on its type; Import
// and Export each keep their own.
void TransferTest::dialogsRememberFolderAndType() {
  writeRecords({{"a", "first"}});
  form_ = startForm();
  QVERIFY(form_);
  const QString exports = file(QStringLiteral("exports"));
  QVERIFY(QDir().mkpath(exports));
  // Export to one folder with CSV, then import from another with JSON, so each dialog remembers
  // its own.
  exportTo(QStringLiteral("CSV"), exports, QStringLiteral("out"));
  QVERIFY(QFileInfo::exists(exports + QStringLiteral("/out.csv")));
  writeFile(file(QStringLiteral("in.json")), R"({"records": [{"Name": "b"}]})");
  importFiles(QStringLiteral("JSON"), files_->path(), QStringLiteral("in.json"));

  form_->close();
  // The new form reads the folder and type that the last run stored in the settings.
  form_ = startForm();  // settings outlast the run
  const struct {
    const char* item;
    QString folder;
    const char* type;
  } expected[] = {{"mnu_file_export", exports, "CSV"}, {"mnu_file_import", files_->path(), "JSON"}};
  for (const auto& e : expected) {
    // `e` is captured by reference, which holds because the answer runs inside `trigger` in the
    // same loop pass.
    dialogs_->answerNext([&e](QDialog& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      QCOMPARE(files.directory().absolutePath(), e.folder);
      QVERIFY2(files.selectedNameFilter().startsWith(QLatin1String(e.type)),
               qPrintable(files.selectedNameFilter()));
      // Rejected, so the check changes nothing.
      dialog.reject();
    });
    trigger(e.item);
  }
}

QTEST_MAIN(TransferTest)
#include "transfer_test.moc"
