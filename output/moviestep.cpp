// Frame stepping of the rotation and vibration movies.
#include "output/moviestep.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/modemotion.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "render2d/scalefit.h"
#include "render2d/shading.h"

namespace {

// The vibration loop's state, from preloop to endloop.
struct Vibration {
  bool active = false;
  std::vector<Vec3> savxyz;  // rest positions of the generated atoms
  std::vector<Vec3> latvec;  // each input atom's vector in the view's frame
  std::vector<Vec3> step;    // the displacement of the frame, per input atom
  HeldScale held{};
};
Vibration vibration;
double sfac = 0, cinc = 0, cycle = 0;
// The product of the rotation's turns so far.
double turned[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Turns the whole scene (a selected fragment too) by wxgen.rotinc.
void turnscene() {
  const unsigned fragonly = bc.fragonly;
  bc.fragonly = 0;
  rotate();
  bc.fragonly = fragonly;
}

// Turns the scene by `angle` degrees about axis wxgen.movieaxis of the view.
void turn(double angle) {
  const int axis = std::clamp(wxgen.movieaxis, 0, 2);
  for (int j = 0; j < 3; ++j) wxgen.wvec[j] = j == axis ? 1.0 : 0.0;
  rdiag(wxgen.rotinc);
  rotmat(angle);
  turnscene();
  mmul(wxgen.rotinc, turned);
}

// Back by the inverse of every turn made: the program's turns are orthogonal only to about
// 1e-9, so that one turn by the whole angle back would leave the scene off by their sum.
void turnback() {
  double det = 0;
  determ(turned, det);
  if (std::fabs(det) > 0.5) {
    minv(turned, wxgen.rotinc, det);
    turnscene();
  }
  rdiag(turned);
  rdiag(wxgen.rotinc);
}

// The shading tables of the 2-D standard drawing follow the orientation.
void reshade() {
  if (bc.dispmode == ModelMode::standard && wxgen.drawmode <= DrawMode::pair2d) inishd();
}

bool vibrationstart() {
  Vibration v;
  try {
    v.savxyz = restpositions();
    const std::size_t ninput = static_cast<std::size_t>(bc.natom > 0 ? bc.natom : 0);
    v.latvec.assign(ninput, Vec3{});
    v.step.assign(ninput, Vec3{});
  } catch (const std::bad_alloc&) {
    msgbox("Initial allocation of memory for the animation FAILED");
    return false;
  }
  // Vector dummies have no record and keep zero.
  const std::size_t withvector = atvec ? std::min(v.latvec.size(), static_cast<std::size_t>(atvecrecords())) : 0;
  for (std::size_t a = 0; a < withvector; ++a) v.latvec[a] = cartesianvector(atvec[a].comp);
  wxgen.xcen = wxgen.moviesizex * wxgen.moviedpi / 2;
  wxgen.ycen = wxgen.moviesizey * wxgen.moviedpi / 2;
  v.held = holdscale(wxgen.xcen, wxgen.ycen, 1.0, 1);
  wxgen.orgx = wxgen.xcen;
  wxgen.orgy = wxgen.ycen;
  v.active = true;
  vibration = std::move(v);
  sfac = 0;
  cinc = wxgen.twopi / (wxgen.moviefps * wxgen.moviecycle);
  cycle = cinc;
  return true;
}

int vibrationstep() {
  if (!vibration.active) return 0;
  sfac = std::sin(cycle);
  cycle += cinc;
  // Always from the rest positions, never from the frame before.
  const double f = vect.scale * sfac;
  for (std::size_t a = 0; a < vibration.step.size(); ++a) vibration.step[a] = f * vibration.latvec[a];
  displaceatoms(vibration.savxyz, vibration.step);
  return cycle - wxgen.twopi > -0.01 ? 0 : 1;
}

void vibrationend() {
  if (!vibration.active) return;
  releasescale(vibration.held);
  putbackpositions(vibration.savxyz);
  vibration = Vibration{};
}

}  // namespace

bool movie_preloop(int kind) {
  if (kind == MovieKind::rotation) {
    wxgen.movieang = 0;
    rdiag(turned);
    return true;
  }
  if (kind == MovieKind::vibration) return vibrationstart();
  return true;
}

int movie_inloop(int kind) {
  if (kind == MovieKind::vibration) return vibrationstep();
  if (kind != MovieKind::rotation) return 1;
  // A step that is no number would turn the scene into nothing.
  if (!std::isfinite(wxgen.moviestep) || !(wxgen.movieang + wxgen.moviestep <= wxgen.moviemax)) return 0;
  turn(wxgen.moviestep);
  reshade();
  wxgen.movieang += wxgen.moviestep;
  return 1;
}

void movie_endloop(int kind) {
  if (kind == MovieKind::vibration) {
    vibrationend();
    return;
  }
  if (kind != MovieKind::rotation) return;
  // Back whichever way the steps went.
  if (wxgen.movieang != 0) turnback();
  rdiag(wxgen.rotinc);
}

MoviePhase moviephase() { return {sfac, cinc, cycle}; }
