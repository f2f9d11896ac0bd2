// What the vector, modes and thermal-motion dialogs write back and show: the vector record and
// its drawing record past the input bonds, the lines of the mode list, Select Mode, and the
// thermal motion that the Screen button starts, on the fixture modes file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "diffraction/mdsfile.h"
#include "diffraction/vibsettings.h"
#include "gui/animcommands.h"
#include "strfile/modesfile.h"
#include "tests/calc/calcfixture.h"
#include "tests/gui/animfakes.h"
#include "tests/support/bcguard.h"

namespace {

const std::string diffractiondir = std::string(ORVEX_SOURCE_DIR) + "/tests/data/diffraction/";

class VibSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    closemdfile();
    std::free(mode);
    mode = nullptr;
  }
  void TearDown() override {
    closemdfile();
    std::free(mode);
    mode = nullptr;
    vect = savedvect;
    therm = savedtherm;
  }
  int open(const std::string& name, int selected = 1) {
    std::snprintf(wxgen.mdfile, sizeof wxgen.mdfile, "%s", (diffractiondir + name).c_str());
    bc.mdmode = selected;
    return openmdfile();
  }
  BcGuard guard;
  ScopedScriptedUi ui;
  _vect savedvect = vect;
  _therm savedtherm = therm;
};

TEST_F(VibSettings, VectorScaleAndSecondFactor) {
  struct Case {
    double scale, factor2, storedscale, storedfactor2;
  } cases[] = {{0, 0, 1.0, 1.0}, {-2, 0.5, -2, 0.5}, {0.25, 0, 0.25, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    VectorValues v = loadvectors();
    v.scale = c.scale;
    vect.factor2 = c.factor2;
    EXPECT_EQ(storevectors(v), 1);
    EXPECT_EQ(vect.scale, c.storedscale);
    EXPECT_EQ(vect.factor2, c.storedfactor2);
  }
}

TEST_F(VibSettings, VectorDrawingRecordPastTheBonds) {
  freeinbo();
  bc.nbond = 0;
  VectorValues v = loadvectors();
  v.radius = 0.07;
  v.rimpat = 3;
  v.fillpat = 12;
  v.pen = 5;
  v.rim[0] = 10, v.rim[1] = 20, v.rim[2] = 30;
  v.fill[0] = 200, v.fill[1] = 100, v.fill[2] = 0;
  v.showvec = 2;
  v.vecstyle = 0;
  v.arrlen = 3.0;
  v.arrinc = 0.03;
  v.sphinc = 0.02;
  ASSERT_EQ(storevectors(v), 1);
  // Without a bond array: four records, no bond, the first holding the look of the vectors.
  EXPECT_EQ(bc.nbondmax, 4);
  EXPECT_EQ(bc.nbond, 0);
  ASSERT_NE(inbo, nullptr);
  EXPECT_EQ(inbo[0].radius, 0.07);
  EXPECT_EQ(inbo[0].rimpat, 3);
  EXPECT_EQ(inbo[0].fillpat, 12);
  EXPECT_EQ(inbo[0].pen, 5);
  EXPECT_EQ(inbo[0].rimcol, static_cast<unsigned>(rgb2cref(10, 20, 30)));
  EXPECT_EQ(inbo[0].fillcol, static_cast<unsigned>(rgb2cref(200, 100, 0)));
  EXPECT_EQ(vect.rimcol, inbo[0].rimcol);
  EXPECT_EQ(bc.showvec, 2u);
  EXPECT_EQ(bc.vecstyle, 0);
  EXPECT_EQ(bc.vecarrlen, 3.0);
  EXPECT_EQ(bc.vecarrinc, 0.03);
  EXPECT_EQ(bc.vecsphinc, 0.02);
  // A full array grows by four before the record past its last bond is written.
  bc.nbond = 4;
  inbo[3].dmax = 2.5;
  v.radius = 0.09;
  ASSERT_EQ(storevectors(v), 1);
  EXPECT_EQ(bc.nbondmax, 8);
  EXPECT_EQ(bc.nbond, 4);
  EXPECT_EQ(inbo[4].radius, 0.09);
  EXPECT_EQ(inbo[3].dmax, 2.5);
  freeinbo();
  bc.nbond = 0;
}

TEST_F(VibSettings, FullSymmetryWithVibrationShowsUseVectors) {
  bc.showvec = 2;
  bc.hasvib = 1;
  VectorValues v = loadvectors();
  EXPECT_EQ(v.showvec, 1);
  ASSERT_EQ(storevectors(v), 1);
  EXPECT_EQ(bc.showvec, 1u);
  bc.hasvib = 0;
  bc.showvec = 2;
  EXPECT_EQ(loadvectors().showvec, 2);
  // The modes dialog shows any mode as checked and stores 1.
  ModesValues m = loadmodes();
  EXPECT_TRUE(m.showvec);
  storemodes(m);
  EXPECT_EQ(bc.showvec, 1u);
}

// The lattice choice is never empty: the vibration cell's lattice while vibration data are
// attached, else the structure's own, which OK does not store as the vibration cell's.
TEST_F(VibSettings, LatticeChoiceOfTheModesDialog) {
  BcGuard guard;
  const struct {
    unsigned hasvib;
    int mdlattice, lattice, shown, stored;
  } rows[] = {
      {0, 0, Lattice::facecentred, 4, 0},  // no vibration data: F shown, nothing stored
      {0, Lattice::ccentred, Lattice::primitive, 0, Lattice::ccentred},
      {1, Lattice::bodycentred, Lattice::primitive, 5, Lattice::bodycentred},
      {1, 0, Lattice::facecentred, 0, Lattice::primitive},  // as the motion reader takes 0
      {0, 0, 0, 0, 0},
  };
  for (const auto& r : rows) {
    bc.hasvib = r.hasvib;
    bc.mdlattice = r.mdlattice;
    bc.lattice = r.lattice;
    const ModesValues m = loadmodes();
    EXPECT_EQ(m.lattice, r.shown) << r.hasvib << " " << r.mdlattice << " " << r.lattice;
    storemodes(m);
    EXPECT_EQ(bc.mdlattice, r.stored) << r.hasvib << " " << r.mdlattice << " " << r.lattice;
  }
}

TEST_F(VibSettings, ModeListLinesAndSelection) {
  std::string first, second;
  bc.vibimpmode = 0;
  bc.mdnatom = 2;
  bc.mdnmap = 1;
  modesinfolines(first, second);
  EXPECT_EQ(first, "Primary atoms:   2");
  EXPECT_EQ(second, "Secondary atoms: 1");
  bc.vibimpmode = 1;
  modesinfolines(first, second);
  EXPECT_EQ(first, "Using crystal boundary option - ");
  EXPECT_EQ(second, "no secondary atoms");
  bc.vibimpmode = 0;

  EXPECT_EQ(selectedmodeline(), "No mode selected - no file open");
  EXPECT_EQ(moderow(1), "");
  // Select Mode without a file: the message, and with no row selected the mode stays.
  bc.mdmode = 2;
  selectmode(-1);
  EXPECT_TRUE(ui.sawText("No .mds file loaded"));
  EXPECT_EQ(bc.mdmode, 2);

  ASSERT_EQ(nalinat(3), 1);
  bc.natom = 3;
  ASSERT_EQ(open("three.mds"), 1);
  EXPECT_EQ(moderow(1), "   1     Ag    1234.5    1.230E+01    5.000E-01     0.75");
  EXPECT_EQ(selectedmodeline(), "   1     Ag     1234.5     1.230E+01     5.000E-01      0.75");
  EXPECT_EQ(moderow(4), "");
  // A stored mode beyond the file's: row 1, and an empty selected-mode line.
  bc.mdmode = 7;
  EXPECT_EQ(selectedmoderow(), 0);
  EXPECT_EQ(bc.listsel, 0);
  EXPECT_EQ(selectedmodeline(), "");
  bc.mdmode = 3;
  EXPECT_EQ(selectedmoderow(), 2);

  wxgen.datastate = DataState::calculated;
  ui.clear();
  selectmode(2);
  EXPECT_EQ(bc.mdmode, 3);
  EXPECT_EQ(bc.listsel, 2);
  EXPECT_EQ(wxgen.datastate, DataState::read);
  EXPECT_EQ(atvec[1].comp[0], 0.15);  // mode 3's second vector
  EXPECT_TRUE(ui.shown.empty());
  freeatvec();
}

TEST_F(VibSettings, ThermalValuesRoundTrip) {
  ThermalValues t = loadthermal();
  t.tlow = 100, t.thigh = 900, t.tinc = 50, t.motscale = 2, t.cycles = 3, t.fontfac = 1.5;
  t.drawscale = 0.5, t.minfreq = 30, t.frames = 12, t.showtemp = false, t.opaque = 1;
  storethermal(t);
  EXPECT_EQ(therm.tlow, 100);
  EXPECT_EQ(therm.thigh, 900);
  EXPECT_EQ(therm.tinc, 50);
  EXPECT_EQ(therm.motscale, 2);
  EXPECT_EQ(therm.cycles, 3);
  EXPECT_EQ(therm.fontfac, 1.5);
  EXPECT_EQ(therm.drawscale, 0.5);
  EXPECT_EQ(therm.minfreq, 30);
  EXPECT_EQ(therm.frames, 12);
  EXPECT_EQ(therm.showtemp, 0);
  EXPECT_EQ(therm.opaque, 1);
}

// Screen of the thermal-motion dialog on rock salt with the fixture's modes of 1000 and
// 500 cm-1, opened by the animation itself; numbers from tools/thermal_oracle.py.
TEST_F(VibSettings, ThermalMotionOfTheFixtureModes) {
  calctest::nacl();
  calctest::unitcellboundary();
  bc.calcout = 0;
  atomin();
  ASSERT_EQ(wxgen.calcerr, 0);
  wxgen.datastate = DataState::calculated;
  wxgen.haltquery = 0;
  wxgen.scalemode = 0;
  wxgen.xcen = 320;
  wxgen.ycen = 240;
  wxgen.devdpi = 72;
  wxgen.rescale = 1;
  ASSERT_EQ(nalatvec(bc.natom), 1);
  setmodesfilereader(openmdfile);
  std::snprintf(wxgen.mdfile, sizeof wxgen.mdfile, "%s", (diffractiondir + "thermal.mds").c_str());

  ThermalValues t = loadthermal();
  t.tlow = 1000, t.thigh = 1400, t.tinc = 400, t.motscale = 4, t.frames = 10, t.cycles = 2, t.minfreq = 20;
  t.drawscale = 1, t.fontfac = 1;
  storethermal(t);
  int na = -1;
  for (int i = 0; i < bc.ngnatom; ++i)
    if (gnatom[i].inatno == 1 && na < 0) na = i;
  ASSERT_GE(na, 0);
  const double x0 = bc.gnxyz[na][0];
  animtest::FramePump pump(81);
  pump.recordpositions = true;
  animtest::ScriptKeys keys;
  dothermalmotion(pump, keys);
  setmodesfilereader(nullptr);

  EXPECT_EQ(wxgen.mdstate, 2);
  EXPECT_NEAR(timeinc, 3.33564e-15, 1e-20);
  ASSERT_EQ(pump.temperatures.size(), 81u);
  // 40 frames at each temperature.
  EXPECT_EQ(pump.temperatures[39], 1000);
  EXPECT_EQ(pump.temperatures[40], 1400);
  EXPECT_EQ(pump.temperatures[79], 1400);
  EXPECT_EQ(pump.temperatures[80], 1000);
  // At 1000 K Na moves by sin(phase) x 0.900538 x 4 x its vector (0.1 a).
  const double moves[][2] = {{0, 0}, {1, 1.194152232}, {3, 1.932178857}, {7, -1.932178915}};
  for (const auto& m : moves) {
    const auto k = static_cast<std::size_t>(m[0]);
    EXPECT_NEAR(pump.positions[k][static_cast<std::size_t>(na)].x - x0, m[1], 1e-6) << k;
  }
  EXPECT_EQ(bc.gnxyz[na][0], x0);
  freeatvec();
}

}  // namespace
