// The crystal outline (edges, and its corners when the edges are cylinders), the unit cell and
// the crystal axes in the 3-D scene, for any target. Scene files hold every crystal edge as a
// front edge, always as cylinders in POV-Ray, and no axis labels.
#pragma once

void plot3d(int target);
