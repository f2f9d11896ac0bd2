// The entry points of strhooks.h.
#include "strfile/strhooks.h"

#include <cstring>

#include "core/records.h"
#include "core/uimessages.h"

void addxyz(const char* text) {
  if (bc.xyzsymok != 1) {
    bc.nsymop = 0;
    bc.xyzsymok = 1;
  }
  if (bc.nsymop < 0) bc.nsymop = 0;
  if (bc.nsymop >= MAXSYMOP) {
    msgbox("More than 192 symmetry operators (as xyz)");
    return;
  }
  char* slot = bc.symop[bc.nsymop++];
  std::size_t n = text ? strnlen(text, SYMOPLEN - 1) : 0;
  if (n) std::memcpy(slot, text, n);
  slot[n] = '\0';
}

int openmdfile() { return 0; }
