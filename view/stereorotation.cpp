/*
 * Keeps the angle in bc.stereorot in step with the turns made about the vertical axis. A press or
 * a removal works out the difference still to go, and dorot hands it to rotmat. strotopen comes
 * first and strotok last.
 */
#include "view/stereorotation.h"

#include <cmath>
#include <cstdio>

#include "core/alerts.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"

namespace {

void dorot(double d) {
  wxgen.wvec[0] = 0, wxgen.wvec[1] = 0, wxgen.wvec[2] = 1;
  rotmat(d);
  stpeep();
}

}  // namespace

std::string stereorotationtext() {
  char text[64];
  std::snprintf(text, sizeof text, "Current rotation: %7.2f", bc.stereorot);
  return text;
}

void strotopen() { rdiag(wxgen.rotinc); }

bool strotpress(double angle) {
  const double d = angle - bc.stereorot;
  // Going from 5 to 8 adds a turn of 3. Written as a negated test, it refuses a NaN angle too.
  if (!(std::fabs(d) >= wxgen.tol)) return false;
  bc.stereorot = angle;
  bc.strotangle = angle;
  dorot(d);
  return true;
}

bool strotremove() {
  if (bc.stereorot == 0) return false;
  const double d = -bc.stereorot;
  bc.stereorot = 0;
  dorot(d);
  return true;
}

void strotok() {
  bc.strotflag = 1;
  rotate();
  bc.strotflag = 0;
  bc.shadinit = 0;
  wxgen.stereo = 0;
}
