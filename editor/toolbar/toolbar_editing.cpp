/*
 * Pure edits on a key list: each guards its index with inRange and returns where the entry landed,
 * so the dialog can reselect that row. Separators are never checked for duplicates or membership;
 * only button keys must be built-in and unique.
 */
#include "toolbar/toolbar_editing.h"

#include <QSet>

#include "toolbar/toolbar_arrangement.h"
#include "toolbar/toolbar_layout.h"

namespace clipcase::toolbar_editing {

namespace {

// A linear scan of the built-in table, matched by key only.
bool isBuiltInKey(const QString& key) {
  for (const ToolbarButton& button : kToolbarButtons) {
    if (key == QLatin1String(button.key)) return true;
  }
  return false;
}

bool inRange(const QStringList& list, int index) {
  return index >= 0 && index < list.size();
}

}  // namespace

QStringList availableButtons(const QStringList& current) {
  // The separator leads even when current already holds separators.
  QStringList available{ToolbarArrangement::kSeparator};
  for (const ToolbarButton& button : kToolbarButtons) {
    const QString key = QLatin1String(button.key);
    if (!current.contains(key)) available << key;
  }
  return available;
}

bool isSoundArrangement(const QStringList& keys) {
  QSet<QString> seen;
  for (const QString& key : keys) {
    if (key == ToolbarArrangement::kSeparator) continue;
    // Example: ["new","|","new"] fails at the second "new", while ["|","|"] passes.
    if (!isBuiltInKey(key) || seen.contains(key)) return false;
    seen.insert(key);
  }
  return true;
}

int add(QStringList& current, const QString& key, int before) {
  const bool separator = key == ToolbarArrangement::kSeparator;
  if (!separator && (!isBuiltInKey(key) || current.contains(key))) return -1;
  // Example: with three entries, before 5 or -1 both insert at 3, the end.
  const int at = inRange(current, before) ? before : static_cast<int>(current.size());
  current.insert(at, key);
  return at;
}

bool remove(QStringList& current, int index) {
  if (!inRange(current, index)) return false;
  current.removeAt(index);
  return true;
}

int moveUp(QStringList& current, int index) {
  // Index 0 and bad indices come back unchanged, so the caller's selection stays put.
  if (!inRange(current, index) || index == 0) return index;
  current.swapItemsAt(index, index - 1);
  return index - 1;
}

int moveDown(QStringList& current, int index) {
  if (!inRange(current, index) || index == current.size() - 1) return index;
  current.swapItemsAt(index, index + 1);
  return index + 1;
}

int moveTo(QStringList& current, int from, int before) {
  if (!inRange(current, from)) return from;
  const QString key = current.takeAt(from);
  // Example: [a,b,c] with from 0 and before 2 takes a, leaving [b,c]; before becomes 1, so a lands
  // at 1, giving [b,a,c].
  if (before > from) --before;  // the entry left its place above the target
  const int at =
      before >= 0 && before <= current.size() ? before : static_cast<int>(current.size());
  current.insert(at, key);
  return at;
}

}  // namespace clipcase::toolbar_editing
