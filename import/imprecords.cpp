// Completing the cell of an import record from its crystal system.
#include "import/imprecords.h"

void completecell(_lsymm& s) {
  double* c = s.cell;
  switch (s.axtype) {
    case 2:  // monoclinic: the free angle always ends in beta
      s.monoaxis = 0;
      if (c[3] != 90.0) {
        c[4] = c[3];
        c[3] = 90.0;
        s.monoaxis = 1;
      } else if (c[5] != 90.0) {
        c[4] = c[5];
        c[5] = 90.0;
        s.monoaxis = 2;
      }
      break;
    case 4:  // trigonal
      if (s.rhombaxes == RhombAxes::rhombohedral) {
        c[1] = c[2] = c[0];
        c[4] = c[5] = c[3];
      } else {
        c[1] = c[0];
        c[5] = 120.0;
      }
      break;
    case 5:  // tetragonal
      c[1] = c[0];
      break;
    case 6:  // hexagonal
      c[1] = c[0];
      c[5] = 120.0;
      break;
    case 7:  // cubic
      c[1] = c[2] = c[0];
      break;
    default:
      break;
  }
}
