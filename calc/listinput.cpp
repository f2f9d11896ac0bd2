// The listing of the input data.
#include "calc/listinput.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/listfile.h"
#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "symmetry/sgxyz.h"
#include "symmetry/symcon.h"

namespace {

// Works like printf on wxgen.lstfile, so the listing must be open before any section runs. The
// attribute says that the format is argument 1 and the checked values start at argument 2, which
// lets the compiler compare literal formats with their values.
void put(const char* format, ...) __attribute__((format(printf, 1, 2)));
void put(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(wxgen.lstfile, format, args);
  va_end(args);
}

// "On " carries a trailing blank so that both answers are three characters wide.
const char* onoff(unsigned on) { return on ? "On " : "Off"; }

// The format comes in as a variable, so each caller must supply exactly three integer conversions,
// for components 0, 1 and 2 of the colour in that order.
void rgb(const char* format, unsigned colour) {
  put(format, cref2rgb(colour, 0), cref2rgb(colour, 1), cref2rgb(colour, 2));
}

// n counts from 1, like the atom numbers in the listing. The text is returned by value, so a
// c_str() taken from it is good only until the end of the statement that calls this.
std::string label(int n) { return fieldtext(inat[n - 1].label); }

// Brings a form count into 0 .. MAXFORM before it bounds a loop over infm: a negative count lists
// nothing and one that is too large stops at MAXFORM.
int formcount(int n) { return std::clamp(n, 0, MAXFORM); }

// Centring translations as the symmetry section prints them, by lattice type.
struct CentringTexts {
  // Number of entries of t in use; the remaining pointers are null and must not be printed.
  int n;
  const char* t[3];
};
// Read at bc.lattice - 1, so the rows must stay in the order of the lattice numbers. There are
// nine rows, which is why lisym accepts no lattice number above 9.
const CentringTexts centringtexts[] = {
    {0, {}},                                         // P
    {1, {"0,1/2,1/2"}},                              // A
    {1, {"1/2,0,1/2"}},                              // B
    {1, {"1/2,1/2,0"}},                              // C
    {3, {"0,1/2,1/2", "1/2,0,1/2", "1/2,1/2,0"}},    // F
    {1, {"1/2,1/2,1/2"}},                            // I
    {2, {"1/3,2/3,2/3", "2/3,1/3,1/3"}},             // R
    {2, {"1/3,1/3,2/3", "2/3,2/3,1/3"}},             // S
    {2, {"1/3,2/3,1/3", "2/3,1/3,2/3"}},             // T
};

// Codes 1 and 2 have their own texts and any other value reads as atom symmetry. displayset only
// adds a trailing blank to the text for code 1.
const char* facesymmetry(int code, bool displayset) {
  if (code == 1) return displayset ? "Center only " : "Center only";
  return code == 2 ? "No symmetry" : "Atom symmetry";
}

// Only 0 and 2 are tested; any other value is listed as "Atoms".
const char* crystalatoms() { return bc.crysatoms == 0 ? "Both" : bc.crysatoms == 2 ? "Crystal" : "Atoms"; }

// set chooses the first index of infm: lidcrys passes 0 for the display forms and lifopt passes 1
// for the boundary forms. The heading is written even when count leaves no form to list.
void formlines(int set, int count) {
  put("\n   Forms:       Indices        Distance\n\n");
  for (int f = 0; f < formcount(count); ++f) {
    const _infm& m = infm[set][f];
    put("   %3d", f + 1);
    put("  ");
    for (int i = 0; i < 3; ++i) put("%6d", m.hkl[i]);
    put("    %7.2f\n", m.dist);
  }
}

// The flag unitcm picks entry 1 of the two unit names, otherwise entry 0. Lengths printed beside
// this name are multiplied by wxgen.unitfac to match it.
std::string unitname() { return fieldtext(wxgen.unitname[wxgen.unitcm ? 1 : 0]); }

// One symmetry operation line, with its running number and numeral.
void operation(int& m, const char* format, const char* centring, const char* text) {
  // The longest numeral itor can produce is that of 3888, "mmmdccclxxxviii": 15 letters and the
  // terminator fill these 16 bytes exactly.
  char numeral[16];
  itor(m, numeral);
  // The format has to suit the choice made here: four conversions when centring is given, three
  // when it is null. It is not a literal, so a mismatch may go unnoticed by the compiler.
  if (centring)
    put(format, m, numeral, centring, text);
  else
    put(format, m, numeral, text);
  // m belongs to the caller, so the numbering runs on from one block of operations to the next.
  ++m;
}

}  // namespace

// ---- small conversions

void itor(int n, char* out, std::size_t size) {
  // With no buffer, or no room even for the terminator, nothing is written.
  if (!out || size == 0) return;
  if (n < 1 || n > 4000) {
    std::snprintf(out, size, "%d", n);
    return;
  }
  // Letters for one, five and ten of each unit.
  static const char letters[4][3] = {{'m', ' ', ' '}, {'c', 'd', 'm'}, {'x', 'l', 'c'}, {'i', 'v', 'x'}};
  static const int units[4] = {1000, 100, 10, 1};
  std::string r;
  // The numeral is that of n - 1, built digit by digit from the thousands down. For n = 1995, v is
  // 1994: 1 thousand gives "m", 9 hundreds "cm", 9 tens "xc" and 4 ones "iv", together "mcmxciv".
  int v = n - 1;
  for (int u = 0; u < 4; ++u) {
    const int d = v / units[u];
    v -= d * units[u];
    // The five and ten letters of the thousands row are blanks that are not reached, because v is
    // at most 3999 and its thousands digit at most 3.
    const char one = letters[u][0], five = letters[u][1], ten = letters[u][2];
    if (d >= 1 && d <= 3) r.append(d, one);
    // The braces append two characters, the smaller letter first: a 4 is "one before five", just
    // as the 9 below is "one before ten".
    if (d == 4) r += {one, five};
    if (d >= 5 && d <= 8) {
      r += five;
      r.append(d - 5, one);
    }
    if (d == 9) r += {one, ten};
  }
  // Only n = 1 leaves the string empty, since v is then 0. The blank keeps the output from being
  // an empty string.
  if (r.empty()) r.push_back(' ');
  std::snprintf(out, size, "%s", r.c_str());
}

// Reads from right to left, adding a letter at least as large as the largest so far and
// subtracting a smaller one. "xiv" gives 5, then 5 - 1 = 4, then 4 + 10 = 14. This is not the
// inverse of itor, which writes "xiv" for 15: a caller must add 1 to get the number back. Text
// without numeral letters gives 0, and text must not be null.
int rtoi(const char* text) {
  static const char letters[] = "ivxlcdm";
  static const int values[] = {1, 5, 10, 50, 100, 500, 1000};
  int total = 0, largest = 0;
  // The test happens before the decrement, so the unsigned index ends cleanly after position 0 and
  // empty text skips the loop.
  for (std::size_t i = std::strlen(text); i-- > 0;) {
    // i stays below the length of the text, so the terminator is never looked up. strchr would
    // find it at the end of letters, and the index would then fall outside values.
    const char* at = std::strchr(letters, text[i]);
    if (!at) continue;
    const int value = values[at - letters];
    if (value >= largest) {
      total += value;
      largest = value;
    } else {
      total -= value;
    }
  }
  return total;
}

// ---- sections

void lisys() {
  static const char* const systems[] = {"Triclinic", "Triclinic", "Monoclinic", "Orthorhombic", "Trigonal",
                                        "Tetragonal", "Hexagonal", "Cubic", "Unit cartes."};
  // The table is read directly at bc.axtype, so its rows must follow the numbering of AxesType.
  // Values outside this range are listed as triclinic instead of indexing past the table.
  const bool known = bc.axtype >= AxesType::monoclinic && bc.axtype <= AxesType::cartesian;
  const char* system = known ? systems[bc.axtype] : systems[0];
  put("\n\n ++++++ Current unit cell +++++++++++++++++++++++++++++++++++++++++++++++++\n");
  put("\n   System: %s   %s\n\n", system, bc.rhombaxes ? "Rhombohedral" : "");
  put("   a, b, c, alpha, beta, gamma:\n\n");
  // All six cell values share one line, which is left unfinished here. Each section starts with
  // its own line break, and that is what ends it.
  for (double v : bc.cellabc) put("%10.4f", v);
  for (double v : bc.cellang) put("%10.4f", v);
}

void lisym() {
  const bool centric = bc.noncentric == 0;
  const char* c = centric ? "CENTRIC" : "NON-CENTRIC";
  put("\n\n ++++++ Current atom symmetry +++++++++++++++++++++++++++++++++++++++++++++\n");
  // bc.ptgsym decides which names are listed: 0 gives the space group with its lattice letter,
  // anything else the point group in both notations.
  if (bc.ptgsym == 0)
    put("\n   %s   Space group: %s    Lattice: %c\n", c, fieldtext(bc.sghm).c_str(), bc.latletter);
  else
    put("\n   %s   Point group: %s - %s\n", c, fieldtext(bc.ptgroup).c_str(), fieldtext(bc.schoenflies).c_str());
  // When Cartesian symmetry is in use no operations are listed, only the heading above and the
  // origin line below.
  if (bc.cartsym == 0) {
    put("\n   Symmetry operations:\n\n");
    if (testhex() != 0) put("   (In hexagonal crystal form - Cartesian equivalents used)\n\n");
    // Limits the indices handed to SymopText to 0 .. MAXSYMOP - 1, whatever count is stored.
    const int nsymop = std::clamp(bc.nsymop, 0, MAXSYMOP);
    std::vector<std::string> texts;
    // The texts are made once because the same set is repeated for the inversion and for each
    // centring translation.
    for (int i = 0; i < nsymop; ++i) {
      char text[SYMOPLEN + 1];
      SymopText(i, text);
      texts.emplace_back(text);
    }
    // One running number covers every block. Four operations in a centric F lattice give 4 + 4
    // lines for the origin and 4 + 4 for each of three translations, 32 in all.
    int m = 1;
    for (const std::string& s : texts) operation(m, "   %3d  %10s  %s\n", nullptr, s.c_str());
    // A centric structure stores only half of its operations; the other half is printed as the
    // same texts subtracted from the origin.
    if (centric)
      for (const std::string& s : texts) operation(m, "   %3d  %10s  (0,0,0) - (%s)\n", nullptr, s.c_str());
    // A primitive lattice has no further translations, and the upper bound keeps the index below
    // inside the nine rows of centringtexts.
    if (bc.lattice > Lattice::primitive && bc.lattice <= 9) {  // A to R, then S and T
      const CentringTexts& ct = centringtexts[bc.lattice - 1];
      for (int t = 0; t < ct.n; ++t) {
        // The width 11 fits the longest translation, "1/2,1/2,1/2", so that shorter ones such as
        // "0,1/2,1/2" line up with it.
        for (const std::string& s : texts) operation(m, "   %3d  %10s  (%11s) + (%s)\n", ct.t[t], s.c_str());
        if (centric)
          for (const std::string& s : texts) operation(m, "   %3d  %10s  (%11s) - (%s)\n", ct.t[t], s.c_str());
      }
    }
  }
  switch (bc.symopt) {
    case SymOption::spacegroup: put("\n   Symmetry origin: Space group from file\n"); break;
    case SymOption::pointgroup: put("\n   Symmetry origin: Point group from file\n"); break;
    case SymOption::cartesian: put("\n   Using Cart. symm. from file: %s\n", fieldtext(bc.cartsymfile).c_str()); break;
    case SymOption::custom: put("\n   Symmetry origin: Custom point or space group"); break;
    case SymOption::nosymmetry: put("\n   Symmetry origin: No symmetry"); break;
    default: break;
  }
}

void lifopt() {
  put("\n\n ++++++ Current boundary option +++++++++++++++++++++++++++++++++++++++++++\n");
  const int option = bc.bndoption;
  // With the input atoms used as they are, nothing below applies, so the section ends here without
  // forms or lattice translations.
  if (option == Boundary::inputatoms) {
    put("\n   Generated atoms = Input atoms\n");
    return;
  }
  // An option that matches none of the tests is named "Unit cell", although the lines specific to
  // the unit cell are written only for Boundary::unitcell itself.
  const char* name = option == Boundary::forms        ? "Chosen forms"
                     : option == Boundary::slice      ? "Slice"
                     : option == Boundary::molecule   ? "Molecule"
                     : option == Boundary::celllimits ? "Cell limits"
                                                      : "Unit cell";
  put("\n   Boundary option:  %s    Face symmetry: %s\n", name, facesymmetry(bc.facesymbnd, false));
  if (bc.indivdist) put("\n   Individual atom distance/offset in effect\n");
  // "Bravais" needs both a centred lattice and bc.primcell equal to 0. For a primitive lattice the
  // two cells are the same, so it is listed as primitive whatever bc.primcell says.
  if (option == Boundary::unitcell)
    put(bc.primcell == 0 && bc.lattice != Lattice::primitive ? "\n   Bravais unit cell\n" : "\n   Primitive unit cell\n");
  if (option == Boundary::slice) {
    put("\n   Indices of slice plane: ");
    for (int v : bc.slicehkl) put("%5d", v);
    put("\n");
    put("\n   Vertical vector:        ");
    for (int v : bc.sliceuvw) put("%5d", v);
    put("\n");
    if (bc.slicevdef) put("    (This vector by default)\n");
    put("\n   Slice D-spacing: %8.5f\n", bc.sliced);
    put("\n   Slice height: %8.4f  Width: %8.4f\n", bc.sliceheight, bc.slicewidth);
    put("\n   Offset: %8.4f  Thickness: %8.4f  (Fractions of D)\n", bc.sliceoffset, bc.slicethick);
  }
  if (option == Boundary::celllimits) {
    for (int i = 0; i < 3; ++i) {
      const char axis = static_cast<char>('A' + i);
      // The flag is inverted: 0 means that translation along this axis is on. Limits are listed
      // only for such axes, as the first index of bc.celllim picks one end of the range and the
      // second the axis.
      if (bc.transoff[i] == 0) {
        put("\n   %c", axis);
        put(" Axis - cell limits: ");
        put("%5d", bc.celllim[0][i]);
        put("%5d", bc.celllim[1][i]);
        put("\n");
      } else {
        put("\n   %c Axis - translation disabled\n", axis);
      }
    }
  }
  // Slices, molecules and cell limits are not listed with forms; every other option that gets this
  // far shows the forms of set 1.
  if (option != Boundary::slice && option != Boundary::molecule && option != Boundary::celllimits)
    formlines(1, bc.nformbnd);
  put("\n   Lattice translations (A, B, C) - (0/1) for (on/off): ");
  for (int v : bc.transoff) put("%3d", v);
  put("\n");
}

void lidcrys() {
  put("\n\n ++++++ Current crystal display forms +++++++++++++++++++++++++++++++++++++\n");
  if (bc.nformdisp == 0) {
    put("\n        No crystal forms present\n");
    return;
  }
  put("\n   Face symmetry: %s\n", facesymmetry(bc.facesymdisp, true));
  put("\n   Display of atoms/crystal:  %s\n", crystalatoms());
  formlines(0, bc.nformdisp);
}

void liatom() {
  if (bc.natom <= 0 || !inat) {
    put("\n   *** No atoms present ***\n\n");
    return;
  }
  // elip is read only when this is true, so a structure without temperature factors lists 0 for
  // both the factor and its type.
  const bool tfac = bc.hastfac && elip;
  put("\n\n ++++++ Current Input Atoms +++++++++++++++++++++++++++++++++++++++++++++++\n");
  put("\n  No.  Label     Fractional coordinates    Type   Radius    Iso-T-fac Type\n\n");
  for (int n = 1; n <= bc.natom; ++n) {
    const _inat& a = inat[n - 1];
    double iso = 0;
    int type = 0;
    if (tfac) {
      type = elip[n - 1].tftype;
      // A zero second coefficient marks the atom as isotropic, with its factor in coef[0].
      // Coefficients 0.5, 0, ... list 0.500 here, while 0.01, 0.02, ... list 0.000 and show their
      // values in the anisotropic table further down.
      iso = elip[n - 1].coef[1] == 0 ? elip[n - 1].coef[0] : 0;
    }
    put(" %4d %-6s", n, label(n).c_str());
    for (double v : a.xyz) put("%9.4f", v);
    put("    %4d %9.4f    %6.3f   %2d   \n", a.type, a.radius, iso, type);
  }
  put("\n  No.  Label   Rim color    Fill color   Rim pat.  Fill pat.   Pen no.\n\n");
  for (int n = 1; n <= bc.natom; ++n) {
    const _inat& a = inat[n - 1];
    put(" %4d %-6s", n, label(n).c_str());
    put(" %4d%4d%4d  %4d%4d%4d", cref2rgb(a.rimcol, 0), cref2rgb(a.rimcol, 1), cref2rgb(a.rimcol, 2),
        cref2rgb(a.fillcol, 0), cref2rgb(a.fillcol, 1), cref2rgb(a.fillcol, 2));
    put("    %3d        %3d        %3d\n", a.rimpat, a.fillpat, a.pen);
  }
  if (bc.hasvectors && atvec) {
    put("\n  No.  Label  Vectors - crystal coords, length\n\n");
    for (int n = 1; n <= bc.natom; ++n) {
      const _atvec& v = atvec[n - 1];
      put(" %4d %-6s  %9.5f %9.5f %9.5f   %9.5f\n", n, label(n).c_str(), v.comp[0], v.comp[1], v.comp[2], v.length);
    }
  }
  // One atom with a nonzero second coefficient is enough for the table, which then lists every
  // atom, isotropic ones included, so that the numbering has no gaps.
  if (tfac && std::any_of(elip, elip + bc.natom, [](const _elip& e) { return e.coef[1] != 0; })) {
    put("\n  No.  Label  -  Anisotropic temperature factors, ORTEP type\n\n");
    for (int n = 1; n <= bc.natom; ++n) {
      const _elip& e = elip[n - 1];
      put(" %4d %-6s %9.5f %9.5f %9.5f %9.5f %9.5f %9.5f %2d\n", n, label(n).c_str(), e.coef[0], e.coef[1],
          e.coef[2], e.coef[3], e.coef[4], e.coef[5], e.tftype);
    }
  }
  // The rest of the section concerns distances or offsets set for single atoms, and must stay last
  // because of this return.
  if (!bc.indivdist) return;
  // The individual values have two meanings: with bc.slicemode 0 there is one distance per form
  // for each atom, otherwise one slice offset per atom.
  if (bc.slicemode == 0) {
    const int nform = formcount(bc.nformdisp);
    put("\n   *** Central distances for individual atoms\n  No. Label    Forms\n");
    put("              ");
    for (int f = 0; f < nform; ++f)
      for (int i = 0; i < 3; ++i) put("%3d", infm[0][f].hkl[i]);
    put("\n");
    // Atoms and forms count from 1 here because bc.indivdst is indexed that way, while infm counts
    // forms from 0 and needs f - 1.
    for (int n = 1; n <= bc.natom; ++n) {
      put(" %4d  %-6s", n, label(n).c_str());
      put(" ");
      // The table holds 6 forms of 60 atoms; beyond it an atom has the form's own distance.
      for (int f = 1; f <= nform; ++f)
        put("%10.5f", f <= 6 && n <= 60 ? bc.indivdst[f][n] : infm[0][f - 1].dist);
      put("\n");
    }
  } else {
    put("\n   *** Slice offsets for individual atoms\n\n  No. Label    Slice offset\n");
    // bc.slcoff is also indexed from 1. Atoms after the 60th are listed with offset 0 instead of
    // reading beyond the 60 entries used here.
    for (int n = 1; n <= bc.natom; ++n) put(" %4d  %-6s %10.5f\n", n, label(n).c_str(), n <= 60 ? bc.slcoff[n] : 0.0);
  }
}

void lipoly() {
  // Covers a direct call without polyhedra. writeInputListing leaves this section out when
  // bc.npoly is not positive, so there the message can only come from a null inpo.
  if (bc.npoly <= 0 || !inpo) {
    put("\n   *** No polyhedra defined ***\n\n");
    return;
  }
  put("\n\n ++++++ Current Input Polyhedra +++++++++++++++++++++++++++++++++++++++++++\n");
  put("\n                Atom types\n  No.  C.N.  Central   Ligands                      Distance\n\n");
  for (int p = 1; p <= bc.npoly; ++p) {
    const _inpo& q = inpo[p - 1];
    put(" %4d   %2d", p, q.cn);
    put("   %4d    ", q.central);
    // Every ligand slot is printed, unused zeros included, which keeps the distance column in
    // place.
    for (int l : q.ligands) put("%4d", l);
    put("   %2f\n", q.dmax);
  }
}

void libond() {
  // As in lipoly, writeInputListing already skips an empty bond list, so this message serves
  // direct calls and a null inbo.
  if (bc.nbond <= 0 || !inbo) {
    put("\n   *** No bonds defined ***\n\n");
    return;
  }
  put("\n ++++++ Current Input Bonds ++++++++++++++++++++++++++++++++++++++++++++++\n");
  put("\n                      Distances\n  No. Atom types     Min.     Max.      Radius\n\n");
  for (int b = 1; b <= bc.nbond; ++b) {
    const _inbo& q = inbo[b - 1];
    put(" %3d", b);
    put("   ");
    put("%3d%3d", q.type1, q.type2);
    put("    %9.4f%9.4f  %8.3f\n", q.dmin, q.dmax, q.radius);
  }
}

void liedge() {
  put("\n\n ++++++ Display of Crystal Edges+++++++++++++++++++++++++++++++++++++++++++\n\n");
  put("   Display crystal and/or atoms_______________ %s\n", crystalatoms());
  put("   Back edges of crystal______________________ %s\n",
      bc.backedges == 1 ? "Dashed" : bc.backedges == 2 ? "Solid" : "None");
  // The stored dash length is converted by wxgen.unitfac to the unit named in the line; the factor
  // beside it is a ratio and is printed unchanged.
  put("   Dashes - length (%s), factor______________ %6.3f%6.3f\n", unitname().c_str(), wxgen.dashlen * wxgen.unitfac,
      wxgen.dashratio);
  put("   B/w shades - front/back edges______________ %4d%4d\n", bc.frontedgeshade, bc.backedgeshade);
  put("   Pen numbers - front/back edges_____________ %4d%4d\n", bc.frontedgepen, bc.backedgepen);
  rgb("   Color (rgb) for screen - front edges_______ %4d%4d%4d\n", bc.frontedgecol);
  rgb("   Color (rgb) for screen - back edges________ %4d%4d%4d\n", bc.backedgecol);
}

void liperster() {
  put("\n\n ++++++ Perspective, Stereopairs +++++++++++++++++++++++++++++++++++++++++++\n\n");
  put("   Perspective________________________________ %s\n", wxgen.perspon ? "On" : "Off");
  put("   Perspective distance (angstroms)___________ %8.3f\n", wxgen.viewdist);
  put("   Stereopair display_________________________ %s\n", wxgen.stereo ? "On" : "Off");
  put("   Stereopair rotation angle__________________ %6.1f\n", wxgen.stangle);
}

void lirimwid() {
  put("\n\n ++++++ Rims & Edges, Widths +++++++++++++++++++++++++++++++++++++++++++++\n\n");
  put("    Rims for atoms__________________________________________ %s\n", onoff(bc.atomrims));
  put("    Edges for polyhedra_____________________________________ %s\n", onoff(bc.polyedges));
  put("    Rims for bonds__________________________________________ %s\n", onoff(bc.bondrims));
  // The width arrays hold crystal edges, atom rims, bond rims, polyhedron edges.
  put("    Widths(screen, dot-matrix) - Crystal edges, axes/cell___ %3d%3d\n", bc.widthscr[0], bc.widthdot[0]);
  put("    Widths(screen, dot-matrix) - Atom rims__________________ %3d%3d\n", bc.widthscr[1], bc.widthdot[1]);
  // Entry 3 is printed before entry 2, so these lines do not follow the order of the arrays. Take
  // the index from the array layout and not from the line position.
  put("    Widths(screen, dot-matrix) - Polyhedron edges___________ %3d%3d\n", bc.widthscr[3], bc.widthdot[3]);
  put("    Widths(screen, dot-matrix) - Bond rims__________________ %3d%3d\n", bc.widthscr[2], bc.widthdot[2]);
}

void lishade() {
  put("\n\n ++++++ Shading ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n\n");
  put("   Illumination vector___________________ %7.3f%7.3f%7.3f\n", bc.illumvec[0], bc.illumvec[1], bc.illumvec[2]);
  put("   Number of shading zones_______________ %d\n", bc.nshadezones);
  put("   Darkness angle (degrees)______________%6.1f\n", bc.darkangle);
  put("   Darkest shade (fraction)______________%6.2f\n", bc.darkest);
  put("   Shading for atoms_____________________ %s\n", onoff(bc.shadeatoms));
  put("   Shading for bonds_____________________ %s\n", onoff(bc.shadebonds));
  put("   Shading for polyhedra_________________ %s\n", onoff(bc.shadepolys));
  put("   Use initial shades____________________ %s\n", onoff(bc.initshades));
  put("   Front/back fading_____________________ %s\n", onoff(bc.fading));
}

void liback() {
  put("\n\n ++++++ Background Color (Color Display)+++++++++++++++++++++++++++++++++++\n\n");
  rgb("   Color (rgb) for background__________%4d%4d%4d\n", wxgen.backcolor);
}

void liaxcell() {
  put("\n\n ++++++ Structure Axes or Unit Cell Display ++++++++++++++++++++++++++++++\n\n");
  const char* axcell = bc.axcell == 1 ? "Axes" : bc.axcell == 2 ? "Cell" : bc.axcell == 3 ? "Both" : "None";
  const char* kind = bc.primdisp == 0 ? "Bravais" : "Primitive";
  put("   Axes or cell______________ %s\n", axcell);
  rgb("   Screen color______________ %4d%4d%4d\n", bc.axescolor);
  put("   B/W shade_________________ %5d\n", bc.axesshade);
  put("   Pen number________________ %5d\n", bc.axespen);
  put("   Scale factor for axes_____ %6.3f\n", bc.axscale);
  put("   Primitive/Bravais cell____ %s\n", kind);
  // The displacements matter only when a cell is drawn, that is for "Cell" (2) and "Both" (3);
  // otherwise the section ends here.
  if (bc.axcell != 2 && bc.axcell != 3) return;
  put("\n   Unit cell - displacements on lattice vectors:\n\n");
  put("Cell type: %c - using %s cell\n\n", bc.latletter, kind);
  put("Vector components on crystal axes\n\n");
  // The vectors follow the real lattice type only for a primitive cell. For the Bravais cell
  // lattice number 1 is passed instead, whatever the structure's own centring.
  const double(*v)[3] = primitivevectors(bc.primdisp ? bc.lattice : 1);
  for (int i = 0; i < 3; ++i) {
    put("  %d) vector  %7.2f %7.2f %7.2f", i + 1, v[i][0], v[i][1], v[i][2]);
    put(" - displacement: %10.3f", bc.celldisp[i]);
  }
}

void liellip() {
  put("\n\n ++++++ Parameters for thermal ellipsoid plots\n\n");
  put("   Ellipses (NPLANE)_____________ %2d\n", bc.ortnplane);
  put("   Back sides (NDOT)_____________ %2d\n", bc.ortndot);
  put("   Forward axes (NLINE)__________ %2d\n", bc.ortnline);
  put("   Reverse axes (NDASH)__________ %2d\n", bc.ortndash);
  put("   Bond type (NBOND)_____________ %2d\n", bc.ortnbond);
  put("   Bond bc.taper (TAPER)____________ %7.3f\n", bc.orttaper);
  put("   C value for ellip. (SCAL2)____ %7.3f\n", bc.ellscal);
  put("   Retrace resolution (DISP)_____ %7.3f\n", bc.ortdisp);
  put("   A0 in dR(x) = A0 + A1x________ %7.3f\n", bc.ortda0);
  put("   A1 in dR(x) = A0 + A1x________ %7.3f\n", bc.ortda1);
  put("   Use b/w shades________________ %s\n", bc.ortbw ? "Yes" : "No");
}

void liscale() {
  const std::string unit = unitname();
  put("\n\n++++++ Scaling, Centering, Displacements+++++++++++++++++++++++++++++++++++\n\n");
  put("    Current scale mode_______________________________ %s\n",
      wxgen.scalemode == 1 ? "Each bc.view max" : wxgen.scalemode == 2 ? "Fixed in./cm. per A" : "Universal max");
  // The three fixed factors are converted by wxgen.unitfac, like the dash length in liedge, so
  // that they agree with the unit name printed in the same line.
  put("       Fixed factor (%3s/angstrom) - screen__________ %8.4f\n", unit.c_str(), wxgen.fixscrscale * wxgen.unitfac);
  put("       Fixed factor (%3s/angstrom) - printer_________ %8.4f\n", unit.c_str(), wxgen.fixprscale * wxgen.unitfac);
  put("       Fixed factor (%3s/angstrom) - pen plot________ %8.4f\n", unit.c_str(), wxgen.fixpenscale * wxgen.unitfac);
  put("    Centering________________________________________ %s\n", wxgen.autocentre == 1 ? "on" : "off");
  put("    Displacements____________________________________ %8.4f%8.4f\n", wxgen.disph, wxgen.dispv);
}

void liorient() {
  put("\n\n ++++++ Initial Orientation++++++++++++++++++++++++++++++++++++++++++++++++++\n\n");
  put("   Initial rotations (degrees) on x, y, z________ %9.2f%9.2f%9.2f\n", bc.initrot[0], bc.initrot[1],
      bc.initrot[2]);
  put("   Initial orthographic rotation_________________ %-s\n", bc.clinoon ? " On" : "Off");
}

void licalcout() {
  // The flags suppress output, so a nonzero entry reads "no print". The index is what the
  // calculations test: molbound lists its bonds only when entry 5 is 0.
  auto print = [](int i) { return bc.noprint[i] ? "no print" : "print"; };
  put("\n\n ++++++ Calculation Output++++++++++++++++++++++++++++++++++++++++++++++++++\n\n");
  put("   Output destination________________________ %s\n",
      bc.calcout == 1 ? "infile.ORD" : bc.calcout == 2 ? "File + Text window" : "No output");
  put("   Printout of calculation output:\n");
  put("     Faces __________________________________ %s\n", print(0));
  put("     Atoms - unit cell ______________________ %s\n", print(1));
  put("     Atoms - Cartesian ______________________ %s\n", print(2));
  put("     All atoms ______________________________ %s\n", print(3));
  put("     Polyhedra ______________________________ %s\n", print(4));
  put("     Bonds __________________________________ %s\n", print(5));
  put("     Bond angles ____________________________ %s\n",
      bc.listangles == 1 ? "One of each set" : bc.listangles == 2 ? "All atoms" : "None");
  put("     Interfragment bonds only _______________ %s\n", bc.interfrag ? "yes" : "no ");
}

// ---- the command

int writeInputListing(const std::array<bool, NINPUTSECTIONS>& sections) {
  using Writer = void (*)();
  // Entry s is switched by sections[s], so this order must match the order in which the caller
  // fills its flags. It is also the order of the sections in the file. All NINPUTSECTIONS entries
  // are needed, since a missing one would be a null pointer that gets called.
  static const Writer writers[NINPUTSECTIONS] = {lisys,    lisym,     lifopt,   lidcrys, liatom,  lipoly,
                                                 libond,   liedge,    liperster, lirimwid, lishade, liback,
                                                 liaxcell, liellip,   liscale,  liorient, licalcout};
  // Nothing may be written before this succeeds, because every writer prints to wxgen.lstfile.
  if (!openlisting("INPUT.ORD")) return 0;
  filehead(wxgen.lstfile, "List Input", "File");
  for (int s = 0; s < NINPUTSECTIONS; ++s) {
    if (!sections[s]) continue;
    // Leaves the polyhedra out altogether, without their "none defined" message. Atoms have no
    // such test, so a structure without atoms still gets the message from liatom.
    if (writers[s] == lipoly && bc.npoly <= 0) continue;
    if (writers[s] == libond && bc.nbond <= 0) continue;
    writers[s]();
  }
  // The result also depends on closing the file: if closelisting reports failure, the command
  // returns 0 even though all sections were run.
  return closelisting() ? 1 : 0;
}
