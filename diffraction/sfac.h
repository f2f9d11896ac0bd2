// Structure factors of the current unit-cell atoms (uc, with inat, elip and the table of
// dffrct.scattab), for the powder pattern and the precession photograph.
#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// F = A + iB of reflection (h k l) with spacing d, summed directly over every unit-cell atom;
// also leaves each input atom's scattering factor in _inat.scatfac. Returns A^2 + B^2. Needs
// getscat, ucarray and calcunitcell, and recip for the temperature factors.
double calcsfac(int h, int k, int l, double d, double& A, double& B);

namespace sfacdetail {
// The temperature factor of one unit-cell atom as exp(-e): an isotropic atom keeps B, an
// anisotropic one the quadratic form in the indices, turned by its operation and scaled.
struct Damping {
  bool iso = true;
  double b = 0.0;
  double q[3][3] = {};
};
// What every unit-cell atom needs once per calculation.
struct AtomTerm {
  Damping t;
  int inat = 0;  // from 0
  int row = -1;  // scattering-factor row, -1 none
};
struct Prepared {
  std::vector<AtomTerm> terms;
  std::vector<int> kind;                      // per atom: its (row, B) group, or < 0
  std::vector<int> inrow;                     // per input atom
  std::vector<std::pair<int, double>> groups;  // isotropic atoms by (row, B)
  std::vector<double> groupft;
};
}  // namespace sfacdetail

// The same sum for many reflections: each atom's phase factors along a, b and c are tabled
// once for the indices up to the limits, so that a reflection costs two complex products per
// atom instead of a sine and a cosine.
class SfacTables {
 public:
  SfacTables(int hmax, int kmax, int lmax);
  // As calcsfac; indices beyond the limits are summed directly.
  double eval(int h, int k, int l, double d, double& A, double& B);

 private:
  int lim_[3];
  int base_[3];
  std::size_t natoms_ = 0;
  std::unique_ptr<double[]> re_, im_;
  sfacdetail::Prepared prepared_;
  std::vector<double> ft_;
  bool isotropic_ = false;  // no atom with anisotropic temperature factors
  double lasts2_ = -1;      // the spacing term ft_ holds the factors of
};

// The unit-cell atoms of one calculation of structure factors, built without calculation
// output and freed (with their count) when it ends.
class UnitCellAtoms {
 public:
  UnitCellAtoms();
  ~UnitCellAtoms();
  UnitCellAtoms(const UnitCellAtoms&) = delete;
  UnitCellAtoms& operator=(const UnitCellAtoms&) = delete;
};

// Whether an inversion centre of the operations lies at the origin, so that every F is real.
bool centricatorigin();
