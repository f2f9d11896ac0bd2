// The skeletal drawing of the OpenGL view while the structure is turned: bonds and
// polyhedra as lines, with the labels.
#pragma once

// Labels, angle arcs, bonds and polyhedra as lines; target 0, inside a frame.
void skelet3d(int target);
// A dashed line from the first point to the second (OpenGL order), after the dash length
// (inches) and ratio preferences; target 0.
void dash3d(double x1, double y1, double z1, double x2, double y2, double z2, int target);
