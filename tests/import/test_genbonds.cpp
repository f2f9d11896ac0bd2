// A CIF import with "Generate bonds" that ends with the bond search from radii, then the
// calculation: alpha quartz gives the Si-O bonds and none between two oxygens or two silicons.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "import/cifread.h"
#include "input/bondgen.h"
#include "tests/import/readerfixture.h"

using imptest::ReaderTest;

namespace {

// The bond-generation dialog confirmed with the options as they stand.
class OkOnBondDialog {
 public:
  OkOnBondDialog() : scoped_(hooks()) {}

 private:
  static UiHooks hooks() {
    UiHooks h = uihooks();
    h.genbonds = [] { return genbondsok(loadgenbondoptions(), false); };
    return h;
  }
  ScopedUiHooks scoped_;
};

double distanceof(int a, int b) {
  double d2 = 0;
  for (int k = 0; k < 3; ++k) d2 += std::pow(bc.gnxyz[a - 1][k] - bc.gnxyz[b - 1][k], 2);
  return std::sqrt(d2);
}

}  // namespace

TEST_F(ReaderTest, QuartzImportedWithGeneratedBonds) {
  OkOnBondDialog ok;
  bc.impgenbonds = 1;
  ASSERT_TRUE(readfile(readcif, ORVEX_TESTDATA_DIR "/cif/cod_1526860_alpha_quartz_P3121.cif"));
  // Covalent radii O 0.66, Si 1.11, times 1.2.
  ASSERT_EQ(bc.nbond, 3);
  const int types[3][2] = {{8, 8}, {8, 14}, {14, 14}};
  const double dmax[3] = {1.584, 2.124, 2.664};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(inbo[i].type1, types[i][0]);
    EXPECT_EQ(inbo[i].type2, types[i][1]);
    EXPECT_NEAR(inbo[i].dmin, 0.2, 1e-12);
    EXPECT_NEAR(inbo[i].dmax, dmax[i], 1e-12);
  }
  atomin();
  ASSERT_GT(bc.ngnbond, 0);
  // gemmi's distances: Si-O 1.607 and 1.616 A; the shortest O-O is 2.617 and Si-Si 3.053,
  // both beyond their records.
  std::set<int> rules;
  for (int i = 0; i < bc.ngnbond; ++i) {
    const _gnbond& b = gnbond[i];
    const int t1 = inat[gnatom[b.at1 - 1].inatno - 1].type, t2 = inat[gnatom[b.at2 - 1].inatno - 1].type;
    EXPECT_EQ(std::set<int>({t1, t2}), std::set<int>({8, 14})) << i;
    EXPECT_GE(b.length, 1.606) << i;
    EXPECT_LE(b.length, 1.617) << i;
    EXPECT_NEAR(distanceof(b.at1, b.at2), b.length, 1e-9) << i;
    rules.insert(b.spec);
  }
  EXPECT_EQ(rules, std::set<int>({2}));
}
