// The ICSD Original reader: card images, atoms and anisotropic factors in fixed columns,
// isotropic factors as free lines carrying "B=" or "U=".
#include <string>
#include <vector>

#include "core/faulttally.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/icsd.h"
#include "import/icsdblocks.h"
#include "import/icsdentry.h"

namespace {

using namespace icsd;

// The anisotropic kind by the caption's third item.
const KindPrefix originalkinds[] = {{"U", 8}};

bool blockend(const std::string& s) { return beginsexact(s, "REM") || beginsexact(s, "RVAL"); }

// A cell value "alpha=90.(1)": the name and its "=" go; an "=" among the last two characters
// is no name's.
std::string cellnumber(const std::string& item) {
  const std::size_t eq = item.size() > 2 ? item.find('=') : std::string::npos;
  return eq != std::string::npos && eq + 2 < item.size() ? item.substr(eq + 1) : item;
}

// Symbol in 1-4, number in 5-7; from 8: oxidation state, site, x, y, z, occupancy.
BlockLine atomline(Entry& e, const std::string& s) {
  if (blockend(s) || s.empty()) return BlockLine::closes;
  if (s.find("Atoms not located") != std::string::npos || beginsexact(s, "    ")) return BlockLine::inside;
  char site[20], x[20], y[20], z[20];
  double ox = 0, occ = 0;
  if (mysscanf(columns(s, 8).c_str(), " %f %s %s %s %s %f", &ox, site, x, y, z, &occ) <= 4) {
    fault("Error reading PARM line", "Error");
    return BlockLine::inside;
  }
  std::string symbol = columns(s, 1, 4);
  trim(symbol, true, true, true);
  const std::string xyz[3] = {x, y, z};
  e.atom(symbol, columns(s, 1, 7), itemint(columns(s, 5, 7)), xyz);
  return BlockLine::inside;
}

BlockLine factorline(Entry& e, const std::string& s, int kind) {
  if (blockend(s)) return BlockLine::closes;
  const std::vector<std::string> it = items(columns(s, 1, 6), 2);
  if (it.size() < 2) return BlockLine::inside;
  double coef[6];
  bool read = true;
  for (int k = 0; k < 6 && read; ++k) read = number(columns(s, 10 + 10 * k, 19 + 10 * k), coef[k]);
  if (!read) {
    fault("Error reading aniso tf line", "Error");
    return BlockLine::inside;
  }
  e.factors(it[0] + it[1], itemint(it[1]), kind, coef, 1);
  return BlockLine::inside;
}

void record(Entry& e, const std::string& s) {
  const std::vector<std::string> it = items(s, 5);
  if (it.size() > 2 && (stricmp(it[2].c_str(), "B=") == 0 || stricmp(it[2].c_str(), "U=") == 0)) {
    if (it.size() <= 3) {
      fault("Error reading isotropic tf line", "Error");
    } else {
      // The value follows the prefix as its own item, also when a fifth item follows.
      e.isofactor(it[0] + it[1], itemint(it[1]), it[2] + it[3]);
      return;
    }
  }
  if (begins(s, "SGR")) {
    e.symbol(columns(s, 6, 18), 13);
    return;
  }
  if (begins(s, "CELL")) {
    const std::vector<std::string> cell = items(s, 7);
    if (cell.size() != 7) {
      fault("Error reading CELL line", "Error");
      return;
    }
    bool read = true;
    for (int k = 0; k < 6 && read; ++k) read = e.cellvalue(k, cellnumber(cell[k + 1]));
    if (read) e.ls.cellfound = 1;
    return;
  }
  if (begins(s, "SYM")) e.symop(columns(s, 6));
}

const BlockLayout original = {"**** COLL", ORIGINAL, "At  ", "Atom", originalkinds, atomline, factorline, record};

}  // namespace

bool icsd_ori(int, bool chosen, int entry) { return readblocks(original, chosen, entry); }
