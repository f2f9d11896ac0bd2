// The entries of calchooks.h.
#include "calc/calchooks.h"

#include "core/records.h"
#include "core/uimessages.h"

int readcart() {
  msgbox("Error reading Cartesian symmetry file", "Message");
  wxgen.calcerr = 1;
  return 0;
}

void ortprep() {}
void paxes(int, int) {}
