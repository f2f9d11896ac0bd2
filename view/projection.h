// Where and how the picture is projected: the centring mode and displacements, perspective
// viewing, and the stereo-pair angle with the colours of the colour stereo pair.
#pragma once

// Radio buttons of the centring choice.
enum CentringChoice : int { nocentring = 0, automaticcentring = 1, constantdisplacement = 2 };
// The choice the dialog opens on: automatic while wxgen.autocentre is set, else none when
// both displacements are exactly 0, else the constant displacement.
int centringchoice();
// OK: the displacements (Angstrom) as typed, then the choice (none also zeroes them); the
// extent is measured again at the next fit.
void centringok(int choice, double horizontal, double vertical);

// OK of the perspective: the distance (Angstrom) and the switch; extent and depth order
// rebuilt at the next drawing.
void perspecok(bool on, double distance);

// The settings of the stereo pair the dialog keeps; only the angle has a field.
struct StereoFields {
  bool stereo;
  double angle;  // degrees
  int redsecond;  // 1: the second image is red
  int partner;    // 0 blue, 1 green, else cyan
  double further;
};
StereoFields stereofieldsofwxgen();
// OK: the settings stored (the swap as 1 or 0) and the colours of the colour pair derived;
// neither the extent nor the depth order changes.
void stpairsok(const StereoFields& fields);
