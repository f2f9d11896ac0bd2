// Damaged files for the WIEN2k, IZA, American Mineralogist, FDAT, QUAVERN and Tovik readers:
// their test files cut at half, counts far beyond what a file holds, and 4 KB of seeded bytes
// after the start of each. Every one ends with a message or a structure; none overruns, and a
// reader that gives up leaves the structure that was in memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "import/ammin.h"
#include "import/fdat.h"
#include "import/gsas.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/iza.h"
#include "import/quavern.h"
#include "import/tovik.h"
#include "import/wien2k.h"
#include "tests/import/readerfixture.h"
#include "tests/support/filecontents.h"

namespace {

using imptest::ReaderTest;
using ReadersDamaged = ReaderTest;

struct Reader {
  const char* name;
  bool (*read)(int);
  const char* file;  // below tests/data
};
const Reader readers[] = {
    {"wien2k", qwien, "wien2k/lacoo3_LaCoO3_Pm-3m_48ops.struct"},
    {"iza", qiza, "iza/LTA.iza"},
    {"ammin", qammin, "ammin/KCl.amc"},
    {"fdat", fdat, "fdat/azathioprine.fdt"},
    {"quavern", qquaver, "quavern/quartz.qvn"},
    {"tovik", qrorvex, "tovik/MgI2.inp"},
};


TEST_F(ReadersDamaged, CutAtHalfAndSeededBytes) {
  std::mt19937 random(47);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const Reader& r : readers) {
    const std::string text = filecontents(std::string(ORVEX_TESTDATA_DIR "/") + r.file);
    std::vector<std::string> inputs = {text.substr(0, text.size() / 2)};
    for (int round = 0; round < 3; ++round) {
      std::string seeded = text.substr(0, text.size() / 3);
      for (int k = 0; k < 4096; ++k) {
        const int b = byte(random);
        // Plenty of line ends, blanks and digits among the bytes.
        seeded += b < 24 ? '\n' : b < 64 ? ' ' : b < 110 ? static_cast<char>('0' + b % 10) : static_cast<char>(b);
      }
      inputs.push_back(seeded);
    }
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      SCOPED_TRACE(std::string(r.name) + " input " + std::to_string(k));
      calctest::freshstructure();
      ASSERT_TRUE(readfile(r.read, std::string(ORVEX_TESTDATA_DIR "/") + r.file));
      const int atoms = bc.natom;
      const double a = bc.cellabc[0];
      ui.clear();
      if (!readtext(r.read, inputs[k], "damaged.txt")) {
        EXPECT_FALSE(ui.shown.empty());  // says why
        abandonimport();
        EXPECT_EQ(bc.natom, atoms);
        EXPECT_DOUBLE_EQ(bc.cellabc[0], a);
      }
      EXPECT_EQ(limpfile, nullptr);
      EXPECT_FALSE(importpending());
    }
  }
}

TEST_F(ReadersDamaged, CountsBeyondTheFile) {
  const std::string lacoo3 = filecontents(ORVEX_TESTDATA_DIR "/wien2k/lacoo3_LaCoO3_Pm-3m_48ops.struct");
  std::string mult = lacoo3, nat = lacoo3, ops = lacoo3;
  mult.replace(mult.find("MULT= 3"), 13, "MULT=999999");
  nat.replace(nat.find("  3221_"), 3, "999");
  ops.replace(ops.find("  48      NUMBER"), 4, "9999");
  struct Case {
    const char* what;
    bool (*read)(int);
    std::string text;
    const char* message;
  } cases[] = {
      {"WIEN2k multiplicity", qwien, mult, "Error reading file - line: 5.100000"},
      {"WIEN2k atoms", qwien, nat, "ATOM line not found"},
      {"WIEN2k operations", qwien, ops, "Error reading file - line: 6.000000"},
      // FDAT counts have three digits: 999 atoms and 999 further ones, with none in the file.
      {"FDAT atoms", fdat,
       "#HUGE    60     0        0  0  0  0  0  1  0999999  0  0100100000000000000000000\n"
       "  5000  5000  5000    90    90    90333000                  221Pm-3m   \n"
       "211 0121 0112 0\n",
       "Read failed for FDAT file (6)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(readfile(qiza, ORVEX_TESTDATA_DIR "/iza/LTA.iza"));
    ui.clear();
    EXPECT_FALSE(readtext(c.read, c.text, "huge.txt"));
    EXPECT_TRUE(ui.sawText(c.message));
    int n = 0;
    for (const auto& s : ui.shown) n += s.text == c.message;
    EXPECT_EQ(n, 1);
    abandonimport();
    EXPECT_EQ(bc.natom, 4);
    EXPECT_DOUBLE_EQ(bc.cellabc[0], 11.919);
  }
}

}  // namespace

// A count of atoms far beyond what the file holds makes room only for what the rest of the
// file can hold; GSAS takes its count as room only, and reads the atoms the file has.
TEST_F(ReadersDamaged, AtomCountsBeyondTheFileTakeNoRoom) {
  const std::string path = dir.file("small.txt");
  {
    std::ofstream out(path);
    out << std::string(1600, 'x');
  }
  std::FILE* fp = std::fopen(path.c_str(), "r");
  ASSERT_NE(fp, nullptr);
  EXPECT_EQ(atomsinfile(99999999, fp, 16), 101);
  EXPECT_EQ(atomsinfile(7, fp, 16), 7);
  EXPECT_EQ(atomsinfile(-5, fp, 16), 0);
  ASSERT_EQ(std::fseek(fp, 800, SEEK_SET), 0);
  EXPECT_EQ(atomsinfile(99999999, fp, 16), 51);
  std::fclose(fp);
  EXPECT_EQ(atomsinfile(99999999, nullptr, 16), 1000);  // no file of known size

  std::string gsas = filecontents(ORVEX_TESTDATA_DIR "/gsas/FAP_fluorapatite_P63m.EXP");
  gsas.replace(gsas.find("CRS1   NATOM    7"), 17, "CRS1   NATOM99999");
  ASSERT_TRUE(readtext(qgsas, gsas, "huge.exp"));
  EXPECT_EQ(bc.natom, 7);
  EXPECT_LE(bc.natommax, static_cast<int>(gsas.size() / 80) + 20);
}
