// The user's planes and lines or cylinders in the 3-D scene, for any target: every plane, then
// every line or cylinder, in list order.
#pragma once

// A plane is a polygon through its first 3 to 8 points, drawn from both sides; one of fewer
// points, or with a point that is not a number, is left out. A cylinder thinner than 0.0001 A
// is a line (in a POV-Ray file a cylinder of radius 0.01).
void drawplanes(int target);
