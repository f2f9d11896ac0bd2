// The target code of the three-dimensional traversal, and the fourth back end: one walk of
// the 3-D model serves OpenGL, VRML, POV-Ray and a back end whose functions do nothing.
// A test may put a recorder behind the fourth back end to see what a traversal handed it.
#pragma once
#include <functional>
#include <string>

#include "core/settingrecords.h"

namespace Target3d {
inline constexpr int opengl = 0;
inline constexpr int vrml = 1;
inline constexpr int povray = 2;
inline constexpr int none = 3;
}  // namespace Target3d

// Shared polygon buffers of the fourth back end, filled by its callers before D3Drenderpoly.
extern double verts[16][3];
extern double norms[16][3];

// Every call of the fourth back end as text ("D3Dsphere(-1,0.5,1,2,3)"; a label adds its text
// in brackets: "D3Dgenlabel(4,0,...)[a1]"); an empty function leaves it silent again.
void setD3Drecorder(std::function<void(const std::string&)> recorder);

// Every call of a traversal's entry as text ("plot3d(0)", "polydraw3d(3)"), so that a test
// sees which parts of the scene a frame or a file ran; an empty function leaves it silent.
void setSceneTrace(std::function<void(const std::string&)> recorder);
void scenetrace(const char* name, int a);
void scenetrace(const char* name, int a, int b);

void D3Dcolmat(unsigned colour, _mater* m);
void D3Dcoline(unsigned colour);
void D3Dline(double x1, double y1, double z1, double x2, double y2, double z2, double r, double len, int code);
void D3Ddoline(double x1, double y1, double z1, double x2, double y2, double z2);
void D3Dsphere(int g, double r, double x, double y, double z);
void D3Ddrawatom(int g, double r, double x, double y, double z);
void D3Dlinedash(double x1, double y1, double z1, double x2, double y2, double z2, unsigned colour, _mater* m,
                 int cyl, int dashed, double r);
void D3Drenderpoly(int n, int kind);
void D3Dblendon();
void D3Dblendoff();
void D3Dgenlabel(int kind, int item, double depth, double x, double y, double forward, const char* text,
                 unsigned bgcolour, unsigned colour, double xoff, double yoff, int opaque, int length, int centre);
void dofaced(int i, int j, int k, int visible, int inner);
void endfaced(double dx, double dy, double dz, double nx, double ny, double nz);
void D3Dpolydraw(int centre, double xoff, double yoff, double mxoff, double myoff);
void D3Dchoosefont(int n);
void D3DTextOut(int x, int y, char* text, _letter* let, int length, int align);
void D3Ddofullscreen(int on, int width, int height);
void D3DshutDown();
void unloadlibs();

// Follows each group of OpenGL calls; no OpenGL error is queried or reported.
void OutputGlError(const char* where);
