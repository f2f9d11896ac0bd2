#include "render2d/crystalplot.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/cellgeom.h"
#include "render2d/devicehooks.h"
#include "render2d/devmap.h"
#include "render2d/labels.h"
#include "render2d/primitives.h"

namespace {

// Puts back the dash settings that plot changes, however plot ends.
struct DashSettings {
  int backedges = bc.backedges;
  double plotscale = bc.plotscale, devdash = wxgen.devdash, scrdash = wxgen.scrdash,
         dashratio = wxgen.dashratio;
  void restoredashes() const {
    bc.plotscale = plotscale;
    wxgen.devdash = devdash;
    wxgen.scrdash = scrdash;
    wxgen.dashratio = dashratio;
  }
  ~DashSettings() {
    bc.backedges = backedges;
    restoredashes();
  }
};

bool plotter() { return wxgen.outdevice == OutDevice::plotter; }
bool stopped() { return plotter() && wxgen.calcerr; }

void project(double p[3]) {
  double r = 0.0;
  perspeq(p[0], p[1], p[2], p[1], p[2], r);
}

// Returns false when a plotter write failed.
bool crystaledges(int kind) {
  int nedge = std::min(bc.nedge, MAXEDGE);
  int ncorner = std::min(bc.ncorner, MAXCORNER);
  for (int e = 1; e <= nedge; ++e) {
    int c1 = bc.edgetab[0][e], c2 = bc.edgetab[1][e];
    if (c1 < 1 || c1 > ncorner || c2 < 1 || c2 > ncorner) continue;
    double p1[3], p2[3], mid[3];
    std::memcpy(p1, corn[c1 - 1].xyz, sizeof p1);
    std::memcpy(p2, corn[c2 - 1].xyz, sizeof p2);
    for (int k = 0; k < 3; ++k) mid[k] = (p1[k] + p2[k]) / 2.0;
    int edge = e, cls;
    tstedg(edge, cls, mid[0], mid[1], mid[2]);
    // Outline edges project onto other edges or onto points: neither pass draws them.
    if (cls == 2 || cls != kind) continue;
    if (wxgen.perspon) {
      project(p1);
      project(p2);
    }
    if (!plotter()) {
      linegen(p1[1], p1[2], p2[1], p2[2], kind);
      continue;
    }
    if (kind == 0 || bc.crysatoms == 2) {
      devicehooks().cmxplt(p1[1], p1[2], p2[1], p2[2], kind);
    } else {
      // Cut where atoms in front hide it.
      bc.polycentre = c1;
      bc.polycentre2 = c2;
      int scratch = 0;
      devicehooks().overbond(2, scratch, 0, p1[1], p1[2], p2[1], p2[2], 0.0, 1.0);
    }
    if (wxgen.calcerr) return false;
  }
  return true;
}

void colour(unsigned rgb, int shade) {
  if (plotter()) return;  // the plotter's pens come from the caller
  colset(rgb, shade, 0);
  setcolin();
}

bool unitcell() {
  colour(bc.uccol, bc.ucpattern);
  bc.backedges = static_cast<int>(bc.celldashed);
  int lat = celllattice();
  for (int e = 1; e <= 12; ++e) {
    celedg(e, lat);
    double* a = bc.tvec2;
    double* b = bc.tvec3;
    if (wxgen.perspon) {
      project(a);
      project(b);
    }
    linegen(a[1], a[2], b[1], b[2], 1);
    if (stopped()) return false;
  }
  return true;
}

// Axis a: shorter dashes, a smaller drawn part.
void shortdashes(const DashSettings& saved) {
  bc.plotscale = saved.plotscale / 2.0;
  wxgen.devdash = saved.devdash / 2.0;
  wxgen.scrdash = saved.scrdash / 2.0;
  wxgen.dashratio = saved.dashratio * 0.6;
}

void letter(double y, double z, const std::string& text) {
  char buffer[8] = {};
  text.copy(buffer, sizeof buffer - 1);
  labelgen(y, z, buffer, &axilet);
}

// Small axes in a corner of the frame: the cell vectors seen from the front, each pointing
// into the frame.
bool corneraxes(const DashSettings& saved, char letters[3][4]) {
  // The corner of the picture being made: a file or a page has its own frame and scale, which
  // the window's size must not change.
  const bool screen = devmap() == DevMap::Screen;
  double w = screen ? wxgen.xcen : wxgen.imgcenx, h = screen ? wxgen.ycen : wxgen.imgceny;
  if (screen && getstpair() && wxgen.viewno == 2) w = wxgen.xcen / 3.0;
  const double scale = devscale(devmap());
  double offset = bc.axoffset * wxgen.devdpi;
  double cx = (offset - w) / scale, cy = (offset - h) / scale;
  bool upper = bc.axpos == 2 || bc.axpos == 3, right = bc.axpos == 3 || bc.axpos == 4;
  if (upper) cy = -cy;
  if (right) cx = -cx;
  cx -= wxgen.disph;  // the primitives add the displacement again
  cy -= wxgen.dispv;
  const double(*rows)[3] = cellvectors(true);
  for (int i = 0; i < 3; ++i) {
    double dy = bc.axscale * rows[i][1], dz = bc.axscale * rows[i][2];
    double sy = right ? -dy : dy, sz = upper ? -dz : dz;
    bool negative = sy + sz < 0;
    if (negative) dy = -dy, dz = -dz;
    if (i == 0) shortdashes(saved);
    if (axilet.show && negative) letter(cx + dy, cy + dz, std::string("-") + letters[i]);
    colour(bc.axescolor, bc.axesshade);
    linegen(cx, cy, cx + dy, cy + dz, bc.axdashed && i < 2);
    saved.restoredashes();
    if (stopped()) return false;
    if (axilet.show && !negative) letter(cx + dy, cy + dz, letters[i]);
  }
  return true;
}

bool movableaxes(const DashSettings& saved, char letters[3][4]) {
  double start[3][3], plus[3][3];
  bool front[3];
  for (int i = 0; i < 3; ++i) {
    axend(i);
    std::memcpy(plus[i], bc.tvec1, sizeof plus[i]);
    std::memcpy(start[i], wxgen.wvec, sizeof start[i]);
    if (bc.axproj && wxgen.perspon) {
      project(plus[i]);
      project(start[i]);
    }
    if (bc.axoneend)
      for (int k = 0; k < 3; ++k) start[i][k] = (start[i][k] + plus[i][k]) / 2.0;
    if (wxgen.perspon) {
      const double eye[3] = {wxgen.viewdist, wxgen.perspx, wxgen.perspy};
      double ds = 0, dp = 0;
      for (int k = 0; k < 3; ++k) {
        ds += (eye[k] - start[i][k]) * (eye[k] - start[i][k]);
        dp += (eye[k] - plus[i][k]) * (eye[k] - plus[i][k]);
      }
      front[i] = ds - dp > -2.0;
    } else {
      front[i] = plus[i][0] > -0.1;
    }
  }
  // Letters behind the axes, the axes, then the letters in front.
  if (axilet.show)
    for (int i = 0; i < 3; ++i)
      if (!front[i]) letter(plus[i][1], plus[i][2], letters[i]);
  for (int i = 0; i < 3; ++i) {
    if (i == 0) shortdashes(saved);
    colour(bc.axescolor, bc.axesshade);
    linegen(start[i][1], start[i][2], plus[i][1], plus[i][2], bc.axdashed && i < 2);
    saved.restoredashes();
    if (stopped()) return false;
  }
  if (axilet.show)
    for (int i = 0; i < 3; ++i)
      if (front[i]) letter(plus[i][1], plus[i][2], letters[i]);
  return true;
}

bool axes(const DashSettings& saved) {
  bc.backedges = bc.axdashed;
  colour(bc.axescolor, bc.axesshade);
  char letters[3][4];
  axisletters(letters);
  if (bc.axpos >= 1 && bc.axpos <= 4) return corneraxes(saved, letters);
  return movableaxes(saved, letters);
}

}  // namespace

void axisletters(char letters[3][4]) {
  // Triclinic, monoclinic, orthorhombic and unit Cartesian axes are a, b, c; the others have
  // equivalent a axes.
  bool equivalent = bc.axtype >= AxesType::trigonal && bc.axtype <= AxesType::cubic;
  std::strcpy(letters[0], equivalent ? "a1" : "a");
  std::strcpy(letters[1], equivalent ? "a2" : "b");
  bool third = bc.axtype == AxesType::cubic || (bc.axtype == AxesType::trigonal && bc.rhombaxes);
  std::strcpy(letters[2], third ? "a3" : "c");
}

void plot(int kind, int /*hidden*/) {
  const DashSettings saved;
  if (kind == 0 || kind == 1) {
    crystaledges(kind);
    return;
  }
  if (kind != 2) return;
  if (bc.axcell == 2 || bc.axcell == 3) {
    if (!unitcell()) return;
    bc.backedges = saved.backedges;
  }
  if (bc.axcell == 1 || bc.axcell == 3) axes(saved);
}
