// The powder pattern: the calculation into the reflection list of dffrct, the listing
// POWDER.ORD, the entry of the Powder Diffraction command, and what the settings dialog
// stores and derives when it ends with OK.
#pragma once
#include <cstdio>
#include <functional>

// The most reflections a pattern is computed for (about: the reciprocal sphere over the
// group). Up to 2-theta 60 with copper that takes the large cells of the protein databank, a
// ribosome's (C2221, 212 x 300 x 574 A) and a poliovirus' (P21212, 323 x 358 x 380 A), while a
// P1 cell of 300 A is beyond it; at the bound the list takes about 1.5 GB.
inline constexpr int maxpowderreflections = 10000000;
// A FWHM at or above this (degrees) is refused: a profile wider than any range the drawing
// takes is a flat line.
inline constexpr double maxpowderfwhm = 1e6;

// Computes the pattern for the current settings and structure; false (after its message)
// when the scattering factors could not be used, the pattern then left as it was, and when
// the pattern would have more than maxpowderreflections reflections ("Limit reached for
// reflections: 10000000", before any work) or memory runs out, the pattern then left empty.
[[nodiscard]] bool calcpowder();

// Writes the listing of the current pattern to `f`.
void writepowderlist(FILE* f);

// The entry: runs `settings` (the dialog; true after OK with the settings stored), computes,
// and writes the listing when the output is Listing. -1 nothing computed, 0 computed for the
// graph, 1 listing written. A pattern refused after OK leaves the settings as they were.
int dopowder(const std::function<bool()>& settings);

// The fields of the settings dialog, as shown (line width and scale in display units).
struct PowderFields {
  double fwhm, magnif, tthmax, tthmin;
  int powout, graphtype, anode;
  double betaint, xlambda, nlambda;
  int radiation;
  double defaultb, linewidth, degperunit;
  int powfixed;
  bool indexgr;
};
// The fields as dffrct holds them.
PowderFields powderfields();
// The test of the dialog's OK: false, after its message, for an empty range, a FWHM of
// maxpowderfwhm or more, K-beta where the anode has none and a wavelength that is not above 0.
[[nodiscard]] bool powderfieldsok(const PowderFields& f);
// What OK stores: refuses what powderfieldsok refuses, storing nothing; else stores the
// fields, then refuses a structure without input atoms ("No input atoms", the fields stay
// stored), else derives the wavelengths. True when the pattern can be computed.
[[nodiscard]] bool storepowderfields(const PowderFields& in);

// K-alpha1, K-alpha2 and K-beta of each anode, Angstrom (0 where there is no K-beta value).
struct AnodeLines {
  const char* name;
  double ka1, ka2, kb;
};
extern const AnodeLines anodelines[7];
