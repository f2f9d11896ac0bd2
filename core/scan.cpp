#include "core/scan.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace scandetail {
namespace {

using Kind = ScanTarget::Kind;

enum class Len { None, Short, Long, LongLong };

// One conversion of a format word: "%" width length conversion, then literal text.
struct Conv {
  bool ok = false;
  int width = 0;  // 0: none given
  Len len = Len::None;
  char conv = 0;
  std::string literal;
};

bool isIntConv(char c) { return std::strchr("diuoxX", c) != nullptr; }
bool isSignedConv(char c) { return c == 'd' || c == 'i'; }
bool isFloatConv(char c) { return std::strchr("fFeEgGaA", c) != nullptr; }
// The C locale's white space, whatever the user's locale.
bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

Conv parse(const std::string& word) {
  Conv c;
  size_t i = 0;
  while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) {
    if (c.width < 100000) c.width = c.width * 10 + (word[i] - '0');
    ++i;
  }
  if (i < word.size() && word[i] == 'h') {
    c.len = Len::Short;
    ++i;
    if (i < word.size() && word[i] == 'h') return c;  // char-sized integers: not used
  } else if (i < word.size() && word[i] == 'l') {
    c.len = Len::Long;
    ++i;
    if (i < word.size() && word[i] == 'l') {
      c.len = Len::LongLong;
      ++i;
    }
  }
  if (i >= word.size()) return c;
  c.conv = word[i++];
  c.literal = word.substr(i);
  if (isIntConv(c.conv)) {
    c.ok = true;
  } else if (isFloatConv(c.conv)) {
    c.ok = c.len == Len::None || c.len == Len::Long;  // "%f" and "%lf" both store a double
  } else if (c.conv == 's' || c.conv == 'c' || c.conv == 'n') {
    c.ok = c.len == Len::None;
  }
  return c;
}

bool numberFits(const Conv& c, Kind k) {
  if (isFloatConv(c.conv)) return k == Kind::Double;
  switch (c.len) {
    case Len::None: return k == Kind::Int || k == Kind::UInt;
    case Len::Short: return k == Kind::Short || k == Kind::UShort;
    case Len::Long: return k == Kind::Long || k == Kind::ULong;
    case Len::LongLong: return k == Kind::LLong || k == Kind::ULLong;
  }
  return false;
}

// A number as stored: the value converted to the conversion's own type (signed and unsigned
// of one size are interchangeable, as "%X" into an int).
struct Number {
  long long s = 0;
  unsigned long long u = 0;
  double d = 0;
};

void storeNumber(const Conv& c, const Number& v, const ScanTarget& t) {
  bool sgn = isSignedConv(c.conv);
  unsigned long long bits = sgn ? static_cast<unsigned long long>(v.s) : v.u;
  switch (t.kind) {
    case Kind::Double: *static_cast<double*>(t.p) = v.d; break;
    case Kind::Short: *static_cast<short*>(t.p) = static_cast<short>(bits); break;
    case Kind::UShort: *static_cast<unsigned short*>(t.p) = static_cast<unsigned short>(bits); break;
    case Kind::Int: *static_cast<int*>(t.p) = static_cast<int>(bits); break;
    case Kind::UInt: *static_cast<unsigned*>(t.p) = static_cast<unsigned>(bits); break;
    case Kind::Long: *static_cast<long*>(t.p) = static_cast<long>(bits); break;
    case Kind::ULong: *static_cast<unsigned long*>(t.p) = static_cast<unsigned long>(bits); break;
    case Kind::LLong: *static_cast<long long*>(t.p) = static_cast<long long>(bits); break;
    case Kind::ULLong: *static_cast<unsigned long long*>(t.p) = bits; break;
    default: break;
  }
}

// Character sources for the word and character conversions: a string or a file.
class StringSource {
 public:
  explicit StringSource(const char* s) : s_(s) {}
  int peek() const { return s_[pos_] ? static_cast<unsigned char>(s_[pos_]) : EOF; }
  int get() { return s_[pos_] ? static_cast<unsigned char>(s_[pos_++]) : EOF; }
  size_t pos() const { return pos_; }

 private:
  const char* s_;
  size_t pos_ = 0;
};

class FileSource {
 public:
  explicit FileSource(std::FILE* fp) : fp_(fp) {}
  int peek() {
    int c = getc_unlocked(fp_);
    if (c != EOF) ungetc(c, fp_);
    return c;
  }
  int get() { return getc_unlocked(fp_); }

 private:
  std::FILE* fp_;
};

bool textFits(const Conv& c, const ScanTarget& t) {
  if (t.kind == Kind::String) return true;
  if (t.kind != Kind::Chars || !t.p || t.cap == 0) return false;
  return c.conv == 's' || static_cast<size_t>(c.width ? c.width : 1) <= t.cap;
}

// "%s": skips white space, then takes the word. A char array keeps what fits and, unless the
// format gave a width, the rest of the word is read past so that the next conversion starts
// behind it.
template <class Src>
bool readWord(const Conv& c, const ScanTarget& t, Src& src) {
  while (src.peek() != EOF && isSpace(src.peek())) src.get();
  if (src.peek() == EOF) return false;
  std::string* str = t.kind == Kind::String ? static_cast<std::string*>(t.p) : nullptr;
  char* buf = str ? nullptr : static_cast<char*>(t.p);
  if (str) str->clear();
  size_t stored = 0, taken = 0;
  while (src.peek() != EOF && !isSpace(src.peek())) {
    if (c.width && taken == static_cast<size_t>(c.width)) break;
    char ch = static_cast<char>(src.get());
    ++taken;
    if (str) {
      str->push_back(ch);
    } else if (stored + 1 < t.cap) {
      buf[stored++] = ch;
    }
  }
  if (buf) buf[stored] = '\0';
  return true;
}

// "%c": exactly width characters (default 1), white space included, no terminator added.
template <class Src>
bool readChars(const Conv& c, const ScanTarget& t, Src& src) {
  size_t w = static_cast<size_t>(c.width ? c.width : 1);
  std::string got;
  while (got.size() < w && src.peek() != EOF) got.push_back(static_cast<char>(src.get()));
  if (got.size() < w) return false;
  if (t.kind == Kind::String)
    *static_cast<std::string*>(t.p) = got;
  else
    std::memcpy(t.p, got.data(), w);
  return true;
}

// Literal text after a conversion: white space matches any run of it, other characters must
// be there. Returns false at the first mismatch, leaving that character unread.
template <class Src>
bool matchLiteral(const std::string& literal, Src& src) {
  for (char ch : literal) {
    if (isSpace(ch)) {
      while (src.peek() != EOF && isSpace(src.peek())) src.get();
    } else if (src.peek() == static_cast<unsigned char>(ch)) {
      src.get();
    } else {
      return false;
    }
  }
  return true;
}

// ---- numbers
// A number is taken as glibc's scanf takes it: white space skipped, then at most `width`
// characters, the longest text that can begin a number (so "1e+" is taken whole and read as
// 1), then converted by std::from_chars: no locale, and no format built per conversion.

// Characters of one number from a source, within the width.
template <class Src>
class Taker {
 public:
  Taker(Src& src, int width) : src_(src), left_(width > 0 ? width : INT_MAX) {}
  int peek() { return left_ > 0 ? src_.peek() : EOF; }
  bool takeIf(const char* chars) {
    int c = peek();
    if (c == EOF || c == '\0' || !std::strchr(chars, c)) return false;
    text_ += static_cast<char>(src_.get());
    --left_;
    return true;
  }
  // A lower-case word such as "inf", in any case; false at the first character that differs.
  bool takeWord(const char* word) {
    for (; *word; ++word) {
      const char both[3] = {*word, static_cast<char>(*word - 'a' + 'A'), 0};
      if (!takeIf(both)) return false;
    }
    return true;
  }
  // Digits of `base`; the number taken.
  int takeDigits(int base) {
    static const char digits[] = "0123456789abcdefABCDEF";
    const char* of = base == 8 ? "01234567" : base == 10 ? "0123456789" : digits;
    int n = 0;
    while (takeIf(of)) ++n;
    return n;
  }
  const std::string& text() const { return text_; }

 private:
  Src& src_;
  int left_;
  std::string text_;
};

// A decimal or binary exponent after its letter, kept far from overflow.
long exponentOf(const char* p) {
  bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  long e = 0;
  for (; *p >= '0' && *p <= '9'; ++p) e = std::min(e * 10 + (*p - '0'), 1000000L);
  return negative ? -e : e;
}

// For a number beyond the range of a double: whether it overflowed rather than underflowed,
// that is, whether its first significant digit lies above the units.
bool overflows(const std::string& mantissa, long exponent, int digitbits) {
  std::size_t point = mantissa.find('.');
  if (point == std::string::npos) point = mantissa.size();
  std::size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string::npos) return false;
  long place = first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
  return place * digitbits + exponent > 0;
}

// The value of a mantissa with its exponent (text after any sign).
double valueOf(const std::string& text) {
  double v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  auto r = std::from_chars(b, e, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    std::size_t x = text.find_first_of("eE");
    long exponent = x == std::string::npos ? 0 : exponentOf(b + x + 1);
    return overflows(text.substr(0, x), exponent, 1) ? HUGE_VAL : 0.0;
  }
  return v;
}

// "%f" and its kin: a decimal number, an infinity or a NaN. Hexadecimal floats ("0x1p3")
// are not numbers in the program's files: "0x" fails the conversion.
template <class Src>
bool takeReal(Src& src, int width, double& value) {
  while (isSpace(src.peek())) src.get();
  Taker<Src> t(src, width);
  t.takeIf("+-");
  const bool negative = !t.text().empty() && t.text()[0] == '-';
  const std::size_t start = t.text().size();
  double v;
  if (t.peek() == 'i' || t.peek() == 'I') {
    if (!t.takeWord("inf")) return false;
    if ((t.peek() == 'i' || t.peek() == 'I') && !t.takeWord("inity")) return false;
    v = HUGE_VAL;
  } else if (t.peek() == 'n' || t.peek() == 'N') {
    if (!t.takeWord("nan")) return false;
    v = std::numeric_limits<double>::quiet_NaN();
  } else {
    int digits = 0;
    if (t.takeIf("0")) {
      ++digits;
      if (t.peek() == 'x' || t.peek() == 'X') return false;
    }
    digits += t.takeDigits(10);
    if (t.takeIf(".")) digits += t.takeDigits(10);
    if (digits == 0) return false;
    if (t.takeIf("eE")) {
      t.takeIf("+-");
      t.takeDigits(10);
    }
    v = valueOf(t.text().substr(start));
  }
  value = negative ? -v : v;
  return true;
}

// The integer conversions, with the values strtol and strtoul give for 64-bit longs (out of
// range: the nearest limit; an unsigned number may have a minus sign), cut to the
// conversion's own type as scanf stores them.
template <class Src>
bool takeInteger(const Conv& c, Src& src, Number& out) {
  while (isSpace(src.peek())) src.get();
  Taker<Src> t(src, c.width);
  t.takeIf("+-");
  const bool negative = !t.text().empty() && t.text()[0] == '-';
  int base = c.conv == 'o' ? 8 : c.conv == 'x' || c.conv == 'X' ? 16 : c.conv == 'i' ? 0 : 10;
  int digits = 0;
  std::size_t from = t.text().size();
  if ((base == 0 || base == 16) && t.takeIf("0")) {
    digits = 1;
    if (t.takeIf("xX")) {
      base = 16;
      from = t.text().size();
    } else if (base == 0) {
      base = 8;
    }
  }
  if (base == 0) base = 10;
  const int more = t.takeDigits(base);
  digits += more;
  if (digits == 0) return false;
  unsigned long long magnitude = 0;
  bool overflow = false;
  if (more > 0) {
    const char* b = t.text().data() + from;
    auto r = std::from_chars(b, t.text().data() + t.text().size(), magnitude, base);
    overflow = r.ec == std::errc::result_out_of_range;
  }
  // A number beyond the range of its conversion's type is no number, as a letter is none:
  // it never wraps into a small one ("4294967298" is not 2).
  if (overflow) return false;
  if (isSignedConv(c.conv)) {
    long long lo = LLONG_MIN, hi = LLONG_MAX;
    switch (c.len) {
      case Len::None: lo = INT_MIN, hi = INT_MAX; break;
      case Len::Short: lo = SHRT_MIN, hi = SHRT_MAX; break;
      case Len::Long: lo = LONG_MIN, hi = LONG_MAX; break;
      case Len::LongLong: break;
    }
    const unsigned long long top = negative ? 0 - static_cast<unsigned long long>(lo) : static_cast<unsigned long long>(hi);
    if (magnitude > top) return false;
    out.s = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
  } else {
    // As strtoul, a minus sign negates within the type ("-1" is all ones).
    unsigned long long top = ULLONG_MAX;
    switch (c.len) {
      case Len::None: top = UINT_MAX; break;
      case Len::Short: top = USHRT_MAX; break;
      case Len::Long: top = ULONG_MAX; break;
      case Len::LongLong: break;
    }
    if (magnitude > top) return false;
    out.u = (negative ? 0 - magnitude : magnitude) & top;
  }
  return true;
}

// One conversion into its target: a word, characters or a number. False when the conversion
// or its target is unsuitable, or reading fails.
template <class Src>
bool convert(const Conv& c, const ScanTarget& t, Src& src) {
  if (!c.ok || c.conv == 'n') return false;
  if (c.conv == 's' || c.conv == 'c') {
    if (!textFits(c, t)) return false;
    return c.conv == 's' ? readWord(c, t, src) : readChars(c, t, src);
  }
  if (!numberFits(c, t.kind)) return false;
  Number v;
  if (isFloatConv(c.conv) ? !takeReal(src, c.width, v.d) : !takeInteger(c, src, v)) return false;
  storeNumber(c, v, t);
  return true;
}

}  // namespace

int scanString(const char* input, const char* format, const ScanTarget* targets, size_t n) {
  if (!input || !format) return 0;
  StringSource src(input);
  int count = 0;
  size_t next = 0;
  const char* f = format;
  for (;;) {
    while (*f && std::strchr(" %\t\r\n", *f)) ++f;
    if (!*f) break;
    const char* end = f;
    while (*end && !std::strchr(" %\t\r\n", *end)) ++end;
    std::string word(f, end);
    f = end;
    if (next >= n) break;
    const ScanTarget& t = targets[next++];
    if (word == "n") {
      if (t.kind != Kind::Int) break;
      *static_cast<int*>(t.p) = static_cast<int>(src.pos());
      continue;
    }
    Conv c = parse(word);
    if (!convert(c, t, src)) break;
    ++count;
    if (!matchLiteral(c.literal, src)) break;
  }
  return count;
}

int scanFile(std::FILE* fp, const char* format, const ScanTarget* targets, size_t n) {
  if (!fp || !format) return -1;
  FileSource src(fp);
  int count = 0;
  size_t next = 0;
  const char* f = format;
  auto failed = [&] { return count == 0 ? -1 : count; };
  for (;;) {
    while (*f == '%') ++f;
    if (!*f) break;
    const char* end = std::strchr(f, '%');
    if (!end) end = f + std::strlen(f);
    const char* start = f;
    f = end;
    while (start < end && isSpace(*start)) ++start;
    if (start == end) continue;  // nothing but white space: takes no argument
    std::string word(start, end);
    if (next >= n) return failed();
    const ScanTarget& t = targets[next++];
    Conv c = parse(word);
    if (!convert(c, t, src)) return failed();
    ++count;
    // As with fscanf, a literal that does not match ends this conversion's text only.
    matchLiteral(c.literal, src);
  }
  return count;
}

}  // namespace scandetail

std::size_t scandouble(const char* text, double& value) {
  if (!text) return 0;
  scandetail::StringSource src(text);
  double v;
  if (!scandetail::takeReal(src, 0, v)) return 0;
  value = v;
  return src.pos();
}

const char* plaindecimal(const char* p, const char* end, double& value) {
  static const double tens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  // The digits before the point, then those after it; more than 15 in all are left to others.
  std::uint64_t digits = 0;
  const char* q = p;
  for (; q < end && static_cast<unsigned char>(*q - '0') < 10; ++q) digits = digits * 10 + static_cast<unsigned>(*q - '0');
  std::ptrdiff_t count = q - p, fraction = 0;
  if (q < end && *q == '.') {
    const char* first = ++q;
    for (; q < end && static_cast<unsigned char>(*q - '0') < 10; ++q) digits = digits * 10 + static_cast<unsigned>(*q - '0');
    fraction = q - first;
    count += fraction;
  }
  if (count == 0 || count > 15 || (q < end && (*q == 'e' || *q == 'E'))) return nullptr;
  const double v = static_cast<double>(digits) / tens[fraction];
  value = negative ? -v : v;
  return q;
}
