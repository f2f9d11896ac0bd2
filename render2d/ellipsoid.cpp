// Thermal ellipsoids in the 2-D picture.
#include "render2d/ellipsoid.h"

#include <algorithm>
#include <cmath>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/ellbond.h"
#include "render2d/itemstyle.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"

namespace {

// Table positions are counted from 1 as the drawing speaks of them.
constexpr int NTABLE = 130;

// Where odraw last left the pen, in picture coordinates. All callers share it, so a new line has
// to begin with a pen-3 move or it is joined to the previous one.
struct Pen {
  double x = 0, y = 0;
} pen;

bool postscript() { return wxgen.outdevice == OutDevice::postscript; }

// Position 1 is element 0 of the table. Nothing checks the range here, so callers stay within 1 to
// 130.
double* pt3(int pos) { return bc.ortpts3[pos - 1]; }
double* pt2(int pos) { return bc.ortpts2[pos - 1]; }

// One ellipse being drawn: its axes j1, j2, j3 (from 1) and the lengths of its semi-diameters.
struct Ellipse {
  double l0 = 0, l1 = 0;
};

struct Atom {
  double Q[3];       // centre, view components
  double P[3];       // centre relative to the perspective centre
  double ax[3][3];   // unit axes toward the viewer, view components
  double amp[3];     // amplitudes
  double d[3];       // normal of the outline plane
  // The two go together: level rounds of bisection in oradial leave points 32 >> level positions
  // apart, so level 2 gives step 8 and level 5 gives step 1.
  int step = 8, level = 2;
  double C = 1;

  // Rows 0 and 1 of bc.ortbg := the semi-diameters of ellipse ip (1-3 principal, 4 outline).
  Ellipse semidiameters(int ip) {
    // Cyclic choice of axes, as indices from 0: ip 1 takes 0, 1, 2; ip 2 takes 1, 2, 0; ip 3 takes
    // 2, 0, 1; and ip 4 falls back on 0, 1, 2.
    const int j1 = (ip + 2) % 3, j2 = ip % 3, j3 = (ip + 1) % 3;
    const double(&q)[3][3] = bc.ortref;
    Ellipse e;
    // The limit is an angle of about 2 degrees. Nearer than that the cross product below almost
    // vanishes and fixes no direction, so the principal axes themselves serve as semi-diameters.
    if (std::fabs(vv(d, ax[j3])) < 0.99938) {
      double p[3], t[3], b[3], qb[3], n[3];
      norm(ax[j1], ax[j2], p, 1);
      // The line shared by the principal plane and the outline plane. A principal ellipse
      // therefore starts and ends its visible half, positions 1 to 65, exactly on the outline.
      norm(p, d, t, 1);
      b[0] = b[1] = b[2] = 0;
      unit(t, b, 1);
      mv(q, b, qb);
      double eo[3] = {0, 0, 0};
      // Being perpendicular to Q b makes the second direction conjugate to b, which oradial needs
      // to trace the ellipse from the two; the other factor keeps it in the plane of the ellipse.
      norm(qb, ip == 4 ? d : p, n, 1);
      unit(n, eo, 1);
      // Scaled distance from the centre to the surface along b, where the quadratic form reaches C
      // squared.
      e.l0 = C / std::sqrt(vmv(b, q, b));
      e.l1 = C / std::sqrt(vmv(eo, q, eo));
      for (int i = 0; i < 3; ++i) {
        bc.ortbg[0][i] = e.l0 * b[i];
        bc.ortbg[1][i] = e.l1 * eo[i];
      }
    } else {
      e.l0 = amp[j1] * C;
      e.l1 = amp[j2] * C;
      for (int i = 0; i < 3; ++i) {
        bc.ortbg[0][i] = e.l0 * ax[j1][i];
        bc.ortbg[1][i] = e.l1 * ax[j2][i];
      }
    }
    return e;
  }

  // With from = 65, first and last count from position 65, so 1 to 65 means table positions 65 to
  // 129. Points keep the same position in both tables.
  void project(int first, int last, int spacing, int from = 1) {
    proj(bc.ortpts3 + (from - 1), bc.ortpts2 + (from - 1), P, bc.ortorg2, bc.ortviewdist, first, last, spacing);
  }

  // Positions from, from + spacing, ... to (either direction) with pen 2 and an offset.
  void through(int from, int to, int spacing, double dx, double dy) {
    if (from <= to)
      for (int i = from; i <= to; i += spacing) odraw(pt2(i), dx, dy, 2);
    else
      for (int i = from; i >= to; i -= spacing) odraw(pt2(i), dx, dy, 2);
  }

  // One dot: a small cross of four lines, or with no offset the point itself.
  void dot(int pos, double D) {
    odraw(pt2(pos), D, D, 3);
    odraw(pt2(pos), -D, -D, 2);
    if (D <= 0) return;
    odraw(pt2(pos), -D, D, 2);
    odraw(pt2(pos), D, -D, 2);
    odraw(pt2(pos), D, D, 2);
  }

  // The table spacing of dots; refines the table first when the dots are closer than it.
  int dotspacing() {
    int s = bc.ortdotstep;
    // Both spacings are powers of two, so a wider dot spacing already falls on existing points.
    // For ortndotw 5 the spacing is 2, and level 4 supplies it. The refill reads bc.ortbg, which
    // must still hold this ellipse's semi-diameters.
    if (s < step) {
      oradial(std::clamp(bc.ortndotw - 1, 0, 5));
      return s;
    }
    return step;
  }

  // Draws the front half of the ellipse, then its hidden half, then half-axes and hatching. The
  // later parts reuse bc.ortbg and the first table positions, so the curve has to be finished
  // before them.
  void principal(int ip) {
    const double D = bc.ortdisp;
    project(1, 65, step);
    odraw(pt2(1), 0, 0, 3);
    through(1 + step, 65, step, 0, 0);
    if (D > 0)
      for (int m : {1, 3}) {
        // Thickens the line by four more passes, there and back without lifting the pen, each
        // shifted to one diagonal corner: (D, -D), (-D, D), (D, D) and (-D, -D).
        double delta = (m - 2) * D;
        through(65, 1, step, D, delta);
        through(1, 65, step, -D, -delta);
      }
    const int ndot = bc.ortndotw;
    if (ndot != 0) {
      // A negative count draws the hidden half as a solid line, zero leaves it out, and a positive
      // one sets dots.
      int spacing = ndot < 0 ? step : dotspacing();
      project(1, 65, spacing, 65);
      if (ndot < 0)
        through(65, 129, step, 0, 0);
      else
        for (int i = 65; i <= 129; i += bc.ortdotstep) dot(i, D);
    }
    const int j1 = (ip + 2) % 3, j2 = ip % 3;
    for (int i = 0; i < 3; ++i) {
      bc.ortbg[0][i] = ax[j1][i] * amp[j1] * C;
      bc.ortbg[1][i] = ax[j2][i] * amp[j2] * C;
      bc.ortbg[2][i] = 0;
    }
    // Dashes the half of axis j1 pointing away from the viewer, from the surface toward the
    // centre. Dashes and gaps are equally long: with 2 dashes they cover -1 to -0.75 and -0.5 to
    // -0.25 of the semi-axis.
    if (bc.ortndashw > 0) {
      double u[3], w[3];
      for (int i = 0; i < 3; ++i) {
        u[i] = -bc.ortbg[0][i];
        w[i] = bc.ortbg[0][i] / (2 * bc.ortndashw);
      }
      for (int k = 0; k < bc.ortndashw; ++k) {
        for (int pen : {3, 2}) {
          std::copy(u, u + 3, pt3(1));
          project(1, 1, 1);
          odraw(pt2(1), 0, 0, pen);
          for (int i = 0; i < 3; ++i) u[i] += w[i];
        }
      }
    }
    const int nline = bc.ortnlinew;
    if (nline > 0) {
      // Position 1 becomes the front end of axis j1 and position 3 the centre; the solid half-axis
      // runs between them.
      for (int r = 0; r < 3; ++r) std::copy(bc.ortbg[r], bc.ortbg[r] + 3, pt3(r + 1));
      project(1, 3, 1);
      double h = D / 2;
      for (int m : {1, 3}) {
        if (m == 3 && D <= 0) break;
        double delta = (2 - m) * h;
        odraw(pt2(1), h, delta, 3);
        odraw(pt2(3), h, delta, 2);
        if (D > 0) {
          odraw(pt2(3), -h, delta, 2);
          odraw(pt2(1), -h, delta, 2);
        }
      }
    }
    if (nline > 1) {
      for (int k = 1; k <= nline - 1; ++k) {
        // Hatching of the quarter between the two front half-axes, parallel to axis j2. With nline
        // 5 and k 3, the line leaves axis j1 at 0.6 and meets the ellipse at 0.8 along j2, since
        // 0.36 + 0.64 = 1.
        double u = static_cast<double>(k) / nline, w = std::sqrt(1 - u * u);
        double A[3], B[3];
        for (int i = 0; i < 3; ++i) {
          A[i] = u * bc.ortbg[0][i];
          B[i] = A[i] + w * bc.ortbg[1][i];
        }
        // Alternate lines run in opposite directions, which shortens the pen's way between them.
        const double* first = k % 2 ? B : A;
        const double* second = k % 2 ? A : B;
        std::copy(first, first + 3, pt3(2 * k - 1));
        std::copy(second, second + 3, pt3(2 * k));
      }
      project(1, 2 * (nline - 1), 1);
      for (int k = 1; k <= nline - 1; ++k) {
        odraw(pt2(2 * k - 1), 0, 0, 3);
        odraw(pt2(2 * k), 0, 0, 2);
      }
    }
  }

  // Draws the boundary ellipse all round, either as dots or as a solid line that may be repeated
  // outward for thickness.
  void outline(const Ellipse& e) {
    const double D = bc.ortdisp;
    if (bc.ortndotw > 0) {
      int spacing = bc.ortdotstep;
      if (spacing < step) oradial(std::clamp(bc.ortndotw - 1, 0, 5));
      project(1, 129, spacing);
      for (int i = 1; i <= 129; i += spacing) dot(i, D);
      return;
    }
    project(1, 129, step);
    odraw(pt2(1), 0, 0, 3);
    through(1 + step, 129, step, 0, 0);
    if (!(D > 0)) return;
    double rel[3];
    difv(bc.ortcart, bc.ortbvec, rel);
    const double x = vv(rel, bc.ortgref[0]) * bc.ortscale;
    const double grow = (bc.ortda0 + bc.ortda1 * x) / D + 0.5;
    const int n = grow > 0 && grow < 1000 ? static_cast<int>(grow) : 0;  // a few outlines at most
    if (n <= 0 || !(e.l0 + e.l1 != 0)) return;
    // The mean semi-diameter times sigma is D, so outline k lies about k times D outside the
    // first. Positions 1 and 129 coincide, so the pen can stay down between rounds.
    const double sigma = 2 * D / (e.l0 + e.l1);
    for (int k = 1; k <= n; ++k) {
      double f = k * sigma;
      for (int i = 1; i <= 129; i += step) odraw(pt2(i), f * pt3(i)[1], f * pt3(i)[2], 2);
    }
  }

  // Fills the boundary ellipse, covering what was drawn behind the atom; the caller therefore runs
  // it before any of the atom's lines.
  void silhouette(const _inat& in) {
    project(1, 129, step);
    if (postscript()) {
      psnewpath();
      psxmov(pt2(1)[0], pt2(1)[1]);
      for (int i = 1 + step; i <= 129; i += step) psxlin(pt2(i)[0], pt2(i)[1]);
    } else {
      int n = 0;
      for (int i = 1; i <= 129; i += step) static_cast<void>(addsfl(2, ++n, pt2(i)[0], pt2(i)[1]));
      if (n < NPOLYPTS) wxgen.pts2[n] = wxgen.pts2[0];
      bc.npolpts = std::min(n + 1, NPOLYPTS);
    }
    const bool colour = !wxgen.bwout || wxgen.outdevice >= OutDevice::postscript;
    const int shade = std::clamp(in.fillpat, 0, 15);
    wxgen.curcolor = colour ? in.fillcol : bc.ortbw ? bc.greycref[shade] : bc.whitecref;
    bc.curcolor = bc.ortbw ? static_cast<unsigned>(shade) : 0;
    if (bc.dimresult) dimcol();
    fsubnosh(0, 2, 0, 0);
  }
};

}  // namespace

// Prepares the values shared by all atoms and bonds of the picture, and only then starts it. The
// working copies ending in w are clamped, leaving the options themselves unchanged.
void ortdraw() {
  // The scale the ellipsoid dialog allows; a file's value is held to it when read.
  bc.ellscalcur = std::isfinite(bc.ellscal) ? std::clamp(bc.ellscal, 0.7, 20.0) : 1.54;
  bc.orterr = 0;
  // Held to the ranges of the options: the point tables have 130 positions.
  bc.ortndotw = std::clamp(bc.ortndot, -1, 6);
  // Table positions between dots: 3 gives 8, hence 16 dots round a full ellipse.
  bc.ortdotstep = 64 >> std::abs(bc.ortndotw);
  bc.ortnlinew = std::clamp(bc.ortnline, 0, 10);
  bc.ortndashw = std::clamp(bc.ortndash, 0, 100);
  // Zero stands for parallel projection; proj and the bond code test for it.
  bc.ortviewdist = wxgen.perspon ? wxgen.viewdist + wxgen.wvec0[0] : 0;
  bc.ortbvec[0] = 0;
  bc.ortbvec[1] = wxgen.perspx;
  bc.ortbvec[2] = wxgen.perspy;
  bc.ortorg2[0] = wxgen.perspx;
  bc.ortorg2[1] = wxgen.perspy;
  if (wxgen.perspon) {
    bc.ortview[0] = bc.ortviewdist;
    bc.ortview[1] = wxgen.perspx;
    bc.ortview[2] = wxgen.perspy;
  } else {
    // A viewpoint so distant that the direction to it is practically the first view axis for every
    // atom.
    bc.ortview[0] = 1e8;
    bc.ortview[1] = bc.ortview[2] = 0;
  }
  ortpicture(true);
}

// Fills positions 1 to 129 with one turn of the ellipse spanned by rows 0 and 1 of bc.ortbg.
// Position 1 is row 0, 33 is row 1, 65 and 97 are their opposites, and 129 repeats 1.
void oradial(int level) {
  level = std::clamp(level, 0, 5);
  for (int i = 0; i < 3; ++i) {
    pt3(1)[i] = pt3(129)[i] = bc.ortbg[0][i];
    pt3(65)[i] = -bc.ortbg[0][i];
    pt3(33)[i] = bc.ortbg[1][i];
    pt3(97)[i] = -bc.ortbg[1][i];
  }
  for (int k = 1; k <= level; ++k) {
    // Spacing of the points already present: round 1 has 32 and fills 17 and 49, with 81 and 113
    // as their mirror images.
    const int d = 1 << (6 - k);
    for (int j = d + 1; j <= 65; j += d) {
      double* mid = pt3(j - d / 2);
      double* opposite = pt3(j - d / 2 + 64);
      for (int i = 0; i < 3; ++i) {
        mid[i] = (pt3(j)[i] + pt3(j - d)[i]) * bc.bisfac[k - 1];
        opposite[i] = -mid[i];
      }
    }
  }
}

void proj(const double (*p3)[3], double (*p2)[2], const double c[3], const double org[2], double vd, int first,
          int last, int step) {
  const double e = vd - c[0];
  const int n = docnt(first, last, step);
  for (int k = 0, i = first; k < n; ++k, i += step) {
    if (i < 1 || i > NTABLE) break;
    double h = p3[i - 1][1] + c[1], v = p3[i - 1][2] + c[2];
    if (vd > 0) {
      // Points nearer the viewer are enlarged: with vd 100 and a total depth of 20 the factor is
      // 100 / 80 = 1.25.
      double f = vd / (e - p3[i - 1][0]);
      h *= f;
      v *= f;
    }
    p2[i - 1][0] = bc.projfac * h + org[0];
    p2[i - 1][1] = bc.projfac * v + org[1];
  }
}

void odraw(const double p[2], double dx, double dy, int penno) {
  double x = p[0] + dx, y = p[1] + dy;
  if (penno != 3) {
    if (wxgen.outdevice == OutDevice::screen)
      scrplt(pen.x, pen.y, x, y, 0);
    else
      dotplt(pen.x, pen.y, x, y, 0);
  }
  pen.x = x;
  pen.y = y;
}

// Draws one atom: filled silhouette, then the chosen ellipses, then the bonds passing over it.
// With no ellipses requested only the bonds are drawn.
void ortat(int g) {
  wxgen.calcerr = 0;
  if (!gnatom || g < 1 || g > bc.ngnatom) return;
  Atom a;
  for (int k = 0; k < 3; ++k) a.Q[k] = xyzgen(g - 1, k);
  difv(a.Q, bc.ortbvec, a.P);
  a.P[0] = a.Q[0];
  mv(bc.carttox, a.P, bc.ortcart);

  const int ia = gnatom[g - 1].inatno;
  const bool known = elip && inat && ia >= 1 && ia <= bc.natom;
  bc.ortnplanew = std::clamp(bc.ortnplane, 0, 4);
  // A sphere, and an ellipsoid of one ellipse, show the boundary ellipse alone.
  if (known && drawnassphere(elip[ia - 1])) {
    bc.ortnplanew = bc.ortaxis = 4;
  } else {
    bc.ortaxis = 1;
    if (bc.ortnplanew == 1) bc.ortnplanew = bc.ortaxis = 4;
  }
  if (bc.ortnplanew <= 0) {
    bondover(g);
    return;
  }
  paxes(g, 2);
  if (bc.orterr != 0) {
    ortreport("Error in drawing ellipsoid ");
    bc.orterr = 0;
    return;
  }
  const _inat& in = inat[ia - 1];

  double toviewer[3], v[3] = {1, 0, 0};
  difv(bc.ortview, a.Q, toviewer);
  unit(toviewer, v, 1);
  for (int k = 0; k < 3; ++k) {
    // Reversing an axis leaves the ellipsoid unchanged but makes each positive half-axis the
    // visible one, which principal relies on for solid and dashed halves.
    if (vv(v, bc.ellaxes[k]) < 0)
      for (int i = 0; i < 3; ++i) {
        bc.ellaxes[k][i] = -bc.ellaxes[k][i];
        bc.elleigvec[k][i] = -bc.elleigvec[k][i];
      }
    std::copy(bc.ellaxes[k], bc.ellaxes[k] + 3, a.ax[k]);
    a.amp[k] = bc.elleigval[k];
  }
  double qv[3];
  // The quadric applied to the viewing direction gives the normal of the plane holding the
  // outline.
  mv(bc.ortref, v, qv);
  a.d[0] = a.d[1] = a.d[2] = 0;
  unit(qv, a.d, 1);
  a.C = bc.ellscalcur;

  // Larger ellipsoids get finer curves, from 16 segments a turn at step 8 up to 128 at step 1; the
  // thresholds are tried from the first on.
  const double t = bc.elleigval[2] * a.C;
  const double* th = bc.ortprime;
  if (t >= th[0]) {
    a.step = 1, a.level = 5;
  } else if (t >= th[1]) {
    a.step = 2, a.level = 4;
  } else if (t >= th[2]) {
    a.step = 4, a.level = 3;
  } else {
    a.step = 8, a.level = 2;
  }

  a.semidiameters(4);
  oradial(a.level);
  a.silhouette(in);
  colset(in.rimcol, in.rimpat, 0);
  if (bc.dimresult) dimcol();
  setcolin();
  // A count of 2 or 3 draws that many principal ellipses, and 4 adds the outline. Every pass
  // refills bc.ortbg and the point table, because principal overwrites both.
  for (int ip = bc.ortaxis; ip <= bc.ortnplanew; ++ip) {
    Ellipse e = a.semidiameters(ip);
    oradial(a.level);
    if (ip <= 3)
      a.principal(ip);
    else
      a.outline(e);
  }
  // Last, because ortbond calls paxes and oradial for its own ends and so replaces this atom's
  // axes, quadric and points.
  bondover(g);
}
