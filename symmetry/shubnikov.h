// Magnetic (Shubnikov) marks in space-group symbols: primes and lattice subscripts of a
// Hermann-Mauguin symbol, subscripts and "^" of a Hall symbol. The marks become flags of
// bc.sgflags, the magnetic generators bc.magops/magwork and bc.hallrev; the symbol without
// them goes to sginput, from which dosginfo builds the ordinary group.
#pragma once

// bc.sgflags entries.
namespace SgFlag {
inline constexpr int inversion = 0;
inline constexpr int rotationA = 1;  // then reflection A, rotation B, ... reflection AB (8)
inline constexpr int antiA = 11;     // anti-translations along a, b, c
inline constexpr int antiB = 12;
inline constexpr int antiC = 13;
inline constexpr int centringC = 14;  // anti-translations of the C, B, A and I centrings
inline constexpr int centringB = 15;
inline constexpr int centringA = 16;
inline constexpr int centringI = 17;
}  // namespace SgFlag

// What parsehm returns besides 0 and 1: a Shubnikov symbol that cannot give its magnetic
// group (one word, or more generators than the three there is room for); the reason was
// shown and nothing is to be built.
inline constexpr int ParseRefused = -1;

// Parses bc.sghm (the text before a " = " alternative); the caller has cleared bc.sgflags and
// copied the symbol into sginput. 1 when the symbol carries Shubnikov marks, 0 when not (also
// after its messages), ParseRefused as above.
int parsehm();
// Parses bc.sghall; 1 when it carries Shubnikov marks, else 0. No messages.
int parsehall();
