// The oldest layout of the structure data file: after the title line, a fixed sequence of
// fixed-column records, each cut into fields by a FORMAT such as "(20i3)". The file-format
// number of the third record decides the colour form (colour numbers, 16-bit triples or the
// earliest shades) and whether counts and atom numbers are narrow or wide.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/viewutil.h"
#include "core/fmtread.h"
#include "strfile/oldlayouts.h"
#include "strfile/oldrecords.h"
#include "strfile/readfile.h"

namespace {

// ---- the variants of the file-format number

bool earliest() { return bc.filever == 0; }
// Format number 0 belongs to neither this test nor the next. Odd numbers carry colour numbers and
// even ones from 2 up carry triples, so !sixteenbit() covers 0 as well as the odd numbers, while
// this one leaves 0 out.
bool colournumbers() { return bc.filever % 2 != 0; }
bool sixteenbit() { return bc.filever % 2 == 0 && bc.filever != 0; }
// Chooses the wide FORMAT of a row from format number 3 up; rows whose wide FORMAT is null are
// laid out alike in both.
bool wide() { return bc.filever > 2; }
bool fragmentmode() { return bc.bndoption == Boundary::inputatoms; }

// ---- reading records

// A record starts on a new line; values beyond its FORMAT's fields go on with the next line,
// cut by the same FORMAT. Lines of any length are read: no field lies past column 127.
class Records {
 public:
  // The stream is borrowed: it is read from its present position and never closed here.
  explicit Records(std::FILE* fp) : fp_(fp) {}

  // Takes one line and cuts it by the FORMAT, which is remembered so that value() can go on with
  // it. Fields of the previous record not yet taken are dropped, which is how a row may use fewer
  // values than its FORMAT has.
  [[nodiscard]] bool begin(const char* format) {
    std::string line;
    if (!readline(fp_, line)) return false;
    format_ = format;
    const int n = static_cast<int>(std::min<std::size_t>(line.size(), FMTLINE));
    return zird_seqbeg(line.c_str(), n, format) > 0 && zuerr(1) == FMTOK;
  }

  // Moves to a further line only when a value is wanted and no field is left, so a record that
  // exactly fills its line does not swallow the next one. The results of the single reads are
  // ignored because zuerr is tested once at the end.
  [[nodiscard]] bool value(const OldTo& to) {
    if (zfieldsleft(1) == 0 && !begin(format_)) return false;
    switch (to.kind) {
      case OldTo::Int: (void)zreadfmt(1, "%d", static_cast<int*>(to.p)); break;
      case OldTo::UInt: {
        // The "%d" conversion stores an int, so the value goes through one; a negative number in
        // the file wraps to the matching unsigned value.
        int v = 0;
        (void)zreadfmt(1, "%d", &v);
        *static_cast<unsigned*>(to.p) = static_cast<unsigned>(v);
        break;
      }
      case OldTo::Double: (void)zreadfmt(1, "%f", static_cast<double*>(to.p)); break;
      case OldTo::Text:
        // Clears the whole target first, so no characters of the previous record's text stay
        // behind a shorter one.
        std::memset(to.p, 0, static_cast<std::size_t>(to.size));
        (void)zreadfmt(1, "%S", FmtBuf{static_cast<char*>(to.p), static_cast<std::size_t>(to.size)});
        break;
      case OldTo::String:
      case OldTo::None: return false;  // every value of the tables has a place
    }
    return zuerr(1) == FMTOK;
  }

  // Hands out the next line uncut, for the parts of the file that no FORMAT describes. A FORMAT
  // record after it must start with begin().
  [[nodiscard]] bool line(std::string& text) { return readline(fp_, text); }
  std::FILE* file() { return fp_; }

 private:
  std::FILE* fp_;
  const char* format_ = "";
};

// One record of the layout: its FORMAT in narrow and wide files, the places of its values in
// order, when it is present and what its values decide.
struct Rec {
  const char* narrow;
  const char* wide;  // null: the narrow FORMAT serves both
  // May be 0: the line is then still read by begin() and dropped, which keeps the reader in step
  // with the file.
  int count;
  OldTo to[OLDMAXVALUES];
  // Tested when the row is reached, not before the walk, so it may depend on values that earlier
  // rows of the same table have just read.
  bool (*when)() = nullptr;
  void (*after)() = nullptr;
  // Such a row starts no line, so its FORMATs are not used and may be null. It lets a record hold
  // more values than fit in one row's `to`.
  bool more = false;  // its values go on with the record of the row before
};

// Runs the rows strictly in file order. In the header the third row reads the format number, and
// the rows after it choose their colour form by it. Each `after` runs once its own row is
// complete, so it can convert the held values before the next record overwrites them.
[[nodiscard]] bool walk(Records& in, const Rec* rows, int n) {
  for (int r = 0; r < n; ++r) {
    const Rec& row = rows[r];
    if (row.when && !row.when()) continue;
    if (!row.more && !in.begin(wide() && row.wide ? row.wide : row.narrow)) return false;
    for (int k = 0; k < row.count; ++k)
      if (!in.value(row.to[k])) return false;
    if (row.after) row.after();
  }
  return true;
}

template <std::size_t N>
[[nodiscard]] bool walk(Records& in, const Rec (&rows)[N]) {
  return walk(in, rows, static_cast<int>(N));
}

// ---- values held while reading

int ign = 0;       // values read and dropped
double ignd = 0;
int connflag = 0;  // a connectivity table follows (record 2)
int natom2 = 0;    // the atom count of a narrow file too large for its columns
// The tables hold fixed addresses, so values needing conversion land in these shared variables.
// They are overwritten by the next record that uses them and must be converted in that row's
// `after`.
int comps[9];      // 16-bit colour components
int cnum[3];       // old colour numbers
int selector = 0, fillb = 0, shadeb = 0;  // the earliest form's second fill
int nzones = 0;    // shading values of record 26, taken only above 4
double darkheld = 0, illumheld[3];
// Six columns are read into it; the seventh byte is outside the size given to the reader, stays
// zero and ends the label.
char labelfield[7];
// One scratch object per kind of record: a table row cannot point at an array element chosen at
// run time, so each record is read here and then copied into its array.
_inat atom;
_inpo poly;
_inbo bond;
_infm form;
_frag fragrec;

// Joins three neighbouring components: triple(3) takes comps[3], comps[4] and comps[5], the second
// colour of a record.
unsigned triple(int k) { return static_cast<unsigned>(mac2win(comps[k], comps[k + 1], comps[k + 2])); }
unsigned oldcolour(int& number) { return static_cast<unsigned>(colcon(number)); }

#define ROWS3(m) &m[0][0], &m[0][1], &m[0][2]
// Column order: the second value of the file goes to m[1][0], where ROWS puts it in m[0][1].
// Exchanging the two macros would transpose the matrix without any read error.
#define COLS(m) &m[0][0], &m[1][0], &m[2][0], &m[0][1], &m[1][1], &m[2][1], &m[0][2], &m[1][2], &m[2][2]
#define ROWS(m) ROWS3(m), &m[1][0], &m[1][1], &m[1][2], &m[2][0], &m[2][1], &m[2][2]

// Twenty fields of three columns, so a value lies between -99 and 999.
const char* const I20 = "(20i3)";
const char* const F8 = "(8f10.5)";

// Records 1 to 5.
const Rec header[] = {
    {I20, nullptr, 15,
     {&bc.lattice, &bc.calcout, &bc.noncentric, &bc.crysatoms, &bc.clinoon, &bc.slicemode, &wxgen.perspon,
      &wxgen.autocentre, &ign, &ign, &bc.nfrag, &bc.celldashed, &bc.listangles, &bc.interfrag, &bc.symopt},
     nullptr,
     [] {
       // The layout has one dashing value for cell and axes, so the axes take the cell's. An
       // angle-list option outside 0 to 2 counts as 0.
       bc.axdashed = static_cast<int>(bc.celldashed);
       if (bc.listangles < 0 || bc.listangles > 2) bc.listangles = 0;
     }},
    {I20, nullptr, 11,
     {&bc.oldflags[4], &bc.sliceabs, &bc.oldflags[5], &bc.oldflags[6], &bc.axtype, &bc.indivdist, &bc.initroton,
      &bc.applyori, &wxgen.clinoon, &bc.bndoption, &connflag},
     nullptr,
     [] {
       // Overrides the slice flag of the first record. The slice records further on are read
       // exactly when this flag is set, so it also decides how many lines the file is expected to
       // have.
       if (bc.bndoption == Boundary::slice) bc.slicemode = 1;
     }},
    {I20, nullptr, 11,
     {&bc.axcell, &bc.rhombaxes, &wxgen.scalemode, &bc.filever, &bc.fading, &bc.backedges, &bc.ptgsym,
      &bc.oldflags[0], &bc.oldflags[1], &bc.oldflags[2], &bc.oldflags[3]}},
    {"(9i6,5i3)", nullptr, 14,
     {&comps[0], &comps[1], &comps[2], &comps[3], &comps[4], &comps[5], &comps[6], &comps[7], &comps[8],
      &bc.backedgepen, &bc.frontedgepen, &bc.axespen, &bc.backedgeshade, &bc.frontedgeshade},
     sixteenbit,
     [] {
       bc.backedgecol = triple(0);
       bc.frontedgecol = triple(3);
       bc.axescolor = triple(6);
     }},
    {I20, nullptr, 8,
     {&cnum[0], &cnum[1], &bc.backedgepen, &bc.frontedgepen, &cnum[2], &bc.axespen, &bc.backedgeshade,
      &bc.frontedgeshade},
     [] { return !sixteenbit(); },
     [] {
       bc.backedgecol = oldcolour(cnum[0]);
       bc.frontedgecol = oldcolour(cnum[1]);
       bc.axescolor = oldcolour(cnum[2]);
     }},
    {I20, nullptr, 7,
     {&bc.facesymbnd, &bc.dispformmode, &bc.noldnplot, &bc.cartsym, &bc.primcell, &bc.nsymmat, &bc.axesshade},
     nullptr,
     [] {
       // The shades are converted here rather than with the edge colours because the axes' shade
       // arrives only with this record. Files with 16-bit triples keep their shades as read.
       if (bc.dispformmode > 2) bc.dispformmode = 2;
       if (!sixteenbit())
         for (int* shade : {&bc.backedgeshade, &bc.frontedgeshade, &bc.axesshade}) newver(*shade);
     }},
    {"(a50)", nullptr, 0, {}, [] { return bc.calcout == 2; }},
};

// Record 8.
const Rec counts[] = {
    {"(6i3,i5)", "(15i5)", 7, {&bc.nsymop, &bc.legacyopt, &bc.nformbnd, &bc.natom, &bc.npoly, &bc.nbond, &natom2},
     nullptr,
     [] {
       // A three-column count ends at 999, so a negative one points to the five-column field: -1
       // followed by 1200 gives 1200 atoms. If that field is negative too, the check after this
       // table refuses the file.
       if (bc.natom < 0) bc.natom = natom2;
     }},
};

// Records 9 to 15.
const Rec settings[] = {
    {I20, nullptr, 9,
     {&bc.transoff[0], &bc.transoff[1], &bc.transoff[2], &bc.celllim[0][0], &bc.celllim[1][0], &bc.celllim[0][1],
      &bc.celllim[1][1], &bc.celllim[0][2], &bc.celllim[1][2]}},
    {I20, nullptr, 6, {&bc.noprint[0], &bc.noprint[1], &bc.noprint[2], &bc.noprint[3], &bc.noprint[4], &bc.noprint[5]}},
    {F8, nullptr, 8,
     {&wxgen.viewdist, &ignd, &bc.fadefactor, &bc.darkest, &wxgen.fixprscale, &wxgen.fixpenscale, &bc.axscale,
      &bc.sliced},
     nullptr,
     [] {
       // The earliest files have the column, but its value is not used.
       if (earliest()) bc.darkest = 0;
     }},
    {F8, nullptr, 5, {&wxgen.dashratio, &wxgen.dashlen, &bc.oldscale[0], &bc.oldscale[1], &wxgen.fixscrscale},
     sixteenbit},
    {F8, nullptr, 5, {&wxgen.dashratio, &wxgen.dashlen, &ignd, &wxgen.fixscrscale, &ignd},
     [] { return !sixteenbit(); }},
    {F8, nullptr, 3, {&bc.initrot[0], &bc.initrot[1], &bc.initrot[2]}},
    {F8, nullptr, 6, {&bc.cellabc[0], &bc.cellabc[1], &bc.cellabc[2], &bc.cellang[0], &bc.cellang[1], &bc.cellang[2]}},
};

// Fragment mode brings the orientation records from format number 5 up even when the orientation
// is not applied; skipping them would shift every later record.
bool withorientation() { return bc.applyori || (fragmentmode() && bc.filever > 4); }

// Record 15: the orientation in storage order, row by row.
const Rec orientation[] = {
    {"(6f13.5)", nullptr, 6, {ROWS3(wxgen.rottot), &wxgen.rottot[1][0], &wxgen.rottot[1][1], &wxgen.rottot[1][2]}},
    {"(6f13.5)", nullptr, 5,
     {&wxgen.rottot[2][0], &wxgen.rottot[2][1], &wxgen.rottot[2][2], &wxgen.disph, &wxgen.dispv}},
    {"(6f13.5)", nullptr, 6, {ROWS3(bc.oriinit), &bc.oriinit[1][0], &bc.oriinit[1][1], &bc.oriinit[1][2]}},
    {"(6f13.5)", nullptr, 3, {&bc.oriinit[2][0], &bc.oriinit[2][1], &bc.oriinit[2][2]}},
};

// Record 17.
const Rec slice[] = {
    {I20, nullptr, 6,
     {&bc.slicehkl[0], &bc.slicehkl[1], &bc.slicehkl[2], &bc.sliceuvw[0], &bc.sliceuvw[1], &bc.sliceuvw[2]}},
    {F8, nullptr, 4, {&bc.sliceheight, &bc.slicewidth, &bc.sliceoffset, &bc.slicethick}},
};

// Records 20 and 21: a crystal form; the form number is not kept.
const Rec formrow[] = {
    {"(4i5,2x,f10.5)", "(4i7,2x,f10.5)", 5, {&ign, &form.hkl[0], &form.hkl[1], &form.hkl[2], &form.dist}},
};

// Record 22 in each colour form.
const Rec earliestatom[] = {
    {"(i3,2x,a6,i3,2x,3f10.5,f7.3,2x,8i3)", nullptr, 15,
     {&ign, {labelfield, 6}, &atom.type, &atom.xyz[0], &atom.xyz[1], &atom.xyz[2], &atom.radius, &selector, &cnum[0],
      &cnum[1], &fillb, &atom.rimpat, &atom.fillpat, &shadeb, &atom.pen},
     nullptr,
     [] {
       // Must come before the conversions below, so that they work on the fill chosen. With
       // selector 3, cnum[1] = 4 and fillb = 7, the fill colour is made from 7 and the pattern
       // from shadeb; with any other selector it is made from 4.
       if (selector == 3) cnum[1] = fillb, atom.fillpat = shadeb;
       newver(atom.rimpat);
       newver(atom.fillpat);
       atom.rimcol = oldcolour(cnum[0]);
       atom.fillcol = oldcolour(cnum[1]);
     }},
};
// The narrow and wide FORMATs differ only in the leading atom number, three or five columns. That
// number is dropped: an atom's place in the file decides its index.
const Rec colouratom[] = {
    {"(i3,2x,a6,i3,2x,3f10.5,f7.3,2x,8i3)", "(i5,2x,a6,i3,2x,3f10.5,f7.3,2x,8i3)", 15,
     {&ign, {labelfield, 6}, &atom.type, &atom.xyz[0], &atom.xyz[1], &atom.xyz[2], &atom.radius, &cnum[0], &cnum[1],
      &atom.rimpat, &atom.fillpat, &atom.pen, &ign, &ign, &ign},
     nullptr,
     [] {
       atom.rimcol = oldcolour(cnum[0]);
       atom.fillcol = oldcolour(cnum[1]);
     }},
};
const Rec sixteenatom[] = {
    {"(i3,2x,a6,i3,2x,3f10.5,f7.3,2x,6i6,3i3)", "(i5,2x,a6,i3,2x,3f10.5,f7.3,2x,6i6,3i3)", 16,
     {&ign, {labelfield, 6}, &atom.type, &atom.xyz[0], &atom.xyz[1], &atom.xyz[2], &atom.radius, &comps[0],
      &comps[1], &comps[2], &comps[3], &comps[4], &comps[5], &atom.rimpat, &atom.fillpat, &atom.pen},
     nullptr,
     [] {
       atom.rimcol = triple(0);
       atom.fillcol = triple(3);
     }},
};

// Record 24.
#define POLYHEAD                                                                                               \
  &ign, &poly.cn, &poly.central, &poly.ligands[0], &poly.ligands[1], &poly.ligands[2], &poly.ligands[3],       \
      &poly.ligands[4], &poly.ligands[5], &poly.ligands[6]
// One record of 21 fields split into two rows, 10 and 11 values; the conversion hangs on the
// second, when all six components are in.
const Rec sixteenpoly[] = {
    {"(10i3,2f10.5,6i6,3i3)", nullptr, 10, {POLYHEAD}},
    {nullptr, nullptr, 11,
     {&poly.dmax, &ignd, &comps[0], &comps[1], &comps[2], &comps[3], &comps[4], &comps[5], &poly.rimpat,
      &poly.fillpat, &poly.pen},
     nullptr,
     [] {
       poly.rimcol = triple(0);
       poly.fillcol = triple(3);
     },
     true},
};
// Serves the earliest files too, which have no polyhedron form of their own.
const Rec colourpoly[] = {
    {"(10i3,2f10.5,5i3)", nullptr, 10, {POLYHEAD}},
    {nullptr, nullptr, 7, {&poly.dmax, &ignd, &cnum[0], &cnum[1], &poly.rimpat, &poly.fillpat, &poly.pen}, nullptr,
     [] {
       newver(poly.rimpat);
       newver(poly.fillpat);
       poly.rimcol = oldcolour(cnum[0]);
       poly.fillcol = oldcolour(cnum[1]);
     },
     true},
};
#undef POLYHEAD

// Record 25.
#define BONDHEAD &ign, &bond.type1, &bond.type2, &bond.dmax, &bond.dmin, &bond.radius
const Rec earliestbond[] = {
    {"(3i3,1x,3f10.5,2x,8i3)", nullptr, 14,
     {BONDHEAD, &selector, &cnum[0], &cnum[1], &fillb, &bond.rimpat, &bond.fillpat, &shadeb, &bond.pen}, nullptr,
     [] {
       // The same choice of fill as for the earliest atoms, again before the conversions.
       if (selector == 3) cnum[1] = fillb, bond.fillpat = shadeb;
       newver(bond.rimpat);
       newver(bond.fillpat);
       bond.rimcol = oldcolour(cnum[0]);
       bond.fillcol = oldcolour(cnum[1]);
     }},
};
const Rec colourbond[] = {
    {"(3i3,1x,3f10.5,2x,8i3)", nullptr, 14,
     {BONDHEAD, &cnum[0], &cnum[1], &bond.rimpat, &bond.fillpat, &bond.pen, &ign, &ign, &ign}, nullptr,
     [] {
       bond.rimcol = oldcolour(cnum[0]);
       bond.fillcol = oldcolour(cnum[1]);
     }},
};
const Rec sixteenbond[] = {
    {"(3i3,1x,3f10.5,2x,6i6,3i3)", nullptr, 15,
     {BONDHEAD, &comps[0], &comps[1], &comps[2], &comps[3], &comps[4], &comps[5], &bond.rimpat, &bond.fillpat,
      &bond.pen},
     nullptr,
     [] {
       bond.rimcol = triple(0);
       bond.fillcol = triple(3);
     }},
};
#undef BONDHEAD

// Records 26 and 27.
const Rec shading[] = {
    {I20, nullptr, 12,
     {&bc.atomrims, &bc.bondrims, &bc.polyedges, &bc.shadeatoms, &bc.shadebonds, &bc.shadepolys, &wxgen.stereo,
      &nzones, &bc.halfzones, &bc.initshades, &wxgen.stipbase, &bc.primdisp}},
    {"(9i6,5i3)", nullptr, 3, {&comps[0], &comps[1], &comps[2]}, sixteenbit,
     [] { wxgen.backcolor = triple(0); }},
    {I20, nullptr, 4, {&wxgen.stipbase, &bc.oldslot, &bc.palsel, &bc.primdisp}, colournumbers},
    {F8, nullptr, 8,
     {&wxgen.stangle, &darkheld, &illumheld[0], &illumheld[1], &illumheld[2], &bc.celldisp[0], &bc.celldisp[1],
      &bc.celldisp[2]}},
    {I20, nullptr, 8,
     {&bc.widthscr[0], &bc.widthscr[1], &bc.widthscr[2], &bc.widthscr[3], &bc.widthdot[0], &bc.widthdot[1],
      &bc.widthdot[2], &bc.widthdot[3]},
     sixteenbit},
};
// The 18 values run on without a break, 8 to a line: the first matrix ends in the first field of
// the second line and its inverse starts in the field after it.
const Rec matrices[] = {
    {F8, nullptr, 9, {ROWS(bc.xtocart)}},
    {nullptr, nullptr, 9, {ROWS(bc.carttox)}, nullptr, nullptr, true},
};

// Record 29: one fragment; the matrices column by column.
const Rec fragmentrows[] = {
    {"(a63)", nullptr, 1, {{fragrec.title, 63}}},
    {I20, nullptr, 2, {&fragrec.first, &fragrec.last}},
    {F8, nullptr, 9, {COLS(fragrec.xxm)}},
    {nullptr, nullptr, 9, {COLS(fragrec.xxmi)}, nullptr, nullptr, true},
    {nullptr, nullptr, 9, {COLS(fragrec.xrac)}, nullptr, nullptr, true},
    {F8, nullptr, 9,
     {&fragrec.vecc[0], &fragrec.vecc[1], &fragrec.vecc[2], &fragrec.vecs[0], &fragrec.vecs[1], &fragrec.vecs[2],
      &ignd, &ignd, &ignd}},
};

#undef ROWS
#undef COLS
#undef ROWS3

// ---- lists

// n integers of "(10i3)" records into `table` of `cap` entries; values past it are read and
// dropped with one limit message.
[[nodiscard]] bool readnarrowlist(Records& in, int n, int* table, int cap, const char* what, OldLimits& lim) {
  // An empty list has no record at all, so no line may be taken for it.
  if (n > 0 && !in.begin("(10i3)")) return false;
  for (int k = 0; k < n; ++k) {
    if (k == cap) lim.reached(what, cap);
    // Values past the table are still read, since leaving them would make the next record start in
    // the middle of the list.
    if (!in.value(k < cap ? OldTo(&table[k]) : OldTo(&ign))) return false;
  }
  return true;
}

[[nodiscard]] bool readnonplotting(Records& in, OldLimits& lim) {
  constexpr int CAP = 200;
  const char* what = "non-plotting atoms";
  // A negative count fails the read, as no record length can be derived from it.
  if (bc.noldnplot < 0) return false;
  if (bc.noldnplot > 0) {
    if (!wide()) {
      if (!readnarrowlist(in, bc.noldnplot, bc.oldnplot, CAP, what, lim)) return false;
    } else {
      std::string rest;
      // Reads from the stream directly, past the FORMAT reader, and so stops within a line; the
      // remainder has to be taken before the next record begins.
      if (!readintlist(in.file(), bc.noldnplot, bc.oldnplot, CAP, what, lim)) return false;
      (void)in.line(rest);  // the rest of the line holding the last number
    }
  }
  // Cut only after the reading, which needs the file's own count: of 230 numbers all are read, 200
  // are kept and the count becomes 200.
  bc.noldnplot = std::min(bc.noldnplot, CAP);
  return true;
}

// `set` is the first index of infm: 1 for the boundary forms, 0 for the displayed ones. The
// callers cut their counts to MAXFORM afterwards, so that all n records are consumed first.
[[nodiscard]] bool readforms(Records& in, int set, int n, OldLimits& lim) {
  for (int j = 0; j < n; ++j) {
    form = _infm{};
    if (!walk(in, formrow)) return false;
    keepform(set, j, form, lim);
  }
  return true;
}

// ---- atoms, polyhedra, bonds

const Rec* formof(const Rec* first, const Rec* colour, const Rec* sixteen) {
  // Format number 0 gives the first table, 2 or 4 the 16-bit one, 1, 3 or 5 the colour-number one.
  // The result is a bare pointer, so callers must pass the row count to walk themselves.
  return earliest() ? first : sixteenbit() ? sixteen : colour;
}

[[nodiscard]] bool readatoms(Records& in) {
  const Rec* rows = formof(earliestatom, colouratom, sixteenatom);
  for (int i = 0; i < bc.natom; ++i) {
    if (!roomforatom(i)) return false;
    // Starts each atom afresh, so members the layout has no field for get a default instead of the
    // previous atom's value.
    atom = _inat{};
    atom.shubnikov = 1;
    atom.hachspace = 0.1;
    if (!walk(in, rows, 1)) return false;
    std::memcpy(atom.label, labelfield, sizeof labelfield);
    inat[i] = atom;
    // Works by index, so it must follow the copy into inat.
    editat(i);
  }
  return true;
}

// For each atom its central distance per boundary form (the file's count), then its slice
// offset; values past the tables are read and dropped.
[[nodiscard]] bool readindividual(Records& in, int forms, OldLimits& lim) {
  constexpr int MAXFORMS = 6, MAXATOMS = 60;
  for (int i = 0; i < bc.natom; ++i) {
    // Each atom starts a new line and has forms + 1 values: with 9 forms, 8 stand on the first
    // line and 2 on the next.
    if (!in.begin(F8)) return false;
    for (int k = 0; k <= forms; ++k) {
      const bool offset = k == forms;
      double* to = &ignd;
      // The tables count from 1. With 2 forms, the first atom fills indivdst[1][1], indivdst[2][1]
      // and then slcoff[1]. The slice offset is exempt from the limit on forms, as it has a table
      // of its own.
      if (i >= MAXATOMS || (!offset && k >= MAXFORMS))
        lim.reached("individual distances", i >= MAXATOMS ? MAXATOMS : MAXFORMS);
      else
        to = offset ? &bc.slcoff[i + 1] : &bc.indivdst[k + 1][i + 1];
      if (!in.value(to)) return false;
    }
  }
  return true;
}

[[nodiscard]] bool readpolyhedra(Records& in) {
  const Rec* rows = sixteenbit() ? sixteenpoly : colourpoly;
  for (int i = 0; i < bc.npoly; ++i) {
    if (!roomforpoly(i)) return false;
    poly = _inpo{};
    poly.hachspace = 0.3;
    if (!walk(in, rows, 2)) return false;
    inpo[i] = poly;
  }
  return true;
}

[[nodiscard]] bool readbonds(Records& in) {
  const Rec* rows = formof(earliestbond, colourbond, sixteenbond);
  for (int i = 0; i < bc.nbond; ++i) {
    if (!roomforbond(i)) return false;
    bond = _inbo{};
    if (!walk(in, rows, 1)) return false;
    inbo[i] = bond;
  }
  return true;
}

// ---- the sections of the newer file-format numbers

[[nodiscard]] bool readconnectivity(Records& in) {
  const Rec head[] = {{"(15i5)", nullptr, 1, {&bc.conntab}}};
  if (!walk(in, head) || bc.conntab < 0) return false;
  bc.nconnrec = 1;
  // The first allocation is sized through oldahead; the loop below asks for more only when a pair
  // really reaches the end of the table.
  if (nalibc(oldahead(bc.conntab, 10)) != 1) return false;
  if (bc.conntab > 0 && !in.begin("(15i5)")) return false;
  for (int k = 0; k < bc.conntab; ++k) {
    if (k >= bc.ibcmax && ialibc(k + 1000, k) != 1) return false;
    // The two ends are separate values, so a pair may straddle lines: with 15 fields to a line,
    // the eighth pair has its first atom in the last field and its second on the next line.
    if (!in.value(&bc.ibctab[k].at1) || !in.value(&bc.ibctab[k].at2)) return false;
    bc.ibctab[k].code = 0;
  }
  return true;
}

[[nodiscard]] bool readfragments(Records& in) {
  for (int f = 0; f < bc.nfrag; ++f) {
    if (f >= bc.fragcap && !growblock(frag, bc.fragcap, f + 20)) return false;
    // Starts from what the slot already holds, so members that no row sets are kept. The title is
    // cleared whole, as its row clears only the 63 characters it reads.
    fragrec = frag[f];
    std::memset(fragrec.title, 0, sizeof fragrec.title);
    if (!walk(in, fragmentrows)) return false;
    frag[f] = fragrec;
  }
  bc.curfrag = 1;
  return true;
}

// ---- the whole file

[[nodiscard]] bool readoldest(Records& in) {
  OldLimits lim;
  connflag = 0;
  if (!walk(in, header)) return false;
  // Has to follow the header, which gives the fragment count.
  if (!roomforfragments()) return false;
  if (!readnonplotting(in, lim)) return false;
  if (bc.nsymmat < 0) return false;
  holdsymmat(lim);
  if (!walk(in, counts)) return false;
  // These counts size the allocations and bound the loops below, so a negative one ends the read
  // before either.
  for (int n : {bc.nsymop, bc.legacyopt, bc.nformbnd, bc.natom, bc.npoly, bc.nbond})
    if (n < 0) return false;
  if (!allocateinputs()) return false;
  if (!walk(in, settings)) return false;
  if (withorientation() && !walk(in, orientation)) return false;

  std::string line;
  const int nsymop = bc.nsymop;
  // The file's count is held apart as the loop bound, and the global starts again from 0 before
  // the operators are handed over.
  bc.nsymop = 0;
  for (int k = 0; k < nsymop; ++k) {
    if (!in.line(line)) return false;
    // The length passed includes the terminating NUL.
    splitsar(line.c_str(), static_cast<int>(line.size()) + 1);
  }
  if (bc.slicemode && !walk(in, slice)) return false;
  // Obsolete records whose values are dropped; they are read only to reach the symbols line.
  for (int k = 0; k < bc.legacyopt; ++k) {
    const Rec ignored[] = {{I20, nullptr, 5, {&ign, &ign, &ign, &ign, &ign}}};
    if (!walk(in, ignored)) return false;
  }

  // The symbols line in columns: a NUL or a missing column is a blank.
  if (!in.line(line)) return false;
  std::replace(line.begin(), line.end(), '\0', ' ');
  // The last field starts at column 25 and is 50 wide, hence 75. The padding makes every column
  // below exist, even for an empty line.
  line.resize(std::max<std::size_t>(line.size(), 75), ' ');
  // Copies at most size - 1 characters into a cleared buffer, because string::copy adds no
  // terminator.
  auto columns = [&line](char* to, std::size_t size, std::size_t from, std::size_t n) {
    std::memset(to, 0, size);
    line.copy(to, std::min(n, size - 1), from);
  };
  columns(bc.ptgroup, sizeof bc.ptgroup, 0, 5);
  columns(bc.schoenflies, sizeof bc.schoenflies, 6, 5);
  bc.latletter = line[12];
  columns(bc.sghm, sizeof bc.sghm, 14, 10);
  columns(bc.cartsymfile, sizeof bc.cartsymfile, 25, 50);
  // Names without their flag are discarded, whatever the columns held.
  if (!bc.ptgsym) bc.ptgroup[0] = bc.schoenflies[0] = '\0';
  groupfieldsheld.ptgroup = groupfieldsheld.schoenflies = bc.ptgsym != 0;
  if (!bc.cartsym) bc.cartsymfile[0] = '\0';

  const int fileforms = bc.nformbnd;  // the individual distances follow the file's count
  if (!readforms(in, 1, bc.nformbnd, lim)) return false;
  bc.nformbnd = std::min(bc.nformbnd, MAXFORM);
  // Only files from format number 1 up have a separate list of displayed forms.
  if (bc.dispformmode != 0 && bc.filever > 0) {
    const Rec head[] = {{I20, nullptr, 2, {&bc.facesymdisp, &bc.nformdisp}}};
    if (!walk(in, head) || bc.nformdisp < 0 || !readforms(in, 0, bc.nformdisp, lim)) return false;
    bc.nformdisp = std::min(bc.nformdisp, MAXFORM);
  } else {
    setdcrys();
  }

  if (!readatoms(in)) return false;
  if (bc.indivdist && !readindividual(in, fileforms, lim)) return false;
  if (!readpolyhedra(in) || !readbonds(in)) return false;
  // Format number 0 ends with the bonds, and numbers 1 to 4 end after the shading records; asking
  // for more would fail at the end of the file.
  if (bc.filever <= 0) return true;

  if (!walk(in, shading)) return false;
  bc.curfrag = 0;
  if (bc.filever <= 4) return true;

  if (!walk(in, matrices)) return false;
  if (connflag && !readconnectivity(in)) return false;
  if (fragmentmode()) {
    if (!readfragments(in)) return false;
  } else {
    // Outside fragment mode no fragment records follow, so the count read in the first record is
    // replaced.
    bc.nfrag = 1;
  }
  // Held back until now because files up to format number 4 return earlier: their shading count,
  // dark angle and light direction are read but not taken over.
  bc.nshadezones = nzones;
  bc.darkangle = darkheld;
  std::copy(illumheld, illumheld + 3, bc.illumvec);
  return true;
}

}  // namespace

void finoutold(std::FILE* fp, int& error) {
  // A number field holding letters is no file of this layout (the first line is any title).
  const StrictFields strict;
  Records in(fp);
  // `error` is written only on failure, so the caller sets it to 0 beforehand. A failed read
  // leaves the globals partly filled.
  if (!readoldest(in)) {
    error = 1;
    return;
  }
  bc.shadinit = 0;
  // Must come after the whole read, since the header decides by the file's own value whether a
  // text line follows. Values up to 2 end as 2 and larger ones as 0.
  if (bc.calcout <= 1)
    bc.calcout = 2;
  else if (bc.calcout > 2)
    bc.calcout = 0;
}
