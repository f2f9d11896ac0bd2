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

void psover(int& atom) { recordcommand("psover(" + std::to_string(atom) + ")"); }
void psini() { recordcommand("psini()"); }
void pslabel(int x, int y, const char* text, const char* font, int size) {
  recordcommand("pslabel(" + std::to_string(x) + "," + std::to_string(y) + "," + std::string(text ? text : "") + "," +
                std::string(font ? font : "") + "," + std::to_string(size) + ")");
}
void pslcap(double& height, double& width) { recordcommand("pslcap(" + num(height) + "," + num(width) + ")"); }
void cmxplt(double x1, double y1, double x2, double y2, int style) {
  recordcommand("cmxplt(" + num(x1) + "," + num(y1) + "," + num(x2) + "," + num(y2) + "," + std::to_string(style) +
                ")");
}
void chpen(int pen) { recordcommand("chpen(" + std::to_string(pen) + ")"); }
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
