// The reading loop of the ICSD layouts that give their atoms and anisotropic factors in two
// blocks, each under a header line (RETRIEVE, Original): one loop, each layout naming its tags
// and how it reads a line.
#pragma once
#include <span>
#include <string>

#include "import/icsdentry.h"

namespace icsd {

// What a line inside a block is: one of its lines, the line that closes it, or the first line
// after it, which is then read as a record of its own.
enum class BlockLine { inside, closes, after };

struct BlockLayout {
  const char* markertag;  // the entry marker, read by markercode(line, variant)
  int variant;
  const char* atomtag;    // the header of the atom block
  const char* factortag;  // the header of the factor block, its kind by its third item
  std::span<const KindPrefix> factorkinds;
  BlockLine (*atomline)(Entry& e, const std::string& s);
  BlockLine (*factorline)(Entry& e, const std::string& s, int kind);
  // Any other line: the layout's records of factors, space group, cell and operators.
  void (*record)(Entry& e, const std::string& s);
};

// Reads the entry of a file in `layout` from limpfile (every line without its first
// character): the body of the layout's reader, with its result.
[[nodiscard]] bool readblocks(const BlockLayout& layout, bool chosen, int entry);

}  // namespace icsd
