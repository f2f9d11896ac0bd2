// The current layout of the structure data file ("ORUNIV2") as one table: each row is a
// keyword record with its fields and where their values live. The writer walks the rows in
// table order, which is the order of the file; the reader finds a row by the keyword that
// begins a line and stores the values through the same fields.
//
// A field points at its values through an accessor of (item, subitem): the item is the
// input atom, bond, fragment, light ... the record belongs to (the row's scope), the subitem
// the point of a user plane. Scalars, fixed arrays and strided lists are all "n values".
#pragma once
#include <cstddef>
#include <functional>
#include <string>

// Where the values of one field live: n values of one kind, `stride` bytes apart. A null p
// is nowhere: the writer writes zeros, the reader keeps nothing (tables past their end).
// A character value that is a blank or NUL is written "@" and "@" reads back as a blank.
struct StrRef {
  enum Kind : unsigned char { None, Int, UInt, Double, Char, Text };
  Kind kind = None;
  void* p = nullptr;
  int n = 0;
  int stride = 0;  // Text: the size of the buffer

  // Value k (not of a Text).
  template <class T>
  T* slot(int k) const {
    return reinterpret_cast<T*>(static_cast<char*>(p) + static_cast<std::size_t>(k) * stride);
  }
};

// What a row belongs to. The writer repeats a row for every item of its scope; the reader
// attaches it to the item that the last row beginning that scope opened.
enum class StrScope : unsigned char {
  Once,        // the structure
  Atom,        // input atoms, opened by ATBAS1
  Bond,        // input bonds, BOBAS1
  Poly,        // input polyhedra, POBAS1
  BndForm,     // boundary forms, FMBND
  DispForm,    // display forms, FMDIS
  Ibc,         // connectivity entries, IBC
  SymOp,       // operator texts, SYMXYZ
  Frag,        // fragments, FRTIT
  XadLine,     // lines of up to 4 keys of deleted atoms, XAD
  XldLine,     // lines of up to 4 keys of atoms with labels off, XLD
  MagLine,     // lines of 20 time-reversal signs, MAGSYM
  Light,       // OpenGL lights, LGT1
  AngSpec,     // angle-label rules, ANGSPC
  AngHidden,   // hidden angle labels, ANGNPL
  BondHidden,  // bond labels off, BONNPL
  MovedLabel,  // moved labels, MOVLAB
  Plane,       // user planes, GENPL1
  PlanePoint,  // points of the last plane, GENPL2 (subitem)
  Cylinder,    // user cylinders, GENCY1
};

struct StrField {
  enum Style : unsigned char {
    Plain,    // each value through `conv`
    Colour,   // one packed colour written as three signed 16-bit components (xrgb)
    Token,    // a text that stands as one token ("_" for a blank inside): empty or blank is written "*"
    Line,     // a text that takes the rest of the line
    PdbList,  // the residues shown complete, "%d%c " per entry of `pdb`
  };
  // printf conversion of one value, with the text that comes before it (" %d", " %13.5e").
  const char* conv;
  StrRef (*at)(int item, int sub);
  Style style = Plain;
  int limit = 0;            // Line and Token: characters the reader keeps (0: the buffer)
  int pad = 0;              // values written at least; zeros fill up (MAGSYM)
  bool writeonly = false;   // the reader converts the value but stores nothing
  // A real derived from others each time the structure is read or its picture drawn (the
  // centring, the unit light): written as it is, and no value the save makes the file's own.
  bool derived = false;
};

constexpr int STRMAXFIELDS = 12;
constexpr int STRNEEDSALL = -1;  // the reader needs every value the fields hold

struct StrRecord {
  const char* key;    // keyword; the reader compares it padded with blanks to 6 characters
  const char* head;   // text of the line before the first field's conversion
  StrScope scope;
  bool (*when)(int item);  // the writer writes the row for this item only when it is true
  StrField fields[STRMAXFIELDS];
  int needs = STRNEEDSALL;  // values the reader requires
  const char* tail = "\n";
};

// The rows in file order, and their number.
const StrRecord* strrecords();
int nstrrecords();
// The row whose keyword begins `line` (first 6 characters, "VERS" by 4), or null.
const StrRecord* strrecord(const char* line);
// The row of `key` ("GNIN1"), or null.
const StrRecord* strrecordbykey(const char* key);

// How many items of a scope the writer writes (counts bounded by their tables), and the
// subitems (points) of plane `item`.
int strcount(StrScope scope);
int strsubcount(int item);
// A row whose scope is written inside the loop of another (the points of a plane).
bool strsubscope(StrScope scope);

// Every row for every item (and point of a plane) the writer writes, in the order of the
// file: visit(row, item, point) for each until one returns false; false then.
bool strwalk(const std::function<bool(const StrRecord&, int, int)>& visit);
// Whether every real of the atoms' rows is finite, found from the atom arrays themselves (a
// superset of those reals); false also where it cannot tell.
bool atomrealsfinite();

// The first value the writer would write that is a real and no finite number (nan, inf): its
// row, item and point, and where it lives; rec is null when every real is finite. With
// `atomsfinite` the caller has found atomrealsfinite() true already: it is not asked again.
struct StrNonFinite {
  const StrRecord* rec = nullptr;
  int item = 0, sub = 0;
  const double* value = nullptr;
};
StrNonFinite strnonfinite(bool atomsfinite = false);

// The number of values a row holds for an item as the accessors see it now (a colour
// counts three).
int strvalues(const StrRecord& rec, int item, int sub);

// Formats one row for one item into `line` (appended), "." as the decimal point whatever the
// locale. Returns false when a field's conversion does not suit its values (a table fault).
// With `kept`, every real the row writes that is not derived takes the value a reading of its
// text gives, so that the structure holds what its file holds; *kept is set when one moved by
// that (and left as it was otherwise).
[[nodiscard]] bool strformat(const StrRecord& rec, int item, int sub, std::string& line, bool* kept = nullptr);

// A real as the file keeps it: written " %13.5e" and read back.
double asfilekeeps(double v);
// The last place of the digits the file writes of a real of the size of v (not 0).
double filelastplace(double v);
// Whether a character of a character field reads back as itself: not "@", none, a blank or a
// control character, which the file holds as a blank.
bool charkept(char c);

// Values the writer derives for the file that no record field holds: the temperature-factor
// form of GNIN4 (0 none, 1 coefficients, 2 principal axes).
extern int strtfform;
