// The record view: the name box Text2(0), the body box Text2(1) and the
// status panels that describe the current record.  The boxes are the only
// copy of what the user types: Showfields loads the store's current record
// into them, Savefields writes them back, UpdateFlags refreshes the record
// number, the count and the body's length.
#pragma once

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace clipcase {

class StoreReference;

class RecordView {
 public:
  struct Widgets {
    QLineEdit* nameBox;
    QPlainTextEdit* bodyBox;
    QLabel* recordPanel;  // panel 1
    QLabel* countPanel;   // panel 2
    QLabel* lengthPanel;  // panel 6
  };

  RecordView(StoreReference& store, const Widgets& widgets);

  // Loads the current record into the two boxes.  Both fields are read
  // before either box changes; raises the store's error.
  void Showfields();
  // Writes the two boxes into the current record, unless they do not show
  // it (see showsCurrentRecord_); runs the before-write hook first.  A store
  // error is raised as a SaveError.
  void Savefields();
  // Writes panels 1, 2 and 6; an error ends it silently, keeping the panels
  // not yet written.
  void UpdateFlags();
  // Empties both boxes, which now stand for the blank record just appended.
  void showBlankRecord();
  // Showfields for a record just saved: a box whose text comes back as it
  // was keeps its caret, selection and scroll position.
  void reloadKeepingPlace();

  // Runs before every write into the store, whether or not the boxes are
  // written: the check that the data file is still there.
  void setBeforeWrite(std::function<void()> hook) { beforeWrite_ = std::move(hook); }

  QLineEdit* nameBox() const { return widgets_.nameBox; }
  QPlainTextEdit* bodyBox() const { return widgets_.bodyBox; }

 private:
  enum Reload { kReplaceBoth, kKeepUnchanged };
  void load(Reload how);

  StoreReference& store_;
  Widgets widgets_;
  // Whether the boxes hold the current record, as Showfields or
  // showBlankRecord left them.  After a failed load they still hold another
  // record's text, which Savefields must not write over this one.
  bool showsCurrentRecord_ = false;
  std::function<void()> beforeWrite_;
};

}  // namespace clipcase
