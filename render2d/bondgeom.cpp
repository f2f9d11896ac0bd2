// Bond segments between atom spheres.
#include "render2d/bondgeom.h"

#include <algorithm>
#include <cmath>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/itemstyle.h"

namespace {

double bondradius() { return bondspec().radius; }

// Cosine between the bond w and the line of sight from the eye to the end point e.
double sightcosine(double x, const double e[2], const Vec3& w, double len) {
  Vec3 t{wxgen.viewdist - x, wxgen.perspx - e[0], wxgen.perspy - e[1]};
  double nt = norm(t);
  return nt > 0 && len != 0 ? dot(t, w) / nt / len : 0;
}

}  // namespace

bool vectorbond() {
  return inbo && bc.curinbo - 1 == bc.nbond && bc.nbond >= 0 && bc.nbond < bc.nbondmax;
}

const _inbo& bondspec() {
  static const _inbo blank{};
  if (!inbo || bc.curinbo < 1) return blank;
  if (bc.curinbo <= bc.nbond || vectorbond()) return inbo[bc.curinbo - 1];
  return blank;
}

void boseg(int kind, int pass, int p, int q, double& len, BondSegment& out) {
  double rP = atradius(p), rQ = atradius(q);
  double rb = bondradius();
  if (pass) rb += wxgen.ppborder;
  double rbP = rb, rbQ = rb;
  Vec3 P{xyzgen(p - 1, 0), xyzgen(p - 1, 1), xyzgen(p - 1, 2)};
  Vec3 Q{xyzgen(q - 1, 0), xyzgen(q - 1, 1), xyzgen(q - 1, 2)};
  const Vec3 rawP = P, rawQ = Q;
  if (wxgen.perspon) {
    perspeq(Q.x, Q.y, Q.z, Q.y, Q.z, rQ);
    rbQ *= bc.perspfac;
    perspeq(P.x, P.y, P.z, P.y, P.z, rP);
    rbP *= bc.perspfac;
    P.x = gnatom[p - 1].depth;
    Q.x = gnatom[q - 1].depth;
  }
  Vec3 d = Q - P;
  double D = norm(d), L = std::hypot(d.y, d.z);
  auto share = [D](double r, double rb) {
    if (r == 0 || D == 0) return 0.0;
    double s = r * r - rb * rb;
    return s < 1e-8 ? 0.0 : std::sqrt(s) / D;
  };
  double sP = share(rP, rbP), sQ = share(rQ, rbQ);
  out.eP[0] = P.y + d.y * sP;
  out.eP[1] = P.z + d.z * sP;
  out.eQ[0] = Q.y - d.y * sQ;
  out.eQ[1] = Q.z - d.z * sQ;
  if (bondradius() != 0 || (pass && wxgen.ppborder != 0)) {
    // Seen exactly end-on the bond takes the perpendicular (1, 0), so its end cap keeps its size.
    double ky = L > 0 ? -d.z / L : 1, kz = L > 0 ? d.y / L : 0;
    for (int i = 0; i < 2; ++i) {
      double oP = (i == 0 ? ky : kz) * rbP, oQ = (i == 0 ? ky : kz) * rbQ;
      out.P1[i] = out.eP[i] + oP;
      out.P2[i] = out.eP[i] - oP;
      out.Q1[i] = out.eQ[i] + oQ;
      out.Q2[i] = out.eQ[i] - oQ;
    }
  } else {
    for (int i = 0; i < 2; ++i) {
      out.P1[i] = out.eP[i];
      out.Q1[i] = out.eQ[i];
    }
  }
  if (std::fabs(L) <= wxgen.tol) {
    out.n[0] = 1;
    out.n[1] = 0;
  } else {
    out.n[0] = -d.z / L;
    out.n[1] = d.y / L;
  }
  if (kind == 0) return;
  // Rounding can carry a cosine past 1 for a bond seen end-on; the end ellipses need |c| <= 1.
  auto cosine = [](double c) { return std::isfinite(c) ? std::clamp(c, -1.0, 1.0) : 0.0; };
  if (!wxgen.perspon) {
    out.cQ = out.cP = D > 0 ? cosine(d.x / D) : 0;
    return;
  }
  Vec3 w = rawQ - rawP;
  out.cQ = cosine(sightcosine(rawQ.x, out.eQ, w, len));
  if (kind == 2) out.cP = cosine(sightcosine(rawP.x, out.eP, w, len));
}
