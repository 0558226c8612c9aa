// Editing a toolbar arrangement: the button keys in order, with
// ToolbarArrangement::kSeparator for a separator.  Pure list operations,
// so the customize dialog's every step can be tested without widgets.
#pragma once

#include <QString>
#include <QStringList>

namespace clipcase::toolbar_editing {

// What the "Available toolbar buttons" list offers: the separator, which is
// always available, then every built-in button not in `current`, in the
// built-in order.
QStringList availableButtons(const QStringList& current);

// Whether `keys` is an arrangement of the built-in buttons: separators and
// known keys only, no button twice.
bool isSoundArrangement(const QStringList& keys);

// Inserts `key` before position `before` (at the end when `before` is out
// of range) and returns where it went; a button already on the toolbar, or a
// key that names no button, is not added and gives -1.
int add(QStringList& current, const QString& key, int before);
// Removes the entry at `index`; out of range does nothing.  Returns whether
// something was removed.
bool remove(QStringList& current, int index);
// Moves the entry at `index` one place up or down and returns its new
// index; at the end it cannot pass it stays where it is.
int moveUp(QStringList& current, int index);
int moveDown(QStringList& current, int index);
// Moves the entry at `from` to stand before position `before` (a drag
// within the list); returns its new index.
int moveTo(QStringList& current, int from, int before);

}  // namespace clipcase::toolbar_editing
