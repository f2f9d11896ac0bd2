// The element tables: number, symbol, radius, colours, patterns and pen of each element, read
// from ELEMENTS.COV (covalent radii) or ELEMENTS.ION (ionic radii) in the program directory,
// and the lookups that give an input atom the properties of its element.
//
// File: one entry a line, "<number>'<two-character symbol>'" and ten values: radius, rim red,
// green, blue, fill red, green, blue, rim pattern, fill pattern, pen. Line 1 is the entry for
// unknown atoms, line k + 1 element k. A line with number 0, an empty line or the end of the
// file ends the table.
#pragma once

inline constexpr int MNELEM = 150;  // entries of the tables

extern int ielem[MNELEM];          // element number
extern char symbel[MNELEM][2];     // upper case, no terminator; one letter as " C"
extern double radel[MNELEM];       // Angstrom
extern unsigned iricel[MNELEM];    // rim colour, packed
extern unsigned ificel[MNELEM];    // fill colour, packed
extern int iripel[MNELEM];         // rim pattern 0-15
extern int ifipel[MNELEM];         // fill pattern 0-15
extern int ipenel[MNELEM];         // pen
extern int icatan[MNELEM];         // cation/anion code of the bond radii (their reader's)
extern int nelem;                  // entries in use

// Loads the file chosen by bc.covradii. False after "Failed to open ELEMENTS file" or
// "Error in ELEMENTS, line %d"; the tables are then as they were.
[[nodiscard]] bool readelem();

// The entry with element number `number`, or -1: atoms are looked up by their number, never by
// a position in the table.
int elementbynumber(int number);
// The entry for the symbol at the start of `sym` (two characters, any case): the symbol
// itself, else the one-letter symbol of its first character (CL1 chlorine, C1 carbon, CA
// calcium), else entry 0.
int elementbysymbol(const char* sym);

// Gives input atom n (from 1) the properties of entry `entry` whose flag in `given` (nine
// flags, see _impat::givenflags; null means none) is 0: [2] type, [3] radius x bc.radfac,
// [4] rim colour, [5] fill colour, [6] rim pattern, [7] fill pattern, [8] pen.
void applyelement(int n, int entry, const int* given);
// applyelement with the entry of elementbysymbol(sym).
void getelemx(int n, const char* sym, const int* given);

// Default drawing properties of input atom n (from 1): line width 0, then with `fromelement`
// everything from the element of its label, otherwise the plain defaults (type 1, radius 0.2,
// black rim, white fill, patterns 15 and 3, pen 1, no vector, hachures off).
void setdeflt(int n, bool fromelement);

// The plain defaults alone: type 1, radius 0.2, black rim, white fill, patterns 15 and 3, pen 1.
void plainelement(int n);
