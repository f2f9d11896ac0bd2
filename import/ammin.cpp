// American Mineralogist structure database reader.
#include "import/ammin.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "core/busycursor.h"
#include "core/lineio.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/imprecords.h"

namespace {

// The names of the atom table's header, tried in this order at each position.
enum Column : int { ATOM, X, Y, Z, OCC, BISO, UISO, B11, B22, B33, B12, B13, B23, U11, U22, U33, U12, U13, U23 };
const char* const columnnames[] = {"atom",   "x",      "y",      "z",      "occ",    "Biso",   "Uiso",
                                   "B(1,1)", "B(2,2)", "B(3,3)", "B(1,2)", "B(1,3)", "B(2,3)", "U(1,1)",
                                   "U(2,2)", "U(3,3)", "U(1,2)", "U(1,3)", "U(2,3)"};
static_assert(sizeof columnnames / sizeof columnnames[0] == U23 + 1);

struct TableColumn {
  Column name;
  std::size_t start;  // from 0: numbers stand right-aligned under their names
};

bool startsnocase(const std::string& line, const char* word) {
  const std::size_t n = std::strlen(word);
  return line.size() >= n && strnicmp(line.c_str(), word, static_cast<unsigned>(n)) == 0;
}

bool sixnumbers(const std::string& line) {
  double v[6];
  return mysscanf(line.c_str(), "%f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 6;
}

// The data sets of the file: the position of each one's first line, the line before its cell
// line, and the one chosen. False when the chooser was cancelled; `found` false when the
// file holds none.
bool choosedataset(std::fpos_t& start, bool& found) {
  std::vector<std::fpos_t> sets;
  // The three lines before the current one and their positions, nearest first.
  std::array<std::string, 3> before;
  std::array<std::fpos_t, 4> at{};
  int heldpos = 0, count = 0;
  bool full = false;
  std::string line;
  for (;;) {
    std::fpos_t here;
    if (std::fgetpos(limpfile, &here) != 0 || !readline(limpfile, line)) break;
    if (startsnocase(line, "atom ")) {
      // The data set begins at the line before the cell line, and the cell line lies right
      // above the header unless the origin line stands between.
      const int back = sixnumbers(before[0]) ? 1 : 2;
      if (heldpos <= back) continue;  // no line where the data set would begin
      ++count;
      if (!full) {
        const std::string name = before[back].substr(0, 31);
        if (add2list(name.c_str(), count))
          sets.push_back(at[back]);
        else
          full = true;  // said once; the later data sets are not offered
      }
      continue;
    }
    for (int k = 3; k > 0; --k) at[k] = at[k - 1];
    at[0] = here;
    for (int k = 2; k > 0; --k) before[k] = before[k - 1];
    before[0] = line;
    if (heldpos < 4) ++heldpos;
  }
  found = !sets.empty();
  if (!found) return true;
  std::size_t chosen = 1;
  if (sets.size() > 1) {
    const int k = dociflst();
    if (k < 1 || k > static_cast<int>(sets.size())) return false;
    chosen = static_cast<std::size_t>(k);
  }
  start = sets[chosen - 1];
  return true;
}

class Reader {
 public:
  explicit Reader(_lsymm& sym) : sym_(sym) {}

  // False after the message of what could not be read.
  bool read() {
    std::string line;
    if (!readline(limpfile, line)) {
      msgbox("Error at data location", "Error");
      return false;
    }
    storetext(sym_.title, line.substr(0, 79));
    celline();
    if (origin_) {
      if (!readline(limpfile, line)) {
        msgbox("Error reading origin offset line", "Error");
        return false;
      }
      (void)mysscanf(line.c_str(), " %f %f %f ", &offset_[0], &offset_[1], &offset_[2]);
    }
    for (;;) {
      if (!readline(limpfile, line)) {
        msgbox("Error reading atom format line", "Error");
        return false;
      }
      if (line.compare(0, 4, "atom") == 0) break;
    }
    header(line);
    while (readline(limpfile, line) && !endoftable(line))
      if (!atom(line)) return false;
    return true;
  }

 private:
  // The first line whose first six words are numbers; the seventh is the symbol.
  void celline() {
    std::string line;
    while (readline(limpfile, line)) {
      std::string w[7];
      const int n = mysscanf(line.c_str(), "%s %s %s %s %s %s %s", &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6]);
      if (n < 6) continue;
      bool cell = true;
      for (int k = 0; k < 6 && cell; ++k) {
        double v = 0;
        cell = mysscanf(w[k].c_str(), "%f", &v) == 1;
        if (cell) {
          sym_.cell[k] = v;
          sym_.cellfound = 1;
        }
      }
      if (!cell) continue;
      std::string symbol = w[6];
      if (!symbol.empty() && symbol[0] == '*') {
        origin_ = true;
        symbol[0] = ' ';
      }
      for (char& c : symbol)
        if (c == '_') c = ' ';
      trim(symbol, true, true, true);
      storetext(sym_.sghm, symbol);
      return;
    }
  }

  void header(const std::string& line) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < line.size();) {
      int found = -1;
      for (int k = 0; k <= U23 && found < 0; ++k)
        if (line.compare(i, std::strlen(columnnames[k]), columnnames[k]) == 0) found = k;
      if (found < 0) {
        ++i;
        continue;
      }
      columns_.push_back({static_cast<Column>(found), end});
      i += std::strlen(columnnames[found]);
      end = i;
    }
  }

  // A blank line, or one whose first character above the blank is "<", ends the atoms.
  static bool endoftable(const std::string& line) {
    for (char c : line) {
      if (c == '<') return true;
      if (static_cast<unsigned char>(c) > ' ') return false;
    }
    return true;
  }

  bool atom(const std::string& line) {
    _impat at{};
    at.occ = 1.0;
    for (std::size_t j = 0; j < columns_.size(); ++j) {
      const std::size_t from = columns_[j].start;
      const std::string text = from < line.size() ? line.substr(from, j + 1 < columns_.size()
                                                                         ? columns_[j + 1].start - from
                                                                         : std::string::npos)
                                                  : std::string();
      std::string word;
      if (mysscanf(text.c_str(), " %s ", &word) < 1) word = "0.0";
      double v = 0.0;
      (void)scandouble(word.c_str(), v);
      switch (columns_[j].name) {
        case ATOM:
          storetext(at.label, word);
          storetext(at.label2, word);
          break;
        case X:
        case Y:
        case Z:
          at.xyz[columns_[j].name - X] = v;
          break;
        case OCC:
          at.occ = v > 0 ? v : 1.0;
          break;
        case BISO:
        case UISO:
          at.uiso = at.aniso[0] = v;
          at.tftype = columns_[j].name == BISO ? 6 : 10;
          break;
        case B11:
        case U11:
          at.aniso[0] = v;
          at.tftype = columns_[j].name == B11 ? 0 : 8;
          break;
        default:
          at.aniso[(columns_[j].name - B11) % 6] = v;
          break;
      }
    }
    if (origin_)
      for (int k = 0; k < 3; ++k) at.xyz[k] += offset_[k];
    at.given = 1;
    at.hastf = at.aniso[0] != 0;
    return addat(at, at.label, at.typesym);
  }

  _lsymm& sym_;
  bool origin_ = false;
  double offset_[3] = {};
  std::vector<TableColumn> columns_;
};

}  // namespace

bool qammin(int noask) {
  _lsymm sym{};
  sym.noncentric = 1;
  if (!askimport(13, noask, 1)) return false;
  initimport(0);
  setwatch();
  if (!allocatom(20)) {
    closeimpfile();
    return false;
  }
  std::fpos_t start{};
  bool found = false;
  if (!choosedataset(start, found)) {
    closeimpfile();
    return false;
  }
  if (!found) {
    msgbox("Error reading atom format line", "Error");
    closeimpfile();
    return false;
  }
  (void)std::fsetpos(limpfile, &start);
  Reader reader(sym);
  const bool read = reader.read();
  closeimpfile();
  if (!read) return false;
  const bool ok = endimport(false, sym);
  setarrow();
  return ok;
}
