/*
 * Copies every record, deleted ones included, from an open store into a fresh data file that
 * replaceFile's callback writes. The source's current record is restored whether the copy finishes
 * or throws.
 */
#include "datafile/data_file_copy.h"

#include "datafile/data_file.h"
#include "datafile/data_file_schema.h"
#include "datafile/file_replacement.h"
#include "tessel32/itessel32.h"

namespace clipcase {

namespace {

void copyRecords(tessel32::ITessel32& from, tessel32::ITessel32& to) {
  const int32_t count = from.RecordCount();
  // Records are read by index from 0 to RecordCount minus 1. The deletion flag is copied by name
  // like the user fields, so deleted records stay marked in the copy.
  for (int32_t i = 0; i < count; ++i) {
    from.Record(i);
    to.AddNew();
    to.Field(kDeletionFlag.name, from.Field(kDeletionFlag.name));
    for (const SchemaField& field : kUserFields) to.Field(field.name, from.Field(field.name));
  }
}

}  // namespace

void copyDataFile(tessel32::ITessel32& from, tessel32::ITessel32& to, const QString& path,
                  const std::optional<FileOwnership>& ownership) {
  const auto write = [&from, &to](const QString& newFile) {
    const std::string name = storeName(newFile);
    defineSchema(to);
    to.CreateDb(name);
    to.StartDb(name);
    const int32_t current = from.Record();
    try {
      copyRecords(from, to);
    } catch (...) {
      from.Record(current);
      to.StopDb();
      throw;
    }
    from.Record(current);
    to.StopDb();
  };
  replaceFile(path, write, ownership);
}

}  // namespace clipcase
