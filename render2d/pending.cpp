// Stand-ins for parts not built yet: they record the call and change nothing.
#include "render2d/pending.h"

#include <cstdio>

#include "core/records.h"

namespace {

std::vector<std::string> calls;

void note(const char* name) { calls.emplace_back(std::string(name) + "()"); }

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

}  // namespace

std::vector<std::string>& pendingcalls() { return calls; }

void draw() { note("draw"); }
void dimcol() { note("dimcol"); }

void sortht(int& n) { note("sortht"); }
void maxscale(double halfwidth, double halfheight, double& scale) {
  calls.push_back("maxscale(" + num(halfwidth) + "," + num(halfheight) + ")");
}
void plot(int kind, int hidden) {
  calls.push_back("plot(" + std::to_string(kind) + "," + std::to_string(hidden) + ")");
}

void inishd() { note("inishd"); }

void fontscale() { note("fontscale"); }
void labelall() { note("labelall"); }
void laballbo() { note("laballbo"); }
void atomark() { note("atomark"); }
void plgrid() { note("plgrid"); }
void plottitle(double dpi, double height) {
  calls.push_back("plottitle(" + num(dpi) + "," + num(height) + ")");
}

bool getstpair() { return wxgen.stereo != 0; }

void pslcap(double& height, double& width) {
  calls.push_back("pslcap(" + num(height) + "," + num(width) + ")");
}
void cmxplt(double x1, double y1, double x2, double y2, int style) {
  calls.push_back("cmxplt(" + num(x1) + "," + num(y1) + "," + num(x2) + "," + num(y2) + "," +
                  std::to_string(style) + ")");
}
