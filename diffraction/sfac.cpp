// Structure factors: scattering factors per table row, temperature factors per unit-cell atom
// (anisotropic ones with the indices turned by the atom's operation), the phase sum.
#include "diffraction/sfac.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "diffraction/scatfac.h"

namespace {

constexpr int RADIATION_NEUTRONS = 4;
// Full precision: 2 x 3.1415927 would shift the phase of a weak line of a large cell enough to
// be seen in |F|.
constexpr double TWOPI = 2.0 * std::numbers::pi;

using sfacdetail::AtomTerm;
using sfacdetail::Damping;

Damping damping(const _uc& u) {
  Damping t;
  t.b = dffrct.defaultb;
  if (!bc.hastfac || !elip) return t;
  const _elip& e = elip[u.inatno - 1];
  const double* c = e.coef;
  switch (e.tftype) {
    case 6: t.b = c[0]; return t;
    case 10: t.b = 78.9568 * c[0]; return t;
    case 0: case 1: case 2: case 3: case 4: case 5: case 8: case 9: break;
    default: return t;  // 7 (sphere), 11 and unknown types: isotropic with the default B
  }
  const int type = e.tftype;
  const double w = (type == 0 || type == 2 || type == 4 || type == 8) ? 2.0 : 1.0;
  double scale = 1.0, r[3] = {1.0, 1.0, 1.0};
  if (type == 2 || type == 3) scale = std::log(2.0);
  if (type >= 4) {
    scale = type <= 5 ? 0.25 : 19.739209;
    for (int i = 0; i < 3; ++i) r[i] = dffrct.recipabc[i];
  }
  const double m0[3][3] = {{c[0] * r[0] * r[0], 0.5 * w * c[3] * r[0] * r[1], 0.5 * w * c[4] * r[0] * r[2]},
                           {0.5 * w * c[3] * r[0] * r[1], c[1] * r[1] * r[1], 0.5 * w * c[5] * r[1] * r[2]},
                           {0.5 * w * c[4] * r[0] * r[2], 0.5 * w * c[5] * r[1] * r[2], c[2] * r[2] * r[2]}};
  // The image's indices are h' = R^T h (its tensor is R beta R^T); the inversion and the
  // centring change nothing.
  double rot[3][3];
  const double* s = smat[u.symop >= 1 && u.symop <= bc.nsymmat ? u.symop - 1 : 0].rot;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) rot[i][j] = s[3 * j + i];
  if (u.symop < 1 || u.symop > bc.nsymmat) rdiag(rot);
  double rm[3][3] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) rm[i][j] += rot[i][k] * m0[k][j];
  t.iso = false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double v = 0.0;
      for (int k = 0; k < 3; ++k) v += rm[i][k] * rot[j][k];
      t.q[i][j] = scale * v;
    }
  return t;
}

// Each atom's term, with the isotropic ones grouped by (row, B): their f T is one value per
// group and reflection. kind: the group, or ANISO, or NOROW.
constexpr int ANISO = -1, NOROW = -2;

sfacdetail::Prepared prepare() {
  sfacdetail::Prepared p;
  p.terms.resize(static_cast<std::size_t>(std::max(bc.nucatoms, 0)));
  p.kind.assign(p.terms.size(), NOROW);
  for (int i = 0; i < bc.natom; ++i) p.inrow.push_back(scatrow(inat[i].type));
  for (int n = 0; n < bc.nucatoms; ++n) {
    const int i = uc[n].inatno - 1;
    AtomTerm& a = p.terms[n];
    a.inat = i;
    a.row = i >= 0 && i < bc.natom ? p.inrow[i] : -1;
    if (a.row < 0) continue;
    a.t = damping(uc[n]);
    if (!a.t.iso) {
      p.kind[n] = ANISO;
      continue;
    }
    const std::pair<int, double> key{a.row, a.t.b};
    std::size_t g = 0;
    while (g < p.groups.size() && p.groups[g] != key) ++g;
    if (g == p.groups.size()) p.groups.push_back(key);
    p.kind[n] = static_cast<int>(g);
  }
  return p;
}

// f T of every atom at (h k l) and s^2, the scattering factors stored in the input atoms.
void amplitudes(sfacdetail::Prepared& p, int h, int k, int l, double s2, std::vector<double>& out) {
  const bool neutrons = dffrct.radiation == RADIATION_NEUTRONS;
  double rows[SCATROWS];
  bool done[SCATROWS] = {};
  auto rowvalue = [&](int row) {
    if (!done[row]) rows[row] = scatvalue(row, s2, neutrons), done[row] = true;
    return rows[row];
  };
  for (int i = 0; i < bc.natom; ++i) inat[i].scatfac = p.inrow[i] >= 0 ? rowvalue(p.inrow[i]) : 0.0;
  p.groupft.resize(p.groups.size());
  for (std::size_t g = 0; g < p.groups.size(); ++g)
    p.groupft[g] = rowvalue(p.groups[g].first) * std::exp(-p.groups[g].second * s2);
  out.resize(p.terms.size());
  const double hv[3] = {static_cast<double>(h), static_cast<double>(k), static_cast<double>(l)};
  const double* gft = p.groupft.data();
  for (std::size_t n = 0; n < p.terms.size(); ++n) {
    const int kind = p.kind[n];
    if (kind >= 0) {
      out[n] = gft[kind];
    } else if (kind == ANISO) {
      const AtomTerm& a = p.terms[n];
      double e = 0.0;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e += a.t.q[i][j] * hv[i] * hv[j];
      out[n] = rows[a.row] * std::exp(-e);
    } else {
      out[n] = 0.0;
    }
  }
}

double directsum(const std::vector<double>& ft, int h, int k, int l, double& A, double& B) {
  A = B = 0.0;
  for (int n = 0; n < bc.nucatoms; ++n) {
    const double p = TWOPI * (h * uc[n].xyz[0] + k * uc[n].xyz[1] + l * uc[n].xyz[2]);
    A += ft[n] * std::cos(p);
    B += ft[n] * std::sin(p);
  }
  return A * A + B * B;
}

double s2of(double d) { return (0.5 / d) * (0.5 / d); }

}  // namespace

double calcsfac(int h, int k, int l, double d, double& A, double& B) {
  sfacdetail::Prepared p = prepare();
  std::vector<double> ft;
  amplitudes(p, h, k, l, s2of(d), ft);
  return directsum(ft, h, k, l, A, B);
}

// Rows of phase factors: axis a, index m at row base[a] + m + lim[a]; each row holds the atoms
// one after the other, so that a reflection streams through three rows.
SfacTables::SfacTables(int hmax, int kmax, int lmax) : lim_{hmax, kmax, lmax} {
  natoms_ = static_cast<std::size_t>(std::max(bc.nucatoms, 0));
  base_[0] = 0;
  base_[1] = 2 * hmax + 1;
  base_[2] = base_[1] + 2 * kmax + 1;
  const std::size_t rows = static_cast<std::size_t>(base_[2] + 2 * lmax + 1);
  // Every element is written below: no zero fill first.
  re_.reset(new double[rows * natoms_]);
  im_.reset(new double[rows * natoms_]);
  // The phase of -m is that of m negated, exactly: its cosine is the same, its sine negated.
  for (int axis = 0; axis < 3; ++axis)
    for (int m = 0; m <= lim_[axis]; ++m) {
      const std::size_t row = static_cast<std::size_t>(base_[axis] + m + lim_[axis]) * natoms_;
      const std::size_t mirror = static_cast<std::size_t>(base_[axis] - m + lim_[axis]) * natoms_;
      for (std::size_t n = 0; n < natoms_; ++n) {
        const double p = TWOPI * m * uc[n].xyz[axis];
        re_[row + n] = std::cos(p);
        im_[row + n] = std::sin(p);
        if (m == 0) continue;
        re_[mirror + n] = re_[row + n];
        im_[mirror + n] = -im_[row + n];
      }
    }
  prepared_ = prepare();
  isotropic_ = std::find(prepared_.kind.begin(), prepared_.kind.end(), ANISO) == prepared_.kind.end();
}

double SfacTables::eval(int h, int k, int l, double d, double& A, double& B) {
  // Without anisotropic atoms the factors depend on the spacing alone: the list's runs of
  // equal spacing take them once.
  const double s2 = s2of(d);
  if (!(isotropic_ && s2 == lasts2_)) {
    amplitudes(prepared_, h, k, l, s2, ft_);
    lasts2_ = s2;
  }
  if (std::abs(h) > lim_[0] || std::abs(k) > lim_[1] || std::abs(l) > lim_[2]) return directsum(ft_, h, k, l, A, B);
  const std::size_t ra = static_cast<std::size_t>(base_[0] + h + lim_[0]) * natoms_;
  const std::size_t rb = static_cast<std::size_t>(base_[1] + k + lim_[1]) * natoms_;
  const std::size_t rc = static_cast<std::size_t>(base_[2] + l + lim_[2]) * natoms_;
  const double *ar = &re_[ra], *ai = &im_[ra], *br = &re_[rb], *bi = &im_[rb], *cr = &re_[rc], *ci = &im_[rc];
  const double* ft = ft_.data();
  // Two sums each, so that the additions of neighbouring atoms overlap.
  double sa[2] = {0.0, 0.0}, sb[2] = {0.0, 0.0};
  std::size_t n = 0;
  for (; n + 1 < natoms_; n += 2)
    for (std::size_t j = 0; j < 2; ++j) {
      const std::size_t m = n + j;
      const double xr = ar[m] * br[m] - ai[m] * bi[m], xi = ar[m] * bi[m] + ai[m] * br[m];
      sa[j] += ft[m] * (xr * cr[m] - xi * ci[m]);
      sb[j] += ft[m] * (xr * ci[m] + xi * cr[m]);
    }
  for (; n < natoms_; ++n) {
    const double xr = ar[n] * br[n] - ai[n] * bi[n], xi = ar[n] * bi[n] + ai[n] * br[n];
    sa[0] += ft[n] * (xr * cr[n] - xi * ci[n]);
    sb[0] += ft[n] * (xr * ci[n] + xi * cr[n]);
  }
  A = sa[0] + sa[1];
  B = sb[0] + sb[1];
  return A * A + B * B;
}

UnitCellAtoms::UnitCellAtoms() {
  const int saved = bc.calcout;
  bc.calcout = 0;
  ucarray();
  calcunitcell();
  bc.calcout = saved;
}

UnitCellAtoms::~UnitCellAtoms() {
  freeuc();
  bc.nucatoms = 0;  // no count without its array
}

bool centricatorigin() {
  if (bc.noncentric == 0) return true;
  const int ncent = nlatticetranslations(bc.lattice);
  for (int s = 0; s < bc.nsymmat; ++s) {
    bool minusone = true;
    for (int i = 0; i < 9; ++i) minusone = minusone && smat[s].rot[i] == (i % 4 == 0 ? -1.0 : 0.0);
    if (!minusone) continue;
    for (int c = 0; c < ncent; ++c) {
      double t[3];
      latticetranslation(bc.lattice, c, t);
      bool same = true;
      for (int i = 0; i < 3; ++i) {
        const double diff = smat[s].trans[i] - t[i];
        same = same && std::fabs(diff - std::round(diff)) < 1e-6;
      }
      if (same) return true;
    }
  }
  return false;
}
