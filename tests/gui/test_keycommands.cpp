// The keyboard commands of one idle pass, the perspective and stereo steps, the 5 percent
// rescaling, and the full-screen state and click-menu actions, on a calculated rock-salt
// structure with a fake event pump and a scripted keyboard.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "gui/animcommands.h"
#include "gui/fullscreen.h"
#include "gui/graxframe.h"
#include "gui/keycommands.h"
#include "tests/calc/calcfixture.h"
#include "tests/gui/animfakes.h"
#include "tests/support/bcguard.h"

namespace {

using animtest::FramePump;
using animtest::ScriptKeys;

// Every test starts from the same calculated structure and known view settings, because the
// commands read and write the global records directly. A test sets only what it varies. The
// figures expected later, such as 100 for the distance and 5 degrees a frame, come from here.
class Keys : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::nacl();
    calctest::unitcellboundary();
    bc.calcout = 0;
    atomin();
    // A fatal failure in SetUp makes gtest skip the test body, so no command runs on a structure
    // whose calculation failed.
    ASSERT_EQ(wxgen.calcerr, 0);
    wxgen.datastate = DataState::calculated;
    wxgen.haltquery = 0;
    wxgen.clinoon = 0;
    wxgen.stepangle = 5;
    wxgen.modified = 0;
    wxgen.perspon = 0;
    wxgen.viewdist = 100;
    wxgen.drawmode = DrawMode::single2d;
    wxgen.fullscreen = 0;
    bc.autorotaxis = 2;
    bc.hasvectors = 0;
    realcontinuous = 0;
    therm.animkind = 0;
    // turnabout reads the absolute accumulated angle, so the matrix has to start without any turn.
    rdiag(wxgen.rottot);
  }
  // Members are destroyed in reverse order, so guard, declared first, goes last, after the
  // scripted user interface and the array holder.
  BcGuard guard;
  FreedArrays freed;
  ScopedScriptedUi ui;
};

// The angle of the accumulated turn about axis `axis` (degrees), from rottot; the program's
// own sqrt(2) and pi in rotmat hold it to about 1e-8.
double turnabout(int axis) {
  // The two other axes in cyclic order: axis 0 gives 1 and 2, axis 1 gives 2 and 0. For a turn
  // about one axis alone, element [i][i] is the cosine and [i][j] the sine, so atan2 gives a
  // signed angle between -180 and 180. After turns about several axes the result means nothing.
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  return std::atan2(wxgen.rottot[i][j], wxgen.rottot[i][i]) / wxgen.degrad;
}

TEST_F(Keys, ShiftXTurnsAboutAxisZeroAndRestoresTheAxis) {
  // The pump ends the rotation after 4 frames. At 5 degrees a frame that makes the 20 degrees
  // expected below.
  FramePump pump(4);
  ScriptKeys keys;
  keys.always({KeyState::shift, 'X'});
  idleshift(pump, keys);
  EXPECT_EQ(pump.frames, 4);
  EXPECT_NEAR(turnabout(0), 20, 1e-6);
  EXPECT_EQ(bc.autorotaxis, 2);
  EXPECT_EQ(realcontinuous, 0);
  // Without Shift nothing runs.
  FramePump idle(4);
  ScriptKeys plain;
  plain.always({'X'});
  idleshift(idle, plain);
  EXPECT_EQ(idle.frames, 0);
}

TEST_F(Keys, KeysHeldTogetherRunOneAfterTheOther) {
  // X and Y held: the rotation about x stops after 3 frames, then Y turns about y in the
  // same pass, then P steps the distance; the stop question is asked of neither.
  wxgen.perspon = 1;
  // The limit of 1000 is out of reach, so only haltat ends the rotations. Its frame numbers run on
  // through the whole pass: frames 1 to 3 turn about x, and frames 4 and 5 about y.
  FramePump pump(1000);
  pump.haltat = {3, 5};
  std::vector<int> axes;
  pump.onframe = [&](int) { axes.push_back(iiax); };
  ScriptKeys keys;
  keys.always({KeyState::shift, 'X', 'Y', 'P'});
  idleshift(pump, keys);
  EXPECT_EQ(axes, (std::vector<int>{0, 0, 0, 1, 1}));
  EXPECT_EQ(bc.autorotaxis, 2);
  EXPECT_NEAR(wxgen.viewdist, 100 / 1.2, 1e-9);
}

TEST_F(Keys, InALoopOnlyQActs) {
  wxgen.perspon = 1;
  // The flag is set by hand to stand for a running loop, so the keys are tested without starting
  // one.
  realcontinuous = 1;
  wxgen.stopreq = 0;
  FramePump pump;
  ScriptKeys keys;
  keys.always({KeyState::shift, 'X', 'P', '+', 'A'});
  idleshift(pump, keys);
  EXPECT_EQ(pump.frames, 0);
  EXPECT_EQ(wxgen.viewdist, 100);
  EXPECT_EQ(wxgen.stopreq, 0);
  keys.always({KeyState::shift, 'P', 'Q'});
  idleshift(pump, keys);
  EXPECT_EQ(wxgen.stopreq, 1);
  EXPECT_EQ(wxgen.viewdist, 100);
  realcontinuous = 0;
}

TEST_F(Keys, PerspectiveStepsWriteTheFieldAndMarkModified) {
  // One step is a factor of 1.2: P divides (100 / 1.2 = 83.33) and [ multiplies (120). The field
  // text is 7 characters wide with two decimals, hence the leading blanks. With perspective off
  // the distance must stay as it is.
  struct Case {
    int perspon;
    int key;
    double distance;
    const char* field;  // null: nothing written
  } cases[] = {
      {1, 'P', 83.333333333333, "  83.33"},
      {1, '[', 120, " 120.00"},
      {0, 'P', 100, nullptr},
      {0, '[', 100, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.key)) + std::to_string(c.perspon));
    wxgen.perspon = c.perspon;
    wxgen.viewdist = 100;
    wxgen.modified = 0;
    FramePump pump;
    ScriptKeys keys;
    keys.always({KeyState::shift, c.key});
    idleshift(pump, keys);
    EXPECT_NEAR(wxgen.viewdist, c.distance, 1e-9);
    // The field, the modified mark and the redraw belong together: a step does all three once, a
    // refused key none of them.
    if (c.field) {
      ASSERT_EQ(pump.fields.size(), 1u);
      EXPECT_EQ(pump.fields[0], std::make_pair(IDC_PERSPDIST, std::string(c.field)));
      EXPECT_EQ(wxgen.modified, 1);
      EXPECT_EQ(pump.redraws, 1);
    } else {
      EXPECT_TRUE(pump.fields.empty());
      EXPECT_EQ(wxgen.modified, 0);
      EXPECT_EQ(pump.redraws, 0);
    }
  }
}

TEST_F(Keys, StereoAngleSteps) {
  // A step multiplies or divides by 1.2, and the size of the angle is held between 0.01 and 10
  // with its sign kept: 9 would become 10.8 and stops at 10, and 0.011 would fall to 0.0092 and
  // stops at 0.01. Zero stays zero instead of being lifted to the lower limit.
  struct Case {
    int drawmode;
    bool up;
    double from, to;
  } cases[] = {
      {DrawMode::pair2d, true, 9, 10},      {DrawMode::pair2d, true, -9, -10},
      {DrawMode::glpair, true, 2, 2.4},     {DrawMode::glquad, false, 0.011, 0.01},
      {DrawMode::pair2d, false, -0.011, -0.01}, {DrawMode::pair2d, false, 0, 0},
      {DrawMode::pair2d, false, 6, 5},      {DrawMode::glsingle, true, 3, 3},
      {DrawMode::single2d, false, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.drawmode) + (c.up ? " up " : " down ") + std::to_string(c.from));
    wxgen.drawmode = c.drawmode;
    wxgen.stangle = c.from;
    wxgen.modified = 0;
    // This relies on the numeric order of the draw modes: those from glpair upward are stereo,
    // while glsingle lies below it.
    const bool stereo = c.drawmode == DrawMode::pair2d || c.drawmode >= DrawMode::glpair;
    // The result tells whether the mode has a stereo angle, not whether the angle changed:
    // stepping 0 down in pair2d leaves 0 and still returns true.
    EXPECT_EQ(c.up ? strotup() : strotdn(), stereo);
    EXPECT_NEAR(wxgen.stangle, c.to, 1e-12);
    // The keys A and S: the same rule, the bar field and the modified mark.
    wxgen.stangle = c.from;
    FramePump pump;
    ScriptKeys keys;
    keys.always({KeyState::shift, c.up ? 'A' : 'S'});
    idleshift(pump, keys);
    EXPECT_NEAR(wxgen.stangle, c.to, 1e-12);
    EXPECT_EQ(pump.fields.size(), stereo ? 1u : 0u);
    if (stereo) {
      EXPECT_EQ(pump.fields[0], std::make_pair(IDC_STEREOANGLE, barfield(c.to)));
    }
    EXPECT_EQ(wxgen.modified, stereo ? 1 : 0);
  }
}

TEST_F(Keys, CommandConditions) {
  // The stereo commands by id act while a loop runs; their keys do not.
  wxgen.drawmode = DrawMode::pair2d;
  wxgen.stangle = 3;
  realcontinuous = 1;
  FramePump pump;
  ScriptKeys keys;
  // The last argument marks the command as coming from a key, which is refused during a loop. The
  // same command without it goes through and takes 3 to 3.6.
  EXPECT_FALSE(keycommand(KeyCommand::stereoup, pump, keys, true));
  EXPECT_TRUE(keycommand(KeyCommand::stereoup, pump, keys));
  EXPECT_NEAR(wxgen.stangle, 3.6, 1e-12);
  // Faster and slower only during a loop: the rotation's step angle.
  therm.animkind = 0;
  // A step is a factor of 1.5, so faster and then slower lead from 5 to 7.5 and back.
  EXPECT_TRUE(keycommand(KeyCommand::faster, pump, keys));
  EXPECT_DOUBLE_EQ(wxgen.stepangle, 7.5);
  EXPECT_TRUE(keycommand(KeyCommand::slower, pump, keys));
  EXPECT_DOUBLE_EQ(wxgen.stepangle, 5);
  realcontinuous = 0;
  EXPECT_FALSE(keycommand(KeyCommand::faster, pump, keys));
  EXPECT_FALSE(keycommand(KeyCommand::halt, pump, keys));
  // Vibration and thermal motion need vectors and no magnetic symmetry.
  EXPECT_FALSE(keycommand(KeyCommand::vibrate, pump, keys));
  EXPECT_FALSE(keycommand(KeyCommand::thermal, pump, keys));
  ASSERT_EQ(nalatvec(bc.natom), 1);
  bc.magsym = 1;
  EXPECT_FALSE(keycommand(KeyCommand::vibrate, pump, keys));
  bc.magsym = 0;
  // The period is longer than the 3 frames the pump allows, so the run is ended by the pump in the
  // middle of a period, and inanim must be cleared even then.
  vect.frames = 10;
  FramePump three(3);
  EXPECT_TRUE(keycommand(KeyCommand::vibrate, three, keys));
  EXPECT_EQ(three.frames, 3);
  EXPECT_EQ(wxgen.inanim, 0);
  // The scale keys.
  wxgen.scalemode = 0;
  wxgen.rescale = 1;
  EXPECT_TRUE(keycommand(KeyCommand::larger, pump, keys));
  EXPECT_DOUBLE_EQ(wxgen.rescale, 1.05);
  EXPECT_TRUE(keycommand(KeyCommand::smaller, pump, keys));
  EXPECT_DOUBLE_EQ(wxgen.rescale, 1.0);
  EXPECT_FALSE(keycommand(4711, pump, keys));
}

TEST_F(Keys, RescalingByFivePercent) {
  wxgen.scalemode = 0;
  wxgen.rescale = 1;
  wxgen.scrscale = 10;
  wxgen.modified = 0;
  // Argument 0 enlarges and 1 reduces. The factor builds up over the calls: 1.05, 1.1025,
  // 1.157625, while pc holds the factor of the last step only.
  for (int i = 0; i < 3; ++i) FSrescale(0);
  EXPECT_NEAR(wxgen.rescale, 1.157625, 1e-12);
  EXPECT_NEAR(pc, 1.05, 1e-15);
  EXPECT_EQ(wxgen.modified, 1);

  // In this mode the three fixed scales are divided by 1.05 and rescale stays at 1. The working
  // scales must be derived again from the new values: 0.2 * 72 = 14.4 for the screen, 0.4 * 300 =
  // 120 for the printer and 0.6 * 1021 = 612.6 for the pen.
  wxgen.scalemode = 2;
  wxgen.rescale = 1;
  wxgen.fixscrscale = 0.21;
  wxgen.fixprscale = 0.42;
  wxgen.fixpenscale = 0.63;
  wxgen.devdpi = 72;
  wxgen.scaledpi = 300;
  wxgen.ppunits = 1021;
  FSrescale(1);
  EXPECT_NEAR(wxgen.fixscrscale, 0.2, 1e-12);
  EXPECT_NEAR(wxgen.fixprscale, 0.4, 1e-12);
  EXPECT_NEAR(wxgen.fixpenscale, 0.6, 1e-12);
  EXPECT_DOUBLE_EQ(wxgen.scrscale, wxgen.fixscrscale * 72);
  EXPECT_DOUBLE_EQ(wxgen.prscale, wxgen.fixprscale * 300);
  EXPECT_DOUBLE_EQ(wxgen.penscale, wxgen.fixpenscale * 1021);
  EXPECT_EQ(wxgen.rescale, 1);
}

TEST_F(Keys, EscapeLeavesOnlyInFullScreenWithoutALoop) {
  // The first case meets all conditions, and each of the others takes one away: full screen, the
  // absence of a loop, the key itself.
  struct Case {
    int fullscreen;
    unsigned char running;
    bool esc, leaves;
  } cases[] = {{1, 0, true, true}, {0, 0, true, false}, {1, 1, true, false}, {1, 0, false, false}};
  for (const Case& c : cases) {
    wxgen.fullscreen = c.fullscreen;
    realcontinuous = c.running;
    ScriptKeys keys;
    if (c.esc) keys.always({KeyState::escape});
    EXPECT_EQ(escapeleaves(keys), c.leaves) << c.fullscreen << int(c.running) << c.esc;
  }
  realcontinuous = 0;
}

TEST_F(Keys, FullScreenKeepsAndGivesBackTheBarsAndTool) {
  // One bar is off and two are on, so leaving must bring back the saved states; switching every
  // bar on would fail.
  bc.dbleft = 0;
  bc.dbright = 1;
  bc.dbfrag = 1;
  wxgen.mousetool = MouseTool::rotate;
  fullscreenenter(10, 20, 640, 480);
  EXPECT_EQ(wxgen.fullscreen, 1);
  EXPECT_EQ(bc.dbleft + bc.dbright + bc.dbfrag, 0);
  EXPECT_EQ(icurtem, MouseTool::rotate);
  EXPECT_EQ((std::vector<int>{g_recoverx, g_recovery, g_recoverw, g_recoverh}), (std::vector<int>{10, 20, 640, 480}));
  EXPECT_TRUE(fullscreenwasrotating());
  fullscreenleave();
  EXPECT_EQ(wxgen.fullscreen, 0);
  EXPECT_EQ(bc.dbleft, 0);
  EXPECT_EQ(bc.dbright, 1);
  EXPECT_EQ(bc.dbfrag, 1);
}

TEST_F(Keys, ClickMenuActions) {
  wxgen.scalemode = 0;
  wxgen.rescale = 1;
  wxgen.drawmode = DrawMode::pair2d;
  wxgen.stangle = 3;
  // The steps that act come in opposite pairs, so scale, distance and stereo angle must be back at
  // their starting values after the table. Vibration and thermal motion are refused because the
  // structure has no vectors.
  struct Case {
    int code;
    int perspon;
    bool redraw;
  } cases[] = {
      {FullscreenCode::scaleup, 0, true},   {FullscreenCode::scaledown, 0, true},
      {FullscreenCode::closer, 0, false},   {FullscreenCode::further, 0, false},
      {FullscreenCode::closer, 1, true},    {FullscreenCode::further, 1, true},
      {FullscreenCode::vibrate, 0, false},  {FullscreenCode::thermal, 0, false},
      {FullscreenCode::morestereo, 0, true}, {FullscreenCode::lessstereo, 0, true},
      {5101, 0, false},  // the dialog's close box
      {0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    wxgen.perspon = c.perspon;
    FramePump pump;
    ScriptKeys keys;
    EXPECT_EQ(fullscreenaction(c.code, pump, keys), c.redraw);
    EXPECT_EQ(pump.frames, 0);
  }
  EXPECT_NEAR(wxgen.rescale, 1, 1e-12);
  EXPECT_NEAR(wxgen.viewdist, 100, 1e-9);
  EXPECT_NEAR(wxgen.stangle, 3, 1e-12);

  // The rotations run until stopped and give the axis back; Quit leaves the menu way.
  FramePump pump(2);
  ScriptKeys keys;
  EXPECT_TRUE(fullscreenaction(FullscreenCode::rotatex, pump, keys));
  EXPECT_EQ(pump.frames, 2);
  // Two frames of 5 degrees. The table above ran no frame, so nothing else has turned the
  // structure.
  EXPECT_NEAR(turnabout(0), 10, 1e-6);
  EXPECT_EQ(bc.autorotaxis, 2);
  EXPECT_TRUE(fullscreenaction(FullscreenCode::quit, pump, keys));
  EXPECT_EQ(pump.leaves, std::vector<bool>{false});
}

}  // namespace
