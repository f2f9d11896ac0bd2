// The cavity listing.
#include "calc/cavlist.h"

#include <cstdio>
#include <string>

#include "calc/cavity.h"
#include "calc/listfile.h"
#include "core/pathutil.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/uimessages.h"

// Writes the grid points whose value exceeds the particle radius to a text listing and shows it.
// The grid is evaluated first if it is missing or out of date, and the listing is shown only after
// it was closed without error.
void listcav() {
  const double level = cav.radius;
  if (cav.regrid || !cav.grid) {
    setgrid();
    // An incomplete evaluation returns before regrid is cleared, so a grid marked out of date
    // stays marked.
    if (!evalgrid()) return;
    cav.regrid = 0;
  }
  if (!openlisting("CAVVAL.ORD")) return;
  std::FILE* fp = wxgen.lstfile;
  std::fprintf(fp, " Grid points with cavity value greater than %6.2f\n\n             Coordinates                 Value\n\n",
               level);
  for (int i = 0; i < cav.npts[0]; ++i)
    for (int j = 0; j < cav.npts[1]; ++j)
      for (int k = 0; k < cav.npts[2]; ++k) {
        const double v = cav.grid[cavindex(i, j, k)];
        // A value equal to the level is left out, and so is one that is not a number.
        if (!(v > level)) continue;
        double p[3];
        // Positions include the offset and are not reduced into the cell; with offset 0 the last
        // point on each axis is at 1.
        cavposition(i, j, k, p);
        std::fprintf(fp, " %10.4f %10.4f %10.4f\t%6.2f\n", p[0], p[1], p[2], v);
      }
  if (!closelisting()) return;
  const std::string path = makerootpath("CAVVAL.ORD");
  uihooks().showcavitylisting(path.c_str());
}
