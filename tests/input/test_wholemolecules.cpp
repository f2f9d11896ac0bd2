// Whole molecules in a block of unit cells, as the whole-molecule dialog stores them, on a
// real molecular crystal with bonds from the radii.
#include <gtest/gtest.h>

#include "calc/atomin.h"
#include "core/records.h"
#include "import/cifread.h"
#include "input/bondgen.h"
#include "input/boundaryinput.h"
#include "tests/import/readerfixture.h"

namespace {

class WholeMolecules : public imptest::ReaderTest {};

}  // namespace

// Azathioprine, P 21/c, Z = 4 (_cell_formula_units_Z of the file): 26 atoms per molecule.
TEST_F(WholeMolecules, AzathioprineMoleculesPerCellBlock) {
  ASSERT_TRUE(readfile(readcif, ORVEX_TESTDATA_DIR "/cif/cod_1519159_azathioprine_P21c_H.cif"));
  ASSERT_EQ(bc.natom, 26);
  bc.nbond = 0;
  ASSERT_EQ(genbondsok(GenbondOptions{}, false), 1);
  ASSERT_GT(bc.nbond, 0);
  struct Case {
    int cells[3];
    int which;
    int atoms;
  };
  const Case cases[] = {
      {{1, 1, 1}, 1, 104},  // all four molecules of the cell
      {{1, 1, 1}, 0, 26},   // the symmetry-unique one
      {{2, 1, 1}, 1, 208},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atoms);
    bndmolok(c.cells, c.which);
    atomin();
    EXPECT_EQ(wxgen.calcerr, 0);
    EXPECT_EQ(bc.ngnatom, c.atoms);
  }
}
