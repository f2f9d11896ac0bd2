// Element tables: reading the element file and giving atoms their element's properties.
#include "import/elements.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/keptresults.h"
#include "core/lineio.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/uimessages.h"

int ielem[MNELEM];
char symbel[MNELEM][2];
double radel[MNELEM];
unsigned iricel[MNELEM];
unsigned ificel[MNELEM];
int iripel[MNELEM];
int ifipel[MNELEM];
int ipenel[MNELEM];
int icatan[MNELEM];
int nelem;

namespace {

struct Entry {
  int number = 0;
  char sym[2] = {' ', ' '};
  double radius = 0.0;
  unsigned rim = 0, fill = 0;
  int rimpat = 0, fillpat = 0, pen = 0;
};

enum class Line { Entry, End, Bad };

bool isblank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isblank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isblank(s.back())) s.remove_suffix(1);
  return s;
}

template <class T>
bool number(std::string_view w, T& v) {
  if (w.empty()) return false;
  if (w.front() == '+') w.remove_prefix(1);
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  return ec == std::errc() && end == w.data() + w.size();
}

// The next blank-separated word of `s` as a number, taken off it: false unless the whole word
// is one. Every import reads the table: the number is read where it stands.
template <class T>
bool nextnumber(std::string_view& s, T& v) {
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end && isblank(*p)) ++p;
  if (p < end && *p == '+') ++p;
  const auto [next, ec] = std::from_chars(p, end, v);
  if (ec != std::errc() || next == p || (next < end && !isblank(*next))) return false;
  s.remove_prefix(static_cast<std::size_t>(next - s.data()));
  return true;
}

// One line of the file. The values start past the closing apostrophe of the symbol.
Line parse(std::string_view text, Entry& e) {
  if (text.empty()) return Line::End;
  const std::size_t apos = text.find('\'');
  if (apos == std::string_view::npos || apos + 3 > text.size()) return Line::Bad;
  if (!number(trimmed(text.substr(0, apos)), e.number)) return Line::Bad;
  e.sym[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[apos + 1])));
  e.sym[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[apos + 2])));
  std::string_view rest = apos + 4 <= text.size() ? text.substr(apos + 4) : "";
  int v[9];
  if (!nextnumber(rest, e.radius)) return Line::Bad;
  for (int& x : v)
    if (!nextnumber(rest, x)) return Line::Bad;
  e.rim = static_cast<unsigned>(rgb2cref(v[0], v[1], v[2]));
  e.fill = static_cast<unsigned>(rgb2cref(v[3], v[4], v[5]));
  e.rimpat = v[6];
  e.fillpat = v[7];
  e.pen = v[8];
  return e.number == 0 ? Line::End : Line::Entry;
}

struct Table {
  Entry e[MNELEM];
  int n = 0;
};

void install(const Table& t) {
  for (int k = 0; k < t.n; ++k) {
    const Entry& e = t.e[k];
    ielem[k] = e.number;
    symbel[k][0] = e.sym[0];
    symbel[k][1] = e.sym[1];
    radel[k] = e.radius;
    iricel[k] = e.rim;
    ificel[k] = e.fill;
    iripel[k] = e.rimpat;
    ifipel[k] = e.fillpat;
    ipenel[k] = e.pen;
  }
  nelem = t.n;
}

// The entry of an empty table, and of atoms when no table could be read.
Entry plainentry() {
  Entry e;
  e.number = 1;
  e.sym[0] = e.sym[1] = 'X';
  e.radius = 0.2;
  e.rim = bc.blackcref;
  e.fill = bc.whitecref;
  e.rimpat = 15;
  e.fillpat = 3;
  e.pen = 1;
  return e;
}

Entry tableentry(int k) {
  Entry e;
  e.number = ielem[k];
  e.sym[0] = symbel[k][0];
  e.sym[1] = symbel[k][1];
  e.radius = radel[k];
  e.rim = iricel[k];
  e.fill = ificel[k];
  e.rimpat = iripel[k];
  e.fillpat = ifipel[k];
  e.pen = ipenel[k];
  return e;
}

// The properties of `e` whose flag in `given` is 0 (all of them without flags); table radii
// are scaled by bc.radfac, the plain one is not.
void give(_inat& a, const Entry& e, double radfac, const int* given) {
  auto free = [given](int k) { return !given || !given[k]; };
  if (free(2)) a.type = e.number;
  if (free(3)) a.radius = e.radius * radfac;
  if (free(4)) a.rimcol = e.rim;
  if (free(5)) a.fillcol = e.fill;
  if (free(6)) a.rimpat = e.rimpat;
  if (free(7)) a.fillpat = e.fillpat;
  if (free(8)) a.pen = e.pen;
}

_inat* atomof(int n) { return inat && n >= 1 && n <= bc.natommax ? &inat[n - 1] : nullptr; }

}  // namespace

bool readelem() {
  const char* name = bc.covradii ? "ELEMENTS.COV" : "ELEMENTS.ION";
  const std::string path = Paths::programFile(name);
  std::FILE* fp = openregular(path);
  if (!fp) {
    msgbox("Failed to open ELEMENTS file");
    return false;
  }
  // Every import reads the table: the file is taken in one piece, its lines where they stand,
  // and a text the same as the one read last is not read through again.
  static struct {
    std::string text;
    std::unique_ptr<Table> table;
  } last;
  std::string whole;
  (void)readall(fp, whole);  // a read that fails on the way ends the table where it ends
  std::fclose(fp);
  if (last.table && whole == last.text) {
    install(*last.table);
    return true;
  }
  auto table = std::make_unique<Table>();
  std::size_t pos = 0;
  std::string_view text;
  for (int line = 1; table->n < MNELEM; ++line) {
    if (!nextline(whole, pos, text)) break;
    Entry e;
    const Line kind = parse(text, e);
    if (kind == Line::Bad) {
      ui().log(path + ": line " + std::to_string(line) + ": " + std::string(text));
      msgbox("Error in ELEMENTS, line " + std::to_string(line));
      return false;
    }
    if (kind == Line::End) break;
    table->e[table->n++] = e;
  }
  if (table->n <= 0) {
    table->e[0] = plainentry();
    table->n = 1;
    install(*table);
    return true;
  }
  install(*table);
  last.text = std::move(whole);
  last.table = std::move(table);
  return true;
}

int elementbynumber(int number) {
  const int n = nelem < MNELEM ? nelem : MNELEM;
  for (int k = 0; k < n; ++k)
    if (ielem[k] == number) return k;
  return -1;
}

namespace {

// The first entry of each two-byte symbol, -1 for none; rebuilt whenever the table it was
// made from differs from the one in use, however that was changed. The table is compared once
// a lookup, and the symbols looked up since are kept with their entries: the atoms of a file
// come with few symbols, in runs or in turn. The symbols are kept in a small open table rather
// than one slot for each of the 65536 pairs of bytes, whose 32 pages a first import faulted
// in one by one.
struct SymbolIndex {
  static constexpr int SLOTBITS = 9;  // some three slots to an entry
  static constexpr int SLOTS = 1 << SLOTBITS;
  static_assert(SLOTS > MNELEM, "a free slot ends every probe");
  char from[MNELEM][2] = {};
  int n = -1;
  unsigned short key[SLOTS];
  short entry[SLOTS];  // -1: a free slot
  // Symbols looked up, by their two bytes as given, and their entries; -1 for none.
  static constexpr int RECENTBITS = 4;
  int recentkey[1 << RECENTBITS], recententry[1 << RECENTBITS];

  SymbolIndex() { forgetrecent(); }
  static int slotof(unsigned k, int bits = SLOTBITS) {
    return static_cast<int>((k * 40503u & 0xffffu) >> (16 - bits));
  }
  void forgetrecent() { std::fill(std::begin(recentkey), std::end(recentkey), -1); }

  void current() {
    const int count = nelem < MNELEM ? (nelem > 0 ? nelem : 0) : MNELEM;
    if (count == n && std::memcmp(from, symbel, sizeof symbel[0] * static_cast<std::size_t>(count)) == 0) return;
    std::fill(std::begin(entry), std::end(entry), static_cast<short>(-1));
    // From the last entry to the first, so that a symbol listed twice keeps its first.
    for (int k = count - 1; k >= 0; --k) {
      const unsigned k2 = static_cast<unsigned char>(symbel[k][0]) * 256u + static_cast<unsigned char>(symbel[k][1]);
      int s = slotof(k2);
      while (entry[s] >= 0 && key[s] != k2) s = (s + 1) & (SLOTS - 1);
      key[s] = static_cast<unsigned short>(k2);
      entry[s] = static_cast<short>(k);
    }
    std::memcpy(from, symbel, sizeof symbel[0] * static_cast<std::size_t>(count));
    n = count;
    forgetrecent();
  }
  // The first entry of a symbol of two bytes, -1 for none.
  int first(unsigned k2) const {
    for (int s = slotof(k2);; s = (s + 1) & (SLOTS - 1)) {
      if (entry[s] < 0) return -1;
      if (key[s] == k2) return entry[s];
    }
  }
};

SymbolIndex& symbolindex() {
  static SymbolIndex index;
  return index;
}

void forgetsymbolindex() {
  symbolindex().n = -1;
  symbolindex().forgetrecent();
}

}  // namespace

int elementbysymbol(const char* sym) {
  SymbolIndex& index = symbolindex();
  if (index.n < 0) keepresult(forgetsymbolindex);
  index.current();
  const bool given = sym && sym[0];
  const auto b1 = static_cast<unsigned char>(given ? sym[0] : ' ');
  const auto b2 = static_cast<unsigned char>(given ? sym[1] : '\0');
  const int key = b1 * 256 + b2;
  const int recent = SymbolIndex::slotof(static_cast<unsigned>(key), SymbolIndex::RECENTBITS);
  if (key == index.recentkey[recent]) return index.recententry[recent];
  const auto c1 = static_cast<unsigned char>(std::toupper(b1));
  const auto c2 = static_cast<unsigned char>(std::toupper(b2));
  int entry = index.first(c1 * 256u + c2);
  if (entry < 0) {
    const int single = c1 == ' ' ? -1 : index.first(' ' * 256u + c1);
    entry = single >= 0 ? single : 0;
  }
  index.recentkey[recent] = key;
  index.recententry[recent] = entry;
  return entry;
}

void plainelement(int n) {
  if (_inat* a = atomof(n)) give(*a, plainentry(), 1.0, nullptr);
}

void applyelement(int n, int entry, const int* given) {
  _inat* a = atomof(n);
  if (!a) return;
  // Without a table entry, what the table's own stand-in would give.
  if (nelem >= 1 && entry >= 0 && entry < nelem && entry < MNELEM)
    give(*a, tableentry(entry), bc.radfac, given);
  else
    give(*a, plainentry(), 1.0, given);
}

void getelemx(int n, const char* sym, const int* given) { applyelement(n, elementbysymbol(sym), given); }

void setdeflt(int n, bool fromelement) {
  _inat* a = atomof(n);
  if (!a) return;
  a->linewidth = 0.0;
  if (fromelement) {
    char label[sizeof a->label + 1] = {};
    std::memcpy(label, a->label, sizeof a->label);
    getelemx(n, label, nullptr);
    return;
  }
  plainelement(n);
  a->shubnikov = 0;
  a->hachpat = 0;
  a->useshade = 0;
  a->hachspace = 0.1;
}
