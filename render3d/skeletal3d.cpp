// Skeletal drawing in OpenGL.
#include "render3d/skeletal3d.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/view.h"
#include "render2d/itemstyle.h"
#include "render3d/angles3d.h"
#include "render3d/atoms3d.h"
#include "render3d/glmaterial.h"
#include "render3d/labels3d.h"

namespace {

// Takes a 0-based atom index and reorders the stored components: 1, 2 and 0 become x, y and z.
Vec3 position(int i) { return {xyzgen(i, 1), xyzgen(i, 2), xyzgen(i, 0)}; }

unsigned grey(int pattern) { return bc.greycref[std::clamp(pattern, 0, 15)]; }

// gnatom holds a 1-based input number. Numbers outside 1..bc.natom, or a null inat, give null,
// which atomfill turns into colour 0.
const _inat* inputof(int g) {
  const int ia = gnatom[g].inatno - 1;
  return inat && ia >= 0 && ia < bc.natom ? &inat[ia] : nullptr;
}
unsigned atomfill(int g) {
  const _inat* a = inputof(g);
  return a ? (wxgen.bwout ? grey(a->fillpat) : a->fillcol) : 0;
}

// Line colour, dimmed when the item is.
void colour(unsigned c, bool dim) {
  wxgen.curcolor = c;
  if (dim) wxgen.gldim = 1;
  glcoline(c);
}

// Opens and closes its own glBegin pair, so it must not be called between another glBegin and
// glEnd.
void segment(const Vec3& a, const Vec3& b) {
  glBegin(GL_LINES);
  glVertex3d(a.x, a.y, a.z);
  glVertex3d(b.x, b.y, b.z);
  glEnd();
}

void line(const Vec3& a, const Vec3& b, bool dashed) {
  if (dashed) {
    dash3d(a.x, a.y, a.z, b.x, b.y, b.z, 0);
  } else {
    segment(a, b);
  }
}

void labels() {
  double dx = 0, dy = 0;
  labeloffsets(atmlet, dx, dy);
  // The atoms of vectors sit at the end of the list and get no label: with 12 atoms, 2 of them for
  // vectors, indices 0 to 9 are visited.
  const int n = bc.ngnatom - bc.nvecatoms;
  for (int i = 0; i < n; ++i)
    if (gnatom[i].plotcode >= 1 && !pdbhidden(i + 1)) atlabel(i, 0, dx, dy, 0, 0);
}

// Draws the bonds from bc.npolycnt onward, and their labels at offset bx, by. bc.curinbo is set
// for each bond as a 0-based specification index, where bc.nbond itself stands for the vector
// line.
void bonds(double bx, double by) {
  for (int b = std::max(bc.npolycnt, 0); b < bc.ngnbond; ++b) {
    const _gnbond& g = gnbond[b];
    bc.curinbo = g.spec - 1;
    const int a1 = g.at1 - 1, a2 = g.at2 - 1;
    if (!bondend(g.at1) || !bondend(g.at2)) continue;
    // Bonds whose specification is not there (nor the vector line's slot) have no style.
    if (!inbo || bc.curinbo < 0 || bc.curinbo > bc.nbond) continue;
    bonddim(a1, a2);
    // bonddim answers through bc.dimresult: 2 drops the bond altogether, any other non-zero value
    // draws it dimmed.
    if (bc.dimresult == 2) continue;
    const bool dim = bc.dimresult != 0;
    const _inbo& spec = inbo[bc.curinbo];
    const bool dashed = spec.dashed != 0;
    const Vec3 p1 = position(a1), p2 = position(a2);
    // A NaN or infinite coordinate makes the squared length non-finite, so one test covers all
    // three components.
    if (!std::isfinite(norm2(p1)) || !std::isfinite(norm2(p2))) continue;
    if (bc.skelcolmode == 0) {
      unsigned c = bc.linebondcol ? (wxgen.bwout ? grey(spec.rimpat) : spec.rimcol)
                                  : (wxgen.bwout ? grey(spec.fillpat) : spec.fillcol);
      if (bc.curinbo == bc.nbond && vect.colsrc) {
        // A vector line can take the rim colour of its atom. An end numbered bc.natom + 1 is not
        // an input atom, so the other end supplies the colour.
        const int in2 = gnatom[a2].inatno;
        const _inat* a = inputof(in2 == bc.natom + 1 ? a1 : a2);
        if (a) c = wxgen.bwout ? grey(a->rimpat) : a->rimcol;
      }
      colour(c, dim);
      line(p2, p1, dashed);
    } else {
      // Each half takes the colour of its own atom. Dashed halves both start at the midpoint, so
      // the pattern runs outwards alike on either side.
      const Vec3 m = 0.5 * (p1 + p2);
      colour(atomfill(a2), dim);
      if (dashed) line(m, p2, true); else segment(p2, m);
      colour(atomfill(a1), dim);
      if (dashed) line(m, p1, true); else segment(p1, m);
    }
    if (bndlet.show && g.spec != bc.nbond + 1) bondlabel(b, p1, p2, bx, by);
  }
}

int item(int p, int it, int group = 0) {
  // Starting from 0 means that a value pacpol leaves unset reads as no edges or as an atom number
  // that corner() rejects.
  int v = 0;
  pacpol(p, it, group, v);
  return v;
}

bool corner(int a) { return a >= 1 && a <= bc.ngnatom; }

void polyhedra() {
  std::vector<int> ligands;
  for (int p = 1; p <= bc.ngnpoly; ++p) {
    // Item 1 is the edge count, 2 the centre atom and 3 the specification; items 4 and 5, asked
    // per edge, are its two end atoms. All these numbers are 1-based.
    const int edges = item(p, 1), centre = item(p, 2), spec = item(p, 3);
    if (!corner(centre)) continue;
    // A polyhedron is dimmed with its centre.
    atomdim(centre - 1);
    const bool dim = bc.dimresult != 0;
    // Mode 0 draws the polyhedron's edges in its own colour. Other modes draw lines from the
    // centre to the ligands, half in each atom's colour.
    if (bc.skelcolmode == 0) {
      if (!inpo || spec < 1 || spec > bc.npoly) continue;
      const _inpo& in = inpo[spec - 1];
      colour(bc.linebondcol ? (wxgen.bwout ? grey(in.rimpat) : in.rimcol) : (wxgen.bwout ? grey(in.fillpat) : in.fillcol),
             dim);
      glBegin(GL_LINES);
      for (int e = 1; e <= edges; ++e) {
        const int c1 = item(p, 4, e), c2 = item(p, 5, e);
        if (!corner(c1) || !corner(c2)) continue;
        const Vec3 a = position(c1 - 1), b = position(c2 - 1);
        glVertex3d(a.x, a.y, a.z);
        glVertex3d(b.x, b.y, b.z);
      }
      glEnd();
      continue;
    }
    ligands.clear();
    // Edges share their corners, so each ligand is kept once: edges 1-2, 2-3 and 3-1 give ligands
    // 1, 2 and 3. Without this, the same line would be drawn repeatedly.
    for (int e = 1; e <= edges; ++e)
      for (int k : {4, 5}) {
        const int l = item(p, k, e);
        if (corner(l) && std::find(ligands.begin(), ligands.end(), l) == ligands.end()) ligands.push_back(l);
      }
    const Vec3 c = position(centre - 1);
    for (int l : ligands) {
      const Vec3 q = position(l - 1), m = 0.5 * (c + q);
      colour(atomfill(centre - 1), dim);
      segment(c, m);
      colour(atomfill(l - 1), dim);
      segment(q, m);
    }
  }
}

}  // namespace

void dash3d(double x1, double y1, double z1, double x2, double y2, double z2, int) {
  Vec3 p{x1, y1, z1};
  const Vec3 q{x2, y2, z2};
  const Vec3 d = q - p;
  const double len2 = norm2(d);
  // Written as a negated test so that NaN also returns; lines too short to have a direction are
  // left out.
  if (!(len2 >= wxgen.tol) || !std::isfinite(len2)) return;
  // t is one dash and its gap as a fraction of the whole line, so a longer line has a smaller t
  // and more dashes.
  const double t = wxgen.devdpi * wxgen.dashlen / std::sqrt(len2) / wxgen.scrscale;
  // No dash length, or a million dashes or more: the line is drawn whole.
  if (!(t > 1e-6) || !std::isfinite(t)) {
    segment(p, q);
    return;
  }
  const Vec3 s = t * d, dash = wxgen.dashratio * s;
  double f = 0;
  Vec3 e;
  glBegin(GL_LINES);
  for (;;) {
    e = p + dash;
    f += t;
    // The last dash is left for after the loop, where it may need cutting. With t = 0.4 and ratio
    // 0.5, dashes start at 0 and 0.4, and the loop stops with p at 0.8.
    if (f > 0.999) break;
    glVertex3d(p.x, p.y, p.z);
    glVertex3d(e.x, e.y, e.z);
    p += s;
  }
  // The left side is where the last dash would end. In that example it is 1.2 - 0.2 = 1.0, so the
  // dash ends exactly at q; with t = 0.35 it is 0.875 and the dash keeps its full length.
  const Vec3 end = f - (1 - wxgen.dashratio) * t > 0.999 ? q : e;
  glVertex3d(p.x, p.y, p.z);
  glVertex3d(end.x, end.y, end.z);
  glEnd();
}

void skelet3d(int) {
  setglwid(bc.lwbond);
  if (atmlet.show) {
    // The labels look up no polyhedron for their distance here.
    const int style = bc.gl3dstyle;
    // Changed only while labels() runs, then restored for later drawing.
    bc.gl3dstyle = 1;
    labels();
    bc.gl3dstyle = style;
  }
  if (bc.ngnang > 0) plang3d();
  // The width is set again because the label and angle drawing in between may have changed it.
  setglwid(bc.lwbond);
  double bx = 0, by = 0;
  if (bndlet.show) labeloffsets(bndlet, bx, by);
  if (gnbond) bonds(bx, by);
  polyhedra();
}
