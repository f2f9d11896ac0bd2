// Remove crystal symmetry.
#include "view/removesymmetry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/recip.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "symmetry/cartsym.h"
#include "symmetry/groupfields.h"
#include "symmetry/symcon.h"
#include "view/modeltrial.h"

double b2u[6];

namespace {

constexpr double eightpisq = 78.956835;  // 8 pi^2, to the digits the factor is known by
constexpr double fourln2 = 2.772588722239781;

// Factor f on every term and g once more on the cross terms, by temperature-factor type.
struct TermFactors {
  double f, g;
};
const TermFactors termfactors[10] = {
    {4.0, 1.0},        // 0 beta, with 2 b12 hk
    {4.0, 0.5},        // 1 beta, with b12 hk
    {fourln2, 1.0},    // 2 base 2, with 2 b12
    {fourln2, 0.5},    // 3 base 2, with b12
    {1.0, 1.0},        // 4 B aniso, with 2 a*b*U12 hk
    {1.0, 0.5},        // 5 B aniso, with a*b*U12 hk
    {0.0, 0.0},        // 6 B iso (not through the terms)
    {0.0, 0.0},        // 7 sphere (not through the terms)
    {eightpisq, 1.0},  // 8 U aniso, with 2 a*b*U12 hk
    {eightpisq, 0.5},  // 9 U aniso, with a*b*U12 hk
};

// A working list of n records, written whole before it is read; null when memory runs out.
template <class T>
std::unique_ptr<T[]> worklist(int n) {
  std::unique_ptr<T[]> list(new (std::nothrow) T[static_cast<std::size_t>(std::max(n, 1))]);
  if (list) advisehugepages(list.get(), sizeof(T) * static_cast<std::size_t>(std::max(n, 1)));
  return list;
}

// What the new input atoms are made of, complete before the first input record is replaced.
struct NewAtoms {
  std::unique_ptr<_inat[]> atoms;
  std::unique_ptr<_atvec[]> vectors;
  std::unique_ptr<double[]> b;
  std::unique_ptr<_pdbat[]> pdb;
};

bool makenewatoms(NewAtoms& out, bool vectors, bool shown) {
  const int n = bc.nucatoms;
  out.atoms = worklist<_inat>(n);
  if (vectors) out.vectors = worklist<_atvec>(n);
  if (bc.hastfac && elip) out.b = worklist<double>(n);
  if (pdb.present && pdbat) out.pdb = worklist<_pdbat>(n);
  if (!out.atoms || (vectors && !out.vectors) || (bc.hastfac && elip && !out.b) || (pdb.present && pdbat && !out.pdb)) {
    msgbox("Not enough memory", "Message");
    return false;
  }
  for (int i = 0; i < n; ++i) {
    const int k = uc[i].inatno - 1;
    if (k < 0 || k >= bc.natom) return false;
    out.atoms[i] = inat[k];
    std::memcpy(out.atoms[i].xyz, uc[i].xyz, sizeof uc[i].xyz);
    if (vectors) out.vectors[i] = _atvec{};
    if (vectors && inat[k].shubnikov && k < atvecrecords()) {
      _atvec& v = out.vectors[i];
      // Shown, the vector as the symmetry turned it; else as its source atom stores it.
      if (shown)
        std::memcpy(v.comp, bc.ucaux[i], sizeof v.comp);
      else
        std::memcpy(v.comp, atvec[k].comp, sizeof v.comp);
      v.length = atvec[k].length;
    }
    if (out.b) out.b[i] = beq(k);
    if (out.pdb) out.pdb[i] = pdbat[k];
  }
  return true;
}

// Room for every image the unit cell can get, so that its filling never stops half way.
bool roomforimages() {
  const long long images = static_cast<long long>(std::max(bc.natom, 0)) * std::max(bc.nsymmat, 1) *
                           (2 - bc.noncentric) * nlatticetranslations(bc.lattice) *
                           (1 + static_cast<long long>(antitranslationvectors().size())) + 2;
  if (images > 50000000LL) return true;  // beyond any structure: the filling reports its limit
  const int need = static_cast<int>(images);
  if (need <= bc.nucmax) return true;
  int capacity = bc.nucmax;
  if (!growblock(uc, capacity, need)) return false;
  if (bc.ucaux) {
    int vectors = bc.nucmax;
    if (!growblock(bc.ucaux, vectors, need)) return false;
  }
  bc.nucmax = need;
  return true;
}

void setp1() {
  makep1();
  bc.symopt = SymOption::spacegroup;
  bc.rhombaxes = 0;
  bc.axtype = AxesType::triclinic;
  bc.monoaxis = 0;
  // No magnetic anti-translations either: the images are input atoms now.
  bc.magsym = 0;
}

}  // namespace

void fillb2u() {
  const double* r = dffrct.recipabc;
  b2u[0] = r[0] * r[0];
  b2u[1] = r[1] * r[1];
  b2u[2] = r[2] * r[2];
  b2u[3] = r[0] * r[1];
  b2u[4] = r[0] * r[2];
  b2u[5] = r[1] * r[2];
}

double beq(int atom) {
  if (!elip || atom < 0 || atom >= bc.natommax) return 0.0;
  const _elip& e = elip[atom];
  const double* c = e.coef;
  const int t = e.tftype;
  if (t == 6) return c[0];
  if (t == 10) return eightpisq * c[0];
  if (t == 7) return eightpisq * c[0] * c[0];
  if (t < 0 || t > 9) return 0.0;
  const TermFactors& tf = termfactors[t];
  double term[6];
  for (int k = 0; k < 6; ++k) {
    term[k] = t <= 3 ? c[k] / b2u[k] : c[k];
    term[k] *= tf.f;
    if (k >= 3) term[k] *= tf.g;
  }
  double sum = term[0] + term[1] + term[2];
  int n = 3;
  // Cross terms 12, 13, 23 go with gamma*, beta*, alpha*.
  const double cosines[3] = {dffrct.recipcos[2], dffrct.recipcos[1], dffrct.recipcos[0]};
  for (int k = 0; k < 3; ++k)
    if (std::fabs(cosines[k]) > 0.01) {
      sum += term[3 + k] / cosines[k];
      ++n;
    }
  return sum / n;
}

void nosym() {
  recordcommand("nosym()");
  if (bc.bndoption == Boundary::inputatoms) {
    msgbox("Already in Input=Generated mode - cannot transform", "Message");
    return;
  }
  if (msgbox("Do you want to convert to a crystal with NO SYMMETRY?  Unit-cell contents will be converted to input "
             "atoms, retaining cell parameters (as triclinic).  Temperature factors will be converted to isotropic B",
             "", MB_OK | MB_CANCEL) != MB_OK)
    return;
  static const ModelBytes changed[] = {modelbytes(dffrct.recipabc), modelbytes(dffrct.recipcos), modelbytes(b2u)};
  ModelTrial trial;
  if (!trial.begin(changed)) return;
  // The matrices of the symmetry as the input gives it, as a calculation takes them.
  if (bc.cartsym) {
    if (!readcart()) return;
  } else if (!bc.keepsymmat) {
    bc.nsymmat = 0;
    if (!symcon()) return;
  }
  ucarray();
  const bool shown = bc.showvec && bc.hasvectors;
  // Without the unit-cell arrays there is nothing to convert (ucarray has said so).
  if (!uc || (shown && !bc.ucaux)) return;
  if (!roomforimages()) return;
  calcunitcell();
  if (bc.hastfac) {
    recip();
    fillb2u();
  }
  NewAtoms made;
  if (!makenewatoms(made, bc.hasvectors && atvec, shown)) return;
  if (bc.nucatoms >= bc.natommax && !ialinat(bc.nucatoms + 20)) return;
  for (int i = 0; i < bc.nucatoms; ++i) {
    inat[i] = made.atoms[i];
    if (made.vectors && i < atvecrecords()) atvec[i] = made.vectors[i];
    if (made.b) {
      elip[i] = _elip{};
      elip[i].tftype = 6;
      elip[i].coef[0] = made.b[i];
    }
    if (made.pdb) pdbat[i] = made.pdb[i];
  }
  freeuc();
  for (int g = 0; gnatom && g < std::min(bc.ngnatom, bc.gnatommax); ++g) {
    gnatom[g].plotcode = 0;
    gnatom[g].labeloff = 0;
  }
  bc.natom = bc.nucatoms;
  bc.nxad = 0;
  bc.nxld = 0;
  bc.noldnplot = 0;
  setp1();
  trial.keep();
}
