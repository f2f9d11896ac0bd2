// The scene walk of the 2-D renderer.
#include "render2d/scene.h"

#include <algorithm>
#include <cmath>

#include "calc/thermalaxes.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/atomdraw.h"
#include "render2d/atomfill.h"
#include "render2d/bonddraw.h"
#include "render2d/depthsort.h"
#include "render2d/devicehooks.h"
#include "render2d/driver.h"
#include "render2d/ellbond.h"
#include "render2d/ellipsoid.h"
#include "render2d/itemstyle.h"
#include "render2d/labels.h"
#include "render2d/polydraw.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"

namespace {

// Draws the sorted items one after another. draw() prepares the ellipsoids and the moved labels,
// then reads each code of the sort list by its range: atom numbers from 1, bonds above bc.nsortat,
// angles above bc.itembase. Walk::bond and Walk::atom filter the item, leave sizes and brightness
// in shared globals (bc, wxgen, toobig) and hand over to the drawing routines, so these settings
// must be made before the drawing call. A false result or wxgen.calcerr ends the walk.
bool ellipsoidmode() { return bc.dispmode == ModelMode::ellipsoids; }
bool skeletalmode() { return bc.dispmode == ModelMode::skeletal; }
bool ps() { return wxgen.outdevice == OutDevice::postscript; }

int plotcode(int n) { return gnatom[n - 1].plotcode; }

// inatno counts from 1, and a vector dummy carries bc.natom + 1, so it gets null here; callers
// must test the result.
const _inat* inputof(int n) {
  int in = gnatom[n - 1].inatno;
  return inat && in >= 1 && in <= bc.natom ? &inat[in - 1] : nullptr;
}

const _inbo* inputbond(int s) { return inbo && s >= 1 && s <= bc.nbond ? &inbo[s - 1] : nullptr; }

// The atom filters of the vibration and protein displays, shared by atoms and bond ends.
bool filtered(int n) { return secondaryomitted(n) || pdbhidden(n); }

// The bond ends of every scene, and here also the polyhedron centres some ellipsoid options
// draw as ellipsoids.
bool bondable(int n) {
  if (bondend(n)) return true;
  return n >= 1 && n <= bc.ngnatom && plotcode(n) == PlotCode::centre && ellipsoidmode() &&
         (bc.ortdispopt == 2 || bc.ortdispopt == 3) && !filtered(n);
}

bool vectordummy(int n) { return gnatom[n - 1].inatno - 1 == bc.natom; }

// A bond lies at the mean depth of its ends: with bc.nsortat 1000, code 1005 is bond 5, and ends
// at depths 2 and 4 give 3. Angle codes and codes out of range give 0.
double itemdepth(int code) {
  if (code >= 1 && code <= bc.ngnatom) return gnatom[code - 1].depth;
  int b = code - bc.nsortat;
  if (code > bc.nsortat && code < bc.itembase && b <= bc.ngnbond)
    return (gnatom[gnbond[b - 1].at1 - 1].depth + gnatom[gnbond[b - 1].at2 - 1].depth) / 2;
  return 0;
}

// ref is the depth of the last, nearest item, so the factor falls with the distance behind it: ref
// 10, depth 4 and bc.fadefactor 0.05 give 1 - 0.05 * 6 = 0.7. A negative factor is replaced by
// 0.001.
void brightness(double ref, double depth) {
  if (bc.fading && !skeletalmode()) {
    bc.drawdepth = ref - depth;
    bc.colfactor = 1 - bc.fadefactor * bc.drawdepth;
    if (bc.colfactor < 0) bc.colfactor = 0.001;
  } else {
    bc.colfactor = 1;
  }
}

// Moved-label records name their items counted over atoms, then bonds, then angles; a record
// naming an item that is not there is left out.
void movedlabels() {
  if (!gnatom) return;
  for (int i = 0; i < bc.ngnatom; ++i) gnatom[i].movidx = 0;
  for (int i = 0; gnbond && i < bc.ngnbond; ++i) gnbond[i].movidx = 0;
  for (int i = 0; gnang && i < bc.ngnang; ++i) gnang[i].movidx = 0;
  int n = std::clamp(bc.nmovelist, 0, MOVELISTMAX);
  for (int k = 0; k < n; ++k) {
    int item = movelist[k].item;
    if (item < 0) continue;
    if (item < bc.ngnatom) {
      // movidx is the record number from 1, since 0 means no moved label. With 10 atoms and 8
      // bonds, item 12 is the bond at index 2. When two records name one item, the later one wins.
      gnatom[item].movidx = k + 1;
    } else if (item -= bc.ngnatom; item < bc.ngnbond) {
      if (gnbond) gnbond[item].movidx = k + 1;
    } else if (item -= bc.ngnbond; item < bc.ngnang) {
      if (gnang) gnang[item].movidx = k + 1;
    }
  }
}

void skelline(double y1, double z1, double y2, double z2, int dashed) {
  if (wxgen.outdevice == OutDevice::screen)
    scrplt(y1, z1, y2, z2, dashed);
  else
    dotplt(y1, z1, y2, z2, dashed);
}

// The colour of a pattern as the primitives take it: grey on black-and-white screen and
// device-context output.
void skelcolour(unsigned colour, int pattern) {
  pattern = std::clamp(pattern, 0, 15);
  bool grey = wxgen.bwout && (wxgen.outdevice == OutDevice::screen || wxgen.outdevice == OutDevice::printer);
  wxgen.curcolor = grey ? bc.greycref[pattern] : colour;
  bc.curcolor = static_cast<unsigned>(pattern);
  if (bc.dimresult) dimcol();
  setcolin();
}

// A bond of the skeletal mode: one line, or two halves in the colours of their atoms.
void skelbond(int A, int B, const _inbo* sp, double YA, double ZA, double YB, double ZB) {
  int saved = bc.backedges;
  bc.backedges = 1;  // so that dashed bonds are dashed
  int dashed = sp ? sp->dashed : 0;
  bool twod = wxgen.drawmode <= DrawMode::pair2d;
  if (bc.skelcolmode && twod) {
    double MY = (YA + YB) / 2, MZ = (ZA + ZB) / 2;
    const _inat* b = inputof(B);
    const _inat* a = inputof(A);
    // An end without an input atom, such as a vector dummy, takes the colour of the other end;
    // with neither, the current colour stays.
    if (!b) b = a;
    if (!a) a = b;
    if (b) skelcolour(b->fillcol, b->fillpat);
    skelline(YB, ZB, MY, MZ, dashed);
    if (a) skelcolour(a->fillcol, a->fillpat);
    skelline(MY, MZ, YA, ZA, dashed);
  } else {
    if (!twod) {
      wxgen.curcolor = bc.drawpass == 0 ? wxgen.stcolleft : wxgen.stcolright;
      if (bc.dimresult) dimcol();
      setcolin();
    } else if (sp) {
      skelcolour(bc.linebondcol ? sp->rimcol : sp->fillcol, bc.linebondcol ? sp->rimpat : sp->fillpat);
    } else {
      setcolin();
    }
    skelline(YB, ZB, YA, ZA, dashed);
  }
  bc.backedges = saved;
}

struct Walk {
  double ref = 0;
  double dz = 0;  // carried from one bond to the next when not recomputed

  // false ends the walk.
  bool bond(int b) {
    const _gnbond& g = gnbond[b - 1];
    toobig = 0;
    if (bc.dispmode == ModelMode::standard && g.length < 0) return true;
    if (!bondable(g.at1) || !bondable(g.at2)) return true;
    if (ps() && (!placedatom(g.at1) || !placedatom(g.at2))) return true;
    if (ellipsoidmode() && bc.ortdispopt == 4 && plotcode(g.at1) == PlotCode::ligand &&
        plotcode(g.at2) == PlotCode::ligand)
      return true;
    if (!wxgen.perspon) {
      // x points to the viewer, so the sign of dz tells which end is farther. With perspective
      // both ends must lie more than 0.5 in front of the viewer; otherwise stpeep is called and
      // the bond skipped, or, when at2 is bare, the bond goes on with the dz of the one before.
      dz = xyzgen(g.at2 - 1, 0) - xyzgen(g.at1 - 1, 0);
    } else if (wxgen.viewdist - xyzgen(g.at1 - 1, 0) > 0.5 && wxgen.viewdist - xyzgen(g.at2 - 1, 0) > 0.5) {
      dz = gnatom[g.at2 - 1].depth - gnatom[g.at1 - 1].depth;
    } else if (!bare(g.at2)) {
      stpeep();
      return true;
    }
    bonddim(g.at1 - 1, g.at2 - 1);
    if (bc.dimresult == 2) return true;
    int A = g.at1, B = g.at2;  // A the farther end
    // For x = 2 at at1 and x = -1 at at2, dz is -3 and at2 becomes A. The swap must come before
    // the coordinates and k are read, as these go by A and B.
    if (dz < 0) std::swap(A, B);
    bc.curinbo = g.spec;
    const _inbo* sp = inputbond(g.spec);
    int k = gnatom[B - 1].inatno - 1;
    if (k == bc.natom) k = gnatom[A - 1].inatno - 1;
    // Bonds without an input record take the common width.
    psize(bc.lwbondon && sp ? sp->linewidth : bc.lwbond);
    brightness(ref, (gnatom[A - 1].depth + gnatom[B - 1].depth) / 2);
    double YB = xyzgen(B - 1, 1), ZB = xyzgen(B - 1, 2), YA = xyzgen(A - 1, 1), ZA = xyzgen(A - 1, 2);
    double L = g.length;
    if (ellipsoidmode()) {
      ortbond(B, A, 0, b);
      if (wxgen.calcerr) return false;
    } else {
      for (int end : {B, A}) {
        double r = atradius(end);
        // Set when the bond is at least as thick as the sphere at either end; it is cleared at the
        // start of each bond, so that one bond's result cannot reach the next.
        if (r != 0 && sp && sp->radius != 0 && bc.dispmode == ModelMode::standard && sp->radius >= r) toobig = 1;
        if (wxgen.perspon) {
          double x = xyzgen(end - 1, 0);
          // The references make the projected position replace the end's own, which the drawing
          // and the label midpoint below use.
          double& Y = end == B ? YB : YA;
          double& Z = end == B ? ZB : ZA;
          perspeq(x, Y, Z, Y, Z, r);
        }
      }
      bool flat = std::fabs(YB - YA) < wxgen.tol && std::fabs(ZB - ZA) < wxgen.tol;
      // A bond seen end on is hidden behind the nearer atom B, so it is left out together with its
      // label, unless B is bare or a vector dummy in vector style 1.
      if (flat && !bare(B) && !(bc.vecstyle == 1 && vectordummy(B))) return true;
      if (!skeletalmode())
        bonddraw(b, A, B, k, flat, YB, ZB, YA, ZA, L);
      else
        skelbond(A, B, sp, YA, ZA, YB, ZB);
    }
    if (bndlet.show && bndlet.sequence == 0 && g.labeloff == 0) labelbo(b - 1, L, (YB + YA) / 2, (ZB + ZA) / 2);
    return true;
  }

  bool atomdrawn(int n) {
    int c = plotcode(n);
    switch (c) {
      case PlotCode::sphere:
      case PlotCode::centre: return true;
      case PlotCode::ligand: return bc.ligandsph != 0 || (ellipsoidmode() && bc.ortdispopt != 0);
      case PlotCode::incomplete: return bc.polyatsph != 0;
      default: return false;
    }
  }

  void labels(int n) {
    if (atmlet.show && atmlet.sequence == 0) labelsub(n);
    const _inat* in = inputof(n);
    if (bc.magsym && !bc.showvec && maglet.sequence == 0 && in && in->shubnikov) maglabsub(n);
  }

  // false ends the walk.
  bool atom(int n, int pos) {
    if (filtered(n)) return true;
    if (ps() && !placedatom(n)) return true;  // nor its labels
    if (!atomdrawn(n)) {
      labels(n);
      return true;
    }
    atomdim(n - 1);
    // Centres become polyhedra, except in ellipsoid mode, where only option 4 keeps the polyhedron
    // and the others go on to the atom drawing.
    if (plotcode(n) == PlotCode::centre && !(ellipsoidmode() && bc.ortdispopt != 4)) {
      drawpolyhedron(n, ref);
      labels(n);
      return true;
    }
    // The vector atoms are the last ones of gnatom: with 50 atoms and 4 of them, numbers 47 to 50
    // stop here, without sphere or label.
    if (n - 1 >= bc.ngnatom - bc.nvecatoms) return true;
    if (skeletalmode() && bc.skelcolmode) {
      labels(n);
      return true;
    }
    if (atradius(n) < wxgen.tol) return true;
    if (skeletalmode()) {
      skelat(pos);
    } else {
      brightness(ref, gnatom[n - 1].depth);
      if (ps() && !bc.prefflag6 && !ellipsoidmode()) {
        devicehooks().psover(n);
      } else {
        soverat(n);
        if (wxgen.calcerr) return false;
      }
      if (ps()) psnewpath();
    }
    labels(n);
    return true;
  }
};

}  // namespace

void draw() {
  // Ellipsoid errors of this picture are reported once each, to the log.
  struct PictureEnd {
    ~PictureEnd() { ortpicture(false); }
  } pictureend;
  movedlabels();
  bc.skelover = 0;
  if (ellipsoidmode()) {
    if (bc.showvec) {
      painterr("Vectors not allowed in Ellipsoid mode - Atomic Vectors (Input1 Menu) will be turned off");
      bc.showvec = 0;
      wxgen.datastate = DataState::read;
      return;
    }
    ortdraw();
    if (bc.ortready != bc.natom && bc.bndoption != Boundary::inputatoms) {
      painterr("Problem in thermal ellipsoids - please recalculate");
      wxgen.datastate = DataState::read;
      return;
    }
  }
  bc.ellscalcur = bc.ellscal;
  bc.shadefrac = 1.0;
  const std::vector<int>& list = sortlist();
  const int n = gnatom ? std::min(bc.nsort, static_cast<int>(list.size())) : 0;
  Walk walk;
  if (bc.fading && n > 0) walk.ref = itemdepth(list[n - 1]);
  overlaplists(true);
  // Cleared only after ortdraw(), since a value left from before would stop the loop at once.
  wxgen.calcerr = 0;
  for (int i = 0; i < n && !wxgen.calcerr; ++i) {
    int code = list[i];
    bool go = true;
    // The ranges are tested from the top down. The first angle is bc.itembase + 1 and has index 0;
    // bc.itembase itself falls to the bond branch and draws nothing.
    if (code > bc.itembase) {
      int g = code - bc.itembase - 1;
      if (anglet.show && gnang && g < bc.ngnang && gnang[g].hidden == 0) planglab(g);
    } else if (code > bc.nsortat) {
      int b = code - bc.nsortat;
      if (gnbond && b <= bc.ngnbond && code < bc.itembase) go = walk.bond(b);
    } else if (code >= 1 && code <= bc.ngnatom) {
      go = walk.atom(code, i + 1);
    }
    if (!go) break;
  }
  // Reached after a break too, so the overlaplists(true) above is matched.
  overlaplists(false);
}
