// Stereopair Rotation: the view turned about the vertical axis so that the accumulated stereo
// rotation bc.stereorot (degrees) reaches the angle entered; the light turns with the
// structure. Presses build wxgen.rotinc, OK applies it once.
#pragma once
#include <string>

// "Current rotation: %7.2f" with bc.stereorot.
std::string stereorotationtext();
// Opening: wxgen.rotinc := identity.
void strotopen();
// Rotate: when `angle` differs from bc.stereorot by at least wxgen.tol, the difference is
// added as a turn about (0, 0, 1) and both bc.stereorot and bc.strotangle become `angle`
// (true, with the bell); otherwise nothing (false).
bool strotpress(double angle);
// Remove: a stereo rotation other than 0, of either sign, is turned back (true, with the
// bell); 0 does nothing (false).
bool strotremove();
// OK: the presses applied with the light (bc.strotflag around rotate), the shading tables to
// be rebuilt, the automatic stereo pair off.
void strotok();
