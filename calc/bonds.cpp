// Bonds and angle labels.
//
// The searches ask a cell grid for the atoms within a distance of an atom, in ascending
// order, by the exact distance test of a scan over all pairs: the bonds, their numbers and
// the listing come out as a scan over all pairs would make them.
#include "calc/bonds.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "calc/calcoutput.h"
#include "calc/cellgrid.h"
#include "calc/genatoms.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "core/viewutil.h"

namespace {

using Xyz = std::array<double, 3>;

bool bondlisting() { return calcouton() && bc.noprint[5] == 0; }

double dist2(const Xyz& a, const Xyz& b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz;
}

int fragmentof(int atom) {
  int f = 0;
  mulnum(atom, f);
  return f;
}

// ---- keys of the user's edits

double keyof(int g) { return gnatom[g].key; }

// Moved labels of one kind by their keys; the first key of an angle is the centre.
std::unordered_multimap<KeyTriple, int, KeyTripleHash> movedlabels(int kind) {
  std::unordered_multimap<KeyTriple, int, KeyTripleHash> moved;
  for (int e = 0; e < std::min(bc.nmovelist, MOVELISTMAX); ++e) {
    const _movelist& m = movelist[e];
    if (m.kind != kind) continue;
    if (kind == 2) moved.emplace(KeyTriple{m.key1, m.key2, 0.0}, e);
    else moved.emplace(unorderedkeys(m.key1, m.key2, m.key3), e);
  }
  return moved;
}

// Labels off and moved labels of a new bond.
class BondEdits {
 public:
  BondEdits() : moved_(movedlabels(2)) {}
  void apply(int b) {
    _gnbond& r = gnbond[b];
    const double k1 = keyof(r.at1 - 1), k2 = keyof(r.at2 - 1);
    if (hidden_.contains(k1, k2)) r.labeloff = 1;
    if (moved_.empty()) return;
    auto [first, last] = moved_.equal_range(KeyTriple{k1, k2, 0.0});
    for (auto it = first; it != last; ++it) movelist[it->second].item = bc.ngnatom + b;
  }

 private:
  HiddenBonds hidden_;
  std::unordered_multimap<KeyTriple, int, KeyTripleHash> moved_;
};

// ---- the quick search of protein data

// In protein data the quick search examines, for each first atom, the atoms of its own
// residue and of the next residue met in the scan. Which partners a scan over all later
// atoms would examine depends only on the order of residues, never on distances, so it is
// worked out per first atom before the neighbour search.
class QuickScan {
 public:
  QuickScan(const std::vector<char>& eligible, bool connectivity) : conn_(connectivity) {
    const int n = static_cast<int>(eligible.size());
    het_.assign(n, 0);
    res_.assign(n, Residue{});
    qpos_.assign(n, -1);
    for (int g = 0; g < n; ++g) {
      const int a = geninatno(g);
      if (a && pdbat) {
        res_[g] = Residue{pdbat[a - 1].resseq, pdbat[a - 1].icode};
        het_[g] = pdbat[a - 1].kind == 2;
      }
      if (eligible[g] && !het_[g]) {
        qpos_[g] = static_cast<int>(q_.size());
        q_.push_back(g);
      }
    }
    // nextdiff_[p]: the first later residue atom of q_ in another residue than q_[p].
    const int m = static_cast<int>(q_.size());
    nextdiff_.assign(m, m);
    for (int p = m - 2; p >= 0; --p)
      nextdiff_[p] = res_[q_[p + 1]] != res_[q_[p]] ? p + 1 : nextdiff_[p + 1];
  }

  // Starts the scan of first atom i.
  void begin(int i) {
    const int m = static_cast<int>(q_.size());
    if (!het_[i]) {
      cur_ = res_[i];
      changed_ = false;
      hascur_ = true;
    }
    change_ = end_ = m;
    if (!changed_) {
      // The first residue atom after i in another residue becomes current.
      int p = static_cast<int>(std::upper_bound(q_.begin(), q_.end(), i) - q_.begin());
      if (p < m && hascur_ && res_[q_[p]] == cur_) p = nextdiff_[p];
      change_ = p;
      if (p < m) {
        next_ = res_[q_[p]];
        end_ = nextdiff_[p];
      }
    }
  }

  // Whether the scan of the current first atom examines later atom j.
  bool examined(int j) const {
    if (het_[j]) return true;
    const int p = qpos_[j];
    if (p < 0) return false;
    if (changed_) return res_[j] == cur_;
    if (p <= change_) return true;
    return conn_ ? p < end_ : res_[j] == next_;
  }

  // The scan has ended: a change of residue stays for the next HETATM first atom.
  void finish() {
    if (!changed_ && change_ < static_cast<int>(q_.size())) {
      cur_ = next_;
      changed_ = true;
      hascur_ = true;
    }
  }

 private:
  struct Residue {
    int seq = 0;
    char mark = 0;
    bool operator==(const Residue& o) const { return seq == o.seq && mark == o.mark; }
    bool operator!=(const Residue& o) const { return !(*this == o); }
  };
  bool conn_;
  std::vector<char> het_;
  std::vector<Residue> res_;
  std::vector<int> qpos_, q_, nextdiff_;
  // Scan state: the current residue, whether it has changed once in this scan.
  Residue cur_, next_;
  bool hascur_ = false, changed_ = false;
  int change_ = 0, end_ = 0;
};

// ---- storing a bond

// One more generated bond record, cleared; -1 when the array cannot grow.
int newbond(bool sparefirst) {
  const bool full = sparefirst ? bc.ngnbond + 1 >= bc.gnbondmax : bc.ngnbond + 1 > bc.gnbondmax;
  if ((full || !gnbond) && !ialgnbond()) return -1;
  if (!gnbond) return -1;
  gnbond[bc.ngnbond] = _gnbond{};
  return bc.ngnbond++;
}

// Bond length d, negative when the two atoms' spheres overlap.
double signedlength(int a, int b, double d) {
  if (genradius(a) + genradius(b) > d) {
    bc.bondovflag = 1;
    return -d;
  }
  return d;
}

// ---- angle listing

struct AngleFormats {
  const char* head;
  const char* line;
};

void listangles(const AngleFormats& fmt) {
  if (!bondlisting() || bc.listangles == 0 || bc.ngnatom <= 0) return;
  const int n = bc.ngnatom, nb = bc.ngnbond;
  const std::vector<Xyz> xyz = genpositions();

  // Bonds of each atom, ascending.
  std::vector<int> start(n + 1, 0), list;
  auto valid = [n](int a) { return a >= 1 && a <= n; };
  for (int b = 0; b < nb; ++b) {
    const int a1 = gnbond[b].at1, a2 = gnbond[b].at2;
    if (valid(a1)) ++start[a1];
    if (valid(a2) && a2 != a1) ++start[a2];
  }
  for (int a = 0; a < n; ++a) start[a + 1] += start[a];
  list.resize(start[n]);
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (int b = 0; b < nb; ++b) {
    const int a1 = gnbond[b].at1, a2 = gnbond[b].at2;
    if (valid(a1)) list[fill[a1 - 1]++] = b;
    if (valid(a2) && a2 != a1) list[fill[a2 - 1]++] = b;
  }

  std::vector<int> centres;
  if (bc.listangles == 2) {
    for (int a = 0; a < n; ++a) centres.push_back(a);
  } else {
    // One atom per input atom: its image nearest the origin (the first of equals).
    std::vector<int> nearest(bc.natom + 1, -1);
    std::vector<double> best(bc.natom + 1, 0.0);
    const Xyz origin{0, 0, 0};
    for (int a = 0; a < n; ++a) {
      const int in = geninatno(a);
      if (!in) continue;
      const double d = dist2(xyz[a], origin);
      if (nearest[in] < 0 || d < best[in]) {
        nearest[in] = a;
        best[in] = d;
      }
    }
    int previous = -1;
    for (int in = 1; in <= bc.natom; ++in) {
      if (nearest[in] >= 0) previous = nearest[in];
      if (previous >= 0) centres.push_back(previous);
    }
  }

  const bool frags = bc.nfrag > 1;
  for (int a : centres) {
    calcprint(fmt.head, a + 1, genlabel(a));
    const int fa = frags ? fragmentof(a + 1) : 0;
    for (int x = start[a]; x < start[a + 1]; ++x) {
      const _gnbond& b1 = gnbond[list[x]];
      const int o1 = b1.at1 - 1 == a ? b1.at2 - 1 : b1.at1 - 1;
      const int f1 = frags ? fragmentof(o1 + 1) : 0;
      const Xyz u{xyz[o1][0] - xyz[a][0], xyz[o1][1] - xyz[a][1], xyz[o1][2] - xyz[a][2]};
      for (int y = x + 1; y < start[a + 1]; ++y) {
        const _gnbond& b2 = gnbond[list[y]];
        const int o2 = b2.at1 - 1 == a ? b2.at2 - 1 : b2.at1 - 1;
        if (frags && bc.interfrag && fa == f1 && fa == fragmentof(o2 + 1)) continue;
        const Xyz v{xyz[o2][0] - xyz[a][0], xyz[o2][1] - xyz[a][1], xyz[o2][2] - xyz[a][2]};
        double c = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / std::fabs(b1.length) / std::fabs(b2.length);
        // Two atoms at one place have no angle; it is listed as 0.
        if (std::isnan(c)) c = 1.0;
        c = std::clamp(c, -1.0, 1.0);
        calcprint(fmt.line, list[x] + 1, o1 + 1, genlabel(o1), list[y] + 1, o2 + 1, genlabel(o2),
                  std::acos(c) / wxgen.degrad);
      }
    }
  }
}

// ---- room for angle labels

// Grows gnang by at least 50 records and at least doubles it, so that many labels cost
// linear time; the new records are zero.
bool growangles() {
  static_assert(std::is_trivially_copyable_v<_gnang>, "angle labels are grown by realloc");
  const long long have = gnang ? std::max(bc.gnangcap, 0) : 0;
  if (have + 50 > INT_MAX) return false;
  const long long want = std::min<long long>(std::max(have + 50, 2 * have), INT_MAX);
  void* grown = std::realloc(gnang, static_cast<size_t>(want) * sizeof(_gnang));
  if (!grown) return false;
  std::memset(static_cast<_gnang*>(grown) + have, 0, static_cast<size_t>(want - have) * sizeof(_gnang));
  gnang = static_cast<_gnang*>(grown);
  bc.gnangcap = static_cast<int>(want);
  return true;
}

}  // namespace

// ---- bondat

void bondat(int molonly) {
  bc.bondovflag = 0;
  const bool quick = pdb.present && pdb.quickbond;
  const bool listing = bondlisting();
  const bool frags = bc.nfrag > 1;
  if (listing) {
    if (frags) calcprint("\n Bonds\n            Type            Atoms            Distance        Fragments\n\n");
    else calcprint("\n Bonds\n            Type            Atoms            Distance\n\n");
  }

  const int ninbo = inbo ? std::max(bc.nbond, 0) : 0;
  std::vector<double> dmin2(ninbo), dmax2(ninbo);
  double r2 = 2.0;
  for (int k = 0; k < ninbo; ++k) {
    _inbo& s = inbo[k];
    if (s.dmax == 0.0) s.dmax = 3.5;
    if (s.dmin == 0.0) s.dmin = 0.3;
    dmin2[k] = s.dmin * s.dmin;
    dmax2[k] = s.dmax * s.dmax;
    r2 = std::max(r2, dmax2[k]);
  }
  std::vector<int> inuse;
  for (int k = 0; k < ninbo; ++k)
    if (!molonly || inbo[k].intermol) inuse.push_back(k);

  const int n = gnatom ? bc.ngnatom : 0;
  if (n < 2) return;
  const bool connectivity = bc.nconnrec != 0;
  std::vector<Xyz> xyz = genpositions();
  std::vector<char> eligible(n);
  std::vector<int> type(n);
  for (int g = 0; g < n; ++g) {
    const int code = gnatom[g].plotcode;
    bool ok = code == PlotCode::sphere || code == PlotCode::ligand || code == PlotCode::wireframe ||
              code == PlotCode::incomplete;
    const int a = geninatno(g);
    if (ok && connectivity && pdb.present && pdbat && a && pdbat[a - 1].kind == 2) ok = false;
    eligible[g] = ok;
    type[g] = gentype(g);
  }
  // Atoms that take part in no bond are left out of the grid.
  std::vector<Xyz> gridxyz = xyz;
  for (int g = 0; g < n; ++g)
    if (!eligible[g]) gridxyz[g] = {NAN, NAN, NAN};
  CellGrid grid;
  grid.build(gridxyz, std::sqrt(r2));
  QuickScan scan(quick ? eligible : std::vector<char>(), connectivity);

  BondEdits edits;
  std::vector<std::pair<int, double>> near;
  for (int i = 0; i < n - 1; ++i) {
    if (!eligible[i]) continue;
    const int fi = frags ? fragmentof(i + 1) : 0;
    if (quick) scan.begin(i);
    grid.near(xyz[i].data(), r2, [&](int j) { return j > i && (!quick || scan.examined(j)); }, near);
    if (quick) scan.finish();
    for (const auto& [j, d2] : near) {
      for (int k : inuse) {
        const _inbo& s = inbo[k];
        if (s.radius != 0.0) bc.bondovflag = 1;
        const bool types = (type[i] == s.type1 && type[j] == s.type2) || (type[i] == s.type2 && type[j] == s.type1);
        if (!types) continue;
        if (d2 < dmin2[k] || d2 > dmax2[k]) continue;
        const double d = signedlength(i, j, std::sqrt(d2));
        if (wxgen.calcerr) return;
        const int b = newbond(true);
        if (b < 0) {
          toomany(bc.ngnbond, "bonds");  // the bonds made
          if (listing) calcprint("Too many bonds: %d \n", bc.ngnbond + 1);
          return;
        }
        _gnbond& rec = gnbond[b];
        rec.spec = k + 1;
        rec.at1 = i + 1;
        rec.at2 = j + 1;
        rec.length = d;
        if (gnatom[i].molec != gnatom[j].molec) ++bc.interbonds;
        if (listing) {
          const int fj = frags ? fragmentof(j + 1) : 0;
          if (!(frags && bc.interfrag && fi == fj)) {
            calcprint("   %5d  %5d", b + 1, k + 1);
            calcprint("  ");
            calcprint("%5d %6.6s", i + 1, genlabel(i));
            calcprint("%5d %6.6s", j + 1, genlabel(j));
            if (frags) calcprint("%10.4f %5d %5d\n", d, fi, fj);
            else calcprint("%10.4f \n", d);
          }
        }
        edits.apply(b);
      }
    }
  }
}

// ---- bondfdat

void bondfdat() {
  bc.bondovflag = 0;
  const bool listing = bondlisting();
  if (listing) {
    calcprint(" Bonds\n");
    if (bc.nfrag > 1) calcprint("            Type            Atoms          Distance   Fragments\n");
    else calcprint("            Type            Atoms          Distance\n");
  }
  const int n = gnatom ? bc.ngnatom : 0;
  const int entries = bc.ibctab ? std::min(bc.conntab, bc.ibcmax) : 0;
  BondEdits edits;
  for (int e = 0; e < entries; ++e) {
    const _ibc& t = bc.ibctab[e];
    const int a = t.at1, b = t.at2;
    if (a == 0 || b == 0) continue;
    // A table read from a file may name atoms that were not generated.
    if (a < 1 || a > n || b < 1 || b > n) continue;
    double d = 0.0;
    for (int r = 0; r < 3; ++r) {
      const double x = xyzgen(a - 1, r) - xyzgen(b - 1, r);
      d += x * x;
    }
    d = signedlength(a - 1, b - 1, std::sqrt(d));
    const int k = newbond(false);
    if (k < 0) {
      if (listing) calcprint("Too many bonds: %ld\n", static_cast<long>(bc.ngnbond));
      if (bc.ngnbond > 0) --bc.ngnbond;
      toomany(bc.ngnbond, "bonds");  // the bonds kept
      break;
    }
    _gnbond& rec = gnbond[k];
    rec.at1 = a;
    rec.at2 = b;
    rec.spec = t.code + 1;
    rec.length = d;
    if (listing)
      calcprint("   %5d  %5d  %5d %-6s %5d %-6s  %10.4f\n", k + 1, rec.spec, a, genlabel(a - 1), b, genlabel(b - 1), d);
    edits.apply(k);
  }
  listangles({"\n Bond angles on atom %5d %s\n", "    Bond %4d Atom %4d %6s - Bond %4d Atom %4d %6s - Angle: %7.2f\n"});
}

// ---- bondang

void bondang() {
  listangles({"\n Bond angles on atom %5d %6.6s\n",
              "    Bond %4d Atom %4d %6.6s - Bond %4d Atom %4d %6.6s - Angle: %7.2f\n"});
}

// ---- anglab

void anglab() {
  bc.ngnang = 0;
  const int n = gnatom ? bc.ngnatom : 0;
  if (n <= 0 || !inang || bc.ninang <= 0) return;
  const std::vector<Xyz> xyz = genpositions();
  double cell = 0.0;
  for (int s = 0; s < bc.ninang; ++s) cell = std::max(cell, std::fabs(inang[s].dmax));
  CellGrid grid;
  grid.build(xyz, cell);

  std::unordered_set<KeyTriple, KeyTripleHash> hidden;
  for (int e = 0; angdel && e < bc.nangdel; ++e)
    hidden.insert(unorderedkeys(angdel[e].key[0], angdel[e].key[1], angdel[e].key[2]));
  const auto moved = movedlabels(3);

  std::vector<std::pair<int, double>> near;
  for (int k = 0; k < n; ++k) {
    const int type = gentype(k);
    for (int s = 0; s < bc.ninang; ++s) {
      if (inang[s].type != type) continue;
      grid.near(xyz[k].data(), inang[s].dmax * inang[s].dmax, [k](int p) { return p != k; }, near);
      for (size_t x = 0; x < near.size(); ++x) {
        const int p = near[x].first;
        const Xyz u{xyz[p][0] - xyz[k][0], xyz[p][1] - xyz[k][1], xyz[p][2] - xyz[k][2]};
        const double d1 = std::sqrt(near[x].second);
        for (size_t y = x + 1; y < near.size(); ++y) {
          const int q = near[y].first;
          const Xyz v{xyz[q][0] - xyz[k][0], xyz[q][1] - xyz[k][1], xyz[q][2] - xyz[k][2]};
          const double d2 = std::sqrt(near[y].second);
          double c = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (d1 * d2);
          c = std::clamp(c, -1.0, 1.0);
          const double angle = std::acos(c) / wxgen.degrad;
          if (!(angle <= inang[s].amax)) continue;
          if ((bc.ngnang >= bc.gnangcap || !gnang) && !growangles()) {
            msgbox("Allocation of memory for angles failed", "Message");
            return;
          }
          _gnang& a = gnang[bc.ngnang];
          a = _gnang{};
          if (d2 < d1) {
            a.atoms[0] = k;
            a.atoms[1] = q;
            a.atoms[2] = p;
            a.ratio = d2 / d1;
          } else {
            a.atoms[0] = k;
            a.atoms[1] = p;
            a.atoms[2] = q;
            a.ratio = d1 / d2;
          }
          a.spec = s;
          a.angle = angle;
          a.cosang = c;
          a.arc[0] = std::sqrt(1.0 - c * c);
          a.arc[1] = std::cos(angle * wxgen.degrad / 2.0);
          a.arc[2] = std::sin(angle * wxgen.degrad / 2.0);
          const KeyTriple keys = unorderedkeys(keyof(k), keyof(p), keyof(q));
          if (!hidden.empty() && hidden.count(keys)) a.hidden = 1;
          auto [first, last] = moved.equal_range(keys);
          for (auto it = first; it != last; ++it) movelist[it->second].item = bc.ngnang + bc.ngnatom + bc.ngnbond;
          ++bc.ngnang;
        }
      }
    }
  }
}
