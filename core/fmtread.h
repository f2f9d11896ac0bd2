// Reading fixed-column files the FORTRAN way: a FORMAT text such as "(6f9.6)" or
// "(16(a2,i3))" cuts a line into fields, and a list of conversions ("%ld ", "%S %ld ",
// "%f %f %f ") takes them into the caller's variables in order. One reader for the whole
// program: one open file, one current line, one parsed format.
//
//   zopen_unit(1, path, "RO", "", "", 0);
//   zreadf(1, "(2A4,8X,5F8.0)", "%S %S %f %f %f %f %f ", name1, name2, &a, &b, &c, &d, &e);
//   if (zuerr(1)) ...
//
// Conversions: 'd' or 'i' into int (with 'h' short, 'l' int, 'L' long long), 'c' integers into
// one byte each, 's' or 'S' a character field into a char array, 'f' into double (with 'L'
// long double); an 'A' before them takes a count, then an array of that many. The unit
// numbers are FORTRAN's and ignored (callers pass 1).
#pragma once
#include <cstddef>
#include <cstdio>
#include <type_traits>
#include <utility>

// Error codes of the reader (zuerr).
enum FmtError : int {
  FMTOK = 0,
  FMTEOF = 1,         // no line left
  FMTKIND = 2,        // a conversion met a field of another kind
  FMTBADVALUE = 3,    // a numeric field holding what is no number (strict fields only)
  FMTBADCHAR = 4,     // unknown character in a format
  FMTNOFIELDS = 5,    // no fields, an integer field narrower than 1, or a real one without room
  FMTNOFILE = -1,     // the file could not be opened
};

// Limits of a format: characters scanned, nesting levels (the outer pair and three groups),
// entries per level once repeats are expanded; and of a line.
inline constexpr int FMTMAXLEN = 128;
inline constexpr int FMTLEVELS = 4;
inline constexpr int FMTENTRIES = 128;
inline constexpr int FMTLINE = 127;

// One destination of a conversion list.
struct FmtTarget {
  enum class Kind : unsigned char { Count, Short, Int, LLong, Byte, Chars, Double, LDouble };
  Kind kind;
  void* p;
  std::size_t cap;  // bytes of a Chars target; elements of an array, 0 unknown
  long long count;  // a Count
};

// A char buffer whose size the reader cannot see.
struct FmtBuf {
  char* p;
  std::size_t size;
};

namespace fmtdetail {

template <class>
inline constexpr bool unsupported = false;

template <class A>
FmtTarget target(A&& a) {
  using K = FmtTarget::Kind;
  using R = std::remove_reference_t<A>;
  using T = std::remove_cv_t<R>;
  if constexpr (std::is_array_v<R>) {
    using E = std::remove_cv_t<std::remove_extent_t<R>>;
    if constexpr (std::is_same_v<E, char>) {
      return {K::Chars, a, std::extent_v<R>, 0};
    } else {
      // An array for an 'A' count: its length bounds the fields stored.
      FmtTarget t = target(static_cast<E*>(a));
      t.cap = std::extent_v<R>;
      return t;
    }
  } else if constexpr (std::is_same_v<T, FmtBuf>) {
    return {K::Chars, a.p, a.p ? a.size : 0, 0};
  } else if constexpr (std::is_integral_v<T>) {
    return {K::Count, nullptr, 0, static_cast<long long>(a)};
  } else if constexpr (std::is_same_v<T, short*>) {
    return {K::Short, a, 0, 0};
  } else if constexpr (std::is_same_v<T, int*>) {
    return {K::Int, a, 0, 0};
  } else if constexpr (std::is_same_v<T, long long*> || std::is_same_v<T, long*>) {
    static_assert(sizeof(*a) == 8, "64-bit integers");
    return {K::LLong, a, 0, 0};
  } else if constexpr (std::is_same_v<T, char*> || std::is_same_v<T, unsigned char*>) {
    return {K::Byte, a, 0, 0};
  } else if constexpr (std::is_same_v<T, double*>) {
    return {K::Double, a, 0, 0};
  } else if constexpr (std::is_same_v<T, long double*>) {
    return {K::LDouble, a, 0, 0};
  } else {
    static_assert(unsupported<A>, "unsupported target of a conversion");
  }
}

int readfmt(const char* conversions, const FmtTarget* targets, std::size_t n);
int readrecord(const char* format);

}  // namespace fmtdetail

// Opens `path` for reading as the reader's file (mode and the rest are ignored): 1, or -1
// with error FMTNOFILE.
[[nodiscard]] int zopen_unit(int unit, const char* path, const char* mode, const char* = "", const char* = "", int = 0);
int zclose_unit(int unit, const char* = "");
void zrewind(int unit);
// The open file, for callers that read some of its lines themselves.
std::FILE* zufp(int unit);
int zuerr(int unit);
// While on, an I or F field holding a character that belongs to no number sets FMTBADVALUE
// and reads 0, as a FORTRAN read refuses it; digits, blanks, signs, a point, an exponent letter
// and the asterisks of a number too wide for its field pass. Off by default.
void zstrictfields(bool on);
// Strict fields while one lives.
class StrictFields {
 public:
  StrictFields() { zstrictfields(true); }
  ~StrictFields() { zstrictfields(false); }
  StrictFields(const StrictFields&) = delete;
  StrictFields& operator=(const StrictFields&) = delete;
};

// Fields of the current format not yet converted on the current line (skip fields not
// counted): 0 when a record's further values belong on the next line.
int zfieldsleft(int unit);

// Reads the next line, parses `format` and converts fields by `conversions`. Returns the
// number of conversion items, or with an empty list the number of fields; 0 at the end of the
// file (FMTEOF) and for a format without fields (FMTNOFIELDS).
template <class... A>
int zreadf(int unit, const char* format, const char* conversions, A&&... args) {
  const int fields = fmtdetail::readrecord(format);
  if (fields <= 0) return 0;
  if (!conversions || !conversions[0]) return fields;
  const FmtTarget targets[sizeof...(A) + 1] = {fmtdetail::target(std::forward<A>(args))...,
                                               {FmtTarget::Kind::Count, nullptr, 0, 0}};
  return fmtdetail::readfmt(conversions, targets, sizeof...(A));
}

// Converts further fields of the current line with the current format, from where the last
// conversion stopped. The error code is not cleared.
template <class... A>
int zreadfmt(int unit, const char* conversions, A&&... args) {
  const FmtTarget targets[sizeof...(A) + 1] = {fmtdetail::target(std::forward<A>(args))...,
                                               {FmtTarget::Kind::Count, nullptr, 0, 0}};
  return fmtdetail::readfmt(conversions, targets, sizeof...(A));
}

// Makes the first `len` characters of `text` (at most FMTLINE) the current line and parses
// `format`; returns the number of fields (fewer than 1: FMTNOFIELDS).
int zird_seqbeg(const char* text, int len, const char* format);

// Parses a format into the reader's table (done by zreadf and zird_seqbeg); returns the number
// of fields of the outer level.
int doformat(const char* format, int maxlen);
