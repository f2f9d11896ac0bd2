// DBWS and LHPM reader. Both control files are fixed-column lines whose presence and number
// follow control values read before; DBWS has a further line after many of the lines the two
// share. A file of several phases is read twice: once for the names, once up to the chosen
// phase. A DBWS file that fails may be read again once in the older layout.
#include "import/dbws.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/busycursor.h"
#include "core/records.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "core/fmtread.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/imprecords.h"
#include "import/rietshared.h"

namespace {

constexpr int UNIT = 4;
constexpr int MAXPHASE = 10;

enum Kind : int { DBWS = 0, LHPM = 1 };

// When a line of the tables is present, and how many times.
enum class When {
  always,
  dbws,        // the DBWS layout only
  v4minus1,    // V4 = -1
  v4lines,     // V4 lines when V4 > 1
  v5lines,     // V5 lines when V5 > 0
  v4zero,      // V4 = 0
  dbwslong,    // DBWS with the layout code above 0
};

// One line passed over: its number, FORMAT and the conversion of its first field.
struct Row {
  double no;
  const char* format;
  const char* conversion;
  When when;
};

// Lines 2.1 (second) to 7.0; lines 1.0, 2.1, 8.x and later have values or conditions of their own.
const Row headrows[] = {
    {2.1, "(I1)", "%ld ", When::v4minus1}, {3.0, "(I1)", "%ld ", When::always},
    {4.0, "(F8.0)", "%f ", When::always},  {5.0, "(I4)", "%ld ", When::always},
    {6.0, "(F8.2)", "%f ", When::v4lines},  {7.0, "(F8.2)", "%f ", When::v5lines},
};

// The lines of a phase after its atoms, 11.71 (the cell) read apart.
const Row profilerows[] = {
    {11.51, "(2F8.0)", "%f ", When::always}, {11.52, "(2F8.0)", "%f ", When::dbws},
    {11.61, "(6F8.0)", "%f ", When::always}, {11.62, "(6F8.0)", "%f ", When::dbws},
};
const Row cellrows[] = {
    {11.72, "(6F8.0)", "%f ", When::dbws},     {11.81, "(3F8.0)", "%f ", When::always},
    {11.82, "(3F8.0)", "%f ", When::dbws},     {11.91, "(3F8.0)", "%f ", When::always},
    {11.92, "(3F8.0)", "%f ", When::dbws},     {11.93, "(3F8.0)", "%f ", When::dbwslong},
    {11.94, "(3F8.0)", "%f ", When::dbwslong}, {11.95, "(3F8.0)", "%f ", When::dbwslong},
    {11.96, "(3F8.0)", "%f ", When::dbwslong},
};
// LHPM, V1 <= 2: two lines per atom, then five.
const Row lhpmatomrows[] = {{111.11, "(5F8.0)", "%f ", When::always}, {111.12, "(6F8.0)", "%f ", When::always}};
const Row lhpmrows[] = {
    {111.11, "(F8.0)", "%f ", When::always},  {111.12, "(F8.0)", "%f ", When::always},
    {111.13, "(6F8.0)", "%f ", When::always}, {111.14, "(3F8.0)", "%f ", When::always},
    {111.15, "(3F8.0)", "%f ", When::always},
};

bool failed() { return zuerr(UNIT) > 0 || (zufp(UNIT) && std::ferror(zufp(UNIT))); }

class Control {
 public:
  Control(int kind, _lsymm& sym) : kind_(kind), sym_(sym), layout_(kind == DBWS ? 2 : 0) {}

  enum class Result { done, failed, cancelled, nomemory };

  // One pass from line 1.0; after the first pass of a file of several phases the chooser, and
  // the second pass up to the chosen phase.
  Result read() {
    for (;;) {
      if (!pass()) return outofmemory_ ? Result::nomemory : Result::failed;
      if (chosen_ || phases_ < 2) return Result::done;
      const int k = dociflst();
      if (k < 1 || k > phases_) return Result::cancelled;
      phases_ = k;
      chosen_ = true;
      zrewind(UNIT);
    }
  }

  // Back to the start in the older layout.
  void oldlayout() {
    layout_ = 0;
    chosen_ = false;
    phases_ = 0;
    zrewind(UNIT);
  }

  double lineno() const { return lineno_; }
  const std::string& lastname() const { return name_; }
  const std::string& lastsymbol() const { return symbol_; }

 private:
  bool present(When when) const {
    switch (when) {
      case When::always:
      case When::v4lines:
      case When::v5lines:
        return true;
      case When::dbws:
        return kind_ == DBWS;
      case When::v4minus1:
        return v_[3] == -1;
      case When::v4zero:
        return v_[3] == 0;
      case When::dbwslong:
        return kind_ == DBWS && layout_ > 0;
    }
    return false;
  }
  long long times(When when) const {
    if (when == When::v4lines) return v_[3] > 1 ? v_[3] : 0;
    if (when == When::v5lines) return v_[4] > 0 ? v_[4] : 0;
    return present(when) ? 1 : 0;
  }

  // Reads a line and converts its first field; false when it failed.
  bool skip(const Row& r) {
    lineno_ = r.no;
    double f = 0;
    long long i = 0;
    char text[96];
    if (r.conversion[1] == 'f') static_cast<void>(zreadf(UNIT, r.format, r.conversion, &f));
    else if (r.conversion[1] == 'l') static_cast<void>(zreadf(UNIT, r.format, r.conversion, &i));
    else static_cast<void>(zreadf(UNIT, r.format, r.conversion, text));
    return !failed();
  }
  template <std::size_t N>
  bool rows(const Row (&table)[N]) {
    for (const Row& r : table)
      for (long long k = 0, n = times(r.when); k < n; ++k)
        if (!skip(r)) return false;
    return true;
  }

  bool pass() {
    char text[96];
    lineno_ = 1.0;
    static_cast<void>(zreadf(UNIT, "(A80)", "%S ", text));
    if (failed()) return false;
    lineno_ = 2.1;
    for (long long& v : v_) v = 0;
    static_cast<void>(zreadf(UNIT, "(6I4)", "%ld %ld %ld %ld %ld %ld ", &v_[0], &v_[1], &v_[2], &v_[3], &v_[4], &v_[5]));
    if (failed()) return false;
    long long count = v_[2];
    if (count > MAXPHASE) {
      msgbox(numbered(" Number of phases larger than %d - excess ignored", MAXPHASE), "Error");
      count = MAXPHASE;
    }
    if (!chosen_) phases_ = static_cast<int>(std::max(count, 0LL));
    if (v_[1] < 0) layout_ = 1;
    if (!rows(headrows)) return false;
    if (!formfactors()) return false;
    if (!skip({9.0, "(I8)", "%ld ", When::always})) return false;
    lineno_ = 10.1;
    static_cast<void>(zreadf(UNIT, "(A32)", "%S ", text));
    if (failed()) return false;
    const std::size_t n = strnlen(text, sizeof text);
    const bool more = n > 16 && std::string(text + 16, n - 16).find_first_not_of(' ') != std::string::npos;
    if (kind_ == DBWS && more && !skip({10.1, "(A32)", "%S ", When::always})) return false;
    if (v_[3] == 0 && (!skip({10.2, "(G12.6)", "%f ", When::always}) || !skip({10.2, "(G12.2)", "%f ", When::always})))
      return false;
    for (int p = 1; p <= phases_; ++p)
      if (!phase(p)) return false;
    return true;
  }

  // Lines 8.1 and 8.2: V6 groups, each a name line and, for V1 of 0 or 2, lines up to one whose
  // third number is not 0 or whose first is -100.
  bool formfactors() {
    for (long long g = 0; g < v_[5]; ++g) {
      if (!skip({8.1, "(A4)", "%S ", When::always})) return false;
      if (v_[0] != 0 && v_[0] != 2) continue;
      for (;;) {
        lineno_ = 8.2;
        double v[3] = {};
        static_cast<void>(zreadf(UNIT, "(3F8.0)", "%f %f %f ", &v[0], &v[1], &v[2]));
        if (failed()) return false;
        if (v[2] != 0 || v[0] == -100.0) break;
      }
    }
    return true;
  }

  bool phase(int p) {
    const bool importing = phases_ == 1 || (chosen_ && p == phases_);
    char text[96] = {};
    lineno_ = 11.1;
    static_cast<void>(zreadf(UNIT, "(A60)", "%S ", text));
    if (failed()) return false;
    name_ = std::string(text, strnlen(text, sizeof text));
    static_cast<void>(add2list(name_.c_str(), p));
    lineno_ = 11.2;
    int natom = 0;
    static_cast<void>(zreadf(UNIT, "(I4)", "%d ", &natom));
    if (failed()) return false;
    if (importing && !allocatom(atomsinfile(natom, zufp(UNIT), 16) + 10)) {
      outofmemory_ = true;
      return false;
    }
    lineno_ = 11.3;
    std::memset(text, 0, sizeof text);
    static_cast<void>(zreadf(UNIT, "(A20)", "%S ", text));
    if (failed()) return false;
    symbol_ = trimmed(std::string(text, strnlen(text, sizeof text)));
    for (int n = 0; n < natom; ++n)
      if (!atom(importing)) return false;
    if (!rows(profilerows)) return false;
    lineno_ = 11.71;
    double c[6] = {};
    static_cast<void>(zreadf(UNIT, "(6F8.0)", "%f %f %f %f %f %f ", &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]));
    if (failed()) return false;
    std::copy(c, c + 6, sym_.cell);
    sym_.cellfound = 1;
    if (!rows(cellrows)) return false;
    if (kind_ != LHPM || v_[0] > 2) return true;
    for (int n = 0; n < natom; ++n)
      if (!rows(lhpmatomrows)) return false;
    return rows(lhpmrows);
  }

  // Line 11.41, read whole and cut again by one of its two forms, and its follow-on lines.
  bool atom(bool importing) {
    lineno_ = 11.41;
    char whole[96] = {};
    static_cast<void>(zreadf(UNIT, "(A80)", "%S ", whole));
    if (failed()) return false;
    char text[81];
    std::memset(text, ' ', 80);
    text[80] = '\0';
    std::memcpy(text, whole, strnlen(whole, 80));
    char label[8] = {}, type[8] = {};
    double v[5] = {};
    int unused = 0;
    // The older form has its type in columns 5-8 and blanks in column 9 and columns 11-14.
    if (text[8] == ' ' && std::strncmp(text + 10, "    ", 4) == 0) {
      static_cast<void>(zird_seqbeg(text, 80, "(2A4,8X,5F8.0)"));
      static_cast<void>(zreadfmt(UNIT, "%S %S %f %f %f %f %f ", label, type, &v[0], &v[1], &v[2], &v[3], &v[4]));
    } else {
      static_cast<void>(zird_seqbeg(text, 80, "(A4,1X,I4,1X,A4,2X,5F8.0)"));
      static_cast<void>(
          zreadfmt(UNIT, "%S %d %S %f %f %f %f %f ", label, &unused, type, &v[0], &v[1], &v[2], &v[3], &v[4]));
    }
    if (zuerr(UNIT) > 0) return false;
    if (kind_ == DBWS && !skip({11.42, "(16X,5F8.0)", "%f ", When::always})) return false;
    lineno_ = 11.43;
    double b[6] = {};
    static_cast<void>(zreadf(UNIT, "(6F8.0)", "%f %f %f %f %f %f ", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]));
    if (failed()) return false;
    if (kind_ == DBWS && !skip({11.44, "(6F8.0)", "%f ", When::always})) return false;
    if (!importing) return true;

    _impat a{};
    trim(label, true, true, false, sizeof label);  // a blank inside is the label's, as "_"
    trim(type, true, true, true, 5);
    storetext(a.label, label);
    storetext(a.label2, label);
    storetext(a.typesym, std::string_view(type, strnlen(type, 4)));
    a.given = 1;
    for (int k = 0; k < 3; ++k) a.xyz[k] = v[k];
    a.occ = v[4];
    a.tftype = 6;
    a.uiso = v[3];
    a.hastf = v[3] != 0;
    if (b[0] != 0) {
      std::copy(b, b + 6, a.aniso);
      a.tftype = b[1] != 0 ? 0 : 6;
      if (b[1] == 0) a.uiso = b[0];
      a.hastf = 1;
    }
    if (addat(a, a.typesym, a.typesym)) return true;
    outofmemory_ = true;
    return false;
  }

  const int kind_;
  _lsymm& sym_;
  int layout_;
  bool chosen_ = false, outofmemory_ = false;
  int phases_ = 0;
  long long v_[6] = {};
  double lineno_ = 0;
  std::string name_, symbol_;
};

}  // namespace

bool qdbws(int kind, int noask) {
  _lsymm sym{};
  sym.noncentric = 1;
  if (!askimport(kind == DBWS ? 4 : 5, noask, 0)) return false;
  if (!zopenfunit(UNIT)) return false;
  initimport(0);
  Control control(kind, sym);
  bool retried = false;
  for (;;) {
    const Control::Result r = control.read();
    if (r == Control::Result::done) break;
    setarrow();
    if (r == Control::Result::failed) {
      const std::string text = readfailtext(control.lineno());
      // The older layout is offered once; a failure there ends the import.
      if (kind == DBWS && !retried) {
        retried = true;
        if (msgbox(text + " - do you want to try again assuming old (9002) format?", "", MB_OK | MB_CANCEL) == MB_OK) {
          control.oldlayout();
          initimport(0);
          continue;
        }
      } else {
        msgbox(text, "Error");
      }
    }
    zclose_unit(UNIT);
    return false;
  }
  zclose_unit(UNIT);
  storetext(sym.sghm, control.lastsymbol());
  storetext(sym.title, control.lastname());
  const bool ok = endimport(false, sym);
  setarrow();
  return ok;
}
