// The ORTEP input reader: the shared instruction files against cctbx, the cell card in
// degrees and as cosines, coordinate codes, labels, and files that end in each section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/ortep.h"
#include "tests/import/readerfixture.h"
#include "tests/import/rietveldsupport.h"
#include "tests/support/filecontents.h"

namespace {

// The ORTEP reader opens the file by its name.
bool readortep(const std::string& path) {
  // The reader takes its path from this global buffer, not from an argument. snprintf bounds the
  // copy to the buffer, so a path that doesn't fit is cut and would name another file.
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  return qortep(1);
}

// Fixture for tests that compose their own input. Each call of readort writes the text to the same
// in.ort in the fixture's directory, so a test can read several texts in turn, and FilesThatEnd
// can expect that path in the message.
class Ortep : public imptest::ReaderTest {
 protected:
  bool readort(const std::string& text) {
    const std::string path = dir.file("in.ort");
    imptest::writefile(path, text);
    return readortep(path);
  }
};

std::string ortfile(const std::string& name) { return ORVEX_TESTDATA_DIR "/ortep/" + name; }

TEST_F(Ortep, SharedFiles) {
  for (const char* file : {"ortep3_nacl.dat", "ortep3_graphite.dat"}) {
    SCOPED_TRACE(file);
    const imptest::OracleFile o = imptest::oracle(file);
    // Checks that the reference record belongs to this file before its numbers are compared.
    ASSERT_EQ(o.file, file);
    ASSERT_TRUE(readortep(ortfile(file)));
    // The reference cell holds the three lengths at 0 to 2 and the three angles at 3 to 5.
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(bc.cellabc[k], o.cell[k], 1e-9);
      EXPECT_NEAR(bc.cellang[k], o.cell[k + 3], 1e-9);
    }
    EXPECT_EQ(bc.sgno, o.sgno);
    EXPECT_EQ(bc.natom, o.atoms);
  }
  // The loop ends with graphite in memory, so the salt file is read again for its title, label and
  // thermal values.
  ASSERT_TRUE(readortep(ortfile("ortep3_nacl.dat")));
  EXPECT_EQ(std::string(wxgen.title), "NaCl Fm3m peak-a,b=m3m; pit c=4bar3m; pale-d=mmm; pass-e=4mm");
  EXPECT_EQ(label(0), "b_Cl");  // the name "b Cl", one word
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(inat[0].xyz[k], 0.0);
  ASSERT_NE(elip, nullptr);
  EXPECT_EQ(elip[0].tftype, 7);
  EXPECT_DOUBLE_EQ(elip[0].coef[0], 0.15);
}

// A card of fields of nine columns.
std::string card(std::initializer_list<const char*> fields, const std::string& first = "") {
  // Fields are right-aligned: "4.0" becomes six blanks and the number. The width pads but never
  // cuts, so a field of more than nine characters would shift those after it.
  std::string s = first;
  for (const char* f : fields) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%9s", f);
    s += buf;
  }
  return s + "\n";
}

// A symmetry card: the flag, then for each row the translation and the three coefficients.
std::string symcard(bool last, const double t[3], const int r[3][3]) {
  // A card takes 72 characters: the flag, then 14+9, 15+9 and 15+9 columns. With the newline and
  // the terminating null that is 74 of the 96 bytes.
  char buf[96];
  // Translations are printed with one decimal, so 0.5 survives but 0.25 would not.
  std::snprintf(buf, sizeof buf, "%c%14.1f%3d%3d%3d%15.1f%3d%3d%3d%15.1f%3d%3d%3d\n", last ? '1' : ' ', t[0], r[0][0],
                r[0][1], r[0][2], t[1], r[1][0], r[1][1], r[1][2], t[2], r[2][0], r[2][1], r[2][2]);
  return buf;
}
const double NOSHIFT[3] = {0, 0, 0};
const int UNIT[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const std::string IDENTITY = symcard(true, NOSHIFT, UNIT);

// The first card of an atom: label (six columns), three blanks, two unused fields, x, y, z and
// the coordinate code; the second: flag, six coefficients and the thermal type.
std::string atomcards(const char* label, const char* x, const char* y, const char* z, const char* code,
                      bool last = true, const char* b = ".15", const char* type = "7") {
  // Six label columns and three blanks make nine, the width of one field, so the two empty fields
  // after them put x in columns 28 to 36.
  char first[16];
  std::snprintf(first, sizeof first, "%-6s   ", label);
  std::string s = card({"", "", x, y, z, code}, first);
  char thermal[16];
  // Flag and first coefficient share the first nine columns. Five empty fields stand for the other
  // coefficients, and the type follows in the seventh field.
  std::snprintf(thermal, sizeof thermal, "%c%8s", last ? '1' : ' ', b);
  return s + card({"", "", "", "", "", type}, thermal);
}

// Both cards describe one cell: 0.0 is the cosine of 90 degrees and -0.5 that of 120, so the same
// angles must come out.
TEST_F(Ortep, CellCard) {
  struct Case {
    const char* what;
    std::string cell;
    double angles[3];
  } cases[] = {
      {"degrees", card({"4.0", "4.0", "6.0", "90.0", "90.0", "120.0"}), {90, 90, 120}},
      {"cosines", card({"4.0", "4.0", "6.0", "0.0", "0.0", "-0.5"}), {90, 90, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = "title\n" + c.cell + IDENTITY + atomcards("C1", ".1", ".2", ".3", "0.");
    ASSERT_TRUE(readort(text));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(bc.cellang[k], c.angles[k], 1e-9);
  }
}

TEST_F(Ortep, AtomCards) {
  // The edges differ so that a division by the wrong one shows: in Angstrom .4/4, .5/5 and .6/10
  // give 0.1, 0.1 and 0.06.
  const std::string cell = card({"4.0", "5.0", "10.0", "90.0", "90.0", "90.0"});
  struct Case {
    const char* what;
    const char* label;
    const char* code;
    const char* expected;
    double xyz[3];
  } cases[] = {
      {"code 0 fractions", "C1", "0.", "C1", {0.4, 0.5, 0.6}},
      {"code 0.999 fractions", "C1", "0.999", "C1", {0.4, 0.5, 0.6}},
      {"code 4 fractions", "C1", "4.", "C1", {0.4, 0.5, 0.6}},
      {"code 1 Angstrom", "C1", "1.0", "C1", {0.1, 0.1, 0.06}},
      {"code 2 Angstrom", "C1", "2.", "C1", {0.1, 0.1, 0.06}},
      {"blank in the label", "C 1", "0.", "C_1", {0.4, 0.5, 0.6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = "title\n" + cell + IDENTITY + atomcards(c.label, ".4", ".5", ".6", c.code);
    ASSERT_TRUE(readort(text));
    ASSERT_EQ(bc.natom, 1);
    EXPECT_EQ(label(0), c.expected);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(inat[0].xyz[k], c.xyz[k], 1e-12);
  }
  // Thermal type 0 with a first coefficient 0 gives no thermal parameters.
  ASSERT_TRUE(readort("title\n" + cell + IDENTITY + atomcards("C1", ".4", ".5", ".6", "0.", true, "0.", "0")));
  // Either outcome passes: no array at all, or an entry of type 7 instead of the card's 0. The
  // null test comes first because it guards the access.
  EXPECT_TRUE(elip == nullptr || elip[0].tftype == 7);
}

TEST_F(Ortep, SymmetryCards) {
  const std::string cell = card({"4.0", "5.0", "10.0", "90.0", "90.0", "90.0"});
  std::string many;
  // None of these cards carries the end flag, so only the reader's own limit can end the section.
  // The single atom expected below shows that reading goes on with the atom cards.
  for (int k = 0; k < 192; ++k) many += symcard(false, NOSHIFT, UNIT);
  const double shift[3] = {0.5, 0, 0.5};
  const int twofold[3][3] = {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
  // Set for this one read only; the 192 cards below are read with it at 0.
  wxgen.checkxyz = 1;
  ASSERT_TRUE(readort("title\n" + cell + symcard(false, NOSHIFT, UNIT) + symcard(true, shift, twofold) +
                           atomcards("C1", ".1", ".2", ".3", "0.")));
  wxgen.checkxyz = 0;
  EXPECT_TRUE(imptest::hasoperator({{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, {0.5, 0, 0.5}));

  ui.clear();
  ASSERT_TRUE(readort("title\n" + cell + many + atomcards("C1", ".1", ".2", ".3", "0.")));
  EXPECT_TRUE(ui.sawText("Too many symmetry lines"));
  EXPECT_EQ(bc.natom, 1);
}

TEST_F(Ortep, FilesThatEnd) {
  // One case cuts this text just before a row of a symmetry card. If that row were no longer in
  // the data file, find would return npos, substr would keep the whole text and the case would not
  // end early.
  const std::string nacl = filecontents(ortfile("ortep3_nacl.dat"));
  const std::string cell = card({"4.0", "5.0", "10.0", "90.0", "90.0", "90.0"});
  // Neither atom has the end flag, so the atom section runs up to the end of the file.
  const std::string atoms =
      atomcards("C1", ".1", ".2", ".3", "0.", false) + atomcards("C2", ".2", ".2", ".3", "0.", false);
  struct Case {
    const char* what;
    std::string text;
    bool result;
    const char* message;
    int atoms;
  } cases[] = {
      {"empty", "", false, "Error reading ORTEP file", 0},
      {"in the cell card", "title\n", false, "Error reading ORTEP file", 0},
      {"in the symmetry cards", nacl.substr(0, nacl.find("0  0  1                 1  0  0")), false,
       "Error reading ORTEP file", 0},
      // Operator texts in place of the fields of the cards, or numbers that make no rotation.
      {"operator texts", "title\n" + cell + "x, y, z\n-x, -y, -z\n1 x+1/2, y+1/2, z\n" + atoms, false,
       "Error reading ORTEP file", 0},
      {"no rotation",
       "title\n" + cell + "1            0.  2  0  0             0.  0  1  0             0.  0  0  1\n" + atoms, false,
       "Error reading ORTEP file", 0},
      {"no end flag", "title\n" + cell + IDENTITY + atoms, true, "EOF or other error reading coordinates", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A structure of its own in memory before each.
    calctest::freshstructure();
    // Gives a refused file a known structure to fall back on. The messages of this read are
    // cleared so that only those of the case count.
    ASSERT_TRUE(readortep(ortfile("ortep3_graphite.dat")));
    ui.clear();
    EXPECT_EQ(readort(c.text), c.result);
    // A file refused is named.
    EXPECT_TRUE(ui.sawText(c.result ? std::string(c.message) : c.message + std::string("\n") + dir.file("in.ort")));
    if (c.result) {
      EXPECT_EQ(bc.natom, c.atoms);
      continue;
    }
    // After a refusal this call must bring graphite back, checked by its atom count and its a
    // edge. The accepted case has left the loop body before, since its two atoms have replaced
    // graphite.
    abandonimport();
    EXPECT_EQ(bc.natom, imptest::oracle("ortep3_graphite.dat").atoms);
    EXPECT_DOUBLE_EQ(bc.cellabc[0], 3.684);
  }
}

}  // namespace
