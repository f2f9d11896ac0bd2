#include "render2d/viewutil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/textutil.h"

// ---- input atoms and fragments

int taniso() {
  if (!bc.hastfac || !elip) return 0;
  for (int i = 0; i < bc.natom; ++i) {
    const _elip& e = elip[i];
    // Comparisons written so that a NaN counts as present.
    if (bc.bndoption != 6) {
      if (!(e.coef[0] == 0)) return 1;
    } else if (!(e.eigen[0] == 0) && !(e.eigen[1] == 0) && !(e.eigen[2] == 0)) {
      return 1;
    }
  }
  return 0;
}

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

void editat(int i) {
  if (!inat || i < 0 || i >= bc.natom) return;
  char* label = inat[i].label;
  label[6] = '\0';
  trim(label, true, true, true, 7);
}

int setlat(char letter) {
  static const char letters[] = "PABCFIR";
  for (int k = 0; k < 7; ++k)
    if (letter == letters[k]) return k + 1;
  return 1;
}

char* starstr(char* dst, std::size_t size, const char* src) {
  if (size == 0) return dst;
  bool blank = true;
  for (const char* p = src; p && *p; ++p)
    if (*p != ' ' && *p != '\n') blank = false;
  const char* text = blank ? "*" : src;
  std::size_t n = std::min(std::strlen(text), size - 1);
  std::memmove(dst, text, n);
  dst[n] = '\0';
  return dst;
}

// ---- interplanar spacing

void dspace(int h, int k, int l, double& d) {
  d = 0.0;
  if (h == 0 && k == 0 && l == 0) return;
  double a = bc.cellabc[0], b = bc.cellabc[1], c = bc.cellabc[2];
  double ca = std::cos(bc.cellang[0] * wxgen.degrad), sa = std::sin(bc.cellang[0] * wxgen.degrad);
  double cb = std::cos(bc.cellang[1] * wxgen.degrad), sb = std::sin(bc.cellang[1] * wxgen.degrad);
  double cg = std::cos(bc.cellang[2] * wxgen.degrad), sg = std::sin(bc.cellang[2] * wxgen.degrad);
  double s = h * h * sa * sa / (a * a) + k * k * sb * sb / (b * b) + l * l * sg * sg / (c * c) +
             2.0 * h * k / (a * b) * (ca * cb - cg) + 2.0 * k * l / (b * c) * (cb * cg - ca) +
             2.0 * l * h / (c * a) * (cg * ca - cb);
  double v2 = 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
  double q = s / v2;
  if (q > 0 && std::isfinite(q)) d = 1.0 / std::sqrt(q);  // else an impossible cell: d stays 0
}

// ---- busy cursor

namespace {
WatchHandler watchHandler = nullptr;
}

bool watchcursors(int on, void*& graph, void*& start) {
  if (on) {
    graph = start = wxgen.curwait;
    return true;
  }
  if (wxgen.mousetool != 0 && wxgen.mousetool != 1) return false;
  graph = wxgen.mousetool == 0 ? wxgen.curcross : wxgen.curcust2;
  start = wxgen.curarrow;
  return true;
}

void setwatch(int on) {
  if (wxgen.inmotion) return;  // animations keep their cursor
  void *graph, *start;
  if (!watchcursors(on, graph, start)) return;
  if (watchHandler) watchHandler(on);
}
void setwatch() { setwatch(1); }
void setarrow() { setwatch(0); }
void setwatchhandler(WatchHandler handler) { watchHandler = handler; }

// ---- saving a new structure

namespace {

SaveFileChooser saveChooser = nullptr;
StructureWriter structureWriter = nullptr;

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
void setstructurewriter(StructureWriter writer) { structureWriter = writer; }

bool savenewfile(std::string& path) {
  SaveFileRequest request{"Save an ORVEX data file", wxgen.datadir, wxgen.filename, "str", "*.str;*.STR"};
  std::string chosen = saveChooser ? saveChooser(request) : std::string();
  if (chosen.empty()) return false;
  std::size_t slash = chosen.find_last_of('/');
  std::string name = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  if (chosen.size() >= sizeof wxgen.filepath) {
    toomany(static_cast<int>(sizeof wxgen.filepath) - 1, "the length of a file path");
    return false;
  }
  // Only now that a name is chosen: a cancelled dialog leaves the fragments as they were.
  if (bc.bndoption == 6 && !makemainfragment()) return false;
  path = chosen;
  std::snprintf(wxgen.filename, sizeof wxgen.filename, "%s", name.c_str());
  int error = 1;
  if (structureWriter) structureWriter(chosen.c_str(), error);
  if (error == 0) std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", chosen.c_str());
  return true;
}
