// What the readers of the older layouts share: the splitting of operator lines and the
// conversions of old colour numbers and shades.
#include "strfile/oldlayouts.h"

#include <algorithm>
#include <string>

#include "core/colour.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "symmetry/symoplist.h"

void splitsar(const char* text, int n) {
  constexpr std::size_t OPMAX = 63;
  std::string op;
  // Set once an operator outgrows the 63 characters kept; add() then discards the whole operator
  // instead of adding its truncated start.
  bool toolong = false;
  auto add = [&] {
    if (!toolong) addxyz(op.c_str());
    op.clear();
    toolong = false;
  };
  for (int i = 0; text && i < n; ++i) {
    char c = text[i];
    if (c == ' ') continue;
    if (c == ';') {
      add();
    } else if (c == '\0' || c == '\n' || c == '\r') {
      if (op.size() < 2 && !toolong) return;
      add();
    } else if (op.size() < OPMAX) {
      op += c;
    } else {
      toolong = true;
    }
  }
}

int colcon(int& colour) {
  if (colour < 0 || colour > 255) colour = 0;
  // Numbers 0 to 15 index the palette directly; 16 to 255 fold onto 1 to 15, so 255 gives 15.
  if (colour > 15) colour /= 16;
  const int* c = bc.convpal[colour];
  return rgb2cref(c[0], c[1], c[2]);
}

void newver(int& shade) {
  while (shade > 13) shade -= 13;
  shade = nint(bc.nshadecolf * shade / 13 + 0.01);
  shade = std::clamp(shade, 0, std::max(bc.maxshadeno, 0));
}
