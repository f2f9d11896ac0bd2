// The record table of the current structure-file layout, and the formatting of one row.
#include "strfile/layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <array>
#include <vector>

#include "core/arrays.h"
#include "core/cnumeric.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/settingrecords.h"
#include "core/textutil.h"
#include "core/viewdata.h"
#include "symmetry/symoplist.h"

int strtfform;

namespace {

// ---- references to values

StrRef ref(int& v) { return {StrRef::Int, &v, 1, sizeof(int)}; }
StrRef ref(unsigned& v) { return {StrRef::UInt, &v, 1, sizeof(unsigned)}; }
StrRef ref(double& v) { return {StrRef::Double, &v, 1, sizeof(double)}; }
StrRef ref(char& c) { return {StrRef::Char, &c, 1, 1}; }
template <std::size_t N>
StrRef ref(int (&a)[N]) { return {StrRef::Int, a, static_cast<int>(N), sizeof(int)}; }
template <std::size_t N>
StrRef ref(unsigned (&a)[N]) { return {StrRef::UInt, a, static_cast<int>(N), sizeof(unsigned)}; }
template <std::size_t N>
StrRef ref(double (&a)[N]) { return {StrRef::Double, a, static_cast<int>(N), sizeof(double)}; }
template <std::size_t N, std::size_t M>
StrRef ref(int (&a)[N][M]) { return {StrRef::Int, a, static_cast<int>(N * M), sizeof(int)}; }
StrRef ref(StrRef r) { return r; }

// n consecutive values from p.
StrRef slice(double* p, int n) { return {StrRef::Double, p, n, sizeof(double)}; }
StrRef chars(char* p, int n) { return {StrRef::Char, p, n, 1}; }
template <class T>
StrRef strided(T* p, int n, int stride) {
  StrRef r = ref(*p);
  r.n = n;
  r.stride = stride;
  return r;
}
// n values with no place: written as zeros, read into nothing.
StrRef nowhere(StrRef::Kind kind, int n) { return {kind, nullptr, n, 0}; }
template <std::size_t N>
StrRef text(char (&s)[N]) { return {StrRef::Text, s, 1, static_cast<int>(N)}; }

double layoutversion = 5.0;

// ---- items with their own tables

// Individual slice offsets and central distances exist for input atoms 1 to 60 and forms 1
// to 6 (index 0 unused); atoms beyond get zeros in the file and keep nothing on reading.
constexpr int INDIVATOMS = 60;
constexpr int INDIVFORMS = 6;

StrRef sliceoffset(int atom) {
  if (atom >= INDIVATOMS) return nowhere(StrRef::Double, 1);
  return ref(bc.slcoff[atom + 1]);
}

StrRef formdistances(int atom) {
  int n = std::clamp(bc.nformbnd, 0, INDIVFORMS);
  if (atom >= INDIVATOMS) return nowhere(StrRef::Double, n);
  return strided(&bc.indivdst[1][atom + 1], n, sizeof bc.indivdst[0]);
}

// Keys of deleted atoms and of atoms with labels off, four per line.
StrRef keyline(double* keys, int count, int line) {
  int n = std::min(4, count - 4 * line);
  return slice(keys + 4 * line, std::max(n, 0));
}

// Twenty time-reversal signs per line; the last line is filled up with the sign fields of the
// unused operations and zeros past the 192-entry table.
StrRef spinline(int line) {
  int first = 20 * line;
  int n = std::clamp(MAXSYMOP - first, 0, 20);
  if (n == 0) return nowhere(StrRef::Int, 0);
  return strided(&smat[first].spin, n, sizeof(_smat));
}

// ---- write conditions

bool always(int) { return true; }
bool cartesian(int) { return bc.cartsym != 0; }
bool sliceatoms(int) { return bc.bndoption == Boundary::slice && bc.indivdist; }
bool indivatoms(int) { return bc.indivdist != 0; }
// Ellipsoids are written whatever the number of fragments, so that they survive the save.
bool principalaxes(int) { return bc.hastfac && bc.tfacton && elip; }
bool coefficients(int) { return bc.hastfac && !bc.tfacton && elip; }
bool vectors(int) { return bc.hasvectors && atvec; }
bool pdbatoms(int) { return pdb.present && pdbat; }
bool dispforms(int) { return bc.dispformmode != 0; }
bool fragments(int) { return bc.bndoption == Boundary::inputatoms; }
bool magnetic(int) { return bc.magsym != 0; }
bool hasvectors(int) { return bc.hasvectors != 0; }
bool vibration(int) { return bc.hasvib != 0; }
bool protein(int) { return pdb.present != 0; }
bool sliceboundary(int) { return bc.bndoption == Boundary::slice || bc.bndoption == Boundary::slicemolecules; }
bool sphereboundary(int) { return bc.bndoption == Boundary::sphere || bc.bndoption == Boundary::spheremolecules; }
bool celllimits(int) { return bc.bndoption == Boundary::celllimits; }
bool molecules(int) { return bc.bndoption == Boundary::cellsmolecules; }
bool anglelabels(int) { return bc.ninang != 0; }
bool magflags(int) {
  return std::any_of(std::begin(bc.magflags), std::end(bc.magflags), [](int f) { return f != 0; });
}
bool residues(int) { return pdb.nresshow > 0; }

}  // namespace

// ---- the table
// One row per record, in the order of the file. Fields: " %d" integers, " " FILEREAL reals
// unless the record has its own conversions. `i` is the item of the row's scope, `j` the
// point of a plane.

// A real as the file writes it, six significant digits: what asfilekeeps and filelastplace
// take it to keep.
#define FILEREAL "%13.5e"

#define AT(expr) [](int i, int j) -> StrRef { (void)i; (void)j; return ref(expr); }
#define I(x) StrField{" %d", AT(x)}
#define R(x) StrField{" " FILEREAL, AT(x)}
// A real derived from others each time the file is read or the picture drawn.
#define DERIVED(x) StrField{" " FILEREAL, AT(x), StrField::Plain, 0, 0, false, true}
#define F(conv, x) StrField{conv, AT(x)}
#define COL(x) StrField{" %d", AT(x), StrField::Colour}
#define TXT(x, limit) StrField{" %s", AT(text(x)), StrField::Line, limit}
#define WO(conv, x) StrField{conv, AT(x), StrField::Plain, 0, 0, true}

using S = StrScope;

// The four lines of one kind of lettering; the text lines of the angle labels have one blank
// less after the keyword. NEEDS: values the reader needs on the first two lines (the axis
// labels take any number).
#define LETTERING(K, L, TEXTHEAD, NEEDS)                                                     \
  {K "1", K "1", S::Once, always,                                                            \
   {I(L.show), I(L.savedint), I(L.sequence), I(L.opaque), I(L.usepsfont), I(L.weight),       \
    I(L.italic), I(L.underline), I(L.strikeout), I(L.size), R(L.xoff), R(L.yoff)}, NEEDS},   \
  {K "2", K "2", S::Once, always, {COL(L.color), COL(L.bgcolor)}, NEEDS},                    \
  {K "3", K "3" TEXTHEAD, S::Once, always, {TXT(L.face, 128)}, 0},                           \
  {K "4", K "4" TEXTHEAD, S::Once, always, {TXT(L.psfont, 128)}, 0}

static const StrRecord records[] = {
    // version and title
    {"VERS", "VERS  ", S::Once, always, {WO(" %10.5f", layoutversion)}, 1},
    {"TITL", "TITL  ", S::Once, always, {TXT(wxgen.title, TITLEKEPT)}, 0},

    // general integer and real records
    {"GNIN1", "GNIN1 ", S::Once, always,
     {I(bc.bndoption), I(bc.symopt), I(bc.axtype), I(bc.transoff), I(bc.tfacton), I(bc.hastfac),
      I(pdb.present), I(bc.hasvectors)}},
    {"GNIN2", "GNIN2 ", S::Once, always,
     {I(bc.calcout), I(bc.noprint), I(bc.vibimpmode), I(bc.indivdist), I(bc.initroton)}},
    {"GNIN3", "GNIN3 ", S::Once, always,
     {I(bc.axcell), I(wxgen.scalemode), I(bc.backedges), I(bc.facesymdisp), I(bc.facesymbnd),
      I(bc.dispformmode), I(bc.primcell), I(bc.atomrims), I(bc.bondrims), I(bc.polyedges)}},
    {"GNIN4", "GNIN4 ", S::Once, always,
     {I(wxgen.stereo), I(wxgen.stipbase), I(bc.primdisp), I(bc.ortnplane), I(bc.ortspare),
      I(bc.ortndot), I(bc.ortndash), I(bc.ortnbond), I(wxgen.autocentre), WO(" %d", strtfform)}},
    {"GNIN5", "GNIN5 ", S::Once, always,
     {I(bc.ucellsubopt), I(bc.polyatsph), I(bc.ligandsph), I(bc.labpolyh), I(bc.lablig),
      I(bc.labnonplot), I(bc.labmaxlet), I(bc.sliceabs), I(bc.lwatomon), I(bc.lwbondon)}},
    {"GNIN6", "GNIN6 ", S::Once, always,
     {I(bc.lwpolyon), I(bc.itvolume), I(bc.symkind), I(bc.magsym), I(bc.interfrag), I(bc.showvec),
      I(bc.hasvib), I(bc.isospheres), I(bc.scalelet), I(bc.polcentre)}},
    {"GNIN7", "GNIN7 ", S::Once, always,
     {I(bc.gl3dstyle), I(wxgen.fogtype), I(wxgen.fogcolmode), I(bc.gl3dsubdiv), I(bc.gl3daxes),
      I(bc.gl3dedges), I(bc.gl3dopt), I(bc.polincomp), I(bc.listangles), I(bc.vecstyle)}},
    {"GNIN8", "GNIN8 ", S::Once, always,
     {I(wxgen.stcolkind), I(wxgen.stcolswap), I(bc.magapply), I(bc.polbackopq), I(bc.stripeson),
      I(bc.ortnline), I(bc.axproj), I(bc.ortdispopt), I(bc.celldashed)}},
    {"GNIN9", "GNIN9 ", S::Once, always,
     {I(bc.backedgeshade), I(bc.frontedgeshade), I(bc.axesshade), I(bc.backedgepen),
      I(bc.frontedgepen), I(bc.axespen), I(bc.crysatoms), I(bc.clinoon), I(wxgen.perspon),
      I(bc.modesview)}},
    {"GNN10", "GNN10 ", S::Once, always, {I(bc.labsymnum), I(bc.bocolmode)}, 1},
    {"SHADI", "SHADI ", S::Once, always,
     {I(bc.fading), I(bc.initshades), I(bc.shadeatoms), I(bc.shadebonds), I(bc.shadepolys),
      I(bc.ortbw), I(bc.nshadezones)}},
    {"GNFP1", "GNFP1 ", S::Once, always, {R(bc.cellabc), R(bc.cellang)}},
    // The paint makes the light a unit vector.
    {"GNFP2", "GNFP2 ", S::Once, always, {DERIVED(bc.illumvec), R(wxgen.fogrgb)}},
    {"GNFP3", "GNFP3 ", S::Once, always, {R(bc.initrot), R(bc.celldisp)}},
    // The measurement of the picture sets its centring and the perspective centre.
    {"GNFP4", "GNFP4 ", S::Once, always,
     {R(bc.lwatom), R(bc.lwbond), R(bc.lwedge), DERIVED(wxgen.disph), DERIVED(wxgen.dispv),
      DERIVED(wxgen.perspx)}},
    {"GNFP5", "GNFP5 ", S::Once, always,
     {DERIVED(wxgen.perspy), R(wxgen.rescale), R(wxgen.axorgx), R(wxgen.axorgy), R(wxgen.fixscrscale),
      R(wxgen.fixprscale)}},
    {"GNFP6", "GNFP6 ", S::Once, always,
     {R(wxgen.fixpenscale), R(bc.axscale), R(wxgen.stangle), R(wxgen.viewdist),
      R(wxgen.dashratio), R(wxgen.dashlen)}},
    {"GNFP7", "GNFP7 ", S::Once, always,
     {R(bc.ortdisp), R(bc.gl3daxrad), R(bc.gl3dedgrad), R(bc.ortbondrad), R(bc.polthick),
      R(bc.polligrad)}},
    {"GNFP8", "GNFP8 ", S::Once, always,
     {R(bc.polopacity), R(bc.stripefac), R(bc.stripewid), R(bc.vecsphinc), R(bc.vecarrinc),
      R(bc.vecarrlen)}},
    {"GNFP9", "GNFP9 ", S::Once, always,
     {R(bc.ellscal), R(bc.orttaper), R(bc.ortda0), R(bc.ortda1), R(bc.ortdefrad),
      R(wxgen.stcolval)}},
    {"GNFP10", "GNFP10", S::Once, always, {R(bc.axdisp), R(bc.lwpoly), R(wxgen.fogrear)}, 2},
    {"SHADF", "SHADF ", S::Once, always, {R(bc.fadefactor), R(bc.darkest), R(bc.darkangle)}},

    // counts: the reader allocates from them, so they come before every per-item record.
    // The count of the label-off list of older files is written 0: no record carries that
    // list (the XLD lines replaced it), so a count would point into stale entries.
    {"GNNM1", "GNNM1 ", S::Once, always,
     {I(bc.natom), I(bc.nbond), I(bc.npoly), I(bc.nformdisp), I(bc.nformbnd), I(bc.nsymop),
      I(bc.nsymmat), I(bc.nfrag), I(bc.conntab), I(wxgen.nlights)}},
    {"GNNM2", "GNNM2 ", S::Once, always,
     {I(bc.nconnrec), WO(" %d", nowhere(StrRef::Int, 1)), I(bc.nxad), I(bc.nxld)}},

    {"CRGB1", "CRGB1 ", S::Once, always, {COL(bc.backedgecol), COL(bc.frontedgecol)}},
    {"CRGB2", "CRGB2 ", S::Once, always, {COL(bc.axescolor), COL(wxgen.backcolor)}},

    // symmetry
    {"SYMI", "SYMI  ", S::Once, always,
     {I(bc.rhombaxes), I(bc.ptgsym), I(bc.cartsym), I(bc.noncentric), I(bc.lattice), I(bc.sgno),
      I(bc.monoaxis), F(" %c", bc.latletter), I(bc.ptgroupno)}, 8},
    {"CSPGP", "CSPGP ", S::Once, always, {TXT(bc.sghm, 39)}, 0},
    {"CNSPG", "CNSPG ", S::Once, always, {TXT(bc.sgnumber, 31)}, 0},
    {"HALL", "HALL  ", S::Once, always, {TXT(bc.sghall, 39)}, 0},
    {"CPTGPI", "CPTGPI", S::Once, always, {TXT(bc.ptgroup, 5)}, 0},
    {"CPTGPS", "CPTGPS", S::Once, always, {TXT(bc.schoenflies, 5)}, 0},
    {"SYMXYZ", "SYMXYZ", S::SymOp, always, {TXT(bc.symop[i], SYMOPTEXTMAX)}, 0},
    // Paths keep what their fields hold (0): a path cut short would name another file.
    {"CFTIT", "CFTIT ", S::Once, cartesian, {TXT(bc.cartsymfile, 0)}, 0},

    // per input atom
    {"ATBAS1", "ATBAS1", S::Atom, always,
     {StrField{" %-6s", AT(text(inat[i].label)), StrField::Token}, I(inat[i].type),
      R(inat[i].xyz), R(inat[i].radius), R(inat[i].linewidth)}},
    {"ATBAS2", "ATBAS2", S::Atom, always,
     {I(inat[i].rimpat), I(inat[i].fillpat), I(inat[i].pen), I(inat[i].shubnikov),
      I(inat[i].hachpat), I(inat[i].useshade), R(inat[i].hachspace), COL(inat[i].rimcol),
      COL(inat[i].fillcol)}},
    {"SLATHT", "SLATHT ", S::Atom, sliceatoms, {F(" %14.5e", sliceoffset(i))}, 0},
    // Each %14.5e value begins with a blank, which separates it from the one before.
    {"XATHT", "XATHT  ", S::Atom, indivatoms, {F("%14.5e", formdistances(i))}},
    {"ATEIG1", "ATEIG1", S::Atom, principalaxes, {R(slice(&elip[i].eigen[3], 6))}},
    {"ATEIG2", "ATEIG2", S::Atom, principalaxes,
     {R(slice(&elip[i].eigen[9], 3)), R(slice(&elip[i].eigen[0], 3)), I(elip[i].tftype)}, 6},
    {"ATTFS", "ATTFS ", S::Atom, coefficients, {I(elip[i].tftype), R(elip[i].coef)}},
    {"ATVEC", "ATVEC ", S::Atom, vectors, {R(atvec[i].comp), R(atvec[i].length)}, STRNEEDSALL,
     " \n"},
    {"ATPDB", "ATPDB ", S::Atom, pdbatoms,
     {I(pdbat[i].serial), I(pdbat[i].kind), I(pdbat[i].resseq),
      F(" %c", chars(pdbat[i].resname, 3)), F(" %c", pdbat[i].chain), F(" %c", pdbat[i].icode),
      F(" %c", pdbat[i].altloc)},
     STRNEEDSALL, " \n"},

    // input bonds and polyhedra
    {"BOBAS1", "BOBAS1", S::Bond, always,
     {I(inbo[i].type1), I(inbo[i].type2), R(inbo[i].dmax), R(inbo[i].dmin), R(inbo[i].radius),
      R(inbo[i].linewidth), I(inbo[i].intermol), I(inbo[i].dashed)}, 6},
    // Two blanks after the pen.
    {"BOBAS2", "BOBAS2", S::Bond, always,
     {I(inbo[i].rimpat), I(inbo[i].fillpat), F(" %d ", inbo[i].pen), COL(inbo[i].rimcol),
      COL(inbo[i].fillcol)}},
    {"POBAS1", "POBAS1", S::Poly, always,
     {I(inpo[i].cn), I(inpo[i].central), I(inpo[i].ligands), R(inpo[i].dmax),
      R(inpo[i].linewidth)}},
    {"POBAS2", "POBAS2", S::Poly, always,
     {I(inpo[i].rimpat), I(inpo[i].fillpat), I(inpo[i].pen), I(inpo[i].hachpat),
      I(inpo[i].useshade), R(inpo[i].hachspace), COL(inpo[i].rimcol), COL(inpo[i].fillcol)}},

    // crystal forms (set 2 of infm the boundary, set 1 the display) and connectivity
    {"FMBND", "FMBND ", S::BndForm, always, {I(infm[1][i].hkl), R(infm[1][i].dist)}},
    {"FMDIS", "FMDIS ", S::DispForm, dispforms, {I(infm[0][i].hkl), R(infm[0][i].dist)}},
    {"IBC", "IBC   ", S::Ibc, always, {I(bc.ibctab[i].at1), I(bc.ibctab[i].at2), I(bc.ibctab[i].code)}},

    // fragments, only with generated atoms = input atoms; matrices by rows
    {"FRTIT", "FRTIT ", S::Frag, fragments, {TXT(frag[i].title, 80)}, 0},
    {"FRBAS", "FRBAS ", S::Frag, fragments, {I(frag[i].first), I(frag[i].last), R(frag[i].rotcen)}},
    {"XXM1", "XXM1  ", S::Frag, fragments, {R(slice(&frag[i].xxm[0][0], 6))}},
    {"XXM2", "XXM2  ", S::Frag, fragments, {R(frag[i].xxm[2])}},
    // The reader inverts the first fragment's matrix for itself (mainfragmentinverse).
    {"XXMI1", "XXMI1 ", S::Frag, fragments, {DERIVED(slice(&frag[i].xxmi[0][0], 6))}},
    {"XXMI2", "XXMI2 ", S::Frag, fragments, {DERIVED(frag[i].xxmi[2])}},
    {"XRAC1", "XRAC1 ", S::Frag, fragments, {R(slice(&frag[i].xrac[0][0], 6))}},
    {"XRAC2", "XRAC2 ", S::Frag, fragments, {R(frag[i].xrac[2])}},
    {"VECC", "VECC  ", S::Frag, fragments, {R(frag[i].vecc)}},
    {"VECS", "VECS  ", S::Frag, fragments, {R(frag[i].vecs)}},

    // the user's deletions by identity key
    {"XAD", "XAD    ", S::XadLine, always, {F(" %15.0lf", keyline(bc.xad, bc.nxad, i))}, 1},
    {"XLD", "XLD    ", S::XldLine, always, {F(" %15.0lf", keyline(bc.xld, bc.nxld, i))}, 1},

    // lettering
    LETTERING("LETAT", atmlet, " ", STRNEEDSALL),
    LETTERING("LETMG", maglet, " ", STRNEEDSALL),
    LETTERING("LETBD", bndlet, " ", STRNEEDSALL),
    LETTERING("LETAX", axilet, " ", 0),
    LETTERING("LETTI", wxgen.titlelet, " ", STRNEEDSALL),
    LETTERING("LETAN", anglet, "", STRNEEDSALL),

    // magnetic symmetry
    {"MAGFLG", "MAGFLG ", S::Once, magnetic, {I(bc.sgflags)}},
    {"MAGSYM", "MAGSYM ", S::MagLine, magnetic,
     {StrField{" %d", AT(spinline(i)), StrField::Plain, 0, 20}}},

    // atom vectors and vibration
    {"VECPAR", "VECPAR ", S::Once, hasvectors,
     {I(vect.rimpat), I(vect.fillpat), I(vect.pen), I(vect.colsrc), R(vect.radius), R(vect.width),
      R(vect.scale), R(vect.factor2)}, STRNEEDSALL, " \n"},
    {"VECCOL", "VECCOL", S::Once, hasvectors, {COL(vect.rimcol), COL(vect.fillcol)}},
    {"QUAVER", "QUAVER ", S::Once, vibration,
     {I(bc.mdnatom), I(bc.mdnmap), I(bc.mdnmode), I(bc.mdlattice), I(bc.mdmode),
      F("  " FILEREAL, vect.scale)}},
    {"VIBNAM", "VIBNAM ", S::Once, vibration, {TXT(wxgen.mdfile, 0)}, 0},

    // OpenGL lights, protein display, materials, diffraction, cavities
    {"LGT1", "LGT1  ", S::Light, always, {R(ligt[i].rgb), R(ligt[i].atten)}},
    {"LGT2", "LGT2  ", S::Light, always, {R(ligt[i].pos), R(ligt[i].type)}},
    {"PDBPAR", "PDBPAR", S::Once, protein,
     {I(pdb.hide), I(pdb.kept), I(pdb.quickbond)}, STRNEEDSALL, " \n"},
    {"MATERA", "MATERA", S::Once, always,
     {R(matera.ambient), R(matera.diffuse), R(matera.specular), R(matera.emission),
      R(matera.shininess)}},
    {"MATERB", "MATERB", S::Once, always,
     {R(materb.ambient), R(materb.diffuse), R(materb.specular), R(materb.emission),
      R(materb.shininess)}},
    {"MATERP", "MATERP", S::Once, always,
     {R(materp.ambient), R(materp.diffuse), R(materp.specular), R(materp.emission),
      R(materp.shininess)}},
    {"MATERL", "MATERL", S::Once, always,
     {R(materl.ambient), R(materl.diffuse), R(materl.specular), R(materl.emission),
      R(materl.shininess)}},
    {"MATERR", "MATERR", S::Once, always,
     {R(materpr.ambient), R(materpr.diffuse), R(materpr.specular), R(materpr.emission),
      R(materpr.shininess)}},
    {"DIFFR1", "DIFFR1", S::Once, always,
     {R(dffrct.thetamax), R(dffrct.magnif), R(dffrct.fwhm), R(dffrct.linewid), R(dffrct.tthmax),
      R(dffrct.tthmin)}},
    {"DIFFR2", "DIFFR2", S::Once, always,
     {R(dffrct.prangle), R(dffrct.prinfac), R(dffrct.xlambda), R(dffrct.betaint),
      R(dffrct.defaultb), R(dffrct.prfactor)}},
    {"DIFFR3", "DIFFR3", S::Once, always,
     {R(dffrct.xtlfilm), R(dffrct.prlambda), R(dffrct.nlambda)}, 2},
    {"DIFFR4", "DIFFR4", S::Once, always,
     {I(dffrct.powout), I(dffrct.graphtype), I(dffrct.anode), I(dffrct.radiation),
      I(dffrct.prgrid), I(dffrct.praxis), I(dffrct.prlevel), I(dffrct.prfit), I(dffrct.pattern),
      I(dffrct.pranode)}},
    {"DIFFR5", "DIFFR5", S::Once, always,
     {R(dffrct.degperin), I(dffrct.prlp), I(dffrct.prext), I(dffrct.indexgr),
      I(dffrct.powfixed)}},
    {"CAVIT", "CAVIT ", S::Once, always,
     {I(cav.surfpat), I(cav.facepat), R(cav.spacing), R(cav.radius), I(bc.cavitydisp)}, 4},
    {"CAVIT2", "CAVIT2", S::Once, always, {I(cav.nofaces), I(cav.ncells), R(cav.offset)}},
    {"CAVCOL", "CAVCOL", S::Once, always, {COL(cav.outcolor), COL(cav.facecolor)}},

    // boundary parameters of the options that use them
    {"BNDSL1", "BNDSL1", S::Once, sliceboundary, {I(bc.slicehkl), I(bc.sliceuvw)}},
    {"BNDSL2", "BNDSL2", S::Once, sliceboundary,
     {R(bc.sliceheight), R(bc.slicewidth), R(bc.sliceoffset), R(bc.slicethick), R(bc.sliced)}},
    {"BNDSP", "BNDSP ", S::Once, sphereboundary,
     {I(bc.sphcentre), R(bc.sphradius), R(bc.sphxyz)}},
    {"ITLIM", "ITLIM ", S::Once, celllimits, {I(bc.celllim)}},
    {"MOLBND", "MOLBND", S::Once, molecules, {I(bc.molcells), I(bc.molwhich)}},

    // angle labels, hidden labels and moved labels
    {"ANGLB", "ANGLB ", S::Once, anglelabels,
     {WO(" %d", bc.ninang), I(bc.anglabdec), R(bc.anglabblank), R(bc.anglabfrac),
      R(bc.anglabwid)}},
    {"ANGSPC", "ANGSPC", S::AngSpec, anglelabels,
     {I(inang[i].type), R(inang[i].amax), R(inang[i].dmax)}},
    {"ANGNPL", "ANGNPL", S::AngHidden, anglelabels, {F(" %lf", angdel[i].key)}},
    {"BONNPL", "BONNPL", S::BondHidden, always, {F(" %lf", bondel[i].key)}, STRNEEDSALL, " \n"},
    {"MOVLAB", "MOVLAB", S::MovedLabel, always,
     {I(movelist[i].kind), F(" %g", movelist[i].dx), F(" %g", movelist[i].dy),
      F(" %lf", movelist[i].key1), F(" %lf", movelist[i].key2), F(" %lf", movelist[i].key3)}},

    // crystal faces and unit cell
    {"SOLFC1", "SOLFC1", S::Once, always,
     {I(bc.edgemode), I(bc.ucshow), I(bc.ucpattern), I(bc.ucpen), I(bc.axdashed),
      F(" %8.4f", bc.faceopac), F(" %8.4f", bc.ucopac), F(" %8.4f", bc.uc3drad), I(bc.uc3dstyle)}, 7},
    {"SOLFC2", "SOLFC2", S::Once, always, {COL(bc.facecol), COL(bc.ucfacecol), COL(bc.uccol)},
     STRNEEDSALL, " \n"},
    {"KAPP2", "KAPP2 ", S::Once, magflags, {I(bc.magflags), I(bc.magaxes)}},

    // user planes with their points, user cylinders
    {"GENPL1", "GENPL1", S::Plane, always,
     {COL(planegen[i].color), R(planegen[i].opacity), I(planegen[i].bwpat),
      WO(" %d", planegen[i].npts), I(planegen[i].parallel)}},
    {"GENPL2", "GENPL2", S::PlanePoint, always, {R(planegen[i].pts[j])}},
    {"GENCY1", "GENCY1", S::Cylinder, always,
     {COL(cylgen[i].color), R(cylgen[i].radius), I(cylgen[i].bwpat), I(cylgen[i].ends)}},
    {"GENCY2", "GENCY2", S::Cylinder, always, {R(cylgen[i].p1), R(cylgen[i].p2)}},

    // corner axes, protein, 3-D polyhedra, thermal motion, drawing mode, sound
    {"CORNAX", "CORNAX", S::Once, always,
     {R(bc.axoffset), I(bc.axpos), I(bc.axesgenmode), I(bc.axoneend)}, 2},
    {"PDBVAR", "PDBVAR", S::Once, always, {F(" %g", pdb.stickrad), I(pdb.nresshow)}},
    {"PDBNUM", "PDBNUM", S::Once, residues,
     {StrField{" %s", AT(nowhere(StrRef::None, 0)), StrField::PdbList}}, 0},
    {"PLYNEW", "PLYNEW  ", S::Once, always,
     {I(poly3dnew.faces), I(poly3dnew.edges), I(poly3dnew.bonds), I(poly3dnew.reserved1),
      I(poly3dnew.edgecolsrc), I(poly3dnew.material), R(poly3dnew.edgeradius),
      R(poly3dnew.bondradius), R(poly3dnew.reserved2)}},
    {"THERMF", "THERMF ", S::Once, always,
     {R(therm.tlow), R(therm.thigh), R(therm.tinc), R(therm.motscale), R(therm.fontfac),
      R(therm.drawscale), R(therm.minfreq)}},
    {"THERMI", "THERMI  ", S::Once, always,
     {I(therm.frames), I(therm.savedint), I(therm.cycles), I(therm.showtemp), I(therm.opaque),
      I(wxgen.addsound)}, 5},
    {"NEWDRW", "NEWDRW  ", S::Once, always,
     {I(wxgen.drawmode), I(bc.dispmode), I(vect.frames), F(" %f", wxgen.stepangle)}, 2},
    {"SNDFIL", "SNDFIL ", S::Once, vibration, {TXT(wxgen.soundfile, 0)}, 0},
};

#undef AT
#undef I
#undef R
#undef DERIVED
#undef F
#undef COL
#undef TXT
#undef WO
#undef LETTERING

const StrRecord* strrecords() { return records; }
int nstrrecords() { return static_cast<int>(std::size(records)); }

const StrRecord* strrecord(const char* line) {
  if (!line) return nullptr;
  if (std::strncmp(line, "VERS", 4) == 0) return strrecordbykey("VERS");
  for (const StrRecord& rec : records) {
    // The keyword, then blanks up to six characters.
    int k = 0;
    while (k < 6 && rec.key[k] && line[k] == rec.key[k]) ++k;
    if (rec.key[k] != '\0') continue;
    while (k < 6 && line[k] == ' ') ++k;
    if (k == 6) return &rec;
  }
  return nullptr;
}

const StrRecord* strrecordbykey(const char* key) {
  for (const StrRecord& rec : records)
    if (std::strcmp(rec.key, key) == 0) return &rec;
  return nullptr;
}

// ---- counts of the scopes

int strcount(StrScope scope) {
  auto bounded = [](int n, int cap) { return std::clamp(n, 0, std::max(cap, 0)); };
  auto lines = [](int n, int per) { return n > 0 ? (n + per - 1) / per : 0; };
  switch (scope) {
    case S::Once: return 1;
    case S::Atom: return inat ? bounded(bc.natom, bc.natommax) : 0;
    case S::Bond: return inbo ? bounded(bc.nbond, bc.nbondmax) : 0;
    case S::Poly: return inpo ? bounded(bc.npoly, bc.npolymax) : 0;
    case S::BndForm: return bounded(bc.nformbnd, MAXFORM);
    case S::DispForm: return bounded(bc.nformdisp, MAXFORM);
    case S::Ibc: return bc.ibctab ? bounded(bc.conntab, bc.ibcmax) : 0;
    case S::SymOp: return bounded(bc.nsymop, MAXSYMOP);
    case S::Frag: return frag ? bounded(bc.nfrag, bc.fragcap) : 0;
    case S::XadLine: return bc.xad ? lines(bounded(bc.nxad, bc.xadmax), 4) : 0;
    case S::XldLine: return bc.xld ? lines(bounded(bc.nxld, bc.xldmax), 4) : 0;
    case S::MagLine: return lines(bounded(bc.nsymmat, MAXSYMOP), 20);
    case S::Light: return bounded(wxgen.nlights, MAXLIGHTS);
    case S::AngSpec: return inang ? bounded(bc.ninang, bc.inangcap) : 0;
    case S::AngHidden: return angdel ? bounded(bc.nangdel, bc.angdelcap) : 0;
    case S::BondHidden: return bondel ? bounded(bc.nbondel, bc.bondelcap) : 0;
    case S::MovedLabel: return bounded(bc.nmovelist, MOVELISTMAX);
    case S::Plane: return planegen ? bounded(bc.nplanegen, bc.planegencap) : 0;
    case S::PlanePoint: return 0;
    case S::Cylinder: return cylgen ? bounded(bc.ncylgen, bc.cylgencap) : 0;
  }
  return 0;
}

int strsubcount(int item) {
  if (!planegen || item < 0 || item >= strcount(S::Plane)) return 0;
  return std::clamp(planegen[item].npts, 0, 8);
}

bool strsubscope(StrScope scope) { return scope == S::PlanePoint; }

namespace {

// The walk of strwalk, for any visitor, over the rows `take` takes.
template <class Visit, class Take>
bool walkrows(Visit&& visit, Take&& take) {
  // A run of rows of one scope goes item by item, the rows of a subscope (plane points) inside
  // the item that comes before them.
  const StrRecord* rows = strrecords();
  const int nrows = nstrrecords();
  for (int first = 0; first < nrows;) {
    const StrScope scope = rows[first].scope;
    int end = first + 1;
    while (end < nrows && (rows[end].scope == scope || strsubscope(rows[end].scope))) ++end;
    // A run with no row taken is passed over whole: its scope may have an item per atom.
    bool any = false;
    for (int r = first; r < end && !any; ++r) any = take(r);
    const int n = any ? strcount(scope) : 0;
    for (int i = 0; i < n; ++i)
      for (int r = first; r < end; ++r) {
        const StrRecord& rec = rows[r];
        if (!take(r) || !rec.when(i)) continue;
        if (rec.scope == scope) {
          if (!visit(rec, i, 0)) return false;
        } else {
          for (int j = 0, m = strsubcount(i); j < m; ++j)
            if (!visit(rec, i, j)) return false;
        }
      }
    first = end;
  }
  return true;
}

// The fields that hold reals: the plain fields with a real's conversion, the only fields the
// writer writes a real with (a real field of another conversion is no row it can write).
bool realconversion(const char* conv);

struct RealFields {
  std::vector<std::array<bool, STRMAXFIELDS>> field;
  std::vector<bool> row;  // the row has such a field
};

const RealFields& realfields() {
  static const RealFields reals = [] {
    RealFields r;
    const StrRecord* rows = strrecords();
    for (int k = 0; k < nstrrecords(); ++k) {
      std::array<bool, STRMAXFIELDS> f{};
      bool any = false;
      for (int j = 0; j < STRMAXFIELDS && rows[k].fields[j].at; ++j) {
        const StrField& field = rows[k].fields[j];
        f[static_cast<std::size_t>(j)] = field.style == StrField::Plain && realconversion(field.conv);
        any = any || f[static_cast<std::size_t>(j)];
      }
      r.field.push_back(f);
      r.row.push_back(any);
    }
    return r;
  }();
  return reals;
}

}  // namespace

bool strwalk(const std::function<bool(const StrRecord&, int, int)>& visit) {
  return walkrows(visit, [](int) { return true; });
}

bool atomrealsfinite() {
  // A value is not finite when the bits of its exponent are all set, and only then does one
  // added to its exponent carry into the sign bit: a mask, an add and an or per value, two
  // values at a time, with nothing carried from one value to the next but the or.
  using Pair = std::uint64_t __attribute__((vector_size(16)));
  constexpr std::uint64_t exponent = 0x7ff0000000000000ull, one = 0x0010000000000000ull;
  const Pair exponents = {exponent, exponent}, ones = {one, one};
  Pair carry = {0, 0};
  auto carries = [&](const double* v, auto count) {
    for (int k = 0; k < decltype(count)::value; k += 2) {
      Pair bits;
      std::memcpy(&bits, v + k, sizeof bits);
      carry |= (bits & exponents) + ones;
    }
  };
  // The offsets and distances of single atoms are few: their rows are left to the walk.
  if (sliceatoms(0) || indivatoms(0)) return false;
  // The arrays the rows read, where they read them.
  const bool thermal = principalaxes(0) || coefficients(0), vector = vectors(0);
  const int n = strcount(S::Atom);
  // The reals of an atom record, of a thermal record (principal axes and coefficients, whichever
  // of them the rows hold) and of a vector record stand together.
  static_assert(offsetof(_inat, hachspace) == 5 * sizeof(double) && offsetof(_elip, coef) == 12 * sizeof(double) &&
                offsetof(_atvec, length) == 3 * sizeof(double));
  for (int i = 0; i < n; ++i) {
    carries(inat[i].xyz, std::integral_constant<int, 6>{});
    if (thermal) carries(elip[i].eigen, std::integral_constant<int, 18>{});
    if (vector) carries(atvec[i].comp, std::integral_constant<int, 4>{});
  }
  return ((carry[0] | carry[1]) >> 63) == 0;
}

StrNonFinite strnonfinite(bool atomsknown) {
  // The imports look at every atom's values: only the rows and fields of reals are visited, and
  // the atoms' rows only where a real of the atoms is not finite.
  const RealFields& reals = realfields();
  const bool atomsfinite = atomsknown || atomrealsfinite();
  const StrRecord* rows = strrecords();
  StrNonFinite found;
  auto visit = [&found, &reals, rows](const StrRecord& rec, int item, int sub) {
    const std::array<bool, STRMAXFIELDS>& real = reals.field[static_cast<std::size_t>(&rec - rows)];
    for (int k = 0; k < STRMAXFIELDS; ++k) {
      const StrField& f = rec.fields[k];
      if (!f.at) break;
      if (!real[static_cast<std::size_t>(k)]) continue;
      const StrRef r = f.at(item, sub);
      if (r.kind != StrRef::Double || !r.p) continue;
      for (int v = 0; v < r.n; ++v)
        if (!std::isfinite(*r.slot<const double>(v))) {
          found = {&rec, item, sub, r.slot<const double>(v)};
          return false;
        }
    }
    return true;
  };
  (void)walkrows(visit, [&reals, rows, atomsfinite](int r) {
    return reals.row[static_cast<std::size_t>(r)] && !(atomsfinite && rows[r].scope == StrScope::Atom);
  });
  return found;
}

// ---- formatting

namespace {

// The conversion character of a printf conversion.
char convchar(const char* conv) {
  const char* p = std::strchr(conv, '%');
  if (!p) return 0;
  for (++p; *p; ++p)
    if (std::strchr("dicsfeEgG", *p)) return *p;
  return 0;
}

bool realconversion(const char* conv) {
  const char c = convchar(conv);
  return c == 'f' || c == 'e' || c == 'E' || c == 'g' || c == 'G';
}

bool suits(char c, StrField::Style style, StrRef::Kind kind) {
  switch (style) {
    case StrField::Colour: return c == 'd' && kind == StrRef::UInt;
    case StrField::Token:
    case StrField::Line: return c == 's' && kind == StrRef::Text;
    case StrField::PdbList: return c == 's';
    case StrField::Plain: break;
  }
  switch (c) {
    case 'd':
    case 'i': return kind == StrRef::Int || kind == StrRef::UInt;
    case 'c': return kind == StrRef::Char;
    case 'f':
    case 'e':
    case 'E':
    case 'g':
    case 'G': return kind == StrRef::Double;
    default: return false;
  }
}

template <class T>
T valueat(const StrRef& r, int k) {
  return r.p ? *r.slot<const T>(k) : T{};
}

void append(std::string& line, const char* conv, int v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, conv, v);
  line += buf;
}

void append(std::string& line, const char* conv, double v) {
  char buf[400];  // %f of the largest double
  std::snprintf(buf, sizeof buf, conv, v);
  line += buf;
}

// The value the reader takes from the text of a real (blanks first skipped); `v` where no
// number begins there.
double asread(const char* text, double v) {
  (void)scandouble(text, v);
  return v;
}

}  // namespace

double asfilekeeps(double v) {
  if (!std::isfinite(v)) return v;
  char buf[400];
  std::snprintf(buf, sizeof buf, FILEREAL, v);
  return asread(buf, v);
}

double filelastplace(double v) {
  // The decimals of the mantissa, from the conversion itself.
  constexpr int decimals = [] {
    const char* p = FILEREAL;
    while (*p != '.') ++p;
    int d = 0;
    while (*++p >= '0' && *p <= '9') d = 10 * d + (*p - '0');
    return d;
  }();
  return std::pow(10.0, std::floor(std::log10(std::fabs(v))) - decimals);
}

namespace {

// A text as it goes into the file: line ends would break the line into records of their own.
std::string filetext(const StrRef& r) {
  std::string s(static_cast<const char*>(r.p), strnlen(static_cast<const char*>(r.p), r.stride));
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return s;
}

void appendtext(std::string& line, const char* conv, const std::string& s) {
  int n = std::snprintf(nullptr, 0, conv, s.c_str());
  if (n <= 0) return;
  std::string buf(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(buf.data(), buf.size(), conv, s.c_str());
  buf.resize(static_cast<std::size_t>(n));
  line += buf;
}

// A character that is none, a blank or a control character (a line end would end the record,
// a tab the field) is written "@", which reads back as a blank.
char filechar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= ' ' || u == 127 ? '@' : c;
}

// The residues shown complete: "12A 15B 7A ".
std::string residuelist() {
  std::string s;
  int n = std::clamp(pdb.nresshow, 0, MAXPDBSHOW);
  for (int k = 0; k < n; ++k) {
    char entry[32];
    char chain = pdb.chainshow[k] ? pdb.chainshow[k] : ' ';
    std::snprintf(entry, sizeof entry, "%d%c ", pdb.resshow[k], chain);
    s += entry;
  }
  return s;
}

}  // namespace

int strvalues(const StrRecord& rec, int item, int sub) {
  int n = 0;
  for (const StrField& f : rec.fields) {
    if (!f.at) break;
    StrRef r = f.at(item, sub);
    int k = std::max(r.n, f.pad);
    n += f.style == StrField::Colour ? 3 * k : k;
  }
  return n;
}

bool strformat(const StrRecord& rec, int item, int sub, std::string& line, bool* kept) {
  CNumeric cnumeric;
  line += rec.head;
  for (const StrField& f : rec.fields) {
    if (!f.at) break;
    StrRef r = f.at(item, sub);
    if (!suits(convchar(f.conv), f.style, r.kind)) return false;
    switch (f.style) {
      case StrField::Colour:
        for (int k = 0; k < r.n; ++k) {
          unsigned c = valueat<unsigned>(r, k);
          for (int comp = 0; comp < 3; ++comp) append(line, f.conv, xrgb(c, comp));
        }
        break;
      case StrField::Token: {
        // A blank or control character inside would split the token and move every later
        // value of the record.
        char token[256];
        std::string s = r.p ? labelfield(filetext(r)) : std::string();
        appendtext(line, f.conv, starstr(token, sizeof token, s.c_str()));
        break;
      }
      case StrField::Line: {
        // Without the blanks around it, which the reader drops: the next save writes the same.
        std::string s = r.p ? filetext(r) : std::string();
        trim(s, true, true, false);
        appendtext(line, f.conv, s);
        break;
      }
      case StrField::PdbList:
        appendtext(line, f.conv, residuelist());
        break;
      case StrField::Plain:
        for (int k = 0; k < std::max(r.n, f.pad); ++k) {
          bool have = k < r.n;
          switch (r.kind) {
            case StrRef::Int: append(line, f.conv, have ? valueat<int>(r, k) : 0); break;
            case StrRef::UInt: append(line, f.conv, have ? static_cast<int>(valueat<unsigned>(r, k)) : 0); break;
            case StrRef::Double: {
              const double v = have ? valueat<double>(r, k) : 0.0;
              const std::size_t at = line.size();
              append(line, f.conv, v);
              if (kept && have && !f.writeonly && !f.derived && std::isfinite(v)) {
                const double back = asread(line.c_str() + at, v);
                if (back != v) {
                  *r.slot<double>(k) = back;
                  *kept = true;
                }
              }
              break;
            }
            case StrRef::Char: append(line, f.conv, static_cast<int>(filechar(have ? valueat<char>(r, k) : ' '))); break;
            default: return false;
          }
        }
        break;
    }
  }
  line += rec.tail;
  return true;
}

bool charkept(char c) { return c != '@' && filechar(c) == c; }
