// Reading the free-format older layouts: each layout is a table of records walked by one loop.
// A record is a run of values of one conversion read with the file scanner, one value at a
// time, into the fields it lists; values may be spread over lines freely.
#pragma once
#include <cstddef>
#include <cstdio>
#include <set>
#include <string>

// Where one value goes: an int, unsigned or double field, a text buffer, or nowhere.
struct OldTo {
  enum Kind : unsigned char { None, Int, UInt, Double, Text };
  void* p = nullptr;
  Kind kind = None;
  int size = 0;  // Text: bytes of the buffer
  constexpr OldTo() = default;
  constexpr OldTo(int* q) : p(q), kind(Int) {}
  constexpr OldTo(unsigned* q) : p(q), kind(UInt) {}
  constexpr OldTo(double* q) : p(q), kind(Double) {}
  template <std::size_t N>
  constexpr OldTo(char (&q)[N]) : p(q), kind(Text), size(static_cast<int>(N)) {}
};

// " %d", " %f", " %8X" (a packed colour in hexadecimal), " %s" (a blank-free token, cut to
// its buffer).
enum class OldConv : unsigned char { Int, Real, Hex, Token };

constexpr int OLDMAXVALUES = 16;

struct OldRecord {
  OldConv conv;
  int count;                  // values of the record
  OldTo to[OLDMAXVALUES];     // where each goes
  bool (*when)() = nullptr;   // null: always read
  void (*after)() = nullptr;  // what the record's values decide
};

// Reads `count` values of `conv` into `to` (entries past the array's values are dropped).
// Returns the values converted: a record fails when not even its first converts; the scanner
// stops at the first value it cannot convert and keeps those before it.
int readvalues(std::FILE* fp, OldConv conv, int count, const OldTo* to);

// Walks `n` rows; false at the first row that converts no value.
[[nodiscard]] bool readrows(std::FILE* fp, const OldRecord* rows, int n);
template <std::size_t N>
[[nodiscard]] bool readrows(std::FILE* fp, const OldRecord (&rows)[N]) {
  return readrows(fp, rows, static_cast<int>(N));
}

// The rest of the current line, without its line end; false at end of file.
[[nodiscard]] bool restofline(std::FILE* fp, std::string& line);

// Reports the first value dropped past a fixed table, once per table and read.
class OldLimits {
 public:
  void reached(const char* what, int limit);

 private:
  std::set<std::string> seen_;
};

// Input records reserved ahead from a count in the file; more are added as records arrive.
int oldahead(int announced, int extra);

// Room for input atom, bond or polyhedron `i` (from 0); false after the allocator's message.
[[nodiscard]] bool roomforatom(int i);
[[nodiscard]] bool roomforbond(int i);
[[nodiscard]] bool roomforpoly(int i);

// The label token of an input atom: "*" is empty, at most 7 characters are kept.
void setlabel(char (&label)[8], const std::string& token);

// Reads n free-format integers (" %d") of a list into `table` of `cap` entries; values past
// it are read and dropped with one limit message. False when one does not convert.
[[nodiscard]] bool readintlist(std::FILE* fp, int n, int* table, int cap, const char* what, OldLimits& lim);
