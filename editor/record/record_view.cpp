#include "record/record_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "datafile/data_file_schema.h"
#include "datafile/store_reference.h"
#include "dialogs/message_box.h"
#include "record/ansi_text.h"
#include "record/body_text.h"
#include "record/save_error.h"
#include "tessel32/store_error.h"

namespace clipcase {

using tessel32::FieldValue;
using tessel32::StoreError;

namespace {

// A number as the status bar shows it: one leading blank unless negative.
QString statusNumber(int32_t n) {
  return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n);
}

const QString kOverBy = QStringLiteral("over by ");

// Panel 6 for a body: its length, or how far it runs past the field.
QString lengthText(const QString& body) {
  const int over = lossOnStoring(bodyToStored(body), kBodyLength).cut;
  if (over > 0) return kOverBy + QString::number(over);
  return QString::number(storedLength(body)) + QStringLiteral(" characters");
}

// The part of `before` that differs from `after`: [start, before's end -
// tail) became [start, after's end - tail).  Never splits a surrogate pair.
struct ChangedSpan {
  qsizetype start = 0;
  qsizetype tail = 0;
};

ChangedSpan changedSpan(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  ChangedSpan span;
  while (span.start < shorter && before[span.start] == after[span.start]) ++span.start;
  if (span.start > 0 && before[span.start - 1].isHighSurrogate()) --span.start;
  while (span.tail < shorter - span.start &&
         before[before.size() - 1 - span.tail] == after[after.size() - 1 - span.tail])
    ++span.tail;
  if (span.tail > 0 && before[before.size() - span.tail].isLowSurrogate()) --span.tail;
  return span;
}

// Where a place in `before` lies in `after`: unchanged before the change,
// shifted after it, at the nearest end of the replacement inside it.
qsizetype mapPlace(qsizetype place, const QString& before, const QString& after,
                   const ChangedSpan& span) {
  if (place <= span.start) return place;
  if (place >= before.size() - span.tail) return place - before.size() + after.size();
  return std::min(place, after.size() - span.tail);
}

// Puts `text` into the name box, the caret at the nearest place.
void replaceKeepingPlace(QLineEdit& box, const QString& text) {
  const QString before = box.text();
  if (before == text) return;
  const ChangedSpan span = changedSpan(before, text);
  const qsizetype caret = mapPlace(box.cursorPosition(), before, text, span);
  box.setText(text);
  box.setCursorPosition(static_cast<int>(caret));
}

// Puts `text` into the body box by replacing only the part that differs,
// so the caret, the selection and the undo steps before it stay; the
// scroll position is kept too.
void replaceKeepingPlace(QPlainTextEdit& box, const QString& text) {
  const QString before = typedText(box);
  if (before == text) return;
  const ChangedSpan span = changedSpan(before, text);
  const int vertical = box.verticalScrollBar()->value();
  const int horizontal = box.horizontalScrollBar()->value();
  QTextCursor edit(box.document());
  edit.setPosition(static_cast<int>(span.start));
  edit.setPosition(static_cast<int>(before.size() - span.tail), QTextCursor::KeepAnchor);
  edit.insertText(text.mid(span.start, text.size() - span.start - span.tail));
  box.verticalScrollBar()->setValue(vertical);
  box.horizontalScrollBar()->setValue(horizontal);
}

// One box's part of the warning before a save that changes the text.
QString lossText(const QString& box, const TextLoss& loss, int length) {
  QStringList parts;
  if (loss.replaced > 0) {
    parts << (loss.replaced == 1
                  ? QStringLiteral("1 character cannot be stored and will become ?")
                  : QStringLiteral("%1 characters cannot be stored and will become ?")
                        .arg(loss.replaced));
  }
  if (loss.cut > 0) {
    parts << (loss.cut == 1
                  ? QStringLiteral("1 character past the limit of %1 will be cut").arg(length)
                  : QStringLiteral("%1 characters past the limit of %2 will be cut")
                        .arg(loss.cut)
                        .arg(length));
  }
  return box + QStringLiteral(": ") + parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

// `text` without the blanks the store drops at its ends.
QString withoutEndBlanks(const QString& text) {
  qsizetype begin = 0, end = text.size();
  while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
  while (begin < end && text[begin] == QLatin1Char(' ')) ++begin;
  return text.mid(begin, end - begin);
}

// The boxes' captions, as the window labels them, and their fields.
const QString kBoxCaptions[] = {QStringLiteral("Name"), QStringLiteral("Code Clipling")};
const char* const kBoxFields[] = {kNameField, kBodyField};
constexpr int kBoxLengths[] = {kNameLength, kBodyLength};

}  // namespace

RecordView::RecordView(StoreReference& store, const Widgets& widgets)
    : store_(store), widgets_(widgets) {
  QObject::connect(widgets_.bodyBox, &QPlainTextEdit::textChanged, widgets_.bodyBox,
                   [this] { showLengthWhileTyping(); });
}

void RecordView::Showfields() {
  load(kReplaceBoth);
}

void RecordView::reloadKeepingPlace() {
  load(kKeepPlace);
}

RecordView::StoredText RecordView::readCurrent() const {
  tessel32::ITessel32& store = store_.get();
  return {store.Field(kNameField).ToText(), store.Field(kBodyField).ToText()};
}

void RecordView::load(Reload how) {
  // Reloading the record just saved leaves the boxes showing it whether or
  // not the read succeeds, so what is typed next is still written there.
  if (how == kReplaceBoth) {
    showsCurrentRecord_ = false;
    nameBeforeLoad_ = widgets_.nameBox->text();
    bodyBeforeLoad_ = widgets_.bodyBox->toPlainText();
  }
  const StoredText stored = readCurrent();
  const bool exists = store_.get().Record() < store_.get().RecordCount();
  const QString nameText = fromAnsi(stored[kName]);
  const QString bodyText = bodyToShown(fromAnsi(stored[kBody]));
  if (how == kReplaceBoth) {
    widgets_.nameBox->setText(nameText);
    widgets_.bodyBox->setPlainText(bodyText);
  } else {
    replaceKeepingPlace(*widgets_.nameBox, nameText);
    replaceKeepingPlace(*widgets_.bodyBox, bodyText);
  }
  loaded_ = stored;
  loadedRecordExists_ = exists;
  showsCurrentRecord_ = true;
}

int RecordView::ask(const QString& text, int style) const {
  return ask_ ? ask_(text, style) : MessageBox::defaultAnswer(style);
}

bool RecordView::confirmDroppingUnloadedText() const {
  // The boxes still hold the record before the one that could not be read;
  // writing them to the current record would overwrite it with the wrong
  // text, and dropping what was typed into them must not pass unnoticed.
  if (widgets_.nameBox->text() == nameBeforeLoad_ &&
      widgets_.bodyBox->toPlainText() == bodyBeforeLoad_) {
    return true;
  }
  return ask(QStringLiteral("The record could not be read, so the text typed since cannot be "
                            "saved to it.\n\n"
                            "Yes: drop the typed text and go on.\n"
                            "No: go back to editing (copy the text out first)."),
             MessageBox::kYesNo | MessageBox::kExclamation | MessageBox::kDefaultButton2) ==
         MessageBox::kYes;
}

RecordView::TypedBoxes RecordView::typedBoxes() const {
  TypedBoxes boxes;
  boxes[kName].text = widgets_.nameBox->text();
  boxes[kBody].text = bodyToStored(typedText(*widgets_.bodyBox));
  for (int box = 0; box < kBoxCount; ++box) {
    TypedBox& typed = boxes[box];
    typed.stored = storedForm(toAnsi(typed.text), kBoxLengths[box]);
    // Decided on the text as typed: text past the field's end that the
    // store would cut is an edit too, never mistaken for what was loaded.
    typed.edited = !loadedRecordExists_ || withoutEndBlanks(typed.text) != fromAnsi(loaded_[box]);
  }
  return boxes;
}

bool RecordView::confirmChangedText(const TypedBoxes& boxes) const {
  QStringList lines;
  for (int box = 0; box < kBoxCount; ++box) {
    if (!boxes[box].edited) continue;
    const TextLoss loss = lossOnStoring(boxes[box].text, kBoxLengths[box]);
    if (loss.any()) lines << lossText(kBoxCaptions[box], loss, kBoxLengths[box]);
  }
  if (lines.isEmpty()) return true;
  const QString text = QStringLiteral("The record cannot be stored exactly as typed.\n\n") +
                       lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nSave anyway?");
  return ask(text, MessageBox::kYesNo | MessageBox::kExclamation | MessageBox::kDefaultButton2) ==
         MessageBox::kYes;
}

int RecordView::askAboutConflict(int32_t record, const QStringList& boxes) const {
  QStringList lines;
  for (const QString& box : boxes) {
    lines << box + QStringLiteral(": edited here and saved by the other program.");
  }
  return ask(QStringLiteral("Record %1 was changed by another program after it was shown here.\n\n"
                            "%2\n\n"
                            "Yes: save your text over it.\n"
                            "No: drop your text in %3 and show the record as it is now.\n"
                            "Cancel: go back to editing; nothing is saved.")
                 .arg(record)
                 .arg(lines.join(QLatin1Char('\n')), boxes.join(QStringLiteral(" and "))),
             MessageBox::kYesNoCancel | MessageBox::kExclamation | MessageBox::kDefaultButton3);
}

bool RecordView::Savefields() {
  if (beforeWrite_) beforeWrite_();
  if (!showsCurrentRecord_) return confirmDroppingUnloadedText();
  const TypedBoxes boxes = typedBoxes();
  std::array<bool, kBoxCount> write{};
  for (int box = 0; box < kBoxCount; ++box) write[box] = boxes[box].edited;
  // Boxes nobody edited are not written: the record may have been saved by
  // another program since it was shown, and that stays.
  if (!write[kName] && !write[kBody]) return true;
  if (!confirmChangedText(boxes)) return false;
  bool takeTheirs = false;
  try {
    tessel32::ITessel32& store = store_.get();
    if (loadedRecordExists_) {
      // Decided box by box: a field changed since it was shown (or read
      // while another program was writing it) is not overwritten without
      // asking, and only where this window changed it too.
      const StoredText now = readCurrent();
      QStringList conflicts;
      std::array<bool, kBoxCount> conflicting{};
      for (int box = 0; box < kBoxCount; ++box) {
        if (!write[box]) continue;
        if (now[box] == boxes[box].stored) {
          write[box] = false;
          loaded_[box] = now[box];
        } else if (now[box] != loaded_[box]) {
          conflicting[box] = true;
          conflicts << kBoxCaptions[box];
        }
      }
      if (!conflicts.isEmpty()) {
        const int answer = askAboutConflict(store.Record(), conflicts);
        if (answer == MessageBox::kCancel) return false;
        takeTheirs = answer == MessageBox::kNo;
        for (int box = 0; box < kBoxCount; ++box) {
          if (takeTheirs && conflicting[box]) write[box] = false;
        }
      }
    }
    // Each field is a write of its own: one written before a failure is
    // what the file holds, so it counts as loaded, and the next save does
    // not take it for another program's change.
    for (int box = 0; box < kBoxCount; ++box) {
      if (!write[box]) continue;
      store.Field(kBoxFields[box], FieldValue::Text(toAnsi(boxes[box].text)));
      loaded_[box] = boxes[box].stored;
    }
    loadedRecordExists_ = true;
  } catch (const StoreError& error) {
    throw SaveError(error);
  }
  if (takeTheirs) load(kReplaceBoth);
  return true;
}

void RecordView::UpdateFlags() {
  try {
    tessel32::ITessel32& store = store_.get();
    widgets_.recordPanel->setText(QStringLiteral("Record: ") + statusNumber(store.Record()));
    widgets_.countPanel->setText(statusNumber(store.RecordCount()) +
                                 QStringLiteral("  Total Records"));
    widgets_.lengthPanel->setText(lengthText(typedText(*widgets_.bodyBox)));
  } catch (const StoreError&) {
    // The status bar is a view: a failing refresh keeps the old texts.
  }
}

void RecordView::showLengthWhileTyping() {
  // The count is refreshed by the commands; while typing, the panel only
  // shows that the body runs past what the store keeps, and stops showing
  // it once it no longer does.
  const QString shown = lengthText(typedText(*widgets_.bodyBox));
  if (shown.startsWith(kOverBy) || widgets_.lengthPanel->text().startsWith(kOverBy))
    widgets_.lengthPanel->setText(shown);
}

void RecordView::showBlankRecord() {
  widgets_.nameBox->clear();
  widgets_.bodyBox->clear();
  loaded_ = {};
  loadedRecordExists_ = true;
  showsCurrentRecord_ = true;
}

}  // namespace clipcase
