// What the atomic vectors, vibrational modes and thermal motion dialogs edit: their values as
// the dialogs hold them, taken from the records and written back when the dialog ends, and the
// lines the modes dialog shows.
#pragma once
#include <string>

// ---- atomic vectors

struct VectorValues {
  double scale, radius, width;
  int colsrc, fillpat, rimpat, pen;
  int rim[3], fill[3];  // red, green, blue
  int showvec;          // radio index: 0, 1, 2 (0, 1 with vibration information)
  int vecstyle;
  double arrlen, arrinc, sphinc;
};
VectorValues loadvectors();
// OK of the dialog: vect, the vector drawing record past the input bonds (made or grown as the
// calculation does), the five vector settings of bc, and the arrow cone. 1.
int storevectors(const VectorValues& v);

// ---- vibrational modes

struct ModesValues {
  std::string file;  // at most 255 characters
  int lattice;       // choice index: bc.mdlattice - 1, the structure's lattice without vibration data
  int second;
  double scale;
  bool showvec, animate;
  int frames;
};
ModesValues loadmodes();
// OK: the values; the lattice only while vibration information is attached (bc.hasvib), as
// only then is it drawn.
void storemodes(const ModesValues& v);

// Row i (1-based) of the mode list, and the selected-mode line of mode bc.mdmode: "No mode
// selected - no file open" without a loaded file, empty for a mode outside the file's.
std::string moderow(int i);
std::string selectedmodeline();
// The two information lines on the primary and secondary atoms.
void modesinfolines(std::string& first, std::string& second);
// The list row of bc.mdmode, put in bc.listsel: row 0 when it lies outside the rows.
int selectedmoderow();
// Select Mode on list row `row`: bc.mdmode = row + 1 and that mode loaded from the open file
// (then the structure is read, not calculated); "No .mds file loaded" without a file. A row
// below 0 (none selected) keeps bc.mdmode.
void selectmode(int row);

// ---- thermal motion

struct ThermalValues {
  double tlow, thigh, tinc, motscale;
  int cycles;
  double fontfac, drawscale, minfreq;
  int frames;
  bool showtemp;
  int opaque;
};
ThermalValues loadthermal();
void storethermal(const ThermalValues& v);
