// The OpenGL primitives of the scene drawers: spheres (or an atom's thermal ellipsoid), a
// cylinder between two points with end discs or an arrow head, and the bond drawers that
// choose between line and cylinder, solid and dashed, one colour or the two atoms' colours.
// Points are OpenGL coordinates in Angstrom; points that coincide or are not numbers draw
// nothing.
#pragma once
#include "core/settingrecords.h"

// For the ellipsoid being drawn: 1 where principal axis k points away from the viewer.
extern int ioct[3];

// End codes of a cylinder.
namespace EndCode {
inline constexpr int open = 0;
inline constexpr int firstdisc = 1;
inline constexpr int arrow = 2;  // beyond the first point
inline constexpr int bothdiscs = 3;
}  // namespace EndCode

// A sphere of radius r at (x, y, z), or in the thermal-ellipsoid mode generated atom g's
// ellipsoid (g from 0; -1 always a sphere). The caller sets the material first. The plain
// sphere is gluSphere's, drawn from the vertex and normal arrays, which are left disabled;
// the caller must not leave the colour or texture-coordinate arrays enabled, which the draw
// would read.
void drawsphere(int g, double r, double x, double y, double z);
// gluCylinder along +z from 0 to len, open; drawn as drawsphere draws.
void drawcylinder(double r, double len, int code);
// A cylinder of radius r from the second point (base) to the first (top); len is their
// distance.
void line3d(double x1, double y1, double z1, double x2, double y2, double z2, double r, double len, int code);
// The segment in one colour: cyl 0 a line, else a cylinder of radius r; dashed or solid.
void linedash3D(double x1, double y1, double z1, double x2, double y2, double z2, unsigned colour, const _mater* m,
                int cyl, int dashed, double r, int code);
// The same in two colours: next to the first point input atom ia2's, next to the second
// ia1's (input atoms from 0). The colour argument is not used.
void halfdash3D(int ia1, int ia2, double x1, double y1, double z1, double x2, double y2, double z2, unsigned colour,
                const _mater* m, int cyl, int dashed, double r, int code);
// The solid two-colour cylinder of halfdash3D.
void halfbond3d(int ia1, int ia2, double x1, double y1, double z1, double x2, double y2, double z2, double r,
                double len, int code);

// Where the colours of a two-colour bond of length len meet, as a fraction from the first
// point (atom of radius r2) toward the second (radius r1): the middle of the gap between the
// spheres, held to the bond.
double bondsplit(double len, double r2, double r1);

// The unit-sphere display list of the current context for the sphere subdivisions, made on
// first use (drawsphere does not use it). Contexts are told apart by the key their owner
// gives.
unsigned spherelist();
void currentglcontext(const void* key);
// The key of the current context (nullptr before any).
const void* glcontextkey();
// The context of `key` is gone: its lists with it.
void droppedglcontext(const void* key);
