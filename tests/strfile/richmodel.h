// Structures that set every kind of record of the structure file, for the reading tests: the
// NaCl model with ellipsoids, vectors, bonds, polyhedra, forms, lettering, magnetic symmetry,
// lights, PDB data, angle labels, deletions, moved labels, user planes and cylinders.
#pragma once
#include <map>
#include <string>
#include <vector>

enum class RichVariant {
  Forms,      // boundary by forms with individual distances, display forms, ellipsoids by coefficients
  Slice,      // slice boundary with individual offsets, vibration
  Fragments,  // generated atoms = input atoms with two fragments, ellipsoids by principal axes
  Sphere,     // sphere boundary
  Limits,     // cell limits
  Molecules,  // unit cells with whole molecules
};

// Builds the variant on the start-up defaults. `folder` is a directory for the files the
// structure names (the modes and sound files are made there).
void buildrich(RichVariant variant, const std::string& folder);

// Every value the record table reaches in the current model, by "KEY item.sub#value": the rows
// the writer would write, without the values the reader does not store. Reals as doubles,
// everything else as text.
struct FieldValues {
  std::map<std::string, double> reals;
  std::map<std::string, std::string> others;
};
FieldValues capturefields();

// Differences between two captures: reals compared to six significant digits, the rest
// exactly. Empty when they agree.
std::vector<std::string> differences(const FieldValues& a, const FieldValues& b);
