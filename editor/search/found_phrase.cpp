#include "search/found_phrase.h"

#include <string>
#include <string_view>
#include <vector>

#include "datafile/data_file_schema.h"
#include "record/ansi_text.h"
#include "tessel32/itessel32.h"

namespace clipcase {

namespace {

enum class Place { kNone, kAnywhere, kStart, kEnd };

Place placeOf(const SearchCriteria& criteria) {
  if (criteria.field != QLatin1String(kBodyField)) return Place::kNone;
  if (criteria.comparison == QLatin1String("Has")) return Place::kAnywhere;
  if (criteria.comparison == QLatin1String("StartsLike")) return Place::kStart;
  if (criteria.comparison == QLatin1String("EndsLike")) return Place::kEnd;
  return Place::kNone;
}

// The body as the store holds it (Windows-1252 bytes, line breaks CR LF),
// with the box position each byte comes from and one more for the end.
struct StoredBody {
  std::string bytes;
  std::vector<int> boxPosition;
};

StoredBody storedBody(const QString& body) {
  QString stored;
  std::vector<int> positions;
  const qsizetype size = body.size();
  for (qsizetype i = 0; i < size;) {
    const int at = static_cast<int>(i);
    if (body[i] == QLatin1Char('\n') ||
        (body[i] == QLatin1Char('\r') && i + 1 < size && body[i + 1] == QLatin1Char('\n'))) {
      // Either way a line break is stored as CR LF.
      i += body[i] == QLatin1Char('\r') ? 2 : 1;
      stored += QStringLiteral("\r\n");
      positions.insert(positions.end(), {at, at});
      continue;
    }
    const qsizetype units =
        body[i].isHighSurrogate() && i + 1 < size && body[i + 1].isLowSurrogate() ? 2 : 1;
    stored += body.mid(i, units);
    positions.push_back(at);
    i += units;
  }
  positions.push_back(static_cast<int>(size));
  StoredBody result{toAnsi(stored), std::move(positions)};
  // One byte a character; anything else leaves no place to map back.
  if (result.bytes.size() + 1 != result.boxPosition.size()) result.boxPosition.clear();
  return result;
}

std::string_view trimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<TextSpan> foundPhrase(const QString& body, const SearchCriteria& criteria,
                                    const tessel32::ITessel32& store) {
  const Place place = placeOf(criteria);
  if (place == Place::kNone) return std::nullopt;
  const std::string phraseBytes = toAnsi(criteria.phrase);
  const std::string phrase(trimBlanks(phraseBytes));
  const StoredBody stored = storedBody(body);
  if (phrase.empty() || stored.boxPosition.empty()) return std::nullopt;

  // The store compares the field trimmed of blanks.
  const std::string_view field = trimBlanks(stored.bytes);
  const size_t fieldStart =
      field.empty() ? 0 : static_cast<size_t>(field.data() - stored.bytes.data());
  const size_t n = phrase.size();
  if (field.size() < n) return std::nullopt;

  // A stretch of n bytes equals the phrase under the store's "=" exactly
  // when it does byte for byte after upper-casing: the trimmed phrase has no
  // blank at either end, so a stretch with one there comes out shorter.
  auto matchesAt = [&](size_t offset) {
    int16_t result = 0;
    store.comparestring(std::string(field.substr(offset, n)), "=", phrase, result);
    return result == -1;
  };
  auto spanAt = [&](size_t offset) {
    const size_t at = fieldStart + offset;
    const int start = stored.boxPosition[at];
    return TextSpan{start, stored.boxPosition[at + n] - start};
  };

  switch (place) {
    case Place::kStart:
      if (matchesAt(0)) return spanAt(0);
      break;
    case Place::kEnd:
      if (matchesAt(field.size() - n)) return spanAt(field.size() - n);
      break;
    case Place::kAnywhere:
      for (size_t offset = 0; offset + n <= field.size(); ++offset) {
        if (matchesAt(offset)) return spanAt(offset);
      }
      break;
    case Place::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace clipcase
