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
  const QString nameText = fromAnsi(stored.name);
  const QString bodyText = bodyToShown(fromAnsi(stored.body));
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

bool RecordView::confirmChangedText(const QString& name, const QString& body) const {
  const TextLoss nameLoss = lossOnStoring(name, kNameLength);
  const TextLoss bodyLoss = lossOnStoring(body, kBodyLength);
  if (!nameLoss.any() && !bodyLoss.any()) return true;
  QStringList lines;
  if (nameLoss.any()) lines << lossText(QStringLiteral("Name"), nameLoss, kNameLength);
  if (bodyLoss.any()) lines << lossText(QStringLiteral("Code Clipling"), bodyLoss, kBodyLength);
  const QString text = QStringLiteral("The record cannot be stored exactly as typed.\n\n") +
                       lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nSave anyway?");
  return ask(text, MessageBox::kYesNo | MessageBox::kExclamation | MessageBox::kDefaultButton2) ==
         MessageBox::kYes;
}

bool RecordView::Savefields() {
  if (beforeWrite_) beforeWrite_();
  if (!showsCurrentRecord_) return confirmDroppingUnloadedText();
  const QString name = widgets_.nameBox->text();
  const QString body = bodyToStored(typedText(*widgets_.bodyBox));
  const StoredText typed{storedForm(toAnsi(name), kNameLength),
                         storedForm(toAnsi(body), kBodyLength)};
  // Boxes nobody edited are not written: the record may have been saved by
  // another program since it was shown, and that stays.
  if (loadedRecordExists_ && typed == loaded_) return true;
  if (!confirmChangedText(name, body)) return false;
  bool takeTheirs = false;
  try {
    tessel32::ITessel32& store = store_.get();
    if (loadedRecordExists_) {
      const StoredText now = readCurrent();
      if (now == typed) {
        loaded_ = now;
        return true;
      }
      // Changed since it was shown, or read while another program was
      // writing it: either way, not overwritten without asking.
      if (now != loaded_) {
        const int answer = ask(
            QStringLiteral("Record %1 was changed by another program after it was shown here.\n\n"
                           "Yes: save your text over it.\n"
                           "No: drop your text and show the record as it is now.\n"
                           "Cancel: go back to editing; nothing is saved.")
                .arg(store.Record()),
            MessageBox::kYesNoCancel | MessageBox::kExclamation | MessageBox::kDefaultButton3);
        if (answer == MessageBox::kCancel) return false;
        takeTheirs = answer == MessageBox::kNo;
      }
    }
    if (!takeTheirs) {
      store.Field(kNameField, FieldValue::Text(toAnsi(name)));
      store.Field(kBodyField, FieldValue::Text(toAnsi(body)));
      loaded_ = typed;
      loadedRecordExists_ = true;
    }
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
