/*
 * Turns a press of a step rotation dialog into an axis and an angle, leaves them in wxgen.wvec and
 * bc.rotangle, and has rotmat and stpeep act on them. steprotationopen has to run before the first
 * press, because the presses add up until steprotationdone hands over to rotate. Both kinds of
 * press ask selectedfragment whether one fragment or the whole structure is meant, and choose the
 * frame of the axis by the answer.
 */
#include "view/steprotation.h"

#include <cstdio>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "view/inputframe.h"

namespace {

// Null stands for the whole structure. Fragment numbers count from 1, so bc.curfrag 3 reads
// frag[2]; the number is held against both bc.nfrag and bc.fragcap before the table is indexed.
const _frag* selectedfragment() {
  if (!bc.fragonly || !frag || bc.curfrag < 1 || bc.curfrag > bc.nfrag || bc.curfrag > bc.fragcap) return nullptr;
  return &frag[bc.curfrag - 1];
}

void turnabout(const Vec3& axis, double angle) {
  // The axis goes in first: rotmat is handed the angle alone.
  axis.to(wxgen.wvec);
  bc.rotangle = angle;
  rotmat(bc.rotangle);
  stpeep();
}

}  // namespace

std::string fragmenttitle() {
  if (bc.nfrag <= 1) return "";
  if (!bc.fragonly) return "Rotate all fragments";
  char text[48];
  std::snprintf(text, sizeof text, "Rotate fragment No. %d", bc.curfrag);
  return text;
}

std::string rotationcounttext(int count) {
  if (count == 0) return "No rotations done";
  char text[48];
  std::snprintf(text, sizeof text, "No. of rotations made: %d", count);
  return text;
}

void steprotationopen() { rdiag(wxgen.rotinc); }

void steprotationdone() { rotate(); }

bool vecrotpress(const int uvw[3], double angle) {
  for (int i = 0; i < 3; ++i) bc.rotvec[i] = uvw[i];
  if (uvw[0] == 0 && uvw[1] == 0 && uvw[2] == 0) {
    msgbox("All vector indices cannot be zero", "Message");
    return false;
  }
  // The fragment's own cell matrix is already in the input frame its atoms turn in.
  const _frag* f = selectedfragment();
  const Mat33 cell = Mat33::from(f ? f->xxm : bc.xtocart);
  // With [1 1 0] the axis is row a plus row b; its length is not brought to 1 here.
  const Vec3 axis = cell.row(0) * uvw[0] + cell.row(1) * uvw[1] + cell.row(2) * uvw[2];
  turnabout(axis, angle);
  return true;
}

void cartrotpress(int axis, int set, double angle) {
  // Guards the row of wxgen.clinomat as well as the index into v.
  if (axis < 0 || axis > 2) return;
  Vec3 v;
  if (set == clinographicaxes)
    v = Vec3::from(wxgen.clinomat[axis]);
  else
    v[axis] = 1;
  if (selectedfragment()) v = axisintoinput(v);
  turnabout(v, angle);
}

void autorotok(double step, int axis) {
  wxgen.stepangle = step;
  bc.autorotaxis = axis;
}
