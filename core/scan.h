// scanf on a string or a file, one conversion at a time, with typed and bounded targets.
// The formats are the system's ("%d", "%ld", "%6d", "%f", "%lf", "%s", "%X", separated by
// blanks); "%f" stores a double. A "%s" never writes past its target: a char array is filled
// to its size minus one and the rest of the word is skipped, a std::string takes the whole
// word. A target that does not suit its conversion ends the scan there, like a failed one.
// Numbers are read as glibc's scanf reads them in the C locale, whatever the user's locale:
// "5.64" is 5.64 under a German locale too. Two things differ, so that a damaged file never
// gives a plausible value: an integer beyond the range of its conversion's type fails the
// conversion (glibc wraps it), and a hexadecimal float is no number ("0x1p3" fails at "x").
//
//   mysscanf(line, "%s %f %f", bc.title, &x, &y);   // title is a char array
//   myfscanf(fp, "%d %d", &n, &m);
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <type_traits>

// A char buffer whose size the scanner cannot see (a pointer into a larger record).
struct ScanBuf {
  char* p;
  std::size_t size;
};

struct ScanTarget {
  enum class Kind : unsigned char {
    Short, UShort, Int, UInt, Long, ULong, LLong, ULLong, Double, Chars, String
  };
  Kind kind;
  void* p;
  std::size_t cap;  // bytes of a Chars target
};

namespace scandetail {

template <class>
inline constexpr bool unsupported = false;

template <class A>
ScanTarget target(A&& a) {
  using K = ScanTarget::Kind;
  using R = std::remove_reference_t<A>;
  using T = std::remove_cv_t<R>;
  if constexpr (std::is_array_v<R>) {
    static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<R>>, char> &&
                      !std::is_const_v<std::remove_extent_t<R>>,
                  "a %s target must be a writable char array");
    return {K::Chars, a, std::extent_v<R>};
  } else if constexpr (std::is_same_v<T, ScanBuf>) {
    return {K::Chars, a.p, a.p ? a.size : 0};
  } else if constexpr (std::is_same_v<T, std::string*>) {
    return {K::String, a, 0};
  } else if constexpr (std::is_same_v<T, short*>) {
    return {K::Short, a, 0};
  } else if constexpr (std::is_same_v<T, unsigned short*>) {
    return {K::UShort, a, 0};
  } else if constexpr (std::is_same_v<T, int*>) {
    return {K::Int, a, 0};
  } else if constexpr (std::is_same_v<T, unsigned*>) {
    return {K::UInt, a, 0};
  } else if constexpr (std::is_same_v<T, long*>) {
    return {K::Long, a, 0};
  } else if constexpr (std::is_same_v<T, unsigned long*>) {
    return {K::ULong, a, 0};
  } else if constexpr (std::is_same_v<T, long long*>) {
    return {K::LLong, a, 0};
  } else if constexpr (std::is_same_v<T, unsigned long long*>) {
    return {K::ULLong, a, 0};
  } else if constexpr (std::is_same_v<T, double*>) {
    return {K::Double, a, 0};
  } else if constexpr (std::is_same_v<T, char*>) {
    static_assert(unsupported<A>, "a bare char* has no size: pass the char array itself or a ScanBuf");
  } else {
    static_assert(unsupported<A>, "unsupported scan target");
  }
}

int scanString(const char* input, const char* format, const ScanTarget* targets, std::size_t n);
int scanFile(std::FILE* fp, const char* format, const ScanTarget* targets, std::size_t n);

}  // namespace scandetail

// Returns the number of conversions made (0 when the first fails). An exact "%n" stores the
// characters consumed so far into an int and is not counted.
template <class... A>
int mysscanf(const char* input, const char* format, A&&... args) {
  const ScanTarget targets[sizeof...(A) + 1] = {scandetail::target(std::forward<A>(args))...,
                                                 {ScanTarget::Kind::Int, nullptr, 0}};
  return scandetail::scanString(input, format, targets, sizeof...(A));
}

// Returns the number of conversions made, or -1 when the first one fails. A conversion
// followed by white space in the format skips all following white space, line ends
// included; otherwise the file stays right behind the last value read.
template <class... A>
int myfscanf(std::FILE* fp, const char* format, A&&... args) {
  const ScanTarget targets[sizeof...(A) + 1] = {scandetail::target(std::forward<A>(args))...,
                                                 {ScanTarget::Kind::Int, nullptr, 0}};
  return scandetail::scanFile(fp, format, targets, sizeof...(A));
}

// Reads a number at the start of `text` as "%lf" does (white space first skipped): returns the
// characters used, or 0 (value unchanged) when no number begins there.
std::size_t scandouble(const char* text, double& value);

// The plain decimal at the start of [p, end) that files hold by the million: an optional '-'
// and up to 15 digits with at most one '.', not followed by an exponent. The digits as an
// integer over a power of ten, both exact in a double, so that the one rounding of the division
// gives the nearest double, as std::from_chars does. Returns where the number ends, or nullptr
// (value unchanged) for anything else, which std::from_chars is then to read.
const char* plaindecimal(const char* p, const char* end, double& value);
