// Frame stepping of the rotation and vibration movies.
#include "output/moviestep.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// What the rotation's turns change (rotate), as it was before the first: put back bit for
// bit at the end. Turning back by the inverse of the turns would leave their rounding in the
// coordinates and the orientation, and so in every later picture.
struct Unturned {
  std::vector<unsigned char> records;  // the matrices and vectors of unturnedrecords
  std::vector<Vec3> atoms, corners, facenormals, polynormals;
  std::vector<int> facehkl, formhkl;
  std::vector<_frag> frags;
};
Unturned unturned;

struct RecordField {
  void* at;
  std::size_t size;
};
const RecordField unturnedrecords[] = {
    {wxgen.rottot, sizeof wxgen.rottot}, {wxgen.wvec0, sizeof wxgen.wvec0},  {bc.xtocart, sizeof bc.xtocart},
    {bc.carttox, sizeof bc.carttox},     {bc.ortrot, sizeof bc.ortrot},      {bc.illumvec, sizeof bc.illumvec},
};

int corners() { return std::clamp(bc.ncorner, 0, MAXCORNER); }
int polynormals() { return bc.polycor ? std::max(bc.npolycor, 0) : 0; }
int frags() { return frag ? std::clamp(bc.nfrag, 0, bc.fragcap) : 0; }

// False when there is no memory for it.
bool keepunturned() {
  Unturned u;
  try {
    for (const RecordField& r : unturnedrecords) {
      const auto* bytes = static_cast<const unsigned char*>(r.at);
      u.records.insert(u.records.end(), bytes, bytes + r.size);
    }
    for (int c = 0; c < corners(); ++c) u.corners.push_back(Vec3::from(corn[c].xyz));
    for (int set = 0; set < 2; ++set)
      for (int f = 0; f < MAXFACE; ++f) {
        u.facenormals.push_back(Vec3::from(gnfc[set][f].normal));
        u.facehkl.insert(u.facehkl.end(), gnfc[set][f].hkl, gnfc[set][f].hkl + 3);
      }
    for (int f = 0; f < MAXFORM; ++f) u.formhkl.insert(u.formhkl.end(), infm[0][f].hkl, infm[0][f].hkl + 3);
    if (bc.gnxyz)
      for (int a = 0; a < bc.ngnatom; ++a) u.atoms.push_back(Vec3::from(bc.gnxyz[a]));
    for (int p = 0; p < polynormals(); ++p) u.polynormals.push_back(Vec3::from(bc.polycor[p].normal));
    u.frags.assign(frag, frag + frags());
  } catch (const std::bad_alloc&) {
    msgbox("Initial allocation of memory for the animation FAILED");
    return false;
  }
  unturned = std::move(u);
  return true;
}

// The counts are those of the start: drawing a frame changes none of them.
void putbackunturned() {
  const Unturned& u = unturned;
  std::size_t at = 0;
  for (const RecordField& r : unturnedrecords) {
    if (at + r.size > u.records.size()) break;
    std::memcpy(r.at, &u.records[at], r.size);
    at += r.size;
  }
  for (int c = 0; c < corners() && c < static_cast<int>(u.corners.size()); ++c) u.corners[c].to(corn[c].xyz);
  std::size_t k = 0;
  for (int set = 0; set < 2; ++set)
    for (int f = 0; f < MAXFACE && k < u.facenormals.size(); ++f, ++k) {
      u.facenormals[k].to(gnfc[set][f].normal);
      std::copy_n(&u.facehkl[3 * k], 3, gnfc[set][f].hkl);
    }
  for (int f = 0; f < MAXFORM && 3 * f + 2 < static_cast<int>(u.formhkl.size()); ++f)
    std::copy_n(&u.formhkl[3 * f], 3, infm[0][f].hkl);
  if (bc.gnxyz)
    for (int a = 0; a < bc.ngnatom && a < static_cast<int>(u.atoms.size()); ++a) u.atoms[a].to(bc.gnxyz[a]);
  for (int p = 0; p < polynormals() && p < static_cast<int>(u.polynormals.size()); ++p)
    u.polynormals[p].to(bc.polycor[p].normal);
  for (int f = 0; f < frags() && f < static_cast<int>(u.frags.size()); ++f) {
    std::memcpy(frag[f].mat1, u.frags[f].mat1, sizeof frag[f].mat1);
    std::memcpy(frag[f].mat2, u.frags[f].mat2, sizeof frag[f].mat2);
    std::memcpy(frag[f].center, u.frags[f].center, sizeof frag[f].center);
  }
  bc.resort = 1;
  unturned = Unturned{};
}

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
    return keepunturned();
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
  putbackunturned();
  reshade();
  rdiag(wxgen.rotinc);
}

MoviePhase moviephase() { return {sfac, cinc, cycle}; }
