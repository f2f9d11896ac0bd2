// The stand-ins of view/stubs.h.
#include "view/stubs.h"

#include <string>

#include "core/stubcalls.h"

bool calcin() {
  recordcommand("calcin()");
  return stubanswer("calcin", 0) != 0;
}

void nosym() { recordcommand("nosym()"); }

void fndmol() { recordcommand("fndmol()"); }

// The number goes into the record, so delstr(3) is logged as that text; callers see nothing
// deleted.
int delstr(int n) {
  recordcommand("delstr(" + std::to_string(n) + ")");
  return 0;
}

void changenstr() { recordcommand("changenstr()"); }
