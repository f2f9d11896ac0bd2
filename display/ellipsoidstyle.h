// The working values of the thermal ellipsoid parameters dialog: copied from ct_bc when it
// opens, written back only by OK.
#pragma once

// A range checked on OK, bounds included.
template <class T>
struct FieldRange {
  T lo, hi;
};
namespace OrtepRange {
inline constexpr FieldRange<int> nplane{0, 4}, ndot{-1, 6}, nline{0, 10}, ndash{0, 100}, nbond{-5, 5};
inline constexpr FieldRange<double> scal2{0.7, 20}, stripewid{0, 0.5}, stripefac{1.0, 2.0};
}  // namespace OrtepRange

// The items of "Display option".
inline constexpr int ORTDISPOPTIONS = 5;

struct OrtepFields {
  int nplane = 0, ndot = 0, nline = 0, ndash = 0, nbond = 0;
  double taper = 0, scal2 = 0, disp = 0;
  double a0 = 0, a1 = 0;  // display unit
  bool bw = false, iso = false, stripes = false;
  double defrad = 0, stripewid = 0, stripefac = 0;
  int dispopt = 0;
  double bondrad = 0;
};
// A stored value outside a checked range, or a display option without an item, is shown as
// the nearest one.
OrtepFields loadortep();
// OK: every value into ct_bc, A0 and A1 back in inches, the flags as 1 or 0 (the stripes
// switch, which has no control, too).
void storeortep(const OrtepFields& f);
