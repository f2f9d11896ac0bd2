// Timing a benchmark beside the peer program's run of the same work: the CPU time of this
// thread, so that other work on a busy machine counts for neither side, and the median of the
// iterations' ratios, which one slow iteration of either side does not move.
#pragma once
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace peertiming {

inline double cputime() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

}  // namespace peertiming
