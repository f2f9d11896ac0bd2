// The entries of pending.h: each records its call and changes nothing.
#include "render2d/pending.h"

#include <cstdio>

namespace {

// Keeps a log of calls: each drawing entry formats its name and arguments as one string and
// appends it to this shared list. Arguments taken by reference are left as they were, so a caller
// goes on with its own values. pendingcalls hands out the list itself, which lets its user empty
// it as well as read it.
std::vector<std::string> calls;

void note(const char* name) { calls.emplace_back(std::string(name) + "()"); }

// %g keeps six significant digits, so 0.1234567 is noted as 0.123457.
std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

}  // namespace

std::vector<std::string>& pendingcalls() { return calls; }

void psover(int& atom) { calls.push_back("psover(" + std::to_string(atom) + ")"); }
void psini() { note("psini"); }
void pslabel(int x, int y, const char* text, const char* font, int size) {
  // A null text or font is noted as an empty string, because std::string cannot be built from a
  // null pointer.
  calls.push_back("pslabel(" + std::to_string(x) + "," + std::to_string(y) + "," + std::string(text ? text : "") +
                  "," + std::string(font ? font : "") + "," + std::to_string(size) + ")");
}
void chpen(int pen) { calls.push_back("chpen(" + std::to_string(pen) + ")"); }
void pslcap(double& height, double& width) {
  calls.push_back("pslcap(" + num(height) + "," + num(width) + ")");
}
void overbond(int kind, int& count, int pass, double& x1, double& y1, double& x2, double& y2,
              double t1, double t2) {
  // The count argument is left out of the noted text.
  calls.push_back("overbond(" + std::to_string(kind) + "," + std::to_string(pass) + "," + num(x1) + "," +
                  num(y1) + "," + num(x2) + "," + num(y2) + "," + num(t1) + "," + num(t2) + ")");
}
void cmxplt(double x1, double y1, double x2, double y2, int style) {
  calls.push_back("cmxplt(" + num(x1) + "," + num(y1) + "," + num(x2) + "," + num(y2) + "," +
                  std::to_string(style) + ")");
}
