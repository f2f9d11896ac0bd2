// The records through which every import filter hands what it read to the import back end:
// one atom (_impat), the cell, lattice and symmetry of the file (_lsymm), the anisotropic
// coefficients of one atom found again by label (_aniso) and the vector of one atom (_vector).
// A filter clears a record to zero before filling it: zero means "not given" unless a field
// says otherwise.
#pragma once

// Import codes (wxgen.impno) that the back end treats specially.
enum ImportCode : int {
  IMPFREEFORM = 0,  // the program's free-form input file
  IMPFDAT = 1,      // CCDC FDAT
  IMPCIF = 3,       // CIF and mmCIF
  IMPPDB = 15,
  IMPMOTION = 17,   // motion file of the vibration program
  IMPQVN = 18,      // structure file of the vibration program
  IMPGAUSSLOG = 24, // Gaussian log with vibration modes
  IMPADF = 25,
};

// _lsymm.rhombaxes: endimport decides from the cell (0) or takes the axes named.
namespace RhombAxes {
inline constexpr int fromcell = 0;
inline constexpr int hexagonal = 1;
inline constexpr int rhombohedral = 2;
}  // namespace RhombAxes

struct _impat {
  double xyz[3];       // fractional, or Cartesian (Angstrom) for a molecule without cell
  double uiso;         // the isotropic value (U or B) as the format gives it
  double aniso[6];     // 11, 22, 33, 12, 13, 23
  double vec[3];       // a vector along the crystal axes (moment, displacement)
  double veclen;
  double radius;       // Angstrom; replaced by the element's unless givenflags[3] protects it
  int type;            // element or scattering-factor type; 0 not given
  int given;           // set by the filters, not read here
  int tftype;          // thermal type 0..10 of _elip::tftype; < 0 not given (keeps 7)
  int impkey;          // the filter's key of the atom (ICSD: serial number)
  int rimrgb[3];       // rim colour 0-255
  int fillrgb[3];
  int style[3];        // rim pattern, fill pattern, pen
  int hasvec;          // vec and veclen hold a vector; also the atom's Shubnikov flag
  char label[16];      // as read; the input atom keeps 7 characters
  char label2[8];      // the filters' own
  double occ;          // the filters' own
  double aux;          // the filters' own
  int atomno;          // the filters' own
  int typeidx;         // the filters' own: position of the type in the file's symbol list
  int typecopy;        // the filters' own
  char typesym[16];    // element symbol as read
  unsigned char hastf;  // tftype, uiso and aniso hold thermal parameters
  // "Given" flags of the element lookup: [2] type, [3] radius, [4] rim colour, [5] fill
  // colour, [6] rim pattern, [7] fill pattern, [8] pen; non-zero keeps the record's value.
  int givenflags[9];
};

struct _lsymm {
  char sghm[40];        // Hermann-Mauguin symbol
  char sghall[40];      // Hall symbol
  char sgnumber[32];    // number as text, with an optional ":" suffix
  char schoenflies[6];
  char ptgroup[6];      // Hermann-Mauguin point group
  char latletter[2];    // P, A, B, C, F, I or R, and a terminator
  char title[82];
  int sgno;             // 1..232 assigns the group by number when no symbol is given
  int axtype;           // crystal system 1..8; 0 derive it from the cell
  int noncentric;       // 1 non-centrosymmetric, 0 centrosymmetric
  int rhombaxes;        // RhombAxes
  int lattice;          // centring 1..7; 0 or less from the first letter of sghm
  int spare1, spare2;   // the filters' own
  int monoaxis;         // 0 b, 1 a, 2 c unique
  int ptgroupno;        // 1..32
  double cell[6];       // a, b, c (Angstrom), alpha, beta, gamma (degrees)
  unsigned char cellfound;
  unsigned char symxyz;   // the file's operators were added to the operator list
  unsigned char cartmat;  // cartm and cartv hold the file's Cartesian-to-fractional transform
  int spare3, spare4;     // the filters' own
  int symopt;             // symmetry option; read under import code 18 only
  int transoff[3];        // lattice translation off along a, b, c; import code 18 only
  char cartsymfile[256];  // Cartesian symmetry-matrix file, as long as the structure's own; code 18 only
  // fractional = cartm x Cartesian + cartv; cartm[r-1][c-1] holds the mmCIF item
  // "_atom_sites.fract_transf_matrix[r][c]".
  double cartm[3][3];
  double cartv[3];
  double cartunit[3][3];  // the unit of the last decimal each element of cartm was written with; 0 not read
};

struct _aniso {
  char label[8];   // the atom's label
  double coef[6];  // 11, 22, 33, 12, 13, 23 (an isotropic type: the first alone)
  int impkey;      // read in prefix mode only
};

struct _vector {
  double comp[3];  // along the crystal axes
  double len;
  int shubnikov;
};

// Completes the cell of `s` from its crystal system (s.axtype) before the filter hands it to
// endimport: monoclinic puts the free angle into beta and sets s.monoaxis; trigonal,
// tetragonal, hexagonal and cubic copy the equal edges and set gamma 120 where it belongs
// (trigonal on rhombohedral axes: three equal edges and angles).
// Angles are compared exactly with 90; none but the monoclinic one is set to 90.
void completecell(_lsymm& s);
