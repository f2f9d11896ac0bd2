// The symmetry input loop and the no-symmetry settings.
#include "symmetry/symoption.h"

#include <cstdio>

#include "core/records.h"
#include "core/uimessages.h"

void setnosymmetry(bool molecule, bool both) {
  bc.lattice = Lattice::primitive;
  bc.latletter = 'P';
  bc.noncentric = 1;
  bc.nsymop = 1;
  // The single operator is the identity. symcon blanks the ";" before parsing, as it only marks
  // the end of the text.
  std::snprintf(bc.symop[0], SYMOPLEN, "%s", "X,Y,Z;");
  bc.keepsymmat = 0;
  bc.symopt = SymOption::nosymmetry;
  // `molecule` picks which name is written, the space group's or the point group's; `both` writes
  // the two, whatever `molecule` says.
  if (!molecule || both) std::snprintf(bc.sghm, sizeof bc.sghm, "%s", "P1");
  if (molecule || both) {
    std::snprintf(bc.ptgroup, sizeof bc.ptgroup, "%s", "1");
    std::snprintf(bc.schoenflies, sizeof bc.schoenflies, "%s", "C1");
  }
}

int symoptionok(int choice, int molecule) {
  // Choices count from 0, options from 1, with the ends clamped: -1 and 0 give 1, 4 and 9 give 5.
  const int option = choice < 0 ? 1 : choice > 4 ? 5 : choice + 1;
  if (option == SymOption::nosymmetry) {
    bc.ptgsym = molecule != 0 ? 1 : 0;
    setnosymmetry(bc.ptgsym != 0);
  }
  return option;
}

void getsymmetry(SymmetryDialogs& dialogs) {
  if (bc.bndoption == Boundary::inputatoms) {
    if (askyesno("Current boundary option is Generated=Input - symmetry is ignored.\nDo you want to change the "
                 "boundary option to No Boundaries (Molecule)?",
                 "") != MB_YES)
      return;
    bc.bndoption = Boundary::molecule;
    bc.slicemode = 0;
    // symcon converts trigonal and hexagonal matrices on 90-degree axes only when the first two of
    // these are nonzero.
    for (int& t : bc.transoff) t = 1;
  }
  // Each pass opens the dialog of the current option. Any option still set afterwards ends the
  // loop; notchosen leads to the choice of another.
  for (;;) {
    const int previous = bc.symopt;
    switch (bc.symopt) {
      case SymOption::spacegroup:
      case SymOption::shubnikov: dialogs.spacegroup(); break;
      case SymOption::pointgroup: dialogs.pointgroup(); break;
      case SymOption::cartesian: dialogs.cartesian(); break;
      case SymOption::custom: dialogs.custom(); break;
      case SymOption::nosymmetry:
        if (askyesno("Current option is to use no symmetry - do you want to change ?", "") == MB_YES)
          bc.symopt = SymOption::notchosen;
        break;
      default: break;
    }
    if (bc.symopt != SymOption::notchosen) return;
    // The option dialog runs with the previous option in the record, Shubnikov counting as space
    // group. It is cleared again afterwards, so that leaving without a choice does not pass for
    // one.
    bc.symopt = previous == SymOption::shubnikov ? SymOption::spacegroup : previous;
    const int chosen = dialogs.option();
    bc.symopt = SymOption::notchosen;
    if (chosen > 0) {
      bc.symopt = chosen;
      continue;
    }
    // Answering no starts another pass with notchosen, which opens no symmetry dialog and asks for
    // the option again.
    if (askyesno("A symmetry option must be selected - do you want to select No symmetry (molecule) ?", "") ==
        MB_YES) {
      bc.ptgsym = 1;
      setnosymmetry(true, true);
      return;
    }
  }
}
