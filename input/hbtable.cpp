// Hydrogen-bond table rows.
#include "input/hbtable.h"

#include <cstdio>
#include <iterator>

#include "core/alerts.h"
#include "core/records.h"

namespace {
// Edits the rows of bc.hbtab, of which the first bc.nhbtypes are in use, by row numbers from 0.
// Listing, reading and storing check a row against the array size, not against the count in use.
constexpr int rows = static_cast<int>(std::size(ct_bc{}.hbtab));
bool inside(int row) { return row >= 0 && row < rows; }
}  // namespace

std::string hblistline(int row) {
  if (!inside(row)) return {};
  const _hbspec& h = bc.hbtab[row];
  char line[96];
  std::snprintf(line, sizeof line, "%2d  %3d   %7.3f   %7.3f   %2d", row + 1, h.type, h.dmin, h.dmax, h.intermol);
  return line;
}

bool hbaddrow() {
  // A capacity from 1 to rows - 1 lowers the limit; zero, negative or larger values fall back to
  // the array size.
  const int cap = bc.hbtabcap > 0 && bc.hbtabcap < rows ? bc.hbtabcap : rows;
  if (bc.nhbtypes >= cap) {
    toomany(bc.nhbtypes, "H-bond specifications");
    return false;
  }
  if (bc.nhbtypes < 0) bc.nhbtypes = 0;
  bc.hbtab[bc.nhbtypes] = _hbspec{0, 0.0, 0.0, 0};
  bc.hbsel = bc.nhbtypes;
  ++bc.nhbtypes;
  return true;
}

void hbdeleterow(int row) {
  // A count above the array size is refused too, since the shift would read past the end.
  if (row < 0 || row >= bc.nhbtypes || bc.nhbtypes > rows) return;
  for (int k = row; k + 1 < bc.nhbtypes; ++k) bc.hbtab[k] = bc.hbtab[k + 1];
  --bc.nhbtypes;
}

HbFields hbfieldsof(int row) {
  if (!inside(row)) return {};
  const _hbspec& h = bc.hbtab[row];
  return {h.type, h.dmin, h.dmax, h.intermol != 0};
}

void storehbfields(int row, const HbFields& f) {
  if (!inside(row)) return;
  bc.hbtab[row] = _hbspec{f.type, f.dmin, f.dmax, f.intermol ? 1 : 0};
}
