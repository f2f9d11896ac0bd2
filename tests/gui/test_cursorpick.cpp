// The atom-at-cursor dialog without its window: its lines for rock salt, distances, angles
// and dihedrals against gemmi, the pick history, what OK writes back, the buttons' actions
// and the turn onto three picked atoms against numpy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "gui/cursorpick.h"
#include "strfile/openfile.h"
#include "tests/gui/pickscene.h"
#include "tests/strfile/strmodel.h"

namespace {

// The trailing slash lets the tests append a bare file name.
const std::string pickdata = std::string(ORVEX_TESTDATA_DIR) + "/pick/";

// The dialog works on global state (bc, gnatom, movelist and the pick history), so the structure
// and the history are cleared on both sides of a test. Without that, picks left by one test would
// give the first pick of the next one a distance line.
class AtomCursor : public ::testing::Test {
 protected:
  void SetUp() override {
    clearstructure();
    clearpickhistory();
  }
  void TearDown() override {
    clearstructure();
    clearpickhistory();
  }

  // Generated atoms of radius 0.5 at view points.
  static void scene(const std::vector<PickAtom>& atoms) { pickscene(atoms); }
  // One opening of the dialog on `atom`: its lines (and the history recorded).
  static GenatLines pick(int atom) { return genatlines(genatfields(atom)); }

  // Stands in for the message boxes: texts are recorded in ui.shown and replies are taken from
  // ui.answers. Once the queued replies are used up, a question counts as accepted, which the bond
  // and invert tests rely on.
  ScopedScriptedUi ui;
};

// Reads a table of reference values, one row per line, skipping empty lines and those starting
// with '#'. A file that can't be opened is reported without stopping and gives no rows, so callers
// assert the row count before using the data. Reading a line ends at the first text that is not a
// number, which leaves a short row.
std::vector<std::vector<double>> numbers(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::vector<std::vector<double>> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    std::vector<double> row;
    for (double v; s >> v;) row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

// ---- lines

// Rock salt as the example file holds it: the generated atom at fractional position f.
int naclatom(double a, double b, double c) {
  // The search goes back from view coordinates to fractions, so it does not depend on the order in
  // which atoms were generated. It gives the index from 0, or -1 if no atom lies within 1e-6 of f
  // on all three axes; callers must check for -1 before picking.
  for (int i = 0; i < bc.ngnatom; ++i) {
    const double v[3] = {bc.gnxyz[i][0], bc.gnxyz[i][1], bc.gnxyz[i][2]};
    double f[3];
    viewtofract(v, f);
    if (std::fabs(f[0] - a) < 1e-6 && std::fabs(f[1] - b) < 1e-6 && std::fabs(f[2] - c) < 1e-6) return i;
  }
  return -1;
}

TEST_F(AtomCursor, RockSaltDistanceThenAngleAmongThreePicks) {
  bc.calcquery = 0;
  ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
  const int na = naclatom(0, 0, 0), cl1 = naclatom(0.5, 0, 0), cl2 = naclatom(0, 0.5, 0);
  ASSERT_GE(na, 0);
  ASSERT_GE(cl1, 0);
  ASSERT_GE(cl2, 0);

  GenatLines l = pick(na);
  char expected[128];
  // Texts number atoms from 1 while the arrays count from 0, hence the + 1 here and in the lines
  // below.
  std::snprintf(expected, sizeof expected, "Generated atom number %d", na + 1);
  EXPECT_EQ(l.title, expected);
  std::snprintf(expected, sizeof expected, "%5d  Na1         1     11     1.020", na + 1);
  EXPECT_EQ(l.identity, expected);
  EXPECT_EQ(l.fract[0], "a:    0.0000");
  EXPECT_EQ(l.plottype, "Spherical");
  EXPECT_EQ(l.plotbox, "Plot atom and bonds");
  // The first pick: nothing to measure against, no Bond and no Align.
  EXPECT_EQ(l.distance, "");
  EXPECT_EQ(l.angle, "");
  EXPECT_EQ(l.dihedral, "");
  EXPECT_FALSE(l.bondshown);
  EXPECT_FALSE(l.alignshown);
  EXPECT_EQ(l.protein, "");
  EXPECT_FALSE(l.group);

  l = pick(cl1);
  // Na at 0 and Cl at 0.5 along a are half a cell edge apart: 0.5 * 5.64 = 2.82.
  std::snprintf(expected, sizeof expected, "Distance to last atom (no. %d):   2.8200 A", na + 1);
  EXPECT_EQ(l.distance, expected);
  EXPECT_EQ(l.fract[0], "a:    0.5000");
  EXPECT_EQ(l.angle, "");
  EXPECT_TRUE(l.bondshown);
  EXPECT_FALSE(l.alignshown);
  // Comparing squared lengths checks the vector to the last atom against the distance without
  // fixing its direction.
  EXPECT_NEAR(l.lastvector[0] * l.lastvector[0] + l.lastvector[1] * l.lastvector[1] +
                  l.lastvector[2] * l.lastvector[2],
              2.82 * 2.82, 1e-9);

  l = pick(cl2);
  // The distance runs from the newest pick to the one before it, not to Na: the two Cl atoms are
  // 2.82 * sqrt(2) = 3.9881 apart.
  std::snprintf(expected, sizeof expected, "Distance to last atom (no. %d):   3.9881 A", cl1 + 1);
  EXPECT_EQ(l.distance, expected);
  // The vertex is the middle pick, cl1. Na, cl1 and cl2 form a triangle with a right angle at Na
  // and two equal legs, so the angle at cl1 is 45 degrees.
  std::snprintf(expected, sizeof expected, "Angle among last three atoms (%d-%d-%d):   45.00", cl2 + 1, cl1 + 1,
                na + 1);
  EXPECT_EQ(l.angle, expected);
  EXPECT_TRUE(l.alignshown);
  EXPECT_EQ(l.dihedral, "");
  // The history holds indexes from 0 with the newest pick first.
  EXPECT_EQ(bc.pickatoms[0], cl2);
  EXPECT_EQ(bc.pickatoms[1], cl1);
  EXPECT_EQ(bc.pickatoms[2], na);
  // sinang2 keeps the sine of the angle just measured, here sin 45 = sqrt(0.5).
  EXPECT_NEAR(sinang2, std::sqrt(0.5), 1e-7);  // the cell matrix of the file has 6 digits
}

TEST_F(AtomCursor, DihedralsEqualGemmiWithTheirSign) {
  const auto rows = numbers(pickdata + "dihedrals.txt");
  // A row holds 13 numbers: four points of three coordinates, p0 to p3, then the expected dihedral
  // in degrees.
  ASSERT_EQ(rows.size(), 20u);
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 13u);
    // Both are cleared per row, since picks left from the row before would already complete a set
    // of four and the first three picks would show a dihedral.
    clearstructure();
    clearpickhistory();
    // Picked oldest first: p3, p2, p1, then p0.
    scene({{r[9], r[10], r[11]}, {r[6], r[7], r[8]}, {r[3], r[4], r[5]}, {r[0], r[1], r[2]}});
    for (int a = 0; a < 3; ++a) EXPECT_EQ(pick(a).dihedral, "");
    const std::string line = pick(3).dihedral;
    const std::string head = "Dihedral angle involving last four atoms (4-3-2-1): ";
    ASSERT_EQ(line.substr(0, head.size()), head);
    // The angle is compared as printed, so the tolerance is half a unit of the second decimal,
    // with 1e-9 more for rounding in the comparison itself. The sign counts too: +60 against -60
    // fails.
    EXPECT_NEAR(std::stod(line.substr(head.size())), r[12], 0.005 + 1e-9) << line;
  }
}

TEST_F(AtomCursor, HistoryEdgeCases) {
  // Atoms 1 to 3 in a line, 4 off it.
  scene({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 2, 1}});
  struct Case {
    std::vector<int> picks;  // atoms from 0, in order
    bool distance, angle;
    std::string dihedral;  // of the last pick
  };
  // In {0, 1, 1, 2} the last distance, 2 to 1, is 1, but the leg before it, 1 to 1, has no length,
  // so there is no angle. Adding 3 gives two real legs, 3-2 and 2-1, and an angle of 90 degrees,
  // while the dihedral would still need the empty leg and stays blank. "undefined" is different:
  // all the legs have a length, but three of the atoms define no plane.
  const Case cases[] = {
      // The same atom twice: a zero distance, so no angle next, and no dihedral for two more.
      {{0, 1, 1}, false, false, ""},
      {{0, 1, 1, 2}, true, false, ""},
      {{0, 1, 1, 2, 3}, true, true, ""},
      // Three picks in a line leave the dihedral undefined.
      {{0, 1, 2, 3}, true, true, "Dihedral angle involving last four atoms (4-3-2-1): undefined"},
      {{3, 2, 1, 0}, true, true, "Dihedral angle involving last four atoms (1-2-3-4): undefined"},
  };
  for (const Case& c : cases) {
    clearpickhistory();
    GenatLines l;
    for (int a : c.picks) l = pick(a);
    SCOPED_TRACE(c.picks.size());
    EXPECT_EQ(!l.distance.empty(), c.distance);
    EXPECT_EQ(!l.angle.empty(), c.angle);
    EXPECT_EQ(l.dihedral, c.dihedral);
  }
}

TEST_F(AtomCursor, TurningTheViewBetweenPicksKeepsTheMeasures) {
  scene({{0, 0, 0}, {0, 1.5, 0}});
  pick(0);
  // A quarter turn about z moves both atoms: the distance stays 1.5.
  for (int i = 0; i < 2; ++i) {
    // Both coordinates are read before either is written, as each new value needs the other old
    // one. The atoms go to (0, 3) and (-1.5, 3), still 1.5 apart. Measuring from the place where
    // atom 1 was picked, (0, 0), would give sqrt(1.5 * 1.5 + 3 * 3) = 3.3541, so the history must
    // be measured with current coordinates.
    const double x = bc.gnxyz[i][0], y = bc.gnxyz[i][1];
    bc.gnxyz[i][0] = -y;
    bc.gnxyz[i][1] = x + 3;
  }
  EXPECT_EQ(pick(1).distance, "Distance to last atom (no. 1):   1.5000 A");
}

TEST_F(AtomCursor, PlotTypesAndGroups) {
  // The fifth value of an atom is its plot code: the magnitude selects the plot type and a
  // negative sign means not plotted.
  scene({{0, 0, 0, 0.5, 1},
         {0, 1, 0, 0.5, -2},
         {0, 2, 0, 0.5, 3},
         {0, 3, 0, 0.5, 4},
         {0, 4, 0, 0.5, 5},
         {0, 5, 0, 0.5, 0},
         {0, 6, 0, 0.5, 4}});
  gnatom[6].inatno = bc.natom + 1;  // a vector end point
  struct Case {
    int atom;
    int ligandsph, polyatsph;
    const char *name, *chooser, *box;
    bool atomlabel;
  };
  // Code -2 still reads "Poly central", so hiding does not change the type name. Atoms 3 and 6
  // both have code 4, but 6 is named a vector because its input number exceeds bc.natom. ligandsph
  // and polyatsph change the box text alone, for ligands and incomplete polyhedra respectively.
  const Case cases[] = {
      {0, 0, 0, "Spherical", "Spherical", "Plot atom and bonds", true},
      {1, 0, 0, "Poly central", "Poly central", "Plot polyhedron", true},
      {2, 0, 0, "Poly ligand", "Poly ligand", "Plot bonds", true},
      {2, 1, 0, "Poly ligand", "Poly ligand", "Plot atom and bonds", true},
      {3, 0, 0, "Wire-frame", "Wire-frame", "Plot bonds", true},
      {4, 0, 0, "Incomplete poly", "Incomp. poly", "Plot bonds", true},
      {4, 0, 1, "Incomplete poly", "Incomp. poly", "Plot atom and bonds", true},
      {5, 0, 0, "No-plot poly", "No-plot poly", "", true},
      {6, 0, 0, "Vector (dummy)", "Vector (dummy)", "", false},
  };
  for (const Case& c : cases) {
    bc.ligandsph = c.ligandsph;
    bc.polyatsph = c.polyatsph;
    const GenatLines l = pick(c.atom);
    EXPECT_EQ(l.plottype, c.name) << c.atom;
    EXPECT_EQ(l.plotbox, c.box) << c.atom;
    EXPECT_EQ(l.atomlabelshown, c.atomlabel) << c.atom;
    EXPECT_EQ(plottypename(c.atom, true), std::string(c.chooser)) << c.atom;
  }
  EXPECT_EQ(chooserline(0), "    1 X1        1     6    0.500  Spherical         ");

  // Molecules: the group, its line and its buttons.
  clearpickhistory();
  // Atoms 0 to 2 go to molecule 1, atoms 3 and 4 to molecule 2, and 5 and 6 to none, which is
  // molec 0.
  for (int i = 0; i < 7; ++i) gnatom[i].molec = i < 3 ? 1 : i < 5 ? 2 : 0;
  bc.nmolec = 2;
  bc.hlgroup = -1;
  // Atom 1 has plot code -2, so it is hidden and the button offers "Show".
  GenatLines l = pick(1);
  EXPECT_TRUE(l.group);
  EXPECT_EQ(l.groupbox, "Molecules");
  EXPECT_EQ(l.groupline, "Molecule number 1");
  EXPECT_EQ(l.hidebutton, "Show");
  EXPECT_TRUE(l.highlightshown && l.unhighlightshown && l.hideshown);
  EXPECT_FALSE(l.deleteshown || l.findshown);
  l = pick(5);
  EXPECT_EQ(l.groupline, "Atom not in molecule");
  EXPECT_EQ(l.hidebutton, "Show");
  EXPECT_FALSE(l.highlightshown || l.unhighlightshown || l.hideshown);
  EXPECT_TRUE(l.findshown);
  // With a group highlighted, the button to remove the highlight is there even for an atom outside
  // any molecule.
  bc.hlgroup = 1;
  EXPECT_TRUE(pick(5).unhighlightshown);
  // Fragments of atoms given as generated atoms.
  bc.bndoption = Boundary::inputatoms;
  bc.nfrag = 2;
  ASSERT_TRUE(growblock(frag, bc.fragcap, 2));
  // Half the unit matrix makes the conversion easy to follow: atom 3 has y = 3 in the view, so its
  // b line must read 1.5.
  for (int f = 0; f < 2; ++f)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) frag[f].mat2[i][j] = (i == j) * 0.5;
  bc.ingensys = 0;
  l = pick(3);
  EXPECT_EQ(l.groupbox, "Fragments");
  EXPECT_EQ(l.groupline, "Fragment 2");
  EXPECT_TRUE(l.deleteshown && l.editinputshown);
  EXPECT_EQ(l.fract[1], "b:    1.5000");  // the first fragment's matrix
  // With one fragment left, the group box turns to molecules within it, and molec 0 again means
  // that the atom is in none.
  bc.nfrag = 1;
  gnatom[3].molec = 0;
  l = pick(3);
  EXPECT_EQ(l.groupbox, "Molecules in single fragment");
  EXPECT_EQ(l.groupline, "Atom not in molecule");
}

TEST_F(AtomCursor, ProteinLineAndButtons) {
  scene({{0, 0, 0}});
  EXPECT_EQ(pick(0).protbutton, "");
  bc.dispmode = ModelMode::ellipsoids;
  EXPECT_EQ(pick(0).protbutton, "Ellipsoid");
  EXPECT_FALSE(pick(0).invertshown);
  bc.hasvectors = 1;
  EXPECT_TRUE(pick(0).invertshown);

  pdb.present = 1;
  // The scene is built again after pdb.present is set, and pdbat must exist before the residue
  // data can be written to it.
  scene({{0, 0, 0}});
  ASSERT_NE(pdbat, nullptr);
  pdbat[0] = {{'H', 'O', 'H'}, 12, 2, 345, 'B', 0, 0};
  const GenatLines l = pick(0);
  EXPECT_EQ(l.protbutton, "Protein");
  EXPECT_EQ(l.protein, "Protein - HETATM   PDB no.: 345   Residue name: HOH  sequence: 12  Chain: B  ");
}

// ---- write-back

TEST_F(AtomCursor, OkWritesPlotCodeLabelsAndCoordinates) {
  scene({{0, 0, 0}, {0, 1, 0}, {0, 2, 0, 0.5, -4}, {0, 3, 0, 0.5, 0}});
  struct Case {
    int atom;
    bool plot;
    int code;  // afterwards
    bool changed;
  };
  // The cases run in order on one scene: atom 0 is hidden (1 to -1) and then shown again (-1 to
  // 1). Code 0 has no sign to turn, so atom 3 stays at 0 and counts as unchanged although plot is
  // asked for.
  const Case cases[] = {{0, false, -1, true}, {0, true, 1, true}, {1, true, 1, false},
                        {2, true, 4, true},   {3, true, 0, false}};
  for (const Case& c : cases) {
    // Both are reset per case so that a 1 afterwards comes from this OK. For atom 1 the label and
    // the x coordinate change but the plot code does not, and both stay 0.
    bc.pickcount = bc.newextent = 0;
    GenatFields f = genatfields(c.atom);
    f.plot = c.plot;
    f.atomlabel = false;
    f.x = 7;
    f.replot = c.atom != 1;
    // The result follows f.replot, which is off for atom 1 alone.
    EXPECT_EQ(genatok(f), c.atom != 1);
    EXPECT_EQ(gnatom[c.atom].plotcode, c.code) << c.atom;
    EXPECT_EQ(bc.pickcount, c.changed ? 1 : 0) << c.atom;
    EXPECT_EQ(bc.newextent, c.changed ? 1 : 0) << c.atom;
    EXPECT_EQ(gnatom[c.atom].labeloff, 1);
    EXPECT_EQ(bc.gnxyz[c.atom][0], 7);
  }
}

TEST_F(AtomCursor, OkMovedLabels) {
  scene({{0, 0, 0}, {0, 1, 0}});
  // Zero displacement: no record.
  GenatFields f = genatfields(0);
  EXPECT_EQ(f.labeldx, 0);
  (void)genatok(f);
  EXPECT_EQ(bc.nmovelist, 0);
  // A real one: a record for atom 0, found again at the next opening.
  f.labeldx = 0.4;
  f.labeldy = -0.2;
  (void)genatok(f);
  ASSERT_EQ(bc.nmovelist, 1);
  EXPECT_EQ(movelist[0].item, 0);
  EXPECT_EQ(movelist[0].kind, 0);
  // movidx counts from 1, so 1 refers to movelist[0]. With this link in place the next OK
  // overwrites the record instead of adding a second one, and nmovelist stays at 1.
  gnatom[0].movidx = 1;
  f = genatfields(0);
  EXPECT_EQ(f.movedentry, 1);
  EXPECT_DOUBLE_EQ(f.labeldy, -0.2);
  f.labeldx = 1.0;
  (void)genatok(f);
  EXPECT_EQ(bc.nmovelist, 1);
  EXPECT_DOUBLE_EQ(movelist[0].dx, 1.0);
  // A full list refuses the new record with the limit message; the rest is written.
  bc.nmovelist = MOVELISTMAX;
  // The filler items start at 1 + 5 = 6, beyond the two atoms of the scene, so atom 1 finds no
  // record of its own and has to ask for a new one.
  for (int k = 1; k < MOVELISTMAX; ++k) movelist[k] = {k + 5, 0, 1, 1, 0, 0, 0};
  f = genatfields(1);
  f.labeldx = 0.5;
  f.atomlabel = false;
  EXPECT_TRUE(genatok(f));
  EXPECT_EQ(bc.nmovelist, MOVELISTMAX);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Limit reached for moved labels - 200");
  EXPECT_EQ(gnatom[1].labeloff, 1);
}

TEST_F(AtomCursor, OkBondAndAngleLabels) {
  scene({{0, 0, 0}, {0, 1, 0}, {0, 1, 1}});
  ASSERT_TRUE(growblock(gnbond, bc.gnbondmax, 2));
  ASSERT_TRUE(growblock(gnang, bc.gnangcap, 2));
  bc.ngnbond = 1;
  gnbond[0] = _gnbond{};
  // Bond ends count from 1 and angle atoms from 0: 3 and 2 here are the atoms picked as 2 and 1.
  // In the angle below, the middle pick, 1, stands first.
  gnbond[0].at1 = 3;
  gnbond[0].at2 = 2;
  bc.ngnang = 1;
  gnang[0] = _gnang{};
  gnang[0].atoms[0] = 1;
  gnang[0].atoms[1] = 0;
  gnang[0].atoms[2] = 2;
  bndlet.show = anglet.show = 1;
  // These picks must come before the fields of atom 2 are fetched, because the bond and angle
  // entries are looked up from the atom and the picks before it.
  pick(0);
  pick(1);
  GenatFields f = genatfields(2);
  EXPECT_EQ(f.bondentry, 0);
  EXPECT_EQ(f.angleentry, 0);
  EXPECT_TRUE(genatlines(f).anglelabelshown);
  f.bondlabel = f.anglelabel = false;
  (void)genatok(f);
  EXPECT_EQ(gnbond[0].labeloff, 1);
  EXPECT_EQ(gnang[0].hidden, 1);
  // Without the lettering shown, no entries.
  bndlet.show = anglet.show = 0;
  f = genatfields(2);
  EXPECT_EQ(f.bondentry, -1);
  EXPECT_EQ(f.angleentry, -1);
}

// Two polyhedra around atoms 1 and 2 that share ligand 5 (packed list, positions from 1).
TEST_F(AtomCursor, OkOnAPolyhedronCentreHidesItsUnsharedLigands) {
  scene({{0, 0, 0, 0.5, 2},
         {0, 1, 0, 0.5, 2},
         {0, 2, 0, 0.5, 3},
         {0, 3, 0, 0.5, 3},
         {0, 4, 0, 0.5, 3},
         {0, 5, 0, 0.5, 3},
         {0, 6, 0, 0.5, 3}});
  // The list needs its storage before the copy below; the two records take 12 integers each, which
  // makes npolyat 24.
  ASSERT_EQ(nalinpol(64), 1);
  const int packed[] = {13, 2, 1, 1, 3, 4, 1, 2, 4, 5, 1, 0,  //
                        25, 2, 2, 1, 5, 6, 1, 2, 6, 7, 2, 0};
  std::copy(std::begin(packed), std::end(packed), bc.gnpoly);
  bc.ngnpoly = 2;
  bc.npolyat = 24;
  // nligof is the number of polyhedra a ligand belongs to. OK on a centre hides ligands with a
  // count of 1, so atom 5, with a count of 2, stays for the other polyhedron.
  for (int a : {3, 4, 6, 7}) gnatom[a - 1].nligof = 1;
  gnatom[4].nligof = 2;
  GenatFields f = genatfields(0);
  EXPECT_EQ(genatlines(f).plotbox, "Plot polyhedron");
  f.plot = false;
  (void)genatok(f);
  EXPECT_EQ(gnatom[0].plotcode, -2);
  EXPECT_EQ(gnatom[2].plotcode, -3);
  EXPECT_EQ(gnatom[3].plotcode, -3);
  EXPECT_EQ(gnatom[4].plotcode, 3);  // shared with the second polyhedron
  EXPECT_EQ(gnatom[5].plotcode, 3);
  // Showing the centre again must also bring back the ligands that were hidden with it: 3 went to
  // -3 and returns to 3.
  f.plot = true;
  (void)genatok(f);
  EXPECT_EQ(gnatom[0].plotcode, 2);
  EXPECT_EQ(gnatom[2].plotcode, 3);
}

// ---- buttons

TEST_F(AtomCursor, HideShowTurnsTheWholeMolecule) {
  // The sixth value is the molecule. The picked atom decides the direction for all of its
  // molecule: atom 0 is visible, so molecule 1 is hidden and the result is false. Atom 1 is then
  // at -3, so the second call shows the molecule. Code 0 and the atom of molecule 2 stay as they
  // are.
  scene({{0, 0, 0, 0.5, 1, 1}, {0, 1, 0, 0.5, -3, 1}, {0, 2, 0, 0.5, 0, 1}, {0, 3, 0, 0.5, 1, 2}});
  EXPECT_FALSE(genathideshow(0));
  EXPECT_EQ(gnatom[0].plotcode, -1);
  EXPECT_EQ(gnatom[1].plotcode, -3);
  EXPECT_EQ(gnatom[2].plotcode, 0);
  EXPECT_EQ(gnatom[3].plotcode, 1);
  EXPECT_TRUE(genathideshow(1));
  EXPECT_EQ(gnatom[0].plotcode, 1);
  EXPECT_EQ(gnatom[1].plotcode, 3);
  EXPECT_EQ(gnatom[2].plotcode, 0);
}

TEST_F(AtomCursor, BondAddsAWhiteLineFromTheLastPick) {
  scene({{1, 0, 0}, {0, 2, 0}});
  // The line is stored in converted coordinates, from the last pick to this atom: x = 1 becomes
  // 0.5 in p1 and y = 2 becomes 1.0 in p2.
  for (int i = 0; i < 3; ++i) bc.carttox[i][i] = 0.5;
  EXPECT_FALSE(genatline(0));  // no earlier pick
  pick(0);
  pick(1);
  // The one queued reply refuses the first question, and nothing may be added then. The second
  // call finds no reply queued and goes through.
  ui.answers = {MB_CANCEL};
  EXPECT_FALSE(genatline(1));
  EXPECT_EQ(bc.ncylgen, 0);
  EXPECT_TRUE(genatline(1));
  ASSERT_EQ(bc.ncylgen, 1);
  EXPECT_EQ(ui.shown.back().text, "Make a 'bond' (general line) between this atom and the last atom?");
  EXPECT_EQ(ui.shown.back().caption, "");
  const _cylgen& c = cylgen[0];
  EXPECT_DOUBLE_EQ(c.p1[0], 0.5);
  EXPECT_DOUBLE_EQ(c.p2[1], 1.0);
  EXPECT_EQ(c.color, 0xFFFFFFu);
  EXPECT_EQ(c.bwpat, 8);
  EXPECT_EQ(c.ends, 0);
  // The radius comes from a float constant, and 0.04f widened to double is not equal to 0.04, so
  // the expected value takes the same route.
  EXPECT_EQ(c.radius, static_cast<double>(0.04f));
  // The same atom again: no line.
  pick(1);
  EXPECT_FALSE(genatline(1));
}

TEST_F(AtomCursor, InvertVectorAsksThenNegates) {
  scene({{0, 0, 0}});
  ASSERT_EQ(ialatvec(0), 1);
  atvec[0].comp[0] = 1;
  atvec[0].comp[2] = -2;
  ui.answers = {MB_CANCEL};
  genatinvert(0);
  EXPECT_EQ(atvec[0].comp[0], 1);
  genatinvert(0);
  EXPECT_EQ(atvec[0].comp[0], -1);
  EXPECT_EQ(atvec[0].comp[2], 2);
  // The first entry is the question that was cancelled; it names the input atom counted from 1.
  EXPECT_EQ(ui.shown[0].text, "Invert vector for input atom 1 ? (Recalculation needed to show change)");
}

TEST_F(AtomCursor, NormcrossIsTheVectorProduct) {
  double a[3] = {1, 2, 3}, b[3] = {-4, 0.5, 2}, c[3];
  // Despite its name the result is not scaled to unit length: x = 2 * 2 - 3 * 0.5 = 2.5, y = 3 *
  // -4 - 1 * 2 = -14, z = 1 * 0.5 - 2 * -4 = 8.5.
  normcross(a, b, c);
  EXPECT_DOUBLE_EQ(c[0], 2.5);
  EXPECT_DOUBLE_EQ(c[1], -14);
  EXPECT_DOUBLE_EQ(c[2], 8.5);
  normcross(a, a, a);  // the result may overwrite an argument
  EXPECT_DOUBLE_EQ(a[0], 0);
}

TEST_F(AtomCursor, AlignPutsTheThreePicksInTheScreenPlaneAsNumpy) {
  const auto rows = numbers(pickdata + "align.txt");
  // The first nine numbers of a row are the three atoms before the turn, the next nine the same
  // atoms after it.
  ASSERT_EQ(rows.size(), 10u);
  for (const auto& r : rows) {
    clearstructure();
    clearpickhistory();
    scene({{r[0], r[1], r[2]}, {r[3], r[4], r[5]}, {r[6], r[7], r[8]}});
    rdiag(wxgen.rottot);
    wxgen.degrad = 0.01745329277777778;
    wxgen.sqrt2 = std::sqrt(2.0);
    pick(0);
    pick(1);
    pick(2);
    // The text lists the picks oldest first, the reverse of bc.pickatoms.
    EXPECT_NE(aligntext().find("(1)      1  X1    \n(2)      2  X2    \n(3)      3  X3    "), std::string::npos)
        << aligntext();
    alignatoms();
    // alignatoms takes its atoms from the pick history and turns bc.gnxyz in place, so the
    // coordinates are compared directly.
    for (int a = 0; a < 3; ++a)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(bc.gnxyz[a][k], r[9 + 3 * a + k], 1e-6) << a << " " << k;
  }
  // Three atoms in a line: no turn.
  clearstructure();
  // Atoms in a line have no normal to turn towards the viewer, so the coordinates must stay as
  // they were.
  scene({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
  pick(0);
  pick(1);
  pick(2);
  alignatoms();
  EXPECT_EQ(bc.gnxyz[2][1], 2);
}

}  // namespace
