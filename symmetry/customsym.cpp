// The custom operators dialog's arithmetic.
#include "symmetry/customsym.h"

#include <cstdio>
#include <cstring>

#include "core/alerts.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "symmetry/sgservice.h"
#include "symmetry/symcon.h"

namespace {
// bc.monoaxis of each radio entry a, b, c.
const int MonoaxisOfEntry[3] = {1, 0, 2};

int operatorcount() { return bc.nsymop < 0 ? 0 : bc.nsymop > MAXSYMOP ? MAXSYMOP : bc.nsymop; }
// bc.lattice counts from 1 and the dialog from 0; a value outside 1..7 shows as the first entry.
int latticeindex() { return bc.lattice >= 1 && bc.lattice <= 7 ? bc.lattice - 1 : 0; }
}  // namespace

// Searches the table that monoaxisof indexes, so the two stay inverse: monoaxis 0 gives entry 1.
// An unknown value also gives entry 1, the b axis.
int axisentry(int monoaxis) {
  for (int e = 0; e < 3; ++e)
    if (MonoaxisOfEntry[e] == monoaxis) return e;
  return 1;
}

int monoaxisof(int entry) { return MonoaxisOfEntry[entry >= 0 && entry < 3 ? entry : 1]; }

CustomFields customopen() {
  CustomFields f;
  f.axis = axisentry(bc.monoaxis);
  f.symbol = std::string(bc.sghm, strnlen(bc.sghm, sizeof bc.sghm));
  f.centric = bc.noncentric != 0 ? 1 : 0;
  f.type = bc.ptgsym != 0 ? 1 : 0;
  f.latticeindex = latticeindex();
  f.edit = customtext(0);
  bc.listsel = 0;
  return f;
}

std::string customtext(int i) {
  if (i < 0 || i >= operatorcount()) return {};
  return std::string(bc.symop[i], strnlen(bc.symop[i], SYMOPLEN));
}

std::string customline(int i) {
  char line[SYMOPLEN + 16];
  std::snprintf(line, sizeof line, "%3d  %s", i + 1, customtext(i).c_str());
  return line;
}

// Writes the corrected selection back to bc.listsel, because customedit ignores a selection
// outside the list.
int customselection() {
  const int n = operatorcount();
  if (n == 0) return -1;
  if (bc.listsel < 0 || bc.listsel >= n) bc.listsel = 0;
  return bc.listsel;
}

void customedit(const std::string& text) {
  if (bc.listsel < 0 || bc.listsel >= operatorcount()) return;
  std::snprintf(bc.symop[bc.listsel], SYMOPTEXTLEN + 1, "%s", text.c_str());
}

bool customadd() {
  if (operatorcount() >= MAXSYMOP) {
    toomany(operatorcount(), "symmetry operations");
    return false;
  }
  bc.nsymop = operatorcount() + 1;
  bc.listsel = bc.nsymop - 1;
  bc.symop[bc.listsel][0] = '\0';
  return true;
}

bool customdelete(int line) {
  const int n = operatorcount();
  if (line < 0 || line >= n) return false;
  char question[64];
  std::snprintf(question, sizeof question, "Delete symmetry line number %d ?", line + 1);
  if (askyesno(question, "") != MB_YES) return false;
  // Later texts move up one place; the last slot keeps its old text but falls outside the count.
  for (int i = line; i + 1 < n; ++i) std::memcpy(bc.symop[i], bc.symop[i + 1], SYMOPLEN);
  bc.nsymop = n - 1;
  // The line that moved up becomes selected. After deleting the last of 3, listsel is 2 with 2
  // operators left, and customselection turns that into 0.
  bc.listsel = line;
  return true;
}

// The dialog's centric flag and lattice go into bc before xyz2space runs, and the fields are then
// refreshed from bc whatever it returned. The unique axis is not stored until customok.
void customgetsymbol(CustomFields& f) {
  bc.noncentric = f.centric;
  bc.lattice = f.latticeindex + 1;
  (void)xyz2space();
  f.symbol = std::string(bc.sghm, strnlen(bc.sghm, sizeof bc.sghm));
  f.centric = bc.noncentric != 0 ? 1 : 0;
  f.type = bc.ptgsym != 0 ? 1 : 0;
  f.latticeindex = latticeindex();
}

// The operator texts are not stored here, since customedit, customadd and customdelete have
// already changed them in bc.
void customok(const CustomFields& f) {
  std::snprintf(bc.sghm, sizeof bc.sghm, "%s", f.symbol.c_str());
  bc.noncentric = f.centric;
  bc.lattice = f.latticeindex + 1;
  bc.monoaxis = monoaxisof(f.axis);
  bc.symopt = SymOption::custom;
  // Drops the count left by an earlier symmetry, such as matrices read by readcart, before symcon
  // runs.
  bc.nsymmat = 0;
  (void)symcon();  // reported; the calculation stops at it again
}
