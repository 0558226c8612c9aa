/*
 * Presents a LibrarySearch result as list rows, one per match in record order, and fetches each
 * row's text from index_ whenever a view asks. setResult keeps views steady by choosing among a
 * repaint, an append of new rows and a full reset. The row of the current record is drawn bold.
 */
#include "library/library_list_model.h"

#include <QBrush>
#include <QFont>
#include <QPalette>
#include <algorithm>

#include "app/grouped_number.h"
#include "record/ansi_text.h"

namespace clipcase {

LibraryListModel::LibraryListModel(QObject* parent) : QAbstractListModel(parent) {}

bool LibraryListModel::setResult(LibrarySearch::Result result, uint64_t wanted) {
  // A result older than the generation asked for is refused and changes nothing.
  if (result.generation < wanted) return false;
  const bool sameRows = result.matches == matches_ && result.phrase.text() == phrase_.text();
  generation_ = result.generation;
  live_ = result.live;
  read_ = result.read;
  fileRecords_ = result.fileRecords;
  complete_ = result.complete;
  // Same records and phrase: the counts above are already updated, and the rows are only
  // repainted.
  if (sameRows) {
    // The same records, but what a row shows of them may have changed.
    if (!matches_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
    return true;
  }
  // The same phrase, with the old matches a prefix of the new ones. For example, 3 rows becoming 5
  // with the first 3 equal inserts rows 3 and 4 and repaints rows 0 to 2.
  const bool grows = result.phrase.text() == phrase_.text() &&
                     result.matches.size() > matches_.size() &&
                     std::equal(matches_.begin(), matches_.end(), result.matches.begin());
  if (grows) {
    // Rows read in since: appended at the end, so a selection stays put.
    const int first = static_cast<int>(matches_.size());
    beginInsertRows(QModelIndex(), first, static_cast<int>(result.matches.size()) - 1);
    matches_ = std::move(result.matches);
    endInsertRows();
    // Earlier rows are repainted because their names or bodies may have been reread.
    if (first > 0) emit dataChanged(index(0), index(first - 1));
    return true;
  }
  // Any other change, such as a new phrase or a dropped match, resets the model and loses the
  // selection.
  beginResetModel();
  matches_ = std::move(result.matches);
  phrase_ = std::move(result.phrase);
  endResetModel();
  return true;
}

void LibraryListModel::setCurrentRecord(int32_t record) {
  if (record == current_) return;
  // Repaints both the old and the new current row, font only; a record not listed (-1) is skipped.
  const int before = rowOf(current_);
  current_ = record;
  for (const int row : {before, rowOf(current_)}) {
    if (row >= 0) emit dataChanged(index(row), index(row), {Qt::FontRole});
  }
}

int32_t LibraryListModel::recordAt(int row) const {
  if (row < 0 || row >= static_cast<int>(matches_.size())) return -1;
  return matches_[static_cast<size_t>(row)].record;
}

bool LibraryListModel::bodyOnlyAt(int row) const {
  if (row < 0 || row >= static_cast<int>(matches_.size())) return false;
  return matches_[static_cast<size_t>(row)].bodyOnly;
}

int LibraryListModel::rowOf(int32_t record) const {
  // A binary search: it relies on matches_ being in ascending record order.
  const auto at = std::lower_bound(matches_.begin(), matches_.end(), record,
                                   [](const LibraryMatch& m, int32_t r) { return m.record < r; });
  if (at == matches_.end() || at->record != record) return -1;
  return static_cast<int>(at - matches_.begin());
}

QString LibraryListModel::countText() const {
  const QString listed = groupedNumber(static_cast<int64_t>(matches_.size()));
  // Examples: "12 of 1340" when complete; "reading 500 of 2000…" while reading with no phrase,
  // where max keeps the total at least the count read; otherwise "12 of 800 read so far".
  if (complete_) return QStringLiteral("%1 of %2").arg(listed, groupedNumber(live_));
  if (phrase_.text().empty()) {
    return QStringLiteral("reading %1 of %2\u2026")
        .arg(groupedNumber(read_), groupedNumber(std::max(read_, fileRecords_)));
  }
  return QStringLiteral("%1 of %2 read so far").arg(listed, groupedNumber(live_));
}

int LibraryListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(matches_.size());
}

QVariant LibraryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index_ == nullptr || index.row() >= rowCount()) return {};
  const LibraryMatch& match = matches_[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole: {
      bool fromBody = false;
      QString text = fromAnsi(index_->rowText(match.record, &fromBody));
      // A body-only match adds a second, indented line holding the excerpt around the phrase.
      if (match.bodyOnly) {
        text += QStringLiteral("\n    ") + fromAnsi(index_->bodyExcerpt(match.record, phrase_));
      }
      return text;
    }
    case Qt::ForegroundRole: {
      bool fromBody = false;
      // Called only for its flag: a row titled from the body's first line is drawn in the disabled
      // text colour.
      index_->rowText(match.record, &fromBody);
      if (fromBody) return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
      return {};
    }
    case Qt::FontRole: {
      if (match.record != current_) return {};
      QFont font;
      font.setBold(true);
      return font;
    }
    case kRecordRole:
      return match.record;
    default:
      return {};
  }
}

}  // namespace clipcase
