// The library list without widgets: the index read through a store object
// of its own, its filter by the finds' "Has", narrowing, and the search
// thread following appends, changes and deletions made by other objects.
#include "library/library_index.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <mutex>

#include "datafile/data_file_schema.h"
#include "library/library_list_model.h"
#include "library/library_search.h"
#include "tessel32/factory.h"

using namespace clipcase;
using tessel32::FieldValue;
using tessel32::HasPhrase;

namespace {

const LibraryIndex::Fields kFields{kNameField, kBodyField};

std::unique_ptr<tessel32::ITessel32> newStore() {
  return tessel32::CreateObject(tessel32::kClassId);
}

struct Row {
  std::string name;
  std::string body;
};

// A data file of `rows` under a directory of its own, and a store object of
// the test's own on it, as another process would write.
class Library {
 public:
  explicit Library(const std::vector<Row>& rows) {
    path = QFile::encodeName(dir.filePath(QStringLiteral("cliplings.sdb"))).toStdString();
    defineSchema(*writer);
    writer->CreateDb(path);
    writer->StartDb(path);
    for (const Row& row : rows) append(row);
  }
  ~Library() { writer->StopDb(); }

  void append(const Row& row) {
    writer->AddNew();
    set(row);
  }
  void set(const Row& row) {
    writer->Field(kNameField, FieldValue::Text(row.name));
    writer->Field(kBodyField, FieldValue::Text(row.body));
  }
  void remove(int32_t record) {
    writer->Record(record);
    writer->Delete();
  }

  QTemporaryDir dir;
  std::string path;
  std::unique_ptr<tessel32::ITessel32> writer = newStore();
};

std::vector<int32_t> records(const LibraryMatches& matches) {
  std::vector<int32_t> out;
  for (const LibraryMatch& m : matches) out.push_back(m.record);
  return out;
}

// An index read to the end.
std::unique_ptr<LibraryIndex> readIndex(const Library& library) {
  auto index = std::make_unique<LibraryIndex>(newStore(), library.path, kFields);
  index->open();
  while (index->readAppended(3) > 0) {
  }
  return index;
}

LibraryMatches all(const LibraryIndex& index, const char* phrase,
                   const LibraryMatches* within = nullptr) {
  return index.filter(HasPhrase(phrase), within, 0, {});
}

// The results of a search thread, waited for on the test's thread.
class Results {
 public:
  LibrarySearch::Listener listener() {
    return [this](LibrarySearch::Result result) {
      std::lock_guard lock(mutex_);
      last_ = std::move(result);
      ++count_;
    };
  }
  // Waits until a complete result answers `generation` and `check` holds.
  bool waitFor(uint64_t generation,
               const std::function<bool(const LibrarySearch::Result&)>& check) {
    return QTest::qWaitFor(
        [&] {
          std::lock_guard lock(mutex_);
          return count_ > 0 && last_.generation >= generation && last_.complete && check(last_);
        },
        5000);
  }
  LibrarySearch::Result last() {
    std::lock_guard lock(mutex_);
    return last_;
  }

 private:
  std::mutex mutex_;
  LibrarySearch::Result last_;
  int count_ = 0;
};

}  // namespace

class LibraryIndexTest : public QObject {
  Q_OBJECT

 private slots:
  void filtersNameOrBodyInFileOrder_data();
  void filtersNameOrBodyInFileOrder();
  void narrowingAmongMatchesGivesTheFullResult();
  void deletedRecordsAreNotListed();
  void rowsShowNameOrFirstLineAndExcerpt();
  void searchFollowsAppendsChangesAndDeletions();
  void searchDropsACancelledPhrase();
  void recordsCutFromTheFileLeaveTheList();
  void modelMarksCurrentAndCounts();
  void countSaysWhetherReadingGoesOn_data();
  void countSaysWhetherReadingGoesOn();
};

void LibraryIndexTest::filtersNameOrBodyInFileOrder_data() {
  QTest::addColumn<QByteArray>("phrase");
  QTest::addColumn<std::vector<int32_t>>("expected");
  QTest::addColumn<std::vector<bool>>("bodyOnly");
  QTest::newRow("empty lists all") << QByteArray("") << std::vector<int32_t>{0, 1, 2, 3, 4}
                                   << std::vector<bool>{false, false, false, false, false};
  QTest::newRow("name, any case") << QByteArray("SORT") << std::vector<int32_t>{0, 3}
                                  << std::vector<bool>{false, false};
  QTest::newRow("body only") << QByteArray("memcpy") << std::vector<int32_t>{1, 4}
                             << std::vector<bool>{true, true};
  QTest::newRow("name wins over body")
      << QByteArray("quick") << std::vector<int32_t>{0, 2} << std::vector<bool>{false, true};
  // Windows-1252 letters fold: e acute (E9) matches E acute (C9), s caron
  // (9A) matches S caron (8A).
  QTest::newRow("cp1252 fold") << QByteArray("\xC9T\x8A") << std::vector<int32_t>{2}
                               << std::vector<bool>{true};
  QTest::newRow("blanks trimmed") << QByteArray("  heap ") << std::vector<int32_t>{3}
                                  << std::vector<bool>{false};
  QTest::newRow("absent") << QByteArray("zebra") << std::vector<int32_t>{} << std::vector<bool>{};
}

void LibraryIndexTest::filtersNameOrBodyInFileOrder() {
  QFETCH(QByteArray, phrase);
  QFETCH(std::vector<int32_t>, expected);
  QFETCH(std::vector<bool>, bodyOnly);
  Library library({{"quicksort", "void sort(int* a);"},
                   {"copy", "memcpy(dst, src, n);"},
                   {"notes", "a quick \xE9t\x9A note"},
                   {"heapsort", "heap"},
                   {"", "  // memcpy wrapper\r\nvoid* copy();"}});
  const auto index = readIndex(library);
  const LibraryMatches found = all(*index, phrase.constData());
  QCOMPARE(records(found), expected);
  for (size_t i = 0; i < found.size(); ++i) QCOMPARE(found[i].bodyOnly, bodyOnly[i]);
}

void LibraryIndexTest::narrowingAmongMatchesGivesTheFullResult() {
  std::vector<Row> rows;
  for (int i = 0; i < 300; ++i) {
    rows.push_back({"item" + std::to_string(i), "body of " + std::to_string(i * 7)});
  }
  Library library(rows);
  const auto index = readIndex(library);
  LibraryMatches previous = all(*index, "");
  std::string phrase;
  for (const char c : std::string("item1")) {
    phrase += c;
    const LibraryMatches narrowed = all(*index, phrase.c_str(), &previous);
    QCOMPARE(narrowed, all(*index, phrase.c_str()));
    previous = narrowed;
  }
  QCOMPARE(previous.size(), size_t{111});  // item1, item10-19, item100-199
  // A narrowing pass over other records than those within is not made.
  const LibraryMatches within{{5, false}};
  QCOMPARE(records(all(*index, "item", &within)), std::vector<int32_t>{5});
}

void LibraryIndexTest::deletedRecordsAreNotListed() {
  Library library({{"alpha", "one"}, {"beta", "two"}, {"gamma", "three"}});
  library.remove(1);
  const auto index = readIndex(library);
  QCOMPARE(records(all(*index, "")), (std::vector<int32_t>{0, 2}));
  QCOMPARE(index->liveCount(), 2);
  QCOMPARE(index->size(), 3);
  // Deleted after reading, then read afresh.
  library.remove(0);
  index->reread(0);
  QCOMPARE(records(all(*index, "a")), std::vector<int32_t>{2});
  QCOMPARE(index->liveCount(), 1);
}

void LibraryIndexTest::rowsShowNameOrFirstLineAndExcerpt() {
  std::string longBody =
      "first line  \r\n" + std::string(200, 'x') + " needle " + std::string(200, 'y');
  Library library({{"named", "body"}, {"", longBody}, {"", ""}});
  const auto index = readIndex(library);
  bool fromBody = true;
  QCOMPARE(index->rowText(0, &fromBody), std::string("named"));
  QVERIFY(!fromBody);
  QCOMPARE(index->rowText(1, &fromBody), std::string("first line"));
  QVERIFY(fromBody);
  QCOMPARE(index->rowText(2, &fromBody), std::string());
  const std::string excerpt = index->bodyExcerpt(1, HasPhrase("NEEDLE"), 40);
  QVERIFY2(excerpt.find("xx needle yy") != std::string::npos, excerpt.c_str());
  QVERIFY(excerpt.starts_with("...") && excerpt.ends_with("..."));
  QCOMPARE(index->bodyExcerpt(1, HasPhrase("absent"), 40), std::string());
  QCOMPARE(index->bodyExcerpt(0, HasPhrase("BO"), 40), std::string("body"));
}

void LibraryIndexTest::searchFollowsAppendsChangesAndDeletions() {
  std::vector<Row> rows;
  for (int i = 0; i < 2500; ++i) rows.push_back({"rec" + std::to_string(i), "text"});
  Library library(rows);
  Results results;
  LibrarySearch search(newStore(), library.path, kFields, results.listener());
  // Read in batches to the end.
  QVERIFY(results.waitFor(0, [](const auto& r) { return r.matches.size() == 2500; }));
  const uint64_t g = search.setPhrase("rec24");
  // rec24, rec240-249, rec2400-2499.
  QVERIFY(results.waitFor(g, [](const auto& r) { return r.matches.size() == 111; }));

  // Another object appends; a look for appends finds it, filtered.
  library.append({"rec24 appended", "x"});
  library.append({"other", "x"});
  search.checkAppends();
  QVERIFY(results.waitFor(g, [](const auto& r) {
    return r.matches.size() == 112 && r.matches.back().record == 2500 && r.live == 2502;
  }));

  // Another program appends a blank record and only then writes its fields;
  // a look in between lists nothing new under the phrase, and the next one
  // lists the record once its name is written.
  library.writer->AddNew();
  search.checkAppends();
  QVERIFY(results.waitFor(g, [](const auto& r) { return r.live == 2503; }));
  QCOMPARE(results.last().matches.size(), size_t{112});
  library.set({"rec24 filled in later", "x"});
  search.checkAppends();
  QVERIFY(results.waitFor(
      g, [](const auto& r) { return r.matches.size() == 113 && r.matches.back().record == 2502; }));
  bool fromBody = true;
  QCOMPARE(search.index().rowText(2502, &fromBody), std::string("rec24 filled in later"));

  // A name changes so that it no longer matches, another so that it does,
  // and a matching record is deleted.
  library.writer->Record(24);
  library.set({"renamed", "text"});
  library.writer->Record(7);
  library.set({"now rec24 too", "text"});
  library.remove(240);
  for (const int32_t r : {24, 7, 240}) search.recordChanged(r);
  std::vector<int32_t> expected{7, 241, 242, 243, 244, 245, 246, 247, 248, 249};
  for (int32_t r = 2400; r <= 2500; ++r) expected.push_back(r);
  expected.push_back(2502);
  QVERIFY(results.waitFor(g, [&](const auto& r) { return records(r.matches) == expected; }));
  QCOMPARE(results.last().live, 2502);

  // Narrowing after all this still agrees with a full pass.
  const uint64_t g2 = search.setPhrase("rec245");
  QVERIFY(results.waitFor(g2, [](const auto& r) {
    return records(r.matches) ==
           std::vector<int32_t>{245, 2450, 2451, 2452, 2453, 2454, 2455, 2456, 2457, 2458, 2459};
  }));
}

void LibraryIndexTest::searchDropsACancelledPhrase() {
  std::vector<Row> rows;
  for (int i = 0; i < 3000; ++i) rows.push_back({"n" + std::to_string(i), std::string(500, 'b')});
  Library library(rows);
  Results results;
  LibrarySearch search(newStore(), library.path, kFields, results.listener());
  // Phrases typed faster than they are filtered: the last one's answer is
  // the one that stays, and it is complete.
  search.setPhrase("n1");
  search.setPhrase("n");
  search.setPhrase("zz");
  const uint64_t last = search.setPhrase("n29");
  QVERIFY(results.waitFor(last, [](const auto& r) { return r.matches.size() == 111; }));
  QCOMPARE(results.last().phrase.text(), std::string("N29"));
}

// An import the list has partly read is cancelled and the file cut back to
// its length before: the records it had appended leave the list.
void LibraryIndexTest::recordsCutFromTheFileLeaveTheList() {
  std::vector<Row> rows;
  for (int i = 0; i < 10; ++i) rows.push_back({"kept " + std::to_string(i), "b"});
  Library library(rows);
  const auto before = std::filesystem::file_size(library.path);
  Results results;
  LibrarySearch search(newStore(), library.path, kFields, results.listener());
  const uint64_t g = search.setPhrase("imported");
  for (int i = 0; i < 5; ++i) library.append({"imported " + std::to_string(i), "b"});
  search.checkAppends();
  QVERIFY(results.waitFor(g, [](const auto& r) { return r.matches.size() == 5 && r.live == 15; }));

  std::filesystem::resize_file(library.path, before);
  search.checkAppends();
  QVERIFY(results.waitFor(g, [](const auto& r) {
    return r.matches.empty() && r.live == 10 && r.read == 10 && r.fileRecords == 10;
  }));
  // The list goes on from there: a record appended later is read.
  library.append({"imported again", "b"});
  search.checkAppends();
  QVERIFY(results.waitFor(g, [](const auto& r) {
    return records(r.matches) == std::vector<int32_t>{10} && r.live == 11;
  }));
}

void LibraryIndexTest::modelMarksCurrentAndCounts() {
  Library library({{"a1", ""}, {"", "body line\r\nmore"}, {"a3", "xa"}});
  const auto index = readIndex(library);
  LibraryListModel model;
  model.setIndex(index.get());
  LibrarySearch::Result result;
  result.generation = 2;
  result.matches = all(*index, "");
  result.live = 3;
  result.read = 3;
  result.fileRecords = 3;
  result.complete = true;
  QVERIFY(!model.setResult(result, 3));  // an older phrase's answer
  QVERIFY(model.setResult(result, 2));
  QCOMPARE(model.rowCount(), 3);
  QCOMPARE(model.countText(), QStringLiteral("3 of 3"));
  QCOMPARE(model.data(model.index(1), Qt::DisplayRole).toString(), QStringLiteral("body line"));
  QVERIFY(model.data(model.index(1), Qt::ForegroundRole).isValid());  // grey
  QVERIFY(!model.data(model.index(0), Qt::ForegroundRole).isValid());

  model.setCurrentRecord(2);
  QVERIFY(model.data(model.index(2), Qt::FontRole).value<QFont>().bold());
  QVERIFY(!model.data(model.index(0), Qt::FontRole).isValid());

  result.generation = 3;
  result.phrase = HasPhrase("A");
  result.matches = all(*index, "A");
  QVERIFY(model.setResult(result, 3));
  QCOMPARE(model.countText(), QStringLiteral("2 of 3"));
  QVERIFY(model.twoLineRows());
  QCOMPARE(model.recordAt(1), 2);
  QCOMPARE(model.rowOf(1), -1);
  QCOMPARE(model.data(model.index(1), Qt::DisplayRole).toString(), QStringLiteral("a3"));
}

void LibraryIndexTest::countSaysWhetherReadingGoesOn_data() {
  QTest::addColumn<QString>("phrase");
  QTest::addColumn<int>("listed");
  QTest::addColumn<int>("live");
  QTest::addColumn<int>("read");
  QTest::addColumn<int>("fileRecords");
  QTest::addColumn<bool>("complete");
  QTest::addColumn<QString>("count");
  QTest::newRow("reading, nothing typed")
      << "" << 36000 << 36000 << 36200 << 100000 << false << "reading 36 200 of 100 000\u2026";
  QTest::newRow("reading, a phrase typed")
      << "x" << 12 << 58200 << 58300 << 100000 << false << "12 of 58 200 read so far";
  QTest::newRow("read, a phrase typed")
      << "x" << 12 << 99000 << 100000 << 100000 << true << "12 of 99 000";
  QTest::newRow("read, nothing typed") << "" << 3 << 3 << 3 << 3 << true << "3 of 3";
  QTest::newRow("an empty file") << "" << 0 << 0 << 0 << 0 << true << "0 of 0";
}

void LibraryIndexTest::countSaysWhetherReadingGoesOn() {
  QFETCH(QString, phrase);
  QFETCH(int, listed);
  QFETCH(int, live);
  QFETCH(int, read);
  QFETCH(int, fileRecords);
  QFETCH(bool, complete);
  QFETCH(QString, count);
  LibraryListModel model;
  LibrarySearch::Result result;
  result.phrase = HasPhrase(phrase.toStdString());
  for (int i = 0; i < listed; ++i) result.matches.push_back({i, false});
  result.live = live;
  result.read = read;
  result.fileRecords = fileRecords;
  result.complete = complete;
  QVERIFY(model.setResult(result, 0));
  QCOMPARE(model.countText(), count);
}

QTEST_MAIN(LibraryIndexTest)
#include "library_index_test.moc"
