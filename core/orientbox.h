// The axes of the small orientation picture in the graphics window's left bar: the crystal
// axes a, b and c as they lie in the current view, and the scale they are drawn at. The
// calculation prepares them after every run, the bar's paint handler whenever it must.
#pragma once

// Centre of the picture and the length given to the longest axis, in pixels.
extern double boxctr;  // 50
extern double boxsiz;  // 0.7 x boxctr
// Pixels per Angstrom: boxsiz over the length of the longest axis.
extern double axfac;
// Row i: axis a, b or c in view coordinates (depth toward the viewer, across, up). xp is the
// copy axinit takes, frx what the paint handler draws.
extern double xp[3][3];
extern double frx[3][3];

// With data present (wxgen.datastate above 0): wxgen.rotinc := the identity, which the
// calculation relies on; xp and frx := bc.xtocart; axfac := boxsiz / the longest row of xp.
// Nothing changes without data; axfac stays as it was when every axis has zero length.
void axinit();
