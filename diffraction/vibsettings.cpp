// Values of the vector, modes and thermal-motion dialogs.
#include "diffraction/vibsettings.h"

#include <cstdio>
#include <cstring>

#include "calc/vectors.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/drawsetup.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "diffraction/mdsfile.h"

namespace {

void split(unsigned cref, int rgb[3]) {
  for (int k = 0; k < 3; ++k) rgb[k] = cref2rgb(cref, k);
}

bool modesloaded() { return wxgen.mdstate >= 2 && mode; }

// The fields of mode i (1-based) in one of the two layouts, "" for no such mode.
std::string modetext(const char* format, int i) {
  if (!modesloaded() || i < 1 || i > bc.mdnmode) return "";
  const _mode& m = mode[i - 1];
  char species[sizeof m.species + 1] = {};
  std::memcpy(species, m.species, strnlen(m.species, sizeof m.species));
  char text[200];
  std::snprintf(text, sizeof text, format, i, species, m.freq, m.ir, m.raman, m.depol);
  return text;
}

}  // namespace

// ---- atomic vectors

VectorValues loadvectors() {
  VectorValues v{};
  v.scale = vect.scale;
  v.radius = vect.radius;
  v.width = vect.width;
  v.colsrc = vect.colsrc;
  v.fillpat = vect.fillpat;
  v.rimpat = vect.rimpat;
  split(vect.fillcol, v.fill);
  v.pen = vect.pen;
  split(vect.rimcol, v.rim);
  // With vibration information the radio box has two entries; "Full symmetry" shows as
  // "Use vectors".
  v.showvec = static_cast<int>(bc.showvec);
  if (bc.hasvib && v.showvec > 1) v.showvec = 1;
  v.arrlen = bc.vecarrlen;
  v.arrinc = bc.vecarrinc;
  v.sphinc = bc.vecsphinc;
  v.vecstyle = bc.vecstyle;
  return v;
}

int storevectors(const VectorValues& v) {
  vect.scale = v.scale;
  vect.radius = v.radius;
  vect.width = v.width;
  vect.colsrc = v.colsrc;
  if (vect.factor2 == 0.0) vect.factor2 = 1.0;
  if (vect.scale == 0.0) vect.scale = 1.0;
  vect.rimpat = v.rimpat;
  vect.fillpat = v.fillpat;
  vect.pen = v.pen;
  vect.rimcol = static_cast<unsigned>(rgb2cref(v.rim[0], v.rim[1], v.rim[2]));
  vect.fillcol = static_cast<unsigned>(rgb2cref(v.fill[0], v.fill[1], v.fill[2]));

  // The record past the input bonds draws the vectors already in the picture.
  bool room = true;
  if (bc.nbondmax == 0)
    room = ialinbo(4) != 0;
  else if (bc.nbondmax == bc.nbond)
    room = ialinbo(0) != 0;
  if (room && inbo && bc.nbond >= 0 && bc.nbond <= bc.nbondmax) vectorbondlook(inbo[bc.nbond]);

  bc.showvec = static_cast<unsigned>(v.showvec < 0 ? 0 : v.showvec);
  bc.vecstyle = v.vecstyle;
  bc.vecarrlen = v.arrlen;
  bc.vecarrinc = v.arrinc;
  bc.vecsphinc = v.sphinc;
  setcone();
  return 1;
}

// ---- vibrational modes

namespace {
// The choice index of a lattice code; P for a code outside P .. R, as the motion reader takes 0.
int latticeindex(int code) {
  return code >= Lattice::primitive && code <= Lattice::rhombohedral ? code - Lattice::primitive : 0;
}
}  // namespace

ModesValues loadmodes() {
  ModesValues v{};
  v.file.assign(wxgen.mdfile, strnlen(wxgen.mdfile, sizeof wxgen.mdfile));
  // Without vibration information the structure's own lattice is the one drawn.
  v.lattice = latticeindex(bc.hasvib ? bc.mdlattice : bc.lattice);
  v.second = bc.vibsecond;
  v.scale = vect.scale;
  v.showvec = bc.showvec != 0;
  v.animate = vect.animate != 0;
  v.frames = vect.frames;
  return v;
}

void storemodes(const ModesValues& v) {
  std::snprintf(wxgen.mdfile, sizeof wxgen.mdfile, "%s", v.file.c_str());
  if (bc.hasvib) bc.mdlattice = v.lattice + Lattice::primitive;
  bc.vibsecond = v.second;
  vect.scale = v.scale;
  vect.frames = v.frames;
  bc.showvec = v.showvec ? 1 : 0;
  vect.animate = v.animate ? 1 : 0;
}

std::string moderow(int i) { return modetext(" %3d   %4s    %6.1f    %9.3E    %9.3E    %5.2f", i); }

std::string selectedmodeline() {
  if (wxgen.mdstate < 2) return "No mode selected - no file open";
  return modetext(" %3d   %4s     %6.1f     %9.3E     %9.3E     %5.2f", bc.mdmode);
}

void modesinfolines(std::string& first, std::string& second) {
  if (bc.vibimpmode != 0) {
    first = "Using crystal boundary option - ";
    second = "no secondary atoms";
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, "Primary atoms:   %d", bc.mdnatom);
  first = text;
  std::snprintf(text, sizeof text, "Secondary atoms: %d", bc.mdnmap);
  second = text;
}

int selectedmoderow() {
  const int rows = modesloaded() ? bc.mdnmode : 0;
  bc.listsel = bc.mdmode - 1;
  if (bc.listsel < 0 || bc.listsel >= rows) bc.listsel = 0;
  return bc.listsel;
}

void selectmode(int row) {
  // Without a selected row (an empty list) the stored mode stays.
  if (row >= 0) {
    bc.listsel = row;
    bc.mdmode = row + 1;
  }
  if (wxgen.mdstate == 0) {
    msgbox("No .mds file loaded");
    return;
  }
  if (loadmdmode(bc.mdmode)) wxgen.datastate = DataState::read;
}

// ---- thermal motion

ThermalValues loadthermal() {
  ThermalValues v{};
  v.tlow = therm.tlow;
  v.thigh = therm.thigh;
  v.tinc = therm.tinc;
  v.motscale = therm.motscale;
  v.cycles = therm.cycles;
  v.fontfac = therm.fontfac;
  v.drawscale = therm.drawscale;
  v.minfreq = therm.minfreq;
  v.frames = therm.frames;
  v.showtemp = therm.showtemp != 0;
  v.opaque = therm.opaque;
  return v;
}

void storethermal(const ThermalValues& v) {
  therm.tlow = v.tlow;
  therm.thigh = v.thigh;
  therm.tinc = v.tinc;
  therm.frames = v.frames;
  therm.motscale = v.motscale;
  therm.cycles = v.cycles;
  therm.fontfac = v.fontfac;
  therm.drawscale = v.drawscale;
  therm.minfreq = v.minfreq;
  therm.showtemp = v.showtemp ? 1 : 0;
  therm.opaque = v.opaque;
}
