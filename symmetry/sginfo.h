// Space-group library: the records, constant tables and error reporting that every part of
// the library shares. All arithmetic is on ints: rotations are 3 x 3 integer matrices by rows,
// translations are whole numbers of twelfths of the cell edges, so equality is exact.
// Axis letters and direction codes are character codes kept in ints; a choice not made is ' '.
#pragma once

#include <cstdint>

// Translations are counted in 1/STBF of the cell edge.
inline constexpr int STBF = 12;
// Room in the operation lists of a group (48 point operations x 4 centring vectors of F).
inline constexpr int SgListCapacity = 192;
// Each generator that adds something at least doubles the group.
inline constexpr int MaxClosureGen = 12;
// Longest Hall symbol the library builds; `T_SgInfo::HallSymbol` holds it and its NUL.
inline constexpr int MaxLenHallSymbol = 39;

// One symmetry operation (Seitz matrix) x -> R x + T, with its time-reversal sign:
// +1 plain, -1 primed (combined with time reversal), 0 right after a text was parsed.
struct T_RTMx {
  int R[9];
  int T[3];
  int TimeRev;
};

// Classification of one rotation part.
struct T_RotMxInfo {
  int AxisVector[3];  // lattice components, e.g. 0 0 1, 1 1 0, 1 1 1
  int Order;          // 1 2 3 4 6; -1 -2 -3 -4 -6 for rotoinversions; 0 not crystallographic
  int Sense;          // 0 the table matrix of the axis, 1 its inverse (orders 3, 4, 6)
  int AxisLetter;     // 'x', 'y', 'z', or 'o' for axes not along a basis direction
  int DirCode;        // '.', '=', '"', '\'', '|', '\\', '*'
};

// One lattice type: its letter and its centring vectors (twelfths), the zero vector first.
struct T_LatticeInfo {
  int Code;
  int nTr;
  const int* Tr;  // nTr x 3 ints
};

// One generator while a Hall symbol is read.
struct T_HallGenerator {
  int Improper;    // 1 after a '-' before the order
  int Rotation;    // 1 2 3 4 6
  int AxisLetter;  // 0 or 'x', 'y', 'z'
  int DirCode;     // 0 or a direction code
  int Screw;       // screw digit, 0 for none
  T_RTMx SMx;
};

// A parsed setting extension (":b1", ":1cab", ":H").
struct T_ExtInfo {
  int OriginChoice;      // ' ', '1', '2'
  int CellChoice;        // ' ', '1', '2', '3'
  int BasisChoice;       // ' ', 'H', 'R'
  const char* BT_or_UA;  // an entry of Ext_BT_or_UA, or ""
};

// The symmetry-equivalent reflections of one (hkl); each entry stands for itself and -h -k -l.
inline constexpr int MaxEq_hkl = 24;
struct T_Eq_hkl {
  int Multiplicity;
  int nEq;
  int h[MaxEq_hkl];
  int k[MaxEq_hkl];
  int l[MaxEq_hkl];
  int PhaseShift[MaxEq_hkl];  // twelfths
};

// One row of the settings table.
struct T_TabSgName {
  const char* Hall;       // " P 2yb", "-P 2ybc": blank or '-' first
  int Number;             // 1..230
  const char* Extension;  // "", "1", "2", "H", "R", "b", "c1", "-a3", "ba-c", "1cab", ...
  const char* Labels;     // "P_21/c = P_1_21/c_1": '_' for blanks, alternatives by " = "
};

// One space group.
struct T_SgInfo {
  int Centric;             // 0 none; 1 inversion at the origin in the list; -1 removed (final)
  int OffOriginInversion;  // 1 when an inversion off the origin is in the group
  const T_LatticeInfo* LatticeInfo;
  int LatticeTrState;  // 0 centrings not in the list; 1 added; -1 new centring still to add
  int OriginShift[3];  // twelfths
  int nListSeitzMx;
  int MaxListSeitzMx;  // always SgListCapacity
  T_RTMx* ListSeitzMx;          // allocated by whoever builds the group
  T_RotMxInfo* ListRotMxInfo;   // parallel to ListSeitzMx, or null
  int OrderWithLattice;
  int OrderPoint;
  int XtalSystem;  // 0 unknown, 1 triclinic ... 7 cubic (see below)
  int UniqueAxis;  // 'x', 'y', 'z', 'o' or 0
  int UniqueAxisDirCode;
  int ExtraCode;   // 0 none, 1 enantiomorphic, 2 obverse, 3 reverse
  int nGenerators;
  int Generator_iList[4];
  char HallSymbol[MaxLenHallSymbol + 1];
  const T_TabSgName* TabSgNameEntry;
  const int* CCMx;  // centred-to-primitive matrix of the lattice
  // What the last closure left behind: the list it closed (count and a hash of the members)
  // and operations that generate it, so that the next closure may stop as soon as the list
  // is a group again. A list changed in any other way no longer matches and is closed the
  // long way.
  int ClosedCount;
  std::uint64_t ClosedHash;
  int nClosureGen;
  T_RTMx ClosureGen[MaxClosureGen];
};

enum {
  XS_Unknown = 0,
  XS_Triclinic = 1,
  XS_Monoclinic = 2,
  XS_Orthorhombic = 3,
  XS_Tetragonal = 4,
  XS_Trigonal = 5,
  XS_Hexagonal = 6,
  XS_Cubic = 7,
};

// ---- error reporting
// The first error text recorded since the last clearing; null when there is none.
extern const char* SgError;
// Room for the one formatted error text.
extern char SgErrorBuffer[128];
// Records `text` unless an error is already recorded (the first failure is the one reported).
void SetSgError(const char* text);
// The same for a formatted text, written into SgErrorBuffer (cut to its size) only when no
// error is recorded yet, so a first formatted text is never overwritten by a later one.
void SetSgErrorF(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Entry points clear the error before they start a computation.
inline void ClrSgError() { SgError = nullptr; }
// Shows the recorded error, or "Unknown error in SgInfo" when none was recorded, captioned
// "Message".
void ShowSgError();

// ---- texts
// Appends to a fixed buffer of `size` bytes (at least 1) and remembers when something did not
// fit; the buffer always stays NUL-terminated within its size.
class BoundedText {
 public:
  BoundedText(char* buf, int size) : buf_(buf), size_(size) { buf_[0] = '\0'; }
  void put(const char* s) {
    for (; *s != '\0'; ++s) put(*s);
  }
  void put(char c) {
    if (len_ + 1 >= size_) {
      overflow_ = true;
      return;
    }
    buf_[len_++] = c;
    buf_[len_] = '\0';
  }
  bool overflow() const { return overflow_; }

 private:
  char* buf_;
  int size_;
  int len_ = 0;
  bool overflow_ = false;
};

// ---- constant tables
struct T_TabXtalRotMx {
  int Order;
  int AxisVector[3];
  int DirCode;
  int RMx[9];
};
// One matrix per axis kind; ended by a row of order 0.
extern const T_TabXtalRotMx TabXtalRotMx[];

// Basis changes: the threefold along [111] (x -> y -> z -> x) and the fourfold along [001],
// with their inverses.
extern const int RMx_3_111[9];
extern const int RMx_3i111[9];
extern const int RMx_4_001[9];
extern const int RMx_4i001[9];

struct T_HallTranslation {
  int Symbol;
  int Tr[3];
};
// Translation symbols of Hall notation in search order; ended by Symbol 0.
extern const T_HallTranslation HallTranslations[];

extern const T_LatticeInfo LI_P, LI_A, LI_B, LI_C, LI_I, LI_R, LI_S, LI_T, LI_F;
// The centring letters in the order of bc.lattice: entry lattice - 1 (1 P, 2 A, ... 9 T).
extern const char LatticeCodes[10];

extern const int CCMx_PP[9], CCMx_AP[9], CCMx_BP[9], CCMx_CP[9], CCMx_IP[9], CCMx_FP[9];
extern const int CCMx_RP_z[9], CCMx_RP_y[9], CCMx_SP_x[9], CCMx_SP_y[9], CCMx_TP_x[9],
    CCMx_TP_z[9];

// Basis-transformation and unique-axis codes of extensions, in search order; null-ended.
extern const char* const Ext_BT_or_UA[];

// The settings table (530 rows, ended by a row with a null Hall symbol).
extern const T_TabSgName TabSgName[];
// Schoenflies symbols by space-group number ("C2h^5"); entry 0 is "".
extern const char* const SchoenfliesSymbols[231];

// Origin-shift trial values (twelfths), in trial order.
extern const int ShiftTable[6];
