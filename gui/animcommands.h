// The animation loops of the graphics window: continuous rotation, vibration along the atom
// vectors, and thermal motion of all modes of the modes file, with the stop request and the
// speed keys. A loop runs inside the command that starts it and yields to the event loop once
// per frame through an EventPump; it reads the keyboard through a KeyState. The window
// (gui/wx/graxframe) supplies both; tests supply their own, which stop a loop after n frames.
#pragma once
#include <string>

#include "core/modemotion.h"

// The state of the keyboard at the moment of the call.
class KeyState {
 public:
  virtual ~KeyState() = default;
  // Letter keys by their capital ('X'), the keys '[', '-' and '+', or one of the codes below.
  virtual bool down(int key) = 0;
  static constexpr int shift = 0x100;
  static constexpr int escape = 0x101;
};

// What the loops and the keyboard commands need of the graphics window. Everything except
// the yield has an empty default, for a window that has no bars.
class EventPump {
 public:
  virtual ~EventPump() = default;
  // Lets the event loop run until it is idle: the pending paint draws the frame, and a key
  // or a press may call haltmess.
  virtual void yield() = 0;
  // The frame's picture; the window tells Told::animationframe.
  virtual void redraw() {}
  // The left bar's orientation picture; the window tells Told::animationorientation.
  virtual void refreshorientation() {}
  // GraxFrame::freezecontrols and thawcontrols: one text field of each bar shown.
  virtual void freezecontrols() {}
  virtual void thawcontrols() {}
  // The right bar's text field `id` shows `text`; nothing while there is no right bar.
  virtual void setbarfield(int /*id*/, const std::string& /*text*/) {}
  // Leaves full-screen mode: by the click menu's Quit, or the keyboard way (Esc), which also
  // gives the window its old rectangle back and leaves the mouse tool alone.
  virtual void leavefullscreen(bool /*keyboard*/) {}
};

// ---- state of the loops

// The axis in use (0, 1, 2) and the step rotation of the continuous rotation.
extern int iiax;
extern double rloc[3][3];
// Vibration: amplitude factor, phase step per frame and phase.
extern double sfac, cinc, cycle;
// Thermal motion: the smallest period of the included modes and the time step per frame, s.
extern double wvmin, timeinc;

// What the window does before a modal question while a loop runs (it releases the mouse
// capture); empty without a window.
extern void (*releasecapture)();

// ---- rules

// rloc := the rotation by wxgen.stepangle degrees about axis iiax: row iiax of
// wxgen.clinomat while the clinographic view is on, else Cartesian axis iiax. Also left in
// wxgen.rotinc (through wxgen.wvec and rotmat).
void setfrot();

// The stop request of a running loop: with the halt query preference on, asks first by the
// kind of animation (any answer but Yes lets the loop go on). Nothing when no loop runs.
void haltmess();

// One speed step of the running animation by therm.animkind: vibration and thermal motion
// take frames per cycle / 1.5 (faster) or x 1.5 (slower), truncated and at least 1, with the
// phase or time step renewed; the rotation takes the step angle x 1.5 or / 1.5.
void speedstep(bool faster);

// The period of a mode and its thermal amplitude: modeperiod and boseamplitude of
// core/modemotion.h.

// ---- the loops; each ends when wxgen.stopreq is set, after at least one frame

// Continuous rotation about bc.autorotaxis by wxgen.stepangle per frame (bc.fragonly is
// cleared: the whole structure turns). The orientation reached stays.
void docontinuous(EventPump& pump, KeyState& keys);
// Vibration of every generated atom along its input atom's vector (vect.scale, vect.frames
// per cycle), at a fixed scale. The coordinates are put back at the end.
void dovibrate(EventPump& pump, KeyState& keys);
// Thermal motion: the modes of the modes file at or above therm.minfreq move the atoms with
// their amplitudes while the temperature steps from therm.tlow to therm.thigh, over and
// over. Opens the modes file when none is open; returns with nothing changed when that or
// reading the modes fails (one message), or when the sweep would have no frame.
void dothermalmotion(EventPump& pump, KeyState& keys);
