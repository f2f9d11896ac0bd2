// Atoms, bonds and polyhedra of the scene files.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/polyhedra.h"
#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/itemstyle.h"
#include "render3d/glprims.h"
#include "render3d/polyhedra3d.h"
#include "render3d/scenefile.h"
#include "render3d/targets.h"

namespace {

// Walks the generated atoms and then the bonds, and turns them into VRML or POV-Ray primitives
// according to the target number. vrdrawat drives it: a polyhedron centre goes to polyhedron,
// other plotted atoms go to atom, and the bonds go to bond. Coordinates pass through point, which
// puts them in the target's axis order, and colours mostly pass through use, which leaves them in
// the shared records. The two formats need different care: a VRML material must be written before
// the shape it colours, while a POV-Ray object names its own pigment and radius.
bool vrmltarget(int target) { return target == Target3d::vrml; }

// The point of generated atom i as the primitives of the target take it.
Vec3 point(int i, int target) {
  // Model x is the depth, so atom (1, 2, 3) becomes (2, 3, 1) for VRML and (2, 3, -1) for POV-Ray,
  // whose depth axis runs the other way. The centring in the primitives relies on this order and
  // sign.
  const double x = xyzgen(i, 0), y = xyzgen(i, 1), z = xyzgen(i, 2);
  return vrmltarget(target) ? Vec3{y, z, x} : Vec3{y, z, -x};
}

// The clamp keeps the table index within 0 to 15 whatever pattern number a record holds.
unsigned grey(int pattern) { return bc.greycref[std::clamp(pattern, 0, 15)]; }
unsigned pick(int bw, unsigned colour, int pattern) { return bw ? grey(pattern) : colour; }
// Null when the table is absent or the index is outside the input atoms; the colour helpers then
// give 0 and the radius lookups 0.
const _inat* inputatom(int ia) { return inat && ia >= 0 && ia < bc.natom ? &inat[ia] : nullptr; }
unsigned atomfill(int ia, int bw) {
  const _inat* a = inputatom(ia);
  return a ? pick(bw, a->fillcol, a->fillpat) : 0;
}
unsigned atomrim(int ia, int bw) {
  const _inat* a = inputatom(ia);
  return a ? pick(bw, a->rimcol, a->rimpat) : 0;
}
// inatno counts from 1 and the result from 0. Nothing is checked here, so g must be a valid
// generated atom, and the result still needs inputatom before it is used as an index.
int inputof(int g) { return gnatom[g].inatno - 1; }

// The colour of the next colour act: remembered, and dimmed when the item is.
unsigned use(unsigned colour) {
  // The VRML material primitives clear gldim once they have written one material, so dimming lasts
  // for a single material and use has to run again before the next one.
  wxgen.curcolor = colour;
  if (bc.dimresult) wxgen.gldim = 1;
  return colour;
}

const char* linematerial() { return poly3dnew.material == 1 ? "BondMaterial" : "LineMaterial"; }

std::string numbered(const char* kind, int n) { return std::string(kind) + "_" + std::to_string(n); }

void atom(int i, int target) {
  const int code = gnatom[i].plotcode;
  if (vectorend(i + 1) || secondaryomitted(i + 1) || !sphereatom(i + 1)) return;
  // The sign of the radius is dropped, so a negative value draws a sphere of the same size.
  const double r = std::fabs(atradius(i + 1));
  const int ia = inputof(i);
  const unsigned colour = use(atomfill(ia, wxgen.bwout));
  const Vec3 p = point(i, target);
  if (vrmltarget(target)) {
    vrcolmat(colour, &matera);
    vrsphere(i, r, p.x, p.y, p.z);
  } else {
    // Ligand spheres with ligandsph 2 share one declared radius, so a single name sizes them all;
    // other atoms refer to the radius name of their own input atom.
    const std::string radius =
        code == PlotCode::ligand && bc.ligandsph == 2 ? std::string("polysphere") : povatomname("atomrad", ia);
    povatom(i, r, p.x, p.y, p.z, povatomname("atomfil", ia), radius);
  }
  if (!vrmltarget(target) || !(bc.hasvib && bc.vibsecond == 1 && i >= bc.mdnatom)) return;
  // A contrasting triangle in front of a secondary atom of a vibration.
  const unsigned mark = use(colour == bc.blackcref ? bc.whitecref : bc.blackcref);
  vrcoline(mark);
  const double s = 0.8 * r;
  // The triangle lies at depth p.z + r, level with the sphere's nearest point, so the sphere does
  // not hide it. For r = 1 the corners are (0, 0.8), (-0.8, -0.4) and (0.8, -0.4) from the centre,
  // all inside the outline.
  const Vec3 c[3] = {{p.x, p.y + s, p.z + r}, {p.x - s, p.y - s / 2, p.z + r}, {p.x + s, p.y - s / 2, p.z + r}};
  for (int k = 0; k < 3; ++k) vrline(c[k].x, c[k].y, c[k].z, c[(k + 1) % 3].x, c[(k + 1) % 3].y, c[(k + 1) % 3].z);
}

void polyhedron(int i, int p, int target) {
  const bool vr = vrmltarget(target);
  int n = 0, q = 0;
  // Selector 1 gives the number of edges, 3 the input polyhedron counted from 1, and 4 and 5 the
  // two end atoms of edge e. A number q outside the input table leaves in null, and face and edge
  // colour fall back to 0.
  pacpol(p, 1, 0, n);
  pacpol(p, 3, 0, q);
  const _inpo* in = inpo && q >= 1 && q <= bc.npoly ? &inpo[q - 1] : nullptr;
  const int ic = inputof(i);
  const unsigned face = in ? pick(wxgen.bwout, in->fillcol, in->fillpat) : 0;
  const unsigned central = atomfill(ic, wxgen.bwout);
  const bool edgefill = poly3dnew.edgecolsrc == 1;
  // With edgecolsrc 1 the edges take the face colour. The pigment name edgepig makes the same
  // choice, so both formats agree; change the two together.
  const unsigned edge = in ? (edgefill ? face : pick(wxgen.bwout, in->rimcol, in->rimpat)) : 0;
  const std::string centralpig = povatomname("atomfil", ic);
  const std::string edgepig = numbered(edgefill ? "polyfil" : "polyrim", q);
  const char* material = linematerial();
  if (!vr) scout("// Polyhedron - central atom no. %d, input %d\n", i + 1, q);
  const Vec3 c = point(i, target);

  // Distinct end atoms of the edges. A corner is shared by several edges, so without the search it
  // would get several spheres and bonds: a tetrahedron has 6 edges and 12 ends, but 4 corners.
  std::vector<int> corners;
  if (poly3dnew.edges != 0 || poly3dnew.bonds != 0) {
    for (int e = 1; e <= n; ++e) {
      int u = 0, v = 0;
      pacpol(p, 4, e, u);
      pacpol(p, 5, e, v);
      // Atom numbers count from 1 here. An edge with an end outside the generated atoms is dropped
      // before point reads its coordinates.
      if (u < 1 || u > bc.ngnatom || v < 1 || v > bc.ngnatom) continue;
      if (poly3dnew.edges == 2 || poly3dnew.bonds != 0)
        for (int a : {u, v})
          if (std::find(corners.begin(), corners.end(), a) == corners.end()) corners.push_back(a);
      // With edges 0 the loop still runs when bonds are wanted, because it is what collects the
      // corners.
      if (poly3dnew.edges == 0) continue;
      const Vec3 pu = point(u - 1, target), pv = point(v - 1, target);
      use(edge);
      if (!vr) {
        povcylinder(edge, material, pu.x, pu.y, pu.z, pv.x, pv.y, pv.z, poly3dnew.edgeradius, 0, edgepig, "polyerad");
      } else if (poly3dnew.edges == 2) {
        vrcolmat(edge, &materl);
        vrcylind(pu.x, pu.y, pu.z, pv.x, pv.y, pv.z, poly3dnew.edgeradius, norm(pu - pv), 0);
      } else {
        vrcoline(edge);
        vrline(pu.x, pu.y, pu.z, pv.x, pv.y, pv.z);
      }
    }
  }
  if (poly3dnew.edges == 2 || poly3dnew.bonds != 0) {
    for (int a : corners) {
      const Vec3 l = point(a - 1, target);
      if (poly3dnew.bonds != 0) {
        if (!vr) {
          use(central);
          povcylinder(central, material, c.x, c.y, c.z, l.x, l.y, l.z, poly3dnew.bondradius, 0, centralpig, "polybrad");
        } else if (poly3dnew.bonds == 2) {
          vrcolmat(use(central), &materb);
          vrcylind(c.x, c.y, c.z, l.x, l.y, l.z, poly3dnew.bondradius, norm(c - l), 0);
        } else {
          vrcoline(central);
          vrline(c.x, c.y, c.z, l.x, l.y, l.z);
        }
      }
      // Spheres round off the joints of cylinders. When neither edges nor bonds are 2 there is no
      // joint to cover.
      if (poly3dnew.edges != 2 && poly3dnew.bonds != 2) continue;
      // The sphere takes the size and colour of the thicker cylinder that ends here: with both at
      // 2, a bond radius of 0.10 and an edge radius of 0.05 give a sphere of 0.10 in the central
      // atom's colour. Equal radii go to the edge.
      const bool bondsize =
          poly3dnew.bonds == 2 && (poly3dnew.edges != 2 || poly3dnew.bondradius > poly3dnew.edgeradius);
      const double r = bondsize ? poly3dnew.bondradius : poly3dnew.edgeradius;
      const unsigned colour = bondsize ? central : edge;
      if (vr) {
        vrcolmat(colour, &materb);
        vrsphere(-1, r, l.x, l.y, l.z);
      } else {
        povsphere(colour, material, r, l.x, l.y, l.z, bondsize ? centralpig : edgepig,
                  bondsize ? "polybrad" : "polyerad");
      }
    }
  }
  // faces 0 draws faces without the central atom, 1 the central atom without faces, and 2 both
  // with translucent faces. The atom is written before facetransl is set, so it stays opaque.
  if (poly3dnew.faces != 0) {
    const _inat* a = inputatom(ic);
    const double r = a ? a->radius : 0.0;
    wxgen.curcolor = central;
    if (bc.dimresult) wxgen.gldim = 1;
    if (vr) {
      vrcolmat(central, &matera);
      vrsphere(i, r, c.x, c.y, c.z);
    } else {
      povatom(i, r, c.x, c.y, c.z, centralpig, povatomname("atomrad", ic));
    }
  }
  if (poly3dnew.faces != 1) {
    wxgen.glalpha = bc.polopacity;
    bc.facetransl = poly3dnew.faces == 2 ? 1 : 0;
    use(face);
    if (vr) vrcolmat(face, &materp);
    poly3d(p, n, i, target, 0);
    // vrcolmat adds a transparency to its material while this flag is set, so leaving it on would
    // make later atoms and bonds translucent.
    bc.facetransl = 0;
  }
}

void bond(int b, int target) {
  const bool vr = vrmltarget(target);
  const _gnbond& g = gnbond[b];
  if (g.length < 0 && !bc.ellstate) return;
  const int a1 = g.at1 - 1, a2 = g.at2 - 1;
  if (!bondend(g.at1) || !bondend(g.at2)) return;
  // The slot after the last input bond holds the style of the atom vectors.
  if (!inbo || g.spec < 1 || g.spec > std::min(bc.nbond + 1, std::max(bc.nbondmax, 0))) return;
  const _inbo& spec = inbo[g.spec - 1];
  bc.curinbo = g.spec - 1;
  if (!vr) scout("// Bond - input %d, atom1 %d, atom2 %d\n", g.spec, a1, a2);
  bonddim(a1, a2);
  if (bc.dimresult == 2) return;
  const bool slot = g.spec == bc.nbond + 1;
  int v = 0;
  // The generated vectors are the last ngenvec bonds: with ngnbond 50 and ngenvec 4 they start at
  // index 46. Of these, one ending on a sphere atom gets an arrow head (2), another vector end a
  // closed cylinder (1).
  if (bc.vecstyle && b >= bc.ngnbond - bc.ngenvec && vectorend(a2 + 1))
    v = gnatom[a2].plotcode == PlotCode::sphere ? 2 : 1;
  const double r = spec.radius < 0.001 ? 0.08 : spec.radius;
  const int i1 = inputof(a1), i2 = inputof(a2);
  // An end whose input index equals natom is one past the last input atom and has no colour, so
  // the other end supplies it.
  const int ia = i2 == bc.natom ? i1 : i2;
  Vec3 p1 = point(a1, target), p2 = point(a2, target);
  double len = slot ? norm(p2 - p1) : g.length;
  const bool twocolour = bc.bocolmode > 0 && !slot;

  if (vr && spec.radius == 0 && slot) {
    const unsigned colour = use(vect.colsrc ? atomrim(ia, wxgen.bwscreen)
                                            : (bc.linebondcol ? pick(wxgen.bwscreen, spec.rimcol, spec.rimpat)
                                                              : pick(wxgen.bwscreen, spec.fillcol, spec.fillpat)));
    vrcoline(colour);
    vrline(p2.x, p2.y, p2.z, p1.x, p1.y, p1.z);
    return;
  }
  const unsigned colour =
      use(slot && vect.colsrc ? atomfill(ia, wxgen.bwscreen) : pick(wxgen.bwscreen, spec.fillcol, spec.fillpat));
  const std::string pigment = numbered("bondfil", g.spec), radius = numbered("bondrad", g.spec);
  const char* material = linematerial();
  if (vr) {
    // r already has its fallback of 0.08, so the stored radius decides: exactly 0 makes a VRML
    // line, anything else a cylinder.
    const int solid = spec.radius != 0 ? 1 : 0;
    if (solid) {
      vrcolmat(colour, &materb);
    } else {
      vrcoline(colour);
    }
    if (spec.dashed) {
      if (twocolour) {
        halfdashvrml(i1, i2, p2.x, p2.y, p2.z, p1.x, p1.y, p1.z, solid, r, len);
      } else {
        linedashvrml(p2.x, p2.y, p2.z, p1.x, p1.y, p1.z, solid, r, len);
      }
    } else if (twocolour && solid) {
      vrhalfcylind(i1, i2, p2.x, p2.y, p2.z, p1.x, p1.y, p1.z, r, len, v);
    } else if (twocolour) {
      // The fraction is measured from p2, which is why the radius of i2 comes first. With f = 0.4
      // the colour changes 40% of the way from p2 to p1.
      const double f = bondsplit(g.length, inputatom(i2) ? inat[i2].radius : 0, inputatom(i1) ? inat[i1].radius : 0);
      const Vec3 s = p2 + f * (p1 - p2);
      vrcoline(use(atomfill(i2, wxgen.bwout)));
      vrline(p2.x, p2.y, p2.z, s.x, s.y, s.z);
      vrcoline(use(atomfill(i1, wxgen.bwout)));
      vrline(s.x, s.y, s.z, p1.x, p1.y, p1.z);
    } else if (solid) {
      vrcylind(p2.x, p2.y, p2.z, p1.x, p1.y, p1.z, r, len, v);
    } else {
      vrline(p2.x, p2.y, p2.z, p1.x, p1.y, p1.z);
    }
  } else {
    // With ortnline above 0 povatom cuts an octant out of the ellipsoid, and a bond running to the
    // centre would show in the opening. The ends are therefore drawn back by ellscal times axmin.
    if (bc.ellstate && bc.ortnline > 0 && (bc.ligandsph == 0 || bc.ngnpoly == 0) && elip) {
      const Vec3 d = p2 - p1;
      const double l = norm(d);
      const auto cut = [&](int a, int in) {
        if (gnatom[a].plotcode != PlotCode::sphere || !inputatom(in)) return 0.0;
        // A bond to a sphere of a given or the default radius runs to its centre.
        const ThermalShape shape = thermalshape(elip[in]);
        const bool whole = shape == ThermalShape::givensphere || shape == ThermalShape::defaultsphere;
        return whole ? 0.0 : bc.ellscal * elip[in].axmin;
      };
      if (l > 0) {
        const double s1 = cut(a1, i1), s2 = cut(a2, i2);
        // d and l keep their values from before the move, so shifting p1 does not alter the step
        // for p2. For l = 2 and cuts of 0.3 and 0.2 the bond keeps 1.5.
        p1 += (s1 / l) * d;
        p2 -= (s2 / l) * d;
        len -= s1 + s2;
      }
    }
    if (spec.dashed) {
      if (twocolour) {
        halfdashpov(i1, i2, colour, material, p2.x, p2.y, p2.z, p1.x, p1.y, p1.z, 1, r, len, pigment, radius);
      } else {
        linedashpov(colour, material, p2.x, p2.y, p2.z, p1.x, p1.y, p1.z, 1, r, len, pigment, radius);
      }
    } else if (twocolour) {
      povhalfcylinder(g.length, i1, i2, colour, material, p2.x, p2.y, p2.z, p1.x, p1.y, p1.z, r, v, pigment, radius);
    } else {
      povcylinder(colour, material, p2.x, p2.y, p2.z, p1.x, p1.y, p1.z, r, v, pigment, radius);
    }
  }
  const auto close = [&](int a, int in, const Vec3& p) {
    if (vr) {
      // A two-coloured bond ends in its atoms' colours, so the ball needs a material of its own;
      // otherwise it takes the bond's, which was the last one written.
      if (twocolour) vrcolmat(use(atomfill(in, wxgen.bwout)), &materb);
      vrsphere(-1, r, p.x, p.y, p.z);
    } else {
      povsphere(colour, material, r, p.x, p.y, p.z, twocolour ? povatomname("atomfil", in) : pigment, radius);
    }
    (void)a;
  };
  // A closed or arrow end at p2 (v not 0) needs no ball; p1 has no such mode.
  if (bare(a2 + 1) && v == 0) close(a2, i2, p2);
  if (bare(a1 + 1)) close(a1, i1, p1);
}

}  // namespace

void vrdrawat(int target) {
  if (!gnatom || bc.ngnatom <= 0) return;
  for (int i = 0; i < bc.ngnatom; ++i) {
    if (pdbhidden(i + 1)) continue;
    atomdim(i);
    // A centre atom is drawn as part of its polyhedron, and one without a polyhedron draws
    // nothing: the continue keeps it away from atom in both cases.
    if (gnatom[i].plotcode == PlotCode::centre) {
      const int p = polyofcentre(i + 1);
      if (p > 0) polyhedron(i, p, target);
      continue;
    }
    if (gnatom[i].plotcode > 0) atom(i, target);
  }
  // The first npolycnt bonds are passed over, and the lower limit of 0 keeps a negative count from
  // indexing before the table.
  if (gnbond)
    for (int b = std::max(bc.npolycnt, 0); b < bc.ngnbond; ++b) bond(b, target);
}
