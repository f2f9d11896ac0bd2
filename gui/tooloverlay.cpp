// The lasso and the dragged label's frame.
#include "gui/tooloverlay.h"

#include <algorithm>

#include "core/records.h"
#include "gui/picturemouse.h"
#include "render2d/drawtarget.h"

void lassolines(DrawTarget& target) {
  // Capped by the list's length, since polyline is given the vector's raw storage and a count.
  const int n = std::min<int>(wxgen.lassocnt, lasspoint.size());
  if (n < 2) return;
  target.setPen(DrawPen::solid(0, 2));
  target.polyline(lasspoint.data(), n);
  target.setPen(DrawPen::solid(0, 1));
}

void movlablines(DrawTarget& target) {
  const PixelRect f = movlabframe();
  // The lines run round corner to corner, so the frame closes even when the height is negative, as
  // for a box recorded bottom first.
  const int left = f.x, right = f.x + f.width, top = f.y, bottom = f.y + f.height;
  target.setPen(DrawPen::solid(0, 2));
  target.line(left, top, right, top);
  target.line(right, top, right, bottom);
  target.line(right, bottom, left, bottom);
  target.line(left, bottom, left, top);
  target.setPen(DrawPen::solid(0, 1));
}
