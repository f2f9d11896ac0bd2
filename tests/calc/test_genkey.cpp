// Identity keys of generated atoms.
#include <gtest/gtest.h>

#include <set>

#include "calc/genkey.h"

TEST(GenKey, AsStoredInFiles) {
  // 3 x 1e9 + 2 x 1e7 + 49 x 100000 + 50 x 1000 + 51 x 10
  EXPECT_EQ(gnkey(3, 2, -1, 0, 1, 0, 0), 3024950510.0);
  EXPECT_EQ(gnkey(1, 1, 0, 0, 0, 7, 0), 1015050507.0);
  EXPECT_EQ(gnkeyuntranslated(2, 5, 5, 0), 2050000005.0);
}

TEST(GenKey, UniqueUpTo192OperationsAndAntiTranslations) {
  std::set<double> keys;
  int made = 0;
  for (int atom = 1; atom <= 3; ++atom)
    for (int op = 1; op <= 192; ++op)
      for (int t = -2; t <= 2; ++t)
        for (int code = 0; code <= 8; ++code)
          for (int anti = 0; anti <= 2; ++anti) {
            const double key = gnkey(atom, op, t, -t, t, code, anti);
            keys.insert(key);
            ++made;
            // The last digit is the code, whatever the form.
            EXPECT_EQ(static_cast<long long>(key) % 10, code);
            if (op <= 99 && anti == 0) {
              EXPECT_EQ(key, atom * 1e9 + op * 1e7 + (t + 50) * 1e5 + (-t + 50) * 1e3 + (t + 50) * 10 + code);
            }
          }
  EXPECT_EQ(static_cast<int>(keys.size()), made);
}
