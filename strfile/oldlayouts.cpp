// The older layouts of the structure data file whose readers come later: the dispatch
// recognises them and says so; and the splitting of operator lines.
#include "strfile/oldlayouts.h"

#include <algorithm>
#include <string>

#include "core/colour.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "symmetry/symoplist.h"

namespace {

void notreadyet(const char* layout, int& error) {
  msgbox(std::string("Structure data files of the older layout ") + layout + " cannot be read yet");
  error = 1;
}

}  // namespace

void finoutold(std::FILE*, int& error) { notreadyet("without keyword", error); }

void splitsar(const char* text, int n) {
  constexpr std::size_t OPMAX = 63;
  std::string op;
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
  if (colour > 15) colour /= 16;
  const int* c = bc.convpal[colour];
  return rgb2cref(c[0], c[1], c[2]);
}

void newver(int& shade) {
  while (shade > 13) shade -= 13;
  shade = nint(bc.nshadecolf * shade / 13 + 0.01);
  shade = std::clamp(shade, 0, std::max(bc.maxshadeno, 0));
}
