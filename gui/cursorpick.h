// The atom-at-cursor dialog without its window: what it shows about a picked generated atom
// (identity, coordinates, distance, angle and dihedral to the atoms picked before it), the
// pick history each opening records, what OK writes back, the actions of its buttons, and the
// turn of the view onto the last three picks.
#pragma once
#include <string>

// The values the dialog edits, taken from the atom when it opens.
struct GenatFields {
  int atom = -1;        // generated atom from 0
  int angleentry = -1;  // gnang entry at the last pick between this atom and the one before
  int bondentry = -1;   // gnbond entry between this atom and the last pick
  bool plot = false;    // drawn (plot code above 0)
  bool replot = true;
  double x = 0, y = 0, z = 0;  // view coordinates
  bool atomlabel = false, anglelabel = true, bondlabel = true;
  double labeldx = 0, labeldy = 0;
  int movedentry = 0;  // movelist record from 1, 0 none
};

// The fields of generated atom `atom` (from 0) as the dialog opens on it.
GenatFields genatfields(int atom);

// What the dialog shows at one filling; an empty text hides or empties its control.
struct GenatLines {
  std::string title;     // "Generated atom number %d"
  std::string identity;  // number, label, input atom, type, radius
  std::string protein;   // PDB line, empty without PDB data
  std::string fract[3];  // "a: %9.4f" ...
  std::string plottype;  // name of the plot type
  std::string plotbox;   // text of the plot check box, empty: hidden
  bool atomlabelshown = true;
  std::string distance, angle, dihedral;
  double lastvector[3] = {0, 0, 0};  // last pick minus this atom, view coordinates
  bool bondshown = false;            // "Bond" and "Bond label"
  bool anglelabelshown = false;
  bool alignshown = false;
  std::string protbutton;  // "Protein", "Ellipsoid", or empty: hidden
  bool invertshown = false, editinputshown = false;
  // The molecule or fragment group, only when `group`.
  bool group = false;
  std::string groupbox, groupline, hidebutton;
  bool highlightshown = false, unhighlightshown = false, hideshown = false;
  bool deleteshown = false, findshown = false;
};

// Fills the dialog's texts for the atom of `f` at its coordinates in `f` and records the atom
// in the pick history (bc.pickatoms, bc.pickxyz with bc.pickwork, bc.pickdist, sinang2).
GenatLines genatlines(const GenatFields& f);

// The sine of the angle measured at the previous filling (0 at start); the next dihedral
// divides by it.
extern double sinang2;

// Forgets every pick: no last atom, no distances, no remembered sine.
void clearpickhistory();

// OK: writes the fields back into the atom, its labels and the moved-label list, then records
// the hidden atoms and labels; returns the "Replot" box. A new moved label that finds the
// list full is refused with "Limit reached for moved labels - %d".
bool genatok(const GenatFields& f);

// Fractional coordinates of the view point v, by the matrix the dialog shows them with.
void viewtofract(const double v[3], double out[3]);

// c = a x b, not normalised.
void normcross(double* a, double* b, double* c);

// Turns the view so that the second of the last three picks to the first lies along z (up
// the screen) and the third lies in the screen plane, clockwise from z; applies the turn.
void alignatoms();
// The question the Align button asks before it turns the view.
std::string aligntext();

// ---- button actions

// Hide/Show: hides the atom's molecule (or fragment) when the atom is shown, else shows it;
// returns whether the atom is drawn afterwards.
bool genathideshow(int atom);
// Bond: asks "Make a 'bond' (general line) ..." and appends a white line from the last pick to
// this atom (the newest pick) to the user lines. True when a line was added.
[[nodiscard]] bool genatline(int atom);
// Invert Vector: asks, then negates the atom vector of the atom's input atom.
void genatinvert(int atom);

// The plot-type name of generated atom i (the chooser's shorter names with `chooser`).
const char* plottypename(int atom, bool chooser);
// One line of the atoms-at-cursor chooser for generated atom `atom`.
std::string chooserline(int atom);
