// Thermal ellipsoids in OpenGL: the octant surface lists, one ellipsoid's eight octants with
// the one nearest the viewer cut open, and bonds drawn as tubes from surface to surface.
#pragma once

// Makes the octant lists of the current context for the present subdivision and octant
// cutting; lists already made for the same values are kept.
void makellists();
// The eight octants of an ellipsoid in the current model-view frame (its principal frame
// scaled by its semi-axes); g is not used.
void newellip(int g);
// The bond of input bond specification `spec` (from 1; 0 the ellipsoid bond radius) between
// generated atoms a and b (from 1), from ellipsoid surface to ellipsoid surface.
void ortbo3d(int a, int b, int spec);

// The context of `key` is gone, its octant lists with it.
void droppedellipsoidlists(const void* key);

// The list ids now in use: the octant and its three closing quarter discs (0 none).
unsigned octantlist();
unsigned octantdisclist();
