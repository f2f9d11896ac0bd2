// The calculation driver: generated atoms of every boundary made here, the calculation
// output, identity keys and the edits that survive a recalculation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "calc/atomin.h"
#include "calc/calcoutput.h"
#include "calc/cellgrid.h"
#include "calc/genkey.h"
#include "core/orientbox.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "tests/calc/bondfixture.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/fulldisk.h"
#include "tests/support/tempdir.h"

using namespace calctest;

namespace {

// Lines of the section that starts with `title`, up to the next blank line after its data.
std::vector<std::string> section(const std::string& text, const std::string& title) {
  std::vector<std::string> lines;
  size_t at = text.find(title);
  if (at == std::string::npos) return lines;
  if (text[at] == '\n') ++at;
  std::istringstream in(text.substr(at));
  std::string line;
  std::getline(in, line);  // title
  std::getline(in, line);  // column heads
  std::getline(in, line);  // blank
  while (std::getline(in, line) && !line.empty()) lines.push_back(line);
  return lines;
}

int indexat(double x, double y, double z) {
  for (int i = 0; i < bc.ngnatom; ++i)
    if (std::fabs(bc.gnxyz[i][0] - x) < 1e-6 && std::fabs(bc.gnxyz[i][1] - y) < 1e-6 &&
        std::fabs(bc.gnxyz[i][2] - z) < 1e-6)
      return i;
  return -1;
}

}  // namespace

TEST(Atomin, UnitCellBoundaries) {
  nacl();
  unitcellboundary();
  atomin();
  EXPECT_EQ(wxgen.calcerr, 0);
  EXPECT_EQ(bc.nucellat, 8);
  EXPECT_EQ(bc.ngnatom, 27);
  EXPECT_EQ(countinput(1), 14);
  EXPECT_EQ(countinput(2), 13);
  EXPECT_EQ(bc.ncalcatoms, 2 + 8);
  EXPECT_EQ(uc, nullptr);
  // The middle of the structure.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(wxgen.wvec0[i], 2.82, 1e-6);

  rutile();
  unitcellboundary();
  atomin();
  EXPECT_EQ(bc.nucellat, 6);
  EXPECT_EQ(bc.ngnatom, 15);
  EXPECT_EQ(countinput(1), 9);
}

TEST(Atomin, OutputNamedAfterTheStructureFile) {
  EXPECT_EQ(calcoutputname("/some/dir/nacl.str", "/data"), "/some/dir/nacl.ord");
  EXPECT_EQ(calcoutputname("/home/u/my.data/x.str", ""), "/home/u/my.data/x.ord");
  EXPECT_EQ(calcoutputname("/home/u/.cfg/quartz", ""), "/home/u/.cfg/quartz.ord");
  EXPECT_EQ(calcoutputname("nacl.str", "/data"), "/data/nacl.ord");

  TempDir dir;
  for (const char* folder : {"some/dir", "my.data"}) {
    std::filesystem::create_directories(dir.file(folder));
    const std::string structure = dir.file(std::string(folder) + "/nacl.str");
    nacl();
    unitcellboundary();
    std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", structure.c_str());
    bc.calcout = 1;
    bc.noprint[1] = 0;  // unit cell, crystal coordinates
    bc.noprint[3] = 0;  // all generated atoms
    atomin();
    const std::string output = dir.file(std::string(folder) + "/nacl.ord");
    EXPECT_STREQ(bc.calcoutfile, output.c_str());
    EXPECT_EQ(bc.calcfile, nullptr);
    const std::string text = readtext(output);
    const std::vector<std::string> cell = section(text, "\n All atoms in unit cell (crystal coordinates)\n");
    ASSERT_EQ(cell.size(), 8u) << text;
    EXPECT_EQ(cell[0], "       1      Na     1    0.00000  0.00000  0.00000    1");
    EXPECT_EQ(section(text, " All atoms in crystal (cartesian coordinates)").size(), 27u);
    EXPECT_EQ(text.find("All atoms in unit cell (Cartesian"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("my.ord")));
}

TEST(Atomin, UnopenableOutputIsSwitchedOff) {
  nacl();
  unitcellboundary();
  std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "/nonexistent-dir/x/nacl.str");
  bc.calcout = 1;
  ScopedScriptedUi ui;
  atomin();
  EXPECT_EQ(bc.calcout, 0);
  EXPECT_TRUE(ui.sawText("Locked file, no disk space or other file error - turning off calculation output"));
  EXPECT_EQ(bc.ngnatom, 27);
}

TEST(Atomin, ImagesOutsideTheCellAndNoAtoms) {
  freshstructure();
  setcell(5, 6, 7, 80, 85, 95);
  setsymmetry(1, 0, {"x,y,z"});
  // Only a coordinate that is no number has no cell; one cells away comes into it.
  addatom("A", 1, NAN, 0, 0);
  bc.bndoption = 5;
  TempDir dir;
  std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", dir.file("p1.str").c_str());
  bc.calcout = 1;
  ScopedScriptedUi ui;
  atomin();
  EXPECT_TRUE(ui.sawText("WARNING - no atoms found"));
  EXPECT_EQ(bc.ngnatom, 0);
  EXPECT_EQ(wxgen.calcerr, 0);
  EXPECT_NE(readtext(dir.file("p1.ord")).find("   Atom 1 Sym. elem. 1  not in cell\n"), std::string::npos);
  inat[0].xyz[0] = 3.5;
  ui.clear();
  atomin();
  EXPECT_FALSE(ui.sawText("WARNING - no atoms found"));
  EXPECT_EQ(bc.nucellat, 1);
  EXPECT_EQ(readtext(dir.file("p1.ord")).find("not in cell"), std::string::npos);

  freshstructure();
  setcell(0, 5, 5, 90, 0, 90);
  ui.clear();
  atomin();
  EXPECT_TRUE(ui.sawText("WARNING - no input atoms"));
  EXPECT_EQ(bc.cellabc[0], 1.0);
  EXPECT_EQ(bc.cellang[1], 90.0);
}

TEST(Atomin, KeysOfTranslatedAtoms) {
  nacl();
  unitcellboundary();
  atomin();
  // Na at (1, 0, 0): unit-cell atom of operation 1, code 0, translated by one cell along a.
  const int i = indexat(5.64, 0, 0);
  ASSERT_GE(i, 0);
  EXPECT_EQ(gnatom[i].key, 1015150500.0);
  std::set<double> keys;
  for (int a = 0; a < bc.ngnatom; ++a) keys.insert(gnatom[a].key);
  EXPECT_EQ(static_cast<int>(keys.size()), bc.ngnatom);
}

TEST(Atomin, KeysUniqueWith192Operations) {
  // Rock salt with the 192 operations of Fm-3m written out on a primitive lattice, and an
  // atom in a general position: 192 unit-cell atoms.
  freshstructure();
  setcell(5.64, 5.64, 5.64);
  const char* rot[24] = {"x,y,z", "-x,-y,z", "-x,y,-z", "x,-y,-z", "z,x,y", "z,-x,-y", "-z,-x,y", "-z,x,-y",
                         "y,z,x", "-y,z,-x", "y,-z,-x", "-y,-z,x", "y,x,-z", "-y,-x,-z", "y,-x,z", "-y,x,z",
                         "x,z,-y", "-x,z,y", "-x,-z,-y", "x,-z,y", "z,y,-x", "z,-y,x", "-z,y,x", "-z,-y,-x"};
  const char* centre[4][3] = {{"", "", ""}, {"", "+1/2", "+1/2"}, {"+1/2", "", "+1/2"}, {"+1/2", "+1/2", ""}};
  std::vector<std::string> ops;
  for (int c = 0; c < 4; ++c)
    for (int inv = 0; inv < 2; ++inv)
      for (const char* r : rot) {
        std::string parts[3];
        std::istringstream split(r);
        for (auto& p : parts) std::getline(split, p, ',');
        std::string op;
        for (int k = 0; k < 3; ++k) {
          std::string term = parts[k];
          if (inv) term = term[0] == '-' ? term.substr(1) : "-" + term;
          op += (k ? "," : "") + term + centre[c][k];
        }
        ops.push_back(op);
      }
  setsymmetry(1, 1, ops);
  ASSERT_EQ(bc.nsymmat, 192);
  addatom("X", 1, 0.11, 0.23, 0.37);
  unitcellboundary();
  atomin();
  EXPECT_EQ(bc.nucellat, 192);
  std::set<double> keys;
  for (int a = 0; a < bc.ngnatom; ++a) keys.insert(gnatom[a].key);
  EXPECT_EQ(static_cast<int>(keys.size()), bc.ngnatom);
}

TEST(Atomin, TranslationLimits) {
  nacl();
  bc.bndoption = 5;
  bc.celllim[0][0] = bc.celllim[0][1] = bc.celllim[0][2] = 0;
  bc.celllim[1][0] = 1;
  bc.celllim[1][1] = bc.celllim[1][2] = 0;
  atomin();
  ASSERT_EQ(bc.ngnatom, 2 * bc.nucellat);
  const int n = bc.nucellat;
  for (int a = 0; a < n; ++a) {
    EXPECT_NEAR(bc.gnxyz[n + a][0] - bc.gnxyz[a][0], 5.64, 1e-9);
    EXPECT_EQ(gnatom[n + a].key - gnatom[a].key, 100000.0);
  }
}

TEST(Atomin, SphereKeepsAnAtomAtItsRadius) {
  freshstructure();
  setcell(3, 3, 3);
  setsymmetry(1, 1, {"x,y,z"});
  addatom("A", 1, 0, 0, 0);
  bc.bndoption = 7;
  bc.sphradius = 3.0;
  bc.sphxyz[0] = -1.0;  // the same place, one cell over
  atomin();
  EXPECT_EQ(bc.ngnatom, 7);
  EXPECT_EQ(bc.sphxyz[0], 0.0);

  // The centre is brought into the cell along axes with translation only.
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 1, {"x,y,z"});
  addatom("A", 1, 0, 0, 0);
  bc.bndoption = 7;
  bc.sphradius = 3.0;
  bc.transoff[2] = 1;
  bc.sphxyz[0] = -0.25;
  bc.sphxyz[2] = -0.25;
  atomin();
  EXPECT_EQ(bc.sphxyz[0], 0.75);
  EXPECT_EQ(bc.sphxyz[2], -0.25);
}

TEST(Atomin, OneMoleculeAndInputAtoms) {
  rutile();
  bc.bndoption = 4;
  atomin();
  ASSERT_EQ(bc.ngnatom, 6);
  EXPECT_EQ(bc.ncalcatoms, 2);
  EXPECT_EQ(gnatom[0].key, gnkeyuntranslated(1, 1, 0, 0));
  EXPECT_EQ(gnatom[0].spin, 1);

  freshstructure();
  setcell(5, 5, 5);
  addatom("A", 1, 1, 2, 3, 0.0);
  addatom("B", 1, 4, 5, 6, -1.0);
  bc.bndoption = 6;
  atomin();
  ASSERT_EQ(bc.ngnatom, 2);
  EXPECT_EQ(bc.ncalcatoms, 0);
  EXPECT_EQ(bc.nsymmat, 1);
  EXPECT_EQ(gnatom[1].key, 2.0);
  EXPECT_EQ(gnatom[0].plotcode, 0);
  EXPECT_EQ(gnatom[1].plotcode, 4);
  EXPECT_EQ(bc.gnxyz[1][2], 6.0);
  EXPECT_EQ(bc.xtocart[0][0], 1.0);
}

TEST(Atomin, SliceLeavesOutAtomsOnItsFirstFace) {
  for (int slice : {1, 0}) {
    freshstructure();
    setcell(5, 5, 5);
    setsymmetry(1, 1, {"x,y,z"});
    addatom("A", 1, 0, 0, 0);
    bc.bndoption = slice ? 3 : 2;
    bc.slicemode = slice;
    bc.facesymbnd = 2;
    bc.nformbnd = 6;
    const int forms[6][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    const double dist[6] = {0.0, 5.0, 0.1, 0.1, 0.1, 0.1};
    for (int f = 0; f < 6; ++f) {
      for (int k = 0; k < 3; ++k) infm[1][f].hkl[k] = forms[f][k];
      infm[1][f].dist = dist[f];
    }
    ScopedScriptedUi ui;
    atomin();
    EXPECT_EQ(bc.ngnatom, slice ? 1 : 2) << slice;
  }
}

TEST(Atomin, IndividualDistances) {
  // Two atoms at (2.5, 2.5, 2.5) and its images in a cube of half-edge 6 around the origin;
  // with individual distances the cube of the second atom has half-edge 2.
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 1, {"x,y,z"});
  addatom("A", 1, 0.5, 0.5, 0.5);
  addatom("B", 1, 0.5, 0.5, 0.5);
  bc.bndoption = 2;
  bc.facesymbnd = 2;
  bc.nformbnd = 6;
  const int forms[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int f = 0; f < 6; ++f) {
    for (int k = 0; k < 3; ++k) infm[1][f].hkl[k] = forms[f][k];
    infm[1][f].dist = 6.0;
    bc.indivdst[f + 1][1] = 6.0;
    bc.indivdst[f + 1][2] = 2.0;
  }
  ScopedScriptedUi ui;
  atomin();
  EXPECT_EQ(countinput(1), 8);
  EXPECT_EQ(countinput(2), 8);
  bc.indivdist = 1;
  atomin();
  EXPECT_EQ(countinput(1), 8);
  EXPECT_EQ(countinput(2), 0);
}

TEST(Atomin, EditsFoundAgainByKey) {
  nacl();
  unitcellboundary();
  atomin();
  const int i = indexat(5.64, 0, 0);
  ASSERT_GE(i, 0);
  ASSERT_EQ(ialxad(0), 1);
  bc.xad[0] = gnatom[i].key;
  bc.nxad = 1;
  ASSERT_EQ(ialxld(0), 1);
  bc.xld[0] = gnatom[i].key;
  bc.nxld = 1;
  bc.nmovelist = 2;
  movelist[0] = {5, 0, 1.0, 1.0, gnatom[i].key, 0, 0};
  movelist[1] = {5, 0, 1.0, 1.0, 12345.0, 0, 0};
  bc.noldnplot = 1;
  bc.oldnplot[0] = 1;
  // Labels switched off on the picture come back with the recalculation, but for those the
  // lists keep off: the one of atom i by key, the last atom's by number.
  for (int k = 0; k < bc.ngnatom; ++k) gnatom[k].labeloff = 1;
  const int last = bc.ngnatom - 1;
  ASSERT_NE(last, i);
  bc.nlbloff = 1;
  bc.lbloff[0] = last + 1;
  ScopedScriptedUi ui;
  atomin();
  EXPECT_TRUE(ui.sawText("NOTE - labels have been marked for non-plotting"));
  EXPECT_EQ(gnatom[i].plotcode, -1);
  for (int k = 0; k < bc.ngnatom; ++k) EXPECT_EQ(gnatom[k].labeloff, k == i || k == last ? 1 : 0) << k;
  bc.nlbloff = 0;
  EXPECT_EQ(movelist[0].item, i);
  EXPECT_EQ(movelist[1].item, -1);
  EXPECT_EQ(gnatom[0].plotcode, i == 0 ? 1 : -1);
  EXPECT_EQ(bc.noldnplot, 0);
}

TEST(Atomin, EllipsoidModeWithoutTemperatureFactors) {
  nacl();
  unitcellboundary();
  bc.dispmode = 1;
  ScopedScriptedUi ui;
  ui.answers.push_back(MB_NO);
  atomin();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "");
  EXPECT_EQ(bc.dispmode, 0);
  bc.dispmode = 1;
  atomin();
  EXPECT_EQ(bc.hastfac, 1u);
  EXPECT_NE(elip, nullptr);
}

namespace {
std::string viewed;
void viewer(const char* path) { viewed = path; }
}  // namespace

TEST(Atomin, ListingsAndTheOutputWindow) {
  TempDir dir;
  nacl();
  bc.bndoption = 2;
  bc.facesymbnd = 0;
  bc.nformbnd = 1;
  infm[1][0] = {3.0, {1, 0, 0}};
  std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", dir.file("nacl.str").c_str());
  bc.calcout = 2;
  bc.noprint[0] = 0;  // faces
  bc.noprint[2] = 0;  // unit cell, Cartesian
  bc.recalc = 1;
  viewed.clear();
  UiHooks hooks = uihooks();
  hooks.showcalcoutput = viewer;
  {
    ScopedUiHooks windows(hooks);
    atomin();
  }
  EXPECT_EQ(viewed, dir.file("nacl.ord"));
  EXPECT_EQ(bc.recalc, 0);
  const std::string text = readtext(dir.file("nacl.ord"));
  const std::vector<std::string> faces = section(text, " All faces on crystal - Boundary\n");
  ASSERT_EQ(faces.size(), 6u) << text;
  EXPECT_EQ(faces[0], "    1         1     0     0      3.0000");
  const std::vector<std::string> cart = section(text, " All atoms in unit cell (Cartesian coordinates)\n");
  ASSERT_EQ(cart.size(), 8u);
  EXPECT_EQ(cart[1], "       2      Na     1      0.0000     2.8200     2.8200   49");
}

TEST(Atomin, CartesianSymmetryStopsWithAMessage) {
  nacl();
  unitcellboundary();
  bc.cartsym = 1;
  // a symmetry file that ends after its header
  TempDir dir;
  std::ofstream(dir.file("short.sym")) << "C2          1    2\n";
  std::snprintf(bc.cartsymfile, sizeof bc.cartsymfile, "%s", dir.file("short.sym").c_str());
  ScopedScriptedUi ui;
  atomin();
  bc.cartsym = 0;
  bc.cartsymfile[0] = '\0';
  EXPECT_EQ(wxgen.calcerr, 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Error reading Cartesian symmetry file");
  EXPECT_EQ(ui.shown[0].caption, "Message");
}

TEST(Atomin, OrientationPictureFollowsTheCalculation) {
  nacl();
  unitcellboundary();
  wxgen.datastate = 1;
  atomin();
  wxgen.datastate = 0;
  EXPECT_EQ(xp[0][0], bc.xtocart[0][0]);
  EXPECT_EQ(frx[2][2], bc.xtocart[2][2]);
  EXPECT_NEAR(axfac, 35.0 / 5.64, 1e-12);
}

namespace {

// Rock salt over seven cells along each axis, with its bonds.
void largenacl() {
  nacl();
  addbondspec(1, 2, 0.0, 3.0);
  bc.bndoption = Boundary::celllimits;
  for (int k = 0; k < 3; ++k) {
    bc.celllim[0][k] = -3;
    bc.celllim[1][k] = 3;
  }
}

}  // namespace

// A large boundary whose bond search runs out of memory: the calculation stops with the
// message, keeps no generated atom, and the next one runs as usual.
TEST(Atomin, OutOfMemoryStopsAndKeepsNothing) {
  for (CellGrid::Fault fault : {CellGrid::Fault::NoMemory, CellGrid::Fault::TooLong}) {
    SCOPED_TRACE(static_cast<int>(fault));
    largenacl();
    ScopedScriptedUi ui;
    CellGrid::injectfault(fault, 1);
    atomin();
    CellGrid::injectfault(CellGrid::Fault::None, 0);
    EXPECT_EQ(wxgen.calcerr, 1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Not enough memory for bonds");
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_EQ(bc.ngnatom, 0);
    EXPECT_EQ(gnatom, nullptr);
    EXPECT_EQ(bc.gnxyz, nullptr);
    EXPECT_EQ(bc.ngnbond, 0);
    EXPECT_EQ(gnbond, nullptr);
    EXPECT_EQ(uc, nullptr);

    ui.clear();
    atomin();
    EXPECT_EQ(wxgen.calcerr, 0);
    EXPECT_EQ(bc.ngnatom, 7 * 7 * 7 * 8);
    EXPECT_GT(bc.ngnbond, 0);
    EXPECT_TRUE(ui.shown.empty());
  }
}

// Whichever block request of a calculation fails, memory that runs out is one message, naming
// what was being made; the limit it makes the calculation reach is not a second one.
TEST(Atomin, MemoryThatRunsOutIsOneMessage) {
  std::set<std::string> told;
  for (int nth = 1; nth <= 40; ++nth) {
    SCOPED_TRACE(nth);
    largenacl();
    ScopedScriptedUi ui;
    failallocation(nth);
    atomin();
    failallocation(0);
    ASSERT_LE(ui.shown.size(), 1u);
    if (ui.shown.empty()) continue;
    EXPECT_EQ(ui.shown[0].text.rfind("Not enough memory for ", 0), 0u) << ui.shown[0].text;
    EXPECT_EQ(ui.shown[0].caption, "Message");
    told.insert(ui.shown[0].text);
  }
  // The atoms and the bonds, the bonds also with the count their limit was reached at.
  EXPECT_TRUE(told.count("Not enough memory for generated atoms"));
  EXPECT_TRUE(told.count("Not enough memory for generated bonds"));
  bool counted = false;
  for (const std::string& t : told) counted = counted || t.rfind("Not enough memory for generated bonds - ", 0) == 0;
  EXPECT_TRUE(counted);
  nacl();
}

TEST(Atomin, VectorsScaledToTheirLength) {
  freshstructure();
  setcell(4, 4, 4);
  setsymmetry(1, 1, {"x,y,z", "-x,-y,z"});
  addatom("Fe", 1, 0.1, 0.2, 0.3);
  ASSERT_EQ(nalatvec(1), 1);
  inat[0].shubnikov = 1;
  atvec[0].comp[2] = 0.5;
  atvec[0].length = 3.0;
  bc.showvec = 1;
  bc.bndoption = 4;
  atomin();
  EXPECT_EQ(bc.nucellat, 2);
  EXPECT_NEAR(bc.vecsum[2], 6.0, 1e-12);
}

TEST(Atomin, StructureFileNamedLikeItsOutputIsKept) {
  TempDir dir;
  const std::string structure = dir.file("nacl.ord");
  { std::ofstream(structure) << "kept\n"; }
  nacl();
  unitcellboundary();
  std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", structure.c_str());
  bc.calcout = 1;
  ScopedScriptedUi ui;
  atomin();
  EXPECT_EQ(bc.calcout, 0);
  EXPECT_EQ(readtext(structure), "kept\n");
  EXPECT_EQ(bc.ngnatom, 27);
}

// Output that cannot be written: a disk that fills up at the start of the output or inside
// it, or a device in the output's place (/dev/full, which refuses every write). One message,
// the output turned off, and what was there kept as it was, with no temporary file beside it.
TEST(Atomin, FailedWritesAreReportedAndTheOlderOutputKept) {
  const struct {
    const char* what;
    long full;  // bytes written before the disk is full; -1 not full
    bool device;
  } cases[] = {{"full at the start", 0, false}, {"full inside", 100, false}, {"/dev/full", -1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string output = dir.file("nacl.ord");
    if (c.device)
      std::filesystem::create_symlink("/dev/full", output);
    else
      std::ofstream(output) << "an older output\n";
    nacl();
    unitcellboundary();
    std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", dir.file("nacl.str").c_str());
    bc.calcout = 1;
    bc.noprint[3] = 0;
    ScopedScriptedUi ui;
    {
      FullDisk disk(c.full);
      atomin();
    }
    EXPECT_EQ(bc.calcout, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Locked file, no disk space or other file error - turning off calculation output");
    if (c.device)
      EXPECT_TRUE(std::filesystem::is_symlink(output));
    else
      EXPECT_EQ(readtext(output), "an older output\n");
    EXPECT_EQ(dir.entries(), 1u);
    EXPECT_EQ(bc.calcfile, nullptr);
    EXPECT_EQ(bc.ngnatom, 27);
  }
}

// A file's operator list need not begin with the identity (ICSD lists it last): the faces of
// the unit cell are the cell's own whatever operator stands first.
TEST(Atomin, UnitCellWhateverOperatorComesFirst) {
  const std::vector<std::string> ops = {"x,y,z", "-x,-y,z", "1/2-y,1/2+x,1/2+z", "1/2+y,1/2-x,1/2+z",
                                        "1/2-x,1/2+y,1/2-z", "1/2+x,1/2-y,1/2-z", "y,x,-z", "-y,-x,-z"};
  std::vector<std::string> identitylast(ops.begin() + 1, ops.end());
  identitylast.push_back(ops[0]);
  int counts[2];
  for (int k = 0; k < 2; ++k) {
    rutile();
    setsymmetry(1, 0, k == 0 ? ops : identitylast);
    unitcellboundary();
    ScopedScriptedUi ui;
    atomin();
    counts[k] = bc.ngnatom;
  }
  EXPECT_GT(counts[0], 6);
  EXPECT_EQ(counts[1], counts[0]);
}
