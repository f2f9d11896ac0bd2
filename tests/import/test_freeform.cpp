// The free-form input file: header keywords, the column layout of FIELDS, the defaults of
// DEFAULT, the extra lines of temperature factors and vectors, and the questions on lines
// that lack fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/textutil.h"
#include "import/elements.h"
#include "import/freeform.h"
#include "import/impsession.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::ReaderTest;

using FreeForm = ReaderTest;

// A file without atoms replaces nothing: the structure before it stays.
TEST_F(FreeForm, EmptyFileIsRefused) {
  // One good atom is read first, so that the checks after each refused file have something to
  // find: natom 1 and the label FE1 can only come from this read.
  ASSERT_TRUE(readtext(qinput, "FE1 0.5 0.5 0.5\n"));
  for (const char* text : {"", "TITL only a title\nCELL 1 2 3 90 90 90\n"}) {
    SCOPED_TRACE(text);
    ui.clear();
    EXPECT_FALSE(readtext(qinput, text));
    EXPECT_FALSE(importpending());
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, "Input error reading first line");
    EXPECT_EQ(ui.shown[1].text, noatoms());
    ASSERT_EQ(bc.natom, 1);
    EXPECT_EQ(label(0), "FE1");
  }
}

TEST_F(FreeForm, SingleAtomLineTakesItsElementFromTheLabel) {
  // Without a FIELDS line the columns are the label and three coordinates. The type comes from the
  // letters of the label: FE1 gives 26, the atomic number of iron.
  ASSERT_TRUE(readtext(qinput, "FE1 0.5 0.5 0.5\n"));
  ASSERT_EQ(bc.natom, 1);
  EXPECT_EQ(label(0), "FE1");
  EXPECT_EQ(inat[0].type, 26);
  for (double x : inat[0].xyz) EXPECT_DOUBLE_EQ(x, 0.5);
}

TEST_F(FreeForm, HeaderKeywords) {
  // FACTOR multiplies the coordinates, so C1 at 1 2 3 becomes 0.1 0.2 0.3. The title loses its
  // outer blanks, keeps the inner ones and is stored in upper case, like the Hall symbol, from
  // which the space group number is found.
  ASSERT_TRUE(readtext(qinput,
                       "TITLE  rutile, by hand  \n"
                       "FACTOR 0.1\n"
                       "CELL 4.594 4.594 2.959 90 90 90\n"
                       "HALL -P 4n 2n\n"
                       "C1 1 2 3\n"
                       "O1 3.05 3.05 0\n"));
  EXPECT_STREQ(wxgen.title, "RUTILE, BY HAND");
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 4.594);
  EXPECT_DOUBLE_EQ(bc.cellabc[2], 2.959);
  EXPECT_STREQ(bc.sghall, "-P 4N 2N");
  EXPECT_EQ(bc.sgno, 136);  // P 42/m n m
  ASSERT_EQ(bc.natom, 2);
  const double expected[3] = {0.1, 0.2, 0.3};
  // The product 3 * 0.1 is not exactly 0.3 in binary, hence a tolerance here.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(inat[0].xyz[k], expected[k], 1e-12);
}

TEST_F(FreeForm, HallSymbolTakesTheRestOfTheLine) {
  // The symbol has a blank inside, so a reader that took one word would store -P alone and miss
  // group 14.
  ASSERT_TRUE(readtext(qinput, "CELL 5 6 7 90 100 90\nHALL -P 2ybc\nC1 0.1 0.2 0.3\n"));
  EXPECT_STREQ(bc.sghall, "-P 2YBC");
  EXPECT_EQ(bc.sgno, 14);
}

TEST_F(FreeForm, SpgpKeepsItsBlanksUpperCased) {
  ASSERT_TRUE(readtext(qinput, "CELL 5 6 7 90 100 90\nSPGP P 21/c\nC1 0.1 0.2 0.3\n"));
  EXPECT_STREQ(bc.sghm, "P 21/C");
  EXPECT_EQ(bc.sgno, 14);
}

TEST_F(FreeForm, BadHeaderLinesAreReportedAndIgnored) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"FACTOR", "Error in FACTOR line - line will be ignored"},
      {"CELL 1 2 3", "Error in CELL line - line will be ignored"},
      {"HALL", "Error in SPGP line - line will be ignored"},
      {"LATT P", "Error in LATT line - line will be ignored"},
      {"FORM 1 0 0", "Error in FORM line - line will be ignored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ui.clear();
    // The good atom line keeps the file from being refused for having no atoms, and natom 1 then
    // shows that the bad header line was not taken for an atom.
    ASSERT_TRUE(readtext(qinput, std::string(c.line) + "\nC1 0.1 0.2 0.3\n"));
    EXPECT_TRUE(ui.sawText(c.message));
    EXPECT_EQ(bc.natom, 1);
  }
}

TEST_F(FreeForm, FieldsLayoutGivesTypeAndRadius) {
  // COO stands for three columns, so the atom line has six values for four names: O1, then type 8,
  // then 0.1 0.2 0.3, then radius 1.4.
  ASSERT_TRUE(readtext(qinput, "FIELDS LAB TYP COO RAD\nO1 8 0.1 0.2 0.3 1.4\n"));
  ASSERT_EQ(bc.natom, 1);
  EXPECT_EQ(label(0), "O1");
  EXPECT_EQ(inat[0].type, 8);
  EXPECT_DOUBLE_EQ(inat[0].radius, 1.4);
  EXPECT_DOUBLE_EQ(inat[0].xyz[2], 0.3);
}

TEST_F(FreeForm, TemperatureFactorLinesFollowEveryAtom) {
  // TFU takes no column on the atom line wherever it stands in FIELDS. Its six values come on the
  // next line, so both layouts must give the same atoms. A line with only its first value set
  // gives tftype 10, one with three values gives 8.
  for (const char* fields : {"FIELDS TFU LAB COO", "FIELDS LAB COO TFU"}) {
    SCOPED_TRACE(fields);
    ASSERT_TRUE(readtext(qinput, std::string(fields) +
                                     "\nC1 0 0 0\n0.02 0 0 0 0 0\n"
                                     "C2 0.5 0 0\n0.01 0.02 0.03 0 0 0\n"));
    ASSERT_EQ(bc.natom, 2);
    ASSERT_NE(elip, nullptr);
    EXPECT_EQ(elip[0].tftype, 10);
    EXPECT_DOUBLE_EQ(elip[0].coef[0], 0.02);
    EXPECT_EQ(elip[1].tftype, 8);
    EXPECT_DOUBLE_EQ(elip[1].coef[2], 0.03);
  }
}

TEST_F(FreeForm, FieldsMessages) {
  struct Case {
    const char* fields;
    const char* message;
  } cases[] = {
      {"FIELDS LAB", "LAB or COO field not found in FIELDS line - fields will be:  LAB COO"},
      {"FIELDS LAB XYZ COO", "Unrecognized field in FIELDS line - this field will be read as DUM"},
      {"FIELDS TFB LAB COO VEC", "Temp. factors not allowed with vectors - Temp. factors will not be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    ui.clear();
    // The atom line fits each layout: LAB COO, LAB DUM COO, and LAB COO with a vector line.
    const bool dum = std::strstr(c.fields, "XYZ") != nullptr;
    ASSERT_TRUE(readtext(qinput, std::string(c.fields) + (dum ? "\nC1 9 0.1 0.2 0.3\n" : "\nC1 0.1 0.2 0.3\n") +
                                     "1 0 0 2\n"));
    EXPECT_TRUE(ui.sawText(c.message));
    ASSERT_GE(bc.natom, 1);
    // An unknown field still uses up its column. In the case with XYZ the 9 is passed over; if the
    // field were dropped instead, x would read 9.
    EXPECT_DOUBLE_EQ(inat[0].xyz[0], 0.1);
    EXPECT_DOUBLE_EQ(inat[0].xyz[2], 0.3);
  }
}

TEST_F(FreeForm, DefaultsOverrideColumnsUntilTheNextDefaultLine) {
  // A default wins over the column of the same name: C1 and C2 get radius 1.5 and pen 2, not 0.7
  // and 1. The second DEFAULT line replaces the whole set, so X3 takes 0.8 and 3 from its columns
  // again, and type 6 from the new default.
  ASSERT_TRUE(readtext(qinput,
                       "FIELDS LAB COO RAD PEN\n"
                       "DEFAULT RAD=1.5 PEN=2\n"
                       "C1 0 0 0 0.7 1\n"
                       "C2 0.5 0 0 0.7 1\n"
                       "DEFAULT TYP=6\n"
                       "X3 0 0.5 0 0.8 3\n"));
  ASSERT_EQ(bc.natom, 3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(inat[i].radius, 1.5) << i;
    EXPECT_EQ(inat[i].pen, 2) << i;
  }
  EXPECT_DOUBLE_EQ(inat[2].radius, 0.8);
  EXPECT_EQ(inat[2].pen, 3);
  EXPECT_EQ(inat[2].type, 6);
}

TEST_F(FreeForm, ValueWithUncertaintyReadsWithoutIt) {
  // The uncertainty in parentheses is dropped, and a comma separates two values as a blank does.
  ASSERT_TRUE(readtext(qinput, "C1 0.2500(3) 0.1,0.3\n"));
  ASSERT_EQ(bc.natom, 1);
  EXPECT_DOUBLE_EQ(inat[0].xyz[0], 0.25);
  EXPECT_DOUBLE_EQ(inat[0].xyz[1], 0.1);
  EXPECT_DOUBLE_EQ(inat[0].xyz[2], 0.3);
}

TEST_F(FreeForm, MissingCoordinatesAskAndRepeatThePreviousOne) {
  // With no answer scripted the reading goes on. The missing y takes x, and the missing z takes
  // that y, so all three are 0.25.
  ASSERT_TRUE(readtext(qinput, "C1 0.25\n"));
  ASSERT_EQ(bc.natom, 1);
  EXPECT_TRUE(ui.sawText("2nd fractional coordinate field not found in line 1"));
  EXPECT_TRUE(ui.sawText("3rd fractional coordinate field not found in line 1"));
  for (double x : inat[0].xyz) EXPECT_DOUBLE_EQ(x, 0.25);

  // Cancel ends the reading with the atoms read before.
  ui.clear();
  // The question comes at the missing y of C2. Cancel there drops C2 and leaves C3 unread, so only
  // C1 stays.
  ui.answers = {MB_CANCEL};
  ASSERT_TRUE(readtext(qinput, "C1 0 0 0\nC2 0.5\nC3 0 0 0.5\n"));
  EXPECT_EQ(bc.natom, 1);
}

TEST_F(FreeForm, OneQuestionPerKindOfMissingField) {
  // C0 is complete and C1 to C60 lack two coordinates each, which would make 120 questions if
  // every line asked. They are gathered by kind into two, each naming the first line and the
  // number of lines.
  std::string text = "C0 0 0 0\n";
  for (int i = 1; i <= 60; ++i) text += numbered("C%d %.2f\n", i, 0.01 * i);  // apart, so none is a duplicate
  text += "FIELDS LAB COO RAD\nN1 0.1 0.2 0.3\n";
  ASSERT_TRUE(readtext(qinput, text));
  std::vector<std::string> asked;
  // Only the messages that name a line are compared, so other messages of the import do not matter
  // here.
  for (const auto& m : ui.shown)
    if (m.text.find(" line ") != std::string::npos) asked.push_back(m.text);
  EXPECT_EQ(asked, (std::vector<std::string>{"2nd fractional coordinate field not found in line 2 (60 lines)",
                                             "3rd fractional coordinate field not found in line 2 (60 lines)",
                                             "Field 3 in line 62 not found"}));
  EXPECT_EQ(bc.natom, 62);

  // Cancel at a kind first met later keeps the atoms read before it.
  calctest::freshstructure();
  ui.clear();
  // The answers are used in the order of the questions: OK for the second and third coordinates,
  // then Cancel for the missing radius of N1. C0 and the 60 atoms after it remain, 61 in all.
  ui.answers = {MB_OK, MB_OK, MB_CANCEL};
  ASSERT_TRUE(readtext(qinput, text));
  EXPECT_EQ(bc.natom, 61);
}

TEST_F(FreeForm, LineOfCommasHasNoFields) {
  ui.answers = {MB_OK, MB_OK, MB_OK};
  ASSERT_TRUE(readtext(qinput, "C1 0.1 0.1 0.1\n,,,\nC2 0.5 0.5 0.5\n"));
  std::vector<std::string> texts;
  for (const auto& s : ui.shown) texts.push_back(s.text);
  // Later messages are left out of the comparison. If fewer than three were shown, resize adds
  // empty strings and the comparison fails without reading past the end.
  texts.resize(3);
  EXPECT_EQ(texts, (std::vector<std::string>{"No fields found", "No fields found in first line",
                                             "Field 1 in line 2 not found"}));
  EXPECT_EQ(bc.natom, 3);  // the empty entry is an atom too, as the file is read
}

TEST_F(FreeForm, LongLabelsKeepSevenCharactersAndLongLinesAreWhole) {
  // The 200 blanks push the radius far to the right, so it is found only if the line is not cut at
  // a shorter length.
  const std::string pad(200, ' ');
  ASSERT_TRUE(readtext(qinput, "FIELDS LAB COO RAD\nABCDEFGHIJ 0.1 0.2 0.3" + pad + "1.25\n"));
  ASSERT_EQ(bc.natom, 1);
  EXPECT_EQ(label(0), "ABCDEFG");
  EXPECT_DOUBLE_EQ(inat[0].radius, 1.25);
}

TEST_F(FreeForm, SymmetryOperatorsFromSymmLines) {
  // The identity stands second on purpose: were it first, the check could not tell the file's
  // order from a sorted one.
  ASSERT_TRUE(readtext(qinput, "CELL 5 5 5 90 90 90\nSYMM -x, -y, z\nSYMM x, y, z\nC1 0.1 0.2 0.3\n"));
  EXPECT_EQ(bc.natom, 1);
  const std::vector<std::string> ops = imptest::operators();
  // In the file's order, blanks removed: the identity moves to the front when the import is checked.
  EXPECT_EQ(ops, (std::vector<std::string>{"-X,-Y,Z", "X,Y,Z"}));
}

}  // namespace
