// Bond drawing of the 2-D scene.
#include "render2d/bonddraw.h"

#include <algorithm>
#include <cmath>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/view.h"
#include "render2d/bondgeom.h"
#include "render2d/bondpath.h"
#include "render2d/bondshade.h"
#include "render2d/cone.h"
#include "render2d/itemstyle.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"
#include "render2d/shading.h"

namespace {

// Draws one bond as a line or a cylinder, painting from back to front. bonddraw gets the segment
// from boseg, then draws the cones that belong behind, the body, the end cap and the cones in
// front. Cylinder::ends fills the shared tables bc.boendell and bc.boendpt, which the outlines,
// the cap and the band shading read afterwards. Outlines go through BondPath to the PostScript
// path or to point list 2, are filled, and are stroked last by rim. The colour is shared current
// state, so it is set just before the fill or stroke that uses it.
constexpr int kNear = 0, kFar = 1;  // columns of the bond-end tables

bool ps() { return wxgen.outdevice == OutDevice::postscript; }

const _inat* inputatom(int inatom) {
  return inat && inatom >= 0 && inatom < bc.natom ? &inat[inatom] : nullptr;
}

// The input atom of generated atom n (from 1).
const _inat* inputof(int n) { return gnatom ? inputatom(gnatom[n - 1].inatno - 1) : nullptr; }

// A vector's dummy atom has a number one past the last input atom: with 20 input atoms its inatno
// is 21. inputatom gives null for it, so colours fall back to the bond's. gnatom must be set,
// which bonddraw checks.
bool vectordummy(int n) { return gnatom[n - 1].inatno - 1 == bc.natom; }

void dimmed() {
  if (bc.dimresult) dimcol();
}

// The fill of the input atom of generated atom n, for one half of a two-colour cylinder.
void atomfill(int n) {
  if (const _inat* in = inputof(n))
    colset(in->fillcol, in->fillpat, 1);
  else
    colset(bondspec().fillcol, bondspec().fillpat, 1);
  dimmed();
}

void line(double y1, double z1, double y2, double z2, int dashed) {
  if (wxgen.outdevice == OutDevice::screen)
    scrplt(y1, z1, y2, z2, dashed);
  else
    dotplt(y1, z1, y2, z2, dashed);
}

// The stored end ellipse `col` from its stored t2 down to t1.
void endarc(BondPath& path, int col) {
  path.arc(col, bc.boendell[6][col], bc.boendell[7][col], true);
}

// Column layout: semi-axes, centre, cosine and sine of the major axis, then t1 and t2. A circle of
// radius 10 seen at cosine -0.5 gets a minor axis of 5; the arc starts out as half a turn.
void setellipse(int col, double a, double c, double cy, double cz, double ca, double sa) {
  const double v[8] = {a, std::fabs(c) * a, cy, cz, ca, sa, 0, wxgen.pi};
  for (int r = 0; r < 8; ++r) bc.boendell[r][col] = v[r];
}

// Edge 2 goes in rows 0 and 1, edge 1 in rows 2 and 3; the band shading reads them in this order.
void setstraight(int col, const double e2[2], const double e1[2]) {
  const double v[4] = {e2[0], e2[1], e1[0], e1[1]};
  for (int r = 0; r < 4; ++r) bc.boendpt[r][col] = v[r];
}

// A PostScript fill uses up the path, so body and cap save the graphics state before filling. The
// restore here brings the outline back and must pair with that save. The colour is set after it,
// since a restore would undo it.
void rim(int v) {
  if (!bc.bondrims) return;
  if (ps()) psgrestore();
  bondcolour(true, v, 0);
  setcolin();
  if (ps())
    psstroke();
  else
    frpoly(2);
}

void cones(bool front, int a, int b, int v, const BondSegment& s, double yb, double zb, double ya, double za) {
  if (!vectorbond() || bc.vecstyle == 0) return;
  const double tol = wxgen.tol, r = bondspec().radius;
  const double cA = s.cP, cB = s.cQ;
  auto tip = [](int n) { return vectordummy(n) && gnatom[n - 1].plotcode == PlotCode::sphere; };
  if (tip(a) && (front ? cA < tol : cA > tol)) drawcone(v, r, cA, s.n[1], s.n[0], ya, za);
  if (tip(b) && (front ? -cB < tol : -cB > tol)) drawcone(v, r, -cB, -s.n[1], -s.n[0], yb, zb);
}

// Call ends, then body, then cap. cap widens the near arc to a full turn in the shared table,
// which would spoil the outline if body came later. The segment is held by reference and must
// outlive this object.
struct Cylinder {
  int a, b, v;
  const BondSegment& s;
  double yb, zb, ya, za;
  int flags[2] = {0, 0};  // near end elliptic, far end elliptic
  bool twocol = false;
  double h[2] = {0, 0};

  const double* A1() const { return s.P1; }
  const double* A2() const { return s.P2; }
  const double* B1() const { return s.Q1; }
  const double* B2() const { return s.Q2; }

  void ends() {
    const double tol = wxgen.tol, r = bondspec().radius;
    const double cA = s.cP, cB = s.cQ;
    // With perspective the drawn radius differs between the ends, so it is taken as half the
    // distance between the two edge points.
    auto major = [&](const double* e1, const double* e2) {
      return wxgen.perspon ? std::hypot(e1[0] - e2[0], e1[1] - e2[1]) / 2 : r;
    };
    auto centre = [&](const double* e1, const double* e2, const double* axis, int k) {
      return wxgen.perspon ? (e1[k] + e2[k]) / 2 : axis[k];
    };
    flags[1] = cA > tol && !toobig;
    if (flags[1])
      setellipse(kFar, major(A1(), A2()), cA, centre(A1(), A2(), s.eP, 0), centre(A1(), A2(), s.eP, 1), s.n[0],
                 s.n[1]);
    else
      setstraight(kFar, A2(), A1());
    // A near sphere hides its end unless the bond lies almost in the drawing plane.
    flags[0] = cB > tol && (bare(b) || std::fabs(cB) <= 0.2);
    // The negated perpendicular turns the near ellipse by half a turn. Its arc from pi down to 0
    // then runs from B1 to B2, while the far one runs from A2 to A1, matching the order in which
    // whole visits the corners.
    if (flags[0])
      setellipse(kNear, major(B1(), B2()), cB, centre(B1(), B2(), s.eQ, 0), centre(B1(), B2(), s.eQ, 1), -s.n[0],
                 -s.n[1]);
    else
      setstraight(kNear, B2(), B1());
  }

  void nearend(BondPath& p) const {
    if (flags[0])
      endarc(p, kNear);
    else
      p.to(B2());
  }

  void farend(BondPath& p) const {
    if (flags[1]) endarc(p, kFar);
  }

  void whole(BondPath& p) const {
    p.to(A1());
    if (twocol) p.to(B1()[0] - h[0], B1()[1] - h[1]);
    p.to(B1());
    nearend(p);
    if (twocol) p.to(A2()[0] + h[0], A2()[1] + h[1]);
    p.to(A2());
    // The device contexts get the closing point from close, which adds nothing on PostScript, so a
    // straight far end needs its line here.
    if (flags[1])
      endarc(p, kFar);
    else if (ps())
      p.to(A1());
  }

  void farhalf(BondPath& p) const {
    atomfill(a);
    p.to(A2());
    farend(p);
    p.to(A1());
    p.to(B1()[0] - h[0], B1()[1] - h[1]);
    p.to(B2()[0] - h[0], B2()[1] - h[1]);
  }

  // Must be painted after the far half: a curved seam bulges towards the far atom and overlaps
  // that half's straight edge.
  void nearhalf(BondPath& p) const {
    atomfill(b);
    const double s1[2] = {A1()[0] + h[0], A1()[1] + h[1]};
    const double s2[2] = {A2()[0] + h[0], A2()[1] + h[1]};
    p.to(s1);
    p.to(B1());
    nearend(p);
    p.to(s2);
    if (flags[1] && !flags[0]) {
      // The seam follows the far end moved to the middle.
      p.arc(kFar, h[0], h[1], bc.boendell[6][kFar], bc.boendell[7][kFar], s1[0], s1[1], true);
    } else if (ps()) {
      p.to(s1);
    }
  }

  void body() {
    bondcolour(false, v, 1);
    twocol = bc.bocolmode == 1 && !vectorbond();
    if (twocol) {
      // Half the drawn axis: from (0, 0) to (10, 4) it is (5, 2), so B1 - h and A1 + h lie near
      // the middle.
      h[0] = (s.eQ[0] - s.eP[0]) / 2;
      h[1] = (s.eQ[1] - s.eP[1]) / 2;
    }
    const bool shade = bc.shadebonds != 0, rims = bc.bondrims != 0;
    // Unshaded halves take one pass each, and a third only traces the whole outline for the rim.
    // Shading colours its halves itself and needs one pass.
    const int passes = twocol && !shade ? (rims ? 3 : 2) : 1;
    double nc = s.n[0], ns = s.n[1];
    for (int pass = 1; pass <= passes; ++pass) {
      // The bands build their own paths in list 1, so without a rim the outline in list 2 is not
      // needed.
      BondPath p(2, shade && !rims);
      const bool outline = passes == 1 || pass == 3;
      if (outline)
        whole(p);
      else if (pass == 1)
        farhalf(p);
      else
        nearhalf(p);
      p.close();
      if (ps() && rims && outline) psgsave();
      if (!shade) {
        // A fill in the third pass would cover both halves.
        if (pass != 3) fsubnosh(0, 2, 0, 0);
      } else if (!twocol) {
        shadebo(flags, a, b, yb, zb, ya, za, nc, ns, v);
      } else {
        shadebohalf(h[0], h[1], flags, a, b, yb, zb, ya, za, nc, ns, v);
      }
    }
    rim(v);
  }

  // The whole near ellipse of a bare near atom, filled.
  void cap() {
    if (!bare(b) || !flags[0]) return;
    if (bc.bocolmode != 1 || vectorbond())
      bondcolour(false, v, 1);
    else
      atomfill(b);
    BondPath p(2);
    // fiell adds a quarter turn to both angles, so this range becomes 0 to twopi, exactly the span
    // of its point table.
    bc.boendell[6][kNear] = -wxgen.halfpi;
    bc.boendell[7][kNear] = wxgen.twopi - wxgen.halfpi;
    endarc(p, kNear);
    if (ps() && bc.bondrims) psgsave();
    if (!bc.shadebonds) {
      fsubnosh(0, 2, 0, 0);
    } else {
      // The cap is flat, so one shade serves it all, from the angle between the light and the bond
      // direction a to b.
      Vec3 t{xyzgen(b - 1, 0) - xyzgen(a - 1, 0), xyzgen(b - 1, 1) - xyzgen(a - 1, 1),
             xyzgen(b - 1, 2) - xyzgen(a - 1, 2)};
      angcalc(dot(Vec3::from(bc.illumvec), normalized(t)));
      fsubshad(2);
    }
    rim(v);
  }
};

// Colour of a line bond or of one half of it, with the fill or rim colour by bc.linebondcol.
void linecolour(unsigned fill, int fillpat, unsigned rimc, int rimpat) {
  if (bc.linebondcol)
    colset(rimc, rimpat, 0);
  else
    colset(fill, fillpat, 0);
}

void linebond(int a, int b, int v, const BondSegment& s) {
  const _inbo& rec = bondspec();
  // Shared with the other line drawing, so it is put back at the end.
  int saved = bc.backedges;
  // A dashed bond takes the back-edge dashes of the line primitives.
  if (rec.dashed == 1) bc.backedges = 1;
  const int style = rec.dashed == 1 ? 1 : 0;
  if (bc.bocolmode != 1 || vectorbond()) {
    if (vectorbond()) {
      psize(vect.width);
      bondcolour(true, v, 0);
    } else {
      linecolour(rec.fillcol, rec.fillpat, rec.rimcol, rec.rimpat);
      dimmed();
    }
    setcolin();
    line(s.eP[0], s.eP[1], s.eQ[0], s.eQ[1], style);
  } else {
    // The halves keep their atoms' colours undimmed.
    double my = (s.eP[0] + s.eQ[0]) / 2, mz = (s.eP[1] + s.eQ[1]) / 2;
    for (int end : {a, b}) {
      const _inat* in = inputof(end);
      if (in)
        linecolour(in->fillcol, in->fillpat, in->rimcol, in->rimpat);
      else
        linecolour(rec.fillcol, rec.fillpat, rec.rimcol, rec.rimpat);
      setcolin();
      if (end == a)
        line(s.eP[0], s.eP[1], my, mz, style);
      else
        line(my, mz, s.eQ[0], s.eQ[1], style);
    }
  }
  bc.backedges = saved;
}

}  // namespace

void bondcolour(bool rim, int v, int surface) {
  const _inbo& rec = bondspec();
  // Null for a v outside the input atoms, which then takes the bond's own colours.
  const _inat* in = vectorbond() && vect.colsrc ? inputatom(v) : nullptr;
  if (rim)
    colset(in ? in->rimcol : rec.rimcol, in ? in->rimpat : rec.rimpat, surface);
  else
    colset(in ? in->fillcol : rec.fillcol, in ? in->fillpat : rec.fillpat, surface);
  dimmed();
}

void bonddraw(int bond, int a, int b, int v, int endon, double yb, double zb, double ya, double za,
              double len) {
  (void)bond;
  if (!gnatom || a < 1 || b < 1 || a > bc.ngnatom || b > bc.ngnatom) return;
  // Two atoms in one place give no direction: nothing to draw.
  Vec3 d{xyzgen(b - 1, 0) - xyzgen(a - 1, 0), xyzgen(b - 1, 1) - xyzgen(a - 1, 1),
         xyzgen(b - 1, 2) - xyzgen(a - 1, 2)};
  if (!(norm(d) > 1e-12)) return;
  BondSegment s;
  // Kind 2 asks for the cosines at both ends, which the cones and the end ellipses need.
  boseg(2, 0, a, b, len, s);
  cones(false, a, b, v, s, yb, zb, ya, za);
  if (bondspec().radius != 0) {
    Cylinder c{a, b, v, s, yb, zb, ya, za};
    // Needed for an end-on bond too, since cap reads the near flag and ellipse set here.
    c.ends();
    if (!endon) c.body();
    c.cap();
  } else {
    linebond(a, b, v, s);
  }
  cones(true, a, b, v, s, yb, zb, ya, za);
}
