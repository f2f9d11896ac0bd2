// Test support for the hand-typed file fixtures: a member of the records shown as the tables
// of expected values write it. Numbers as "%.6g", lists joined by blanks, colours as their
// 8-bit components "r g b" (or hexadecimal, as the settings lines hold some), characters as
// themselves or "blank", blanks that complete a keyword as "_".
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/colour.h"

namespace fieldtexts {

inline std::string shown(int v) { return std::to_string(v); }
inline std::string shown(unsigned v) { return std::to_string(v); }
inline std::string shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}
inline std::string shown(const std::string& s) { return s; }
template <class T, std::size_t N>
std::string shown(const T (&a)[N]) {
  std::string s;
  for (const T& v : a) s += (s.empty() ? "" : " ") + shown(v);
  return s;
}

// Values first .. first + n - 1 of a list.
template <class T>
std::string part(const T* a, int first, int n) {
  std::string s;
  for (int k = first; k < first + n; ++k) s += (k > first ? " " : "") + shown(a[k]);
  return s;
}

inline std::string colour(unsigned c) {
  return shown(cref2rgb(c, 0)) + " " + shown(cref2rgb(c, 1)) + " " + shown(cref2rgb(c, 2));
}

inline std::string hexcolour(unsigned c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", c);
  return buf;
}

inline std::string letters(char c) { return c == ' ' || c == '\0' ? "blank" : std::string(1, c); }
// The characters of a fixed field, without its terminating NUL.
template <std::size_t N>
std::string letters(const char (&a)[N]) {
  std::string s;
  for (std::size_t k = 0; k + 1 < N; ++k) s += (k ? " " : "") + letters(a[k]);
  return s;
}

// A keyword completed with blanks: "REM " shows as "REM_".
inline std::string keyword(const char* s) {
  std::string k(s);
  for (char& c : k)
    if (c == ' ') c = '_';
  return k;
}

// ---- the fixture's side

// The blank-separated words of a line.
inline std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string t; in >> t;) w.push_back(t);
  return w;
}

inline std::string trimblanks(const std::string& s) {
  std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// A word of a file and a table's word for it: the same text, a keyword without the blanks
// that complete it, "@" for a blank, the same number, or a colour component written as its
// signed 16-bit value.
inline bool sameword(const std::string& file, std::string table) {
  while (!table.empty() && table.back() == '_') table.pop_back();
  if (file == table) return true;
  if (file == "@") return table == "blank";
  char *fe = nullptr, *te = nullptr;
  double f = std::strtod(file.c_str(), &fe), t = std::strtod(table.c_str(), &te);
  if (*fe || *te || fe == file.c_str() || te == table.c_str()) return false;
  if (std::fabs(f - t) <= 1e-9 * std::fabs(t)) return true;
  int component = static_cast<int>(f < 0 ? f + 65536 : f) / 256;
  return file.find_first_of(".e") == std::string::npos && component == t;
}

// The values of one line of a fixture and the rows of a table that name them: each value must
// be named by exactly one row, as the row has it.
class LineCover {
 public:
  explicit LineCover(std::vector<std::string> values) : values_(std::move(values)), rows_(values_.size(), 0) {}
  // A row that names `value` (one word per value) from value `position`, from 1.
  void row(int position, const std::string& value) {
    std::vector<std::string> named = words(value);
    for (std::size_t k = 0; k < named.size(); ++k) {
      std::size_t at = static_cast<std::size_t>(position) - 1 + k;
      if (position < 1 || at >= values_.size()) {
        ADD_FAILURE() << "the row " << value << " runs past the line";
        return;
      }
      ++rows_[at];
      EXPECT_TRUE(sameword(values_[at], named[k])) << values_[at] << " is not " << named[k];
    }
  }
  void expectcomplete() const {
    for (std::size_t at = 0; at < rows_.size(); ++at) EXPECT_EQ(rows_[at], 1) << "value " << at + 1;
  }

 private:
  std::vector<std::string> values_;
  std::vector<int> rows_;
};

}  // namespace fieldtexts

// Rows of the tables name a member through one of these.
#define FT_NUMBER(x) [] { return fieldtexts::shown(x); }
#define FT_TEXT(x) [] { return std::string(x); }
#define FT_COLOUR(x) [] { return fieldtexts::colour(static_cast<unsigned>(x)); }
#define FT_HEX(x) [] { return fieldtexts::hexcolour(static_cast<unsigned>(x)); }
#define FT_LETTERS(x) [] { return fieldtexts::letters(x); }
#define FT_KEYWORD(x) [] { return fieldtexts::keyword(x); }
