// The OWIN layout: the free-format twin of the oldest layout, with a few texts on lines of
// their own and an optional tail of ORTEP settings and temperature factors.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "core/viewutil.h"
#include "strfile/oldlayouts.h"
#include "strfile/oldrecords.h"
#include "strfile/readfile.h"

namespace {

using C = OldConv;

// Takes the integers of a row that have a place in the file but no field; each such read
// overwrites it, and nothing here reads it back.
int unused = 0;
double unusedd = 0;
// The header table holds its address, so it lives at file scope; readowin clears it first so that
// an earlier file's value cannot carry over.
int connflag = 0;   // the connectivity-table flag of H2
double pair[2];     // S9 and S10 read into scratch values
std::string labeltoken;
// The row tables hold fixed addresses, so each atom, polyhedron and bond is read into these
// scratch records and then copied to its array element.
_inat atom;
_inpo poly;
_inbo bond;

// COLS lists a 3x3 matrix column by column, so the file's second number goes to m[1][0]; ROWS goes
// row by row, so it goes to m[0][1]. The file uses both orders, and swapping them would transpose
// a matrix.
#define COLS(m) &m[0][0], &m[1][0], &m[2][0], &m[0][1], &m[1][1], &m[2][1], &m[0][2], &m[1][2], &m[2][2]
#define ROWS(m) &m[0][0], &m[0][1], &m[0][2], &m[1][0], &m[1][1], &m[1][2], &m[2][0], &m[2][1], &m[2][2]

// Meaningful only once the header rows are read, since bndoption comes from the second one. It
// decides on the orientation rows, the fragment block and the form of the temperature factors.
bool fragmentmode() { return bc.bndoption == Boundary::inputatoms; }
bool withorientation() { return bc.applyori || fragmentmode(); }
bool slicing() { return bc.slicemode != 0; }

const OldRecord header[] = {
    {C::Int, 15, {&bc.lattice, &bc.calcout, &bc.noncentric, &bc.crysatoms, &bc.clinoon, &bc.slicemode,
                  &wxgen.perspon, &wxgen.autocentre, &bc.ucellsubopt, &unused, &bc.nfrag, &bc.celldashed,
                  &bc.listangles, &bc.interfrag, &bc.symopt},
     nullptr,
     [] {
       // The file has a single dash flag, so the axes take the one of the cell edges. A listangles
       // outside 0 to 2, such as 3 or -1, becomes 0.
       bc.axdashed = static_cast<int>(bc.celldashed);
       if (bc.listangles < 0 || bc.listangles > 2) bc.listangles = 0;
     }},
    {C::Int, 11, {&bc.oldflags[4], &bc.sliceabs, &bc.oldflags[5], &bc.oldflags[6], &bc.axtype, &bc.indivdist,
                  &bc.initroton, &bc.applyori, &wxgen.clinoon, &bc.bndoption, &connflag},
     nullptr,
     [] {
       // A slice boundary switches slicing on even if the first row gave slicemode 0; readowin
       // then expects the slice rows.
       if (bc.bndoption == Boundary::slice) bc.slicemode = 1;
     }},
    {C::Int, 11, {&bc.axcell, &bc.rhombaxes, &wxgen.scalemode, &bc.filever, &bc.fading, &bc.backedges, &bc.ptgsym,
                  &bc.oldflags[0], &bc.oldflags[1], &bc.oldflags[2], &bc.oldflags[3]}},
    {C::Hex, 3, {&bc.backedgecol, &bc.frontedgecol, &bc.axescolor}},
    {C::Int, 5, {&bc.backedgepen, &bc.frontedgepen, &bc.axespen, &bc.backedgeshade, &bc.frontedgeshade}},
    {C::Int, 7, {&bc.facesymbnd, &bc.dispformmode, &bc.noldnplot, &bc.cartsym, &bc.primcell, &bc.nsymmat,
                 &bc.axesshade},
     nullptr,
     [] {
       if (bc.dispformmode > 2) bc.dispformmode = 2;
     }},
};

// Kept apart from the header because the list of non-plotting atoms stands between them in the
// file.
const OldRecord counts[] = {
    {C::Int, 6, {&bc.nsymop, &bc.legacyopt, &bc.nformbnd, &bc.natom, &bc.npoly, &bc.nbond}},
};

// The last three rows are in the file only under withorientation, so the header must be read
// first. The disph and dispv read here are replaced later by the pair that follows the fragments.
const OldRecord settings[] = {
    {C::Int, 3, {&bc.transoff[0], &bc.transoff[1], &bc.transoff[2]}},
    {C::Int, 6, {&bc.celllim[0][0], &bc.celllim[1][0], &bc.celllim[0][1], &bc.celllim[1][1], &bc.celllim[0][2],
                 &bc.celllim[1][2]}},
    {C::Int, 6, {&bc.noprint[0], &bc.noprint[1], &bc.noprint[2], &bc.noprint[3], &bc.noprint[4], &bc.noprint[5]}},
    {C::Real, 8, {&wxgen.viewdist, &unusedd, &bc.fadefactor, &bc.darkest, &wxgen.fixprscale, &wxgen.fixpenscale,
                  &bc.axscale, &bc.sliced}},
    {C::Real, 5, {&wxgen.dashratio, &wxgen.dashlen, &bc.oldscale[0], &bc.oldscale[1], &wxgen.fixscrscale}},
    {C::Real, 3, {&bc.initrot[0], &bc.initrot[1], &bc.initrot[2]}},
    {C::Real, 6, {&bc.cellabc[0], &bc.cellabc[1], &bc.cellabc[2], &bc.cellang[0], &bc.cellang[1], &bc.cellang[2]}},
    {C::Real, 9, {COLS(wxgen.rottot)}, withorientation},
    {C::Real, 2, {&wxgen.disph, &wxgen.dispv}, withorientation},
    {C::Real, 9, {COLS(bc.oriinit)}, withorientation},
};

const OldRecord slice[] = {
    {C::Int, 3, {&bc.slicehkl[0], &bc.slicehkl[1], &bc.slicehkl[2]}},
    {C::Int, 3, {&bc.sliceuvw[0], &bc.sliceuvw[1], &bc.sliceuvw[2]}},
    {C::Real, 4, {&bc.sliceheight, &bc.slicewidth, &bc.sliceoffset, &bc.slicethick}},
};

// readatoms addresses these rows by position: row 0, then the label token, then four rows from
// index 2. The token row only keeps the place, so adding or moving a row means changing those
// calls too.
const OldRecord atomrows[] = {
    {C::Int, 1, {&unused}},
    {C::Token, 1, {}, nullptr, nullptr},  // the label, taken below
    {C::Int, 1, {&atom.type}},
    {C::Real, 4, {&atom.xyz[0], &atom.xyz[1], &atom.xyz[2], &atom.radius}},
    {C::Hex, 2, {&atom.rimcol, &atom.fillcol}},
    {C::Int, 3, {&atom.rimpat, &atom.fillpat, &atom.pen}},
};

const OldRecord polyrows[] = {
    {C::Int, 2, {&unused, &poly.cn}},
    {C::Int, 8, {&poly.central, &poly.ligands[0], &poly.ligands[1], &poly.ligands[2], &poly.ligands[3],
                 &poly.ligands[4], &poly.ligands[5], &poly.ligands[6]}},
    {C::Real, 2, {&poly.dmax, &unusedd}},
    {C::Hex, 2, {&poly.rimcol, &poly.fillcol}},
    {C::Int, 3, {&poly.rimpat, &poly.fillpat, &poly.pen}},
};

const OldRecord bondrows[] = {
    {C::Int, 3, {&unused, &bond.type1, &bond.type2}},
    {C::Real, 3, {&bond.dmax, &bond.dmin, &bond.radius}},
    {C::Hex, 2, {&bond.rimcol, &bond.fillcol}},
    {C::Int, 3, {&bond.rimpat, &bond.fillpat, &bond.pen}},
};

// Read after the bonds. The two cell matrices are stored row by row here, unlike the orientation
// matrices in the settings; the widthdot values are turned into line widths by linewidths.
const OldRecord display[] = {
    {C::Int, 12, {&bc.atomrims, &bc.bondrims, &bc.polyedges, &bc.shadeatoms, &bc.shadebonds, &bc.shadepolys,
                  &wxgen.stereo, &bc.nshadezones, &bc.halfzones, &bc.initshades, &wxgen.stipbase, &bc.primdisp}},
    {C::Hex, 1, {&wxgen.backcolor}},
    {C::Real, 2, {&wxgen.stangle, &bc.darkangle}},
    {C::Real, 6, {&bc.illumvec[0], &bc.illumvec[1], &bc.illumvec[2], &bc.celldisp[0], &bc.celldisp[1],
                  &bc.celldisp[2]}},
    {C::Int, 8, {&bc.widthscr[0], &bc.widthscr[1], &bc.widthscr[2], &bc.widthscr[3], &bc.widthdot[0],
                 &bc.widthdot[1], &bc.widthdot[2], &bc.widthdot[3]}},
    {C::Real, 9, {ROWS(bc.xtocart)}},
    {C::Real, 9, {ROWS(bc.carttox)}},
};

#undef COLS
#undef ROWS

// A pair of S9 or S10: a complete pair sets the two fields, an incomplete one sets both to 0.
bool readpair(std::FILE* fp, double& a, double& b) {
  pair[0] = pair[1] = 0;
  const OldTo to[2] = {&pair[0], &pair[1]};
  int got = readvalues(fp, C::Real, 2, to);
  // With nothing read the caller's fields stay untouched and the whole read fails; one value alone
  // is accepted, but gives 0 and 0.
  if (got == 0) return false;
  a = got == 2 ? pair[0] : 0;
  b = got == 2 ? pair[1] : 0;
  return true;
}

// Divides each dot width by scaledpi: 6 dots at a scaledpi of 2 give 3. A width of 1 dot or less
// gives 0, as does a scaledpi of 0, which would otherwise be a division by zero. Must run before
// readtail, whose explicit widths take precedence.
void linewidths() {
  double* widths[4] = {&bc.lwedge, &bc.lwatom, &bc.lwbond, &bc.lwpoly};
  for (int k = 0; k < 4; ++k)
    *widths[k] = bc.widthdot[k] > 1 && wxgen.scaledpi != 0 ? bc.widthdot[k] / wxgen.scaledpi : 0.0;
}

// Reads atoms, individual distances, polyhedra and bonds in file order. forms is the number of
// forms the file declares, not the count cut to MAXFORM, because the distances are laid out by it.
bool readatoms(std::FILE* fp, int forms, OldLimits& lim) {
  for (int i = 0; i < bc.natom; ++i) {
    if (!roomforatom(i)) return false;
    // A fresh record for each atom keeps values of the one before from showing through; shubnikov
    // and hachspace have no place in the rows and get their values here.
    atom = _inat{};
    atom.shubnikov = 1;
    atom.hachspace = 0.1;
    if (!readrows(fp, atomrows, 1)) return false;
    if (myfscanf(fp, " %s", &labeltoken) != 1) return false;
    setlabel(atom.label, labeltoken);
    if (!readrows(fp, atomrows + 2, 4)) return false;
    inat[i] = atom;
  }
  // A second pass, because the distances follow the complete atom list and are not mixed in with
  // the atom rows.
  if (bc.indivdist)
    for (int i = 0; i < bc.natom; ++i)
      if (!readindividual(fp, i, forms, lim)) return false;
  for (int i = 0; i < bc.npoly; ++i) {
    if (!roomforpoly(i)) return false;
    poly = _inpo{};
    poly.hachspace = 0.3;
    if (!readrows(fp, polyrows)) return false;
    inpo[i] = poly;
  }
  for (int i = 0; i < bc.nbond; ++i) {
    if (!roomforbond(i)) return false;
    bond = _inbo{};
    if (!readrows(fp, bondrows)) return false;
    inbo[i] = bond;
  }
  return true;
}

bool readfragments(std::FILE* fp) {
  std::string line;
  for (int f = 0; f < bc.nfrag; ++f) {
    // Asking for f + 20 makes room for several fragments at once. The reference fr is taken only
    // afterwards, since growing may move the block.
    if (f >= bc.fragcap && !growblock(frag, bc.fragcap, f + 20)) return false;
    _frag& fr = frag[f];
    // The first call finishes the line on which the previous number ended, the second takes the
    // title line itself.
    if (!restofline(fp, line) || !restofline(fp, line)) return false;
    // Cuts the title at an embedded null and at 63 characters, so one of 80 keeps its first 63;
    // the cleared buffer and the second bound keep it terminated.
    line.resize(std::min<std::size_t>(strnlen(line.c_str(), line.size()), 63));
    std::memset(fr.title, 0, sizeof fr.title);
    std::memcpy(fr.title, line.data(), std::min(line.size(), sizeof fr.title - 1));
    const OldTo ends[2] = {&fr.first, &fr.last};
    if (readvalues(fp, C::Int, 2, ends) == 0) return false;
    // Each matrix comes column by column: the fourth number goes to [0][1]. Only a result of 0
    // counts as failure here, so the order of the groups must match the file exactly.
    for (double(*m)[3][3] : {&fr.xxm, &fr.xxmi, &fr.xrac}) {
      const OldTo to[9] = {&(*m)[0][0], &(*m)[1][0], &(*m)[2][0], &(*m)[0][1], &(*m)[1][1],
                           &(*m)[2][1], &(*m)[0][2], &(*m)[1][2], &(*m)[2][2]};
      if (readvalues(fp, C::Real, 9, to) == 0) return false;
    }
    for (double* v : {fr.vecc, fr.vecs, fr.center}) {
      const OldTo to[3] = {&v[0], &v[1], &v[2]};
      if (readvalues(fp, C::Real, 3, to) == 0) return false;
    }
  }
  return true;
}

// The optional tail: ORTEP settings, then temperature factors. Every failure ends it.
void readtail(std::FILE* fp, bool& uiso) {
  std::string a, b;
  if (!restofline(fp, a)) return;
  // Remembered because the next line is read only to see what it is, and may have to be given
  // back.
  long bstart = std::ftell(fp);
  if (!restofline(fp, b)) return;
  if (b.size() >= 2 && b[0] == ' ' && b[1] == '1') {
    std::fseek(fp, bstart, SEEK_SET);
  } else {
    int v[7];
    // Taken only when all seven numbers are there; otherwise these settings stay as they are and
    // reading goes on with the next line. v[4] is read but not stored.
    if (mysscanf(b.c_str(), "%d %d %d %d %d %d %d ", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]) == 7) {
      bc.ortnplane = v[0], bc.ortndot = v[1], bc.ortndash = v[2], bc.ortnbond = v[3];
      bc.ortspare = 1;
      bc.ortbw = v[5] != 0;
      bc.tfacton = v[6];
    }
    std::string c;
    double d[7];
    if (!restofline(fp, c) ||
        mysscanf(c.c_str(), "%f %f %f %f %f %f %f ", &d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6]) != 7)
      return;
    bc.orttaper = d[0], bc.ellscal = d[1], bc.ortda0 = d[2], bc.ortda1 = d[3];
    wxgen.perspx = d[4], wxgen.perspy = d[5], bc.ortdisp = d[6];
    double w[4];
    // These four replace the widths that linewidths worked out, and only when all of them could be
    // read.
    if (myfscanf(fp, "%f %f %f %f", &w[0], &w[1], &w[2], &w[3]) != 4) return;
    bc.lwedge = w[0], bc.lwatom = w[1], bc.lwbond = w[2], bc.lwpoly = w[3];
  }
  // Cleared before the checks, so that a tail ending at one of them leaves no temperature factors
  // switched on.
  bc.hastfac = 0;
  std::string d, e;
  if (!restofline(fp, d)) return;
  long estart = std::ftell(fp);
  double t[9];
  // A probe only: a row of coefficients has 2 + 6 = 8 numbers, a row of the rotation matrix 9, so
  // fewer than 8 means no temperature factors. The seek afterwards lets the values be read again
  // from the start of that line.
  if (!restofline(fp, e) ||
      mysscanf(e.c_str(), " %f %f %f %f %f %f %f %f %f", &t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7],
               &t[8]) < 8)
    return;
  std::fseek(fp, estart, SEEK_SET);
  if (nalelip(std::max(bc.natom, 0) + 100) != 1) return;
  bc.hastfac = 1;
  // Chooses between two forms: a rotation matrix followed by twelve reals per atom, or a type and
  // six coefficients per atom.
  bool axes = fragmentmode() && bc.tfacton;
  if (axes) {
    const OldTo to[9] = {&bc.ortrot[0][0], &bc.ortrot[0][1], &bc.ortrot[0][2], &bc.ortrot[1][0], &bc.ortrot[1][1],
                         &bc.ortrot[1][2], &bc.ortrot[2][0], &bc.ortrot[2][1], &bc.ortrot[2][2]};
    if (readvalues(fp, C::Real, 9, to) == 0) return;
  }
  for (int i = 0; i < bc.natom; ++i) {
    _elip& el = elip[i];
    if (axes) {
      OldTo to[12];
      // The nine reals that come first go to eigen[3] to eigen[11], the three after them to
      // eigen[0] to eigen[2]; so k = 0 gives index 3 and k = 9 gives index 0.
      for (int k = 0; k < 12; ++k) to[k] = &el.eigen[k < 9 ? k + 3 : k - 9];
      if (readvalues(fp, C::Real, 9, to) == 0 || readvalues(fp, C::Real, 3, to + 9) == 0) return;
    } else {
      const OldTo head[2] = {&unused, &el.tftype};
      const OldTo coef[6] = {&el.coef[0], &el.coef[1], &el.coef[2], &el.coef[3], &el.coef[4], &el.coef[5]};
      if (readvalues(fp, C::Int, 2, head) == 0 || readvalues(fp, C::Real, 6, coef) == 0) return;
      // Set by a single spherical atom and never cleared here, so the caller has to give uiso its
      // starting value.
      if (el.tftype == TfType::sphere) uiso = true;
    }
  }
}

// Reads strictly in file order, since earlier flags and counts decide which later blocks are
// present. The first failure returns false, with the values read so far already in bc and wxgen;
// only the tail may be missing or broken off.
bool readowin(std::FILE* fp, bool& uiso) {
  OldLimits lim;
  connflag = 0;
  if (!readrows(fp, header)) return false;
  if (!roomforfragments()) return false;
  if (bc.noldnplot < 0 || !readintlist(fp, bc.noldnplot, bc.oldnplot, 200, "non-plotting atoms", lim)) return false;
  // Cut only after the reading, which needs the file's own count: 250 atoms are announced to
  // readintlist as 250, and 200 remain as the count.
  bc.noldnplot = std::min(bc.noldnplot, 200);
  if (bc.nsymmat < 0) return false;
  holdsymmat(lim);
  if (!readrows(fp, counts)) return false;
  // These serve as sizes and loop limits, so a negative one is refused before allocateinputs.
  for (int n : {bc.nsymop, bc.legacyopt, bc.nformbnd, bc.natom, bc.npoly, bc.nbond})
    if (n < 0) return false;
  if (!allocateinputs()) return false;
  if (!readrows(fp, settings)) return false;
  std::string line;
  if (bc.nsymop) {
    if (!restofline(fp, line)) return false;
    // The count is held in n because nsymop restarts from 0 before the operators are handed to
    // splitsar; the loop must not run on nsymop itself.
    int n = bc.nsymop;
    bc.nsymop = 0;
    for (int k = 0; k < n; ++k) {
      if (!restofline(fp, line)) return false;
      splitsar(line.c_str(), static_cast<int>(line.size()) + 1);
    }
  }
  if (slicing() && !readrows(fp, slice)) return false;
  // Each of these entries is five integers read without targets, just to get past them.
  for (int k = 0; k < bc.legacyopt; ++k)
    if (readvalues(fp, C::Int, 5, nullptr) == 0) return false;
  char letter[2] = {};
  std::string hm;
  if (myfscanf(fp, " %s", ScanBuf{bc.ptgroup, sizeof bc.ptgroup}) != 1 ||
      myfscanf(fp, " %s", ScanBuf{bc.schoenflies, sizeof bc.schoenflies}) != 1 ||
      myfscanf(fp, " %s", ScanBuf{letter, sizeof letter}) != 1 || myfscanf(fp, " %s", &hm) != 1)
    return false;
  bc.latletter = letter[0];
  storetext(bc.sghm, hm);
  // The two symbols stand in the file whether or not ptgsym is set, so they are read first and
  // blanked afterwards.
  if (!bc.ptgsym) bc.ptgroup[0] = bc.schoenflies[0] = '\0';
  groupfieldsheld.ptgroup = groupfieldsheld.schoenflies = bc.ptgsym != 0;
  // The first call ends the line of symbols, the second takes the file-name line, which is there
  // even when cartsym is 0 and is then ignored.
  if (!restofline(fp, line) || !restofline(fp, line)) return false;
  std::memset(bc.cartsymfile, 0, sizeof bc.cartsymfile);
  if (bc.cartsym) std::memcpy(bc.cartsymfile, line.data(), std::min<std::size_t>(strnlen(line.c_str(), line.size()), 49));
  if (!readforms(fp, 1, bc.nformbnd, lim)) return false;
  const int fileforms = bc.nformbnd;  // the individual distances follow the file's count
  bc.nformbnd = std::min(bc.nformbnd, MAXFORM);
  // Mode 0 has no block of display forms in the file, so setdcrys is called instead; in other
  // modes the symmetry flag, the count and the forms are read.
  if (bc.dispformmode == 0) {
    setdcrys();
  } else {
    const OldTo to[2] = {&bc.facesymdisp, &bc.nformdisp};
    if (readvalues(fp, C::Int, 2, to) == 0 || bc.nformdisp < 0 || !readforms(fp, 0, bc.nformdisp, lim))
      return false;
    bc.nformdisp = std::min(bc.nformdisp, MAXFORM);
  }
  if (!readatoms(fp, fileforms, lim)) return false;
  if (!readrows(fp, display)) return false;
  if (connflag) {
    const OldTo to[1] = {&bc.conntab};
    if (readvalues(fp, C::Int, 1, to) == 0 || bc.conntab < 0) return false;
    if (nalibc(oldahead(bc.conntab, 10)) != 1) return false;
    bc.nconnrec = 1;
    for (int k = 0; k < bc.conntab; ++k) {
      // Room is made before the write, 1000 entries ahead: at k = 5000 the request is for 6000.
      if (k >= bc.ibcmax && ialibc(k + 1000, k) != 1) return false;
      const OldTo pairto[2] = {&bc.ibctab[k].at1, &bc.ibctab[k].at2};
      if (readvalues(fp, C::Int, 2, pairto) == 0) return false;
      bc.ibctab[k].code = 0;
    }
  }
  if (fragmentmode() && !readfragments(fp)) return false;
  if (!readpair(fp, wxgen.axorgx, wxgen.axorgy) || !readpair(fp, wxgen.disph, wxgen.dispv)) return false;
  linewidths();
  // Gives no result to test, because a file that ends before or within the tail still counts as
  // read.
  readtail(fp, uiso);
  return true;
}

}  // namespace

void finoutowin(std::FILE* fp, int& error, bool& uiso) { error = readowin(fp, uiso) ? 0 : 1; }
