// Bytes that are no file of their format, given to the readers of the Rietveld and plotting
// programs: a reader that gives up says why and the structure before it comes back.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "import/dbws.h"
#include "import/fullprof.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/ortep.h"
#include "import/rietan.h"
#include "import/xtlview.h"
#include "tests/import/readerfixture.h"

namespace {

class RietveldInput : public imptest::ReaderTest {
 protected:
  // Runs `reader` on a file holding `text`, opened as the reader expects it.
  bool run(bool (*reader)(int), bool stream, const std::string& text) {
    const std::string path = dir.file("in.dat");
    imptest::writefile(path, text);
    std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
    if (stream) limpfile = std::fopen(path.c_str(), "r");
    const bool ok = reader(1);
    closeimpfile();
    return ok;
  }
};

std::string seeded(unsigned seed, std::size_t n, bool lines) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255), digit(0, 15);
  std::string s;
  // Half of the inputs are lines of digits, blanks and signs, closer to what the readers parse.
  static const char numbers[] = "0123456789 .-\n\n 1 9 -1";
  for (std::size_t k = 0; k < n; ++k)
    s += lines ? numbers[digit(random) % (sizeof numbers - 1)] : static_cast<char>(byte(random));
  return s;
}

TEST_F(RietveldInput, SeededBytes) {
  struct Reader {
    const char* name;
    bool (*read)(int);
    bool stream;
  } readers[] = {
      {"FULLPROF", qfullp, true},
      {"ORTEP", qortep, false},
      {"RIETAN", qrietan, true},
      {"XTLVIEW", qxtlview, true},
      {"DBWS", [](int noask) { return qdbws(0, noask); }, false},
      {"LHPM", [](int noask) { return qdbws(1, noask); }, false},
  };
  for (const Reader& r : readers) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(std::string(r.name) + " seed " + std::to_string(seed));
      calctest::freshstructure();
      // A structure of its own in memory: two atoms in a cubic cell of 5.
      ASSERT_TRUE(run(qxtlview, true, "before\nskipped\nSPACE GROUP P 1\n5 5 5 90 90 90 1\nC1\n0.1 0.1 0.1\n"
                                      "O1\n0.5 0.5 0.5\nEND\n"));
      ui.clear();
      // Refuse the older-layout retry, so that a run ends.
      for (int k = 0; k < 4; ++k) ui.answers.push_back(MB_CANCEL);
      if (run(r.read, r.stream, seeded(seed, 4096, seed % 2 == 0))) continue;
      EXPECT_FALSE(ui.shown.empty());
      EXPECT_EQ(limpfile, nullptr);
      abandonimport();
      EXPECT_EQ(bc.natom, 2);
      EXPECT_DOUBLE_EQ(bc.cellabc[0], 5.0);
    }
  }
}

}  // namespace
