// The Shubnikov symbol parsers parsehm and parsehall.
#include "symmetry/shubnikov.h"

#include <cstring>
#include <string>

#include "core/alerts.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "symmetry/sgservice.h"

namespace {

// Generator matrices by rows: identity, 2-folds along a, b, c, [110], [1-10], the 3-fold
// along c on hexagonal axes, the 4- and 6-folds along c and the 3-fold along [111].
const int MagGenerator[10][9] = {
    {1, 0, 0, 0, 1, 0, 0, 0, 1},   {1, 0, 0, 0, -1, 0, 0, 0, -1}, {-1, 0, 0, 0, 1, 0, 0, 0, -1},
    {-1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 1, 0, 1, 0, 0, 0, 0, -1},  {0, -1, 0, -1, 0, 0, 0, 0, -1},
    {0, -1, 0, 1, -1, 0, 0, 0, 1}, {0, -1, 0, 1, 0, 0, 0, 0, 1},  {1, -1, 0, 1, 0, 0, 0, 0, 1},
    {0, 0, 1, 1, 0, 0, 0, 1, 0},
};

constexpr int MaxPositions = 3;
// Generators::add accepts this many and flags a further one as overflow, so it also bounds the
// rows written in bc.magops and bc.magwork.
constexpr int MaxMagGenerators = 3;

bool isSeparator(char c) { return c == ' ' || c == '_' || c == '\0'; }
// strchr also finds the terminating NUL of its list, so '\0' has to be excluded separately.
bool isReflection(char c) { return std::strchr("mabcdn", c) != nullptr && c != '\0'; }

// One position of the symbol as read backwards from its last character.
struct Position {
  // For a screw axis this ends as the leading digit, so 21 gives 2 and 63 gives 6.
  int rotation = 0;  // 1..6, 0 none
  bool rotationPrime = false;
  bool bar = false;
  char reflection = 0;
  bool reflectionPrime = false;
};

// Reads the position text[first..last]; `pending` carries a prime that no part took.
Position readPosition(const std::string& text, int first, int last, bool& pending) {
  Position p;
  int i = last;
  if (i >= first && text[i] == '\'') {
    pending = true;
    --i;
  }
  if (i >= first && isReflection(text[i])) {
    p.reflection = text[i];
    p.reflectionPrime = pending;
    pending = false;
    --i;
    if (i >= first && text[i] == '/') --i;
  }
  if (i >= first && text[i] == '\'') {
    pending = true;
    --i;
  }
  if (i >= first && text[i] >= '1' && text[i] <= '6') {
    p.rotation = text[i] - '0';
    p.rotationPrime = pending;
    pending = false;
    --i;
    // "21" is a 2-fold: the screw part is of no interest here.
    if (i >= first && text[i] >= '1' && text[i] <= '6') {
      p.rotation = text[i] - '0';
      --i;
    }
  }
  // A lone b at the end of a position was already taken as a glide plane above, so a b that
  // reaches this test stands before another part, as in b3, and means the same as -3.
  if (i >= first && (text[i] == '-' || text[i] == 'B' || text[i] == 'b')) p.bar = true;
  return p;
}

// Collects the generators of one symbol directly in bc: row `count` of bc.magops holds the matrix
// and the same index of bc.magwork its time reversal. bc.nmagops is left for parsehm to set once
// all have been added.
struct Generators {
  int count = 0;
  bool overflow = false;
  // Adds table matrix `entry` (negated for `negate`); `primed` marks time reversal and sets
  // the Shubnikov flag `flag`.
  void add(int entry, bool negate, bool primed, int flag) {
    // A fourth generator writes nothing and leaves the three earlier ones as they are. The full
    // cubic symbol P 4/m -3 2/m gets here: m, 4 and the 3-fold fill the table before the last
    // mirror.
    if (count >= MaxMagGenerators) {
      overflow = true;
      return;
    }
    // Negating a rotation gives its improper partner. The 2-fold along a, diag(1,-1,-1), becomes
    // diag(-1,1,1), the mirror perpendicular to a.
    for (int k = 0; k < 9; ++k) bc.magops[count][k] = negate ? -MagGenerator[entry][k] : MagGenerator[entry][k];
    bc.magwork[count] = primed ? 1 : 0;
    if (primed) bc.sgflags[flag] = 1;
    ++count;
  }
};

// The crystal system in the numbering of bc.axtype.
int crystalSystem(const Position* pos, int n, bool cubic, int largest, int ones) {
  if (cubic) return AxesType::cubic;
  if (n == 1 && pos[0].rotation == 1) return AxesType::triclinic;
  if ((n == 1 && largest <= 2) || (n == 3 && ones == 2)) return AxesType::monoclinic;
  if (largest <= 2) return AxesType::orthorhombic;
  switch (largest) {
    case 3: return AxesType::trigonal;
    case 4: return AxesType::tetragonal;
    case 6: return AxesType::hexagonal;
    default: return 0;
  }
}

// Turns the positions into table entries, skipping those that hold 1 except in the triclinic case.
// Flags go in pairs, odd for a primed rotation and even for a primed reflection: 1 and 2 for the
// first pair, up to 7 and 8.
void addGenerators(Generators& g, int system, const Position* pos, int n, bool rhombohedral) {
  switch (system) {
    case AxesType::triclinic:
      g.add(0, pos[0].bar, pos[0].bar && pos[0].rotationPrime, SgFlag::inversion);
      return;
    case AxesType::monoclinic:
      for (int p = 0; p < n; ++p) {
        const Position& q = pos[p];
        if (q.rotation == 1) continue;
        // A short symbol does not name its axis, so bc.itvolume chooses b (2) or c (3). In a full
        // symbol the place of the position is the axis: P 1 2'/m 1 has it at p = 1, giving axis 2,
        // flag 3 for the primed 2-fold and flag 4 left unset for m.
        int axis = n == 1 ? (bc.itvolume == 0 ? 2 : 3) : p + 1;
        if (q.rotation != 0) g.add(axis, false, q.rotationPrime, 2 * axis - 1);
        if (q.reflection != 0) g.add(axis, true, q.reflectionPrime, 2 * axis);
        return;
      }
      return;
    case AxesType::trigonal:
    case AxesType::tetragonal:
    case AxesType::hexagonal:
    case AxesType::cubic: {
      // In these systems the first position refers to c. Its mirror and its rotation are separate
      // generators, so 4/m uses two of the three places.
      const Position& first = pos[0];
      if (first.rotation != 1) {
        if (first.reflection != 0) g.add(3, true, first.reflectionPrime, 6);
        // A first position with only a reflection, as in F m -3 m, has rotation 0 and yields -1,
        // so just the mirror is added.
        int entry = first.rotation == 2   ? 3
                    : first.rotation == 3 ? (rhombohedral ? 9 : 6)
                    : first.rotation == 4 ? 7
                    : first.rotation == 6 ? 8
                                          : -1;
        if (entry >= 0) g.add(entry, first.bar, first.rotationPrime, 5);
      }
      if (n > 1 && pos[1].rotation != 1) {
        // The direction of the second position depends on the system: [111] for cubic, a for
        // tetragonal, [1-10] for trigonal on rhombohedral axes, otherwise [110]. The last is
        // equivalent to a under the 3-fold of hexagonal axes.
        int entry = system == AxesType::cubic        ? 9
                    : system == AxesType::tetragonal ? 1
                    : (system == AxesType::trigonal && rhombohedral) ? 5
                                                                     : 4;
        if (pos[1].reflection != 0) g.add(entry, true, pos[1].reflectionPrime, 2);
        else if (pos[1].rotation != 0) g.add(entry, false, pos[1].rotationPrime, 1);
      }
      // Tetragonal and hexagonal symbols need no third generator, since its operations are
      // products of the first two: the 4-fold along c times the 2-fold along a is a 2-fold along a
      // diagonal.
      if (n > 2 && pos[2].rotation != 1 && (system == AxesType::trigonal || system == AxesType::cubic)) {
        int entry = system == AxesType::cubic ? 4 : 5;
        if (pos[2].reflection != 0) g.add(entry, true, pos[2].reflectionPrime, 8);
        else if (pos[2].rotation != 0) g.add(entry, false, pos[2].rotationPrime, 7);
      }
      return;
    }
    default:  // orthorhombic, and a 5-fold that is no system at all
      for (int p = 0; p < n; ++p) {
        const Position& q = pos[p];
        if (q.rotation == 1) continue;
        // The reflection takes precedence over the rotation, so 2/m 2/m 2/m gives three mirrors,
        // whose products contain the 2-folds and the inversion.
        if (q.reflection != 0) g.add(p + 1, true, q.reflectionPrime, 2 * p + 2);
        else if (q.rotation != 0) g.add(p + 1, false, q.rotationPrime, 2 * p + 1);
      }
      return;
  }
}

// The anti-translation flags of a lattice subscript; any other character sets none.
void setSubscriptFlags(char c) {
  switch (c) {
    case 'A': bc.sgflags[SgFlag::centringA] = 1; break;
    case 'B': bc.sgflags[SgFlag::centringB] = 1; break;
    case 'C': bc.sgflags[SgFlag::centringC] = 1; break;
    case 'I': bc.sgflags[SgFlag::centringI] = 1; break;
    case 'a': case 'x': case 'X': bc.sgflags[SgFlag::antiA] = 1; break;
    case 'b': case 'y': case 'Y': bc.sgflags[SgFlag::antiB] = 1; break;
    case 'c': case 'z': case 'Z': bc.sgflags[SgFlag::antiC] = 1; break;
    case 'S': case 's':
      bc.sgflags[SgFlag::antiA] = bc.sgflags[SgFlag::antiB] = bc.sgflags[SgFlag::antiC] = 1;
      break;
    default: break;
  }
}

}  // namespace

// Returns 1 when the symbol carries primes that set a flag or a lattice subscript, 0 for an
// ordinary, blank or unseparated symbol, and ParseRefused when no magnetic group may be built from
// it. The early returns leave sginput and bc.nmagops from before.
int parsehm() {
  for (int i = 0; i <= 16; ++i) bc.sgflags[i] = 0;
  for (int& w : bc.magwork) w = 0;

  std::string hm(bc.sghm, strnlen(bc.sghm, sizeof bc.sghm));
  std::size_t lead = hm.find_first_not_of(' ');
  hm.erase(0, lead == std::string::npos ? hm.size() : lead);
  std::snprintf(bc.sghm, sizeof bc.sghm, "%s", hm.c_str());
  // A stored symbol may carry its other forms after " = "; the first is the one meant.
  std::size_t alternative = hm.find(" = ");
  // Only the local copy is cut; bc.sghm keeps the alternatives.
  if (alternative != std::string::npos) hm.erase(alternative);

  int words = 0;
  for (std::size_t i = 0; i < hm.size() && words < 4; ++i)
    if (!isSeparator(hm[i]) && (i == 0 || isSeparator(hm[i - 1]))) ++words;
  if (words == 0) {
    msgbox("Error - H-M symbol blank", "Message", MB_OK);
    return 0;
  }
  if (words == 1) {
    if (bc.magsym) {
      msgbox("Positions in H-M symbol must be separated by spaces or underscores for Shubnikov input", "Message",
             MB_OK);
      // The magnetic group would be built from the generators of an earlier symbol.
      return ParseRefused;
    }
    if (hm.find('\'') != std::string::npos) {
      msgbox("Prime(s) found in non-Shubnikov H-M symbol", "Message", MB_OK);
    }
    return 0;
  }

  const char second = hm.size() > 1 ? hm[1] : '\0';
  const char third = hm.size() > 2 ? hm[2] : '\0';
  // A subscript is a single character directly after the lattice letter and followed by a
  // separator: Pa 2/m has one, P 2/m and P21 /m have none.
  const bool subscript = !isSeparator(second) && isSeparator(third);
  if (subscript) setSubscriptFlags(second);

  Position pos[MaxPositions];
  int n = 0;
  bool pending = false, cubic = false, rhombohedral = false;
  int largest = 0, ones = 0;
  const int end = static_cast<int>(hm.size());
  int start = -1;
  // The loop runs one step past the text so that the NUL there closes the last position.
  for (int i = subscript ? 3 : 2; i <= end && n < MaxPositions; ++i) {
    const char c = i < end ? hm[i] : '\0';
    const bool ends = c == ' ' || c == '_' || c == ':' || c == '\0';
    if (!ends) {
      if (start < 0) start = i;
      continue;
    }
    if (start >= 0) {
      Position p = readPosition(hm, start, i - 1, pending);
      // A 3 after the first position marks a cubic group, as in P 2 3, while R 3 m has it first
      // and stays trigonal. The test must precede the increment of n.
      if (p.rotation == 3 && n > 0) cubic = true;
      if (p.rotation > largest) largest = p.rotation;
      if (p.rotation == 1) ++ones;
      pos[n++] = p;
      start = -1;
    }
    if (c == ':') {
      rhombohedral = i + 1 < end && hm[i + 1] == 'R';
      break;
    }
  }

  const int system = crystalSystem(pos, n, cubic, largest, ones);
  // A mismatch only warns; the generators still follow the system read from the symbol.
  if (system != bc.axtype)
    msgbox("Warning - symmetry from space-group symbol does not match axis type", "Message", MB_OK);

  Generators g;
  addGenerators(g, system, pos, n, rhombohedral);
  const bool primed = hm.find('\'') != std::string::npos;
  if (g.overflow && (primed || bc.magsym)) {
    // Three generators cannot give the group: building it from them would lose operations.
    toomany(MaxMagGenerators, "magnetic generators");
    bc.nmagops = 0;
    for (int i = 0; i <= 16; ++i) bc.sgflags[i] = 0;
    return ParseRefused;
  }
  bc.nmagops = g.count;

  // Without subscript and primes the symbol names the ordinary group: Pa 2'/m becomes P 2/m.
  std::string cleaned;
  for (std::size_t i = 0; i < hm.size(); ++i) {
    if (subscript && i == 1) continue;
    if (hm[i] != '\'') cleaned += hm[i];
  }
  std::snprintf(sginput, SGINPUTLEN, "%s", cleaned.c_str());

  bool primes = false;
  for (int i = 0; i <= 10; ++i)
    if (bc.sgflags[i]) primes = true;
  if (primes) {
    if (subscript)
      msgbox("Warning - Shubnikov lattice (subscript) and rotational (prime) inversions both present", "Message",
             MB_OK);
    return 1;
  }
  return subscript ? 1 : 0;
}

int parsehall() {
  std::string hall(bc.sghall, strnlen(bc.sghall, sizeof bc.sghall));
  std::size_t lead = hall.find_first_not_of(' ');
  hall.erase(0, lead == std::string::npos ? hall.size() : lead);
  std::snprintf(bc.sghall, sizeof bc.sghall, "%s", hall.c_str());

  // A leading minus moves the lattice letter to index 1, and the place of its subscript to 2.
  const std::size_t looked = !hall.empty() && hall[0] == '-' ? 2 : 1;
  if (looked < hall.size()) setSubscriptFlags(hall[looked]);

  for (int& r : bc.hallrev) r = 0;
  const int nfields = static_cast<int>(sizeof bc.hallrev / sizeof bc.hallrev[0]);
  int field = 0;
  char before = ' ';
  for (char c : hall) {
    // Field 0 is the lattice part, and a run of the same separator counts once. In P 2^ 2 the
    // blank raises the field to 1, so the mark sets hallrev[1].
    if ((c == ' ' || c == '_') && c != before) ++field;
    // A mark beyond the sixth field has no flag to go to; a Hall symbol has fewer fields.
    if (c == '^' && field < nfields) bc.hallrev[field] = 1;
    before = c;
  }

  std::string cleaned;
  for (std::size_t i = 0; i < hall.size(); ++i) {
    if (i == looked || hall[i] == '^') continue;
    cleaned += hall[i];
  }
  std::snprintf(sginput, SGINPUTLEN, "%s", cleaned.c_str());

  for (int i = 0; i <= 16; ++i)
    if (bc.sgflags[i]) return 1;
  for (int r : bc.hallrev)
    if (r) return 1;
  return 0;
}
