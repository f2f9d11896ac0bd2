// The shading, rims, line widths, background, unit-cell and ellipsoid dialogs without
// windows: what they load, what OK stores, the fading factor of the depth list and the
// vectors the unit-cell displacements dialog shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "display/cellstyle.h"
#include "display/ellipsoidstyle.h"
#include "display/linestyle.h"
#include "display/shadingstyle.h"
#include "render2d/depthsort.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace picturestyles {

class PictureStyles : public ::testing::Test {
 protected:
  // The order matters to derived fixtures: they call this first and put their own atoms and counts
  // in afterwards, on top of the reset records.
  void SetUp() override {
    delallpt();
    startup::resetrecords();
    initatoms();
  }
  // FadingFactor points gnatom, gnbond and gnang at arrays inside the fixture object. They are set
  // to null here, before delallpt runs and before those arrays go out of existence with the
  // fixture.
  void TearDown() override {
    gnatom = nullptr;
    gnbond = nullptr;
    gnang = nullptr;
    bc.ngnatom = bc.ngnbond = bc.ngnang = 0;
    sortlist().clear();
    bc.nsort = 0;
    delallpt();
  }
  // Lengths are stored in inches and multiplied by unitfac for display, so 0.002 shows as 0.00508.
  static void centimetres() {
    wxgen.unitcm = 1;
    wxgen.unitfac = 2.54;
  }
};

// ---- shading

TEST_F(PictureStyles, IlluminationVectorAsStored) {
  // A negative first component becomes 0 before the length is taken: (-2, 3, 4) turns into (0, 3,
  // 4), length 5, and is stored as (0, 0.6, 0.8). When the length is too small, the first
  // component is set to 1 and the other two stay as they are, with no scaling afterwards.
  const struct {
    double in[3];
    double out[3];
  } cases[] = {
      {{3, -1, 1}, {0.90453, -0.30151, 0.30151}},
      {{0, 0, 0}, {1, 0, 0}},
      {{-1, 0, 0}, {1, 0, 0}},  // no light from behind, then too short
      {{-2, 3, 4}, {0, 0.6, 0.8}},
      {{0.1, 0.1, 0.1}, {1, 0.1, 0.1}},  // too short: not of unit length
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in[0] << ", " << c.in[1] << ", " << c.in[2]);
    ShadingFields f = loadshading();
    for (int i = 0; i < 3; ++i) f.illum[i] = c.in[i];
    storeshading(f);
    for (int i = 0; i < 3; ++i) {
      // The expected values are rounded to five decimals, so the tolerance is half a unit of the
      // last one. The copy, in contrast, must match exactly.
      EXPECT_NEAR(bc.illumvec[i], c.out[i], 0.000005) << i;
      EXPECT_EQ(bc.illumcopy[i], bc.illumvec[i]) << i;
    }
  }
}

TEST_F(PictureStyles, ZonesAndHalfZones) {
  // Items 0, 1 and 2 stand for 8, 16 and 32 zones. A stored count between two choices opens as the
  // larger, as 12 does as 16, and counts outside the range open as the nearest end. OK writes the
  // item's count back, so 12 becomes 16 even when the user touched nothing.
  const struct {
    int stored;
    int item;
    int zones, half;  // after OK with the item untouched
  } cases[] = {
      {12, 1, 16, 8}, {0, 0, 8, 4},  {5, 0, 8, 4},     {8, 0, 8, 4},   {16, 1, 16, 8},
      {32, 2, 32, 16}, {1000, 2, 32, 16}, {-3, 0, 8, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    bc.nshadezones = c.stored;
    ShadingFields f = loadshading();
    EXPECT_EQ(f.zones, c.item);
    storeshading(f);
    EXPECT_EQ(bc.nshadezones, c.zones);
    EXPECT_EQ(bc.halfzones, c.half);
  }
}

TEST_F(PictureStyles, DarknessAngleAndTheRebuildOfTheTables) {
  // 180 itself is replaced by 179.99, but this is no upper limit of 179.99: an entered 179.995 is
  // stored unchanged.
  const struct {
    double entered, stored;
  } cases[] = {{180, 179.99}, {179.995, 179.995}, {0, 0}, {110, 110}};
  for (const auto& c : cases) {
    ShadingFields f = loadshading();
    f.darkangle = c.entered;
    // Set to 1 so that the 0 below can only come from storeshading, which clears it to have the
    // shading tables built again.
    bc.shadinit = 1;
    storeshading(f);
    EXPECT_DOUBLE_EQ(bc.darkangle, c.stored) << c.entered;
    EXPECT_EQ(bc.shadinit, 0);
  }
  // OK with nothing changed still rewrites the vector in normalised form.
  bc.illumvec[0] = 2;
  bc.illumvec[1] = 0;
  bc.illumvec[2] = 0;
  bc.shadinit = 1;
  storeshading(loadshading());
  EXPECT_DOUBLE_EQ(bc.illumvec[0], 1);
  EXPECT_DOUBLE_EQ(bc.illumcopy[0], 1);
  EXPECT_EQ(bc.shadinit, 0);
  // Stored values outside the checked ranges open as the nearest ones inside.
  bc.darkangle = 200;
  bc.darkest = -0.5;
  ShadingFields f = loadshading();
  // Loading admits 180 itself; only storing turns it into 179.99.
  EXPECT_DOUBLE_EQ(f.darkangle, 180);
  EXPECT_DOUBLE_EQ(f.darkest, 0);
}

// Depths of three atoms, one bond (atoms 1 and 2) and one angle triangle (atoms 1, 2, 3).
class FadingFactor : public PictureStyles {
 protected:
  // The base SetUp has to come first, since it resets the records that are filled here.
  void SetUp() override {
    PictureStyles::SetUp();
    const double depths[] = {2.5, 7.5, 4.0};
    for (int i = 0; i < 3; ++i) atoms[i].depth = depths[i];
    gnatom = atoms;
    bc.ngnatom = bc.gnatommax = 3;
    // A bond names its atoms counting from 1, an angle counting from 0. Both take the mean depth
    // of their atoms: the bond (2.5 + 7.5) / 2 = 5.0, the angle (2.5 + 7.5 + 4.0) / 3 = 14/3.
    bonds[0].at1 = 1;
    bonds[0].at2 = 2;
    gnbond = bonds;
    bc.ngnbond = bc.gnbondmax = 1;
    angles[0].atoms[0] = 0;
    angles[0].atoms[1] = 1;
    angles[0].atoms[2] = 2;
    gnang = angles;
    bc.ngnang = bc.gnangcap = 1;
  }
  // One list holds all kinds of item, told apart by the range of the code: atoms are plain numbers
  // from 1, bonds start after nsortat and angles after itembase. k counts from 1, so angle(0) is
  // no item.
  static int bond(int k) { return bc.nsortat + k; }
  static int angle(int k) { return bc.itembase + k; }
  _gnatom atoms[3] = {};
  _gnbond bonds[1] = {};
  _gnang angles[1] = {};
};

TEST_F(FadingFactor, FromTheEndsOfTheDepthList) {
  // The factor is 1 / (depth of the last item - depth of the first). Atoms 1 and 2 give 1 / (7.5 -
  // 2.5) = 0.2, whatever lies between them; the bond and atom 2 give 1 / (7.5 - 5.0) = 0.4. If
  // either end is no valid item, or there are fewer than two items, the factor is 0.
  const struct {
    const char* what;
    std::vector<int> list;
    double factor;
  } cases[] = {
      {"atoms 2.5 to 7.5", {1, 3, 2}, 0.2},
      {"a bond farthest: 5.0 to 7.5", {bond(1), 2}, 0.4},
      {"an angle farthest: 14/3 to 7.5", {angle(1), 2}, 1 / (7.5 - 14.0 / 3)},
      {"one item", {2}, 0},
      {"no list", {}, 0},
      {"an atom past the array", {1, 4}, 0},
      {"a bond past the array", {bond(2), 2}, 0},
      {"an angle past the array", {angle(2), 2}, 0},
      {"the angle code itself", {angle(0), 2}, 0},
      {"a code below 1", {0, 2}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sortlist() = c.list;
    bc.nsort = static_cast<int>(c.list.size());
    EXPECT_NEAR(completefading(), c.factor, 1e-12);
  }
}

TEST_F(FadingFactor, WithinTheToleranceAndCountsThatDisagree) {
  // A depth range of 0.0004 counts as flat and gives 0; dividing by it would give a factor of
  // 2500.
  atoms[1].depth = 2.5004;
  sortlist() = {1, 2};
  bc.nsort = 2;
  EXPECT_EQ(completefading(), 0);
  atoms[1].depth = 7.5;
  // A count beyond the list reads the list's own last entry.
  bc.nsort = 50;
  // Entry 50 does not exist, so the end is the list's last entry, atom 2 at 7.5, and the factor is
  // again 0.2.
  EXPECT_DOUBLE_EQ(completefading(), 0.2);
  // A count below it ends the list there.
  sortlist() = {1, 2, 3};
  // With a count of 2 the end is atom 2. Had the third entry been used, atom 3 at 4.0 would give 1
  // / 1.5 instead of 0.2.
  bc.nsort = 2;
  EXPECT_DOUBLE_EQ(completefading(), 0.2);
  bc.nsort = -1;
  EXPECT_EQ(completefading(), 0);
  // An atom of a bond that no longer exists.
  bonds[0].at2 = 9;
  // The bond itself is within its array, but its second atom, 9, is beyond the three there are, so
  // it has no depth and the factor is 0.
  sortlist() = {bond(1), 2};
  bc.nsort = 2;
  EXPECT_EQ(completefading(), 0);
  // Counts beyond the arrays' capacities.
  sortlist() = {1, 2};
  // The capacity decides, not the larger count: with room for 1 atom, atom 2 is out of reach
  // although the count claims 3000.
  bc.ngnatom = 3000;
  bc.gnatommax = 1;
  EXPECT_EQ(completefading(), 0);
}

// ---- rims, line widths, background

TEST_F(PictureStyles, RimsAsZeroOrOne) {
  // Any nonzero switch opens as on and is stored as 1, so the 7 is tidied by OK although the user
  // left that box alone.
  bc.atomrims = 7;
  bc.bondrims = 0;
  bc.polyedges = 1;
  RimFields f = loadrims();
  EXPECT_TRUE(f.atoms);
  EXPECT_FALSE(f.bonds);
  EXPECT_TRUE(f.replot);
  f.bonds = true;
  f.polys = false;
  storerims(f);
  EXPECT_EQ(bc.atomrims, 1u);
  EXPECT_EQ(bc.bondrims, 1u);
  EXPECT_EQ(bc.polyedges, 0u);
}

TEST_F(PictureStyles, LineWidthsInTheDisplayUnit) {
  bc.lwatom = 0.002;
  bc.lwbond = 0.01;
  bc.lwedge = 0.02;
  bc.lwpoly = 0.005;
  EXPECT_STREQ(linewidthheading(), "Line Widths (in.)");
  EXPECT_DOUBLE_EQ(loadlinewidths().atom, 0.002);
  centimetres();
  EXPECT_STREQ(linewidthheading(), "Line Widths (cm.)");
  LineWidthFields f = loadlinewidths();
  EXPECT_NEAR(f.atom, 0.00508, 1e-15);
  EXPECT_NEAR(f.poly, 0.0127, 1e-15);
  // Storing divides by the same factor: 0.254 / 2.54 = 0.1 in. The atom width, not edited, comes
  // back as 0.002 within rounding.
  f.bond = 0.254;
  f.atomon = true;
  f.bondon = false;
  f.polyon = true;
  // Changed after loading, so the 0 expected below shows that the dialog's own switch is stored
  // over whatever the record holds.
  bc.lwbondon = 5;
  storelinewidths(f);
  EXPECT_NEAR(bc.lwbond, 0.1, 1e-15);
  EXPECT_NEAR(bc.lwatom, 0.002, 1e-15);
  EXPECT_EQ(bc.lwatomon, 1u);
  EXPECT_EQ(bc.lwbondon, 0u);
  EXPECT_EQ(bc.lwpolyon, 1u);
}

TEST_F(PictureStyles, SetAllToZeroStoresAtOnce) {
  bc.lwatom = bc.lwbond = bc.lwedge = bc.lwpoly = 0.01;
  LineWidthFields f = loadlinewidths();
  f.atomon = true;
  // Both sides are set here, the record and the dialog's fields, without a call to
  // storelinewidths. A later OK therefore stores zeros again and not the old widths.
  zerolinewidths(f);
  for (double w : {bc.lwatom, bc.lwbond, bc.lwedge, bc.lwpoly, f.atom, f.bond, f.edge, f.poly}) EXPECT_EQ(w, 0);
  EXPECT_TRUE(f.atomon) << "the switches are the dialog's";
}

TEST_F(PictureStyles, BackgroundPacked) {
  // Red is the lowest byte, green the next and blue the third, so (12, 34, 56) packs to 12 + 34 *
  // 256 + 56 * 65536 = 3678732.
  const struct {
    int rgb[3];
    unsigned packed;
  } cases[] = {{{255, 0, 0}, 255}, {{0, 1, 0}, 256}, {{0, 0, 1}, 65536}, {{12, 34, 56}, 12 | 34 << 8 | 56 << 16}};
  for (const auto& c : cases) {
    BackgroundFields f;
    for (int k = 0; k < 3; ++k) f.rgb[k] = c.rgb[k];
    storebackground(f);
    EXPECT_EQ(wxgen.backcolor, c.packed);
    const BackgroundFields back = loadbackground();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(back.rgb[k], c.rgb[k]);
    EXPECT_TRUE(back.replot);
  }
}

// ---- unit cell

TEST_F(PictureStyles, CellFlagKeepsTheAxes) {
  // In axcell 1 stands for the axes and 2 for the cell, 3 for both. Ticking with 1 stored gives 3,
  // and unticking 3 gives back 1. The axes survive only from a stored 1 or 3: 7 opens as a shown
  // cell, yet unticking it leaves 0 and not 1.
  const struct {
    int axcell;
    bool shownatopening;
    bool ticked;
    int after;
  } cases[] = {
      {1, false, true, 3}, {3, true, false, 1}, {0, false, true, 2}, {2, true, false, 0},
      {3, true, true, 3},  {-4, false, true, 2}, {7, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axcell);
    bc.axcell = c.axcell;
    CellDisplayFields f = loadunitcell();
    EXPECT_EQ(f.shown, c.shownatopening);
    f.shown = c.ticked;
    // Cleared so that the store can be seen to set it, which it does even when the flag stays as
    // it was (3 to 3).
    bc.newextent = 0;
    storeunitcell(f);
    EXPECT_EQ(bc.axcell, c.after);
    EXPECT_EQ(bc.newextent, 1);
  }
}

TEST_F(PictureStyles, UnitCellFieldsRoundTrip) {
  // Values outside the choices open as the nearest choice: 20 as 15, 7 as 2, -1 as 0, 9 as 1.
  // Storing then writes the corrected value to the record.
  bc.ucpattern = 20;  // from a damaged file: the last pattern
  bc.ucshow = 7;
  bc.uc3dstyle = -1;
  bc.primdisp = 9;
  bc.uccol = 10 | 20 << 8 | 30 << 16;
  CellDisplayFields f = loadunitcell();
  EXPECT_EQ(f.pattern, 15);
  EXPECT_EQ(f.show, 2);
  EXPECT_EQ(f.style3d, 0);
  EXPECT_EQ(f.celltype, 1);
  EXPECT_EQ(f.edge[0], 10);
  EXPECT_EQ(f.edge[2], 30);
  f.face[1] = 255;
  f.opacity = 0.999;
  f.pen = -2;
  storeunitcell(f);
  EXPECT_EQ(bc.ucpattern, 15);
  EXPECT_EQ(bc.primdisp, 1u);
  // Component 1 is green, the second byte of the packed colour, so the mask leaves out red and
  // blue.
  EXPECT_EQ(bc.ucfacecol & 0xff00u, 0xff00u);
  EXPECT_DOUBLE_EQ(bc.ucopac, 0.999);
  EXPECT_EQ(bc.ucpen, -2);
}

TEST_F(PictureStyles, DisplacementVectorsOfTheDrawnCell) {
  // With primdisp 0 the rows are the cell's own axes whatever the lattice. With 1 they are the
  // primitive vectors of the centring: code 5 gives the face-centred set, 6 the body-centred one,
  // and codes without a set, such as 0 and 9, fall back to the axes. mdlattice replaces lattice
  // only while hasvib is set.
  const struct {
    unsigned primdisp;
    int lattice, mdlattice;
    unsigned hasvib;
    const char* rows[3];
  } cases[] = {
      {0, 5, 0, 0, {"Vector 1:    1.000    0.000    0.000", "Vector 2:    0.000    1.000    0.000",
                    "Vector 3:    0.000    0.000    1.000"}},
      {1, 5, 0, 0, {"Vector 1:    0.500    0.500    0.000", "Vector 2:    0.500    0.000    0.500",
                    "Vector 3:    0.000    0.500    0.500"}},
      // The vibration data's own centring while they are attached, as the drawing takes it.
      {1, 5, 6, 1, {"Vector 1:   -0.500    0.500    0.500", "Vector 2:    0.500   -0.500    0.500",
                    "Vector 3:    0.500    0.500   -0.500"}},
      {1, 5, 6, 0, {"Vector 1:    0.500    0.500    0.000", "Vector 2:    0.500    0.000    0.500",
                    "Vector 3:    0.000    0.500    0.500"}},
      {1, 0, 0, 0, {"Vector 1:    1.000    0.000    0.000", "Vector 2:    0.000    1.000    0.000",
                    "Vector 3:    0.000    0.000    1.000"}},
      {1, 9, 0, 0, {"Vector 1:    1.000    0.000    0.000", "Vector 2:    0.000    1.000    0.000",
                    "Vector 3:    0.000    0.000    1.000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.primdisp << " " << c.lattice << " " << c.mdlattice << " " << c.hasvib);
    bc.primdisp = c.primdisp;
    bc.lattice = c.lattice;
    bc.mdlattice = c.mdlattice;
    bc.hasvib = c.hasvib;
    // The text is compared in full, so the columns count as well: each number is 9 wide with three
    // decimals, and a minus sign takes the place of a blank.
    for (int row = 0; row < 3; ++row) EXPECT_EQ(ucdispvector(row), c.rows[row]);
  }
}

// ---- thermal ellipsoids

TEST_F(PictureStyles, EllipsoidFieldsAndUnits) {
  centimetres();
  bc.ortda0 = 0.1;
  bc.ortda1 = 0.2;
  bc.stripeson = 5;
  bc.ortdispopt = 4;
  OrtepFields f = loadortep();
  EXPECT_NEAR(f.a0, 0.254, 1e-15);
  EXPECT_NEAR(f.a1, 0.508, 1e-15);
  EXPECT_TRUE(f.stripes);
  EXPECT_EQ(f.dispopt, 4);
  // 0.254 cm goes back as 0.1 in. The stored 5 in stripeson comes back as 1, since the dialog
  // knows only on and off.
  f.a0 = 0.254;
  f.iso = true;
  f.bw = false;
  storeortep(f);
  EXPECT_NEAR(bc.ortda0, 0.1, 1e-15);
  EXPECT_EQ(bc.stripeson, 1);
  EXPECT_EQ(bc.isospheres, 1);
  EXPECT_EQ(bc.ortbw, 0);
  EXPECT_EQ(bc.ortdispopt, 4);
  // The round trip must not switch stripes on by itself: a stored 0 stays 0.
  bc.stripeson = 0;
  storeortep(loadortep());
  EXPECT_EQ(bc.stripeson, 0);
}

TEST_F(PictureStyles, EllipsoidValuesOutsideTheirRangesOpenAsTheNearest) {
  // Each value lies just outside or well outside its range, and loading moves it to the nearer
  // end: 9 planes to 4, -7 to -1, 101 dashes to 100. ellscal opens in the field scal2, where 0.5
  // is raised to 0.7.
  bc.ortnplane = 9;
  bc.ortndot = -7;
  bc.ortnbond = 6;
  bc.ortndash = 101;
  bc.ellscal = 0.5;
  bc.stripefac = 3;
  bc.ortdispopt = 9;
  const OrtepFields f = loadortep();
  EXPECT_EQ(f.nplane, 4);
  EXPECT_EQ(f.ndot, -1);
  EXPECT_EQ(f.nbond, 5);
  EXPECT_EQ(f.ndash, 100);
  EXPECT_DOUBLE_EQ(f.scal2, 0.7);
  EXPECT_DOUBLE_EQ(f.stripefac, 2.0);
  EXPECT_EQ(f.dispopt, 4);
  // The lower end of dispopt needs a second load, because the first one used the same record for
  // the upper end.
  bc.ortdispopt = -1;
  EXPECT_EQ(loadortep().dispopt, 0);
}

}  // namespace picturestyles
