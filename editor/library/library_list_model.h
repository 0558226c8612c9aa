// LibraryListModel: the rows of the library list, one per match of the last
// result, in file order.  A row shows the record's name, or in grey the
// first line of its body when the name is empty; under it, when the phrase
// is only in the body, an excerpt of the body around it.  The record shown
// in the window is marked (bold).  No widgets: tests use it as it is.
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <cstdint>

#include "library/library_search.h"

namespace clipcase {

class LibraryListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  static constexpr int kRecordRole = Qt::UserRole;

  explicit LibraryListModel(QObject* parent = nullptr);

  // The index the rows are read from; null until the list is started.
  void setIndex(const LibraryIndex* index) { index_ = index; }
  // Takes a result unless it answers an older phrase than `wanted`.
  // Returns whether it was taken.
  bool setResult(LibrarySearch::Result result, uint64_t wanted);
  // The record the window shows, marked in the list (-1: none).
  void setCurrentRecord(int32_t record);
  int32_t currentRecord() const { return current_; }

  // The record of row `row` (-1 outside), and the row of `record` (-1 when
  // not listed).
  int32_t recordAt(int row) const;
  int rowOf(int32_t record) const;
  // Whether row `row` is listed for a phrase in the body only.
  bool bodyOnlyAt(int row) const;
  // Whether rows have a second line for excerpts (a phrase is typed).
  bool twoLineRows() const { return !phrase_.text().empty(); }
  // The count the panel's title shows: "N of M", the rows listed and the
  // live records; while the file is still being read, "reading R of F…"
  // (records read, records in the file) with no phrase typed, and "N of M
  // read so far" with one.
  QString countText() const;
  bool complete() const { return complete_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const LibraryIndex* index_ = nullptr;
  LibraryMatches matches_;
  tessel32::HasPhrase phrase_{""};
  int32_t live_ = 0;
  int32_t read_ = 0;
  int32_t fileRecords_ = 0;
  bool complete_ = false;
  uint64_t generation_ = 0;
  int32_t current_ = -1;
};

}  // namespace clipcase
