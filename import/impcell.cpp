// Crystal system, space group and standard boundary of an import.
#include "import/impcell.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/viewutil.h"
#include "import/imprecords.h"
#include "symmetry/sgservice.h"

namespace {

template <std::size_t N>
void copyfield(char (&to)[N], const char* from) {
  std::memset(to, 0, N);
  std::memcpy(to, from, strnlen(from, N - 1));
}

// The centring letter of a Hall symbol ("-F 4 2 3" gives F), or 0.
char halllattice(const char* hall) {
  std::size_t k = 0;
  while (k < sizeof bc.sghall && (hall[k] == ' ' || hall[k] == '-')) ++k;
  if (k >= sizeof bc.sghall) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(hall[k])));
}

// Half a unit of the last decimal a matrix was written with: the fewest decimals that hold
// each of its elements, at most twelve and at least the six of a PDB SCALE record. Elements
// such as 0.1 or 0.05 were written with trailing zeros; taking their few decimals as the
// rounding would merge edges of 5 and 10 A or turn right angles hexagonal.
double writtenrounding(const Mat33& m) {
  int decimals = 6;
  for (const auto& row : m.m)
    for (const double v : row) {
      double scaled = v;
      int d = 0;
      for (; d < 12; ++d, scaled *= 10.0)
        if (std::fabs(scaled - std::round(scaled)) <= 1e-9 * std::fmax(1.0, std::fabs(scaled))) break;
      decimals = std::max(decimals, d);
    }
  return 0.5 * std::pow(10.0, -decimals);
}

// Edges and angles that differ only by the rounding of the matrix they came from are what
// the file meant: equal edges, right or hexagonal angles. Elements rounded by `r` move edges
// p and q apart by less than 2 r e^2 and the angle between them by less than 1.2 r e radians,
// e the longer of the two (the largest seen on rounded matrices of cells of 3 to 400 A); half
// as much again is allowed.
void withoutrounding(double r, double cellabc[3], double cellang[3]) {
  const auto longer = [&](int p, int q) { return std::max(cellabc[p], cellabc[q]); };
  const auto close = [&](int p, int q) {
    return std::fabs(cellabc[p] - cellabc[q]) <= 3.0 * r * longer(p, q) * longer(p, q) + 1e-12 * longer(p, q);
  };
  static const int pairs[3][2] = {{1, 2}, {0, 2}, {0, 1}};  // the edges of alpha, beta, gamma
  for (int k = 0; k < 3; ++k) {
    const double tol = 1.8 * r * longer(pairs[k][0], pairs[k][1]) * 180.0 / M_PI + 1e-9;
    for (const double meant : {90.0, 120.0})
      if (std::fabs(cellang[k] - meant) <= tol) {
        cellang[k] = meant;
        break;
      }
  }
  if (close(0, 1) && close(1, 2) && close(0, 2)) {
    const double mean = (cellabc[0] + cellabc[1] + cellabc[2]) / 3.0;
    cellabc[0] = cellabc[1] = cellabc[2] = mean;
    return;
  }
  for (const auto& [p, q] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{0, 2}})
    if (close(p, q)) {
      cellabc[p] = cellabc[q] = 0.5 * (cellabc[p] + cellabc[q]);
      return;
    }
}

}  // namespace

bool fpcmp(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

bool cellfromfractional(const Mat33& tofrac, double cellabc[3], double cellang[3]) {
  Mat33 cellvectors;
  if (!inverse(tofrac, cellvectors)) return false;
  const Vec3 axes[3] = {cellvectors.col(0), cellvectors.col(1), cellvectors.col(2)};
  for (int k = 0; k < 3; ++k) cellabc[k] = norm(axes[k]);
  auto angle = [&](int p, int q) {
    const double cosine = cellabc[p] > 0 && cellabc[q] > 0 ? dot(axes[p], axes[q]) / (cellabc[p] * cellabc[q]) : 0.0;
    // Rounding may take a cosine just past 1 or -1, whose arc cosine is NaN.
    return std::acos(std::fmax(-1.0, std::fmin(1.0, cosine))) * 180.0 / M_PI;
  };
  cellang[0] = angle(1, 2);
  cellang[1] = angle(0, 2);
  cellang[2] = angle(0, 1);
  withoutrounding(writtenrounding(tofrac), cellabc, cellang);
  return true;
}

void setisyst() {
  const double a = bc.cellabc[0], b = bc.cellabc[1], c = bc.cellabc[2];
  const double al = bc.cellang[0], be = bc.cellang[1], ga = bc.cellang[2];
  auto edge = [](double x, double y) { return fpcmp(x, y, 0.0001); };
  auto angle = [](double x, double y) { return fpcmp(x, y, 0.01); };
  bc.axtype = AxesType::triclinic;
  bc.rhombaxes = 0;
  if (angle(al, be) && angle(be, ga)) {
    if (angle(al, 90.0)) {
      if (!edge(a, b))
        bc.axtype = AxesType::orthorhombic;
      else if (!edge(b, c))
        bc.axtype = AxesType::tetragonal;
      else
        bc.axtype = edge(a, 1.0) ? AxesType::cartesian : AxesType::cubic;
    } else if (edge(a, b) && edge(b, c)) {
      bc.axtype = AxesType::trigonal;
      bc.rhombaxes = 1;
    }
    return;
  }
  if (angle(al, 90.0) && angle(be, 90.0) && angle(ga, 120.0) && edge(a, b)) {
    bc.axtype = AxesType::hexagonal;
  } else if (angle(al, 90.0) && angle(ga, 90.0)) {
    bc.axtype = AxesType::monoclinic;
    bc.monoaxis = 0;
  } else if (angle(be, 90.0) && angle(ga, 90.0)) {
    bc.axtype = AxesType::monoclinic;
    bc.monoaxis = 1;
  } else if (angle(al, 90.0) && angle(be, 90.0)) {
    bc.axtype = AxesType::monoclinic;
    bc.monoaxis = 2;
  }
}

bool assignsym(int kind) {
  char text[SGINPUTLEN] = {};
  if (kind == 1) {
    std::memcpy(text, bc.sghall, strnlen(bc.sghall, sizeof bc.sghall - 1));
  } else {
    const char* from = kind == 2 ? bc.sgnumber : bc.sghm;
    std::memcpy(text, from, strnlen(from, sizeof bc.sghall - 1));
    copyfield(bc.sghall, text);
  }
  bc.keepsymmat = 0;
  bc.symkind = kind;
  if (dosginfo(text, kind, 0) != 0) {
    msgbox("Space-group assignment failed");
    return false;
  }
  bc.symopt = SymOption::spacegroup;
  // The library gives the operators without their centring translations: the lattice must
  // be the group's, whatever the file said or left out.
  if (const char letter = halllattice(bc.sghall)) {
    bc.latletter = letter;
    bc.lattice = setlat(letter);
  }
  return true;
}

void stdbound(int) {
  bc.facesymbnd = 2;
  if (bc.lattice == 0) bc.lattice = Lattice::primitive;
  bc.sliceabs = 0;
  bc.primcell = 0;
  if (bc.impmolec == 0) {
    bc.bndoption = Boundary::unitcell;
    bc.ucellsubopt = bc.bnddefopt;
    setfopt(1);
    setdcrys();
  } else {
    bc.bndoption = Boundary::cellsmolecules;
  }
  bc.transoff[0] = bc.transoff[1] = bc.transoff[2] = 0;
  if (bc.impgenbonds || (bc.impmolec && wxgen.impno != IMPFDAT)) {
    uihooks().genbonds();
  } else if (bc.nbond > 0 && askyesno("Delete existing bonds ?", "") == MB_YES) {
    bc.nbond = 0;
    freeinbo();
  }
}
