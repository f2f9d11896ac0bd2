// The step rotations (Rotate on Structure Vector, Rotate on Cartesian Axis): each Rotate press
// multiplies one turn into wxgen.rotinc, Done applies the product once with `rotate`. Also the
// two settings of the continuous rotation.
#pragma once
#include <string>

// The fragment title of the rotation dialogs: "" with at most one fragment, else "Rotate
// fragment No. %d" (bc.curfrag) with bc.fragonly set, else "Rotate all fragments".
std::string fragmenttitle();
// "No rotations done" for 0 presses, else "No. of rotations made: %d".
std::string rotationcounttext(int count);

// Opening a step dialog: wxgen.rotinc := identity.
void steprotationopen();
// Done: the presses applied in one turn.
void steprotationdone();

// One press about the structure vector [uvw] by `angle` degrees: bc.rotvec := uvw at once;
// all zero is refused with "All vector indices cannot be zero" (false, nothing turned).
// The axis is u a + v b + w c of bc.xtocart, or of the selected fragment's xxm with
// bc.fragonly set; bc.rotangle := angle; the bell. True when a turn was added.
bool vecrotpress(const int uvw[3], double angle);

// Axis sets of the Cartesian-axis rotation.
enum CartAxisSet : int { clinographicaxes = 0, vieweraxes = 1 };
// One press about Cartesian axis `axis` (0 x, 1 y, 2 z) of `set` by `angle` degrees (no
// range test here): the unit axis, or row `axis` of wxgen.clinomat for the clinographic set;
// with bc.fragonly set carried into the input frame; bc.rotangle := angle; the bell.
void cartrotpress(int axis, int set, double angle);

// OK of the continuous rotation: wxgen.stepangle := step, bc.autorotaxis := axis.
void autorotok(double step, int axis);
