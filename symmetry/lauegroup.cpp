// The Laue group of the operator list.
#include "symmetry/lauegroup.h"

#include <array>

bool lauegroup(const T_SgInfo* SgInfo, LaueGroup& L) {
  using Mat = std::array<int, 9>;
  Mat mats[MAXLAUE];
  int n = 0;
  auto find = [&](const Mat& m) {
    for (int j = 0; j < n; ++j)
      if (mats[j] == m) return j;
    return -1;
  };
  for (int i = 0; i < SgInfo->nListSeitzMx; ++i)
    for (int sign : {1, -1}) {
      Mat m;
      for (int e = 0; e < 9; ++e) m[e] = sign * SgInfo->ListSeitzMx[i].R[e];
      if (find(m) >= 0) continue;
      if (n == MAXLAUE) return false;
      mats[n++] = m;
    }
  // A group when the members that the identity reaches by products with some of them, taken
  // as generators while members are left unreached, are all members and no product leaves them.
  static constexpr Mat identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
  const int start = find(identity);
  if (start < 0) return false;
  bool reached[MAXLAUE] = {};
  int order[MAXLAUE], nreached = 1, generators[MAXLAUE], ngenerators = 0;
  reached[start] = true;
  order[0] = start;
  for (int s = 0; s < n; ++s) {
    if (reached[s]) continue;
    generators[ngenerators++] = s;
    for (int r = 0; r < nreached; ++r)
      for (int t = 0; t < ngenerators; ++t) {
        const Mat& a = mats[order[r]];
        const Mat& b = mats[generators[t]];
        Mat p{};
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) p[3 * i + j] += a[3 * i + k] * b[3 * k + j];
        const int q = find(p);
        if (q < 0) return false;
        if (!reached[q]) {
          reached[q] = true;
          order[nreached++] = q;
        }
      }
  }
  L.n = n;
  for (int g = 0; g < n; ++g)
    for (int e = 0; e < 9; ++e) L.e[e][g] = mats[g][e];
  return true;
}
