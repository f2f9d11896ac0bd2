// Free-form input reader.
#include "import/freeform.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "core/busycursor.h"
#include "core/faulttally.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "symmetry/symoplist.h"

namespace {

// Column codes of the FIELDS line, by the first three letters of their word.
enum Column : int { DUM, LAB, COO, TYP, RAD, RMC, FLC, RMP, FLP, PEN };
// Same order as enum Column: getfield() stores the index of the word found here as the column
// code, so "RAD" at index 4 gives RAD. A new column has to go into both at the same place.
const char* const columnwords[] = {"DUM", "LAB", "COO", "TYP", "RAD", "RMC", "FLC", "RMP", "FLP", "PEN"};

// Kinds of the line that follows every atom line.
enum Extra : int { NOEXTRA, TFB, TFU, VEC };

// Counts the words read after FIELDS, TFB, TFU and VEC among them; words past the 30th are
// ignored.
constexpr int MAXFIELDS = 30;
constexpr int LABELMAX = 7;  // the input atom keeps seven characters

// Indexes of the default flags and of _impat::givenflags.
enum Attr : int { FLABEL, FCOORD, FTYPE, FRADIUS, FRIM, FFILL, FRIMPAT, FFILLPAT, FPEN, NATTR };

// `set` is indexed by Attr and keeps a default of 0 apart from one not given. The FLABEL and
// FCOORD places stay false, as no DEFAULT key sets them.
struct Defaults {
  bool set[NATTR] = {};
  int type = 0;
  double radius = 0;
  int rim[3] = {}, fill[3] = {};
  int rimpat = 0, fillpat = 0, pen = 0;
};

// A run of separators counts as one, so "C1,,0.5" holds two fields: an empty place between commas
// does not hold a column.
bool isseparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// One line of the file, upper-cased, with a cursor over its fields.
class Line {
 public:
  std::string text;
  // Counted in reada(), blank lines included, so that it agrees with the file. FaultScope is given
  // its address, so the Line must outlive that scope.
  int number = 0;  // of the line in the file

  void reset() { pos_ = 0; }
  // The next field, or false at the end of the line.
  bool next(std::string& field) {
    while (pos_ < text.size() && isseparator(text[pos_])) ++pos_;
    // `field` keeps its old content on failure.
    if (pos_ >= text.size()) return false;
    const std::size_t start = pos_;
    while (pos_ < text.size() && !isseparator(text[pos_])) ++pos_;
    field = text.substr(start, pos_ - start);
    return true;
  }
  // What follows the first field, from the separator after it.
  std::string afterfirst() const {
    // Works from the start of the text and leaves the cursor alone, so it gives the same result
    // whether or not fields were taken before.
    std::size_t p = 0;
    while (p < text.size() && isseparator(text[p])) ++p;
    while (p < text.size() && !isseparator(text[p])) ++p;
    return text.substr(p);
  }

 private:
  std::size_t pos_ = 0;
};

// The next line that is not blanks alone; false at the end of the file.
bool reada(Line& line) {
  std::string s;
  while (readline(limpfile, s)) {
    ++line.number;
    if (s.find_first_not_of(' ') == std::string::npos) continue;
    // Lets keywords match in either case; titles, symbols and labels come out in capitals too. The
    // cast is needed because toupper is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    line.text = std::move(s);
    // The old cursor position belongs to the previous text.
    line.reset();
    return true;
  }
  return false;
}

// A number of a field: its first 63 characters up to a '(' (so 0.1234(5) is 0.1234), read as
// atof and atoi read, a field that is no number giving 0.
std::string numberpart(const std::string& field) {
  std::string s = field.substr(0, 63);
  const std::size_t paren = s.find('(');
  if (paren != std::string::npos) s.erase(paren);
  return s;
}
double realfield(const std::string& field) {
  double v = 0.0;
  (void)scandouble(numberpart(field).c_str(), v);
  return v;
}
int intfield(const std::string& field) {
  const std::string s = numberpart(field);
  const char* p = s.c_str();
  const char* end = p + s.size();
  // from_chars takes a minus sign but no plus, so a leading '+' is stepped over. It stops at the
  // first character that does not fit, so "12.7" gives 12; a number too large for an int gives 0.
  if (p < end && *p == '+') ++p;
  int v = 0;
  if (std::from_chars(p, end, v).ec != std::errc()) return 0;
  return v;
}

// `n` must be the length of `word`. A longer field matches too, so TITLE is taken as TITL.
bool startswith(const std::string& field, const char* word, std::size_t n) {
  return field.size() >= n && field.compare(0, n, word, n) == 0;
}

int askokcancel(const std::string& text) { return msgbox(text, "", MB_OK | MB_CANCEL); }

// The questions about missing fields, asked once the file is read: one per kind of fault, with
// the entry it was first met in and how often. Cancel keeps the atoms read before that entry,
// as if the reading had stopped there.
class Missing {
 public:
  // Grows `before_` in step with the kinds of the tally: a new kind shows as a larger count. The
  // caller adds its fault before the atom goes through addat, so the atom at fault is not in the
  // number noted.
  void add(const std::string& question, int entry) {
    const std::size_t known = tally_.kinds().size();
    tally_.add(question, entry, "");
    if (tally_.kinds().size() > known) before_.push_back(bc.natom);
  }
  void ask() {
    for (std::size_t i = 0; i < tally_.kinds().size(); ++i) {
      if (askokcancel(FaultTally::told(tally_.kinds()[i])) == MB_CANCEL) {
        // With kinds first met after 4 and after 9 atoms, OK to the first question and Cancel to
        // the second leaves 9 atoms. The minimum keeps the count from ever being raised, and the
        // questions after a Cancel are not put.
        bc.natom = std::min(bc.natom, before_[i]);
        break;
      }
    }
    tally_.clear();
  }

 private:
  FaultTally tally_;
  std::vector<int> before_;  // atoms added when each kind was first met
};

// Made for one reading: the factor, the entry count and the extra-line kind get their start values
// from construction, not from readall(). Layout, extra kind and defaults carry over from entry to
// entry until another FIELDS or DEFAULT line changes them.
class Parser {
 public:
  explicit Parser(_lsymm& sym) : sym_(sym) {}
  bool run();

 private:
  bool readall();
  bool header();  // false: the file ended in it
  bool keyword(const std::string& first);
  bool getfield();
  bool getdef(bool& stop);
  enum class Atom { Next, Stop, NoMemory };
  Atom atomentry();
  void layoutlabcoo() { layout_ = {LAB, COO}; }

  _lsymm& sym_;
  Line line_;
  std::vector<int> layout_;
  int extra_ = NOEXTRA;
  int entry_ = 0;
  double factor_ = 1.0;
  Defaults def_;
  Missing missing_;
};

bool Parser::run() {
  bool read;
  {
    // The block ends this scope before missing_.ask() puts its questions.
    FaultScope faults(&line_.number);
    read = readall();
  }
  if (read) missing_.ask();
  return read;
}

// Each entry is an optional FIELDS line, an optional DEFAULT line and the atom line, in that
// order, since getfield() is not tried again after getdef(). Each step works on the line held in
// line_ and a new one is read once that line is used up. The end of the file at any of these
// points is a normal end.
bool Parser::readall() {
  // Whatever the caller had put into the structure is lost here. The value 1 for noncentric stands
  // unless a LATT line replaces it.
  sym_ = _lsymm{};
  sym_.noncentric = 1;
  setwatch(1);
  def_ = Defaults{};
  layoutlabcoo();
  if (!header()) return true;
  for (bool first = true;; first = false) {
    ++entry_;
    // The first entry starts with the line header() stopped at, so reading another here would lose
    // it.
    if (!first && !reada(line_)) return true;
    if (getfield() && !reada(line_)) return true;
    bool stop = false;
    const bool isdefault = getdef(stop);
    if (stop) return true;
    if (isdefault && !reada(line_)) return true;
    switch (atomentry()) {
      case Atom::Next: break;
      case Atom::Stop: return true;
      case Atom::NoMemory: return false;
    }
  }
}

// Takes keyword lines until the first line that is none and leaves that line in line_ for the
// first entry. Keywords are not looked for afterwards, so all header lines must stand before the
// first FIELDS, DEFAULT or atom line.
bool Parser::header() {
  for (;;) {
    if (!reada(line_)) {
      msgbox("Input error reading first line", "Error");
      return false;
    }
    std::string first;
    if (!line_.next(first)) {
      msgbox("No fields found in first line", "Error");
      return false;
    }
    if (!keyword(first)) {
      line_.reset();
      return true;
    }
  }
}

// Applies a header line; false when `first` is no keyword.
bool Parser::keyword(const std::string& first) {
  const std::string& a = line_.text;
  // The factor multiplies all three coordinates of each atom: with FACTOR 0.001 a coordinate of
  // 250 becomes 0.25.
  if (startswith(first, "FACTOR", 6)) {
    std::string f;
    if (line_.next(f))
      factor_ = realfield(f);
    else
      msgbox("Error in FACTOR line - line will be ignored", "Warning");
  } else if (startswith(first, "TITL", 4)) {
    storetext(sym_.title, trimmed(line_.afterfirst()).substr(0, 75));
  } else if (startswith(first, "CELL", 4)) {
    std::string word;
    double c[6];
    // The 7 is the keyword and six numbers. They go through a local array so that a faulty line
    // leaves the cell as it was. mysscanf cannot be swapped for the standard sscanf: here %s fills
    // a std::string and %f goes with a double.
    if (mysscanf(a.c_str(), "%s %f %f %f %f %f %f", &word, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]) == 7) {
      std::copy(c, c + 6, sym_.cell);
      sym_.cellfound = 1;
    } else {
      msgbox("Error in CELL line - line will be ignored", "Error");
    }
  } else if (startswith(first, "SPGP", 4)) {
    // Read by position, from the sixth character, because the symbol may hold blanks: "SPGP P
    // 21/C" gives "P 21/C". The length test keeps substr from throwing on a short line.
    storetext(sym_.sghm, trimmed(a.size() > 5 ? a.substr(5, 24) : std::string()));
  } else if (startswith(first, "HALL", 4)) {
    // A Hall symbol holds blanks: it is the rest of the line.
    const std::string symbol = trimmed(line_.afterfirst());
    if (symbol.empty())
      msgbox("Error in SPGP line - line will be ignored", "Error");
    else
      storetext(sym_.sghall, symbol);
  } else if (startswith(first, "SYMM", 4)) {
    std::string op = a.size() > 5 ? a.substr(5, 39) : std::string();
    // Blanks inside the operator are dropped, so "X, 1/2+Y, -Z" reaches addxyz as "X,1/2+Y,-Z".
    op.erase(std::remove_if(op.begin(), op.end(), [](char c) { return c == ' '; }), op.end());
    addxyz(op.c_str());
    sym_.symxyz = 1;
  } else if (startswith(first, "LATT", 4)) {
    std::string word, letter;
    int n = 0;
    // Both the letter and the number are required; of the letter's word the first character is
    // kept.
    if (mysscanf(a.c_str(), "%s %s %d", &word, &letter, &n) == 3) {
      sym_.latletter[0] = letter[0];
      sym_.latletter[1] = '\0';
      sym_.noncentric = n;
    } else {
      msgbox("Error in LATT line - line will be ignored", "Error");
    }
  } else if (startswith(first, "FORM", 4)) {
    std::string word;
    double h, k, l, d;
    if (mysscanf(a.c_str(), "%s %lf %lf %lf %lf", &word, &h, &k, &l, &d) == 5)
      imptform(h, k, l, d);
    else
      msgbox("Error in FORM line - line will be ignored", "Error");
  } else {
    return false;
  }
  return true;
}

// A FIELDS line sets the layout; true when the line was one.
bool Parser::getfield() {
  line_.reset();
  std::string first;
  if (!line_.next(first)) {
    msgbox("No fields found", "Error");
    return false;
  }
  if (!startswith(first, "FIELDS", 6)) {
    line_.reset();
    return false;
  }
  layout_.clear();
  bool tfword = false;
  std::string word;
  for (int n = 0; n < MAXFIELDS && line_.next(word); ++n) {
    // Three letters decide, so LABEL is the same as LAB.
    const std::string w = word.substr(0, 3);
    if (w == "TFB" || w == "TFU") {
      // These words, like VEC, ask for a line of their own after the atom line, so they add no
      // column to the layout.
      extra_ = w == "TFB" ? TFB : TFU;
      tfword = true;
      continue;
    }
    if (w == "VEC") {
      if (tfword) msgbox("Temp. factors not allowed with vectors - Temp. factors will not be read", "Error");
      extra_ = VEC;
      continue;
    }
    const auto* found = std::find(std::begin(columnwords), std::end(columnwords), w);
    if (found == std::end(columnwords)) {
      msgbox("Unrecognized field in FIELDS line - this field will be read as DUM", "Error");
      extra_ = NOEXTRA;
      // The placeholder makes atomentry() pass over one field, which keeps the columns after it in
      // step.
      layout_.push_back(DUM);
    } else {
      layout_.push_back(static_cast<int>(found - std::begin(columnwords)));
    }
  }
  const bool lab = std::find(layout_.begin(), layout_.end(), LAB) != layout_.end();
  const bool coo = std::find(layout_.begin(), layout_.end(), COO) != layout_.end();
  if (!lab || !coo) {
    msgbox("LAB or COO field not found in FIELDS line - fields will be:  LAB COO", "Error");
    // Replaces the whole layout, the columns that were recognized included.
    layoutlabcoo();
  }
  return true;
}

// A DEFAULT line sets the defaults; true when the line was one. `stop` after Cancel.
bool Parser::getdef(bool& stop) {
  line_.reset();
  std::string first;
  if (!line_.next(first)) {
    msgbox("No fields found in first line", "Error");
    return false;
  }
  if (!startswith(first, "DEFAULT", 7)) {
    line_.reset();
    return false;
  }
  // A DEFAULT line replaces the one before as a whole: after "DEFAULT RAD=0.5" and later "DEFAULT
  // PEN=2" there is no default radius any more.
  def_ = Defaults{};
  std::string item;
  while (line_.next(item)) {
    // The key is four characters with the '=', and the value must follow without a separator: in
    // "RAD= 0.5" the value is empty and 0.5 is a further item, which matches no key.
    const std::string key = item.substr(0, 4);
    const std::string value = item.size() > 4 ? item.substr(4) : std::string();
    if (key == "TYP=") {
      def_.type = intfield(value);
      def_.set[FTYPE] = true;
    } else if (key == "RAD=") {
      def_.radius = realfield(value);
      def_.set[FRADIUS] = true;
    } else if (key == "RMC=" || key == "FLC=") {
      int* rgb = key == "RMC=" ? def_.rim : def_.fill;
      // Commas separate fields, so "RMC=255,0,0" arrives as "RMC=255", "0" and "0". The colour is
      // stored once all three are there; otherwise the rest of the line is dropped, while defaults
      // set earlier on it stay.
      int got[3] = {intfield(value), 0, 0};
      std::string g, b;
      if (!line_.next(g) || !line_.next(b)) {
        missing_.add("Error reading DEFAULT line - line %d", entry_);
        return true;
      }
      got[1] = intfield(g);
      got[2] = intfield(b);
      std::copy(got, got + 3, rgb);
      def_.set[key == "RMC=" ? FRIM : FFILL] = true;
    } else if (key == "RMP=") {
      def_.rimpat = intfield(value);
      def_.set[FRIMPAT] = true;
    } else if (key == "FLP=") {
      def_.fillpat = intfield(value);
      def_.set[FFILLPAT] = true;
    } else if (key == "PEN=") {
      def_.pen = intfield(value);
      def_.set[FPEN] = true;
    }
  }
  return true;
}

// Reads one atom by the layout, then its extra line if one is declared, then lays the defaults
// over it and adds it. An atom with missing fields is added as well, with what was read;
// Missing::ask() can take it out again.
Parser::Atom Parser::atomentry() {
  // The zeros matter: they are the values of fields that are not found, and they end the label
  // strings.
  _impat rec{};
  bool labelread = false;
  bool complete = true;
  line_.reset();
  std::string f;
  // Noted for the one question after the reading; the reading goes on as after OK.
  auto missing = [&](const std::string& question) {
    missing_.add(question, entry_);
    return false;
  };
  for (std::size_t p = 0; p < layout_.size() && complete; ++p) {
    if (!line_.next(f)) {
      // The number counts layout columns, not fields on the line, as COO and the colours take
      // three fields each: with LAB COO RAD a lacking radius is field 3. The doubled percent sign
      // leaves a %d for the tally to fill in.
      if (missing(numbered("Field %d in line %%d not found", static_cast<int>(p) + 1))) return Atom::Stop;
      complete = false;
      break;
    }
    switch (layout_[p]) {
      case DUM: break;
      case LAB: {
        std::string label = f.substr(0, LABELMAX);
        label.erase(std::remove_if(label.begin(), label.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                    label.end());
        storetext(rec.label, label);
        labelread = true;
        rec.givenflags[FLABEL] = 1;
        break;
      }
      case COO: {
        rec.xyz[0] = realfield(f);
        static const char* const lost[] = {"2nd fractional coordinate field not found in line %d",
                                           "3rd fractional coordinate field not found in line %d"};
        for (int k = 1; k < 3; ++k) {
          std::string g;
          if (line_.next(g)) {
            f = g;
          } else if (missing(lost[k - 1])) {
            return Atom::Stop;
          }
          rec.xyz[k] = realfield(f);  // a missing one repeats the one before
        }
        for (double& x : rec.xyz) x *= factor_;
        rec.givenflags[FCOORD] = 1;
        break;
      }
      case TYP:
        rec.type = intfield(f);
        rec.givenflags[FTYPE] = 1;
        break;
      case RAD:
        rec.radius = realfield(f);
        rec.givenflags[FRADIUS] = 1;
        break;
      case RMC:
      case FLC: {
        // Also the first index into `lost`: fill texts at 0, rim texts at 1.
        const bool rim = layout_[p] == RMC;
        int* rgb = rim ? rec.rimrgb : rec.fillrgb;
        rgb[0] = intfield(f);
        static const char* const lost[2][2] = {
            {"Green fill color component field not found in line %d", "Blue fill color component field not found in line %d"},
            {"Green rim color component field not found in line %d", "Blue rim color component field not found in line %d"}};
        for (int k = 1; k < 3; ++k) {
          std::string g;
          if (line_.next(g))
            rgb[k] = intfield(g);
          else if (missing(lost[rim][k - 1]))
            return Atom::Stop;
        }
        rec.givenflags[rim ? FRIM : FFILL] = 1;
        break;
      }
      case RMP:
        // `style` holds rim pattern, fill pattern and pen in this order; the defaults below write
        // the same places.
        rec.style[0] = intfield(f);
        rec.givenflags[FRIMPAT] = 1;
        break;
      case FLP:
        rec.style[1] = intfield(f);
        rec.givenflags[FFILLPAT] = 1;
        break;
      case PEN:
        rec.style[2] = intfield(f);
        rec.givenflags[FPEN] = 1;
        break;
    }
  }

  // A line that broke off before its label gets no defaults.
  bool applydefaults = complete || labelread;
  if (complete) {
    rec.tftype = -1;
    if (extra_ == TFB || extra_ == TFU) {
      if (!reada(line_)) {
        if (missing("Error reading temperature factor line %d")) return Atom::Stop;
        applydefaults = false;
      } else {
        std::fill(rec.aniso, rec.aniso + 6, 0.0);
        zeroscd();
        double* u = rec.aniso;
        (void)mysscanf(line_.text.c_str(), " %f %f %f %f %f %f ", &u[0], &u[1], &u[2], &u[3], &u[4], &u[5]);
        rec.hastf = 1;
        // The second value decides. A TFU line with 0.05 alone leaves the others 0, so uiso
        // becomes 0.05 and tftype 10; with a second value other than 0 it is 8. For TFB the two
        // codes are 6 and 0.
        const bool isotropic = rec.aniso[1] == 0.0;
        if (isotropic) rec.uiso = rec.aniso[0];
        if (extra_ == TFB)
          rec.tftype = isotropic ? 6 : 0;
        else
          rec.tftype = isotropic ? 10 : 8;
      }
    } else if (extra_ == VEC) {
      if (!reada(line_)) {
        if (missing("Error reading vector line %d")) return Atom::Stop;
        applydefaults = false;
      } else {
        rec.hasvec = 1;
        // Cleared first, so components or a length lacking on a short line are 0.
        std::fill(rec.vec, rec.vec + 3, 0.0);
        rec.veclen = 0.0;
        zeroscd();
        (void)mysscanf(line_.text.c_str(), " %f %f %f %f ", &rec.vec[0], &rec.vec[1], &rec.vec[2], &rec.veclen);
      }
    }
  }

  if (applydefaults) {
    // Starts at FTYPE because label and coordinates have no defaults. A default also replaces a
    // value read from the atom's own column: with 3 in the TYP column and TYP=1 as default, the
    // type is 1.
    for (int k = FTYPE; k < NATTR; ++k)
      if (def_.set[k]) rec.givenflags[k] = 1;
    if (def_.set[FTYPE]) rec.type = def_.type;
    if (def_.set[FRADIUS]) rec.radius = def_.radius;
    if (def_.set[FRIM]) std::copy(def_.rim, def_.rim + 3, rec.rimrgb);
    if (def_.set[FFILL]) std::copy(def_.fill, def_.fill + 3, rec.fillrgb);
    if (def_.set[FRIMPAT]) rec.style[0] = def_.rimpat;
    if (def_.set[FFILLPAT]) rec.style[1] = def_.fillpat;
    if (def_.set[FPEN]) rec.style[2] = def_.pen;
  }

  // The last byte is not copied and keeps its zero from the initialization, so label2 stays
  // terminated.
  std::memcpy(rec.label2, rec.label, sizeof rec.label2 - 1);
  rec.given = 1;
  // The layout has no column for occupancy.
  rec.occ = 1.0;
  // The label also goes in the place where the FullProf reader passes the atom type symbol, as
  // this format has no column for one.
  return addat(rec, rec.label, rec.label) ? Atom::Next : Atom::NoMemory;
}

}  // namespace

// A new Parser for each call, so no layout, factor or default carries over from an earlier file.
bool rfsub(int&, _lsymm& sym) { return Parser(sym).run(); }

bool qinput(int noask) {
  setimpno(0);
  // With `noask` set, both the dialog and the file name request are skipped.
  if (!noask) {
    if (doimpgen() == 0) return false;
    if (!getimpname(1)) return false;
  }
  initimport(0);
  _lsymm sym{};
  int unused = 0;
  const bool read = rfsub(unused, sym);
  // Closed before the result is looked at, so both ways out leave the file closed.
  closeimpfile();
  // Reached when memory ran out; endimport() is then passed over. A Cancel in the questions is no
  // failure here: the atoms kept go on to endimport().
  if (!read) {
    setarrow();
    return false;
  }
  const bool ok = endimport(false, sym);
  // Ends the busy cursor that readall() set, as the failure branch above does too.
  setarrow();
  return ok;
}
