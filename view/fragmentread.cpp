// Reading a structure file as further fragments: the set-aside of the structure while the
// file is read, the two layouts, and the merge.
#include "view/fragmentread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/commandchanges.h"
#include "core/lineio.h"
#include "core/matrix.h"
#include "core/modelswap.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "core/viewdata.h"
#include "strfile/layout.h"
#include "strfile/oldrecords.h"
#include "strfile/orunivrows.h"
#include "strfile/recordread.h"
#include "view/fragments.h"

namespace {

// Room reserved ahead from a count the file declares: more is added as the records come, so
// that a damaged count cannot ask for more memory than the file's records need.
constexpr int AHEADMAX = 1 << 16;
int ahead(int declared, int extra) { return std::clamp(declared, 0, AHEADMAX) + extra; }

constexpr const char* notgenerated = "Structure must be 'Input=generated'";
constexpr const char* nofragmentroom = "Allocation of memory for fragments failed";
constexpr const char* noatomroom = "Allocation of memory for input atoms failed";
constexpr const char* nobondroom = "Too many total input bonds: new ones will be ignored";
constexpr const char* nopolyroom = "Too many total input polyhedra: new ones will be ignored";
constexpr const char* incompatible =
    "Connectivity (bond) data in new file are incompatible with standard bond definitions in main file- "
    "connectivity data will be ignored";

// ---- what the structure in memory decides about the reading

struct Main {
  int natom = 0;
  bool hastfac = false, hasvectors = false, pdb = false;
  int conntab = 0;
};

Main mainstructure() {
  Main m;
  m.natom = std::max(bc.natom, 0);
  m.hastfac = bc.hastfac != 0;
  m.hasvectors = bc.hasvectors != 0;
  m.pdb = pdb.present != 0;
  m.conntab = bc.conntab;
  return m;
}

// Messages of the reading, shown once the structure is back in place: nothing may look at the
// emptied model meanwhile (a window that paints under a message box would).
class Notices {
 public:
  void add(std::string text) { texts_.push_back(std::move(text)); }
  void show() {
    for (const std::string& t : texts_) msgbox(t, "Message");
    texts_.clear();
  }

 private:
  std::vector<std::string> texts_;
};

// ---- what the file gives, in blocks of its own until the merge

template <class T>
struct Block {
  T* p = nullptr;
  int n = 0;  // records held
  Block() = default;
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block() { freeblock(p); }
  void take(T*& global) {
    freeblock(p);
    p = global;
    global = nullptr;
  }
};

struct FileRecords {
  Block<_inat> atoms;  // n: atoms read
  Block<_elip> elips;
  Block<_atvec> vectors;
  Block<_pdbat> pdbs;
  Block<_inbo> bonds;
  Block<_inpo> polys;
  Block<_ibc> ibc;
  Block<double> xad, xld;  // atom numbers of the file: in Input=generated mode they are the keys
  Block<_frag> frags;
  bool copybonds = false, copypolys = false;
  bool conn = true;        // the connectivity entries are taken
  bool clearconn = false;  // the structure's connectivity code becomes 0
};

// The structure set aside while the file is read into the emptied model; closing takes the
// blocks read and puts the structure back, as does leaving the scope on any other way.
class ReadWindow {
 public:
  ReadWindow(std::span<const ModelBytes> extra, const Main& m) : saved_(StructureModel::detach(extra)) {
    bc.natom = bc.nbond = bc.npoly = bc.nfrag = bc.nxad = bc.nxld = bc.conntab = 0;
    bc.nucatoms = bc.ngnatom = bc.ngnbond = bc.ngnang = bc.ngnpoly = bc.npolyat = bc.npolycor = bc.nsort = 0;
    // The parallel records of the new atoms that the structure keeps.
    bc.hastfac = m.hastfac;
    bc.hasvectors = m.hasvectors;
    pdb.present = m.pdb;
  }
  ~ReadWindow() {
    if (!saved_) return;
    freemodelarrays();
    saved_->putback();
  }
  ReadWindow(const ReadWindow&) = delete;
  ReadWindow& operator=(const ReadWindow&) = delete;

  void close(FileRecords& r) {
    r.atoms.take(inat);
    r.elips.take(elip);
    r.vectors.take(atvec);
    r.pdbs.take(pdbat);
    r.bonds.take(inbo);
    r.polys.take(inpo);
    r.ibc.take(bc.ibctab);
    r.xad.take(bc.xad);
    r.xld.take(bc.xld);
    r.frags.take(frag);
    freemodelarrays();
    saved_->putback();
    saved_.reset();
  }

 private:
  std::unique_ptr<StructureModel> saved_;
};

// Room in the emptied model for record k (from 0) of a list; false after the allocator's
// message. The storage behind the capacities grows geometrically.
bool atomroom(int k) { return k + 1 < bc.natommax || ialinat(std::max(k + 2, bc.natommax + 20)) == 1; }
bool bondroom(int k) { return k < bc.nbondmax || ialinbo(std::max(k + 1, bc.nbondmax + 4)) == 1; }
bool polyroom(int k) { return k < bc.npolymax || ialinpo(std::max(k + 1, bc.npolymax + 4)) == 1; }
bool ibcroom(int k) { return k < bc.ibcmax || ialibc(std::max(k + 1, bc.ibcmax + 20), k) == 1; }
bool fragroom(int k) { return k < bc.fragcap || growblock(frag, bc.fragcap, std::max(k + 1, 2 * bc.fragcap)); }
bool coderoom(bool hidden, int k) {
  if (hidden) return k < bc.xadmax || ialxad(0) == 1;
  return k < bc.xldmax || ialxld(0) == 1;
}

// A new atom's records start cleared.
void clearatom(int k) {
  inat[k] = _inat{};
  if (elip) elip[k] = _elip{};
  if (atvec) atvec[k] = _atvec{};
  if (pdbat) pdbat[k] = _pdbat{};
}

enum class Outcome { Read, Failed, ReadError, NotGenerated };

// ---- the current layout

enum class Take : unsigned char {
  Options, Counts, MoreCounts, Atom, AtomMore, Eigen, Vector, Pdb, Bond, BondMore, Poly, PolyMore, Ibc,
  Fragment, FragmentMore, Hidden, LabelOff,
};

struct TakenRow {
  const char* key;
  Take take;
};

// The records that fragment reading takes; every other record of the file is passed over,
// the title and the version among them.
const TakenRow takenrows[] = {
    {"GNIN1", Take::Options},        {"GNNM1", Take::Counts},          {"GNNM2", Take::MoreCounts},
    {"ATBAS1", Take::Atom},          {"ATBAS2", Take::AtomMore},       {"ATEIG1", Take::Eigen},
    {"ATEIG2", Take::Eigen},   {"ATVEC", Take::Vector},          {"ATPDB", Take::Pdb},
    {"BOBAS1", Take::Bond},          {"BOBAS2", Take::BondMore},       {"POBAS1", Take::Poly},
    {"POBAS2", Take::PolyMore},      {"IBC", Take::Ibc},               {"FRTIT", Take::Fragment},
    {"FRBAS", Take::FragmentMore},   {"XXM1", Take::FragmentMore},     {"XXM2", Take::FragmentMore},
    {"XXMI1", Take::FragmentMore},   {"XXMI2", Take::FragmentMore},    {"XRAC1", Take::FragmentMore},
    {"XRAC2", Take::FragmentMore},   {"VECC", Take::FragmentMore},     {"VECS", Take::FragmentMore},
    {"XAD", Take::Hidden},           {"XLD", Take::LabelOff},
};

struct TakenRecord {
  const StrRecord* rec;
  Take take;
};

const std::vector<TakenRecord>& takenrecords() {
  static const std::vector<TakenRecord> rows = [] {
    std::vector<TakenRecord> v;
    for (const TakenRow& t : takenrows)
      if (const StrRecord* rec = strrecordbykey(t.key)) v.push_back({rec, t.take});
    return v;
  }();
  return rows;
}

// Field positions of the count records (the fields of GNIN1, GNNM1 and GNNM2, from 0).
enum : int {
  OPT_BOUNDARY = 0, OPT_TFACTORS = 7, OPT_PDB = 8, OPT_VECTORS = 9,
  CNT_ATOMS = 0, CNT_BONDS = 1, CNT_POLYS = 2, CNT_FRAGS = 7, CNT_CONN = 8,
  CNT_HIDDEN = 2, CNT_LABELOFF = 3,
};

class CurrentReader {
 public:
  CurrentReader(const Main& m, FileRecords& r, Notices& say) : main_(m), r_(r), say_(say) {}

  Outcome read(std::FILE* fp) {
    std::string line;
    for (;;) {
      bool ended = true;
      const bool more = readline(fp, line, ended);
      if (more) {
        Outcome o = record(line);
        if (o != Outcome::Read) return o;
      }
      if (std::ferror(fp)) return unreadable(line);
      if (!more) break;
    }
    if (!options_) {
      say_.add(notgenerated);
      return Outcome::Failed;
    }
    r_.atoms.n = atoms_;
    r_.bonds.n = r_.copybonds ? bonds_ : 0;
    r_.polys.n = r_.copypolys ? polys_ : 0;
    r_.ibc.n = r_.conn ? ibc_ : 0;
    r_.xad.n = xads_;
    r_.xld.n = xlds_;
    r_.frags.n = frags_;
    return Outcome::Read;
  }

 private:
  Outcome unreadable(const std::string& line) {
    say_.add("File read error: " + strlinehead(line));
    return Outcome::Failed;
  }
  Outcome failed(const char* text) {
    say_.add(text);
    return Outcome::Failed;
  }
  int intvalue(int k) const { return k < got_ ? values_[k].i : 0; }
  int convert(const StrRecord& rec, int item, const std::string& line) {
    values_.clear();
    got_ = strconvert(rec, item, 0, line, values_);
    return got_;
  }
  // Converts and stores the row for `item`; false when fewer than `need` values convert.
  bool take(const StrRecord& rec, int item, const std::string& line, int need = 0) {
    if (convert(rec, item, line) < need) return false;
    strstore(rec, item, 0, values_, got_);
    return true;
  }

  Outcome record(const std::string& line) {
    const StrRecord* rec = strrecord(line.c_str());
    if (!rec) return Outcome::Read;
    for (const TakenRecord& t : takenrecords())
      if (t.rec == rec) return apply(*rec, t.take, line);
    return Outcome::Read;
  }

  Outcome apply(const StrRecord& rec, Take kind, const std::string& line) {
    switch (kind) {
      case Take::Options: return options(rec, line);
      case Take::Counts: return counts(rec, line);
      case Take::MoreCounts: return morecounts(rec, line);
      case Take::Atom: {
        atomopen_ = false;
        if (!atomroom(atoms_)) return failed(noatomroom);
        clearatom(atoms_);
        if (!take(rec, atoms_, line, strvalues(rec, atoms_, 0))) return unreadable(line);
        const double* xyz = inat[atoms_].xyz;
        if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]))
          return failed(badcoordinates(line).c_str());
        ++atoms_;
        atomopen_ = true;
        return Outcome::Read;
      }
      case Take::AtomMore:
        if (!atomopen_) return Outcome::Read;
        if (!take(rec, atoms_ - 1, line, strvalues(rec, atoms_ - 1, 0))) return unreadable(line);
        return Outcome::Read;
      case Take::Eigen:
        if (!atomopen_ || !main_.hastfac || !elip) return Outcome::Read;
        (void)take(rec, atoms_ - 1, line);
        // Only the axis values: the type of the new atoms stays 0, as their coefficients do.
        elip[atoms_ - 1].tftype = 0;
        return Outcome::Read;
      case Take::Vector:
        if (atomopen_ && main_.hasvectors && atvec) (void)take(rec, atoms_ - 1, line);
        return Outcome::Read;
      case Take::Pdb:
        if (atomopen_ && main_.pdb && pdbat) (void)take(rec, atoms_ - 1, line);
        return Outcome::Read;
      case Take::Bond:
        bondopen_ = false;
        if (!r_.copybonds) return Outcome::Read;
        if (!bondroom(bonds_)) {
          dropbonds();
          return Outcome::Read;
        }
        inbo[bonds_] = _inbo{};
        (void)take(rec, bonds_, line);
        // The file's inter-molecule and dashed flags are not taken.
        inbo[bonds_].intermol = inbo[bonds_].dashed = 0;
        ++bonds_;
        bondopen_ = true;
        return Outcome::Read;
      case Take::BondMore:
        if (r_.copybonds && bondopen_) (void)take(rec, bonds_ - 1, line);
        return Outcome::Read;
      case Take::Poly:
        polyopen_ = false;
        if (!r_.copypolys) return Outcome::Read;
        if (!polyroom(polys_)) {
          droppolys();
          return Outcome::Read;
        }
        inpo[polys_] = _inpo{};
        (void)take(rec, polys_, line);
        ++polys_;
        polyopen_ = true;
        return Outcome::Read;
      case Take::PolyMore:
        if (r_.copypolys && polyopen_) (void)take(rec, polys_ - 1, line);
        return Outcome::Read;
      case Take::Ibc:
        if (!r_.conn) return Outcome::Read;
        if (!ibcroom(ibc_)) {
          r_.conn = false;  // the file's entries are dropped; the structure's table stays
          return Outcome::Read;
        }
        bc.ibctab[ibc_] = _ibc{};
        (void)take(rec, ibc_, line);
        ++ibc_;
        return Outcome::Read;
      case Take::Fragment:
        fragopen_ = false;
        if (!fragroom(frags_)) return failed(nofragmentroom);
        frag[frags_] = _frag{};
        (void)take(rec, frags_, line);
        ++frags_;
        fragopen_ = true;
        return Outcome::Read;
      case Take::FragmentMore:
        if (fragopen_) (void)take(rec, frags_ - 1, line);
        return Outcome::Read;
      case Take::Hidden:
      case Take::LabelOff: {
        const bool hidden = kind == Take::Hidden;
        int& count = hidden ? xads_ : xlds_;
        double keys[4];
        const int n = strkeys(line, keys);
        for (int k = 0; k < n; ++k) {
          if (!coderoom(hidden, count)) return Outcome::Failed;  // the growth said so
          (hidden ? bc.xad : bc.xld)[count++] = keys[k];
        }
        return Outcome::Read;
      }
    }
    return Outcome::Read;
  }

  Outcome options(const StrRecord& rec, const std::string& line) {
    convert(rec, 0, line);
    if (intvalue(OPT_BOUNDARY) != Boundary::inputatoms) return failed(notgenerated);
    options_ = true;
    if (intvalue(OPT_TFACTORS) && !main_.hastfac)
      say_.add("Current structure has no temperature factors - temperature factors in new fragment will be ignored");
    if (intvalue(OPT_VECTORS) && !main_.hasvectors)
      say_.add("Current structure has no vectors - vectors in new fragment will be ignored");
    if (intvalue(OPT_PDB) && !main_.pdb)
      say_.add("Current structure is not PDB - PDB parameters in new fragment will be ignored");
    return Outcome::Read;
  }

  Outcome counts(const StrRecord& rec, const std::string& line) {
    convert(rec, 0, line);
    declaredatoms_ = intvalue(CNT_ATOMS);
    declaredbonds_ = intvalue(CNT_BONDS);
    declaredpolys_ = intvalue(CNT_POLYS);
    declaredconn_ = intvalue(CNT_CONN);
    const int declaredfrags = intvalue(CNT_FRAGS);
    if (declaredfrags > 0 && !fragroom(std::max(frags_, ahead(declaredfrags, 0)))) return failed(nofragmentroom);
    return Outcome::Read;
  }

  // The reservations for the counts announced; records read before them stay.
  Outcome morecounts(const StrRecord& rec, const std::string& line) {
    convert(rec, 0, line);
    if (!atomroom(std::max(atoms_, ahead(declaredatoms_, 10)) - 1)) return failed(noatomroom);
    if (r_.copybonds && declaredbonds_ > 0 && !bondroom(std::max(bonds_, ahead(declaredbonds_, 10)) - 1)) dropbonds();
    if (r_.copypolys && declaredpolys_ > 0 && !polyroom(std::max(polys_, ahead(declaredpolys_, 4)) - 1)) droppolys();
    const int hidden = intvalue(CNT_HIDDEN), labeloff = intvalue(CNT_LABELOFF);
    if (hidden > 0 && bc.xadmax < ahead(hidden, 10) && ialxad(ahead(hidden, 10)) != 1) return Outcome::Failed;
    if (labeloff > 0 && bc.xldmax < ahead(labeloff, 10) && ialxld(ahead(labeloff, 10)) != 1) return Outcome::Failed;
    // A negative count is a code of where the bonds come from, not entries.
    if (declaredconn_ > 0) {
      if (main_.conntab < 1) {
        if (r_.conn) say_.add(incompatible);
        r_.conn = false;
        r_.clearconn = true;
      } else if (r_.conn && !ibcroom(std::max(ibc_, ahead(declaredconn_, 20)) - 1)) {
        r_.conn = false;
      }
    }
    return Outcome::Read;
  }

  void dropbonds() {
    say_.add(nobondroom);
    r_.copybonds = false;
    bc.readind[1] = 0;
  }
  void droppolys() {
    say_.add(nopolyroom);
    r_.copypolys = false;
    bc.readind[2] = 0;
  }

  const Main& main_;
  FileRecords& r_;
  Notices& say_;
  std::vector<StrValue> values_;
  int got_ = 0;
  bool options_ = false;
  int declaredatoms_ = 0, declaredbonds_ = 0, declaredpolys_ = 0, declaredconn_ = 0;
  int atoms_ = 0, bonds_ = 0, polys_ = 0, ibc_ = 0, frags_ = 0, xads_ = 0, xlds_ = 0;
  bool atomopen_ = false, bondopen_ = false, polyopen_ = false, fragopen_ = false;
};

// ---- the previous layout

// Bytes outside bc that the rows read with their targets write: kept with the structure set
// aside, so that the reading changes none of them (the view values of header rows 2 to 6).
std::vector<ModelBytes> previousrowbytes() {
  const OrunivRows& rows = orunivrows();
  auto* b = reinterpret_cast<const unsigned char*>(&bc);
  std::vector<ModelBytes> out;
  for (std::span<const OldRecord> part : {rows.header, rows.settings, rows.atom, rows.poly, rows.bond, rows.fragment})
    for (const OldRecord& row : part)
      for (int k = 0; k < std::min(row.count, OLDMAXVALUES); ++k) {
        const OldTo& to = row.to[k];
        std::size_t size = 0;
        switch (to.kind) {
          case OldTo::Int:
          case OldTo::UInt: size = sizeof(int); break;
          case OldTo::Double: size = sizeof(double); break;
          case OldTo::Text: size = static_cast<std::size_t>(to.size); break;
          case OldTo::String:  // the layout reader's own scratch texts
          case OldTo::None: break;
        }
        auto* q = static_cast<const unsigned char*>(to.p);
        if (size == 0 || !q || (q >= b && q < b + sizeof bc)) continue;
        out.push_back({to.p, size});
      }
  return out;
}

class PreviousReader {
 public:
  PreviousReader(std::FILE* fp, const Main& m, FileRecords& r, Notices& say)
      : fp_(fp), rows_(orunivrows()), main_(m), r_(r), say_(say) {}

  // The line of the value that could not be read.
  int errorline() const { return errorline_; }

  Outcome read() {
    Outcome o = body();
    if (o == Outcome::ReadError) errorline_ = lineofoffset(fp_, std::ftell(fp_));
    return o;
  }

 private:
  bool walk(std::span<const OldRecord> rows) { return walkrows(fp_, rows.data(), static_cast<int>(rows.size())) < 0; }
  bool pass(std::span<const OldRecord> rows) { return passrows(fp_, rows.data(), static_cast<int>(rows.size())) < 0; }
  bool value(int& v) { return readvalues(fp_, OldConv::Int, 1, std::array<OldTo, 1>{OldTo(&v)}.data()) == 1; }
  bool value(double& v) { return readvalues(fp_, OldConv::Real, 1, std::array<OldTo, 1>{OldTo(&v)}.data()) == 1; }
  bool skip(OldConv conv, int n) { return readvalues(fp_, conv, n, nullptr) == n; }

  // Appends a number of the file to the hidden atoms or the labels switched off.
  bool code(bool hidden, double v) {
    int& count = hidden ? r_.xad.n : r_.xld.n;
    if (!coderoom(hidden, count)) return false;
    (hidden ? bc.xad : bc.xld)[count++] = v;
    return true;
  }
  // A count and that many reals (the optional tail): false ends the reading there.
  bool codes(bool hidden) {
    int n = 0;
    if (!value(n) || n < 0) return false;
    for (int k = 0; k < n; ++k) {
      double v = 0;
      if (!value(v) || !code(hidden, v)) return false;
    }
    return true;
  }

  Outcome body() {
    *rows_.version = 0;
    *rows_.tfflags = 0;
    if (!walk(rows_.header)) return Outcome::ReadError;
    for (int n : {bc.natom, bc.nbond, bc.npoly, bc.nformdisp, bc.nformbnd, bc.legacyopt, bc.nsymop, bc.nsymmat,
                  bc.noldnplot})
      if (n < 0) return Outcome::ReadError;
    const int natom = bc.natom, nbond = bc.nbond, npoly = bc.npoly, forms = bc.nformbnd, dispforms = bc.nformdisp;
    const int legacy = bc.legacyopt, symops = bc.nsymop, oldnplot = bc.noldnplot;
    if (!walk(rows_.settings)) return Outcome::ReadError;
    if (bc.nfrag < 0) return Outcome::ReadError;
    const int nfrag = std::max(bc.nfrag, 1);  // a count of 0 is one fragment
    const int conn = std::max(bc.conntab, 0);
    const double version = *rows_.version;
    const bool indivdist = bc.indivdist != 0;

    if (!fragroom(ahead(nfrag, 1) - 1)) {
      say_.add(nofragmentroom);
      return Outcome::Failed;
    }
    if (bc.bndoption != Boundary::inputatoms) {
      say_.add(notgenerated);
      return Outcome::NotGenerated;
    }
    // The thermal rows ask for the file's flags; the emptied model keeps no thermal records.
    const unsigned filetfac = (*rows_.tfflags & 3) != 0;
    bc.hastfac = 0;
    if (!atomroom(ahead(natom, 100) - 1)) {
      say_.add(noatomroom);
      return Outcome::Failed;
    }
    if (r_.copybonds && nbond > 0 && !bondroom(ahead(nbond, 10) - 1)) dropbonds();
    if (r_.copypolys && npoly > 0 && !polyroom(ahead(npoly, 4) - 1)) droppolys();

    if (!pass(rows_.values)) return Outcome::ReadError;
    std::string line;
    for (int k = 0; k < symops; ++k)
      if (!readline(fp_, line)) return Outcome::ReadError;
    if (!pass(rows_.placement)) return Outcome::ReadError;
    for (int k = 0; k < oldnplot; ++k) {
      int atom = 0;
      if (!value(atom) || !code(true, atom)) return Outcome::ReadError;
    }
    if (!pass(rows_.limits)) return Outcome::ReadError;
    for (int k = 0; k < legacy; ++k)
      if (!skip(OldConv::Int, 5)) return Outcome::ReadError;
    if (!passforms(fp_, forms)) return Outcome::ReadError;
    if (bc.dispformmode != 0 && !passforms(fp_, dispforms)) return Outcome::ReadError;

    for (int i = 0; i < natom; ++i) {
      if (!atomroom(i)) {
        say_.add(noatomroom);
        return Outcome::Failed;
      }
      *rows_.atomrecord = _inat{};
      if (!walk(rows_.atom)) return Outcome::ReadError;
      inat[i] = *rows_.atomrecord;
      setlabel(inat[i].label, *rows_.label);
      r_.atoms.n = i + 1;
      if (indivdist && !skip(OldConv::Real, forms + 1)) return Outcome::ReadError;
      bc.hastfac = filetfac;
      const bool thermal = pass(rows_.thermal);
      bc.hastfac = 0;
      if (!thermal) return Outcome::ReadError;
    }
    for (int i = 0; i < npoly; ++i) {
      *rows_.polyrecord = _inpo{};
      if (!r_.copypolys) {
        if (!pass(rows_.poly)) return Outcome::ReadError;
        continue;
      }
      if (!walk(rows_.poly)) return Outcome::ReadError;
      if (!polyroom(r_.polys.n)) {
        droppolys();
        continue;
      }
      inpo[r_.polys.n++] = *rows_.polyrecord;
    }
    for (int i = 0; i < nbond; ++i) {
      *rows_.bondrecord = _inbo{};
      if (!r_.copybonds) {
        if (!pass(rows_.bond)) return Outcome::ReadError;
        continue;
      }
      if (!walk(rows_.bond)) return Outcome::ReadError;
      if (!bondroom(r_.bonds.n)) {
        dropbonds();
        continue;
      }
      inbo[r_.bonds.n++] = *rows_.bondrecord;
    }
    if (!pass(rows_.matrices)) return Outcome::ReadError;

    if (conn > 0) {
      if (main_.conntab < 1) {
        say_.add(incompatible);
        r_.conn = false;  // the structure keeps its code
      } else if (!ibcroom(ahead(conn, 20) - 1)) {
        r_.conn = false;
      }
    }
    const int entryvalues = version >= 4.099 ? 3 : 2;
    for (int k = 0; k < conn; ++k) {
      _ibc e{};
      const OldTo to[3] = {&e.at1, &e.at2, &e.code};
      if (readvalues(fp_, OldConv::Int, entryvalues, to) < entryvalues) return Outcome::ReadError;
      if (!r_.conn) continue;
      if (!ibcroom(r_.ibc.n)) {
        r_.conn = false;
        continue;
      }
      bc.ibctab[r_.ibc.n++] = e;
    }
    if (!r_.conn) r_.ibc.n = 0;

    if (!readline(fp_, line)) return Outcome::ReadError;  // the rest of the last line
    for (int f = 0; f < nfrag; ++f) {
      if (!fragroom(f)) {
        say_.add(nofragmentroom);
        return Outcome::Failed;
      }
      if (!readline(fp_, line)) return Outcome::ReadError;
      *rows_.fragmentrecord = _frag{};
      // The title row is the first of the fragment's rows: titles keep 80 characters here.
      if (!walk(rows_.fragment.subspan(1))) return Outcome::ReadError;
      _frag& fr = frag[f];
      fr = *rows_.fragmentrecord;
      line.resize(strnlen(line.c_str(), line.size()));
      storetext(fr.title, std::string_view(line).substr(0, 80));
      std::memcpy(fr.rotcen, fr.center, sizeof fr.rotcen);
      r_.frags.n = f + 1;
    }
    // Files older than the label lists end with their fragments.
    if (version < 4.3) return Outcome::Read;

    int labeloff = 0;
    if (!value(labeloff) || labeloff < 0) return Outcome::ReadError;
    for (int k = 0; k < labeloff; ++k) {
      int atom = 0;
      if (!value(atom) || !code(false, atom)) return Outcome::ReadError;
    }
    // The optional tail: what cannot be read ends the reading there.
    if (pass(rows_.labels) && codes(true)) (void)codes(false);
    return Outcome::Read;
  }

  void dropbonds() {
    say_.add(nobondroom);
    r_.copybonds = false;
    r_.bonds.n = 0;
    bc.readind[1] = 0;
  }
  void droppolys() {
    say_.add(nopolyroom);
    r_.copypolys = false;
    r_.polys.n = 0;
    bc.readind[2] = 0;
  }

  std::FILE* fp_;
  const OrunivRows& rows_;
  const Main& main_;
  FileRecords& r_;
  Notices& say_;
  int errorline_ = 0;
};

// ---- the merge

// The file's fragments as a list of the structure: none at all is one fragment of all its
// atoms, as the structure-file reader makes one.
bool fragmentsoffile(FileRecords& r) {
  if (r.frags.n == 0 && r.atoms.n > 0) {
    if (!r.frags.p) {
      int cap = 0;
      r.frags.p = static_cast<_frag*>(malgen(nullptr, sizeof(_frag), cap, 1));
      if (!r.frags.p) return false;
    }
    _frag& f = r.frags.p[0];
    f = _frag{};
    f.first = 1;
    f.last = r.atoms.n;
    rdiag(f.xxm);
    rdiag(f.xxmi);
    rdiag(f.xrac);
    r.frags.n = 1;
  }
  return true;
}

// An atom number of the file as one of the structure: only the file's own atoms.
bool fileatom(double v, int natom) { return v == std::floor(v) && v >= 1 && v <= natom; }

// Two bond specifications that make the same bonds: the bond search makes one bond per
// specification that fits, so a repeated one makes each of its bonds twice.
bool samebonds(const _inbo& a, const _inbo& b) {
  const bool types = (a.type1 == b.type1 && a.type2 == b.type2) || (a.type1 == b.type2 && a.type2 == b.type1);
  return types && a.dmin == b.dmin && a.dmax == b.dmax;
}

// Which of the file's bond specifications to copy: all of them, unless some repeat one in the
// list and the user, asked once, keeps only the new ones.
std::vector<char> bondstocopy(const Block<_inbo>& bonds) {
  std::vector<char> copy(static_cast<std::size_t>(bonds.n), 1);
  int repeats = 0;
  for (int k = 0; k < bonds.n; ++k) {
    for (int i = 0; i < bc.nbond && copy[k]; ++i) copy[k] = !samebonds(bonds.p[k], inbo[i]);
    repeats += !copy[k];
  }
  if (repeats == 0) return copy;
  const std::string question = "Bond specifications already in the list: " + std::to_string(repeats) +
                               "\nCopied again, each of their bonds is made twice.\n"
                               "Copy them anyway? (No copies only the new ones.)";
  if (askyesno(question, "Copy bonds to master list") == MB_YES) std::fill(copy.begin(), copy.end(), 1);
  return copy;
}

// Appends the file's records to the structure; 0 after a failure reported (only capacities
// have grown then), else 1.
int merge(FileRecords& r, const Main& m, Notices& say) {
  if (r.atoms.n == 0) {
    say.add("No atoms found in file");
    return 0;
  }
  if (!fragmentsoffile(r)) {
    say.add(nofragmentroom);
    return 0;
  }
  if (!fragmentstile(r.frags.p, r.frags.n, r.atoms.n)) {
    say.add("Fragments in file do not match its atoms - nothing read in");
    return 0;
  }
  const int old = m.natom;
  // A structure without a fragment record is one fragment, as its reader makes it.
  const bool whole = !frag || bc.fragcap < 1 || bc.nfrag < 1;
  const int base = whole ? (old > 0 ? 1 : 0) : std::min(bc.nfrag, bc.fragcap);
  const int nf = r.frags.n, na = r.atoms.n;
  if (base + nf >= bc.fragcap && !growblock(frag, bc.fragcap, base + nf + 1)) {
    say.add(nofragmentroom);
    return 0;
  }
  if (!ialinat(old + na + 10)) {
    say.add(noatomroom);
    return 0;
  }
  if (r.copybonds && r.bonds.n > 0 && bc.nbond + r.bonds.n > bc.nbondmax && !ialinbo(bc.nbond + r.bonds.n + 10)) {
    say.add(nobondroom);
    r.copybonds = false;
    bc.readind[1] = 0;
  }
  if (r.copypolys && r.polys.n > 0 && bc.npoly + r.polys.n > bc.npolymax && !ialinpo(bc.npoly + r.polys.n + 4)) {
    say.add(nopolyroom);
    r.copypolys = false;
    bc.readind[2] = 0;
  }
  if (r.xad.n > 0 && bc.nxad + r.xad.n + 10 > bc.xadmax && !ialxad(bc.nxad + r.xad.n + 10)) return 0;
  if (r.xld.n > 0 && bc.nxld + r.xld.n + 10 > bc.xldmax && !ialxld(bc.nxld + r.xld.n + 10)) return 0;
  if (r.conn && r.ibc.n > 0) {
    if (m.conntab < 1) {
      // Entries without a count announcing them, for a structure that has no table.
      say.add(incompatible);
      r.conn = false;
      r.clearconn = true;
    } else if (bc.conntab + r.ibc.n > bc.ibcmax && !ialibc(bc.conntab + r.ibc.n + 20, bc.conntab)) {
      r.conn = false;  // the structure's table stays as it was
    }
  }

  const std::vector<char> copybond = r.copybonds ? bondstocopy(r.bonds) : std::vector<char>();

  // Everything has room: the records go in.
  if (whole && old > 0) {
    _frag& f = frag[0];
    f = _frag{};
    f.first = 1;
    f.last = old;
    rdiag(f.xxm);
    rdiag(f.xxmi);
    std::memcpy(f.xrac, wxgen.rottot, sizeof f.xrac);
  }
  for (int k = 0; k < nf; ++k) {
    _frag& f = frag[base + k];
    f = r.frags.p[k];
    f.first += old;
    f.last += old;
  }
  for (int k = 0; k < na; ++k) {
    const int to = old + k;
    inat[to] = r.atoms.p[k];
    if (elip) elip[to] = r.elips.p ? r.elips.p[k] : _elip{};
    if (atvec && to < atvecrecords()) atvec[to] = r.vectors.p ? r.vectors.p[k] : _atvec{};
    if (pdbat) pdbat[to] = r.pdbs.p ? r.pdbs.p[k] : _pdbat{};
  }
  if (r.copybonds)
    for (int k = 0; k < r.bonds.n; ++k)
      if (copybond[k]) inbo[bc.nbond++] = r.bonds.p[k];
  if (r.copypolys)
    for (int k = 0; k < r.polys.n; ++k) inpo[bc.npoly++] = r.polys.p[k];
  if (r.conn) {
    for (int k = 0; k < r.ibc.n; ++k) {
      _ibc e = r.ibc.p[k];
      if (!fileatom(e.at1, na) || !fileatom(e.at2, na)) continue;
      e.at1 += old;
      e.at2 += old;
      bc.ibctab[bc.conntab++] = e;
    }
  } else if (r.clearconn) {
    bc.conntab = 0;
  }
  // In Input=generated mode the key of an atom is its number.
  for (int k = 0; k < r.xad.n; ++k)
    if (fileatom(r.xad.p[k], na)) bc.xad[bc.nxad++] = r.xad.p[k] + old;
  for (int k = 0; k < r.xld.n; ++k)
    if (fileatom(r.xld.p[k], na)) bc.xld[bc.nxld++] = r.xld.p[k] + old;
  bc.natom = old + na;
  bc.nfrag = base + nf;
  changenstr();
  tell(Told::fragmentread);
  return 1;
}

void optionsofreading(FileRecords& r) {
  r.copybonds = bc.readind[1] != 0;
  r.copypolys = bc.readind[2] != 0;
}

// Reads with `reader` into the emptied model, then merges: 1 when the fragments were added.
template <class Read>
int readandmerge(std::span<const ModelBytes> extra, Read&& reader, Outcome& outcome) {
  const Main m = mainstructure();
  FileRecords r;
  optionsofreading(r);
  Notices say;
  {
    ReadWindow window(extra, m);
    outcome = reader(m, r, say);
    window.close(r);
  }
  int merged = outcome == Outcome::Read ? merge(r, m, say) : 0;
  say.show();
  return merged;
}

// The end of a reading that added fragments.
void finish(int oldnatom) {
  if (bc.readind[0])
    for (int i = oldnatom; i < bc.natom; ++i)
      for (double& c : inat[i].xyz) c = -c;
  bc.nucatoms = 0;
  bc.ncalcatoms = 0;
  bc.resort = 1;
  bc.curfrag = bc.nfrag;
  bc.polincomp = 2;
}

}  // namespace

bool fragmentstile(const _frag* list, int count, int natom) {
  if (count < 1 || !list) return natom == 0 && count == 0;
  int next = 1;
  for (int k = 0; k < count; ++k) {
    if (list[k].first != next || list[k].last < list[k].first - 1) return false;
    next = list[k].last + 1;
  }
  return next == natom + 1;
}

bool fragmentlistvalid() {
  if (!frag || bc.nfrag < 1 || bc.nfrag > bc.fragcap) return false;
  if (bc.curfrag < 1 || bc.curfrag > bc.nfrag) return false;
  return fragmentstile(frag, bc.nfrag, bc.natom);
}

int nmulread(std::FILE* fp) {
  Outcome outcome = Outcome::Failed;
  try {
    return readandmerge({}, [fp](const Main& m, FileRecords& r, Notices& say) {
      return CurrentReader(m, r, say).read(fp);
    }, outcome);
  } catch (const std::bad_alloc&) {
    msgbox("Not enough memory", "Message");
    return 0;
  }
}

void mulread(std::FILE* fp, int& error) {
  std::string first;
  if (!fp || !readline(fp, first)) {
    msgbox("Error reading data file - line: 1", "Message");
    error = -1;
    return;
  }
  if (first.compare(0, 6, "ORUNIV") != 0) {
    msgbox("This file is not in the current format - read it in as a single structure and save", "Message");
    return;
  }
  nonplotlist();
  const int oldnatom = std::max(bc.natom, 0);
  bc.hastfac = taniso() != 0;
  if (first.compare(0, 7, "ORUNIV2") == 0) {
    if (!nmulread(fp)) return;
  } else {
    Outcome outcome = Outcome::Failed;
    int line = 0;
    int merged = 0;
    try {
      static const std::vector<ModelBytes> extra = previousrowbytes();
      merged = readandmerge(extra, [fp, &line](const Main& m, FileRecords& r, Notices& say) {
        PreviousReader reader(fp, m, r, say);
        Outcome o = reader.read();
        line = reader.errorline();
        return o;
      }, outcome);
    } catch (const std::bad_alloc&) {
      msgbox("Not enough memory", "Message");
      return;
    }
    if (outcome == Outcome::NotGenerated) error = 1;
    if (outcome == Outcome::ReadError) {
      msgbox("Error reading data file - line: " + std::to_string(line), "Message");
      error = -1;
    }
    if (!merged) return;
  }
  finish(oldnatom);
  msgbox("Fragment read in - must recalculate to show new atoms", "Message");
}

void mulread(const char* path, int& error) {
  std::FILE* fp = path && *path ? openregular(path) : nullptr;
  if (!fp) {
    msgbox("Error opening data file", "Message");
    error = 1;
    return;
  }
  mulread(fp, error);
  std::fclose(fp);
}
