// The global records and fixed tables of the structure model.
#include "core/records.h"

#include <algorithm>

ct_bc bc;
_wxgen wxgen;
_letter atmlet, bndlet, anglet, maglet, axilet, dlglet;
_mlabel mlabel;
_pdb pdb;
_smat smat[MAXSYMOP];
_infm infm[2][MAXFORM];
_gnfc gnfc[2][MAXFACE];
_corn corn[MAXCORNER];
_movelist movelist[MOVELISTMAX];
double circ[52][3];
double hpolc[100][3];
unsigned char toobig;

void _filehistory::add(const std::string& path) {
  // Removing the path first keeps it unique: adding c to a, b, c gives c, a, b.
  files.erase(std::remove(files.begin(), files.end(), path), files.end());
  files.insert(files.begin(), path);
  // A negative maxfiles means no limit; 0 empties the list.
  if (maxfiles >= 0 && files.size() > static_cast<size_t>(maxfiles)) files.resize(maxfiles);
}

void setnumconstants() {
  // Static, so the large record is built once. Only the eight constants are copied from it,
  // because assigning the whole record would wipe the paths, settings and state in wxgen.
  static const _wxgen fresh{};  // its member initialisers hold the values
  const _wxgen* stored = &fresh;
  wxgen.tol = stored->tol;
  wxgen.tol2 = stored->tol2;
  wxgen.sqrt2 = stored->sqrt2;
  wxgen.degrad = stored->degrad;
  wxgen.rsqrt3 = stored->rsqrt3;
  wxgen.pi = stored->pi;
  wxgen.twopi = stored->twopi;
  wxgen.halfpi = stored->halfpi;
}
