// The input polyhedra as the polyhedra list and the polyhedron record editor show and change
// them: list lines, the defaults of a new record, appending and deleting, the five options of
// all polyhedra, and the editor's stepping (the bond editor's steps).
#pragma once
#include <functional>
#include <string>

#include "core/arrays.h"
#include "input/recordsteps.h"

// Line i (from 0) of the polyhedra list.
std::string polylistline(int i);

// The record of a new first polyhedron: C.N. 4, centre 14, ligand 8, up to 2.0 A, black rim,
// white fill, patterns 15 and 0, pen 1, line width 0, hachure 0 at 0.3 A, no shade.
_inpo firstpoly();
// Fills record n (from 1) as a new record: the first gets firstpoly() (the array made first
// when there is none), any other is a copy of the one before. False when there is no record n.
[[nodiscard]] bool setpolydefault(int n);

// "Add Polyhedra...": one more record at the end (the array grown by 4 when full), not filled.
[[nodiscard]] bool appendpolyrecord();
// Removes record n (from 1).
void deletepolyrecord(int n);
std::string polydeletequestion(int n);

// The options of all polyhedra, as the list's controls hold them.
struct PolyOptions {
  bool incompleteAsSpheres = false;
  int ligandspheres = 0;  // 0 none, 1 atom radii, 2 the single radius
  double singleradius = 0;
  int incompletetest = 0;  // 0 input atom numbers, 1 atom types, 2 no test
  bool backDashed = false;
};
PolyOptions polyoptionsofbc();
// OK of the list: the options stored, and the extent to be recomputed.
void storepolyoptions(const PolyOptions& o);

// ---- the polyhedron record editor

struct PolyFields {
  int cn = 0, central = 0;
  int ligands[7] = {0, 0, 0, 0, 0, 0, 0};
  double dmax = 0, linewidth = 0, hachspace = 0;
  int rimpat = 0, fillpat = 0, pen = 0, hachpat = 0;
  bool shade = false;
  int rim[3] = {0, 0, 0};  // red, green, blue
  int fill[3] = {0, 0, 0};
};
PolyFields polyfieldsof(int n);  // of record n (from 1)
// Colour components clamped to 0-255 and the co-ordination number to 0-32: "Last" and "Next"
// store without the checks of OK.
void storepolyfields(int n, const PolyFields& f);
bool polyfieldsdiffer(int n, const PolyFields& f);  // reals differ by more than 5e-6

// The hachure pattern after radio button k (0 to 5) was selected; others change nothing.
int hachureclick(int current, int k);

// Opens record n; a new record gets its defaults. False when there is no record n.
[[nodiscard]] bool polyeditbegin(RecordEditState& s, int n, int isnew);
std::string polyeditheading(const RecordEditState& s);  // "Add polyhedron number 1"
bool polyeditonlast(const RecordEditState& s);          // the step button reads "New"
bool polyeditlast(RecordEditState& s, const PolyFields& shown, const std::function<bool()>& save);
bool polyeditnext(RecordEditState& s, const PolyFields& shown, const std::function<bool()>& save);
void polyeditcancel(const RecordEditState& s);
