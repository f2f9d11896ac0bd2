// The 3-D settings dialogs' working copies (general, material, fog, polyhedra): what each
// shows of the records and what its OK writes back. The dialogs bind these fields.
#pragma once

// Crystal edges, axes and unit-cell edges as lines or cylinders; subdivisions of spheres and
// cylinders.
struct GlGeneralFields {
  bool replot = true;
  double axrad = 0, edgrad = 0;
  int edges = 0, axes = 0;  // 0 lines, 1 cylinders
  int subdiv = 1;           // per quadrant, 1 to 12
  double ucrad = 0;
  int ucstyle = 0;
};
constexpr int GL_MAXSUBDIV = 12;  // the drawing tabulates 13 points per quadrant

// The five materials in column order: atoms, bonds, polyhedra, lines, protein. The emission
// factors are not shown and stay as they are.
struct GlMaterFields {
  bool replot = true;
  double ambient[5]{}, diffuse[5]{}, specular[5]{}, shininess[5]{};
};

struct GlFogFields {
  double rear = 0;  // fraction of the intensity left at the rear
  double rgb[3]{};
  int type = 0;     // 0 none, 1 linear, 2 exp, 3 exp2
  int colmode = 0;  // 0 background, 1 the colour
  bool replot = true;
};

struct GlPolyFields {
  double thickness = 0;  // the full plate: twice bc.polthick
  double edgeradius = 0, bondradius = 0, opacity = 0;
  int edgecolsrc = 0, edges = 0, bonds = 0, faces = 0, material = 0;
  bool replot = true, centre = false, backopq = false;
};

// The records as the dialogs show them; a code outside its choices (a damaged file) shows as
// the nearest choice, and so do subdivisions outside 1 to 12.
GlGeneralFields glgeneralfields();
GlMaterFields glmaterfields();
GlFogFields glfogfields();
GlPolyFields glpolyfields();

// What OK writes back. The general settings also set the slices and stacks from the
// subdivisions; the polyhedra notes when nothing of a polyhedron would be drawn in 3-D and
// ask for the extent to be recomputed.
void storeglgeneral(const GlGeneralFields& f);
void storeglmater(const GlMaterFields& f);
void storeglfog(const GlFogFields& f);
void storeglpoly(const GlPolyFields& f);

// `code` within 0 to `last`.
int nearestchoice(int code, int last);
