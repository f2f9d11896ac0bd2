// Start-up set-up of the 2-D drawing.
#include "core/drawsetup.h"

#include "core/records.h"

void setscpr() {
  if (wxgen.dashlen == 0.0) wxgen.dashlen = 0.2;
  if (wxgen.dashratio == 0.0) wxgen.dashratio = 0.5;
  bc.plotscale = wxgen.ppunits * wxgen.dashlen;
  wxgen.devdash = wxgen.scaledpi * wxgen.dashlen;
  wxgen.scrdash = wxgen.devdpi * wxgen.dashlen;
}

void setrad() {
  // Finer circle increments need more outline points: 2^depth of them per quadrant.
  const int n = bc.circincr < 15.0 ? 32 : 16;
  const int depth = n == 32 ? 3 : 2;
  const int table[12] = {depth,         n,     n / 2, 3 * n / 4, n / 4, n / 2 + 1, 3 * n / 4 + 1,
                         n / 4 + 1,     n + 1, n + 2, n / 2 + 2, depth + 1};
  for (int i = 0; i < 12; ++i) bc.radstep[i] = table[i];
}
