#include "core/scan.h"

#include <cctype>
#include <cstring>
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
bool isSpace(int c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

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

// The scanf conversion for a number, without literal text.
std::string numberSpec(const Conv& c) {
  std::string s = "%";
  if (c.width) s += std::to_string(c.width);
  if (isFloatConv(c.conv)) {
    s += 'l';
  } else {
    if (c.len == Len::Short) s += 'h';
    if (c.len == Len::Long) s += 'l';
    if (c.len == Len::LongLong) s += "ll";
  }
  s += c.conv;
  return s;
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

// A number read into a local of the conversion's own type, then stored into the target
// (signed and unsigned of one size are interchangeable, as "%X" into an int).
struct Number {
  long long s = 0;
  unsigned long long u = 0;
  double d = 0;
};

template <class T, class ScanFn>
int scanAs(ScanFn scan, const char* fmt, long long& s, unsigned long long& u) {
  T x = 0;
  int r = scan(fmt, &x);
  if constexpr (std::is_signed_v<T>)
    s = x;
  else
    u = x;
  return r;
}

template <class ScanFn>
int readNumber(const Conv& c, Number& v, ScanFn scan) {
  std::string fmt = numberSpec(c);
  const char* sp = fmt.c_str();
  if (isFloatConv(c.conv)) return scan(sp, &v.d);
  bool sgn = isSignedConv(c.conv);
  switch (c.len) {
    case Len::None:
      return sgn ? scanAs<int>(scan, sp, v.s, v.u) : scanAs<unsigned>(scan, sp, v.s, v.u);
    case Len::Short:
      return sgn ? scanAs<short>(scan, sp, v.s, v.u) : scanAs<unsigned short>(scan, sp, v.s, v.u);
    case Len::Long:
      return sgn ? scanAs<long>(scan, sp, v.s, v.u) : scanAs<unsigned long>(scan, sp, v.s, v.u);
    case Len::LongLong:
      return sgn ? scanAs<long long>(scan, sp, v.s, v.u)
                 : scanAs<unsigned long long>(scan, sp, v.s, v.u);
  }
  return 0;
}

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
  void advance(size_t n) { pos_ += n; }
  const char* here() const { return s_ + pos_; }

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

// One conversion into its target: a word, characters or a number, the number read by `scan`
// (a scanf of the source). False when the conversion or its target is unsuitable, or reading
// fails.
template <class Src, class ScanFn>
bool convert(const Conv& c, const ScanTarget& t, Src& src, ScanFn scan) {
  if (!c.ok || c.conv == 'n') return false;
  if (c.conv == 's' || c.conv == 'c') {
    if (!textFits(c, t)) return false;
    return c.conv == 's' ? readWord(c, t, src) : readChars(c, t, src);
  }
  if (!numberFits(c, t.kind)) return false;
  Number v;
  if (readNumber(c, v, scan) < 1) return false;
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
    int used = 0;  // characters a number took
    std::string fmt;
    bool ok = convert(c, t, src, [&](const char* sp, auto* dst) {
      fmt = std::string(sp) + "%n";
      return std::sscanf(src.here(), fmt.c_str(), dst, &used);
    });
    if (!ok) break;
    src.advance(static_cast<size_t>(used));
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
    if (!convert(c, t, src, [&](const char* sp, auto* dst) { return std::fscanf(fp, sp, dst); })) return failed();
    ++count;
    // As with fscanf, a literal that does not match ends this conversion's text only.
    matchLiteral(c.literal, src);
  }
  return count;
}

}  // namespace scandetail
