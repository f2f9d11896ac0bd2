// The working values of the shading dialog of the 2-D drawing: copied from ct_bc when it
// opens, written back only by OK; and the fading factor at which the farthest item of the
// picture last sorted fades out completely.
#pragma once

// The ranges checked on OK.
inline constexpr double DARKANGLEMAX = 180;  // degrees; stored below it
inline constexpr double DARKESTMAX = 1;

struct ShadingFields {
  bool atoms = false, bonds = false, polys = false, initial = false, fading = false;
  bool replot = true;
  int zones = 0;  // choice item: 0 8 zones, 1 16, 2 32
  double darkangle = 0, darkest = 0, fadefactor = 0;
  double illum[3] = {0, 0, 0};
};
// A stored value outside a checked range is shown as the nearest one inside.
ShadingFields loadshading();
// OK: the switches, the zones with bc.halfzones, the angle (180 and above as 179.99), the
// illumination vector normalised into bc.illumvec and bc.illumcopy; clears bc.shadinit so that
// the renderer builds its shading tables again.
void storeshading(const ShadingFields& f);

// The choice item of a number of zones, and the zones of an item.
int zoneitem(int nshadezones);
int zonesofitem(int item);

// The illumination vector as stored: no light from behind (a negative first component is 0),
// then of unit length; a vector shorter than about 0.32 becomes (1, y, z) as it stands.
void normaliseillum(double v[3]);

// 1 / (depth of the nearest item - depth of the farthest) of the depth list, 0 when the two
// lie within wxgen.tol, when there is no list, or when an end of it names an item that the
// generated arrays do not hold.
double completefading();
