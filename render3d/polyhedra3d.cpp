// Coordination polyhedra in 3-D.
#include "render3d/polyhedra3d.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render2d/itemstyle.h"
#include "render3d/atoms3d.h"
#include "render3d/ellipsoids3d.h"
#include "render3d/glmaterial.h"
#include "render3d/glprims.h"
#include "render3d/labels3d.h"
#include "render3d/scenefile.h"
#include "render3d/targets.h"

namespace {

// One packed record read once: its edges as (corner A, corner B, face 1, face 2), from 1.
struct PolyRecord {
  // Specification number from 1, an index into inpo once 1 is taken off; 0 until the record is
  // read.
  int spec = 0;
  std::vector<std::array<int, 4>> edges;
};

// Unpacks record p through pacpol: field 3 is the specification, and fields 4 to 7 of edge e,
// counted from 1, are its two corners and two faces.
PolyRecord readrecord(int p, int nedges) {
  PolyRecord r;
  pacpol(p, 3, 0, r.spec);
  // A record cannot hold more edge groups than the list has room for.
  const int n = std::clamp(nedges, 0, std::max(bc.gnpolymax, 0) / 4);
  r.edges.reserve(n);
  for (int e = 1; e <= n; ++e) {
    std::array<int, 4> v{};
    for (int k = 0; k < 4; ++k) pacpol(p, 4 + k, e, v[k]);
    r.edges.push_back(v);
  }
  return r;
}

// Takes atom numbers from 1, as records hold them; callers take 1 off before indexing.
bool atomok(int a) { return a >= 1 && a <= bc.ngnatom; }

unsigned grey(int pattern) { return bc.greycref[std::clamp(pattern, 0, 15)]; }
// In black-and-white output the grey of the item's pattern replaces its colour.
unsigned pick(unsigned colour, int pattern) { return wxgen.bwout ? grey(pattern) : colour; }

// g counts from 0 and must already be in range. The result is null when the generated atom has no
// valid input atom, so callers test it.
const _inat* inputatom(int g) {
  const int ia = gnatom[g].inatno - 1;
  return inat && ia >= 0 && ia < bc.natom ? &inat[ia] : nullptr;
}

// The colours of a polyhedron of input polyhedron `spec` and central atom `centre` (from 0).
struct PolyColours {
  unsigned fill = 0, edge = 0, central = 0;
};

// An invalid specification leaves fill and edge at 0, and a centre without an input atom leaves
// central at 0.
PolyColours colours(int spec, int centre) {
  PolyColours c;
  if (inpo && spec >= 1 && spec <= bc.npoly) {
    const _inpo& q = inpo[spec - 1];
    c.fill = pick(q.fillcol, q.fillpat);
    c.edge = poly3dnew.edgecolsrc == 1 ? c.fill : pick(q.rimcol, q.rimpat);
  }
  if (const _inat* a = inputatom(centre)) c.central = pick(a->fillcol, a->fillpat);
  return c;
}

// The colour of the next colour act, dimmed as the polyhedron's centre is.
unsigned use(unsigned colour) {
  // gldim is set anew before each colour act. The unlit far faces in polydraw3d, which bypass
  // glcolmat, clear it themselves.
  wxgen.curcolor = colour;
  if (bc.dimresult) wxgen.gldim = 1;
  return colour;
}

const _mater* edgematerial() { return poly3dnew.material == 0 ? &materl : &materb; }

void segment(const Vec3& a, const Vec3& b) {
  if (!finitepoint(a) || !finitepoint(b)) return;
  glBegin(GL_LINES);
  glVertex3d(a.x, a.y, a.z);
  glVertex3d(b.x, b.y, b.z);
  glEnd();
}

// The distinct corners of a record in the order the edges first name them.
std::vector<int> cornerlist(const PolyRecord& r) {
  std::vector<int> corners;
  for (const auto& e : r.edges)
    for (int a : {e[0], e[1]})
      if (atomok(a) && std::find(corners.begin(), corners.end(), a) == corners.end()) corners.push_back(a);
  return corners;
}

// The magnetic sign test matches the one in atlabel, which then decides for the single atom what
// is written.
bool labelled() { return atmlet.show != 0 || (bc.magsym && bc.showvec == 0); }

// The central atom of a planar polyhedron with opaque faces.
void planarcentre(int centre, int target) {
  const _inat* a = inputatom(centre);
  if (!a) return;
  const unsigned colour = use(pick(a->fillcol, a->fillpat));
  const double r = a->radius;
  const Vec3 p = scenepoint(centre);
  const int ia = gnatom[centre].inatno - 1;
  switch (target) {
    case Target3d::opengl:
      glcolmat(colour, &matera);
      drawsphere(centre, r, p.x, p.y, p.z);
      break;
    case Target3d::vrml:
      vrcolmat(colour, &matera);
      vrsphere(centre, r, p.x, p.y, p.z);
      break;
    case Target3d::povray: povatom(centre, r, p.x, p.y, -p.z, povatomname("atomfil", ia), povatomname("atomrad", ia)); break;
    default:
      D3Dcolmat(colour, &matera);
      D3Dsphere(centre, r, p.x, p.y, p.z);
      break;
  }
}

}  // namespace

// Draws one polyhedron in OpenGL; centre counts from 1. Blending mixes with what is already in the
// frame, so the order matters: edges, the far faces, the central atom and its bonds, and last the
// near faces. The faces mode is 0 for opaque, 1 for none and 2 for translucent, and the centre is
// drawn here in modes 1 and 2.
void polydraw3d(int centre, double xoff, double yoff, double mxoff, double myoff) {
  scenetrace("polydraw3d", centre);
  if (!gnatom || !atomok(centre)) return;
  const int p = polyofcentre(centre);
  if (p <= 0) return;
  const int atom = centre - 1;
  int nedges = 0;
  pacpol(p, 1, 0, nedges);
  const PolyRecord r = readrecord(p, nedges);
  const PolyColours c = colours(r.spec, atom);
  const bool showcentre = poly3dnew.faces != 0;
  const bool translucent = poly3dnew.faces == 2;
  const double o = bc.polopacity;
  const bool ellipsoidbonds = bc.dispmode == ModelMode::ellipsoids && bc.ligandsph != 0;
  // Asked before the first use(), which reads bc.dimresult.
  atomdim(atom);
  glPolygonMode(GL_FRONT, GL_FILL);

  if (poly3dnew.edges != 0) {
    // In ellipsoid mode with bc.ligandsph set, ortbo3d draws the edges whatever their style;
    // otherwise style 2 is a cylinder and other non-zero styles are lines.
    for (const auto& e : r.edges) {
      if (!atomok(e[0]) || !atomok(e[1])) continue;
      const Vec3 a = scenepoint(e[0] - 1), b = scenepoint(e[1] - 1);
      use(c.edge);
      if (ellipsoidbonds) {
        glcolmat(c.edge, edgematerial());
        ortbo3d(e[1], e[0], 0);
      } else if (poly3dnew.edges == 2) {
        glcolmat(c.edge, edgematerial());
        line3d(a.x, a.y, a.z, b.x, b.y, b.z, poly3dnew.edgeradius, norm(a - b), EndCode::open);
      } else {
        glcoline(c.edge);
        segment(a, b);
      }
    }
    // Joints of the edge cylinders where the atom drawing puts no spheres.
    if (poly3dnew.edges == 2 && bc.ligandsph == 0)
      for (int k : cornerlist(r)) {
        // One sphere per distinct corner rounds off the open cylinder ends: a tetrahedron gets 4,
        // not two for each of its 6 edges.
        const Vec3 q = scenepoint(k - 1);
        glcolmat(use(c.edge), edgematerial());
        drawsphere(-1, poly3dnew.edgeradius, q.x, q.y, q.z);
      }
  }

  if (translucent) {
    // The far side first: front faces culled.
    glCullFace(GL_FRONT);
    glPolygonMode(GL_BACK, GL_FILL);
    // With itransp 0 the far faces are drawn unlit and unblended in a darkened colour; otherwise
    // they are blended at the polyhedron's opacity.
    if (itransp == 0) {
      glDisable(GL_LIGHTING);
    } else {
      wxgen.glalpha = o;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    use(c.fill);
    if (itransp == 1) {
      glcolmat(c.fill, &materp);
    } else {
      // Unlit, darker the more opaque the front is; dimmed toward the background like a material.
      double rgb[3];
      for (int k = 0; k < 3; ++k) {
        const double v = cref2rgb(c.fill, k), bg = cref2rgb(wxgen.backcolor, k);
        // Dimming mixes one part colour with seven of background, and 2040 is 8 x 255. With v =
        // 255, a black background and o = 0.7, the result is 0.3 undimmed and 0.125 x 0.3 = 0.0375
        // dimmed.
        rgb[k] = (wxgen.gldim ? (v + 7 * bg) / 2040 : v / 255) * (1 - o);
      }
      wxgen.gldim = 0;
      glColor3d(rgb[0], rgb[1], rgb[2]);
    }
    poly3d(p, nedges, atom, Target3d::opengl, 0);
    if (itransp == 0) {
      glEnable(GL_LIGHTING);
    } else {
      glDisable(GL_BLEND);
      // Alpha returns to 1 here so that the central atom and its bonds inside are drawn opaque.
      wxgen.glalpha = 1.0;
    }
    glPolygonMode(GL_FRONT, GL_FILL);
    glCullFace(GL_BACK);
  }

  if (showcentre) {
    const _inat* a = inputatom(atom);
    const Vec3 pc = scenepoint(atom);
    glcolmat(use(c.central), &matera);
    drawsphere(atom, a ? a->radius : 0.0, pc.x, pc.y, pc.z);
    // In the translucent mode the label is drawn again after the near faces; without faces this is
    // the one drawing.
    if (labelled()) atlabel(atom, r.spec, xoff, yoff, mxoff, myoff);
    if (poly3dnew.bonds != 0)
      for (int k : cornerlist(r)) {
        const Vec3 q = scenepoint(k - 1);
        use(c.central);
        if (ellipsoidbonds) {
          glcolmat(c.central, edgematerial());
          ortbo3d(centre, k, 0);
        } else if (poly3dnew.bonds == 2) {
          glcolmat(c.central, edgematerial());
          line3d(pc.x, pc.y, pc.z, q.x, q.y, q.z, poly3dnew.bondradius, norm(pc - q), EndCode::open);
          // Rounds the open end at the corner; the other end lies at the middle of the central
          // atom.
          drawsphere(-1, poly3dnew.bondradius, q.x, q.y, q.z);
        } else {
          glcoline(c.central);
          segment(pc, q);
        }
      }
  }

  if (translucent) {
    wxgen.glalpha = o;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  // Back faces are culled again by now, so this pass adds the near side over everything inside.
  if (poly3dnew.faces != 1) {
    glcolmat(use(c.fill), &materp);
    poly3d(p, nedges, atom, Target3d::opengl, 0);
  }
  if (translucent) {
    glDisable(GL_BLEND);
    wxgen.glalpha = 1.0;
    // Once more after the faces, so that the label reads in front of them.
    if (labelled()) atlabel(atom, r.spec, xoff, yoff, mxoff, myoff);
  }
}

// Sends each face of the record to the target once, gathering its edges from the whole list. The
// colour must be set beforehand except for POV-Ray, which gets a pigment name made from the
// specification. centre counts from 0.
void poly3d(int poly, int nedges, int centre, int target, int reverse) {
  scenetrace("poly3d", poly, target);
  if (!gnatom || centre < 0 || centre >= bc.ngnatom) return;
  const PolyRecord r = readrecord(poly, nedges);
  const std::string pigment = "polyfil_t_" + std::to_string(r.spec);
  std::vector<int> emitted;
  std::vector<FaceEdge> edges;
  for (const auto& e : r.edges) {
    bc.polnofill = 0;
    bc.polprop6 = e[2];
    bc.polprop7 = e[3];
    int faces[2] = {e[2], e[3]};
    int nfaces = 2;
    // An edge without a second face belongs to a planar polyhedron; bc.polnofill tells sortcor3d
    // to build a slab.
    if (e[3] == 0) {
      nfaces = 1;
      bc.polnofill = 1;
    }
    for (int f = 0; f < nfaces; ++f) {
      const int face = faces[f];
      // A triangular face is named by three edges: the first sends it, and the other two find it
      // in emitted.
      if (face < 1 || std::find(emitted.begin(), emitted.end(), face) != emitted.end()) continue;
      emitted.push_back(face);
      edges.clear();
      for (const auto& g : r.edges)
        if ((g[2] == face || g[3] == face) && atomok(g[0]) && atomok(g[1]))
          edges.push_back({scenepoint(g[0] - 1), scenepoint(g[1] - 1)});
      sortcor3d(edges, face, target, pigment, reverse);
      if (bc.polcentre && bc.polnofill == 1 && poly3dnew.faces == 0) planarcentre(centre, target);
    }
  }
}

void sortcor3d(const std::vector<FaceEdge>& edges, int face, int target, const std::string& pigment, int reverse) {
  const std::vector<Vec3> loop = faceloop(edges);
  bc.npolout = static_cast<int>(loop.size());
  if (loop.empty()) return;
  const Vec3 k = loopwinding(loop);
  const int m = static_cast<int>(loop.size());

  if (!bc.polnofill) {
    // A face without a plane of its own cannot be turned outward.
    if (!bc.polycor || face < 1 || face > bc.npolycor) return;
    const Vec3 n = sceneaxes(bc.polycor[face - 1].normal);
    if (!finitepoint(n)) return;
    // The loop may run either way round, so its winding vector is compared with the outward
    // normal: (0, 0, 2) against (0, 0, -1) gives -2, and the loop is reversed to run
    // counterclockwise seen from outside.
    const bool forward = dot(k, n) > 0;
    const std::vector<Vec3> outward = forward ? loop : reversed(loop);
    switch (target) {
      case Target3d::opengl: glface(n, outward); break;
      case Target3d::vrml: vrface(outward); break;
      case Target3d::povray: povface(loop, pigment); break;
      // Direct3D gets the opposite winding, clockwise from outside; a non-zero reverse flips it,
      // while the normal stays outward.
      default: d3dface(n, (forward != (reverse != 0)) ? reversed(loop) : loop); break;
    }
    return;
  }

  // A planar polyhedron: a slab of the polyhedron thickness, turned by its corners alone.
  const double th = bc.polthick;
  const Vec3 up = normalized(k);
  k.to(bc.tvec2);
  up.to(bc.tvec3);
  std::vector<Vec3> top(m), bottom(m);
  for (int i = 0; i < m; ++i) {
    // The thickness is applied on both sides of the loop, so bc.polthick = 0.05 gives a slab 0.1
    // thick.
    top[i] = loop[i] + th * up;
    bottom[i] = loop[i] - th * up;
  }
  struct Wall {
    Vec3 normal;
    std::vector<Vec3> q;
  };
  std::vector<Wall> walls;
  walls.reserve(m);
  for (int i = 0; i < m; ++i) {
    const Vec3& c0 = loop[i];
    // The modulus closes the ring: with four corners the last wall runs from corner 3 to corner 0.
    const Vec3& c1 = loop[(i + 1) % m];
    const Vec3 s = cross(up, c1 - c0);
    // The loop is counterclockwise about up, so s points inward and -s outward: up (0, 0, 1) with
    // an edge along (1, 0, 0) gives -s = (0, -1, 0). The four corners run counterclockwise seen
    // from that side. The normal is as long as the edge, not of unit length.
    walls.push_back({-s, {c0 - th * up, c1 - th * up, c1 + th * up, c0 + th * up}});
  }
  switch (target) {
    case Target3d::opengl:
      glface(up, top);
      // The bottom is seen from below, where the loop's own order would run clockwise.
      glface(-up, reversed(bottom));
      for (const Wall& w : walls) glface(w.normal, w.q);
      break;
    case Target3d::vrml:
      vrface(top);
      vrface(reversed(bottom));
      for (const Wall& w : walls) vrface(w.q, "0, 1, 2, 3");
      break;
    case Target3d::povray:
      povface(top, pigment);
      povface(bottom, pigment);
      for (const Wall& w : walls) povface(w.q, pigment);
      break;
    default:
      // Every winding is the reverse of the OpenGL case, with the same normals.
      d3dface(up, reversed(top));
      d3dface(-up, bottom);
      for (const Wall& w : walls) d3dface(w.normal, reversed(w.q));
      break;
  }
}
