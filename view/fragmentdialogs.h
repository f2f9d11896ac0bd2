// The rules of the fragment dialogs (Multiple Structures, Revise Structure Fragment, Translate
// Structure Fragment, Rotate Structure Fragment, Reset Rotation Center of Fragment): what they
// show and what their buttons compute, without a display. They act on the selected fragment,
// record bc.curfrag of the list. A move or a place seen on the screen is carried into the frame
// of the input atoms (the frame of view/inputframe.h), whatever the number of fragments.
#pragma once
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/geom.h"

// The record of the selected fragment, or null when bc.curfrag names none.
_frag* currentfragment();
// "%d of %d": the selected fragment and the number of fragments.
std::string fragmentnumbertext();

// ---- Multiple Structures

inline constexpr const char* fragmentheading = "  No.   Title";
// The rows of the fragment list, " %3d   %s" with the number and the title of each fragment
// that has a record. A count below 2 becomes 1 first.
std::vector<std::string> fragmentrows();
// The row to select among `rows`: bc.listsel, which becomes 0 when it names no row.
int fragmentlistrow(int rows);

// ---- Revise Structure Fragment

struct ReviseTexts {
  std::string range, cartesian, structure, centre;
};
ReviseTexts revisetexts(const _frag& f);
// The title as the Revise dialog stores it: at most 80 characters.
void storefragmenttitle(_frag& f, const std::string& title);

// ---- Translate Structure Fragment

enum TranslateKind : int { translatecartesian = 0, translatestructure = 1 };

// The entries of the dialog: a distance, a Cartesian and a structure vector, the kind.
struct TranslateEntries {
  double distance = 1.0;
  double cartesian[3] = {0, 0, 0};
  double structure[3] = {0, 0, 0};
  int kind = translatecartesian;
};
// As every opening shows them: distance 1, the stored vectors, the Cartesian kind.
TranslateEntries openingtranslation();
// Checks the entries and stores all of them (bc.trandist, bc.trancart, bc.transtruc): false
// after "All vector components are zero" (the vector of the chosen kind) or, for the
// Cartesian kind, "Distance is zero", with nothing stored.
[[nodiscard]] bool storetranslation(const TranslateEntries& e);
// The question asked before a move of `kind`.
const char* translatequestion(int kind);

// One move of a fragment: d in the input frame (Angstrom), s along its structure axes.
struct FragmentMove {
  Vec3 d, s;
};
// The Cartesian step of the stored entries as the screen shows it: bc.trandist along
// bc.trancart (a negative distance goes the other way).
Vec3 cartesianstep();
// The move the stored entries give fragment f: the Cartesian step carried into the input
// frame, with s := d x xxmi; or s := bc.trandist x bc.transtruc with d := s x xxm.
FragmentMove storedmove(int kind, const _frag& f);
// The move that takes f back by the translations it received since its zero point.
FragmentMove removalmove(const _frag& f);
// Moves f: its input atoms and its rotation centre by d, its centre of the view frame by d as
// the view shows it, the totals vecc by d and vecs by s. The move is left in wxgen.wvec and
// bc.tvec1; the bell.
void translatefragment(_frag& f, const FragmentMove& m);
// The present place as the zero point: vecc and vecs := 0.
void zerotranslation(_frag& f);
// "Location - Cartesian: ..." and "Location - structure axes: ..." of f.
std::string cartesianlocation(const _frag& f);
std::string structurelocation(const _frag& f);

// ---- Reset Rotation Center of Fragment

// The mean position, in the view frame, of the generated atoms of f; false when they have
// not been calculated (f.last beyond the generated atoms) or f holds no atom.
[[nodiscard]] bool fragmentaverage(const _frag& f, Vec3& average);
// " %8.4f %8.4f %8.4f" of the average, or "(calculate first)" (or "(no atoms)") without one.
std::string averagetext(const _frag& f);
// rotcen := center carried from the view frame into the input frame.
void centretoinput(_frag& f);

// ---- Rotate Structure Fragment

// The present orientation as the default that "Remove previous rotations" returns to.
void setdefaultorientation(_frag& f);
