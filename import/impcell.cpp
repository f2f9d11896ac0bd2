// Crystal system, space group and standard boundary of an import.
#include "import/impcell.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/viewutil.h"
#include "import/imprecords.h"
#include "symmetry/groupfields.h"
#include "symmetry/sgservice.h"

namespace {

template <std::size_t N>
void copyfield(char (&to)[N], const char* from) {
  std::memset(to, 0, N);
  std::memcpy(to, from, strnlen(from, N - 1));
}

// The centring letter of a Hall symbol ("-F 4 2 3" gives F), or 0.
char halllattice(const char* hall) {
  std::size_t k = 0;
  while (k < sizeof bc.sghall && (hall[k] == ' ' || hall[k] == '-')) ++k;
  if (k >= sizeof bc.sghall) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(hall[k])));
}

// The cell vectors of a cell as the columns of a matrix: a along x and b in the x-y plane (the
// frame of PDB SCALE records, whose matrix is then upper triangular), or with `reversed` c
// along z and b in the y-z plane (a lower triangular matrix).
Mat33 cellframe(const double abc[3], const double ang[3], bool reversed) {
  const int k[3] = {reversed ? 2 : 0, 1, reversed ? 0 : 2};  // the edges in the order laid down
  const double d = M_PI / 180.0;
  // The angles between the second and third, first and third, first and second edge laid down.
  const double ca = std::cos(ang[k[0]] * d), cb = std::cos(ang[1] * d), cg = std::cos(ang[k[2]] * d);
  const double sg = std::sin(ang[k[2]] * d);
  const double cy = (ca - cb * cg) / sg;
  const double cz = std::sqrt(std::fmax(0.0, 1.0 - cb * cb - cy * cy));
  const Vec3 first{abc[k[0]], 0, 0}, second{abc[1] * cg, abc[1] * sg, 0},
      third{abc[k[2]] * cb, abc[k[2]] * cy, abc[k[2]] * cz};
  Mat33 vectors = transpose(Mat33::fromRows(first, second, third));
  if (reversed) {
    // Axes and edges both in the reverse order: the same metric, the triangle the other way.
    Mat33 back;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) back.m[i][j] = vectors.m[2 - i][2 - j];
    vectors = back;
  }
  return vectors;
}

// A cell the file's numbers might mean instead of the one they give: edges made equal (one of
// the pairs, or all three: `merged` 0 none, 1 a b, 2 b c, 3 a c, 4 all) at `edge`, and the
// angles of `snapped` (bits 1 alpha, 2 beta, 4 gamma) made 90 or 120, or all three angles
// made equal at `angle` (rhombohedral axes, with all three edges equal).
struct Reading {
  int merged = 0;
  int snapped = 0;
  double edge = 0.0;
  bool equalangles = false;
  double angle = 0.0;
};

constexpr int mergedpairs[5][2] = {{-1, -1}, {0, 1}, {1, 2}, {0, 2}, {-1, -1}};

bool mergedin(int edges, int p) {
  return edges == 4 || (edges != 0 && (mergedpairs[edges][0] == p || mergedpairs[edges][1] == p));
}

// Reading `r` holds all that `s` says, and more or the same.
bool holds(const Reading& r, const Reading& s) {
  if ((r.snapped & s.snapped) != s.snapped) return false;
  if (s.equalangles && !r.equalangles && r.snapped != 7) return false;
  return s.merged == 0 || r.merged == s.merged || r.merged == 4;
}

// The derived cell and what the file's numbers are: the matrix and the unit of the last decimal
// of each element as written.
class WrittenCell {
 public:
  WrittenCell(const Mat33& tofrac, const double unit[3][3], const double abc[3], const double ang[3])
      : tofrac_(tofrac) {
    for (int i = 0; i < 3; ++i) {
      abc_[i] = abc[i];
      ang_[i] = ang[i];
      for (int j = 0; j < 3; ++j) unit_[i][j] = unit[i][j];
    }
    // The frame the file's matrix is in; a zero written above the diagonal and none below is
    // the lower triangle.
    const bool upper = tofrac.m[1][0] == 0 && tofrac.m[2][0] == 0 && tofrac.m[2][1] == 0;
    const bool lower = tofrac.m[0][1] == 0 && tofrac.m[0][2] == 0 && tofrac.m[1][2] == 0;
    reversed_ = lower && !upper;
    // The derived cell's vectors turned into the file's frame: the cell vectors as the file lays
    // them down are `frame_` times those of the frame above.
    Mat33 inv;
    if (inverse(tofrac, inv)) {
      Mat33 own;
      if (inverse(cellframe(abc_, ang_, reversed_), own)) frame_ = inv * own;
    }
  }

  // The cell of a reading.
  void cellof(const Reading& r, double abc[3], double ang[3]) const {
    for (int k = 0; k < 3; ++k) {
      abc[k] = mergedin(r.merged, k) ? r.edge : abc_[k];
      ang[k] = r.equalangles ? r.angle : (r.snapped & (1 << k)) ? target(k) : ang_[k];
    }
  }

  // The matrix of the reading's cell in the file's frame, each element rounded to the decimals
  // the file wrote it with, is the file's. An element that falls on the half unit between two
  // numbers, within `margin` units, says neither: edges that one matrix puts on either side of
  // it are told apart by the file.
  bool gives(const Reading& r) const {
    double abc[3], ang[3];
    cellof(r, abc, ang);
    Mat33 tofrac;
    if (!frame_ || !inverse(*frame_ * cellframe(abc, ang, reversed_), tofrac)) return false;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const double u = unit_[i][j];
        if (!(u > 0.0) || !(std::fabs(tofrac.m[i][j] / u - std::round(tofrac_.m[i][j] / u)) < 0.5 - margin))
          return false;
      }
    return true;
  }

  // The common edge of the reading's merged edges that gives the file, the one nearest to
  // `near` within `reach` of it; none where no edge does.
  std::optional<double> edgefor(Reading r, double near, double reach) const {
    double lo = 0.0, hi = 0.0;
    if (!edgeband(r, near, reach, lo, hi) || !(lo <= hi)) return std::nullopt;
    // The nearest point of the band, or its middle if the end is lost to rounding.
    for (const double e : {std::clamp(near, lo, hi), 0.5 * (lo + hi)}) {
      r.edge = e;
      if (gives(r)) return e;
    }
    return std::nullopt;
  }

  // The rhombohedral reading that gives the file: the common angle nearest to `nearangle`
  // within `anglereach`, and at it the common edge nearest to `nearedge` within `edgereach`.
  // For each angle the edges that give the file are a band; over the few hundredths of a
  // degree searched the ends of the band move almost linearly with the angle, so its width has
  // a single top, and the angles where it is open lie on either side of it.
  std::optional<Reading> rhombfor(double nearedge, double edgereach, double nearangle, double anglereach) const {
    Reading r{4, 0, 0.0, true, 0.0};
    double lo = 0.0, hi = 0.0;
    const auto width = [&](double angle) {
      r.angle = angle;
      return edgeband(r, nearedge, edgereach, lo, hi) ? hi - lo : -1e300;
    };
    double from = nearangle - anglereach, to = nearangle + anglereach;
    for (int k = 0; k < 60; ++k) {
      const double m1 = from + (to - from) / 3.0, m2 = to - (to - from) / 3.0;
      if (width(m1) < width(m2))
        from = m1;
      else
        to = m2;
    }
    const double top = 0.5 * (from + to);
    if (!(width(top) >= 0.0)) return std::nullopt;
    // The last open angle from the top toward `end`.
    const auto openend = [&](double end) {
      double open = top;
      if (width(end) >= 0.0) return end;
      for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (open + end);
        (width(mid) >= 0.0 ? open : end) = mid;
      }
      return open;
    };
    const double low = openend(nearangle - anglereach), high = openend(nearangle + anglereach);
    for (const double angle : {std::clamp(nearangle, low, high), top}) {
      if (!(width(angle) >= 0.0)) continue;
      for (const double e : {std::clamp(nearedge, lo, hi), 0.5 * (lo + hi)}) {
        r.edge = e;
        if (gives(r)) return r;
      }
    }
    return std::nullopt;
  }

  static constexpr double margin = 1e-3;

  // 90 or 120 degrees, the one the derived angle is nearer.
  double target(int k) const { return std::fabs(ang_[k] - 90.0) <= std::fabs(ang_[k] - 120.0) ? 90.0 : 120.0; }

  // Half a unit of the coarsest decimal written; 0 when an element's decimals are not known.
  double rounding() const {
    double r = 0.0;
    for (const auto& row : unit_)
      for (const double u : row) {
        if (!(u > 0.0)) return 0.0;
        r = std::fmax(r, 0.5 * u);
      }
    return r;
  }

  const double* abc() const { return abc_; }
  const double* ang() const { return ang_; }
  bool framed() const { return frame_.has_value(); }

 private:
  // The common edges of the reading's merged edges, within `reach` of `near`, that give each
  // element of their rows: [lo, hi], empty where lo > hi; false where no edge can. The matrix
  // rows of merged edges are those of a unit edge over the edge, so each element written
  // bounds the edge to a band, and the edge lies where all the bands meet (some 0.005 A wide
  // at 400 A).
  bool edgeband(Reading r, double near, double reach, double& lo, double& hi) const {
    r.edge = 1.0;
    double abc[3], ang[3];
    cellof(r, abc, ang);
    Mat33 unitrows;
    if (!frame_ || !inverse(*frame_ * cellframe(abc, ang, reversed_), unitrows)) return false;
    lo = std::fmax(near - reach, 0.0);
    hi = near + reach;
    for (int i = 0; i < 3; ++i) {
      if (!mergedin(r.merged, i)) continue;
      for (int j = 0; j < 3; ++j) {
        const double u = unit_[i][j], w = unitrows.m[i][j];
        if (!(u > 0.0)) return false;
        const double n = std::round(tofrac_.m[i][j] / u);
        // w / edge within half a unit of n units
        if (w == 0.0) {
          if (n != 0.0) return false;
          continue;
        }
        const double t1 = (n - 0.5 + margin) * u / w, t2 = (n + 0.5 - margin) * u / w;
        const double tlo = std::fmin(t1, t2), thi = std::fmax(t1, t2);  // 1 / edge between them
        if (!(thi > 0.0)) return false;
        lo = std::fmax(lo, 1.0 / thi);
        if (tlo > 0.0) hi = std::fmin(hi, 1.0 / tlo);
      }
    }
    return true;
  }

  Mat33 tofrac_;
  double unit_[3][3];
  double abc_[3], ang_[3];
  bool reversed_ = false;
  std::optional<Mat33> frame_;
};

// How many things a reading says: an equality of two edges (two of three), an angle, three
// equal angles (two).
int said(const Reading& r) {
  const int snapped = (r.snapped & 1) + (r.snapped >> 1 & 1) + (r.snapped >> 2 & 1);
  return (r.merged == 4 ? 2 : r.merged != 0 ? 1 : 0) + snapped + (r.equalangles ? 2 : 0);
}

// Every angle of the reading made 120 degrees lies between two edges it makes equal.
bool hexagonalpairs(const WrittenCell& cell, const Reading& r) {
  static const int pairof[3] = {2, 3, 1};  // the merged pair of the edges of alpha, beta, gamma
  for (int k = 0; k < 3; ++k)
    if ((r.snapped & (1 << k)) && cell.target(k) == 120.0 && r.merged != 4 && r.merged != pairof[k]) return false;
  return true;
}

// Edges and angles that differ only by what the written decimals of the matrix cannot tell
// apart are what the file meant: equal edges, right or hexagonal angles, the three equal angles
// of rhombohedral axes (only for a group of the R lattice, `rgroup`). A reading is taken only
// where its own matrix, written as the file writes it, gives the file's numbers exactly, and an
// angle made 120 degrees only between the edges it makes equal (else the cell is neither the
// one derived nor the one meant). The one that says the most is taken; where two say
// different things (a = b and b = c, but not all three), the one that says more, else only
// what they agree on, and nothing where that does not give the file.
void withoutrounding(const WrittenCell& cell, bool rgroup, double cellabc[3], double cellang[3]) {
  // Readings are looked for as far as rounding by r can move edges and angles, twice over (the
  // most seen on rounded matrices of cells of 3 to 400 A: edges p and q by 2 r e^2, the angle
  // between them by 1.2 r e radians, e the longer). However coarse the decimals, no further
  // than six decimals reach: what moves a cell more than that is no rounding to undo.
  const double r = std::fmin(cell.rounding(), 0.5e-6);
  if (!(r > 0.0) || !cell.framed()) return;
  const double* abc = cell.abc();
  const double* ang = cell.ang();
  const auto longer = [&](int p, int q) { return std::max(abc[p], abc[q]); };
  const auto closewithin = [&](int p, int q, double rounding) {
    return std::fabs(abc[p] - abc[q]) <= 6.0 * rounding * longer(p, q) * longer(p, q);
  };
  const auto close = [&](int p, int q) { return closewithin(p, q, r); };
  static const int anglepairs[3][2] = {{1, 2}, {0, 2}, {0, 1}};  // the edges of alpha, beta, gamma
  int snappable = 0;
  for (int k = 0; k < 3; ++k) {
    const double off = std::fabs(ang[k] - cell.target(k));
    if (off > 0.0 && off <= 3.6 * r * longer(anglepairs[k][0], anglepairs[k][1]) * 180.0 / M_PI) snappable |= 1 << k;
  }
  bool mergeable[5] = {true, close(0, 1), close(1, 2), close(0, 2), close(0, 1) && close(1, 2) && close(0, 2)};
  // The common edge of merged edges: the one nearest to the mean that gives the file, over the
  // reach of the rounding.
  const auto commonedge = [&](int merged, double rounding, double& mean, double& reach) {
    double lo = 1e300, hi = -1e300, sum = 0.0;
    int n = 0;
    for (int k = 0; k < 3; ++k)
      if (mergedin(merged, k)) {
        lo = std::fmin(lo, abc[k]);
        hi = std::fmax(hi, abc[k]);
        sum += abc[k];
        ++n;
      }
    mean = sum / n;
    reach = std::fmax(hi - lo, 2.0 * rounding * hi * hi);
  };
  // Rhombohedral axes: three edges that may be equal, and three angles as close to their mean
  // as rounding moves an angle. A symbol of the R lattice leaves its two settings to the cell,
  // which tells them apart as far as the file's own decimals reach, however coarse.
  const double rr = rgroup ? cell.rounding() : 0.0;
  const double meanangle = (ang[0] + ang[1] + ang[2]) / 3.0;
  const double anglereach = 3.6 * rr * std::max({abc[0], abc[1], abc[2]}) * 180.0 / M_PI;
  bool rhombic = rr > 0.0 && closewithin(0, 1, rr) && closewithin(1, 2, rr) && closewithin(0, 2, rr);
  for (int k = 0; k < 3; ++k) rhombic = rhombic && std::fabs(ang[k] - meanangle) <= anglereach;

  std::vector<Reading> giving;
  for (int merged = 0; merged < 5; ++merged) {
    if (merged == 4 && rhombic) {
      double mean = 0.0, reach = 0.0;
      commonedge(merged, rr, mean, reach);
      if (const std::optional<Reading> rhombohedral = cell.rhombfor(mean, reach, meanangle, anglereach))
        giving.push_back(*rhombohedral);
    }
    if (!mergeable[merged]) continue;
    double mean = 0.0, reach = 0.0;
    if (merged != 0) commonedge(merged, r, mean, reach);
    for (int snapped = 0; snapped < 8; ++snapped) {
      if ((snapped & snappable) != snapped || (merged == 0 && snapped == 0)) continue;
      Reading reading{merged, snapped, 0.0};
      if (!hexagonalpairs(cell, reading)) continue;
      if (merged == 0) {
        if (cell.gives(reading)) giving.push_back(reading);
      } else if (const std::optional<double> e = cell.edgefor(reading, mean, reach)) {
        reading.edge = *e;
        giving.push_back(reading);
      }
    }
  }
  // The readings no other one goes beyond.
  std::vector<Reading> most;
  for (const Reading& g : giving) {
    bool beyond = false;
    for (const Reading& h : giving)
      if (holds(h, g) && !holds(g, h)) beyond = true;
    if (!beyond) most.push_back(g);
  }
  // Of readings that say different things, those that say more (a hexagonal cell's a = b and
  // gamma against a coincidence of b and c).
  int mostSaid = 0;
  for (const Reading& m : most) mostSaid = std::max(mostSaid, said(m));
  std::vector<Reading> fitting;
  for (const Reading& m : most)
    if (said(m) == mostSaid) fitting.push_back(m);
  if (!fitting.empty()) most = fitting;
  if (most.empty()) return;
  Reading chosen = most.front();
  for (const Reading& m : most) {
    chosen.snapped &= m.snapped;
    chosen.equalangles = chosen.equalangles && m.equalangles;
    if (m.merged != chosen.merged && m.merged != 4) chosen.merged = chosen.merged == 4 ? m.merged : 0;
  }
  if (chosen.merged == 0 && chosen.snapped == 0 && !chosen.equalangles) return;
  bool found = false;
  for (const Reading& g : giving)
    if (g.merged == chosen.merged && g.snapped == chosen.snapped && g.equalangles == chosen.equalangles) {
      chosen = g;
      found = true;
    }
  if (!found) return;
  cell.cellof(chosen, cellabc, cellang);
}

}  // namespace

bool fpcmp(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

double lastdecimal(std::string_view number) {
  std::size_t p = 0;
  if (p < number.size() && (number[p] == '+' || number[p] == '-')) ++p;
  int digits = 0, decimals = 0;
  for (; p < number.size() && std::isdigit(static_cast<unsigned char>(number[p])); ++p) ++digits;
  if (p < number.size() && number[p] == '.')
    for (++p; p < number.size() && std::isdigit(static_cast<unsigned char>(number[p])); ++p) ++digits, ++decimals;
  if (digits == 0) return 0.0;
  long exponent = 0;
  if (p < number.size() && (number[p] == 'e' || number[p] == 'E')) {
    const auto [end, ec] = std::from_chars(number.data() + p + 1 + (p + 1 < number.size() && number[p + 1] == '+'),
                                           number.data() + number.size(), exponent);
    if (ec != std::errc() || std::labs(exponent) > 300) return 0.0;
    p = static_cast<std::size_t>(end - number.data());
  }
  // A standard uncertainty in brackets follows the last decimal.
  if (p < number.size() && number[p] != '(') return 0.0;
  return std::pow(10.0, static_cast<double>(exponent - decimals));
}

bool cellfromfractional(const Mat33& tofrac, const double unit[3][3], double cellabc[3], double cellang[3],
                        bool rgroup) {
  Mat33 cellvectors;
  if (!inverse(tofrac, cellvectors)) return false;
  const Vec3 axes[3] = {cellvectors.col(0), cellvectors.col(1), cellvectors.col(2)};
  for (int k = 0; k < 3; ++k) cellabc[k] = norm(axes[k]);
  auto angle = [&](int p, int q) {
    const double cosine = cellabc[p] > 0 && cellabc[q] > 0 ? dot(axes[p], axes[q]) / (cellabc[p] * cellabc[q]) : 0.0;
    // Rounding may take a cosine just past 1 or -1, whose arc cosine is NaN.
    return std::acos(std::fmax(-1.0, std::fmin(1.0, cosine))) * 180.0 / M_PI;
  };
  cellang[0] = angle(1, 2);
  cellang[1] = angle(0, 2);
  cellang[2] = angle(0, 1);
  withoutrounding(WrittenCell(tofrac, unit, cellabc, cellang), rgroup, cellabc, cellang);
  return true;
}

std::string pdbsymbol(std::string_view symbol) {
  std::string packed;
  for (const char c : symbol)
    if (c != ' ' && c != '\t') packed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (packed == "H3") return "R 3";
  if (packed == "H32") return "R 3 2";
  return std::string(symbol);
}

void setisyst() {
  const double a = bc.cellabc[0], b = bc.cellabc[1], c = bc.cellabc[2];
  const double al = bc.cellang[0], be = bc.cellang[1], ga = bc.cellang[2];
  auto edge = [](double x, double y) { return fpcmp(x, y, 0.0001); };
  auto angle = [](double x, double y) { return fpcmp(x, y, 0.01); };
  bc.axtype = AxesType::triclinic;
  bc.rhombaxes = 0;
  if (angle(al, be) && angle(be, ga)) {
    if (angle(al, 90.0)) {
      if (!edge(a, b))
        bc.axtype = AxesType::orthorhombic;
      else if (!edge(b, c))
        bc.axtype = AxesType::tetragonal;
      else
        bc.axtype = edge(a, 1.0) ? AxesType::cartesian : AxesType::cubic;
    } else if (edge(a, b) && edge(b, c)) {
      bc.axtype = AxesType::trigonal;
      bc.rhombaxes = 1;
    }
    return;
  }
  if (angle(al, 90.0) && angle(be, 90.0) && angle(ga, 120.0) && edge(a, b)) {
    bc.axtype = AxesType::hexagonal;
  } else if (angle(al, 90.0) && angle(ga, 90.0)) {
    bc.axtype = AxesType::monoclinic;
    bc.monoaxis = 0;
  } else if (angle(be, 90.0) && angle(ga, 90.0)) {
    bc.axtype = AxesType::monoclinic;
    bc.monoaxis = 1;
  } else if (angle(al, 90.0) && angle(be, 90.0)) {
    bc.axtype = AxesType::monoclinic;
    bc.monoaxis = 2;
  }
}

bool assignsym(int kind) {
  char text[SGINPUTLEN] = {};
  if (kind == 1) {
    std::memcpy(text, bc.sghall, strnlen(bc.sghall, sizeof bc.sghall - 1));
  } else {
    const char* from = kind == 2 ? bc.sgnumber : bc.sghm;
    std::memcpy(text, from, strnlen(from, sizeof bc.sghall - 1));
    copyfield(bc.sghall, text);
  }
  bc.keepsymmat = 0;
  bc.symkind = kind;
  // A group from the table: the library checks it against the axes of the cell, whatever
  // path of the import brought the symbol.
  const int symopt = bc.symopt;
  bc.symopt = SymOption::spacegroup;
  if (dosginfo(text, kind, 0) != 0) {
    bc.symopt = symopt;
    msgbox("Space-group assignment failed");
    return false;
  }
  bc.symopt = SymOption::spacegroup;
  // The library gives the operators without their centring translations: the lattice must
  // be the group's, whatever the file said or left out.
  if (const char letter = halllattice(bc.sghall)) {
    bc.latletter = letter;
    bc.lattice = setlat(letter);
  }
  pointgroupofgroup();
  return true;
}

void stdbound(int) {
  bc.facesymbnd = 2;
  if (bc.lattice == 0) bc.lattice = Lattice::primitive;
  bc.sliceabs = 0;
  bc.primcell = 0;
  if (bc.impmolec == 0) {
    bc.bndoption = Boundary::unitcell;
    bc.ucellsubopt = bc.bnddefopt;
    setfopt(1);
    setdcrys();
  } else {
    bc.bndoption = Boundary::cellsmolecules;
  }
  bc.transoff[0] = bc.transoff[1] = bc.transoff[2] = 0;
  if (bc.impgenbonds || (bc.impmolec && wxgen.impno != IMPFDAT)) {
    uihooks().genbonds();
  } else if (bc.nbond > 0 && askyesno("Delete existing bonds ?", "") == MB_YES) {
    bc.nbond = 0;
    freeinbo();
  }
}
