// The records of the Generated to Input scratch file.
#include "view/scratchfile.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/cnumeric.h"
#include "core/matrix.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/scan.h"

namespace {

// One armed fault for the whole program: failscratch sets this pair and takefault clears it once
// it has struck.
ScratchFault fault = ScratchFault::none;
int faultrecord = 1;

// True once, when both the kind and the record match what failscratch armed; the fault is then
// disarmed, so a second attempt goes through.
bool takefault(ScratchFault which, int record) {
  if (fault != which || record != faultrecord) return false;
  fault = ScratchFault::none;
  return true;
}

// The label as one word: blanks become '_', an empty label "******".
std::string scratchlabel(const char (&label)[8]) {
  // At most 7 characters are taken, so a label that fills its array without a terminating NUL is
  // not read past its end.
  std::string word(label, strnlen(label, sizeof label - 1));
  for (char& c : word)
    if (std::isspace(static_cast<unsigned char>(c))) c = '_';
  // An empty word would vanish between the blanks, and the reader's %s would then take the x
  // coordinate as the label.
  return word.empty() ? "******" : word;
}

// The ellipsoid axes of input atom `atom` turned by the operation that made generated atom
// `gen` and by the ORTEP orientation: E x transpose(R) x transpose(O).
void turnedaxes(int atom, int gen, double w[3][3]) {
  double e[3][3], r[3][3], t[3][3];
  // eigen holds the three semi-axes in 0 to 2 and the axis directions, one row per axis, in 3 to
  // 11.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) e[i][j] = elip[atom].eigen[3 + 3 * i + j];
  rdiag(r);
  const int op = gnatom[gen].symop;
  // symop counts from 1, so operation 1 is smat[0]; outside 1 to MAXSYMOP, or in Input=generated
  // mode, r stays as rdiag set it. The index 3 * j + i transposes: r[0][1] takes rot[3].
  if (bc.bndoption != Boundary::inputatoms && op >= 1 && op <= MAXSYMOP)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r[i][j] = smat[op - 1].rot[3 * j + i];
  // The symmetry operation is applied before the orientation; the product depends on this order.
  tmm(e, r, t);
  tmm(t, bc.ortrot, w);
}

// The vector of the record: none without the atom's vector flag; in Input=generated mode the
// stored one; else as drawn, the stored one when vectors are not shown.
void recordvector(int atom, int gen, double v[3]) {
  v[0] = v[1] = v[2] = 0;
  if (!inat[atom].shubnikov) return;
  if (bc.bndoption == Boundary::inputatoms) {
    if (gen < atvecrecords()) std::memcpy(v, atvec[gen].comp, sizeof atvec[gen].comp);
    return;
  }
  // calcvec works with showvec at 1 or 2, so any other setting is replaced by 1 for the call and
  // put back afterwards. The result is picked up from bc.tvec2.
  const unsigned shown = bc.showvec;
  if (shown != 1 && shown != 2) bc.showvec = 1;
  calcvec(atom, gen);
  bc.showvec = shown;
  std::memcpy(v, bc.tvec2, sizeof bc.tvec2);
}

// A PDB character as its code, with a blank or NUL as '@'.
unsigned pdbcode(char c) {
  // Goes through unsigned char so that a byte above 127 is not sign-extended: 0xE9 gives 233, not
  // 4294967273 where char is signed.
  const unsigned char u = static_cast<unsigned char>(c);
  return u == ' ' || u == 0 ? '@' : u;
}

// The reverse of pdbcode, except that a NUL or a real '@' also comes back as a blank.
char pdbchar(unsigned code) {
  const char c = static_cast<char>(code & 0xFF);
  return c == '@' ? ' ' : c;
}

}  // namespace

// The records carry no marks for their optional lines, so the reader must be given the layout the
// records were written with. Each part also needs its array to exist, whatever the flag says.
ScratchLayout scratchlayout(int thermal) {
  ScratchLayout layout;
  layout.thermal = thermal != 0 && elip;
  layout.vectors = bc.hasvectors && atvec;
  layout.pdb = pdb.present && pdbat;
  return layout;
}

// ---- the file

bool ScratchFile::open() {
  close();
  // Opening has no record number, so the armed one is passed back and only the kind decides.
  if (takefault(ScratchFault::open, faultrecord)) return false;
  const std::string dir = Paths::userDir();
  if (dir.empty()) return false;
  std::string name = Paths::userFile("ORDUMF-XXXXXX");
  // mkstemp writes the unique ending over the X's in place, which is why it gets the string's own
  // buffer.
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  ::unlink(name.c_str());
  // From here the stream owns the descriptor; if fdopen fails, it still has to be closed by hand.
  fp_ = fdopen(fd, "w+");
  if (!fp_) {
    ::close(fd);
    return false;
  }
  return true;
}

bool ScratchFile::rewind() {
  if (!fp_) return false;
  // Checked before rewinding, because std::rewind reports no failure and clears the stream's error
  // mark.
  const bool written = std::fflush(fp_) == 0 && !std::ferror(fp_);
  std::rewind(fp_);
  return written;
}

void ScratchFile::close() {
  // The pointer is cleared afterwards, so closing again, as open and the destructor do, has no
  // effect.
  if (fp_) std::fclose(fp_);
  fp_ = nullptr;
}

void failscratch(ScratchFault which, int record) {
  fault = which;
  faultrecord = record;
}

// ---- one record

bool wrtdat(int atom, int gen, std::FILE* file, int thermal, int& count) {
  // Counted before any check, so count is the number, from 1, of the record being tried, as
  // takefault expects it.
  ++count;
  if (!file || !inat || !gnatom || !bc.gnxyz || atom < 0 || atom >= bc.natom || gen < 0 || gen >= bc.ngnatom)
    return false;
  if (takefault(ScratchFault::write, count)) return false;
  const CNumeric cnumeric;
  const ScratchLayout layout = scratchlayout(thermal);
  const _inat& a = inat[atom];
  const _gnatom& g = gnatom[gen];
  // The position comes from the generated atom, while the label and drawing style come from its
  // input atom.
  const double* p = bc.gnxyz[gen];
  if (std::fprintf(file, "%s", scratchlabel(a.label).c_str()) < 1) return false;
  // %f keeps six decimals: a coordinate of 0.33333333 comes back as 0.333333.
  if (std::fprintf(file, " %f %f %f", p[0], p[1], p[2]) < 1) return false;
  if (std::fprintf(file, " %f", a.linewidth) < 1) return false;
  if (std::fprintf(file, " %d %f %08X %08X", a.type, a.radius, a.rimcol, a.fillcol) < 1) return false;
  if (std::fprintf(file, " %d %d %d", a.rimpat, a.fillpat, a.pen) < 1) return false;
  if (std::fprintf(file, " %d %d \n", g.plotcode, g.labeloff) < 1) return false;
  if (std::fprintf(file, " %6d %6d %10.6f\n", a.hachpat, a.useshade, a.hachspace) < 1) return false;
  if (layout.thermal) {
    double w[3][3];
    turnedaxes(atom, gen, w);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (std::fprintf(file, " %f", w[i][j]) < 1) return false;
    if (std::fprintf(file, "\n") < 1) return false;
    const _elip& e = elip[atom];
    if (std::fprintf(file, " %f %f %f %d\n", e.eigen[0], e.eigen[1], e.eigen[2], e.tftype) < 1) return false;
  }
  if (layout.vectors) {
    double v[3];
    recordvector(atom, gen, v);
    // The length is that of the source atom, also when the components were calculated for the
    // generated one.
    const double length = atom < atvecrecords() ? atvec[atom].length : 0.0;
    if (std::fprintf(file, " %d %f %f %f %f\n", a.shubnikov, v[0], v[1], v[2], length) < 1) return false;
  }
  if (layout.pdb) {
    const _pdbat& d = pdbat[atom];
    // The first number is a word of the record layout of older versions; nothing is kept in it.
    if (std::fprintf(file, "%d %d %d %d %u %u %u %u %u %u\n", 0, d.resseq, d.kind, d.serial, pdbcode(d.resname[0]),
                     pdbcode(d.resname[1]), pdbcode(d.resname[2]), pdbcode(d.chain), pdbcode(d.icode),
                     pdbcode(d.altloc)) < 1)
      return false;
  }
  return true;
}

// ---- reading back

bool readscratch(std::FILE* file, int count, const ScratchLayout& layout) {
  // Everything the layout calls for must already have room for count records; nothing is allocated
  // here. A count of 0 succeeds without reading.
  if (!file || count < 0 || count > bc.natommax || !inat) return false;
  if (layout.thermal && !elip) return false;
  if (layout.vectors && (!atvec || atvecrecords() < count)) return false;
  if (layout.pdb && !pdbat) return false;
  for (int n = 0; n < count; ++n) {
    // Records are numbered from 1 here too, matching the count in wrtdat.
    if (takefault(ScratchFault::read, n + 1)) return false;
    _inat& a = inat[n];
    char word[64];
    if (myfscanf(file, "%s ", word) != 1) return false;
    if (std::strcmp(word, "******") == 0) word[0] = '\0';
    std::memset(a.label, 0, sizeof a.label);
    // The label was zeroed first and at most 7 characters are copied, so it stays terminated.
    std::memcpy(a.label, word, strnlen(word, sizeof a.label - 1));
    if (myfscanf(file, "%f %f %f ", &a.xyz[0], &a.xyz[1], &a.xyz[2]) != 3) return false;
    if (myfscanf(file, "%f", &a.linewidth) != 1) return false;
    // Colours through unsigned long, the type of the conversion.
    unsigned long rim = 0, fill = 0;
    if (myfscanf(file, "%d %f %lx %lx ", &a.type, &a.radius, &rim, &fill) != 4) return false;
    a.rimcol = static_cast<unsigned>(rim & 0xFFFFFFFFUL);
    a.fillcol = static_cast<unsigned>(fill & 0xFFFFFFFFUL);
    if (myfscanf(file, "%d %d %d ", &a.rimpat, &a.fillpat, &a.pen) != 3) return false;
    // The display codes: the calculation that ends the conversion makes them anew.
    int plotcode = 0, labeloff = 0;
    if (myfscanf(file, "%d %d ", &plotcode, &labeloff) != 2) return false;
    if (myfscanf(file, " %d %d %f", &a.hachpat, &a.useshade, &a.hachspace) != 3) return false;
    if (layout.thermal) {
      _elip& e = elip[n];
      // The same nine elements turnedaxes reads, in the same row order; the axes stored are
      // already turned.
      double* w = e.eigen + 3;
      if (myfscanf(file, " %f %f %f %f %f %f %f %f %f", &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7],
                   &w[8]) != 9)
        return false;
      if (myfscanf(file, " %f %f %f %d", &e.eigen[0], &e.eigen[1], &e.eigen[2], &e.tftype) != 4) return false;
      // The extreme semi-axes follow from the axes; the scale fit reads them.
      e.axmax = std::max({e.eigen[0], e.eigen[1], e.eigen[2]});
      e.axmin = std::min({e.eigen[0], e.eigen[1], e.eigen[2]});
    }
    if (layout.vectors) {
      _atvec& v = atvec[n];
      if (myfscanf(file, " %d %f %f %f %f\n", &a.shubnikov, &v.comp[0], &v.comp[1], &v.comp[2], &v.length) != 5)
        return false;
    }
    if (layout.pdb) {
      _pdbat& d = pdbat[n];
      // Takes the leading 0 of the PDB line, only to move past it; the conversion count of 10
      // includes it.
      int word = 0;
      unsigned c[6] = {};
      if (myfscanf(file, " %d %d %d %d %u %u %u %u %u %u\n", &word, &d.resseq, &d.kind, &d.serial, &c[0], &c[1], &c[2],
                   &c[3], &c[4], &c[5]) != 10)
        return false;
      for (int k = 0; k < 3; ++k) d.resname[k] = pdbchar(c[k]);
      d.resname[3] = '\0';
      d.chain = pdbchar(c[3]);
      d.icode = pdbchar(c[4]);
      d.altloc = pdbchar(c[5]);
    }
  }
  return true;
}
