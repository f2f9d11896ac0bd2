// The protein model in 3-D: backbone spheres and sticks in residue colours, hetero atoms and
// listed residues as ordinary atoms and bonds.
#include "render3d/protein3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/view.h"
#include "render2d/itemstyle.h"
#include "render3d/atoms3d.h"
#include "render3d/glmaterial.h"
#include "render3d/glprims.h"
#include "render3d/labels3d.h"
#include "render3d/targets.h"

namespace {

// Atom names of the chain of a protein (N, CA, C) and of a nucleic acid (P and the sugar
// atoms that link the nucleotides). Files since the 2007 remediation of the PDB write the
// sugar atoms with a prime where older ones have a star.
const char* const backbonenames[] = {"C",   "CA",  "N",   "P",   "C3*", "C4*", "C5*",
                                     "O3*", "O5*", "C3'", "C4'", "C5'", "O3'", "O5'"};

// The residue colours, searched in this order (the "shapely" scheme of molecular viewers).
struct ResidueColour {
  const char* name;
  int r, g, b;
};
const ResidueColour residuecolours[] = {
    {"ASP", 160, 0, 66},    {"THR", 160, 0, 66},    {"GLU", 102, 0, 0},     {"CYS", 255, 255, 112},
    {"MET", 184, 160, 66},  {"TYR", 184, 160, 66},  {"LYS", 71, 71, 184},   {"ARG", 0, 0, 124},
    {"SEP", 255, 76, 76},   {"GLN", 255, 76, 76},   {"PHE", 83, 76, 66},    {"PRO", 83, 76, 66},
    {"TRP", 83, 76, 66},    {"ASN", 255, 124, 112}, {"GLY", 255, 255, 255}, {"VAL", 255, 90, 180},
    {"ILE", 0, 76, 0},      {"LEU", 69, 94, 69},    {"ALA", 140, 255, 140}, {"HIS", 112, 112, 255},
    {"  A", 160, 160, 255}, {"A  ", 160, 160, 255}, {"A", 160, 160, 255},   {" +A", 160, 160, 255},
    {"+A ", 160, 160, 255}, {"  C", 255, 140, 75},  {"C  ", 255, 140, 75},  {"C", 255, 140, 75},
    {"  G", 255, 112, 112}, {"G  ", 255, 112, 112}, {"G", 255, 112, 112},   {"  T", 160, 255, 160},
    {"T  ", 160, 255, 160}, {"T", 160, 255, 160},   {"  U", 184, 184, 184}, {"U  ", 184, 184, 184},
    {"U", 184, 184, 184},
};

enum class Kind { neither, backbone, full };

const _pdbat* residueof(int ia) { return pdbat && ia >= 0 && ia < bc.natom ? &pdbat[ia] : nullptr; }

// An ATOM-record atom outside the backbone whose residue the protein dialog lists.
bool listed(int ia) {
  const _pdbat* p = residueof(ia);
  if (!p || p->kind != 1 || isbackbone(ia)) return false;
  const int n = std::clamp(pdb.nresshow, 0, MAXPDBSHOW);
  for (int e = 0; e < n; ++e)
    if (pdb.resshow[e] == p->resseq && pdb.chainshow[e] == p->chain) return true;
  return false;
}

Kind kindof(int ia) {
  const _pdbat* p = residueof(ia);
  if (!p) return Kind::neither;
  if (isbackbone(ia)) return Kind::backbone;
  if (p->kind != 1 || listed(ia)) return Kind::full;
  return Kind::neither;
}

int inputof(int g) { return gnatom[g].inatno - 1; }
Vec3 position(int g) { return {xyzgen(g, 1), xyzgen(g, 2), xyzgen(g, 0)}; }
unsigned grey(int pattern) { return bc.greycref[std::clamp(pattern, 0, 15)]; }

// The items of one target: OpenGL, or the fourth back end.
class Out {
 public:
  explicit Out(int target) : gl_(target == Target3d::opengl) {}
  void colmat(unsigned colour, _mater* m) const {
    if (gl_) {
      glcolmat(colour, m);
    } else {
      D3Dcolmat(colour, m);
    }
  }
  void sphere(int g, double r, const Vec3& p) const {
    if (gl_) {
      drawsphere(g, r, p.x, p.y, p.z);
    } else {
      D3Ddrawatom(g, r, p.x, p.y, p.z);
    }
  }
  void segment(const Vec3& a, const Vec3& b, unsigned colour, _mater* m, int cyl, int dashed, double r) const {
    if (gl_) {
      linedash3D(a.x, a.y, a.z, b.x, b.y, b.z, colour, m, cyl, dashed, r, EndCode::open);
    } else {
      D3Dlinedash(a.x, a.y, a.z, b.x, b.y, b.z, colour, m, cyl, dashed, r);
    }
  }
  bool gl() const { return gl_; }

 private:
  bool gl_;
};

// The next colour act of a full atom or its bond: remembered, and dimmed when the item is.
unsigned dimmable(unsigned colour) {
  wxgen.curcolor = colour;
  if (bc.dimresult) wxgen.gldim = 1;
  return colour;
}

// Backbone items keep their residue colour whatever the last dimming decision was.
unsigned plain(unsigned colour) {
  wxgen.curcolor = colour;
  wxgen.gldim = 0;
  return colour;
}

void atoms(const Out& out) {
  double ax = 0, ay = 0;
  if (atmlet.show) labeloffsets(atmlet, ax, ay);
  const bool labels = atmlet.show || (bc.magsym && bc.showvec == 0 && maglet.show);
  for (int i = 0; i < bc.ngnatom; ++i) {
    const int code = gnatom[i].plotcode;
    if (code <= 0 || code == PlotCode::centre || vectorend(i + 1) || pdbhidden(i + 1)) continue;
    const int ia = inputof(i);
    const Kind kind = kindof(ia);
    if (kind == Kind::neither) continue;
    double radius;
    unsigned colour;
    if (kind == Kind::full) {
      const _inat& a = inat[ia];
      atomdim(i);
      radius = std::fabs(atradius(i + 1));
      colour = dimmable(wxgen.bwout ? grey(a.fillpat) : a.fillcol);
    } else {
      radius = pdb.stickrad;
      colour = plain(getshapelycol(ia));
    }
    out.colmat(colour, &materpr);
    out.sphere(i, radius, position(i));
    if (labels && out.gl()) atlabel(i, 0, ax, ay, 0, 0);
  }
}

void bond(const Out& out, int b) {
  const _gnbond& g = gnbond[b];
  const int a1 = g.at1 - 1, a2 = g.at2 - 1;
  if (a1 < 0 || a1 >= bc.ngnatom || a2 < 0 || a2 >= bc.ngnatom) return;
  if (gnatom[a1].plotcode <= 0 || gnatom[a2].plotcode <= 0 || pdbhidden(a1 + 1) || pdbhidden(a2 + 1)) return;
  const int ia1 = inputof(a1), ia2 = inputof(a2);
  if (!residueof(ia1) || !residueof(ia2)) return;
  bc.curinbo = g.spec;
  int full = 0, backbone = 0;
  for (int ia : {ia1, ia2}) {
    const Kind kind = kindof(ia);
    if (kind == Kind::full) ++full;
    if (kind == Kind::backbone) ++backbone;
    // A side chain not asked for takes its bonds with it.
    if (kind == Kind::neither && pdbat[ia].kind == 1 && pdb.nresshow <= 0) return;
  }
  const Vec3 p1 = position(a1), p2 = position(a2);
  if (full > 0) {
    if (!inbo || g.spec < 1 || g.spec > std::min(bc.nbond, std::max(bc.nbondmax, 0))) return;
    const _inbo& spec = inbo[g.spec - 1];
    bonddim(a1, a2);
    if (bc.dimresult == 2) return;
    if (spec.radius != 0 || bc.ngnpoly > 0) {
      const double radius = spec.radius < 0.0001 ? 0.04 : spec.radius;
      const unsigned colour = dimmable(wxgen.bwout ? grey(spec.fillpat) : spec.fillcol);
      out.colmat(colour, &materpr);
      out.segment(p2, p1, dimmable(colour), &materpr, 1, spec.dashed, radius);
    } else {
      unsigned colour = wxgen.bwout ? grey(spec.fillpat) : spec.fillcol;
      if (bc.linebondcol) colour = wxgen.bwout ? grey(spec.rimpat) : spec.rimcol;
      out.segment(p2, p1, dimmable(colour), &materl, 0, spec.dashed, 0);
    }
    return;
  }
  if (backbone != 2) return;
  const double radius = pdb.stickrad;
  const unsigned c1 = getshapelycol(ia1), c2 = getshapelycol(ia2);
  if (c1 == c2) {
    out.segment(p2, p1, plain(c1), &materpr, 1, 0, radius);
    return;
  }
  // Each half in its own residue's colour.
  const Vec3 m = 0.5 * (p1 + p2);
  out.segment(p2, m, plain(c2), &materpr, 1, 0, radius);
  out.segment(m, p1, plain(c1), &materpr, 1, 0, radius);
}

}  // namespace

bool isbackbone(int ia) {
  const _pdbat* p = residueof(ia);
  if (!p || p->kind != 1 || !inat) return false;
  const std::string_view name(inat[ia].label, strnlen(inat[ia].label, sizeof inat[ia].label));
  return std::find(std::begin(backbonenames), std::end(backbonenames), name) != std::end(backbonenames);
}

unsigned residuecolour(const char* resname) {
  const std::string_view name(resname, strnlen(resname, 3));
  for (const ResidueColour& c : residuecolours)
    if (name == c.name) return static_cast<unsigned>(rgb2cref(c.r, c.g, c.b));
  return static_cast<unsigned>(rgb2cref(255, 255, 255));
}

unsigned getshapelycol(int ia) {
  const _pdbat* p = residueof(ia);
  return p ? residuecolour(p->resname) : static_cast<unsigned>(rgb2cref(255, 255, 255));
}

bool isCYS(int ia) {
  const _pdbat* p = residueof(ia);
  return p && std::string_view(p->resname, strnlen(p->resname, 3)) == "CYS";
}

void drawprotback3d(int target) {
  if (!gnatom || !inat || bc.ngnatom <= 0) return;
  const Out out(target);
  atoms(out);
  if (out.gl()) setglwid(bc.lwbond);
  if (gnbond)
    for (int b = std::max(bc.npolycnt, 0); b < bc.ngnbond; ++b) bond(out, b);
}
