// Symmetry services: dosginfo, xyz2space and findcl.
#include "symmetry/sgservice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/records.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "symmetry/sgbuild.h"
#include "symmetry/sginfo.h"
#include "symmetry/sglookup.h"
#include "symmetry/sgxyz.h"
#include "symmetry/symcon.h"

char sginput[SGINPUTLEN];

namespace {

// Frees the lists of a group on every way out.
struct GroupLists {
  T_SgInfo info{};
  ~GroupLists() { FreeSgInfoLists(&info); }
};

template <std::size_t N>
void copyText(char (&to)[N], const char* from) {
  std::snprintf(to, N, "%s", from);
}

// ":1", ":2", ":H" or ":R" by the first character of an extension, else "".
const char* choiceSuffix(const char* ext) {
  switch (ext[0]) {
    case '1': return ":1";
    case '2': return ":2";
    case 'H': return ":H";
    case 'R': return ":R";
    default: return "";
  }
}

// The number text of an entry: the number, with ":" and the setting where the table gives one.
template <std::size_t N>
void numberText(const T_TabSgName* entry, char (&text)[N]) {
  if (entry->Extension[0] != '\0')
    std::snprintf(text, N, "%d:%s", entry->Number, entry->Extension);
  else
    std::snprintf(text, N, "%d", entry->Number);
}

void writeNumber(const T_TabSgName* entry) {
  bc.sgno = entry->Number;
  numberText(entry, bc.sgnumber);
}

// Whether the crystal system fits the axis type of the cell. P 1 and P -1 hold on any cell,
// and a trigonal group is at home on hexagonal axes as on rhombohedral ones.
bool systemFitsAxes(int system, int axtype) {
  switch (system) {
    case XS_Triclinic: return true;
    case XS_Monoclinic: return axtype == AxesType::monoclinic;
    case XS_Orthorhombic: return axtype == AxesType::orthorhombic;
    case XS_Tetragonal: return axtype == AxesType::tetragonal;
    case XS_Trigonal: return axtype == AxesType::trigonal || axtype == AxesType::hexagonal;
    case XS_Hexagonal: return axtype == AxesType::hexagonal;
    case XS_Cubic: return axtype == AxesType::cubic;
    default: return false;
  }
}

// The symbols and number of a table entry, as derived from operator texts.
void writeSymbols(const T_TabSgName* entry) {
  copyText(bc.sghall, entry->Hall);
  // The alternative after the first "=" (the full symbol), without blanks.
  std::string hm = entry->Labels;
  std::size_t eq = hm.find('=');
  if (eq != std::string::npos) {
    hm.erase(0, eq + 1);
    std::size_t next = hm.find('=');
    if (next != std::string::npos) hm.erase(next);
  }
  trim(hm, true, true, true);
  std::snprintf(bc.sghm, sizeof bc.sghm, "%s%s", hm.c_str(), choiceSuffix(entry->Extension));
  writeNumber(entry);
}

// The group of the operators failed on a translation that no lattice has as a centring, and
// the operators carry pure translations other than a whole cell of their own.
bool ownTranslation(const T_RTMx* ops, int n) {
  if (SgError == nullptr || std::strcmp(SgError, "Error: Illegal lattice translation") != 0) return false;
  static const int unit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  return std::any_of(ops, ops + n, [](const T_RTMx& op) {
    return std::equal(op.R, op.R + 9, unit) && std::any_of(op.T, op.T + 3, [](int t) { return t % STBF != 0; });
  });
}

// The table entry a Hermann-Mauguin symbol or a number names, looked up as the group will be.
const T_TabSgName* namedentry(const char* symbol, int kind, int mono) {
  if (kind != 0 && kind != 2) return nullptr;
  return FindTabSgNameEntry(symbol, mono != 0 && kind != 2 ? 'I' : 'A');
}

// The entry is one of a group of the R lattice, which alone has a rhombohedral setting.
bool rhombohedralentry(const T_TabSgName* entry) {
  return entry != nullptr && (entry->Extension[0] == 'H' || entry->Extension[0] == 'R');
}

// The symbol as the library is to look it up (a buffer of SGINPUTLEN). A symbol stored with
// its other forms ("B_1_1_2 = B_2") is looked up by the first. Only a group of the R lattice has a setting
// on rhombohedral axes: on such axes ":R" goes after a symbol or number (kinds 0 and 2) that
// names one without it; any other is looked up as it stands.
void lookupSymbol(char* symbol, int kind, int mono) {
  if (kind == 0) {
    if (char* alternative = std::strstr(symbol, " = ")) *alternative = '\0';
  }
  if (bc.rhombaxes && (kind == 0 || kind == 2) && std::strstr(symbol, ":R") == nullptr &&
      std::strstr(symbol, ":r") == nullptr && rhombohedralentry(namedentry(symbol, kind, mono))) {
    std::size_t len = strnlen(symbol, SGINPUTLEN);
    if (len + 2 < SGINPUTLEN) std::memcpy(symbol + len, ":R", 3);
  }
}

void checkMonoclinicAngles(int uniqueAxis) {
  int nOff = 0, source = -1;
  double angle = 90.0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(bc.cellang[i] - 90.0) > 0.2) {
      ++nOff;
      source = i;
      angle = bc.cellang[i];
    }
  }
  if (nOff > 1) msgbox("Error - incorrect interaxial angles in monoclinic system", "Message", MB_OK);
  int target = uniqueAxis == 'x' ? 0 : uniqueAxis == 'y' ? 1 : uniqueAxis == 'z' ? 2 : -1;
  if (target < 0) {
    msgbox("Error - no unique axis for monoclinic system", "Message", MB_OK);
    return;
  }
  bc.cellang[target] = angle;
  // The one oblique angle moves to the unique axis; it does not stay at its old place too.
  if (nOff == 1 && source != target) bc.cellang[source] = 90.0;
  bc.monoaxis = target == 0 ? 1 : target == 1 ? 0 : 2;
}

}  // namespace

// ---- a group from a symbol

int spinsign(int timerev, bool improper) { return bc.magapply == 0 && improper ? -timerev : timerev; }

int dosginfo(const char* symbol, int kind, int mono) {
  char copy[SGINPUTLEN];
  copyText(copy, symbol != nullptr ? symbol : "");
  return dosginfo(copy, kind, mono);
}

int dosginfo(char* symbol, int kind, int mono) {
  bc.cartsym = 0;
  lookupSymbol(symbol, kind, mono);

  ClrSgError();
  GroupLists group;
  T_SgInfo* sg = &group.info;
  if (BuildSgInfo(sg, symbol, kind, mono) != 0) {
    if (SgError == nullptr) SetSgError("Unknown error in SgInfo");
    ShowSgError();
    return 1;
  }

  const T_TabSgName* entry = sg->TabSgNameEntry;
  const char* ext = entry != nullptr ? entry->Extension : "";
  if (entry != nullptr) {
    writeNumber(entry);
    if (kind == 1 || kind == 2) {
      const char* labels = entry->Labels;
      const char* eq = std::strchr(labels, '=');
      if (eq != nullptr) labels = eq[1] != '\0' ? eq + 2 : eq + 1;
      std::snprintf(bc.sghm, sizeof bc.sghm, "%s%s", labels, choiceSuffix(ext));
    }
  } else {
    // A setting the table does not list: the operators are kept, there is no number or
    // Hermann-Mauguin symbol to give.
    msgbox("Unable to assign space-group symbols", "Message", MB_OK);
    bc.sgno = 0;
    copyText(bc.sgnumber, "0");
    if (kind == 1) bc.sghm[0] = '\0';
  }
  if (kind == 0 || kind == 2) copyText(bc.sghall, sg->HallSymbol);
  bc.noncentric = sg->Centric == -1 ? 0 : 1;

  if ((bc.symopt == SymOption::spacegroup || bc.symopt == SymOption::custom) &&
      !systemFitsAxes(sg->XtalSystem, bc.axtype)) {
    if (bc.magsym && bc.symkind == 0)
      msgbox("Error: space group does not match axis type - Shubnikov symmetry probably incorrect",
             "Message", MB_OK);
    else
      msgbox("Warning: space group does not match axis type", "Message", MB_OK);
  }
  if (sg->XtalSystem == XS_Monoclinic) checkMonoclinicAngles(sg->UniqueAxis);

  bool rhombCell = bc.axtype == AxesType::trigonal && bc.rhombaxes;
  if (rhombCell && ext[0] != 'R' && sg->XtalSystem != XS_Triclinic)
    msgbox("Error - crystal axes are rhombohedral and space group is non-rhombohedral", "Message",
           MB_OK);
  else if (ext[0] == 'R' && !rhombCell)
    msgbox("Error - space group is rhombohedral and crystal axes are non-rhombohedral", "Message",
           MB_OK);

  bc.nsymop = 0;
  for (int i = 0; i < sg->nListSeitzMx; ++i) {
    if (bc.nsymop >= MAXSYMOP) {
      msgbox("More than 192 symmetry operators (as xyz)", "Message", MB_OK);
      return 1;
    }
    const T_RTMx& op = sg->ListSeitzMx[i];
    smat[i].spin = spinsign(op.TimeRev, sg->ListRotMxInfo[i].Order < 0);
    RTMx2XYZ(&op, 1, STBF, 0, 1, 0, ",", bc.symop[bc.nsymop], SYMOPLEN);
    ++bc.nsymop;
  }
  if (SgError != nullptr) {
    ShowSgError();
    return 1;
  }
  return 0;
}

bool namedgroup(const char* symbol, int kind, int mono, NamedGroup& group) {
  group = NamedGroup{};
  char copy[SGINPUTLEN];
  copyText(copy, symbol != nullptr ? symbol : "");
  lookupSymbol(copy, kind, mono);
  // The build writes the lattice of the Hall symbol and the magnetic flags into the record:
  // what the structure holds stays as it is.
  const char latletter = bc.latletter;
  const int lattice = bc.lattice, generator = jpos;
  unsigned flags[sizeof bc.sgflags / sizeof bc.sgflags[0]];
  std::memcpy(flags, bc.sgflags, sizeof flags);
  ClrSgError();
  GroupLists built;
  const bool found = BuildSgInfo(&built.info, copy, kind, mono) == 0 && built.info.TabSgNameEntry != nullptr;
  ClrSgError();
  bc.latletter = latletter;
  bc.lattice = lattice;
  jpos = generator;
  std::memcpy(bc.sgflags, flags, sizeof flags);
  if (!found) return false;
  const T_TabSgName* entry = built.info.TabSgNameEntry;
  group.number = entry->Number;
  numberText(entry, group.numbertext);
  copyText(group.hall, built.info.HallSymbol);
  return true;
}

bool namesrhombohedralgroup(const char* symbol) {
  if (symbol == nullptr || !rhombohedralentry(namedentry(symbol, 0, 0))) return false;
  // A setting already given (":H", a suffix "R") leaves no room for the other one.
  for (const char* setting : {":H", ":R"}) {
    const T_TabSgName* entry = namedentry((std::string(symbol) + setting).c_str(), 0, 0);
    if (entry == nullptr || entry->Extension[0] != setting[1]) return false;
  }
  return true;
}

// ---- a group from the operator texts

int xyz2space() {
  if (bc.nsymop > 0) findcl(1, 1);
  int noncentric = bc.noncentric;
  ClrSgError();
  GroupLists group;
  T_SgInfo* sg = &group.info;
  if (AllocSgInfoLists(sg) < 0) {
    SetSgError("Not enough memory");
    return 0;
  }
  InitSgInfo(sg);

  // The operators in order, added together: those already in the group are found at once.
  int nsymop = bc.nsymop < 0 ? 0 : bc.nsymop > MAXSYMOP ? MAXSYMOP : bc.nsymop;
  T_RTMx ops[MAXSYMOP];
  int parsed = 0;
  for (; parsed < nsymop; ++parsed) {
    char text[SYMOPLEN + 1];
    std::size_t n = SymopText(parsed, text);
    for (int k = static_cast<int>(n) - 1; k >= 2; --k) {
      if (text[k] == ';') {
        text[k] = '\0';
        break;
      }
    }
    if (ParseSymXYZ(text, &ops[parsed], STBF) != 0) break;
    ops[parsed].TimeRev = 1;
  }
  if (AddMany2ListSeitzMx(sg, ops, parsed) < 0) {
    // A translation of the texts' own that is no centring of any lattice (those of a magnetic
    // supercell): their group is none of the table's. The texts stand as the file gives them;
    // that they have no symbol is all there is to say. Centring copies the texts kept are
    // centrings the group finds on its way: they do not fail.
    if (parsed == nsymop && ownTranslation(ops, parsed)) {
      msgbox("Unable to assign space-group symbols", "Message", MB_OK);
      writeSymbols(&TabSgName[0]);
      return 1;
    }
    msgbox("Add2ListSeitzMx failed", "Message", MB_OK);
    return 0;
  }
  if (parsed < nsymop) {
    msgbox("ParseSymXYZ failed", "Message", MB_OK);
    return 0;
  }
  if (noncentric == 0 && AddInversion2ListSeitzMx(sg) < 0) return 0;
  if (bc.lattice > Lattice::primitive) {
    const T_LatticeInfo* li =
        bc.lattice <= 9 ? LatticeInfoOfCode(LatticeCodes[bc.lattice - 1]) : nullptr;
    // Only the group counts here: the completion puts it in its canonical order.
    if (li == nullptr || AddLatticeTrToGroup(sg, li) < 0) return 0;
  }
  if (CompleteSgInfo(sg) != 0) return 0;

  const T_TabSgName* entry = sg->TabSgNameEntry;
  if (entry == nullptr) {
    msgbox("Unable to assign space-group symbols", "Message", MB_OK);
    entry = &TabSgName[0];
  }
  if (sg->OffOriginInversion) msgbox("Off-origin inversion detected", "Message", MB_OK);
  if ((sg->Centric == 0 ? 1 : 0) != noncentric)
    msgbox("Incorrect centric/acentric detected", "Message", MB_OK);
  if (sg->nListSeitzMx != bc.nsymop)
    msgbox("Space-group symmetry operations apparently invalid", "Message", MB_OK);
  writeSymbols(entry);
  return 1;
}

// ---- extra operators

namespace {

struct Centring {
  char letter;
  int code;
  int nVectors;
  int vectors[3];
};

// Centring vectors as fractions, and the types tried, in this order.
const double CentringVector[6][3] = {
    {0.0, 0.5, 0.5}, {0.5, 0.0, 0.5}, {0.5, 0.5, 0.0},
    {0.5, 0.5, 0.5}, {0.333333, 0.666667, 0.666667}, {0.666667, 0.333333, 0.333333},
};
const Centring Centrings[] = {
    {'F', 5, 3, {0, 1, 2}}, {'R', 7, 2, {4, 5, 0}}, {'A', 2, 1, {0, 0, 0}},
    {'B', 3, 1, {1, 0, 0}}, {'C', 4, 1, {2, 0, 0}}, {'I', 6, 1, {3, 0, 0}},
};

bool sameRotation(const _smat& a, const _smat& b, double sign) {
  for (int k = 0; k < 9; ++k)
    if (std::fabs(a.rot[k] - sign * b.rot[k]) > 0.001) return false;
  return true;
}

// The rotations of the first n matrices as numbers, where every entry is a whole number (to
// far less than the tolerance): two of them are the same rotation exactly where their numbers
// are equal, so that the pairs among up to 192 operators are found by comparing numbers.
class RotationKeys {
 public:
  explicit RotationKeys(int n) {
    for (int i = 0; i < n && whole_; ++i) {
      std::uint64_t k = 0, minus = 0;
      for (int e = 0; e < 9 && whole_; ++e) {
        const double v = smat[i].rot[e], r = std::round(v);
        whole_ = std::fabs(v - r) <= 1e-6 && std::fabs(r) <= 7;
        const int w = static_cast<int>(r);
        k = k << 4 | static_cast<unsigned>(w + 8);
        minus = minus << 4 | static_cast<unsigned>(8 - w);
      }
      key_[i] = k;
      minus_[i] = minus;
    }
  }
  // sameRotation(smat[i], smat[j], sign).
  bool same(int i, int j, double sign) const {
    if (!whole_) return sameRotation(smat[i], smat[j], sign);
    return key_[i] == (sign > 0 ? key_[j] : minus_[j]);
  }

 private:
  bool whole_ = true;
  std::uint64_t key_[MAXSYMOP] = {}, minus_[MAXSYMOP] = {};
};

// t_a - t_b is a whole cell plus one of the first `n` centring translations of the lattice.
bool sameTranslation(const _smat& a, const _smat& b, const T_LatticeInfo* lattice, int n) {
  for (int c = 0; c < n; ++c) {
    bool same = true;
    for (int k = 0; k < 3 && same; ++k) {
      const double d = a.trans[k] - b.trans[k] - static_cast<double>(lattice->Tr[3 * c + k]) / STBF;
      same = std::fabs(d - std::round(d)) <= 0.001;
    }
    if (same) return true;
  }
  return false;
}

// The centring translations of the structure's lattice (the first is none).
const T_LatticeInfo* latticeOfStructure() {
  const T_LatticeInfo* li =
      bc.lattice >= 1 && bc.lattice <= 9 ? LatticeInfoOfCode(LatticeCodes[bc.lattice - 1]) : nullptr;
  return li != nullptr ? li : &LI_P;
}

// Keeps the unmarked texts (of the first n; the rest are not marked), in order, at the front
// of symop.
void keepUnmarked(const bool* marked, int n) {
  int kept = 0;
  int total = bc.nsymop < MAXSYMOP ? bc.nsymop : MAXSYMOP;
  for (int i = 0; i < total; ++i) {
    if (i < n && marked[i]) continue;
    if (kept != i) std::memcpy(bc.symop[kept], bc.symop[i], SYMOPLEN);
    ++kept;
  }
  bc.nsymop = kept;
}

// The operators the matrices were built for: texts beyond the matrices are not looked at.
int rebuildMatrices() {
  (void)symcon();  // a text that does not parse ends the matrices: it has been reported
  int n = bc.nsymop < bc.nsymmat ? bc.nsymop : bc.nsymmat;
  return n < 0 ? 0 : n;
}

}  // namespace

void findcl(int inversion, int centring) {
  bool marked[MAXSYMOP];
  if (centring) {
    int n = rebuildMatrices();
    const RotationKeys rotations(n);
    for (const Centring& type : Centrings) {
      std::memset(marked, 0, sizeof marked);
      bool seen[3] = {};
      bool allPaired = true;
      for (int i = 0; i < n && allPaired; ++i) {
        if (marked[i]) continue;
        bool paired = false;
        for (int j = i + 1; j < n; ++j) {
          if (!rotations.same(i, j, 1.0)) continue;
          for (int v = 0; v < type.nVectors; ++v) {
            const double* cv = CentringVector[type.vectors[v]];
            bool match = true;
            for (int k = 0; k < 3 && match; ++k) {
              double d = smat[i].trans[k] - smat[j].trans[k];
              if (d > 1.0) d -= 1.0;
              if (d < 0.0) d += 1.0;
              match = std::fabs(d - cv[k]) <= 0.01;
            }
            if (match) {
              marked[j] = true;
              seen[v] = true;
              paired = true;
              break;
            }
          }
        }
        if (!paired) allPaired = false;
      }
      for (int v = 0; v < type.nVectors; ++v)
        if (!seen[v]) allPaired = false;
      if (!allPaired) continue;
      std::string question = std::string(1, type.letter) +
                             " lattice centering detected - do you want to remove extra operators?";
      if (askyesno(question, "") != MB_YES) continue;
      keepUnmarked(marked, n);
      if (bc.sghm[0] != '\0') bc.sghm[0] = type.letter;
      bc.latletter = type.letter;
      bc.lattice = type.code;
      break;
    }
  }

  if (inversion) {
    int n = rebuildMatrices();
    const RotationKeys rotations(n);
    // Marks of the centring test belong to texts that may have moved since.
    std::memset(marked, 0, sizeof marked);
    const T_LatticeInfo* lattice = latticeOfStructure();
    bool allPaired = n > 0;
    for (int i = 0; i < n && allPaired; ++i) {
      if (marked[i]) continue;
      // The partner is (R, t) times the inversion, (-R, t): the same translation, up to a
      // whole cell, and else up to a centring of the lattice, whose copies the texts no longer
      // hold. Taking (-R, -t) as well would let an operator take another's partner where the
      // centrings are written out, and leave that one without.
      const auto partner = [&](int centrings) {
        int j = i + 1;
        while (j < n &&
               !(rotations.same(i, j, -1.0) && sameTranslation(smat[i], smat[j], lattice, centrings)))
          ++j;
        return j;
      };
      int j = partner(1);
      if (j == n && lattice->nTr > 1) j = partner(lattice->nTr);
      if (j == n) {
        allPaired = false;
      } else {
        marked[j] = true;
      }
    }
    if (allPaired &&
        askyesno("Inversion center detected - do you want to remove extra operators?", "") ==
            MB_YES) {
      keepUnmarked(marked, n);
      bc.noncentric = 0;
    }
  }
}
