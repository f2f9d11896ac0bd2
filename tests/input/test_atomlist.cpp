// The input atom list without a display: its rows and blocks of 2000, the removal of atoms
// from every parallel array (with the fragments of the input-atoms boundary), Delete and
// Delete Range with their questions, Translate, and the temperature-factor and vector
// switches.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "input/atomlist.h"
#include "tests/calc/calcfixture.h"

using namespace calctest;

namespace {

// Checks the functions behind the input atom list by building a small structure, calling them and
// reading back rows, labels and the parallel arrays. The list shows blocks of up to 2000 atoms,
// chosen from bc.listsel, and the row texts are made from the same block and column widths as the
// heading. Deletion and translation ask through the scripted user interface before they touch the
// arrays. Rows and removeinputatoms count from 0, while the delete questions and fragment bounds
// use atom numbers from 1.
class AtomList : public ::testing::Test {
 protected:
  void SetUp() override { freshstructure(); }
  void TearDown() override { freshstructure(); }

  // n atoms "A1", "A2", ... with x = their number, type their number.
  static void atoms(int n) {
    // Type and x both equal the original number, so after a removal or a translation a test can
    // still tell which atom it is looking at.
    for (int i = 1; i <= n; ++i) addatom(("A" + std::to_string(i)).c_str(), i, i, 0, 0);
  }
  static void fragments(const std::vector<std::pair<int, int>>& bounds) {
    // Room is made before nfrag announces the fragments and before the records are written. Bounds
    // are inclusive atom numbers.
    ASSERT_TRUE(growblock(frag, bc.fragcap, static_cast<int>(bounds.size())));
    bc.nfrag = static_cast<int>(bounds.size());
    for (size_t f = 0; f < bounds.size(); ++f) {
      frag[f] = _frag{};
      frag[f].first = bounds[f].first;
      frag[f].last = bounds[f].second;
    }
  }
  static std::vector<std::pair<int, int>> fragmentbounds() {
    std::vector<std::pair<int, int>> b;
    for (int f = 0; f < bc.nfrag; ++f) b.emplace_back(frag[f].first, frag[f].last);
    return b;
  }
  static std::vector<std::string> labels() {
    std::vector<std::string> l;
    // Reads up to the current natom, so records left behind past the end after a removal do not
    // appear.
    for (int i = 0; i < bc.natom; ++i) l.emplace_back(inat[i].label);
    return l;
  }
};

TEST_F(AtomList, RowsOfTheThreeForms) {
  addatom("X", 1, 0, 0, 0);
  // Five fillers put O1 at number 7, which is row index 6.
  for (int i = 0; i < 5; ++i) addatom("Y", 1, 0, 0, 0);
  addatom("O1", 8, 0.25, 0.5, 0.125, 0.6);
  EXPECT_EQ(atomlistheading(), "   No. Label           Coordinates           Type   Radius");
  EXPECT_EQ(atomrow(6), "     7 O1       0.25000   0.50000   0.12500    8    0.600");
  // Single precision holds 1234.56787 for 1234.56789; a 7-character label widens the row.
  inat[6].xyz[0] = 1234.56789;
  std::snprintf(inat[6].label, sizeof inat[6].label, "%s", "Ca12345");
  EXPECT_EQ(atomrow(6), "     7 Ca12345 1234.56787   0.50000   0.12500    8    0.600");
  EXPECT_EQ(atomrow(7), "");  // no such atom

  fragments({{1, 3}, {4, 7}});
  EXPECT_EQ(atomlistheading(), "   No. Label           Coordinates           Type   Radius  Frag.");
  // The last five characters hold the fragment number. Row 2 is atom 3, the end of fragment 1, and
  // row 3 is atom 4, the start of fragment 2.
  EXPECT_EQ(atomrow(2).substr(atomrow(2).size() - 5), "    1");
  EXPECT_EQ(atomrow(3).substr(atomrow(3).size() - 5), "    2");

  ASSERT_EQ(nalpdbat(bc.natommax), 1);
  pdb.present = 1;
  // Three bytes take in the terminator, so the third character is a zero byte and not a letter.
  std::memcpy(pdbat[6].resname, "HO", 3);  // an unused third character shows as a blank
  pdbat[6].resseq = 42;
  EXPECT_EQ(atomlistheading(), "   No. Label           Coordinates           Type   Radius Res. No.");
  // The fragments are still there, but residue name and number take the place of the fragment
  // column.
  EXPECT_EQ(atomrow(6), "     7 Ca12345 1234.56787   0.50000   0.12500    8    0.600  HO   42");
  pdb.present = 0;
}

// Values wider than the row form's columns widen them for the whole block: every value stays
// under its heading word as the row form places them (the number ends under "No.", the
// label starts under "Label", the coordinates lie between the labels and "Type", the type
// starts under "Type", the radius ends a place before "Radius" ends).
TEST_F(AtomList, WideValuesKeepTheirColumns) {
  struct Atom {
    const char* label;
    int type;
    double x, y, z, radius;
  };
  struct Case {
    const char* what;
    std::vector<Atom> atoms;
  };
  const Case cases[] = {
      {"row form", {{"O1", 8, 0.25, 0.5, 0.125, 0.6}, {"Na", 11, 0, 0, 0, 1.02}}},
      {"coordinates of a million, full labels",
       {{"O1", 8, 0.25, 0.5, 0.125, 0.6}, {"WWWWWWW", 8, 1e6, -1e6, 0.5, 0.6}, {"Ca12345", 20, -1234.56789, 3, 4, 1}}},
      {"wide types and radii", {{"H1", 308, 1, 2, 3, 12345.678}, {"C", 6, 0, 0, 0, -0.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty structure, since one wide value left over would widen the
    // columns of the next case.
    freshstructure();
    for (const Atom& a : c.atoms) addatom(a.label, a.type, a.x, a.y, a.z, a.radius);
    const AtomBlock b = atomblockof();
    // Widths are worked out once for the block and passed to the heading. The rows come from the
    // same block, which is why the two can be compared position by position.
    const AtomColumns columns = atomcolumns(b);
    const std::string heading = atomlistheading(columns);
    const std::vector<std::string> rows = atomblockrows(b);
    ASSERT_EQ(rows.size(), c.atoms.size());
    // The expected positions are read from the heading instead of being fixed numbers, so the
    // checks hold for narrow and widened columns alike.
    const size_t no = heading.find("No."), label = heading.find("Label"), type = heading.find("Type"),
                 radius = heading.find("Radius"), coordinates = heading.find("Coordinates");
    ASSERT_NE(radius, std::string::npos);
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::string& row = rows[i];
      const Atom& a = c.atoms[i];
      SCOPED_TRACE(row);
      EXPECT_EQ(row.size(), rows[0].size());
      const std::string number = std::to_string(i + 1);
      // The number ends in the column of the full stop of "No.", at no + 3. A one-digit number
      // thus starts at no + 2, and a blank must follow it.
      EXPECT_EQ(row.substr(no + 3 - number.size(), number.size() + 1), number + " ");
      EXPECT_EQ(row.substr(label, std::strlen(a.label)), a.label);
      EXPECT_EQ(row[label - 1], ' ');
      // The three coordinates, in order, between the label column and the type column, with
      // "Coordinates" over them.
      size_t at = label + static_cast<size_t>(columns.label);
      for (double v : {a.x, a.y, a.z}) {
        char text[64];
        // The text goes through single precision because the rows show the stored value:
        // -1234.56789 is expected as -1234.56787.
        std::snprintf(text, sizeof text, "%.5f", static_cast<double>(static_cast<float>(v)));
        // The search goes on from the end of the coordinate before, so x, y and z must stand in
        // that order even when two of them are equal.
        at = row.find(text, at);
        ASSERT_NE(at, std::string::npos) << text;
        at += std::strlen(text);
      }
      EXPECT_LE(at, type);
      EXPECT_GT(coordinates, label + static_cast<size_t>(columns.label));
      // "Coordinates" has 11 letters, so the whole word must end before the type column starts.
      EXPECT_LT(coordinates + 11, type);
      const std::string typetext = std::to_string(a.type);
      // The type is right-aligned in its column and followed by a blank, so a wide type such as
      // 308 cannot run into the radius.
      EXPECT_EQ(row.substr(type + static_cast<size_t>(columns.type) - typetext.size(), typetext.size() + 1),
                typetext + " ");
      char radiustext[64];
      std::snprintf(radiustext, sizeof radiustext, "%.3f", a.radius);
      // The substring runs to the end of the row, so this also checks that nothing follows the
      // radius. For 0.600 it starts right under the R, and longer values grow to the left.
      EXPECT_EQ(row.substr(radius + 5 - std::strlen(radiustext)), radiustext);
    }
  }
}

TEST_F(AtomList, BlocksOfTwoThousand) {
  struct Case {
    int natom, listsel;
    int first, end;
    const char *firstrow, *lastrow;
    // The row counts from 0 and includes a leading Previous row. Atom index 3999 in the block from
    // 2000 is therefore row 3999 - 2000 + 1 = 2000.
    int selected;  // row
  };
  const Case cases[] = {
      {0, 0, 0, 0, nullptr, nullptr, -1},
      {2000, 1999, 0, 2000, "     1 A", "  2000 A", 1999},
      {2001, 0, 0, 2000, "     1 A", "Next block of 2000 (total no. atoms = 2001)", 0},
      {2001, 2000, 2000, 2001, "Previous block of 2000 (total no. atoms = 2001)", "  2001 A", 1},
      {4000, 3999, 2000, 4000, "Previous block of 2000 (total no. atoms = 4000)", "  4000 A", 2000},
      // Left beyond the last atom or negative by another list: held to the atoms there are.
      {4001, 9000, 4000, 4001, "Previous block of 2000 (total no. atoms = 4001)", "  4001 A", 1},
      {4001, -7, 0, 2000, "     1 A", "Next block of 2000 (total no. atoms = 4001)", 0},
  };
  for (const Case& c : cases) {
    freshstructure();
    for (int i = 0; i < c.natom; ++i) addatom("A", 1, 0, 0, 0);
    // Set after the atoms are added, because atomblockof picks the block from it. With 4001 atoms,
    // 9000 is held to 4000, whose block starts at 4000.
    bc.listsel = c.listsel;
    const AtomBlock b = atomblockof();
    EXPECT_EQ(b.first, c.first) << c.natom << " " << c.listsel;
    EXPECT_EQ(b.end, c.end) << c.natom << " " << c.listsel;
    const std::vector<std::string> rows = atomblockrows(b);
    // The row count of a block takes in the Previous and Next rows. The first block of 2001 atoms
    // has 2001 rows: 2000 atoms and Next.
    EXPECT_EQ(static_cast<int>(rows.size()), b.rows());
    // The case without atoms has no first or last row to compare, hence the null texts.
    if (c.firstrow) {
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows.front().substr(0, std::string(c.firstrow).size()), c.firstrow);
      EXPECT_EQ(rows.back().substr(0, std::string(c.lastrow).size()), c.lastrow);
    }
    EXPECT_EQ(atomblockselection(b), c.selected) << c.natom << " " << c.listsel;
  }
}

TEST_F(AtomList, ChoosingTheBlockRows) {
  for (int i = 0; i < 2001; ++i) addatom("A", 1, 0, 0, 0);
  bc.listsel = 5;
  AtomBlock b = atomblockof();
  EXPECT_EQ(atomofrow(b, 5), 5);
  EXPECT_FALSE(atomblockchoose(b, 5));  // an atom row only selects
  EXPECT_EQ(atomofrow(b, 2000), -1);    // the Next row is no atom
  // Choosing Next changes the block in place and selects its first atom, index 2000. That atom
  // stands in row 1, below the Previous row.
  ASSERT_TRUE(atomblockchoose(b, 2000));
  EXPECT_EQ(atomblockrows(b).front(), "Previous block of 2000 (total no. atoms = 2001)");
  EXPECT_EQ(bc.listsel, 2000);
  EXPECT_EQ(atomblockselection(b), 1);
  EXPECT_EQ(atomofrow(b, 1), 2000);
  EXPECT_EQ(atomofrow(b, 0), -1);
  // Going back selects the last atom of the earlier block, 1999, the neighbour of the one just
  // left.
  ASSERT_TRUE(atomblockchoose(b, 0));
  EXPECT_EQ(b.first, 0);
  EXPECT_EQ(bc.listsel, 1999);
  EXPECT_EQ(atomblockselection(b), 1999);
}

TEST_F(AtomList, RemovalMovesEveryParallelRecord) {
  atoms(5);
  ASSERT_EQ(nalelip(bc.natommax), 1);
  bc.hastfac = 1;
  ASSERT_EQ(nalatvec(bc.natommax), 1);
  ASSERT_EQ(nalpdbat(bc.natommax), 1);
  pdb.present = 1;
  bc.indivdist = 1;
  for (int i = 0; i < 5; ++i) {
    elip[i].coef[0] = i + 1;
    atvec[i].comp[0] = i + 1;
    pdbat[i].resseq = i + 1;
    // The per-atom tables in bc are indexed by atom number from 1, the other arrays from 0, so the
    // same atom is i + 1 here and i above.
    bc.slcoff[i + 1] = i + 1;
    // The tens give the form and the units the atom. Form 6 of atom 4 holds 64, so a value moved
    // to a wrong form or atom stands out.
    for (int f = 1; f <= 6; ++f) bc.indivdst[f][i + 1] = 10 * f + i + 1;
  }
  // The arguments are the first atom counted from 0 and how many to remove.
  removeinputatoms(2, 1);  // atom 3
  ASSERT_EQ(bc.natom, 4);
  EXPECT_EQ(labels(), (std::vector<std::string>{"A1", "A2", "A4", "A5"}));
  // The original numbers of the atoms left, in order. Each parallel array must show this same
  // sequence, or data would belong to the wrong atom.
  const double moved[] = {1, 2, 4, 5};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(elip[i].coef[0], moved[i]);
    EXPECT_EQ(atvec[i].comp[0], moved[i]);
    EXPECT_EQ(pdbat[i].resseq, moved[i]);
    EXPECT_EQ(bc.slcoff[i + 1], moved[i]);
    EXPECT_EQ(bc.indivdst[6][i + 1], 60 + moved[i]);
  }
  pdb.present = 0;
}

TEST_F(AtomList, PerAtomSlotsStopAtSixty) {
  atoms(70);
  bc.indivdist = 1;
  // Each slot holds its own atom number, so a shift by one shows at once.
  for (int a = 1; a <= 60; ++a) bc.slcoff[a] = bc.indivdst[1][a] = a;
  removeinputatoms(64, 1);  // atom 65 has no slot; none moves
  for (int a = 1; a <= 60; ++a) ASSERT_EQ(bc.slcoff[a], a);
  // Atoms 4 to 60 move down into slots 3 to 59. Slot 59 then holds 60 and slot 60 still holds 60,
  // because reading a slot 61 would run past the table.
  removeinputatoms(2, 1);  // atom 3: slots 3 to 59 move, slot 60 has no atom 61 to take
  EXPECT_EQ(bc.slcoff[3], 4);
  EXPECT_EQ(bc.indivdst[1][59], 60);
  EXPECT_EQ(bc.slcoff[60], 60);
}

TEST_F(AtomList, FragmentsFollowTheInputAtomsBoundary) {
  struct Case {
    std::vector<std::pair<int, int>> before;
    int s, count;  // s from 0
    // Bounds after the removal. Taking atoms 3 and 4 from {1,3} and {4,5} shortens the first to
    // {1,2}, and the old atom 5 becomes atom 3, giving {3,3}. When nothing is left, the remaining
    // fragment is {1,0}, with its last below its first.
    std::vector<std::pair<int, int>> after;
  };
  const Case cases[] = {
      {{{1, 3}, {4, 5}}, 3, 1, {{1, 3}, {4, 4}}},  // the first atom of the second
      {{{1, 3}, {4, 5}}, 0, 1, {{1, 2}, {3, 4}}},
      {{{1, 3}, {4, 5}}, 2, 2, {{1, 2}, {3, 3}}},  // across the boundary
      {{{1, 3}, {4, 5}}, 3, 2, {{1, 3}}},          // an emptied fragment goes
      {{{1, 3}, {4, 5}}, 0, 5, {{1, 0}}},          // one always stays
  };
  for (const Case& c : cases) {
    freshstructure();
    atoms(5);
    bc.bndoption = Boundary::inputatoms;
    // With this boundary the generated atoms are the input atoms, so both counts start at 5 and
    // must fall together.
    bc.ngnatom = 5;
    fragments(c.before);
    removeinputatoms(c.s, c.count);
    EXPECT_EQ(fragmentbounds(), c.after) << c.s << " " << c.count;
    EXPECT_EQ(bc.ngnatom, 5 - c.count);
  }
  // Another boundary leaves fragments and generated atoms alone.
  freshstructure();
  atoms(5);
  bc.bndoption = Boundary::unitcell;
  // A count unlike the number of input atoms shows that it is left alone here. The fragment bounds
  // stay {1,5} too, though three atoms remain.
  bc.ngnatom = 40;
  fragments({{1, 5}});
  removeinputatoms(0, 2);
  EXPECT_EQ(fragmentbounds(), (std::vector<std::pair<int, int>>{{1, 5}}));
  EXPECT_EQ(bc.ngnatom, 40);
}

TEST_F(AtomList, DeleteAsksFirst) {
  atoms(3);
  {
    // Each block makes its own scripted interface, so the messages shown are counted from zero.
    ScopedScriptedUi ui;
    ui.answers = {MB_NO};
    EXPECT_FALSE(deleteinputatom(2));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Delete input atom number 2 ?");
    EXPECT_EQ(ui.shown[0].caption, "");
    EXPECT_EQ(ui.shown[0].style, MB_YES_NO);
    EXPECT_EQ(bc.natom, 3);
  }
  {
    ScopedScriptedUi ui;
    // Any connectivity table brings a warning first. Cancel there ends the deletion, so the usual
    // question is not reached and just one message is recorded.
    bc.conntab = 4;
    ui.answers = {MB_CANCEL};
    EXPECT_FALSE(deleteinputatom(2));
    EXPECT_EQ(ui.shown.at(0).text,
              "Connectivity table(s) exist - deletion of atoms may invalidate bonds - do you want to proceed?");
    EXPECT_EQ(ui.shown.size(), 1u);
    // Cleared so that the deletion further down does not meet this warning.
    bc.conntab = 0;
  }
  ScopedScriptedUi ui;
  EXPECT_FALSE(deleteinputatom(0));  // no selection
  EXPECT_TRUE(ui.shown.empty());
  // No answer is queued, and the scripted interface then lets the question pass as accepted.
  EXPECT_TRUE(deleteinputatom(3));
  EXPECT_EQ(labels(), (std::vector<std::string>{"A1", "A2"}));
}

TEST_F(AtomList, DeleteRangeCorrectsItsFields) {
  struct Case {
    int from, to;
    const char* shown;  // the one message, or none
    // The limits after the call. They are corrected through the references: 0 becomes 1 and 99999
    // becomes 5, and the question already names the corrected numbers. A low limit past the last
    // atom is reported but not altered.
    int fromafter, toafter;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {0, 99999, "Delete input atoms numbers 1 through 5 ?", 1, 5, {}},
      {2, 3, "Delete input atoms numbers 2 through 3 ?", 2, 3, {"A1", "A4", "A5"}},
      {6, 9, "Low limit greater than number of input atoms", 6, 9, {"A1", "A2", "A3", "A4", "A5"}},
      {4, 2, nullptr, 4, 2, {"A1", "A2", "A3", "A4", "A5"}},  // ends before it starts: silently nothing
  };
  for (const Case& c : cases) {
    freshstructure();
    atoms(5);
    ScopedScriptedUi ui;
    // The case table is const, so the call gets copies that it can correct.
    int from = c.from, to = c.to;
    (void)deleteinputrange(from, to);
    if (c.shown) {
      ASSERT_EQ(ui.shown.size(), 1u) << c.from;
      EXPECT_EQ(ui.shown[0].text, c.shown);
    } else {
      EXPECT_TRUE(ui.shown.empty());
    }
    EXPECT_EQ(from, c.fromafter);
    EXPECT_EQ(to, c.toafter);
    EXPECT_EQ(labels(), c.left) << c.from << " " << c.to;
  }
  ScopedScriptedUi ui;
  // The five atoms are those left by the last case of the table, which deletes nothing. A case
  // added after it would change what this part starts from.
  ui.answers = {MB_NO};
  int from = 1, to = 2;
  EXPECT_FALSE(deleteinputrange(from, to));
  EXPECT_EQ(bc.natom, 5);
}

TEST_F(AtomList, TranslateAsksAboutFractions) {
  atoms(2);
  {
    ScopedScriptedUi ui;
    // Two questions come in turn, first about fractional coordinates and then about the shift
    // itself, and both pass without queued answers.
    ASSERT_TRUE(translateinputatoms(0.5, 0, 0));
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, "You are changing what appear to be fractional coordinates - proceed?");
    EXPECT_EQ(ui.shown[0].style, MB_OK | MB_CANCEL);
    EXPECT_EQ(ui.shown[1].text, "Translate all atoms by 0.500000, 0.000000, 0.000000 ?");
    EXPECT_EQ(inat[1].xyz[0], 2.5);
  }
  {
    // Translation off along a: only the translation question.
    bc.transoff[0] = 1;
    ScopedScriptedUi ui;
    ASSERT_TRUE(translateinputatoms(0.5, 0, 0));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Translate all atoms by 0.500000, 0.000000, 0.000000 ?");
    bc.transoff[0] = 0;
  }
  ScopedScriptedUi ui;
  // The first question is accepted and the second cancelled, so the shift must not have begun: y
  // stays 0.
  ui.answers = {MB_OK, MB_CANCEL};
  EXPECT_FALSE(translateinputatoms(0, 0.25, 0));
  EXPECT_EQ(inat[0].xyz[1], 0.0);
  // A shift that is not a number is refused, since adding it would turn each x into NaN with no
  // way back.
  EXPECT_FALSE(translateinputatoms(std::nan(""), 0, 0));
  EXPECT_EQ(inat[0].xyz[0], 2.0);  // moved twice by 0.5 above
}

TEST_F(AtomList, TemperatureFactorSwitch) {
  atoms(2);
  {
    ScopedScriptedUi ui;
    // One function serves both directions: without factors it offers to add them, with factors it
    // offers to delete them.
    switchtempfactors();
    EXPECT_EQ(ui.shown.at(0).text,
              "There are currently no temperature factors - do you want to add them (with zero coefficients - will "
              "draw with default radius set in Input2/Ellipsoid Parameters)?");
    ASSERT_NE(elip, nullptr);
    EXPECT_EQ(bc.hastfac, 1u);
    EXPECT_EQ(bc.orterr, 1);
    // Two atoms plus 100 make 102 records, so index 101 is the last one.
    EXPECT_EQ(elip[101].coef[0], 0.0);  // room for the atom count plus 100
  }
  // A display that draws from the factors is set up here, to show below that deleting them also
  // takes the model back to the standard mode and clears ortready.
  bc.dispmode = ModelMode::ellipsoids;
  bc.ortready = 1;
  {
    ScopedScriptedUi ui;
    // Deletion needs two yeses. Refusing the second must leave the array in place.
    ui.answers = {MB_YES, MB_NO};
    switchtempfactors();
    EXPECT_EQ(ui.shown.at(1).text, "Are you sure you want to delete temperature factors ?");
    EXPECT_NE(elip, nullptr);
  }
  ScopedScriptedUi ui;
  // With both questions accepted, the array goes together with its flag and the display state that
  // depended on it, so nothing is left pointing at freed records.
  switchtempfactors();
  EXPECT_EQ(ui.shown.at(0).text, "Temperature factors are present - do you want to delete them ?");
  EXPECT_EQ(elip, nullptr);
  EXPECT_EQ(bc.hastfac, 0u);
  EXPECT_EQ(bc.ortready, 0);
  EXPECT_EQ(bc.dispmode, ModelMode::standard);
}

TEST_F(AtomList, VectorSwitch) {
  atoms(1);
  {
    ScopedScriptedUi ui;
    // A refusal must return false and leave atvec null, so the caller knows there are no vectors
    // to work with.
    ui.answers = {MB_CANCEL};
    EXPECT_FALSE(vectorsready());
    EXPECT_EQ(ui.shown.at(0).text, "Allocate memory for vectors?");
    EXPECT_EQ(atvec, nullptr);
  }
  ScopedScriptedUi ui;
  EXPECT_TRUE(vectorsready());
  EXPECT_NE(atvec, nullptr);
  EXPECT_EQ(bc.hasvectors, 1u);
  EXPECT_TRUE(vectorsready());  // present: no question
  EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(AtomList, AtomFileNameMustFit) {
  ScopedScriptedUi ui;
  // A name of 513 characters is the longest accepted and must be kept whole.
  ASSERT_TRUE(setinfile(std::string(513, 'n')));
  EXPECT_EQ(std::string(bc.infile), std::string(513, 'n'));
  const std::string toolong(600, 'x');
  EXPECT_FALSE(setinfile(toolong));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "File name too long (at most 513 characters): " + toolong);
  // The refused name must not have been cut to fit or partly copied: the earlier name is still
  // there in full.
  EXPECT_EQ(std::string(bc.infile), std::string(513, 'n'));
}

}  // namespace
