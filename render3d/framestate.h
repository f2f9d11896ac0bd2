// What exists during one OpenGL frame, for the scene drawers: the quadrics and the depth
// extent. Valid from setup3d to cleanup3d.
#pragma once
#include <GL/glu.h>

extern GLUquadric* sphobj;
extern GLUquadric* cylobj;
extern GLUquadric* dskobj;
extern double zmax;   // half depth extent of the drawing, |wxgen.dmax|
extern double zmin;   // -zmax
extern double zzmax;  // depth shift of the fog: zmax with fog, else 0
