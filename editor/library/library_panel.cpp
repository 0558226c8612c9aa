#include "library/library_panel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "datafile/data_file_schema.h"
#include "library/library_list_model.h"
#include "library/library_search.h"
#include "record/ansi_text.h"

namespace clipcase {

namespace {

// Every row is as high as the tallest may be: one line, or two while a
// phrase is typed (an excerpt under the name).  Equal heights let the view
// lay out 100 000 rows without asking each for its size.
class RowDelegate : public QStyledItemDelegate {
 public:
  RowDelegate(const LibraryListModel& model, QObject* parent)
      : QStyledItemDelegate(parent), model_(model) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const int lines = model_.twoLineRows() ? 2 : 1;
    size.setHeight(option.fontMetrics.lineSpacing() * lines + 4);
    return size;
  }

 private:
  const LibraryListModel& model_;
};

// The box's clear button, shown while there is text to clear.  Qt's own
// clear button has no name a screen reader could speak; this one is named.
void addClearButton(QLineEdit* box) {
  QAction* clear = box->addAction(box->style()->standardIcon(QStyle::SP_LineEditClearButton),
                                  QLineEdit::TrailingPosition);
  clear->setText(QStringLiteral("Clear filter"));
  clear->setVisible(false);
  QObject::connect(clear, &QAction::triggered, box, &QLineEdit::clear);
  QObject::connect(box, &QLineEdit::textChanged, clear,
                   [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
}

}  // namespace

LibraryPanel::LibraryPanel(QWidget* parent) : QDockWidget(parent) {
  setObjectName(QStringLiteral("library_panel"));
  setWindowTitle(QStringLiteral("Library"));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

  auto* content = new QWidget(this);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(2, 2, 2, 2);
  filter_ = new QLineEdit(content);
  filter_->setObjectName(QStringLiteral("library_filter"));
  filter_->setPlaceholderText(QStringLiteral("Filter"));
  // No label shows beside the box; its placeholder is no name.
  filter_->setAccessibleName(QStringLiteral("Library filter"));
  addClearButton(filter_);
  list_ = new QListView(content);
  list_->setObjectName(QStringLiteral("library_list"));
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setTextElideMode(Qt::ElideRight);
  list_->setAccessibleName(QStringLiteral("Library records"));
  // Typing stays in the filter, whose Up and Down move through the list;
  // Tab still reaches the list, where a screen reader speaks each row.
  list_->setFocusPolicy(Qt::StrongFocus);
  model_ = new LibraryListModel(this);
  list_->setModel(model_);
  list_->setItemDelegate(new RowDelegate(*model_, list_));
  layout->addWidget(filter_);
  layout->addWidget(list_);
  setWidget(content);

  updateTitle();
  filter_->installEventFilter(this);
  list_->installEventFilter(this);
  connect(filter_, &QLineEdit::textChanged, this, &LibraryPanel::phraseEdited);
  connect(list_, &QListView::clicked, this, &LibraryPanel::choose);
  connect(list_, &QListView::activated, this, &LibraryPanel::choose);
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
          [this] { selected_ = model_->recordAt(list_->currentIndex().row()); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    const int row = rowToSelect();
    if (row < 0) return;
    list_->setCurrentIndex(model_->index(row));
    list_->scrollTo(model_->index(row));
  });
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
    if (list_->currentIndex().isValid()) return;
    const int row = rowToSelect();
    if (row >= 0) list_->setCurrentIndex(model_->index(row));
  });
  // Another process's appends are looked for when the window comes back.
  connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) checkAppends();
  });
}

LibraryPanel::~LibraryPanel() {
  // The search thread stops before the model its results go to.
  search_.reset();
}

void LibraryPanel::follow(std::unique_ptr<tessel32::ITessel32> store, const QString& path) {
  if (!search_) return;
  stop();
  start(std::move(store), path);
}

void LibraryPanel::stop() {
  // The search thread ends before the rows it fed are dropped.
  ++epoch_;
  model_->setIndex(nullptr);
  model_->setResult(LibrarySearch::Result{}, 0);
  search_.reset();
  delete watcher_;
  watcher_ = nullptr;
  wanted_ = 0;
  shown_ = 0;
  selected_ = -1;
  updateTitle();
}

void LibraryPanel::start(std::unique_ptr<tessel32::ITessel32> store, const QString& path) {
  if (search_) return;
  path_ = path;
  const uint64_t epoch = epoch_;
  search_ = std::make_unique<LibrarySearch>(
      std::move(store), QFile::encodeName(path).toStdString(),
      LibraryIndex::Fields{kNameField, kBodyField}, [this, epoch](LibrarySearch::Result result) {
        auto shared = std::make_shared<LibrarySearch::Result>(std::move(result));
        QMetaObject::invokeMethod(
            model_,
            [this, shared, epoch] {
              // A result of a search since replaced, or for a phrase typed
              // over since, is dropped.
              if (epoch != epoch_ || shared->generation < wanted_) return;
              newPhrase_ = shared->generation != shown_;
              shown_ = shared->generation;
              if (model_->setResult(std::move(*shared), wanted_)) updateTitle();
            },
            Qt::QueuedConnection);
      });
  model_->setIndex(&search_->index());
  if (!filter_->text().isEmpty()) phraseEdited(filter_->text());
  // Appends by other processes show within a second: the file's change is
  // reported as it happens.
  watcher_ = new QFileSystemWatcher(QStringList{path}, this);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
    // A file replaced by a rename is watched afresh.
    if (!watcher_->files().contains(path_)) watcher_->addPath(path_);
    checkAppends();
  });
}

void LibraryPanel::focusFilter() {
  show();
  raise();
  filter_->setFocus(Qt::ShortcutFocusReason);
  filter_->selectAll();
}

void LibraryPanel::showOrHide() {
  if (isVisible() && filter_->hasFocus()) {
    hide();
    emit backToBody();
    return;
  }
  focusFilter();
}

int LibraryPanel::rowToSelect() const {
  int row = -1;
  if (newPhrase_ && model_->twoLineRows()) {
    row = 0;
  } else if (newPhrase_ || selected_ < 0) {
    row = model_->rowOf(model_->currentRecord());
  } else {
    row = model_->rowOf(selected_);
  }
  if (row < 0 && model_->rowCount() > 0) row = 0;
  return row < model_->rowCount() ? row : -1;
}

void LibraryPanel::recordShown(int32_t record) {
  model_->setCurrentRecord(record);
  if (search_ && record >= 0) search_->recordChanged(record);
}

void LibraryPanel::checkAppends() {
  if (search_) search_->checkAppends();
}

void LibraryPanel::phraseEdited(const QString& text) {
  if (!search_) return;
  wanted_ = search_->setPhrase(toAnsi(text));
  search_->checkAppends();
}

void LibraryPanel::choose(const QModelIndex& index) {
  const int32_t record = model_->recordAt(index.row());
  if (record < 0) return;
  emit recordChosen(record, model_->bodyOnlyAt(index.row()) ? filter_->text() : QString());
}

void LibraryPanel::updateTitle() {
  const QString title =
      search_ ? QStringLiteral("Library: ") + model_->countText() : QStringLiteral("Library");
  setWindowTitle(title);
  // The title bar holds the title whole beside its close button: the panel
  // is never narrower than that.
  const QStyle* look = style();
  const int button =
      look->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) +
      2 * look->pixelMetric(QStyle::PM_DockWidgetTitleBarButtonMargin, nullptr, this);
  const int margins = 2 * look->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, this) +
                      2 * look->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, this);
  constexpr int kSlack = 8;  // the style's own spacing between text and button
  const int needed = fontMetrics().horizontalAdvance(title) + button + margins + kSlack;
  if (minimumWidth() < needed) setMinimumWidth(needed);
}

bool LibraryPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched != filter_ || event->type() != QEvent::KeyPress) {
    return QDockWidget::eventFilter(watched, event);
  }
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
      if (!list_->currentIndex().isValid() && model_->rowCount() > 0) {
        list_->setCurrentIndex(model_->index(0));
        return true;
      }
      QKeyEvent copy(key->type(), key->key(), key->modifiers());
      QApplication::sendEvent(list_, &copy);
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      choose(list_->currentIndex());
      return true;
    case Qt::Key_Escape:
      if (filter_->text().isEmpty()) {
        emit backToBody();
      } else {
        filter_->clear();
      }
      return true;
    default:
      return QDockWidget::eventFilter(watched, event);
  }
}

}  // namespace clipcase
