#include "tests/strfile/strmodel.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "settings/defaults.h"
#include "strfile/newfile.h"
#include "tests/support/require.h"

void clearstructure() {
  delinp();
  delgen();
  static const ct_bc zerobc{};
  static const _wxgen zerowx{};
  bc = zerobc;
  wxgen = zerowx;
  atmlet = bndlet = anglet = maglet = axilet = dlglet = _letter{};
  pdb = _pdb{};
  std::memset(smat, 0, sizeof smat);
  std::memset(infm, 0, sizeof infm);
  std::memset(movelist, 0, sizeof movelist);
  matera = materb = materp = materl = materpr = _mater{};
  std::memset(ligt, 0, sizeof ligt);
  vect = _vect{};
  therm = _therm{};
  poly3dnew = _poly3dnew{};
  cav = _cav{};
  dffrct = _dffrct{};
  // A record a file lacks then reads as zero, not as the defaults an earlier test started.
  keepnewstructure();
}

namespace {

// The 24 rotations of m-3m; the F centring and the inversion come from the lattice and the
// centric flag.
const char* const m3mops[24] = {
    "x,y,z",   "x,-y,-z",  "-x,y,-z",  "-x,-y,z",  "z,x,y",   "z,-x,-y",  "-z,x,-y",  "-z,-x,y",
    "y,z,x",   "y,-z,-x",  "-y,z,-x",  "-y,-z,x",  "y,x,-z",  "y,-x,z",   "-y,x,z",   "-y,-x,-z",
    "x,z,-y",  "x,-z,y",   "-x,z,y",   "-x,-z,-y", "z,y,-x",  "z,-y,x",   "-z,y,x",   "-z,-y,-x",
};

void setatom(int i, const char* label, int type, double x, double y, double z, double radius,
             unsigned fill) {
  _inat& a = inat[i];
  std::snprintf(a.label, sizeof a.label, "%s", label);
  a.type = type;
  a.xyz[0] = x;
  a.xyz[1] = y;
  a.xyz[2] = z;
  a.radius = radius;
  a.linewidth = bc.lwatom;
  a.hachspace = 0.1;
  a.rimpat = 15;
  a.pen = 1;
  a.rimcol = rgb2cref(0, 0, 0);
  a.fillcol = fill;
}

}  // namespace

void buildnacl() {
  clearstructure();
  initatoms();
  newcrys();  // as the new-data wizard starts

  std::snprintf(wxgen.title, sizeof wxgen.title, "Sodium chloride (rock salt), NaCl");
  for (int k = 0; k < 3; ++k) {
    bc.cellabc[k] = 5.64;
    bc.cellang[k] = 90.0;
  }
  bc.axtype = 7;
  bc.axcell = 2;

  bc.symopt = 1;
  bc.sgno = 225;
  std::snprintf(bc.sghm, sizeof bc.sghm, "F m -3 m");
  std::snprintf(bc.sgnumber, sizeof bc.sgnumber, "225");
  std::snprintf(bc.sghall, sizeof bc.sghall, "-F 4 2 3");
  std::snprintf(bc.ptgroup, sizeof bc.ptgroup, "m-3m");
  std::snprintf(bc.schoenflies, sizeof bc.schoenflies, "Oh");
  bc.lattice = 5;
  bc.latletter = 'F';
  bc.noncentric = 0;
  bc.nsymop = 24;
  for (int k = 0; k < 24; ++k) std::snprintf(bc.symop[k], SYMOPLEN, "%s", m3mops[k]);

  // The unit cell, with its six bounding forms, as the unit-cell boundary dialog sets it:
  // each bounding form is one face, not expanded by the atom symmetry.
  bc.bndoption = 1;
  bc.slicemode = 0;
  bc.facesymbnd = 2;
  bc.ucellsubopt = 1;  // "0 to 1 inclusive": the familiar 27-atom block
  setfopt(1);

  require(nalinat(10), "nalinat");
  bc.natom = 2;
  setatom(0, "Na1", 11, 0.0, 0.0, 0.0, 1.02, rgb2cref(128, 0, 255));
  setatom(1, "Cl1", 17, 0.5, 0.5, 0.5, 1.81, rgb2cref(0, 255, 0));

  require(ialinbo(4), "ialinbo");
  bc.nbond = 1;
  _inbo& b = inbo[0];
  b.type1 = 11;
  b.type2 = 17;
  b.dmin = 0.0;
  b.dmax = 3.0;
  b.radius = 0.1;
  b.linewidth = bc.lwbond;
  b.rimpat = 15;
  b.pen = 1;
  b.rimcol = rgb2cref(0, 0, 0);
  b.fillcol = rgb2cref(255, 255, 255);
}

void addatoms(int n) {
  require(nalinat(n + 10), "nalinat");
  bc.natom = n;
  for (int i = 0; i < n; ++i) {
    std::snprintf(inat[i].label, sizeof inat[i].label, "A%d", (i + 1) % 100000);
    inat[i].type = 6;
  }
}

int writestr(const std::string& path) { return nfinoutw(path.c_str()); }

std::string readfile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> readlines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(readfile(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string joinlines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

std::vector<std::string> recordlines(const std::vector<std::string>& lines, const std::string& key) {
  std::string padded = key;
  if (padded.size() < 6) padded.resize(6, ' ');
  std::vector<std::string> found;
  for (const std::string& line : lines)
    if (line.compare(0, 6, padded) == 0) found.push_back(line);
  return found;
}

std::vector<std::string> values(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> tokens;
  std::string t;
  in >> t;  // the keyword
  while (in >> t) tokens.push_back(t);
  return tokens;
}
