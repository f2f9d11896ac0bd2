// The symmetry services between the space-group library and the structure record: a group
// given by symbol or number written into bc (operator texts, symbols, number, time-reversal
// signs, cell checks), and a group derived from the operator texts already in bc.
#pragma once

// Room of the cleaned symbol the symmetry dialogs hand to dosginfo.
inline constexpr int SGINPUTLEN = 64;
extern char sginput[SGINPUTLEN];

// Assigns the group of `symbol`: kind 0 Hermann-Mauguin, 1 Hall, 2 number; `mono` non-zero
// assumes unique axis c for monoclinic symbols. `symbol` is a buffer of SGINPUTLEN bytes: on
// rhombohedral axes ":R" is appended to it for kinds 0 and 2 where it names a group of the R
// lattice. 0 success, 1 failure (after a message).
[[nodiscard]] int dosginfo(char* symbol, int kind, int mono);
// The same for a symbol the caller keeps unchanged.
[[nodiscard]] int dosginfo(const char* symbol, int kind, int mono);

// The group of `symbol` (kind and `mono` as for dosginfo, on the axes of the cell in bc) as
// dosginfo would store it: its number, number text and Hall text (that of a Hall symbol as the
// library writes it). No message, and no field of bc changes; false for a symbol the library
// does not know.
struct NamedGroup {
  int number = 0;
  char numbertext[32] = {};
  char hall[40] = {};
};
[[nodiscard]] bool namedgroup(const char* symbol, int kind, int mono, NamedGroup& group);

// The Hermann-Mauguin `symbol` names a group of the R lattice and none of its two settings
// (hexagonal or rhombohedral axes), so that the cell decides which.
[[nodiscard]] bool namesrhombohedralgroup(const char* symbol);

// Derives the group and its symbols from bc.symop, after findcl offered to remove centring
// and inversion copies. 1 success, 0 failure (the library text, if any, stays in SgError).
[[nodiscard]] int xyz2space();

// The sign an operation gives a spin in the structure record: its time-reversal sign, turned
// once more by an improper operation when the symmetry operates on spins (axial vectors).
[[nodiscard]] int spinsign(int timerev, bool improper);

// Offers to remove operator texts that are inversion copies (`inversion`) or centring copies
// (`centring`) of others.
void findcl(int inversion, int centring);
