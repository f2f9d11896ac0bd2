// The keyboard commands and the perspective and stereo steps (keyrules.h).
#include "gui/keycommands.h"

#include <cstdio>

#include "core/commandchanges.h"
#include "core/matrix.h"
#include "core/records.h"
#include "gui/animcommands.h"
#include "gui/fullscreen.h"
#include "gui/graxframe.h"

// Turns held keys and the window's command ids into actions on the picture. idleshift reads the
// keys and hands each command to keycommand, which checks whether it may act now, runs it and,
// except for halt, asks the pump for a redraw. The speed and halt commands act only while
// realcontinuous is set; the others are refused then, apart from stereo steps that do not come
// from a key.
const KeyBinding idlekeys[13] = {
    {'X', KeyCommand::rotatex},  {'Y', KeyCommand::rotatey},    {'Z', KeyCommand::rotatez},
    {'V', KeyCommand::vibrate},  {'T', KeyCommand::thermal},    {'I', KeyCommand::initial},
    {'O', KeyCommand::original}, {'P', KeyCommand::closer},     {'[', KeyCommand::further},
    {'A', KeyCommand::stereoup}, {'S', KeyCommand::stereodown}, {'-', KeyCommand::smaller},
    {'+', KeyCommand::larger},
};

int itemrot = 0;

namespace {

constexpr double stepfactor = 1.2;

bool stereomode() { return wxgen.drawmode == DrawMode::pair2d || wxgen.drawmode >= DrawMode::glpair; }

// Vibration and thermal motion need atom vectors, and do not follow magnetic symmetry.
bool canvibrate() { return bc.hasvectors && !bc.magsym; }

void rotateabout(int axis, EventPump& pump, KeyState& keys) {
  // The stored axis is only borrowed for the length of docontinuous, so a rotation by key leaves
  // the user's choice as it was.
  itemrot = bc.autorotaxis;
  bc.autorotaxis = axis;
  docontinuous(pump, keys);
  bc.autorotaxis = itemrot;
}

}  // namespace

std::string barfield(double value) {
  char text[64];
  // The 7 is a minimum width: 8.333 becomes 8.33 with three spaces before it. snprintf cuts a
  // number too long for the buffer.
  std::snprintf(text, sizeof text, "%7.2f", value);
  return text;
}

bool strotup() {
  if (!stereomode()) return false;
  wxgen.stangle *= stepfactor;
  // The limits keep the sign: 9 * 1.2 = 10.8 is held at 10, and -9 ends at -10.
  if (wxgen.stangle > 10) wxgen.stangle = 10;
  if (wxgen.stangle < -10) wxgen.stangle = -10;
  return true;
}

bool strotdn() {
  if (!stereomode()) return false;
  wxgen.stangle /= stepfactor;
  // The floor keeps repeated steps from shrinking the angle to almost nothing, from where
  // multiplying would take many steps back: 0.011 / 1.2 is about 0.009 and becomes 0.01. An angle
  // of exactly 0 passes both tests and stays 0.
  if (wxgen.stangle < 0 && wxgen.stangle > -0.01) wxgen.stangle = -0.01;
  if (wxgen.stangle > 0 && wxgen.stangle < 0.01) wxgen.stangle = 0.01;
  return true;
}

bool stereostep(bool up, EventPump& pump) {
  if (!(up ? strotup() : strotdn())) return false;
  // Written after the step, so the field shows the angle with its limits applied.
  pump.setbarfield(IDC_STEREOANGLE, barfield(wxgen.stangle));
  tell(Told::stereokey);
  return true;
}

bool perspstep(bool closer, EventPump& pump) {
  if (!wxgen.perspon) return false;
  // One step each way cancels out: 12 / 1.2 = 10, and 10 * 1.2 = 12. The distance has no limits
  // here.
  wxgen.viewdist = closer ? wxgen.viewdist / stepfactor : wxgen.viewdist * stepfactor;
  pump.setbarfield(IDC_PERSPDIST, barfield(wxgen.viewdist));
  tell(Told::perspectivekey);
  return true;
}

bool keycommand(int id, EventPump& pump, KeyState& keys, bool fromkey) {
  const bool running = realcontinuous != 0;
  switch (id) {
    case KeyCommand::rotatex:
    case KeyCommand::rotatey:
    case KeyCommand::rotatez:
      if (running) return false;
      // The ids 8210 to 8212 become axes 0 to 2, so they must stay consecutive.
      rotateabout(id - KeyCommand::rotatex, pump, keys);
      pump.redraw();
      return true;
    case KeyCommand::vibrate:
      if (running || !canvibrate()) return false;
      dovibrate(pump, keys);
      pump.redraw();
      return true;
    case KeyCommand::thermal:
      if (running || !canvibrate()) return false;
      wxgen.inanim = 1;
      dothermalmotion(pump, keys);
      pump.redraw();
      wxgen.inanim = 0;
      return true;
    case KeyCommand::initial:
    case KeyCommand::original:
      if (running) return false;
      remorot(id == KeyCommand::initial ? 1 : 0);
      pump.redraw();
      return true;
    case KeyCommand::closer:
    case KeyCommand::further:
      if (running || !perspstep(id == KeyCommand::closer, pump)) return false;
      pump.redraw();
      return true;
    case KeyCommand::stereoup:
    case KeyCommand::stereodown:
      if ((fromkey && running) || !stereostep(id == KeyCommand::stereoup, pump)) return false;
      pump.redraw();
      return true;
    case KeyCommand::smaller:
    case KeyCommand::larger:
      if (running) return false;
      FSrescale(id == KeyCommand::smaller ? 1 : 0);
      pump.redraw();
      return true;
    case KeyCommand::faster:
    case KeyCommand::slower:
      if (!running) return false;
      speedstep(id == KeyCommand::faster);
      pump.redraw();
      return true;
    case KeyCommand::halt:
      if (!running) return false;
      haltmess();
      return true;
    default:
      return false;
  }
}

void idleshift(EventPump& pump, KeyState& keys) {
  if (!keys.down(KeyState::shift)) return;
  if (realcontinuous) {
    if (keys.down('Q')) haltmess();
    return;
  }
  itemrot = bc.autorotaxis;
  for (const KeyBinding& k : idlekeys) {
    // The loop goes on after a command has run, and a key is read only when its turn comes, after
    // the earlier commands have returned.
    if (keys.down(k.key)) (void)keycommand(k.id, pump, keys, true);
  }
}

bool escapeleaves(KeyState& keys) { return keys.down(KeyState::escape) && wxgen.fullscreen && !realcontinuous; }
