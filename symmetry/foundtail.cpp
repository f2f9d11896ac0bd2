// The found-record tail of the powder list and its sort by spacing.
#include "symmetry/foundtail.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "core/arrays.h"
#include "core/uimessages.h"

namespace {

// Grows the reflection list to `n` records at least. Failure is reported, and the list keeps
// the room it has.
bool growreflections(long long n) {
  if (n > INT_MAX - 1 || !growblock(dffrct.refl, dffrct.maxrefl, static_cast<int>(n))) {
    msgbox("Allocation of memory for diffraction hkls failed", "Message", MB_OK);
    return false;
  }
  return true;
}

// Sorts by decreasing d, records of equal d by (h, k, l), through `scratch` of as many
// records: the spacings by their bits, 11 at a time from the lowest, each pass keeping the
// order of the one before, then the indices within each run of equal spacing. A list of
// millions takes a fraction of a comparison sort's time.
void sortfound(Found* found, Found* scratch, std::size_t count) {
  constexpr int BITS = 11, PASSES = 6;
  constexpr std::size_t BUCKETS = std::size_t{1} << BITS, SHORTLIST = 512;
  auto key = [](const Found& f) {
    const std::uint64_t b = std::bit_cast<std::uint64_t>(f.d);
    // The doubles' order as unsigned numbers, turned round: the largest spacing first.
    return ~(b >> 63 ? ~b : b | (std::uint64_t{1} << 63));
  };
  // A short list is sorted by comparisons, stable as the passes are, to the same order: the
  // passes' counts alone are more than its records.
  if (count < SHORTLIST) {
    std::stable_sort(found, found + count, [&](const Found& a, const Found& b) { return key(a) < key(b); });
  } else {
    std::vector<std::size_t> counts(PASSES * BUCKETS, 0);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t k = key(found[i]);
      for (int p = 0; p < PASSES; ++p) ++counts[p * BUCKETS + ((k >> (p * BITS)) & (BUCKETS - 1))];
    }
    Found *from = found, *to = scratch;
    for (int p = 0; p < PASSES; ++p) {
      std::size_t* c = counts.data() + p * BUCKETS;
      if (std::find(c, c + BUCKETS, count) != c + BUCKETS) continue;  // one digit throughout
      std::size_t at = 0;
      for (std::size_t b = 0; b < BUCKETS; ++b) at += std::exchange(c[b], at);
      for (std::size_t i = 0; i < count; ++i) to[c[(key(from[i]) >> (p * BITS)) & (BUCKETS - 1)]++] = from[i];
      std::swap(from, to);
    }
    if (from != found) std::copy(from, from + count, found);
  }
  for (std::size_t i = 0; i < count;) {
    std::size_t j = i + 1;
    while (j < count && found[j].d == found[i].d) ++j;
    if (j - i > 1)
      std::sort(found + i, found + j,
                [](const Found& a, const Found& b) { return std::tie(a.h, a.k, a.l) < std::tie(b.h, b.k, b.l); });
    i = j;
  }
}

}  // namespace

FoundTail::FoundTail(std::size_t expected) : before_(dffrct.nrefl) {
  const long long want = static_cast<long long>(before_) + static_cast<long long>(expected) + 1;
  room_ = (dffrct.refl && want <= dffrct.maxrefl) || growreflections(std::max<long long>(want, 200));
}

void FoundTail::finish() {
  if (!dffrct.refl || count_ == 0) return;
  Found* found = reinterpret_cast<Found*>(bytes() + end() - count_ * sizeof(Found));
  // The room behind the list's own records, which the records found take only later. It
  // ends before the first found record while a list record holds two found ones: the block
  // has a list record for each found one beyond the list's own.
  static_assert(sizeof(_reflec) >= 2 * sizeof(Found), "the sort's scratch would run into the records found");
  sortfound(found, reinterpret_cast<Found*>(bytes() + before_ * sizeof(_reflec)), count_);
  // Record i is written where no record found after it lies: the found ones sit at the end.
  for (std::size_t i = 0; i < count_; ++i) {
    Found f;
    std::memcpy(&f, bytes() + end() - (count_ - i) * sizeof(Found), sizeof f);
    _reflec r{};
    r.d = f.d;
    r.h = f.h;
    r.k = f.k;
    r.l = f.l;
    r.mult = f.mult;
    std::memcpy(static_cast<void*>(dffrct.refl + before_ + i), &r, sizeof r);
  }
  dffrct.nrefl = static_cast<int>(before_ + count_);
  std::inplace_merge(dffrct.refl, dffrct.refl + before_, dffrct.refl + dffrct.nrefl,
                     [](const _reflec& a, const _reflec& b) { return a.d > b.d; });
}

bool FoundTail::grow() {
  const std::size_t oldend = end();
  const long long cap = dffrct.maxrefl;
  if (!growreflections(std::max<long long>(cap + cap / 8 + 200, static_cast<long long>(before_ + count_) + 202)))
    return false;
  std::memmove(bytes() + end() - count_ * sizeof(Found), bytes() + oldend - count_ * sizeof(Found),
               count_ * sizeof(Found));
  return true;
}
