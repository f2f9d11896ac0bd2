// The cavity surface: the level surface of the cavity grid at the particle radius, cut into
// triangles one grid cube at a time, closed with flat end polygons where it meets the faces
// of the block of cells, repeated over the cells drawn and handed to a three-dimensional
// output target. The pass also measures the porosity.
#pragma once

// What a target draws. At every call cav.vert holds the points (Cartesian, without the
// shift of the cell copy) and wxgen.wvec the shift of the current copy.
class CavityTarget {
 public:
  virtual ~CavityTarget() = default;
  // The material of what follows, from the current colour (wxgen.curcolor). Targets that
  // name their pigments themselves ignore it.
  virtual void material(unsigned colour) = 0;
  // Triangle cav.vert[i], [j], [k] plus the shift; bc.tvec2 holds its normal
  // (vert[k] - vert[i]) x (vert[j] - vert[i]). `visible`: the normal faces the viewer;
  // `inner`: it points out of the empty space, towards the atoms.
  virtual void face(int i, int j, int k, int visible, int inner) = 0;
  // End polygon cav.vert[0 .. cav.nvert - 1] plus the shift, with normal n; and the same
  // polygon shifted further by d, in reverse order, with normal -n.
  virtual void endface(double dx, double dy, double dz, double nx, double ny, double nz) = 0;
};

// The targets by number: 0 OpenGL, 1 VRML, 2 POV-Ray; 3 and any other number the fourth,
// which draws nothing until one is installed. nullptr gives a slot back its empty target.
// The program installs the three 3-D targets at its start (installcavitytargets).
void setcavitytarget(int target, CavityTarget* impl);
// The target drawn into for `target`.
CavityTarget& cavitytarget(int target);

// Draws the whole surface for one target and sets cav.porosity. Nothing without a grid.
// Cubes with ten or more crossings are left open and reported once per pass.
void drawcavity(int target);

// ---- steps of the pass, for the targets and the tests
// Orders the cav.nvert crossings of one cube around their centroid and emits its triangles.
void cavityface(int target);
// One triangle, once for every cell copy.
void doface(int i, int j, int k, int target);
// The end polygons on the three block faces through the origin and their copies.
void fillends(int target);
// The points of one side of a face square: its start when at or above the level, and the
// crossing of the level.
void addcors(int i1, int j1, int k1, int i2, int j2, int k2);
void endface(double dx, double dy, double dz, double nx, double ny, double nz, int target);
