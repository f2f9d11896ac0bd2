// The cavity surface in the three 3-D outputs: each triangle of the surface and each end
// polygon that closes it on the cell faces, as OpenGL polygons, VRML face sets or POV-Ray
// triangles. The cavity pass (render2d/cavsurface.h) walks the grid and calls them.
#pragma once

// Puts the three back ends behind targets 0 (OpenGL), 1 (VRML) and 2 (POV-Ray) of the cavity
// pass; the fourth target is left as it is.
void installcavitytargets();

// Triangle cav.vert[i], [j], [k] plus the copy's shift wxgen.wvec, normal bc.tvec2.
// `visible`: the normal faces the viewer; `inner`: it points out of the empty space.
void dofaceo(int i, int j, int k, int visible, int inner);
void dofacev(int i, int j, int k, int visible, int inner);
void povdoface(int i, int j, int k, int visible, int inner);

// End polygon cav.vert[0 .. cav.nvert - 1] plus the shift with normal n, and again shifted
// further by d with normal -n.
void endfaceo(double dx, double dy, double dz, double nx, double ny, double nz);
void endfacev(double dx, double dy, double dz, double nx, double ny, double nz);
void povendface(double dx, double dy, double dz, double nx, double ny, double nz);
