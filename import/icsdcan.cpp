// The ICSD CAN/SND reader: three-character tags, a cell line of named items, an atom table in
// fixed columns and an anisotropic table that runs to the end of the entry.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/faulttally.h"
#include "core/lineio.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/icsd.h"
#include "import/icsdentry.h"
#include "import/impdispatch.h"

namespace {

using namespace icsd;

// The crystal system by the first character of the "SYS=" value (any case).
struct CrystalSystem {
  char letter;
  int axtype;
  int rhombaxes;
};
const CrystalSystem systems[] = {
    {'A', 1, 1}, {'M', 2, 1}, {'O', 3, 1}, {'R', 4, 0}, {'T', 5, 1}, {'H', 6, 1}, {'C', 7, 1},
};

// The anisotropic kind by positions 34-35 of the table's caption.
const KindPrefix cansndkinds[] = {{"B ", 4}, {"BE", 0}};

// The cell items by their name; a value of index 0 to 5 goes into the cell.
enum CellItem { EDGEA, EDGEB, EDGEC, ALPHA, BETA, GAMMA, SYS, SPGR };
struct CellName {
  const char* name;
  CellItem item;
};
const CellName cellnames[] = {{"A=", EDGEA},     {"B=", EDGEB},       {"C=", EDGEC},   {"ALPHA=", ALPHA},
                              {"BETA=", BETA},   {"GAMMA=", GAMMA},   {"SYS=", SYS},   {"SPGR=", SPGR}};

void crystalsystem(_lsymm& ls, const std::string& value) {
  const char c = value.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
  ls.axtype = 1;
  ls.rhombaxes = 1;
  for (const CrystalSystem& s : systems)
    if (s.letter == c) {
      ls.axtype = s.axtype;
      ls.rhombaxes = s.rhombaxes;
    }
}

void spacegroup(_lsymm& ls, std::string symbol) {
  if (!symbol.empty() && symbol.back() == 'R') {
    symbol.pop_back();
    ls.rhombaxes = 2;
  } else if (!symbol.empty() && symbol.back() == 'H') {
    symbol.pop_back();
    ls.rhombaxes = 0;
  }
  storetext(ls.sghm, symbol);
}

void celline(Entry& e, const std::string& s) {
  e.ls.cellfound = 1;
  e.ls.cell[3] = e.ls.cell[4] = e.ls.cell[5] = 90.0;
  const std::vector<std::string> it = items(s, 11);
  for (std::size_t k = 1; k < it.size(); ++k) {
    std::string item = it[k];
    if (const std::size_t p = item.find('('); p != std::string::npos) item.erase(p);
    for (const CellName& n : cellnames) {
      if (!begins(item, n.name)) continue;
      const std::string value = item.substr(std::strlen(n.name));
      if (n.item == SYS)
        crystalsystem(e.ls, value);
      else if (n.item == SPGR)
        spacegroup(e.ls, value);
      else
        (void)e.cellvalue(n.item, value);  // a value that does not read keeps the one before
      break;
    }
  }
}

}  // namespace

bool icsd_can(int noask, bool chosen, int entry) {
  Entry e(chosen, entry);
  bool atoms = false;
  std::string line;
  while (readline(limpfile, line)) {
    const Entry::Step step = e.select(begins(line, "ID:"), [&] { return markercode(line, CANSND); });
    if (step == Entry::SKIP) continue;
    // The next "ID:" does not end the entry; its "---" line does.
    if (begins(line, "---")) break;
    if (begins(line, "NA:") || begins(line, "MN:")) {
      std::string title = columns(line, 5).substr(0, 75);
      trim(title, false, true, false);
      storetext(e.ls.title, title);
      continue;
    }
    if (begins(line, "CE:")) {
      std::string next;
      if (!readline(limpfile, next)) {
        celline(e, line);
        break;
      }
      // A continuation begins with three blanks; any other line after the cell is used up.
      celline(e, beginsexact(next, "   ") ? line + next : line);
      continue;
    }
    if (begins(line, "AT COORDS:")) {
      atoms = true;
      continue;
    }
    if (atoms) {
      if (!blankcols(line, 1, 5) || line.size() < 5) {
        atoms = false;
      } else {
        double xyz[3];
        if (mysscanf(columns(line, 17, 78).c_str(), " %f %f %f", &xyz[0], &xyz[1], &xyz[2]) < 3) {
          fault("Error reading fractional coordinate line", "Error");
          continue;
        }
        e.atom(columns(line, 12, 13), columns(line, 12, 17), 0, xyz);
        continue;
      }
    }
    if (begins(line, "ANISOTROPIC TEMPERATURE FACTORS")) {
      std::string mark = columns(line, 34, 35);
      mark.resize(2, ' ');
      const int kind = kindof(cansndkinds, mark, 8);
      bool end = false;
      std::string f;
      while (readline(limpfile, f)) {
        if (begins(f, "---")) {
          end = true;
          break;
        }
        double coef[6];
        bool read = true;
        for (int k = 0; k < 6 && read; ++k) read = number(columns(f, 5 + 12 * k, 15 + 12 * k), coef[k]);
        if (!read) {
          fault("Error reading temp factor", "Error");
          break;
        }
        e.factors(columns(f, 1, 4), 0, kind, coef, 0);
      }
      if (end || std::feof(limpfile)) break;
    }
  }
  return e.finish(true);
}
