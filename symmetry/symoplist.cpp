// The operator-text list: appending texts and matrices, and the identity first.
#include "symmetry/symoplist.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/alerts.h"
#include "core/faulttally.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "symmetry/sgbuild.h"
#include "symmetry/sgxyz.h"

namespace {

// The translations an operator text can hold, by the fraction they stand for.
struct Fraction {
  double value;
  const char* text;
};
const Fraction fractions[] = {
    {0.5, "1/2"},        {0.33333, "1/3"}, {0.66667, "2/3"}, {0.25, "1/4"},
    {0.75, "3/4"},       {0.16667, "1/6"}, {0.83333, "5/6"},
};

const char* const axisplus[3] = {"+X", "+Y", "+Z"};
const char* const axisminus[3] = {"-X", "-Y", "-Z"};

// A matrix entry that is meant as +1 or -1 (files give them as decimals).
bool isunit(double c, double sign) { return std::fabs(c - sign) < 0.001; }

// Moves slot `from` of the list to `to` (to < from), the slots between one place down.
void moveslot(int from, int to) {
  char text[SYMOPLEN];
  std::memcpy(text, bc.symop[from], SYMOPLEN);
  std::memmove(bc.symop[to + 1], bc.symop[to], static_cast<std::size_t>(from - to) * SYMOPLEN);
  std::memcpy(bc.symop[to], text, SYMOPLEN);
  if (bc.nsymmat == bc.nsymop) {
    const _smat m = smat[from];
    std::memmove(&smat[to + 1], &smat[to], static_cast<std::size_t>(from - to) * sizeof(_smat));
    smat[to] = m;
  }
}

// The last operator offered did not fit the full list.
bool dropping = false;

void setidentity(int slot) {
  std::memset(bc.symop[slot], 0, SYMOPLEN);
  std::memcpy(bc.symop[slot], "x,y,z", 5);
}

}  // namespace

void addxyz(const char* text) { addxyz(std::string_view(text ? text : "")); }

void addxyz(std::string_view text) {
  if (bc.xyzsymok != 1) {
    bc.nsymop = 0;
    bc.xyzsymok = 1;
  }
  if (bc.nsymop < 0) bc.nsymop = 0;
  if (bc.nsymop >= MAXSYMOP) {
    // Told once for a run of operators that do not fit, not once for each: a reader's tally
    // counts them, else the first alone is shown.
    if (faultsnoted() || !dropping) fault("More than 192 symmetry operators (as xyz)");
    dropping = true;
    return;
  }
  dropping = false;
  // A text ends at its first NUL, as a string does.
  std::string_view op = text.substr(0, std::min(text.find('\0'), text.size()));
  std::string packed;
  if (op.size() > SYMOPTEXTMAX) {
    for (char c : op)
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') packed += c;
    op = packed;
  }
  if (op.size() > SYMOPTEXTMAX) {
    // A cut operator would be a different one.
    toomany(SYMOPTEXTMAX, "symmetry operator text");
    return;
  }
  char* slot = bc.symop[bc.nsymop++];
  std::memset(slot, 0, SYMOPLEN);
  std::memcpy(slot, op.data(), op.size());
}

void symxyztext(const double m[3][4], char* text) {
  std::string out;
  for (int r = 0; r < 3; ++r) {
    // Translations are periodic: -1/2 and 3/2 are 1/2.
    double t = m[r][3] - std::floor(m[r][3]);
    for (const Fraction& f : fractions) {
      if (std::fabs(t - f.value) < 0.01) {
        out += f.text;
        break;
      }
    }
    for (int c = 0; c < 3; ++c) {
      if (isunit(m[r][c], 1.0))
        out += axisplus[c];
      else if (isunit(m[r][c], -1.0))
        out += axisminus[c];
    }
    if (r < 2) out += ',';
  }
  std::memcpy(text, out.c_str(), out.size() + 1);
}

void symxyz(const double m[3][4]) {
  char text[SYMOPTEXTMAX + 1];
  symxyztext(m, text);
  addxyz(text);
}

int isidentitytext(const char* text) {
  static const T_RTMx identity = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}, 0};
  T_RTMx op;
  return ParseSymopText(text, &op) == 0 && CompareSeitzMx(&LI_P, &op, &identity) == 0 ? 1 : 0;
}

void checkxyz() {
  const int n = bc.nsymop < 0 ? 0 : bc.nsymop > MAXSYMOP ? MAXSYMOP : bc.nsymop;
  bc.nsymop = n;
  for (int i = 0; i < n; ++i) {
    if (!isidentitytext(bc.symop[i])) continue;
    if (i > 0) moveslot(i, 0);
    setidentity(0);
    return;
  }
  if (n >= MAXSYMOP) {
    msgbox("Symmetry operator 'x,y,z' not found");
    return;
  }
  const bool matched = bc.nsymmat == bc.nsymop;
  ++bc.nsymop;
  if (matched) ++bc.nsymmat;
  setidentity(n);
  moveslot(n, 0);
  if (matched) {
    _smat& id = smat[0];
    id = _smat{};
    id.rot[0] = id.rot[4] = id.rot[8] = 1.0;
    id.spin = 1;
  }
}

void settlesymopt() {
  if (bc.symopt != SymOption::notchosen) return;
  if (bc.cartsym)
    bc.symopt = SymOption::cartesian;
  else if (!bc.ptgsym && std::strcmp(bc.sghm, "P1") == 0)
    bc.symopt = SymOption::nosymmetry;
  else if (bc.ptgsym == 1 && std::strcmp(bc.ptgroup, "1") == 0)
    bc.symopt = SymOption::nosymmetry;
  else
    bc.symopt = SymOption::custom;
}
