// Generated to Input: the generated atoms become the input atoms, in Cartesian coordinates of
// a unit Cartesian cell without symmetry (boundary option 6, "Input=generated"), optionally in
// the present orientation, without the non-plotting atoms and those of incomplete polyhedra,
// with or without their ellipsoids and vectors, and with molecules or located groups as
// structure fragments. The kept atoms pass through the scratch file (view/scratchfile.h).
#pragma once
#include <vector>

// What the structure holds, which decides the options the dialog shows.
struct GenInputSurvey {
  int nonplotting = 0;  // generated atoms drawn not at all (vector end points included)
  int incomplete = 0;   // atoms of incomplete polyhedra
  int thermal = 0;      // thermal data exist (taniso)
  int vectors = 0;      // some atom vector is not zero
};
GenInputSurvey geninputsurvey();

// Generated atom `gen` (from 0) is not drawn: display code 0 or below, or a hetero atom (or
// water) that the protein display omits.
bool nonplottingatom(int gen);

// How the converted atoms are split into fragments: `parts` parts, part p holding the atoms of
// molecule number p + `firstmolec`; with `bymolecule` false and one part every atom. With
// `molecules` the fragments are titled and centred as molecules.
struct PartsPlan {
  int parts = 1;
  bool bymolecule = false;
  bool molecules = false;
  int firstmolec = 0;
};
// From the boundary option, the fragments, the molecules and geninpval.molfrag.
PartsPlan partsplan();

// The generated atoms (from 0) that become input atoms, part by part, in the order they are
// written: for one part grouped by their input atom, else in generated order.
std::vector<std::vector<int>> convertedatoms(const PartsPlan& plan, bool remove, bool omit);

// The conversion with its dialog (UiHooks::geninput) and every question first; true when it
// was carried out (also when the calculation at its end reported an error). Any failure on
// the way leaves the structure as it was.
[[nodiscard]] bool calcin();
