// Bond-angle labels in OpenGL: an arc between the two bonds near the apex and the angle's
// value at its middle.
#pragma once
#include <string>

// Every shown angle label of the generated structure; inside a frame, or in drawing mode 5
// to the fourth back end.
void plang3d();
// The angle as its label writes it with bc.anglabdec decimals (0, 2, else 1).
std::string angletext(double degrees);
