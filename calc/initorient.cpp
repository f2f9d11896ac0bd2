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

unsigned initrotineffect() {
  for (double a : bc.initrot)
    if (std::fabs(a) > wxgen.tol) return 1;
  return 0;
}
