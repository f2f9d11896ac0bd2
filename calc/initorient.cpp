#include "calc/initorient.h"

#include <cmath>
#include <cstring>

#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"

int composeinitorient() {
  int rotated = 0;
  rdiag(wxgen.rotinc);
  if (bc.slicemode) {
    for (int i = 0; i < 3; ++i) {
      bc.alignhkl[i][0] = bc.slicehkl[i];
      bc.alignhkl[i][1] = bc.sliceuvw[i];
    }
    orex(0);
    wxgen.wvec[0] = 0.0;
    wxgen.wvec[1] = 0.0;
    wxgen.wvec[2] = 1.0;
    rotmat(-90.0);
    rotated = 1;
  }
  bc.initroton = initrotineffect();
  if (bc.initroton) throt(bc.initrot, rotated);
  wxgen.clinoon = 0;
  rdiag(wxgen.clinomat);
  if (bc.clinoon) {
    rotated = 1;
    wxgen.clinoon = 1;
    std::memcpy(wxgen.clinomat, bc.clinomat, sizeof wxgen.clinomat);
    mmul(bc.clinomat, wxgen.rotinc);
  }
  return rotated;
}

void composeinitorientof(const double present[3][3]) {
  // The slice alignment is measured on the cell in the standard setting, as the calculation
  // measures it: xtocart x present-inverse and present x carttox. Inverses, not transposes:
  // the turns rotmat makes (wxgen.sqrt2 = 1.414213562) are orthogonal only to about 1e-9.
  double xtocart[3][3], carttox[3][3], back[3][3];
  std::memcpy(xtocart, bc.xtocart, sizeof xtocart);
  std::memcpy(carttox, bc.carttox, sizeof carttox);
  double det = 0;
  determ(present, det);
  minv(present, back, det);
  mmul(back, bc.xtocart);
  std::memcpy(bc.carttox, present, sizeof bc.carttox);
  mmul(carttox, bc.carttox);
  const int viewclino = wxgen.clinoon;
  double viewclinomat[3][3];
  std::memcpy(viewclinomat, wxgen.clinomat, sizeof viewclinomat);

  (void)composeinitorient();

  std::memcpy(bc.xtocart, xtocart, sizeof xtocart);
  std::memcpy(bc.carttox, carttox, sizeof carttox);
  wxgen.clinoon = viewclino;
  std::memcpy(wxgen.clinomat, viewclinomat, sizeof viewclinomat);
}

unsigned initrotineffect() {
  for (double a : bc.initrot)
    if (std::fabs(a) > wxgen.tol) return 1;
  return 0;
}
