// The block loop of the ICSD RETRIEVE and Original readers.
#include "import/icsdblocks.h"

#include <vector>

#include "core/lineio.h"
#include "import/impdispatch.h"

namespace icsd {

// Every line runs through the same tests in a fixed order: the entry choice, the two block
// headers, the title tags, the line function of the open block, and last the layout's record
// function. One Entry collects the results until finish hands them on.
bool readblocks(const BlockLayout& layout, bool chosen, int entry) {
  Entry e(chosen, entry);
  enum { NONE, ATOMS, FACTORS } block = NONE;
  int kind = 0;
  std::string line;
  while (readline(limpfile, line)) {
    const std::string s = shortened(line);
    const Entry::Step step =
        e.select(begins(s, layout.markertag), [&] { return markercode(s, layout.variant); });
    if (step == Entry::SKIP) continue;
    if (step == Entry::END) break;
    // The header of one block ends the other: factor lines are no atoms.
    if (begins(s, layout.atomtag)) {
      block = ATOMS;
      continue;
    }
    if (begins(s, layout.factortag)) {
      const std::vector<std::string> it = items(s, 3);
      // A header with fewer than three items gives an empty text, which matches no prefix, so the
      // kind is 0.
      kind = kindof(layout.factorkinds, it.size() > 2 ? it[2] : std::string(), 0);
      block = FACTORS;
      continue;
    }
    if (begins(s, "MINR") || begins(s, "NAME")) {
      e.title(columns(s, 6), begins(s, "MINR"));
      continue;
    }
    if (block != NONE) {
      const BlockLine at = block == ATOMS ? layout.atomline(e, s) : layout.factorline(e, s, kind);
      if (at != BlockLine::inside) block = NONE;
      // Only `after` falls through to record: RETRIEVE's blocks end at a line such as "SGR" that
      // still has to be read, while Original's "REM" is used up.
      if (at != BlockLine::after) continue;
    }
    layout.record(e, s);
  }
  return e.finish(false);
}

}  // namespace icsd
