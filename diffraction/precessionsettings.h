// What the precession settings dialog shows and what its OK stores: the working copy of the
// precession fields of dffrct, the layer axis and the wavelength of the chosen anode.
#pragma once

struct PrecessionFields {
  int horizontal, other;  // 0 a*, 1 b*, 2 c*
  double angle, factor, xtlfilm;
  int anode;              // 0 Cr .. 6 Ag
  int level;
  int scaling;            // 0 fit in window, 1 fixed factor
  double infac;
  bool grid;
  double defaultb;
  bool lp, ext;
};

// Mean K-alpha wavelength of each anode, Angstrom.
extern const double prwavelengths[7];

// The fields as dffrct holds them.
PrecessionFields precessionfields();
// The axis the two in-plane axes leave: 2 (c*) for a* and b*, 1 (b*) for a* and c*, else 0.
int layeraxis(int horizontal, int other);
// The test of OK: the two axes differ, else "Axes must be different" and false.
[[nodiscard]] bool precessionaxesok(const PrecessionFields& f);
// Stores the fields with the wavelength and the layer axis; false, after "No input atoms",
// when the structure has none (the fields stay stored).
[[nodiscard]] bool storeprecessionfields(const PrecessionFields& f);
