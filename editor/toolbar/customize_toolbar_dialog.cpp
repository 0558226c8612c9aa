/*
 * A dialog for arranging a toolbar with two lists: the buttons it can take, and its buttons in
 * order. Every edit works the same way, whether it comes from a button, an activated item or a
 * drop. It copies the key list `current_`, changes the copy with a `toolbar_editing` function, and
 * passes the result to `setArrangement`. That stores it, applies it to the real toolbar at once
 * and rebuilds both lists from it. List items carry keys that are matched against each action's
 * "key" property, and a drag never moves an item itself: drops only report source, row, target and
 * row to `dropEntry`.
 */
#include "toolbar/customize_toolbar_dialog.h"

#include <QAction>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "app/spoken_names.h"
#include "toolbar/toolbar_arrangement.h"
#include "toolbar/toolbar_editing.h"
#include "toolbar/toolbar_layout.h"

namespace clipcase {

namespace {

// Item data role that holds each entry's key; `fillLists` writes it and `keyAt` reads it back.
constexpr int kKeyRole = Qt::UserRole;

// A list whose drops are turned into edits of the arrangement: the dialog
// rebuilds both lists, so the drag itself never moves an item.
class ArrangementList : public QListWidget {
 public:
  using DropHandler =
      std::function<void(QListWidget* source, int sourceRow, QListWidget* target, int targetRow)>;

  ArrangementList(const char* name, DropHandler onDrop, QWidget* parent)
      : QListWidget(parent), onDrop_(std::move(onDrop)) {
    setObjectName(QLatin1String(name));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Move as the default, so a drag within or between the lists looks like a move even though
    // `dropEvent` turns it into a copy.
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setIconSize(QSize(16, 16));
  }

 protected:
  void dropEvent(QDropEvent* event) override {
    auto* source = qobject_cast<QListWidget*>(event->source());
    // A drag from anything but a list widget, or with no current row in the source, is refused;
    // the dragged entry is taken to be the source list's current row.
    if (source == nullptr || source->currentRow() < 0) {
      event->ignore();
      return;
    }
    // A drop on empty space below the entries has no index and counts as after the last one: with
    // 5 entries, `targetRow` is 5.
    const QModelIndex at = indexAt(event->position().toPoint());
    const int targetRow = at.isValid() ? at.row() : count();
    // Taken as a copy, so the source list removes nothing by itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    onDrop_(source, source->currentRow(), this, targetRow);
  }

 private:
  DropHandler onDrop_;
};

QPushButton* newButton(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  // Enter in a list adds or removes its entry; it must press no button.
  button->setAutoDefault(false);
  return button;
}

QLabel* newLabel(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  nameByLabel(label, buddy);
  return label;
}

}  // namespace

// `current_` starts from the toolbar as it stands, so the dialog opens showing what is there.
CustomizeToolbarDialog::CustomizeToolbarDialog(QToolBar& toolbar, const QList<QAction*>& buttons,
                                               QWidget* parent)
    : QDialog(parent),
      toolbar_(toolbar),
      buttons_(buttons),
      current_(ToolbarArrangement::current(toolbar)) {
  setObjectName(QStringLiteral("CustomizeToolbar"));
  setWindowTitle(QStringLiteral("Customize Toolbar"));
  auto onDrop = [this](QListWidget* source, int sourceRow, QListWidget* target, int targetRow) {
    dropEntry(source, sourceRow, target, targetRow);
  };
  availableList_ = new ArrangementList("availableList", onDrop, this);
  currentList_ = new ArrangementList("currentList", onDrop, this);

  QPushButton* add = newButton(QStringLiteral("&Add ->"), "addButton", this);
  QPushButton* remove = newButton(QStringLiteral("<- &Remove"), "removeButton", this);
  QPushButton* up = newButton(QStringLiteral("Move &Up"), "moveUpButton", this);
  QPushButton* down = newButton(QStringLiteral("Move &Down"), "moveDownButton", this);
  QPushButton* reset = newButton(QStringLiteral("R&eset"), "resetButton", this);
  QPushButton* close = newButton(QStringLiteral("&Close"), "closeButton", this);
  connect(add, &QPushButton::clicked, this, &CustomizeToolbarDialog::addSelected);
  connect(remove, &QPushButton::clicked, this, &CustomizeToolbarDialog::removeSelected);
  connect(up, &QPushButton::clicked, this, &CustomizeToolbarDialog::moveSelectedUp);
  connect(down, &QPushButton::clicked, this, &CustomizeToolbarDialog::moveSelectedDown);
  connect(reset, &QPushButton::clicked, this, &CustomizeToolbarDialog::reset);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Activating an item does what the arrow button beside its list does: add from the left list,
  // remove from the right.
  connect(availableList_, &QListWidget::itemActivated, this, &CustomizeToolbarDialog::addSelected);
  connect(currentList_, &QListWidget::itemActivated, this, &CustomizeToolbarDialog::removeSelected);

  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(add);
  middle->addWidget(remove);
  middle->addStretch();
  auto* right = new QVBoxLayout;
  for (QPushButton* b : {close, reset, up, down}) right->addWidget(b);
  right->addStretch();
  auto* grid = new QGridLayout(this);
  grid->addWidget(newLabel(QStringLiteral("A&vailable toolbar buttons:"), availableList_, this), 0,
                  0);
  grid->addWidget(newLabel(QStringLiteral("Curren&t toolbar buttons:"), currentList_, this), 0, 2);
  grid->addWidget(availableList_, 1, 0);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(currentList_, 1, 2);
  grid->addLayout(right, 1, 3);
  setTabOrder(availableList_, add);
  setTabOrder(add, remove);
  setTabOrder(remove, currentList_);
  setTabOrder(currentList_, close);

  fillLists(0);
  availableList_->setCurrentRow(0);
  availableList_->setFocus();
}

void CustomizeToolbarDialog::addSelected() {
  // A null key means nothing is selected, so nothing is added.
  const QString key = keyAt(availableList_, availableList_->currentRow());
  if (key.isNull()) return;
  QStringList keys = current_;
  // The new entry goes at the right list's current row; a negative result leaves the arrangement
  // as it was.
  const int at = toolbar_editing::add(keys, key, currentList_->currentRow());
  if (at >= 0) setArrangement(keys, at);
}

void CustomizeToolbarDialog::removeSelected() {
  const int row = currentList_->currentRow();
  QStringList keys = current_;
  // Selection stays on the same row or the new last one: removing row 4 of 5 keys leaves 4, so row
  // min(4, 3) = 3.
  if (toolbar_editing::remove(keys, row)) setArrangement(keys, std::min<int>(row, keys.size() - 1));
}

void CustomizeToolbarDialog::moveSelectedUp() {
  QStringList keys = current_;
  // The returned row is where the entry ends up, so the selection follows the entry it moved.
  const int row = toolbar_editing::moveUp(keys, currentList_->currentRow());
  setArrangement(keys, row);
}

void CustomizeToolbarDialog::moveSelectedDown() {
  QStringList keys = current_;
  const int row = toolbar_editing::moveDown(keys, currentList_->currentRow());
  setArrangement(keys, row);
}

void CustomizeToolbarDialog::reset() {
  setArrangement(builtInToolbarArrangement(), 0);
}

void CustomizeToolbarDialog::dropEntry(QListWidget* source, int sourceRow, QListWidget* target,
                                       int targetRow) {
  QStringList keys = current_;
  // Only these three drag directions change anything; a drag within the left list falls through
  // with no effect.
  if (source == availableList_ && target == currentList_) {
    const int at = toolbar_editing::add(keys, keyAt(source, sourceRow), targetRow);
    if (at >= 0) setArrangement(keys, at);
  } else if (source == currentList_ && target == availableList_) {
    if (toolbar_editing::remove(keys, sourceRow)) {
      // Same selection rule as `removeSelected`.
      setArrangement(keys, std::min<int>(sourceRow, keys.size() - 1));
    }
  } else if (source == currentList_ && target == currentList_) {
    const int at = toolbar_editing::moveTo(keys, sourceRow, targetRow);
    setArrangement(keys, at);
  }
}

// The order matters: store, then apply to the toolbar, then rebuild the lists, so the lists and
// the live toolbar show the same arrangement.
void CustomizeToolbarDialog::setArrangement(const QStringList& keys, int currentRow) {
  current_ = keys;
  ToolbarArrangement::apply(toolbar_, buttons_, current_);
  fillLists(currentRow);
}

void CustomizeToolbarDialog::fillLists(int currentRow) {
  // Read before `clear` resets it, then restored clamped, so the left list's selection stays close
  // to where it was.
  const int availableRow = availableList_->currentRow();
  auto itemFor = [this](const QString& key, QListWidget* list) {
    auto* item = new QListWidgetItem(list);
    item->setData(kKeyRole, key);
    if (key == ToolbarArrangement::kSeparator) {
      item->setText(QStringLiteral("Separator"));
      // A blank icon of the buttons' size keeps its text in line with
      // theirs.
      QPixmap blank(list->iconSize().isValid() ? list->iconSize() : QSize(16, 16));
      blank.fill(Qt::transparent);
      item->setIcon(QIcon(blank));
      return;
    }
    // Icon and text come from the action whose "key" matches; a key that no action carries leaves
    // the item blank.
    for (const QAction* button : buttons_) {
      if (button->property("key").toString() == key) {
        item->setIcon(button->icon());
        item->setText(button->toolTip());
      }
    }
  };
  availableList_->clear();
  for (const QString& key : toolbar_editing::availableButtons(current_)) {
    itemFor(key, availableList_);
  }
  currentList_->clear();
  for (const QString& key : current_) itemFor(key, currentList_);
  availableList_->setCurrentRow(std::clamp(availableRow, 0, availableList_->count() - 1));
  // An empty arrangement leaves the right list with no current row, which `removeSelected` and the
  // move functions then receive as -1.
  if (currentList_->count() > 0) {
    currentList_->setCurrentRow(std::clamp(currentRow, 0, currentList_->count() - 1));
  }
}

QString CustomizeToolbarDialog::keyAt(const QListWidget* list, int row) const {
  // Returns a null string when there is no selection (-1) or when `row` lies past the end, where
  // `item` gives null.
  const QListWidgetItem* item = row >= 0 ? list->item(row) : nullptr;
  return item ? item->data(kKeyRole).toString() : QString();
}

}  // namespace clipcase
