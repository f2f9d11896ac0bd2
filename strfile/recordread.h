// The values of one line of the current layout as the reader takes them from a row of the
// record table (strfile/layout.h): for a reader that walks the rows itself, such as the
// reading of a file as further fragments, which must convert each record exactly as the
// structure-file reader does.
#pragma once
#include <string>
#include <vector>

#include "strfile/layout.h"

// One converted value: an integer, a real, a character or a text.
struct StrValue {
  int i = 0;
  double d = 0;
  char c = 0;
  std::string s;
};

// Converts the values of row `rec` for (item, sub) from `line`, in field order, until one
// fails; the keyword is passed over. Returns the number converted (a colour counts three, a
// text one). The row's fields are looked at, not written.
int strconvert(const StrRecord& rec, int item, int sub, const std::string& line, std::vector<StrValue>& out);
// Stores the first `got` converted values through the row's fields for (item, sub), as the
// reader does: "*" is an empty text, "@" a blank character, a colour needs its three parts.
void strstore(const StrRecord& rec, int item, int sub, const std::vector<StrValue>& values, int got);

// The identity keys of an XAD or XLD line: up to four, after the keyword; their number.
int strkeys(const std::string& line, double (&keys)[4]);

// The first 20 characters of a line for a message, control characters shown as "?".
std::string strlinehead(const std::string& line);

// The message for an atom record whose coordinates are not numbers, naming the head of `line`.
std::string badcoordinates(const std::string& line);
