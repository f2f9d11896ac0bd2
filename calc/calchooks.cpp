// Stand-ins for the entry points of calchooks.h until their parts exist.
#include "calc/calchooks.h"

#include <cstdlib>

#include "core/arrays.h"
#include "core/records.h"

void docavity() {}

void filehead(std::FILE*, const char*, const char*) {}

int getsymnumber(int i) { return gnatom[i].opcount; }

int readcart() {
  wxgen.calcerr = 1;
  return 0;
}

void ortprep() {}
void axinit() {}

bool allocsortlist(int n) {
  std::free(bc.sortlist);
  bc.sortlist = static_cast<int*>(std::calloc(n > 0 ? n : 1, sizeof(int)));
  return bc.sortlist != nullptr;
}

