// What the readers of quantum-chemistry output (Gaussian log, ADF) share: the lines of the
// file with blank ones passed over and one line that can be given back, the words of a line,
// the record of a molecule in a 1 Angstrom cubic cell in P1, and the end of the import.
#pragma once
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "import/imprecords.h"

namespace qcout {

// The reader protocol up to the scan: the import code, unless `noask` the options and the
// file, initimport with the one operator "X,Y,Z; ", room for 20 atoms. False after Cancel or
// when memory ran out.
[[nodiscard]] bool beginimport(int code, int noask);

// What a part of the scan leaves to the rest: go on, end the scan, or stop the import.
enum class Next { Go, EndScan, Stop };

// The lines of limpfile that hold more than white space.
class Lines {
 public:
  [[nodiscard]] bool next(std::string& line);
  // The next call of next returns `line` again.
  void giveback(std::string line);

 private:
  std::string back_;
  bool haveback_ = false;
};

std::vector<std::string_view> words(std::string_view line);
// `seq` stand one after the other among the words of `line`, with any white space between.
bool haswords(std::string_view line, std::initializer_list<std::string_view> seq);
// Every word of the line is a number: how many (0 when a word is none or there is none).
int numberwords(std::string_view line);
// Every word of the line is a whole number, and there is one at least.
bool integerwords(std::string_view line);
bool contains(std::string_view line, std::string_view marker);

// The text of a title line after its first `skip` characters, without blanks at either end.
void titlefrom(_lsymm& ls, const std::string& line, std::size_t skip);

// P, "P1", the cell 1 1 1 90 90 90: Cartesian Angstrom serve as fractional coordinates.
_lsymm molecule();

// One test of the scan: a line that contains `marker` (exact case) is handed to `act`.
struct Rule {
  const char* marker;
  std::function<Next(const std::string& line)> act;
};
// Reads the lines of limpfile, each handed to the first rule whose marker it contains (the
// others are passed over), until a rule ends the scan or stops the import, or the file
// ends. A file that ends before any coordinates were read stops the import, `fault` saying
// "End of file or read error".
Next scan(Lines& lines, std::initializer_list<Rule> rules, const bool& coordsread, std::string& fault);

// The modes of the file as its sections are read: the eigenvector rows of a group of up to
// three modes, and whether a section's modes are in the modes file.
class Modes {
 public:
  // Rows for n atoms; those of an earlier group stay.
  void begin(std::size_t n);
  // Values 0-2 the first mode of the group, 3-5 the second, 6-8 the third.
  double* row(std::size_t i) { return rows_[i].data(); }
  // Writes the group's first k modes as long as the file has room, creating the file with
  // the first of a section (a new file replaces the modes of an earlier section). False when
  // it could not be created or writing failed.
  [[nodiscard]] bool write(const std::string species[3], const double freq[3], int k, double threshold);
  // The file has room for no further mode.
  bool full() const;
  // The section is over: its file, if one was begun, is finished.
  void end();
  // After the scan: "Frequencies/vectors not found" when no section's modes were written
  // (a write error has been reported already).
  void warnifnone() const;
  bool read() const { return read_; }

 private:
  std::vector<std::array<double, 9>> rows_;
  std::size_t natom_ = 0;
  bool read_ = false, failed_ = false;
};

struct Atom {
  double xyz[3];
  int type;           // 0: the back end finds the element by the label
  std::string label;  // also the type symbol
};

// Adds the atoms, each with its vector in the first mode written when `withmodes`, and
// finishes the import. False when there is none ("No atoms found in import file") or memory
// ran out: the structure before the import comes back then.
[[nodiscard]] bool finishmolecule(const std::vector<Atom>& atoms, bool withmodes, const _lsymm& ls);

// The import stops without atoms: a modes file begun is finished with its modes and closed,
// the file closed, and the file refused in one message naming it: the fault that stopped the
// reader (caption "Error"), or "No atoms found in import file" when there was none. Always
// false.
[[nodiscard]] bool stopimport(const std::string& fault = "");

}  // namespace qcout
