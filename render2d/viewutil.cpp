#include "render2d/viewutil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/textutil.h"
#include "strfile/newfile.h"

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

// ---- saving a new structure

namespace {

SaveFileChooser saveChooser = nullptr;

// The whole structure as its one fragment, as the file stores generated = input atoms.
bool makemainfragment() {
  if (!frag || bc.fragcap < 1) {
    void* block = malgen(frag, sizeof(_frag), bc.fragcap, 1);
    if (!block) return false;  // malgen has said why
    frag = static_cast<_frag*>(block);
  }
  bc.nfrag = 1;
  _frag& f = frag[0];
  f = _frag{};
  std::strcpy(f.title, "Main fragment");
  std::memcpy(f.mat1, bc.xtocart, sizeof f.mat1);
  std::memcpy(f.xxm, bc.xtocart, sizeof f.xxm);
  std::memcpy(f.mat2, bc.carttox, sizeof f.mat2);
  std::memcpy(f.xxmi, bc.carttox, sizeof f.xxmi);
  std::memcpy(f.xrac, wxgen.rottot, sizeof f.xrac);
  f.first = 1;
  f.last = bc.natom;
  return true;
}

}  // namespace

void setsavefilechooser(SaveFileChooser chooser) { saveChooser = chooser; }

bool savenewfile(std::string& path) {
  SaveFileRequest request{"Save an ORVEX data file", wxgen.datadir, wxgen.filename, "str", "*.str;*.STR"};
  std::string chosen = saveChooser ? saveChooser(request) : std::string();
  if (chosen.empty()) return false;
  if (chosen.size() >= sizeof wxgen.filepath) {
    toomany(static_cast<int>(sizeof wxgen.filepath) - 1, "the length of a file path");
    return false;
  }
  // Only now that a name is chosen: a cancelled dialog leaves the fragments as they were.
  if (bc.bndoption == 6 && !makemainfragment()) return false;
  path = chosen;
  std::size_t slash = chosen.find_last_of('/');
  std::string name = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  std::snprintf(wxgen.filename, sizeof wxgen.filename, "%s", name.c_str());
  int error = 1;
  finoutw(chosen.c_str(), error);
  if (error == 0) std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", chosen.c_str());
  return true;
}
