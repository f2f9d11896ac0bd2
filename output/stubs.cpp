// The stand-ins of output/stubs.h.
#include "output/stubs.h"

#include "core/stubcalls.h"

// Records the call, then picks one of two constant strings; each undoes its flip and rotation
// after show, so later drawing keeps its axes.
const char* pslabprologue(bool portrait) {
  recordcommand("pslabprologue()");
  return portrait ? "/lab { /labx exch def /laby exch def dup stringwidth pop 2 div labx exch sub laby moveto "
                    "1 -1 scale show 1 -1 scale } def\n"
                  : "/lab { /laby exch def /labx exch def dup stringwidth pop 2 div laby exch sub labx exch "
                    "moveto 1 -1 scale -90 rotate show 90 rotate 1 -1 scale } def\n";
}
