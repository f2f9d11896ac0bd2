// Writing and reading the settings lines: one formatter and one reader for both stores.
#include "settings/settinglines.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/alerts.h"
#include "core/cnumeric.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/viewdata.h"

// ---- building the rows

Items& Items::add(LineItem::Kind kind, void* field) {
  // oncheck_ and single_ are builder state copied into the row at this moment, so changing them
  // affects the rows added afterwards and leaves earlier ones alone. single applies to Real rows
  // only, whatever the state says.
  LineItem it;
  it.kind = kind;
  it.field = field;
  it.oncheck = oncheck_;
  it.single = single_ && kind == LineItem::Real;
  items_.push_back(it);
  return *this;
}

// The size decides how the field is accessed later: 0 means the field is a std::string, anything
// else is the capacity in bytes of a char array, terminator included. A wrong size makes textof
// and puttext cast to the wrong type.
Items& Items::text(LineItem::Kind kind, void* field, std::size_t size) {
  add(kind, field);
  items_.back().size = size;
  return *this;
}

// Adds three rows that share one field and differ in comp, so one packed colour takes three
// conversions in the format.
Items& Items::rgb(unsigned& colour) {
  for (int k = 0; k < 3; ++k) {
    add(LineItem::Comp, &colour);
    items_.back().comp = k;
  }
  return *this;
}

// With a null field the constant is what gets written. On reading, the number is still converted,
// which keeps the position in the line, and takevalue then drops it.
Items& Items::constant(double value, LineItem::Kind kind) {
  add(kind, nullptr);
  items_.back().constant = value;
  items_.back().fixed = true;
  return *this;
}

// Differs from constant() in keeping the field: writing puts out the given value instead of f,
// while reading still stores into f.
Items& Items::fixed(double& f, double value) {
  add(LineItem::Real, &f);
  items_.back().constant = value;
  items_.back().fixed = true;
  return *this;
}

// This and the modifiers after it change the last row added, so they must follow the call that
// adds it; on an empty list back() is undefined.
Items& Items::flag01() {
  items_.back().flag01 = true;
  return *this;
}

Items& Items::noread() {
  items_.back().noread = true;
  return *this;
}

Items& Items::star() {
  items_.back().star = true;
  return *this;
}

Items& Items::pad4() {
  items_.back().pad4 = true;
  return *this;
}

Items& Items::trimlead() {
  items_.back().trimlead = true;
  return *this;
}

// The limits are applied by held(), which takevalue uses for Int rows. With what set, a value
// above hi is also reported.
Items& Items::range(int lo, int hi, const char* what) {
  LineItem& it = items_.back();
  it.ranged = true;
  it.lo = lo;
  it.hi = hi;
  it.what = what;
  return *this;
}

namespace {

// ---- formats

// One printf conversion of a line format.
struct Conversion {
  std::string fmt;  // "%6ld", "%08lX", "%-s"
  char conv = 0;
  bool islong = false;
};

// Calls `literal(char)` for the plain text of `format` and `conversion(Conversion)` for each
// conversion, in order.
template <class L, class C>
void walkformat(const char* format, L literal, C conversion) {
  // A null format makes no calls at all. For " %6ld" the literal callback gets the blank, then the
  // conversion callback gets fmt "%6ld", conv 'd' and islong true.
  for (const char* p = format; p && *p; ++p) {
    if (*p != '%') {
      literal(*p);
      continue;
    }
    if (p[1] == '%') {
      literal('%');
      ++p;
      continue;
    }
    Conversion c;
    const char* q = p + 1;
    while (*q && std::strchr("-+ #0123456789.", *q)) ++q;
    // The length letters stay in fmt, and an l is also noted because the argument passed to
    // snprintf must have the matching type.
    while (*q == 'l' || *q == 'h') {
      if (*q == 'l') c.islong = true;
      ++q;
    }
    // A conversion cut off by the end of the format is dropped, so conv is never zero in a
    // callback. formatone relies on that, since strchr would find a zero character in any string.
    if (!*q) break;
    c.conv = *q;
    c.fmt.assign(p, q + 1);
    conversion(c);
    p = q;
  }
}

// This count is the number of values a reader asks for, so the format governs reading as well as
// writing: " %f %f \n" gives 2.
int conversions(const char* format) {
  int n = 0;
  walkformat(format, [](char) {}, [&](const Conversion&) { ++n; });
  return n;
}

std::string withoutlineend(const char* format) {
  std::string s = format ? format : "";
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// T must be the type the conversion in fmt expects, as the value goes through variable arguments
// unconverted.
template <class T>
std::string cformat(const std::string& fmt, T value) {
  char buf[128];
  int n = std::snprintf(buf, sizeof buf, fmt.c_str(), value);
  if (n < 0) return "";
  // snprintf returns the full length without the terminator, so a result of 127 fits the buffer
  // and one of 128 needs the second pass with 129 bytes.
  if (static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), fmt.c_str(), value);
  big.resize(static_cast<std::size_t>(n));
  return big;
}

// ---- values of the fields

std::string textof(const LineItem& it) {
  if (!it.field) return "";
  if (it.size == 0) return *static_cast<const std::string*>(it.field);
  const char* p = static_cast<const char*>(it.field);
  return std::string(p, strnlen(p, it.size));
}

// A fixed row yields its constant even when it has a field. Text kinds give 0, and flag01 reduces
// any nonzero result to 1, so 7 is written as 1.
long long intof(const LineItem& it) {
  long long v = 0;
  if (it.fixed || !it.field) {
    v = static_cast<long long>(it.constant);
  } else {
    switch (it.kind) {
      case LineItem::Int: v = *static_cast<const int*>(it.field); break;
      case LineItem::UInt:
      case LineItem::Hex: v = *static_cast<const unsigned*>(it.field); break;
      case LineItem::Byte: v = *static_cast<const unsigned char*>(it.field); break;
      case LineItem::Real: v = static_cast<long long>(*static_cast<const double*>(it.field)); break;
      case LineItem::Comp: v = xrgb(*static_cast<const unsigned*>(it.field), it.comp); break;
      default: break;
    }
  }
  return it.flag01 ? (v != 0) : v;
}

double realof(const LineItem& it) {
  double v;
  if (it.fixed || !it.field)
    v = it.constant;
  else if (it.kind == LineItem::Real)
    v = *static_cast<const double*>(it.field);
  else
    v = static_cast<double>(intof(it));
  // Rounding through float gives the digits a single-precision variable would have: 0.1 becomes
  // about 0.100000001.
  return it.single ? static_cast<double>(static_cast<float>(v)) : v;
}

// A null item stands for a conversion with no row left and is formatted from a default LineItem.
// The conversion letter picks the getter, and the getter then adapts to the kind of the field.
std::string formatone(const Conversion& c, const LineItem* it) {
  static const LineItem none;
  if (!it) it = &none;
  if (c.conv == 's') {
    std::string text = textof(*it);
    // A line end inside a name would split the line in two.
    text = text.substr(0, text.find_first_of("\r\n"));
    if (it->star) {
      // The two extra bytes leave room for one added character and the terminator, even when the
      // text is empty. puttext handles the other direction by turning a lone "*" back into empty
      // text.
      std::vector<char> buf(text.size() + 2);
      starstr(buf.data(), buf.size(), text.c_str());
      text = buf.data();
    }
    return cformat(c.fmt, text.c_str());
  }
  if (std::strchr("di", c.conv)) {
    long long v = intof(*it);
    // The cast follows the format, not the field: "%ld" needs a long and "%d" an int, and the two
    // can differ in size.
    return c.islong ? cformat(c.fmt, static_cast<long>(v)) : cformat(c.fmt, static_cast<int>(v));
  }
  if (std::strchr("uoxX", c.conv)) {
    auto v = static_cast<unsigned long long>(intof(*it));
    return c.islong ? cformat(c.fmt, static_cast<unsigned long>(v))
                    : cformat(c.fmt, static_cast<unsigned>(v));
  }
  return cformat(c.fmt, realof(*it));
}

// ---- reading

// Items and names read one after the other from physical lines. Numbers and words skip the
// blanks and line ends before them; a name is the whole next physical line, after the rest
// of the line the last item came from.
class Cursor {
 public:
  // Only a reference is kept, so the vector must outlive the cursor; callers hold even a single
  // line in a named vector for this reason.
  explicit Cursor(const std::vector<std::string>& lines) : lines_(lines) {}

  // conv must hold one conversion followed by %n. The %n does not add to the returned count, hence
  // the test against 1, and it gives the characters consumed, by which col_ moves on. A failed
  // conversion leaves the text in place.
  template <class T>
  bool scan(const char* conv, T& value) {
    if (!skipblank()) return false;
    int used = 0;
    if (mysscanf(lines_[line_].c_str() + col_, conv, &value, &used) != 1) return false;
    col_ += static_cast<std::size_t>(used);
    fresh_ = false;
    return true;
  }

  bool word(std::string& w) { return scan("%s%n", w); }

  // Nothing but blanks is left on the line the last item came from.
  bool restblank() const {
    if (line_ >= lines_.size()) return true;
    const std::string& s = lines_[line_];
    for (std::size_t i = col_; i < s.size(); ++i)
      if (!std::isspace(static_cast<unsigned char>(s[i]))) return false;
    return true;
  }

  // With the lines "3 4 rest" and "Arial", reading 3 and 4 and then a name skips " rest" and
  // returns "Arial". Afterwards the cursor is at the start of the following line with fresh_ set,
  // so a second name takes that line and skips nothing. Returns false past the last line.
  bool name(std::string& text) {
    if (!fresh_) ++line_;
    col_ = 0;
    fresh_ = true;
    if (line_ >= lines_.size()) return false;
    text = lines_[line_++];
    return true;
  }

 private:
  bool skipblank() {
    for (;;) {
      if (line_ >= lines_.size()) return false;
      const std::string& s = lines_[line_];
      while (col_ < s.size() && std::isspace(static_cast<unsigned char>(s[col_]))) ++col_;
      if (col_ < s.size()) return true;
      ++line_;
      col_ = 0;
    }
  }

  const std::vector<std::string>& lines_;
  std::size_t line_ = 0, col_ = 0;
  bool fresh_ = true;  // nothing taken from the current line yet
};

// Holds one converted item until the check has decided. Real rows use d, Token and Name rows use
// s, and the other kinds use i.
struct Value {
  long long i = 0;
  double d = 0.0;
  std::string s;
};

bool convertone(Cursor& c, const LineItem& it, SettingsStore store, Value& v) {
  switch (it.kind) {
    case LineItem::Real: return c.scan("%lf%n", v.d);
    case LineItem::Hex: {
      unsigned long x = 0;
      if (!c.scan("%lX%n", x)) return false;
      v.i = static_cast<long long>(x);
      return true;
    }
    case LineItem::Token: return c.word(v.s);
    // A name takes a whole physical line and is read by the callers through isnameline, so a Name
    // row among other items ends the conversion here.
    case LineItem::Name: return false;
    default: {
      // With %li the text "0x1F" gives 31 and "010" gives 8; with %ld "010" gives 10. Byte rows
      // read from the text file therefore stay decimal.
      long x = 0;
      // Fill patterns in the group also take octal and hexadecimal values.
      const char* conv = it.kind == LineItem::Byte && store == SettingsStore::group ? "%li%n" : "%ld%n";
      if (!c.scan(conv, x)) return false;
      // A number the field cannot hold is no value for it, as a letter would not be.
      if (it.kind == LineItem::Int && !it.ranged &&
          (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()))
        return false;
      v.i = x;
      return true;
    }
  }
}

// The order matters: blanks are trimmed first, so " *" with trimlead also counts as the star for
// empty text, and padding comes after that, so the cleared text stays empty.
void puttext(const LineItem& it, std::string text) {
  // For text of blanks only, the search returns npos and erase removes everything.
  if (it.trimlead) text.erase(0, text.find_first_not_of(" \t"));
  if (it.star && text == "*") text.clear();
  // Longer text is cut to four characters and text of two or three is filled with blanks, so "ab"
  // becomes "ab" plus two blanks. Empty text and a single character stay as they are.
  if (it.pad4) {
    if (text.size() > 4) text.resize(4);
    if (text.size() == 2 || text.size() == 3) text.resize(4, ' ');
  }
  if (it.size == 0) {
    constexpr std::size_t maxname = 255;
    if (text.size() > maxname) text.resize(maxname);
    *static_cast<std::string*>(it.field) = text;
    return;
  }
  // size is at least 1 here because 0 was handled above, so the subtraction cannot wrap. One byte
  // is kept for the terminator.
  std::size_t n = std::min(text.size(), it.size - 1);
  char* dst = static_cast<char*>(it.field);
  std::memcpy(dst, text.data(), n);
  dst[n] = '\0';
}

// A count or component outside the range the program can use is held to it.
long long held(const LineItem& it, long long v) {
  // For limits 1 to 10, 12 becomes 10 and is reported if what is set, while 0 becomes 1 without a
  // report. The comparison is done in long long, before the value is narrowed.
  if (!it.ranged) return v;
  if (v > it.hi) {
    if (it.what) toomany(it.hi, it.what);
    return it.hi;
  }
  return v < it.lo ? it.lo : v;
}

void takevalue(const LineItem& it, const Value& v) {
  // The item has already been converted at this point, so dropping it does not shift the items
  // after it.
  if (!it.field || it.noread) return;
  switch (it.kind) {
    case LineItem::Int: *static_cast<int*>(it.field) = static_cast<int>(held(it, v.i)); break;
    case LineItem::UInt:
    case LineItem::Hex: *static_cast<unsigned*>(it.field) = static_cast<unsigned>(v.i); break;
    case LineItem::Byte: *static_cast<unsigned char*>(it.field) = static_cast<unsigned char>(v.i); break;
    case LineItem::Real: *static_cast<double*>(it.field) = v.d; break;
    case LineItem::Comp: {
      // Each component replaces just its own byte, so the three rows of a colour can be taken one
      // at a time, and a line that stops early leaves the remaining bytes unchanged.
      auto& colour = *static_cast<unsigned*>(it.field);
      const int packed = mac2win(static_cast<int>(v.i), 0, 0);
      const unsigned eight = static_cast<unsigned>(cref2rgb(static_cast<unsigned>(packed), 0));
      // The value is converted as component 0 whichever one it is; this shift alone puts it in
      // place. For comp 1 the shift is 8 and the mask clears bits 8 to 15.
      const int shift = 8 * it.comp;
      colour = (colour & ~(0xffu << shift)) | eight << shift;
      break;
    }
    case LineItem::Token:
    case LineItem::Name: puttext(it, v.s); break;
  }
}

// Tells whether the item needs a passed check before it is stored. With Take::peritem the row's
// own flag decides; otherwise the answer is the same for the whole line.
bool takenoncheck(const LineItem& it, Take take) {
  return take == Take::peritem ? it.oncheck : take == Take::oncheck;
}

// Lines 65 and 66 of DEFAULTS, for instance, are kept in the group only.
bool intextfile(const SettingLine& line) { return line.text || line.entries; }

bool isnameline(const std::vector<LineItem>& items) {
  return items.size() == 1 && items[0].kind == LineItem::Name;
}

// Converts the first `n` items from the cursor and takes them into their fields; returns the
// count converted and whether the check passed.
LineRead convertline(Cursor& c, const std::vector<LineItem>& items, int n, const Check& check,
                     SettingsStore store, Take take) {
  // A negative n counts as 0, and a format with more conversions than rows asks for no more than
  // the rows.
  const std::size_t wanted = std::min(static_cast<std::size_t>(std::max(n, 0)), items.size());
  std::vector<Value> values(wanted);
  std::size_t count = 0;
  while (count < wanted && convertone(c, items[count], store, values[count])) ++count;
  const bool passed = check.passes(static_cast<int>(count), static_cast<int>(wanted));
  for (std::size_t i = 0; i < count; ++i)
    if (passed || !takenoncheck(items[i], take)) takevalue(items[i], values[i]);
  return {store, static_cast<int>(count), passed};
}

std::string linekey(const SettingsSet& set, int number, int entry) {
  char key[64];
  if (entry > 0)
    std::snprintf(key, sizeof key, "%s/line%02d_%d", set.group, number, entry);
  else
    std::snprintf(key, sizeof key, "%s/line%02d", set.group, number);
  return key;
}

// Calls `visit(format, items, entry)` for the line, or for each entry of a family (entry
// from 1; 0 for a plain line).
template <class V>
void eachentry(const SettingLine& line, V visit) {
  if (line.entries) {
    // The count is asked for once, when the line is reached, so it can depend on fields that
    // earlier lines have just filled.
    const int n = line.entries();
    for (int k = 1; k <= n; ++k) {
      // The entry is local, so the format and items passed to visit are valid during that call
      // only. A false result from visit ends the family.
      LineEntry e = line.entry(k);
      if (!visit(e.format.c_str(), e.items.list(), k)) return;
    }
  } else {
    visit(line.text, line.items.list(), 0);
  }
}

// The caller owns scratch because the returned reference may point into it. Reading does not come
// through here and uses line.items, so the two lists must agree on the order of the values.
const std::vector<LineItem>& writeitems(const SettingLine& line, Items& scratch) {
  if (!line.writeitems) return line.items.list();
  scratch = line.writeitems();
  return scratch.list();
}

// The format of a value of the line in `store`, from its text-file format (the line's, or the
// entry's of a family): the group takes it without the line end unless the line has its own.
std::string storeformat(SettingsStore store, const SettingLine& line, const char* format, int entry) {
  // A line's own group format applies to plain lines only. Family entries use their text format
  // without the line end, so "%-s\n" becomes "%-s".
  if (store == SettingsStore::text) return format ? format : "";
  if (entry == 0 && line.group) return line.group;
  return withoutlineend(format);
}

// Formats the values of the set in the order `store` holds them and hands each one to
// `emit(line, entry, text)`, with the write steps of its line before and after. Stops with
// false when `emit` returns false.
template <class E>
bool eachformatted(const SettingsSet& set, SettingsStore store, E emit) {
  for (const SettingLine& line : set.lines) {
    if (store == SettingsStore::text && !intextfile(line)) continue;
    // Runs before writeitems and the formatting, so field changes made in this step show up in the
    // output.
    if (line.beforewrite) line.beforewrite();
    bool ok = true;
    if (line.entries) {
      eachentry(line, [&](const char* format, const std::vector<LineItem>& items, int k) {
        ok = emit(line, k, formatitems(storeformat(store, line, format, k).c_str(), items));
        return ok;
      });
    } else {
      Items scratch;
      const std::string format = storeformat(store, line, line.text, 0);
      ok = emit(line, 0, formatitems(format.c_str(), writeitems(line, scratch)));
    }
    // When emit fails, afterwrite of the current line is skipped along with the remaining lines.
    if (!ok) return false;
    if (line.afterwrite) line.afterwrite();
  }
  return true;
}

}  // namespace

std::string formatitems(const char* format, const std::vector<LineItem>& items) {
  std::string out;
  // Conversions take the items by position. Surplus items are ignored, and surplus conversions get
  // a null item.
  std::size_t next = 0;
  walkformat(
      format, [&](char ch) { out.push_back(ch); },
      [&](const Conversion& c) {
        out += formatone(c, next < items.size() ? &items[next] : nullptr);
        ++next;
      });
  return out;
}

std::string settextfile(const SettingsSet& set) {
  CNumeric cnumeric;
  std::string out;
  eachformatted(set, SettingsStore::text, [&](const SettingLine&, int, const std::string& text) {
    // No separator is added: the line ends come from the formats themselves.
    out += text;
    return true;
  });
  return out;
}

// Returns 0 when no failure was recorded, otherwise the number of the first counted line that
// failed, or of the line that stopped the reading if none was counted before it. Values stored up
// to then stay in their fields.
int readsettext(const SettingsSet& set, const std::vector<std::string>& lines) {
  Cursor c(lines);
  int failed = 0;
  for (const SettingLine& line : set.lines) {
    if (!intextfile(line)) continue;
    const Check& check = line.textcheck ? line.tcheck : line.check;
    bool ok = true;
    eachentry(line, [&](const char* format, const std::vector<LineItem>& items, int) {
      LineRead r{SettingsStore::text, 0, false};
      if (isnameline(items)) {
        Value v;
        r.passed = c.name(v.s);
        r.count = r.passed;
        if (r.passed) takevalue(items[0], v);
      } else if (line.ownline || set.linebyline) {
        // The line gets a cursor of its own, so one with too few values fails instead of taking
        // numbers from the next line. At the end of the input the vector stays empty and the check
        // decides on a count of 0.
        std::string text;
        std::vector<std::string> one;
        if (c.name(text)) one.push_back(text);
        Cursor own(one);
        r = convertline(own, items, conversions(format), check, SettingsStore::text, set.texttake);
        // Surplus text also fails a counted line. convertline has already stored the values by
        // now, so this changes the verdict that after() and the failure count see.
        if (line.counted && r.passed && !own.restblank()) r.passed = false;
      } else {
        r = convertline(c, items, conversions(format), check, SettingsStore::text, set.texttake);
      }
      // Called for failed lines too, and once for each entry of a family, before it is decided
      // whether reading goes on.
      if (line.after) line.after(r);
      if (!r.passed && line.counted) {
        // Its physical lines are taken whatever they hold, so the next line is still in place.
        if (!failed) failed = line.number;
        return true;
      }
      // A failure passed over by keepgoing is not recorded in failed, so the result can still be
      // 0.
      ok = r.passed || line.keepgoing;
      return ok;
    });
    if (!ok) return failed ? failed : line.number;
  }
  return failed;
}

bool writesetgroup(const SettingsSet& set, ConfigStore& config) {
  CNumeric cnumeric;
  // The marker is written first and is what readsetgroup looks for; its presence counts, not its
  // value. If a later write fails, the marker and the keys before it are already written.
  if (!config.write(std::string(set.group) + "/" + set.begin, "present")) return false;
  return eachformatted(set, SettingsStore::group,
                       [&](const SettingLine& line, int k, const std::string& text) {
                         return config.write(linekey(set, line.number, k), text);
                       });
}

GroupRead readsetgroup(const SettingsSet& set, ConfigStore& config) {
  GroupRead result;
  std::string value;
  // Without the marker the function returns at once and no field is touched.
  if (!config.read(std::string(set.group) + "/" + set.begin, value)) return result;
  result.present = true;
  for (const SettingLine& line : set.lines) {
    eachentry(line, [&](const char* format, const std::vector<LineItem>& items, int k) {
      // A name that is not to be read is skipped before the lookup, so its absence does not count
      // as missing.
      if (isnameline(items) && items[0].noread) return true;
      if (!config.read(linekey(set, line.number, k), value)) {
        // The fields of a missing key keep their current values and after() is not called, but the
        // other lines are still read.
        ++result.missing;
        return true;
      }
      LineRead r{SettingsStore::group, 1, true};
      if (isnameline(items)) {
        Value v;
        v.s = value;
        takevalue(items[0], v);
      } else {
        const std::string groupformat = storeformat(SettingsStore::group, line, format, k);
        // Each key holds one line, so its cursor cannot run on into the values of another.
        const std::vector<std::string> one = {value};
        Cursor c(one);
        r = convertline(c, items, conversions(groupformat.c_str()), line.check, SettingsStore::group,
                        set.grouptake);
      }
      if (line.after) line.after(r);
      // Counts entries, not lines: a family with two bad entries adds 2. Optional lines can fail
      // without being counted.
      if (!r.passed && !line.optional) ++result.failed;
      return true;
    });
  }
  return result;
}

// ---- rows shared by both sets

void addletterlines(std::vector<SettingLine>& lines, int first, _letter& let, bool readface) {
  // Uses the four numbers from first to first + 3. The rows point into let, which must outlive the
  // lines.
  lines.push_back({.number = first,
                   .text = " %d %d %d %d %d %d %d %d %d \n",
                   .check = exactly(9),
                   .items = Items()
                                .n(let.show)
                                .n(let.size)
                                .n(let.opaque)
                                .n(let.sequence)
                                .n(let.savedint)
                                .checked()
                                .n(let.weight)
                                .n(let.italic)
                                .n(let.underline)
                                .n(let.strikeout)});
  lines.push_back({.number = first + 1,
                   .text = " %f %f \n",
                   .check = exactly(2),
                   .items = Items().checked().n(let.xoff).n(let.yoff)});
  // Each rgb() adds three rows, which makes the six values that the format and the check expect.
  lines.push_back({.number = first + 2,
                   .text = " %6ld %6ld %6ld %6ld %6ld %6ld \n",
                   .check = exactly(6),
                   .items = Items().checked().rgb(let.color).rgb(let.bgcolor)});
  Items face;
  face.name(let.face);
  // The face is still written in this case; reading takes its line from the text file without
  // storing it and skips its key in the group.
  if (!readface) face.noread();
  // A single Name row makes this a name line, so a face containing blanks is read whole.
  lines.push_back({.number = first + 3, .text = "%-s\n", .items = face});
}
