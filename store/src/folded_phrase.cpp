#include "folded_phrase.h"

#include <array>
#include <cstdint>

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

// The index of the rarest byte of `upper` other than at `besides` (the
// first of equals); 0 for an empty phrase.
size_t RarestIndex(std::string_view upper, size_t besides = std::string_view::npos) {
  size_t best = std::string_view::npos;
  for (size_t i = 0; i < upper.size(); ++i) {
    if (i == besides) continue;
    if (best == std::string_view::npos ||
        kCommonness[static_cast<unsigned char>(upper[i])] <
            kCommonness[static_cast<unsigned char>(upper[best])]) {
      best = i;
    }
  }
  return best == std::string_view::npos ? 0 : best;
}

// The other case of an upper-case byte (itself when it has none).
char Partner(char upper) {
  return static_cast<char>(kFoldPartner[static_cast<unsigned char>(upper)]);
}

enum class Verdict { kNoMatch, kMatch, kTooCostly };

// Checks the phrase at each place where a scan met the anchor byte, and
// counts the bytes compared there: once false starts have cost as many
// bytes as the text is long, a phrase that almost occurs everywhere ("aaa"
// in "aaaa...") would make the checks quadratic, and the search goes over
// to one linear pass instead.
class Candidates {
 public:
  Candidates(std::string_view raw, std::string_view upper, size_t anchor, size_t second)
      : raw_(raw), upper_(upper), anchor_(anchor), second_(second), budget_(raw.size()) {}

  char anchorByte() const { return upper_[anchor_]; }
  // The second byte the vector scans look for, and where it lies from the
  // anchor; the same byte and 0 for a phrase of one byte.
  char secondByte() const { return upper_[second_]; }
  ptrdiff_t secondOffset() const {
    return static_cast<ptrdiff_t>(second_) - static_cast<ptrdiff_t>(anchor_);
  }

  // The verdict for the phrase placed so that its anchor lies at raw[at].
  Verdict At(size_t at) {
    const char* start = raw_.data() + at - anchor_;
    size_t same = 0;
    while (same < upper_.size() && UpperCase(start[same]) == upper_[same]) ++same;
    if (same == upper_.size()) return Verdict::kMatch;
    spent_ += same + 1;
    return spent_ > budget_ ? Verdict::kTooCostly : Verdict::kNoMatch;
  }

  const char* data() const { return raw_.data(); }

 private:
  std::string_view raw_;
  std::string_view upper_;
  size_t anchor_;
  size_t second_;
  size_t budget_;
  size_t spent_ = 0;
};

// Scans from place `j`, while a whole vector fits before `last` (the
// anchor's last possible place), for places that hold the anchor byte in
// either case and, at its distance from the anchor, the second byte in
// either case; it checks the whole phrase only there.  Two bytes rule out
// far more false starts than one where code is full of common letters.
// Returns the place it stopped at: the place that decided when *verdict is
// not kNoMatch, else where the scalar scan goes on.
using AnchorScan = size_t (*)(Candidates& candidates, size_t j, size_t last, Verdict* verdict);

#if defined(__x86_64__)
// Checks each place `mask` marks from `j` on; false once one decides.
bool CheckMarked(Candidates& candidates, size_t j, uint64_t mask, Verdict* verdict,
                 size_t* decided) {
  while (mask != 0) {
    const size_t at = j + static_cast<size_t>(__builtin_ctzll(mask));
    *verdict = candidates.At(at);
    if (*verdict != Verdict::kNoMatch) {
      *decided = at;
      return false;
    }
    mask &= mask - 1;
  }
  return true;
}

size_t ScanSse2(Candidates& candidates, size_t j, size_t last, Verdict* verdict) {
  const __m128i hi = _mm_set1_epi8(candidates.anchorByte());
  const __m128i lo = _mm_set1_epi8(Partner(candidates.anchorByte()));
  const __m128i secondHi = _mm_set1_epi8(candidates.secondByte());
  const __m128i secondLo = _mm_set1_epi8(Partner(candidates.secondByte()));
  const char* const base = candidates.data();
  // The second byte's vector starts that far from the anchor's; both stay
  // inside the text because every place scanned leaves room for the phrase.
  const ptrdiff_t offset = candidates.secondOffset();
  for (; j + 16 <= last + 1; j += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + j));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + j + offset));
    const __m128i first = _mm_or_si128(_mm_cmpeq_epi8(x, hi), _mm_cmpeq_epi8(x, lo));
    const __m128i second = _mm_or_si128(_mm_cmpeq_epi8(y, secondHi), _mm_cmpeq_epi8(y, secondLo));
    const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(_mm_and_si128(first, second)));
    size_t decided = 0;
    if (!CheckMarked(candidates, j, mask, verdict, &decided)) return decided;
  }
  return j;
}

// The same scan, 32 bytes at a time.
__attribute__((target("avx2"))) size_t ScanAvx2(Candidates& candidates, size_t j, size_t last,
                                                Verdict* verdict) {
  const __m256i hi = _mm256_set1_epi8(candidates.anchorByte());
  const __m256i lo = _mm256_set1_epi8(Partner(candidates.anchorByte()));
  const __m256i secondHi = _mm256_set1_epi8(candidates.secondByte());
  const __m256i secondLo = _mm256_set1_epi8(Partner(candidates.secondByte()));
  const char* const base = candidates.data();
  const ptrdiff_t offset = candidates.secondOffset();
  for (; j + 32 <= last + 1; j += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + j));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + j + offset));
    const __m256i first = _mm256_or_si256(_mm256_cmpeq_epi8(x, hi), _mm256_cmpeq_epi8(x, lo));
    const __m256i second =
        _mm256_or_si256(_mm256_cmpeq_epi8(y, secondHi), _mm256_cmpeq_epi8(y, secondLo));
    const auto mask = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(first, second)));
    size_t decided = 0;
    if (!CheckMarked(candidates, j, mask, verdict, &decided)) return decided;
  }
  return j;
}

// The same scan, 64 bytes at a time, where the comparisons give bit masks
// at once.
__attribute__((target("avx512f,avx512bw"))) size_t ScanAvx512(Candidates& candidates, size_t j,
                                                              size_t last, Verdict* verdict) {
  const __m512i hi = _mm512_set1_epi8(candidates.anchorByte());
  const __m512i lo = _mm512_set1_epi8(Partner(candidates.anchorByte()));
  const __m512i secondHi = _mm512_set1_epi8(candidates.secondByte());
  const __m512i secondLo = _mm512_set1_epi8(Partner(candidates.secondByte()));
  const char* const base = candidates.data();
  const ptrdiff_t offset = candidates.secondOffset();
  for (; j + 64 <= last + 1; j += 64) {
    const __m512i x = _mm512_loadu_si512(base + j);
    const __m512i y = _mm512_loadu_si512(base + j + offset);
    const __mmask64 first = _mm512_cmpeq_epi8_mask(x, hi) | _mm512_cmpeq_epi8_mask(x, lo);
    const __mmask64 second =
        _mm512_cmpeq_epi8_mask(y, secondHi) | _mm512_cmpeq_epi8_mask(y, secondLo);
    size_t decided = 0;
    if (!CheckMarked(candidates, j, first & second, verdict, &decided)) return decided;
  }
  // The rest, less than 64 bytes, 32 at a time.
  return ScanAvx2(candidates, j, last, verdict);
}

bool RunsAvx2() {
  static const bool runs = __builtin_cpu_supports("avx2");
  return runs;
}
bool RunsAvx512() {
  static const bool runs = __builtin_cpu_supports("avx512bw") && RunsAvx2();
  return runs;
}

// The scan `scan` names; for kWidest the widest this processor runs: the
// package is built for any x86-64, and SSE2 is all that promises.
AnchorScan VectorScan(FoldedPhrase::Scan scan) {
  using Scan = FoldedPhrase::Scan;
  switch (scan) {
    case Scan::kSse2:
      return ScanSse2;
    case Scan::kAvx2:
      return ScanAvx2;
    case Scan::kAvx512:
      return ScanAvx512;
    case Scan::kWidest:
      break;
  }
  static const AnchorScan widest = RunsAvx512() ? ScanAvx512 : RunsAvx2() ? ScanAvx2 : ScanSse2;
  return widest;
}
#endif

}  // namespace

bool FoldedPhrase::Runs(Scan scan) {
#if defined(__x86_64__)
  switch (scan) {
    case Scan::kAvx2:
      return RunsAvx2();
    case Scan::kAvx512:
      return RunsAvx512();
    default:
      return true;
  }
#else
  return scan == Scan::kWidest;
#endif
}

FoldedPhrase::FoldedPhrase(std::string upper)
    : upper_(std::move(upper)),
      anchor_(RarestIndex(upper_)),
      second_(upper_.size() < 2 ? anchor_ : RarestIndex(upper_, anchor_)) {}

bool FoldedPhrase::Search(std::string_view raw, Scan scan) const {
  const size_t m = upper_.size();
  if (m == 0) return true;
  if (raw.size() < m) return false;
  Candidates candidates(raw, upper_, anchor_, second_);
  const size_t last = raw.size() - m + anchor_;
  size_t j = anchor_;
  Verdict verdict = Verdict::kNoMatch;
#if defined(__x86_64__)
  j = VectorScan(scan)(candidates, j, last, &verdict);
#else
  (void)scan;
#endif
  const char hi = candidates.anchorByte();
  const char lo = Partner(hi);
  for (; verdict == Verdict::kNoMatch && j <= last; ++j) {
    if (raw[j] == hi || raw[j] == lo) {
      verdict = candidates.At(j);
      if (verdict != Verdict::kNoMatch) break;
    }
  }
  switch (verdict) {
    case Verdict::kMatch:
      return true;
    case Verdict::kTooCostly: {
      // Every earlier start has been ruled out: those with the anchor byte in
      // place were checked, and the others cannot match.  A phrase that ends
      // in no blank cannot reach into the field's blank padding.
      size_t end = raw.size();
      if (upper_.back() != ' ') {
        const std::string_view trimmed = TrimBlanks(raw);
        end = static_cast<size_t>(trimmed.data() - raw.data()) + trimmed.size();
      }
      return OccursFrom(raw.substr(0, end), j - anchor_);
    }
    default:
      return false;
  }
}

bool FoldedPhrase::OccursFrom(std::string_view raw, size_t start) const {
  const std::vector<ptrdiff_t>& fallbacks = Fallbacks();
  const auto m = static_cast<ptrdiff_t>(upper_.size());
  ptrdiff_t k = 0;  // bytes of the phrase matched so far
  for (size_t i = start; i < raw.size(); ++i) {
    const char c = UpperCase(raw[i]);
    while (k >= 0 && upper_[static_cast<size_t>(k)] != c) k = fallbacks[static_cast<size_t>(k)];
    if (++k == m) return true;
  }
  return false;
}

const std::vector<ptrdiff_t>& FoldedPhrase::Fallbacks() const {
  if (!fallbacks_.empty()) return fallbacks_;
  // Knuth's table: after a mismatch at upper_[k], go on at the longest
  // proper border of the k bytes matched, skipping borders followed by the
  // same byte that just failed.
  const size_t m = upper_.size();
  fallbacks_.assign(m + 1, -1);
  ptrdiff_t border = -1;
  for (size_t k = 0; k < m;) {
    while (border >= 0 && upper_[k] != upper_[static_cast<size_t>(border)]) {
      border = fallbacks_[static_cast<size_t>(border)];
    }
    ++k;
    ++border;
    const bool sameNext = k < m && upper_[k] == upper_[static_cast<size_t>(border)];
    fallbacks_[k] = sameNext ? fallbacks_[static_cast<size_t>(border)] : border;
  }
  return fallbacks_;
}

}  // namespace tessel32
