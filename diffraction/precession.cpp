// The precession photograph: the layer, its picture and the click report.
#include "diffraction/precession.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/busycursor.h"
#include "core/matrix.h"
#include "core/recip.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "diffraction/scatfac.h"
#include "diffraction/sfac.h"
#include "symmetry/sghkl.h"
#include "symmetry/symcon.h"

int circlesq(double r, double x1, double y1, double x2, double y2, double& xa, double& ya, double& xb,
             double& yb) {
  const double eps = wxgen.tol;
  const double dy = y2 - y1, dx = x1 - x2, c = x1 * dy + y1 * dx;
  if (std::fabs(dy) <= eps && std::fabs(dx) <= eps) return 0;
  // Solved for the coordinate that changes more along the line, so that m stays below 1.
  const bool steep = std::fabs(dy) > std::fabs(dx);
  const double m = steep ? -dx / dy : -dy / dx, q = steep ? c / dy : c / dx;
  const double A = m * m + 1, B = 2 * m * q, C = q * q - r * r;
  const double disc = B * B - 4 * A * C;
  auto put = [&](double t, double& u, double& v) {
    const double other = m * t + q;
    u = steep ? other : t;
    v = steep ? t : other;
  };
  if (disc > eps) {
    put((-B - std::sqrt(disc)) / (2 * A), xa, ya);
    put((std::sqrt(disc) - B) / (2 * A), xb, yb);
    return 2;
  }
  if (disc < -eps) return 0;
  put(-B / (2 * A), xb, yb);
  return 1;
}

PrecessionKey precessionkey() {
  PrecessionKey k{};
  for (int a = 0; a < 3; ++a) k.axes[a] = dffrct.praxis[a];
  k.level = dffrct.prlevel;
  k.lp = dffrct.prlp != 0;
  k.ext = dffrct.prext != 0;
  k.radiation = dffrct.radiation;
  k.lambda = dffrct.prlambda;
  k.angle = dffrct.prangle;
  k.defaultb = dffrct.defaultb;
  for (int a = 0; a < 3; ++a) {
    k.cell[a] = bc.cellabc[a];
    k.cell[3 + a] = bc.cellang[a];
  }
  return k;
}

bool PrecessionKey::operator==(const PrecessionKey& o) const {
  auto same = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
  for (int a = 0; a < 3; ++a)
    if (axes[a] != o.axes[a]) return false;
  for (int a = 0; a < 6; ++a)
    if (!same(cell[a], o.cell[a])) return false;
  return level == o.level && lp == o.lp && ext == o.ext && radiation == o.radiation && same(lambda, o.lambda) &&
         same(angle, o.angle) && same(defaultb, o.defaultb);
}

const PrecessionNode* PrecessionLayer::node(int i, int j) const {
  if (i < ilo || i >= ihi || j < jlo || j >= jhi) return nullptr;
  const int n = index[static_cast<std::size_t>(i - ilo) * static_cast<std::size_t>(jhi - jlo) + (j - jlo)];
  return n < 0 ? nullptr : &nodes[static_cast<std::size_t>(n)];
}

namespace {

// A layer of more candidate nodes than this is not drawn (a cell of some thousand Angstrom):
// the table of the nodes would not fit in memory. The limit is told, as the powder list's.
constexpr int MAXNODES = 4000000;
// Phase tables of the structure factors are kept below this many entries (16 bytes each);
// indices beyond their limits are summed directly.
constexpr double TABLEBUDGET = 4e6;

// The group of the extinctions, for one build.
struct AbsenceTest {
  explicit AbsenceTest(bool wanted) : active(wanted && setupsginfo() == 1) {}
  ~AbsenceTest() { killsginfo(); }
  AbsenceTest(const AbsenceTest&) = delete;
  AbsenceTest& operator=(const AbsenceTest&) = delete;
  // Every code but none (0) and the library's error (-1) is an absence, as in the powder list.
  bool absent(int h, int k, int l) const {
    if (!active) return false;
    const int code = testhkl(h, k, l);
    return code != 0 && code != -1;
  }
  bool active;
};

bool validaxes(const int axes[3]) {
  bool seen[3] = {};
  for (int a = 0; a < 3; ++a) {
    if (axes[a] < 0 || axes[a] > 2 || seen[axes[a]]) return false;
    seen[axes[a]] = true;
  }
  return true;
}

// The geometry of the layer: radii, ranges, basis, chords. False when it cannot be drawn;
// `crowded` then tells whether it has more nodes than the table can hold.
bool geometry(PrecessionLayer& g, bool& crowded) {
  crowded = false;
  const PrecessionKey& key = g.key;
  if (!validaxes(key.axes)) return false;
  const int ha = key.axes[0], oa = key.axes[1], la = key.axes[2];
  const double cospsi = dffrct.recipcos[la];
  const double sinpsi = std::sqrt(std::max(0.0, 1 - cospsi * cospsi));
  g.lambda = key.lambda;
  g.upper = key.level != 0;
  g.zeta = key.level * g.lambda * dffrct.recipabc[la];
  g.sinmu = std::sin(key.angle * wxgen.degrad);
  if (!std::isfinite(g.sinmu) || !(g.lambda > 0) || !std::isfinite(g.zeta)) return false;
  const double cosmu = std::sqrt(std::max(0.0, 1 - g.sinmu * g.sinmu));
  const double D = cosmu - g.zeta, r2 = 1 - D * D;
  // A layer that misses the sphere of reflection has no circle r.
  if (!std::isfinite(r2) || r2 < 0) return false;
  const double r = std::sqrt(r2);
  g.prmu[0] = 2 * g.sinmu;
  g.prmu[1] = g.sinmu * g.sinmu - r2;
  g.prmu[2] = g.sinmu;
  double rout;
  if (g.zeta != 0) {
    rout = r + D * (g.sinmu / cosmu);
    g.rin = r - g.sinmu;
  } else {
    rout = 2 * r;
    g.rin = 0;
  }
  g.rhomax = rout / g.lambda;
  g.limit2 = g.rhomax * g.rhomax;
  if (!std::isfinite(g.rhomax) || !std::isfinite(g.rin) || g.rhomax < 0) return false;
  g.basis[0] = dffrct.recipabc[ha];
  g.basis[1] = dffrct.recipabc[oa] * cospsi;
  g.basis[2] = dffrct.recipabc[oa] * sinpsi;
  g.gmin = std::min({dffrct.recipabc[0], dffrct.recipabc[1], dffrct.recipabc[2]});
  if (!(g.basis[0] > 0) || !(g.basis[2] > 0) || !std::isfinite(g.basis[1])) return false;
  // A node of the circle lies within rho / (a* sin psi) of an axis line in index units: on an
  // oblique net the reciprocal length alone misses some.
  const double xh = g.rhomax / (dffrct.recipabc[ha] * sinpsi), xk = g.rhomax / (dffrct.recipabc[oa] * sinpsi);
  if (!(4 * (xh + 3) * (xk + 3) <= MAXNODES)) {
    crowded = !std::isnan(xh) && !std::isnan(xk);
    return false;
  }
  g.nh = nint(xh) + 2;
  g.nk = nint(xk) + 2;
  const double b0 = g.basis[0], b1 = g.basis[1], b2 = g.basis[2];
  // The table holds every node a click inside the circle can resolve: within 0.2 lattice
  // units of such a point along each axis, that is within rho + 0.2 (b0 + |b1| + b2).
  g.reach = g.rhomax + 0.2 * (b0 + std::fabs(b1) + b2);
  const double rh = g.reach / (b0 * sinpsi), rk = g.reach / (dffrct.recipabc[oa] * sinpsi);
  // A reach of more nodes than the table holds along one axis is told before it is converted:
  // one long reciprocal axis beside a short one (an edge of 1e-150 Angstrom) would overflow.
  if (rh > MAXNODES || rk > MAXNODES) {
    crowded = true;
    return false;
  }
  const int eh = nint(rh) + 2, ek = nint(rk) + 2;
  g.ihi = std::max(eh, g.nh);
  g.ilo = -g.ihi;
  g.jhi = std::max(ek, g.nk);
  g.jlo = -g.jhi;
  if (!(4.0 * g.ihi * g.jhi <= MAXNODES)) {
    crowded = true;
    return false;
  }
  for (int i = -g.nh; i < g.nh; ++i) {
    double xa = 0, ya = 0, xb = 0, yb = 0;
    if (circlesq(g.rhomax, i * b0 + g.nk * b1, g.nk * b2, i * b0 - g.nk * b1, -g.nk * b2, xa, ya, xb, yb) == 2)
      g.chords.push_back({xa, ya, xb, yb});
  }
  for (int j = -g.nk; j < g.nk; ++j) {
    double xa = 0, ya = 0, xb = 0, yb = 0;
    if (circlesq(g.rhomax, g.nh * b0 + j * b1, j * b2, -g.nh * b0 + j * b1, j * b2, xa, ya, xb, yb) == 2)
      g.chords.push_back({xa, ya, xb, yb});
  }
  return true;
}

// cos phi of the Lorentz factor, held to -1 .. 1; the centre of the layer (rho 0) or a
// precession angle of 0 takes 1.
double cosphi(const double prmu[3], double rho) {
  const double den = prmu[0] * rho;
  if (!(den != 0)) return 1.0;
  const double c = (prmu[1] + rho * rho) / den;
  if (!(c <= 1.0)) return 1.0;
  return c < -1.0 ? -1.0 : c;
}

// The Lorentz factor (unheld) and the polarization factor of a node at rho with spacing d.
void lorentzpolarization(const double prmu[3], double sinmu, double lambda, double rho, double d, double& L,
                         double& P) {
  const double c = cosphi(prmu, rho);
  const double t = sinmu * rho * std::sqrt(std::max(0.0, 1 - c * c));
  L = 0.2 / (t < 0.001 || !std::isfinite(t) ? 0.001 : t);
  const double sintheta = lambda / (2 * d);
  const double cos2theta = 1 - 2 * sintheta * sintheta;
  P = (1 + cos2theta * cos2theta) / 2;
  if (!std::isfinite(P)) P = 1.0;
}

// The nodes of the table, with their structure factors.
void nodes(PrecessionLayer& g) {
  const double b0 = g.basis[0], b1 = g.basis[1], b2 = g.basis[2];
  const int ha = g.key.axes[0], oa = g.key.axes[1], la = g.key.axes[2];
  int limit[3];
  limit[ha] = g.ihi;
  limit[oa] = g.jhi;
  limit[la] = std::abs(g.key.level);
  // Phase tables within the budget; the rest is summed directly.
  const double atoms = std::max(bc.nucatoms, 1);
  const double rows = 2.0 * (limit[0] + limit[1] + limit[2]) + 3;
  if (rows * atoms > TABLEBUDGET) {
    const double f = TABLEBUDGET / (rows * atoms);
    for (int& v : limit) v = static_cast<int>(v * f);
  }
  SfacTables sums(limit[0], limit[1], limit[2]);
  double A = 0, B = 0;
  g.f000 = std::sqrt(sums.eval(0, 0, 0, 1e20, A, B));
  AbsenceTest absences(g.key.ext != 0);
  const std::size_t width = static_cast<std::size_t>(g.jhi - g.jlo);
  g.index.assign(static_cast<std::size_t>(g.ihi - g.ilo) * width, -1);
  for (int i = g.ilo; i < g.ihi; ++i)
    for (int j = g.jlo; j < g.jhi; ++j) {
      const double x = i * b0 + j * b1, y = j * b2, rr = x * x + y * y;
      if (rr > g.reach * g.reach) continue;
      int hkl[3];
      hkl[ha] = i;
      hkl[oa] = j;
      hkl[la] = g.key.level;
      if (hkl[0] == 0 && hkl[1] == 0 && hkl[2] == 0) continue;
      PrecessionNode n{};
      n.i = i;
      n.j = j;
      n.h = hkl[0];
      n.k = hkl[1];
      n.l = hkl[2];
      n.x = x;
      n.y = y;
      n.inside = rr <= g.limit2;
      const double rho = g.lambda * std::sqrt(rr);
      n.blind = g.key.lp && g.upper && rho < g.rin;
      n.absent = absences.absent(n.h, n.k, n.l);
      dspace(n.h, n.k, n.l, n.d);
      n.fmod = std::sqrt(sums.eval(n.h, n.k, n.l, n.d, A, B));
      n.L = n.P = 1.0;
      if (g.key.lp) {
        lorentzpolarization(g.prmu, g.sinmu, g.lambda, rho, n.d, n.L, n.P);
        if (n.L > 10) {
          n.L = 2.0;
          n.open = true;
        }
      }
      g.index[static_cast<std::size_t>(i - g.ilo) * width + (j - g.jlo)] = static_cast<int>(g.nodes.size());
      g.nodes.push_back(n);
    }
}

// Makes the layer: false after the message of what could not be read or computed.
bool build(PrecessionLayer& g) {
  // The cell first, before anything is read: one too small or too flat has no reciprocal
  // lattice, and one too large for the arithmetic a lattice too dense for any layer.
  if (!precessioncellok()) return false;
  if (recipfit() == RecipFit::large) {
    toomany(MAXNODES, "nodes of a precession layer");
    g.meets = false;
    return true;
  }
  ScatTable table;
  if (!getscat() || !scatrowsok()) return false;
  if (!bc.keepsymmat) {
    bc.nsymmat = 0;
    if (!symcon()) return false;
  }
  UnitCellAtoms cell;
  recip();
  bool crowded = false;
  if (!geometry(g, crowded)) {
    // The header alone, kept for these settings: the limit is told once.
    if (crowded) toomany(MAXNODES, "nodes of a precession layer");
    g.meets = false;
    g.chords.clear();
    return true;
  }
  g.meets = true;
  nodes(g);
  // A factor or a temperature factor that overflows gives spots of no size.
  bool finite = std::isfinite(g.f000);
  for (const PrecessionNode& n : g.nodes) finite = finite && std::isfinite(n.fmod);
  if (!finite) {
    msgbox("The precession photograph cannot be calculated: its structure factors are not finite numbers", "Message");
    return false;
  }
  return true;
}

struct Kept {
  std::unique_ptr<PrecessionLayer> layer;  // null with `have`: a failure kept
  PrecessionKey key{};
  bool have = false;
};
Kept kept;

void releaselayer() { kept = Kept{}; }

bool keptfor(const PrecessionKey& key) { return kept.have && kept.key == key; }

}  // namespace

bool precessioncellok() {
  recip();
  if (recipfit() != RecipFit::smallorflat) return true;
  msgbox("The precession photograph cannot be calculated: the unit cell is too small or too flat", "Message");
  return false;
}

const PrecessionLayer* precessionlayer(bool retry) {
  if (wxgen.datastate == 0) return nullptr;
  const PrecessionKey key = precessionkey();
  if (keptfor(key) && (kept.layer || !retry)) return kept.layer.get();
  releasewith(ReleaseWith::Generated, releaselayer);
  releasewith(ReleaseWith::Input, releaselayer);
  kept = Kept{};
  kept.key = key;
  kept.have = true;
  static unsigned serial = 0;
  auto layer = std::make_unique<PrecessionLayer>();
  layer->serial = ++serial;
  layer->key = key;
  bool made = false;
  setwatch(1);
  {
    // Memory that runs out while the unit cell is filled is told once.
    ShortageReport shortage;
    try {
      made = build(*layer);
    } catch (const std::bad_alloc&) {
      nomemory("the precession photograph", "Not enough memory");
    }
  }
  setwatch(0);
  if (made) kept.layer = std::move(layer);
  return kept.layer.get();
}

const PrecessionLayer* keptprecessionlayer() {
  if (wxgen.datastate == 0 || !keptfor(precessionkey())) return nullptr;
  return kept.layer.get();
}

bool precessionlayerdue() {
  return wxgen.datastate != 0 && !keptfor(precessionkey()) && uc == nullptr && dffrct.scattab == nullptr;
}

void dropprecessionlayer() { releaselayer(); }

// ---- the picture

int precessionpssize() {
  int s = dffrct.font.size;
  if (std::abs(s) > 200) s = 10;
  if (s >= -3 && s <= 3) s = 10;
  return s;
}

int precessionlineheight(bool postscript, double dpi) {
  if (postscript) return static_cast<int>(std::abs(precessionpssize()) * dpi / 72);
  const double v = dffrct.font.size * 1.4 * dpi / 72;
  return std::abs(static_cast<int>(std::clamp(v, -1e7, 1e7)));
}

namespace {

const char* axisname(int a) {
  static const char* const names[3] = {"a*", "b*", "c*"};
  return a >= 0 && a <= 2 ? names[a] : "?";
}

std::string fixedtext(const char* field, std::size_t room) { return std::string(field, strnlen(field, room)); }

// A device coordinate far beyond any frame is held there, so that no conversion overflows.
constexpr double FAR = 1e6;

// The chord, relative to the centre, clipped to the square of half-side FAR (untouched when
// it lies within); false when it lies outside.
bool clipchord(double& x1, double& y1, double& x2, double& y2) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {x1 + FAR, FAR - x1, y1 + FAR, FAR - y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  if (t1 < 1) {
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
  }
  if (t0 > 0) {
    x1 += t0 * dx;
    y1 += t0 * dy;
  }
  return true;
}

}  // namespace

void precessionheader(const PrecessionKey& key, std::string header[3]) {
  header[0] = fixedtext(wxgen.title, sizeof wxgen.title);
  header[1] = numbered("Hor. axis: %s  Other axis: %s  Level: %d  Lambda: %8.5f  Mu angle: %5.1f  Xtl-film(mm): %5.1f",
                         axisname(key.axes[0]), axisname(key.axes[1]), dffrct.prlevel, dffrct.prlambda,
                         dffrct.prangle, dffrct.xtlfilm);
  header[2] = numbered("Space group: %s  Direct cell: %9.4f %9.4f %9.4f %7.2f %7.2f %7.2f",
                         fixedtext(bc.sghm, sizeof bc.sghm).c_str(), bc.cellabc[0], bc.cellabc[1], bc.cellabc[2],
                         bc.cellang[0], bc.cellang[1], bc.cellang[2]);
}

int precessionmargin(double dpi) { return static_cast<int>(dpi * 0.1 + 0.4999); }

PrecessionPicture layoutphotograph(const PrecessionLayer& g, int width, int height, double dpi, int lh) {
  PrecessionPicture p;
  const int m = precessionmargin(dpi);
  p.lh = lh;
  p.top = lh / 2 + 3 * lh + m;
  p.bottom = height - m;
  p.left = m;
  p.right = width - m;
  p.cx = (p.right - p.left) / 2 + p.left;
  p.cy = (p.bottom - p.top) / 2 + p.top;
  const PrecessionKey& key = g.key;
  precessionheader(key, p.header);
  if (!g.meets || p.bottom <= p.top || p.right <= p.left) return p;
  const double scale = dffrct.prfit == 0
                           ? dffrct.prfactor * dffrct.xtlfilm * dpi * 0.03937 * g.lambda
                           : std::min(p.bottom - p.top, p.right - p.left) * 0.5 / g.rhomax;
  if (!std::isfinite(scale) || !(scale > 0)) return p;
  p.plotted = true;
  p.scale = scale;
  p.r0 = nint(std::min(scale * g.gmin * 0.2, FAR));
  const double S = g.f000 > 0 ? dffrct.prinfac * 0.5 * scale * g.gmin / g.f000 : 0.0;
  if (dffrct.prgrid)
    for (const auto& c : g.chords) {
      double x1 = scale * c[0], y1 = -scale * c[1], x2 = scale * c[2], y2 = -scale * c[3];
      if (clipchord(x1, y1, x2, y2)) p.chords.push_back({p.cx + nint(x1), p.cy + nint(y1), p.cx + nint(x2), p.cy + nint(y2)});
    }
  if (g.upper && key.lp) p.ri = std::max(0, static_cast<int>(std::min(scale * g.rin / g.lambda + 0.5, FAR)));
  for (const PrecessionNode& n : g.nodes) {
    if (!n.inside) continue;
    const double dx = scale * n.x, dy = scale * n.y;
    if (std::fabs(dx) > FAR || std::fabs(dy) > FAR) continue;  // far outside any frame
    const int X = p.cx + nint(dx), Y = p.cy - nint(dy);
    if (X > p.right || X < p.left || Y > p.bottom || Y < p.top) continue;
    if (n.blind) continue;
    if (n.absent) {
      p.marks.push_back({PrecessionMark::Extinction, X, Y, p.r0});
      continue;
    }
    double s = n.fmod * S;
    if (key.lp) s = s * n.L * n.P;
    const int k = nint(std::min(s, FAR));
    if (k <= 0) continue;
    p.marks.push_back({n.open ? PrecessionMark::OpenSpot : PrecessionMark::Spot, X, Y, k});
  }
  return p;
}

void keeppicking(const PrecessionPicture& p, const PrecessionLayer& g) {
  dffrct.prcentre[0] = p.cx;
  dffrct.prcentre[1] = p.cy;
  dffrct.prscale = p.plotted ? p.scale : 0.0;
  for (int k = 0; k < 3; ++k) {
    dffrct.prbasis[k] = g.basis[k];
    dffrct.prmu[k] = g.prmu[k];
  }
  dffrct.prlimit2 = p.plotted ? g.limit2 : -1.0;
}

// ---- the click

std::string precessionreport(const PrecessionLayer& g, int px, int py) {
  const double scale = dffrct.prscale;
  if (!(scale > 0) || !std::isfinite(scale) || !(dffrct.prbasis[0] > 0) || !(dffrct.prbasis[2] > 0)) return "";
  const double x = (px - dffrct.prcentre[0]) / scale, y = -(py - dffrct.prcentre[1]) / scale;
  if (x * x + y * y > dffrct.prlimit2) return "";
  const double q = y / dffrct.prbasis[2];
  const double p = (x - dffrct.prbasis[1] * q) / dffrct.prbasis[0];
  const int i = nint(p);
  if (std::fabs(p - i) > 0.2) return "";
  const int j = nint(q);
  if (std::fabs(q - j) > 0.2) return "";
  const PrecessionNode* n = g.node(i, j);
  if (!n) return "";
  double lp = 1.0;
  if (dffrct.prlp) {
    const double X = i * dffrct.prbasis[0] + j * dffrct.prbasis[1], Y = j * dffrct.prbasis[2];
    const double rho = std::sqrt(X * X + Y * Y) * dffrct.prlambda;
    double L = 1, P = 1;
    lorentzpolarization(dffrct.prmu, dffrct.prmu[2], dffrct.prlambda, rho, n->d, L, P);
    lp = L * P;
  }
  return numbered("Indices: %d  %d  %d \nd-spacing:  %f \n|F|:  %f \nInt:  %f \nLp:  %f", n->h, n->k, n->l, n->d,
                    n->fmod, n->fmod * lp, lp);
}
