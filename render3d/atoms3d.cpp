// Atoms and bonds in OpenGL.
#include "render3d/atoms3d.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/view.h"
#include "render2d/ellipsoid.h"
#include "render2d/itemstyle.h"
#include "render3d/angles3d.h"
#include "render3d/ellipsoids3d.h"
#include "render3d/framestate.h"
#include "render3d/glmaterial.h"
#include "render3d/glfonts.h"
#include "render3d/glprims.h"
#include "render3d/labels3d.h"
#include "render3d/polyhedra3d.h"

// Draws the generated structure in one pass: drawat3d first links moved labels to their items,
// then draws ellipsoids, atoms, bonds, angle labels and polyhedra. The atom and bond steps choose
// colours through use(), which records the current colour and raises the dimming flag, and they
// hand shapes and text to the primitive and label helpers. Generated arrays are indexed from 0
// here, while helpers such as sphereatom, bondend and polydraw3d take numbers from 1.
int itransp = 0;

namespace {

// Holds numbers from 1 and is rebuilt only by sort3d, so it keeps its former content when a frame
// draws the polyhedra unsorted.
std::vector<int> centres;

bool ellipsoidmode() { return bc.dispmode == ModelMode::ellipsoids; }

// OpenGL position of generated atom i (from 0): view axis 0, the depth, becomes z.
Vec3 position(int i) { return {xyzgen(i, 1), xyzgen(i, 2), xyzgen(i, 0)}; }

// Gives null for an index outside the input list, including bc.natom itself, the number that a
// vector's end may carry; callers must test for it.
const _inat* inputatom(int ia) { return inat && ia >= 0 && ia < bc.natom ? &inat[ia] : nullptr; }

unsigned grey(int pattern) { return bc.greycref[std::clamp(pattern, 0, 15)]; }
unsigned fillof(const _inat& a) { return wxgen.bwout ? grey(a.fillpat) : a.fillcol; }
unsigned rimof(const _inat& a) { return wxgen.bwout ? grey(a.rimpat) : a.rimcol; }

// The colour of the next colour call: remembered, and dimmed when the item is.
unsigned use(unsigned colour) {
  wxgen.curcolor = colour;
  if (bc.dimresult) wxgen.gldim = 1;
  return colour;
}

// The move list numbers atoms, bonds and angles in one run from 0. With 10 atoms and 12 bonds,
// item 25 becomes 15 after the atoms and 3 after the bonds, so gnang[3] gets the entry. The stored
// index counts from 1, and a later entry for the same item replaces an earlier one.
void movedlabels() {
  const int n = std::clamp(bc.nmovelist, 0, MOVELISTMAX);
  for (int e = 1; e <= n; ++e) {
    int item = movelist[e - 1].item;
    if (item < 0) continue;
    if (item < bc.ngnatom) {
      gnatom[item].movidx = e;
      continue;
    }
    item -= bc.ngnatom;
    if (item < bc.ngnbond) {
      gnbond[item].movidx = e;
      continue;
    }
    item -= bc.ngnbond;
    if (gnang && item < bc.ngnang) gnang[item].movidx = e;
  }
}

// A contrasting outline triangle on the front of a secondary atom of a vibration.
void secondarymark(const Vec3& p, double r) {
  // The contrast is taken against wxgen.curcolor, so the atom's own colour must have gone through
  // use() just before.
  const unsigned colour = wxgen.curcolor == bc.blackcref ? bc.whitecref : bc.blackcref;
  glcolmat(colour, &materl);
  const double s = 0.8 * r;
  glBegin(GL_LINE_LOOP);
  glVertex3d(p.x, p.y + s, p.z + r);
  glVertex3d(p.x - s, p.y - 0.5 * s, p.z + r);
  glVertex3d(p.x + s, p.y - 0.5 * s, p.z + r);
  glEnd();
}

void atoms(bool labels, double ax, double ay, double mx, double my) {
  for (int i = 0; i < bc.ngnatom; ++i) {
    const int code = gnatom[i].plotcode;
    if (code <= 0 || code == PlotCode::centre || pdbhidden(i + 1) || vectorend(i + 1) || secondaryomitted(i + 1))
      continue;
    atomdim(i);
    if (sphereatom(i + 1)) {
      const double radius = std::fabs(atradius(i + 1));
      const _inat* in = inputatom(gnatom[i].inatno - 1);
      glcolmat(use(in ? fillof(*in) : 0), &matera);
      const Vec3 p = position(i);
      drawsphere(i, radius, p.x, p.y, p.z);
      if (bc.hasvib && bc.vibsecond == 1 && i >= bc.mdnatom) secondarymark(p, radius);
    }
    if (labels) {
      atlabel(i, 0, ax, ay, mx, my);
      // Label drawing may change the material, so the remembered one is dropped; otherwise the
      // next atom of the same colour could skip its colour call and come out wrong.
      materialunknown();
    }
  }
}

// The smallest semi-axis of a drawn ellipsoid, where a bond to it starts.
double smallestaxis(const _elip& e) {
  return thermalshape(e) == ThermalShape::defaultsphere ? bc.ortdefrad : bc.ellscal * e.axmin;
}

void bond(int b, bool labels, double bx, double by) {
  const _gnbond& g = gnbond[b];
  // A negative length keeps a bond out of all modes but the ellipsoid one.
  if (g.length < 0 && !ellipsoidmode()) return;
  const int a1 = g.at1 - 1, a2 = g.at2 - 1;
  if (!bondend(g.at1) || !bondend(g.at2)) return;
  // Vector bonds take the slot after the last input bond.
  if (!inbo || g.spec < 1 || g.spec > std::max(bc.nbondmax, 0)) return;
  const _inbo& inbond = inbo[g.spec - 1];
  const int ia1 = gnatom[a1].inatno - 1, ia2 = gnatom[a2].inatno - 1;
  bc.curinbo = g.spec;
  bonddim(a1, a2);
  // A result of 2 drops the bond altogether; another nonzero result draws it dimmed through use().
  if (bc.dimresult == 2) return;
  // Vectors are the last bc.ngenvec bonds: with 20 bonds and 3 vectors they are 17, 18 and 19,
  // counted from 0.
  const bool vector = b >= bc.ngnbond - bc.ngenvec;
  int end = EndCode::open;
  if (bc.vecstyle && vector && vectorend(a2 + 1))
    end = gnatom[a2].plotcode == PlotCode::sphere ? EndCode::arrow : EndCode::firstdisc;
  // A zero radius reaches the solid branch when polyhedra are present, and then needs a thickness
  // to draw with.
  const double radius = inbond.radius < 0.0001 ? 0.04 : inbond.radius;
  // When the second end carries the number just past the input atoms, the vector belongs to the
  // atom at its first end and takes its colour from there.
  const _inat* real = inputatom(ia2 == bc.natom ? ia1 : ia2);
  const bool own = vector && vect.colsrc == 1 && real;
  Vec3 p1 = position(a1), p2 = position(a2);
  // Atoms at one place, or at no place, have no bond to show.
  const Vec3 d = p2 - p1;
  // Written as a negated comparison so that a NaN distance also returns here.
  if (!(norm2(d) > 1e-18) || !std::isfinite(norm2(d))) return;
  const bool twocolour = bc.bocolmode != 0 && !vector;

  if (inbond.radius != 0 || bc.ngnpoly > 0) {
    const unsigned colour = use(own ? fillof(*real) : (wxgen.bwout ? grey(inbond.fillpat) : inbond.fillcol));
    glcolmat(colour, &materb);
    double len = vector ? norm(p2 - p1) : g.length;
    if (ellipsoidmode() && (bc.ligandsph || bc.ngnpoly == 0)) {
      ortbo3d(a2 + 1, a1 + 1, g.spec);
    } else {
      if (ellipsoidmode() && bc.ortnline > 0 && elip) {
        // The direction is taken before either end moves, so both cuts use the full bond. A bond
        // of length 2 between ellipsoids with smallest axes 0.3 and 0.4 is left with 1.3.
        const Vec3 d = p2 - p1;
        const double l = std::fabs(len);
        double cut = 0;
        if (l > 0 && gnatom[a1].plotcode == PlotCode::sphere && inputatom(ia1) && ia1 < bc.natom) {
          const double s = smallestaxis(elip[ia1]);
          p1 += (s / l) * d;
          cut += s;
        }
        if (l > 0 && gnatom[a2].plotcode == PlotCode::sphere && inputatom(ia2) && ia2 < bc.natom) {
          const double s = smallestaxis(elip[ia2]);
          p2 -= (s / l) * d;
          cut += s;
        }
        len -= cut;
      }
      // Every colour call of a dimmed bond is dimmed, not the first only.
      use(colour);
      if (end == EndCode::arrow) {
        line3d(p2.x, p2.y, p2.z, p1.x, p1.y, p1.z, radius, len, EndCode::arrow);
      } else if (!twocolour) {
        linedash3D(p2.x, p2.y, p2.z, p1.x, p1.y, p1.z, colour, &materb, 1, inbond.dashed, radius, end);
      } else {
        halfdash3D(ia1, ia2, p2.x, p2.y, p2.z, p1.x, p1.y, p1.z, colour, &materb, 1, inbond.dashed, radius, end);
      }
      // The bond drawing may have left another colour behind, so the bond's own is set again
      // before the ends are closed.
      glcolmat(use(colour), &materb);
      // Closes a bare end with a sphere of the bond's radius, in the colour of that end's atom
      // when bonds are two-coloured. The index -1 stands for no atom.
      auto close = [&](int a, const Vec3& p) {
        const _inat* in = inputatom(gnatom[a].inatno - 1);
        if (twocolour && in) glcolmat(use(fillof(*in)), &materb);
        drawsphere(-1, radius, p.x, p.y, p.z);
      };
      if (bare(a2 + 1) && end == EndCode::open) close(a2, p2);
      if (bare(a1 + 1)) close(a1, p1);
    }
  } else {
    unsigned colour;
    if (own) {
      colour = rimof(*real);
    } else if (bc.linebondcol == 0) {
      colour = wxgen.bwout ? grey(inbond.fillpat) : inbond.fillcol;
    } else {
      colour = wxgen.bwout ? grey(inbond.rimpat) : inbond.rimcol;
    }
    use(colour);
    if (!twocolour) {
      linedash3D(p2.x, p2.y, p2.z, p1.x, p1.y, p1.z, colour, &materl, 0, inbond.dashed, 0, end);
    } else {
      halfdash3D(ia1, ia2, p2.x, p2.y, p2.z, p1.x, p1.y, p1.z, colour, &materl, 0, inbond.dashed, 0, end);
    }
  }
  // The atom positions are fetched afresh because p1 and p2 may have been cut back to the
  // ellipsoids, which would shift the label off the middle.
  if (labels && !vector && g.labeloff == 0) {
    bondlabel(b, position(a1), position(a2), bx, by);
    materialunknown();
  }
}

}  // namespace

void labeloffsets(const _letter& let, double& x, double& y) {
  // With 96 dots per inch and 48 dots per Angstrom, an offset of 0.1 becomes 0.2. A zero scale
  // gives no offset instead of a division by zero.
  const double k = wxgen.scrscale != 0 ? wxgen.devdpi / wxgen.scrscale : 0;
  x = let.xoff * k;
  y = let.yoff * k;
}

void bondlabel(int b, const Vec3& p1, const Vec3& p2, double bx, double by) {
  Vec3 m = 0.5 * (p1 + p2);
  double forward;
  if (!wxgen.perspon) {
    // Sequence 0 puts the label just in front of its bond, any other value in front of the whole
    // structure: with zmax = 8 and the middle at 3, forward is 6 and the label lands at depth 9.
    forward = bndlet.sequence == 0 ? 0.5 : (zmax + 1) - m.z;
  } else {
    const double target = bndlet.sequence == 0 ? m.z + 0.5 : wxgen.perspd + zmax + 1;
    const double d = wxgen.autocentre ? wxgen.viewdist + wxgen.perspd : wxgen.viewdist;
    // Moves the label along its line of sight, so that it still appears over the bond's middle at
    // the new depth. A middle at the eye's own depth is left unscaled.
    const double k = d != m.z ? (d - target) / (d - m.z) : 1.0;
    m.x = wxgen.perspx + (m.x - wxgen.perspx) * k;
    m.y = wxgen.perspy + (m.y - wxgen.perspy) * k;
    m.z = 0;
    forward = target;
  }
  const char* format = "%4.2f";
  switch (bc.bolabdec) {
    case 1: format = "%3.1f"; break;
    case 3: format = "%5.3f"; break;
    case 4: format = "%6.4f"; break;
    case 5: format = "%7.5f"; break;
    default: break;
  }
  char text[64];
  const int n = std::snprintf(text, sizeof text, format, static_cast<double>(std::fabs(static_cast<float>(gnbond[b].length))));
  if (setglfontbase(&bndlet))
    atlabelgl(2, b, m.z, m.x, m.y, forward, text, bndlet.bgcolor, bndlet.color, bx, by, bndlet.opaque,
              std::clamp(n, 0, static_cast<int>(sizeof text) - 1), 1);
}


const std::vector<int>& sort3dlist() { return centres; }

void sort3d() {
  centres.clear();
  for (int i = 1; i <= bc.ngnatom; ++i) {
    if (gnatom[i - 1].plotcode != PlotCode::centre) continue;
    double depth = xyzgen(i - 1, 0);
    if (wxgen.perspon) {
      const Vec3 eye{wxgen.viewdist, wxgen.perspx, wxgen.perspy};
      // Larger still means nearer, as without perspective: with the eye at 20, a centre 12 away
      // from it gets 8. The true distance to the eye counts here, so centres off the axis rank
      // farther away.
      depth = wxgen.viewdist - norm(Vec3{xyzgen(i - 1, 0), xyzgen(i - 1, 1), xyzgen(i - 1, 2)} - eye);
    }
    gnatom[i - 1].depth = depth;
    centres.push_back(i);
  }
  // One key per centre, then its number: the same order every time, also for equal depths.
  std::sort(centres.begin(), centres.end(), [](int a, int b) {
    const double da = gnatom[a - 1].depth, db = gnatom[b - 1].depth;
    if (da < db) return true;
    if (db < da) return false;
    return a < b;
  });
}

void drawat3d() {
  if (!gnatom || bc.ngnatom <= 0) return;
  // Must come before the drawing, since labels find their moved positions through the movidx set
  // here.
  movedlabels();
  if (ellipsoidmode()) ortdraw();
  itransp = bc.polbackopq ? 0 : 1;
  double ax = 0, ay = 0, mx = 0, my = 0;
  if (atmlet.show) labeloffsets(atmlet, ax, ay);
  const bool magnetic = bc.magsym && bc.showvec == 0;
  if (magnetic) labeloffsets(maglet, mx, my);
  // Neighbouring atoms and bonds mostly share their colour: each set once for them.
  {
    MaterialRun run;
    atoms(atmlet.show || (magnetic && maglet.show), ax, ay, mx, my);
  }

  setglwid(bc.lwbond);
  double bx = 0, by = 0;
  if (bndlet.show) labeloffsets(bndlet, bx, by);
  if (gnbond) {
    MaterialRun run;
    // The first bc.npolycnt bonds are left out of this pass.
    for (int b = std::max(bc.npolycnt, 0); b < bc.ngnbond; ++b) bond(b, bndlet.show != 0, bx, by);
  }

  if (bc.ngnang > 0) plang3d();
  // plang3d sets its own line width, so the bond width is put back for the polyhedra.
  setglwid(bc.lwbond);
  if (bc.ngnpoly > 0) {
    if (bc.gl3dstyle == 4) {
      // Going from far to near lets translucent faces blend over what lies behind them; the other
      // styles draw the centres in index order.
      sort3d();
      for (int c : centres) polydraw3d(c, ax, ay, mx, my);
    } else {
      for (int i = 0; i < bc.ngnatom; ++i)
        if (gnatom[i].plotcode == PlotCode::centre) polydraw3d(i + 1, ax, ay, mx, my);
    }
  }
}
