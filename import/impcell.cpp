// Crystal system, space group and standard boundary of an import.
#include "import/impcell.h"

#include <cctype>
#include <cmath>
#include <cstring>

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
