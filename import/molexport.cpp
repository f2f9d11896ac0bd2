// Molecular coordinate export: the selection, names and element types, the four layouts and
// the writers.
#include "import/molexport.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/choosers.h"
#include "core/clock.h"
#include "core/cnumeric.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "import/elements.h"

namespace {

// A polyhedron has at most this many corners (the coordination limit of an input polyhedron);
// the corner list grows past it only for a list that breaks the rule.
constexpr int MAXPOLYCORNER = 32;

// Text of a file, appended line by line.
class Text {
 public:
  void add(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof buf) {
      text_.append(buf, static_cast<std::size_t>(n));
    } else if (n > 0) {  // only numbers far outside any structure get here
      std::string line(static_cast<std::size_t>(n) + 1, '\0');
      va_start(ap, fmt);
      std::vsnprintf(line.data(), line.size(), fmt, ap);
      va_end(ap);
      line.resize(static_cast<std::size_t>(n));
      text_ += line;
    }
    text_ += '\n';
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
  CNumeric cnumeric_;  // "." in every number, whatever the user's locale
};

int candidateatoms() {
  const int n = bc.ngnatom - bc.nvecatoms;
  return gnatom && n > 0 ? n : 0;
}

int candidatebonds() {
  const int m = bc.ngnbond - bc.ngenvec;
  return gnbond && m > 0 ? m : 0;
}

bool written(const _gnatom& g) {
  if (bc.exwhich != ExportWhich::asdrawn) return true;
  if (g.plotcode == PlotCode::incomplete) return bc.polyatsph != 0;
  return g.plotcode > 0;
}

const _inat* inputof(int g) {
  const int k = gnatom[g].inatno;
  return inat && k >= 1 && k <= bc.natom ? &inat[k - 1] : nullptr;
}

// The structure title on one line: at most `width` characters, control characters blank.
std::string titleline(std::size_t width) {
  std::string t(wxgen.title, strnlen(wxgen.title, sizeof wxgen.title));
  if (t.size() > width) t.resize(width);
  for (char& c : t)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return t;
}

std::tm localtm(std::time_t now) {
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

std::string timetext(std::time_t now, const char* format) {
  const std::tm t = localtm(now);
  char buf[32] = {};
  if (std::strftime(buf, sizeof buf, format, &t) == 0) buf[0] = '\0';
  return buf;
}

// The two upper-case characters of an entry, blank first for a one-letter symbol; "" when
// they are no symbol.
std::string tablesymbol(int entry) {
  if (entry < 0 || entry >= nelem || entry >= MNELEM) return "";
  std::string s;
  for (char c : symbel[entry])
    if (c != ' ') s += c;
  if (s.empty()) return "";
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return "";
  return s;
}

// The SYBYL types that carry a hybridisation, by element.
struct SybylType {
  const char* element;
  const char* type;
};
const SybylType sybyltypes[] = {
    {"C", "C.2"}, {"N", "N.2"}, {"O", "O.2"}, {"S", "S.3"}, {"P", "P.3"},
};

// The file chooser of one writer, as the program's chooser asks for a file to save.
std::string choosefile(const char* title, const char* description, const char* ext) {
  std::string upper = ext;
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  const SaveFileRequest request =
      outputrequest(title, ext, std::string(description) + " (*." + ext + ")|*." + ext + ";*." + upper);
  return uihooks().choosesavefile(request);
}

void writefile(const std::string& path, const std::string& text) {
  AtomicFile file(path);
  if (!file.open()) {
    msgbox("File open failed", "Message");
    return;
  }
  if (!file.puts(text) || !file.commit()) msgbox("File write failed", "Message");
}

// A format whose columns hold every value.
std::string allfit(const ExportSet&) { return ""; }

// The common road of the writers: tables, selection, check, chooser, layout, file.
template <class Layout, class Check = decltype(allfit)>
void exportfile(bool withbonds, const char* title, const char* description, const char* ext, Layout layout,
                Check check = allfit) {
  // Every format names elements. A failure has said so, and the tables are as they were.
  (void)readelem();
  const ExportSet set = exportselection(withbonds);
  // A value that does not fit its column would shift the ones after it: nothing is written.
  const std::string unfit = check(set);
  if (!unfit.empty()) {
    msgbox(unfit, "Message");
    return;
  }
  const std::string path = choosefile(title, description, ext);
  if (path.empty()) return;
  writefile(path, layout(set));
}

}  // namespace

// ---- the selection

ExportSet exportselection(bool withbonds) {
  ExportSet set;
  const int n = candidateatoms();
  set.serial.assign(static_cast<std::size_t>(n), 0);
  for (int g = 0; g < n; ++g) {
    if (!written(gnatom[g])) continue;
    set.atoms.push_back(g);
    set.serial[g] = static_cast<int>(set.atoms.size());
  }
  if (!withbonds) return set;

  // Atoms from 1, as the lists store them; 0 for one that is not written.
  auto serialof = [&](int atom) { return atom >= 1 && atom <= n ? set.serial[atom - 1] : 0; };
  auto add = [&](int a, int b) {
    const int s1 = serialof(a), s2 = serialof(b);
    if (s1 && s2) set.bonds.emplace_back(s1, s2);
  };
  const int m = candidatebonds();
  for (int b = 0; b < m; ++b) add(gnbond[b].at1, gnbond[b].at2);

  if (bc.expolybond && bc.ngnpoly > 0) {
    std::vector<int> corners;
    corners.reserve(MAXPOLYCORNER);
    for (int p = 1; p <= bc.ngnpoly; ++p) {
      int edges = 0, centre = 0;
      pacpol(p, 1, 0, edges);
      pacpol(p, 2, 0, centre);
      if (centre < 1 || centre > n || gnatom[centre - 1].plotcode < 0) continue;
      corners.clear();
      for (int j = 1; j <= edges; ++j) {
        for (int item : {4, 5}) {
          int corner = 0;
          pacpol(p, item, j, corner);
          if (corner < 1 || corner > n) continue;
          bool seen = false;
          for (int c : corners) seen = seen || c == corner;
          if (seen) continue;
          corners.push_back(corner);
          add(centre, corner);
        }
      }
    }
  }
  return set;
}

// ---- names and element types

std::string exportname(int g) {
  const _inat* a = inputof(g);
  std::string name;
  if (a) name.assign(a->label, strnlen(a->label, sizeof a->label));
  if (bc.exstrip) {
    std::size_t k = 0;
    while (k < name.size() && k < 6 &&
           ((name[k] >= 'A' && name[k] <= 'Z') || (name[k] >= 'a' && name[k] <= 'z')))
      ++k;
    name.resize(k);
  }
  if (name.empty()) return "X";
  for (char& c : name)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '_';
  return name;
}

int exportelement(int g) {
  const _inat* a = inputof(g);
  if (!a) return -1;
  int t = a->type;
  // The table's unknown atom (999, its entry 0) is no element of a weight above 100.
  if (t >= 1 && elementbynumber(t) == 0) return -1;
  if (t > 100) t = (t - 1) % 100 + 1;  // hydrogen weights and the like stand above 100
  // Entry 0 is the table's unknown atom.
  const int entry = t >= 1 ? elementbynumber(t) : -1;
  return entry > 0 && !tablesymbol(entry).empty() ? entry : -1;
}

std::string exportsymbol(int entry) {
  std::string s = tablesymbol(entry);
  if (s.empty() || entry <= 0) return "Du";
  for (std::size_t k = 0; k < s.size(); ++k) {
    const char c = s[k];
    if (k == 0 && c >= 'a' && c <= 'z') s[k] = static_cast<char>(c - 'a' + 'A');
    if (k > 0 && c >= 'A' && c <= 'Z') s[k] = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::string sybyltype(int g) {
  const std::string symbol = exportsymbol(exportelement(g));
  for (const SybylType& t : sybyltypes)
    if (symbol == t.element) return t.type;
  return symbol;
}

// ---- layouts

std::string molfiletext(const ExportSet& set, std::time_t now) {
  Text out;
  out.add("%s", titleline(80).c_str());
  out.add("  -ORVEX- %s", timetext(now, "%m%d%y%H%M").c_str());
  out.add("%s", "");
  out.add("  0  0  0  0  0  0  0  0  0  0999 V3000");
  out.add("M  V30 BEGIN CTAB");
  out.add("M  V30 COUNTS %zu %zu 0 0 0", set.atoms.size(), set.bonds.size());
  out.add("M  V30 BEGIN ATOM");
  for (std::size_t k = 0; k < set.atoms.size(); ++k) {
    const int g = set.atoms[k];
    out.add("M  V30 %zu %s %10.5f %10.5f %10.5f 0", k + 1, exportsymbol(exportelement(g)).c_str(), xyzgen(g, 0),
            xyzgen(g, 1), xyzgen(g, 2));
  }
  out.add("M  V30 END ATOM");
  out.add("M  V30 BEGIN BOND");
  for (std::size_t k = 0; k < set.bonds.size(); ++k)
    out.add("M  V30 %zu 1 %d %d", k + 1, set.bonds[k].first, set.bonds[k].second);
  out.add("M  V30 END BOND");
  out.add("M  V30 END CTAB");
  out.add("M  END");
  return out.take();
}

std::string xmoltext(const ExportSet& set) {
  Text out;
  out.add(" %zu ", set.atoms.size());
  out.add("%s", "");
  for (const int g : set.atoms)
    out.add("%-6s %11.5f %11.5f %11.5f", exportsymbol(exportelement(g)).c_str(), xyzgen(g, 0), xyzgen(g, 1),
            xyzgen(g, 2));
  return out.take();
}

namespace {

// `v` written "%width.precf" takes no more than its columns.
bool fits(double v, int width, int precision) {
  if (!std::isfinite(v)) return false;
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%.*f", precision, v);
  return n > 0 && n <= width;
}

std::string unfitmessage(const std::string& where) { return "A value does not fit its PDB column - " + where; }

}  // namespace

std::string pdbunfit(const ExportSet& set) {
  for (int k = 0; k < 3; ++k)
    if (!fits(bc.cellabc[k], 9, 3) || !fits(bc.cellang[k], 7, 2)) return unfitmessage("record CRYST1");
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!fits(bc.carttox[j][i], 10, 6)) return unfitmessage("record SCALE" + std::to_string(i + 1));
  for (std::size_t k = 0; k < set.atoms.size(); ++k) {
    const int g = set.atoms[k];
    for (int j = 0; j < 3; ++j)
      if (!fits(xyzgen(g, j), 8, 3)) return unfitmessage("atom " + std::to_string(k + 1) + " " + exportname(g));
  }
  if (set.atoms.size() > 99999) return unfitmessage("record MASTER");
  return "";
}

std::string pdbtext(const ExportSet& set) {
  Text out;
  out.add("HEADER");
  out.add("TITLE   %60s", titleline(72).c_str());  // the record stays within 80 columns
  std::string group(bc.sghm, strnlen(bc.sghm, sizeof bc.sghm));
  if (group.size() > 10) group.resize(10);
  for (char& c : group)
    if (c == '_') c = ' ';  // the symbol tables write blanks so
  out.add("CRYST1%9.3f%9.3f%9.3f%7.2f%7.2f%7.2f %-10s    1 ", bc.cellabc[0], bc.cellabc[1], bc.cellabc[2],
          bc.cellang[0], bc.cellang[1], bc.cellang[2], group.c_str());
  for (int i = 0; i < 3; ++i)
    out.add("ORIGX%d    %10.6f%10.6f%10.6f     %10.5f", i + 1, i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0,
            i == 2 ? 1.0 : 0.0, 0.0);
  // Fractional coordinate i is the sum over j of carttox[j][i] times Cartesian j.
  for (int i = 0; i < 3; ++i)
    out.add("SCALE%d    %10.6f%10.6f%10.6f     %10.5f", i + 1, bc.carttox[0][i], bc.carttox[1][i], bc.carttox[2][i],
            0.0);
  for (std::size_t k = 0; k < set.atoms.size(); ++k) {
    const int g = set.atoms[k];
    std::string name = exportname(g);
    if (name.size() > 4) name.resize(4);  // a longer name would shift the coordinate columns
    std::string element = tablesymbol(exportelement(g));
    if (element.empty()) element.push_back('X');  // the format's unknown element
    for (char& c : element) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // Serials above 99999 wrap so that the columns hold.
    out.add("ATOM  %5d %-4s         1    %8.3f%8.3f%8.3f  1.00%6.2f          %2s", static_cast<int>((k + 1) % 100000),
            name.c_str(), xyzgen(g, 0), xyzgen(g, 1), xyzgen(g, 2), 0.0, element.c_str());
  }
  out.add("MASTER        0    0    0    0    0    0    0    6%5zu", set.atoms.size());
  out.add("END");
  return out.take();
}

std::string sybyltext(const ExportSet& set, std::time_t now) {
  Text out;
  out.add("#  %s", titleline(80).c_str());
  out.add("#  -ORVEX - date: %s  time: %s", timetext(now, "%m/%d/%y").c_str(), timetext(now, "%H:%M:%S").c_str());
  out.add("%s", "");
  out.add("@<TRIPOS>MOLECULE");
  out.add("molecule name??");
  out.add("%zu  %zu  0  0  0", set.atoms.size(), set.bonds.size());
  out.add("SMALL");
  out.add("NO_CHARGES");
  out.add("****");
  out.add("comment line");
  out.add("%s", "");
  out.add("@<TRIPOS>CRYSIN");
  out.add("%10.5f %10.5f %10.5f %10.2f %10.2f %10.2f  %d  1", bc.cellabc[0], bc.cellabc[1], bc.cellabc[2],
          bc.cellang[0], bc.cellang[1], bc.cellang[2], bc.sgno);
  out.add("%s", "");
  out.add("@<TRIPOS>ATOM");
  for (std::size_t k = 0; k < set.atoms.size(); ++k) {
    const int g = set.atoms[k];
    out.add("%6zu %-6s %10.5f %10.5f %10.5f    %2s", k + 1, exportname(g).c_str(), xyzgen(g, 0), xyzgen(g, 1),
            xyzgen(g, 2), sybyltype(g).c_str());
  }
  // Also without bonds: other readers take no file without the section.
  out.add("%s", "");
  out.add("@<TRIPOS>BOND");
  for (std::size_t k = 0; k < set.bonds.size(); ++k)
    out.add("%5zu %5d %5d     1", k + 1, set.bonds[k].first, set.bonds[k].second);
  return out.take();
}

// ---- writers

void wmolfile() {
  exportfile(true, "Save a Molfile", "Molfiles", "mol",
             [](const ExportSet& set) { return molfiletext(set, clocknow()); });
}

void exportgen() { exportfile(false, "Save an XMol atom file", "XMol atom file", "xyz", xmoltext); }

void exportpdb() { exportfile(false, "Save a PDB File", "PDB files", "pdb", pdbtext, pdbunfit); }

void wsybyl() {
  exportfile(true, "Save a SYBYL MOL2 File", "SYBYL MOL2 files", "mol2",
             [](const ExportSet& set) { return sybyltext(set, clocknow()); });
}

void runexport() {
  switch (bc.exformat) {
    case ExportFormat::molfile: wmolfile(); break;
    case ExportFormat::xmol: exportgen(); break;
    case ExportFormat::pdb: exportpdb(); break;
    default: wsybyl(); break;
  }
}

// ---- the export dialog's values

ExportOptions loadexport() {
  if (bc.exformat < ExportFormat::molfile || bc.exformat > ExportFormat::mol2) bc.exformat = ExportFormat::molfile;
  ExportOptions o;
  o.polybond = bc.expolybond != 0;
  o.strip = bc.exstrip != 0;
  o.format = bc.exformat;
  o.which = bc.exwhich;
  return o;
}

void storeexport(const ExportOptions& o) {
  bc.expolybond = o.polybond ? 1 : 0;
  bc.exstrip = o.strip ? 1 : 0;
  bc.exformat = o.format;
  bc.exwhich = o.which;
}
