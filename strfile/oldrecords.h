// Reading the free-format older layouts: each layout is a table of records walked by one loop.
// A record is a run of values of one conversion read with the file scanner, one value at a
// time, into the fields it lists; values may be spread over lines freely.
#pragma once
#include <cstddef>
#include <cstdio>
#include <set>
#include <string>

#include "core/records.h"

// Where one value goes: an int, unsigned or double field, a text buffer, a string, or nowhere.
struct OldTo {
  enum Kind : unsigned char { None, Int, UInt, Double, Text, String };
  void* p = nullptr;
  Kind kind = None;
  int size = 0;  // Text: bytes kept, the terminator included
  constexpr OldTo() = default;
  constexpr OldTo(int* q) : p(q), kind(Int) {}
  constexpr OldTo(unsigned* q) : p(q), kind(UInt) {}
  constexpr OldTo(double* q) : p(q), kind(Double) {}
  constexpr OldTo(std::string* q) : p(q), kind(String) {}
  template <std::size_t N>
  constexpr OldTo(char (&q)[N]) : p(q), kind(Text), size(static_cast<int>(N)) {}
  // The first `keep` characters into a larger buffer, which is cleared first.
  template <std::size_t N>
  constexpr OldTo(char (&q)[N], int keep)
      : p(q), kind(Text), size(keep < static_cast<int>(N) ? keep + 1 : static_cast<int>(N)) {}
};

// " %d", " %f", " %8X" (a packed colour in hexadecimal), " %s" (a blank-free token, cut to
// its buffer); a whole line (the rest of the current one, without its end); the white space
// that a blank behind a conversion skips, line ends included.
enum class OldConv : unsigned char { Int, Real, Hex, Token, Line, Space };

constexpr int OLDMAXVALUES = 16;

// What a failed record does to the rest of the read.
enum class OldEnd : unsigned char { Hard, End, Soft };

struct OldRecord {
  OldConv conv;
  int count;                  // values of the record
  OldTo to[OLDMAXVALUES];     // where each goes
  bool (*when)() = nullptr;   // null: always read
  void (*after)() = nullptr;  // what the record's values decide
  int need = 1;               // values that must convert; 0: all of them
  OldEnd fail = OldEnd::Hard;
  bool more = false;          // goes on with the record of the row before
};

// Reads `count` values of `conv` into `to` (entries past the array's values are dropped).
// Returns the values converted: a record fails when not even its first converts; the scanner
// stops at the first value it cannot convert and keeps those before it.
int readvalues(std::FILE* fp, OldConv conv, int count, const OldTo* to);

// Walks `n` rows. Returns -1 when all were read, else the index of the first row that
// converted fewer than its `need` values; `at` gets the file offset where its record began.
int walkrows(std::FILE* fp, const OldRecord* rows, int n, long* at = nullptr);
template <std::size_t N>
int walkrows(std::FILE* fp, const OldRecord (&rows)[N], long* at = nullptr) {
  return walkrows(fp, rows, static_cast<int>(N), at);
}

// Walks `n` rows as walkrows does but stores no value and runs no row's `after`: a reader
// that passes over a part of a file stays in step with it.
int passrows(std::FILE* fp, const OldRecord* rows, int n, long* at = nullptr);

// Walks `n` rows; false at the first row that fails.
[[nodiscard]] bool readrows(std::FILE* fp, const OldRecord* rows, int n);
template <std::size_t N>
[[nodiscard]] bool readrows(std::FILE* fp, const OldRecord (&rows)[N]) {
  return readrows(fp, rows, static_cast<int>(N));
}

// The line (from 1) of the file holding offset `at`; a line end at the very end of the file
// does not start another line.
int lineofoffset(std::FILE* fp, long at);

// Skips white space, line ends included.
void skipspace(std::FILE* fp);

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

// In fragment mode (boundary option 6) the fragment array made room for bc.nfrag fragments;
// false for a negative count and, after "Allocation of memory for fragments failed", when
// memory runs out.
[[nodiscard]] bool roomforfragments();

// The input arrays allocated ahead for the counts bc.natom, bc.nbond and bc.npoly; false
// after the allocator's message.
[[nodiscard]] bool allocateinputs();

// bc.nsymmat held to the matrix table, with its limit message.
void holdsymmat(OldLimits& lim);

// Room for input atom, bond or polyhedron `i` (from 0); false after the allocator's message.
[[nodiscard]] bool roomforatom(int i);
[[nodiscard]] bool roomforbond(int i);
[[nodiscard]] bool roomforpoly(int i);

// The label token of an input atom: "*" is empty, at most 7 characters are kept.
void setlabel(char (&label)[8], const std::string& token);

// Reads n free-format integers (" %d") of a list into `table` of `cap` entries; values past
// it are read and dropped with one limit message. False when one does not convert.
[[nodiscard]] bool readintlist(std::FILE* fp, int n, int* table, int cap, const char* what, OldLimits& lim);

// Keeps form j (from 0) of a file's form set `set` of infm; a form past the table is dropped
// with one limit message.
void keepform(int set, int j, const _infm& f, OldLimits& lim);

// Passes over `n` crystal forms as readforms reads them; false when one does not convert.
[[nodiscard]] bool passforms(std::FILE* fp, int n);

// Reads `n` crystal forms (number, h, k, l, central distance) into form set `set` of infm;
// forms past the table are read and dropped with one limit message.
[[nodiscard]] bool readforms(std::FILE* fp, int set, int n, OldLimits& lim);

// The individual distances of input atom i (from 0): one per boundary form (`forms`, the
// file's count), then the slice offset; values past the tables are read and dropped.
[[nodiscard]] bool readindividual(std::FILE* fp, int i, int forms, OldLimits& lim);
