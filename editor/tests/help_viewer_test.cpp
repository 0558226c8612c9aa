// The built help file and the help window, for real, on the offscreen
// platform: the file opens in the help engine with every topic in its
// contents, a full-text search and identifier 10 find the support topic,
// every link leads somewhere, and the viewer finds the file, keeps its
// data in the cache and shows one window for the whole run.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/runtime_error.h"
#include "dialogs/message_box.h"
#include "editor_fixture.h"
#include "help/help_browser.h"
#include "help/help_window.h"
#include "help/qt_help_viewer.h"

using namespace clipcase;

namespace {

// The path of the help file built with the project, fixed at compile time by CLIPCASE_HELP_FILE;
// initTestCase stops the whole run if nothing is there.
const QString kBuiltHelpFile = QStringLiteral(CLIPCASE_HELP_FILE);
// The name the viewer is asked to show and the name under which copies are put into program
// directories; the error descriptions in unusableHelpFilesRaise must contain it.
const QString kHelpFileName = QStringLiteral("pagehoard.hlp");
// The help file's namespace, and also the host in topic()'s URLs, so changing one means changing
// the other.
const QString kNamespace = QStringLiteral("clipcase.pagehoard");

QUrl topic(const QString& file) {
  return QUrl(QStringLiteral("qthelp://clipcase.pagehoard/help/") + file);
}

// Walks the contents tree depth first, recording each item and then recursing into its children,
// so urls and titles hold entries at any depth; an invalid parent index stands for the root.
void collectContents(QHelpContentModel* model, const QModelIndex& parent, QSet<QUrl>& urls,
                     QStringList& titles) {
  for (int row = 0; row < model->rowCount(parent); ++row) {
    const QModelIndex index = model->index(row, 0, parent);
    QHelpContentItem* item = model->contentItemAt(index);
    urls.insert(item->url());
    titles << item->title();
    collectContents(model, index, urls, titles);
  }
}

// Runs `search` until the engine finds something, as the file is indexed in
// the background once it is registered; returns the pages found.
template <typename Search>
QList<QUrl> searchUntilFound(QHelpSearchEngine* engine, Search search) {
  // Tries at most 50 times. Each try waits up to 5 seconds for searchingFinished and, if nothing
  // was found, 100 ms more, so a word the index never yields ends in an empty list instead of a
  // hang.
  QList<QUrl> found;
  for (int attempt = 0; attempt < 50 && found.isEmpty(); ++attempt) {
    // A fresh spy for each try, made before search() so that a signal emitted during the call is
    // still counted.
    QSignalSpy searched(engine, &QHelpSearchEngine::searchingFinished);
    search();
    // If searchingFinished does not come within 5 seconds the loop ends at once and returns what
    // it has, which is empty at that point.
    if (!searched.wait(5000)) break;
    // Reads every result, from index 0 up to searchResultCount().
    for (const QHelpSearchResult& result : engine->searchResults(0, engine->searchResultCount())) {
      found << result.url();
    }
    if (found.isEmpty()) QTest::qWait(100);
  }
  return found;
}

// Counts top-level widgets that are HelpWindow instances, hidden or shown, so a second window made
// instead of reusing the first raises the count above 1.
int helpWindowCount() {
  int count = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<HelpWindow*>(window)) ++count;
  }
  return count;
}

}  // namespace

// EditorFixture supplies initFixture, cleanupFixture, startForm, trigger, programDir_ and form_,
// which the last test uses to run the whole program.
class HelpViewerTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void contentsListEveryTopic();
  void fullTextSearchFindsTheSupportTopic();
  void identifierTenIsTheSupportTopic();
  void everyLinkLeadsToATopic();

  void finderOpensTheTopicsWindow();
  void contextTenShowsTheSupportTopic();
  void oneWindowServesTheRun();
  void indexAndSearchTabsShowTopics();
  void dataGoesToTheCacheNotBesideTheProgram();
  void aDamagedCacheIsMadeAgain();
  void anInstalledCopyFindsTheFileInItsDataDirectory();
  void anotherCopyTakesOverTheCache();
  void unusableHelpFilesRaise_data();
  void unusableHelpFilesRaise();
  void aContextWithoutATopicRaises();
  void theMenuOpensTheWindowAndTheProgramEndsWithIt();

 private:
  // A help engine on the built file, in a collection of the test's own.
  std::unique_ptr<QHelpEngine> openBuiltFile();
  // A viewer whose program directory holds a copy of the built file.
  std::unique_ptr<QtHelpViewer> viewerBesideTheFile();
  // Makes a "program" directory under the test's temporary directory, copies the built file into
  // it as kHelpFileName and returns its path; a second call in the same test reuses that
  // directory.
  QString programWithHelp();

  // A new temporary directory for each test, made in init(). The engine collection, program copies
  // and the cache all live under it, so one test never sees another's files.
  std::unique_ptr<QTemporaryDir> work_;
};

void HelpViewerTest::initTestCase() {
  // Checked once before any test, since every test depends on the built file; the failure message
  // names the path that was looked for.
  QVERIFY2(QFile::exists(kBuiltHelpFile), qPrintable(kBuiltHelpFile));
}

void HelpViewerTest::init() {
  initFixture();
  // Replacing the previous test's directory deletes it, together with any cache or copies left in
  // it.
  work_ = std::make_unique<QTemporaryDir>();
  // The program's own cache, for the test that starts the whole window.
  qputenv("XDG_CACHE_HOME", work_->filePath(QStringLiteral("cache")).toUtf8());
}

void HelpViewerTest::cleanup() {
  cleanupFixture();
}

std::unique_ptr<QHelpEngine> HelpViewerTest::openBuiltFile() {
  // The collection file lives in work_, so each test starts from an empty collection and registers
  // the built file afresh.
  auto engine = std::make_unique<QHelpEngine>(work_->filePath(QStringLiteral("test.qhc")));
  // Registering documentation writes to the collection, so the engine must not be read-only.
  engine->setReadOnly(false);
  // setupData must succeed before registerDocumentation. On either failure the engine's error is
  // logged and nullptr is returned, which the callers' QVERIFY(engine) turns into a failed test.
  if (!engine->setupData() || !engine->registerDocumentation(kBuiltHelpFile)) {
    qWarning() << engine->error();
    return nullptr;
  }
  return engine;
}

QString HelpViewerTest::programWithHelp() {
  const QString program = work_->filePath(QStringLiteral("program"));
  QDir().mkpath(program);
  // QFile::copy does not overwrite an existing file, so a second call in one test keeps the first
  // copy.
  QFile::copy(kBuiltHelpFile, QDir(program).filePath(kHelpFileName));
  return program;
}

std::unique_ptr<QtHelpViewer> HelpViewerTest::viewerBesideTheFile() {
  // The cache path is the same directory init() puts into XDG_CACHE_HOME, so the viewer tests and
  // the whole-program test use one location.
  return std::make_unique<QtHelpViewer>(programWithHelp(),
                                        work_->filePath(QStringLiteral("cache")));
}

// ---------------------------------------------------------------------------
// The built file.

void HelpViewerTest::contentsListEveryTopic() {
  const auto engine = openBuiltFile();
  QVERIFY(engine);
  // The built file carries exactly one namespace, so the collection must list only it.
  QCOMPARE(engine->registeredDocumentations(), QStringList{kNamespace});
  // The spy is made before createContents so that contentsCreated cannot be missed.
  QSignalSpy created(engine->contentModel(), &QHelpContentModel::contentsCreated);
  // Builds the contents in the background with an empty filter name; the wait below blocks until
  // the model reports that it is done.
  engine->contentModel()->createContents(QString());
  QVERIFY(created.wait());
  QSet<QUrl> listed;
  QStringList titles;
  collectContents(engine->contentModel(), QModelIndex(), listed, titles);
  // Every html file in the namespace, with no filter attributes. Each one must appear somewhere in
  // the contents tree, so a page left out of the table of contents fails here.
  const QList<QUrl> pages = engine->files(kNamespace, QString(), QStringLiteral("html"));
  // Adding a page to the help sources or removing one changes this count.
  QCOMPARE(pages.size(), 12);
  for (const QUrl& page : pages) QVERIFY2(listed.contains(page), qPrintable(page.toString()));
  // The titles are compared whole, so renaming one of these topics fails the test.
  for (const char* title :
       {"DERO Rivaveder Help", "Browsing and editing records", "Searching for cliplings",
        "Cut, Copy, Paste and Copy all", "Printing a clipling", "The toolbar and customizing it",
        "Where the data file and the settings live", "Obtaining technical support"}) {
    QVERIFY2(titles.contains(QLatin1String(title)), title);
  }
}

void HelpViewerTest::fullTextSearchFindsTheSupportTopic() {
  const auto engine = openBuiltFile();
  QVERIFY(engine);
  QHelpSearchEngine* search = engine->searchEngine();
  // Starts indexing the registered file. The index is built in the background, so the search is
  // retried until it finds something.
  search->reindexDocumentation();
  const QList<QUrl> found =
      searchUntilFound(search, [search] { search->search(QStringLiteral("maintainers")); });
  // Exactly one page may hold the word, so another page that gains it also fails this comparison.
  QCOMPARE(found, QList<QUrl>{topic(QStringLiteral("support.html"))});
}

void HelpViewerTest::identifierTenIsTheSupportTopic() {
  const auto engine = openBuiltFile();
  QVERIFY(engine);
  // "10" is the identifier that context mode looks up for context number 10, and exactly one link
  // must answer it.
  const QList<QHelpLink> links = engine->documentsForIdentifier(QStringLiteral("10"));
  QCOMPARE(links.size(), 1);
  QCOMPARE(links[0].url, topic(QStringLiteral("support.html")));
  // Reads the page's own bytes from the file to confirm its title, not only its URL.
  QVERIFY(QString::fromUtf8(engine->fileData(links[0].url))
              .contains(QLatin1String("<title>Obtaining technical support</title>")));
}

void HelpViewerTest::everyLinkLeadsToATopic() {
  const auto engine = openBuiltFile();
  QVERIFY(engine);
  // Static, so the patterns are compiled once. They capture the double-quoted value of href and
  // name attributes; single-quoted or unquoted values are not matched.
  static const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
  static const QRegularExpression anchor(QStringLiteral("name=\"([^\"]+)\""));
  const QList<QUrl> pages = engine->files(kNamespace, QString(), QStringLiteral("html"));
  for (const QUrl& page : pages) {
    const QString html = QString::fromUtf8(engine->fileData(page));
    for (const QRegularExpressionMatch& m : link.globalMatch(html)) {
      // Relative hrefs are resolved against the page's own qthelp URL. For example,
      // "other.html#top" on .../help/index.html becomes .../help/other.html#top.
      const QUrl target = page.resolved(QUrl(m.captured(1)));
      const QString where = page.fileName() + QStringLiteral(" -> ") + m.captured(1);
      QUrl file = target;
      // The page is fetched without its fragment, so the fragment is cleared on a copy and kept in
      // target for the anchor check.
      file.setFragment(QString());
      const QString targetHtml = QString::fromUtf8(engine->fileData(file));
      // An empty result means the engine has no data for the target, so the message names the page
      // and the href that point at nothing.
      QVERIFY2(!targetHtml.isEmpty(), qPrintable(where));
      // Only links with a fragment have their anchor checked, against the name="..." attributes of
      // the target page; id attributes are not gathered.
      if (target.hasFragment()) {
        QStringList anchors;
        for (const QRegularExpressionMatch& a : anchor.globalMatch(targetHtml)) {
          anchors << a.captured(1);
        }
        QVERIFY2(anchors.contains(target.fragment()), qPrintable(where));
      }
    }
  }
}

// ---------------------------------------------------------------------------
// The viewer.

void HelpViewerTest::finderOpensTheTopicsWindow() {
  const auto viewer = viewerBesideTheFile();
  // Finder mode with context 0 opens the window on its first tab and the home page.
  viewer->show(kHelpFileName, HelpViewer::kFinder, 0);
  HelpWindow* window = viewer->window();
  QVERIFY(window && window->isVisible());
  // The home page is titled like the window: its name is not doubled.
  QCOMPARE(window->windowTitle(), QStringLiteral("DERO Rivaveder Help"));
  QTabWidget* tabs = window->tabs();
  QCOMPARE(tabs->count(), 3);
  // The ampersands mark each tab's access key, so the captions are compared with them in place.
  QCOMPARE(tabs->tabText(0), QStringLiteral("&Contents"));
  QCOMPARE(tabs->tabText(1), QStringLiteral("&Index"));
  QCOMPARE(tabs->tabText(2), QStringLiteral("&Search"));
  QCOMPARE(tabs->currentIndex(), 0);
  // index.html is the home page shown in finder mode.
  QCOMPARE(window->page()->source(), topic(QStringLiteral("index.html")));
  QVERIFY(window->page()->toPlainText().contains(QLatin1String("cliplings")));
}

void HelpViewerTest::contextTenShowsTheSupportTopic() {
  const auto viewer = viewerBesideTheFile();
  // Context mode resolves the number through the file's identifiers, the same lookup
  // identifierTenIsTheSupportTopic checks on the engine directly.
  viewer->show(kHelpFileName, HelpViewer::kContext, 10);
  HelpWindow* window = viewer->window();
  QVERIFY(window && window->isVisible());
  QCOMPARE(window->page()->source(), topic(QStringLiteral("support.html")));
  // For a page other than the home page, the title is the file's title, " - ", and the page's own
  // title.
  QCOMPARE(window->windowTitle(),
           QStringLiteral("DERO Rivaveder Help - Obtaining technical support"));
  QVERIFY(window->page()->toPlainText().contains(QLatin1String("issue tracker")));
}

void HelpViewerTest::oneWindowServesTheRun() {
  const auto viewer = viewerBesideTheFile();
  viewer->show(kHelpFileName, HelpViewer::kFinder, 0);
  HelpWindow* first = viewer->window();
  // Closing hides the window; the viewer still holds it, and the next show must bring back that
  // same object.
  first->close();
  QVERIFY(!first->isVisible());
  viewer->show(kHelpFileName, HelpViewer::kContext, 10);
  QCOMPARE(viewer->window(), first);
  QVERIFY(first->isVisible());
  // Contents again: the same window, its page left where it was.
  viewer->show(kHelpFileName, HelpViewer::kFinder, 0);
  QCOMPARE(viewer->window(), first);
  // Finder mode on an existing window does not go back to the home page; the support page stays
  // from the context call.
  QCOMPARE(first->page()->source(), topic(QStringLiteral("support.html")));
  QCOMPARE(helpWindowCount(), 1);
  // The window never keeps the program running.
  QVERIFY(!first->testAttribute(Qt::WA_QuitOnClose));
}

void HelpViewerTest::indexAndSearchTabsShowTopics() {
  const auto viewer = viewerBesideTheFile();
  viewer->show(kHelpFileName, HelpViewer::kFinder, 0);
  HelpWindow* window = viewer->window();

  // The index widget is found by type. Its model fills in the background, so the test polls until
  // creation has ended and rows exist before typing.
  auto* index = window->findChild<QHelpIndexWidget*>();
  auto* indexModel = qobject_cast<QHelpIndexModel*>(index->model());
  QTRY_VERIFY(!indexModel->isCreatingIndex() && indexModel->rowCount() > 0);
  window->tabs()->setCurrentIndex(1);
  // The filter line edit is looked up by the object name "indexFilter", so renaming it in the
  // window breaks this lookup.
  auto* lookFor = window->findChild<QLineEdit*>(QStringLiteral("indexFilter"));
  QTest::keyClicks(lookFor, QStringLiteral("Print Setup"));
  // Return in the filter opens the page of the matching keyword. The fragment is removed before
  // comparing, since an index entry can point into the middle of a page.
  QTest::keyClick(lookFor, Qt::Key_Return);
  QCOMPARE(window->page()->source().adjusted(QUrl::RemoveFragment),
           topic(QStringLiteral("printing.html")));

  // The Search tab: the words typed, then Search, as its button does.
  window->tabs()->setCurrentIndex(2);
  auto* query = window->findChild<QHelpSearchQueryWidget*>();
  QHelpSearchEngine* search = window->engine().searchEngine();
  // Sets the query text directly; emitting the widget's search signal then starts the search as
  // the button would.
  query->setSearchInput(QStringLiteral("TargetTitle"));
  const QList<QUrl> found = searchUntilFound(search, [query] { emit query->search(); });
  // Checked with contains, since the word may match more than one page.
  QVERIFY(found.contains(topic(QStringLiteral("clipboard.html"))));
}

void HelpViewerTest::dataGoesToTheCacheNotBesideTheProgram() {
  const QString program = programWithHelp();
  const QString cache = work_->filePath(QStringLiteral("cache"));
  {
    QtHelpViewer viewer(program, cache);
    viewer.show(kHelpFileName, HelpViewer::kFinder, 0);
  }
  // Hidden entries are listed as well, so a collection or index written beside the program would
  // show up; the copied help file must be the only entry.
  QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList{kHelpFileName});
  // The collection is kept under <cache>/help and takes the help file's base name with a .qhc
  // suffix.
  QVERIFY(QFile::exists(QDir(cache).filePath(QStringLiteral("help/pagehoard.qhc"))));
}

void HelpViewerTest::aDamagedCacheIsMadeAgain() {
  const QString cache = work_->filePath(QStringLiteral("cache"));
  QDir().mkpath(QDir(cache).filePath(QStringLiteral("help")));
  QFile damaged(QDir(cache).filePath(QStringLiteral("help/pagehoard.qhc")));
  QVERIFY(damaged.open(QIODevice::WriteOnly));
  // 4096 copies of one byte, which is not a readable collection; the viewer has to rebuild it and
  // still reach the context topic.
  damaged.write(QByteArray(4096, '\x5a'));
  damaged.close();
  QtHelpViewer viewer(programWithHelp(), cache);
  viewer.show(kHelpFileName, HelpViewer::kContext, 10);
  QCOMPARE(viewer.window()->page()->source(), topic(QStringLiteral("support.html")));
}

void HelpViewerTest::anInstalledCopyFindsTheFileInItsDataDirectory() {
  // An installed layout: the program directory is <prefix>/bin and the help file sits in
  // <prefix>/share/clipcase, which the viewer must find relative to bin.
  const QDir prefix(work_->filePath(QStringLiteral("usr")));
  QDir().mkpath(prefix.filePath(QStringLiteral("bin")));
  QDir().mkpath(prefix.filePath(QStringLiteral("share/clipcase")));
  QVERIFY(QFile::copy(kBuiltHelpFile,
                      prefix.filePath(QStringLiteral("share/clipcase/") + kHelpFileName)));
  QtHelpViewer viewer(prefix.filePath(QStringLiteral("bin")),
                      work_->filePath(QStringLiteral("cache")));
  viewer.show(kHelpFileName, HelpViewer::kContext, 10);
  QCOMPARE(viewer.window()->page()->source(), topic(QStringLiteral("support.html")));
}

void HelpViewerTest::anotherCopyTakesOverTheCache() {
  // Two copies of the program share the user's cache; the one that runs
  // shows its own file, even once the other is gone.
  const QString cache = work_->filePath(QStringLiteral("cache"));
  const QString first = programWithHelp();
  {
    // The first copy registers its file in the shared cache, and the viewer is then destroyed at
    // the closing brace.
    QtHelpViewer viewer(first, cache);
    viewer.show(kHelpFileName, HelpViewer::kFinder, 0);
  }
  const QString second = work_->filePath(QStringLiteral("second"));
  QDir().mkpath(second);
  QVERIFY(QFile::copy(kBuiltHelpFile, QDir(second).filePath(kHelpFileName)));
  // With the first copy deleted, the cache still names a file that no longer exists.
  QVERIFY(QDir(first).removeRecursively());
  QtHelpViewer viewer(second, cache);
  viewer.show(kHelpFileName, HelpViewer::kContext, 10);
  QVERIFY(viewer.window()->page()->toPlainText().contains(QLatin1String("issue tracker")));
  // The collection now names the second copy's file for the namespace, so the earlier registration
  // was replaced and not just read.
  QCOMPARE(viewer.window()->engine().documentationFileName(kNamespace),
           QDir(second).filePath(kHelpFileName));
}

void HelpViewerTest::unusableHelpFilesRaise_data() {
  QTest::addColumn<bool>("exists");
  QTest::addColumn<QByteArray>("contents");
  QTest::addColumn<int>("number");
  QTest::addColumn<QString>("description");
  // Three rows: a missing file raises 53, and a file that is not a help file or is empty raises
  // 75. Each description must start with the row's text and also contain the file name.
  QTest::newRow("missing") << false << QByteArray() << 53
                           << "File not found: the help file pagehoard.hlp";
  QTest::newRow("not a help file")
      << true << QByteArray("this is no help file\n") << 75 << "Path/File access error: ";
  QTest::newRow("empty file") << true << QByteArray() << 75 << "Path/File access error: ";
}

void HelpViewerTest::unusableHelpFilesRaise() {
  QFETCH(bool, exists);
  QFETCH(QByteArray, contents);
  QFETCH(int, number);
  QFETCH(QString, description);
  // The program directory is made here instead of with programWithHelp, so the missing row can
  // leave it without any file.
  const QString program = work_->filePath(QStringLiteral("program"));
  QDir().mkpath(program);
  if (exists) {
    QFile file(QDir(program).filePath(kHelpFileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Writes the row's bytes; the empty row leaves a zero-length file.
    file.write(contents);
  }
  QtHelpViewer viewer(program, work_->filePath(QStringLiteral("cache")));
  try {
    viewer.show(kHelpFileName, HelpViewer::kFinder, 0);
    // Reached only when show returns normally, which fails the row.
    QFAIL("no error raised");
  } catch (const RuntimeError& error) {
    QCOMPARE(error.number(), number);
    QVERIFY2(error.description().startsWith(description), qPrintable(error.description()));
    QVERIFY2(error.description().contains(kHelpFileName), qPrintable(error.description()));
  }
  // A show that raised must not leave a window behind in the viewer.
  QVERIFY(viewer.window() == nullptr);
}

void HelpViewerTest::aContextWithoutATopicRaises() {
  const auto viewer = viewerBesideTheFile();
  try {
    // No identifier 99 exists in the file, so show raises error number 5 with the number in its
    // description.
    viewer->show(kHelpFileName, HelpViewer::kContext, 99);
    QFAIL("no error raised");
  } catch (const RuntimeError& error) {
    QCOMPARE(error.number(), 5);
    QVERIFY(error.description().contains(QLatin1String("context number 99")));
  }
}

void HelpViewerTest::theMenuOpensTheWindowAndTheProgramEndsWithIt() {
  // The whole program: the real viewer, the file beside the program.
  QVERIFY(QFile::copy(kBuiltHelpFile, programDir_->filePath(kHelpFileName)));
  form_ = startForm();
  // Triggers the technical-support menu action by its object name, which in turn asks the viewer
  // for the help window.
  trigger("mnu_help_tech");
  HelpWindow* window = nullptr;
  // Keeps the last HelpWindow among the top-level widgets; with a single window that is the one
  // opened by the menu.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* help = qobject_cast<HelpWindow*>(w)) window = help;
  }
  QVERIFY(window && window->isVisible());
  QCOMPARE(window->page()->source(), topic(QStringLiteral("support.html")));
  // A QPointer turns null when its object is deleted, which shows that destroying the form deletes
  // the help window as well.
  QPointer<HelpWindow> alive(window);
  form_.reset();
  QVERIFY(alive.isNull());
  // The cache directory named by XDG_CACHE_HOME in init() exists after the run, so the program put
  // its help data there.
  QVERIFY(QFile::exists(work_->filePath(QStringLiteral("cache"))));
}

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
