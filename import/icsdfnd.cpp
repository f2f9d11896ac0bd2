// The ICSD FINDIT reader: captioned records, an atom table and an anisotropic table, each
// closed by "*end".
#include <cctype>
#include <string>
#include <vector>

#include "core/faulttally.h"
#include "core/lineio.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/icsd.h"
#include "import/icsdentry.h"
#include "import/impdispatch.h"

namespace {

using namespace icsd;

// The anisotropic kind by the third item of the table's caption.
const KindPrefix finditkinds[] = {{"U11", 8}, {"B11", 4}, {"Beta11", 0}};

// Operators one "Symmetry" record gives at most.
constexpr int RECORDOPS = 96;

bool continuation(const std::string& line) { return beginsexact(line, "            "); }

// The number after "Coll Code".
int collcode(const std::string& line) {
  const std::vector<std::string> it = items(columns(line, 10), 1);
  return it.empty() ? 0 : itemint(it[0]);
}

// The first group of digits of a label such as "Mn12 ".
int labelkey(const std::string& label) {
  std::string digits;
  for (char c : label) {
    if (std::isdigit(static_cast<unsigned char>(c)))
      digits += c;
    else if (!digits.empty())
      break;
  }
  return digits.empty() ? 0 : itemint(digits.substr(0, 9));
}

class Findit {
 public:
  Findit(bool chosen, int entry) : e_(chosen, entry) {}

  bool run() {
    std::string line;
    bool again = false;
    while (again || readline(limpfile, line)) {
      again = false;
      const Entry::Step step = e_.select(begins(line, chosenmarker()), [&] { return collcode(line); });
      if (step == Entry::SKIP) continue;
      if (step == Entry::END) break;
      if (!record(line, again)) break;
    }
    return e_.finish(false);
  }

 private:
  // While the chosen entry is searched its "Coll Code" line is the marker; once found, the
  // next entry's "*data for" line ends it.
  const char* chosenmarker() const { return e_.found() ? "*data for" : "Coll Code"; }

  // One line; false when the file ended inside a record. `again` asks for `line` (read here)
  // to be examined as a line of its own.
  bool record(std::string& line, bool& again) {
    if (begins(line, "Atom  #")) {
      isokind_ = line.find("ITF(B)") != std::string::npos   ? 6
                 : line.find("ITF(U)") != std::string::npos ? 10
                                                            : 0;
      ox_ = line.find("OX") != std::string::npos;
      atoms_ = true;
      return true;
    }
    if (begins(line, "Lbl  Type")) {
      const std::vector<std::string> it = items(line, 3);
      bool known = false;
      kind_ = kindof(finditkinds, it.size() > 2 ? it[2] : std::string(), 0, &known);
      if (!known) msgbox("Unknown anisotropic temperature factor type", "Error");
      aniso_ = true;
      return true;
    }
    if (begins(line, "Min Name") || begins(line, "Chem Name")) {
      e_.title(columns(line, 13), begins(line, "Min Name"));
      return true;
    }
    bool ended = false;  // a "*end" line closed a table: no anisotropic step for it
    if (atoms_) {
      if (begins(line, "*end")) {
        atoms_ = false;
        ended = true;
      } else if (!line.empty() && line[0] != ' ') {
        atoms_ = false;
      } else {
        if (line.find("Atoms not located") == std::string::npos) atom(line);
        return true;
      }
    }
    if (aniso_ && !ended) {
      if (begins(line, "*end")) {
        aniso_ = false;
      } else {
        factors(line);
        return true;
      }
    }
    if (begins(line, "Space Group")) {
      e_.symbol(columns(line, 13).substr(0, 39), std::string::npos);
      return true;
    }
    if (begins(line, "Unit Cell")) {
      const std::vector<std::string> it = items(line, 8);
      if (it.size() != 8) {
        fault("Error reading Unit Cell line", "Error");
        return true;
      }
      bool read = true;
      for (int k = 0; k < 6 && read; ++k) read = e_.cellvalue(k, it[k + 2]);
      if (read) e_.ls.cellfound = 1;
      return true;
    }
    if (begins(line, "Symmetry")) {
      e_.symop(columns(line, 26));
      int taken = 1;
      while (readline(limpfile, line)) {
        if (!continuation(line)) {
          // The line after the operators is a record of its own.
          again = true;
          return true;
        }
        if (taken < RECORDOPS) {
          e_.symop(columns(line, 26));
          ++taken;
        }
      }
      return false;
    }
    return true;
  }

  void atom(const std::string& line) {
    char sym[20], num[20], a[20], b[20], x[20], y[20], z[20], c[20], d[20];
    double ox = 0, iso = 0;
    int n = 0;
    const std::string* xyz = nullptr;
    std::string coords[3];
    bool hasiso = false;
    if (ox_) {
      n = mysscanf(line.c_str(), " %s %s %f %s %s %s %s %s %s %s %f", sym, num, &ox, a, b, x, y, z, c, d, &iso);
      if (n < 8) {
        fault("Error reading PARM line", "Error");
        return;
      }
      hasiso = n == 11;
    } else {
      n = mysscanf(line.c_str(), " %s %s %s %s %s %s %s %s %s %f", sym, num, a, b, x, y, z, c, d, &iso);
      if (n < 7) {
        fault("Error reading PARM line", "Error");
        return;
      }
      hasiso = n == 10;
    }
    coords[0] = x;
    coords[1] = y;
    coords[2] = z;
    xyz = coords;
    const std::string label = std::string(sym) + num;
    const int key = itemint(num);
    // An isotropic factor only when the line gives one: nothing of an earlier line is used.
    const bool useiso = isokind_ != 0 && hasiso;
    if (!e_.atom(sym, label, key, xyz, useiso ? &iso : nullptr) || !useiso) return;
    double coef[6] = {iso};
    e_.factors(label, key, isokind_, coef, 1);
  }

  void factors(const std::string& line) {
    const std::string label = columns(line, 1, 5);
    double coef[6] = {};
    for (int k = 0; k < 6; ++k)
      if (scandouble(columns(line, 11 + 12 * k, 22 + 12 * k).c_str(), coef[k]) == 0) coef[k] = 0;
    e_.factors(label, labelkey(label), kind_, coef, 1);
  }

  Entry e_;
  bool atoms_ = false, aniso_ = false, ox_ = false;
  int isokind_ = 0, kind_ = 0;
};

}  // namespace

bool icsd_fnd(int noask, bool chosen, int entry) {
  Findit reader(chosen, entry);
  return reader.run();
}
