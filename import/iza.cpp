// IZA zeolite structure reader.
#include "import/iza.h"

#include <cstring>
#include <string>

#include "core/lineio.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/imprecords.h"

namespace {

// Reads the file line by line: the first non-blank line is the title, marker lines bring the
// material name and crystal data, and after the coordinates heading each non-blank line is an atom
// for addat. crystaldata takes the two cell lines from the same stream, so the main loop never
// sees them. Symmetry and cell collect in one _lsymm, preset with defaults, which endimport gets
// last.
bool startswith(const std::string& line, const char* marker) {
  const std::size_t n = std::strlen(marker);
  return line.size() >= n && strnicmp(line.c_str(), marker, static_cast<unsigned>(n)) == 0;
}

// The two lines after "Crystal data:": edges, then angles, as the third, seventh and
// eleventh items of the line. Only what was read is stored.
void celline(double* to, const char* missing, const char* unreadable) {
  std::string line;
  if (!readline(limpfile, line)) {
    msgbox(missing, "Error");
    return;
  }
  std::string w[8];
  double v[3] = {};
  // n counts the items stored, so a line that breaks off after seven gives to[0] and to[1] and
  // leaves to[2] as it was.
  const int n = mysscanf(line.c_str(), " %s %s %f %s %s %s %f %s %s %s %f", &w[0], &w[1], &v[0], &w[2], &w[3],
                         &w[4], &v[1], &w[5], &w[6], &w[7], &v[2]);
  if (n < 1) {
    msgbox(unreadable, "Error");
    return;
  }
  // The numbers stand third, seventh and eleventh.
  for (int k = 0; k < 3; ++k)
    if (n >= 3 + 4 * k) to[k] = v[k];
}

void crystaldata(const std::string& line, _lsymm& sym) {
  std::string w[7];
  if (mysscanf(line.c_str(), " %s %s %s %s %s %s %s ", &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6]) < 1)
    msgbox("Error reading Space Group line", "Error");
  // In "Crystal data: space group Pm-3m (No. 221)" the symbol is the fifth item, w[4], and "221)"
  // the seventh, w[6].
  if (!w[4].empty()) storetext(sym.sghm, w[4]);
  if (!w[6].empty()) storetext(sym.sgnumber, w[6]);
  // The number stands in parentheses: "(No. 221)".
  if (const std::size_t n = strnlen(sym.sgnumber, sizeof sym.sgnumber)) sym.sgnumber[n - 1] = '\0';
  // The default Hall symbol belongs to group 2 and must not stand beside the symbol read from the
  // file.
  sym.sghall[0] = '\0';
  celline(sym.cell, "a, b, c line not found", "Error reading a, b, c line");
  celline(sym.cell + 3, "alpha, beta, gamma line not found", "Error reading alpha, beta, gamma line");
}

// One atom line: label, type symbol, x, y, z, occupancy, B; missing numbers are 0.
bool atomline(const std::string& line) {
  // The scan fills the shared wxgen.scd, which would otherwise still hold the previous atom's
  // numbers where a line ends early.
  zeroscd();
  std::string label, typesym;
  double* v = wxgen.scd;
  (void)mysscanf(line.c_str(), " %s %s %f %f %f %f %f", &label, &typesym, &v[0], &v[1], &v[2], &v[3], &v[4]);
  _impat at{};
  trim(label, true, true, true);
  storetext(at.label, label);
  storetext(at.label2, label);
  for (int k = 0; k < 3; ++k) at.xyz[k] = v[k];
  at.occ = v[3];
  at.uiso = at.aniso[0] = v[4];
  at.tftype = 6;  // isotropic B
  at.hastf = 1;
  at.given = 1;
  storetext(at.typesym, typesym.substr(0, 3));
  return addat(at, at.label, at.typesym);
}

}  // namespace

bool qiza(int noask) {
  _lsymm sym{};
  sym.cellfound = 1;
  sym.latletter[0] = 'P';
  sym.sgno = 2;
  sym.lattice = Lattice::primitive;
  sym.monoaxis = 1;
  storetext(sym.sghall, "-P 1");
  storetext(sym.sgnumber, "2");
  storetext(sym.schoenflies, "i");
  storetext(sym.ptgroup, "B1");
  if (!askimport(22, noask, 1)) return false;
  initimport(2);
  if (!allocatom(20)) {
    closeimpfile();
    return false;
  }
  bool titled = false, atoms = false;
  std::string line;
  while (readline(limpfile, line)) {
    // A blank line ended by CR LF may come as a lone '\r'; unskipped, it would become the title or
    // an atom at the origin.
    if (line.empty() || line[0] == '\r') continue;
    if (atoms) {
      if (!atomline(line)) {
        closeimpfile();
        return false;
      }
    } else if (!titled) {
      storetext(sym.title, line.substr(0, 75));
      titled = true;
    } else if (startswith(line, "Material name:")) {
      std::string title(sym.title, strnlen(sym.title, sizeof sym.title));
      title += '-';
      // The marker takes 14 characters and a blank follows, so the name starts at index 15: title
      // "MFI" and "Material name: ZSM-5" give "MFI-ZSM-5".
      if (line.size() > 15) title += line.substr(15, 60);
      storetext(sym.title, title);
    } else if (startswith(line, "Crystal data:")) {
      crystaldata(line, sym);
    } else if (startswith(line, "Atomic coordinates")) {
      atoms = true;
    }
  }
  if (!atoms) msgbox("End of file or read error", "Error");
  closeimpfile();
  return endimport(false, sym);
}
