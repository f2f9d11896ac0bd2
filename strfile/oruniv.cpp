// The previous, keyword-less layout ("ORUNIV"): values in a fixed order, white space between
// them, a few texts on lines of their own. The version number on the third line decides which
// of the later sections a file has; files of older versions simply stop earlier.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/settingrecords.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "core/viewutil.h"
#include "strfile/oldlayouts.h"
#include "strfile/oldrecords.h"
#include "strfile/orunivrows.h"
#include "strfile/readfile.h"

namespace {

using C = OldConv;
using E = OldEnd;
constexpr int ALL = 0;  // every value of the record must convert

// The row conditions and `after` hooks are plain function pointers and cannot capture anything, so
// what they test or fill lives at namespace scope. It outlasts a read, which is why zinoutr resets
// the version and flags first.
double ver = 0;  // the file's version number
int tfflags = 0; // temperature-factor flags of record 8
// Every colour record lands here, so a row's `after` has to turn the six numbers into packed
// colours before the next colour record overwrites them.
int col[6];      // two colours of three 16-bit components
int weight = 0, style = 0;
bool uisoseen = false;
// Reader::rows, value and mark keep it up to date, and the error message turns it into a line
// number. Code that reads without them should call mark first, or the message names an earlier
// record.
long at = 0;     // where the record being read began
std::string symline, label;
_inat atom;
_inpo poly;
_inbo bond;
_elip ellipse;
_frag fragment;
_letter* let = nullptr;  // the lettering record of T26-T29

// The file holds a matrix with the first index running fastest, so its second number goes to
// m[1][0], not m[0][1].
#define COLS(m) &m[0][0], &m[1][0], &m[2][0], &m[0][1], &m[1][1], &m[2][1], &m[0][2], &m[1][2], &m[2][2]
#define SIXCOL &col[0], &col[1], &col[2], &col[3], &col[4], &col[5]

bool fragmentmode() { return bc.bndoption == Boundary::inputatoms; }
// `k` is where a colour starts in `col`: 0 for the first of the record, 3 for the second.
unsigned rgb(int k) { return static_cast<unsigned>(mac2win(col[k], col[k + 1], col[k + 2])); }
// The odd bound keeps version 4.81 itself out. Files below 4.819 carry their line widths in lists
// of their own, which optional reads after the lights.
bool widths() { return ver > 4.8101; }

// ---- header and settings: every value is needed

const OldRecord header[] = {
    {C::Line, 1, {OldTo(wxgen.title, 79)}},
    {C::Real, 1, {&ver}},
    {C::Int, 9, {&bc.natom, &bc.nbond, &bc.npoly, &bc.nformdisp, &bc.nformbnd, &bc.legacyopt, &bc.nsymop,
                 &bc.nsymmat, &bc.noldnplot},
     nullptr, nullptr, ALL},
};

// These rows must be stored before allocate runs and before the later tables are walked: the
// fragment count, boundary option and temperature-factor flags decide both the arrays needed and
// the records present.
const OldRecord settings[] = {
    {C::Int, 10, {&bc.crysatoms, &bc.clinoon, &wxgen.perspon, &wxgen.autocentre, &bc.nfrag, &bc.celldashed,
                  &bc.listangles, &bc.interfrag, &bc.symopt, &bc.conntab},
     nullptr, nullptr, ALL},
    {C::Int, 10, {&bc.sliceabs, &bc.axtype, &bc.indivdist, &bc.initroton, &bc.bndoption, &bc.axcell,
                  &bc.rhombaxes, &wxgen.scalemode, &bc.fading, &bc.backedges},
     nullptr,
     [] {
       // The layout has one dash setting, read for the cell, and the axes take the same value.
       bc.axdashed = static_cast<int>(bc.celldashed);
       // Done here and not at the end of the read, because the rows of `limits` test the boundary
       // option to decide whether slice records follow.
       if (bc.bndoption < 0 || bc.bndoption > 8) bc.bndoption = 0;
       if (bc.bndoption == Boundary::slice) bc.slicemode = 1;
     },
     ALL},
    {C::Int, 10, {&bc.ptgsym, &bc.facesymdisp, &bc.facesymbnd, &bc.dispformmode, &bc.cartsym, &bc.primcell,
                  &bc.atomrims, &bc.bondrims, &bc.polyedges, &bc.initshades},
     nullptr,
     [] {
       if (bc.dispformmode > 2) bc.dispformmode = 2;
     },
     ALL},
    {C::Int, 10, {&bc.shadeatoms, &bc.shadebonds, &bc.shadepolys, &wxgen.stereo, &bc.nshadezones, &wxgen.stipbase,
                  &bc.primdisp, &bc.calcout, &bc.ortnplane, {}},
     nullptr, nullptr, ALL},
    {C::Int, 10, {&bc.ortndot, &bc.ortndash, &bc.ortnbond, &bc.ortbw, &bc.tfacton, &tfflags, &bc.ucellsubopt, {}, {},
                  {}},
     nullptr, nullptr, ALL},
};

// Number scanning stops in front of the line end, so the first Line row near the end swallows the
// rest of the cell's line. Without it `symline` would receive that remainder instead of the
// symbols.
const OldRecord values[] = {
    {C::Real, 3, {&bc.illumvec[0], &bc.illumvec[1], &bc.illumvec[2]}, nullptr, nullptr, ALL},
    {C::Real, 3, {&bc.initrot[0], &bc.initrot[1], &bc.initrot[2]}, nullptr, nullptr, ALL},
    {C::Real, 3, {&bc.celldisp[0], &bc.celldisp[1], &bc.celldisp[2]}, nullptr, nullptr, ALL},
    {C::Real, 5, {&bc.lwatom, &bc.lwbond, &bc.lwpoly, &bc.lwedge, &wxgen.disph}, nullptr, nullptr, ALL},
    {C::Real, 5, {&wxgen.dispv, &wxgen.perspx, &wxgen.perspy, &wxgen.axorgx, &wxgen.axorgy}, nullptr, nullptr, ALL},
    {C::Real, 5, {&wxgen.fixscrscale, &wxgen.fixprscale, &wxgen.fixpenscale, &bc.axscale, &wxgen.stangle}, nullptr,
     nullptr, ALL},
    {C::Real, 5, {&wxgen.viewdist, &bc.fadefactor, &bc.darkest, &wxgen.dashratio, &wxgen.dashlen}, nullptr, nullptr,
     ALL},
    {C::Real, 5, {&bc.darkangle, &bc.ellscal, &bc.orttaper, &bc.ortda0, &bc.ortda1}, nullptr, nullptr, ALL},
    {C::Real, 5, {&bc.ortdisp, {}, {}, {}, {}}, nullptr, nullptr, ALL},
    {C::Int, 6, {&bc.backedgeshade, &bc.frontedgeshade, &bc.axesshade, &bc.backedgepen, &bc.frontedgepen,
                 &bc.axespen},
     nullptr, nullptr, ALL},
    {C::Int, 6, {SIXCOL}, nullptr, [] { bc.backedgecol = rgb(0), bc.frontedgecol = rgb(3); }, ALL},
    {C::Int, 6, {SIXCOL}, nullptr, [] { bc.axescolor = rgb(0), wxgen.backcolor = rgb(3); }, ALL},
    {C::Int, 2, {&bc.noncentric, &bc.lattice}, nullptr, nullptr, ALL},
    {C::Real, 6, {&bc.cellabc[0], &bc.cellabc[1], &bc.cellabc[2], &bc.cellang[0], &bc.cellang[1], &bc.cellang[2]},
     nullptr, nullptr, ALL},
    {C::Line, 1, {}},
    {C::Line, 1, {&symline}},
    {C::Line, 1, {OldTo(bc.cartsymfile, 60)}},
};

// Columns 1-5, 7-11, 13 and 15-54 of the symbol line; blanks that pad a column are not kept.
void symbolcolumns() {
  // `from` counts from 0, so file column 7 is 6. A line too short for the column yields an empty
  // text, and a NUL inside the column cuts it there.
  auto column = [](std::size_t from, std::size_t n, char* to, std::size_t size) {
    std::string s = symline.size() > from ? symline.substr(from, n) : std::string();
    s.resize(strnlen(s.c_str(), s.size()));
    trim(s, false, true, false);
    storetext(to, size, s);
  };
  column(0, 5, bc.ptgroup, sizeof bc.ptgroup);
  column(6, 5, bc.schoenflies, sizeof bc.schoenflies);
  // Index 12 is column 13; a shorter line leaves the letter as NUL.
  bc.latletter = symline.size() > 12 ? symline[12] : '\0';
  column(14, 40, bc.sghm, sizeof bc.sghm);
  groupfieldsheld.ptgroup = groupfieldsheld.schoenflies = true;
}

// One line is present just for this calcout value; its text is passed over, but it must be
// consumed to stay in step with the list that follows.
const OldRecord placement[] = {
    {C::Line, 1, {}, [] { return bc.calcout == 2; }},
};

// The cell limits come in pairs, both entries of one axis before the next axis. The three slice
// records exist in the file just for the slice boundary, so their condition has to match the
// option as corrected by the settings hook.
const OldRecord limits[] = {
    {C::Int, 3, {&bc.transoff[0], &bc.transoff[1], &bc.transoff[2]}, nullptr, nullptr, ALL},
    {C::Int, 6, {&bc.celllim[0][0], &bc.celllim[1][0], &bc.celllim[0][1], &bc.celllim[1][1], &bc.celllim[0][2],
                 &bc.celllim[1][2]},
     nullptr, nullptr, ALL},
    {C::Int, 6, {&bc.noprint[0], &bc.noprint[1], &bc.noprint[2], &bc.noprint[3], &bc.noprint[4], &bc.noprint[5]},
     nullptr, nullptr, ALL},
    {C::Int, 3, {&bc.slicehkl[0], &bc.slicehkl[1], &bc.slicehkl[2]}, [] { return bc.bndoption == Boundary::slice; },
     nullptr, ALL},
    {C::Int, 3, {&bc.sliceuvw[0], &bc.sliceuvw[1], &bc.sliceuvw[2]}, [] { return bc.bndoption == Boundary::slice; },
     nullptr, ALL},
    {C::Real, 5, {&bc.sliceheight, &bc.slicewidth, &bc.sliceoffset, &bc.slicethick, &bc.sliced},
     [] { return bc.bndoption == Boundary::slice; }, nullptr, ALL},
};

// ---- atoms, polyhedra, bonds

bool plaintf() { return bc.hastfac && bc.nfrag <= 1 && !bc.tfacton; }
// The complement of plaintf in `tfacton`: an atom's factors come either as a type with six
// coefficients or as axes with three further values. With more than one fragment, or no factor
// flags, neither holds and no factor is read.
bool axestf() { return bc.hastfac && bc.nfrag <= 1 && bc.tfacton; }

// The label goes to a separate string because setlabel must still turn "*" into an empty one. The
// last two rows are one record of mixed conversions, two integers and a real, so the second is
// marked `more`.
const OldRecord atomrows[] = {
    {C::Token, 1, {&label}},
    {C::Int, 1, {{}}},
    {C::Int, 1, {&atom.type}},
    {C::Real, 4, {&atom.xyz[0], &atom.xyz[1], &atom.xyz[2], &atom.radius}, nullptr, nullptr, ALL},
    {C::Int, 3, {&atom.rimpat, &atom.fillpat, &atom.pen}, nullptr, nullptr, ALL},
    {C::Int, 6, {SIXCOL}, nullptr, [] { atom.rimcol = rgb(0), atom.fillcol = rgb(3); }, ALL},
    {C::Real, 1, {&atom.linewidth}, widths},
    {C::Int, 2, {&atom.hachpat, &atom.useshade}, [] { return ver > 4.9401; }, nullptr, ALL},
    {C::Real, 1, {&atom.hachspace}, [] { return ver > 4.9401; }, nullptr, 1, E::Hard, true},
};

// For the axes form the nine values of entries 3 to 11 stand in the file before the three of
// entries 0 to 2.
const OldRecord tfrows[] = {
    {C::Int, 1, {&ellipse.tftype}, plaintf},
    {C::Real, 6, {&ellipse.coef[0], &ellipse.coef[1], &ellipse.coef[2], &ellipse.coef[3], &ellipse.coef[4],
                  &ellipse.coef[5]},
     plaintf,
     [] {
       // Noted for the caller, which gets it through the `uiso` argument of zinoutr; from version
       // 4.91 on, a sphere factor raises nothing.
       if (ellipse.tftype == TfType::sphere && ver < 4.91) uisoseen = true;
     },
     ALL},
    {C::Real, 9, {&ellipse.eigen[3], &ellipse.eigen[4], &ellipse.eigen[5], &ellipse.eigen[6], &ellipse.eigen[7],
                  &ellipse.eigen[8], &ellipse.eigen[9], &ellipse.eigen[10], &ellipse.eigen[11]},
     axestf, nullptr, ALL},
    {C::Real, 3, {&ellipse.eigen[0], &ellipse.eigen[1], &ellipse.eigen[2]}, axestf, nullptr, ALL},
};

const OldRecord polyrows[] = {
    {C::Int, 2, {{}, &poly.cn}, nullptr, nullptr, ALL},
    {C::Int, 8, {&poly.central, &poly.ligands[0], &poly.ligands[1], &poly.ligands[2], &poly.ligands[3],
                 &poly.ligands[4], &poly.ligands[5], &poly.ligands[6]},
     nullptr, nullptr, ALL},
    {C::Real, 1, {&poly.dmax}},
    {C::Int, 3, {&poly.rimpat, &poly.fillpat, &poly.pen}, nullptr, nullptr, ALL},
    {C::Int, 6, {SIXCOL}, nullptr, [] { poly.rimcol = rgb(0), poly.fillcol = rgb(3); }, ALL},
    {C::Real, 1, {&poly.linewidth}, widths},
    {C::Int, 2, {&poly.hachpat, &poly.useshade}, [] { return ver > 4.9201; }, nullptr, ALL},
    {C::Real, 1, {&poly.hachspace}, [] { return ver > 4.9201; }, nullptr, 1, E::Hard, true},
};

// The dash flag and the line width depend on the same version test but are two records, because
// one is an integer and the other a real.
const OldRecord bondrows[] = {
    {C::Int, 1, {{}}},
    {C::Int, 2, {&bond.type1, &bond.type2}, nullptr, nullptr, ALL},
    {C::Real, 3, {&bond.dmax, &bond.dmin, &bond.radius}, nullptr, nullptr, ALL},
    {C::Int, 3, {&bond.rimpat, &bond.fillpat, &bond.pen}, nullptr, nullptr, ALL},
    {C::Int, 6, {SIXCOL}, nullptr, [] { bond.rimcol = rgb(0), bond.fillcol = rgb(3); }, ALL},
    {C::Int, 1, {&bond.dashed}, widths},
    {C::Real, 1, {&bond.linewidth}, widths},
};

// Fills bc directly, with no scratch record. The third matrix is in the file just when fragment
// mode and axes-type factors meet.
const OldRecord matrices[] = {
    {C::Real, 9, {COLS(bc.xtocart)}, nullptr, nullptr, ALL},
    {C::Real, 9, {COLS(bc.carttox)}, nullptr, nullptr, ALL},
    {C::Real, 9, {COLS(bc.ortrot)}, [] { return fragmentmode() && bc.tfacton; }, nullptr, ALL},
};

// The title is a whole line read from where the file stands, so the closing Space row must step
// over the line end behind the centre; otherwise the next fragment would take that remainder as
// its title.
const OldRecord fragrows[] = {
    {C::Line, 1, {OldTo(fragment.title, 60)}},
    {C::Int, 2, {&fragment.first, &fragment.last}, nullptr, nullptr, ALL},
    {C::Real, 9, {COLS(fragment.xxm)}, nullptr, nullptr, ALL},
    {C::Real, 9, {COLS(fragment.xxmi)}, nullptr, nullptr, ALL},
    {C::Real, 9, {COLS(fragment.xrac)}, nullptr, nullptr, ALL},
    {C::Real, 3, {&fragment.vecc[0], &fragment.vecc[1], &fragment.vecc[2]}, nullptr, nullptr, ALL},
    {C::Real, 3, {&fragment.vecs[0], &fragment.vecs[1], &fragment.vecs[2]}, nullptr, nullptr, ALL},
    {C::Real, 3, {&fragment.center[0], &fragment.center[1], &fragment.center[2]}, nullptr, nullptr, ALL},
    {C::Space, 1, {}},
};

// ---- the optional sections

const OldRecord labels[] = {
    {C::Int, 11, {&atmlet.show, &atmlet.size, &bc.labpolyh, &bc.lablig, &bc.labnonplot, &bc.labmaxlet,
                  &atmlet.savedint, &atmlet.sequence, &atmlet.opaque, &weight, &style},
     nullptr,
     [] {
       // A negative size is stored as its magnitude.
       atmlet.size = std::abs(atmlet.size);
       atmlet.italic = atmlet.underline = atmlet.strikeout = 0;
       atmlet.weight = 40;
       // Weight and style are scanned in every version, since the record always has eleven values,
       // but they count from 4.84 on; older files keep the defaults just set. A style of 5 means
       // italic and strikeout.
       if (ver >= 4.8399) {
         atmlet.weight = weight;
         atmlet.italic = (style & 1) != 0;
         atmlet.underline = (style & 2) != 0;
         atmlet.strikeout = (style & 4) != 0;
       }
     },
     ALL, E::End},
    {C::Real, 2, {&atmlet.xoff, &atmlet.yoff}, nullptr, nullptr, ALL},
    {C::Int, 6, {SIXCOL}, nullptr, [] { atmlet.color = rgb(0), atmlet.bgcolor = rgb(3); }, ALL},
    {C::Line, 1, {}},
    {C::Line, 1, {OldTo(atmlet.face, 63)}},
    {C::Int, 2, {&bc.polyatsph, &bc.ligandsph}, nullptr, nullptr, ALL, E::End},
};

bool magnetic() { return bc.magsym != 0; }

// The first row finishes the line on which the key lists ended, so that the next two rows get
// whole text lines. The rows from the flags on are present just when the record before them set
// `magsym`.
const OldRecord symbols[] = {
    {C::Line, 1, {}, nullptr, nullptr, 1, E::Soft},
    {C::Line, 1, {OldTo(bc.sghall, 39)}, nullptr, [] { groupfieldsheld.hall = true; }, 1, E::Soft},
    {C::Line, 1, {OldTo(bc.sgnumber, 31)}, nullptr,
     [] {
       // Cleared here so that a read ending before the connection record, which sets it again from
       // the file, does not claim atom data that was not read.
       pdb.present = 0;
       groupfieldsheld.numbertext = true;
     },
     1, E::Soft},
    {C::Int, 5, {&bc.symkind, &bc.magsym, &bc.hasvectors, &bc.showvec, &bc.hasvib}, nullptr,
     [] { groupfieldsheld.kind = true; }, ALL, E::Soft},
    {C::Int, 9, {&bc.sgflags[0], &bc.sgflags[1], &bc.sgflags[2], &bc.sgflags[3], &bc.sgflags[4], &bc.sgflags[5],
                 &bc.sgflags[6], &bc.sgflags[7], &bc.sgflags[8]},
     magnetic, nullptr, ALL, E::Soft},
    {C::Int, 9, {&bc.sgflags[9], &bc.sgflags[10], &bc.sgflags[11], &bc.sgflags[12], &bc.sgflags[13],
                 &bc.sgflags[14], &bc.sgflags[15], &bc.sgflags[16], &bc.sgflags[17]},
     magnetic, nullptr, ALL, E::Soft},
    {C::Int, 5, {&maglet.savedint, &maglet.opaque, &maglet.sequence, &maglet.size, &maglet.dsize}, magnetic, nullptr,
     ALL, E::Soft},
    {C::Real, 2, {&maglet.xoff, &maglet.yoff}, magnetic, nullptr, ALL, E::Soft},
    {C::Int, 6, {SIXCOL}, magnetic, [] { maglet.color = rgb(0), maglet.bgcolor = rgb(3); }, ALL, E::Soft},
};

const OldRecord vectorrows[] = {
    {C::Int, 4, {&vect.rimpat, &vect.fillpat, &vect.pen, &vect.colsrc}, nullptr, nullptr, ALL, E::Soft},
    {C::Real, 4, {&vect.radius, &vect.width, &vect.scale, &vect.factor2}, nullptr, nullptr, ALL, E::Soft},
    {C::Int, 6, {SIXCOL}, nullptr, [] { vect.rimcol = rgb(0), vect.fillcol = rgb(3); }, ALL, E::Soft},
};

// The Space row steps over the line end behind the scale, and any blank lines, so that the file
// name is read from its own line.
const OldRecord modesrows[] = {
    {C::Int, 5, {&bc.mdnatom, &bc.mdnmap, &bc.mdnmode, &bc.mdlattice, &bc.mdmode}, nullptr, nullptr, ALL, E::Soft},
    {C::Real, 1, {&vect.scale}, nullptr, nullptr, 1, E::Soft},
    {C::Space, 1, {}},
    {C::Line, 1, {OldTo(wxgen.mdfile, 64)}, nullptr, [] { bc.primcell = 1; }, 1, E::Soft},
};

#define MATER(m) {C::Real, 5, {&m.ambient, &m.diffuse, &m.specular, &m.emission, &m.shininess}, nullptr, nullptr, ALL, E::Soft}

const OldRecord drawing[] = {
    {C::Int, 6, {&bc.lwatomon, &bc.lwbondon, &bc.lwpolyon, &bc.itvolume, &bc.isospheres, &bc.scalelet}, nullptr,
     nullptr, ALL, E::Soft},
    {C::Real, 3, {&bc.ortdefrad, &bc.axdisp, {}}, nullptr, nullptr, ALL, E::Soft},
    {C::Int, 5, {&bc.polcentre, &bc.gl3dstyle, &wxgen.nlights, &wxgen.fogtype, &wxgen.fogcolmode}, nullptr, nullptr,
     ALL, E::Soft},
    {C::Int, 7, {&bc.glcylslices, &bc.glcylstacks, &bc.glslices, &bc.gl3dedges, &bc.gl3daxes, &bc.glstacks,
                 &bc.gl3dopt},
     nullptr, nullptr, ALL, E::Soft},
    {C::Real, 5, {&bc.gl3daxrad, &bc.gl3dedgrad, &bc.ortbondrad, &bc.polthick, &wxgen.fogrear}, nullptr, nullptr, ALL,
     E::Soft},
    {C::Real, 3, {&wxgen.fogrgb[0], &wxgen.fogrgb[1], &wxgen.fogrgb[2]}, nullptr, nullptr, ALL, E::Soft},
    MATER(matera),
    MATER(materb),
    MATER(materp),
    MATER(materl),
};

#undef MATER

// Scratch for one light, because the rows need a fixed address while the lights go to a table;
// optional copies it there after each pass.
_ligt light;

// The two version tests exclude each other. From 4.809 colour and attenuation share one record;
// before that each has a record of six whose first three numbers are passed over.
const OldRecord lightrows[] = {
    {C::Real, 6, {&light.rgb[0], &light.rgb[1], &light.rgb[2], &light.atten[0], &light.atten[1], &light.atten[2]},
     [] { return ver >= 4.809; }, nullptr, ALL, E::Soft},
    {C::Real, 6, {{}, {}, {}, &light.rgb[0], &light.rgb[1], &light.rgb[2]}, [] { return ver < 4.809; }, nullptr, ALL,
     E::Soft},
    {C::Real, 6, {{}, {}, {}, &light.atten[0], &light.atten[1], &light.atten[2]}, [] { return ver < 4.809; }, nullptr,
     ALL, E::Soft},
    {C::Real, 4, {&light.pos[0], &light.pos[1], &light.pos[2], &light.type}, nullptr, nullptr, ALL, E::Soft},
};

const OldRecord connections[] = {
    {C::Int, 3, {&bc.nconnrec, &bc.polincomp, &pdb.present}, nullptr,
     [] {
       // Before 4.849 the second number qualified the ligand spheres: with them on, a 1 makes
       // `ligandsph` 2 and another value makes it 1. It is then cleared, as it has its present
       // meaning just in newer files.
       if (ver < 4.849) {
         if (bc.ligandsph) bc.ligandsph = bc.polincomp == 1 ? 2 : 1;
         bc.polincomp = 0;
       }
     },
     ALL, E::Soft},
    {C::Real, 1, {&bc.polligrad}, nullptr, nullptr, 1, E::Soft},
};

const OldRecord later[] = {
    {C::Int, 1, {&bc.modesview}, [] { return ver > 4.849; }, nullptr, 1, E::Soft},
    {C::Int, 4, {&bc.vecstyle, &wxgen.stcolkind, &wxgen.stcolswap, &bc.magapply}, [] { return ver > 4.869; }, nullptr,
     ALL, E::Soft},
    {C::Real, 4, {&bc.vecsphinc, &bc.vecarrinc, &bc.vecarrlen, &wxgen.stcolval}, [] { return ver > 4.869; }, nullptr,
     ALL, E::Soft},
};

// T35 and the first two records of T36 have no failure outcome: reading goes on after them.
const OldRecord stripes[] = {
    {C::Real, 2, {&bc.polopacity, &bc.stripefac}, [] { return ver >= 4.8899; }},
    {C::Int, 2, {&bc.polbackopq, &bc.stripeson}, [] { return ver >= 4.8899; }},
    {C::Real, 1, {&bc.polopacity}, [] { return ver > 4.879 && ver < 4.8899; }},
    {C::Int, 1, {&bc.polbackopq}, [] { return ver > 4.879 && ver < 4.8899; }},
    {C::Real, 1, {&bc.stripewid}, [] { return ver > 4.899; }},
    {C::Int, 4, {&bc.gl3dsubdiv, &bc.ortnline, &bc.axproj, &bc.ortdispopt}, [] { return ver > 4.899; }},
    {C::Int, 5, {&atmlet.usepsfont, &bndlet.usepsfont, &axilet.usepsfont, &wxgen.titlelet.usepsfont,
                 &maglet.usepsfont},
     [] { return ver > 4.899; }},
};

// The first row ends the line of numbers left by the last row of `stripes`; the five names then
// follow on lines of their own.
const OldRecord psfonts[] = {
    {C::Line, 1, {}, nullptr, nullptr, 1, E::Soft},
    {C::Line, 1, {OldTo(atmlet.psfont, 127)}, nullptr, nullptr, 1, E::Soft},
    {C::Line, 1, {OldTo(bndlet.psfont, 127)}, nullptr, nullptr, 1, E::Soft},
    {C::Line, 1, {OldTo(axilet.psfont, 127)}, nullptr, nullptr, 1, E::Soft},
    {C::Line, 1, {OldTo(wxgen.titlelet.psfont, 127)}, nullptr, nullptr, 1, E::Soft},
    {C::Line, 1, {OldTo(maglet.psfont, 127)}, nullptr, nullptr, 1, E::Soft},
};

// ---- the reading

// How the read ends: on, a hard failure, or one of the early ends.
enum class Step { On, Hard, End, Soft };

// Binds the file to the shared `at` position and to one set of limit messages, so every section
// reports a dropped table entry once per read. Sections return a Step, and the first one other
// than On travels up to zinoutr.
class Reader {
 public:
  explicit Reader(std::FILE* fp) : fp_(fp) {}

  // The rows in order; a failed row ends the read by its outcome.
  Step rows(const OldRecord* r, int n) {
    int bad = walkrows(fp_, r, n, &at);
    if (bad < 0) return Step::On;
    // The failing row itself says what its failure means, so one table can mix fatal rows with
    // rows where a file may stop.
    return outcome(r[bad].fail);
  }
  template <std::size_t N>
  Step rows(const OldRecord (&r)[N]) {
    return rows(r, static_cast<int>(N));
  }
  // One value with the file scanner; false (where it began kept) when it does not convert.
  template <class T>
  bool value(const char* format, T* v) {
    // Skipping first puts `at` on the value itself; otherwise a value at the start of a line would
    // be reported on the line before.
    skipspace(fp_);
    at = std::ftell(fp_);
    return myfscanf(fp_, format, v) == 1;
  }
  void mark() { at = std::ftell(fp_); }
  int line() const { return lineofoffset(fp_, at); }
  std::FILE* fp() const { return fp_; }
  OldLimits lim;

 private:
  static Step outcome(OldEnd e) { return e == E::Hard ? Step::Hard : e == E::End ? Step::End : Step::Soft; }
  std::FILE* fp_;
};

// Returns from the enclosing function, so it fits just functions that return Step. The do-while
// makes it a single statement, which lets it follow an `if` without braces.
#define ON(x)                           \
  do {                                  \
    Step s_ = (x);                      \
    if (s_ != Step::On) return s_;      \
  } while (0)

// Runs before any of these counts sizes an array or bounds a loop. `at` still points to the record
// of counts, so the message names its line.
Step counts() {
  for (int n : {bc.natom, bc.nbond, bc.npoly, bc.nformdisp, bc.nformbnd, bc.legacyopt, bc.nsymop, bc.nsymmat,
                bc.noldnplot})
    if (n < 0) return Step::Hard;
  return Step::On;
}

Step allocate() {
  if (!roomforfragments() || !allocateinputs()) return Step::Hard;
  // Either of the two lowest bits turns factors on: 1, 2 or 3 do, 4 alone does not. The flag must
  // be set before atoms runs, since the conditions of `tfrows` test it.
  bc.hastfac = (tfflags & 3) != 0;
  if (bc.hastfac && nalelip(oldahead(bc.natom, 100)) != 1) return Step::Hard;
  return Step::On;
}

Step symmetryandforms(Reader& rd) {
  std::string line;
  if (bc.nsymop) {
    // The number in the file counts lines, and one line may hold several operators, so it is saved
    // as the loop bound and the field cleared before the first operator is added.
    int n = bc.nsymop;
    bc.nsymop = 0;
    for (int k = 0; k < n; ++k) {
      rd.mark();
      if (!readline(rd.fp(), line)) return Step::Hard;
      // The extra character is the terminating NUL, which makes splitsar finish the last operator;
      // without it one not followed by ";" would be lost.
      splitsar(line.c_str(), static_cast<int>(line.size()) + 1);
    }
  }
  ON(rd.rows(placement));
  rd.mark();
  if (!readintlist(rd.fp(), bc.noldnplot, bc.oldnplot, 200, "non-plotting atoms", rd.lim)) return Step::Hard;
  // Lowered after the list is read, not before, so that the surplus numbers are consumed and the
  // next record starts in the right place.
  bc.noldnplot = std::min(bc.noldnplot, 200);
  ON(rd.rows(limits));
  for (int k = 0; k < bc.legacyopt; ++k) {
    rd.mark();
    // These records have no destination; five integers each are scanned just to get past them.
    if (readvalues(rd.fp(), C::Int, 5, nullptr) < 5) return Step::Hard;
  }
  rd.mark();
  // Set 1 takes the boundary forms and set 0 the display forms, which the file holds just when the
  // display mode is not 0. The boundary count stays unclamped here and is limited in readoruniv
  // once the atoms are read.
  if (!readforms(rd.fp(), 1, bc.nformbnd, rd.lim)) return Step::Hard;
  if (bc.dispformmode != 0 && !readforms(rd.fp(), 0, bc.nformdisp, rd.lim)) return Step::Hard;
  bc.nformdisp = std::min(bc.nformdisp, MAXFORM);
  return Step::On;
}

Step atoms(Reader& rd, int fileforms) {
  for (int i = 0; i < bc.natom; ++i) {
    if (!roomforatom(i)) return Step::Hard;
    // Each atom starts from fresh scratch, so records missing in older versions leave these
    // defaults and not the values of the atom before.
    atom = _inat{};
    atom.shubnikov = 1;
    atom.hachspace = 0.1;
    ellipse = _elip{};
    ON(rd.rows(atomrows));
    setlabel(atom.label, label);
    rd.mark();
    // The distances stand between the atom's own records and its factors. `fileforms` is the count
    // from the file, not the limited one, because the file has a distance for every form.
    if (bc.indivdist && !readindividual(rd.fp(), i, fileforms, rd.lim)) return Step::Hard;
    ON(rd.rows(tfrows));
    // Stored after all of the atom's records have converted, so an atom that fails halfway does
    // not reach the array.
    inat[i] = atom;
    if (bc.hastfac) elip[i] = ellipse;
  }
  for (int i = 0; i < bc.npoly; ++i) {
    if (!roomforpoly(i)) return Step::Hard;
    // Same pattern as for atoms: fresh scratch, the rows, then the copy, here with a wider default
    // spacing for files without hatch records.
    poly = _inpo{};
    poly.hachspace = 0.3;
    ON(rd.rows(polyrows));
    inpo[i] = poly;
  }
  for (int i = 0; i < bc.nbond; ++i) {
    if (!roomforbond(i)) return Step::Hard;
    bond = _inbo{};
    ON(rd.rows(bondrows));
    inbo[i] = bond;
  }
  return Step::On;
}

Step tables(Reader& rd) {
  ON(rd.rows(matrices));
  if (bc.conntab != 0) {
    // A negative number still counts as having a table, but one with no entries.
    int n = std::max(bc.conntab, 0);
    if (nalibc(oldahead(n, 10)) != 1) return Step::Hard;
    bc.nconnrec = 1;
    for (int k = 0; k < n; ++k) {
      if (k >= bc.ibcmax && ialibc(k + 1000, k) != 1) return Step::Hard;
      // Taken after the growth above, which may move the table; a reference from before it could
      // point to released memory.
      _ibc& e = bc.ibctab[k];
      const OldTo to[3] = {&e.at1, &e.at2, &e.code};
      e.code = 0;
      rd.mark();
      // Versions before 4.099 have no code, so the 0 set above stays.
      int want = ver >= 4.099 ? 3 : 2;
      if (readvalues(rd.fp(), C::Int, want, to) < want) return Step::Hard;
    }
  }
  if (fragmentmode()) {
    std::string rest;
    rd.mark();
    // Ends the line on which the preceding numbers stopped, so that the first fragment title is
    // read from its own line.
    if (!readline(rd.fp(), rest)) return Step::Hard;
    for (int f = 0; f < bc.nfrag; ++f) {
      if (f >= bc.fragcap && !growblock(frag, bc.fragcap, f + 20)) return Step::Hard;
      // Starting from the present entry keeps the members that no row of `fragrows` fills.
      fragment = frag[f];
      ON(rd.rows(fragrows));
      frag[f] = fragment;
    }
  }
  return Step::On;
}

// A list of generated-atom keys (T8, T9), grown as the entries arrive.
Step keylist(Reader& rd, int& count, double*& list, int& cap, int (*grow)(int)) {
  // A missing count ends the read quietly, as in a file that stops here, while a negative one is
  // an error.
  if (!rd.value(" %d", &count)) return Step::Soft;
  if (count < 0) return Step::Hard;
  if (count + 10 > cap && grow(oldahead(count, 10)) != 1) return Step::Soft;
  for (int k = 0; k < count; ++k) {
    // `list` and `cap` are references to the fields in bc, so after growth the loop goes on with
    // the new block and its new capacity.
    if (k >= cap && grow(0) != 1) return Step::Soft;
    if (!rd.value(" %f", &list[k])) return Step::Soft;
  }
  return Step::On;
}

// T26-T29: bond, axis or title labels.
Step letters(Reader& rd, _letter& l) {
  // The colour hook below cannot capture `l`, so it reaches the record through this pointer. The
  // rows are built anew on each call because their targets differ from one lettering record to the
  // next.
  let = &l;
  const OldRecord r[] = {
      {C::Int, 9, {&l.show, &l.size, &l.opaque, &l.sequence, &l.savedint, &l.weight, &l.italic, &l.underline,
                   &l.strikeout},
       nullptr, nullptr, ALL, E::Soft},
      {C::Real, 2, {&l.xoff, &l.yoff}, nullptr, nullptr, ALL, E::Soft},
      {C::Int, 6, {SIXCOL}, nullptr, [] { let->color = rgb(0), let->bgcolor = rgb(3); }, ALL, E::Soft},
      {C::Line, 1, {}, nullptr, nullptr, 1, E::Soft},
      {C::Line, 1, {OldTo(l.face, 39)}, nullptr, nullptr, 1, E::Soft},  // of a 64-character field
  };
  return rd.rows(r);
}

const OldRecord pdbrows[] = {
    {C::Int, 5, {&pdb.hide, &pdb.kept[0], &pdb.kept[1], &pdb.kept[2], &pdb.quickbond}, nullptr, nullptr, ALL, E::Soft},
    {C::Line, 1, {}, nullptr, nullptr, 1, E::Soft},
};

// T32: the PDB fields of every input atom, one line each.
Step pdbsection(Reader& rd) {
  // Running out of memory here gives up the PDB fields and the rest of the file, but keeps the
  // structure read so far.
  if (nalpdbat(oldahead(bc.natom, 100)) != 1) {
    pdb.present = 0;
    return Step::End;
  }
  ON(rd.rows(pdbrows));
  std::string line;
  for (int i = 0; i < bc.natom; ++i) {
    rd.mark();
    if (!readline(rd.fp(), line)) return Step::Soft;
    _pdbat& p = pdbat[i];
    if (mysscanf(line.c_str(), " %d %d %d \n", &p.serial, &p.kind, &p.resseq) != 3) return Step::Soft;
    // Counts columns from 1, as the layout does, and gives a blank beyond the end of a short line.
    // The residue name thus comes from columns 23 to 25, whatever the three numbers before it
    // looked like.
    auto column = [&line](std::size_t c) { return line.size() >= c ? line[c - 1] : ' '; };
    std::memset(p.resname, 0, sizeof p.resname);
    for (int k = 0; k < 3; ++k) p.resname[k] = column(23 + k);
    p.chain = column(27);
    p.icode = column(29);
    p.altloc = column(31);
  }
  return Step::On;
}

Step optional(Reader& rd, int filematrices) {
  // The basic structure is complete at this point, so a file that stops here is a normal, older
  // one and not an error.
  if (!rd.value(" %d", &bc.nlbloff)) return Step::End;
  if (bc.nlbloff < 0) return Step::Hard;
  rd.mark();
  if (!readintlist(rd.fp(), bc.nlbloff, bc.lbloff, 200, "labels off", rd.lim)) return Step::Hard;
  bc.nlbloff = std::min(bc.nlbloff, 200);
  ON(rd.rows(labels));
  // Files below 4.5 have no sections after the labels.
  if (ver < 4.499) return Step::End;
  ON(keylist(rd, bc.nxad, bc.xad, bc.xadmax, ialxad));
  ON(keylist(rd, bc.nxld, bc.xld, bc.xldmax, ialxld));
  ON(rd.rows(symbols));
  if (bc.magsym)
    for (int k = 0; k < filematrices; ++k) {
      int spin = 0;
      if (!rd.value(" %d", &spin)) return Step::Soft;
      // `filematrices` is the count before holdsymmat lowered it: the file has a spin for every
      // matrix it listed, so those past the table are read and dropped.
      if (k < MAXSYMOP) smat[k].spin = spin;
    }
  if (ver > 4.701 && (bc.magsym || bc.hasvib))
    for (int i = 0; i < bc.natom; ++i)
      if (!rd.value(" %d", &inat[i].shubnikov)) return Step::Soft;
  if (bc.hasvectors) {
    ON(rd.rows(vectorrows));
    if (nalatvec(oldahead(bc.natom, 100)) != 1) return Step::Soft;
    for (int i = 0; i < bc.natom; ++i) {
      int number = 0;
      if (!rd.value(" %d", &number)) return Step::Soft;
      // Before 4.8 this number stands inside each vector record, between the atom number and the
      // components; leaving it out would shift every value after it.
      if (ver < 4.799 && !rd.value(" %d", &inat[i].shubnikov)) return Step::Soft;
      _atvec& v = atvec[i];
      const OldTo to[4] = {&v.comp[0], &v.comp[1], &v.comp[2], &v.length};
      if (readvalues(rd.fp(), C::Real, 4, to) < 4) return Step::Soft;
    }
  }
  if (bc.hasvib) ON(rd.rows(modesrows));
  ON(rd.rows(drawing));
  if (wxgen.nlights < 0) return Step::Soft;
  for (int k = 0; k < wxgen.nlights; ++k) {
    // Begins with the light already in the table, so members not in the file keep their values;
    // lights past the table are read into a blank one and reported once.
    light = k < MAXLIGHTS ? ligt[k] : _ligt{};
    ON(rd.rows(lightrows));
    if (k < MAXLIGHTS)
      ligt[k] = light;
    else if (k == MAXLIGHTS)
      rd.lim.reached("lights", MAXLIGHTS);
  }
  wxgen.nlights = std::min(wxgen.nlights, MAXLIGHTS);
  // Older files list all widths here, by atoms, then bonds, then polyhedra. The numbers must be
  // consumed even where they are then set to 0: at version 4.805 atom widths are cleared while
  // those of bonds and polyhedra are kept.
  if (ver < 4.819) {
    for (int i = 0; i < bc.natom; ++i) {
      if (!rd.value(" %f", &inat[i].linewidth)) return Step::Soft;
      if (ver < 4.809) inat[i].linewidth = 0;
    }
    for (int i = 0; i < bc.nbond; ++i) {
      if (!rd.value(" %d", &inbo[i].dashed) || myfscanf(rd.fp(), " %f", &inbo[i].linewidth) != 1) return Step::Soft;
      if (ver < 4.801) inbo[i].dashed = 0, inbo[i].linewidth = 0;
    }
    for (int i = 0; i < bc.npoly; ++i) {
      if (!rd.value(" %f", &inpo[i].linewidth)) return Step::Soft;
      if (ver < 4.801) inpo[i].linewidth = 0;
    }
  }
  ON(letters(rd, bndlet));
  ON(letters(rd, axilet));
  ON(letters(rd, wxgen.titlelet));
  // Versions below 4.81 end after the title lettering; clearing the connection count undoes the 1
  // that tables may have set.
  if (ver < 4.809) {
    bc.nconnrec = 0;
    return Step::End;
  }
  ON(rd.rows(connections));
  // Must come after `connections`, whose record has just set the flag from the file.
  if (pdb.present) ON(pdbsection(rd));
  ON(rd.rows(later));
  // Walking the rows one by one, with the result ignored, lets a row that does not convert be
  // passed by without keeping the rows after it from being tried.
  for (const OldRecord& r : stripes) (void)walkrows(rd.fp(), &r, 1);
  if (ver > 4.899) {
    ON(rd.rows(psfonts));
  } else {
    // Derived backwards from the stack count for files without the subdivision: 16 stacks give 8,
    // from which readoruniv makes 32 slices and 16 stacks again.
    bc.gl3dsubdiv = bc.glstacks / 2;
    for (_letter* l : {&atmlet, &bndlet, &axilet, &wxgen.titlelet, &maglet}) l->usepsfont = 0;
  }
  return Step::On;
}

// D1-D7: one line each, read with the string scanner.
Step diffraction(Reader& rd) {
  std::string line;
  auto next = [&]() {
    rd.mark();
    // At the end of the file the line is emptied, so the scanner converts nothing and the count
    // tested by each caller decides the outcome.
    if (!readline(rd.fp(), line)) line.clear();
    return line.c_str();
  };
  _dffrct& d = dffrct;
  // Two of the nine numbers are enough, since shorter lines are accepted; members without a number
  // keep what they had.
  if (mysscanf(next(), "%f %f %f %f %f %f %f %f %f", &wxgen.rescale, &d.thetamax, &d.magnif, &d.fwhm, &d.linewid,
               &d.tthmax, &d.tthmin, &d.prangle, &d.prinfac) < 2)
    return Step::Soft;
  if (mysscanf(next(), " %f %f %f %f %f %f", &d.xlambda, &d.betaint, &d.defaultb, &d.prfactor, &d.xtlfilm,
               &d.prlambda) < 2)
    return Step::Soft;
  if (mysscanf(next(), " %d %d %d %d %d %d %d %d %d %d", &d.powout, &d.graphtype, &d.anode, &d.radiation, &d.prgrid,
               &d.praxis[0], &d.praxis[1], &d.praxis[2], &d.prlevel, &d.prfit) < 2)
    return Step::Soft;
  if (mysscanf(next(), " %d %d %d", &d.pattern, &d.pranode, &bc.vibimpmode) < 2) return Step::Soft;
  if (mysscanf(next(), " %d %d %f %f ", &cav.surfpat, &cav.facepat, &cav.spacing, &cav.radius) < 4)
    return Step::Soft;
  if (mysscanf(next(), " %d %d %d %d %d %d ", &col[0], &col[1], &col[2], &col[3], &col[4], &col[5]) < 1)
    return Step::Hard;
  cav.outcolor = rgb(0);
  cav.facecolor = rgb(3);
  // The sphere line is in the file just for this boundary option. It must have all five values,
  // and a short one is an error, unlike the lines before it.
  if (bc.bndoption == Boundary::sphere &&
      mysscanf(next(), " %d %f %f %f %f", &bc.sphcentre, &bc.sphradius, &bc.sphxyz[0], &bc.sphxyz[1],
               &bc.sphxyz[2]) < 5)
    return Step::Hard;
  return Step::On;
}

// The order is that of the file and each step relies on those before it: counts are checked before
// arrays are reserved, and settings are stored before the tables that test them. An early end at
// any step skips everything below, including the slice counts derived near the end.
Step readoruniv(Reader& rd) {
  ON(rd.rows(header));
  ON(counts());
  // Saved before any limit is applied, because the spins and the individual distances are as many
  // in the file as its own counts say.
  int filematrices = bc.nsymmat, fileforms = bc.nformbnd;
  holdsymmat(rd.lim);
  ON(rd.rows(settings));
  ON(allocate());
  ON(rd.rows(values));
  symbolcolumns();
  ON(symmetryandforms(rd));
  // Settles the display forms once both sets are read: mode 0 with boundary forms calls setdcrys,
  // mode 1 without display forms becomes mode 2, and mode 2 drops the forms that were read.
  if (bc.dispformmode == 0 && bc.nformbnd > 0)
    setdcrys();
  else if (bc.dispformmode == 1 && bc.nformdisp == 0)
    bc.dispformmode = 2;
  else if (bc.dispformmode == 2)
    bc.nformdisp = 0;
  ON(atoms(rd, fileforms));
  bc.nformbnd = std::min(bc.nformbnd, MAXFORM);
  ON(tables(rd));
  ON(optional(rd, filematrices));
  bc.glslices = bc.glcylslices = 4 * bc.gl3dsubdiv;
  bc.glstacks = 2 * bc.gl3dsubdiv;
  // Files below 4.94 have no diffraction lines, so this is their regular end.
  if (ver < 4.939) return Step::End;
  return diffraction(rd);
}

}  // namespace

void zinoutr(std::FILE* fp, int& error, double& version, bool& uiso) {
  ver = 0;
  tfflags = 0;
  uisoseen = false;
  Reader rd(fp);
  Step s = readoruniv(rd);
  version = ver;
  // Raised but not cleared here, so the caller has to give it a starting value.
  if (uisoseen) uiso = true;
  // Just a hard failure is an error; End and Soft keep what was read and go on to the checks below
  // like a complete read.
  if (s == Step::Hard) {
    msgbox("Error reading data file - line: " + std::to_string(rd.line()), "Message");
    error = -1;
    return;
  }
  // Covers files that ended before the diffraction lines as well as those holding zero or a
  // negative scale.
  if (wxgen.rescale < 0.01) wxgen.rescale = 1.0;
  // A read that ended early may have set a flag without reading its records.
  if (!atvec) bc.hasvectors = 0;
  if (!elip) bc.hastfac = 0;
  if (!pdbat) pdb.present = 0;
  error = 0;
}

// Hands out the tables with the addresses of the scratch objects they fill. Whoever walks them
// writes into the same objects as zinoutr, so `ver` and `tfflags` must be set first for the row
// conditions to choose the right records.
const OrunivRows& orunivrows() {
  static const OrunivRows rows{header,  settings, values, placement, limits,    atomrows, tfrows,
                               polyrows, bondrows, matrices, fragrows, labels,  &ver,     &tfflags,
                               &label,  &atom,    &poly,   &bond,     &fragment};
  return rows;
}
