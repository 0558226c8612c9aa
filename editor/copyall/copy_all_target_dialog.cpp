/*
 * Builds its controls once, fills the list with the titles handed in and shows the current
 * settings before any signal is connected, then runs the match display once by hand. The list, the
 * match count and the chosen window all come from the same windows_ vector taken at construction,
 * so they show the desktop as it was when the dialog opened. Picking a row writes its title into
 * the pattern box. Every change of the pattern recomputes the count and the chosen window. The
 * filter only hides rows. settings() reads the controls back for the caller.
 */
#include "copyall/copy_all_target_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/spoken_names.h"
#include "copyall/copy_all_messages.h"
#include "copyall/target_windows.h"
#include "copyall/title_pattern.h"

namespace clipcase {

namespace {

// Only a count of exactly 1 takes the singular; 0 gives "matches 0 open windows".
QString matchCountText(int count) {
  return count == 1 ? QStringLiteral("matches 1 open window")
                    : QStringLiteral("matches %1 open windows").arg(count);
}

// A label that introduces `buddy`, names it for a screen reader and moves
// the focus to it by its access key.
QLabel* captionFor(const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text);
  nameByLabel(label, buddy);
  return label;
}

}  // namespace

CopyAllTargetDialog::CopyAllTargetDialog(std::vector<DesktopWindow> windows,
                                         const CopyAllSettingsRead& current, bool canType,
                                         QWidget* parent)
    : QDialog(parent), windows_(std::move(windows)) {
  setObjectName(QStringLiteral("CopyAllTarget"));
  setWindowTitle(QStringLiteral("Copy all Target"));
  buildControls(canType, copyAllSettingsNote(current));
  fillWindowList();
  showSettings(current.settings);
  // Connected only after showSettings, so setting the pattern's text there runs no handler; the
  // showMatches call below fills the count and the chosen line the first time.
  connect(filter_, &QLineEdit::textChanged, this, &CopyAllTargetDialog::applyFilter);
  connect(list_, &QListWidget::itemSelectionChanged, this, &CopyAllTargetDialog::takePickedTitle);
  connect(pattern_, &QLineEdit::textChanged, this, &CopyAllTargetDialog::showMatches);
  showMatches();
}

void CopyAllTargetDialog::buildControls(bool canType, const QString& settingsNote) {
  auto* layout = new QVBoxLayout(this);
  // Where no program may type into others, that note replaces the settings note, so a settings
  // problem is then not shown; an empty note adds no label at all.
  const QString note = canType ? settingsNote : cannotTypeNote();
  if (!note.isEmpty()) {
    auto* noteLabel = new QLabel(note);
    noteLabel->setObjectName(QStringLiteral("note"));
    noteLabel->setWordWrap(true);
    // Plain text, so whatever the note holds is shown as it is and never read as markup.
    noteLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(noteLabel);
  }

  filter_ = new QLineEdit;
  filter_->setObjectName(QStringLiteral("filter"));
  filter_->setPlaceholderText(QStringLiteral("a part of a title"));
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("windows"));
  // With single selection, takePickedTitle sees at most one selected item.
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* filterRow = new QFormLayout;
  filterRow->addRow(captionFor(QStringLiteral("&Filter:"), filter_), filter_);
  // The list's caption is added before the filter row, so it heads both the filter and the list;
  // the stretch of 1 on the list gives it the spare height.
  layout->addWidget(captionFor(QStringLiteral("&Windows open now:"), list_));
  layout->addLayout(filterRow);
  layout->addWidget(list_, 1);

  pattern_ = new QLineEdit;
  pattern_->setObjectName(QStringLiteral("pattern"));
  count_ = new QLabel;
  count_->setObjectName(QStringLiteral("matchCount"));
  chosen_ = new QLabel;
  chosen_->setObjectName(QStringLiteral("chosenWindow"));
  chosen_->setWordWrap(true);
  chosen_->setTextFormat(Qt::PlainText);  // a title is never markup
  auto* hint =
      new QLabel(QStringLiteral("* stands for any text, ? for any one character; "
                                "letter case counts."));
  pasteKeys_ = new QComboBox;
  pasteKeys_->setObjectName(QStringLiteral("pasteKeys"));
  for (const PasteKeysRow& row : pasteKeysRows()) {
    // Each row's data is its PasteKeys value as an int. showSettings finds a row by this value and
    // settings() casts it back, so each row must hold a distinct value.
    pasteKeys_->addItem(QLatin1String(row.shown), static_cast<int>(row.keys));
  }
  enterAfterPaste_ = new QCheckBox(QStringLiteral("&Enter after the paste"));
  enterAfterPaste_->setObjectName(QStringLiteral("enterAfterPaste"));

  auto* form = new QFormLayout;
  form->addRow(captionFor(QStringLiteral("&Title pattern:"), pattern_), pattern_);
  // A row with an empty label puts the hint, the count, the chosen line and the check box in the
  // field column under the pattern.
  form->addRow(QString(), hint);
  form->addRow(QString(), count_);
  form->addRow(QString(), chosen_);
  form->addRow(captionFor(QStringLiteral("Paste &keys:"), pasteKeys_), pasteKeys_);
  form->addRow(QString(), enterAfterPaste_);
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->setObjectName(QStringLiteral("buttons"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(560, 460);
}

void CopyAllTargetDialog::fillWindowList() {
  // Rows follow the order of windows_. applyFilter hides rows and never removes them, so the rows
  // stay as they were added.
  for (const DesktopWindow& window : windows_) list_->addItem(window.title);
}

void CopyAllTargetDialog::showSettings(const CopyAllSettings& settings) {
  pattern_->setText(settings.targetTitle);
  pasteKeys_->setCurrentIndex(pasteKeys_->findData(static_cast<int>(settings.pasteKeys)));
  enterAfterPaste_->setChecked(settings.enterAfterPaste);
}

void CopyAllTargetDialog::applyFilter(const QString& filter) {
  for (int row = 0; row < list_->count(); ++row) {
    // An empty filter is contained in every title, so clearing the box shows all rows again.
    // Unlike the pattern, the filter ignores letter case.
    list_->setRowHidden(row, !list_->item(row)->text().contains(filter, Qt::CaseInsensitive));
  }
}

// A title picked in the list (clicked, or reached with the arrow keys)
// becomes the pattern; the focus merely entering the list picks nothing.
void CopyAllTargetDialog::takePickedTitle() {
  const QList<QListWidgetItem*> picked = list_->selectedItems();
  // Setting the pattern emits textChanged, which runs showMatches, so the count and the chosen
  // line follow the pick at once.
  if (!picked.isEmpty()) pattern_->setText(picked.first()->text());
}

void CopyAllTargetDialog::showMatches() {
  // Matched against the snapshot in windows_, not the windows open at this moment.
  const TargetMatches matches = matchTargets(windows_, TitlePattern(pattern_->text()));
  count_->setText(matchCountText(matches.count));
  // An empty pattern is checked first, so its explanation shows in place of the chosen line; the
  // count above still shows whatever the match gave.
  if (pattern_->text().isEmpty()) {
    chosen_->setText(
        QStringLiteral("An empty pattern names no window: Copy all only puts the "
                       "code on the clipboard."));
  } else if (matches.chosen) {
    chosen_->setText(QStringLiteral("Copy all would use \"%1\".").arg(matches.chosen->title));
  } else {
    chosen_->setText(QStringLiteral("Copy all would find no window now."));
  }
}

CopyAllSettings CopyAllTargetDialog::settings() const {
  CopyAllSettings settings;
  settings.targetTitle = pattern_->text();
  settings.pasteKeys = static_cast<PasteKeys>(pasteKeys_->currentData().toInt());
  settings.enterAfterPaste = enterAfterPaste_->isChecked();
  return settings;
}

}  // namespace clipcase
