#include "core/viewutil.h"

#include <algorithm>
#include <cstring>

#include "core/arrays.h"
#include "core/records.h"
#include "core/textutil.h"

// ---- input atoms and fragments

void strplab() {
  if (!inat) return;
  for (int i = 0; i < bc.natom; ++i) {
    char* label = inat[i].label;
    // From the end of the text, so that a label of any length up to the field loses its
    // trailing blanks and nothing after its end is read.
    for (int c = static_cast<int>(strnlen(label, sizeof inat[i].label - 1)) - 1; c >= 0 && label[c] == ' '; --c)
      label[c] = '\0';
  }
}

void editat(int i) {
  if (!inat || i < 0 || i >= bc.natom) return;
  char* label = inat[i].label;
  label[6] = '\0';
  trim(label, true, true, true, 7);
}

void mulnum(int atom, int& fragment) {
  if (!frag) return;
  int n = std::min(bc.nfrag, bc.fragcap);
  for (int f = 1; f <= n; ++f) {
    if (frag[f - 1].last >= atom) {
      fragment = f;
      return;
    }
  }
}

bool wholefragment() {
  if (bc.fragcap < 1 && !growblock(frag, bc.fragcap, 2)) return false;
  bc.nfrag = 1;
  _frag& f = frag[0];
  for (int k = 0; k < 3; ++k) f.vecc[k] = f.vecs[k] = f.center[k] = f.rotcen[k] = 0.0;
  std::memcpy(f.xrac, wxgen.rottot, sizeof f.xrac);
  f.first = 1;
  f.last = bc.natom;
  rdiag(f.xxm);
  rdiag(f.xxmi);
  return true;
}

void setdcrys() {
  bc.facesymdisp = bc.facesymbnd;
  bc.nformdisp = std::clamp(bc.nformbnd, 0, MAXFORM);
  for (int f = 0; f < bc.nformdisp; ++f) infm[0][f] = infm[1][f];
}

int setlat(char letter) {
  static const char letters[] = "PABCFIR";
  for (int k = 0; k < 7; ++k)
    if (letter == letters[k]) return k + 1;
  return 1;
}
