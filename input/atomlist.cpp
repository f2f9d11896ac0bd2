// The input atom list's rows, blocks, removals, translation and record switches.
#include "input/atomlist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/viewutil.h"

namespace {

// Per-atom slice offsets and central distances exist for input atoms 1 to 60 and forms 1
// to 6 (bc.slcoff and bc.indivdst are indexed from 1).
constexpr int indivatoms = 60;
constexpr int indivforms = 6;

// Flag and array are both required, so the row code can index pdbat. Where rows could show both,
// the residue takes precedence over the fragment number.
bool pdbrows() { return pdb.present && pdbat; }
bool fragmentrows() { return bc.nfrag > 1 && frag; }

// i counts from 0. At most 7 characters are read, whatever the last byte of the label holds.
std::string labelof(int i) { return std::string(inat[i].label, strnlen(inat[i].label, sizeof inat[i].label - 1)); }

// The residue name's three characters, an unused one as a blank.
char resnamechar(const _pdbat& p, int k) { return p.resname[k] != '\0' ? p.resname[k] : ' '; }

// The single-precision coordinates the list shows.
void shownxyz(const _inat& a, double xyz[3]) {
  // Single precision shows in large values: 12345.67891 is listed as 12345.67871. The stored
  // coordinate keeps its full precision.
  for (int k = 0; k < 3; ++k) xyz[k] = static_cast<float>(a.xyz[k]);
}

// The radius the list shows: the fragment form passes it through single precision too.
double shownradius(const _inat& a) {
  // The condition follows the order of the tails in atomrow, where PDB rows come before fragment
  // rows.
  return fragmentrows() && !pdbrows() ? static_cast<double>(static_cast<float>(a.radius)) : a.radius;
}

// With a null buffer of size 0, snprintf writes nothing and returns the length needed: -1.5 under
// "%.5f" gives 8.
int width(const char* format, double value) { return std::snprintf(nullptr, 0, format, value); }
int width(int value) { return std::snprintf(nullptr, 0, "%d", value); }

// The format must take two integers, the block size and then the number of atoms.
std::string blockrow(const char* format) {
  char text[96];
  std::snprintf(text, sizeof text, format, ATOMBLOCK, bc.natom);
  return text;
}

bool askconnectivity() {
  // Without connectivity tables the answer is yes and no question appears.
  return bc.conntab == 0 ||
         msgbox("Connectivity table(s) exist - deletion of atoms may invalidate bonds - do you want to proceed?", "",
                MB_OK | MB_CANCEL) == MB_OK;
}

// A fragment's bounds after atoms s+1 .. s+count (numbers from 1) went.
int dropped(int number, int s, int count, bool through) {
  const int upto = through ? number : number - 1;  // deleted atoms with a number up to this one
  // A bound moves down by the number of deleted atoms before it, and the last one also by itself
  // when it was deleted. Deleting atoms 4 to 6 (s = 3, count = 3) turns fragment 5..10 into 4..7:
  // one deleted atom counts for the first bound, three for the last.
  return number - std::clamp(upto - s, 0, count);
}

void followfragments(int s, int count) {
  if (!frag) return;
  const int n = std::min(bc.nfrag, bc.fragcap);
  int kept = 0;
  for (int f = 0; f < n; ++f) {
    _frag g = frag[f];
    g.first = dropped(g.first, s, count, false);
    g.last = dropped(g.last, s, count, true);
    // A fragment that lost its atoms shows as last < first: 5..6 after deleting 4 to 7 becomes
    // 4..3. The final fragment is kept even so when no other was, so the list does not run empty.
    if (g.last < g.first && !(kept == 0 && f == n - 1)) continue;  // emptied; the last one left stays
    frag[kept++] = g;
  }
  bc.nfrag = kept;
}

}  // namespace

// ---- rows and blocks

std::string atomlistheading(const AtomColumns& c) {
  // A negative count is raised to 0, since as a size_t it would ask for an enormous string.
  const auto blanks = [](int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); };
  // "No." over the end of the numbers, "Label" over the start of the labels, "Coordinates"
  // in the middle of the three coordinates, "Type" over the start of the types and
  // "Radius" over the end of the radii.
  const int coordinates = 3 * c.coordinate + 5;
  // The 5 above is the blank before x, the two between the coordinates and the two before the
  // type. The 11 is the length of "Coordinates". For columns 9 wide there are 32 places, so 10
  // blanks go before the word and 11 after.
  const int before = (coordinates - 11) / 2;
  std::string heading = blanks(c.number - 2) + "No. Label" + blanks(c.label - 5) + blanks(before) + "Coordinates" +
                        blanks(coordinates - 11 - before) + "Type" + blanks(c.type - 3) + "   " + blanks(c.radius - 6) +
                        "Radius";
  if (pdbrows()) heading += " Res. No.";
  else if (fragmentrows()) heading += "  Frag.";
  return heading;
}

std::string atomrow(int i, const AtomColumns& c) {
  // Returns an empty row for an index outside the list.
  if (!inat || i < 0 || i >= bc.natom) return {};
  const _inat& a = inat[i];
  double xyz[3];
  shownxyz(a, xyz);
  const std::string label = labelof(i);
  // Measured first: coordinates of any size fit.
  const auto columns = [&](char* out, size_t room) {
    // The blanks in this format and the offsets in atomlistheading belong together; changing one
    // without the other moves the headings off their columns.
    return std::snprintf(out, room, " %*d %-*s %*.5f %*.5f %*.5f  %*d   %*.3f", c.number, i + 1, c.label, label.c_str(),
                         c.coordinate, xyz[0], c.coordinate, xyz[1], c.coordinate, xyz[2], c.type, a.type, c.radius,
                         shownradius(a));
  };
  // The first pass only measures and the second writes with room for the terminating null. A
  // negative result from snprintf counts as length 0.
  const int n = std::max(columns(nullptr, 0), 0);
  std::string row(static_cast<size_t>(n) + 1, '\0');
  (void)columns(row.data(), row.size());
  char tail[48] = "";
  if (pdbrows()) {
    const _pdbat& p = pdbat[i];
    std::snprintf(tail, sizeof tail, "  %c%c%c  %d", resnamechar(p, 0), resnamechar(p, 1), resnamechar(p, 2), p.resseq);
  } else if (fragmentrows()) {
    int fragment = 0;
    mulnum(i + 1, fragment);
    std::snprintf(tail, sizeof tail, "  %3d", fragment);
  }
  // Drops the terminating null, which would otherwise stand in the middle of the row once the tail
  // is added.
  row.resize(static_cast<size_t>(n));
  return row + tail;
}

// Finds the widest entry of each column in this block alone, so widths can change from block to
// block. It measures the same rounded values that atomrow prints; measuring the stored ones could
// give a different width.
AtomColumns atomcolumns(const AtomBlock& b) {
  AtomColumns c;
  if (!inat) return c;
  for (int i = std::max(b.first, 0); i < std::min(b.end, bc.natom); ++i) {
    const _inat& a = inat[i];
    double xyz[3];
    shownxyz(a, xyz);
    c.number = std::max(c.number, width(i + 1));
    c.label = std::max(c.label, static_cast<int>(labelof(i).size()));
    for (double v : xyz) c.coordinate = std::max(c.coordinate, width("%.5f", v));
    c.type = std::max(c.type, width(a.type));
    c.radius = std::max(c.radius, width("%.3f", shownradius(a)));
  }
  return c;
}

bool AtomBlock::previous() const { return first > 0; }
bool AtomBlock::next() const { return bc.natom > end; }
// The two step rows count as rows: a block of 100 atoms in the middle of the list has 102.
int AtomBlock::rows() const { return (previous() ? 1 : 0) + std::max(end - first, 0) + (next() ? 1 : 0); }

AtomBlock atomblockof() {
  const int natom = std::max(bc.natom, 0);
  if (natom <= ATOMBLOCK) return {0, natom};
  const int a = std::clamp(bc.listsel, 0, natom - 1);
  // Integer division rounds down to the start of a block. If ATOMBLOCK were 100, a selection of
  // 250 would give first = 200, and the end is cut at the number of atoms.
  const int first = a / ATOMBLOCK * ATOMBLOCK;
  return {first, std::min(first + ATOMBLOCK, natom)};
}

// "Previous" has to be row 0 and "Next" the last row, because atomofrow, atomblockselection and
// atomblockchoose work out positions from that layout.
std::vector<std::string> atomblockrows(const AtomBlock& b) {
  std::vector<std::string> rows;
  rows.reserve(static_cast<size_t>(b.rows()));
  if (b.previous()) rows.push_back(blockrow("Previous block of %d (total no. atoms = %d)"));
  const AtomColumns columns = atomcolumns(b);
  for (int i = b.first; i < b.end; ++i) rows.push_back(atomrow(i, columns));
  if (b.next()) rows.push_back(blockrow("Next block of %d (total no. atoms = %d)"));
  return rows;
}

// Turns the selected atom index into a list row: in a block from 100 with a "Previous" row, atom
// index 130 is row 31. A list without atoms gives -1.
int atomblockselection(const AtomBlock& b) {
  const int p = b.previous() ? 1 : 0;
  const int lastatomrow = p + b.end - b.first - 1;
  if (lastatomrow < 0) return -1;
  return std::clamp(bc.listsel - b.first + p, 0, lastatomrow);
}

int atomofrow(const AtomBlock& b, int row) {
  // The reverse of atomblockselection. The "Previous" row comes out as first - 1 and the "Next"
  // row as end, so the range test below turns both into -1.
  const int index = row + b.first - (b.previous() ? 1 : 0);
  if (row < 0 || index < b.first || index >= b.end) return -1;
  return index;
}

bool atomblockchoose(AtomBlock& b, int row) {
  if (b.previous() && row == 0) {
    // The old start becomes the new end and must be taken before first moves. The selection goes
    // to the last atom of the earlier block, next to where the user was; stepping forward selects
    // the first atom instead.
    b.end = b.first;
    b.first = std::max(b.first - ATOMBLOCK, 0);
    bc.listsel = b.end - 1;
    return true;
  }
  if (b.next() && row == b.rows() - 1) {
    b.first = b.end;
    b.end = std::min(b.first + ATOMBLOCK, bc.natom);
    bc.listsel = b.first;
    return true;
  }
  return false;
}

// ---- adding and removing atoms

bool appendinputatom() {
  // The arrays grow only when they are full, and a failure returns before the count or any record
  // has changed.
  if (bc.natom + 1 > bc.natommax && !ialinat(0)) return false;
  const int i = bc.natom++;
  // The slot may hold an atom deleted before: the editor starts from clear records.
  inat[i] = _inat{};
  if (atvec) atvec[i] = _atvec{};
  if (elip) elip[i] = _elip{};
  if (pdbat) pdbat[i] = _pdbat{};
  bc.atnewflag = 1;
  return true;
}

// s counts from 0. The records of an atom are spread over parallel arrays, so each one in use has
// to close the same gap or atoms would take on the values of others.
void removeinputatoms(int s, int count) {
  if (!inat || s < 0 || count <= 0 || s >= bc.natom) return;
  count = std::min(count, bc.natom - s);
  // With 10 atoms, s = 2 and count = 3, last is 7 and records 5..9 move to 2..6.
  const int last = bc.natom - count;  // records s .. last - 1 take those count places on
  const auto shift = [&](auto* records) {
    // Source and target may overlap, hence memmove. Nothing moves when the array is absent or the
    // deleted atoms were at the end.
    if (records && last > s) std::memmove(records + s, records + s + count, sizeof *records * (last - s));
  };
  shift(inat);
  shift(atvec);
  if (bc.hastfac) shift(elip);
  if (pdb.present) shift(pdbat);
  if (bc.indivdist) {
    // Atom i + 1 takes atom i + 1 + count in, both within the 60 slots.
    for (int i = s; i < last && i + count < indivatoms; ++i) {
      bc.slcoff[i + 1] = bc.slcoff[i + 1 + count];
      for (int f = 1; f <= indivforms; ++f) bc.indivdst[f][i + 1] = bc.indivdst[f][i + 1 + count];
    }
  }
  if (bc.bndoption == Boundary::inputatoms) {
    bc.ngnatom = std::max(bc.ngnatom - count, 0);
    followfragments(s, count);
  }
  bc.natom -= count;
}

bool deleteinputatom(int n) {
  if (n <= 0 || n > bc.natom) return false;
  if (!askconnectivity()) return false;
  if (msgbox("Delete input atom number " + std::to_string(n) + " ?", "", MB_YES_NO) != MB_YES) return false;
  // The user's numbers start at 1, the records at 0.
  removeinputatoms(n - 1, 1);
  return true;
}

// The limits are corrected in the caller's variables, even when the deletion is then refused. With
// 120 atoms, 0 to 500 becomes 1 to 120. A range that ends before it starts returns false without a
// message.
bool deleteinputrange(int& from, int& to) {
  if (from <= 0) from = 1;
  if (from > bc.natom) {
    msgbox("Low limit greater than number of input atoms");
    return false;
  }
  if (to > bc.natom) to = bc.natom;
  const int count = to - from + 1;
  if (count <= 0) return false;
  if (!askconnectivity()) return false;
  if (msgbox("Delete input atoms numbers " + std::to_string(from) + " through " + std::to_string(to) + " ?", "",
             MB_YES_NO) != MB_YES)
    return false;
  removeinputatoms(from - 1, count);
  return true;
}

// ---- whole list

bool translateinputatoms(double dx, double dy, double dz) {
  const double d[3] = {dx, dy, dz};
  // A NaN or infinite shift would destroy the coordinates of the whole list, so it is turned down
  // before any question.
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz)) return false;
  bool fractional = false;
  // One axis is enough to bring up the question: a shift larger than the tolerance where transoff
  // is 0.
  for (int k = 0; k < 3; ++k) fractional = fractional || (std::fabs(d[k]) > wxgen.tol && bc.transoff[k] == 0);
  if (fractional &&
      msgbox("You are changing what appear to be fractional coordinates - proceed?", "", MB_OK | MB_CANCEL) != MB_OK)
    return false;
  char question[160];
  // Very large shifts print with hundreds of digits; the question is then cut to the buffer, the
  // shift itself is not.
  std::snprintf(question, sizeof question, "Translate all atoms by %f, %f, %f ?", dx, dy, dz);
  if (msgbox(question, "", MB_OK | MB_CANCEL) != MB_OK) return false;
  for (int i = 0; inat && i < bc.natom; ++i)
    for (int k = 0; k < 3; ++k) inat[i].xyz[k] += d[k];
  return true;
}

void switchtempfactors() {
  if (bc.hastfac) {
    if (msgbox("Temperature factors are present - do you want to delete them ?", "", MB_YES_NO) != MB_YES) return;
    if (msgbox("Are you sure you want to delete temperature factors ?", "", MB_YES_NO) != MB_YES) return;
    freeelip();
    bc.hastfac = 0;
    bc.ortready = 0;
    // With the temperature factors gone the ellipsoid display has nothing to draw from, so it goes
    // back to the standard model.
    if (bc.dispmode == ModelMode::ellipsoids) bc.dispmode = ModelMode::standard;
    return;
  }
  if (msgbox("There are currently no temperature factors - do you want to add them (with zero coefficients - will "
             "draw with default radius set in Input2/Ellipsoid Parameters)?",
             "", MB_YES_NO) != MB_YES)
    return;
  // The flag is set only after the allocation succeeded, because other code reads it as a sign
  // that elip may be used.
  if (!nalelip(bc.natom + 100)) return;
  bc.hastfac = 1;
  bc.orterr = 1;
}

bool vectorsready() {
  if (atvec) return true;
  if (msgbox("Allocate memory for vectors?", "", MB_OK | MB_CANCEL) != MB_OK) return false;
  return nalatvec(bc.natom + 100) != 0;
}

bool setinfile(const std::string& name) {
  // The terminating null needs a byte as well, so a name as long as the array is already too long.
  // The old name stays in place when the new one is refused.
  if (name.size() >= sizeof bc.infile) {
    msgbox("File name too long (at most " + std::to_string(sizeof bc.infile - 1) + " characters): " + name);
    return false;
  }
  std::memcpy(bc.infile, name.c_str(), name.size() + 1);
  return true;
}
