// Tovik ORVEX input reader.
#include "import/tovik.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/busycursor.h"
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

bool keyword(const std::string& line, const char* word) {
  const std::size_t n = std::strlen(word);
  return line.size() >= n && strnicmp(line.c_str(), word, static_cast<unsigned>(n)) == 0;
}

// The words of a line between blanks, '=', tabs and line ends; runs count as one.
std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '=' || c == '\t' || c == '\r' || c == '\n') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

// A token that is a number as a whole; "5.43(2)" is not.
bool number(const std::string& text, double& v) {
  double x = 0;
  const std::size_t used = scandouble(text.c_str(), x);
  if (used == 0 || used != text.size()) return false;
  v = x;
  return true;
}

// Which cell entries a keyword of the edge or angle line sets.
struct CellKey {
  const char* key;
  int first, last;  // cell indices; the angle alpha reaches gamma after a rhombohedral symbol
};
const CellKey edgekeys[] = {{"a", 0, 2}, {"b", 1, 2}, {"c", 2, 2}};
const CellKey anglekeys[] = {{"alpha", 3, 3}, {"beta", 4, 4}, {"gamma", 5, 5}};

template <std::size_t N>
void cellline(const std::string& line, const CellKey (&keys)[N], bool rhombohedral, double* cell) {
  const std::vector<std::string> t = tokens(line);
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    for (const CellKey& k : keys) {
      if (t[i] != k.key) continue;
      double v = 0;
      if (!number(t[i + 1], v)) continue;
      const int last = rhombohedral && k.first == 3 ? 5 : k.last;
      for (int j = k.first; j <= last; ++j) cell[j] = v;
    }
}

class Reader {
 public:
  explicit Reader(_lsymm& sym) : sym_(sym) {}

  // False when memory ran out.
  bool read() {
    std::string line;
    for (;;) {
      if (!readline(limpfile, line)) return endoffile();
      if (line.empty()) continue;
      if (keyword(line, "title")) {
        if (!titled_) title(line);
        titled_ = true;
        continue;
      }
      if (keyword(line, "space")) {
        space(line);
        if (!readline(limpfile, line)) return endoffile();
        cellline(line, edgekeys, rhombohedral_, sym_.cell);
        if (!readline(limpfile, line)) return endoffile();
        cellline(line, anglekeys, rhombohedral_, sym_.cell);
      }
      if (keyword(line, "atom")) return atoms();
    }
  }

 private:
  static bool endoffile() {
    msgbox("End of file or read error", "Error");
    return true;
  }

  void title(const std::string& line) {
    std::string t = line.substr(5);
    t = t.substr(0, t.find('!'));
    storetext(sym_.title, t.substr(0, 75));
  }

  void space(const std::string& line) {
    std::string symbol = line.substr(5);
    for (char& c : symbol)
      if (c == '=') c = ' ';
    trim(symbol, true, true, false);
    symbol = symbol.substr(0, 39);
    if (!symbol.empty() && (symbol[0] == 'R' || symbol[0] == 'r')) {
      rhombohedral_ = true;
      symbol = symbol.substr(0, 37) + ":R";
    } else {
      // Hexagonal axes for a 3 or 6 as the first character of the symbol after its lattice.
      for (std::size_t k = 1; k < symbol.size(); ++k) {
        if (symbol[k] == '-' || symbol[k] == ' ') continue;
        if (symbol[k] == '3' || symbol[k] == '6') sym_.cell[5] = 120.0;
        break;
      }
    }
    storetext(sym_.sghm, symbol);
  }

  bool atoms() {
    std::string line;
    int skipped = 0;
    while (readline(limpfile, line) && line.compare(0, 5, "-----") != 0) {
      if (line.empty()) continue;
      std::string element, label, tag;
      double x[3] = {};
      if (mysscanf(line.c_str(), " %s %f %f %f %s %s", &element, &x[0], &x[1], &x[2], &label, &tag) < 5) {
        // One message for the lines that hold no atom, not one for each.
        if (skipped++ == 0) msgbox("Error reading atom coordinate line", "Error");
        continue;
      }
      _impat at{};
      at.tftype = -1;
      for (int k = 0; k < 3; ++k) at.xyz[k] = x[k];
      at.given = 1;
      at.occ = 1.0;
      std::string name = label.substr(0, 7);
      trim(name, true, true, true);
      storetext(at.label, name.substr(0, 6));
      storetext(at.label2, at.label);
      storetext(at.typesym, element);
      if (!addat(at, at.label, at.typesym)) return false;
    }
    return true;
  }

  _lsymm& sym_;
  bool titled_ = false, rhombohedral_ = false;
};

}  // namespace

bool qrorvex(int noask) {
  _lsymm sym{};
  storetext(sym.sgnumber, "0");
  sym.monoaxis = 1;
  const double cell[6] = {1, 1, 1, 90, 90, 90};
  std::memcpy(sym.cell, cell, sizeof cell);
  sym.cellfound = 1;
  if (!askimport(20, noask, 1)) return false;
  setwatch();
  initimport(0);
  if (!allocatom(20)) {
    closeimpfile();
    return false;
  }
  Reader reader(sym);
  const bool read = reader.read();
  closeimpfile();
  if (!read) return false;
  const bool ok = endimport(false, sym);
  setarrow();
  return ok;
}
