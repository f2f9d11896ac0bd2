// The stand-ins of output/stubs.h.
#include "output/stubs.h"

#include <cstdio>
#include <string>

#include "core/stubcalls.h"

namespace {

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

}  // namespace

void pendraw() { recordcommand("pendraw()"); }
void overbond(int kind, int&, int pass, double& x1, double& y1, double& x2, double& y2, double t1, double t2) {
  recordcommand("overbond(" + std::to_string(kind) + "," + std::to_string(pass) + "," + num(x1) + "," + num(y1) + "," +
                num(x2) + "," + num(y2) + "," + num(t1) + "," + num(t2) + ")");
}

const char* pslabprologue(bool portrait) {
  recordcommand("pslabprologue()");
  return portrait ? "/lab { /labx exch def /laby exch def dup stringwidth pop 2 div labx exch sub laby moveto "
                    "1 -1 scale show 1 -1 scale } def\n"
                  : "/lab { /laby exch def /labx exch def dup stringwidth pop 2 div laby exch sub labx exch "
                    "moveto 1 -1 scale -90 rotate show 90 rotate 1 -1 scale } def\n";
}
