// Start-up set-up of the 2-D drawing.
#include "core/drawsetup.h"

#include <cmath>

#include "core/geom.h"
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

void setcone() {
  // The table has 20 rows; a count it cannot hold takes all of them.
  const int n = bc.ncone >= 4 && bc.ncone <= 20 ? bc.ncone : 20;
  const double L = bc.vecarrlen, step = wxgen.twopi / n;
  for (int i = 0; i < n; ++i) {
    bc.conetab[i][0] = std::cos((i + 1) * step);
    bc.conetab[i][1] = std::sin((i + 1) * step);
    bc.conetab[i][2] = 0;
  }
  for (int k = 0; k < n; ++k) {
    const double* p = bc.conetab[k];
    const double* q = bc.conetab[(k + 1) % n];
    double mx = (p[0] + q[0]) / 2, my = (p[1] + q[1]) / 2;
    Vec3 t{mx, my, -L};              // apex to the mid-point of the facet's base edge
    Vec3 w = Vec3{my, -mx, 0} * L;   // along the base edge
    t.to(bc.tvec1);
    w.to(wxgen.wvec);
    Vec3 normal = normalized(cross(w, t));
    normal.to(bc.tvec2);
    normal.to(bc.conetab2[k]);
  }
}
