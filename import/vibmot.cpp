// Motion files of the vibration program.
#include "import/vibmot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/lineio.h"
#include "core/matrix.h"
#include "core/pathutil.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/scan.h"
#include "core/settingrecords.h"
#include "core/textutil.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/viewutil.h"
#include "import/elements.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/imprecords.h"
#include "import/impsession.h"
#include "import/inplace.h"
#include "import/mdswriter.h"
#include "symmetry/groupfields.h"

namespace {

constexpr int MAXMAP = static_cast<int>(sizeof bc.mdatmap / sizeof bc.mdatmap[0]);
constexpr std::size_t LABELLEN = 6;  // characters of a label the file gives

bool isblank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The free-format part of the file: blank-separated items across line ends. An item that is
// not the number asked for is still used up, so that one bad item does not shift the rest.
class Items {
 public:
  Items(std::FILE* fp, int lines) : fp_(fp), lineno_(lines) {}

  bool word(std::string& w) {
    for (;;) {
      while (pos_ < line_.size() && isblank(line_[pos_])) ++pos_;
      if (pos_ < line_.size()) break;
      if (!readline(fp_, line_)) {
        line_.clear();
        pos_ = 0;
        return false;
      }
      pos_ = 0;
      ++lineno_;
    }
    std::size_t end = pos_;
    while (end < line_.size() && !isblank(line_[end])) ++end;
    w.assign(line_, pos_, end - pos_);
    pos_ = end;
    return true;
  }
  bool integer(int& v) {
    if (!word(w_)) return false;
    int got = 0, used = 0;
    if (mysscanf(w_.c_str(), "%d%n", &got, &used) != 1 || static_cast<std::size_t>(used) != w_.size()) return false;
    v = got;
    return true;
  }
  bool number(double& v) {
    if (!word(w_)) return false;
    double got = 0;
    if (scandouble(w_.c_str(), got) != w_.size() || !std::isfinite(got)) return false;
    v = got;
    return true;
  }
  bool numbers(double* v, int n) {
    for (int k = 0; k < n; ++k)
      if (!number(v[k])) return false;
    return true;
  }
  // Reads past n items; stops at the end of the file.
  void skip(long long n) {
    for (long long k = 0; k < n && word(w_); ++k) {
    }
  }
  int unusedint() {
    int v = 0;
    (void)integer(v);
    return v;
  }
  // Bytes not yet read, the rest of the current line included.
  long long left() const {
    const long at = std::ftell(fp_);
    if (at < 0 || std::fseek(fp_, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(fp_);
    (void)std::fseek(fp_, at, SEEK_SET);
    return std::max(0L, end - at) + static_cast<long long>(line_.size() - pos_);
  }
  int line() const { return lineno_; }

 private:
  std::FILE* fp_;
  std::string line_, w_;
  std::size_t pos_ = 0;
  int lineno_;
};

// The records an input bond of the file starts from: the first input bond of the structure
// loaded before, else the default bond.
_inbo bondtemplate() {
  if (bc.nbond > 0 && inbo) return inbo[0];
  _inbo b{};
  b.radius = bc.defbond[0];
  b.dmin = bc.defbond[1];
  b.dmax = bc.defbond[2];
  b.linewidth = bc.defbond[3];
  b.rimpat = bc.defbondi[0];
  b.fillpat = bc.defbondi[1];
  b.pen = bc.defbondi[2];
  b.dashed = bc.defbondi[3];
  b.intermol = bc.defbondi[4];
  b.rimcol = static_cast<unsigned>(bc.defbondi[5]);
  b.fillcol = static_cast<unsigned>(bc.defbondi[6]);
  return b;
}

class MotionFile {
 public:
  explicit MotionFile(bool full) : full_(full) {}
  // The result of qvibmot once the file is open.
  int read();

 private:
  bool molecule() const { return bc.vibimpmode == 0; }
  int fail(int line) {
    msgbox(numbered("Error reading .MOT file - line %d", line));
    return 0;
  }
  int opening();
  bool cellpart();
  int counts();
  void unused();
  bool atoms();
  bool bonds();
  void modes();
  void finishfull();

  bool full_;
  bool declined_ = false;
  bool extended_ = false;
  bool tables_ = false;
  int lines_ = 0;
  std::optional<Items> items_;
  int np_ = 0, ns_ = 0, nb_ = 0;
  double matrix_[3][3] = {};
  _inbo template_{};
  bool modesok_ = false;
};

// The header lines and the title: 0, or the line number the read-error message gives.
int MotionFile::opening() {
  std::string line;
  if (!readline(limpfile, line)) return 1;
  int lines = 1;
  if (strnicmp(line.c_str(), "QUAHDR", 6) == 0) {
    extended_ = true;
    const bool extra = line.size() > 6 && line[6] == '1';
    if (!readline(limpfile, line)) return 1;
    ++lines;
    if (extra) {
      if (!readline(limpfile, line)) return 2;
      ++lines;
    }
  }
  if (!readline(limpfile, line)) return 2;
  lines_ = lines + 1;
  if (full_) storetext(wxgen.title, std::string_view(line).substr(0, 79));
  return 0;
}

// The lattice letter and the cell, then the nine numbers of the cell displacements.
bool MotionFile::cellpart() {
  Items& in = *items_;
  if (extended_) {
    std::string letter;
    double cell[6];
    if (!in.word(letter) || !in.numbers(cell, 6)) return false;
    bc.mdlatletter = letter[0];
    for (int k = 0; k < 3; ++k) {
      bc.cellabc[k] = cell[k];
      bc.cellang[k] = cell[k + 3];
    }
    if (full_) bc.mdlattice = setlat(letter[0]);
    double rows[3][3] = {};
    for (auto& row : rows)
      for (double& v : row) (void)in.number(v);
    if (molecule()) {
      bc.celldisp[0] = bc.celldisp[1] = bc.celldisp[2] = 0.0;
      if (full_)
        for (int i = 0; i < 3; ++i) bc.celldisp[i] = -0.5 * (rows[i][0] + rows[i][1] + rows[i][2]);
    }
  }
  return true;
}

// The counts line: -1 when it does not read, 0 after a message of its own, 1 read.
int MotionFile::counts() {
  Items& in = *items_;
  int c[9];
  for (int& v : c)
    if (!in.integer(v)) return -1;
  np_ = c[0];
  ns_ = c[1];
  nb_ = c[2];
  const int nmode = c[3];
  // Every atom record holds at least five items of two bytes with their separators.
  if (np_ < 0 || ns_ < 0 || nb_ < 0 || nmode < 0 || (static_cast<long long>(np_) + ns_) * 10 > in.left()) return -1;
  if (ns_ > MAXMAP) {
    msgbox(numbered("Limit reached for secondary atoms: %d", MAXMAP));
    return 0;
  }
  bc.mdnmode = nmode;
  if (full_) {
    bc.mdnatom = np_;
    bc.mdnmap = molecule() ? ns_ : 0;
    bc.natom = bc.mdnatom + bc.mdnmap;
    if (bc.natom < 1) return refuseimport("No atoms found in import file") ? 1 : 0;
    bc.hasvectors = 1;
    if (!nalinat(bc.natom + 10) || !nalatvec(bc.natom + 10)) return 0;
  } else if ((molecule() ? np_ + ns_ : np_) != bc.natom) {
    msgbox("Current no. of atoms and input no. of atoms do not match");
  }
  return 1;
}

// Values the program has no use for, then the translation flags, the matrix and the map.
void MotionFile::unused() {
  Items& in = *items_;
  double scale[2] = {0, 0};
  (void)in.number(scale[0]);
  (void)in.number(scale[1]);
  if (full_) vect.scale = scale[1];
  in.skip(bc.mdnmode);
  for (int list = 0; list < 3; ++list) {
    int k = 0;
    if (in.integer(k) && k > 0) in.skip(k);
  }
  in.skip(12);
  int flags[3];
  for (int& f : flags) f = in.unusedint();
  if (!molecule()) {
    if (flags[0] != 0 && flags[1] != 0 && flags[2] != 0) {
      msgbox("The structure has no translations - it will be treated as a molecule");
      bc.vibimpmode = 0;
    } else {
      for (int k = 0; k < 3; ++k) bc.transoff[k] = flags[k];
    }
  }
  for (auto& row : matrix_)
    for (double& v : row) (void)in.number(v);
  if (full_) {
    std::memcpy(bc.xtocart, matrix_, sizeof matrix_);
    double det = 0;
    determ(bc.xtocart, det);
    if (det != 0.0)
      minv(bc.xtocart, bc.carttox, det);
    else
      rdiag(bc.carttox);
  }
  for (int k = 0; k < ns_; ++k) {
    const int primary = in.unusedint();
    if (full_) bc.mdatmap[k] = primary;
  }
}

// The atom records; a record that does not read ends the import.
bool MotionFile::atoms() {
  Items& in = *items_;
  std::string label;
  for (int i = 0; i < np_ + ns_; ++i) {
    int number = 0, type = 0;
    double xyz[3];
    if (!in.integer(number) || !in.integer(type) || !in.numbers(xyz, 3) || (extended_ && !in.word(label))) return false;
    if (!full_ || i >= bc.natom) continue;
    _inat& a = inat[i];
    a = _inat{};
    a.hachspace = 0.1;
    a.type = type % 100;
    for (int k = 0; k < 3; ++k) a.xyz[k] = xyz[k];
    if (!extended_) label = std::to_string(a.type);
    storetext(a.label, std::string_view(label).substr(0, LABELLEN));
    const int kept = a.type;
    setdeflt(i + 1, tables_);
    a.type = kept;
    if (bc.vibradmode == 0) a.radius = bc.vibconstrad;
    a.linewidth = 0.0;
    a.shubnikov = 0;
  }
  return true;
}

// The bond records: one input bond per pair of types, long enough for the longest pair.
bool MotionFile::bonds() {
  Items& in = *items_;
  if (full_) bc.nbond = 0;
  const Mat33 m = Mat33::from(matrix_);
  for (int r = 0; r < nb_; ++r) {
    int v[5];
    for (int& x : v)
      if (!in.integer(x)) return false;
    const int a1 = v[2], a2 = v[4];
    if (!full_ || a1 < 1 || a1 > bc.natom || a2 < 1 || a2 > bc.natom) continue;
    Vec3 p = Vec3::from(inat[a1 - 1].xyz), q = Vec3::from(inat[a2 - 1].xyz);
    if (extended_) {
      p = m * p;
      q = m * q;
    }
    const double d = norm(p - q);
    const int t1 = inat[a1 - 1].type, t2 = inat[a2 - 1].type;
    bool found = false;
    for (int b = 0; b < bc.nbond && !found; ++b) {
      _inbo& bond = inbo[b];
      if ((bond.type1 == t1 && bond.type2 == t2) || (bond.type1 == t2 && bond.type2 == t1)) {
        found = true;
        if (d > bond.dmax) bond.dmax = d;
      }
    }
    if (found) continue;
    if (bc.nbond + 1 >= bc.nbondmax && !ialinbo(0)) return false;
    _inbo& bond = inbo[bc.nbond++];
    bond = template_;
    bond.type1 = t1;
    bond.type2 = t2;
    bond.dmax = d + 0.2;
  }
  return true;
}

// The modes into the binary modes file; the first one's motions become the atom vectors.
void MotionFile::modes() {
  Items& in = *items_;
  MdsWriter out;
  // Every mode line holds seven items of two bytes at least: no room for more modes than that.
  const int capacity = static_cast<int>(std::min<long long>(bc.mdnmode, in.left() / 14 + 1));
  if (!out.create(addext(wxgen.impfile, ".mds"), capacity)) {
    // The user keeps the file there: the import ends, the modes in use stay open.
    declined_ = out.declined();
    if (declined_) return;
    closemodesfile();
    bc.mdnmode = 0;
    return;
  }
  auto* records = static_cast<_mode*>(std::calloc(static_cast<std::size_t>(capacity) + 1, sizeof(_mode)));
  if (!records) {
    out.abandon();
    msgbox(".mds file open failed");
    return;
  }
  std::free(mode);
  mode = records;

  const int natom = std::max(bc.mdnatom, 0);
  std::vector<double> first;
  int complete = 0;
  for (int m = 0; m < capacity; ++m) {
    _mode& md = mode[m];
    md = _mode{};
    std::string species;
    double values[4];
    int k = 0;
    // The mode line: a number, the species, a number, frequency, IR, Raman, depolarisation.
    bool whole = in.integer(k) && in.word(species) && in.integer(k) && in.numbers(values, 4);
    if (whole) {
      storetext(md.species, species);
      md.freq = values[0];
      md.ir = values[1];
      md.raman = values[2];
      md.depol = values[3];
      if (!out.beginmode(md)) return;
    }
    for (int i = 0; i < natom && whole; ++i) {
      double v[4];
      whole = in.numbers(v, 3) && (!extended_ || in.number(v[3]));
      if (!whole) break;
      if (!extended_) v[3] = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      if (!out.vector(v[0], v[1], v[2], v[3])) return;
      if (m == 0) first.insert(first.end(), v, v + 4);
    }
    // A number that is no number ends the modes at the last complete one.
    if (!whole) {
      msgbox(numbered("Error reading mode %d", m + 1));
      break;
    }
    ++complete;
  }
  if (!out.finish(complete)) return;
  modesok_ = true;
  if (complete == 0 || !atvec || !bc.hasvectors) return;
  for (int i = 0; i < natom && i < bc.natom && i < bc.natommax; ++i) {
    inat[i].shubnikov = 1;
    for (int k = 0; k < 3; ++k) atvec[i].comp[k] = first[4 * i + k];
    atvec[i].length = first[4 * i + 3];
  }
  if (!molecule()) return;
  for (int k = 0; k < bc.mdnmap && k < MAXMAP; ++k) {
    const int target = bc.mdnatom + k, primary = bc.mdatmap[k];
    if (primary < 1 || primary > bc.natom || target >= bc.natom || target >= bc.natommax) continue;
    atvec[target] = atvec[primary - 1];
    inat[target].shubnikov = inat[primary - 1].shubnikov;
  }
}

void MotionFile::finishfull() {
  bc.mdmode = 1;
  bc.hasvib = 1;
  bc.primdisp = 1;
  makep1();
  bc.symopt = SymOption::nosymmetry;
  moleculereset();  // in crystal mode too: the cell's boundary forms come from setfopt below
  bc.axtype = AxesType::triclinic;
  if (molecule()) {
    bc.primcell = 1;
    bc.ptgsym = 1;
    bc.bndoption = Boundary::molecule;
    bc.transoff[0] = bc.transoff[1] = bc.transoff[2] = 1;
  } else {
    bc.primcell = 0;
    bc.symopt = SymOption::custom;
    bc.ptgsym = 0;
    bc.bndoption = Boundary::unitcell;
    bc.transoff[0] = bc.transoff[1] = bc.transoff[2] = 0;
    bc.facesymbnd = 2;
    if (bc.mdlattice == 0) bc.mdlattice = Lattice::primitive;
    bc.lattice = bc.mdlattice;
    setfopt(1);
  }
}

int MotionFile::read() {
  template_ = bondtemplate();
  if (full_) initimport(0);
  storetext(bc.mdtitle, std::string_view(wxgen.impfile, strnlen(wxgen.impfile, sizeof wxgen.impfile)).substr(0, 79));
  tables_ = readelem();
  if (!tables_ &&
      msgbox("Error in file ELEMENTS - standard defaults will be used", "", MB_OK | MB_CANCEL) == MB_CANCEL)
    return 0;
  if (const int line = opening()) return fail(line);
  items_.emplace(limpfile, lines_);
  if (!cellpart()) return fail(3);
  const int c = counts();
  if (c < 0) return fail(5);
  if (c == 0) return 0;
  unused();
  if (!atoms() || !bonds()) return fail(items_->line());
  modes();
  if (declined_) return 0;
  if (!full_) return 1;
  if (modesok_) finishfull();
  commitimport();
  return 1;
}

}  // namespace

VibOptions loadimpvib() {
  VibOptions o;
  o.readdflt = bc.readdflt != 0;
  o.constrad = bc.vibconstrad;
  o.radmode = bc.vibradmode;
  o.second = bc.vibsecond;
  o.impmode = bc.vibimpmode;
  return o;
}

void storeimpvib(const VibOptions& o) {
  bc.readdflt = o.readdflt ? 1 : 0;
  bc.vibconstrad = o.constrad;
  bc.vibradmode = o.radmode;
  bc.vibsecond = o.second;
  bc.vibimpmode = o.impmode;
  if (o.impmode == 1) bc.vibsecond = 0;
}

int qvibmot(int noask, bool full) {
  setimpno(IMPMOTION);
  if (!noask) {
    if (full) {
      if (uihooks().impvib() != 1) return 0;
    } else if (msgbox("Read a .MOT file to get atomic motions only?", "", MB_OK | MB_CANCEL) == MB_CANCEL) {
      return 0;
    }
    if (!getimpname(1)) return 0;
  }
  if (!limpfile) return 0;
  std::optional<InPlaceSnapshot> before;
  if (!full) before.emplace();
  MotionFile file(full);
  const int result = file.read();
  closeimpfile();
  if (result == 0 && before) before->restore();
  return result;
}

bool qvibimport(int noask) { return qvibmot(noask, true) == 1; }
