// HasPhrase: the finds' "Has" comparison for callers that hold texts of their
// own, such as a list of the records kept in memory.  The phrase is trimmed
// and upper-cased once; each text is upper-cased (Windows-1252) byte by byte
// as it is compared, without a copy, exactly as a find compares a field.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tessel32/export.h"

namespace tessel32 {

class FoldedPhrase;

class TESSEL32_API HasPhrase {
 public:
  explicit HasPhrase(std::string_view phrase);
  ~HasPhrase();
  HasPhrase(const HasPhrase& other);
  HasPhrase& operator=(const HasPhrase& other);

  // The phrase as compared: trimmed of blanks and upper-cased.
  const std::string& text() const;
  // Whether `text`, upper-cased, holds the phrase; the empty phrase is held
  // by every text.  Time linear in text.size().
  bool In(std::string_view text) const;

 private:
  std::unique_ptr<FoldedPhrase> phrase_;
};

}  // namespace tessel32
