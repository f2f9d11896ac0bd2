/*
 * Empties the shared model records and arrays, and turns the results of one calculation into input
 * for the next. Freeing and resetting are separate steps: the freeing functions release arrays and
 * run callbacks registered by other subsystems but leave the counts alone, while newcrys zeroes
 * counts and flags in bc and wxgen without freeing arrays. Between calculations, nonplotlist
 * rewrites index-based display choices as atom keys, so it has to run while the generated arrays
 * still exist. setfopt fills the boundary row of infm, and a byte snapshot of the default records
 * lets single fields be restored later.
 */
#include "core/reset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "core/busycursor.h"
#include "core/matrix.h"
#include "core/modelarrays.h"

namespace {

// The enum value is the index, so the array needs one slot per ReleaseWith value. The local static
// is built on first use, which lets other source files register even during their own static
// initialisation.
std::vector<void (*)()>& releasers(ReleaseWith when) {
  static std::vector<void (*)()> lists[3];
  return lists[static_cast<int>(when)];
}

// The list is not emptied afterwards, so a registered function runs again at each later reset and
// must cope with having nothing left to free. It must not register into the same list while
// running, as that could invalidate this loop.
void runReleasers(ReleaseWith when) {
  for (auto fn : releasers(when)) fn();
}

HklFactor hklFactor = nullptr;

int planefactor(int h, int k, int l) { return hklFactor ? hklFactor(h, k, l) : 1; }

void clear3(double v[3]) { v[0] = v[1] = v[2] = 0.0; }

// Bounding directions of the unit cell per cell type (1 P, 2 A, 3 B, 4 C, 5 F, 6 I, 7 R):
// the reciprocal vectors of the primitive cell of each centring.
const int cellDirections[7][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},      // P, or any Bravais cell
    {{0, 1, 1}, {0, 1, -1}, {1, 0, 0}},     // A
    {{1, 0, 1}, {1, 0, -1}, {0, 1, 0}},     // B
    {{1, 1, 0}, {1, -1, 0}, {0, 0, 1}},     // C
    {{1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}, // F
    {{1, 1, 0}, {1, 0, 1}, {0, 1, 1}},      // I
    {{1, 0, 1}, {0, -1, 1}, {-1, 1, 1}},    // R
};

// Row 1 of infm holds the boundary forms that bc.nformbnd counts; index starts at 0 and the caller
// sets the count.
void setform(int index, int h, int k, int l, double dist) {
  _infm& f = infm[1][index];
  f.hkl[0] = h;
  f.hkl[1] = k;
  f.hkl[2] = l;
  f.dist = dist;
}

// Key of generated atom `n` (from 0), or 0 (no atom has key 0) when there is none.
double keyof(int n) { return gnatom && n >= 0 && n < bc.ngnatom ? gnatom[n].key : 0.0; }

// The back-reference (movidx) of a moved-label item, or null when the item is not there.
int* movidxof(int item) {
  // Items share one numbering: atoms first, then bonds, then angles. With 10 atoms and 5 bonds,
  // item 12 is bond 2 and item 15 is angle 0.
  if (item < 0) return nullptr;
  if (item < bc.ngnatom) return gnatom ? &gnatom[item].movidx : nullptr;
  item -= bc.ngnatom;
  if (item < bc.ngnbond) return gnbond ? &gnbond[item].movidx : nullptr;
  item -= bc.ngnbond;
  if (item < bc.ngnang) return gnang ? &gnang[item].movidx : nullptr;
  return nullptr;
}

}  // namespace

void releasewith(ReleaseWith when, void (*release)()) {
  auto& list = releasers(when);
  if (release && std::find(list.begin(), list.end(), release) == list.end()) list.push_back(release);
}

void sethklfactor(HklFactor factor) { hklFactor = factor; }

HklFactor hklfactor() { return hklFactor; }

// ---- freeing

void delinp() {
  mlabel = _mlabel{};
  runReleasers(ReleaseWith::Input);  // vibration modes
  freearrays(ArrayPart::Input);
  bc.hasvectors = 0;
  bc.hastfac = 0;
}

void delgen() {
  freearrays(ArrayPart::Generated);
  runReleasers(ReleaseWith::Generated);  // depth-sort list, cavity grid, powder reflections
}

void delallpt() {
  delgen();
  delinp();
  freearrays(ArrayPart::Work);
  freearrays(ArrayPart::Rules);
  runReleasers(ReleaseWith::Exit);  // the GUI's cursors
  // The Exit callbacks have just freed the cursors, so these pointers must not outlive them.
  wxgen.curcust1 = wxgen.curcust2 = wxgen.curcust3 = nullptr;
}

// ---- a new, empty structure

void newcrys() {
  bc.nmovelist = 0;
  mlabel = _mlabel{};
  bc.labsymnum = 0;
  bc.interbomode = 0;
  wxgen.inmotion = 0;
  bc.pickatoms[0] = bc.pickatoms[1] = bc.pickatoms[2] = -1;
  bc.nmolatoms = bc.nangdel = bc.ngnang = bc.ninang = bc.nmolec = 0;
  bc.hlgroup = -1;
  clear3(bc.celldisp);
  bc.ortready = 0;
  bc.shadinit = 0;
  pdb.present = 0;
  bc.nconnrec = bc.nsort = 0;
  bc.primcell = bc.hasvib = 0;
  bc.nvecatoms = 0;
  wxgen.datastate = DataState::none;
  bc.conntab = 0;
  bc.axtype = AxesType::cartesian;  // unit Cartesian
  wxgen.title[0] = '\0';
  bc.nmolfound = 0;
  bc.curfrag = 1;
  bc.nfrag = 1;
  bc.natom = bc.nsymop = bc.legacyopt = bc.nformdisp = bc.nformbnd = 0;
  bc.ncorner = bc.nedge = bc.nfacedisp = bc.nfacebnd = 0;
  bc.rhombaxes = 0;
  bc.facesymdisp = bc.facesymbnd = 0;
  bc.dispformmode = 2;  // no display forms
  bc.nsymmat = 0;
  bc.keepsymmat = 0;
  bc.noldnplot = bc.nlbloff = bc.nxad = bc.nxld = 0;
  bc.slicemode = bc.indivdist = bc.initroton = 0;
  bc.axcell = 0;
  bc.axscale = 0.5;
  bc.cartsym = 0;
  bc.applyori = 0;
  wxgen.calcerr = 0;
  bc.symopt = SymOption::notchosen;  // no symmetry chosen yet
  bc.bndoption = 0;
  bc.transoff[0] = bc.transoff[1] = bc.transoff[2] = 0;
  wxgen.disph = wxgen.dispv = 0.0;
  clear3(bc.initrot);
  bc.magsym = bc.showvec = bc.ptgsym = bc.hastfac = bc.hasvectors = 0;
  anglet.show = 0;
  // The file is closed while mdstate still marks it as in use; clearing both fields means a second
  // call does not close it twice.
  if (wxgen.mdstate != 0) {
    if (wxgen.mdfp) std::fclose(wxgen.mdfp);
    wxgen.mdfp = nullptr;
    wxgen.mdstate = 0;
  }
  wxgen.rescale = 1.0;
  bc.cavitydisp = 0;
  // All the magnetic flags of KAPP2 and its axes: a file without that record has none.
  std::fill(std::begin(bc.magflags), std::end(bc.magflags), 0);
  bc.magaxes = 0;
  bc.ncylgen = bc.nplanegen = 0;
}

// The two questions are independent, and an answer other than yes keeps that list. Each count
// drops to zero before its array is freed.
void bopoquery() {
  if (bc.nbond > 0 && askyesno("There are bonds present - do you want to delete them ?", "") == MB_YES) {
    bc.nbond = 0;
    freeinbo();
  }
  if (bc.npoly > 0 &&
      askyesno("There are polyhedra present - do you want to delete them ?", "") == MB_YES) {
    bc.npoly = 0;
    freeinpo();
  }
}

// ---- plotting lists

void nonplotlist() {
  if (bc.gnatommax < 1 || !gnatom) return;

  bc.nxad = bc.nxld = 0;
  // If a list cannot grow, it keeps the keys gathered so far and stops there, while the other list
  // carries on.
  bool xadOk = true, xldOk = true;
  for (int i = 0; i < bc.ngnatom; ++i) {
    const _gnatom& g = gnatom[i];
    if (g.plotcode < 0 && xadOk) {
      if (bc.nxad + 1 > bc.xadmax) xadOk = ialxad(0) != 0;
      if (xadOk) bc.xad[bc.nxad++] = g.key;
    }
    if (g.labeloff && xldOk) {
      if (bc.nxld + 1 > bc.xldmax) xldOk = ialxld(0) != 0;
      if (xldOk) bc.xld[bc.nxld++] = g.key;
    }
  }

  bc.nbondel = 0;
  for (int i = 0; gnbond && i < bc.ngnbond; ++i) {
    if (!gnbond[i].labeloff) continue;
    if (bc.nbondel >= bc.bondelcap && !growblock(bondel, bc.bondelcap, bc.bondelcap + 20)) {
      msgbox("Allocation of memory for bond label deletions failed", "Message");
      return;
    }
    // Bond ends count atoms from 1, so they are shifted down for keyof; the atoms of an angle
    // below already count from 0.
    bondel[bc.nbondel].key[0] = keyof(gnbond[i].at1 - 1);
    bondel[bc.nbondel].key[1] = keyof(gnbond[i].at2 - 1);
    ++bc.nbondel;
  }

  bc.nangdel = 0;
  for (int i = 0; gnang && i < bc.ngnang; ++i) {
    if (!gnang[i].hidden) continue;
    if (bc.nangdel >= bc.angdelcap && !growblock(angdel, bc.angdelcap, bc.angdelcap + 20)) {
      msgbox("Allocation of memory for angle label deletions failed", "Message");
      return;
    }
    for (int a = 0; a < 3; ++a) angdel[bc.nangdel].key[a] = keyof(gnang[i].atoms[a]);
    ++bc.nangdel;
  }

  bc.nmovelist = std::clamp(bc.nmovelist, 0, MOVELISTMAX);
  int e = 0;
  while (e < bc.nmovelist) {
    _movelist& m = movelist[e];
    if (std::fabs(m.dx) < 0.001 && std::fabs(m.dy) < 0.001) {
      // No real move: drop the entry, and keep the back-references of the later ones right.
      if (int* back = movidxof(m.item)) *back = 0;
      for (int j = e + 1; j < bc.nmovelist; ++j) {
        movelist[j - 1] = movelist[j];
        int* back = movidxof(movelist[j - 1].item);
        // Dropping entry 0 moves entry 1 into slot 0, so its back-reference goes from 2 to 1. A
        // reference that does not match the old position is left alone.
        if (back && *back == j + 1) *back = j;
      }
      --bc.nmovelist;
      // The next entry has slid into slot e, so e must not advance.
      continue;
    }
    // Item numbers shift when the generated lists change, so the item is also stored as the keys
    // of its atoms: one for an atom, two for a bond, three for an angle.
    int item = m.item;
    if (item >= 0 && item < bc.ngnatom) {
      m.kind = 0;
      m.key1 = keyof(item);
    } else if (item >= bc.ngnatom && item < bc.ngnatom + bc.ngnbond && gnbond) {
      const _gnbond& b = gnbond[item - bc.ngnatom];
      m.kind = 2;
      m.key1 = keyof(b.at1 - 1);
      m.key2 = keyof(b.at2 - 1);
    } else if (item >= bc.ngnatom + bc.ngnbond && item < bc.ngnatom + bc.ngnbond + bc.ngnang && gnang) {
      const _gnang& g = gnang[item - bc.ngnatom - bc.ngnbond];
      m.kind = 3;
      m.key1 = keyof(g.atoms[0]);
      m.key2 = keyof(g.atoms[1]);
      m.key3 = keyof(g.atoms[2]);
    }
    // An item not found again by the last calculation keeps the keys it had.
    ++e;
  }
}

// ---- bounding forms

void setfopt(int celltype) {
  // Runs for every boundary option, and negative values are replaced as well as zeros.
  for (int i = 0; i < 3; ++i) {
    if (bc.cellabc[i] < 0.01) bc.cellabc[i] = 1.0;
    if (bc.cellang[i] < 0.01) bc.cellang[i] = 90.0;
  }

  if (bc.bndoption == Boundary::unitcell) {
    // The margin is the longest dmax among input bonds and polyhedra, so the cell is widened by
    // that reach on each side; with neither present it is just 0.0001.
    if (bc.ucellsubopt == 2) {
      bc.foptmax = 0.0;
      for (int i = 0; inbo && i < bc.nbond; ++i) bc.foptmax = std::max(bc.foptmax, inbo[i].dmax);
      for (int i = 0; inpo && i < bc.npoly; ++i) bc.foptmax = std::max(bc.foptmax, inpo[i].dmax);
      bc.foptmax += 0.0001;
    }
    // A cell type outside 1 to 7 uses the P directions.
    const int (*dirs)[3] = cellDirections[celltype >= 1 && celltype <= 7 ? celltype - 1 : 0];
    bc.nformbnd = 0;
    for (int r = 0; r < 3; ++r) {
      for (int sign : {-1, 1}) {
        int h = sign * dirs[r][0], k = sign * dirs[r][1], l = sign * dirs[r][2];
        double d = 0;
        dspace(h, k, l, d);
        // The first non-zero index decides which face counts as positive, not the loop's sign: the
        // F direction (-1,-1,1) with sign -1 becomes (1,1,-1), which is positive.
        int first = h != 0 ? h : k != 0 ? k : l;
        bool positive = first > 0;
        // An unlisted suboption keeps the distance already stored in this slot.
        double dist = infm[1][bc.nformbnd].dist;
        switch (bc.ucellsubopt) {
          case 0: dist = (positive ? WINDOWTOP : WINDOWBOTTOM) * d; break;
          // Distances are measured outwards from the origin on both faces. With d = 10, case 1
          // gives 10.0001 and 0.0001, one cell starting at the origin; case 2 with foptmax 1.6001
          // gives 11.6001 and 1.6001; case 3 gives 10.0001 both ways, two cells wide.
          case 1: dist = positive ? d + 0.0001 : 0.0001; break;
          case 2: dist = positive ? bc.foptmax + d : bc.foptmax; break;
          case 3: dist = d + 0.0001; break;
          case 4: dist = bc.bnddist; break;
          default: break;
        }
        setform(bc.nformbnd++, h, k, l, dist);
      }
    }
  } else if (bc.bndoption == Boundary::slice || bc.bndoption == Boundary::slicemolecules) {
    const int* n = bc.slicehkl;
    const int* v = bc.sliceuvw;
    setwatch(1);
    dspace(n[0], n[1], n[2], bc.sliced);
    if (bc.sliceabs) {
      int f = planefactor(n[0], n[1], n[2]);
      // A failed lookup returns -1, which counts as 1 here, so the division below is harmless. A
      // factor of 2 turns a spacing of 8 into 4.
      bc.formdist2 = f >= 1 ? f : 1.0;
      bc.sliced /= bc.formdist2;
    } else {
      bc.formdist2 = 1.0;
    }
    setwatch(0);
    // Cross product of v and n, giving the width direction: v = (1,0,0) and n = (0,0,1) give
    // (0,-1,0). Proportional v and n would make it all zeros.
    int c[3] = {v[1] * n[2] - v[2] * n[1], v[2] * n[0] - v[0] * n[2], v[0] * n[1] - v[1] * n[0]};
    bc.nformbnd = 6;
    bc.facesymbnd = 2;  // no face symmetry
    // Thickness and offset are in units of the spacing. With sliced = 4, thickness 2 and offset
    // 0.5 the faces lie at 6 and 2, 8 apart in total.
    setform(0, n[0], n[1], n[2], bc.sliced * (bc.slicethick - bc.sliceoffset));
    setform(1, -n[0], -n[1], -n[2], bc.sliceoffset * bc.sliced);
    // Height and width are plain lengths, not multiples of a spacing, and are split evenly about
    // the origin.
    setform(2, v[0], v[1], v[2], bc.sliceheight / 2);
    setform(3, -v[0], -v[1], -v[2], bc.sliceheight / 2);
    setform(4, c[0], c[1], c[2], bc.slicewidth / 2);
    setform(5, -c[0], -c[1], -c[2], bc.slicewidth / 2);
  }
}

// ---- the values of a new structure

namespace {

// Pairs the address of a live record with a copy of its bytes, so the record must stay at that
// address for as long as the copy is used.
struct KeptRecord {
  unsigned char* at;
  std::size_t size;
  std::vector<unsigned char> bytes;
};

std::vector<KeptRecord>& keptrecords() {
  static std::vector<KeptRecord> kept;
  return kept;
}

// Only the bytes of plain fields are ever put back, so records holding a string may be kept.
template <class T>
void keep(std::vector<KeptRecord>& kept, T& record) {
  auto* p = reinterpret_cast<unsigned char*>(&record);
  kept.push_back({p, sizeof record, std::vector<unsigned char>(p, p + sizeof record)});
}

}  // namespace

void keepnewstructure() {
  std::vector<KeptRecord>& kept = keptrecords();
  // A second call replaces the earlier snapshot instead of adding to it.
  kept.clear();
  keep(kept, bc);
  keep(kept, wxgen);
  for (_letter* let : {&atmlet, &bndlet, &anglet, &maglet, &axilet}) keep(kept, *let);
  keep(kept, ligt);
  for (_mater* m : {&matera, &materb, &materp, &materl, &materpr}) keep(kept, *m);
  keep(kept, pdb);
  keep(kept, vect);
  keep(kept, dffrct);
  keep(kept, cav);
  keep(kept, poly3dnew);
  keep(kept, therm);
}

bool newstructurevalue(void* p, std::size_t size) {
  auto* q = static_cast<unsigned char*>(p);
  for (const KeptRecord& r : keptrecords()) {
    // The field is found by address alone, so p must point into the live record itself; a pointer
    // into a copy matches nothing.
    if (q < r.at || q >= r.at + r.size) continue;
    const std::size_t offset = static_cast<std::size_t>(q - r.at);
    // Refuses a span that runs past the record's end, before anything is written. In a 100-byte
    // record, offset 96 allows 4 bytes but not 8. Subtracting avoids the overflow that offset +
    // size could cause.
    if (size > r.size - offset) return false;
    std::memcpy(q, r.bytes.data() + offset, size);
    return true;
  }
  return false;
}
