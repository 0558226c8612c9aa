/*
 * Holds a phrase, trimmed and upper-cased, in a FoldedPhrase and tests texts for it without regard
 * to case.
 */
#include "tessel32/has_phrase.h"

#include "folded_phrase.h"
#include "text.h"

namespace tessel32 {

HasPhrase::HasPhrase(std::string_view phrase)
    : phrase_(std::make_unique<FoldedPhrase>(TrimUpper(phrase))) {}

HasPhrase::~HasPhrase() = default;

// A copy builds a new FoldedPhrase from the text alone, so its fallback table is made again at its
// first need.
HasPhrase::HasPhrase(const HasPhrase& other)
    : phrase_(std::make_unique<FoldedPhrase>(other.phrase_->text())) {}

HasPhrase& HasPhrase::operator=(const HasPhrase& other) {
  if (this != &other) phrase_ = std::make_unique<FoldedPhrase>(other.phrase_->text());
  return *this;
}

const std::string& HasPhrase::text() const {
  return phrase_->text();
}

bool HasPhrase::In(std::string_view text) const {
  return phrase_->OccursIn(text);
}

}  // namespace tessel32
