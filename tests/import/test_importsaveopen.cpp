// What an import accepts, the structure file keeps: every reader's files imported, saved,
// opened again and saved again give the same records, field by field; and what the import
// settles itself (symmetry option, unique axis, labels, vector flag, operator texts) reads
// back as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "import/adf.h"
#include "import/ammin.h"
#include "import/cifread.h"
#include "import/fdat.h"
#include "import/freeform.h"
#include "import/fullprof.h"
#include "import/gaussian.h"
#include "import/gsas.h"
#include "import/icsd.h"
#include "import/iza.h"
#include "import/orvexfile.h"
#include "import/pdbread.h"
#include "import/quavern.h"
#include "import/shelx.h"
#include "import/tovik.h"
#include "import/wien2k.h"
#include "import/xtlview.h"
#include "strfile/newfile.h"
#include "strfile/readfile.h"
#include "symmetry/symoplist.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::ReaderTest;
using ImportSaveOpen = ReaderTest;

std::vector<std::string> filelines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Saves the structure in memory, opens the file and saves it again; the two files hold the
// same records. The first record that differs is named with both of its forms.
void expectkept(const std::string& folder) {
  const std::string first = folder + "/first.str", second = folder + "/second.str";
  ASSERT_EQ(nfinoutw(first.c_str()), 1);
  int error = 1;
  finoutr(first.c_str(), error);
  ASSERT_EQ(error, 0) << "the structure file of the import is refused";
  ASSERT_EQ(nfinoutw(second.c_str()), 1);
  const std::vector<std::string> a = filelines(first), b = filelines(second);
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    ASSERT_EQ(a[i], b[i]) << "record " << i + 1;
  EXPECT_EQ(a.size(), b.size());
}

int firstdataset() { return 1; }

bool icsdretrieve(int noask) { return allicsd(noask, 6); }

const std::string testdata = ORVEX_TESTDATA_DIR;

TEST_F(ImportSaveOpen, EveryReadersFiles) {
  struct Case {
    bool (*reader)(int);
    std::string path;
  };
  std::vector<Case> cases;
  auto folder = [&](bool (*reader)(int), const std::string& name, const std::string& ext) {
    for (const auto& e : std::filesystem::directory_iterator(testdata + "/" + name))
      if (e.path().extension() == ext) cases.push_back({reader, e.path().string()});
  };
  folder(readcif, "cif", ".cif");
  folder(readcif, "mmcif", ".cif");
  folder(qshelx, "shelx", ".res");
  folder(qgsas, "gsas", ".EXP");
  folder(qfullp, "fullprof", ".pcr");
  folder(qwien, "wien2k", ".struct");
  folder(qpdb, "pdb", ".pdb");
  folder(qloggauss, "gaussian", ".log");
  folder(qloggauss, "gaussian", ".out");
  folder(qadf, "adf", ".out");
  cases.push_back({qiza, testdata + "/iza/LTA.iza"});
  cases.push_back({qrorvex, testdata + "/tovik/MgI2.inp"});
  cases.push_back({qammin, testdata + "/ammin/KCl.amc"});
  cases.push_back({fdat, testdata + "/fdat/azathioprine.fdt"});
  cases.push_back({qquaver, testdata + "/quavern/quartz.qvn"});
  cases.push_back({icsdretrieve, testdata + "/icsd/two.ret"});
  cases.push_back({rdorvex, std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"});
  struct Text {
    bool (*reader)(int);
    const char* name;
    const char* text;
  } texts[] = {
      {qinput, "free.inp", "CELL 5 6 7 90 100 90\nSPGP P 21/c\nFE1 0.1 0.2 0.3\nO1 0.3 0.2 0.1\n"},
      {qxtlview, "x.xtl", "t\nskipped\nSPACE GROUP P 1\n5 6 7 90 90 90 0\nC1\n 0.1 0.2 0.3\nO1\n 0.9 0.5 0.5\nEND\n"},
      // A vertical tab in an atom name and a tab in a residue name.
      {qpdb, "control.pdb",
       "ATOM      1  N\vA ALA A   1       1.000   2.000   3.000  1.00  0.00           N\n"
       "ATOM      2  CA  AL\t A   1       2.000   2.000   3.000  1.00  0.00           C\n"},
  };
  for (const Text& t : texts) {
    imptest::writefile(dir.file(t.name), t.text);
    cases.push_back({t.reader, dir.file(t.name)});
  }
  ASSERT_GE(cases.size(), 30u);

  UiHooks hooks = uihooks();
  hooks.choosedataset = firstdataset;
  ScopedUiHooks scoped(hooks);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    calctest::freshstructure();
    // The modes files of the logs go beside a copy, not into the test data.
    const std::string copy = dir.file(std::filesystem::path(c.path).filename().string());
    if (copy != c.path) std::filesystem::copy_file(c.path, copy, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(readfile(c.reader, copy));
    closeimpfile();
    expectkept(dir.path());
  }
}

// The fields the import settles itself, each through a file that used to leave it unsettled.
TEST_F(ImportSaveOpen, WhatTheImportSettles) {
  // A symbol the library does not know: no symmetry choice made, and the option is settled.
  ASSERT_TRUE(readtext(qinput, "CELL 5 6 7 90 90 90\nSPGP Q 7\nC1 0.1 0.2 0.3\n", "q.inp"));
  EXPECT_NE(bc.symopt, SymOption::notchosen);
  expectkept(dir.path());

  // A cubic group keeps no unique axis; a monoclinic one keeps its axis.
  ASSERT_TRUE(readfile(qiza, ORVEX_TESTDATA_DIR "/iza/LTA.iza"));
  EXPECT_EQ(bc.monoaxis, 0);
  ASSERT_TRUE(readtext(qinput, "CELL 5 6 7 90 90 100\nSPGP P 1 1 21/b\nC1 0.1 0.2 0.3\n", "m.inp"));
  EXPECT_EQ(bc.monoaxis, 2);

  // Labels with a blank or a control character lose them.
  ASSERT_TRUE(readtext(readcif,
                       "data_x\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n"
                       "_symmetry_space_group_name_H-M 'P 1'\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                       "_atom_site_fract_y\n_atom_site_fract_z\n'C 1' 0.1 0.2 0.3\nO\x0b"
                       "2 0.3 0.2 0.1\n",
                       "l.cif"));
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(0), "C1");
  EXPECT_EQ(label(1), "O2");
  expectkept(dir.path());

  // An operator text of 76 characters does not fit the list the file keeps.
  std::string op = "x";
  while (op.size() < 72) op += "+0";
  ASSERT_TRUE(readtext(qinput, "CELL 5 5 5 90 90 90\nSYMM " + op + ",y,z\nC1 0.1 0.2 0.3\n", "o.inp"));
  for (int i = 0; i < bc.nsymop; ++i) EXPECT_LE(strnlen(bc.symop[i], SYMOPLEN), std::size_t{SYMOPTEXTMAX});
  expectkept(dir.path());
}

}  // namespace
