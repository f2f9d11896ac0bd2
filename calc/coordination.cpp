// The coordination listing.
#include "calc/coordination.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calc/listfile.h"
#include "calc/polyhedra.h"
#include "calc/unitcell.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "symmetry/cartsym.h"
#include "symmetry/symcon.h"

// Finds the neighbours of input atoms by trying every symmetry image in the surrounding cells, and
// prints them centre by centre. bondl prepares the metric, the symmetry operations and the cell
// range; then for each centre it empties coordlist, lets collect fill it through batlist, and has
// listcentre print it before the next centre reuses the list. Distances go through the metric
// tensor, so coordinates stay fractional throughout. pollig stands apart: it works on generated
// atoms and changes their display codes and their counts of shown polyhedra.
CoordinationList coordlist;

namespace {

std::string labelof(int inatno) { return fieldtext(inat[inatno - 1].label); }

// Squared length of the crystal vector b - a through the metric tensor.
double metricdist2(const double a[3], const double b[3]) {
  const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  return vmv(d, bc.metric, d);
}

// Every neighbour of input atom `centre` (from 1) into coordlist.
void collect(int centre, const double origin[3], const std::vector<std::array<double, 3>>& translations,
             const int lo[3], const int hi[3]) {
  const int nsymmat = std::clamp(bc.nsymmat, 0, MAXSYMOP);
  const int ncent = nlatticetranslations(bc.lattice);
  const int ninv = bc.noncentric ? 1 : 2;
  for (int m = 1; m <= bc.natom; ++m) {
    const double* x = inat[m - 1].xyz;
    for (int v = 0; v < ninv; ++v) {
      // 1 for the plain image, -1 for the inverted one; the operation's translation is added after
      // the inversion and keeps its sign.
      const double sign = 1 - 2 * v;
      for (int k = 0; k < nsymmat; ++k) {
        const _smat& s = smat[k];
        double image[3];
        // The rotation is stored transposed.
        for (int i = 0; i < 3; ++i)
          image[i] = sign * (s.rot[i] * x[0] + s.rot[3 + i] * x[1] + s.rot[6 + i] * x[2]) + s.trans[i];
        for (int c = 0; c < ncent; ++c) {
          double shift[3];
          latticetranslation(bc.lattice, c, shift);
          for (const std::array<double, 3>& t : translations)
            for (int a = lo[0]; a <= hi[0]; ++a)
              for (int b = lo[1]; b <= hi[1]; ++b)
                for (int cc = lo[2]; cc <= hi[2]; ++cc) {
                  const double p[3] = {image[0] + shift[0] + t[0] + a, image[1] + shift[1] + t[1] + b,
                                       image[2] + shift[2] + t[2] + cc};
                  const double d2 = metricdist2(origin, p);
                  // The tolerance is compared with the squared distance.
                  if (std::fabs(d2) <= wxgen.tol) continue;  // the centre itself
                  const double d = std::sqrt(d2);
                  // Written so that NaN, the root of a negative d2, is rejected too.
                  if (!(d <= bc.coordcl)) continue;
                  // A full list ends the search for this centre, so the entries are the first ones
                  // found, in search order and not sorted by distance.
                  if (!batlist(d, p, m)) return;
                }
        }
      }
    }
  }
}

void listcentre(int centre) {
  const _inat& c = inat[centre - 1];
  std::FILE* f = wxgen.lstfile;
  std::fprintf(f, "\n Central:%5d %-6s  -  Type: %3d  -  Fr. Co.: %f %f %f \n", centre, labelof(centre).c_str(),
               c.type, c.xyz[0], c.xyz[1], c.xyz[2]);
  std::fprintf(f, "  No. Input  Label   Type   Distance          Fractional Coordinates\n");
  for (int t = 0; t < coordlist.natbo; ++t) {
    const int m = coordlist.input[t];
    const double* p = coordlist.bxyz[t];
    std::fprintf(f, " %3d  %5d  %-6s  %3d  %10.5f    %10.5f  %10.5f  %10.5f\n", t + 1, m, labelof(m).c_str(),
                 inat[m - 1].type, coordlist.bdist[t], p[0], p[1], p[2]);
  }
  if (!bc.coordangles) return;
  std::fprintf(f, "\n  Outer atoms - bonds and angles\n");
  std::fprintf(f, "        No. Input  Label  -    No. Input  Label     Distance     Angle\n");
  int count = 0;
  for (int t = 0; t < coordlist.natbo; ++t)
    for (int u = t + 1; u < coordlist.natbo; ++u) {
      const double d = std::sqrt(metricdist2(coordlist.bxyz[t], coordlist.bxyz[u]));
      const double dt = coordlist.bdist[t], du = coordlist.bdist[u];
      // Rounding can carry the cosine of a straight angle just past -1.
      const double cosine = std::clamp((dt * dt + du * du - d * d) / (2 * dt * du), -1.0, 1.0);
      const double angle = std::acos(cosine) / wxgen.degrad;
      // Pairs beyond the ligand-ligand limit are skipped before counting, so the printed numbers
      // have no gaps.
      if (!(d <= bc.coordll)) continue;
      ++count;
      const int mt = coordlist.input[t], mu = coordlist.input[u];
      std::fprintf(f, "%3d    %3d  %5d  %-6s     %3d  %5d  %-6s  %10.5f   %10.5f \n", count, t + 1, mt,
                   labelof(mt).c_str(), u + 1, mu, labelof(mu).c_str(), d, angle);
    }
}

}  // namespace

int batlist(double dist, const double xyz[3], int inputatom) {
  for (int t = 0; t < coordlist.natbo; ++t) {
    const double* p = coordlist.bxyz[t];
    // Coordinates are compared without reducing by whole cells: the same atom one cell further on
    // is a neighbour of its own.
    if (std::fabs(p[0] - xyz[0]) < 0.0002 && std::fabs(p[1] - xyz[1]) < 0.0002 && std::fabs(p[2] - xyz[2]) < 0.0002)
      return 1;
  }
  // bc.coordmax may exceed the arrays; the clamp keeps t within them.
  const int limit = std::clamp(bc.coordmax, 0, MAXCOORD);
  if (coordlist.natbo + 1 <= limit) {
    const int t = coordlist.natbo++;
    for (int i = 0; i < 3; ++i) coordlist.bxyz[t][i] = xyz[i];
    coordlist.bdist[t] = dist;
    coordlist.input[t] = inputatom;
    return 1;
  }
  if (!coordlist.limitshown) {
    coordlist.limitshown = true;
    toomany(coordlist.natbo, "atoms in coordination sphere");
    toomany(bc.coordmax, "xxx atoms in coordination sphere");
  }
  return 0;
}

bool bondl(int mode) {
  mettens();
  // Both ways can fail, and they run before the listing is opened, so an early return leaves no
  // stream open.
  if (bc.cartsym) {
    if (!readcart()) return false;
  } else if (!bc.keepsymmat) {
    if (!symcon()) return false;
  }
  // Magnetic anti-translations are plain further translations here.
  std::vector<std::array<double, 3>> translations{{0, 0, 0}};
  for (const std::array<double, 3>& w : antitranslationvectors()) translations.push_back(w);

  if (!openlisting("BONDS.ORD")) return false;
  filehead(wxgen.lstfile, "Coordination", "Atoms dialog in the Input1");

  rdiag(bc.ortident);
  axeqb(bc.metric, bc.rmetric, bc.ortident, 3);
  int lo[3], hi[3];
  for (int i = 0; i < 3; ++i) {
    lo[i] = hi[i] = 0;
    if (bc.transoff[i] != 0) continue;
    // The root of the reciprocal metric's diagonal turns the distance limit into a fractional
    // reach along the axis. A cubic cell of 5 with limit 3 gives 3 x 0.2 + 1.9999 = 2.5999, cut to
    // n = 2, so cells -2 to 2 are searched.
    const double reach = bc.coordcl * std::sqrt(bc.rmetric[i][i]) + 1.9999;
    const int n = std::isfinite(reach) ? static_cast<int>(std::clamp(reach, 0.0, 1000.0)) : 0;
    lo[i] = -n;
    hi[i] = n;
  }

  coordlist.limitshown = false;
  const int first = mode < 0 ? 1 : mode, last = mode < 0 ? bc.natom : std::min(mode, bc.natom);
  for (int centre = first; inat && centre <= last; ++centre) {
    double origin[3];
    for (int i = 0; i < 3; ++i) {
      origin[i] = inat[centre - 1].xyz[i];
      // An axis with translations off keeps the atom's own coordinate, matching its cell range of
      // 0 to 0.
      if (bc.transoff[i] != 0) continue;
      // One step each way only: -1.3 becomes -0.3.
      if (origin[i] < 0) origin[i] += 1.0;
      if (origin[i] >= 1.0) origin[i] -= 1.0;
    }
    coordlist.natbo = 0;
    collect(centre, origin, translations, lo, hi);
    listcentre(centre);
  }
  return closelisting();
}

void pollig(int i, int code) {
  const int poly = polyofcentre(i);
  if (poly == 0) {
    msgbox("Polyhedron not found for atom " + std::to_string(i), "Message", MB_OK);
    return;
  }
  int nedge;
  pacpol(poly, 1, 1, nedge);
  std::vector<int> treated;
  for (int e = 1; e <= nedge; ++e)
    for (int item : {4, 5}) {
      int a;
      pacpol(poly, item, e, a);
      // A ligand lies on several edges, yet its count may change just once per call: the 6 edges
      // of a tetrahedron name its 4 ligands 12 times.
      if (a < 1 || a > bc.ngnatom || std::find(treated.begin(), treated.end(), a) != treated.end()) continue;
      treated.push_back(a);
      _gnatom& g = gnatom[a - 1];
      if (code >= 0) {
        ++g.nligof;
        g.plotcode = code;
      } else {
        --g.nligof;
        // A ligand of two shown polyhedra goes from 2 to 1 and keeps its code; the second hiding
        // brings 0 and sets the new one.
        if (g.nligof < 1) g.plotcode = code;
      }
    }
}
