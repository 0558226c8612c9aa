/*
 * Builds the help window out of the help engine's own widgets: the contents, index and search
 * widgets go into three tabs, and each routes a chosen topic through showPage, which sets the
 * HelpBrowser's source and brings the window up. The browser's sourceChanged signal then updates
 * both the title and the marked contents entry, so every way of opening a page keeps them in step.
 * The tab order Contents, Index, Search is relied on by showContents and focusTab.
 */
#include "help/help_window.h"

#include <QAction>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "help/help_browser.h"

namespace clipcase {

const QString HelpWindow::kTitle = QStringLiteral("DERO Rivaveder Help");

HelpWindow::HelpWindow(QHelpEngine& engine, QWidget* parent)
    : QMainWindow(parent), engine_(engine) {
  setObjectName(QStringLiteral("HelpWindow"));
  // The main window's closing ends the program, whether help is open or not.
  setAttribute(Qt::WA_QuitOnClose, false);
  // The page view reads its pages through the same engine whose widgets fill the tabs.
  page_ = new HelpBrowser(engine_);

  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("helpTabs"));
  tabs_->addTab(engine_.contentWidget(), QStringLiteral("&Contents"));
  tabs_->addTab(createIndexTab(), QStringLiteral("&Index"));
  tabs_->addTab(createSearchTab(), QStringLiteral("&Search"));
  connect(engine_.contentWidget(), &QHelpContentWidget::linkActivated, this, &HelpWindow::showPage);
  // The contents are few: all of them open, with the page shown marked.
  connect(engine_.contentModel(), &QHelpContentModel::contentsCreated, this,
          &HelpWindow::openContents);
  // The contents may already have been built before this window existed, and then contentsCreated
  // would not fire again, so they are opened here at once.
  if (!engine_.contentModel()->isCreatingContents()) openContents();
  // A tab chosen from the keyboard takes the keys at once.
  connect(tabs_, &QTabWidget::currentChanged, this, &HelpWindow::focusTab);

  auto* splitter = new QSplitter;
  splitter->addWidget(tabs_);
  splitter->addWidget(page_);
  // A stretch factor of 1 on the page, index 1 of the splitter, hands it the width gained when the
  // window grows.
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({240, 560});
  setCentralWidget(splitter);
  createActions();
  connect(page_, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);
  connect(page_, &QTextBrowser::sourceChanged, this, &HelpWindow::markInContents);
  // Called by hand because sourceChanged has not fired yet, so the window starts with the bare
  // title.
  updateTitle();
  resize(820, 560);
}

QWidget* HelpWindow::createIndexTab() {
  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);
  auto* label = new QLabel(QStringLiteral("&Look for:"));
  indexFilter_ = new QLineEdit;
  indexFilter_->setObjectName(QStringLiteral("indexFilter"));
  label->setBuddy(indexFilter_);
  QHelpIndexWidget* index = engine_.indexWidget();
  layout->addWidget(label);
  layout->addWidget(indexFilter_);
  layout->addWidget(index);
  // Each keystroke narrows the index list to the entries that match the typed text.
  connect(indexFilter_, &QLineEdit::textChanged, index,
          [index](const QString& text) { index->filterIndices(text); });
  // Enter in the filter opens the highlighted index entry.
  connect(indexFilter_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
  connect(index, &QHelpIndexWidget::documentActivated, this,
          [this](const QHelpLink& document, const QString&) { showPage(document.url); });
  connect(index, &QHelpIndexWidget::documentsActivated, this,
          [this](const QList<QHelpLink>& documents, const QString&) {
            // A keyword with several topics opens only its first one; no choice is offered.
            if (!documents.isEmpty()) showPage(documents.first().url);
          });
  return tab;
}

QWidget* HelpWindow::createSearchTab() {
  QHelpSearchEngine* search = engine_.searchEngine();
  auto* tab = new QWidget;
  auto* layout = new QVBoxLayout(tab);
  QHelpSearchQueryWidget* query = search->queryWidget();
  searchQuery_ = query;
  layout->addWidget(query);
  layout->addWidget(search->resultWidget());
  connect(query, &QHelpSearchQueryWidget::search, search,
          [search, query] { search->search(query->searchInput()); });
  connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this,
          &HelpWindow::showPage);
  return tab;
}

void HelpWindow::createActions() {
  QToolBar* toolbar = addToolBar(QStringLiteral("Navigation"));
  toolbar->setMovable(false);
  QAction* back = toolbar->addAction(QStringLiteral("&Back"), page_, &QTextBrowser::backward);
  back->setShortcut(QKeySequence::Back);
  // Back and Forward start disabled and from then on follow the browser's history signals.
  back->setEnabled(false);
  connect(page_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  QAction* forward = toolbar->addAction(QStringLiteral("&Forward"), page_, &QTextBrowser::forward);
  forward->setShortcut(QKeySequence::Forward);
  forward->setEnabled(false);
  connect(page_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  // Escape and the desktop's Close key close the window; it is shown again
  // as it was left.
  auto* close = new QAction(QStringLiteral("Close"), this);
  close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)});
  connect(close, &QAction::triggered, this, &QWidget::close);
  // Added to the window rather than the toolbar, so the shortcuts work without a visible button.
  addAction(close);
}

void HelpWindow::showContents(const QUrl& firstTopic) {
  tabs_->setCurrentIndex(0);
  // Only an empty page is moved to the first topic, so opening the contents again keeps the page
  // the reader was on; an invalid URL leaves the page blank.
  if (page_->source().isEmpty() && firstTopic.isValid()) page_->setSource(firstTopic);
  bringUp();
}

void HelpWindow::showPage(const QUrl& url) {
  page_->setSource(url);
  bringUp();
}

void HelpWindow::bringUp() {
  // A minimized window is restored first, since show alone would leave it minimized.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void HelpWindow::focusTab(int index) {
  QWidget* input[] = {engine_.contentWidget(), indexFilter_, searchQuery_};
  // The array follows the tab order, so a tab's index picks its input widget; the check covers an
  // index of -1 or one beyond the three tabs.
  if (index < 0 || index >= 3) return;
  // After the tab bar has done with the key that chose the tab.
  QTimer::singleShot(0, input[index], [widget = input[index]] { widget->setFocus(); });
}

void HelpWindow::openContents() {
  engine_.contentWidget()->expandAll();
  markInContents();
}

void HelpWindow::markInContents() {
  QHelpContentWidget* contents = engine_.contentWidget();
  const QModelIndex shown = contents->indexOf(page_->source());
  // A page that has no entry in the contents gives an invalid index and leaves the current mark
  // unchanged.
  if (shown.isValid()) contents->setCurrentIndex(shown);
}

void HelpWindow::updateTitle() {
  // The home page is titled like the window itself; naming it twice would
  // read "Help - Help".
  const QString topic = page_->documentTitle();
  const bool plain = topic.isEmpty() || topic == kTitle;
  // For a page titled "Printing" the title becomes kTitle followed by " - Printing"; an untitled
  // page shows kTitle alone.
  setWindowTitle(plain ? kTitle : kTitle + QStringLiteral(" - ") + topic);
}

}  // namespace clipcase
