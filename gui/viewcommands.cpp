// Display-free rules of the view commands: right bar, Rotation, Transform and diffraction
// commands, the fragments bar and the OpenGL canvas's paint.
#include "gui/viewcommands.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "calc/boundary.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/commandchanges.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/reset.h"
#include "core/scan.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "gui/fullscreen.h"
#include "render2d/driver.h"

namespace {

// Row vector times matrix (p' = p M), the program's convention.
Vec3 rowtimes(const Vec3& v, const double m[3][3]) { return transpose(Mat33::from(m)) * v; }

bool blank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t') return false;
  return true;
}

}  // namespace

// ---- right bar fields

double fieldvalue(std::string_view text) {
  const std::string copy(text);
  double value = 0;
  if (scandouble(copy.c_str(), value) == 0) return 0;
  return value;
}

bool stanglefield(std::string_view text) {
  const double angle = text.empty() ? 3.0 : fieldvalue(text);
  // NaN fails both comparisons, an overflow the bound.
  if (!(angle >= -10.0 && angle <= 10.0)) {
    msgbox("Stereo rotation angle out of bounds", "Warning", MB_OK);
    return false;
  }
  wxgen.stangle = angle;
  tell(Told::stereofield);
  return true;
}

bool perspdistfield(std::string_view text) {
  const double distance = text.empty() ? 100.0 : fieldvalue(text);
  if (!(distance >= 5.0) || !std::isfinite(distance)) {
    msgbox("Perspective distance less than 5 A", "Warning", MB_OK);
    return false;
  }
  wxgen.viewdist = distance;
  tell(Told::perspectivefield);
  return true;
}

// ---- rescale

double rescalefactor(std::string_view percent, bool up) {
  const double p = blank(percent) ? 5.0 : fieldvalue(percent);
  pc = up ? 1.0 + p / 100.0 : 1.0 / (1.0 + p / 100.0);
  return pc;
}

// ---- Show All

bool showallchanged(void (*restore)()) {
  bool changed = bc.hlgroup >= 0;
  nonplotlist();
  const int hidden = bc.nxad;
  if (restore) restore();
  if (bc.nxad != hidden) changed = true;
  bc.hlgroup = -1;
  tell(Told::showall);
  return changed;
}

// ---- Transform and diffraction guards

namespace {
int realgenerated() { return gnatom ? std::min(bc.ngnatom - bc.nvecatoms, bc.gnatommax) : 0; }
}  // namespace

bool generatedstale() {
  const int atoms = realgenerated();
  bool drawable = false;
  for (int i = 0; i < atoms; ++i) {
    if (gnatom[i].plotcode != 0) return false;
    // A calculation leaves code 0 only on atoms of radius 0: those are as calculated.
    drawable = drawable || plotcodeof(gnatom[i].inatno) != PlotCode::nonplotting;
  }
  return drawable;
}

bool groupsallowed() {
  bc.nmolatoms = 0;
  if (bc.bndoption == Boundary::inputatoms && bc.nfrag > 1) {
    msgbox("Groups cannot be located when multiple fragments are present", "Message", MB_OK);
    tell(Told::groupsrefused);
    return false;
  }
  const int atoms = realgenerated();
  for (int i = 0; i < atoms; ++i)
    if (gnatom[i].molec == 0) return true;
  msgbox("All atoms are already in groups or molecules", "Message", MB_OK);
  tell(Told::groupsrefused);
  return false;
}

bool mulstrallowed() {
  if (bc.bndoption == Boundary::inputatoms) return true;
  msgbox("Main structure must be 'Input=generated' to do multiple structures - convert with "
         "'Generated to Input' item in the Transform Menu",
         "Message", MB_OK);
  return false;
}

bool gentoinpallowed() {
  if (bc.bndoption != Boundary::inputatoms) return true;
  return msgbox("Conversion of generated to input atoms has already been performed - repeat only to "
                "remove non-plotting atoms  or to make current orientation permanent",
                "", MB_OK | MB_CANCEL) == MB_OK;
}

bool diffractionallowed() {
  if (wxgen.datastate == DataState::none) return false;
  const bool lattice = bc.symopt == SymOption::spacegroup || bc.symopt == SymOption::custom ||
                       bc.symopt == SymOption::shubnikov;
  const bool translations = bc.transoff[0] == 0 && bc.transoff[1] == 0 && bc.transoff[2] == 0;
  if (bc.cartsym == 0 && lattice && translations) return true;
  msgbox("Diffraction can only be done on crystals", "Message", MB_OK);
  return false;
}

_winpos clamppatternrect(_winpos pos) {
  auto corner = [](int v) { return v < 0 ? 0 : v > 1000 ? 20 : v; };
  pos.x = corner(pos.x);
  pos.y = corner(pos.y);
  if (pos.width <= 99 || pos.width > 4000) pos.width = 600;
  if (pos.height <= 99 || pos.height > 4000) pos.height = 400;
  return pos;
}

// ---- fragments bar

namespace {

// The fragment of a choice item, or null when the item names none.
_frag* chosenfragment(int selection) {
  if (!frag || selection < 0 || selection >= bc.nfrag || selection >= bc.fragcap) return nullptr;
  bc.axinitflag = selection;
  bc.curfrag = selection + 1;
  return &frag[selection];
}

// The multi-fragment input-atom structure turns and moves in the frame of the whole view.
Vec3 intoview(const Vec3& v) {
  if (bc.bndoption == Boundary::inputatoms && bc.nfrag >= 2) return Mat33::from(wxgen.rottot) * v;
  return v;
}

}  // namespace

bool fragrotate(int button, int selection, double angle) {
  if (button < 0 || button > 5) return false;
  if (!chosenfragment(selection)) return false;
  const double a = button % 2 ? -angle : angle;
  Vec3 axis = Vec3::from(wxgen.clinomat[button / 2]);
  rdiag(wxgen.rotinc);
  intoview(axis).to(wxgen.wvec);
  rotmat(a);
  bc.newextent = 1;
  bc.fragonly = 1;
  rotate();
  bc.fragonly = 0;
  return true;
}

bool fragtranslate(int axis, int selection, double distance) {
  if (axis < 0 || axis > 5) return false;
  _frag* f = chosenfragment(selection);
  if (!f) return false;
  if (distance == 0 || !std::isfinite(distance)) return false;
  Vec3 move;
  if (axis < 3) {
    double v[3] = {0, 0, 0};
    v[axis] = distance;
    move = intoview(Vec3::from(v));
  } else {
    const Vec3 row = Vec3::from(f->xxm[axis - 3]);
    const double length = norm(row);
    if (!(length > 0)) return false;
    move = row * (distance / length);
  }
  const Vec3 along = rowtimes(move, f->xxmi);
  move.to(wxgen.wvec);
  along.to(bc.tvec1);
  // A fragment's range may come from a file: only input atoms that exist move.
  const int first = std::max(f->first, 1);
  const int last = std::min({f->last, bc.natom, bc.natommax});
  for (int i = first; inat && i <= last; ++i) (Vec3::from(inat[i - 1].xyz) + move).to(inat[i - 1].xyz);
  (Vec3::from(f->rotcen) + move).to(f->rotcen);
  (Vec3::from(f->center) + move).to(f->center);
  (Vec3::from(f->vecc) + move).to(f->vecc);
  (Vec3::from(f->vecs) + along).to(f->vecs);
  bc.newextent = 1;
  return true;
}

// ---- OpenGL canvas

namespace {

// The paint of the OpenGL modes by scene state: dirty, a drag or animation runs or the
// picture is quad-buffered stereo (no copy into the cached picture), a cached picture exists.
struct GlPaintRow {
  bool dirty, moving, havebitmap;
  GlPaint paint;
};
const GlPaintRow glpaintrows[] = {
    {true, false, false, {true, true, false, false}},
    {true, false, true, {true, true, false, false}},
    {true, true, false, {true, false, false, false}},
    {true, true, true, {true, false, false, false}},
    {false, false, true, {false, false, true, false}},
    {false, true, true, {false, false, true, false}},
    {false, false, false, {false, false, false, true}},
    {false, true, false, {false, false, false, true}},
};

}  // namespace

GlPaint glpaintstep(bool havebitmap) {
  const bool dirty = wxgen.dirty != 0;
  const bool moving = wxgen.leftdown || wxgen.inmotion || wxgen.drawmode == DrawMode::glquad;
  GlPaint paint;
  for (const GlPaintRow& r : glpaintrows)
    if (r.dirty == dirty && r.moving == moving && r.havebitmap == havebitmap) paint = r.paint;
  if (paint.missing) {
    // No box from a paint: the log, and the next paint renders.
    const unsigned char inanim = wxgen.inanim;
    wxgen.inanim = 1;
    painterr("No bitmap exists");
    wxgen.inanim = inanim;
    wxgen.dirty = 1;
  }
  return paint;
}
