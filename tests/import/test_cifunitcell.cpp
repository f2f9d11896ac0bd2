// The unit cell of an imported CIF against the one gemmi makes of the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/records.h"
#include "import/cifread.h"
#include "symmetry/symcon.h"
#include "tests/import/readerfixture.h"

namespace cifunitcell {

using CifUnitCell = imptest::ReaderTest;

struct Site {
  std::string label;
  std::array<double, 3> x;
};

// tools/gen_cifsym_fixture.py wrote gemmi's sites, each brought into [0, 1).
std::vector<Site> gemmisites(const std::string& table) {
  std::ifstream in(ORVEX_TESTDATA_DIR "/import/" + table);
  std::vector<Site> sites;
  Site s;
  std::string element;
  while (in >> s.label >> element >> s.x[0] >> s.x[1] >> s.x[2]) sites.push_back(s);
  return sites;
}

// Every unit-cell atom is one of gemmi's sites of its label, each site taken once.
void expectsameatoms(const std::vector<Site>& sites) {
  ASSERT_EQ(bc.nucatoms, static_cast<int>(sites.size()));
  std::vector<bool> used(sites.size());
  for (int a = 0; a < bc.nucatoms; ++a) {
    const std::string label = inat[uc[a].inatno - 1].label;
    bool found = false;
    for (std::size_t s = 0; s < sites.size() && !found; ++s) {
      if (used[s] || sites[s].label != label) continue;
      bool same = true;
      for (int i = 0; i < 3; ++i) {
        const double d = std::fabs(uc[a].xyz[i] - sites[s].x[static_cast<std::size_t>(i)]);
        same = same && std::min(d, 1.0 - d) < 2e-4;
      }
      found = used[s] = same;
    }
    EXPECT_TRUE(found) << label << " " << uc[a].xyz[0] << " " << uc[a].xyz[1] << " " << uc[a].xyz[2];
  }
}

// NbO2 as files write it, every atom whole cells away (y = 8.1236, z = 5.4781): gemmi and
// cctbx give Nb32 O64; the input atoms keep the file's coordinates.
TEST_F(CifUnitCell, CoordinatesCellsAwayGiveTheCellOfGemmi) {
  const std::vector<Site> sites = gemmisites("nbo2_far_coordinates_gemmi.tsv");
  ASSERT_EQ(sites.size(), 96u);
  ASSERT_TRUE(readfile(readcif, ORVEX_TESTDATA_DIR "/import/nbo2_far_coordinates.cif"));
  ASSERT_EQ(bc.natom, 6);
  EXPECT_EQ(std::string(inat[0].label), "Nb1");
  EXPECT_EQ(inat[0].xyz[1], 8.1236);
  EXPECT_EQ(inat[0].xyz[2], 5.4781);
  ui.clear();
  atomin();
  EXPECT_FALSE(ui.sawText("WARNING - no atoms found"));
  EXPECT_EQ(bc.nucellat, 96);
  EXPECT_EQ(bc.ngnatom, 96);
  EXPECT_EQ(inat[0].xyz[1], 8.1236);

  bc.nsymmat = 0;
  ASSERT_TRUE(symcon());
  ucarray();
  calcunitcell();
  expectsameatoms(sites);
  freeuc();
}

}  // namespace cifunitcell
