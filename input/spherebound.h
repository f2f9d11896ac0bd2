// The sphere boundary without a display: the fields of the sphere dialog, the centre taken
// from an input atom ("Get coordinates" and OK) and what OK writes back.
#pragma once
#include <string>

struct SphereFields {
  double xyz[3] = {0, 0, 0};  // centre, fractional
  int atom = 0;               // centre atom, from 1
  double radius = 3.0;
  int centre = 0;  // 0 the coordinates, 1 an input atom
  bool trans[3] = {true, true, true};  // ticked: translations along a, b, c used
};
// A stored centre atom that is no longer an input atom opens on the coordinates.
SphereFields spherefieldsofbc();

// "Label: " and the label of the stored centre atom; empty without one.
std::string spherelabelline();

// A centre atom outside 1 to natom: false with the range message.
[[nodiscard]] bool sphereatomcheck(int atom);

// "Get coordinates" with the fields on screen: with an input atom chosen, that atom becomes
// the stored centre at once and its coordinates go into the fields. False when the atom
// number was refused; true and nothing done with the coordinates chosen.
[[nodiscard]] bool spheregetcoor(SphereFields& f);

// OK: false (the dialog stays open) when the centre atom is refused; else the centre, the
// translations, the radius and the slice flag are stored.
[[nodiscard]] bool sphereok(const SphereFields& f);
