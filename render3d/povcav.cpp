// The POV-Ray cavity scene: header, declarations, the cell box, its edges and the spheres
// subtracted from it.
#include "render3d/povcav.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "calc/cavfields.h"
#include "calc/cavity.h"
#include "calc/genatoms.h"
#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/busycursor.h"
#include "core/colour.h"
#include "core/geom.h"
#include "core/progress.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"

namespace {

// Spheres within this much of the rejection distance are written: the distance of a centre
// "exactly" at the limit carries the rounding of its coordinates.
constexpr double ROUNDING = 1e-9;

double unit(unsigned colour, int k) { return cref2rgb(colour, k) / 255.0; }
unsigned pick(unsigned colour, int pattern) {
  return wxgen.bwout ? bc.greycref[std::clamp(pattern, 0, 15)] : colour;
}
bool finite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool written(int n) { return n > 0; }

Vec3 cellvector(int k) { return Vec3::from(bc.xtocart[k]); }

// A view point (depth, horizontal, vertical) in the file's frame: x horizontal, y vertical,
// z away from the viewer, centred on wxgen.wvec0.
Vec3 povframe(const Vec3& p) { return {p.y - wxgen.wvec0[1], p.z - wxgen.wvec0[2], -(p.x - wxgen.wvec0[0])}; }

// Holds wxgen.lstfile on the file and the busy cursor on while it is written.
class CavRun {
 public:
  explicit CavRun(AtomicFile& file) : previous_(wxgen.lstfile) {
    wxgen.lstfile = file.fp();
    setwatch(1);
    wxgen.gldim = 0;
  }
  ~CavRun() {
    wxgen.lstfile = previous_;
    setwatch(0);
  }
  CavRun(const CavRun&) = delete;
  CavRun& operator=(const CavRun&) = delete;

 private:
  std::FILE* previous_;
};

// ---- the six faces of the block of cells, for the sphere test

struct CellFace {
  Vec3 normal;  // outward, unit length
  double distance;
};
using CellFaces = std::array<CellFace, 6>;

// Faces (-1 0 0), (1 0 0), (0 -1 0), (0 1 0), (0 0 -1), (0 0 1): the first of each pair
// through the cell origin, the second cav.ncells cells out. A face's normal is that of the
// plane of the other two cell vectors, so that the faces are those of the cell box.
CellFaces setcellfaces() {
  CellFaces faces{};
  for (int k = 0; k < 3; ++k) {
    const Vec3 a = cellvector(k), b = cellvector((k + 1) % 3), c = cellvector((k + 2) % 3);
    Vec3 n = cross(b, c);
    if (dot(n, a) < 0) n = -n;
    const double length = norm(n);
    if (length > 0) n = n / length;
    faces[2 * k] = {-n, 0.0};
    faces[2 * k + 1] = {n, cav.ncells[k] * dot(n, a)};
  }
  return faces;
}

// False when the sphere of radius r at p lies beyond a face by more than r - tolerance.
bool incell(const CellFaces& faces, const Vec3& p, double r) {
  for (const CellFace& f : faces)
    if (dot(f.normal, p) - f.distance > r - wxgen.tol + ROUNDING) return false;
  return true;
}

// ---- unit-cell atoms of the scene's own

struct CellAtom {
  Vec3 xyz;  // Cartesian, view frame
  int inatno;
};

// The unit-cell atoms as the calculation makes them, into a list of the scene's own: the
// structure's uc array and its counts are set aside meanwhile and come back untouched.
std::vector<CellAtom> unitcellatoms() {
  std::vector<CellAtom> atoms;
  _uc* const keptuc = uc;
  double(*const keptaux)[3] = bc.ucaux;
  const int keptcount = bc.nucatoms, keptcap = bc.nucmax;
  uc = nullptr;
  bc.ucaux = nullptr;
  bc.nucatoms = bc.nucmax = 0;
  if (cavitysymmetry()) {
    ucarray();
    calcunitcell();
    const Mat33 rows = Mat33::from(bc.xtocart);
    for (int a = 0; uc && a < bc.nucatoms; ++a)
      atoms.push_back({transpose(rows) * Vec3::from(uc[a].xyz), uc[a].inatno});
  }
  freeuc();
  uc = keptuc;
  bc.ucaux = keptaux;
  bc.nucatoms = keptcount;
  bc.nucmax = keptcap;
  return atoms;
}

// ---- the parts of the file

bool header() {
  if (!scenetext(scenestamp("//POV-Ray file by ")) || !scenetext("\n")) return false;
  sceneextent();
  if (!written(scout("background { color rgb <%f, %f, %f> }\n\n", unit(wxgen.backcolor, 0), unit(wxgen.backcolor, 1),
                     unit(wxgen.backcolor, 2))))
    return false;
  // A drawing of no size still gets a camera that sees something.
  const double dmax = std::isfinite(wxgen.dmax) && wxgen.dmax > 0 ? wxgen.dmax : 1.0;
  const double angle = sceneangle(2.7, dmax) / wxgen.degrad;
  if (!written(scout("camera { \n"))) return false;
  if (!wxgen.perspon && !written(scout("  orthographic\n"))) return false;
  if (!written(scout("  location <0.0, 0.0, %f> \n  direction <0.0, 0.0, 1> \n", -scenedistance()))) return false;
  const bool frame = wxgen.perspon ? written(scout("  up  <0.0, 1.0, 0.0> \n  right <4/3, 0.0, 0.0> \n"))
                                   : written(scout("  up  <0.0, %f, 0.0> \n  right <%f, 0.0, 0.0> \n", dmax,
                                                   1.33333 * dmax));
  if (!frame || !written(scout("  angle %f \n  look_at <0, 0, 0> \n} \n\n", angle))) return false;
  if (!povlights() || !written(scout("//***start of declarations\n\n"))) return false;
  if (!povmaterial("PolyMaterial", materp) || !povmaterial("LineMaterial", materl)) return false;
  const unsigned uccol = pick(bc.uccol, bc.ucpattern);
  const bool raster = wxgen.outdevice == 0 || wxgen.outdevice == 1;
  const unsigned ucface = wxgen.bwscreen && raster ? static_cast<unsigned>(rgb2cref(255, 255, 255)) : bc.ucfacecol;
  return written(scout("\n//unit-cell edges, faces\n")) &&
         written(scout("#declare ucedgecol = color rgb <%f, %f, %f>;\n", unit(uccol, 0), unit(uccol, 1), unit(uccol, 2))) &&
         written(scout("#declare ucelrad = %f;\n", bc.uc3drad)) &&
         written(scout("#declare ucfacecol = color rgbt <%f, %f, %f, %f>;\n", unit(ucface, 0), unit(ucface, 1),
                       unit(ucface, 2), 1 - bc.ucopac)) &&
         written(scout("\n//cavity colors\n")) &&
         written(scout("#declare cavfacecol = color rgb <%f, %f, %f>;\n", unit(cav.outcolor, 0), unit(cav.outcolor, 1),
                       unit(cav.outcolor, 2))) &&
         written(scout("#declare cavendcol = color rgbt <%f, %f, %f, 0.0>;\n", unit(cav.facecolor, 0),
                       unit(cav.facecolor, 1), unit(cav.facecolor, 2))) &&
         written(scout("\n//***end of basic declarations\n\n"));
}

// The box is the unit cube under the matrix of the cell vectors, centred like every point.
void cellbox() {
  scout("#declare CELLBOX =\nobject {\nbox { <0,0,0>, < 1.0,1.0,1.0>\n  material {PolyMaterial}\n"
        "  pigment {cavendcol}\n}\n");
  const char* rows[3] = {"matrix <%f, %f, %f,\n", "%f, %f, %f,\n", "%f, %f, %f,\n"};
  for (int k = 0; k < 3; ++k) {
    const Vec3 a = cellvector(k);
    scout(rows[k], a.y, a.z, -a.x);
  }
  scout("%f, %f, %f> \n}\n", -wxgen.wvec0[1], -wxgen.wvec0[2], wxgen.wvec0[0]);
}

// Corner `corner` of the unit cube (bit 0 along a, 1 along b, 2 along c) under the cell
// vectors: the corner of the box, in the view frame.
Vec3 boxcorner(int corner) {
  Vec3 p;
  for (int k = 0; k < 3; ++k)
    if (corner >> k & 1) p += cellvector(k);
  return p;
}

// The edges and corners of the cell box itself, so that they lie on the box.
void povcavunitcell() {
  scout("// Unit cell\n");
  const unsigned colour = pick(bc.uccol, bc.ucpattern);
  wxgen.curcolor = colour;
  for (int corner = 0; corner < 8; ++corner)
    for (int k = 0; k < 3; ++k) {
      if (corner >> k & 1) continue;
      const Vec3 a = boxcorner(corner), b = boxcorner(corner | 1 << k);
      povcylinder(colour, "LineMaterial", a.y, a.z, -a.x, b.y, b.z, -b.x, bc.uc3drad, 0, "ucedgecol", "ucelrad");
    }
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p = boxcorner(corner);
    povsphere(colour, "LineMaterial", bc.uc3drad, p.y, p.z, -p.x, "ucedgecol", "ucelrad");
  }
}

// The spheres around the atom images of the block and of the cells next to it that reach
// into the block. 1 when the list is complete (or a write failed), 0 when it was cancelled.
int povcavatoms() {
  const std::vector<CellAtom> atoms = unitcellatoms();
  Progress& bar = progress();
  bar.start("POV-Ray Cavities Calculation", "POV-Ray Cavities Calculation", static_cast<int>(atoms.size()) + 1);
  bar.update(0, "Calculating...");
  setwatch(1);
  const CellFaces faces = setcellfaces();
  const Vec3 a = cellvector(0), b = cellvector(1), c = cellvector(2);
  const int* n = cav.ncells;
  int result = 1;
  bool failed = false;
  for (std::size_t at = 0; at < atoms.size() && !failed; ++at) {
    const double r = inputradius(atoms[at].inatno) + cav.radius;
    if (!bar.update(static_cast<int>(at) + 1)) {
      result = 0;
      break;
    }
    for (int na = -1; na <= n[0] && !failed; ++na)
      for (int nb = -1; nb <= n[1] && !failed; ++nb)
        for (int nc = -1; nc <= n[2] && !failed; ++nc) {
          const Vec3 p = atoms[at].xyz + na * a + nb * b + nc * c;
          const bool inside = na >= 0 && nb >= 0 && nc >= 0;
          if (!inside && !incell(faces, p, r)) continue;
          const Vec3 q = povframe(p);
          if (!finite(q) || !std::isfinite(r)) continue;
          failed = !written(scout("sphere { <%f, %f, %f> %f \n  material {PolyMaterial}\n  pigment {cavfacecol}\n}\n",
                                  q.x, q.y, q.z, r));
        }
  }
  setwatch(0);
  bar.finish();
  if (result == 0) msgbox("Cavities calculation aborted", "Message");
  return result;
}

bool cellshown() { return (bc.axcell == 2 || bc.axcell == 3) && bc.ucshow != 1; }

bool body() {
  cellbox();
  if (cellshown()) {
    scout("\n#declare UNITCELL =\nunion {\n");
    povcavunitcell();
    scout("}\n");
  }
  scout("\n#declare ONECELL =\ndifference {\nobject {CELLBOX}\n");
  povcavatoms();
  scout("}\n");
  if (!written(scout("\n//***This does the actual drawing\n//***union binds entire structure together\n"
                     "//***rotate, translate, scale at end of file apply to all of it\n\n"
                     "//***ONECELL may be duplicated to make more unit cells\n"
                     "//***these cells should be translated by unit-cell translations,\n"
                     "//***which are matrix rows in the CELLBOX definition above\n\nunion {\n\n")))
    return false;
  if (cellshown()) scout("object {UNITCELL\n  translate <0.0 0.0 0.0>\n}\n");
  scout("object {ONECELL\n  translate <0.0 0.0 0.0>\n}\n");
  return written(scout("\n//Remove double-slashes on following lines to operate on entire structure\n"
                       "//rotate <0.0 0.0 0.0>\n//translate <0.0 0.0 0.0>\n//scale 1.0\n}\n"));
}

}  // namespace

SceneWrite writepovraycav(const std::string& path) {
  AtomicFile file(path);
  if (!file.open()) return SceneWrite::openfailed;
  {
    CavRun run(file);
    // Cell counts and offsets read from a file are used as the drawing uses them.
    cavitylimits();
    if (header()) body();
  }
  return scenefinish(file);
}
