// What the space-group dialog computes: its fields taken from and written back to the
// structure record, the settings list of HALL.DAT with the line to preselect, the columns of a
// list line, the summaries of the Shubnikov marks, and OK, which builds the group.
#pragma once
#include <string>
#include <vector>

// The values of the dialog's controls.
struct SymnoteFields {
  std::string hm, hall, number;  // the three symbol texts
  int symkind = 0;               // 0 Hermann-Mauguin, 1 Hall, 2 number
  int volume = 0;                // radio entry: 0 "Vol I (mono - c assumed)", 1 "Vol A ..."
  bool shubnikov = false;
  int display = 0;      // 0 labels, 1 vectors with reversal only, 2 vectors with full symmetry
  int application = 0;  // 0 spin (magnetic), 1 vector (dipole)
  bool checks[6] = {};  // lattice inversions a, b, c and the three translation-vector boxes
  int axes = 0;         // 0 Bravais, 1 primitive
};

// Room of the record's symbol fields, without their terminators.
inline constexpr int SGHMLEN = 39;
inline constexpr int SGHALLLEN = 39;
inline constexpr int SGNUMBERLEN = 31;

// Opening: listsel 0, the axes back to Bravais for a primitive lattice, the fields from bc.
SymnoteFields symnoteopen();

// The lines of HALL.DAT and the line to select.
struct HallList {
  std::vector<std::string> lines;  // every non-empty line, unchanged
  int selected = 0;
};
// Reads `path`: every non-empty line in file order, and as `selected` the first line whose text
// from column 4 (blanks skipped) begins with `number` (none when it is empty), else line 0.
// False when the file cannot be opened.
[[nodiscard]] bool readhalldat(const std::string& path, const std::string& number, HallList& list);
// HALL.DAT in the program directory.
std::string halldatpath();

// The number (columns 4-11), Hermann-Mauguin (15-27) and Hall (29-46) texts of a line, trimmed.
struct HallLine {
  std::string number, hm, hall;
};
HallLine halllinefields(const std::string& line);

// The three summaries of the Shubnikov operators from bc.sgflags: lattice centring and
// inversion, rotations, reflections.
std::string latticesummary();
std::string rotationsummary();
std::string reflectionsummary();

// The label of translation-vector box `row` (0..2): the lattice's primitive translation,
// "%6.3f %6.3f %6.3f"; "Check" for a lattice without a table.
std::string translationlabel(int row);

// OK: stores the fields, parses the Shubnikov marks and builds the group with dosginfo.
// 1 when the group was built, 0 when it was not (the reason was shown).
int getsym(SymnoteFields& fields);

// "Reset list": stores the symbol of the current kind and runs dosginfo on it at once; the
// fields then show the three symbols it left.
void symnotereset(SymnoteFields& fields);
