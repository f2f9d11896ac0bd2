// Crystal and unit-cell faces as solids.
#include "render3d/solidfaces.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render2d/cellgeom.h"
#include "render3d/glmaterial.h"
#include "render3d/scenefile.h"
#include "render3d/targets.h"

namespace {

// Faces are translucent up to this opacity.
constexpr double opaquefrom = 0.999;

// The unit cell's corners in cell translations, and its faces by four corners that run
// counter-clockwise seen from inside the cell.
// Corners 0 to 7 are (0,0,0), (1,0,0), (0,1,0), (0,0,1), (1,1,1), (0,1,1), (1,0,1), (1,1,0); the
// drawn cell numbers them differently: corner c is its corner drawncorner[c].
const int drawncorner[8] = {0, 1, 2, 3, 7, 4, 5, 6};
const int cellface[6][4] = {{1, 6, 4, 7}, {4, 5, 2, 7}, {3, 5, 4, 6}, {5, 3, 0, 2}, {3, 6, 1, 0}, {1, 7, 2, 0}};

bool raster() { return wxgen.outdevice == OutDevice::screen || wxgen.outdevice == OutDevice::printer; }

// Translucency, colour and material of one set of faces, put back when it is done.
class FaceSet {
 public:
  FaceSet(int target, double opacity, unsigned colour) : target_(target), translucent_(opacity <= opaquefrom) {
    wxgen.glalpha = translucent_ ? opacity : 1.0;
    bc.facetransl = translucent_ ? 1 : 0;
    if (translucent_ && target == Target3d::opengl) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (translucent_ && target == Target3d::none) D3Dblendon();
    wxgen.curcolor = colour;
    if (target == Target3d::opengl) glcolmat(colour, &materp);
    if (target == Target3d::vrml) vrcolmat(colour, &materp);
    if (target == Target3d::none) D3Dcolmat(colour, &materp);
  }
  ~FaceSet() {
    if (translucent_ && target_ == Target3d::opengl) glDisable(GL_BLEND);
    if (translucent_ && target_ == Target3d::none) D3Dblendoff();
    wxgen.glalpha = 1.0;
    bc.facetransl = 0;
  }
  FaceSet(const FaceSet&) = delete;
  FaceSet& operator=(const FaceSet&) = delete;
  // Opaque faces in OpenGL: the far ones are culled anyway.
  bool skipfar() const { return !translucent_ && target_ == Target3d::opengl; }

 private:
  int target_;
  bool translucent_;
};

// Which pass draws a face of outward normal n (view frame) and centre c: 0 turned away from
// the viewer (or not a number), 1 turned toward it.
int passof(const Vec3& n, const Vec3& c) {
  double d = n.x;
  if (wxgen.perspon) {
    const Vec3 e{wxgen.viewdist - c.x, wxgen.perspx - c.y, wxgen.perspy - c.z};
    d = dot(e, n) / norm(e);
  }
  return d >= 0 ? 1 : 0;
}

}  // namespace

void polyface(int target) {
  scenetrace("polyface", target);
  const int nfaces = std::clamp(bc.nfacedisp, 0, MAXFACE);
  if (nfaces == 0) return;
  if (target == Target3d::povray) scout("\n//crystal faces\n");
  const unsigned colour = wxgen.bwout && raster() ? rgb2cref(255, 255, 255) : bc.facecol;
  const FaceSet set(target, bc.faceopac, colour);
  // The face centres from the corners as they stand now (view frame).
  std::vector<Vec3> centre(nfaces);
  if (wxgen.perspon) {
    std::vector<std::vector<int>> corners(nfaces);
    const int nedge = std::clamp(bc.nedge, 0, MAXEDGE), ncorner = std::clamp(bc.ncorner, 0, MAXCORNER);
    for (int k = 1; k <= nedge; ++k)
      for (int side : {2, 3}) {
        const int f = bc.edgetab[side][k];
        if (f < 1 || f > nfaces) continue;
        for (int end : {0, 1}) {
          const int c = bc.edgetab[end][k];
          if (c >= 1 && c <= ncorner && std::find(corners[f - 1].begin(), corners[f - 1].end(), c) == corners[f - 1].end())
            corners[f - 1].push_back(c);
        }
      }
    for (int f = 0; f < nfaces; ++f) {
      for (int c : corners[f]) centre[f] += Vec3::from(corn[c - 1].xyz);
      if (!corners[f].empty()) centre[f] = centre[f] / static_cast<double>(corners[f].size());
    }
  }
  for (int pass = set.skipfar() ? 1 : 0; pass < 2; ++pass)
    for (int f = 1; f <= nfaces; ++f)
      if (passof(Vec3::from(gnfc[0][f - 1].normal), centre[f - 1]) == pass) plotoneface(f, target, pass);
}

void plotoneface(int face, int target, int) {
  const int nedge = std::clamp(bc.nedge, 0, MAXEDGE), ncorner = std::clamp(bc.ncorner, 0, MAXCORNER);
  std::vector<FaceEdge> edges;
  for (int k = 1; k <= nedge; ++k) {
    if (bc.edgetab[2][k] != face && bc.edgetab[3][k] != face) continue;
    const int c1 = bc.edgetab[0][k], c2 = bc.edgetab[1][k];
    if (c1 < 1 || c1 > ncorner || c2 < 1 || c2 > ncorner) continue;
    edges.push_back({sceneaxes(corn[c1 - 1].xyz), sceneaxes(corn[c2 - 1].xyz)});
  }
  sortcorsolid(edges, face, target);
}

void sortcorsolid(const std::vector<FaceEdge>& edges, int face, int target) {
  const std::vector<Vec3> loop = faceloop(edges);
  bc.npolout = static_cast<int>(loop.size());
  if (loop.empty() || face < 1 || face > MAXFACE) return;
  const Vec3 k = loopwinding(loop);
  const Vec3 n = sceneaxes(gnfc[0][face - 1].normal);
  if (!finitepoint(n)) return;
  const bool forward = dot(k, n) > 0;
  switch (target) {
    case Target3d::opengl: glface(forward ? k : -k, forward ? loop : reversed(loop)); break;
    case Target3d::vrml: vrface(forward ? loop : reversed(loop)); break;
    case Target3d::povray: povface(loop, "xtlfacecol"); break;
    default: d3dface(forward ? -k : k, forward ? reversed(loop) : loop); break;
  }
}

void solidunit(int target) {
  scenetrace("solidunit", target);
  if (target == Target3d::povray) scout("\n//unit-cell faces\n");
  const int lattice = celllattice();
  // The corners as the cell is drawn (its centring and displacement included).
  Vec3 corner[8];
  for (int c = 0; c < 8; ++c) {
    celcor(drawncorner[c], lattice, 0);
    corner[c] = Vec3::from(bc.tvec1);
  }
  Vec3 middle;
  for (const Vec3& c : corner) middle += c / 8.0;
  // Normals, centres and windings of the faces as drawn: the primitive cell of a centring may
  // be left-handed, which turns the table's order over.
  struct Face {
    Vec3 normal, centre;
    std::vector<Vec3> q;      // table order, scene axes
    std::vector<Vec3> outward;  // counter-clockwise seen from outside
  };
  std::array<Face, 6> faces;
  for (int f = 0; f < 6; ++f) {
    Face& face = faces[f];
    Vec3 q[4];
    for (int i = 0; i < 4; ++i) q[i] = corner[cellface[f][i]];
    face.centre = (q[0] + q[1] + q[2] + q[3]) / 4.0;
    const Vec3 winding = cross(q[1] - q[0], q[2] - q[1]);
    Vec3 n = normalized(winding);
    if (dot(n, face.centre - middle) < 0) n = -n;
    face.normal = n;
    for (const Vec3& p : q) face.q.push_back(sceneaxes(p));
    face.outward = dot(winding, n) > 0 ? face.q : reversed(face.q);
  }
  const unsigned colour = wxgen.bwscreen && raster() ? rgb2cref(255, 255, 255) : bc.ucfacecol;
  const FaceSet set(target, bc.ucopac, colour);
  for (int pass = set.skipfar() ? 1 : 0; pass < 2; ++pass)
    for (const Face& face : faces) {
      if (passof(face.normal, face.centre) != pass) continue;
      const Vec3 normal = sceneaxes(face.normal);
      // Far faces turned toward the viewer, so that the inside of the cell shows.
      const std::vector<Vec3> inward = reversed(face.outward);
      switch (target) {
        case Target3d::opengl:
          if (pass == 0) {
            glface(-normal, inward);
          } else {
            glface(normal, face.outward);
          }
          break;
        case Target3d::vrml: vrface(face.q, "0,1,2,3"); break;
        case Target3d::povray: povface(face.q, "ucfacecol"); break;
        default:
          if (pass == 0) {
            d3dface(-normal, face.outward);
          } else {
            d3dface(normal, inward);
          }
          break;
      }
    }
}
