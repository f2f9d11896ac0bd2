// The symmetry input loop: by the symmetry option of the structure it opens the dialog of that
// option; a dialog can go back to the option dialog, whose choice opens the next one, until a
// dialog ends without going back or the user settles for no symmetry.
#pragma once

// The dialogs the loop opens. Each returns its dialog's result; the loop itself reads
// bc.symopt, which the dialogs set (0 for "Change Symmetry Option").
class SymmetryDialogs {
 public:
  virtual ~SymmetryDialogs() = default;
  virtual int spacegroup() = 0;  // the space-group notebook
  virtual int pointgroup() = 0;
  virtual int cartesian() = 0;
  virtual int custom() = 0;
  // The option dialog: the option chosen (1..5) after OK, the option held in bc.symopt after
  // Cancel, 0 when it could not be shown. Its OK stores through symoptionok.
  virtual int option() = 0;
};

void getsymmetry(SymmetryDialogs& dialogs);

// No symmetry: P, one operator "X,Y,Z;", option 5; "P1" for a crystal, the point group 1 (C1)
// for a molecule (`molecule`), or all three symbols with `both`.
void setnosymmetry(bool molecule, bool both = false);

// What OK of the option dialog stores: `choice` is the radio entry (option - 1), `molecule` the
// no-symmetry kind. Returns the option chosen.
int symoptionok(int choice, int molecule);
