// Dynamic arrays of the structure model: their element records, the pointer globals, and the
// functions that allocate, grow and free them.
//
// Each array has a count and a capacity field in `bc`; a null pointer with capacity 0 is the
// empty state. The capacity fields step as the program shows them (+100 generated atoms and
// so on), while the storage behind them grows geometrically, so appending one element at a
// time costs constant time on average. `inat` (with its parallel arrays) and `inbo` always
// have one slot past their capacity: other code uses element [count] when count = capacity.
//
// Blocks are malloc blocks: code that frees one of these arrays itself must use free() and
// null the pointer, or better the free functions below. A pointer taken before a growth call
// is stale after it. Every array is also registered in core/modelarrays.cpp, from which the
// resets and the set-aside of a model are made.
#pragma once
#include <climits>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "core/records.h"

// ---- element records

// One input atom.
struct _inat {
  double xyz[3];     // fractional, or Cartesian with the Cartesian unit cell
  double radius;     // Angstrom; 0 makes its images non-plotting, < 0 wire-frame
  double linewidth;  // outline width
  double hachspace;  // hachure spacing, Angstrom
  int shubnikov;     // carries a magnetic vector under Shubnikov symmetry
  int type;          // atom type of the input bonds, polyhedra and angle rules
  int rimpat;        // black-and-white patterns 0-15
  int fillpat;
  int pen;
  int impkey;        // key given by the importer
  int hachpat;       // hachure pattern 0-6
  int useshade;
  unsigned rimcol;   // packed RGB
  unsigned fillcol;
  char label[8];     // up to 7 characters, blanks as '_'
  double scatfac;    // scattering factor at the current sin(theta)/lambda
};

// PDB attributes of one input atom (parallel to inat while pdb.present is set).
struct _pdbat {
  char resname[4];   // residue name, 3 characters ("HOH" water)
  int resseq;
  int kind;          // 1 ATOM, 2 HETATM, 0 none
  int serial;
  char chain;
  char icode;
  char altloc;
};

// One vibration mode of the modes file (56 bytes, as the file stores it).
struct _mode {
  char species[8];             // symmetry species, 4 characters used
  double freq;                 // cm-1
  double ir;                   // IR intensity
  double raman;                // Raman intensity
  double depol;                // depolarisation ratio
  unsigned char filepos[16];   // position of its record in the modes file
};
static_assert(sizeof(_mode) == 56, "the mode record is stored as it is in memory");

// Temperature-factor types (_elip.tftype): the form of the six coefficients. The "single"
// forms write each cross term once where the others write it twice.
namespace TfType {
inline constexpr int beta = 0;           // exp -(b11 h^2 + ... + 2 b12 hk + ...)
inline constexpr int betasingle = 1;
inline constexpr int base2 = 2;          // 2^-(b11 h^2 + ...)
inline constexpr int base2single = 3;
inline constexpr int bform = 4;          // exp -1/4 (a*^2 B11 h^2 + ...)
inline constexpr int bsingle = 5;
inline constexpr int biso = 6;           // isotropic B, the first coefficient
inline constexpr int sphere = 7;         // a sphere of the radius the first coefficient gives
inline constexpr int uform = 8;          // exp -2 pi^2 (a*^2 U11 h^2 + ...)
inline constexpr int usingle = 9;
inline constexpr int uiso = 10;          // isotropic U, the first coefficient
inline constexpr int principalaxes = 11;  // the principal axes are stored already
// The forms of one coefficient, the first: isotropic B and U and the sphere.
inline bool onecoefficient(int type) { return type == biso || type == sphere || type == uiso; }
}  // namespace TfType

// Temperature factors of one input atom (parallel to inat while bc.hastfac is set).
struct _elip {
  double eigen[12];  // principal axis lengths and directions
  double coef[6];    // 11, 22, 33, 12, 13, 23: beta, B or U by tftype
  double axmax;      // largest and smallest principal semi-axis
  double axmin;
  int tftype;        // TfType
  unsigned char axesok;  // ortprep made the atom a sphere (isotropic, type 7, no parameter)
};

// The vector of one input atom (parallel to inat while bc.hasvectors is set).
struct _atvec {
  double comp[3];  // along the crystal axes
  double length;
};

// One input bond.
struct _inbo {
  double radius;     // cylinder radius, 0 a line
  double dmin;       // distance range, Angstrom
  double dmax;
  double linewidth;
  int type1;         // atom types of the two ends; < 0 a connectivity-table code
  int type2;
  int rimpat;
  int fillpat;
  int pen;
  int dashed;
  int intermol;      // used when molecules are built
  unsigned rimcol;
  unsigned fillcol;
};

// One input polyhedron.
struct _inpo {
  double dmax;       // largest central-ligand distance, Angstrom
  double linewidth;
  double hachspace;
  int cn;            // co-ordination number 1-32
  int central;       // atom type of the centre
  int ligands[7];    // atom types accepted as ligands
  int rimpat;
  int fillpat;
  int pen;
  int hachpat;
  int useshade;
  unsigned rimcol;
  unsigned fillcol;
};

// One connectivity-table entry [.str IBC].
struct _ibc {
  int at1;   // atoms (from 1)
  int at2;
  int code;  // input bond; 0 from the importers
};

// One unit-cell atom.
struct _uc {
  double xyz[3];  // fractional, in [-1e-5, 0.99999)
  int inatno;     // input atom, from 1
  int symop;      // symmetry matrix, from 1
  int code;       // 5 x inversion + centring translation
  int spin;       // +1 or -1
  int opcount;    // running (inversion, matrix) pair number
  int antitrans;  // magnetic anti-translation applied (from 1), 0 none
};

// _gnatom.plotcode: how a generated atom is drawn; the negative of a code hides it.
namespace PlotCode {
inline constexpr int nonplotting = 0;
inline constexpr int sphere = 1;
inline constexpr int centre = 2;     // of a polyhedron
inline constexpr int ligand = 3;
inline constexpr int wireframe = 4;  // or a vector end point
inline constexpr int incomplete = 5;  // of an incomplete polyhedron
}  // namespace PlotCode

// One generated atom; its Cartesian coordinates are bc.gnxyz[same index].
struct _gnatom {
  double key;     // identity key: survives a recalculation
  double depth;   // depth-sort value
  int inatno;     // input atom, from 1; natom + 1 for vector end points
  int symop;
  int plotcode;   // PlotCode: > 0 plotted, < 0 hidden; 1 sphere, 2 polyhedron centre, 3 ligand,
                  // 4 wire-frame or vector end, 5 incomplete polyhedron; 0 non-plotting
  int labeloff;
  int spin;
  int molec;      // molecule, 0 none
  int nligof;     // polyhedra using the atom as a ligand
  int movidx;     // moved label record (from 1), 0 none
  int opcount;
};

// One generated bond or polyhedron edge.
struct _gnbond {
  double length;  // Angstrom
  int spec;       // input bond (from 1); -99 a polyhedron edge
  int molec;      // molecule (from 1), 0 outside the molecule options
  int labeloff;
  int polycen;    // polyhedron edge: minus the input atom of the centre
  int at1;        // generated atoms, from 1
  int at2;
  int movidx;
};

// One face plane of a generated polyhedron.
struct _polycor {
  double normal[3];  // outward Cartesian unit normal
  double dist;       // from the polyhedron's centre
};

// A bond whose label is off, by the keys of its two atoms.
struct _bondel {
  double key[2];
};

// A hidden angle label, by the keys of its three atoms in the order of _gnang::atoms.
struct _angdel {
  double key[3];
};

// An angle-label rule.
struct _inang {
  int type;     // atom type of the centre
  double amax;  // largest angle labelled, degrees
  double dmax;  // largest distance from the centre, Angstrom
};

// One generated angle label.
struct _gnang {
  int spec;       // angle rule in inang, from 0
  int hidden;
  int atoms[3];   // generated atoms from 0: centre, nearer, farther
  int movidx;     // moved label record (from 1), 0 none
  double cosang;
  double arc[3];  // sine of the angle, cosine and sine of half of it
  double angle;   // degrees
  double ratio;   // shorter arm / longer arm
};

// A structure fragment (3 x 3 matrices by rows; points are row vectors, p x M).
struct _frag {
  char title[81];
  int first;          // input atoms first..last, from 1, inclusive
  int last;
  double mat1[3][3];  // crystal to Cartesian, view frame
  double mat2[3][3];  // inverse of mat1
  double xrac[3][3];  // rotation received since the default orientation
  double xxm[3][3];   // crystal to Cartesian, input frame
  double xxmi[3][3];  // inverse of xxm
  double vecc[3];     // translation received, Cartesian
  double vecs[3];     // the same along the structure axes
  double center[3];   // rotation centre, view frame
  double rotcen[3];   // rotation centre, input frame
};

// A user line or cylinder.
struct _cylgen {
  unsigned color;
  int bwpat;
  int ends;       // 0 square, 1 rounded
  double p1[3];   // structure coordinates
  double p2[3];
  double radius;  // below 0.0001 a line
};

// A user plane.
struct _planegen {
  unsigned color;
  int npts;          // 1 to 8
  int bwpat;
  int parallel;      // complete three points to a parallelogram
  double pts[8][3];  // structure coordinates
  double opacity;
};

// The box of one drawn label, recorded while labels are moved; one entry per label of the
// combined numbering of movelist items.
struct _genlab {
  int box[4];    // left, right and the two y edges, picture pixels
  double depth;  // 3-D labels
};

// ---- the arrays (counts and capacities in bc)

extern _inat* inat;          // natom, natommax
extern _pdbat* pdbat;        // natom, natommax
extern _mode* mode;          // mdnmode, the modes of the open modes file
extern _elip* elip;          // natom, natommax
extern _atvec* atvec;        // natom, natommax
extern _inbo* inbo;          // nbond, nbondmax
extern _inpo* inpo;          // npoly, npolymax
extern _uc* uc;              // nucatoms, nucmax
extern _gnatom* gnatom;      // ngnatom, gnatommax
extern _gnbond* gnbond;      // ngnbond, gnbondmax
extern _bondel* bondel;      // nbondel, bondelcap
extern _angdel* angdel;      // nangdel, angdelcap
extern _frag* frag;          // nfrag, fragcap
extern _inang* inang;        // ninang, inangcap
extern _gnang* gnang;        // ngnang, gnangcap
extern _cylgen* cylgen;      // ncylgen, cylgencap
extern _planegen* planegen;  // nplanegen, planegencap
extern _genlab* genlab;      // while labels are moved; made and freed by the label moving
extern int genlabcount;      // entries of genlab (the label counts when it was made)

// ---- allocation and growth
// All return 1, or 0 after the failure message (caption "Message"). A failed first
// allocation leaves the array empty; a failed growth leaves contents and capacity as they
// were. A growth call whose n is not above the capacity changes nothing and returns 1.

// The most records an array that grows by 100 grows from: one step more must still fit an int.
inline constexpr int GROWTHLIMIT = INT_MAX - 100;

[[nodiscard]] int nalinat(int n);   // replaces inat (and pdbat, elip, atvec where present) by n records
[[nodiscard]] int ialinat(int n);   // grows the input-atom arrays to n, or by 100 when n is 0
[[nodiscard]] int nalelip(int n);   // replaces elip by zeroed records
// The same, the records not cleared: for an import, which clears each atom's record as it
// stores the atom and the records past its atoms when it ends.
[[nodiscard]] int nalelipunset(int n);
// Clears elip's records from n to the end of its block, the spare one with them: those an
// import that took elip uncleared left unreached.
void clearelipfrom(int n);
[[nodiscard]] int nalpdbat(int n);  // replaces pdbat by zeroed records
[[nodiscard]] int ialelip(int n);   // grows elip, new records zero
[[nodiscard]] int nalatvec(int n);  // replaces atvec by zeroed records; sets hasvectors
[[nodiscard]] int ialatvec(int n);  // grows atvec, new records zero; sets hasvectors
[[nodiscard]] int ialinbo(int n);   // grows inbo to n, or by 4
[[nodiscard]] int ialinpo(int n);   // grows inpo to n, or by 4
[[nodiscard]] int nalibc(int n);    // replaces ibctab by n zeroed records
[[nodiscard]] int ialibc(int n, int keep);  // makes ibctab n records keeping the first `keep`
[[nodiscard]] int ialxad(int n);    // grows xad to n, or by 50
[[nodiscard]] int ialxld(int n);    // grows xld to n, or by 50
[[nodiscard]] int ialuc();          // grows uc (and ucaux when it exists) by 100
[[nodiscard]] int nalgnatom(int n);  // replaces gnatom, and gnxyz unless bndoption is 6
// The same, the records not cleared: for the calculation, which writes each generated atom
// whole as it makes it and reads none past ngnatom.
[[nodiscard]] int nalgnatomunset(int n);
[[nodiscard]] int nalgnxyz(int n);
[[nodiscard]] int ialgnatom();       // grows gnatom by 100, and gnxyz with it unless bndoption is 6
[[nodiscard]] int ialgnxyz();        // grows gnxyz by 100
[[nodiscard]] int nalgnbond(int n);
[[nodiscard]] int ialgnbond();       // by 100
[[nodiscard]] int nalinpol(int n);   // gnpoly
[[nodiscard]] int ialinpol();        // by 1000
[[nodiscard]] int nalpoco(int n);    // polycor
[[nodiscard]] int ialpoco();         // by 150
[[nodiscard]] int ialplytyp(int n);  // grows plytyp to n, or by 50

// Generic growth of a malloc block of `capacity` elements: to `minimum` when `capacity` is
// below it, else by 20. Old elements are kept and new ones zeroed; `capacity` is updated.
// Returns the block, or null after the failure message; then the old block and `capacity`
// are unchanged and still valid, so keep the old pointer.
[[nodiscard]] void* malgen(void* block, unsigned elemsize, int& capacity, int minimum);
// malgen for a typed block: false (block and capacity unchanged) after the failure message.
template <class T>
[[nodiscard]] bool growblock(T*& block, int& capacity, int minimum) {
  static_assert(std::is_trivially_copyable_v<T>, "growblock moves the records by realloc");
  void* grown = malgen(block, sizeof(T), capacity, minimum);
  if (!grown) return false;
  block = static_cast<T*>(grown);
  return true;
}

// ---- freeing
// Each frees one array and nulls its pointer; the capacity field goes to 0 where the array
// has one of its own (inat, pdbat, elip and atvec share natommax, which the caller resets).
void freeinat();
void freepdbat();
void freeelip();
void freeatvec();
// The atom-vector records that atvec holds (at least natommax while it exists; 0 without it).
int atvecrecords();
void freeinbo();
void freeinpo();
void freeibc();
void freexad();
void freexld();
void freeuc();      // uc and ucaux, nucmax
void freegnatom();
void freegnxyz();
void freegnbond();
void freegnpoly();
void freepolycor();
void freeplytyp();

void freeblock(void* block);  // free() of a block of these arrays

// For the arrays grown with malgen (and any other malloc block with a capacity field).
template <class T>
void freelist(T*& block, int& capacity) {
  freeblock(block);
  block = nullptr;
  capacity = 0;
}

// Asks for huge pages behind a large block before its pages are first touched: the big
// arrays of a structure of 10^5 atoms are otherwise filled one small page fault at a time.
void advisehugepages(void* block, size_t bytes);
// The allocator as the program uses it, for its main (and whatever times the program's work):
// freed blocks below 256 MB are kept for reuse, and the heap comes in huge pages as it grows
// (in steps of at least 32 MB), so that the many blocks of an import and its calculation do
// too.
void programheap();

// Room for n elements in v, with huge pages asked for behind it: for a working table of many
// atoms about to be filled.
template <class V>
void reservehugepages(V& v, size_t n) {
  v.reserve(n);
  advisehugepages(v.data(), v.capacity() * sizeof(typename V::value_type));
}

// ---- clearing a record

// Clears a record as `r = T{}` does, through the library's memset: inline, the compiler clears
// a record of a hundred bytes or more with a string instruction that takes several times as
// long, which counts where every atom of a file clears its records.
void clearbytes(void* block, size_t bytes);
template <class T>
void clearrecord(T& r) {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                "a record whose value-initialisation is all zero bytes");
  clearbytes(&r, sizeof r);
}

// ---- test hook
// Makes the nth block request from now fail (1 = the next one); 0 switches it off. Counted
// are the blocks of these arrays and those of the lists kept with CountedAllocator.
void failallocation(int nth);
// Counts one block request: true when it is the one failallocation named.
[[nodiscard]] bool failingallocation();

// The standard allocator, its requests counted with those of the arrays above, for the
// working lists an import keeps of its own: a test can make one of them fail as memory that
// runs out does, with std::bad_alloc, which the import's edge catches.
template <class T>
struct CountedAllocator {
  using value_type = T;
  CountedAllocator() = default;
  template <class U>
  constexpr CountedAllocator(const CountedAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (failingallocation()) throw std::bad_alloc();
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>().deallocate(p, n); }
  template <class U>
  constexpr bool operator==(const CountedAllocator<U>&) const noexcept {
    return true;
  }
};
template <class T>
using CountedVector = std::vector<T, CountedAllocator<T>>;
