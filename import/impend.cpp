// Finishing an import.
#include "import/impend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/textutil.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/viewutil.h"
#include "import/impatoms.h"
#include "import/impcell.h"
#include "import/impsession.h"
#include "import/impthermal.h"
#include "strfile/layout.h"
#include "strfile/modesfile.h"
#include "strfile/readfile.h"
#include "strfile/recordread.h"
#include "symmetry/groupfields.h"
#include "symmetry/sgbuild.h"
#include "symmetry/sginfo.h"
#include "symmetry/sgmatrix.h"
#include "symmetry/sgservice.h"
#include "symmetry/sgxyz.h"
#include "symmetry/symcon.h"
#include "symmetry/symoplist.h"

bool isCSD = false;

namespace {

// Point group k of the vibration program's structure files is entry k here.
const int qvnpointgroups[32] = {1,  2,  4,  3,  9,  14, 21, 7,  11, 17, 24, 6,  12, 18, 25, 5,
                                22, 16, 23, 8,  26, 20, 27, 19, 13, 15, 10, 28, 29, 31, 30, 32};

// Symbols that name a centring alone.
const char* const latticeonly[] = {"A 1", "A1", "A_1", "B 1", "B1", "B_1", "C 1", "C1", "C_1",
                                   "I 1", "I1", "I_1", "F 1", "F1", "F_1", "R 1", "R1", "R_1"};
const char* const latticeonlyhall[] = {"-A 1", "-A1", "-A_1", "-B 1", "-B1", "-B_1",
                                       "-C 1", "-C1", "-C_1", "-I 1", "-I1", "-I_1",
                                       "-F 1", "-F1", "-F_1", "-R 1", "-R1", "-R_1"};
const char* const latticeonlyhm[] = {"A -1", "A-1", "A_-1", "B -1", "B-1", "B_-1",
                                     "C -1", "C-1", "C_-1", "I -1", "I-1", "I_-1",
                                     "F -1", "F-1", "F_-1", "R -1", "R-1", "R_-1"};

template <std::size_t N>
bool listed(const char* text, const char* const (&list)[N]) {
  for (const char* s : list)
    if (std::strcmp(text, s) == 0) return true;
  return false;
}

template <std::size_t N>
void copyfield(char (&to)[N], const char* from, std::size_t fromsize) {
  std::memset(to, 0, N);
  std::memcpy(to, from, strnlen(from, std::min(fromsize, N - 1)));
}
#define COPYFIELD(to, from) copyfield(to, from, sizeof from)

void translations(int off) { bc.transoff[0] = bc.transoff[1] = bc.transoff[2] = off; }

}  // namespace

void setoperators(const char* text) {
  std::memset(bc.symop[0], 0, SYMOPLEN);
  std::memcpy(bc.symop[0], text, std::strlen(text));
  bc.nsymop = 1;
}

void moleculereset() {
  bc.slicemode = 0;
  bc.legacyopt = 0;
  bc.indivdist = 0;
  bc.initroton = 0;
  bc.clinoon = 0;
  bc.dispformmode = 2;  // no display forms
  bc.applyori = 0;
  bc.nformdisp = 0;
  bc.nformbnd = 0;
}

namespace {

// A centring with the single operator x,y,z, the inversion where `centric`; the lattice is
// the symbol's, which may be a Hall symbol's.
void latticesymmetry(const char* symbol, bool centric) {
  const char letter = symbol[0] == '-' ? symbol[1] : symbol[0];
  // On rhombohedral axes the R lattice is primitive.
  const bool primitive = bc.rhombaxes && setlat(letter) == Lattice::rhombohedral;
  bc.latletter = primitive ? 'P' : letter;
  bc.lattice = primitive ? Lattice::primitive : setlat(letter);
  bc.symopt = SymOption::custom;
  bc.nsymmat = 0;
  bc.noncentric = centric ? 0 : 1;
  setoperators("X,Y,Z;");
  (void)symcon();  // the identity always parses
}

// ---- the file's own operators

// The centring translations of lattice type `lattice` (1 P .. 9 T); P for any other.
const T_LatticeInfo& centringsof(int lattice) {
  const T_LatticeInfo* info = lattice >= 1 && lattice <= 9 ? LatticeInfoOfCode(LatticeCodes[lattice - 1]) : nullptr;
  return info ? *info : LI_P;
}

// The operations of the structure's operator texts that parse, with `centric` their inverted
// copies too.
CountedVector<T_RTMx> textoperations(bool centric) {
  CountedVector<T_RTMx> ops;
  for (int i = 0; i < bc.nsymop; ++i) {
    T_RTMx op;
    if (ParseSymopText(bc.symop[i], &op) != 0) continue;
    ops.push_back(op);
    if (!centric) continue;
    // Translations are compared modulo whole cells: -T needs no reduction.
    for (int& r : op.R) r = -r;
    for (int& t : op.T) t = -t;
    ops.push_back(op);
  }
  return ops;
}

// `op` is one of `ops` up to a translation of `lattice`.
bool among(const T_RTMx& op, const CountedVector<T_RTMx>& ops, const T_LatticeInfo& lattice) {
  return std::any_of(ops.begin(), ops.end(), [&](const T_RTMx& o) { return CompareSeitzMx(&lattice, &o, &op) == 0; });
}

// An operation as a sortable key: rotation, and translation modulo whole cells.
using OpKey = std::array<int, 12>;
OpKey opkey(const T_RTMx& op, const int* shift = nullptr) {
  OpKey k{};
  for (int i = 0; i < 9; ++i) k[i] = op.R[i];
  for (int i = 0; i < 3; ++i) k[9 + i] = iModPositive(op.T[i] + (shift ? shift[i] : 0), STBF);
  return k;
}

// The file's operators hold the centring translations of `lattice` already.
bool hascentring(int lattice) {
  const CountedVector<T_RTMx> ops = textoperations(false);
  CountedVector<OpKey> keys;
  for (const T_RTMx& op : ops) keys.push_back(opkey(op));
  std::sort(keys.begin(), keys.end());
  const T_LatticeInfo& centrings = centringsof(lattice);
  for (int c = 1; c < centrings.nTr; ++c)
    for (const T_RTMx& op : ops)
      if (!std::binary_search(keys.begin(), keys.end(), opkey(op, centrings.Tr + 3 * c))) return false;
  return true;
}

// The file's operators bring their own centring translations: all of those of `lattice`, or
// one that is none of them (the reverse setting of R beside the letter R, which means obverse).
bool owncentrings(int lattice) {
  const T_LatticeInfo& centrings = centringsof(lattice);
  for (const T_RTMx& op : textoperations(false)) {
    bool unit = true;
    for (int k = 0; k < 9; ++k) unit = unit && op.R[k] == (k % 4 == 0 ? 1 : 0);
    if (unit && !IsSMxTransl0(&centrings, op.T)) return true;
  }
  return hascentring(lattice);
}

// The file's operator texts with their time-reversal signs, kept while the symbol's group or
// the group derived from them replaces them.
struct FileOperators {
  CountedVector<std::vector<char>> texts;
  CountedVector<int> spins;
  int lattice = 1, noncentric = 1;
  char latletter = 'P';

  void take() {
    texts.clear();
    spins.clear();
    for (int i = 0; i < bc.nsymop && i < MAXSYMOP; ++i) {
      texts.emplace_back(bc.symop[i], bc.symop[i] + SYMOPLEN);
      spins.push_back(smat[i].spin);
    }
    lattice = bc.lattice;
    noncentric = bc.noncentric;
    latletter = bc.latletter;
  }
  void restore() const {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      std::memcpy(bc.symop[i], texts[i].data(), SYMOPLEN);
      smat[i].spin = spins[i];
    }
    bc.nsymop = static_cast<int>(texts.size());
    bc.lattice = lattice;
    bc.noncentric = noncentric;
    bc.latletter = latletter;
  }
  CountedVector<T_RTMx> operations() const {
    CountedVector<T_RTMx> ops(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (ParseSymopText(texts[i].data(), &ops[i]) != 0) ops[i] = T_RTMx{};
    return ops;
  }
  // Every one is an operation of the structure's group: its texts, the inversion where it is
  // centric, and the centring translations of its lattice.
  bool allin() const {
    const CountedVector<T_RTMx> group = textoperations(bc.noncentric == 0);
    const T_LatticeInfo& centrings = centringsof(bc.lattice);
    for (const auto& text : texts) {
      T_RTMx op;
      if (ParseSymopText(text.data(), &op) != 0 || !among(op, group, centrings)) return false;
    }
    return true;
  }
  // The texts left after centring and inversion copies were taken out get the signs of the
  // same operations here; true when the structure's centrings and inversion then give every
  // one of these its own sign (a copy that reverses time otherwise would have lost it).
  bool signskept() const {
    const CountedVector<T_RTMx> file = operations();
    CountedVector<T_RTMx> left;
    CountedVector<int> leftspins;
    for (int i = 0; i < bc.nsymop; ++i) {
      T_RTMx op;
      if (ParseSymopText(bc.symop[i], &op) != 0) return false;
      const auto j = std::find_if(file.begin(), file.end(), [&](const T_RTMx& f) { return CompareSeitzMx(&LI_P, &f, &op) == 0; });
      if (j == file.end()) return false;
      smat[i].spin = spins[static_cast<std::size_t>(j - file.begin())];
      left.push_back(op);
      leftspins.push_back(smat[i].spin);
    }
    // The inverted image of an operation takes the opposite sign where the calculation turns it.
    const bool turned = bc.magapply == 0 ? bc.sgflags[0] == 0 : bc.sgflags[0] != 0;
    const T_LatticeInfo& centrings = centringsof(bc.lattice);
    for (std::size_t f = 0; f < file.size(); ++f) {
      bool found = false;
      for (std::size_t r = 0; r < left.size() && !found; ++r) {
        for (int g = 1; g >= (bc.noncentric == 0 ? -1 : 1) && !found; g -= 2) {
          T_RTMx image = left[r];
          for (int& e : image.R) e *= g;
          for (int& t : image.T) t *= g;
          const int spin = leftspins[r] * (g < 0 && turned ? -1 : 1);
          found = CompareSeitzMx(&centrings, &image, &file[f]) == 0 && spin == spins[f];
        }
      }
      if (!found) return false;
    }
    return true;
  }
};

// Without magnetic symmetry no operation reverses time: every operator gets the sign a group
// built from a symbol gives it, not the one the last structure left in its record.
void plainsigns() {
  for (int i = 0; i < std::clamp(bc.nsymop, 0, MAXSYMOP); ++i) {
    T_RTMx op;
    if (ParseSymopText(bc.symop[i], &op) == 0) smat[i].spin = spinsign(1, deterRotMx(op.R) < 0);
  }
}

// The file's own operators, with the group derived from them when no symbol names it. Their
// centring translations are their own where they bring them, not added to a second time.
void fileoperators() {
  bc.symopt = SymOption::custom;
  bc.nsymmat = 0;
  if (bc.lattice > Lattice::primitive && owncentrings(bc.lattice)) {
    bc.lattice = Lattice::primitive;
    bc.latletter = 'P';
  }
  (void)symcon();  // a text that does not parse is reported; Calculate stops at it
  if (bc.sghm[0] != '\0') return;
  FileOperators file;
  if (bc.magsym) file.take();
  if (xyz2space() == 1) pointgroupofderived();
  if (!bc.magsym) return;
  // The symbols derived stay; where the copies taken out had signs of their own, the operators
  // come back whole.
  if (!file.signskept()) file.restore();
  bc.nsymmat = 0;
  (void)symcon();
}

// The operators go in place of the symbol: its symbols are derived from them anew. The
// symbol's centricity is not to be trusted, and its centring only where the operators lack it:
// the list stands as the file gives it, and the copies of centring and inversion are offered
// for removal by the group's derivation.
void useoperators(const FileOperators& file) {
  file.restore();
  bc.noncentric = 1;
  bc.sghm[0] = bc.sghall[0] = '\0';
  std::snprintf(bc.sgnumber, sizeof bc.sgnumber, "%d", 0);
  bc.sgno = 0;
  fileoperators();
}

// ---- the mmCIF file with Cartesian coordinates, turned back into the crystal's

// False for a matrix that has no inverse, and so no cell.
bool tofractional(const _lsymm& ls) {
  const Mat33 tofrac = Mat33::from(ls.cartm);
  const Vec3 shift = Vec3::from(ls.cartv);
  for (int i = 0; i < bc.natom; ++i) (tofrac * Vec3::from(inat[i].xyz) + shift).to(inat[i].xyz);
  const std::string symbol(ls.sghm, strnlen(ls.sghm, sizeof ls.sghm));
  return cellfromfractional(tofrac, ls.cartunit, bc.cellabc, bc.cellang, namesrhombohedralgroup(symbol.c_str()));
}

// Where the import of the vibration program's structure file goes on; Refused when the
// symmetry made a cell the structure file would not read back.
enum class QvnNext { Crystal, Boundary, Done, Refused };

// Its own symmetry and boundary, when it has translations switched off.
QvnNext qvnsymmetry(const _lsymm& ls, bool& genbonds) {
  if (bc.ptgroupno >= 1 && bc.ptgroupno <= 32) bc.ptgroupno = qvnpointgroups[bc.ptgroupno - 1];
  const int off = ls.transoff[0] + ls.transoff[1] + ls.transoff[2];
  if (off == 0) return QvnNext::Crystal;
  if (off == 3) {
    translations(1);
    bc.symopt = ls.symopt;
    bc.bndoption = Boundary::molecule;
    moleculereset();
  } else {
    for (int k = 0; k < 3; ++k) bc.transoff[k] = ls.transoff[k];
    std::memset(bc.celllim, 0, sizeof bc.celllim);
    bc.bndoption = Boundary::celllimits;
    bc.cartsym = 0;
    moleculereset();
    bc.symopt = ls.symopt;
  }
  if (wxgen.checkxyz && bc.symopt == SymOption::custom) {
    if (ls.symxyz) {
      fileoperators();
      return QvnNext::Boundary;
    }
    msgbox("You selected symmetry as xyz, but the operators were not found. Symbol will be used.");
  }
  if (bc.symopt == SymOption::cartesian) COPYFIELD(bc.cartsymfile, ls.cartsymfile);
  genbonds = bc.impgenbonds != 0;
  return QvnNext::Done;
}

// The conversion of an mmCIF file's Cartesian coordinates, as the user chose: Done when the
// boundary is settled, Crystal when nothing was converted.
QvnNext mmcifcoordinates(const _lsymm& ls) {
  if (pdb.present == 1) wxgen.impno = IMPPDB;
  const bool cartesian = ls.cartmat && std::fabs(ls.cartm[0][0] - 1.0) > wxgen.tol &&
                         std::fabs(ls.cartm[1][1] - 1.0) > wxgen.tol &&
                         std::fabs(ls.cartm[2][2] - 1.0) > wxgen.tol;
  if (!cartesian) {
    if (pdb.present) msgbox("This is apparently a PDB/mmCIF file - it will be treated as a molecule");
    return QvnNext::Crystal;
  }
  if (bc.impbound > 0) {
    msgbox("This file appears to be an mmCIF file with Cartesian coordinates.\nBy your choice in the Import File "
           "dialog it will be left this way");
    return QvnNext::Crystal;
  }
  msgbox("This file appears to be an mmCIF file with Cartesian coordinates.\nBy your choice in the Import File "
         "dialog it will be converted back\nto crystal (fractional) coordinates");
  wxgen.impno = IMPCIF;
  if (!tofractional(ls)) return QvnNext::Refused;
  setisyst();
  bc.bndoption = 0;
  bc.impmolec = 0;
  translations(0);
  bc.symkind = 0;
  COPYFIELD(bc.sghm, ls.sghm);
  bc.sghall[0] = bc.sgnumber[0] = '\0';
  // A symbol it does not know leaves the one operator, as a PDB file's does, not a structure
  // with no atoms at all.
  if (!assignsym(0)) setoperators("X,Y,Z;");
  bc.symopt = SymOption::spacegroup;
  if (!cellkeepable()) return QvnNext::Refused;
  stdbound(0);
  return QvnNext::Done;
}

// The symmetry of a file that names no group and lists no operators: P1 itself, the one
// operator and no inversion. A centring the file gave stays with its translations.
void defaultp1() {
  msgbox("Insufficient information to assign symmetry - default P1 will be used");
  const int lattice = bc.lattice;
  const char latletter = bc.latletter;
  makep1();
  bc.lattice = lattice;
  bc.latletter = latletter;
  bc.symopt = SymOption::spacegroup;
  bc.nsymmat = 0;
  (void)symcon();  // the identity always parses
}

// The symmetry of a crystal by symbol or number, the file's operators standing in where the
// symbol cannot be assigned or its group lacks one of them.
void symbolsymmetry(const _lsymm& ls) {
  FileOperators file;
  if (ls.symxyz) file.take();
  auto checked = [&](bool assigned) {
    if (!ls.symxyz) return;
    // A symbol's group has no time-reversal signs: magnetic operators stand for themselves.
    if (assigned && !bc.magsym && file.allin()) return;
    if (assigned && !bc.magsym)
      msgbox("Space-group symbol and symmetry operators disagree - the operators will be used");
    useoperators(file);
  };

  std::snprintf(bc.sgnumber, sizeof bc.sgnumber, "%d", bc.sgno);
  // A symbol that names a centring alone: x,y,z with that centring, and the inversion where
  // the symbol's notation writes it.
  auto latticealone = [&](const char* symbol, bool centric) {
    latticesymmetry(symbol, centric);
    checked(true);
  };
  if (bc.sghall[0] != '\0' && bc.sghall[0] != '?') {
    bc.symkind = 1;
    trim(bc.sghall, true, true, false, sizeof bc.sghall);
    if (listed(bc.sghall, latticeonly) || listed(bc.sghall, latticeonlyhall))
      return latticealone(bc.sghall, listed(bc.sghall, latticeonlyhall));
  } else if (bc.sghm[0] != '\0') {
    trim(bc.sghm, true, true, false, sizeof bc.sghm);
    if (listed(bc.sghm, latticeonly) || listed(bc.sghm, latticeonlyhm))
      return latticealone(bc.sghm, listed(bc.sghm, latticeonlyhm));
    bc.symkind = 0;
  } else if (bc.sgno >= 1 && bc.sgno <= 232) {
    bc.symkind = 2;
  } else if (ls.symxyz) {
    fileoperators();
    return;
  } else {
    defaultp1();
    return;
  }
  std::snprintf(bc.sgnumber, sizeof bc.sgnumber, "%d", bc.sgno);
  const bool assigned = assignsym(bc.symkind);
  if (!assigned && !ls.symxyz) {
    // A symbol that names no group, and no operators beside it, leave no symmetry at all (a
    // calculation would find no atoms): P1 as without a symbol, the lattice letter no longer
    // the symbol's first character.
    if (ls.lattice <= 0) {
      bc.latletter = 'P';
      bc.lattice = Lattice::primitive;
    }
    defaultp1();
    return;
  }
  checked(assigned);
}

// The bond of a CCDC FDAT connectivity table. False when there is no room for it.
bool connectivitybond() {
  if (bc.nbond <= 0) {
    if (!ialinbo(2)) return false;
    bc.nbond = 1;
  }
  _inbo& b = inbo[0];
  b = _inbo{};
  b.radius = 0.1;
  b.rimcol = bc.blackcref;
  b.fillcol = bc.whitecref;
  b.rimpat = 15;
  b.fillpat = 0;
  b.pen = 1;
  b.dmin = b.dmax = 0.0;
  b.type1 = -1;
  b.type2 = -2;
  b.linewidth = 0.0;
  b.dashed = 0;
  return true;
}

// Operator texts that do not parse are left out, with one message for them all: the structure
// file would keep them, and each opening of it tell of each one.
void dropunparsed(_lsymm& ls) {
  const int n = std::clamp(bc.nsymop, 0, MAXSYMOP);
  int kept = 0, dropped = 0, first = 0;
  for (int i = 0; i < n; ++i) {
    T_RTMx op;
    if (ParseSymopText(bc.symop[i], &op) != 0) {
      if (dropped++ == 0) first = i + 1;
      continue;
    }
    if (kept != i) {
      std::memcpy(bc.symop[kept], bc.symop[i], SYMOPLEN);
      smat[kept].spin = smat[i].spin;  // a magnetic file's time-reversal sign goes with its text
    }
    ++kept;
  }
  if (dropped == 0) return;
  for (int i = kept; i < n; ++i) std::memset(bc.symop[i], 0, SYMOPLEN);
  bc.nsymop = kept;
  if (kept == 0) ls.symxyz = 0;
  std::string text = "Failed to parse symmetry operator number " + std::to_string(first) + " - it is left out";
  if (dropped > 1) text += ", with " + std::to_string(dropped - 1) + " more that do not parse";
  msgbox(text);
}

// A real that the structure file would hold as no number (nan, inf, a number beyond a
// double), among the atoms' values or in the matrix that gives the cell, refuses the import
// with Open's message for that file. True when every real is finite. Without `atoms` the
// atoms' reals are taken as they were found at the last look, which nothing changed since.
bool finitevalues(const _lsymm& ls, bool atoms = true) {
  // One pass over the atoms' reals as a rule; where one is not finite, a position that is no
  // number is told by the atom's label, as the imported file names it.
  const bool atomsfinite = !atoms || atomrealsfinite();
  for (int i = 0; !atomsfinite && i < bc.natom; ++i)
    if (!std::isfinite(inat[i].xyz[0]) || !std::isfinite(inat[i].xyz[1]) || !std::isfinite(inat[i].xyz[2]))
      return refuseimport(badcoordinates(std::string(inat[i].label, strnlen(inat[i].label, sizeof inat[i].label))));
  std::string bad = nonfinitevalues(atomsfinite);
  if (bad.empty() && ls.cartmat) {
    for (int i = 0; i < 3; ++i)
      for (double v : {ls.cartm[i][0], ls.cartm[i][1], ls.cartm[i][2], ls.cartv[i]})
        if (!std::isfinite(v)) bad = badcellmessage;
  }
  return bad.empty() || refuseimport(bad);
}

// The unique axis belongs to a monoclinic group; the cell alone does not make one.
bool monoclinicgroup() {
  if (bc.symopt == SymOption::spacegroup) return bc.sgno >= 3 && bc.sgno <= 15;
  return bc.axtype == AxesType::monoclinic;
}

}  // namespace

void cleanlabels() {
  if (!inat) return;
  // A label of printing characters that ends within its field, nothing but zeros after it,
  // is its own field already: most are.
  auto asfield = [](const char* label, std::size_t size) {
    std::size_t n = 0;
    while (n + 1 < size && static_cast<unsigned char>(label[n]) > ' ' && label[n] != 127) ++n;
    while (n < size && label[n] == '\0') ++n;
    return n == size;
  };
  for (int i = 0; i < bc.natom; ++i) {
    char* label = inat[i].label;
    if (asfield(label, sizeof inat[i].label)) continue;
    const std::string field = labelfield(std::string_view(label, strnlen(label, sizeof inat[i].label)));
    char clean[sizeof inat[i].label] = {};
    std::memcpy(clean, field.data(), std::min(field.size(), sizeof clean - 1));
    std::memcpy(label, clean, sizeof clean);
  }
}

bool endimport(bool forcexyz, _lsymm ls) {
  bool genbonds = false;
  clearthermalpastatoms();

  // A file without atoms replaces nothing.
  if (bc.natom < 1) return refuseimport("No atoms found in import file");
  if (!finitevalues(ls)) return false;
  remdup();
  cleanlabels();
  dropunparsed(ls);

  bc.sgno = ls.sgno;
  bc.noncentric = ls.noncentric;
  bc.rhombaxes = static_cast<unsigned>(ls.rhombaxes);
  bc.lattice = ls.lattice;
  bc.monoaxis = ls.monoaxis;
  bc.ptgroupno = ls.ptgroupno;
  bc.latletter = ls.latletter[0];
  COPYFIELD(bc.sghm, ls.sghm);
  COPYFIELD(bc.sghall, ls.sghall);
  COPYFIELD(bc.sgnumber, ls.sgnumber);
  COPYFIELD(bc.schoenflies, ls.schoenflies);
  COPYFIELD(bc.ptgroup, ls.ptgroup);
  COPYFIELD(wxgen.title, ls.title);

  if (!(wxgen.impno == IMPFREEFORM && bc.impmolec == 2)) {
    if (ls.cellfound) {
      for (int k = 0; k < 3; ++k) {
        bc.cellabc[k] = ls.cell[k];
        bc.cellang[k] = ls.cell[k + 3];
      }
    } else {
      msgbox("Unit-cell not found - Cartesian axes will be used");
      bc.cellabc[0] = bc.cellabc[1] = bc.cellabc[2] = 1.0;
      bc.cellang[0] = bc.cellang[1] = bc.cellang[2] = 90.0;
    }
  }

  // The cell the structure file would refuse to read back is refused here; a zero length or
  // angle gets the calculation's repair, which the file never holds as 0.
  settlezerocell(bc.cellabc, bc.cellang);
  if (!cellkeepable()) return refuseimport(badcellmessage);

  setisyst();
  if (ls.axtype > 0) bc.axtype = ls.axtype;
  if (ls.rhombaxes > 0) bc.rhombaxes = static_cast<unsigned>(ls.rhombaxes - 1);

  if (bc.lattice <= 0) {
    // No letter of a symbol is a primitive lattice, and so is a symbol that begins with no
    // lattice letter ("Q 7").
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(bc.sghm[0])));
    bc.latletter = first != '\0' && std::strchr("PABCFIR", first) ? first : 'P';
    bc.lattice = setlat(bc.latletter);
  }

  // Where the symmetry is settled, and whether the boundary is too.
  QvnNext next = QvnNext::Crystal;
  if (wxgen.impno == IMPQVN) next = qvnsymmetry(ls, genbonds);
  // Of all that follows the first look at the reals, only this conversion moves the atoms.
  bool converted = false;
  if (next == QvnNext::Crystal && wxgen.impno == IMPCIF) {
    next = mmcifcoordinates(ls);
    converted = next != QvnNext::Crystal;
  }

  if (next == QvnNext::Crystal) {
    const int code = wxgen.impno;
    const bool molecule = (code == IMPFREEFORM && bc.impmolec == 2) ||
                          (code == IMPCIF && bc.impmolec == 1 && isCSD) || (code == IMPFDAT && bc.impmolec == 1) ||
                          code == IMPPDB;
    if (molecule) {
      translations(1);
      bc.latletter = 'P';
      bc.lattice = Lattice::primitive;
      bc.noncentric = 1;
      setoperators("X,Y,Z;");
      bc.symopt = SymOption::custom;
      bc.bndoption = Boundary::molecule;
      bc.cartsym = 0;
      moleculereset();
      if (code == IMPFDAT && !connectivitybond()) {
        abandonimport();
        return false;
      }
      genbonds = bc.impgenbonds && !(code == IMPFDAT && bc.impmolec != 0);
      next = QvnNext::Done;
    } else {
      translations(0);
      if (bc.rhombaxes) {
        bc.latletter = 'P';
        bc.lattice = Lattice::primitive;
      }
      bool done = false;
      if (wxgen.checkxyz || forcexyz) {
        if (ls.symxyz) {
          fileoperators();
          done = true;
        } else {
          msgbox("You selected symmetry as xyz, but the operators were not found. Symbol will be used.");
        }
      }
      if (!done) symbolsymmetry(ls);
      next = QvnNext::Boundary;
    }
  }
  if (!bc.magsym) plainsigns();
  // A group moves the oblique angle of a monoclinic cell to its unique axis: the cell is tested
  // again, as the file will keep it, before anything is built on it.
  if (next == QvnNext::Refused || !cellkeepable()) return refuseimport(badcellmessage);
  // What the symmetry or the conversion of the coordinates made of them.
  if (!finitevalues(ls, converted)) return false;
  if (next == QvnNext::Boundary && wxgen.impno != IMPGAUSSLOG) {
    if (bc.nformbnd > 0) {
      bc.bndoption = Boundary::forms;
      bc.facesymbnd = 0;
      genbonds = bc.impgenbonds && bc.nbond == 0;
    } else {
      stdbound(0);
    }
  }

  // What the structure file keeps, as it reads it back: the unique axis of a monoclinic cell
  // is the one its angles give.
  settlesymopt();
  if (bc.axtype == AxesType::monoclinic)
    monoclinicaxis();
  else if (!monoclinicgroup())
    bc.monoaxis = 0;

  // The structure read is the structure now: what was set aside goes before the modes of the
  // new one are loaded.
  commitimport();
  reportellipsoids();

  if (wxgen.impno == IMPGAUSSLOG || wxgen.impno == IMPADF) {
    bc.bndoption = Boundary::molecule;
    bc.showvec = 1;
    bc.vecstyle = 2;
    vect.radius = 0.015;
    translations(1);
    bc.mdmode = 1;
    // Only a file with modes gave its atoms vectors.
    bc.hasvectors = atvec ? 1 : 0;
    bc.mdnmode = wxgen.impnmode;
    genbonds = bc.impgenbonds && bc.nbond == 0;
    openmodesfile();
  }
  if (genbonds) uihooks().genbonds();
  return true;
}
