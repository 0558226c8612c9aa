// Keeps what the user saves from going into a data file that is gone.
//
// Before each write (Save, New, a move, shut-down) the guard checks that the
// data file's path still names the file the store has open.  When it does
// not (deleted, or replaced by another file), it tells the user once and
// offers to save the open file's records to the path again or to a file the
// user chooses; the program then goes on with the saved file, so the write
// about to happen, and every later one, reaches a file that stays.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "datafile/data_file_watch.h"

class QWidget;

namespace clipcase {

class ModalDialogs;
class StoreReference;

class DataFileGuard {
 public:
  DataFileGuard(StoreReference& store, std::shared_ptr<ModalDialogs> dialogs, QWidget* window);

  // The store has just opened the data file at `path`.
  void opened(const QString& path);
  // Call before writing into the open store: asks the user, once for each
  // file opened, what to do when the file is gone, and does it.  Reports
  // its own failures and raises nothing.
  void beforeWrite();
  // Called with the path of the file the program goes on with, after each
  // switch to a copy.
  void setSwitched(std::function<void(const QString& path)> switched) {
    switched_ = std::move(switched);
  }

 private:
  QString chooseFile() const;
  // Copies the records to `path` and goes on with the copy, on a store
  // object of its own; false, after a message, when either fails.
  bool saveTo(const QString& path);

  StoreReference& store_;
  std::shared_ptr<ModalDialogs> dialogs_;
  QWidget* window_;
  DataFileWatch watch_;
  bool told_ = false;
  std::function<void(const QString&)> switched_;
};

}  // namespace clipcase
