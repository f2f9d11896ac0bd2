#include "view/clinoview.h"

#include "core/records.h"
#include "core/view.h"

bool clinoapply(int state) {
  const bool on = wxgen.clinoon != 0;
  if ((state == 0) == on) return false;  // asking for the present state turns nothing
  clinotoggle();
  return true;
}
