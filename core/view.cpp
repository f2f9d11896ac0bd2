#include "core/view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/records.h"

namespace {

// v := v R (row vector). A matrix whose rows are vectors turns with mmul(r, m): m := m R.
void turnrow(double v[3], const double r[3][3]) {
  double x = v[0], y = v[1], z = v[2];
  for (int i = 0; i < 3; ++i) v[i] = x * r[0][i] + y * r[1][i] + z * r[2][i];
}

// m := R-transposed m, for the inverse of a matrix of row vectors, so that the pair stays
// inverse.
void turninverse(double m[3][3], const double r[3][3]) {
  double t[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = r[0][i] * m[0][j] + r[1][i] * m[1][j] + r[2][i] * m[2][j];
  std::memcpy(m, t, sizeof t);
}

_frag* fragment(int number) {
  if (!frag || number < 1 || number > bc.nfrag || number > bc.fragcap) return nullptr;
  return &frag[number - 1];
}

void turnfragment(_frag& f, const double r[3][3]) {
  // r turns the input atoms; the view-frame matrices take the same turn seen from the view.
  double m[3][3], rv[3][3];
  inputframe(m);
  const Mat33 frame = Mat33::from(m);
  (transpose(frame) * Mat33::from(r) * frame).to(rv);
  mmul(rv, f.mat1);
  turninverse(f.mat2, rv);
  if (inat) {
    int last = std::min(f.last, bc.natom);
    for (int a = std::max(f.first, 1); a <= last; ++a) {
      double* p = inat[a - 1].xyz;
      double d[3] = {p[0] - f.rotcen[0], p[1] - f.rotcen[1], p[2] - f.rotcen[2]};
      turnrow(d, r);
      for (int c = 0; c < 3; ++c) p[c] = d[c] + f.rotcen[c];
    }
  }
  mmul(r, f.xrac);
}

void turnfaces(const double r[3][3]) {
  // An empty display set ends the walk, so the boundary set then stays as it is.
  const int counts[2] = {bc.nfacedisp, bc.nfacebnd};
  for (int set = 0; set < 2; ++set) {
    int n = std::min(counts[set], MAXFACE);
    if (n <= 0) break;
    for (int f = 0; f < n; ++f) turnrow(gnfc[set][f].normal, r);
  }
  if (bc.bndoption != Boundary::inputatoms) return;
  // Generated atoms = input atoms: the display faces keep their turned normals as indices.
  int n = std::min(bc.nfacedisp, MAXFACE);
  for (int f = 0; f < n; ++f) {
    for (int k = 0; k < 3; ++k) {
      int index = nint(8000.0 * gnfc[0][f].normal[k]);
      gnfc[0][f].hkl[k] = index;
      if (f < MAXFORM) infm[0][f].hkl[k] = index;
    }
  }
}

void turnscene(const double r[3][3]) {
  int ncorner = std::min(bc.ncorner, MAXCORNER);
  for (int c = 0; c < ncorner; ++c) turnrow(corn[c].xyz, r);
  turnfaces(r);
  mmul(r, bc.xtocart);
  turninverse(bc.carttox, r);
  if (bc.gnxyz)
    for (int a = 0; a < bc.ngnatom; ++a) turnrow(bc.gnxyz[a], r);
  if (bc.polycor)
    for (int p = 0; p < bc.npolycor; ++p) turnrow(bc.polycor[p].normal, r);
  turninverse(bc.ortrot, r);
  // Only the turns of a stereo pair carry the light with the structure.
  if (bc.strotflag) turnrow(bc.illumvec, r);
  if (bc.bndoption == Boundary::inputatoms && frag) {
    int n = std::min(bc.nfrag, bc.fragcap);
    for (int f = 0; f < n; ++f) {
      mmul(r, frag[f].mat1);
      turninverse(frag[f].mat2, r);
      turnrow(frag[f].center, r);
    }
  }
  mmul(r, wxgen.rottot);
}

// The turn that rotcry built is in wxgen.wmat2; both directions follow it.
void turnalignbasis() {
  for (int k = 0; k < 3; ++k) {
    wxgen.wvec[k] = bc.alignbasis[k][0];
    bc.tvec1[k] = bc.alignbasis[k][1];
  }
  turnrow(wxgen.wvec, wxgen.wmat2);
  turnrow(bc.tvec1, wxgen.wmat2);
  for (int k = 0; k < 3; ++k) {
    bc.alignbasis[k][0] = wxgen.wvec[k];
    bc.alignbasis[k][1] = bc.tvec1[k];
  }
}

}  // namespace

void inputframe(double m[3][3]) {
  std::memcpy(m, bc.oriinit, sizeof bc.oriinit);
  mmul(wxgen.rottot, m);
}

void clinotoggle() {
  if (wxgen.clinoon) {
    transpose(Mat33::from(bc.clinomat)).to(wxgen.rotinc);  // the inverse rotation
    rdiag(wxgen.clinomat);
    wxgen.clinoon = 0;
  } else {
    std::memcpy(wxgen.clinomat, bc.clinomat, sizeof wxgen.clinomat);
    std::memcpy(wxgen.rotinc, bc.clinomat, sizeof wxgen.rotinc);
    wxgen.clinoon = 1;
  }
  rotate();
}

void rotate() {
  const double(&r)[3][3] = wxgen.rotinc;
  bc.resort = 1;
  turnrow(wxgen.wvec0, r);
  if (bc.fragonly) {
    // The caller recalculates to regenerate the turned fragment's atoms.
    if (_frag* f = fragment(bc.curfrag)) turnfragment(*f, r);
  } else {
    turnscene(r);
  }
  bc.replotpend = 0;
}

void rotcry(int i, int j, int k, double cosine) {
  cosine = std::clamp(cosine, -1.0, 1.0);
  double angle = std::acos(cosine) / wxgen.degrad;
  if (bc.alignbasis[k - 1][i - 1] >= 0) angle = -angle;
  for (int c = 0; c < 3; ++c) wxgen.wvec[c] = c == j - 1 ? 1.0 : 0.0;
  rotmat(angle);
  turnalignbasis();
}

void orex(int arg) {
  const double(*x)[3] = bc.xtocart;
  const double(*c)[3] = bc.carttox;
  const _frag* f = nullptr;
  if (bc.fragonly)
    f = fragment(bc.curfrag);
  else if (bc.bndoption == Boundary::inputatoms && bc.ingensys == 0)
    f = fragment(1);
  if (f) {
    x = f->mat1;
    c = f->mat2;
  }
  double h[3], w[3];
  for (int k = 0; k < 3; ++k) {
    h[k] = bc.alignhkl[k][0];
    w[k] = bc.alignhkl[k][1];
  }
  // A plane normal is a reciprocal vector (columns of the inverse), a lattice direction a
  // sum of cell-vector rows.
  double plane[3], direction[3];
  const double* pi = arg == 0 ? h : w;
  const double* di = arg == 0 ? w : h;
  for (int i = 0; i < 3; ++i) {
    plane[i] = c[i][0] * pi[0] + c[i][1] * pi[1] + c[i][2] * pi[2];
    direction[i] = di[0] * x[0][i] + di[1] * x[1][i] + di[2] * x[2][i];
  }
  const double* u = arg == 0 ? plane : direction;
  const double* v = arg == 0 ? direction : plane;
  rdiag(wxgen.rotinc);
  double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  double lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (!(lu > 0) || !(lv > 0)) return;  // no direction: no turn rather than NaNs
  for (int k = 0; k < 3; ++k) {
    bc.alignbasis[k][0] = u[k] / lu;
    bc.alignbasis[k][1] = v[k] / lv;
  }
  double ux = bc.alignbasis[0][0], uz = bc.alignbasis[2][0];
  double rho = std::sqrt(ux * ux + uz * uz);
  if (rho > 0.0001) rotcry(1, 2, 1, uz / rho);  // u into the y-z plane, u.z >= 0
  rotcry(1, 1, 3, bc.alignbasis[1][0]);         // u onto +y
  rotcry(2, 2, 1, bc.alignbasis[2][1]);         // v onto +z
}

void perspeq(double& x, double& y, double& z, double& yp, double& zp, double& r) {
  double d = wxgen.viewdist;
  double eye = wxgen.autocentre ? d + wxgen.perspd : d;
  double f = d / (eye - x);
  bc.perspfac = f;
  double py = y, pz = z;  // y, z may be yp, zp themselves
  r *= f;
  yp = (py - wxgen.perspx) * f + wxgen.perspx;
  zp = (pz - wxgen.perspy) * f + wxgen.perspy;
}

void tstedg(int& edge, int& cls, double& x, double& y, double& z) {
  const double tol = wxgen.tol;
  cls = 2;
  if (edge < 1 || edge > MAXEDGE) return;
  int f1 = bc.edgetab[2][edge], f2 = bc.edgetab[3][edge];
  if (f1 < 1 || f1 > MAXFACE || f2 < 1 || f2 > MAXFACE) return;
  const double* n = gnfc[0][f1 - 1].normal;
  const double* m = gnfc[0][f2 - 1].normal;
  if (!wxgen.perspon) {
    if (n[0] > tol || m[0] > tol)
      cls = 0;
    else if (n[0] < -tol && m[0] < -tol)
      cls = 1;
    return;
  }
  double* v = bc.tvec1;
  v[0] = wxgen.viewdist - x;
  v[1] = wxgen.perspx - y;
  v[2] = wxgen.perspy - z;
  double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  double dn = (n[0] * v[0] + n[1] * v[1] + n[2] * v[2]) / len;
  double dm = (m[0] * v[0] + m[1] * v[1] + m[2] * v[2]) / len;
  cls = dn > tol || dm > tol ? 0 : 1;
}

double xyzgen(int i, int j) { return bc.gnxyz[i][j]; }

void cross() {
  const double* w = wxgen.wvec;
  const double* t = bc.tvec1;
  double c[3] = {w[1] * t[2] - w[2] * t[1], w[2] * t[0] - w[0] * t[2], w[0] * t[1] - w[1] * t[0]};
  std::memcpy(bc.tvec2, c, sizeof c);
}

bool getstpair() { return !wxgen.nostereo3d && wxgen.stereo != 0; }
