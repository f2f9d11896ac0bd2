// Clearing the structure model, the plotting lists, the bounding forms and the d-spacing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/viewutil.h"

namespace {

// The records under test are globals, so each test starts from a cleared state and clears it
// again. TearDown also withdraws the plane-factor callback and the forced allocation failure,
// which clean() does not touch and which would otherwise reach the next test.
class ResetTest : public ::testing::Test {
 protected:
  void SetUp() override { clean(); }
  void TearDown() override {
    clean();
    sethklfactor(nullptr);
    failallocation(0);
  }
  // Frees the arrays first, then resets the structure. The counts are zeroed by hand because the
  // freeing functions leave them alone; a count left over a freed array could send a later loop
  // through a null pointer.
  static void clean() {
    delallpt();
    newcrys();
    bc.ngnatom = bc.ngnbond = bc.ngnang = bc.nbond = bc.npoly = bc.nbondel = 0;
  }
  static void cell(double a, double b, double c, double al, double be, double ga) {
    double v[6] = {a, b, c, al, be, ga};
    for (int i = 0; i < 3; ++i) {
      bc.cellabc[i] = v[i];
      bc.cellang[i] = v[i + 3];
    }
  }
  // n generated atoms with keys 1e9 x (i + 1), all plotted.
  static void atoms(int n) {
    ASSERT_EQ(nalgnatom(n), 1);
    // Zeroing the atoms leaves labeloff and movidx at 0, so a test sets just the flags it is
    // about.
    std::memset(gnatom, 0, sizeof(_gnatom) * n);
    for (int i = 0; i < n; ++i) {
      gnatom[i].key = 1e9 * (i + 1);
      gnatom[i].plotcode = 1;
    }
    bc.ngnatom = n;
  }
};

// These live at file scope because the callbacks take no argument through which to reach a test's
// own variables. Tests reset them before use.
int releasedInput = 0, releasedGenerated = 0;
std::vector<int> watch;
void recordWatch(int on) { watch.push_back(on); }
void releaseInput() { ++releasedInput; }
void releaseGenerated() { ++releasedGenerated; }

}  // namespace

// ---- freeing and the new structure

TEST_F(ResetTest, FreeFunctionsEmptyTheirArraysButKeepTheCounts) {
  ASSERT_EQ(nalinat(10), 1);
  ASSERT_EQ(nalatvec(10), 1);
  ASSERT_EQ(ialxad(0), 1);
  ASSERT_EQ(ialinbo(0), 1);
  bc.natom = 7;
  bc.nbond = 2;
  bc.hastfac = 1;
  atoms(5);
  ASSERT_EQ(nalgnbond(5), 1);
  // malgen returns the new block and updates the capacity passed to it; storing the pointer in
  // gnang is left to the caller.
  void* p = malgen(nullptr, sizeof(_gnang), bc.gnangcap, 20);
  ASSERT_TRUE(p);
  gnang = static_cast<_gnang*>(p);
  genlab = static_cast<_genlab*>(std::calloc(4, sizeof(_genlab)));
  mlabel.active = 1;
  releasewith(ReleaseWith::Input, releaseInput);
  releasewith(ReleaseWith::Input, releaseInput);  // once is enough
  releasewith(ReleaseWith::Generated, releaseGenerated);
  // Zeroed after registering, so the counts below come from the freeing calls alone: one each,
  // though releaseInput was registered twice.
  releasedInput = releasedGenerated = 0;

  // The three calls free in widening steps: delgen takes the generated arrays and leaves the
  // input, delinp takes the input atoms but not the input bonds, and delallpt takes those too.
  // Checking between the calls shows where each one stops.
  delgen();
  EXPECT_EQ(gnatom, nullptr);
  EXPECT_EQ(bc.gnxyz, nullptr);
  EXPECT_EQ(gnbond, nullptr);
  EXPECT_EQ(gnang, nullptr);
  EXPECT_EQ(bc.gnatommax, 0);
  EXPECT_EQ(bc.gnangcap, 0);
  EXPECT_EQ(bc.ngnatom, 5);  // counts are the caller's
  EXPECT_EQ(releasedGenerated, 1);
  EXPECT_NE(inat, nullptr);

  delinp();
  EXPECT_EQ(inat, nullptr);
  EXPECT_EQ(atvec, nullptr);
  EXPECT_EQ(genlab, nullptr);
  EXPECT_EQ(mlabel.active, 0);
  EXPECT_EQ(bc.xad, nullptr);
  EXPECT_EQ(bc.natommax, 0);
  EXPECT_EQ(bc.xadmax, 0);
  // The two flags fall with the arrays, while natom keeps its 7.
  EXPECT_EQ(bc.hasvectors, 0u);
  EXPECT_EQ(bc.hastfac, 0u);
  EXPECT_EQ(bc.natom, 7);
  EXPECT_EQ(releasedInput, 1);
  EXPECT_NE(inbo, nullptr);  // input bonds survive new input

  delallpt();
  EXPECT_EQ(inbo, nullptr);
  EXPECT_EQ(bc.nbondmax, 0);
}

TEST_F(ResetTest, NewcrysClearsTheStructureAndKeepsPreferences) {
  bc.natom = 12;
  bc.nsymop = 4;
  bc.bndoption = 3;
  bc.pickatoms[1] = 4;
  bc.axtype = 3;
  bc.dispformmode = 0;
  bc.celldisp[0] = -0.5;
  bc.nmovelist = 9;
  bc.bnddist = 7.5;  // a display preference
  std::strcpy(wxgen.title, "Quartz");
  wxgen.rescale = 3;
  // A real open file, so that newcrys has a stream to let go of; the pointer must be null
  // afterwards.
  wxgen.mdfp = std::tmpfile();
  wxgen.mdstate = 2;
  newcrys();
  EXPECT_EQ(bc.natom, 0);
  EXPECT_EQ(bc.nsymop, 0);
  EXPECT_EQ(bc.bndoption, 0);
  // Several defaults are not zero: -1 for a pick, 8 for axtype, 2 for dispformmode, 1 for the
  // fragment numbers and the rescale factor. Clearing the record to zero bytes would not be
  // enough.
  EXPECT_EQ(bc.pickatoms[1], -1);
  EXPECT_EQ(bc.axtype, 8);
  EXPECT_EQ(bc.dispformmode, 2);
  EXPECT_EQ(bc.celldisp[0], 0.0);
  EXPECT_EQ(bc.nmovelist, 0);
  EXPECT_EQ(bc.nfrag, 1);
  EXPECT_EQ(bc.curfrag, 1);
  EXPECT_EQ(bc.axscale, 0.5);
  EXPECT_STREQ(wxgen.title, "");
  EXPECT_EQ(wxgen.rescale, 1.0);
  EXPECT_EQ(wxgen.mdstate, 0);
  EXPECT_EQ(wxgen.mdfp, nullptr);
  EXPECT_EQ(bc.bnddist, 7.5);
}

TEST_F(ResetTest, BopoqueryAsksOnlyAboutWhatIsThere) {
  {
    // With neither bonds nor polyhedra there is no question. The block ends this scripted UI
    // before the next one is set up.
    ScopedScriptedUi sui;
    bopoquery();
    EXPECT_TRUE(sui.shown.empty());
  }
  ASSERT_EQ(ialinbo(0), 1);
  ASSERT_EQ(ialinpo(0), 1);
  bc.nbond = 2;
  bc.npoly = 1;
  ScopedScriptedUi sui;
  // Answers are used in the order of the questions: No keeps the two bonds and their array, Yes
  // frees the polyhedra and zeroes both count and capacity.
  sui.answers = {MB_NO, MB_YES};
  bopoquery();
  ASSERT_EQ(sui.shown.size(), 2u);
  EXPECT_EQ(sui.shown[0].text, "There are bonds present - do you want to delete them ?");
  EXPECT_EQ(sui.shown[0].caption, "");
  EXPECT_EQ(sui.shown[1].text, "There are polyhedra present - do you want to delete them ?");
  EXPECT_EQ(bc.nbond, 2);
  EXPECT_NE(inbo, nullptr);
  EXPECT_EQ(bc.npoly, 0);
  EXPECT_EQ(inpo, nullptr);
  EXPECT_EQ(bc.npolymax, 0);
}

// ---- nonplotlist

TEST_F(ResetTest, NonplotlistBeforeACalculationDoesNothing) {
  // No atoms have been generated here, so nonplotlist must return before it rebuilds anything;
  // otherwise the 3 would be replaced by a fresh count.
  bc.nxad = 3;
  bc.nmovelist = 1;
  movelist[0] = {0, 0, 0.0, 0.0, 0, 0, 0};
  nonplotlist();
  EXPECT_EQ(bc.nxad, 3);
  EXPECT_EQ(bc.nmovelist, 1);
}

TEST_F(ResetTest, NonplotlistKeepsHiddenAtomsAndLabelsByKey) {
  atoms(80);
  // A plotcode of -1 hides an atom. Sixty hidden atoms do not fit the 50 places allocated below,
  // which forces the list to grow while it is being filled.
  for (int i = 0; i < 60; ++i) gnatom[i].plotcode = -1;
  gnatom[70].labeloff = 1;
  ASSERT_EQ(ialxad(50), 1);
  ASSERT_EQ(bc.xadmax, 50);
  nonplotlist();
  EXPECT_EQ(bc.xadmax, 100);  // grown once
  EXPECT_EQ(bc.nxad, 60);
  // Entries are keys, not positions: the atom at index 59 has key 60e9, and the one at index 70
  // has 71e9.
  EXPECT_EQ(bc.xad[59], 60e9);
  EXPECT_EQ(bc.nxld, 1);
  EXPECT_EQ(bc.xld[0], 71e9);
}

TEST_F(ResetTest, NonplotlistRecordsBondAndAngleLabelsByTheirAtoms) {
  atoms(4);
  ASSERT_EQ(nalgnbond(30), 1);
  std::memset(gnbond, 0, sizeof(_gnbond) * 30);
  bc.ngnbond = 30;
  for (int i = 0; i < 30; ++i) {
    // Bonds number their atoms from 1. Bond 5 gets atoms 1 + 5 % 4 = 2 and 1 + 6 % 4 = 3, hence
    // the keys 2e9 and 3e9 below.
    gnbond[i].at1 = 1 + i % 4;
    gnbond[i].at2 = 1 + (i + 1) % 4;
    gnbond[i].labeloff = 1;  // 30 labels off: bondel grows twice by 20
  }
  void* p = malgen(nullptr, sizeof(_gnang), bc.gnangcap, 1);
  ASSERT_TRUE(p);
  gnang = static_cast<_gnang*>(p);
  bc.ngnang = 1;
  gnang[0].hidden = 1;
  // Angles number their atoms from 0, unlike bonds: 2, 0, 3 stand for the keys 3e9, 1e9 and 4e9,
  // kept in that order.
  gnang[0].atoms[0] = 2;
  gnang[0].atoms[1] = 0;
  gnang[0].atoms[2] = 3;
  nonplotlist();
  EXPECT_EQ(bc.nbondel, 30);
  EXPECT_EQ(bc.bondelcap, 40);
  EXPECT_EQ(bondel[5].key[0], 2e9);
  EXPECT_EQ(bondel[5].key[1], 3e9);
  EXPECT_EQ(bc.nangdel, 1);
  EXPECT_EQ(angdel[0].key[0], 3e9);
  EXPECT_EQ(angdel[0].key[1], 1e9);
  EXPECT_EQ(angdel[0].key[2], 4e9);
}

TEST_F(ResetTest, NonplotlistStopsWhenTheBondListCannotGrow) {
  atoms(2);
  ASSERT_EQ(nalgnbond(1), 1);
  std::memset(gnbond, 0, sizeof(_gnbond));
  gnbond[0] = {1.0, 1, 0, 1, 0, 1, 2, 0};
  bc.ngnbond = 1;
  // A marker: the angle step would replace this 5 by its own count, so finding it unchanged shows
  // that the function returned early.
  bc.nangdel = 5;
  ScopedScriptedUi sui;
  // Makes the next allocation fail, which is the one for the bond list, since no atom is hidden
  // here.
  failallocation(1);
  nonplotlist();
  EXPECT_TRUE(sui.sawText("Allocation of memory for bond label deletions failed"));
  EXPECT_EQ(bc.nbondel, 0);
  EXPECT_EQ(bc.nangdel, 5);  // the later steps did not run
}

TEST_F(ResetTest, NonplotlistDropsLabelsThatDidNotMove) {
  atoms(3);
  ASSERT_EQ(nalgnbond(2), 1);
  std::memset(gnbond, 0, sizeof(_gnbond) * 2);
  gnbond[1].at1 = 1;
  gnbond[1].at2 = 3;
  bc.ngnbond = 2;
  // Entry 1 (atom 0) did not really move; entries 2 (atom 2) and 3 (bond 1) did.
  movelist[0] = {0, 0, 0.0005, -0.0009, 0, 0, 0};
  // Exactly 0.001 in one direction is enough to keep an entry, while 0.0009 is not. The sign does
  // not matter, as the -0.02 of the next entry shows.
  movelist[1] = {2, 0, 0.001, 0.0, 0, 0, 0};
  // Items number the atoms first and the bonds after them: with 3 atoms, bond 1 is item 3 + 1 = 4.
  movelist[2] = {4, 0, 0.0, -0.02, 0, 0, 0};
  bc.nmovelist = 3;
  // movidx counts from 1, so that 0 can mean no entry. It must agree with the place in movelist,
  // and dropping an entry therefore means renumbering the later ones.
  gnatom[0].movidx = 1;
  gnatom[2].movidx = 2;
  gnbond[1].movidx = 3;
  nonplotlist();
  ASSERT_EQ(bc.nmovelist, 2);
  EXPECT_EQ(movelist[0].item, 2);
  EXPECT_EQ(movelist[0].kind, 0);
  EXPECT_EQ(movelist[0].key1, 3e9);
  EXPECT_EQ(movelist[1].item, 4);
  // Kind and keys are filled in from the item: an atom label gets kind 0 and one key, a bond label
  // kind 2 and the keys of both ends.
  EXPECT_EQ(movelist[1].kind, 2);
  EXPECT_EQ(movelist[1].key1, 1e9);
  EXPECT_EQ(movelist[1].key2, 3e9);
  EXPECT_EQ(gnatom[0].movidx, 0);
  // The later entries moved up, and their items point at their new places.
  EXPECT_EQ(gnatom[2].movidx, 1);
  EXPECT_EQ(gnbond[1].movidx, 2);
}

TEST_F(ResetTest, NonplotlistKeepsTheKeysOfALabelNotFoundAgain) {
  atoms(1);
  // Item -1 points at no generated atom or bond, so there is nothing to take new keys from and the
  // stored kind and keys have to survive.
  movelist[0] = {-1, 2, 0.5, 0.5, 7e9, 8e9, 0};
  bc.nmovelist = 1;
  nonplotlist();
  ASSERT_EQ(bc.nmovelist, 1);
  EXPECT_EQ(movelist[0].kind, 2);
  EXPECT_EQ(movelist[0].key1, 7e9);
  EXPECT_EQ(movelist[0].key2, 8e9);
}

// ---- setfopt

TEST_F(ResetTest, SetfoptRepairsZeroCellConstants) {
  // A zero edge or a zero angle gives a cell without volume. Edge a becomes 1 and alpha 90; the
  // other four constants stay.
  cell(0, 5, 5, 0, 90, 90);
  setfopt(1);
  const double expect[6] = {1, 5, 5, 90, 90, 90};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bc.cellabc[i], expect[i]);
    EXPECT_EQ(bc.cellang[i], expect[i + 3]);
  }
}

TEST_F(ResetTest, SetfoptUnitCellForms) {
  cell(4, 4, 4, 90, 90, 90);
  bc.bndoption = 1;
  bc.ucellsubopt = 0;
  setfopt(1);
  ASSERT_EQ(bc.nformbnd, 6);
  const int hkl[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (int f = 0; f < 6; ++f) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(infm[1][f].hkl[i], hkl[f][i]) << f;
    // The faces alternate negative, positive. With d = 4 they lie at 0.499 d = 1.996 and 0.5009 d
    // = 2.0036, so a point at exactly -1/2 falls outside and one at +1/2 inside.
    EXPECT_NEAR(infm[1][f].dist, f % 2 ? 2.0036 : 1.996, 1e-6) << f;
  }

  struct {
    int subopt;
    // Option 1 spans 0 to 1 cell, with 0.0001 added to keep points on the faces; option 3 spans -1
    // to 1; option 4 takes bnddist as it stands on both sides.
    double neg, pos;
  } rows[] = {{1, 0.0001, 4.0001}, {3, 4.0001, 4.0001}, {4, 7.5, 7.5}};
  bc.bnddist = 7.5;
  for (auto r : rows) {
    bc.ucellsubopt = r.subopt;
    setfopt(1);
    EXPECT_NEAR(infm[1][0].dist, r.neg, 1e-6) << r.subopt;
    EXPECT_NEAR(infm[1][1].dist, r.pos, 1e-6) << r.subopt;
  }

  // "0 to 1 plus bonds": the largest bond or polyhedron distance.
  ASSERT_EQ(ialinbo(0), 1);
  ASSERT_EQ(ialinpo(0), 1);
  bc.nbond = 2;
  inbo[0].dmax = 2.1;
  inbo[1].dmax = 3.2;
  bc.npoly = 1;
  inpo[0].dmax = 2.5;
  bc.ucellsubopt = 2;
  setfopt(1);
  // The largest of 2.1, 3.2 and 2.5, plus 0.0001. The negative faces lie at this distance and the
  // positive ones a cell further out, at 4 + 3.2001 = 7.2001.
  EXPECT_NEAR(bc.foptmax, 3.2001, 1e-12);
  EXPECT_NEAR(infm[1][0].dist, 3.2001, 1e-9);
  EXPECT_NEAR(infm[1][1].dist, 7.2001, 1e-6);
}

TEST_F(ResetTest, SetfoptPrimitiveCellDirections) {
  cell(5, 5, 5, 90, 90, 90);
  bc.bndoption = 1;
  bc.ucellsubopt = 1;
  struct {
    int celltype;
    int dirs[3][3];
  } rows[] = {
      {5, {{1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},  // F
      {6, {{1, 1, 0}, {1, 0, 1}, {0, 1, 1}}},       // I
      {7, {{1, 0, 1}, {0, -1, 1}, {-1, 1, 1}}},     // R
  };
  for (const auto& r : rows) {
    setfopt(r.celltype);
    ASSERT_EQ(bc.nformbnd, 6);
    for (int d = 0; d < 3; ++d)
      for (int i = 0; i < 3; ++i) {
        // Each direction fills two neighbouring forms, the reversed one first.
        EXPECT_EQ(infm[1][2 * d].hkl[i], -r.dirs[d][i]) << r.celltype;
        EXPECT_EQ(infm[1][2 * d + 1].hkl[i], r.dirs[d][i]) << r.celltype;
      }
  }
  // (1 -1 -1) of the F cell taken with the sign -1 is (-1 1 1): a negative form, at 0.0001;
  // R's (-1 1 1) with the sign -1 is (1 -1 -1): positive, at d + 0.0001.
  setfopt(5);
  EXPECT_NEAR(infm[1][0].dist, 0.0001, 1e-12);
  setfopt(7);
  double d = 0;
  dspace(1, -1, -1, d);
  EXPECT_NEAR(infm[1][4].dist, d + 0.0001, 1e-12);
}

TEST_F(ResetTest, SetfoptSliceForms) {
  cell(4, 4, 4, 90, 90, 90);
  bc.bndoption = 3;
  bc.slicehkl[0] = 1, bc.slicehkl[1] = 0, bc.slicehkl[2] = 0;
  bc.sliceuvw[0] = 0, bc.sliceuvw[1] = 0, bc.sliceuvw[2] = 1;
  bc.sliceoffset = 0.5;
  bc.slicethick = 1.0;
  bc.sliceheight = 10;
  bc.slicewidth = 6;
  bc.sliceabs = 0;
  watch.clear();
  {
    // Starts from the hooks in force and replaces just the busy-cursor one; the scope puts the old
    // set back after the call.
    UiHooks hooks = uihooks();
    hooks.setwatch = recordWatch;
    ScopedUiHooks windows(hooks);
    setfopt(1);
  }
  EXPECT_EQ(watch, (std::vector<int>{1, 0}));  // busy cursor around the spacing
  EXPECT_NEAR(bc.sliced, 4.0, 1e-9);
  EXPECT_EQ(bc.formdist2, 1.0);
  ASSERT_EQ(bc.nformbnd, 6);
  EXPECT_EQ(bc.facesymbnd, 2);
  // The height of 10 and the width of 6 are split evenly about the centre, giving 5 and 3 on
  // either side.
  struct {
    int hkl[3];
    double dist;
  } expect[6] = {{{1, 0, 0}, 2.0}, {{-1, 0, 0}, 2.0}, {{0, 0, 1}, 5},
                 {{0, 0, -1}, 5},  {{0, 1, 0}, 3},   {{0, -1, 0}, 3}};  // v x n = (0 1 0)
  for (int f = 0; f < 6; ++f) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(infm[1][f].hkl[i], expect[f].hkl[i]) << f;
    EXPECT_NEAR(infm[1][f].dist, expect[f].dist, 1e-9) << f;
  }

  // With systematic absences the spacing is divided by the plane's periodicity factor.
  bc.sliceabs = 1;
  setfopt(1);
  EXPECT_NEAR(bc.sliced, 4.0, 1e-9);  // no space-group library yet: factor 1
  // A factor of 2 halves the spacing from 4 to 2, and formdist2 records the factor used.
  sethklfactor([](int, int, int) { return 2; });
  setfopt(1);
  EXPECT_EQ(bc.formdist2, 2.0);
  EXPECT_NEAR(bc.sliced, 2.0, 1e-9);
  // A negative factor is not usable as a divisor and counts as 1.
  sethklfactor([](int, int, int) { return -1; });
  setfopt(1);
  EXPECT_EQ(bc.formdist2, 1.0);
}

// ---- dspace

// Expected spacings from cctbx (/usr/bin/python3):
//   from cctbx import uctbx; uctbx.unit_cell(cell).d(hkl)
// The program's degrad is 3.1415927 / 180, hence the tolerance.
TEST(Dspace, AgreesWithCctbx) {
  // Two rows can be checked by hand: cubic (1 1 0) is 4 / sqrt(2) = 2.828, hexagonal (1 0 0) is 3
  // * sqrt(3) / 2 = 2.598.
  struct Case {
    double cell[6];
    int hkl[3];
    double d;
  } cases[] = {
      {{4, 4, 4, 90, 90, 90}, {1, 0, 0}, 4.0},
      {{4, 4, 4, 90, 90, 90}, {1, 1, 0}, 2.8284271247461903},
      {{3, 3, 5, 90, 90, 120}, {1, 0, 0}, 2.5980762113533165},
      {{5.1, 6.2, 7.3, 81.5, 95.2, 103.7}, {1, 2, -3}, 1.614496622075259},
      {{5.1, 6.2, 7.3, 81.5, 95.2, 103.7}, {0, 1, 1}, 4.925437207520727},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 3; ++i) {
      bc.cellabc[i] = c.cell[i];
      bc.cellang[i] = c.cell[i + 3];
    }
    // Starting from -1, a value no spacing can have, shows that dspace really wrote its result.
    double d = -1;
    dspace(c.hkl[0], c.hkl[1], c.hkl[2], d);
    EXPECT_NEAR(d, c.d, 1e-6 * c.d) << c.hkl[0] << c.hkl[1] << c.hkl[2];
  }
  double d = -1;
  dspace(0, 0, 0, d);
  EXPECT_EQ(d, 0.0);  // no plane
}

// The reciprocal metric gives the spacings dspace gives, and it is the inverse of the cell's
// metric tensor (mettens), which is built from the edges and cosines alone.
TEST(Dspace, ReciprocalMetricIsTheInverseOfTheMetricTensor) {
  const double cells[][6] = {{4, 4, 4, 90, 90, 90}, {3, 3, 5, 90, 90, 120}, {5.1, 6.2, 7.3, 81.5, 95.2, 103.7},
                             {9.8, 4.1, 12.6, 90, 117.3, 90}};
  const int planes[][3] = {{1, 0, 0}, {0, 1, 1}, {1, 2, -3}, {-4, 1, 7}, {13, -11, 5}};
  for (const auto& c : cells) {
    for (int i = 0; i < 3; ++i) {
      bc.cellabc[i] = c[i];
      bc.cellang[i] = c[i + 3];
    }
    double g[3][3];
    reciprocalmetric(g);
    // Fills bc.metric from the cell constants, so it has to follow the loop that sets them.
    mettens();
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double p = 0;
        for (int k = 0; k < 3; ++k) p += g[i][k] * bc.metric[k][j];
        // The two take degrees to radians with factors 1e-9 apart.
        EXPECT_NEAR(p, i == j ? 1.0 : 0.0, 1e-7) << c[0] << " " << i << j;
      }
    for (const auto& x : planes) {
      double d = 0, q = 0;
      dspace(x[0], x[1], x[2], d);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) q += x[i] * g[i][j] * x[j];
      // 1/d² equals x·g·x. For the cubic cell and (0 1 1) both sides are 2/16 = 0.125.
      EXPECT_NEAR(1 / (d * d), q, 1e-13 * q) << c[0] << " " << x[0] << x[1] << x[2];
    }
  }
}
