// The animation loops and their rules (animrules.h).
#include "gui/animcommands.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "core/arrays.h"
#include "core/commandchanges.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/modemotion.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "gui/graxframe.h"
#include "render2d/scalefit.h"
#include "strfile/modesfile.h"

int iiax = 0;
double rloc[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
double sfac = 0, cinc = 0, cycle = 0;
double wvmin = 1.0, timeinc = 0;
void (*releasecapture)() = nullptr;

namespace {

constexpr double speedfactor = 1.5;

// ---- entering and leaving a loop

void enterloop(EventPump& pump) {
  if (wxgen.continuous != 1) {
    wxgen.savedsounds = wxgen.sounds;
    wxgen.sounds = 0;
    wxgen.continuous = 1;
  }
  wxgen.inmotion = 1;
  realcontinuous = 1;
  pump.freezecontrols();
  wxgen.stopreq = 0;
}

void leaveloop(EventPump& pump) {
  if (wxgen.continuous) {
    wxgen.sounds = wxgen.savedsounds;
    wxgen.continuous = 0;
  }
  wxgen.inmotion = 0;
  realcontinuous = 0;
  pump.thawcontrols();
}

// Shift with F or G at the start (or end) of a frame.
void speedkeys(KeyState& keys) {
  if (!keys.down(KeyState::shift)) return;
  if (keys.down('F'))
    speedstep(true);
  else if (keys.down('G'))
    speedstep(false);
}

// Frames per cycle after a speed step: truncated toward zero, never below 1 (0 would make
// the phase or time step infinite).
int steppedframes(int frames, bool faster) {
  const double f = faster ? frames / speedfactor : frames * speedfactor;
  if (!(f >= 1)) return 1;
  if (f > 1e9) return 1000000000;
  return static_cast<int>(f);
}

// ---- coordinates

// The generated atoms a loop started with. A command run inside a yield (a recalculation, a
// new file) may replace them; the loop then stops and writes nothing into the new arrays.
struct Scene {
  double (*xyz)[3];
  _gnatom* atoms;
  int count;
  static Scene now() { return {bc.gnxyz, gnatom, bc.ngnatom}; }
  bool same() const { return bc.gnxyz == xyz && gnatom == atoms && bc.ngnatom == count; }
};

}  // namespace

// ---- rules

void setfrot() {
  rdiag(wxgen.rotinc);
  if (iiax < 0 || iiax > 2) iiax = 0;
  if (wxgen.clinoon) {
    for (int j = 0; j < 3; ++j) wxgen.wvec[j] = wxgen.clinomat[iiax][j];
  } else {
    for (int j = 0; j < 3; ++j) wxgen.wvec[j] = j == iiax ? 1.0 : 0.0;
  }
  rotmat(wxgen.stepangle);
  std::memcpy(rloc, wxgen.rotinc, sizeof rloc);
}

void haltmess() {
  if (!realcontinuous) return;
  if (wxgen.haltquery) {
    if (releasecapture) releasecapture();
    const char* text =
        therm.animkind == 1   ? "Vibrational animation halted by keypress/mouse - Abort now? - YES to abort, NO to continue"
        : therm.animkind == 2 ? "Thermal animation halted by keypress/mouse - Abort now? - YES to abort, NO to continue"
                              : "Rotation halted by keypress/mouse - Abort now? - YES to abort, NO to continue";
    if (askyesno(text, "") != MB_YES) return;
  }
  wxgen.stopreq = 1;
}

void speedstep(bool faster) {
  switch (therm.animkind) {
    case 1:
      vect.frames = steppedframes(vect.frames, faster);
      cinc = wxgen.twopi / vect.frames;
      break;
    case 2:
      therm.frames = steppedframes(therm.frames, faster);
      timeinc = wvmin / therm.frames;
      break;
    default:
      wxgen.stepangle = faster ? wxgen.stepangle * speedfactor : wxgen.stepangle / speedfactor;
      setfrot();
      break;
  }
}

// ---- continuous rotation

void docontinuous(EventPump& pump, KeyState& keys) {
  const int bmcache = wxgen.bmcache;
  enterloop(pump);
  wxgen.bmcache = 1;
  iiax = bc.autorotaxis;
  setfrot();
  do {
    speedkeys(keys);
    std::memcpy(wxgen.rotinc, rloc, sizeof rloc);
    bc.fragonly = 0;
    rotate();
    tell(Told::animationframe);  // the yield paints this frame
    pump.yield();
    pump.redraw();
    if (bc.dbleft) pump.refreshorientation();
  } while (!wxgen.stopreq);
  rdiag(wxgen.rotinc);
  wxgen.bmcache = bmcache;
  leaveloop(pump);
}

// ---- vibration

void dovibrate(EventPump& pump, KeyState& keys) {
  std::vector<Vec3> rest, disp;
  try {
    rest = restpositions();
    disp.resize(static_cast<std::size_t>(bc.natom > 0 ? bc.natom : 0));
  } catch (const std::bad_alloc&) {
    msgbox("Initial allocation of memory for the animation FAILED");
    return;
  }
  if (atvec) {
    for (std::size_t k = 0; k < disp.size(); ++k) disp[k] = cartesianvector(atvec[k].comp);
  }
  const Scene scene = Scene::now();
  const HeldScale scale = holdscale(wxgen.xcen, wxgen.ycen, 1.0, 0);
  const int bmcache = wxgen.bmcache;
  enterloop(pump);
  therm.animkind = 1;

  if (vect.frames < 1) vect.frames = 1;
  sfac = 0;
  cinc = wxgen.twopi / vect.frames;
  cycle = 0;
  std::vector<Vec3> step(disp.size());
  do {
    speedkeys(keys);
    // The positions of a frame use the factor of the frame before: the first two frames
    // show the rest positions.
    const double f = vect.scale * sfac;
    for (std::size_t k = 0; k < disp.size(); ++k) step[k] = f * disp[k];
    displaceatoms(rest, step);
    sfac = std::sin(cycle);
    cycle += cinc;
    tell(Told::animationframe);  // the yield paints this frame
    pump.yield();
    if (!scene.same()) break;
    pump.redraw();
  } while (!wxgen.stopreq);

  wxgen.bmcache = bmcache;
  leaveloop(pump);
  therm.animkind = 0;
  releasescale(scale);
  if (scene.same()) putbackpositions(rest);
}

// ---- thermal motion

void dothermalmotion(EventPump& pump, KeyState& keys) {
  if (wxgen.mdstate == 0) {
    bc.mdmode = 1;
    if (!openmodesfile()) return;
  }
  double taumax = -99.9;
  std::vector<ThermalMode> modes = thermalmodes(wvmin, taumax);
  if (therm.frames < 1) therm.frames = 1;
  const double span = therm.cycles * taumax;
  // Without a frame the sweep would loop without ever yielding.
  if (nothermalframes(modes.size(), taumax)) {
    msgbox(nothermalframesmessage);
    return;
  }

  // The modes are read once: the orientation does not change while the loop runs.
  std::vector<Vec3> rest, total;
  try {
    for (ThermalMode& m : modes) {
      if (!readmodevectors(mode[m.index], m.disp)) return;
    }
    rest = restpositions();
    total.resize(static_cast<std::size_t>(bc.natom > 0 ? bc.natom : 0));
  } catch (const std::bad_alloc&) {
    msgbox("Initial allocation of memory for the animation FAILED");
    return;
  }
  timeinc = wvmin / therm.frames;

  const Scene scene = Scene::now();
  const HeldScale scale = holdscale(wxgen.xcen, wxgen.ycen, therm.drawscale, 0);
  _letter& title = wxgen.titlelet;
  const int titlesize = title.size, titleopaque = title.opaque, titleshow = title.show;
  const int bmcache = wxgen.bmcache;
  title.opaque = therm.opaque ? 1 : 0;
  title.show = therm.showtemp ? 1 : 0;

  enterloop(pump);
  therm.animkind = 2;
  wxgen.bmcache = 1;
  title.size = nint(title.size * therm.fontfac);

  std::vector<double> amplitude(modes.size());
  bool stop = false;
  while (!stop) {
    double ttot = 0;
    for (therm.curtemp = therm.tlow; !stop && therm.curtemp <= therm.thigh; therm.curtemp += therm.tinc) {
      for (std::size_t m = 0; m < modes.size(); ++m) amplitude[m] = boseamplitude(modes[m].freq, therm.curtemp);
      // cycles x the longest period in whole steps, at least one frame: the summed times must
      // not add a frame where the span is a multiple of the step.
      for (double t = 0; t == 0 || t < span - 0.5 * timeinc; t += timeinc, ttot += timeinc) {
        if (wxgen.mdstate == 0) {
          msgbox("No .mds file loaded");
          stop = true;
          break;
        }
        thermaldisplacement(modes, amplitude, ttot, total);
        displaceatoms(rest, total);
        pump.yield();
        if (!scene.same()) {
          stop = true;
          break;
        }
        pump.redraw();
        speedkeys(keys);
        if (wxgen.stopreq) {
          stop = true;
          break;
        }
      }
    }
  }

  title.opaque = titleopaque;
  title.size = titlesize;
  title.show = titleshow;
  wxgen.bmcache = bmcache;
  leaveloop(pump);
  therm.animkind = 0;
  releasescale(scale);
  if (scene.same()) putbackpositions(rest);
}
