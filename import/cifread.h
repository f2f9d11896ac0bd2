// The CIF reader: one data block of a Crystallographic Information File, small-molecule or
// macromolecular (mmCIF), into the import back end: cell, crystal system, space-group
// symbols and number, operators, atom sites with their displacement parameters, crystal
// faces, and for mmCIF the residue data and the fractionalisation matrix.
#pragma once
#include <string>
#include <string_view>

// The reader of import code 3. True when the import was completed.
[[nodiscard]] bool readcif(int noask);

// Helpers of the reader, for its tests.
namespace cif {
// A number that may carry an uncertainty in parentheses: 1.234(5) is 1.234; "?", "." and
// anything else that is no number read as 0. nan, inf and a number beyond a double stay what
// they are, no finite number, for the import to refuse.
double fpnostd(std::string_view s);
// The same of a value followed by at least eight more bytes that may be read, as a value of
// the file's text is: the digits after the point are taken eight at a time.
double fpnostdpadded(std::string_view s);
long intnostd(std::string_view s);
// Trims `line` at both ends; false for a line to skip: empty, a comment ('#' first), or
// nothing but blanks and control characters before its first '#'.
bool trimcline(std::string& line);
// The same on a view into the text of the file.
bool trimview(std::string_view& line);
}  // namespace cif
