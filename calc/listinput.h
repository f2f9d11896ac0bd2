// The listing of the input data INPUT.ORD: one writer per section of the "List Input Data"
// command, each appending to the open wxgen.lstfile; the command's own run over the switched-on
// sections; and the lower-case Roman numerals of symmetry numbers in listings and labels.
#pragma once
#include <array>
#include <cstddef>

// ---- sections, in the order the command writes them
void lisys();      // unit cell
void lisym();      // symmetry and its operations
void lifopt();     // boundary
void lidcrys();    // display forms
void liatom();     // input atoms
void lipoly();     // input polyhedra
void libond();     // input bonds
void liedge();     // crystal edges
void liperster();  // perspective and stereo pairs
void lirimwid();   // rims and line widths
void lishade();    // shading
void liback();     // background colour
void liaxcell();   // axes or unit cell
void liellip();    // thermal ellipsoid plots
void liscale();    // scaling
void liorient();   // initial orientation
void licalcout();  // calculation output

inline constexpr int NINPUTSECTIONS = 17;
// The command: INPUT.ORD with its header and each section switched on, in the order above
// (the polyhedra only when there are input polyhedra, the bonds only when there are input
// bonds). 1 when written; 0 after "Error opening INPUT.ORD file (initial)".
[[nodiscard]] int writeInputListing(const std::array<bool, NINPUTSECTIONS>& sections);

// The lower-case Roman numeral of n - 1 ("" written as one blank for n = 1), into `out` of
// `size` bytes (16 hold every numeral below 4000). Outside 1 .. 4000, n in decimal.
void itor(int n, char* out, std::size_t size);
template <std::size_t N>
void itor(int n, char (&out)[N]) {
  itor(n, out, N);
}
// The value of a lower-case Roman numeral; other characters are skipped.
int rtoi(const char* text);
