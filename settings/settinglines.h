// The settings lines of the SCRPTR and DEFAULTS sets as tables: each numbered line is one
// row with its printf format, its fields in order, its check and its follow-up steps. The
// text files and the configuration groups are both written and read by walking these rows,
// so that the two stores cannot drift apart.
//
// Line NN of a set is the NN-th logical line of its text file and the group key
// "<group>/lineNN"; families (fill patterns, palette entries, keywords, hydrogen-bond types)
// take one physical line and one key "<group>/lineNN_k" per entry, k from 1.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "settings/configstore.h"

enum class SettingsStore { text, group };

// One value of a line: where it comes from when written and where it goes when read.
struct LineItem {
  enum Kind : unsigned char {
    Int,    // int field
    UInt,   // unsigned field
    Byte,   // unsigned char field
    Real,   // double field
    Hex,    // packed colour written "%08lX", read as hexadecimal
    Comp,   // one colour component of a packed colour, as a signed 16-bit value
    Token,  // one word
    Name,   // the whole line
  };
  Kind kind = Int;
  void* field = nullptr;  // null: written from `constant`, read into nothing
  std::size_t size = 0;   // bytes of a char-array text; 0 for a std::string
  int comp = 0;           // 0 red, 1 green, 2 blue
  double constant = 0.0;
  bool fixed = false;     // written as `constant` whatever the field holds
  bool single = false;    // reduced to single precision before it is formatted
  bool oncheck = false;   // taken only when the line passes its check
  bool noread = false;    // converted on reading but not stored
  bool flag01 = false;    // written as 1 when non-zero
  bool star = false;      // an empty text is written "*", and "*" reads back empty
  bool pad4 = false;      // a keyword: completed with blanks to 4 characters
  bool trimlead = false;  // leading blanks dropped on reading
  // A value read outside lo..hi is held to the range; one above it is reported as the limit of
  // `what` (a count sizes a table or a loop). No range when `what` is null and hi < lo.
  bool ranged = false;
  int lo = 0, hi = 0;
  const char* what = nullptr;
};

// Builds the items of a row in order. `checked()` / `direct()` choose how the following
// items are taken, `single()` / `full()` the precision of the following reals.
class Items {
 public:
  Items& n(int& f) { return add(LineItem::Int, &f); }
  Items& n(unsigned& f) { return add(LineItem::UInt, &f); }
  Items& n(unsigned char& f) { return add(LineItem::Byte, &f); }
  Items& n(double& f) { return add(LineItem::Real, &f); }
  template <std::size_t N>
  Items& n(int (&f)[N]) {
    for (int& x : f) n(x);
    return *this;
  }
  template <std::size_t N>
  Items& n(double (&f)[N]) {
    for (double& x : f) n(x);
    return *this;
  }
  Items& hex(unsigned& colour) { return add(LineItem::Hex, &colour); }
  // The red, green and blue components of a packed colour.
  Items& rgb(unsigned& colour);
  Items& rgb(int& colour) { return rgb(reinterpret_cast<unsigned&>(colour)); }
  // A placeholder: written as `value`, read into nothing.
  Items& constant(double value, LineItem::Kind kind = LineItem::Real);
  // Written as `value`, read into `f`.
  Items& fixed(double& f, double value);
  template <std::size_t N>
  Items& token(char (&f)[N]) {
    return text(LineItem::Token, f, N);
  }
  template <std::size_t N>
  Items& name(char (&f)[N]) {
    return text(LineItem::Name, f, N);
  }
  Items& name(std::string& f) { return text(LineItem::Name, &f, 0); }

  // Modifiers of the last item added.
  Items& flag01();
  Items& noread();
  Items& star();
  Items& pad4();
  Items& trimlead();
  // Held to lo..hi on reading; above hi the limit message names `what` (null: held silently).
  Items& range(int lo, int hi, const char* what = nullptr);

  Items& checked() {
    oncheck_ = true;
    return *this;
  }
  Items& direct() {
    oncheck_ = false;
    return *this;
  }
  Items& single() {
    single_ = true;
    return *this;
  }
  Items& full() {
    single_ = false;
    return *this;
  }

  const std::vector<LineItem>& list() const { return items_; }

 private:
  Items& add(LineItem::Kind kind, void* field);
  Items& text(LineItem::Kind kind, void* field, std::size_t size);
  std::vector<LineItem> items_;
  bool oncheck_ = false;
  bool single_ = false;
};

// How many items must convert: at least n, exactly n, or every item of the line.
struct Check {
  bool exact = false;
  bool all = false;
  int n = 0;
  bool passes(int count, int items) const {
    if (all) return count >= items;
    return exact ? count == n : count >= n;
  }
};
inline Check atleast(int n) { return {false, false, n}; }
inline Check exactly(int n) { return {true, false, n}; }
inline Check everyitem() { return {false, true, 0}; }

// What a follow-up step learns of the line just read.
struct LineRead {
  SettingsStore store;
  int count;    // items converted
  bool passed;  // the line passed its check
};

// One entry of a family: its format (text file; the group value is the same without "\n")
// and its items.
struct LineEntry {
  std::string format;
  Items items = {};
};

struct SettingLine {
  int number = 0;
  const char* text = nullptr;   // format of the text file; nullptr: the line is only in the group
  const char* group = nullptr;  // format of the group value, when not the text one without "\n"
  Check check = {};
  Items items = {};
  bool textcheck = false;       // the text file has its own check, `tcheck`
  Check tcheck = {};
  bool ownline = false;         // the text reader converts it from one physical line
  // The items are as many as a count read before says: each entry's physical line must hold
  // exactly its items. A mismatch is reported and the reading goes on with the next line.
  bool counted = false;
  bool keepgoing = false;       // a failed check does not end the reading of the text file
  bool optional = false;        // a failed check is no error at all (not counted in the group)
  void (*after)(const LineRead&) = nullptr;  // follow-up after reading
  void (*beforewrite)() = nullptr;
  void (*afterwrite)() = nullptr;
  Items (*writeitems)() = nullptr;  // items the writers take instead of `items`
  // A family: the number of entries, and entry k (from 1).
  int (*entries)() = nullptr;
  LineEntry (*entry)(int k) = nullptr;
};

// How the fields of a line are taken on reading: as each item says, every field at once as
// it converts, or every field only when the check passes.
enum class Take { peritem, direct, oncheck };

struct SettingsSet {
  const char* file;   // "SCRPTR"
  const char* group;  // "scrptr"
  const char* begin;  // presence key in the group, "beginningscrptr"
  Take texttake;
  Take grouptake;
  std::vector<SettingLine> lines;
  bool linebyline = false;  // the text reader takes every line from its own physical line
};

const SettingsSet& scrptrset();
const SettingsSet& defaultsset();

// The SHELX keyword table held to the keywords it really has: blank entries among the first
// `ct_bc.ntags` are dropped, the others move up, and the count is theirs.
void holdkeywords();

// The four lines of a lettering record, from line `first`: the nine integers, the two
// offsets, the letter and background colours as components, the face name (not read back
// when `readface` is false).
struct _letter;
void addletterlines(std::vector<SettingLine>& lines, int first, _letter& let, bool readface);

// ---- walking a set

// One line of values formatted by `format`, one conversion per item.
std::string formatitems(const char* format, const std::vector<LineItem>& items);

// The whole text file of the set from the values in memory.
std::string settextfile(const SettingsSet& set);

// Reads the text file given as its physical lines. Returns 0 when every line passed, else
// the number of the first line whose check failed (the reading stopped there unless the
// line is a counted one).
[[nodiscard]] int readsettext(const SettingsSet& set, const std::vector<std::string>& lines);

// Writes the presence key and every line into the group; false at the first write that
// fails (the keys written before stay).
[[nodiscard]] bool writesetgroup(const SettingsSet& set, ConfigStore& config);

struct GroupRead {
  bool present = false;  // the presence key exists
  int missing = 0;       // line keys not found
  int failed = 0;        // lines that failed their check
};
// Reads the group; nothing changes when the presence key is missing.
GroupRead readsetgroup(const SettingsSet& set, ConfigStore& config);
