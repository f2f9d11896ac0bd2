// Import options.
#include "import/impoptions.h"

#include <algorithm>
#include <cstring>

#include "core/fieldtext.h"
#include "core/records.h"

namespace {

// The formats that cannot use a group: molecules without a cell (PDB, the vibration
// program's files, Gaussian, ADF) use none of them.
struct Hidden {
  int control;
  // The longest row fills all 18 places, with 17 codes and the -1. Shorter rows are padded with
  // zeros, so a row without its -1 would also hide the group for code 0.
  int codes[18];  // ended by -1
};
const Hidden hidden[] = {
    {IMPGEN_BOUNDARY, {15, 17, 18, 23, 24, 25, -1}},
    {IMPGEN_TEMPFACTORS, {1, 15, 17, 18, 23, 24, 25, -1}},
    {IMPGEN_SYMSOURCE, {2, 4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 17, 18, 22, 23, 24, 25, -1}},
    {IMPGEN_TYPESOURCE, {1, 4, 5, 9, 10, 11, 13, 15, 17, 18, 22, 23, 24, 25, -1}},
};

// Guards the indexing of wxgen.impname and wxgen.impext, since a failed importcodeforkey gives -1.
bool hasformat(int impno) { return impno >= 0 && impno < NIMPFORMAT; }

}  // namespace

ImpgenOptions loadimpgen(int impno) {
  ImpgenOptions o;
  o.genbonds = bc.impgenbonds != 0;
  if (hasformat(impno)) o.ext = std::string(wxgen.impext[impno], strnlen(wxgen.impext[impno], sizeof wxgen.impext[0]));
  o.readdflt = bc.readdflt != 0;
  o.readtfac = bc.readtfac != 0;
  o.radfac = bc.radfac;
  o.covradii = static_cast<int>(bc.covradii);
  o.boundary = bc.impbound;
  // Only the copy is lowered: for CIF (code 3) a stored 2 becomes 2 - 1 = 1, while bc.impbound
  // keeps 2 until storeimpgen writes the options back.
  if (o.boundary > impgenboundaries(impno) - 1) o.boundary = impgenboundaries(impno) - 1;
  o.typesrc = bc.imptypesrc;
  o.symsrc = wxgen.checkxyz;
  return o;
}

std::string impgenextension(const std::string& typed) {
  // The dot goes in before the cut, so it counts towards the length: "abcd" becomes ".abcd", then
  // ".abc".
  std::string ext = typed.empty() || typed[0] != '.' ? "." + typed : typed;
  return ext.substr(0, sizeof wxgen.impext[0] - 1);
}

void storeimpgen(const ImpgenOptions& o, int impno) {
  bc.impgenbonds = o.genbonds ? 1 : 0;
  bc.readtfac = o.readtfac ? 1 : 0;
  bc.readdflt = o.readdflt ? 1 : 0;
  bc.radfac = o.radfac;
  bc.covradii = static_cast<unsigned>(o.covradii);
  // Without a valid code the extension is dropped, but the other options are still stored.
  if (hasformat(impno)) storeFieldText(wxgen.impext[impno], impgenextension(o.ext));
  bc.imptypesrc = o.typesrc;
  wxgen.checkxyz = o.symsrc;
  bc.impbound = o.boundary;
}

bool impgenhides(int control, int impno) {
  for (const Hidden& h : hidden) {
    if (h.control != control) continue;
    for (int code : h.codes) {
      // Tested before the comparison, so an impno of -1 cannot match the end mark. Returning here
      // skips the later rows, which is right only while each control has a single row.
      if (code < 0) return false;
      if (code == impno) return true;
    }
  }
  return false;
}

std::string impgentitle(int impno) {
  const std::string name =
      hasformat(impno) ? std::string(wxgen.impname[impno], strnlen(wxgen.impname[impno], sizeof wxgen.impname[0])) : "";
  return "Import " + name + " file";
}

// Boundary values count from 0, so the highest one offered is this result minus 1, the limit
// loadimpgen applies.
int impgenboundaries(int impno) { return impno == 0 ? 3 : 2; }
