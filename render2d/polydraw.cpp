// Polyhedra in the scene walk of the 2-D renderer.
#include "render2d/polydraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/polyhedra.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/itemstyle.h"
#include "render2d/polyfaces.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"

namespace {

// Draws one polyhedron at its central atom. drawpolyhedron finds the record, sets the depth, type,
// line width and fading that the later steps read from shared state, then chooses shaded or
// hatched faces through shpol, plain lines through skeletal, or a filled silhouette through
// outlined. Before the last two, poutline must succeed; it writes the edge classes that outlined
// reads from bc.drawwork. Silhouette edges pass through bc.polin to sortcor, which chains them
// into the polygon to fill.
bool ps() { return wxgen.outdevice == OutDevice::postscript; }

// Items 1 and 3 are the edge count and the type number of the polyhedron; items 4 and 5 are the
// two corner atoms of edge `group`, counted from 1.
int item(int poly, int it, int group = 1) {
  int v = 0;
  pacpol(poly, it, group, v);
  return v;
}

void solidline(double y1, double z1, double y2, double z2, int dashed) {
  if (wxgen.outdevice == OutDevice::screen)
    scrplt(y1, z1, y2, z2, dashed);
  else
    dotplt(y1, z1, y2, z2, dashed);
}

const _inat* inputof(int c) {
  if (!gnatom || c < 1 || c > bc.ngnatom) return nullptr;
  const int in = gnatom[c - 1].inatno;
  return inat && in >= 1 && in <= bc.natom ? &inat[in - 1] : nullptr;
}

// The colour of an atom's fill as a skeletal line.
void atomlinecolour(const _inat* a) {
  // Without an input atom the colour of the line before stays in force.
  if (!a) return;
  // The clamp keeps the index within the 16 greys.
  const int shade = std::clamp(a->fillpat, 0, 15);
  wxgen.curcolor = wxgen.bwout ? bc.greycref[shade] : a->fillcol;
  bc.curcolor = static_cast<unsigned>(shade);
  if (bc.dimresult) dimcol();
  setcolin();
}

// Lines only, for the drawing made while the structure turns.
void skeletal(int n, int poly, int nedges, const _inpo& type) {
  // Lines in two atom colours are not used in the draw modes past pair2d, where the colour tells
  // the left picture from the right one.
  if (bc.skelcolmode && wxgen.drawmode <= DrawMode::pair2d) {
    double cy, cz;
    cornerpoint(n, cy, cz);
    // Each corner is kept once although several edges share it: a tetrahedron's 6 edges name 12
    // ends but only 4 corners, and so 4 lines from the centre.
    std::vector<int> corners;
    for (int e = 1; e <= nedges; ++e)
      for (int it : {4, 5}) {
        const int c = item(poly, it, e);
        if (std::find(corners.begin(), corners.end(), c) == corners.end()) corners.push_back(c);
      }
    for (int c : corners) {
      double py, pz;
      cornerpoint(c, py, pz);
      // The line changes colour halfway: from (0, 0) to (2, 4), the centre's colour runs to (1, 2)
      // and the corner's colour from there.
      const double my = (cy + py) / 2, mz = (cz + pz) / 2;
      atomlinecolour(inputof(n));
      solidline(cy, cz, my, mz, 0);
      atomlinecolour(inputof(c));
      solidline(my, mz, py, pz, 0);
    }
    return;
  }
  if (wxgen.drawmode > DrawMode::pair2d)
    wxgen.curcolor = bc.drawpass == 0 ? wxgen.stcolleft : wxgen.stcolright;
  else if (bc.linebondcol)
    colset(type.rimcol, type.rimpat, 0);
  else
    colset(type.fillcol, type.fillpat, 0);
  if (bc.dimresult) dimcol();
  setcolin();
  for (int e = 1; e <= nedges; ++e) {
    double y1, z1, y2, z2;
    cornerpoint(item(poly, 4, e), y1, z1);
    cornerpoint(item(poly, 5, e), y2, z2);
    solidline(y1, z1, y2, z2, 0);
  }
}

// The end at corner a of the edge toward (by, bz), cut back by 0.9 of the ligand radius when
// the corner does not lie in front of the centre.
void cutend(int a, double ay, double az, double by, double bz, double& y, double& z) {
  y = ay;
  z = az;
  // A corner nearer the eye than the centre keeps its full edge. This needs bc.atdepth to hold the
  // depth of the current centre.
  if (bc.ligandsph == 0 || bc.atdepth - cornerdepth(a) >= wxgen.tol) return;
  const double l = std::hypot(by - ay, bz - az);
  if (l < wxgen.tol) return;
  // With radius 1 and a drawn length of 4, s is 0.225 and the end moves 0.9 along the edge.
  const double s = 0.9 * atradius(a) / l;
  y = ay + s * (by - ay);
  z = az + s * (bz - az);
}

// The filled silhouette with the outline and the line edges over it.
void outlined(int poly, int nedges, const _inpo& type) {
  // Forced to 1 while this polyhedron is drawn and restored at the end, so no path may return in
  // between.
  const int savedback = bc.backedges;
  bc.backedges = 1;
  int nout = 0, nline = 0;
  for (int e = 1; e <= nedges; ++e) {
    // Class 1 is a silhouette edge, 2 a back edge and 0 a front edge. Back edges are dropped
    // unless they are to be dashed.
    const int f = bc.drawwork[e - 1];
    if (f == 2 && !bc.polydash) continue;
    const int a = item(poly, 4, e), b = item(poly, 5, e);
    double ay, az, by, bz;
    cornerpoint(a, ay, az);
    cornerpoint(b, by, bz);
    if (f == 1) {
      bc.polin[0][nout] = ay;
      bc.polin[1][nout] = az;
      bc.polin[2][nout] = by;
      bc.polin[3][nout] = bz;
      bc.polvflags[nout][0] = a;
      bc.polvflags[nout][1] = b;
      ++nout;
      continue;
    }
    // Only the line edges are cut here; sortcor cuts the silhouette's own corners.
    cutend(a, ay, az, by, bz, bc.poledges[0][nline], bc.poledges[1][nline]);
    cutend(b, by, bz, ay, az, bc.poledges[2][nline], bc.poledges[3][nline]);
    bc.poledgedash[nline] = f == 2 ? 1 : 0;
    ++nline;
  }
  // A silhouette whose edges do not close is left out; the edges are still drawn.
  const bool silhouette = sortcor(nout);
  if (silhouette) {
    if (ps()) {
      polyps(bc.npolout, 1);
      // Filling uses up the current PostScript path, so it is saved first and restored below for
      // the stroke. Both calls depend on polyedges and the silhouette and must stay paired.
      if (bc.polyedges) psgsave();
    }
    colset(type.fillcol, type.fillpat, 1);
    if (bc.dimresult) dimcol();
    fsubnosh(0, 1, 0, 0);
  }
  if (bc.polyedges) {
    if (ps() && silhouette) psgrestore();
    colset(type.rimcol, type.rimpat, 0);
    if (bc.dimresult) dimcol();
    setcolin();
    if (silhouette) {
      if (ps())
        psstroke();
      else
        frpoly(1);
    }
    for (int i = 0; i < nline; ++i)
      solidline(bc.poledges[0][i], bc.poledges[1][i], bc.poledges[2][i], bc.poledges[3][i], bc.poledgedash[i]);
  }
  bc.backedges = savedback;
}

}  // namespace

void drawpolyhedron(int n, double ref) {
  if (!gnatom || n < 1 || n > bc.ngnatom) return;
  // Must precede the drawing: cutend and sortcor compare the corner depths with it.
  bc.atdepth = cornerdepth(n);
  int poly = polyofcentre(n);
  if (poly == 0) return;
  int nedges = item(poly, 1);
  // The edge tables are fixed; a record past them is not copied in.
  if (nedges < 1 || nedges > MAXPOLYEDGES) return;
  const int t = item(poly, 3);
  const _inpo* type = polytype(t);
  if (!type) return;
  // sortcor reads this to learn whether the type is hatched.
  jtypol = t;
  psize(bc.lwpolyon ? type->linewidth : bc.lwpoly);
  if (ps()) psnewpath();
  if (bc.fading) {
    bc.drawdepth = ref - gnatom[n - 1].depth;
    // With fadefactor 0.1, an atom 3 behind ref gets 1 - 0.3 = 0.7; a negative result becomes
    // 0.001.
    bc.colfactor = 1 - bc.fadefactor * bc.drawdepth;
    if (bc.colfactor < 0) bc.colfactor = 0.001;
  } else {
    bc.colfactor = 1;
  }
  // Hatching needs separate faces, so a hatch pattern leads here even with shading off. Outside
  // the standard model both are ignored.
  if ((bc.shadepolys || type->hachpat != 0) && bc.dispmode == ModelMode::standard) {
    shpol(n, poly, nedges, t);
    return;
  }
  int status = 0;
  poutline(poly, nedges, status, bc.drawwork, 1);
  // poutline fails when a corner lies too near the eye in perspective; nothing of the polyhedron
  // is drawn then.
  if (status != 0) {
    stpeep();
    return;
  }
  if (bc.dispmode == ModelMode::skeletal)
    skeletal(n, poly, nedges, *type);
  else
    outlined(poly, nedges, *type);
}
