#include "view/initialorient.h"

#include <cmath>
#include <cstring>

#include "calc/initorient.h"
#include "core/matrix.h"
#include "core/records.h"

namespace {

bool unchanged(const InitorFields& f) {
  if (f.clino != (bc.clinoon != 0)) return false;
  for (int k = 0; k < 3; ++k)
    if (!(std::fabs(bc.initrot[k] - f.angles[k]) <= wxgen.tol)) return false;
  return true;
}

void copy33(const double from[3][3], double to[3][3]) { std::memcpy(to, from, sizeof(double[3][3])); }

// A turn's inverse; a turn is never singular.
void inverse(const double m[3][3], double inv[3][3]) {
  double det = 0;
  determ(m, det);
  minv(m, inv, det);
}

}  // namespace

InitorFields initorfieldsofbc() { return {bc.clinoon != 0, {bc.initrot[0], bc.initrot[1], bc.initrot[2]}}; }

void initorclear() {
  for (double& a : bc.initrot) a = 0;
  bc.clinoon = 0;
}

int initorok(const InitorFields& fields, bool rebuild) {
  if (!rebuild && unchanged(fields)) return 0;
  bc.clinoon = fields.clino ? 1 : 0;
  for (int k = 0; k < 3; ++k) bc.initrot[k] = fields.angles[k];

  // The present orientation against the standard setting.
  double present[3][3];
  copy33(bc.oriinit, present);
  mmul(wxgen.rottot, present);

  composeinitorientof(present);
  if (fields.clino) {
    wxgen.clinoon = 1;
    copy33(bc.clinomat, wxgen.clinomat);
  }
  copy33(wxgen.rotinc, bc.oriinit);
  // rottot := oriinit-inverse x present, so that oriinit x rottot is the present orientation.
  double back[3][3];
  inverse(bc.oriinit, back);
  mmul(present, back);
  copy33(back, wxgen.rottot);
  return 1;
}
