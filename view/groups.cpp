// Growing groups over bonds and polyhedra.
#include "view/groups.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"

namespace {

// Stops short of the last bc.nvecatoms entries, which are vector end points: 120 generated atoms
// with 8 of them give 112. The upper limit also keeps the result within the allocated gnatom
// records, and a missing array gives 0.
int realatoms() { return gnatom ? std::clamp(bc.ngnatom - bc.nvecatoms, 0, std::min(bc.ngnatom, bc.gnatommax)) : 0; }

int generatedatoms() { return gnatom ? std::clamp(bc.ngnatom, 0, bc.gnatommax) : 0; }

void freelists() {
  std::free(bc.grptab);
  bc.grptab = nullptr;
}

void freemembers() {
  std::free(bc.molatoms);
  bc.molatoms = nullptr;
  bc.nmolatoms = 0;
}

// The central-corner pairs of every generated polyhedron, each distinct corner once, in edge
// order. Pairs beyond the capacity the co-ordination numbers give are kept too (the group
// must be whole) after one message.
std::vector<std::pair<int, int>> polyhedronpairs(int atoms) {
  std::vector<std::pair<int, int>> pairs;
  if (bc.ngnpoly <= 0) return pairs;
  // Sums the co-ordination numbers plus a margin of 100. The total only decides when the message
  // appears; the vector grows past it.
  long long capacity = 100;
  for (int p = 1; p <= bc.ngnpoly; ++p) {
    int spec = 0;
    pacpol(p, 3, 0, spec);
    if (inpo && spec >= 1 && spec <= bc.npoly) capacity += std::max(inpo[spec - 1].cn, 0);
  }
  // Holds for each corner the last polyhedron that took it. Polyhedra count from 1, so 0 means not
  // yet seen and nothing has to be cleared between polyhedra; a corner shared by two polyhedra
  // still gets a pair with each centre.
  std::vector<int> seenin(static_cast<std::size_t>(atoms) + 1, 0);
  bool reported = false;
  for (int p = 1; p <= bc.ngnpoly; ++p) {
    int edges = 0, centre = 0;
    pacpol(p, 1, 0, edges);
    pacpol(p, 2, 0, centre);
    if (centre < 1 || centre > atoms) continue;
    for (int e = 1; e <= edges; ++e)
      for (int item : {4, 5}) {
        int corner = 0;
        pacpol(p, item, e, corner);
        if (corner < 1 || corner > atoms || seenin[corner] == p) continue;
        seenin[corner] = p;
        if (static_cast<long long>(pairs.size()) >= capacity && !reported) {
          msgbox("npobo > nzpobo", "Message");
          reported = true;
        }
        pairs.emplace_back(centre, corner);
      }
  }
  return pairs;
}

// Adjacency lists in the order the growth takes links: the bonds in list order, then the
// pairs in list order (a central atom leads to its corner and a corner to its centre).
struct Adjacency {
  std::vector<int> start, next;
  // Atoms count from 1 and the counting writes to start[a + 1], so the highest index is atoms + 1.
  explicit Adjacency(int atoms) : start(static_cast<std::size_t>(atoms) + 2, 0) {}
};

Adjacency links(int atoms, const std::vector<std::pair<int, int>>& pairs) {
  std::vector<std::pair<int, int>> edges;
  edges.reserve(static_cast<std::size_t>(std::max(bc.ngnbond, 0)) + pairs.size());
  const int bonds = gnbond ? std::min(bc.ngnbond, bc.gnbondmax) : 0;
  for (int b = 0; b < bonds; ++b) {
    const _gnbond& g = gnbond[b];
    // Bonds of intermolecular specifications are left out, so growth does not cross them.
    if (g.spec < 1 || g.spec > bc.nbond || !inbo || inbo[g.spec - 1].intermol != 0) continue;
    if (g.at1 < 1 || g.at1 > atoms || g.at2 < 1 || g.at2 > atoms) continue;
    edges.emplace_back(g.at1, g.at2);
  }
  edges.insert(edges.end(), pairs.begin(), pairs.end());
  Adjacency adj(atoms);
  // Each count goes one slot up, so that the running sum turns start[a] into the first index of
  // atom a's neighbours. With 3 atoms and edges 1-2 and 2-3, start becomes 0, 0, 1, 3, 4, and atom
  // 2 owns next[1] and next[2], holding 1 and 3.
  for (const auto& [a, b] : edges) {
    ++adj.start[a + 1];
    ++adj.start[b + 1];
  }
  for (int a = 1; a <= atoms + 1; ++a) adj.start[a] += adj.start[a - 1];
  adj.next.resize(static_cast<std::size_t>(adj.start[atoms + 1]));
  // The write positions advance in a copy, because start must still mark the list limits for the
  // caller.
  std::vector<int> fill(adj.start.begin(), adj.start.end() - 1);
  for (const auto& [a, b] : edges) {
    adj.next[fill[a]++] = b;
    adj.next[fill[b]++] = a;
  }
  return adj;
}

// The seed of the growth (from 1), or 0 after the refusal's message.
int seedatom() {
  const int atoms = generatedatoms();
  if (bc.fndseedkind == 2) {
    if (bc.fndseedgen < 1 || bc.fndseedgen > atoms) {
      msgbox("Generated atom number out of range", "Message");
      return 0;
    }
    return bc.fndseedgen;
  }
  if (bc.fndseedinp < 1 || bc.fndseedinp > bc.natom) {
    msgbox("Input atom number out of range", "Message");
    return 0;
  }
  bc.fndseedgen = 1;
  double best = 9.9e10;
  for (int g = 1; bc.gnxyz && g <= std::min(atoms, bc.gnxyzmax); ++g) {
    if (gnatom[g - 1].inatno != bc.fndseedinp) continue;
    const double* p = bc.gnxyz[g - 1];
    const double d = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
    // Squared distances are enough for the comparison, and the strict test keeps the
    // lowest-numbered image on a tie.
    if (d < best) {
      best = d;
      bc.fndseedgen = g;
    }
  }
  if (bc.fndseedgen > atoms) {
    msgbox("Generated atom number out of range", "Message");
    return 0;
  }
  return bc.fndseedgen;
}

}  // namespace

void fndmol(int& error) {
  recordcommand("fndmol()");
  // The former lists go before the seed is tested, so a refusal also leaves no member list.
  freelists();
  freemembers();
  error = 0;
  const int atoms = generatedatoms();
  const int seed = seedatom();
  if (seed == 0) {
    error = 1;
    return;
  }
  if (gnatom[seed - 1].molec > 0) {
    msgbox("Chosen atom is already part of a molecule", "Message");
    error = 1;
    return;
  }
  // The member flags let each atom enter once, so the list cannot outgrow the atom count.
  bc.molatoms = static_cast<int*>(std::calloc(static_cast<std::size_t>(atoms) + 100, sizeof(int)));
  if (!bc.molatoms) {
    msgbox("Not enough memory", "Message");
    error = 1;
    return;
  }
  // Raised only after the refusals, so a refused seed uses up no group number.
  ++bc.nmolec;
  const Adjacency adj = links(atoms, polyhedronpairs(atoms));
  // The member list is the queue of the breadth-first growth.
  std::vector<unsigned char> member(static_cast<std::size_t>(atoms) + 1, 0);
  bc.molatoms[bc.nmolatoms++] = seed;
  member[seed] = 1;
  gnatom[seed - 1].molec = bc.nmolec;
  // nmolatoms grows inside the loop; growth ends when taken catches up with it and no member is
  // left unexpanded.
  for (int taken = 0; taken < bc.nmolatoms; ++taken) {
    const int a = bc.molatoms[taken];
    for (int k = adj.start[a]; k < adj.start[a + 1]; ++k) {
      const int b = adj.next[k];
      if (member[b]) continue;
      member[b] = 1;
      bc.molatoms[bc.nmolatoms++] = b;
      gnatom[b - 1].molec = bc.nmolec;
    }
  }
  ++bc.nmolfound;
}

// Hiding negates the display code, so its size is kept: 3 becomes -3. Codes at or below 0 are
// skipped, so a second call cannot turn a hidden atom visible again.
void setdelflags(int which) {
  const int atoms = generatedatoms();
  for (int g = 0; g < atoms; ++g) {
    _gnatom& a = gnatom[g];
    if (a.plotcode <= 0) continue;
    const bool hide = which == 0 ? a.molec != bc.nmolec : a.molec == 0;
    if (hide) a.plotcode = -a.plotcode;
  }
  freemembers();
}

int atomsoutsidegroups() {
  int n = 0;
  for (int g = 0; g < realatoms(); ++g)
    if (gnatom[g].molec == 0) ++n;
  return n;
}

std::string groupcounts() {
  char text[96];
  std::snprintf(text, sizeof text, "%d molecules, %d atoms not in molecules", bc.nmolec, atomsoutsidegroups());
  return text;
}

void locategroup(int inputatom, int generatedatom, int seedkind) {
  bc.fndseedgen = generatedatom;
  bc.fndseedinp = inputatom;
  // The dialog counts seed kinds from 0 while seedatom tests for 2, hence the shift.
  bc.fndseedkind = seedkind + 1;
  int error = 0;
  fndmol(error);
}

void showgroups(int choice) {
  if (choice == 1) setdelflags(0);
  if (choice == 2) setdelflags(1);
  // Choice 0 keeps the member list for the highlighted group; the other choices have released it
  // in setdelflags and switch the highlight off with -1.
  bc.hlgroup = choice == 0 ? bc.nmolec : -1;
}
