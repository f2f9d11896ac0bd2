/*
 * Builds the back-to-front drawing order of atoms, bonds and angle labels. sortht first writes the
 * depth of the atoms, then derives the bond and label keys from those depths, sorts the keyed
 * records and keeps only their codes in the shared list that sortlist hands out. compare works the
 * keys out again from the same arrays, so it agrees with the list only while the depths are those
 * of the last sort. A reported failure leaves the count at 0 and sets wxgen.calcerr.
 */
#include "render2d/depthsort.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/view.h"
#include "render2d/driver.h"

namespace {

struct Item {
  double key;
  int rank;  // 0 angle label, 1 atom, 2 bond
  int code;
};

bool before(const Item& a, const Item& b) {
  if (a.key != b.key) return a.key < b.key;
  if (a.rank != b.rank) return a.rank < b.rank;
  return a.code < b.code;
}

// Atom numbers start at 1. A number out of range, or a missing array, counts as depth 0 instead of
// being read.
double atomdepth(int number) {
  if (!gnatom || number < 1 || number > bc.ngnatom) return 0.0;
  return gnatom[number - 1].depth;
}

// A NaN (a broken coordinate) is drawn first, so that the order stays a strict weak one.
double drawnfirst(double key) { return std::isnan(key) ? -std::numeric_limits<double>::infinity() : key; }

// The offset depth of an item.
Item itemof(int code) {
  Item it{0.0, 1, code};
  // With wxgen.tol 0.01 and atoms all at depth 2, a label gets key 1.98999 and a bond 2.01001.
  const double shift = wxgen.tol + 0.00001;
  // The upper range is tested first, because a label code also exceeds bc.nsortat. With nsortat
  // 1000 and itembase 5000, code 1003 is bond index 2 and code 5001 is label index 0.
  if (code >= bc.itembase) {
    int k = code - bc.itembase - 1;
    it.rank = 0;
    if (gnang && k >= 0 && k < bc.ngnang) {
      // These atoms are held from 0, hence the + 1; at1 and at2 of a bond are passed on as numbers
      // from 1.
      const int* at = gnang[k].atoms;
      it.key = (atomdepth(at[0] + 1) + atomdepth(at[1] + 1) + atomdepth(at[2] + 1)) / 3.0 - shift;
    }
  } else if (code > bc.nsortat) {
    int k = code - bc.nsortat - 1;
    it.rank = 2;
    if (gnbond && k >= 0 && k < bc.ngnbond)
      it.key = (atomdepth(gnbond[k].at1) + atomdepth(gnbond[k].at2)) / 2.0 + shift;
  } else {
    it.key = atomdepth(code);
  }
  it.key = drawnfirst(it.key);
  return it;
}

std::vector<int> items;

// The list goes with the generated structure it orders.
void releaselist() {
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<int>().swap(items);
  bc.nsort = 0;
}

bool makelist(long need) {
  releasewith(ReleaseWith::Generated, releaselist);
  try {
    items.resize(static_cast<size_t>(need));
  } catch (const std::bad_alloc&) {
    releaselist();
    return false;
  }
  return true;
}

void fail(const std::string& text) {
  painterr(text);
  wxgen.calcerr = 1;
}

}  // namespace

void sortht(int& n) {
  n = 0;
  const int natom = std::max(bc.ngnatom, 0), nbond = std::max(bc.ngnbond, 0),
            nang = std::max(bc.ngnang, 0);
  // A count without its array is a scene still being built: nothing to draw yet.
  if ((natom && (!gnatom || !bc.gnxyz)) || (nbond && !gnbond) || (nang && !gnang)) return;
  // The kinds are told apart by the code ranges alone.
  bool atomsfit = natom == 0 || natom < bc.nsortat;
  // With nsortat 1000 and itembase 5000 at most 3999 bonds fit, since code 5000 already belongs to
  // the label range.
  bool bondsfit = nbond == 0 || nbond < bc.itembase - bc.nsortat;
  if (!atomsfit || !bondsfit) {
    int limit = !atomsfit ? bc.nsortat - 1 : bc.itembase - bc.nsortat - 1;
    fail("Limit reached for depth-sorted items: " + std::to_string(limit));
    return;
  }
  long total = static_cast<long>(natom) + nbond + nang;
  if (!makelist(total)) {
    fail("Sort-array memory allocation failed");
    return;
  }

  const bool persp = wxgen.perspon != 0;
  const double d = wxgen.viewdist, ey = wxgen.perspx, ez = wxgen.perspy;
  // These depths must be complete before itemof averages them. With the eye at distance 10 on the
  // axis, an atom at (2, 6, 0) is 10 away and gets depth 0; without perspective it gets 2.
  for (int i = 0; i < natom; ++i) {
    const double* c = bc.gnxyz[i];
    gnatom[i].depth =
        persp ? d - std::sqrt((d - c[0]) * (d - c[0]) + (ey - c[1]) * (ey - c[1]) + (ez - c[2]) * (ez - c[2]))
              : c[0];
  }

  // Keys are worked out once per item, so the sort compares stored values instead of averaging
  // depths at each comparison.
  std::vector<Item> keyed;
  try {
    keyed.resize(static_cast<size_t>(total));
  } catch (const std::bad_alloc&) {
    fail("Sort-array memory allocation failed");
    return;
  }
  long e = 0;
  for (int i = 0; i < natom; ++i) keyed[e++] = {drawnfirst(gnatom[i].depth), 1, i + 1};
  for (int k = 0; k < nbond; ++k) keyed[e++] = itemof(bc.nsortat + k + 1);
  for (int k = 0; k < nang; ++k) keyed[e++] = itemof(bc.itembase + k + 1);
  std::sort(keyed.begin(), keyed.end(), before);
  for (long i = 0; i < total; ++i) items[i] = keyed[i].code;
  n = static_cast<int>(total);
}

std::vector<int>& sortlist() { return items; }

// The result is 0 only for equal codes, since the code is the last tie-break.
int compare(const void* a, const void* b) {
  Item ia = itemof(*static_cast<const int*>(a));
  Item ib = itemof(*static_cast<const int*>(b));
  if (before(ia, ib)) return -1;
  if (before(ib, ia)) return 1;
  return 0;
}
