// The listing of the input data INPUT.ORD: its sections, the numbered symmetry operations
// with their Roman numerals, and the bounds of the tables and texts it reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "calc/coordination.h"
#include "calc/listfile.h"
#include "calc/listgen.h"
#include "calc/listinput.h"
#include "core/arrays.h"
#include "core/uimessages.h"
#include "tests/calc/listingfixture.h"
#include "tests/support/fulldisk.h"

using namespace calctest;

namespace {

// The empty braces set all entries to false, so a single section is switched on and the checks
// cannot match lines of another one.
std::array<bool, NINPUTSECTIONS> only(int section) {
  std::array<bool, NINPUTSECTIONS> s{};
  s[section] = true;
  return s;
}
std::array<bool, NINPUTSECTIONS> every() {
  std::array<bool, NINPUTSECTIONS> s;
  s.fill(true);
  return s;
}
// Indices into the section array, not flags to be combined.
constexpr int SYM = 1, FOPT = 2, ATOM = 4;

// The numbered operation lines of the symmetry section.
std::vector<std::string> operations(const std::vector<std::string>& lines) {
  // Skips the heading and the line below it, collects up to the next empty line and leaves out the
  // note on hexagonal axes, so the size of the result is the number of operations.
  std::vector<std::string> out;
  auto it = std::find(lines.begin(), lines.end(), "   Symmetry operations:");
  if (it == lines.end()) return out;
  for (it += 2; it != lines.end() && !it->empty(); ++it)
    if (it->rfind("   (In hexagonal", 0) != 0) out.push_back(*it);
  return out;
}

// The rock-salt structure with what the symmetry dialogs and the defaults give it.
void listednacl() {
  nacl();
  bc.latletter = 'F';
  std::snprintf(bc.sghm, sizeof bc.sghm, "%s", "F m -3 m");
  bc.symopt = 1;
  bc.axtype = 7;
}

}  // namespace

class InputListing : public ListingTest {};

TEST_F(InputListing, RomanNumerals) {
  struct Case {
    int n;
    const char* numeral;
  };
  // The numeral stands for n - 1, so operation 1 is a blank and operation 2 is i. The range ends
  // at 4000, written as 3999; numbers outside 1 to 4000 come out as ordinary digits.
  const Case cases[] = {{1, " "},   {2, "i"},       {4, "iii"},      {5, "iv"},  {6, "v"},
                        {9, "viii"}, {10, "ix"},    {11, "x"},       {32, "xxxi"}, {41, "xl"},
                        {45, "xliv"}, {91, "xc"},   {401, "cd"},     {1000, "cmxcix"},
                        {1537, "mdxxxvi"}, {3889, "mmmdccclxxxviii"}, {4000, "mmmcmxcix"},
                        {0, "0"},   {4001, "4001"}, {-7, "-7"}};
  for (const Case& c : cases) {
    // The longest numeral in the range is mmmdccclxxxviii for 3889: 15 characters and the
    // terminator fill the 16 exactly.
    char out[16];
    itor(c.n, out);
    EXPECT_STREQ(out, c.numeral) << c.n;
  }
  char small[3];
  itor(4, small);
  EXPECT_STREQ(small, "ii");  // cut to the buffer
  EXPECT_EQ(rtoi("xiv"), 14);
  EXPECT_EQ(rtoi("cmxcix"), 999);
  EXPECT_EQ(rtoi("x-i v"), 14);  // other characters are skipped
  // Starts at 2 because operation 1 has a blank instead of a numeral to convert back.
  for (int n = 2; n <= 4000; ++n) {
    char out[16];
    itor(n, out);
    ASSERT_EQ(rtoi(out), n - 1) << out;
  }
}

TEST_F(InputListing, CentricFaceCentredOperations) {
  listednacl();
  bc.nsymop = 4;  // x,y,z  -x,-y,z  -x,y,-z  x,-y,-z
  ASSERT_EQ(writeInputListing(only(SYM)), 1);
  const auto ops = operations(lines("INPUT.ORD"));
  // 4 operators x 2 for the centre of symmetry x 4 lattice points = 32. Within a lattice point the
  // operators come first and their inverses next, so 5 inverts operator 1, 9 starts the second
  // lattice point and 32 inverts operator 4 at the last.
  ASSERT_EQ(ops.size(), 32u);
  EXPECT_EQ(ops[0], "     1              x,y,z");
  EXPECT_EQ(ops[4], "     5          iv  (0,0,0) - (x,y,z)");
  EXPECT_EQ(ops[8], "     9        viii  (  0,1/2,1/2) + (x,y,z)");
  EXPECT_EQ(ops[12], "    13         xii  (  0,1/2,1/2) - (x,y,z)");
  EXPECT_EQ(ops[31], "    32        xxxi  (  1/2,1/2,0) - (x,-y,-z)");
  EXPECT_EQ(startingwith("INPUT.ORD", "   CENTRIC   Space group: F m -3 m    Lattice: F").size(), 1u);
  EXPECT_EQ(startingwith("INPUT.ORD", "   Symmetry origin: Space group from file").size(), 1u);
}

TEST_F(InputListing, CentringTextsOfEveryLattice) {
  struct Case {
    int lattice;
    std::vector<std::string> texts;
  };
  const Case cases[] = {{1, {}},
                        {2, {"0,1/2,1/2"}},
                        {6, {"1/2,1/2,1/2"}},
                        {7, {"1/3,2/3,2/3", "2/3,1/3,1/3"}},
                        {8, {"1/3,1/3,2/3", "2/3,2/3,1/3"}},
                        {9, {"1/3,2/3,1/3", "2/3,1/3,2/3"}}};
  for (const Case& c : cases) {
    freshstructure();
    setsymmetry(c.lattice, 1, {"x,y,z"});
    ASSERT_EQ(writeInputListing(only(SYM)), 1);
    const auto ops = operations(lines("INPUT.ORD"));
    // With one operator and no centre of symmetry, each centring vector adds exactly one line.
    ASSERT_EQ(ops.size(), 1 + c.texts.size()) << c.lattice;
    for (size_t t = 0; t < c.texts.size(); ++t) {
      char expected[64];
      // The centring text is right-aligned in 11 characters, the length of 1/3,2/3,2/3, so shorter
      // ones such as 0,1/2,1/2 get leading spaces.
      std::snprintf(expected, sizeof expected, "(%11s) + (x,y,z)", c.texts[t].c_str());
      EXPECT_NE(ops[t + 1].find(expected), std::string::npos) << ops[t + 1];
    }
  }
}

TEST_F(InputListing, GeneratedEqualsInputHasOneLine) {
  nacl();
  bc.bndoption = 6;
  ASSERT_EQ(writeInputListing(only(FOPT)), 1);
  const std::string t = text("INPUT.ORD");
  const std::string heading = "\n\n ++++++ Current boundary option +++++++++++++++++++++++++++++++++++++++++++\n";
  const size_t at = t.find(heading);
  ASSERT_NE(at, std::string::npos);
  // The comparison runs to the end of the file, so any further line in this section would fail it.
  EXPECT_EQ(t.substr(at + heading.size()), "\n   Generated atoms = Input atoms\n");
  EXPECT_EQ(t.find("Lattice translations"), std::string::npos);
}

TEST_F(InputListing, BoundaryOptions) {
  nacl();
  bc.bndoption = 5;
  bc.transoff[0] = 0;
  bc.transoff[1] = 0;
  // A 1 switches the translation along that axis off: C gets the disabled line, and its cell
  // limits are not listed.
  bc.transoff[2] = 1;
  // The first index chooses the lower or upper limit and the second the axis, so A runs from -1 to
  // 2 and B from 0 to 3.
  bc.celllim[0][0] = -1;
  bc.celllim[1][0] = 2;
  bc.celllim[0][1] = 0;
  bc.celllim[1][1] = 3;
  ASSERT_EQ(writeInputListing(only(FOPT)), 1);
  EXPECT_EQ(startingwith("INPUT.ORD", "   A Axis - cell limits:    -1    2").size(), 1u);
  EXPECT_EQ(startingwith("INPUT.ORD", "   B Axis - cell limits:     0    3").size(), 1u);
  EXPECT_EQ(startingwith("INPUT.ORD", "   C Axis - translation disabled").size(), 1u);
  EXPECT_EQ(startingwith("INPUT.ORD", "   Lattice translations (A, B, C) - (0/1) for (on/off):   0  0  1").size(), 1u);
  EXPECT_TRUE(startingwith("INPUT.ORD", "   Forms:").empty());

  // The same section is written again, replacing the file, so the lines looked for below come from
  // this second listing.
  bc.bndoption = 1;
  bc.primcell = 0;
  bc.facesymbnd = 1;
  ASSERT_EQ(writeInputListing(only(FOPT)), 1);
  EXPECT_EQ(startingwith("INPUT.ORD", "   Bravais unit cell").size(), 1u);
  EXPECT_EQ(startingwith("INPUT.ORD", "   Boundary option:  Unit cell    Face symmetry: Center only").size(), 1u);
}

TEST_F(InputListing, IndividualDistancesBeyondTheirTable) {
  // 8 display forms and 70 atoms: the table has 6 forms of 60 atoms; the rest lists the
  // form's own distance.
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 1, {"x,y,z"});
  // The row label is the atom's number in the input, so 70 atoms give rows on both sides of the
  // table's limit of 60.
  for (int n = 1; n <= 70; ++n) addatom("A", 1, 0.01 * n, 0, 0);
  bc.nformdisp = 8;
  for (int f = 0; f < 8; ++f) infm[0][f] = _infm{10.0 + f, {1, f, 0}};
  for (int f = 1; f <= 6; ++f)
    for (int n = 1; n <= 60; ++n) bc.indivdst[f][n] = f + 0.001 * n;
  // Both indices of the table start at 1. Atom 60 gets 1 + 0.060 = 1.06000 for form 1, while forms
  // 7 and 8 fall back to their own 16 and 17. Atom 70 is beyond the table for every form and gets
  // 10 to 17.
  bc.indivdist = 1;
  bc.slicemode = 0;
  ASSERT_EQ(writeInputListing(only(ATOM)), 1);
  const auto l60 = startingwith("INPUT.ORD", "   60  A      ");
  const auto l70 = startingwith("INPUT.ORD", "   70  A      ");
  ASSERT_EQ(l60.size(), 1u);
  ASSERT_EQ(l70.size(), 1u);
  EXPECT_EQ(l60[0], "   60  A         1.06000   2.06000   3.06000   4.06000   5.06000   6.06000  16.00000  17.00000");
  EXPECT_EQ(l70[0], "   70  A        10.00000  11.00000  12.00000  13.00000  14.00000  15.00000  16.00000  17.00000");

  // In slice mode a row has one offset for the atom instead of a distance for each form. Its table
  // also counts from 1, so entry 2 belongs to atom 2.
  bc.slicemode = 1;
  bc.slcoff[2] = 0.25;
  ASSERT_EQ(writeInputListing(only(ATOM)), 1);
  EXPECT_EQ(startingwith("INPUT.ORD", "    2  A         0.25000").size(), 1u);
  EXPECT_EQ(startingwith("INPUT.ORD", "   70  A         0.00000").size(), 1u);
}

TEST_F(InputListing, FullTablesAndTextsWithoutTerminators) {
  // 192 operators, centric, F-centred: 192 x 8 = 1536 numbered operations.
  freshstructure();
  setcell(5, 5, 5);
  bc.lattice = 5;
  bc.latletter = 'F';
  bc.noncentric = 0;
  bc.nsymop = MAXSYMOP;
  // The arrays are filled to the last byte with no terminator, so the listing has to limit each
  // text by the size of its field.
  for (int i = 0; i < MAXSYMOP; ++i) std::memset(bc.symop[i], 'x', SYMOPLEN);
  std::memset(bc.sghm, 'P', sizeof bc.sghm);
  std::memset(bc.cartsymfile, 'f', sizeof bc.cartsymfile);
  std::memset(wxgen.title, 't', sizeof wxgen.title);
  std::memset(wxgen.filename, 'n', sizeof wxgen.filename);
  // Much longer than a usual version text, to show that the first header line is not cut to a
  // fixed buffer.
  wxgen.version = std::string(500, 'v');
  addatom("A", 1, 0, 0, 0);
  std::memset(inat[0].label, 'L', sizeof inat[0].label);
  bc.symopt = 3;
  ASSERT_EQ(writeInputListing(every()), 1);
  const auto all = lines("INPUT.ORD");
  const auto ops = operations(all);
  ASSERT_EQ(ops.size(), 1536u);
  // The last operation is 1536, and its numeral mdxxxv stands for 1535.
  EXPECT_EQ(ops.back().substr(0, 22), "   1536      mdxxxv  (");
  EXPECT_EQ(ops[0], "     1              " + std::string(SYMOPLEN, 'x'));
  // One space, 500 characters of version and the 7 characters of the date label make 508.
  EXPECT_EQ(all[0].substr(0, 508), " " + std::string(500, 'v') + "  Date:");
  // The whole line is compared, so characters read from beyond the title array would show up here.
  EXPECT_EQ(all[2], " Title: " + std::string(sizeof wxgen.title, 't'));
  EXPECT_EQ(startingwith("INPUT.ORD", "   Using Cart. symm. from file: " + std::string(255, 'f') + "f").size(), 1u);
  // Two lines, because the atom appears in two of the sections; its label fills all eight
  // characters.
  EXPECT_EQ(startingwith("INPUT.ORD", "    1 LLLLLLLL").size(), 2u);
}

TEST_F(InputListing, UnwritableListing) {
  nacl();
  unwritableuserdir();
  ScopedScriptedUi ui;
  // Here the failure is reported in the return value as well as in the message.
  EXPECT_EQ(writeInputListing(every()), 0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Error opening INPUT.ORD file (initial)");
  EXPECT_EQ(ui.shown[0].caption, "Message");
}

// A disk that fills up at the start of a listing or inside it: one message, the listing the
// user had byte for byte, and no temporary file beside it.
TEST_F(InputListing, AFullDiskKeepsTheOldListing) {
  struct Case {
    const char* file;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"INPUT.ORD", [] { EXPECT_EQ(writeInputListing(every()), 0); }},
      {"GENATOMS.ORD", [] { lstgenat(); }},
      {"TOTALS.ORD", [] { lsttotal(); }},
      {"FACES.ORD", [] { lstfaces(); }},
      {"BONDS.ORD", [] { EXPECT_FALSE(bondl(1)); }},
  };
  nacl();
  headertexts();
  const std::string old = "an older listing\n";
  for (const Case& c : cases) {
    // With 0 the first byte already fails; with 100 part of the header gets through before the
    // disk is full.
    for (long full : {0L, 100L}) {
      SCOPED_TRACE(std::string(c.file) + " full after " + std::to_string(full));
      { std::ofstream(path(c.file)) << old; }
      ScopedScriptedUi ui;
      {
        // The full disk lasts only for this block, so the checks and the next case work with a
        // normal one.
        FullDisk disk(full);
        c.write();
      }
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, "Error writing " + std::string(c.file) + " file");
      EXPECT_EQ(text(c.file), old);
      // The one directory entry is the old listing itself; a temporary file left behind would make
      // it two.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path("")), {}), 1);
      EXPECT_EQ(wxgen.lstfile, nullptr);
      // Removed so that the next case again starts from a directory holding nothing but its own
      // old listing.
      std::remove(path(c.file).c_str());
    }
  }
}

TEST_F(InputListing, RockSaltWithEverySection) {
  listednacl();
  // The golden file contains the header, so version, date and time must not depend on when the
  // test runs.
  headertexts();
  unitcellboundary();
  bc.nformdisp = 1;
  infm[0][0] = _infm{10.0, {1, 0, 0}};
  ASSERT_EQ(ialinbo(0), 1);
  inbo[0] = _inbo{};
  inbo[0].type1 = 1;
  inbo[0].type2 = 2;
  inbo[0].dmin = 2.5;
  inbo[0].dmax = 3.0;
  inbo[0].radius = 0.1;
  bc.nbond = 1;
  inat[0].rimcol = 0x102030;  // red 48, green 32, blue 16
  // Blue is the high byte, so this is pure blue and not red.
  inat[1].fillcol = 0xff0000;
  // Na isotropic, Cl anisotropic; a vector on Cl.
  ASSERT_EQ(nalelip(2), 1);
  bc.hastfac = 1;
  // Sodium is given a single coefficient, while the anisotropic chlorine below gets six.
  elip[0].tftype = 10;
  elip[0].coef[0] = 0.0125;
  elip[1].tftype = 8;
  const double u[6] = {0.02, 0.02, 0.03, 0.001, 0, 0};
  std::copy(u, u + 6, elip[1].coef);
  ASSERT_EQ(nalatvec(2), 1);
  atvec[1] = _atvec{{0, 0, 1}, 5.64};
  ASSERT_EQ(writeInputListing(every()), 1);
  const std::string golden = std::string(ORVEX_SOURCE_DIR) + "/tests/calc/golden/nacl_INPUT.ORD";
  // With the variable set, the current output replaces the golden file before the comparison,
  // which then passes whatever was written; check the changed file by eye. The temporary stream
  // closes at the end of this statement, before the file is read again.
  if (std::getenv("ORVEX_WRITE_GOLDEN")) std::ofstream(golden) << text("INPUT.ORD");
  EXPECT_EQ(text("INPUT.ORD"), readtext(golden));
}
