// What the five ICSD readers share: positions and tags of a line, the items of a line, and
// the entry being read with its atoms, factors, operators, symbol and title on their way to
// the import back end.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/faulttally.h"
#include "import/imprecords.h"

namespace icsd {

// Items are read into fields of 20 characters: a longer item keeps its first 19.
inline constexpr std::size_t ITEMMAX = 19;

// Positions count from 1; a line shorter than a position is blank there.
std::string columns(const std::string& s, std::size_t first, std::size_t last = std::string::npos);
bool blankcols(const std::string& s, std::size_t first, std::size_t last);
// The line begins with `tag`: without regard to case, or exactly.
bool begins(std::string_view s, std::string_view tag);
bool beginsexact(std::string_view s, std::string_view tag);
// The card-image layouts: the line without its first character.
std::string shortened(const std::string& line);

// The collection code of an entry marker of layout `kind` (an icsd::Variant), from its items.
int markercode(const std::string& line, int kind);

// The blank-separated items of `s` (at most `most`), each cut to ITEMMAX characters.
std::vector<std::string> items(std::string_view s, std::size_t most = 64);
// The item as an integer: its leading digits (with a sign); 0 when there are none.
int itemint(const std::string& item);
// `text` cut at its first "(" and read as a number; false when no number begins it.
[[nodiscard]] bool number(std::string text, double& value);

// A kind of temperature factor by the start of a caption text.
struct KindPrefix {
  const char* prefix;
  int kind;
};
// The kind of the first row whose prefix begins `text` (exactly), else `otherwise`; `known`
// tells whether a row matched.
int kindof(std::span<const KindPrefix> table, std::string_view text, int otherwise, bool* known = nullptr);
// Isotropic factors by the first character of their value text ("B=0.45", "U=0.01").
int isokind(std::string_view value);

// One entry on its way to the back end, for one reader call.
class Entry {
 public:
  Entry(bool chosen, int entry);

  enum Step { SKIP, END, READ };
  // The entry choice for a line: `marker` tells whether the line is this layout's entry
  // marker and `code` gives its collection code (asked only for a marker).
  template <class Code>
  Step select(bool marker, Code code) {
    if (!chosen_) return READ;
    if (!found_) {
      if (marker && code() == entry_) found_ = true;
      return SKIP;
    }
    return marker ? END : READ;
  }
  bool found() const { return found_; }

  // The title from a mineral-name line (`mineral`) or a name line.
  void title(const std::string& text, bool mineral);
  // An atom: the label is `label` without blanks, cut to 7 characters. False when a
  // coordinate holds no number (said once per line; the atom is dropped).
  bool atom(const std::string& symbol, const std::string& label, int key, const std::string xyz[3],
            const double* uiso = nullptr);
  // The same with coordinates that were read as numbers.
  void atom(const std::string& symbol, const std::string& label, int key, const double xyz[3],
            const double* uiso = nullptr);
  // Thermal coefficients of an atom added before (isotropic kinds: the first alone).
  void factors(const std::string& label, int key, int kind, const double coef[6], int mode);
  // An isotropic factor written "B=0.45" (or split into "B=", "0.45"): nothing is handed over
  // when no number follows the prefix.
  void isofactor(const std::string& label, int key, const std::string& value);
  // An operator line's text: trailing blanks cut, then every blank removed.
  void symop(const std::string& text);
  // The space-group symbol; an upper-case "R" from its `last`-th character down to its third
  // means rhombohedral axes.
  void symbol(std::string text, std::size_t last);
  // A cell value k (0..5); false after "Error reading cell parameter".
  bool cellvalue(int k, const std::string& text);

  // Ends the reader: the back end takes the entry. False when it has no atom ("No atoms
  // found in import file") or memory ran out.
  [[nodiscard]] bool finish(bool complete);

  _lsymm ls{};

 private:
  bool chosen_;
  int entry_;
  bool found_;
  bool named_ = false, mineral_ = false;
  bool memory_ = true;
  int warned_ = 0;
  // Faults of bad lines, told once per kind at the end of the entry's reading.
  FaultScope faults_;
};

}  // namespace icsd
