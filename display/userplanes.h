// The user planes and the user lines or cylinders that the 3-D scene adds: what their two
// editors do to the arrays, apart from the controls.
#pragma once
#include <string>

#include "core/arrays.h"

// The copies the editors take when they open, for Cancel; null outside the editors.
extern _planegen* xplanegen;
extern _cylgen* xcylgen;

// ---- planes

// Planes in the array (never more than its capacity) and the points of one plane, 1 to 8
// whatever a structure file stored.
int planecount();
int planepoints(const _planegen& p);
// The most points a plane may take: planegenmax, within the 8 slots of the record.
int planepointlimit();

// Remembers the planes for Cancel; the count at opening. False (and no copy) only when the
// copy cannot be allocated, after malgen's message.
[[nodiscard]] bool takeplanecopy(int& count);
// OK keeps the planes as they are now, anything else puts back the `count` remembered; the
// copy is freed either way.
void endplanecopy(int count, bool ok);

// Appends the unit square in the plane x = 0 (white, pattern 8, opaque), growing the array by
// 20 records. False after "New allocation for planes failed".
[[nodiscard]] bool addplane();
void deleteplane(int k);
// Appends point (0, 0, 0) to plane k; false after the limit warning.
[[nodiscard]] bool addplanepoint(int k);
void deleteplanepoint(int k, int point);
// At OK: a plane of three points marked as a parallelogram gets its fourth corner.
void completeparallelograms();

// Indices of the plane through p1, p2, p3: the normal (p1 - p2) x (p3 - p2), divided by the
// largest of 2 to 10 that divides it.
void planeindices(const double p1[3], const double p2[3], const double p3[3], double hkl[3]);
void reduceindices(const double normal[3], double hkl[3]);
// "Plane indices: (h, k, l)" of plane k, or "" when it has fewer than three points.
std::string indicesline(int k);
// True when some point 4 to npts of some plane lies off the plane of its first three points,
// after "Point %d not in plane %d" for each such point.
bool testpoints();

// The rows of the two lists of the planes editor.
std::string planerow(int k);
std::string planepointrow(const _planegen& p, int point);

// ---- lines and cylinders

int cylcount();
[[nodiscard]] bool takecylcopy(int& count);
void endcylcopy(int count, bool ok);
// Appends a white line (0, 0, 0) to (0, 0, 0.5) of radius 0.02 with square ends, pattern 8.
// False after "New allocation for cylinders failed".
[[nodiscard]] bool addcyl();
void deletecyl(int k);
std::string cylrow(int k);
