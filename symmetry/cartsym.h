// Symmetry given as Cartesian rotation matrices in a text file (".sym"): a header with the
// symbol (columns 1-10), the centric flag (11-13) and the number of matrices (14-18), then
// three rows per matrix, each of three numbers in 15-character columns. Empty lines are
// skipped wherever they occur.
#pragma once
#include <string>

// Reads bc.cartsymfile into bc.sghm, noncentric, nsymmat and smat (translations zero, the
// time-reversal signs untouched). When the file cannot be opened the user may browse for it.
// 1 on success; 0 with wxgen.calcerr = 1 and the record unchanged on failure.
[[nodiscard]] int readcart();

// The header as the dialog reads it: a word of up to 10 characters, then integers of up to 4
// and 5 characters, each after blanks and line ends. 1 read; 0 cannot be opened; -1 not even
// the word could be read. `fields` is how many of the three were read.
struct CartHeader {
  std::string symbol;
  int noncentric = 0;
  int count = 0;
  int fields = 0;
};
int readcartheader(const std::string& path, CartHeader& header);

// "Get Symmetry..." on `path` (a relative one taken against the launch directory): reads the
// header into bc ("File open failed", "File read failed"
// and nothing changed on failure), takes the file as the symmetry (option 3) and offers to make
// the axes Cartesian. 1 when the file was taken.
int getcartsym(const std::string& path);

// The dialog's summary "Symbol: %s - %s  - matrices: %d" of what bc holds.
std::string cartsummary();
