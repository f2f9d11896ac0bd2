// Crystal edges, unit cell and axes in 3-D.
#include "render3d/edges3d.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/view.h"
#include "render2d/cellgeom.h"
#include "render2d/crystalplot.h"
#include "render3d/facepoly.h"
#include "render3d/glfonts.h"
#include "render3d/glmaterial.h"
#include "render3d/glprims.h"
#include "render3d/labels3d.h"
#include "render3d/scenefile.h"
#include "render3d/targets.h"

namespace {

// Draws the crystal outline, the unit cell and the crystal axes for one target. plot3d chooses the
// parts, and each part hands view-frame points to an Acts object, which turns them into scene axes
// and passes them to the back end of its target. Colour is state: linecolour or material must run
// before the lines, cylinders and spheres it is meant for, except in POV-Ray, where the colour
// goes with each primitive. The cell and axis helpers leave their points in shared bc and wxgen
// fields, so these are copied out before the next call.
unsigned grey(int shade) { return bc.greycref[std::clamp(shade, 0, 15)]; }

// The drawing acts of this part for one target; points are view-frame (depth, horizontal,
// vertical) and go to each target in its own axes.
class Acts {
 public:
  explicit Acts(int target) : target_(target) {}

  // POV-Ray has no branch here or in material: for it the call only stores curcolor, since
  // povcylinder and povsphere take the colour as an argument.
  void linecolour(unsigned colour) const {
    wxgen.curcolor = colour;
    if (target_ == Target3d::opengl) glcoline(colour);
    if (target_ == Target3d::vrml) vrcoline(colour);
    if (target_ == Target3d::none) D3Dcoline(colour);
  }
  void material(unsigned colour) const {
    wxgen.curcolor = colour;
    if (target_ == Target3d::opengl) glcolmat(colour, &materl);
    if (target_ == Target3d::vrml) vrcolmat(colour, &materl);
    if (target_ == Target3d::none) D3Dcolmat(colour, &materl);
  }
  // Draws nothing for POV-Ray, so the callers switch to cylinders there. A segment with an end
  // that is not finite is dropped.
  void line(const Vec3& p, const Vec3& q) const {
    const Vec3 a = sceneaxes(p), b = sceneaxes(q);
    if (!finitepoint(a) || !finitepoint(b)) return;
    if (target_ == Target3d::opengl) {
      glBegin(GL_LINES);
      glVertex3d(a.x, a.y, a.z);
      glVertex3d(b.x, b.y, b.z);
      glEnd();
    }
    if (target_ == Target3d::vrml) vrline(a.x, a.y, a.z, b.x, b.y, b.z);
    if (target_ == Target3d::none) D3Ddoline(a.x, a.y, a.z, b.x, b.y, b.z);
  }
  // Only POV-Ray uses the colour and the two names; the other targets draw in the material set
  // before. Its depth is negated because POV-Ray's axes are left-handed.
  void cylinder(unsigned colour, const Vec3& p, const Vec3& q, double r, const char* colourname,
                const char* radiusname) const {
    const Vec3 a = sceneaxes(p), b = sceneaxes(q);
    if (!finitepoint(a) || !finitepoint(b)) return;
    const double len = norm(b - a);
    if (target_ == Target3d::opengl) line3d(a.x, a.y, a.z, b.x, b.y, b.z, r, len, EndCode::open);
    if (target_ == Target3d::vrml) vrcylind(a.x, a.y, a.z, b.x, b.y, b.z, r, len, 0);
    if (target_ == Target3d::povray)
      povcylinder(colour, "LineMaterial", a.x, a.y, -a.z, b.x, b.y, -b.z, r, 0, colourname, radiusname);
    if (target_ == Target3d::none) D3Dline(a.x, a.y, a.z, b.x, b.y, b.z, r, len, 0);
  }
  void sphere(unsigned colour, const Vec3& p, double r, const char* colourname, const char* radiusname) const {
    const Vec3 a = sceneaxes(p);
    if (!finitepoint(a)) return;
    if (target_ == Target3d::opengl) drawsphere(-1, r, a.x, a.y, a.z);
    if (target_ == Target3d::vrml) vrsphere(-1, r, a.x, a.y, a.z);
    if (target_ == Target3d::povray) povsphere(colour, "LineMaterial", r, a.x, a.y, -a.z, colourname, radiusname);
    if (target_ == Target3d::none) D3Dsphere(-1, r, a.x, a.y, a.z);
  }
  void comment(const char* text) const {
    if (target_ == Target3d::povray) scout("%s", text);
  }
  // Target3d::none is not an absence of output but the fourth back end, and it counts as a screen
  // like OpenGL.
  bool screen() const { return target_ == Target3d::opengl || target_ == Target3d::none; }
  bool povray() const { return target_ == Target3d::povray; }
  int target() const { return target_; }

 private:
  int target_;
};

void crystaledges(const Acts& acts) {
  acts.comment("// Crystal edges\n");
  const bool cylinders = bc.gl3dedges != 0 || acts.povray();
  // Edges count from 1 in edgetab and hold corner numbers from 1, while corn counts from 0; hence
  // the c1 - 1 below.
  const int nedge = std::clamp(bc.nedge, 0, MAXEDGE), ncorner = std::clamp(bc.ncorner, 0, MAXCORNER);
  for (int i = 1; i <= nedge; ++i) {
    const int c1 = bc.edgetab[0][i], c2 = bc.edgetab[1][i];
    if (c1 < 1 || c1 > ncorner || c2 < 1 || c2 > ncorner) continue;
    const Vec3 p = Vec3::from(corn[c1 - 1].xyz), q = Vec3::from(corn[c2 - 1].xyz);
    // The files hold every edge as a front edge.
    int cls = 0;
    if (acts.screen()) {
      // The edge is classed at its midpoint. tstedg answers in cls, where 0 is a front edge, and
      // gets a copy of the loop counter.
      Vec3 m = 0.5 * (p + q);
      int edge = i;
      tstedg(edge, cls, m.x, m.y, m.z);
    }
    if (cls != 0 && bc.backedges == 0) continue;
    // Outline edges (seen edge-on) take the back colour, as back edges do.
    const unsigned colour = wxgen.bwout ? grey(bc.frontedgeshade) : cls == 0 ? bc.frontedgecol : bc.backedgecol;
    if (cylinders) {
      acts.material(colour);
      acts.cylinder(colour, p, q, bc.gl3dedgrad, "edgecolfrt", "edgerad");
    } else {
      acts.linecolour(colour);
      acts.line(p, q);
    }
  }
  if (!cylinders) return;
  // Every corner closes its joint, also where back edges are left out.
  const unsigned colour = wxgen.bwout ? grey(bc.frontedgeshade) : bc.frontedgecol;
  acts.material(colour);
  // The spheres have the radius of the cylinders, so they fill the notch where open cylinder ends
  // meet at an angle.
  for (int c = 0; c < ncorner; ++c) acts.sphere(colour, Vec3::from(corn[c].xyz), bc.gl3dedgrad, "edgecolfrt", "edgerad");
}

void unitcell(const Acts& acts) {
  acts.comment("// Unit cell\n");
  const unsigned colour = wxgen.bwout ? grey(bc.ucpattern) : bc.uccol;
  const bool cylinders = bc.uc3dstyle != 0 || acts.povray();
  // The test is on the style alone, although POV-Ray gets cylinders in either case: there both
  // calls do no more than store curcolor.
  if (bc.uc3dstyle == 0) {
    acts.linecolour(colour);
  } else {
    acts.material(colour);
  }
  const int lattice = celllattice();
  for (int e = 1; e <= 12; ++e) {
    celedg(e, lattice);
    // celedg leaves the two ends of edge e in tvec2 and tvec3, and the next call overwrites them.
    const Vec3 s = Vec3::from(bc.tvec2), t = Vec3::from(bc.tvec3);
    if (cylinders) {
      acts.cylinder(colour, s, t, bc.uc3drad, "ucedgecol", "ucelrad");
    } else {
      acts.line(s, t);
    }
  }
  if (!cylinders) return;
  for (int k = 0; k < 8; ++k) {
    celcor(k, lattice, 0);
    acts.sphere(colour, Vec3::from(bc.tvec1), bc.uc3drad, "ucedgecol", "ucelrad");
  }
}

// An axis end moved so that, seen in perspective, the axes keep their orthographic look.
void compensate(Vec3& p) {
  const double d = wxgen.autocentre ? wxgen.viewdist + wxgen.perspd : wxgen.viewdist;
  // f is the magnification perspective gives at the depth of p, and dividing the offset from the
  // perspective centre by it cancels that. With viewdist 50, no autocentre and p.x = 10, f = 50 /
  // 40 = 1.25, so an offset of 5 becomes 4 and is seen as 5 again.
  const double f = wxgen.viewdist / (d - p.x);
  // A viewing distance of 0 gives f = 0 and a point level with the eye gives infinity; such a
  // point stays where it is.
  if (!(f != 0) || !std::isfinite(f)) return;
  p.y = wxgen.perspx + (p.y - wxgen.perspx) / f;
  p.z = wxgen.perspy + (p.z - wxgen.perspy) / f;
}

void axislabel(const Acts& acts, const Vec3& at, const std::string& text, unsigned colour, bool lines) {
  if (!acts.screen() || axilet.show == 0) return;
  const int length = static_cast<int>(text.size());
  if (acts.target() == Target3d::opengl) {
    if (!setglfontbase(&axilet)) return;
    labelgl(at.x, at.y, at.z, 0.1, text.c_str(), axilet.bgcolor, axilet.color, 0, 0, axilet.opaque, length, 1);
  } else {
    D3Dgenlabel(4, 0, at.x, at.y, at.z, 0.1, text.c_str(), axilet.bgcolor, axilet.color, 0, 0, axilet.opaque, length, 1);
  }
  // The label leaves its own colour behind.
  if (lines) {
    // Restored for the next axis, which is drawn without setting its colour again.
    acts.linecolour(colour);
  } else {
    acts.material(colour);
  }
}

void axes(const Acts& acts) {
  acts.comment("// Crystal axes\n");
  const unsigned colour = wxgen.bwout ? grey(bc.axesshade) : bc.axescolor;
  const bool lines = bc.gl3daxes == 0 && !acts.povray();
  if (bc.gl3daxes == 0) {
    acts.linecolour(colour);
  } else {
    acts.material(colour);
  }
  char letters[3][4];
  axisletters(letters);
  const bool compensated = acts.screen() && bc.axproj == 0 && wxgen.perspon;
  // Corner 1 is lower left, 2 upper left, 3 upper right and 4 lower right; other values draw the
  // axes where axend puts them.
  const bool corner = bc.axpos >= 1 && bc.axpos <= 4;
  const bool upper = bc.axpos == 2 || bc.axpos == 3, right = bc.axpos == 3 || bc.axpos == 4;
  for (int k = 0; k < 3; ++k) {
    Vec3 a, b;
    std::string text = letters[k];
    if (!corner) {
      axend(k);
      a = Vec3::from(wxgen.wvec);
      b = Vec3::from(bc.tvec1);
      if (compensated) {
        compensate(a);
        compensate(b);
      }
      // Only the half towards b is kept, the end that carries the label.
      if (bc.axoneend > 0) a = 0.5 * (a + b);
    } else {
      const double w = getstpair() ? wxgen.xcen / 2 : wxgen.xcen;
      const double offset = wxgen.devdpi * bc.axoffset;
      // Device units become Angstrom by dividing by scrscale: with ycen 450, an offset of 50 and a
      // scale of 20, the origin lies at -(450 - 50) / 20 = -20.
      Vec3 o{0, -(w - offset) / wxgen.scrscale, -(wxgen.ycen - offset) / wxgen.scrscale};
      if (upper) o.z = -o.z;
      if (right) o.y = -o.y;
      // The projection window is shifted by the same amounts, so the axes stay in their corner
      // when the picture is moved.
      o.y -= wxgen.disph;
      o.z -= wxgen.dispv;
      Vec3 r = bc.axscale * Vec3::from(cellvectors(true)[k]);
      // An axis that would point out of its corner is turned round, and so named.
      const double sy = right ? -r.y : r.y, sz = upper ? -r.z : r.z;
      // sy and sz are the parts of the axis that point into the picture. In the upper right corner
      // r = (0, 3, 1) gives -3 - 1 = -4, so the axis becomes (0, -3, -1) and its letter gets a
      // minus sign.
      if (sy + sz < 0) {
        r = -r;
        text = "-" + text;
      }
      a = o;
      b = o + r;
      if (compensated) {
        compensate(b);
        compensate(a);
      }
    }
    if (lines) {
      acts.line(a, b);
    } else {
      acts.cylinder(colour, a, b, bc.gl3daxrad, "axescol", "axesrad");
      acts.sphere(colour, a, bc.gl3daxrad, "axescol", "axesrad");
      acts.sphere(colour, b, bc.gl3daxrad, "axescol", "axesrad");
    }
    axislabel(acts, b, text, colour, bc.gl3daxes == 0);
  }
}

}  // namespace

void plot3d(int target) {
  scenetrace("plot3d", target);
  const Acts acts(target);
  if (target == Target3d::opengl) setglwid(bc.lwedge);
  // The outline is drawn for crysatoms 2 or below 1, given at least one edge and an edgemode other
  // than 1.
  if (!(bc.crysatoms == 1 || bc.crysatoms > 2 || bc.nedge <= 0 || bc.edgemode == 1)) crystaledges(acts);
  // axcell 1 asks for the axes, 2 for the cell and 3 for both; ucshow 1 leaves out the cell edges.
  if ((bc.axcell == 2 || bc.axcell == 3) && bc.ucshow != 1) unitcell(acts);
  if (bc.axcell == 1 || bc.axcell == 3) axes(acts);
}
