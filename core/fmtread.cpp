// The fixed-column reader: parsing FORMAT texts and converting the fields of a line.
#include "core/fmtread.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "core/alerts.h"
#include "core/lineio.h"
#include "core/scan.h"
#include "core/uimessages.h"

namespace {

// Kinds of a field.
enum Kind : int { SKIP = 0, CHARS = 1, INTEGER = 2, REAL = 3, EREAL = 4, INVALID = 9 };

struct Field {
  int kind, width, decimals;
};

// ---- the reader's state

std::FILE* unit1 = nullptr;
int iferr = FMTOK;
char fline[FMTLINE + 1];
int lfstring = 0;
Field field[FMTLEVELS][FMTENTRIES];
int nfields[FMTLEVELS];
int ixfield = 0;  // next field of level 0 to convert
int icloc = 0;    // column (from 0) where it starts
bool strict = false;

// Passes over the skip fields at the current one.
void skipfields() {
  while (ixfield < nfields[0] && field[0][ixfield].kind == SKIP) {
    icloc += field[0][ixfield].width;
    ++ixfield;
  }
}

void advance(int width) {
  icloc += width;
  ++ixfield;
  skipfields();
}

// The current field, or null past the format's last one (read like the end of the line).
const Field* current() { return ixfield < nfields[0] ? &field[0][ixfield] : nullptr; }

// The field's columns, cut at the line end.
int cutwidth(const Field& f) { return icloc + f.width <= lfstring ? f.width : lfstring - icloc; }

// ---- one field

// Copies a character field into dst (cap bytes with the terminator).
void rdchar(char* dst, std::size_t cap) {
  const Field* f = current();
  if (f && f->kind != CHARS) {
    iferr = FMTKIND;
    return;
  }
  if (!f || icloc > lfstring) return;
  const int w = cutwidth(*f);
  if (dst && cap > 0) {
    const std::size_t n = std::min(static_cast<std::size_t>(w), cap - 1);
    std::memcpy(dst, fline + icloc, n);
    dst[n] = '\0';
  }
  advance(w);
}

// The decimal integer at the start of `text` (blanks skipped before it), with its sign; "" and
// a text without digits are 0. Saturates instead of overflowing.
long long leadinginteger(const std::string& text) {
  std::size_t k = 0;
  while (k < text.size() && text[k] == ' ') ++k;
  bool negative = false;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) negative = text[k++] == '-';
  long long v = 0;
  for (; k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])); ++k) {
    const int d = text[k] - '0';
    v = v > (LLONG_MAX - d) / 10 ? LLONG_MAX : 10 * v + d;
  }
  return negative ? -v : v;
}

// The columns of a numeric field with every blank after the first non-blank read as a zero.
std::string zerofilled(int w) {
  std::string text(fline + icloc, static_cast<std::size_t>(w));
  const std::size_t first = text.find_first_not_of(' ');
  if (first != std::string::npos)
    for (std::size_t k = first; k < text.size(); ++k)
      if (text[k] == ' ') text[k] = '0';
  return text;
}

// Under strict fields: false (and FMTBADVALUE) when the w columns hold a character of no number.
bool numberlike(int w, const char* allowed) {
  if (!strict) return true;
  for (int k = 0; k < w; ++k)
    if (!std::strchr(allowed, fline[icloc + k])) {
      iferr = FMTBADVALUE;
      return false;
    }
  return true;
}

long long rdfint() {
  const Field* f = current();
  if (!f || icloc >= lfstring) return 0;
  if (f->kind != INTEGER) {
    iferr = FMTKIND;
    advance(f->width);
    return 0;
  }
  const int w = cutwidth(*f);
  if (w < 1) {
    iferr = FMTNOFIELDS;
    return 0;
  }
  const long long v = numberlike(w, " +-0123456789*") ? leadinginteger(zerofilled(w)) : 0;
  advance(w);
  return v;
}

// The number written at the start of `text` (blanks skipped, an exponent accepted), 0 without.
// One beyond a double is an infinity, as FORTRAN reads it; one below, 0.
double leadingreal(const std::string& text) {
  std::size_t k = text.find_first_not_of(' ');
  if (k == std::string::npos) return 0.0;
  bool negative = false;
  if (text[k] == '+' || text[k] == '-') negative = text[k++] == '-';
  double v = 0.0;
  const auto r = std::from_chars(text.data() + k, text.data() + text.size(), v);
  if (r.ec == std::errc::result_out_of_range) (void)scandouble(std::string(text.data() + k, r.ptr).c_str(), v);
  return negative ? -v : v;
}

// "NaN", "Inf" or "Infinity" (any case, signed, blanks around) as FORTRAN reads them, so that
// the readers see what is no number; false for anything else.
bool nonnumberword(const std::string& text, double& v) {
  const std::size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
  if (b == std::string::npos) return false;
  std::string word = text.substr(b, e - b + 1);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string bare = word[0] == '+' || word[0] == '-' ? word.substr(1) : word;
  if (bare != "nan" && bare != "inf" && bare != "infinity") return false;
  return scandouble(word.c_str(), v) == word.size();
}

// A field without a point but with an exponent ("   -5E+01", "1d3"): the last d digits of its
// mantissa are the fraction, then the exponent; beyond a double it is an infinity.
bool exponentfield(const std::string& digits, int d, double& v) {
  const std::size_t e = digits.find_first_of("eEdD");
  if (e == std::string::npos) return false;
  std::string mantissa;
  for (std::size_t k = 0; k < e; ++k)
    if (std::isdigit(static_cast<unsigned char>(digits[k]))) mantissa += digits[k];
  const bool negative = digits.substr(0, e).find('-') != std::string::npos;
  std::size_t x = e + 1;
  const bool down = x < digits.size() && digits[x] == '-';
  if (x < digits.size() && (digits[x] == '+' || digits[x] == '-')) ++x;
  long exponent = 0;
  for (; x < digits.size() && std::isdigit(static_cast<unsigned char>(digits[x])); ++x)
    exponent = std::min(exponent * 10 + (digits[x] - '0'), 1000000L);
  if (mantissa.empty()) mantissa = "0";
  const std::string number = (negative ? "-" : "") + mantissa + "e" + std::to_string((down ? -exponent : exponent) - d);
  return scandouble(number.c_str(), v) != 0;
}

double rdfdbl() {
  const Field* f = current();
  if (!f || icloc >= lfstring) return 0.0;
  // E fields are read like F fields: nothing else would read them.
  if (f->kind != REAL && f->kind != EREAL) {
    iferr = FMTKIND;
    advance(f->width);
    return 0.0;
  }
  const int w = cutwidth(*f);
  const std::string text(fline + icloc, static_cast<std::size_t>(w));
  double v = 0.0;
  if (nonnumberword(text, v)) {
    // nan or an infinity, which the readers refuse as no number
  } else if (!numberlike(w, " +-.0123456789eEdD*")) {
    v = 0.0;
  } else if (text.find('.') != std::string::npos) {
    v = leadingreal(text);
  } else if (!exponentfield(zerofilled(w), f->decimals, v)) {
    // No point written: the last d columns are the fraction.
    const int d = f->decimals;
    if (w - d < 1) {
      iferr = FMTNOFIELDS;
      return 0.0;
    }
    const std::string digits = zerofilled(w);
    const std::string whole = digits.substr(0, static_cast<std::size_t>(w - d));
    const bool negative = whole.find('-') != std::string::npos;
    std::string wholedigits;
    for (char c : whole)
      if (c != '-' && c != '+') wholedigits += c;
    v = static_cast<double>(leadinginteger(wholedigits));
    double scale = 1.0;
    for (int k = w - d; k < w; ++k) {
      scale /= 10.0;
      const char c = digits[static_cast<std::size_t>(k)];
      if (std::isdigit(static_cast<unsigned char>(c))) v += (c - '0') * scale;
    }
    if (negative) v = -v;
  }
  advance(w);
  return v;
}

// ---- parsing a format

class FormatParser {
 public:
  FormatParser(const char* format, int maxlen) : format_(format), maxlen_(maxlen) {}

  // False after a limit was reached.
  bool run() {
    iferr = FMTOK;
    ixfield = 0;
    icloc = 0;
    for (int l = 0; l < FMTLEVELS; ++l) nfields[l] = 0;
    const char* p = format_;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != '(') return true;  // no fields
    for (int k = static_cast<int>(p - format_); k < maxlen_ && format_[k] != '\0' && !done_; ++k) {
      const char c = format_[k];
      if (c == ' ' || c == '\t' || c == '/') continue;
      if (!step(c)) return false;
    }
    // A format cut short: the groups still open count as closed.
    while (level_ > 0 && !done_)
      if (!endgroup()) return false;
    return true;
  }

 private:
  bool step(char c) {
    if (c == '(') {
      if (level_ + 1 >= FMTLEVELS) return limit(FMTLEVELS, "format levels");
      ++level_;
      nfields[level_] = 0;
      grouprepeat_[level_] = repeat_ > 0 ? repeat_ : 1;
      clear();
      return true;
    }
    if (c == ',' || c == ')') {
      if (!enddescriptor()) return false;
      if (c == ')') return endgroup();
      return true;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      if (!begun_) {
        if (c != '.') repeat_ = 10 * repeat_ + (c - '0');
      } else if (c == '.') {
        afterdot_ = true;
      } else if (afterdot_) {
        decimals_ = 10 * decimals_ + (c - '0');
      } else {
        width_ = 10 * width_ + (c - '0');
        haswidth_ = true;
      }
      if (repeat_ > 100000 || width_ > 100000 || decimals_ > 100000) return limit(FMTENTRIES, "format fields");
      return true;
    }
    if (begun_) return true;  // the rest of a descriptor up to ',', '(' or ')'
    begun_ = true;
    switch (std::toupper(static_cast<unsigned char>(c))) {
      case 'A': kind_ = CHARS; break;
      case 'I': kind_ = INTEGER; break;
      case 'F':
      case 'G': kind_ = REAL; break;
      case 'E': kind_ = EREAL; break;
      case 'X': kind_ = SKIP; break;
      default:
        kind_ = INVALID;
        msgbox(std::string("Unknown format character in string: \n") + format_);
        iferr = FMTBADCHAR;
        break;
    }
    return true;
  }

  bool enddescriptor() {
    if (!begun_) {
      clear();
      return true;
    }
    int count = repeat_ > 0 ? repeat_ : 1;
    int width = width_;
    if (kind_ == SKIP) {
      width = repeat_ > 0 ? repeat_ : haswidth_ ? width_ : 1;
      count = 1;
    } else if (!haswidth_) {
      if (kind_ != CHARS && kind_ != INVALID) {
        clear();
        return true;  // I, F, G and E need a width
      }
      width = 1;
    }
    if (level_ < 0) {
      clear();
      return true;
    }
    for (int r = 0; r < count; ++r)
      if (!append(level_, Field{kind_, width, decimals_})) return false;
    clear();
    return true;
  }

  bool endgroup() {
    if (level_ <= 0) {
      done_ = true;
      return true;
    }
    const int from = level_--;
    for (int r = 0; r < grouprepeat_[from]; ++r)
      for (int k = 0; k < nfields[from]; ++k)
        if (!append(level_, field[from][k])) return false;
    return true;
  }

  bool append(int level, const Field& f) {
    if (nfields[level] >= FMTENTRIES) return limit(FMTENTRIES, "format fields");
    field[level][nfields[level]++] = f;
    return true;
  }

  static bool limit(int n, const char* what) {
    toomany(n, what);
    return false;
  }

  void clear() {
    repeat_ = width_ = decimals_ = 0;
    begun_ = afterdot_ = haswidth_ = false;
    kind_ = INVALID;
  }

  const char* format_;
  int maxlen_;
  int level_ = -1;
  bool done_ = false;
  int grouprepeat_[FMTLEVELS] = {};
  int repeat_ = 0, width_ = 0, decimals_ = 0, kind_ = INVALID;
  bool begun_ = false, afterdot_ = false, haswidth_ = false;
};

// Stores v into an integer target of `kind` at element k, within its range.
void storeint(const FmtTarget& t, long long k, long long v) {
  using K = FmtTarget::Kind;
  auto clamp = [v](long long lo, long long hi) { return v < lo ? lo : v > hi ? hi : v; };
  switch (t.kind) {
    case K::Short: static_cast<short*>(t.p)[k] = static_cast<short>(clamp(SHRT_MIN, SHRT_MAX)); break;
    case K::Int: static_cast<int*>(t.p)[k] = static_cast<int>(clamp(INT_MIN, INT_MAX)); break;
    case K::LLong: static_cast<long long*>(t.p)[k] = v; break;
    case K::Byte: static_cast<char*>(t.p)[k] = static_cast<char>(v); break;
    default: break;
  }
}

}  // namespace

int doformat(const char* format, int maxlen) {
  FormatParser parser(format ? format : "", maxlen > 0 ? maxlen : FMTMAXLEN);
  if (!parser.run()) {
    for (int l = 0; l < FMTLEVELS; ++l) nfields[l] = 0;
    iferr = FMTNOFIELDS;
    return 0;
  }
  skipfields();
  return nfields[0];
}

int fmtdetail::readrecord(const char* format) {
  char buf[FMTLINE + 2];
  if (!unit1 || !xgets(buf, FMTLINE + 1, unit1)) {
    iferr = FMTEOF;
    return 0;
  }
  std::size_t n = std::strlen(buf);
  if (n > 0 && buf[n - 1] == '\n') --n;
  std::memcpy(fline, buf, n);
  fline[n] = '\0';
  lfstring = static_cast<int>(n);
  iferr = FMTOK;
  const int fields = doformat(format, FMTMAXLEN);
  if (fields < 1) iferr = FMTNOFIELDS;
  return fields;
}

int fmtdetail::readfmt(const char* conversions, const FmtTarget* targets, std::size_t n) {
  using K = FmtTarget::Kind;
  if (!conversions) return 0;
  int items = 0;
  std::size_t next = 0;
  auto take = [&]() -> const FmtTarget* { return next < n ? &targets[next++] : nullptr; };
  for (const char* p = conversions; *p;) {
    if (*p != '%') {
      ++p;
      continue;
    }
    ++p;
    if (!*p) break;
    long long count = 1;
    if (*p == 'A') {
      const FmtTarget* c = take();
      count = c && c->kind == K::Count ? c->count : 0;
      if (count < 0) count = 0;
      ++p;
    }
    // The size letters of C's lists: here the target's own type decides.
    if (*p == 'h' || *p == 'l' || *p == 'L') ++p;
    const char conv = *p;
    if (!conv) break;
    ++p;
    ++items;
    switch (conv) {
      case 'd':
      case 'i':
      case 'c': {
        const FmtTarget* t = take();
        for (long long k = 0; k < count; ++k) {
          const long long v = rdfint();
          if (t && t->p && (t->cap == 0 || static_cast<std::size_t>(k) < t->cap)) storeint(*t, k, v);
        }
        break;
      }
      case 's':
      case 'S': {
        const FmtTarget* t = take();
        if (t && t->kind == K::Chars)
          rdchar(static_cast<char*>(t->p), t->cap);
        else
          rdchar(nullptr, 0);
        break;
      }
      case 'f': {
        const FmtTarget* t = take();
        for (long long k = 0; k < count; ++k) {
          const double v = rdfdbl();
          if (!t || !t->p || (t->cap != 0 && static_cast<std::size_t>(k) >= t->cap)) continue;
          if (t->kind == K::Double)
            static_cast<double*>(t->p)[k] = v;
          else if (t->kind == K::LDouble)
            static_cast<long double*>(t->p)[k] = v;
        }
        break;
      }
      default:
        break;
    }
  }
  return items;
}

int zopen_unit(int, const char* path, const char*, const char*, const char*, int) {
  if (unit1) std::fclose(unit1);
  unit1 = nullptr;
  iferr = FMTOK;
  if (!path || strnlen(path, 256) > 255 || !(unit1 = openregular(path))) {
    iferr = FMTNOFILE;
    return -1;
  }
  return 1;
}

int zclose_unit(int, const char*) {
  if (unit1) std::fclose(unit1);
  unit1 = nullptr;
  return 0;
}

void zrewind(int) {
  if (unit1) std::rewind(unit1);
}

std::FILE* zufp(int) { return unit1; }

int zuerr(int) { return iferr; }

void zstrictfields(bool on) { strict = on; }

int zfieldsleft(int) {
  int n = 0;
  for (int k = ixfield; k < nfields[0]; ++k)
    if (field[0][k].kind != SKIP) ++n;
  return n;
}

int zird_seqbeg(const char* text, int len, const char* format) {
  len = std::max(0, std::min(len, FMTLINE));
  const std::size_t n = text ? strnlen(text, static_cast<std::size_t>(len)) : 0;
  std::memcpy(fline, text ? text : "", n);
  fline[n] = '\0';
  lfstring = static_cast<int>(n);
  const int fields = doformat(format, FMTMAXLEN);
  if (fields < 1) iferr = FMTNOFIELDS;
  return fields;
}
