#include "folded_text.h"

#include <array>

#include "text.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tessel32 {

namespace {

// For an upper-case byte, the other byte that upper-cases to it (itself when
// there is none): 'E' -> 'e', 0xC9 -> 0xE9, 0x8A -> 0x9A, '1' -> '1'.
constexpr std::array<unsigned char, 256> MakeFoldPartners() {
  std::array<unsigned char, 256> partner{};
  for (int c = 0; c < 256; ++c) partner[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) partner[c - 32] = static_cast<unsigned char>(c);
  for (int c = 0xE0; c <= 0xFE; ++c) {
    if (c != 0xF7) partner[c - 32] = static_cast<unsigned char>(c);
  }
  partner[0x8A] = 0x9A;
  partner[0x8C] = 0x9C;
  partner[0x8E] = 0x9E;
  partner[0x9F] = 0xFF;
  return partner;
}
constexpr std::array<unsigned char, 256> kFoldPartner = MakeFoldPartners();

// How often a byte (upper-cased) turns up in code, roughly: the rarest byte
// of a phrase makes the fewest false starts.  Higher is more common.
constexpr std::array<unsigned char, 256> MakeCommonness() {
  std::array<unsigned char, 256> rank{};
  for (int c = 0; c < 128; ++c) rank[c] = 40;  // ASCII punctuation and controls
  for (int c = '0'; c <= '9'; ++c) rank[c] = 60;
  const char* byFrequency = "ETAOINSRLCDUMPHFGBYWVKXJQZ";  // most to least common
  for (int i = 0; byFrequency[i] != '\0'; ++i) {
    rank[static_cast<unsigned char>(byFrequency[i])] = static_cast<unsigned char>(200 - 7 * i);
  }
  rank[' '] = 255;
  rank['('] = rank[')'] = rank['='] = rank['"'] = rank['.'] = rank[','] = 90;
  return rank;
}
constexpr std::array<unsigned char, 256> kCommonness = MakeCommonness();

bool FoldedEqualAt(const char* raw, std::string_view upper) {
  for (size_t i = 0; i < upper.size(); ++i) {
    if (UpperCase(raw[i]) != upper[i]) return false;
  }
  return true;
}

size_t AnchorIndex(std::string_view upper) {
  size_t best = 0;
  for (size_t i = 1; i < upper.size(); ++i) {
    if (kCommonness[static_cast<unsigned char>(upper[i])] <
        kCommonness[static_cast<unsigned char>(upper[best])]) {
      best = i;
    }
  }
  return best;
}

std::string_view Left(std::string_view text, size_t n) {
  return text.substr(0, n);
}
std::string_view Right(std::string_view text, size_t n) {
  return n >= text.size() ? text : text.substr(text.size() - n);
}

bool HasNonBlank(std::string_view raw) {
  return !TrimBlanks(raw).empty();
}

// Scans for the anchor bytes `hi` or `lo` from place `j` while a whole
// vector fits before `last`; checks the phrase at each.  Returns the place it
// stopped at, and sets *found on a match.
using AnchorScan = size_t (*)(std::string_view raw, std::string_view upper, size_t anchor, size_t j,
                              size_t last, bool* found);

#if defined(__x86_64__)
size_t ScanSse2(std::string_view raw, std::string_view upper, size_t anchor, size_t j, size_t last,
                bool* found) {
  const auto hi = static_cast<char>(upper[anchor]);
  const auto lo = static_cast<char>(kFoldPartner[static_cast<unsigned char>(hi)]);
  const __m128i vhi = _mm_set1_epi8(hi);
  const __m128i vlo = _mm_set1_epi8(lo);
  const char* const base = raw.data();
  for (; j + 16 <= last + 1; j += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + j));
    auto mask = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, vhi), _mm_cmpeq_epi8(x, vlo))));
    while (mask != 0) {
      const size_t at = j + static_cast<size_t>(__builtin_ctz(mask));
      if (FoldedEqualAt(base + at - anchor, upper)) {
        *found = true;
        return at;
      }
      mask &= mask - 1;
    }
  }
  return j;
}

// The same scan, 32 bytes at a time.
__attribute__((target("avx2"))) size_t ScanAvx2(std::string_view raw, std::string_view upper,
                                                size_t anchor, size_t j, size_t last, bool* found) {
  const auto hi = static_cast<char>(upper[anchor]);
  const auto lo = static_cast<char>(kFoldPartner[static_cast<unsigned char>(hi)]);
  const __m256i vhi = _mm256_set1_epi8(hi);
  const __m256i vlo = _mm256_set1_epi8(lo);
  const char* const base = raw.data();
  for (; j + 32 <= last + 1; j += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + j));
    auto mask = static_cast<uint32_t>(_mm256_movemask_epi8(
        _mm256_or_si256(_mm256_cmpeq_epi8(x, vhi), _mm256_cmpeq_epi8(x, vlo))));
    while (mask != 0) {
      const size_t at = j + static_cast<size_t>(__builtin_ctz(mask));
      if (FoldedEqualAt(base + at - anchor, upper)) {
        *found = true;
        return at;
      }
      mask &= mask - 1;
    }
  }
  return j;
}

// The widest scan this processor runs, chosen once.
AnchorScan VectorScan() {
  static const AnchorScan scan = __builtin_cpu_supports("avx2") ? ScanAvx2 : ScanSse2;
  return scan;
}
#endif

}  // namespace

int FoldedCompare(std::string_view raw, std::string_view upper) {
  const size_t n = std::min(raw.size(), upper.size());
  for (size_t i = 0; i < n; ++i) {
    const auto a = static_cast<unsigned char>(UpperCase(raw[i]));
    const auto b = static_cast<unsigned char>(upper[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return ThreeWay(raw.size(), upper.size());
}

namespace {

bool Contains(std::string_view raw, std::string_view upper, bool wide) {
  const size_t m = upper.size();
  if (m == 0) return true;
  if (raw.size() < m) return false;
  // Candidates are the places of the anchor byte, in either case.
  const size_t anchor = AnchorIndex(upper);
  const auto hi = static_cast<unsigned char>(upper[anchor]);
  const unsigned char lo = kFoldPartner[hi];
  const size_t last = raw.size() - m + anchor;  // the anchor's last possible place
  size_t j = anchor;
#if defined(__x86_64__)
  bool found = false;
  j = (wide ? VectorScan() : ScanSse2)(raw, upper, anchor, j, last, &found);
  if (found) return true;
#endif
  for (; j <= last; ++j) {
    const auto c = static_cast<unsigned char>(raw[j]);
    if ((c == hi || c == lo) && FoldedEqualAt(raw.data() + j - anchor, upper)) return true;
  }
  return false;
}

}  // namespace

bool FoldedContains(std::string_view raw, std::string_view upper) {
  return Contains(raw, upper, /*wide=*/true);
}

bool FoldedContainsNarrow(std::string_view raw, std::string_view upper) {
  return Contains(raw, upper, /*wide=*/false);
}

bool MatchText(Operator op, std::string_view field, std::string_view value) {
  if (op == Operator::kHas) {
    // The value has no blank at either end, so it can only occur inside the
    // trimmed field: no trimming needed.  An empty value occurs in every
    // field that is not empty.
    return value.empty() ? HasNonBlank(field) : FoldedContains(field, value);
  }
  const std::string_view f = TrimBlanks(field);
  const size_t n = value.size();
  switch (op) {
    case Operator::kStarts:
      return Left(f, n).size() == n && FoldedCompare(Left(f, n), value) == 0;
    case Operator::kEnds:
      return Right(f, n).size() == n && FoldedCompare(Right(f, n), value) == 0;
    case Operator::kStartGreater:
      return FoldedCompare(Left(f, n), value) > 0;
    case Operator::kEndGreater:
      return FoldedCompare(Right(f, n), value) > 0;
    case Operator::kStartLess:
      return FoldedCompare(Left(f, n), value) < 0;
    case Operator::kEndLess:
      return FoldedCompare(Right(f, n), value) < 0;
    case Operator::kUnknown:
      return false;
    default:
      return Holds(op, FoldedCompare(f, value));
  }
}

}  // namespace tessel32
