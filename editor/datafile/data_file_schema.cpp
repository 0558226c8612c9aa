#include "datafile/data_file_schema.h"

#include "tessel32/itessel32.h"

namespace clipcase {

using tessel32::FieldValue;

namespace {

// A field as the user reads it: its quoted name, then "text of 20 characters".
QString describe(const QString& name, int16_t type, int16_t length) {
  const QString what = type == tessel32::kTypeText
                           ? QStringLiteral("text of %1 characters").arg(length)
                           : QStringLiteral("of type %1").arg(type);
  return QStringLiteral("\"%1\", %2").arg(name, what);
}

QString fields(int count) {
  return count == 1 ? QStringLiteral("1 field") : QStringLiteral("%1 fields").arg(count);
}

// A name read from a file that may hold anything, fit to be shown.
QString shownName(const std::string& bytes) {
  QString name = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  for (QChar& c : name) {
    if (!c.isPrint()) c = QLatin1Char('?');
  }
  return name;
}

}  // namespace

void defineSchema(tessel32::ITessel32& store) {
  store.StartCreate();
  for (const SchemaField& field : kUserFields) {
    store.AddField(FieldValue::Text(field.name), FieldValue::Int16(field.type),
                   FieldValue::Int16(field.length));
  }
}

std::optional<QString> schemaProblem(const tessel32::ITessel32& store) {
  const int16_t count = store.FieldCount();
  if (count != static_cast<int16_t>(kUserFields.size())) {
    return QStringLiteral("it has %1 where the program's data file has %2")
        .arg(fields(count), fields(static_cast<int>(kUserFields.size())));
  }
  for (int16_t j = 0; j <= count; ++j) {
    const SchemaField& expected = j == 0 ? kDeletionFlag : kUserFields[static_cast<size_t>(j - 1)];
    const QString name = shownName(store.FieldName(j));
    const int16_t type = store.FieldType(j);
    const int16_t length = store.FieldLength(j);
    // The store finds a field by its name in any letter case.
    if (name.compare(QLatin1String(expected.name), Qt::CaseInsensitive) != 0 ||
        type != expected.type || length != expected.length) {
      return QStringLiteral("field %1 is %2 where the program keeps %3")
          .arg(j)
          .arg(describe(name, type, length),
               describe(QLatin1String(expected.name), expected.type, expected.length));
    }
  }
  // The flag's length counts into every record although it reports 1.
  if (store.RecordLength() != kRecordLength) {
    return QStringLiteral("its records are %1 bytes long where the program's are %2")
        .arg(store.RecordLength())
        .arg(kRecordLength);
  }
  return std::nullopt;
}

}  // namespace clipcase
