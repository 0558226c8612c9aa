// FoldedPhrase: a phrase, already trimmed and upper-cased, looked for in raw
// fields (any case) without copying them: every byte of a field is folded
// through the Windows-1252 upper-case table as it is compared.  Made once per
// find and used on one field after another.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessel32 {

class FoldedPhrase {
 public:
  explicit FoldedPhrase(std::string upper);

  const std::string& text() const { return upper_; }

  // The vector scans, by the bytes they look at a time: 16 (SSE2, every
  // x86-64), 32 (AVX2), 64 (AVX-512BW); kWidest is the widest this
  // processor runs, chosen once at run time.
  enum class Scan { kWidest, kSse2, kAvx2, kAvx512 };
  // Whether this processor runs `scan`.
  static bool Runs(Scan scan);

  // Whether the phrase occurs in `raw` upper-cased; the empty phrase occurs
  // everywhere.  Fast for long texts: it scans for two well-chosen bytes of
  // the phrase, each at its place, many bytes at a time and checks the rest
  // only where both are.  Its time is linear in raw.size() for any phrase,
  // however repetitive.
  bool OccursIn(std::string_view raw) const { return Search(raw, Scan::kWidest); }
  // The same search with the scan `scan`, which this processor must run; for
  // tests of each scan.
  bool OccursWith(std::string_view raw, Scan scan) const { return Search(raw, scan); }

 private:
  bool Search(std::string_view raw, Scan scan) const;
  // One Knuth-Morris-Pratt pass over raw[start..]: the way out when the
  // checks at the anchor's places grow costly.
  bool OccursFrom(std::string_view raw, size_t start) const;
  const std::vector<ptrdiff_t>& Fallbacks() const;

  std::string upper_;
  size_t anchor_;  // the index in upper_ of the byte the scans look for
  size_t second_;  // and of the second one the vector scans look for with it
  // For each length k of phrase matched, where matching goes on after a
  // mismatch at upper_[k] (-1: past that byte).  Made at the first need.
  mutable std::vector<ptrdiff_t> fallbacks_;
};

}  // namespace tessel32
