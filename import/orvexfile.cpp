// Import code 16: the crystal part of the program's own structure data files, handed to the
// import back end like the atoms of any other program's file.
#include "import/orvexfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/impsession.h"
#include "strfile/oldrecords.h"
#include "strfile/readfile.h"
#include "strfile/recordread.h"
#include "symmetry/symoplist.h"

namespace {

// Both layouts fill this one object, and the record tables below hold the addresses of its fields.
// A new import must therefore assign a fresh value into it; the caller gets a copy at the end.
_lsymm ls;  // what the file says of its cell and symmetry
// The tables write straight into its fields, so a new atom is begun by assigning an empty _impat
// here. Without that reset it would inherit the flags and factors of the atom before.
_impat at;  // the atom being read

constexpr std::size_t LABELMAX = 15;

void setlabel(const std::string& token) { storetext(at.label, token == "*" ? std::string() : token.substr(0, LABELMAX)); }

// The isotropic types take their coefficient from uiso in the back end.
void isotropic() {
  if (TfType::onecoefficient(at.tftype)) at.uiso = at.aniso[0];
}

// ---- the current layout: sixteen keyword records

struct Flags {
  int tfmode = 0;     // ellipsoids by principal axes (ATEIG records, not read)
  int tfpresent = 0;  // temperature-factor records follow each atom
  int vecpresent = 0; // an ATVEC record follows each atom
} flags;

// An atom is spread over several records and the flags decide which is the last, so it waits here
// until that record, the next ATBAS1 or the end of the file hands it over.
bool pending = false;  // `at` holds an atom not yet handed over
// The record handlers return nothing, so a failed addat is noted here and xinoutr tests it after
// each line.
bool added = true;     // false once an atom could not be appended
std::string refusal;   // why the file is refused, as Open refuses it

bool finitexyz(const _impat& a) { return std::isfinite(a.xyz[0]) && std::isfinite(a.xyz[1]) && std::isfinite(a.xyz[2]); }
std::string word, labeltoken, letter;
int ignored = 0;
double ignoredd = 0;
int rim[3], fill[3];

// Clearing pending first makes a second call do nothing, so the completing record, the next ATBAS1
// and the end of the file can each call this without adding an atom twice.
void completeatom() {
  if (!pending) return;
  pending = false;
  if (!addat(at, at.label, "")) added = false;
}

// Tells after which record of an atom's group the atom may be complete; completedby settles it
// with the flags of the GNIN1 record.
enum class Completes : unsigned char { No, Basic, Factors, Always };

// One keyword record in one of three kinds: with a format its values are scanned into `to`; with a
// text field the rest of the line is stored there; with neither, the text goes to symoptext.
// `before` sets the defaults a short record leaves standing, and `after` works on what was read.
struct KeyRow {
  const char* key;
  std::size_t keylen;
  const char* format;  // of the values after the keyword token; null for a text record
  std::vector<ScanTarget> to;
  void (*before)() = nullptr;
  void (*after)() = nullptr;
  Completes completes = Completes::No;
  char* text = nullptr;  // a text record's field and the characters it keeps
  std::size_t textmax = 0;
};

template <class... A>
std::vector<ScanTarget> targets(A&&... a) {
  // Each format starts with %s for the keyword itself, so `word` is put in front and a row lists
  // just the targets of the values after it.
  return {scandetail::target(&word), scandetail::target(a)...};
}

std::string symoptext;

const std::vector<KeyRow>& keyrows() {
  static const std::vector<KeyRow> rows = {
      {"VERS", 4, "%s %f", targets(&ignoredd)},
      {"TITL  ", 6, nullptr, {}, nullptr, nullptr, Completes::No, ls.title, 79},
      {"GNIN1 ", 6, "%s %d %d %d %d %d %d %d %d %d %d",
       targets(&ignored, &ls.symopt, &ls.axtype, &ls.transoff[0], &ls.transoff[1], &ls.transoff[2], &flags.tfmode,
               &flags.tfpresent, &ignored, &flags.vecpresent)},
      {"GNFP1 ", 6, "%s %f %f %f %f %f %f",
       targets(&ls.cell[0], &ls.cell[1], &ls.cell[2], &ls.cell[3], &ls.cell[4], &ls.cell[5]),
       [] { std::fill(ls.cell, ls.cell + 6, 0.0); }, [] { ls.cellfound = 1; }},
      {"SYMI  ", 6, "%s %d %d %d %d %d %d %d %s %d",
       targets(&ls.rhombaxes, &ignored, &ignored, &ls.noncentric, &ls.lattice, &ls.sgno, &ls.monoaxis, &letter,
               &ls.ptgroupno),
       [] { letter.clear(); },
       [] {
         // The letter is cleared before the scan, so a SYMI record too short to reach it leaves
         // latletter as it was.
         if (!letter.empty()) ls.latletter[0] = letter[0];
       }},
      {"CSPGP ", 6, nullptr, {}, nullptr, nullptr, Completes::No, ls.sghm, 39},
      {"CNSPG ", 6, nullptr, {}, nullptr, nullptr, Completes::No, ls.sgnumber, 31},
      {"HALL  ", 6, nullptr, {}, nullptr, nullptr, Completes::No, ls.sghall, 39},
      {"CPTGPI", 6, nullptr, {}, nullptr, nullptr, Completes::No, ls.ptgroup, 5},
      {"CPTGPS", 6, nullptr, {}, nullptr, nullptr, Completes::No, ls.schoenflies, 5},
      {"SYMXYZ", 6, nullptr, {}, nullptr,
       [] {
         // This row has no text field, so handle has already put the operator, cut to 31
         // characters, into symoptext when this runs.
         addxyz(symoptext.c_str());
         ls.symxyz = 1;
       },
       Completes::No, nullptr, 31},
      {"CFTIT ", 6, nullptr, {}, nullptr, nullptr, Completes::No, ls.cartsymfile, sizeof ls.cartsymfile - 1},
      {"ATBAS1", 6, "%s %s %d %f %f %f %f %f",
       targets(&labeltoken, &at.type, &at.xyz[0], &at.xyz[1], &at.xyz[2], &at.radius, &ignoredd),
       [] {
         completeatom();  // an atom whose group no record completed
         at = _impat{};
         at.tftype = -1;
         labeltoken.clear();
         pending = true;
       },
       [] { setlabel(labeltoken); }},
      {"ATBAS2", 6, "%s %d %d %d %d %d %d %f %d %d %d %d %d %d",
       targets(&at.style[0], &at.style[1], &at.style[2], &ignored, &ignored, &ignored, &ignoredd, &rim[0], &rim[1],
               &rim[2], &fill[0], &fill[1], &fill[2]),
       [] { std::fill(rim, rim + 3, 0), std::fill(fill, fill + 3, 0); },
       [] {
         for (int k = 0; k < 3; ++k) at.rimrgb[k] = eightbit(rim[k]), at.fillrgb[k] = eightbit(fill[k]);
       },
       Completes::Basic},
      {"ATTFS ", 6, "%s %d %f %f %f %f %f %f",
       targets(&at.tftype, &at.aniso[0], &at.aniso[1], &at.aniso[2], &at.aniso[3], &at.aniso[4], &at.aniso[5]),
       [] { std::fill(at.aniso, at.aniso + 6, 0.0); },
       [] {
         // The coefficients were zeroed before the scan, so a record that gives fewer than six
         // leaves the others 0. The isotropic coefficient can be copied only now that both the
         // type and aniso[0] are known.
         at.hastf = 1;
         isotropic();
       },
       Completes::Factors},
      {"ATVEC ", 6, "%s %f %f %f %f", targets(&at.vec[0], &at.vec[1], &at.vec[2], &at.veclen),
       [] { at.vec[0] = at.vec[1] = at.vec[2] = at.veclen = 0; }, [] { at.hasvec = 1; }, Completes::Always},
  };
  return rows;
}

// The last record the flags announce completes the atom. With tfpresent 1, tfmode 0 and vecpresent
// 0, ATBAS2 leaves the atom waiting and ATTFS completes it; with vecpresent 1 both leave it to
// ATVEC. With all flags 0, ATBAS2 is enough. GNIN1 must therefore come before the atoms it
// describes.
bool completedby(Completes c) {
  switch (c) {
    case Completes::No: return false;
    case Completes::Basic: return !flags.vecpresent && (!flags.tfpresent || flags.tfmode);
    case Completes::Factors: return flags.tfpresent && !flags.tfmode && !flags.vecpresent;
    case Completes::Always: return true;
  }
  return false;
}

// A text record: from column 8, cut to its field, without white space at either end.
std::string recordtext(const std::string& line, std::size_t max) {
  std::string t = line.size() > 7 ? line.substr(7, max) : std::string();
  // A zero byte inside the line ends the text, so that trimming works on the end a C string would
  // have.
  t.resize(strnlen(t.c_str(), t.size()));
  return trimmed(t);
}

// The order matters: defaults, values, follow-up work, then the hand-over of the atom, which must
// see the finished fields. The scan's result is not tested, so a value missing from the record
// keeps what `before` or an earlier record left.
void handle(const KeyRow& row, const std::string& line) {
  if (row.before) row.before();
  if (row.format) {
    (void)scandetail::scanString(line.c_str(), row.format, row.to.data(), row.to.size());
  } else if (row.text) {
    // The whole field is cleared, so a repeated record with a shorter text leaves nothing of the
    // longer one. The field must hold textmax + 1 characters.
    std::memset(row.text, 0, row.textmax + 1);
    storetext(row.text, row.textmax + 1, recordtext(line, row.textmax));
  } else {
    symoptext = recordtext(line, row.textmax);
  }
  if (row.after) row.after();
  if (completedby(row.completes)) completeatom();
}

// ---- the previous layout: the values of its records read or skipped in order

using C = OldConv;

double version = 0;
int natom = 0, nbond = 0, npoly = 0, nformdisp = 0, nformbnd = 0, nlegacy = 0, nsymop = 0, nsymmat = 0,
    nnplot = 0, nfrag = 0, nconn = 0, bndoption = 0, indivdist = 0, dispformmode = 0, calcout = 0, tfmode = 0,
    tfflags = 0, count = 0, magsym = 0, hasvectors = 0, hasvib = 0, shubnikov = 0;
int comps[6];
std::string symbols, cartline, hallline, numberline, labelword;
_vector vec;
// Filled by the flag list ahead of the vectors and read back by atom index; it stays empty when
// the file has no such list.
std::vector<int> spins;  // the Shubnikov flag of each atom, for the vector records after it

const OldTo skipv;  // a value skipped
#define SKIP(n) {C::Int, n, {}}
#define SKIPF(n) {C::Real, n, {}}

// The limits lie just above a version number, so that version itself does not count: 4.81 is not
// above 4.8101, but 4.82 is.
bool above(double v) { return version > v; }
// One of the two lowest bits of tfflags must be set and there may be at most one fragment: tfflags
// 2 with nfrag 1 gives true, tfflags 4 gives false.
bool tfactors() { return (tfflags & 3) != 0 && nfrag <= 1; }

// Values are found by their position alone, so a skipped row is as necessary as a stored one:
// dropping or resizing one shifts everything after it. The counts read here set the lengths of the
// later blocks.
const OldRecord head[] = {
    {C::Real, 1, {&version}},
    {C::Int, 9, {&natom, &nbond, &npoly, &nformdisp, &nformbnd, &nlegacy, &nsymop, &nsymmat, &nnplot}},
    {C::Int, 10, {skipv, skipv, skipv, skipv, &nfrag, skipv, skipv, skipv, &ls.symopt, &nconn}},
    {C::Int, 10, {skipv, &ls.axtype, &indivdist, skipv, &bndoption, skipv, &ls.rhombaxes, skipv, skipv, skipv}, nullptr,
     [] {
       if (bndoption < 0 || bndoption > 7) bndoption = 0;
     }},
    {C::Int, 10, {skipv, skipv, skipv, &dispformmode}, nullptr,
     [] { dispformmode = std::min(dispformmode, 2); }},
    {C::Int, 10, {skipv, skipv, skipv, skipv, skipv, skipv, skipv, &calcout}},
    {C::Int, 10, {skipv, skipv, skipv, skipv, &tfmode, &tfflags}},
    SKIPF(3), SKIPF(3), SKIPF(3), SKIPF(5), SKIPF(5), SKIPF(5), SKIPF(5), SKIPF(5), SKIPF(5), SKIP(6), SKIP(6), SKIP(6),
    {C::Int, 2, {&ls.noncentric, &ls.lattice}},
    {C::Real, 6, {&ls.cell[0], &ls.cell[1], &ls.cell[2], &ls.cell[3], &ls.cell[4], &ls.cell[5]}, nullptr,
     [] { ls.cellfound = 1; }},
    {C::Line, 1, {}},  // the rest of the cell line
    {C::Line, 1, {&symbols}, nullptr,
     [] {
       // Fixed columns: character 13 is the lattice letter and up to 39 characters from character
       // 15 are the symbol. The size tests keep a short line from being read past its end; the
       // fields then stay empty.
       if (symbols.size() > 12) ls.latletter[0] = symbols[12];
       if (symbols.size() > 14) storetext(ls.sghm, symbols.substr(14, 39));
     }},
    {C::Line, 1, {&cartline}, nullptr, [] { storetext(ls.cartsymfile, trimmed(cartline.substr(0, 127))); }},
};

// After the operator lines: a line only when calcout is 2, then (past the plot flags) the
// translation offsets and the slice.
const OldRecord settings[] = {
    {C::Line, 1, {}, [] { return calcout == 2; }},
};
// Read after the plot flags, whose number is known only at run time and so cannot stand in a
// table. The last two rows are in the file only for the slice boundary.
const OldRecord limits[] = {
    {C::Int, 3, {&ls.transoff[0], &ls.transoff[1], &ls.transoff[2]}},
    SKIP(6),
    SKIP(6),
    {C::Int, 6, {}, [] { return bndoption == Boundary::slice; }},
    {C::Real, 5, {}, [] { return bndoption == Boundary::slice; }},
};
const OldRecord formrec[] = {SKIP(4), SKIPF(1)};
const OldRecord legacyrow[] = {SKIP(5)};

// The conditions follow the growth of the record: a 4.9 file has the value added after 4.8101 but
// not the three added after 4.9401.
const OldRecord atomrows[] = {
    {C::Token, 1, {&labelword}},
    SKIP(1),
    {C::Int, 1, {&at.type}},
    {C::Real, 3, {&at.xyz[0], &at.xyz[1], &at.xyz[2]}},
    {C::Real, 1, {&at.radius}},
    {C::Int, 3, {&at.style[0], &at.style[1], &at.style[2]}},
    {C::Int, 6, {&comps[0], &comps[1], &comps[2], &comps[3], &comps[4], &comps[5]}, nullptr,
     [] {
       for (int k = 0; k < 3; ++k) at.rimrgb[k] = eightbit(comps[k]), at.fillrgb[k] = eightbit(comps[3 + k]);
     }},
    {C::Real, 1, {}, [] { return above(4.8101); }},
    {C::Int, 2, {}, [] { return above(4.9401); }, nullptr, 0},
    {C::Real, 1, {}, [] { return above(4.9401); }},
};
// Either twelve values to skip or a type with six coefficients, chosen by tfmode, and neither when
// tfactors is false. In the last two of these cases hastf tells readprevious whether a type was
// read.
const OldRecord atomfactors[] = {
    {C::Real, 12, {}, [] { return tfactors() && tfmode != 0; }},
    {C::Int, 1, {&at.tftype}, [] { return tfactors() && tfmode == 0; }},
    {C::Real, 6, {&at.aniso[0], &at.aniso[1], &at.aniso[2], &at.aniso[3], &at.aniso[4], &at.aniso[5]},
     [] { return tfactors() && tfmode == 0; },
     [] {
       at.hastf = 1;
       isotropic();
     }},
};
// Nothing of the polyhedra or bonds is kept, but their values must be read past to reach the
// blocks behind them.
const OldRecord polyrows[] = {
    SKIP(2), SKIP(8), SKIPF(1), SKIP(3), SKIP(6),
    {C::Real, 1, {}, [] { return above(4.8101); }},
    {C::Int, 2, {}, [] { return above(4.9201); }, nullptr, 0},
    {C::Real, 1, {}, [] { return above(4.9201); }},
};
const OldRecord bondrows[] = {
    SKIP(1), SKIP(2), SKIPF(3), SKIP(3), SKIP(6),
    {C::Int, 1, {}, [] { return above(4.8101); }},
    {C::Real, 1, {}, [] { return above(4.8101); }},
};
const OldRecord matrices[] = {
    SKIPF(18),
    {C::Real, 9, {}, [] { return bndoption == Boundary::inputatoms && tfmode != 0; }},
};
const OldRecord fragmentrows[] = {{C::Line, 1, {}}, SKIP(2), SKIPF(36)};

// The lettering and the label records: an older file may end at each value marked End.
const OldRecord lettering[] = {
    {C::Int, 1, {&count}, nullptr, nullptr, 1, OldEnd::End},
};
// A file may stop at the first or the last row and still count as whole; a stop at a row between
// them is a failure, which readprevious tells from the row's end mark.
const OldRecord atomlabels[] = {
    {C::Int, 11, {}, nullptr, nullptr, 0, OldEnd::End},
    {C::Real, 2, {}},
    {C::Int, 6, {}},
    {C::Line, 1, {}},
    {C::Line, 1, {}},
    {C::Int, 2, {}, nullptr, nullptr, 0, OldEnd::End},
};
const OldRecord symbolrows[] = {
    {C::Line, 1, {}},
    {C::Line, 1, {&hallline}, nullptr, [] { storetext(ls.sghall, hallline.substr(0, 39)); }},
    {C::Line, 1, {&numberline}, nullptr, [] { storetext(ls.sgnumber, numberline.substr(0, 31)); }},
    {C::Int, 5, {skipv, &magsym, &hasvectors, skipv, &hasvib}, nullptr, nullptr, 0},
};
const OldRecord magnetic[] = {
    {C::Int, 18, {}, nullptr, nullptr, 0},
    {C::Int, 5, {}, nullptr, nullptr, 0},
    {C::Real, 2, {}, nullptr, nullptr, 0},
    {C::Int, 6, {}, nullptr, nullptr, 0},
};
const OldRecord vectorstyle[] = {
    {C::Int, 4, {}, nullptr, nullptr, 0},
    {C::Real, 4, {}, nullptr, nullptr, 0},
    {C::Int, 6, {}, nullptr, nullptr, 0},
};
// Below version 4.799 the flag stands in the row itself and replaces the one readprevious put into
// vec beforehand.
const OldRecord vectorrow[] = {
    SKIP(1),
    {C::Int, 1, {&vec.shubnikov}, [] { return version < 4.799; }},
    {C::Real, 4, {&vec.comp[0], &vec.comp[1], &vec.comp[2], &vec.len}, nullptr, nullptr, 0},
};

#undef SKIP
#undef SKIPF

// n values of one kind, each required.
[[nodiscard]] bool skip(std::FILE* fp, OldConv conv, long long n) {
  // The null target drops each value. A count of zero or below reads nothing and succeeds.
  for (long long k = 0; k < n; ++k)
    if (readvalues(fp, conv, 1, nullptr) != 1) return false;
  return true;
}

template <std::size_t N>
[[nodiscard]] bool each(std::FILE* fp, long long n, const OldRecord (&rows)[N]) {
  for (long long k = 0; k < n; ++k)
    if (!readrows(fp, rows)) return false;
  return true;
}

// The operators of one line: the text up to each ";" (the blank after it passed over); text
// after the last ";" is no operator.
void operators(const std::string& line) {
  std::string op;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (line[k] != ';') {
      op += line[k];
      continue;
    }
    // "x,y,z; -x,-y,-z;" gives two calls, with "x,y,z" and "-x,-y,-z".
    addxyz(op.c_str());
    ls.symxyz = 1;
    op.clear();
    if (k + 1 < line.size() && (line[k + 1] == ' ' || line[k + 1] == '\t')) ++k;
  }
}

enum class Read : unsigned char { Done, Failed };

// The previous layout after its first line; Done also where an older file ends early.
Read readprevious(std::FILE* fp) {
  std::string line;
  if (!readline(fp, line)) return Read::Failed;
  storetext(ls.title, trimmed(line.substr(0, 80)));
  if (!readrows(fp, head)) return Read::Failed;
  // Room ahead for what the rest of the file can hold; the back end grows the atoms as they arrive.
  // Only the atom count at the start of head is needed, and nothing is read here, so the room is
  // made after the whole of head.
  if (!allocatom(atomsinfile(natom, fp, 16) + 10)) return Read::Failed;
  // nsymop counts lines, not operators, since one line may hold several.
  for (int k = 0; k < nsymop; ++k) {
    if (!readline(fp, line)) return Read::Failed;
    operators(line);
  }
  if (!readrows(fp, settings) || !skip(fp, C::Int, nnplot) || !readrows(fp, limits)) return Read::Failed;
  if (!each(fp, nlegacy, legacyrow) || !each(fp, nformbnd, formrec)) return Read::Failed;
  if (dispformmode != 0 && nformdisp > 0 && !each(fp, nformdisp, formrec)) return Read::Failed;

  for (int i = 0; i < natom; ++i) {
    at = _impat{};
    if (!readrows(fp, atomrows)) return Read::Failed;
    setlabel(labelword);
    // Tested before addat, so no atom with an infinite or NaN coordinate is added. The text left
    // in refusal replaces the general error message in rdorvex.
    if (!finitexyz(at)) {
      refusal = badcoordinates(labelword);
      return Read::Failed;
    }
    // Individual distances follow each atom: one for the slice boundary, otherwise one more than
    // nformbnd, so 4 values when nformbnd is 3.
    if (indivdist && !skip(fp, C::Real, bndoption == Boundary::slice ? 1 : nformbnd + 1)) return Read::Failed;
    if (!readrows(fp, atomfactors)) return Read::Failed;
    // Type -1 marks an atom without temperature factors, as in the keyword layout.
    if (!at.hastf) at.tftype = -1;
    if (!addat(at, at.label, "")) return Read::Failed;
  }
  if (!each(fp, npoly, polyrows) || !each(fp, nbond, bondrows) || !readrows(fp, matrices)) return Read::Failed;
  // Each connection takes three values from version 4.099 on and two before: 1000 of them are 3000
  // values in a 4.1 file and 2000 in a 4.0 file. The product is formed in long long so a large
  // count cannot overflow int.
  if (!skip(fp, C::Int, static_cast<long long>(nconn) * (version >= 4.099 ? 3 : 2))) return Read::Failed;
  if (bndoption == Boundary::inputatoms) {
    // The first fragment row takes a whole line, so what is left of the current line of numbers
    // has to be consumed first.
    if (!restofline(fp, line) || !each(fp, nfrag, fragmentrows)) return Read::Failed;
  }

  // walkrows gives the index of the row it stopped at, or a negative number when all were read.
  // The only row here is marked End, so a stop means an older file that is complete.
  if (walkrows(fp, lettering) >= 0) return Read::Done;
  if (!skip(fp, C::Int, count)) return Read::Failed;
  const int stop = walkrows(fp, atomlabels);
  if (stop >= 0) return atomlabels[stop].fail == OldEnd::End ? Read::Done : Read::Failed;
  if (version < 4.499) return Read::Done;
  // Two lists, each a count followed by that many real values; `count` is reused for both.
  for (int list = 0; list < 2; ++list) {
    const OldTo to[1] = {&count};
    if (readvalues(fp, C::Int, 1, to) != 1 || !skip(fp, C::Real, count)) return Read::Failed;
  }
  if (!readrows(fp, symbolrows)) return Read::Failed;
  if (magsym && (!readrows(fp, magnetic) || !skip(fp, C::Int, nsymmat))) return Read::Failed;
  spins.clear();
  if (version > 4.701 && (magsym || hasvib)) {
    for (int i = 0; i < natom; ++i) {
      const OldTo to[1] = {&shubnikov};
      if (readvalues(fp, C::Int, 1, to) != 1) return Read::Failed;
      vec = _vector{};
      vec.shubnikov = shubnikov;
      addvec(0, vec, i);
      if (i < bc.natom) spins.push_back(shubnikov);
    }
  }
  if (hasvectors) {
    if (!readrows(fp, vectorstyle) || nalatvec(bc.natom + 100) != 1) return Read::Failed;
    for (int i = 0; i < natom; ++i) {
      vec = _vector{};
      // An atom without an entry in spins gets 1, for instance when the version or the magnetic
      // and vibration flags meant that no list was read.
      vec.shubnikov = i < static_cast<int>(spins.size()) ? spins[static_cast<std::size_t>(i)] : 1;
      if (!readrows(fp, vectorrow)) return Read::Failed;
      addvec(1, vec, i);
    }
  }
  return Read::Done;
}

}  // namespace

// Turns a 16-bit colour component into 8 bits by dropping the low byte. A negative value is an
// unsigned one read as signed: -1 becomes 65535 and gives 255, -32768 becomes 32768 and gives 128.
// Components from -32768 to 65535 give 0 to 255.
int eightbit(int c) { return static_cast<int>((c < 0 ? c + 65536 : c) * (1.0 / 256)); }

// Reads keyword records to the end of the file, passing over lines whose keyword is not in the
// table. On a refusal or a failed append it returns false with `sym` untouched; a refusal's text
// is left for the caller to show.
bool xinoutr(std::FILE* fp, _lsymm& sym) {
  ls = _lsymm{};
  refusal.clear();
  // Stands unless a SYMI record gives another value.
  ls.noncentric = 1;
  flags = Flags{};
  pending = false;
  added = true;
  std::string line;
  bool more = true;
  while (more) {
    bool ended = true;
    more = readline(fp, line, ended);
    // Tested before `more`, since a read error also stops the lines and would otherwise pass for
    // the end of the file.
    if (std::ferror(fp)) {
      msgbox("File read error: " + line.substr(0, 20), "Error");
      return false;
    }
    if (!more) break;
    for (const KeyRow& row : keyrows())
      if (line.compare(0, row.keylen, row.key) == 0) {
        handle(row, line);
        // ATBAS1 never completes an atom, so bad coordinates are caught here while the atom is
        // still pending, before it can be added.
        if (pending && !finitexyz(at)) refusal = badcoordinates(line);
        break;
      }
    if (!added || !refusal.empty()) return false;
  }
  // Hands over the last atom when the record that should have completed it did not come.
  completeatom();
  sym = ls;
  return added;
}

bool rdorvex(int noask) {
  ls = _lsymm{};
  refusal.clear();
  if (!askimport(16, noask, 1)) return false;
  initimport(0);
  std::string first;
  bool ok = false;
  _lsymm sym{};
  if (!readline(limpfile, first)) {
    msgbox("Error reading file", "Error");
  } else if (first.compare(0, 6, "ORUNIV") != 0) {
    // The shorter prefix is tested first: "ORUNIV2" also begins with "ORUNIV", so the next test
    // only has to part the keyword layout from the previous one.
    msgbox("Only V3.0 or later ORVEX files can be read", "Error");
  } else if (first.compare(0, 7, "ORUNIV2") == 0) {
    ok = xinoutr(limpfile, sym);
  } else {
    ok = readprevious(limpfile) == Read::Done;
    // Shown only without a refusal, which has its own message below; otherwise the user would get
    // two.
    if (!ok && refusal.empty()) msgbox("Error reading file", "Error");
    sym = ls;
  }
  if (ok) besidefile(sym.cartsymfile, folderof(wxgen.impfile));
  // Reached on success and failure alike, so the file is closed before a refusal is shown or the
  // back end starts.
  closeimpfile();
  if (!refusal.empty()) return refuseimport(refusal);
  return ok && endimport(false, sym);
}
