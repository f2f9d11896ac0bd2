// The input atom editor without a display: pages, load, change test and store, the defaults
// of a new atom, stepping with Last, Next and New, the resets and the help pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "input/atomeditor.h"
#include "tests/calc/calcfixture.h"

using calctest::addatom;

namespace {

// Drives the atom editor through plain function calls and checks what it leaves in the shared
// program arrays. A typical test adds atoms, opens an edit with atomeditbegin, reads an AtomFields
// copy with atomfieldsof, alters that copy and hands it to a compare, store or step function. The
// copy reaches inat, elip, atvec and the bc tables when it is stored, so tests look at both sides.
// Editor calls count atoms from 1, while inat, elip and atvec count from 0. The structure is reset
// around each test because these arrays are global.
class AtomEditor : public ::testing::Test {
 protected:
  void SetUp() override { calctest::freshstructure(); }
  void TearDown() override { calctest::freshstructure(); }
  // Appends to the atoms already there, while labels, types and x start again from 1. After
  // atoms(1), a call of atoms(4) makes atoms 2 to 5 with the labels A1 to A4.
  static void atoms(int n) {
    for (int i = 1; i <= n; ++i) addatom(("A" + std::to_string(i)).c_str(), i, 0.1 * i, 0, 0, 0.5);
  }
  static void withtempfactors() {
    // A fatal assertion leaves just this helper, not the test that called it, so hastfac stays
    // unset if the allocation fails.
    ASSERT_EQ(nalelip(bc.natommax), 1);
    bc.hastfac = 1;
  }
  static void withvectors() { ASSERT_EQ(nalatvec(bc.natommax), 1); }
  // Three boundary forms with their own distances.
  static void threeforms() {
    // The forms are stored from index 0 with distances 1.5, 2.5 and 3.5, whereas bc.indivdst
    // numbers them from 1. Form f therefore has the overall distance 0.5 + f.
    bc.nformbnd = 3;
    const int hkl[3][3] = {{1, 0, 0}, {0, 1, 0}, {1, 1, 1}};
    for (int f = 0; f < 3; ++f) {
      std::memcpy(infm[1][f].hkl, hkl[f], sizeof hkl[f]);
      infm[1][f].dist = 1.5 + f;
    }
  }
  // Googletest builds a new fixture object for each test, so the recorded messages, bells and
  // queued answers do not carry over from one test to the next.
  ScopedScriptedUi ui;
};

using calctest::no;
using calctest::yes;

}  // namespace

TEST_F(AtomEditor, FirstAtomDefaultsAndLaterAtomsCopyTheOneBefore) {
  atoms(1);
  // Values that differ from the defaults go in first, so the checks below show that beginning an
  // added atom overwrites the record.
  std::strcpy(inat[0].label, "junk");
  inat[0].hachpat = 4;
  AtomEditState s = atomeditbegin(1, 1);
  EXPECT_TRUE(s.newunsaved);
  const _inat& a = inat[0];
  EXPECT_STREQ(a.label, "xxx");
  EXPECT_EQ(a.type, 1);
  EXPECT_DOUBLE_EQ(a.radius, 0.2);
  EXPECT_EQ(a.rimcol, static_cast<unsigned>(rgb2cref(0, 0, 0)));
  EXPECT_EQ(a.fillcol, static_cast<unsigned>(rgb2cref(255, 255, 255)));
  EXPECT_EQ(a.rimpat, 15);
  EXPECT_EQ(a.fillpat, 0);
  EXPECT_EQ(a.pen, 1);
  EXPECT_EQ(a.shubnikov, 1);
  EXPECT_DOUBLE_EQ(a.hachspace, 0.3);
  EXPECT_EQ(a.hachpat, 0);
  EXPECT_EQ(a.useshade, 0);
  EXPECT_EQ(atomedittitle(s), "Add Atom Number 1");

  atoms(4);  // atoms 2 to 5
  // Atom 4 gets its own colour and pen so that a copy can be told from the defaults. Atom 5 starts
  // with label A4 and x 0.4, and must end with atom 4's A3 and 0.3.
  inat[3].rimcol = static_cast<unsigned>(rgb2cref(10, 20, 30));
  inat[3].pen = 7;
  s = atomeditbegin(5, 1);
  EXPECT_STREQ(inat[4].label, inat[3].label);
  EXPECT_EQ(inat[4].rimcol, inat[3].rimcol);
  EXPECT_EQ(inat[4].pen, 7);
  EXPECT_DOUBLE_EQ(inat[4].xyz[0], inat[3].xyz[0]);
  EXPECT_EQ(atomedittitle(s), "Add Atom Number 5");
  // The second argument picks the mode: 0 opens an existing atom for revision, 1 treats it as
  // being added.
  EXPECT_EQ(atomedittitle(atomeditbegin(2, 0)), "Revise Atom Number 2");
}

TEST_F(AtomEditor, NewAtomsTakeVectorsTempFactorsAndIndividualValues) {
  atoms(2);
  withvectors();
  withtempfactors();
  // Nonzero values everywhere show which parts the first atom's defaults clear (components,
  // coefficients) and which they leave (length, factor type).
  atvec[0] = {{1, 2, 3}, 4};
  elip[0].coef[0] = 0.5;
  elip[0].tftype = 8;
  setatomdefault(1);
  EXPECT_DOUBLE_EQ(atvec[0].comp[1], 0);
  EXPECT_DOUBLE_EQ(atvec[0].length, 4);  // the length stays
  EXPECT_DOUBLE_EQ(elip[0].coef[0], 0);
  EXPECT_EQ(elip[0].tftype, 8);
  // The vector is written again because the defaults for atom 1 have just zeroed its components.
  // Atom 2 must then take over components and length together.
  atvec[0] = {{1, 2, 3}, 4};
  setatomdefault(2);
  EXPECT_DOUBLE_EQ(atvec[1].comp[2], 3);
  EXPECT_DOUBLE_EQ(atvec[1].length, 4);

  // Input atoms as the generated atoms with thermal motion on: a small sphere instead.
  bc.bndoption = Boundary::inputatoms;
  bc.tfacton = 1;
  // The coefficient must survive this time: with this boundary and thermal motion on, the defaults
  // go into eigen instead of coef.
  elip[0].coef[0] = 0.5;
  setatomdefault(1);
  EXPECT_DOUBLE_EQ(elip[0].coef[0], 0.5);
  // The first three numbers are the equal sizes along the axes, and the other nine are the rows of
  // an identity matrix.
  const double sphere[12] = {0.2, 0.2, 0.2, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 12; ++k) EXPECT_DOUBLE_EQ(elip[0].eigen[k], sphere[k]) << k;
}

TEST_F(AtomEditor, NewAtomsUnderFormsAndSliceGetTheOverallValues) {
  atoms(2);
  bc.indivdist = 1;
  threeforms();
  setatomdefault(2);
  // Atom 2 gets one distance per form, each taken from that form's overall value: 1.5, 2.5 and 3.5
  // for forms 1 to 3.
  for (int f = 1; f <= 3; ++f) EXPECT_DOUBLE_EQ(bc.indivdst[f][2], 0.5 + f) << f;

  // The slice: d-spacing 2, thickness 1, offset 0.25.
  bc.slicemode = 1;
  bc.bndoption = Boundary::slice;
  bc.nformbnd = 6;
  bc.sliced = 2;
  bc.slicethick = 1;
  bc.sliceoffset = 0.25;
  // Recognisable distances from 10 to 15 tell apart what comes from the forms and what the slice
  // replaces.
  for (int f = 0; f < 6; ++f) infm[1][f].dist = 10 + f;
  setatomdefault(2);
  EXPECT_DOUBLE_EQ(bc.slcoff[2], 0.25);
  // The first two distances belong to the two slice faces. In units of the d-spacing they lie 0.5
  // + 0.25 and 0.5 - 0.25 from the origin, and times 2 that gives 1.5 and 0.5. Forms 3 to 6 keep
  // their own distances, 12 to 15.
  EXPECT_DOUBLE_EQ(bc.indivdst[1][2], 1.5);
  EXPECT_DOUBLE_EQ(bc.indivdst[2][2], 0.5);
  EXPECT_DOUBLE_EQ(bc.indivdst[3][2], 12);
  EXPECT_DOUBLE_EQ(bc.indivdst[6][2], 15);
}

TEST_F(AtomEditor, AtomsPastTheIndividualTablesTouchNothingThere) {
  // The per-atom tables end at atom 60, so 61 is the first atom without a column of its own.
  atoms(61);
  bc.indivdist = 1;
  bc.slicemode = 1;
  bc.bndoption = Boundary::slice;
  bc.sliceoffset = 0.4;
  // Marker values in the last column would show a store for atom 61 that was wrongly held to atom
  // 60.
  bc.slcoff[60] = 0.125;
  bc.indivdst[6][60] = 7.5;
  setatomdefault(61);  // under the sanitizer a write past the tables fails here
  EXPECT_FALSE(hasindivcolumn(61));
  EXPECT_TRUE(hasindivcolumn(60));
  const AtomPages pages = atompages();
  AtomFields f = atomfieldsof(61, pages);
  EXPECT_DOUBLE_EQ(f.offset, 0.4);  // what it is drawn with
  f.offset = 0.9;
  // An edited offset does not count as a change here, since atom 61 has no slot that could take
  // it. Otherwise the editor would ask about a change it cannot store.
  EXPECT_FALSE(atomfieldsdiffer(61, f, pages));
  storeatomfields(61, f, pages);
  // The refusal comes before the question, so no message may have been shown.
  EXPECT_FALSE(resetoffset(61));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_DOUBLE_EQ(bc.slcoff[60], 0.125);
  EXPECT_DOUBLE_EQ(bc.indivdst[6][60], 7.5);
}

TEST_F(AtomEditor, PagesFollowTempFactorsBoundaryIndividualValuesAndVectors) {
  atoms(1);
  withtempfactors();
  withvectors();
  const struct {
    unsigned hastfac;
    int bndoption;
    unsigned indivdist;
    unsigned hasvectors;
    // Expected pages, in the order temperature factors, vector, central distances, slice offset.
    // The input-atoms row has factors but no page for them. With individual values on, a plain
    // slice gets the offset page, while slicemolecules gets the distances page.
    bool tf, vec, cd, sl;
  } cases[] = {
      {1, Boundary::unitcell, 0, 0, true, false, false, false},
      {1, Boundary::inputatoms, 0, 0, false, false, false, false},
      {0, Boundary::unitcell, 0, 1, false, true, false, false},
      {0, Boundary::slice, 1, 0, false, false, false, true},
      {0, Boundary::slice, 0, 0, false, false, false, false},
      {0, Boundary::slicemolecules, 1, 0, false, false, true, false},
      {0, Boundary::forms, 1, 0, false, false, true, false},
      {1, Boundary::sphere, 1, 1, true, true, true, false},
  };
  // The arrays were allocated once above, so the cases differ in nothing but the flags and the
  // boundary.
  for (const auto& c : cases) {
    bc.hastfac = c.hastfac;
    bc.bndoption = c.bndoption;
    bc.indivdist = c.indivdist;
    bc.hasvectors = c.hasvectors;
    const AtomPages p = atompages();
    const std::string where = "option " + std::to_string(c.bndoption);
    EXPECT_EQ(p.tfpage, c.tf) << where;
    EXPECT_EQ(p.vecpage, c.vec) << where;
    EXPECT_EQ(p.cdpage, c.cd) << where;
    EXPECT_EQ(p.slpage, c.sl) << where;
  }
}

TEST_F(AtomEditor, ChangeTestToleranceAndWhatCounts) {
  atoms(1);
  withvectors();
  withtempfactors();
  atvec[0] = {{1, 0, 0}, 2.0};
  elip[0].tftype = 6;
  elip[0].coef[0] = 1.25;
  bc.indivdist = 1;
  bc.bndoption = Boundary::slice;
  bc.slcoff[1] = 0.25;
  const AtomPages pages = atompages();
  // A snapshot that each case copies before its edit, so one edit cannot leak into the next.
  const AtomFields stored = atomfieldsof(1, pages);
  EXPECT_FALSE(atomfieldsdiffer(1, stored, pages));
  const struct {
    const char* what;
    // The lambdas capture nothing, which is what lets them convert to this plain function pointer.
    void (*edit)(AtomFields&);
    bool changed;
  } cases[] = {
      {"length by 0.0005", [](AtomFields& f) { f.veclen += 0.0005; }, false},
      {"length by 0.002", [](AtomFields& f) { f.veclen += 0.002; }, true},
      {"radius by 4e-6", [](AtomFields& f) { f.radius += 4e-6; }, false},
      {"radius by 1e-5", [](AtomFields& f) { f.radius += 1e-5; }, true},
      {"component by 0.0005", [](AtomFields& f) { f.vec[0] += 0.0005; }, true},
      {"type 6 to 10", [](AtomFields& f) { f.tftype = 10; }, true},
      {"offset raised", [](AtomFields& f) { f.offset = 0.3; }, true},
      {"offset lowered", [](AtomFields& f) { f.offset = 0.2; }, true},
      {"blue of the fill", [](AtomFields& f) { f.fill[2] = 1; }, true},
      {"Shubnikov", [](AtomFields& f) { f.shubnikov = !f.shubnikov; }, true},
      {"label", [](AtomFields& f) { f.label = "A1 "; }, true},
      {"hachure", [](AtomFields& f) { f.hachpat = 3; }, true},
  };
  for (const auto& c : cases) {
    AtomFields f = stored;
    c.edit(f);
    EXPECT_EQ(atomfieldsdiffer(1, f, pages), c.changed) << c.what;
  }
  // Another type keeps the number: nothing is converted.
  AtomFields f = stored;
  // Changing the type from 6 to 10 relabels the coefficient; 1.25 must come back as 1.25.
  f.tftype = 10;
  storeatomfields(1, f, pages);
  EXPECT_EQ(elip[0].tftype, 10);
  EXPECT_DOUBLE_EQ(elip[0].coef[0], 1.25);
}

TEST_F(AtomEditor, StoreCutsLabelsAndKeepsOddPatterns) {
  const struct {
    std::string typed, stored;
  } labels[] = {
      {"AB CD", "AB_CD"}, {"ABCDEFGH", "ABCDEFG"}, {"O1", "O1"}, {"", ""},
      {std::string(300, 'Q'), "QQQQQQQ"}, {"  a b  c", "__a_b__"},
  };
  // Blanks become underscores, leading ones too, and seven characters are kept. The last entry has
  // eight, so its final c is cut off.
  for (const auto& l : labels) EXPECT_EQ(storedlabel(l.typed), l.stored) << l.typed;

  atoms(1);
  const AtomPages pages = atompages();
  AtomFields f = atomfieldsof(1, pages);
  f.label = std::string(300, 'x');
  f.hachpat = 99;  // no radio button selects it: kept as it is
  f.rimpat = -3;
  f.rim[0] = 300;  // the dialog refuses it; the store still cannot overflow the packing
  storeatomfields(1, f, pages);
  EXPECT_STREQ(inat[0].label, "xxxxxxx");
  EXPECT_EQ(inat[0].hachpat, 99);
  EXPECT_EQ(inat[0].rimpat, -3);
  EXPECT_EQ(cref2rgb(inat[0].rimcol, 0), 255);
  // Red is held to 255. Unchecked, 300 is 256 + 44, and the extra 256 would spill into green, so
  // green must be what it was.
  EXPECT_EQ(cref2rgb(inat[0].rimcol, 1), f.rim[1]);
}

TEST_F(AtomEditor, LastAndNextStepAndAsk) {
  atoms(3);
  wxgen.sounds = 1;
  // The list selection counts from 0, so 1 stands for atom 2. Stepping has to keep it in line with
  // curatom.
  bc.listsel = 1;
  AtomEditState s = atomeditbegin(2, 0);
  AtomFields f = atomfieldsof(2, s.pages);
  int asked = 0;
  // Counts each question and answers yes, so a test can tell silence from an accepted change.
  const auto count = [&] { return ++asked, true; };
  EXPECT_FALSE(atomeditonlast(s));
  ASSERT_TRUE(atomeditlast(s, f, count));  // nothing changed: no question
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(s.curatom, 1);
  EXPECT_EQ(bc.listsel, 0);
  EXPECT_FALSE(atomeditlast(s, atomfieldsof(1, s.pages), count));  // on atom 1 nothing happens
  EXPECT_EQ(s.curatom, 1);

  f = atomfieldsof(1, s.pages);
  f.radius = 0.75;
  bc.atnewflag = 0;
  // Declining drops the edit but not the step, so the call still returns true and moves on to atom
  // 2.
  ASSERT_TRUE(atomeditnext(s, f, no));  // declined: not stored
  EXPECT_DOUBLE_EQ(inat[0].radius, 0.5);
  EXPECT_EQ(bc.atnewflag, 0);
  ASSERT_TRUE(atomeditnext(s, atomfieldsof(2, s.pages), count));
  EXPECT_EQ(s.curatom, 3);
  EXPECT_TRUE(atomeditonlast(s));
  f = atomfieldsof(3, s.pages);
  f.radius = 0.75;
  // Next on the last atom acts as New. The edit is stored before the new record is made, so atom 4
  // copies the radius 0.75 and not the old 0.5.
  ASSERT_TRUE(atomeditnext(s, f, yes));  // "New": stored, one more atom with the defaults
  EXPECT_DOUBLE_EQ(inat[2].radius, 0.75);
  EXPECT_EQ(bc.atnewflag, 1);
  EXPECT_EQ(bc.natom, 4);
  EXPECT_EQ(ui.bells, 1);
  EXPECT_EQ(s.curatom, 4);
  EXPECT_EQ(s.adding, 1);
  EXPECT_TRUE(s.newunsaved);
  EXPECT_DOUBLE_EQ(inat[3].radius, 0.75);  // a copy of atom 3
  EXPECT_EQ(atomedittitle(s), "Add Atom Number 4");

  // Back from the new atom, declined: it goes.
  asked = 0;
  // The fields are unchanged, yet the question comes, because the new atom is still unsaved.
  // Answering no removes it and takes adding back to 0.
  ASSERT_TRUE(atomeditlast(s, atomfieldsof(4, s.pages), [&] { return ++asked, false; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(bc.natom, 3);
  EXPECT_EQ(s.curatom, 3);
  EXPECT_EQ(s.adding, 0);
  EXPECT_FALSE(s.newunsaved);
  EXPECT_EQ(atomedittitle(s), "Revise Atom Number 3");

  // A new atom that is kept by Next: the declined one stays in the list.
  ASSERT_TRUE(atomeditnext(s, atomfieldsof(3, s.pages), no));
  // Unlike Last, Next keeps a declined new atom: atom 4 stays, atom 5 is added after it, and
  // adding reaches 2.
  ASSERT_TRUE(atomeditnext(s, atomfieldsof(4, s.pages), no));
  EXPECT_EQ(bc.natom, 5);
  EXPECT_EQ(s.adding, 2);
  EXPECT_EQ(atomedittitle(s), "Add Atom Number 5");
}

TEST_F(AtomEditor, OkStoresAlwaysButFlagsOnlyAChange) {
  atoms(2);
  AtomEditState s = atomeditbegin(2, 0);
  AtomFields f = atomfieldsof(2, s.pages);
  bc.atnewflag = 0;
  // These fields were just read from the atom, so storing them again must leave atnewflag at 0.
  // The flag is raised by the relabelling below.
  atomeditok(s, f);
  EXPECT_EQ(bc.atnewflag, 0);
  f.label = "AB CD";
  atomeditok(s, f);
  EXPECT_EQ(bc.atnewflag, 1);
  EXPECT_STREQ(inat[1].label, "AB_CD");
}

TEST_F(AtomEditor, ResetsAskAndWriteAtOnce) {
  atoms(2);
  threeforms();
  bc.indivdist = 1;
  // The value 9 differs from the overall distances 1.5 and 3.5, so both a refused and an accepted
  // reset can be seen.
  bc.indivdst[1][2] = 9;
  bc.indivdst[3][2] = 9;
  ui.answers = {MB_CANCEL};
  EXPECT_FALSE(resetdistances(2));
  EXPECT_EQ(ui.shown.back().text, "Do you want to set the central distances for this atom to the overall values?");
  EXPECT_EQ(ui.shown.back().caption, "");
  EXPECT_DOUBLE_EQ(bc.indivdst[1][2], 9);
  ui.answers = {MB_OK};
  // The reset writes straight into the tables without passing through an AtomFields copy, so the
  // values are there as soon as the call returns.
  EXPECT_TRUE(resetdistances(2));
  EXPECT_DOUBLE_EQ(bc.indivdst[1][2], 1.5);
  EXPECT_DOUBLE_EQ(bc.indivdst[3][2], 3.5);

  bc.sliceoffset = 0.3;
  bc.slcoff[2] = 0.7;
  ui.answers = {MB_OK};
  EXPECT_TRUE(resetoffset(2));
  EXPECT_EQ(ui.shown.back().text, "Do you want to set the slice offset for this atom to the overall value?");
  EXPECT_DOUBLE_EQ(bc.slcoff[2], 0.3);
}

TEST_F(AtomEditor, HeadingsRowLabelsAndHelpPages) {
  atoms(1);
  inat[0].xyz[1] = -0.25;
  EXPECT_EQ(atomheading(1), "    A1   0.1000  -0.2500   0.0000");
  threeforms();
  EXPECT_EQ(distancerowlabel(3), "    3        1     1     1        3.5000");
  EXPECT_EQ(distancerowlabel(4), "");  // three forms: rows 4 to 6 unlabelled
  // The middle index is not set and must read 0 after the reset in SetUp.
  bc.slicehkl[0] = 1;
  bc.slicehkl[2] = -2;
  EXPECT_EQ(sliceindicestext(), "    1     0    -2");
  const struct {
    const char *tab, *page;
  } pages[] = {
      {"Basic", "hidd_propat_basic.htm"},
      {"Temp. Factors", "hidd_propat_tfacs.htm"},
      {"Vector", "hidd_propat_vect.htm"},
      {"Central Distances", "hidd_propat_cent.htm"},
      {"Slice Offset", "hidd_propat_sloff.htm"},
      {"Other", ""},
  };
  for (const auto& p : pages) EXPECT_EQ(atomhelppage(p.tab), p.page) << p.tab;
}
