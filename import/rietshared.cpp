// Line numbers of the walking readers in their failure message, and their operators.
#include "import/rietshared.h"

#include <charconv>

#include "core/records.h"
#include "symmetry/symoplist.h"

std::string readfailtext(double lineno) {
  char digits[64];
  const auto r = std::to_chars(digits, digits + sizeof digits, static_cast<float>(lineno), std::chars_format::fixed, 6);
  return "Error reading file - line: " + std::string(digits, r.ptr);
}

bool OperatorSink::room() {
  if (bc.nsymop < MAXSYMOP || !bc.xyzsymok) return true;
  // The list's own message, once.
  const bool first = !said_;
  said_ = true;
  return first;
}

void OperatorSink::matrix(const double m[3][4]) {
  if (room()) symxyz(m);
}

void OperatorSink::text(const char* op) {
  if (room()) addxyz(op);
}
