// Hydrogens for the carbon, nitrogen and oxygen input atoms: their neighbours in the whole
// crystal (symmetry, centring, lattice translations) give the bonds each one has and so the
// hydrogens it lacks; these are inserted as input atoms after it, placed with standard bond
// lengths and angles, or counted into its type ("hydrogen weights").
#pragma once
#include <array>
#include <functional>
#include <vector>

// Cartesian positions of the hydrogens made for the current centre.
extern double hyd[3][3];

// The random numbers that turn the hydrogens of an atom without neighbours: `seed` at the start
// of each run (with the time in seconds), then `next` for each angle, 0 .. 2147483647.
struct RandomSource {
  std::function<void(unsigned)> seed;
  std::function<long()> next;
};
// An empty source restores the program's own.
void sethydrogenrandom(RandomSource source);

// bc.addhaction: what addhydrogen does.
namespace HydrogenAction {
inline constexpr int add = 0;
inline constexpr int weights = 1;  // type := element + 100 x missing hydrogens
}  // namespace HydrogenAction

// The whole operation on the input atoms, by bc.addhaction.
void addhydrogen();

// OK of "Add Hydrogen Atoms" with `action`: before atoms are added, the connectivity-table bonds
// go after "Connectivity tables will be deleted - proceed?"; then the action is remembered and
// done. False after Cancel at the question.
[[nodiscard]] bool addhydrogenok(int action);

// n (1 to 3) hydrogen positions into hyd around the centre c, from the templates turned so that
// their axis lies along a (or into a random orientation).
void addrandom(int n, int type, double cx, double cy, double cz, double ax, double ay, double az, bool random);

// ---- the steps of addhydrogen, for a search of its own

inline constexpr double HSEARCH = 2.8;  // neighbour search radius, Angstrom

// What the search runs over, made from the cell and symmetry of bc.
struct HydrogenSearch {
  std::vector<std::array<double, 3>> extra;  // (0, 0, 0), then the magnetic anti-translations
  int range[3] = {0, 0, 0};                  // lattice translations -range .. range per axis
};
// RADII, the random seed, the metric tensor and the symmetry matrices, then the search. False
// (said so) when RADII or the symmetry cannot be had.
[[nodiscard]] bool hydrogenprepare(HydrogenSearch& search);

// The position of a centre: its fractional coordinates with one step into the cell along each
// axis that translates.
std::array<double, 3> hydrogencentre(const double xyz[3]);

// From the neighbours in coordlist of a centre of type `type`, neighbour t of type
// neighbourtypes[t]: the hydrogens it lacks (0 when none or when skipped) and the bonded
// neighbours, the first nine kept (fractional).
struct HydrogenNeed {
  int missing = 0;
  int bonded = 0;
  double kept[9][3] = {};
};
HydrogenNeed hydrogenneed(int type, const int* neighbourtypes);
// The hydrogens of a centre at fractional p into hyd (Cartesian); their number.
int placehydrogens(int type, const std::array<double, 3>& p, const HydrogenNeed& need);
// Input atom `slot` (from 0) becomes a new hydrogen at fractional xyz, labelled "H<label>", with
// the PDB record of the atom in `centreslot` and clear vector and temperature-factor records.
void sethydrogenatom(int slot, int centreslot, int label, const double xyz[3]);
