// The Cartesian symmetry-matrices file: the calculation's reader, the dialog's header reader
// and "Get Symmetry...", on small files and on the 60 rotations of the icosahedral group.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "symmetry/cartsym.h"
#include "tests/support/bcguard.h"
#include "tests/support/tempdir.h"
#include "tests/symmetry/fixture.h"

namespace {

// One row of a matrix in 15-character columns.
std::string row(double a, double b, double c) {
  char line[64];
  // Each number fills exactly 15 characters, so a test can cut a row after its second column with
  // substr(0, 30) and put its own third field behind it.
  std::snprintf(line, sizeof line, "%15.6f%15.6f%15.6f", a, b, c);
  return line;
}

std::string header(const char* symbol, int centric, int count) {
  char line[64];
  // The symbol is padded to 10 characters, the flag takes 3 and the count 5; the padding comes
  // back in bc.sghm, which is why a test compares with "C2" and eight blanks.
  std::snprintf(line, sizeof line, "%-10s%3d%5d", symbol, centric, count);
  return line;
}

void write(const std::string& path, const std::string& text) {
  // Binary mode keeps "\r\n" and control bytes as given. The stream closes on return, so the text
  // is complete on disk before a reader opens it.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Sets the file, reads it, and returns readcart's result.
int readfile(const std::string& path) {
  std::snprintf(bc.cartsymfile, sizeof bc.cartsymfile, "%s", path.c_str());
  // Cleared first, so that a 1 found afterwards was set by this call and not by an earlier
  // failure.
  wxgen.calcerr = 0;
  return readcart();
}

TEST(Readcart, TwoMatricesWithBlankLines) {
  BcGuard guard;
  ScopedScriptedUi ui;
  TempDir dir;
  const std::string path = dir.file("two.sym");
  // Mixes what the reader has to skip or accept: blank lines before the header, between rows and
  // between matrices, a line of blanks only, one CRLF ending, and a last row without a newline.
  write(path, "\n" + header("C2", 1, 2) + "\r\n" + row(1, 0, 0) + "\n\n" + row(0, 1, 0) + "\n" + row(0, 0, 1) +
                  "\n   \n" + row(-1, 0, 0) + "\n" + row(0, -1, 0.5) + "\n\n\n" + row(0.25, 0, 1));
  // The file holds no spin, so a value planted here must still be there after the read.
  smat[0].spin = -1;
  ASSERT_EQ(readfile(path), 1);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_STREQ(bc.sghm, "C2        ");
  EXPECT_EQ(bc.noncentric, 1);
  EXPECT_EQ(bc.nsymmat, 2);
  // rotation stored transposed: element 3 c + r is row r, column c
  const double second[3][3] = {{-1, 0, 0}, {0, -1, 0.5}, {0.25, 0, 1}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // The off-diagonal values of the second matrix show the transposition: 0.5 in row 1, column
      // 2 lands in rot[7], and 0.25 in row 2, column 0 lands in rot[2].
      EXPECT_EQ(smat[0].rot[3 * c + r], r == c ? 1.0 : 0.0);
      EXPECT_EQ(smat[1].rot[3 * c + r], second[r][c]);
    }
  for (int k = 0; k < 2; ++k)
    for (double t : smat[k].trans) EXPECT_EQ(t, 0.0);
  EXPECT_EQ(smat[0].spin, -1);
  EXPECT_EQ(wxgen.calcerr, 0);
}

TEST(Readcart, CountAboveTheLimit) {
  BcGuard guard;
  ScopedScriptedUi ui;
  TempDir dir;
  std::string text = header("BIG", 1, 200) + "\n";
  // The header announces 200 matrices but only 192 follow, so the read succeeds only if it stops
  // at the limit. Each matrix carries its index as first element, which lets rot[0] == 191
  // identify the last one stored.
  for (int k = 0; k < 192; ++k) text += row(k, 0, 0) + "\n" + row(0, 1, 0) + "\n" + row(0, 0, 1) + "\n";
  write(dir.file("big.sym"), text);
  ASSERT_EQ(readfile(dir.file("big.sym")), 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Limit reached for symmetry matrices: 200");
  EXPECT_EQ(bc.nsymmat, 192);
  EXPECT_EQ(smat[191].rot[0], 191.0);
}

TEST(Readcart, BadFilesChangeNothing) {
  // Despite its name this text is one row short of a matrix: the cases either append a faulty
  // third row, put a bad header in front, or leave it incomplete. The case with binary bytes
  // passes its length, 8, because a zero byte inside would otherwise end the string.
  const std::string good = header("C2", 1, 1) + "\n" + row(1, 0, 0) + "\n" + row(0, 1, 0) + "\n";
  const std::string rowtail = row(0, 0, 1) + "\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"ends after the header", header("C2", 1, 2) + "\n"},
      {"ends inside a matrix", good},
      {"count 0", header("C2", 1, 0) + "\n" + good},
      {"negative count", header("C2", 1, -3) + "\n"},
      {"count not a number", std::string("C2          1  abc\n") + good + rowtail},
      {"centric flag not a number", std::string("C2         x    1\n") + good + rowtail},
      {"a field abc", good + row(0, 0, 0).substr(0, 30) + "            abc\n"},
      {"1e400", good + row(0, 0, 0).substr(0, 30) + "          1e400\n"},
      {"nan", good + row(0, 0, 0).substr(0, 30) + "            nan\n"},
      {"a missing field", good + row(0, 0, 1).substr(0, 30) + "\n"},
      {"binary bytes", good + std::string("\x01\xff\x00\x80 1.0", 8) + "\n"},
      {"a 10,000-character header", std::string(10000, '7') + "\n" + good + rowtail},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    BcGuard guard;
    ScopedScriptedUi ui;
    TempDir dir;
    write(dir.file("bad.sym"), c.text);
    // Values that no case would store are planted before each read. "ends inside a matrix" has a
    // valid header and first row, so the surviving "kept" and 42 show that nothing reaches the
    // records until the whole file has been accepted.
    std::strcpy(bc.sghm, "kept");
    bc.nsymmat = 5;
    bc.noncentric = 0;
    smat[0].rot[0] = 42.0;
    EXPECT_EQ(readfile(dir.file("bad.sym")), 0) << c.what;
    EXPECT_TRUE(ui.sawText("Error reading Cartesian symmetry file")) << c.what;
    EXPECT_EQ(wxgen.calcerr, 1) << c.what;
    EXPECT_STREQ(bc.sghm, "kept") << c.what;
    EXPECT_EQ(bc.nsymmat, 5) << c.what;
    EXPECT_EQ(bc.noncentric, 0) << c.what;
    EXPECT_EQ(smat[0].rot[0], 42.0) << c.what;
  }
}

// The chooser hook receives only the request, so the path it returns travels through this
// variable; set it before the read.
std::string chosenPath;
std::string chooseFixture(const OpenFileRequest&) { return chosenPath; }

TEST(Readcart, MissingFileBrowseOrCancel) {
  BcGuard guard;
  TempDir dir;
  write(dir.file("found.sym"), header("C1", 1, 1) + "\n" + row(1, 0, 0) + "\n" + row(0, 1, 0) + "\n" + row(0, 0, 1));
  const char* const question = "Error opening Cartesian symmetry file - browse to find file ?";
  {
    ScopedScriptedUi ui;
    ui.answers = {MB_CANCEL};
    EXPECT_EQ(readfile(dir.file("missing.sym")), 0);
    EXPECT_EQ(wxgen.calcerr, 1);
    // Exactly one box: declining to browse ends the read without a second error message.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, question);
  }
  {
    // OK, but the chooser is cancelled
    ScopedScriptedUi ui;
    ui.answers = {MB_OK};
    EXPECT_EQ(readfile(dir.file("missing.sym")), 0);
    EXPECT_EQ(wxgen.calcerr, 1);
  }
  {
    // a directory is no symmetry file either; the chooser finds the file
    ScopedScriptedUi ui;
    // Copied after ui is in place, so the scripted message box stays and only the file chooser is
    // replaced. The hooks are restored in reverse order at the end of the block.
    UiHooks hooks = uihooks();
    hooks.chooseopenfile = chooseFixture;
    ScopedUiHooks scoped(hooks);
    chosenPath = dir.file("found.sym");
    ui.answers = {MB_OK};
    EXPECT_EQ(readfile(dir.path()), 1);
    EXPECT_STREQ(bc.cartsymfile, chosenPath.c_str());
    EXPECT_EQ(bc.nsymmat, 1);
    EXPECT_EQ(ui.shown.size(), 1u);
  }
}

TEST(Readcart, IcosahedralRotationsOfScipy) {
  BcGuard guard;
  ScopedScriptedUi ui;
  const auto expected = readSymmetryFixture("icosahedral.txt");
  // Must stop the test here, since the loop below indexes all 60 rows.
  ASSERT_EQ(expected.size(), 60u);
  ASSERT_EQ(readfile(std::string(ORVEX_TESTDATA_DIR) + "/symmetry/icosahedral.sym"), 1);
  EXPECT_EQ(bc.nsymmat, 60);
  EXPECT_EQ(bc.noncentric, 1);
  for (int k = 0; k < 60; ++k) {
    ASSERT_EQ(expected[k].size(), 9u);
    // The fixture lists each matrix row by row while rot holds it column by column: row 0, column
    // 2 is field 2 there and rot[6] here.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(smat[k].rot[3 * c + r], std::stod(expected[k][3 * r + c]), 1e-10) << k;
  }
}

TEST(Cartdialog, HeaderAndGetSymmetry) {
  BcGuard guard;
  TempDir dir;
  // Two blanks before the symbol shift every column, yet the header must still be read; here the
  // symbol comes back without its padding.
  write(dir.file("c2.sym"), "\n  " + header("C2", 1, 2) + "\n");
  CartHeader h;
  ASSERT_EQ(readcartheader(dir.file("c2.sym"), h), 1);
  EXPECT_EQ(h.symbol, "C2");
  EXPECT_EQ(h.noncentric, 1);
  EXPECT_EQ(h.count, 2);
  EXPECT_EQ(readcartheader(dir.file("none.sym"), h), 0);
  write(dir.file("empty.sym"), "\n\n");
  // The result tells the failures apart: 0 for a file that cannot be opened, -1 for one that holds
  // no header.
  EXPECT_EQ(readcartheader(dir.file("empty.sym"), h), -1);

  struct Case {
    int answer;
    int axtype;
    double cell;
  } cases[] = {{MB_NO, AxesType::orthorhombic, 5.0}, {MB_YES, AxesType::cartesian, 1.0}};
  for (const Case& c : cases) {
    BcGuard inner;
    ScopedScriptedUi ui;
    // Axes that are not Cartesian bring up the question. The lattice and operator count start at
    // other values than those expected, so their reset shows whichever answer is given; the cell
    // length 5.0 is not set in this test.
    bc.axtype = AxesType::orthorhombic;
    bc.lattice = Lattice::facecentred;
    bc.nsymop = 4;
    ui.answers = {c.answer};
    // This file has a header and no matrices: getting the symmetry needs the header alone, and the
    // matrices are left to readcart.
    ASSERT_EQ(getcartsym(dir.file("c2.sym")), 1);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Structure axes should be Cartesian - do you want to convert ?");
    EXPECT_EQ(bc.symopt, SymOption::cartesian);
    EXPECT_EQ(bc.cartsym, 1);
    EXPECT_EQ(bc.nsymop, 0);
    EXPECT_EQ(bc.lattice, Lattice::primitive);
    EXPECT_EQ(bc.axtype, c.axtype);
    EXPECT_EQ(bc.cellabc[0], c.cell);
    EXPECT_STREQ(bc.cartsymfile, dir.file("c2.sym").c_str());
    EXPECT_EQ(cartsummary(), "Symbol: C2 - acentric  - matrices: 2");
  }
  struct Failure {
    std::string path;
    const char* message;
  } failures[] = {{dir.file("none.sym"), "File open failed"}, {dir.file("empty.sym"), "File read failed"}};
  // Both failures return 0, so only the message distinguishes them, and the symmetry option chosen
  // before must stay.
  for (const Failure& f : failures) {
    BcGuard inner;
    ScopedScriptedUi ui;
    bc.symopt = SymOption::spacegroup;
    EXPECT_EQ(getcartsym(f.path), 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, f.message);
    EXPECT_EQ(bc.symopt, SymOption::spacegroup);
  }
}

}  // namespace
