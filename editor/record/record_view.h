// The record view: the name box Text2(0), the body box Text2(1) and the
// status panels that describe the current record.  The boxes are the only
// copy of what the user types: Showfields loads the store's current record
// into them, Savefields writes them back, UpdateFlags refreshes the record
// number, the count and the body's length.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>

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

  // Loads the current record into the two boxes and keeps what was read.
  // Both fields are read before either box changes; raises the store's
  // error.
  void Showfields();
  // Writes the boxes the user edited into the current record, each on its
  // own, unless they do not show it (see showsCurrentRecord_: text typed
  // after a failed load is dropped only when the user agrees); runs the
  // before-write hook first.  A box is edited when its text as typed, before
  // the store would cut it, differs from what was loaded (blanks the store
  // drops aside); a box nobody edited is not written and keeps what another
  // program saved there.  Before writing it asks (through the message seam)
  // when the store would change an edited box's text (characters it cannot
  // hold, text past the field's end), and when another program changed a box
  // that was edited here too (or a read caught it half written), naming the
  // box: keep mine writes, take theirs leaves that box to the other program
  // and reloads the boxes.  False when the user chose to go back to editing:
  // nothing was written, and the command that saves must stop there.  A
  // store error is raised as a SaveError; a box written before it stays
  // written and counts as loaded.
  [[nodiscard]] bool Savefields();
  // Writes panels 1, 2 and 6; an error ends it silently, keeping the panels
  // not yet written.
  void UpdateFlags();
  // Empties both boxes, which now stand for the blank record just appended.
  void showBlankRecord();
  // Showfields for a record just saved: only what the store changed in a
  // box (trimmed blanks, cut text, replaced characters) is replaced, so the
  // caret, selection and scroll position stay at the nearest place.  When
  // the read fails the boxes still show this record as typed, and the next
  // save writes them.
  void reloadKeepingPlace();

  // Runs before every write into the store, whether or not the boxes are
  // written: the check that the data file is still there.
  void setBeforeWrite(std::function<void()> hook) { beforeWrite_ = std::move(hook); }
  // Shows a message box (text, MessageBox style) and returns the button
  // pressed.  Without it every question takes its default button.
  void setAsk(std::function<int(const QString&, int)> ask) { ask_ = std::move(ask); }

  QLineEdit* nameBox() const { return widgets_.nameBox; }
  QPlainTextEdit* bodyBox() const { return widgets_.bodyBox; }

 private:
  // The boxes, in the order they are written: the name, then the body.
  enum Box { kName, kBody, kBoxCount };
  // A record's two text fields as the store keeps them, by Box.
  using StoredText = std::array<std::string, kBoxCount>;
  // What Savefields makes of one box.
  struct TypedBox {
    QString text;        // as typed, line breaks as stored
    std::string stored;  // what the store would keep of it
    bool edited = false;
  };
  using TypedBoxes = std::array<TypedBox, kBoxCount>;
  enum Reload { kReplaceBoth, kKeepPlace };
  void load(Reload how);
  StoredText readCurrent() const;
  int ask(const QString& text, int style) const;
  TypedBoxes typedBoxes() const;
  bool confirmChangedText(const TypedBoxes& boxes) const;
  // Asks which text to keep in `boxes`, edited here and changed in the file
  // since: MessageBox::kYes keeps mine, kNo theirs, kCancel goes back.
  int askAboutConflict(int32_t record, const QStringList& boxes) const;
  bool confirmDroppingUnloadedText() const;
  void showLengthWhileTyping();

  StoreReference& store_;
  Widgets widgets_;
  // Whether the boxes hold the current record, as Showfields or
  // showBlankRecord left them.  After a failed load they still hold another
  // record's text, which Savefields must not write over this one.
  bool showsCurrentRecord_ = false;
  // The boxes' texts when a load began: after a failed load, a box that no
  // longer matches was typed into, and that text belongs to no record.
  QString nameBeforeLoad_;
  QString bodyBeforeLoad_;
  // What the current record held when the boxes were loaded (or each box
  // last written): a box whose typed text still matches it was not edited
  // and is not written, and a field that no longer matches it was saved by
  // someone else meanwhile.  `loadedRecordExists_` is false while the current
  // record is not in the file yet (a new data file's first), which is
  // always written.
  StoredText loaded_;
  bool loadedRecordExists_ = false;
  std::function<void()> beforeWrite_;
  std::function<int(const QString&, int)> ask_;
};

}  // namespace clipcase
