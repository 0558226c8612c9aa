// LibraryPanel: the Library dock beside the record: a filter box over the
// list of the records (LibraryListModel), fed by a LibrarySearch.  The keys
// of the filter box: Down, Up, Page Down and Page Up move the selection in
// the list, Enter goes to the selected record, Escape clears the box or,
// when it is empty, goes back to the body.  The panel only asks: going to a
// record and back to the body are the window's (recordChosen, backToBody).
#pragma once

#include <QDockWidget>
#include <QString>
#include <cstdint>
#include <memory>

#include "tessel32/itessel32.h"

class QFileSystemWatcher;
class QLineEdit;
class QListView;
class QModelIndex;

namespace clipcase {

class LibraryListModel;
class LibrarySearch;

class LibraryPanel : public QDockWidget {
  Q_OBJECT

 public:
  explicit LibraryPanel(QWidget* parent = nullptr);
  ~LibraryPanel() override;

  // Starts reading the data file at `path` with `store`, a closed object of
  // its own; later calls do nothing.
  void start(std::unique_ptr<tessel32::ITessel32> store, const QString& path);
  // The program went on with another data file (a copy of its own, saved
  // again at the same path or elsewhere): a list that was started drops
  // what it read and starts over on `path` with `store`.
  void follow(std::unique_ptr<tessel32::ITessel32> store, const QString& path);
  bool started() const { return search_ != nullptr; }

  // Shows the panel and puts the caret in the filter box, its text selected.
  void focusFilter();
  // Ctrl+L: as focusFilter, or when the filter box has the caret already,
  // hides the panel and goes back to the body.
  void showOrHide();
  // The window shows `record` (-1: none), which a command may just have
  // written or made: it is marked and read afresh.
  void recordShown(int32_t record);
  // Looks for records other processes appended.
  void checkAppends();

  LibraryListModel& model() { return *model_; }
  QLineEdit* filterBox() const { return filter_; }
  QListView* list() const { return list_; }

 signals:
  // `bodyPhrase` is the phrase typed when it is in the record's body only
  // (the window then marks it there), and empty otherwise.
  void recordChosen(int32_t record, const QString& bodyPhrase);
  void backToBody();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Ends the search and empties the list.
  void stop();
  void phraseEdited(const QString& text);
  void choose(const QModelIndex& index);
  void updateTitle();
  // The row to select when the rows change: a new phrase's first match, or
  // with no phrase the record shown; otherwise the record selected before.
  int rowToSelect() const;

  QLineEdit* filter_;
  QListView* list_;
  LibraryListModel* model_;
  QFileSystemWatcher* watcher_ = nullptr;
  QString path_;
  std::unique_ptr<LibrarySearch> search_;
  // Counts the starts: a result of a search since replaced is dropped.
  uint64_t epoch_ = 0;
  uint64_t wanted_ = 0;     // the generation of the phrase last typed
  uint64_t shown_ = 0;      // the generation of the rows shown
  int32_t selected_ = -1;   // the record selected before the rows change
  bool newPhrase_ = false;  // whether the rows coming answer another phrase
};

}  // namespace clipcase
