// The entries of pending.h: each records its call and changes nothing.
#include "render2d/pending.h"

#include <cstdio>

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

void planglab(int g) { calls.push_back("planglab(" + std::to_string(g) + ")"); }
void labelbo(int bond, double length, double y, double z) {
  calls.push_back("labelbo(" + std::to_string(bond) + "," + num(length) + "," + num(y) + "," + num(z) + ")");
}
void labelsub(int atom) { calls.push_back("labelsub(" + std::to_string(atom) + ")"); }
void maglabsub(int atom) { calls.push_back("maglabsub(" + std::to_string(atom) + ")"); }
void psover(int& atom) { calls.push_back("psover(" + std::to_string(atom) + ")"); }


void fontscale() { note("fontscale"); }
void labelall() { note("labelall"); }
void laballbo() { note("laballbo"); }
void atomark() { note("atomark"); }
void plgrid() { note("plgrid"); }
void plottitle(double dpi, double height) {
  calls.push_back("plottitle(" + num(dpi) + "," + num(height) + ")");
}
void labelgen(double y, double z, char* text, _letter* let) {
  calls.push_back("labelgen(" + num(y) + "," + num(z) + "," + std::string(text ? text : "") + ")");
}

void psini() { note("psini"); }
void pslcap(double& height, double& width) {
  calls.push_back("pslcap(" + num(height) + "," + num(width) + ")");
}
void overbond(int kind, int& count, int pass, double& x1, double& y1, double& x2, double& y2,
              double t1, double t2) {
  calls.push_back("overbond(" + std::to_string(kind) + "," + std::to_string(pass) + "," + num(x1) + "," +
                  num(y1) + "," + num(x2) + "," + num(y2) + "," + num(t1) + "," + num(t2) + ")");
}
void cmxplt(double x1, double y1, double x2, double y2, int style) {
  calls.push_back("cmxplt(" + num(x1) + "," + num(y1) + "," + num(x2) + "," + num(y2) + "," +
                  std::to_string(style) + ")");
}
