// The stand-ins of diffraction/stubs.h.
#include "diffraction/stubs.h"

#include "core/stubcalls.h"

int openmdfile() {
  recordcommand("openmdfile()");
  return 0;
}
