// The ICSD RETRIEVE and web readers: card images of tagged records, every line read without
// its first character.
#include <string>
#include <vector>

#include "core/faulttally.h"
#include "core/lineio.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/icsd.h"
#include "import/icsdblocks.h"
#include "import/icsdentry.h"
#include "import/impdispatch.h"

namespace {

using namespace icsd;

// Anisotropic kinds by the caption of the block: RETRIEVE's third item, the web's second.
const KindPrefix retrievekinds[] = {{"U", 8}, {"B", 4}};
const KindPrefix webkinds[] = {{"U", 8}};

bool colmarker(const std::string& s) { return begins(s, "COL"); }
int colcode(const std::string& s) { return markercode(s, RETRIEVE); }

// The records both layouts share: title, space group, cell and operators. False for a line
// that is none of them.
bool common(Entry& e, const std::string& s) {
  if (begins(s, "MINR") || begins(s, "NAME")) {
    e.title(columns(s, 6), begins(s, "MINR"));
    return true;
  }
  if (begins(s, "SGR")) {
    std::string text = columns(s, 6, 18);
    if (const std::size_t p = text.find('('); p != std::string::npos) text.erase(p);
    e.symbol(text, 13);
    return true;
  }
  if (begins(s, "CELL")) {
    const std::vector<std::string> it = items(s, 7);
    if (it.size() != 7) {
      fault("Error reading CELL line", "Error");
      return true;
    }
    // Each value carries a two-character name such as "a=".
    for (int k = 0; k < 6; ++k)
      if (!e.cellvalue(k, it[k + 1].size() > 2 ? it[k + 1].substr(2) : std::string())) return true;
    e.ls.cellfound = 1;
    return true;
  }
  if (begins(s, "SYM")) {
    e.symop(columns(s, 6));
    return true;
  }
  return false;
}

// An isotropic factor line: `it` from the element symbol on.
void isoline(Entry& e, const std::vector<std::string>& it) {
  std::string value = it[2];
  if (it.size() > 3) value += it[3];
  e.isofactor(it[0] + it[1], itemint(it[1]), value);
}

// Symbol, number, oxidation state, site, x, y, z, occupancy (may be missing); the block ends
// at a line with anything in its first five columns.
BlockLine atomline(Entry& e, const std::string& s) {
  if (!blankcols(s, 1, 5)) return BlockLine::after;
  if (s.find("Atoms not located") != std::string::npos) return BlockLine::inside;
  char symbol[20], num[20], site[20], x[20], y[20], z[20];
  double ox = 0, occ = 0;
  if (mysscanf(s.c_str(), " %s %s %f %s %s %s %s %f", symbol, num, &ox, site, x, y, z, &occ) < 7)
    return BlockLine::inside;
  const std::string xyz[3] = {x, y, z};
  e.atom(symbol, std::string(symbol) + num, itemint(num), xyz);
  return BlockLine::inside;
}

BlockLine factorline(Entry& e, const std::string& s, int kind) {
  if (!blankcols(s, 1, 5)) return BlockLine::after;
  double coef[6];
  char symbol[20], num[20];
  const int n = mysscanf(s.c_str(), " %s %s %f %f %f %f %f %f", symbol, num, &coef[0], &coef[1], &coef[2], &coef[3],
                         &coef[4], &coef[5]);
  if (n == 8) e.factors(std::string(symbol) + num, itemint(num), kind, coef, 1);
  return BlockLine::inside;
}

void record(Entry& e, const std::string& s) {
  if (begins(s, "ITF ")) {
    const std::vector<std::string> it = items(s, 5);
    if (it.size() <= 3) {
      fault("Error reading ITF line", "Error");
    } else {
      isoline(e, std::vector<std::string>(it.begin() + 1, it.end()));
      return;
    }
  }
  (void)common(e, s);
}

const BlockLayout retrieve = {"COL", RETRIEVE, "PARM", "TF  ", retrievekinds, atomline, factorline, record};

}  // namespace

bool icsd_ret(int, bool chosen, int entry) { return readblocks(retrieve, chosen, entry); }

bool icsd_www(int noask, bool chosen, int entry) {
  Entry e(chosen, entry);
  bool atoms = false, aniso = false, iso = false;
  int kind = 0;
  std::string line;
  bool again = false;
  std::string s;
  while (again || readline(limpfile, line)) {
    if (!again) s = shortened(line);
    again = false;
    const Entry::Step step = e.select(colmarker(s), [&] { return colcode(s); });
    if (step == Entry::SKIP) continue;
    if (step == Entry::END) break;
    if (begins(s, "PARM")) {
      atoms = true;
      continue;
    }
    if (begins(s, "MINR") || begins(s, "NAME")) {
      e.title(columns(s, 6), begins(s, "MINR"));
      continue;
    }
    if (begins(s, "RVAL")) {
      iso = true;
      continue;
    }
    if (atoms) {
      if (!blankcols(s, 1, 4)) {
        // The line that ends the block is a record of its own.
        atoms = false;
        again = true;
        continue;
      }
      if (begins(columns(s, 6, 9), "Atom")) {
        const std::vector<std::string> it = items(s, 2);
        kind = kindof(webkinds, it.size() > 1 ? it[1] : std::string(), 0);
        atoms = false;
        aniso = true;
        continue;
      }
      if (s.find("Atoms not located") != std::string::npos) continue;
      // from position 13: oxidation state, site, x, y, z, occupancy (may be missing)
      char site[20], x[20], y[20], z[20];
      double ox = 0, occ = 0;
      if (mysscanf(columns(s, 13).c_str(), " %f %s %s %s %s %f", &ox, site, x, y, z, &occ) < 5) continue;
      std::string symbol = columns(s, 6, 9);
      trim(symbol, true, true, true);
      const std::string xyz[3] = {x, y, z};
      e.atom(symbol, columns(s, 6, 12), itemint(columns(s, 10, 12)), xyz);
      continue;
    }
    if (aniso) {
      if (!blankcols(s, 1, 5)) {
        aniso = false;
        again = true;
        continue;
      }
      if (blankcols(s, 6, 6)) continue;
      const std::vector<std::string> it = items(s, 2);
      if (it.size() < 2) continue;
      // Six fields of ten columns from position 15; one that is no number reads as 0.
      double coef[6] = {};
      for (int k = 0; k < 6; ++k)
        if (!number(columns(s, 15 + 10 * k, 24 + 10 * k), coef[k])) coef[k] = 0;
      e.factors(it[0] + it[1], itemint(it[1]), kind, coef, 1);
      continue;
    }
    if (iso) {
      if (begins(s, "TEST") || begins(s, "RVAL") || begins(s, "REM")) continue;
      const std::vector<std::string> it = items(s, 4);
      if (it.size() <= 2) {
        fault("Error reading iso tf line", "Error");
      } else {
        isoline(e, it);
        continue;
      }
    }
    (void)common(e, s);
  }
  return e.finish(false);
}
