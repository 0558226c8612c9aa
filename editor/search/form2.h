// Form2: the search dialog.  It collects the field to look in, the
// comparison and the phrase; its Search button checks them and runs the
// store's FindFirst at once, while the dialog is still on screen.  The
// buttons only hide it, so its entries and its place last for the rest of
// the run; the command context that made it deletes it at the end.
#pragma once

#include <QDialog>
#include <exception>
#include <optional>

#include "search/form2_ui.h"
#include "search/search_criteria.h"

class QCloseEvent;
class QKeyEvent;

namespace clipcase {

class ModalDialogs;
class StoreReference;

class Form2 : public QDialog {
  Q_OBJECT

 public:
  // Loads the dialog: no option chosen, the phrase empty, the focus in the
  // phrase box, and the dialog centred across its parent's screen a quarter
  // of the way down.  Its message boxes go through `dialogs`.
  Form2(StoreReference& store, ModalDialogs& dialogs, QWidget* parent);

  // True from a Cancel until Find First has seen it.  A close through the
  // window frame counts as a Cancel.
  bool SearchCancelled() const { return searchCancelled_; }
  void SearchCancelled(bool value) { searchCancelled_ = value; }

  // What the latest Search sent to the store; none before the first.
  const std::optional<SearchCriteria>& lastSearch() const { return lastSearch_; }

  // Raises the error the store raised during the latest Search, once; the
  // dialog has gone away by then, so the error is reported over the main
  // window.  Does nothing when there was none.
  void rethrowSearchError();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void placeOnScreen();
  void search();
  void cancel();
  std::optional<SearchCriteria> checkedEntries();

  StoreReference& store_;
  ModalDialogs& dialogs_;
  Form2Ui ui_;
  bool searchCancelled_ = false;
  std::optional<SearchCriteria> lastSearch_;
  std::exception_ptr searchError_;
};

}  // namespace clipcase
