// Coordination polyhedra.
//
// Ligands come from a cell grid over the generated atoms, kept in ascending order, so they
// are found as a scan over all atoms finds them. The hull is built by trying every plane
// through an apex and two further ligands (at most 32 ligands bound the work); its faces,
// corners and edges come out in the order of that search.
#include "calc/polyhedra.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "calc/calcoutput.h"
#include "calc/cellgrid.h"
#include "calc/genatoms.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"

namespace {

using Xyz = std::array<double, 3>;

constexpr int MAXLIGAND = 32;
constexpr int MAXPOLYFACE = 54;
constexpr int MAXFACECORNERS = 12;
constexpr int MAXPOLYEDGE = 128;

Xyz minus(const Xyz& a, const Xyz& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const Xyz& a, const Xyz& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Xyz cross(const Xyz& a, const Xyz& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

struct Corner {
  int ligand;  // position in the ligand list
  int edge1;   // candidate edges (apex, k) and (apex, j)
  int edge2;
  double cosine;
};

struct Face {
  Xyz normal;
  double dist;
  int ncorner = 0;
  Corner corners[MAXFACECORNERS];
};

struct Edge {
  int candidate;
  int face1, face2;  // face numbers in polycor, from 1; face2 0 for one face
};

// Why a polyhedron was not finished.
enum class Outcome { Built, Dropped, Stop };

class Builder {
 public:
  Builder(const std::vector<Xyz>& xyz, bool listing) : xyz_(xyz), listing_(listing) {}

  bool stopped() const { return stopped_; }
  void stop() { stopped_ = true; }

  // Polyhedron of input polyhedron p around centre c with ligands (generated atoms, ascending)
  // at the given squared distances; the centre sum is their coordinate sum.
  Outcome build(int p, int c, const std::vector<int>& ligands, const std::vector<double>& d2, const Xyz& sum,
                int& slot, bool& reported);

 private:
  int candidate(int a, int b) const {
    if (a > b) std::swap(a, b);
    return a * n_ - a * (a + 1) / 2 + (b - a - 1);
  }
  double areacalc(const Face& f) const;
  bool room(int upto);
  bool addbond(int at1, int at2, double length, int polycen);

  const std::vector<Xyz>& xyz_;
  bool listing_;
  bool stopped_ = false;
  bool facesreported_ = false;
  int n_ = 0;
  std::vector<Xyz> lig_;
  std::vector<int> ligatom_;
  std::vector<double> candlen_;
  std::vector<std::array<int, 2>> candends_;
  std::vector<Face> faces_;
  std::vector<Edge> edges_;
  std::vector<int> edgeof_;  // position in edges_ of each candidate edge, -1 none
};

// Bounds the list gnpoly to hold entries up to `upto`.
bool Builder::room(int upto) {
  while (!bc.gnpoly || bc.gnpolymax <= upto) {
    if (!ialinpol() || !bc.gnpoly) {
      msgbox("Total space for polyhedra exceeded", "Message");
      return false;
    }
  }
  return true;
}

bool Builder::addbond(int at1, int at2, double length, int polycen) {
  if ((bc.ngnbond + 1 > bc.gnbondmax || !gnbond) && !ialgnbond()) return false;
  if (!gnbond) return false;
  _gnbond& b = gnbond[bc.ngnbond++];
  b = _gnbond{};
  b.spec = -99;
  b.length = length;
  b.at1 = at1;
  b.at2 = at2;
  b.polycen = polycen;
  ++bc.npolycnt;
  return true;
}

// Area of a face: a fan from its first corner over the edges of its other corners.
double Builder::areacalc(const Face& f) const {
  const int c0 = f.corners[0].ligand;
  std::vector<int> seen;
  double area = 0.0;
  for (int k = 1; k < f.ncorner; ++k)
    for (int e : {f.corners[k].edge1, f.corners[k].edge2}) {
      const int a = candends_[e][0], b = candends_[e][1];
      if (a == c0 || b == c0) continue;
      if (std::find(seen.begin(), seen.end(), e) != seen.end()) continue;
      seen.push_back(e);
      const Xyz w = cross(minus(lig_[a], lig_[c0]), minus(lig_[b], lig_[c0]));
      area += 0.5 * std::sqrt(dot(w, w));
    }
  return area;
}

Outcome Builder::build(int p, int c, const std::vector<int>& ligands, const std::vector<double>& d2, const Xyz& sum,
                       int& slot, bool& reported) {
  const double tol = wxgen.tol;
  const int s = slot;
  n_ = static_cast<int>(ligands.size());
  if (!room(s + 2)) return Outcome::Stop;
  bc.gnpoly[s + 1] = c + 1;
  bc.gnpoly[s + 2] = p + 1;
  gnatom[c].plotcode = PlotCode::centre;
  for (int j : ligands) {
    gnatom[j].plotcode = PlotCode::ligand;
    ++gnatom[j].nligof;
  }
  const bool ellipsoids = bc.dispmode == ModelMode::ellipsoids;
  if (ellipsoids && bc.ortdispopt > 1)
    for (int l = 0; l < n_; ++l)
      if (!addbond(c + 1, ligands[l] + 1, std::sqrt(d2[l]), -geninatno(c))) return Outcome::Dropped;
  const Xyz z{sum[0] / n_, sum[1] / n_, sum[2] / n_};

  lig_.resize(n_);
  ligatom_ = ligands;
  for (int l = 0; l < n_; ++l) lig_[l] = xyz_[ligands[l]];
  candlen_.clear();
  candends_.clear();
  for (int a = 0; a < n_; ++a)
    for (int b = a + 1; b < n_; ++b) {
      const Xyz d = minus(lig_[b], lig_[a]);
      candends_.push_back({a, b});
      candlen_.push_back(std::sqrt(dot(d, d)));
    }

  const int base = bc.npolycor;
  faces_.clear();
  auto drop = [&]() {
    bc.npolycor = base;
    return Outcome::Dropped;
  };
  for (int i = 0; i < n_; ++i)
    for (int j = 0; j < n_ - 1; ++j) {
      if (j == i) continue;
      for (int k = j + 1; k < n_; ++k) {
        if (k == i) continue;
        const int eij = candidate(i, j), eik = candidate(i, k);
        const Xyz u = minus(lig_[j], lig_[i]), v = minus(lig_[k], lig_[i]);
        Xyz nrm = cross(u, v);
        double d = dot(nrm, minus(lig_[i], z));
        double len = std::sqrt(dot(nrm, nrm));
        // Three ligands on one line span no plane.
        if (!(len > 0.0) || !std::isfinite(len)) continue;
        if (d < 0.0) len = -len;
        for (double& x : nrm) x /= len;
        d /= len;
        const double cosine = dot(u, v) / (std::sqrt(dot(u, u)) * std::sqrt(dot(v, v)));

        int match = -1;
        for (int f = 0; f < static_cast<int>(faces_.size()) && match < 0; ++f) {
          const Face& face = faces_[f];
          auto near = [&](double sign) {
            return std::fabs(face.normal[0] - sign * nrm[0]) <= tol && std::fabs(face.normal[1] - sign * nrm[1]) <= tol &&
                   std::fabs(face.normal[2] - sign * nrm[2]) <= tol;
          };
          if (d > tol) {
            if (near(1.0) && std::fabs(face.dist - d) <= tol) match = f;
          } else if (face.dist <= tol && (near(1.0) || near(-1.0))) {
            match = f;
          }
        }
        if (match >= 0) {
          Face& face = faces_[match];
          int at = -1;
          for (int q = 0; q < face.ncorner; ++q)
            if (face.corners[q].ligand == i) at = q;
          if (at >= 0) {
            if (face.corners[at].cosine > cosine) face.corners[at] = {i, eik, eij, cosine};
          } else if (face.ncorner == MAXFACECORNERS) {
            if (!reported)
              toomany(face.ncorner + 1, "corners on face - further errors in this poly type ignored. Corners found");
            reported = true;
            return drop();
          } else {
            face.corners[face.ncorner++] = {i, eik, eij, cosine};
          }
          continue;
        }
        bool hull = true;
        for (int m = 0; m < n_ && hull; ++m)
          if (m != i && m != j && m != k) hull = dot(nrm, minus(lig_[m], z)) - d <= tol;
        if (!hull) continue;
        if (static_cast<int>(faces_.size()) == MAXPOLYFACE) {
          if (!reported) toomany(MAXPOLYFACE + 1, "faces on polyhedron - further errors in this poly type ignored. Faces found");
          reported = true;
          return drop();
        }
        if ((bc.npolycor >= bc.polycormax || !bc.polycor) && !ialpoco()) {
          if (!facesreported_) toomany(bc.npolycor + 1, "total faces on polyhedra. Faces found");
          facesreported_ = true;
          bc.npolycor = base;
          return Outcome::Stop;
        }
        _polycor& plane = bc.polycor[bc.npolycor++];
        for (int r = 0; r < 3; ++r) plane.normal[r] = nrm[r];
        plane.dist = d;
        Face face;
        face.normal = nrm;
        face.dist = d;
        face.corners[face.ncorner++] = {i, eik, eij, cosine};
        faces_.push_back(face);
      }
    }

  // Edges: each corner's two edges, shared by the faces that meet there.
  edges_.clear();
  edgeof_.assign(candends_.size(), -1);
  double volume = 0.0;
  for (int f = 0; f < static_cast<int>(faces_.size()); ++f) {
    const Face& face = faces_[f];
    const int number = base + f + 1;
    volume += face.dist * areacalc(face) / 3.0;
    for (int q = 0; q < face.ncorner; ++q)
      for (int e : {face.corners[q].edge1, face.corners[q].edge2}) {
        if (edgeof_[e] >= 0) {
          Edge& edge = edges_[edgeof_[e]];
          if (edge.face1 != number && edge.face2 == 0) edge.face2 = number;
          continue;
        }
        const int k = static_cast<int>(edges_.size());
        if (k == MAXPOLYEDGE) {
          if (!reported) toomany(k + 1, "edges on polyhedron - further errors in this poly type ignored. Edges found");
          reported = true;
          return drop();
        }
        if (!room(s + 4 * k + 6)) {
          bc.npolycor = base;
          return Outcome::Stop;
        }
        edgeof_[e] = k;
        edges_.push_back({e, number, 0});
        if (ellipsoids && (bc.ortdispopt == 1 || bc.ortdispopt == 3) &&
            !addbond(ligatom_[candends_[e][0]] + 1, ligatom_[candends_[e][1]] + 1, candlen_[e], p + 1))
          return drop();
      }
  }
  if (listing_) calcprint("                   Volume = %10.3f\n", volume);

  const int nedge = static_cast<int>(edges_.size());
  const int next = s + 4 + 4 * nedge;
  if (!room(next + 260)) {
    bc.npolycor = base;
    return Outcome::Stop;
  }
  bc.gnpoly[s] = nedge;
  for (int k = 0; k < nedge; ++k) {
    const Edge& e = edges_[k];
    bc.gnpoly[s + 3 + 4 * k] = ligatom_[candends_[e.candidate][0]] + 1;
    bc.gnpoly[s + 4 + 4 * k] = ligatom_[candends_[e.candidate][1]] + 1;
    bc.gnpoly[s + 5 + 4 * k] = e.face1;
    bc.gnpoly[s + 6 + 4 * k] = e.face2;
  }
  bc.npolyat = std::max(bc.npolyat, next);
  bc.gnpoly[s - 1] = next;
  slot = next;
  return Outcome::Built;
}

// The ligand types (test by types) or ligand input atoms (by numbers) met, in plytyp.
class LigandKinds {
 public:
  void add(int value) {
    if (!seen_.insert(value).second) return;
    if ((bc.npolyface >= bc.plytypmax || !bc.plytyp) && !ialplytyp(0)) return;
    if (bc.plytyp) bc.plytyp[bc.npolyface++] = value;
  }
  bool contains(int value) const { return seen_.count(value) != 0; }

 private:
  std::unordered_set<int> seen_;
};

int kindof(int g) { return bc.polincomp == 1 ? gentype(g) : geninatno(g); }

}  // namespace

void polyh() {
  // Room ahead for the ligand types; the list is grown, and checked, as they are met.
  static_cast<void>(ialplytyp(100));
  bc.npolyat = bc.ngnpoly = bc.npolycor = bc.npolyface = 0;
  int slot = 1;
  const bool listing = calcouton() && bc.noprint[4] == 0;
  if (listing) calcprint("\n Polyhedra                 Atoms\n   No.       Type       Central       Ligand        Distance\n\n");

  const int n = gnatom ? bc.ngnatom : 0;
  const std::vector<Xyz> xyz = genpositions();
  double cell = 0.0;
  for (int p = 0; inpo && p < bc.npoly; ++p) cell = std::max(cell, std::fabs(inpo[p].dmax));
  CellGrid grid;
  grid.build(xyz, cell);
  std::vector<int> type(n);
  for (int g = 0; g < n; ++g) type[g] = gentype(g);

  const bool testing = bc.polincomp != 2;
  LigandKinds kinds;
  Builder builder(xyz, listing);
  std::vector<std::pair<int, double>> near;
  std::vector<int> ligands;
  std::vector<double> ligd2;

  for (int p = 0; inpo && p < bc.npoly && !builder.stopped(); ++p) {
    const _inpo& pol = inpo[p];
    bool reported = false;
    int nlig = 0;
    while (nlig < 7 && pol.ligands[nlig] != 0) ++nlig;
    const double D = pol.dmax, D2 = D * D;
    const int cn = pol.cn;

    for (int c = 0; c < n && !builder.stopped(); ++c) {
      if (type[c] != pol.central) continue;
      ++bc.ngnpoly;
      grid.near(xyz[c].data(), D2, [&](int j) {
        if (j == c) return false;
        if (std::find(pol.ligands, pol.ligands + nlig, type[j]) == pol.ligands + nlig) return false;
        const Xyz d = minus(xyz[j], xyz[c]);
        return std::fabs(d[0]) <= D && std::fabs(d[1]) <= D && std::fabs(d[2]) <= D;
      }, near);

      ligands.clear();
      ligd2.clear();
      Xyz sum{0, 0, 0};
      bool toomanyligands = false;
      for (const auto& [j, d2] : near) {
        if (static_cast<int>(ligands.size()) == MAXLIGAND) {
          if (!reported) toomany(MAXLIGAND + 1, "corners on polyhedron - further errors in this poly type ignored.");
          reported = true;
          toomanyligands = true;
          break;
        }
        ligands.push_back(j);
        ligd2.push_back(d2);
        if (listing) {
          if (ligands.size() == 1)
            calcprint(" %5d     %5d     %5d  %6.6s  %5d  %6.6s   %8.5f\n", bc.ngnpoly, p + 1, c + 1, genlabel(c), j + 1,
                      genlabel(j), std::sqrt(d2));
          else
            calcprint("                                    %5d  %6.6s   %8.5f\n", j + 1, genlabel(j), std::sqrt(d2));
        }
        for (int r = 0; r < 3; ++r) sum[r] += xyz[j][r];
        if (testing) kinds.add(kindof(j));
      }
      if (toomanyligands) {
        --bc.ngnpoly;
        continue;
      }

      const int nl = static_cast<int>(ligands.size());
      if (nl < 3 || (cn > 0 && nl < cn)) {
        gnatom[c].plotcode = PlotCode::incomplete;
        for (int j : ligands)
          if (gnatom[j].plotcode != PlotCode::ligand) gnatom[j].plotcode = PlotCode::incomplete;
        --bc.ngnpoly;
        if (listing) calcprint("   ** Incomplete polyhedron - rejected\n");
        continue;
      }
      if (cn > 0 && nl > cn) {
        if (!reported)
          toomany(nl, "corners on polyhedron - more than specified C.N. - further errors in this poly type ignored. Corners found");
        reported = true;
        --bc.ngnpoly;
        continue;
      }
      const Outcome made = builder.build(p, c, ligands, ligd2, sum, slot, reported);
      if (made != Outcome::Built) --bc.ngnpoly;
      if (made == Outcome::Stop) builder.stop();
    }
  }
  pacpolindex();

  if (testing && !builder.stopped())
    for (int g = 0; g < n; ++g)
      if (gnatom[g].plotcode == PlotCode::sphere && kinds.contains(kindof(g)))
        gnatom[g].plotcode = PlotCode::incomplete;
  freeplytyp();
}

// ---- reading the packed list
//
// Every reader of the program goes through pacpol, and the drawing asks for each polyhedron
// and each edge many times per picture: an index of record starts and a centre-to-first-record
// table turn the walk along the chain of next-record starts into one lookup. The index is built
// from the same walk, so a broken chain gives the same zeros as walking it.

namespace {

struct PolyIndex {
  const int* list = nullptr;  // the list the index was built for
  int count = -1;             // bc.ngnpoly then
  int capacity = 0;           // bc.gnpolymax then
  std::vector<long long> start;  // start position of record r at [r]; 0 where the chain broke
  std::vector<int> first;        // first record of each central atom (index = atom), 0 none
};

PolyIndex index_;

bool inlist(long long pos) { return pos >= 1 && pos <= bc.gnpolymax; }

// Whether the index still describes the list: same list, same count, and the record's own
// next-record start still leads where the index says.
bool indexcurrent(int poly) {
  if (index_.list != bc.gnpoly || index_.count != bc.ngnpoly || index_.capacity != bc.gnpolymax) return false;
  const long long s = index_.start[poly];
  if (s == 0 || poly == bc.ngnpoly) return true;
  return bc.gnpoly[s - 1] == index_.start[poly + 1] || index_.start[poly + 1] == 0;
}

}  // namespace

void pacpolindex() {
  index_ = PolyIndex{};
  index_.list = bc.gnpoly;
  index_.count = bc.ngnpoly;
  index_.capacity = bc.gnpolymax;
  const int n = bc.gnpoly ? std::max(bc.ngnpoly, 0) : 0;
  index_.start.assign(n + 2, 0);
  long long start = 1;
  for (int r = 1; r <= n; ++r) {
    if (!inlist(start)) break;
    index_.start[r] = start;
    const long long next = bc.gnpoly[start - 1];
    if (next <= start) break;
    start = next;
  }
  index_.first.assign(std::max(bc.ngnatom, 0) + 1, 0);
  for (int r = 1; r <= n; ++r) {
    const long long s = index_.start[r];
    if (s == 0 || !inlist(s + 2)) continue;
    const int centre = bc.gnpoly[s + 1];
    if (centre < 1) continue;
    if (centre >= static_cast<int>(index_.first.size())) index_.first.resize(centre + 1, 0);
    if (index_.first[centre] == 0) index_.first[centre] = r;
  }
}

void pacpol(int poly, int item, int group, int& value) {
  value = 0;
  if (!bc.gnpoly || poly < 1 || poly > bc.ngnpoly || item < 0 || item > 7) return;
  if (!indexcurrent(poly)) pacpolindex();
  // Positions count from 1; record 1 starts at position 1.
  const long long start = index_.start[poly];
  if (start == 0) return;
  long long pos = start + item;
  if (item >= 4) {
    if (!inlist(start + 1) || group < 1 || group > bc.gnpoly[start]) return;
    pos += 4LL * (group - 1);
  }
  if (inlist(pos)) value = bc.gnpoly[pos - 1];
}

int polyofcentre(int atom) {
  if (!bc.gnpoly || bc.ngnpoly < 1 || atom < 1) return 0;
  if (!indexcurrent(1)) pacpolindex();
  int p = atom < static_cast<int>(index_.first.size()) ? index_.first[atom] : 0;
  int centre = 0;
  if (p != 0) pacpol(p, 2, 1, centre);
  if (p != 0 && centre == atom) return p;
  // The list changed under the index (written by hand, or a record rewritten): walk again.
  pacpolindex();
  return atom < static_cast<int>(index_.first.size()) ? index_.first[atom] : 0;
}
