// The import options: what the dialog loads, which groups a format hides, what OK stores.
#include <gtest/gtest.h>

#include "core/records.h"
#include "import/impformats.h"
#include "import/impoptions.h"
#include "tests/import/importfixture.h"

namespace {

using imptest::ImportTest;
using ImportOptions = ImportTest;

// Checks the import options as a round trip: loadimpgen builds an ImpgenOptions from the shared
// records, the caller edits it, and storeimpgen writes it back to wxgen and bc. The remaining
// tests cover what follows from the format code: how many boundaries are offered, which groups are
// hidden and what the title says.
TEST_F(ImportOptions, ExtensionIsStoredWithItsDot) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"pdb", ".pdb"}, {".pdb", ".pdb"}, {"", "."}, {"abcd", ".abc"}, {".c", ".c"}};
  setimportformats();
  // A missing dot is put in front and the result is cut to four characters, so abcd is stored as
  // .abc.
  for (const Case& c : cases) {
    ImpgenOptions o = loadimpgen(15);
    o.ext = c.typed;
    storeimpgen(o, 15);
    EXPECT_STREQ(wxgen.impext[15], c.stored) << c.typed;
  }
  EXPECT_STREQ(wxgen.impext[3], ".cif");
}

TEST_F(ImportOptions, OnlyFreeFormOffersTheMolecule) {
  bc.impbound = 2;
  EXPECT_EQ(loadimpgen(0).boundary, 2);
  EXPECT_EQ(impgenboundaries(0), 3);
  const ImpgenOptions o = loadimpgen(3);
  // Code 3 offers two boundaries, so the 2 in bc loads as 1 and reaches bc only with the store.
  EXPECT_EQ(o.boundary, 1);
  EXPECT_EQ(impgenboundaries(3), 2);
  EXPECT_EQ(bc.impbound, 2);  // loading changes nothing
  storeimpgen(o, 3);
  EXPECT_EQ(bc.impbound, 1);
}

TEST_F(ImportOptions, GroupsHiddenByFormat) {
  struct Case {
    int impno;
    bool boundary, tempfactors, symmetry, types;
  } cases[] = {
      {0, false, false, false, false},  {1, false, true, false, true},   {2, false, false, true, false},
      {3, false, false, false, false},  {15, true, true, true, true},    {22, false, false, true, true},
      {24, true, true, true, true},     {14, false, false, false, false}, {26, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.impno);
    EXPECT_EQ(impgenhides(IMPGEN_BOUNDARY, c.impno), c.boundary);
    EXPECT_EQ(impgenhides(IMPGEN_TEMPFACTORS, c.impno), c.tempfactors);
    EXPECT_EQ(impgenhides(IMPGEN_SYMSOURCE, c.impno), c.symmetry);
    EXPECT_EQ(impgenhides(IMPGEN_TYPESOURCE, c.impno), c.types);
  }
}

TEST_F(ImportOptions, TitleNamesTheFormat) {
  setimportformats();
  EXPECT_EQ(impgentitle(2), "Import SHELX-93 file");
  // The name for code 26 is empty, which leaves the blanks on both sides of it.
  EXPECT_EQ(impgentitle(26), "Import  file");
}

}  // namespace
