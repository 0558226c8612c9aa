#include "record/record_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "datafile/data_file_schema.h"
#include "datafile/store_reference.h"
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

}  // namespace

RecordView::RecordView(StoreReference& store, const Widgets& widgets)
    : store_(store), widgets_(widgets) {}

void RecordView::Showfields() {
  load(kReplaceBoth);
}

void RecordView::reloadKeepingPlace() {
  load(kKeepUnchanged);
}

void RecordView::load(Reload how) {
  showsCurrentRecord_ = false;
  const QString nameText = fromAnsi(store_.get().Field(kNameField).ToText());
  const QString bodyText = bodyToShown(fromAnsi(store_.get().Field(kBodyField).ToText()));
  // A box left alone keeps its caret, selection, scroll position and undo.
  if (how == kReplaceBoth || widgets_.nameBox->text() != nameText)
    widgets_.nameBox->setText(nameText);
  if (how == kReplaceBoth || typedText(*widgets_.bodyBox) != bodyText)
    widgets_.bodyBox->setPlainText(bodyText);
  showsCurrentRecord_ = true;
}

void RecordView::Savefields() {
  if (beforeWrite_) beforeWrite_();
  if (!showsCurrentRecord_) return;
  try {
    tessel32::ITessel32& store = store_.get();
    store.Field(kNameField, FieldValue::Text(toAnsi(widgets_.nameBox->text())));
    store.Field(kBodyField, FieldValue::Text(toAnsi(bodyToStored(typedText(*widgets_.bodyBox)))));
  } catch (const StoreError& error) {
    throw SaveError(error);
  }
}

void RecordView::UpdateFlags() {
  try {
    tessel32::ITessel32& store = store_.get();
    widgets_.recordPanel->setText(QStringLiteral("Record: ") + statusNumber(store.Record()));
    widgets_.countPanel->setText(statusNumber(store.RecordCount()) +
                                 QStringLiteral("  Total Records"));
    widgets_.lengthPanel->setText(QString::number(storedLength(typedText(*widgets_.bodyBox))) +
                                  QStringLiteral(" characters"));
  } catch (const StoreError&) {
    // The status bar is a view: a failing refresh keeps the old texts.
  }
}

void RecordView::showBlankRecord() {
  widgets_.nameBox->clear();
  widgets_.bodyBox->clear();
  showsCurrentRecord_ = true;
}

}  // namespace clipcase
