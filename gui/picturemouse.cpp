// Mouse rules of the graphics window: skeletal drag drawing, picking and marks, the lasso,
// label moving.
#include "gui/picturemouse.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "calc/coordination.h"
#include "core/arrays.h"
#include "core/commandchanges.h"
#include "core/matrix.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "gui/graxframe.h"
#include "render2d/depthsort.h"
#include "render2d/drawtarget.h"

// ---- drag rotation

void temskelon() {
  if (bc.dispmode == ModelMode::cavities) return;
  // Mode 1 asks for the skeleton at any size, mode 2 only above skelrotmin atoms: with a minimum
  // of 500, 500 atoms keep the full drawing and 501 do not.
  const bool wanted = bc.skelrotmode == 1 || (bc.skelrotmode == 2 && bc.ngnatom > bc.skelrotmin);
  if (!wanted || (bc.ngnbond <= 0 && bc.ngnpoly <= 0)) return;
  // Saved before dispmode is overwritten, since temskeloff restores from here alone. The early
  // returns above leave savedmode as it was.
  bc.savedmode = bc.dispmode;
  wxgen.tempskel = 1;
  bc.dispmode = ModelMode::skeletal;
}

void temskeloff() {
  wxgen.tempskel = 0;
  bc.dispmode = bc.savedmode;
  tell(Told::skeletonoff);
}

void setyscen() {
  if (!wxgen.titlelet.show || !wxgen.titlecentre) return;
  // Points to device pixels: size 12 at 96 dpi gives 16, and the sign of the size is ignored.
  double height = std::abs(wxgen.titlelet.size) * wxgen.devdpi / 72.0;
  // A modes file shows two more title lines until its animation is set up.
  if (wxgen.mdstate != 0 && therm.animkind == 0) height *= 3;
  height += wxgen.titlelet.xoff * wxgen.devdpi;
  // Shifts ycen in place, so each call moves it again; the centre has to be set afresh before a
  // second call.
  wxgen.ycen -= height / 2;
}

// ---- atoms at the cursor

namespace {
// Real generated atoms: the end points of atom vectors follow them and are never picked.
int realatoms() {
  // Subtracting from the count works because the vector end points stand last in the arrays.
  // Missing arrays give 0, so loops over the result never touch a null pointer.
  const int n = bc.ngnatom - bc.nvecatoms;
  return gnatom && bc.gnxyz && n > 0 ? n : 0;
}

int pixx(double y) { return nint((wxgen.disph + y) * wxgen.scrscale + wxgen.xcen); }
// z grows upward but pixel rows grow downward, hence the negated z and dispv.
int pixy(double z) { return nint((-z - wxgen.dispv) * wxgen.scrscale + wxgen.ycen2); }
}  // namespace

double pickradius(int i) {
  const int in = gnatom[i].inatno;
  // inatno counts from 1. A number outside the input atoms gives radius 0 here and so ends in the
  // bc.pickradius fallback.
  const double r = inat && in >= 1 && in <= bc.natom ? std::fabs(inat[in - 1].radius) : 0;
  return r <= 0.04 ? bc.pickradius : r;
}

void pickcircle(int i, double& y, double& z, double& r) {
  double x = bc.gnxyz[i][0];
  y = bc.gnxyz[i][1];
  z = bc.gnxyz[i][2];
  r = pickradius(i);
  if (wxgen.perspon) perspeq(x, y, z, y, z, r);
}

// Keeps the list sorted by inserting each hit at its place, then measures the extent in a second
// pass over the atoms that stayed.
PickList pickatoms(double cy, double cz) {
  PickList picks;
  std::vector<int>& list = picks.atoms;
  const int n = realatoms();
  for (int i = 0; i < n; ++i) {
    double y, z, r;
    pickcircle(i, y, z, r);
    // Written as a negated test so that a NaN position or radius is also left out.
    if (!((y - cy) * (y - cy) + (z - cz) * (z - cz) < r * r)) continue;
    // Before the first listed atom strictly farther back: equal depths keep array order.
    const double x = bc.gnxyz[i][0];
    auto at = list.begin();
    while (at != list.end() && !(bc.gnxyz[*at][0] < x)) ++at;
    // The list is full and this atom lies no nearer than its last entry, so it is dropped. A
    // nearer one is inserted below and pushes the last entry out.
    if (at == list.end() && list.size() >= MAXPICK) continue;
    list.insert(at, i);
    if (list.size() > MAXPICK) list.pop_back();
  }
  // The first atom sets all four limits; otherwise the initial zeros would count as part of the
  // extent. An empty list leaves them at zero.
  bool first = true;
  for (int i : list) {
    double y, z, r;
    pickcircle(i, y, z, r);
    if (first || y - r < picks.ymin) picks.ymin = y - r;
    if (first || y + r > picks.ymax) picks.ymax = y + r;
    if (first || z - r < picks.zmin) picks.zmin = z - r;
    if (first || z + r > picks.zmax) picks.zmax = z + r;
    first = false;
  }
  return picks;
}

PixelRect markregion(const PickList& picks) {
  PixelRect r;
  r.x = pixx(picks.ymin) - 6;
  r.y = pixy(picks.zmax) - 6;
  // r.x already holds the left margin, so this 6 is the right one: ymin at pixel 100 and ymax at
  // 140 give x 94 and width 52, ending at 146.
  r.width = pixx(picks.ymax) - r.x + 6;
  r.height = pixy(picks.zmin) - r.y + 6;
  return r;
}

AtomMark atommark(int atom) {
  double y, z, r;
  pickcircle(atom, y, z, r);
  // The same mapping as pixx and pixy, left unrounded so that rounding happens once, after the
  // radius is added. With sx 100 and rp 10 the circle starts at 90 with width 21, and the cross
  // runs from 90 to 110.
  const double sx = (wxgen.disph + y) * wxgen.scrscale + wxgen.xcen;
  const double sy = (-z - wxgen.dispv) * wxgen.scrscale + wxgen.ycen2;
  const double rp = wxgen.scrscale * r;
  AtomMark m;
  m.circle = {nint(sx - rp), nint(sy - rp), nint(2 * rp + 1), nint(2 * rp + 1)};
  m.h0 = {nint(sx - rp), nint(sy)};
  m.h1 = {nint(sx + rp), nint(sy)};
  m.v0 = {nint(sx), nint(sy + rp)};
  m.v1 = {nint(sx), nint(sy - rp)};
  return m;
}

unsigned markcolour() {
  wxgen.curcolor = wxgen.bwscreen ? bc.blackcref : bc.whitecref;
  return wxgen.curcolor;
}

void drawmarks(DrawTarget& target, const std::vector<int>& atoms) {
  target.setPen(DrawPen::solid(markcolour(), 3));
  target.setBrush(DrawBrush::transparent());
  const int n = realatoms();
  for (int i : atoms) {
    // atommark indexes the atom arrays without a check, so numbers outside the present real atoms
    // are skipped here.
    if (i < 0 || i >= n) continue;
    const AtomMark m = atommark(i);
    target.ellipse(m.circle.x, m.circle.y, m.circle.width, m.circle.height);
    target.line(m.h0.x, m.h0.y, m.h1.x, m.h1.y);
    target.line(m.v0.x, m.v0.y, m.v1.x, m.v1.y);
  }
  target.setPen(DrawPen::solid(0, 1));
  target.setBrush(DrawBrush::solid(0));
}

// ---- delete tool (lasso)

std::vector<_point> lasspoint;
int iyn = 0;

// t is the fraction of the way from c to b: a 5, b 10, c 0 gives 0.5 and iyn 0. The bounds must
// differ, which crosstest ensures by testing only coordinates that vary along a side.
void betwin(double a, double b, double c) {
  const double t = (a - c) / (b - c);
  iyn = (-wxgen.tol < t && t <= 1 + wxgen.tol) ? 0 : 1;
}

void betwex(double a, double b, double c) {
  const double t = (a - c) / (b - c);
  iyn = (wxgen.tol < t && t <= 1 - wxgen.tol) ? 0 : 1;
}

namespace {
// Entry k of the lasso, making room for it.
_point& corner(int k) {
  // Growing the vector may move its storage, so a returned reference must not be held across
  // another call.
  if (static_cast<int>(lasspoint.size()) <= k) lasspoint.resize(k + 1, _point{0, 0});
  return lasspoint[k];
}
}  // namespace

// Intersects the side from entry cnt - 2 to p with the earlier sides. Entry cnt - 1, the moving
// end, is not read, so the answer depends on p alone.
int crosstest(_point p) {
  const int cnt = wxgen.lassocnt;
  if (cnt < 4 || static_cast<int>(lasspoint.size()) < cnt) return 0;
  const double tol = wxgen.tol, tol2 = wxgen.tol2;
  const double p0x = lasspoint[cnt - 2].x, p0y = lasspoint[cnt - 2].y;
  const double p1x = p.x, p1y = p.y;
  const bool nvert = std::fabs(p1x - p0x) <= tol, nhor = std::fabs(p1y - p0y) <= tol;
  if (nvert && nhor) return 0;
  double nx = 0, ny = 0, sn = 0;
  if (nvert) nx = (p0x + p1x) / 2;
  if (nhor) ny = (p0y + p1y) / 2;
  // Slopes are x per y, so horizontal sides are the ones without a slope and get their y directly
  // instead.
  if (!nvert && !nhor) sn = (p1x - p0x) / (p1y - p0y);
  if (nvert && !nhor) sn = 0;  // x does not change along a vertical side
  // Stops before the side that ends at the last fixed corner, because it shares that corner with
  // the new side. With cnt 4 only the side from entry 0 to entry 1 is tested.
  for (int i = 0; i <= cnt - 4; ++i) {
    const double ax = lasspoint[i].x, ay = lasspoint[i].y;
    const double bx = lasspoint[i + 1].x, by = lasspoint[i + 1].y;
    const bool ehor = std::fabs(by - ay) <= tol2, evert = std::fabs(bx - ax) <= tol2;
    double x = nx, y = ny;
    if (ehor) {
      if (nhor) continue;
      y = (ay + by) / 2;
    }
    if (evert) {
      if (nvert) continue;
      x = (ax + bx) / 2;
    }
    double se = 0;
    if (!ehor) {
      se = (bx - ax) / (by - ay);
      if (!nhor) {
        if (std::fabs(se - sn) < tol) continue;  // parallel
        // Equates both sides' x at the same y. New side (0,0) to (10,10) has sn 1, earlier side
        // (0,10) to (10,0) has se -1: y is 10 / 2 = 5, and x follows as 5.
        y = (ax - p0x + p0y * sn - ay * se) / (sn - se);
      }
    }
    if (!nvert && !evert) x = !nhor ? (y - p0y) * sn + p0x : (y - ay) * se + ax;
    // The new side excludes its ends, so a closing side may touch the first corner; earlier sides
    // include theirs, so passing through an old corner counts as crossing.
    if (!nvert) {
      betwex(x, p0x, p1x);
      if (iyn) continue;
    }
    if (!evert) {
      betwin(x, ax, bx);
      if (iyn) continue;
    }
    if (!nhor) {
      betwex(y, p0y, p1y);
      if (iyn) continue;
    }
    if (!ehor) {
      betwin(y, ay, by);
      if (iyn) continue;
    }
    return 1;
  }
  return 0;
}

void lassoleftclick(_point p) {
  if (wxgen.lassoopen >= 2) return;
  // The first press fills entries 0 and 1 with the same point, giving a count of 2: one fixed
  // corner and the moving end.
  if (wxgen.lassocnt == 0) wxgen.lassocnt = 1;
  if (wxgen.nohwgl) p.x -= static_cast<int>(wxgen.toolx);
  if (crosstest(p)) {
    msgbox("Lines may not cross - try again");
    return;
  }
  const int n = wxgen.lassocnt;
  // corner grows the list first, which makes the plain index n - 1 on the next line valid.
  corner(n) = p;
  lasspoint[n - 1] = p;
  wxgen.lassocnt = n + 1;
  wxgen.lassoopen = 1;
}

void lassomousemove(_point p) {
  if (wxgen.lassoopen >= 2 || wxgen.lassocnt < 1) return;
  if (wxgen.nohwgl) p.x -= static_cast<int>(wxgen.toolx);
  corner(wxgen.lassocnt - 1) = p;
}

bool lassodclick(const std::function<void()>& paintclosed) {
  if (wxgen.lassoopen >= 2 || wxgen.lassocnt < 1 || lasspoint.empty()) return false;
  // The first corner is stored already shifted by toolx, so it is passed on as it is.
  if (crosstest(lasspoint[0])) {
    msgbox("Lines may not cross - try again");
    --wxgen.lassocnt;
    return false;
  }
  corner(wxgen.lassocnt - 1) = lasspoint[0];
  // State 2 makes the press and motion handlers return at once, so the lasso stays unchanged while
  // findatoms asks its question. The reset comes after it because lassoinside still reads the
  // corners and the count.
  wxgen.lassoopen = 2;
  if (paintclosed) paintclosed();
  findatoms();
  wxgen.lassoon = 0;
  wxgen.lassocnt = 0;
  wxgen.lassoopen = 0;
  lasspoint.clear();
  return true;
}

std::vector<int> lassoinside(bool* inconsistent) {
  std::vector<int> found;
  bool odd = false;
  const int n = realatoms();
  // The last entry repeats the first, so a closed triangle has 4 entries and 3 sides.
  const int sides = std::min<int>(wxgen.lassocnt, lasspoint.size()) - 1;
  for (int i = 0; i < n; ++i) {
    double x = bc.gnxyz[i][0], y = bc.gnxyz[i][1], z = bc.gnxyz[i][2], r = 0;
    if (wxgen.perspon) perspeq(x, y, z, y, z, r);
    const double sx = wxgen.xcen + (wxgen.disph + y) * wxgen.scrscale;
    const double sy = wxgen.ycen2 - (wxgen.dispv + z) * wxgen.scrscale;
    int left = 0, right = 0;
    for (int k = 0; k < sides; ++k) {
      const double ax = lasspoint[k].x, ay = lasspoint[k].y;
      const double bx = lasspoint[k + 1].x, by = lasspoint[k + 1].y;
      // Only sides reaching the atom's row are counted. In a square from 0 to 10, an atom at (5,5)
      // has one crossing on each side and is inside; at (15,5) it has two on the left, none on the
      // right, and is outside.
      if ((ay < sy && by < sy) || (ay > sy && by > sy)) continue;
      const double xc = (sy - ay) * (bx - ax) / (by - ay) + ax;
      if (xc < sx) ++left;
      else if (xc > sx) ++right;
    }
    if (left % 2 == 1 && right % 2 == 1) {
      found.push_back(i);
    } else if (left % 2 != right % 2) {
      // The ray through the atom passes through a corner: neither side can be trusted.
      odd = true;
    }
  }
  if (odd) msgbox("Error - odd/even");
  if (inconsistent) *inconsistent = odd;
  return found;
}

void findatoms() {
  const std::vector<int> found = lassoinside();
  if (found.empty()) return;
  char text[96];
  std::snprintf(text, sizeof text, "%d atoms identified - mark all as non-plotting?", static_cast<int>(found.size()));
  if (msgbox(text, "", MB_OK | MB_CANCEL) != MB_OK) return;
  for (int i : found) {
    const int code = gnatom[i].plotcode;
    // The sign hides the atom and the size keeps its code: 3 and -3 both become -3.
    gnatom[i].plotcode = -std::abs(code);
    if (std::abs(code) == PlotCode::centre) pollig(i + 1, -3);
  }
  tell(Told::atomsdeleted);
}

// ---- label moving

namespace {
// Labels are numbered atoms first, then bonds, then angles: with 10, 5 and 3 of them, bonds are 10
// to 14 and angles 15 to 17.
int labelcount() { return bc.ngnatom + std::max(bc.ngnbond, 0) + std::max(bc.ngnang, 0); }

bool inbox(const _genlab& g, _point p) {
  const int top = std::min(g.box[2], g.box[3]), bottom = std::max(g.box[2], g.box[3]);
  return g.box[0] <= p.x && p.x <= g.box[1] && top <= p.y && p.y <= bottom;
}

// Labels of vibration atoms beyond the modes file are not drawn while those are omitted.
bool atomlabelshown(int atom) {
  if (!gnatom || atom < 0 || atom >= bc.ngnatom || gnatom[atom].labeloff) return false;
  return !(bc.hasvib && bc.vibsecond == 2 && atom >= bc.mdnatom);
}

bool bondlabelshown(int bond) { return gnbond && bond >= 0 && bond < bc.ngnbond && !gnbond[bond].labeloff; }

// The label number of a depth-sort entry, -1 when it has no pickable label.
int sortlabel(int s) {
  // Angle entries are tested first, as they would otherwise pass for bonds. Entries count from 1:
  // with nsortat 10 and 10 atoms, entry 12 is bond 1, label 11.
  if (s >= bc.itembase) {
    const int a = s - bc.itembase - 1;
    return a >= 0 && a < bc.ngnang ? bc.ngnatom + bc.ngnbond + a : -1;
  }
  if (s <= bc.nsortat) return atomlabelshown(s - 1) ? s - 1 : -1;
  const int b = s - bc.nsortat - 1;
  return bondlabelshown(b) ? bc.ngnatom + b : -1;
}
}  // namespace

bool movlableftclick(_point p) {
  int hit = -1;
  const int n = std::min(labelcount(), genlabcount);
  if (genlab && get3D()) {
    double depth = 0;
    for (int k = 0; k < n; ++k) {
      if (k < bc.ngnatom && !atomlabelshown(k)) continue;
      if (k >= bc.ngnatom && k < bc.ngnatom + bc.ngnbond && !bondlabelshown(k - bc.ngnatom)) continue;
      if (!inbox(genlab[k], p)) continue;
      if (hit < 0 || genlab[k].depth > depth) {
        hit = k;
        depth = genlab[k].depth;
      }
    }
  } else if (genlab) {
    const std::vector<int>& list = sortlist();
    // Walks the list from its end, where the front items stand, and stops at the first hit.
    for (auto s = list.rbegin(); s != list.rend() && hit < 0; ++s) {
      const int k = sortlabel(*s);
      if (k >= 0 && k < n && inbox(genlab[k], p)) hit = k;
    }
  }
  if (hit < 0) {
    msgbox("No label at cursor");
    return false;
  }
  const _genlab& g = genlab[hit];
  mlabel.label = hit;
  mlabel.width = g.box[1] - g.box[0];
  mlabel.height = g.box[3] - g.box[2];
  // The offset keeps the frame fixed to the cursor: a box at 100 grabbed at 110 gives -10, and at
  // cursor 150 the frame starts at 140.
  mlabel.offx = g.box[0] - p.x;
  mlabel.offy = g.box[2] - p.y;
  mlabel.curx = p.x;
  mlabel.cury = p.y;
  mlabel.start = p;
  mlabel.grabbed = 1;
  return true;
}

void movlabmousemove(_point p) {
  mlabel.curx = p.x;
  mlabel.cury = p.y;
}

PixelRect movlabframe() {
  return {mlabel.curx + mlabel.offx, mlabel.cury + mlabel.offy, mlabel.width, mlabel.height};
}

namespace {
void enddrag() {
  mlabel.curx = mlabel.cury = mlabel.offx = mlabel.offy = 0;
  mlabel.grabbed = 0;
}
}  // namespace

void movlableftup() {
  // The smaller of the two limits keeps a new record inside movelist.
  const int limit = std::min(bc.movelistmax, MOVELISTMAX);
  if (bc.nmovelist >= limit) {
    char text[64];
    std::snprintf(text, sizeof text, "Limit reached for moved labels - %d", bc.movelistmax);
    msgbox(text);
    enddrag();
    return;
  }
  if (mlabel.curx == mlabel.start.x && mlabel.cury == mlabel.start.y) {
    enddrag();
    return;
  }
  int k = 0;
  while (k < bc.nmovelist && movelist[k].item != mlabel.label) ++k;
  if (k == bc.nmovelist) {
    movelist[k] = _movelist{};
    ++bc.nmovelist;
  }
  _movelist& m = movelist[k];
  // Displacements add up over repeated drags. At 40 pixels per Angstrom, 20 right and 10 down add
  // 0.5 to dx and -0.25 to dy.
  m.dx += (mlabel.curx - mlabel.start.x) / wxgen.scrscale;
  m.dy -= (mlabel.cury - mlabel.start.y) / wxgen.scrscale;
  m.item = mlabel.label;
  m.kind = mlabel.label < bc.ngnatom ? 0 : mlabel.label < bc.ngnatom + bc.ngnbond ? 2 : 3;
  enddrag();
}

void endlabelmoving() {
  std::free(genlab);
  genlab = nullptr;
  genlabcount = 0;
  mlabel = _mlabel{};
  wxgen.mousetool = savecursor;
}

bool startlabelmoving() {
  std::free(genlab);
  genlabcount = labelcount();
  // At least one entry is requested, because calloc of zero may return null and would look like a
  // failure.
  genlab = static_cast<_genlab*>(std::calloc(std::max(genlabcount, 1), sizeof(_genlab)));
  if (!genlab) {
    genlabcount = 0;
    msgbox("Not enough memory for the label boxes");
    return false;
  }
  mlabel.active = 1;
  // Saved before the tool is changed, and only once the table exists, so a failed start leaves the
  // mouse tool alone.
  savecursor = wxgen.mousetool;
  wxgen.mousetool = MouseTool::identify;
  return true;
}
