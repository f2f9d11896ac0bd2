/*
 * Moves the ellipsoid settings between the global record bc and an OrtepFields copy. Loading pulls
 * the ranged numbers and the display option into bounds, scales two lengths to the display unit
 * and turns integer flags into bools. Storing reverses the unit and flag conversions but checks no
 * range, so the values must be in range before storeortep is called.
 */
#include "display/ellipsoidstyle.h"

#include <algorithm>

#include "core/records.h"
#include "display/letteringfields.h"

namespace {

template <class T>
T nearest(T value, FieldRange<T> range) {
  return std::clamp(value, range.lo, range.hi);
}

}  // namespace

OrtepFields loadortep() {
  using namespace OrtepRange;
  const double unit = displayunitfactor();
  OrtepFields f;
  f.nplane = nearest(bc.ortnplane, nplane);
  f.ndot = nearest(bc.ortndot, ndot);
  f.nline = nearest(bc.ortnline, nline);
  f.ndash = nearest(bc.ortndash, ndash);
  f.nbond = nearest(bc.ortnbond, nbond);
  f.taper = bc.orttaper;
  f.disp = bc.ortdisp;
  f.scal2 = nearest(bc.ellscal, scal2);
  f.a0 = bc.ortda0 * unit;
  f.a1 = bc.ortda1 * unit;
  f.bw = bc.ortbw != 0;
  f.iso = bc.isospheres != 0;
  f.stripes = bc.stripeson != 0;
  f.defrad = bc.ortdefrad;
  f.stripewid = nearest(bc.stripewid, stripewid);
  f.stripefac = nearest(bc.stripefac, stripefac);
  f.bondrad = bc.ortbondrad;
  // With five items from 0, a stored 7 gives item 4 and -2 gives item 0.
  f.dispopt = choiceitem(bc.ortdispopt, 0, ORTDISPOPTIONS);
  return f;
}

void storeortep(const OrtepFields& f) {
  const double unit = displayunitfactor();
  bc.ortnplane = f.nplane;
  bc.ortndot = f.ndot;
  bc.ortnline = f.nline;
  bc.ortndash = f.ndash;
  bc.ortnbond = f.nbond;
  bc.orttaper = f.taper;
  bc.ortdisp = f.disp;
  bc.ellscal = f.scal2;
  bc.ortda0 = f.a0 / unit;
  bc.ortda1 = f.a1 / unit;
  bc.ortbw = f.bw ? 1 : 0;
  bc.isospheres = f.iso ? 1 : 0;
  bc.stripeson = f.stripes ? 1 : 0;
  bc.ortdefrad = f.defrad;
  bc.stripewid = f.stripewid;
  bc.stripefac = f.stripefac;
  bc.ortdispopt = f.dispopt;
  bc.ortbondrad = f.bondrad;
}
