// The animation loops on a calculated rock-salt structure, driven by a fake event pump that
// records every frame and stops the loop after n frames, and a scripted keyboard: the
// rotation against numpy's turn, the vibration's phases and speed keys, the thermal motion's
// amplitudes from a modes file the test writes, the stop question, and damaged modes files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <utility>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "gui/animcommands.h"
#include "gui/graxframe.h"
#include "import/mdswriter.h"
#include "import/readmodes.h"
#include "tests/calc/calcfixture.h"
#include "tests/gui/animfakes.h"
#include "tests/support/bcguard.h"
#include "tests/support/motionfixture.h"
#include "tests/support/tempdir.h"

namespace {

using animtest::FramePump;
using animtest::ScriptKeys;

// The modes file closed too.
struct FreedModes : FreedArrays {
  ~FreedModes() { closemodesfile(); }
};

class Animation : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::nacl();
    calctest::unitcellboundary();
    bc.calcout = 0;
    atomin();
    ASSERT_EQ(wxgen.calcerr, 0);
    ASSERT_GT(bc.ngnatom, 2);
    wxgen.datastate = DataState::calculated;
    wxgen.haltquery = 0;
    wxgen.sounds = 1;
    wxgen.continuous = 0;
    wxgen.inmotion = 0;
    wxgen.bmcache = 0;
    wxgen.xcen = 320;
    wxgen.ycen = 240;
    wxgen.devdpi = 72;
    wxgen.rescale = 1;
    wxgen.scalemode = 0;
    wxgen.autocentre = 1;
    wxgen.disph = 0.25;
    wxgen.dispv = -0.5;
    wxgen.fixscrscale = 0.125;
    realcontinuous = 0;
    therm.animkind = 0;
  }
  static void givevectors() { motiontest::givevectors(); }
  static std::vector<Vec3> positions() { return motiontest::positions(); }
  static Vec3 cartesian(const double comp[3]) { return motiontest::cartesian(comp); }
  // The loop's saved state is all back: flags, sounds, scale, bitmap caching.
  void expectrestored(int bmcache) {
    EXPECT_EQ(wxgen.sounds, 1);
    EXPECT_EQ(wxgen.continuous, 0);
    EXPECT_EQ(wxgen.inmotion, 0);
    EXPECT_EQ(realcontinuous, 0);
    EXPECT_EQ(therm.animkind, 0);
    EXPECT_EQ(wxgen.bmcache, bmcache);
  }
  BcGuard guard;
  FreedModes freed;
  ScopedScriptedUi ui;
  TempDir dir;
};

// ---- rotation

void expectmatrix(const double m[3][3], const double expected[3][3], double tol) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(m[i][j], expected[i][j], tol) << i << "," << j;
}

TEST_F(Animation, RotationAboutAViewAxisOrAClinographicRow) {
  // numpy (tools/animoracle.py): 90 degrees about z, and about (1, 2, 2) / 3, row vectors.
  const double aboutz[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  const double aboutrow[3][3] = {{1.0 / 9, 8.0 / 9, -4.0 / 9}, {-4.0 / 9, 4.0 / 9, 7.0 / 9}, {8.0 / 9, 1.0 / 9, 4.0 / 9}};
  struct Case {
    int clino;
    const double (*expected)[3];
  } cases[] = {{0, aboutz}, {1, aboutrow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clino);
    rdiag(wxgen.rottot);
    wxgen.clinoon = c.clino;
    const double clino[3][3] = {{2.0 / 3, -2.0 / 3, 1.0 / 3}, {2.0 / 3, 1.0 / 3, -2.0 / 3}, {1.0 / 3, 2.0 / 3, 2.0 / 3}};
    std::memcpy(wxgen.clinomat, clino, sizeof clino);
    wxgen.stepangle = 2;
    bc.autorotaxis = 2;
    bc.fragonly = 1;
    FramePump pump(45);
    ScriptKeys keys;
    docontinuous(pump, keys);
    EXPECT_EQ(pump.frames, 45);
    expectmatrix(wxgen.rottot, c.expected, 1e-6);
    EXPECT_EQ(pump.inmotion, std::vector<int>(45, 1));
    EXPECT_EQ(pump.bmcache, std::vector<int>(45, 1));
    EXPECT_EQ(bc.fragonly, 0u);
    expectrestored(0);
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    expectmatrix(wxgen.rotinc, identity, 0);
    EXPECT_EQ(pump.freezes, 1);
    EXPECT_EQ(pump.thaws, 1);
  }
}

TEST_F(Animation, RotationSpeedKeysAndTheOrientationPicture) {
  wxgen.clinoon = 0;
  wxgen.stepangle = 2;
  bc.autorotaxis = 2;
  bc.dbleft = 1;
  rdiag(wxgen.rottot);
  FramePump pump(3);
  ScriptKeys keys;
  keys.at(1, {KeyState::shift, 'F'});  // the second frame turns by 3 degrees, the third too
  docontinuous(pump, keys);
  EXPECT_DOUBLE_EQ(wxgen.stepangle, 3);
  const double turned = std::atan2(wxgen.rottot[0][1], wxgen.rottot[0][0]) / wxgen.degrad;
  EXPECT_NEAR(turned, 8, 1e-6);  // the program's own sqrt(2) and pi: 1e-6
  EXPECT_EQ(pump.orientations, 3);
  EXPECT_EQ(pump.redraws, 3);
}

// ---- vibration

TEST_F(Animation, VibrationPhasesSpeedKeysAndRestore) {
  givevectors();
  vect.frames = 10;
  vect.scale = 1.5;
  const std::vector<Vec3> rest = positions();
  FramePump pump(12);
  pump.recordpositions = true;
  ScriptKeys keys;
  dovibrate(pump, keys);
  ASSERT_EQ(pump.positions.size(), 12u);
  for (std::size_t frame = 0; frame < 12; ++frame) {
    const int k = static_cast<int>(frame) + 1;  // frames counted from 1
    const double s = std::sin(std::max(0, k - 2) * 2 * 3.1415927 / 10);
    for (int i = 0; i < bc.ngnatom; ++i) {
      const int input = gnatom[i].inatno - 1;
      const Vec3 d = input < bc.natom ? cartesian(atvec[input].comp) : Vec3{};
      const Vec3 want = rest[static_cast<std::size_t>(i)] + s * vect.scale * d;
      const Vec3 got = pump.positions[frame][static_cast<std::size_t>(i)];
      EXPECT_NEAR(got.x, want.x, 1e-12) << "frame " << k << " atom " << i;
      EXPECT_NEAR(got.y, want.y, 1e-12) << "frame " << k << " atom " << i;
      EXPECT_NEAR(got.z, want.z, 1e-12) << "frame " << k << " atom " << i;
    }
  }
  // Afterwards: the coordinates bit for bit, the scale and centring as they were.
  EXPECT_EQ(positions(), rest);
  EXPECT_EQ(wxgen.scalemode, 0);
  EXPECT_EQ(wxgen.autocentre, 1);
  EXPECT_EQ(wxgen.disph, 0.25);
  EXPECT_EQ(wxgen.dispv, -0.5);
  EXPECT_EQ(wxgen.fixscrscale, 0.125);
  EXPECT_EQ(pump.scalemode, std::vector<int>(12, 2));  // a fixed scale while it runs
  EXPECT_EQ(pump.animkind, std::vector<int>(12, 1));
  expectrestored(0);

  // Shift+F: 10 / 1.5 = 6.67, so 6 frames per cycle; Shift+G then: 9.
  vect.frames = 10;
  FramePump faster(5);
  ScriptKeys fg;
  fg.at(2, {KeyState::shift, 'F'});
  fg.at(4, {KeyState::shift, 'G'});
  faster.onframe = [&](int n) {
    if (n == 3) {
      EXPECT_EQ(vect.frames, 6);
      EXPECT_DOUBLE_EQ(cinc, wxgen.twopi / 6);
    }
  };
  dovibrate(faster, fg);
  EXPECT_EQ(vect.frames, 9);
  EXPECT_DOUBLE_EQ(cinc, wxgen.twopi / 9);
  EXPECT_EQ(positions(), rest);
}

TEST_F(Animation, VectorEndsAndFrameCountsThatCannotBeUsed) {
  givevectors();
  // A vector end point whose input atom lies past the input atoms stays where it is.
  gnatom[0].inatno = bc.natom + 1;
  const std::vector<Vec3> rest = positions();
  vect.scale = 1;
  struct Case {
    int frames;
    int expected;
  } cases[] = {{0, 1}, {-3, 1}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    vect.frames = c.frames;
    FramePump pump(4);
    pump.recordpositions = true;
    ScriptKeys keys;
    keys.at(0, {KeyState::shift, 'F'});  // 1 / 1.5 must not give 0 frames
    dovibrate(pump, keys);
    EXPECT_EQ(vect.frames, c.expected);
    for (const auto& frame : pump.positions) {
      EXPECT_EQ(frame[0], rest[0]);
      for (const Vec3& p : frame) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    EXPECT_EQ(positions(), rest);
  }
}

TEST_F(Animation, ACommandInsideAFrameReplacesTheAtoms) {
  // A recalculation run inside the yield leaves other arrays: the loop stops and writes
  // nothing into them.
  givevectors();
  vect.frames = 10;
  vect.scale = 1;
  const int count = bc.ngnatom;
  FramePump pump(100);
  pump.onframe = [&](int n) {
    if (n == 4) --bc.ngnatom;
  };
  ScriptKeys keys;
  dovibrate(pump, keys);
  EXPECT_EQ(pump.frames, 4);
  expectrestored(0);
  EXPECT_EQ(wxgen.scalemode, 0);
  bc.ngnatom = count;
}

// ---- the stop question

TEST_F(Animation, HaltQuestionByKindAndAnswer) {
  struct Case {
    int kind;
    const char* text;
  } cases[] = {
      {1, "Vibrational animation halted by keypress/mouse - Abort now? - YES to abort, NO to continue"},
      {2, "Thermal animation halted by keypress/mouse - Abort now? - YES to abort, NO to continue"},
      {0, "Rotation halted by keypress/mouse - Abort now? - YES to abort, NO to continue"},
  };
  wxgen.haltquery = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ui.clear();
    therm.animkind = c.kind;
    realcontinuous = 1;
    wxgen.stopreq = 0;
    ui.answers = {MB_NO};
    haltmess();
    EXPECT_EQ(wxgen.stopreq, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.text);
    EXPECT_EQ(ui.shown[0].caption, "");
    ui.answers = {MB_YES};
    haltmess();
    EXPECT_EQ(wxgen.stopreq, 1);
  }
  // No loop running: nothing is asked and nothing is requested.
  ui.clear();
  realcontinuous = 0;
  wxgen.stopreq = 0;
  haltmess();
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(wxgen.stopreq, 0);
  therm.animkind = 0;
}

TEST_F(Animation, DecliningTheHaltLetsTheLoopGoOn) {
  givevectors();
  vect.frames = 10;
  wxgen.haltquery = 1;
  ui.answers = {MB_NO, MB_YES};  // asked after frame 3 (No) and again after frame 5 (Yes)
  FramePump pump(1000);
  pump.haltat = {3, 5};
  ScriptKeys keys;
  dovibrate(pump, keys);
  EXPECT_EQ(pump.frames, 5);
  EXPECT_EQ(ui.shown.size(), 2u);
}

// ---- thermal motion

class Thermal : public Animation {
 protected:
  void SetUp() override {
    Animation::SetUp();
    therm.tlow = 300;
    therm.thigh = 300;
    therm.tinc = 100;
    therm.motscale = 1;
    therm.frames = 20;
    therm.cycles = 1;
    therm.minfreq = 100;
    therm.drawscale = 1;
    therm.fontfac = 1;
  }
  // Writes the modes as a text file and converts it to the program's modes file, open.
  void writemodes(const std::string& text) {
    const std::string path = dir.file("modes.txt");
    std::ofstream(path) << text;
    ASSERT_EQ(readmodesfile(path), 1);
    ASSERT_EQ(wxgen.mdstate, 2);
    ui.clear();
  }
  // A modes file of `fileatoms` atoms (more or fewer than the input atoms) with the map of
  // further atoms, each mode's vectors given per file atom.
  void writebinary(const std::string& name, int fileatoms, const std::vector<int>& map,
                   const std::vector<std::pair<double, std::vector<_atvec>>>& modes) {
    motiontest::writemodesfile(dir.file(name), fileatoms, map, modes);
    ui.clear();
  }
  // The frames one temperature shows: the span in whole steps, at least one.
  static int framesper(double span, double step) {
    int n = 0;
    for (double t = 0; t == 0 || t < span - 0.5 * step; t += step) ++n;
    return n;
  }
  // Displacement of generated atom i in a recorded frame.
  static Vec3 moved(const std::vector<Vec3>& frame, const std::vector<Vec3>& rest, int i) {
    return frame[static_cast<std::size_t>(i)] - rest[static_cast<std::size_t>(i)];
  }
};

TEST_F(Thermal, AmplitudesAndPhasesOfOneMode) {
  // numpy (tools/animoracle.py): sqrt(n + 1/2) for 1000 cm-1 at 300 K and at 10 K.
  struct Case {
    double temperature, amplitude;
  } cases[] = {{300, 0.712973153}, {10, 0.707106781}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temperature);
    writemodes("MODE A1 1000.0\n0.1 0 0\n0 0.05 0.05\n");
    therm.tlow = therm.thigh = c.temperature;
    const std::vector<Vec3> rest = positions();
    const double na[3] = {0.1, 0, 0};
    const Vec3 d = cartesian(na);
    FramePump pump(25);
    pump.recordpositions = true;
    ScriptKeys keys;
    dothermalmotion(pump, keys);
    ASSERT_EQ(pump.positions.size(), 25u);
    int na0 = -1;
    for (int i = 0; i < bc.ngnatom && na0 < 0; ++i)
      if (gnatom[i].inatno == 1) na0 = i;
    ASSERT_GE(na0, 0);
    // One temperature shows the 20 frames of one period of the mode; then the next sweep
    // starts again at time 0.
    const int perstep = framesper(1 / (2.997925e10 * 1000.0), 1 / (2.997925e10 * 1000.0) / 20);
    for (int k = 0; k < 25; ++k) {
      const int phase = k < perstep ? k : k - perstep;
      const Vec3 want = std::sin(2 * 3.1415927 * phase / 20) * c.amplitude * d;
      const Vec3 got = moved(pump.positions[static_cast<std::size_t>(k)], rest, na0);
      EXPECT_NEAR(got.x, want.x, 1e-6) << k;
      EXPECT_NEAR(got.y, want.y, 1e-6) << k;
      EXPECT_NEAR(got.z, want.z, 1e-6) << k;
    }
    EXPECT_EQ(positions(), rest);
    EXPECT_EQ(pump.animkind, std::vector<int>(25, 2));
    EXPECT_DOUBLE_EQ(pump.temperatures.front(), c.temperature);
    expectrestored(0);
    EXPECT_TRUE(ui.shown.empty());
    closemodesfile();
  }
}

TEST_F(Thermal, AModeBelowTheMinimumFrequencyNeverMoves) {
  // A 50 cm-1 mode moves Cl only; under the minimum of 100 it takes no part.
  writemodes("MODE A1 1000.0\n0.1 0 0\n0 0 0\nMODE B1 50.0\n0 0 0\n0.2 0.2 0.2\n");
  const std::vector<Vec3> rest = positions();
  FramePump pump(10);
  pump.recordpositions = true;
  ScriptKeys keys;
  dothermalmotion(pump, keys);
  // The time step comes from the 1000 cm-1 mode alone.
  EXPECT_NEAR(timeinc, 1.0 / (2.997925e10 * 1000) / 20, 1e-30);
  EXPECT_NEAR(wvmin, 1.0 / (2.997925e10 * 1000), 1e-30);
  for (const auto& frame : pump.positions)
    for (int i = 0; i < bc.ngnatom; ++i)
      if (gnatom[i].inatno == 2) {
        EXPECT_EQ(frame[static_cast<std::size_t>(i)], rest[static_cast<std::size_t>(i)]);
      }
}

TEST_F(Thermal, TwoModesAddAndTheTemperatureSteps) {
  // 1000 and 200 cm-1: the sweep spans one period of the slower mode, 5 x 20 frames per
  // temperature, at 300 and then 1000 K; the phase time runs on across the step.
  writemodes("MODE A1 1000.0\n0.1 0 0\n0 0 0\nMODE A2 200.0\n0 0.1 0\n0 0 0\n");
  therm.thigh = 1000;
  therm.tinc = 700;
  const std::vector<Vec3> rest = positions();
  const double a[3] = {0.1, 0, 0}, b[3] = {0, 0.1, 0};
  const Vec3 da = cartesian(a), db = cartesian(b);
  const double tau1 = 1 / (2.997925e10 * 1000.0), tau2 = 1 / (2.997925e10 * 200.0);
  const int perstep = framesper(tau2, tau1 / 20);
  ASSERT_EQ(perstep, 100);
  FramePump pump(perstep + 7);
  pump.recordpositions = true;
  ScriptKeys keys;
  dothermalmotion(pump, keys);
  int na0 = -1;
  for (int i = 0; i < bc.ngnatom && na0 < 0; ++i)
    if (gnatom[i].inatno == 1) na0 = i;
  ASSERT_GE(na0, 0);
  for (int k : {0, 7, 50, perstep - 1, perstep, perstep + 6}) {
    const double t = k * tau1 / 20;
    // numpy (tools/animoracle.py): 1000 cm-1 0.712973153 at 300 K and 0.900537720 at
    // 1000 K; 200 cm-1 1.058890336 at 300 K and 1.870559197 at 1000 K.
    const bool hot = k >= perstep;
    const double a1 = hot ? 0.900537720 : 0.712973153;
    const double a2 = hot ? 1.870559197 : 1.058890336;
    const Vec3 want = std::sin(2 * 3.1415927 * t / tau1) * a1 * da + std::sin(2 * 3.1415927 * t / tau2) * a2 * db;
    const Vec3 got = moved(pump.positions[static_cast<std::size_t>(k)], rest, na0);
    EXPECT_NEAR(got.x, want.x, 1e-6) << k;
    EXPECT_NEAR(got.y, want.y, 1e-6) << k;
    EXPECT_NEAR(got.z, want.z, 1e-6) << k;
  }
  EXPECT_DOUBLE_EQ(pump.temperatures[perstep - 1], 300);
  EXPECT_DOUBLE_EQ(pump.temperatures[perstep], 1000);
  EXPECT_EQ(positions(), rest);
}

TEST_F(Thermal, TitleScaleAndSpeedKeys) {
  writemodes("MODE A1 1000.0\n0.1 0 0\n0 0 0\n");
  wxgen.titlelet.size = 12;
  wxgen.titlelet.opaque = 0;
  wxgen.titlelet.show = 0;
  therm.fontfac = 1.5;
  therm.opaque = 3;
  therm.showtemp = 1;
  FramePump pump(4);
  ScriptKeys keys;
  keys.at(2, {KeyState::shift, 'F'});  // read at the end of the second frame
  pump.onframe = [&](int) {
    EXPECT_EQ(wxgen.titlelet.size, 18);
    EXPECT_EQ(wxgen.titlelet.opaque, 1);
    EXPECT_EQ(wxgen.titlelet.show, 1);
    EXPECT_EQ(wxgen.bmcache, 1);
  };
  dothermalmotion(pump, keys);
  EXPECT_EQ(therm.frames, 13);  // 20 / 1.5
  EXPECT_DOUBLE_EQ(timeinc, wvmin / 13);
  EXPECT_EQ(wxgen.titlelet.size, 12);
  EXPECT_EQ(wxgen.titlelet.opaque, 0);
  EXPECT_EQ(wxgen.titlelet.show, 0);
  expectrestored(0);
}

TEST_F(Thermal, SweepsWithoutAFrameDoNotStart) {
  const char* const nomessage = "No frames to animate - check modes, minimum frequency and temperatures";
  struct Case {
    const char* what;
    double minfreq, tlow, thigh, tinc;
    int cycles;
  } cases[] = {
      {"no mode at the minimum", 2000, 300, 300, 100, 1},
      {"low above high", 100, 400, 300, 100, 1},
      {"no temperature step", 100, 300, 400, 0, 1},
      {"negative step", 100, 300, 400, -5, 1},
      {"negative cycles", 100, 300, 300, 100, -1},
  };
  writemodes("MODE A1 1000.0\n0.1 0 0\n0 0 0\nMODE A2 -30.0\n0.1 0 0\n0 0 0\n");
  const std::vector<Vec3> rest = positions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    therm.minfreq = c.minfreq;
    therm.tlow = c.tlow;
    therm.thigh = c.thigh;
    therm.tinc = c.tinc;
    therm.cycles = c.cycles;
    FramePump pump(3);
    ScriptKeys keys;
    dothermalmotion(pump, keys);
    EXPECT_EQ(pump.frames, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, nomessage);
    EXPECT_EQ(positions(), rest);
    expectrestored(0);
  }
  // A negative (imaginary) mode never takes part, even with no minimum.
  ui.clear();
  therm.minfreq = -100;
  therm.tlow = therm.thigh = 300;
  therm.tinc = 100;
  therm.cycles = 1;
  FramePump pump(2);
  ScriptKeys keys;
  dothermalmotion(pump, keys);
  EXPECT_EQ(pump.frames, 2);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Thermal, DamagedModesFiles) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* message;  // null: the run goes ahead
  } cases[] = {
      {"a file that ends within a mode", [] { bc.mdnatom = bc.natom + 3; }, "Mode data read failed"},
      {"mapped atoms past the input atoms",
       [] {
         bc.mdnmap = 150;
         for (int j = 0; j < 150; ++j) bc.mdatmap[j] = 1;
       },
       nullptr},
      {"a map count past its table", [] { bc.mdnmap = 100000; }, nullptr},
      {"a mode position past the end",
       [] {
         const std::int64_t far = 1 << 30;
         std::memcpy(mode[0].filepos, &far, sizeof far);
       },
       "Mode data read failed"},
      {"a negative mode position",
       [] {
         const std::int64_t before = -200;
         std::memcpy(mode[0].filepos, &before, sizeof before);
       },
       "Mode selection failed"},
      {"no frames per cycle", [] { therm.frames = 0; }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writemodes("MODE A1 1000.0\n0.1 0 0\n0 0 0\n");
    therm.frames = 20;
    const std::vector<Vec3> rest = positions();
    c.damage();
    FramePump pump(3);
    pump.recordpositions = true;
    ScriptKeys keys;
    dothermalmotion(pump, keys);
    if (c.message) {
      EXPECT_EQ(pump.frames, 0);
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, c.message);
    } else {
      EXPECT_EQ(pump.frames, 3);
      EXPECT_TRUE(ui.shown.empty());
      for (const auto& frame : pump.positions)
        for (const Vec3& p : frame) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    EXPECT_EQ(positions(), rest);
    expectrestored(0);
    EXPECT_GE(therm.frames, 1);
    closemodesfile();
  }
}

TEST_F(Thermal, FileAtomsAndMappedAtomsPastTheInputAtoms) {
  // Five atoms in the file for two input atoms, and a map that copies atom 1 to the sixth
  // and seventh: only the two input atoms' vectors are used, nothing is written past them.
  ASSERT_EQ(bc.natom, 2);
  const _atvec na{{0.1, 0, 0}, 0.564}, cl{{0, 0.1, 0}, 0.564}, other{{0.3, 0.3, 0.3}, 1};
  writebinary("big.mds", 5, {1, 1}, {{1000.0, {na, cl, other, other, other}}});
  const std::vector<Vec3> rest = positions();
  FramePump pump(6);
  pump.recordpositions = true;
  ScriptKeys keys;
  dothermalmotion(pump, keys);
  EXPECT_EQ(pump.frames, 6);
  EXPECT_TRUE(ui.shown.empty());
  const Vec3 dcl = cartesian(cl.comp);
  for (int i = 0; i < bc.ngnatom; ++i) {
    if (gnatom[i].inatno != 2) continue;
    const Vec3 got = moved(pump.positions[5], rest, i);
    const Vec3 want = std::sin(2 * 3.1415927 * 5 / 20) * 0.712973153 * dcl;
    EXPECT_NEAR(got.x, want.x, 1e-6);
    EXPECT_NEAR(got.y, want.y, 1e-6);
    EXPECT_NEAR(got.z, want.z, 1e-6);
  }
  EXPECT_EQ(positions(), rest);

  // Fewer atoms in the file than input atoms, the rest mapped: Cl takes Na's vector.
  writebinary("small.mds", 1, {1}, {{1000.0, {na}}});
  FramePump mapped(6);
  mapped.recordpositions = true;
  dothermalmotion(mapped, keys);
  const Vec3 dna = cartesian(na.comp);
  for (int i = 0; i < bc.ngnatom; ++i) {
    const Vec3 got = moved(mapped.positions[5], rest, i);
    const Vec3 want = std::sin(2 * 3.1415927 * 5 / 20) * 0.712973153 * dna;
    EXPECT_NEAR(got.x, want.x, 1e-6) << i;
    EXPECT_NEAR(got.y, want.y, 1e-6) << i;
  }
}

TEST_F(Thermal, ModesFileClosedWhileRunning) {
  writemodes("MODE A1 1000.0\n0.1 0 0\n0 0 0\n");
  const std::vector<Vec3> rest = positions();
  FramePump pump(100);
  pump.onframe = [](int n) {
    if (n == 2) closemodesfile();
  };
  ScriptKeys keys;
  dothermalmotion(pump, keys);
  EXPECT_EQ(pump.frames, 2);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "No .mds file loaded");
  EXPECT_EQ(positions(), rest);
  expectrestored(0);
}

TEST_F(Thermal, NoModesFileToOpen) {
  // The modes-file reader belongs to the vibration subsystem; here it opens nothing.
  wxgen.mdstate = 0;
  const std::vector<Vec3> rest = positions();
  FramePump pump(3);
  ScriptKeys keys;
  dothermalmotion(pump, keys);
  EXPECT_EQ(pump.frames, 0);
  EXPECT_EQ(bc.mdmode, 1);
  EXPECT_EQ(positions(), rest);
  EXPECT_EQ(wxgen.inmotion, 0);
}

}  // namespace
