// The rules the ICSD readers share.
#include "import/icsdentry.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/faulttally.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/icsd.h"
#include "import/impdispatch.h"
#include "import/impatoms.h"
#include "import/impend.h"
#include "import/impsession.h"
#include "symmetry/symoplist.h"

namespace icsd {

namespace {

// Turns pieces of ICSD lines into numbers, kinds and labels, and gathers one entry for the import
// back end. The free functions cut, match and parse text; the Entry methods use them to fill `ls`
// and pass atoms and factors on as they are read. A reader asks select about a line before using
// it and calls finish once at the end. Bad numbers and a failed addat do not stop the reading;
// finish reports or acts on them.
bool isblank(char c) { return c == ' ' || c == '\t'; }

std::string noblanks(std::string s) {
  trim(s, true, true, true);
  return s;
}

// The fractions the files write for special positions, by their first three characters; the
// thirds and sixths to twelve decimals, as the files' own programs take them.
struct Fraction {
  const char* text;
  double value;
};
const Fraction fractions[] = {
    {"1/2", 0.5},   {"1/3", 0.333333333333}, {"2/3", 0.666666666667}, {"1/4", 0.25},
    {"3/4", 0.75},  {"1/8", 0.125},          {"3/8", 0.375},          {"5/8", 0.625},
    {"7/8", 0.875}, {"1/6", 0.166666666667}, {"5/6", 0.833333333333},
};

// The isotropic kinds by the value's prefix: B, else U.
const KindPrefix isokinds[] = {{"B", 6}};

}  // namespace

std::string columns(const std::string& s, std::size_t first, std::size_t last) {
  if (first < 1 || s.size() < first) return {};
  // A last position beyond the line is clipped by substr: positions 2 to 9 of "ABC" give "BC".
  const std::size_t n = last == std::string::npos ? std::string::npos : last - first + 1;
  return s.substr(first - 1, n);
}

// Only a space counts as blank here, a tab does not; an empty line is blank throughout.
bool blankcols(const std::string& s, std::size_t first, std::size_t last) {
  for (std::size_t k = first; k <= last && k <= s.size(); ++k)
    if (s[k - 1] != ' ') return false;
  return true;
}

bool begins(std::string_view s, std::string_view tag) {
  if (s.size() < tag.size()) return false;
  for (std::size_t k = 0; k < tag.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(s[k])) != std::tolower(static_cast<unsigned char>(tag[k]))) return false;
  return true;
}

bool beginsexact(std::string_view s, std::string_view tag) { return s.substr(0, tag.size()) == tag; }

// The test for an empty line is needed because substr(1) would throw on it.
std::string shortened(const std::string& line) { return line.empty() ? line : line.substr(1); }

std::vector<std::string> items(std::string_view s, std::size_t most) {
  std::vector<std::string> out;
  std::size_t k = 0;
  // A result of `most` items means at least that many on the line; the rest is ignored.
  while (out.size() < most) {
    while (k < s.size() && (isblank(s[k]) || s[k] == '\r' || s[k] == '\n')) ++k;
    if (k >= s.size()) break;
    const std::size_t start = k;
    while (k < s.size() && !isblank(s[k]) && s[k] != '\r' && s[k] != '\n') ++k;
    // k already stands behind the whole item, so the characters cut from a long one are dropped
    // and do not become the next item.
    out.emplace_back(s.substr(start, std::min(k - start, ITEMMAX)));
  }
  return out;
}

int itemint(const std::string& item) {
  int v = 0;
  return mysscanf(item.c_str(), "%d", &v) == 1 ? v : 0;
}

bool number(std::string text, double& value) {
  const std::size_t paren = text.find('(');
  // The bracketed part goes with its digits: "5.431(2)" is read as 5.431.
  if (paren != std::string::npos) text.erase(paren);
  return scandouble(text.c_str(), value) > 0;
}

int kindof(std::span<const KindPrefix> table, std::string_view text, int otherwise, bool* known) {
  // The first matching row wins, so a prefix that begins another one has to stand after it.
  for (const KindPrefix& row : table)
    if (beginsexact(text, row.prefix)) {
      if (known) *known = true;
      return row.kind;
    }
  if (known) *known = false;
  return otherwise;
}

int isokind(std::string_view value) { return kindof(isokinds, value, 10); }

bool fraction(std::string item, double& value) {
  const std::size_t paren = item.find('(');
  if (paren != std::string::npos) item.erase(paren);
  // The table comes before the number scan because "1/3" also begins with a number, 1.
  for (const Fraction& f : fractions)
    if (item.compare(0, 3, f.text) == 0) {
      value = f.value;
      return true;
    }
  return scandouble(item.c_str(), value) > 0;
}

// Without a choice the entry counts as found from the start, which FINDIT's choice of marker
// relies on.
Entry::Entry(bool chosen, int entry)
    : chosen_(chosen), entry_(entry), found_(!chosen), faults_([] { return fileline(limpfile); }) {
  ls.noncentric = 1;
}

void Entry::title(const std::string& text, bool mineral) {
  // The first mineral name wins over everything: it replaces a title from a name line, and later
  // lines of either sort are ignored. Among name lines the first one stays.
  if (mineral_ || (!mineral && named_)) return;
  std::string t = text.substr(0, 75);
  trim(t, false, true, false);
  storetext(ls.title, t);
  (mineral ? mineral_ : named_) = true;
}

bool Entry::atom(const std::string& symbol, const std::string& label, int key, const std::string xyz[3],
                 const double* uiso) {
  double v[3];
  for (int k = 0; k < 3; ++k)
    if (!fraction(xyz[k], v[k])) {
      fault("Error reading fractional coordinate line", "Error");
      return false;
    }
  // All three coordinates are converted before this call, so a bad one leaves no partly filled
  // atom behind.
  atom(symbol, label, key, v, uiso);
  return true;
}

void Entry::atom(const std::string& symbol, const std::string& label, int key, const double xyz[3],
                 const double* uiso) {
  _impat a{};
  for (int k = 0; k < 3; ++k) a.xyz[k] = xyz[k];
  if (uiso) a.uiso = *uiso;
  // Blanks go before the cut, so they use up none of the seven characters. factors builds its
  // label the same way; keep the two alike.
  const std::string l = noblanks(label).substr(0, 7);
  storetext(a.label, l);
  storetext(a.label2, l);
  storetext(a.typesym, symbol);
  a.impkey = key;
  a.tftype = -1;
  a.given = 1;
  // A failure is only noted here; finish then returns false, whatever is read afterwards.
  if (!addat(a, a.label, a.typesym)) memory_ = false;
}

void Entry::factors(const std::string& label, int key, int kind, const double coef[6], int mode) {
  _aniso t{};
  storetext(t.label, noblanks(label).substr(0, 7));
  for (int k = 0; k < 6; ++k) t.coef[k] = coef[k];
  t.impkey = key;
  addtfac(t, kind, mode, warned_);
}

void Entry::isofactor(const std::string& label, int key, const std::string& value) {
  double coef[6] = {};
  // The first two characters are the kind prefix ("B=", "U=").
  if (value.size() < 3 || scandouble(value.c_str() + 2, coef[0]) == 0) return;
  // "B=0.45" goes on as coefficient 0.45 with kind 6, "U=0.01" as 0.01 with kind 10; the other
  // five stay 0.
  factors(label, key, isokind(value), coef, 1);
}

void Entry::symop(const std::string& text) {
  // The limit of 80 applies before the inner blanks are removed, so they count towards it.
  std::string t = text.substr(0, 80);
  trim(t, false, true, true);
  addxyz(t.c_str());
  ls.symxyz = 1;
}

void Entry::symbol(std::string text, std::size_t last) {
  trim(text, true, true, false);
  storetext(ls.sghm, text);
  // Stopping at 3 leaves out the lattice letter: "R -3 m" sets nothing, while "R -3 m R" has an R
  // at position 8 and sets rhombaxes to 2.
  for (std::size_t k = std::min(text.size(), last); k >= 3; --k)
    if (text[k - 1] == 'R') {
      ls.rhombaxes = 2;
      break;
    }
}

bool Entry::cellvalue(int k, const std::string& text) {
  double v = 0;
  if (!number(text, v)) {
    fault("Error reading cell parameter", "Error");
    return false;
  }
  // The cell changes only after a good read. cellfound is left to the caller, as this is one value
  // of six.
  ls.cell[k] = v;
  return true;
}

bool Entry::finish(bool complete) {
  // Reporting comes first so that the faults are told even when the entry is then refused.
  faults_.report();
  if (!memory_) return false;
  // Only the CAN/SND reader asks for this; its cell line names its items and can leave some out.
  if (complete) completecell(ls);
  // An entry without atoms replaces nothing: the structure before the import comes back.
  if (bc.natom < 1) return refuseimport("No atoms found in import file");
  return endimport(false, ls);
}

}  // namespace icsd
