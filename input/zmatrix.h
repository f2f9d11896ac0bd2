// The Z-matrix of the molecule builder: its rows and orientation, kept for the whole run; the
// ten-line table that shows them; the row operations; the .zmt file and the ZMAT.ORD listing;
// and the conversion of the rows into Cartesian atoms.
#pragma once
#include <string>
#include <vector>

// One row: atom D bonded to row A at `distance`, angle D-A-B, dihedral D-A-B-C (degrees).
struct _zmatrow {
  char label[8];     // at most 6 characters
  int type;          // becomes the input atom's type
  int anglepartner;  // B, row number from 1
  int bondpartner;   // A
  int dihedpartner;  // C
  double distance;
  double angle;
  double dihedral;
};

// One converted atom, Cartesian Angstrom.
struct _zinat {
  double xyz[3];
  int type;
  char label[8];
};

inline constexpr int nzzmatinc = 20;  // first capacity and growth step
inline constexpr int ZMATLINES = 10;  // lines of the table
inline constexpr int ZMATLABEL = 6;   // characters of a row label

// Both stores hold nzzmat records (0 until the builder first opens); nzmatat rows are in use.
extern std::vector<_zmatrow> zmatrow;
extern std::vector<_zinat> zinat;
extern int nzmatat;
extern int nzzmat;
// [0..2] atom 1 position, [3..5] atoms 1-2 vector, [6..8] atoms 1-2-3 plane normal.
extern double posmatrix[9];

// The orientation of "Defaults": position 0, 0, 0; vector 1, 0, 0; normal 0, 0, -1.
void zmatdefaults(double orient[9]);
// What opening the builder does first: the stores on the first opening, the default
// orientation on the first opening of the run.
[[nodiscard]] bool zmatopen();
// Grows both stores by nzzmatinc; false (said so, both as they were) when memory runs out.
[[nodiscard]] bool zmatrealloc();

// ---- the table

// The texts of one table line: label, type, bond partner, distance, angle partner, angle,
// dihedral partner, dihedral.
enum ZmatColumn { ZLABEL, ZTYPE, ZBOND, ZDIST, ZANGLEP, ZANGLE, ZDIHEDP, ZDIHED, ZCOLUMNS };
struct ZmatTable {
  std::string text[ZMATLINES][ZCOLUMNS];
  double orient[9];  // the orientation fields
};

// Take-out: the orientation from posmatrix and the rows first .. first + 9 into the table
// (lines past the last row empty).
void zmattakeout(int first, ZmatTable& table);
// Take-in: the orientation (plane-tested and normalised) into posmatrix, then every line that
// is not blank into its row, lengthening the matrix to a typed line. True when the normal was
// replaced: table.orient then shows posmatrix. False in `stored` when the store could not grow.
bool zmattakein(int first, ZmatTable& table, bool* stored = nullptr);

// The fields the table shows on a line of row index `row` (from 0): bond partner and distance
// from row 1 on, angle partner and angle from row 2, dihedral partner and dihedral from row 3.
bool zmatfieldused(int row, ZmatColumn column);

// ---- scrolling and the row operations; the selected row is first + selected

struct ZmatView {
  int first = 0;     // row index in the top line
  int selected = 0;  // 0 .. 9
};
// The line clicked becomes the selection, held to the last row.
void zmatselect(ZmatView& view, int line);
// The arrows: whether a step is possible (the down arrow grows the store when the table would
// pass it), then the step, which keeps the mark on its row where it can.
bool zmatcanscrollup(const ZmatView& view);
[[nodiscard]] bool zmatcanscrolldown(const ZmatView& view);
void zmatscrollup(ZmatView& view);
void zmatscrolldown(ZmatView& view);
// Exchange the selected row with the one above or below; the mark follows the row. True when
// rows moved.
bool zmatmoveup(ZmatView& view);
bool zmatmovedown(ZmatView& view);
// A row "XX" at the selection (at the end when the selection lies past it).
bool zmatinsert(const ZmatView& view);
// "Delete atom number %d?", then the row goes.
bool zmatdelete(const ZmatView& view);
// Two questions, then every row goes.
bool zmatclear(ZmatView& view);

// ---- files

// The rows and the orientation as a .zmt file, written atomically.
[[nodiscard]] bool writezmt(const std::string& path);
// A .zmt file into the rows (and the orientation when it holds one). False, with everything
// as it was, when it cannot be opened.
[[nodiscard]] bool readzmt(const std::string& path);
// The rows and their conversion into ZMAT.ORD of the per-user directory; the path, or "" after
// "Error opening ZMAT.ORD file". The rows must have been converted.
std::string writezmatord();

// ---- the conversion

// The rows into zinat, turned and moved by posmatrix. 0, with nothing converted, after "Z-matrix
// row %d: partners must be earlier rows"; 1 otherwise.
[[nodiscard]] int zmat2xyz();
