// Structure factors: scattering factors per table row, temperature factors per unit-cell atom
// (anisotropic ones with the indices turned by the atom's operation), the phase sum.
#include "diffraction/sfac.h"

#include <cmath>

#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "diffraction/scatfac.h"

namespace {

constexpr int RADIATION_NEUTRONS = 4;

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

std::vector<AtomTerm> atomterms() {
  std::vector<AtomTerm> out(static_cast<std::size_t>(bc.nucatoms));
  for (int n = 0; n < bc.nucatoms; ++n) {
    const int i = uc[n].inatno - 1;
    out[n].inat = i;
    out[n].row = i >= 0 && i < bc.natom ? scatrow(inat[i].type) : -1;
    if (out[n].row >= 0) out[n].t = damping(uc[n]);
  }
  return out;
}

// f T of every atom at (h k l) and s^2, the scattering factors stored in the input atoms.
void amplitudes(const std::vector<AtomTerm>& terms, int h, int k, int l, double s2, std::vector<double>& out) {
  const bool neutrons = dffrct.radiation == RADIATION_NEUTRONS;
  for (int i = 0; i < bc.natom; ++i) {
    const int row = scatrow(inat[i].type);
    inat[i].scatfac = row >= 0 ? scatvalue(row, s2, neutrons) : 0.0;
  }
  out.resize(terms.size());
  const double hv[3] = {static_cast<double>(h), static_cast<double>(k), static_cast<double>(l)};
  for (std::size_t n = 0; n < terms.size(); ++n) {
    const AtomTerm& a = terms[n];
    if (a.row < 0) {
      out[n] = 0.0;
      continue;
    }
    double e;
    if (a.t.iso) {
      e = a.t.b * s2;
    } else {
      e = 0.0;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e += a.t.q[i][j] * hv[i] * hv[j];
    }
    out[n] = inat[a.inat].scatfac * std::exp(-e);
  }
}

double directsum(const std::vector<double>& ft, int h, int k, int l, double& A, double& B) {
  A = B = 0.0;
  for (int n = 0; n < bc.nucatoms; ++n) {
    const double p = wxgen.twopi * (h * uc[n].xyz[0] + k * uc[n].xyz[1] + l * uc[n].xyz[2]);
    A += ft[n] * std::cos(p);
    B += ft[n] * std::sin(p);
  }
  return A * A + B * B;
}

double s2of(double d) { return (0.5 / d) * (0.5 / d); }

}  // namespace

double calcsfac(int h, int k, int l, double d, double& A, double& B) {
  std::vector<double> ft;
  amplitudes(atomterms(), h, k, l, s2of(d), ft);
  return directsum(ft, h, k, l, A, B);
}

SfacTables::SfacTables(int hmax, int kmax, int lmax) : lim_{hmax, kmax, lmax} {
  stride_ = static_cast<std::size_t>(2 * (hmax + kmax + lmax) + 3);
  table_.resize(stride_ * static_cast<std::size_t>(bc.nucatoms));
  for (int n = 0; n < bc.nucatoms; ++n) {
    std::complex<double>* t = table_.data() + stride_ * n;
    for (int axis = 0; axis < 3; ++axis) {
      for (int m = -lim_[axis]; m <= lim_[axis]; ++m) {
        const double p = wxgen.twopi * m * uc[n].xyz[axis];
        t[m + lim_[axis]] = {std::cos(p), std::sin(p)};
      }
      t += 2 * lim_[axis] + 1;
    }
  }
  terms_ = atomterms();
}

double SfacTables::eval(int h, int k, int l, double d, double& A, double& B) {
  amplitudes(terms_, h, k, l, s2of(d), ft_);
  if (std::abs(h) > lim_[0] || std::abs(k) > lim_[1] || std::abs(l) > lim_[2]) return directsum(ft_, h, k, l, A, B);
  const std::size_t ok = static_cast<std::size_t>(2 * lim_[0] + 1 + k + lim_[1]);
  const std::size_t ol = static_cast<std::size_t>(2 * lim_[0] + 1 + 2 * lim_[1] + 1 + l + lim_[2]);
  const std::size_t oh = static_cast<std::size_t>(h + lim_[0]);
  std::complex<double> f = 0.0;
  const std::complex<double>* t = table_.data();
  for (std::size_t n = 0; n < terms_.size(); ++n, t += stride_) f += ft_[n] * (t[oh] * t[ok] * t[ol]);
  A = f.real();
  B = f.imag();
  return A * A + B * B;
}

bool centricatorigin() {
  if (bc.noncentric == 0) return true;
  const int ncent = ncentring(bc.lattice);
  for (int s = 0; s < bc.nsymmat; ++s) {
    bool minusone = true;
    for (int i = 0; i < 9; ++i) minusone = minusone && smat[s].rot[i] == (i % 4 == 0 ? -1.0 : 0.0);
    if (!minusone) continue;
    for (int c = 0; c < ncent; ++c) {
      double t[3];
      centring(bc.lattice, c, t);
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
