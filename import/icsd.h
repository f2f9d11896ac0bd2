// ICSD text files: the one import filter behind the four ICSD entries of the import list. It
// finds the layout from the entry markers in the file, lets the user choose an entry, and
// hands the file to the reader of that layout (RETRIEVE, web, Original, CAN/SND, FINDIT).
#pragma once
#include <string>

// The filter of import codes 6, 7, 8 and 19; the code only picks the file chooser's title and
// extension. True when the chosen entry was read into the structure.
[[nodiscard]] bool allicsd(int noask, int code);

// The readers of one layout. The file is open in limpfile at its start; `chosen` says that
// the file holds several entries and `entry` is the collection code of the one to read.
// True when the entry was read; false when it had no atoms (or memory ran out).
[[nodiscard]] bool icsd_ret(int noask, bool chosen, int entry);
[[nodiscard]] bool icsd_www(int noask, bool chosen, int entry);
[[nodiscard]] bool icsd_ori(int noask, bool chosen, int entry);
[[nodiscard]] bool icsd_can(int noask, bool chosen, int entry);
[[nodiscard]] bool icsd_fnd(int noask, bool chosen, int entry);

namespace icsd {

// The layout an entry marker names.
enum Variant : int { NOVARIANT = 0, RETRIEVE = 1, ORIGINAL = 2, CANSND = 3, WEB = 4, FINDIT = 5 };

// The layout of the entry marker `line` (as read), with its collection code; NOVARIANT for
// any other line.
int markerkind(const std::string& line, int& code);

// A fractional coordinate item: cut at its "(", then one of the fractions of the files or a
// number. False when it holds neither.
[[nodiscard]] bool fraction(std::string item, double& value);

}  // namespace icsd
