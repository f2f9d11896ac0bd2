// Reading a structure data file: the reader of the current layout walks the record table of
// strfile/layout.h, the same rows the writer writes; the dispatch recognises the layout, reads
// into an emptied model and keeps the previous structure until the read has succeeded.
#include "strfile/readfile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/drawsetup.h"
#include "core/lettering.h"
#include "core/lineio.h"
#include "core/matrix.h"
#include "core/modelswap.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/scan.h"
#include "core/settingrecords.h"
#include "core/startup.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "core/viewutil.h"
#include "strfile/layout.h"
#include "strfile/modesfile.h"
#include "strfile/oldlayouts.h"
#include "strfile/recordread.h"
#include "strfile/savefile.h"
#include "symmetry/sgxyz.h"
#include "symmetry/symoplist.h"

bool hasnewdrawflags = false;
GroupFieldsHeld groupfieldsheld;

namespace {

// ---- reading the values of one line

// Items reserved ahead from a count in the file: more are added as their records come, so a
// damaged count cannot ask for more memory than the file's lines need.
constexpr int AHEADMAX = 1 << 16;

int ahead(int announced, int extra) { return std::clamp(announced, 0, AHEADMAX) + extra; }

bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Conversions one after the other along a line, as the scanner makes them.
class Cursor {
 public:
  explicit Cursor(const char* s) : p_(s) {}
  bool integer(int& v) {
    int used = 0;
    if (mysscanf(p_, "%d%n", &v, &used) != 1) return false;
    p_ += used;
    return true;
  }
  // nan, inf and a number beyond a double are no values of a structure: the conversion
  // fails there, and nonfinite() tells that this was why.
  bool real(double& v) {
    int used = 0;
    double got = 0;
    if (mysscanf(p_, "%lf%n", &got, &used) != 1) return false;
    if (!std::isfinite(got)) {
      nonfinite_ = true;
      return false;
    }
    v = got;
    p_ += used;
    return true;
  }
  bool nonfinite() const { return nonfinite_; }
  // The next character that is not a blank.
  bool character(char& c) {
    skipblanks();
    if (!*p_) return false;
    c = *p_++;
    return true;
  }
  bool word(std::string& w) {
    skipblanks();
    if (!*p_) return false;
    const char* start = p_;
    while (*p_ && !blank(*p_)) ++p_;
    w.assign(start, p_);
    return true;
  }
  void skiptoken() {
    while (*p_ && !blank(*p_)) ++p_;
  }

 private:
  void skipblanks() {
    while (*p_ && blank(*p_)) ++p_;
  }
  const char* p_;
  bool nonfinite_ = false;
};

using Value = StrValue;

// The text of a text record: from column 8 to the end of the line, without leading and
// trailing blanks, at most `limit` characters (0: what the buffer holds).
std::string recordtext(const std::string& line, int limit, int bufsize) {
  std::string t = line.size() > 7 ? line.substr(7) : std::string();
  t.resize(strnlen(t.c_str(), t.size()));
  trim(t, true, true, false);
  std::size_t keep = static_cast<std::size_t>(limit > 0 ? std::min(limit, bufsize - 1) : bufsize - 1);
  if (t.size() > keep) t.resize(keep);
  trim(t, false, true, false);
  return t;
}

void storetext(const StrRef& r, const std::string& t) {
  if (!r.p || r.stride <= 0) return;
  char* dst = static_cast<char*>(r.p);
  std::size_t n = std::min(t.size(), static_cast<std::size_t>(r.stride - 1));
  std::memcpy(dst, t.data(), n);
  std::memset(dst + n, 0, static_cast<std::size_t>(r.stride) - n);
}

bool isplainchar(const StrField& f, int item, int sub) {
  return f.at && f.style == StrField::Plain && f.at(item, sub).kind == StrRef::Char;
}

// Converts the values of row `rec` for (item, sub) from `line`, in field order, until one
// fails. Returns the number converted (a colour counts three, a text one).
int convertfrom(Cursor& cur, const StrRecord& rec, int item, int sub, const std::string& line, std::vector<Value>& out) {
  std::string keyword;
  cur.word(keyword);
  int got = 0;
  for (int fi = 0; fi < STRMAXFIELDS && rec.fields[fi].at; ++fi) {
    const StrField& f = rec.fields[fi];
    StrRef r = f.at(item, sub);
    int n = std::max(r.n, f.pad);
    switch (f.style) {
      case StrField::Line:
        out.push_back({});
        out.back().s = recordtext(line, f.limit, r.stride);
        ++got;
        continue;
      case StrField::Token: {
        Value v;
        if (!cur.word(v.s)) return got;
        out.push_back(v);
        ++got;
        continue;
      }
      case StrField::PdbList:
        continue;  // the residue list has its own reading
      case StrField::Colour:
        for (int k = 0; k < 3 * n; ++k) {
          Value v;
          if (!cur.integer(v.i)) return got;
          out.push_back(v);
          ++got;
        }
        continue;
      case StrField::Plain:
        break;
    }
    for (int k = 0; k < n; ++k) {
      Value v;
      bool ok = false;
      switch (r.kind) {
        case StrRef::Int:
        case StrRef::UInt: ok = cur.integer(v.i); break;
        case StrRef::Double: ok = cur.real(v.d); break;
        case StrRef::Char:
          ok = cur.character(v.c);
          // A lone letter is the first character of its token (the lattice letter); letters
          // that follow one another (the PDB names) are single characters each.
          if (ok && k == n - 1 && !(fi + 1 < STRMAXFIELDS && isplainchar(rec.fields[fi + 1], item, sub)))
            cur.skiptoken();
          break;
        default: break;
      }
      if (!ok) return got;
      out.push_back(v);
      ++got;
    }
  }
  return got;
}

// The same; `nonfinite` is set when the value that failed is a real that is no finite number.
int convert(const StrRecord& rec, int item, int sub, const std::string& line, std::vector<Value>& out,
            bool* nonfinite = nullptr) {
  Cursor cur(line.c_str());
  const int got = convertfrom(cur, rec, item, sub, line, out);
  if (nonfinite) *nonfinite = cur.nonfinite();
  return got;
}

// Stores the first `got` converted values through the row's fields; a colour is stored only
// when all three components were converted.
void store(const StrRecord& rec, int item, int sub, const std::vector<Value>& values, int got) {
  int at = 0;
  for (int fi = 0; fi < STRMAXFIELDS && rec.fields[fi].at && at < got; ++fi) {
    const StrField& f = rec.fields[fi];
    StrRef r = f.at(item, sub);
    int n = std::max(r.n, f.pad);
    bool keep = r.p && !f.writeonly;
    switch (f.style) {
      case StrField::Line:
        if (keep) storetext(r, values[at].s);
        ++at;
        continue;
      case StrField::Token: {
        const std::string& t = values[at++].s;
        if (keep) storetext(r, t == "*" ? std::string() : t);  // "*" stands for an empty text
        continue;
      }
      case StrField::PdbList:
        continue;
      case StrField::Colour:
        for (int k = 0; k < n && at + 2 < got; ++k, at += 3)
          if (keep && k < r.n)
            *r.slot<unsigned>(k) = static_cast<unsigned>(mac2win(values[at].i, values[at + 1].i, values[at + 2].i));
        at = got > at && got - at < 3 ? got : at;  // a colour cut short ends the values
        continue;
      case StrField::Plain:
        break;
    }
    for (int k = 0; k < n && at < got; ++k, ++at) {
      if (!keep || k >= r.n) continue;
      const Value& v = values[at];
      switch (r.kind) {
        case StrRef::Int: *r.slot<int>(k) = v.i; break;
        case StrRef::UInt: *r.slot<unsigned>(k) = static_cast<unsigned>(v.i); break;
        case StrRef::Double: *r.slot<double>(k) = v.d; break;
        case StrRef::Char: *r.slot<char>(k) = v.c == '@' ? ' ' : v.c; break;
        default: break;
      }
    }
  }
}

}  // namespace

int strconvert(const StrRecord& rec, int item, int sub, const std::string& line, std::vector<StrValue>& out) {
  return convert(rec, item, sub, line, out);
}

void strstore(const StrRecord& rec, int item, int sub, const std::vector<StrValue>& values, int got) {
  store(rec, item, sub, values, got);
}

std::string strlinehead(const std::string& line) {
  std::string head = line.substr(0, 20);
  head.resize(strnlen(head.c_str(), head.size()));
  for (char& c : head)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return head;
}

std::string badcoordinates(const std::string& line) {
  return "Impossible atom coordinates - the coordinates must be numbers: " + strlinehead(line);
}

std::string nonfinitevalues(bool atomsfinite) {
  const StrNonFinite bad = strnonfinite(atomsfinite);
  if (!bad.rec) return {};
  std::string line;
  (void)strformat(*bad.rec, bad.item, bad.sub, line);
  const double* v = bad.value;
  if (bad.rec->scope == StrScope::Atom && inat && v >= inat[bad.item].xyz && v < inat[bad.item].xyz + 3)
    return badcoordinates(line);
  if ((v >= bc.cellabc && v < bc.cellabc + 3) || (v >= bc.cellang && v < bc.cellang + 3)) return badcellmessage;
  return "Impossible values - the values must be numbers: " + strlinehead(line);
}

int strkeys(const std::string& line, double (&keys)[4]) {
  Cursor cur(line.c_str());
  std::string keyword;
  cur.word(keyword);
  int got = 0;
  while (got < 4 && cur.real(keys[got])) ++got;
  return got;
}

// ---- the reader of the current layout

namespace {

enum class Step { Next, Stop };

// Running counts of one read: the lists the file appends to, and the lines seen of lists that
// have a fixed table (for the counts the file announces).
struct ReadState {
  int atoms = 0, bonds = 0, polys = 0, bndforms = 0, dispforms = 0, ibc = 0, symops = 0, frags = 0;
  int xads = 0, xlds = 0, maglines = 0, lights = 0;
  int bndformsseen = 0, dispformsseen = 0, symopsseen = 0, lightsseen = 0;
  int residues = -1;  // entries of the last PDBNUM line; -1 without one
  // The group a per-item record attaches to was begun by a line that was read.
  bool atomopen = false, lightopen = false, planeopen = false, cylopen = false;
  std::set<const StrRecord*> seen;  // records met
  std::set<std::string> limited;  // tables whose limit was reported
  std::vector<Value> values;      // of the line in hand, kept to spare allocations
};

// The first 20 characters of a line, control characters shown as "?".
std::string linehead(const std::string& line) { return strlinehead(line); }

Step readerror(const std::string& line) {
  const std::string head = linehead(line);
  int answer = msgbox("File read error: " + head + "\n - OK to continue, CANCEL to abort", "", MB_OK | MB_CANCEL);
  return answer == MB_CANCEL ? Step::Stop : Step::Next;
}

// Once per table and read: the lines past a fixed table are dropped.
void limit(ReadState& st, const char* what, int n) {
  if (st.limited.insert(what).second) toomany(n, what);
}

bool is(const StrRecord& rec, const char* key) { return std::strcmp(rec.key, key) == 0; }

// The item a per-item row applies to, after making room for a new one. `skip`: the line has
// nowhere to go (no group begun, a table full); Stop: memory ran out.
struct Target {
  int item = 0, sub = 0;
  bool skip = false;
};

Step target(const StrRecord& rec, ReadState& st, Target& t) {
  auto none = [&t] {
    t.skip = true;
    return Step::Next;
  };
  switch (rec.scope) {
    case StrScope::Once:
      return Step::Next;
    case StrScope::Atom:
      if (is(rec, "ATBAS1")) {
        if (st.atoms + 1 >= bc.natommax && !ialinat(bc.natommax + 20)) return Step::Stop;
        t.item = st.atoms;
        inat[t.item] = _inat{};
        return Step::Next;
      }
      if (!st.atomopen || st.atoms < 1) return none();
      t.item = st.atoms - 1;
      if ((is(rec, "ATEIG1") || is(rec, "ATEIG2") || is(rec, "ATTFS")) && !elip) return none();
      if (is(rec, "ATVEC") && !atvec) return none();
      if (is(rec, "ATPDB") && !pdbat) return none();
      return Step::Next;
    case StrScope::Bond:
      if (is(rec, "BOBAS1")) {
        // The count goes on before the line is converted, so that BOBAS2 stays with its pair.
        if (st.bonds >= bc.nbondmax && !ialinbo(bc.nbondmax + 4)) return Step::Stop;
        inbo[st.bonds] = _inbo{};
        t.item = st.bonds++;
        return Step::Next;
      }
      if (st.bonds < 1) return none();
      t.item = st.bonds - 1;
      return Step::Next;
    case StrScope::Poly:
      if (is(rec, "POBAS1")) {
        if (st.polys >= bc.npolymax && !ialinpo(bc.npolymax + 4)) return Step::Stop;
        inpo[st.polys] = _inpo{};
        t.item = st.polys++;
        return Step::Next;
      }
      if (st.polys < 1) return none();
      t.item = st.polys - 1;
      return Step::Next;
    case StrScope::BndForm:
      ++st.bndformsseen;
      if (st.bndforms >= MAXFORM) {
        limit(st, "boundary forms", MAXFORM);
        return none();
      }
      t.item = st.bndforms;
      return Step::Next;
    case StrScope::DispForm:
      ++st.dispformsseen;
      if (st.dispforms >= MAXFORM) {
        limit(st, "display forms", MAXFORM);
        return none();
      }
      t.item = st.dispforms;
      return Step::Next;
    case StrScope::Ibc:
      if (st.ibc >= bc.ibcmax && !ialibc(bc.ibcmax + 10, st.ibc)) return Step::Stop;
      t.item = st.ibc;
      return Step::Next;
    case StrScope::SymOp:
      ++st.symopsseen;
      if (st.symops >= MAXSYMOP) {
        limit(st, "symmetry operators", MAXSYMOP);
        return none();
      }
      t.item = st.symops;
      return Step::Next;
    case StrScope::Frag:
      if (is(rec, "FRTIT")) {
        if (st.frags >= bc.fragcap && !growblock(frag, bc.fragcap, st.frags + 1)) {
          msgbox("Allocation of memory for fragments failed");
          return Step::Stop;
        }
        frag[st.frags] = _frag{};
        t.item = st.frags++;
        return Step::Next;
      }
      if (st.frags < 1) return none();
      t.item = st.frags - 1;
      return Step::Next;
    case StrScope::MagLine:
      t.item = st.maglines;
      return Step::Next;
    case StrScope::Light:
      if (is(rec, "LGT1")) {
        ++st.lightsseen;
        st.lightopen = false;
        if (st.lights >= MAXLIGHTS) {
          limit(st, "lights", MAXLIGHTS);
          return none();
        }
        t.item = st.lights;
        return Step::Next;
      }
      if (!st.lightopen) return none();
      t.item = st.lights - 1;
      return Step::Next;
    case StrScope::AngSpec:
      if (bc.ninang + 1 >= bc.inangcap && !growblock(inang, bc.inangcap, bc.inangcap + 5)) return Step::Stop;
      t.item = bc.ninang;
      return Step::Next;
    case StrScope::AngHidden:
      if (bc.nangdel >= bc.angdelcap && !growblock(angdel, bc.angdelcap, bc.angdelcap + 20)) return Step::Stop;
      t.item = bc.nangdel;
      return Step::Next;
    case StrScope::BondHidden:
      if (bc.nbondel >= bc.bondelcap && !growblock(bondel, bc.bondelcap, bc.bondelcap + 20)) return Step::Stop;
      t.item = bc.nbondel;
      return Step::Next;
    case StrScope::MovedLabel: {
      int max = bc.movelistmax > 0 ? std::min(bc.movelistmax, MOVELISTMAX) : MOVELISTMAX;
      if (bc.nmovelist >= max) return none();
      t.item = bc.nmovelist;
      movelist[t.item] = _movelist{};
      return Step::Next;
    }
    case StrScope::Plane:
      st.planeopen = false;
      if (bc.nplanegen >= bc.planegencap && !growblock(planegen, bc.planegencap, bc.planegencap + 20)) {
        msgbox("New allocation for planes failed");
        return Step::Stop;
      }
      t.item = bc.nplanegen;
      planegen[t.item] = _planegen{};
      return Step::Next;
    case StrScope::PlanePoint:
      if (!st.planeopen || bc.nplanegen < 1) return none();
      t.item = bc.nplanegen - 1;
      t.sub = planegen[t.item].npts;
      if (t.sub >= 8) {
        limit(st, "points of a plane", 8);
        return none();
      }
      return Step::Next;
    case StrScope::Cylinder:
      if (is(rec, "GENCY1")) {
        st.cylopen = false;
        if (bc.ncylgen >= bc.cylgencap && !growblock(cylgen, bc.cylgencap, bc.cylgencap + 20)) {
          msgbox("New allocation for cylinders failed");
          return Step::Stop;
        }
        t.item = bc.ncylgen;
        cylgen[t.item] = _cylgen{};
        return Step::Next;
      }
      if (!st.cylopen || bc.ncylgen < 1) return none();
      t.item = bc.ncylgen - 1;
      return Step::Next;
    case StrScope::XadLine:
    case StrScope::XldLine:
      return Step::Next;  // read by keylist
  }
  return none();
}

// GNNM2: room for the items the counts announce. Records already read are kept, should the
// counts come after them.
Step allocate(const ReadState& st) {
  if (st.atoms == 0 ? !nalinat(ahead(bc.natom, 10)) : !ialinat(std::max(bc.natommax, ahead(bc.natom, 10))))
    return Step::Stop;
  if (bc.hastfac && !(elip && st.atoms > 0 ? ialelip(bc.natommax) : nalelip(bc.natommax))) return Step::Stop;
  if (bc.hasvectors && !(atvec && st.atoms > 0 ? ialatvec(bc.natommax) : nalatvec(bc.natommax)))
    return Step::Stop;
  if (bc.nbond != 0 && !ialinbo(ahead(bc.nbond, 4))) return Step::Stop;
  if (bc.npoly != 0 && !ialinpo(ahead(bc.npoly, 4))) return Step::Stop;
  if (bc.conntab != 0) {
    int n = ahead(bc.conntab, 10);
    if (st.ibc == 0 ? !nalibc(n) : !ialibc(std::max(n, bc.ibcmax), st.ibc)) return Step::Stop;
  }
  if (bc.nxad != 0 && !ialxad(ahead(bc.nxad, 10))) return Step::Stop;
  if (bc.nxld != 0 && !ialxld(ahead(bc.nxld, 10))) return Step::Stop;
  return Step::Next;
}

// The rules of a record beyond storing its values; `got` values were converted.
Step afterstore(const StrRecord& rec, const Target& t, int got, ReadState& st) {
  const char* k = rec.key;
  if (!std::strcmp(k, "GNIN3")) {
    if (bc.backedges < 0 || bc.backedges > 2) bc.backedges = 0;
  } else if (!std::strcmp(k, "GNIN7")) {
    bc.uc3dstyle = bc.gl3daxes;
  } else if (!std::strcmp(k, "GNIN8")) {
    bc.axdashed = static_cast<int>(bc.celldashed);
  } else if (!std::strcmp(k, "GNFP7")) {
    bc.uc3drad = bc.gl3daxrad;
  } else if (!std::strcmp(k, "GNFP10")) {
    if (got < 3) wxgen.fogrear = 0.2;
  } else if (!std::strcmp(k, "SYMI")) {
    if (got < 9) bc.ptgroupno = 1;
    groupfieldsheld.number = true;  // the record needs it
  } else if (!std::strcmp(k, "GNIN6")) {
    if (got >= 3) groupfieldsheld.kind = true;
  } else if (!std::strcmp(k, "CNSPG")) {
    groupfieldsheld.numbertext = true;
  } else if (!std::strcmp(k, "HALL")) {
    groupfieldsheld.hall = true;
  } else if (!std::strcmp(k, "CPTGPI")) {
    groupfieldsheld.ptgroup = true;
  } else if (!std::strcmp(k, "CPTGPS")) {
    groupfieldsheld.schoenflies = true;
  } else if (!std::strcmp(k, "GNFP1")) {
    if (!cellkeepable()) {
      msgbox(badcellmessage);
      return Step::Stop;
    }
  } else if (!std::strcmp(k, "GNNM1")) {
    if (bc.bndoption == Boundary::inputatoms && bc.nfrag > bc.fragcap &&
        !growblock(frag, bc.fragcap, ahead(bc.nfrag, 1))) {
      msgbox("Allocation of memory for fragments failed");
      return Step::Stop;
    }
  } else if (!std::strcmp(k, "GNNM2")) {
    return allocate(st);
  } else if (!std::strcmp(k, "CAVIT")) {
    if (got < 5) bc.cavitydisp = 0;
    cav.regrid = 1;
  } else if (!std::strcmp(k, "PLYNEW")) {
    poly3dnew.fromfile = true;
  } else if (!std::strcmp(k, "NEWDRW")) {
    hasnewdrawflags = true;
  }
  switch (rec.scope) {
    case StrScope::Atom:
      if (is(rec, "ATBAS1")) {
        ++st.atoms;
        st.atomopen = true;
      }
      break;
    case StrScope::BndForm: ++st.bndforms; break;
    case StrScope::DispForm: ++st.dispforms; break;
    case StrScope::Ibc: ++st.ibc; break;
    case StrScope::SymOp: {
      // Said now, while the file is in view; the text stays for the user to mend.
      char text[SYMOPLEN + 1] = {};
      SymopText(t.item, text);
      for (char& c : text)
        if (c == ';') c = ' ';
      double rot[9], trans[3];
      if (!SgParseText(text, rot, trans))
        msgbox("Failed to parse symmetry operator number " + std::to_string(t.item + 1), "Message", MB_OK);
      ++st.symops;
      break;
    }
    case StrScope::MagLine: ++st.maglines; break;
    case StrScope::Light:
      if (is(rec, "LGT1")) {
        ++st.lights;
        st.lightopen = true;
      }
      break;
    case StrScope::AngSpec: ++bc.ninang; break;
    case StrScope::AngHidden: ++bc.nangdel; break;
    case StrScope::BondHidden: ++bc.nbondel; break;
    case StrScope::MovedLabel:
      movelist[t.item].item = -1;  // found again from the keys after the next calculation
      ++bc.nmovelist;
      break;
    case StrScope::Plane:
      planegen[t.item].npts = 0;  // the GENPL2 lines count the points
      ++bc.nplanegen;
      st.planeopen = true;
      break;
    case StrScope::PlanePoint: ++planegen[t.item].npts; break;
    case StrScope::Cylinder:
      if (is(rec, "GENCY1")) {
        ++bc.ncylgen;
        st.cylopen = true;
      }
      break;
    default: break;
  }
  return Step::Next;
}

// XAD and XLD: one to four identity keys appended to their list.
Step keylist(const std::string& line, bool deleted, ReadState& st) {
  double keys[4];
  const int got = strkeys(line, keys);
  if (got < 1) return readerror(line);
  double*& list = deleted ? bc.xad : bc.xld;
  int& cap = deleted ? bc.xadmax : bc.xldmax;
  int& count = deleted ? st.xads : st.xlds;
  for (int k = 0; k < got; ++k) {
    if (count >= cap && !(deleted ? ialxad(0) : ialxld(0))) return Step::Stop;
    list[count++] = keys[k];
  }
  return Step::Next;
}

// PDBNUM: residue number and chain letter per token ("12A"); a token without a letter is
// chain A; the first token that is no number ends the list.
void residues(const std::string& line, ReadState& st) {
  std::vector<std::string> tokens;
  std::string text(line.c_str());
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::strchr(" \t\r\n", text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !std::strchr(" \t\r\n", text[i])) ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  pdb.nresshow = 0;
  for (std::size_t k = 1; k < tokens.size(); ++k) {
    std::string tok = tokens[k];
    char chain = 'A';
    if (std::isalpha(static_cast<unsigned char>(tok.back()))) {
      chain = static_cast<char>(std::toupper(static_cast<unsigned char>(tok.back())));
      tok.pop_back();
    }
    if (tok.empty()) break;
    long n = 0;
    int used = 0;
    if (mysscanf(tok.c_str(), "%ld%n", &n, &used) != 1 || static_cast<std::size_t>(used) != tok.size() ||
        n < INT32_MIN || n > INT32_MAX)
      break;
    if (pdb.nresshow >= MAXPDBSHOW) {
      limit(st, "residues shown complete", MAXPDBSHOW);
      break;
    }
    pdb.resshow[pdb.nresshow] = static_cast<int>(n);
    pdb.chainshow[pdb.nresshow] = chain;
    ++pdb.nresshow;
  }
  st.residues = pdb.nresshow;
}

Step readrecord(const std::string& line, bool cut, ReadState& st) {
  // The older form of KAPP2 with the first three flags only; nothing writes it any more.
  if (line.compare(0, 6, "KAPPA ") == 0) {
    Cursor cur(line.c_str());
    std::string keyword;
    cur.word(keyword);
    int f[3];
    int got = 0;
    while (got < 3 && cur.integer(f[got])) ++got;
    if (got < 3) return readerror(line);
    std::copy(f, f + 3, bc.magflags);
    return Step::Next;
  }
  const StrRecord* rec = strrecord(line.c_str());
  if (!rec) return Step::Next;
  st.seen.insert(rec);
  if (rec->scope == StrScope::XadLine || rec->scope == StrScope::XldLine)
    return keylist(line, rec->scope == StrScope::XadLine, st);
  if (is(*rec, "PDBNUM")) {
    residues(line, st);
    return Step::Next;
  }

  Target t;
  if (target(*rec, st, t) == Step::Stop) return Step::Stop;
  if (t.skip) return Step::Next;
  std::vector<Value>& values = st.values;
  values.clear();
  bool nonfinite = false;
  int got = convert(*rec, t.item, t.sub, line, values, &nonfinite);
  int need = rec->needs == STRNEEDSALL ? strvalues(*rec, t.item, t.sub) : rec->needs;
  // A file that stops inside a record was cut short: its last number may be cut too
  // ("6.0" of "6.00000e+01"), so none of the record is taken and the read fails.
  if (cut && got < strvalues(*rec, t.item, t.sub)) {
    ui().log("The data file ends inside a record: " + line.substr(0, 20));
    return Step::Stop;
  }
  // A value that is no finite number is refused where its own rule refuses it (an atom's
  // coordinates, the cell); elsewhere the line is damaged, even where the value is one the
  // record may lack.
  if (nonfinite && is(*rec, "ATBAS1") && got >= 2 && got < 5) {  // after the label and type
    msgbox(badcoordinates(line));
    return Step::Stop;
  }
  if (nonfinite && is(*rec, "GNFP1")) {
    msgbox(badcellmessage);
    return Step::Stop;
  }
  if (got < need || nonfinite) {
    // A group whose first line is damaged takes none of the lines after it.
    if (is(*rec, "ATBAS1")) st.atomopen = false;
    if (is(*rec, "GENPL1")) st.planeopen = false;
    if (is(*rec, "GENCY1")) st.cylopen = false;
    return readerror(line);
  }
  store(*rec, t.item, t.sub, values, got);
  return afterstore(*rec, t, got, st);
}

// Counts of the file that its records do not bear out; the records win.
Step checkcounts(const ReadState& st) {
  struct Count {
    const char* what;
    int announced, found;
    bool applies;
  };
  const Count counts[] = {
      {"input atoms", bc.natom, st.atoms, true},
      {"input bonds", bc.nbond, st.bonds, true},
      {"input polyhedra", bc.npoly, st.polys, true},
      {"boundary forms", bc.nformbnd, st.bndformsseen, true},
      {"display forms", bc.nformdisp, st.dispformsseen, bc.dispformmode == 1},
      {"symmetry operators", bc.nsymop, st.symopsseen, true},
      {"connectivity entries", bc.conntab, st.ibc, bc.conntab > 0 || st.ibc > 0},
      {"fragments", bc.nfrag, st.frags, bc.bndoption == Boundary::inputatoms && st.frags > 0},
      {"deleted atoms", bc.nxad, st.xads, true},
      {"labels switched off", bc.nxld, st.xlds, true},
      {"lights", wxgen.nlights, st.lightsseen, true},
      // Without a PDBNUM line a count of residues has no list behind it.
      {"residues shown complete", pdb.nresshow, 0, st.residues < 0},
  };
  std::string text;
  for (const Count& c : counts)
    if (c.applies && c.announced != c.found)
      text += std::string(c.what) + ": " + std::to_string(c.announced) + " announced, " + std::to_string(c.found) +
              " read\n";
  if (text.empty()) return Step::Next;
  int answer = msgbox("Counts in the data file do not match its records:\n" + text + " - OK to continue, CANCEL to abort",
                      "", MB_OK | MB_CANCEL);
  return answer == MB_CANCEL ? Step::Stop : Step::Next;
}

void setcounts(const ReadState& st) {
  bc.natom = st.atoms;
  bc.nbond = st.bonds;
  bc.npoly = st.polys;
  bc.nformbnd = st.bndforms;
  bc.nformdisp = st.dispforms;
  bc.nsymop = st.symops;
  if (bc.conntab > 0 || st.ibc > 0) bc.conntab = st.ibc;  // a negative count is a code
  if (st.frags > 0) bc.nfrag = st.frags;
  bc.nfrag = std::max(bc.nfrag, 0);
  bc.nxad = st.xads;
  bc.nxld = st.xlds;
  wxgen.nlights = st.lights;
  bc.nsymmat = std::clamp(bc.nsymmat, 0, MAXSYMOP);
  bc.nconnrec = std::clamp(bc.nconnrec, 0, bc.nbond);
  bc.nlbloff = 0;  // no record carries that list
  pdb.nresshow = std::max(st.residues, 0);  // the list read, whatever PDBVAR announced
}

}  // namespace

int ninoutr(std::FILE* fp) {
  bc.ninang = bc.nangdel = bc.nbondel = 0;
  bc.axpos = bc.axesgenmode = bc.axoneend = bc.bocolmode = 0;
  ReadState st;
  std::string line;
  // The writer closes every file with a line of blanks: a file without it was cut short after
  // a whole record, and what it lacks cannot be told.
  bool closed = false;
  int lines = 1;  // the first line was read by the dispatch
  for (;;) {
    bool ended = true;
    bool more = readline(fp, line, ended);
    if (more) {
      ++lines;
      closed = line.find_first_not_of(" \t\r") == std::string::npos;
    }
    if (more && readrecord(line, !ended, st) == Step::Stop) return 0;
    if (std::ferror(fp)) {
      // Nothing sensible follows a read error: OK keeps what was read.
      if (readerror(line) == Step::Stop) return 0;
      break;
    }
    if (!more) break;
  }
  if (!closed) {
    msgbox("The data file ends early - line: " + std::to_string(lines));
    return 0;
  }
  for (const char* key : {"GNIN1", "GNNM1", "GNNM2"})
    if (!st.seen.count(strrecordbykey(key))) {
      msgbox(std::string("The data file has no ") + key + " record");
      return 0;
    }
  if (checkcounts(st) == Step::Stop) return 0;
  setcounts(st);
  // Fragment mode without fragment records: the whole structure is its one fragment, so
  // that the file saved next holds the fragment its count announces.
  if (bc.bndoption == Boundary::inputatoms && st.frags == 0 && !wholefragment()) return 0;

  bc.slicemode = bc.bndoption == Boundary::slice || bc.bndoption == Boundary::slicemolecules;
  if (bc.dispformmode == 0) setdcrys();
  // A flag without its array would send later code into an array that is not there.
  if (!elip) bc.hastfac = 0;
  if (!atvec) bc.hasvectors = 0;
  if (!pdbat) pdb.present = 0;
  return 1;
}

// ---- the dispatch and the completion

namespace {

enum class Layout { Current, Previous, Owin, Oldest };

struct FileRead {
  Layout layout = Layout::Current;
  double version = 0.0;  // version number of the previous layout's file
  bool uiso = false;     // old isotropic factors of type 7 were met
};

// Bytes of the values a record field points at.
std::size_t valuesize(const StrRef& r) {
  switch (r.kind) {
    case StrRef::Int: return sizeof(int);
    case StrRef::UInt: return sizeof(unsigned);
    case StrRef::Double: return sizeof(double);
    case StrRef::Char: return 1;
    case StrRef::Text: return static_cast<std::size_t>(r.stride);
    case StrRef::None: break;
  }
  return 0;
}

// Every field of the structure's own records and of the lights as a new structure has it, so
// that a record the file lacks never keeps the previous structure's value.
void newstructurefields() {
  const StrRecord* rows = strrecords();
  for (int r = 0; r < nstrrecords(); ++r) {
    const StrScope scope = rows[r].scope;
    if (scope != StrScope::Once && scope != StrScope::Light) continue;
    const int items = scope == StrScope::Light ? MAXLIGHTS : 1;
    for (int item = 0; item < items; ++item)
      for (const StrField& f : rows[r].fields) {
        if (!f.at) break;
        StrRef ref = f.at(item, 0);
        std::size_t size = valuesize(ref);
        if (!ref.p || size == 0) continue;
        if (ref.kind == StrRef::Text) {
          (void)newstructurevalue(ref.p, size);
          continue;
        }
        for (int k = 0; k < ref.n; ++k) (void)newstructurevalue(ref.slot<unsigned char>(k), size);
      }
  }
}

// The structure emptied for the read; the previous one has been set aside with its arrays.
void resetforread() {
  newstructurefields();
  hasnewdrawflags = false;
  groupfieldsheld = GroupFieldsHeld{};
  poly3dnew.fromfile = false;
  bc.bocolmode = 0;
  bc.labsymnum = 0;
  wxgen.rescale = 1.0;
  bc.hasvib = 0;
  bc.tfacton = 0;
  pdb.present = 0;
  bc.polincomp = 0;
  bc.polligrad = 0.2;
  bc.ligandsph = 0;
  bc.npoly = 0;
  mlabel = _mlabel{};
  // The generated structure went with the previous one.
  bc.nucatoms = bc.ngnatom = bc.ngnbond = bc.ngnang = bc.ngnpoly = bc.npolyat = bc.npolycor = bc.nsort = 0;
  newcrys();
  bc.edgemode = 0;
  bc.ucshow = 0;
  bc.filever = 0;  // only a number read from this file counts
}

bool regularfile(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool fragmentmode() { return bc.bndoption == Boundary::inputatoms; }

void poly3dfromstyle() {
  _poly3dnew& p = poly3dnew;
  p.edgecolsrc = 1;
  p.faces = p.edges = p.bonds = p.material = 0;
  p.edgeradius = p.bondradius = bc.ortbondrad;
  int lines = bc.gl3dopt == 0 ? 1 : 2;  // lines, else cylinders
  switch (bc.gl3dstyle) {
    case 1: p.faces = 1, p.edges = lines; break;
    case 2: p.faces = 1, p.edges = lines, p.bonds = lines; break;
    case 3: p.faces = 2; break;
    case 4: p.faces = 2, p.bonds = lines; break;
    default: break;
  }
}

// The drawing modes from the display code of files without a NEWDRW record.
void drawmodesfromview() {
  int stereo3d = wxgen.stereo ? DrawMode::glpair : DrawMode::glsingle;
  switch (bc.modesview) {
    case 0: bc.dispmode = ModelMode::standard, wxgen.drawmode = DrawMode::single2d; break;
    case 1:
    case 4: bc.dispmode = ModelMode::standard, wxgen.drawmode = DrawMode::pair2d; break;
    case 2:
      bc.dispmode = ModelMode::ellipsoids, wxgen.drawmode = bc.stripeson ? DrawMode::glpair : DrawMode::pair2d;
      break;
    case 3:
      switch (bc.cavitydisp) {
        case 0:
        case 2: bc.dispmode = ModelMode::standard, wxgen.drawmode = stereo3d; break;
        case 1: bc.dispmode = ModelMode::cavities, wxgen.drawmode = stereo3d; break;
        case 3: bc.dispmode = ModelMode::protein, wxgen.drawmode = stereo3d; break;
        default: break;
      }
      break;
    default: break;
  }
}

void complete(const FileRead& r) {
  bool older = r.layout != Layout::Current;
  // Connectivity records are bonds at the start of the list: never more than the list holds.
  bc.nconnrec = std::clamp(bc.nconnrec, 0, bc.nbond);
  // The light table holds MAXLIGHTS, whatever count an older file gave.
  wxgen.nlights = std::clamp(wxgen.nlights, 0, MAXLIGHTS);
  (void)mainfragmentinverse();
  if (!poly3dnew.fromfile) poly3dfromstyle();
  if (!hasnewdrawflags) drawmodesfromview();
  wxgen.stereo =
      wxgen.drawmode == DrawMode::pair2d || wxgen.drawmode == DrawMode::glpair || wxgen.drawmode == DrawMode::glquad;
  if (bc.hasvib) {
    // Only a regular file is read as the modes file (not a device or a pipe).
    if (wxgen.mdfile[0] && !regularfile(wxgen.mdfile))
      msgbox(std::string(".mds file open failed - \n") + wxgen.mdfile);
    else
      openmodesfile();
  }
  if (bc.calcout > 2) bc.calcout = 0;
  if (fragmentmode() && !bc.tfacton && bc.modesview == 2) bc.modesview = 0;
  for (_letter* let : {&atmlet, &bndlet, &maglet, &axilet, &anglet, &wxgen.titlelet}) convertlet(*let, 0);
  if (r.uiso && bc.hastfac && elip &&
      askyesno("This file has some isotropic temperature factors with ORTEP type 7 - if these were imported as "
               "Uiso, they may be incorrect - do you want to convert to Biso?",
               "") == MB_YES) {
    int n = std::min(bc.natom, bc.natommax);
    for (int i = 0; i < n; ++i)
      if (elip[i].tftype == TfType::sphere) {
        elip[i].coef[0] *= 78.956835;  // 8 pi squared
        elip[i].tftype = TfType::biso;
      }
  }
  bc.keepsymmat = 0;
  bc.nmolfound = 0;
  std::memcpy(bc.illumcopy, bc.illumvec, sizeof bc.illumcopy);
  if (bc.axtype == AxesType::monoclinic) monoclinicaxis();
  if (wxgen.dashlen == 0) wxgen.dashlen = 0.2;
  if (wxgen.dashratio == 0) wxgen.dashratio = 0.45;
  bc.plotscale = wxgen.dashlen * wxgen.ppunits;
  wxgen.devdash = wxgen.dashlen * wxgen.scaledpi;
  wxgen.scrdash = wxgen.dashlen * 64;
  for (double* scale : {&wxgen.fixscrscale, &wxgen.fixprscale, &wxgen.fixpenscale})
    if (*scale == 0) *scale = 0.5;
  // An arrow head of no length, or one pointing back into its vector, takes the default.
  if (!(bc.vecarrlen > 0)) bc.vecarrlen = 2.2;
  setcone();  // the arrow proportions of the file
  // The ellipsoid scale within the range its dialog allows (a number that is none gives 0.7).
  bc.ellscal = bc.ellscal > 20 ? 20 : bc.ellscal >= 0.7 ? bc.ellscal : 0.7;
  if (older && fragmentmode() && r.version < 4.8499) bc.polincomp = 2;
  if ((r.layout == Layout::Owin || r.layout == Layout::Oldest) && fragmentmode() && bc.filever <= 4)
    (void)wholefragment();  // without memory the file's fragments stay
  settlesymopt();
  if (bc.bndoption == Boundary::unitcell && bc.ucellsubopt == 4) bc.bnddist = infm[1][0].dist;
  if (older && r.version < 4.09 && bc.symopt == SymOption::custom && bc.bndoption == Boundary::slice && bc.sliceabs)
    msgbox("This is an old file with Custom symmetry and the Slice boundary option using systematic absences. You "
           "will need to correct the slice thickness manually for reduced d-spacings, or change the symmetry option "
           "to Space Group from Table.");
}

bool inbc(const void* p) {
  auto* b = reinterpret_cast<const unsigned char*>(&bc);
  auto* q = static_cast<const unsigned char*>(p);
  return q >= b && q < b + sizeof bc;
}

// What a read sets outside bc besides what the set-aside keeps anyway: the fields of every
// row of the layout that belongs to the structure as a whole, and the reader's own flag.
const std::vector<ModelBytes>& readvalues() {
  static const std::vector<ModelBytes> values = [] {
    std::vector<ModelBytes> v{modelbytes(hasnewdrawflags)};
    const StrRecord* rows = strrecords();
    for (int r = 0; r < nstrrecords(); ++r) {
      if (rows[r].scope != StrScope::Once) continue;
      for (const StrField& f : rows[r].fields) {
        if (!f.at) break;
        StrRef ref = f.at(0, 0);
        std::size_t size = valuesize(ref);
        if (!ref.p || size == 0 || inbc(ref.p)) continue;
        for (int k = 0; k < ref.n; ++k) v.push_back({ref.slot<unsigned char>(k), size});
      }
    }
    return v;
  }();
  return values;
}

bool readlayout(std::FILE* fp, FileRead& r) {
  std::string first;
  if (!readline(fp, first)) return false;  // an empty file
  int error = 0;
  if (first.compare(0, 7, "ORUNIV2") == 0) {
    r.layout = Layout::Current;
    return ninoutr(fp) == 1;
  }
  if (first.compare(0, 6, "ORUNIV") == 0) {
    r.layout = Layout::Previous;
    zinoutr(fp, error, r.version, r.uiso);
    return error == 0;
  }
  // The two other layouts begin with the title: after "OWIN", or the whole first line.
  auto settitle = [&first](std::size_t from) {
    std::string t = first.size() > from ? first.substr(from, 79) : std::string();
    t.resize(strnlen(t.c_str(), t.size()));
    std::memset(wxgen.title, 0, sizeof wxgen.title);
    std::memcpy(wxgen.title, t.data(), t.size());
  };
  if (first.compare(0, 4, "OWIN") == 0) {
    r.layout = Layout::Owin;
    settitle(4);
    finoutowin(fp, error, r.uiso);
    return error == 0;
  }
  r.layout = Layout::Oldest;
  settitle(0);
  finoutold(fp, error);
  return error == 0;
}

}  // namespace

bool cellreadable(const double abc[3], const double ang[3]) {
  // The writer never writes a zero edge or angle: such a cell is no cell either.
  for (int i = 0; i < 3; ++i)
    if (abc[i] == 0.0 || ang[i] == 0.0) return false;
  return cellusable(abc, ang);
}

bool cellkeepable() {
  double abc[3], ang[3];
  for (int i = 0; i < 3; ++i) {
    abc[i] = asfilekeeps(bc.cellabc[i]);
    ang[i] = asfilekeeps(bc.cellang[i]);
  }
  return cellreadable(abc, ang);
}

void monoclinicaxis() {
  // The angles as the file keeps them, so that a cell saved and read again gives the same axis.
  const double alpha = asfilekeeps(bc.cellang[0]), beta = asfilekeeps(bc.cellang[1]),
               gamma = asfilekeeps(bc.cellang[2]);
  int differ = 0, axis = 0;
  if (alpha != 90.0) axis = 1, ++differ;
  if (gamma != 90.0) axis = 2, ++differ;
  if (beta != 90.0) axis = 0, ++differ;
  if (differ > 1) {
    msgbox("Axial angles not consistent with monoclinic symmetry");
    axis = 0;
  }
  bc.monoaxis = axis;
}

std::string folderof(const char* path) {
  std::string folder = directorypart(Paths::absolute(path ? path : ""));
  return folder.empty() ? Paths::launchDir() : folder;
}

void besidefile(char* name, std::size_t size, const std::string& folder) {
  if (!name[0] || name[0] == '/') return;
  std::string full = (folder == "/" ? "" : folder) + "/" + name;
  // A folder too long for the field leaves the name as the file gives it.
  static_cast<void>(copyiffits(name, size, full));
}

bool mainfragmentinverse() {
  if (!fragmentmode() || !frag || bc.fragcap < 1 || bc.nfrag < 1) return false;
  // The inverse of the matrix as the file keeps it (its written digits), so that a file
  // saved again and reopened gives the same inverse, not one that drifts in the last digit.
  double kept[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) kept[i][j] = asfilekeeps(frag[0].xxm[i][j]);
  double det = 0;
  determ(kept, det);
  if (det == 0) return false;
  std::memcpy(frag[0].xxmi, kept, sizeof frag[0].xxmi);
  invertmx(frag[0].xxmi);
  for (auto& row : frag[0].xxmi)
    for (double& v : row) v += 0.0;  // no "-0.00000e+00" in the next file
  return true;
}

void finoutr(std::FILE* fp, const char* path, int& error) {
  error = 1;
  bc.rdunit = 4;
  // Memory that runs out while reading is a file that cannot be read: the structure stays.
  std::unique_ptr<StructureModel> previous, read;
  try {
    previous = StructureModel::detach(readvalues());
  } catch (const std::bad_alloc&) {
    msgbox("Error in reading data file");
    return;
  }
  FileRead r;
  bool ok = false;
  try {
    resetforread();
    ok = readlayout(fp, r);
    // The older layouts have no record of their own for the cell, and read reals that the
    // current layout's records do not take (nan, inf): what the file saved next would not read
    // again is refused here, for every layout, as the current layout's reader refuses it.
    if (ok && !cellkeepable()) {
      msgbox(badcellmessage);
      ok = false;
    }
    if (ok) {
      const std::string bad = nonfinitevalues();
      if (!bad.empty()) {
        msgbox(bad);
        ok = false;
      }
    }
    if (ok) {
      // What the layout has no place for, or the file no record, comes from the group it names.
      fieldsofnamedgroup(groupfieldsheld);
      read = StructureModel::detach(readvalues());
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) {
    freemodelarrays();
    previous->putback();
    msgbox("Error in reading data file");
    return;
  }
  replacemodel(*previous, *read);
  error = 0;

  setstrorigin(r.layout == Layout::Current ? StrOrigin::Current : StrOrigin::Older);
  try {
    std::string folder = folderof(path);
    besidefile(bc.cartsymfile, folder);
    besidefile(wxgen.mdfile, folder);
    besidefile(wxgen.soundfile, folder);
    complete(r);
  } catch (const std::bad_alloc&) {
    // Only a message could not be made: the structure is read.
  }
}

void finoutr(const char* path, int& error) {
  std::string why = "no file name";
  std::FILE* fp = path && *path ? openregular(path, &why) : nullptr;
  if (!fp) {
    msgbox("File open for read failed");
    ui().log(std::string(path ? path : "") + ": " + why);
    error = 1;
    return;
  }
  finoutr(fp, path, error);
  std::fclose(fp);
}
