// Allocation, growth and freeing of the dynamic arrays of the structure model.
#include "core/arrays.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/alerts.h"
#include "core/uimessages.h"

_inat* inat = nullptr;
_pdbat* pdbat = nullptr;
_mode* mode = nullptr;
_elip* elip = nullptr;
_atvec* atvec = nullptr;
_inbo* inbo = nullptr;
_inpo* inpo = nullptr;
_uc* uc = nullptr;
_gnatom* gnatom = nullptr;
_gnbond* gnbond = nullptr;
_bondel* bondel = nullptr;
_angdel* angdel = nullptr;
_frag* frag = nullptr;
_inang* inang = nullptr;
_gnang* gnang = nullptr;
_cylgen* cylgen = nullptr;
_planegen* planegen = nullptr;
_genlab* genlab = nullptr;
int genlabcount = 0;

namespace {

// ---- blocks

long failcountdown = 0;

void* blockcalloc(size_t count, size_t size) {
  if (failingallocation()) return nullptr;
  void* p = calloc(std::max<size_t>(count, 1), std::max<size_t>(size, 1));
  if (p && count <= SIZE_MAX / std::max<size_t>(size, 1)) advisehugepages(p, count * size);
  return p;
}

void* blockmalloc(size_t count, size_t size) {
  if (failingallocation()) return nullptr;
  if (count > SIZE_MAX / std::max<size_t>(size, 1)) return nullptr;
  const size_t bytes = std::max<size_t>(count * size, 1);
  void* p = malloc(bytes);
  if (p) advisehugepages(p, bytes);
  return p;
}

void* blockrealloc(void* block, size_t bytes) {
  if (failingallocation()) return nullptr;
  void* p = realloc(block, std::max<size_t>(bytes, 1));
  if (p) advisehugepages(p, bytes);
  return p;
}

// The array a message names: "generated atoms" of "... memory for generated atoms FAILED".
std::string arrayof(const std::string& text) {
  const std::string lead = "memory for ";
  const std::size_t from = text.find(lead);
  if (from == std::string::npos) return text;
  const std::size_t start = from + lead.size();
  std::size_t end = text.rfind(" FAILED");
  if (end == std::string::npos || end < start) end = text.size();
  return text.substr(start, end - start);
}

int failed(const char* text) {
  nomemory(arrayof(text), text);
  return 0;
}

// A growth that failed: the first block of an array (from capacity 0) is its buffer, a later
// one the increased allocation; the texts name the array alike.
int growthfailed(int oldcap, const char* array) {
  const std::string text = std::string(oldcap > 0 ? "Increased allocation of memory for " : "Buffer allocation for ") +
                           array + " FAILED";
  nomemory(array, text);
  return 0;
}

// ---- storage behind one array
// The capacity field shows the program's own steps; the block may be larger. The room we
// allocated is trusted only while the pointer and the capacity field are those we left and
// the block is still that large; otherwise (someone else freed or replaced it) the capacity
// field is all we know.

struct Store {
  const void* block = nullptr;
  size_t room = 0;  // elements
  int cap = 0;
};

template <class T>
size_t roomof(const Store& s, T* p, int cap) {
  if (!p) return 0;
  if (p == s.block && cap == s.cap && malloc_usable_size(p) >= s.room * sizeof(T)) return s.room;
  return cap > 0 ? static_cast<size_t>(cap) : 0;
}

// Makes `p` hold at least `need` elements, the first `keep` of them kept and the rest up to
// `need` zeroed. Storage grows at least twofold, so that steps of a fixed size stay cheap.
// False when memory runs out; `p` is then unchanged.
template <class T>
bool reserve(T*& p, Store& s, int cap, size_t need, size_t keep) {
  static_assert(std::is_trivially_copyable_v<T>, "the arrays grow by realloc");
  size_t room = roomof(s, p, cap);
  keep = std::min(keep, room);
  if (need > room) {
    const size_t want = std::max(need, 2 * room);
    if (want > SIZE_MAX / sizeof(T)) return false;
    T* q = static_cast<T*>(blockrealloc(p, want * sizeof(T)));
    if (!q) return false;
    p = q;
    room = want;
  }
  if (need > keep) memset(static_cast<void*>(p + keep), 0, (need - keep) * sizeof(T));
  s.block = p;
  s.room = room;
  return true;
}

// Frees `p` and gives it `need` zeroed elements, or elements left as they come where the
// caller writes each whole before it reads it; null on failure.
template <class T>
bool replace(T*& p, Store& s, size_t need, bool zeroed = true) {
  static_assert(std::is_trivially_copyable_v<T>, "the arrays start as zeroed bytes");
  free(p);
  p = nullptr;
  s = {};
  T* q = static_cast<T*>(zeroed ? blockcalloc(need, sizeof(T)) : blockmalloc(need, sizeof(T)));
  if (!q) return false;
  p = q;
  s.block = q;
  s.room = std::max<size_t>(need, 1);
  return true;
}

template <class T>
void release(T*& p, Store& s) {
  free(p);
  p = nullptr;
  s = {};
}

// Growth to n elements, or by `step` when n is 0; `spare` slots past the capacity. `array`
// names the array in the failure message.
template <class T>
int growto(T*& p, Store& s, int& cap, int n, int step, int spare, const char* array) {
  if (n != 0 && n <= cap) return 1;
  const int old = std::max(cap, 0);
  if (n == 0 && old > INT_MAX - step) return growthfailed(old, array);
  const int want = n ? n : old + step;
  if (!reserve(p, s, cap, static_cast<size_t>(want) + spare, old)) return growthfailed(p ? old : 0, array);
  cap = want;
  s.cap = want;
  return 1;
}

// Replacement by n zeroed elements (or not cleared, as for replace); an empty array on failure.
template <class T>
int renew(T*& p, Store& s, int& cap, int n, int spare, const char* text, bool zeroed = true) {
  n = std::max(n, 0);
  cap = 0;
  if (!replace(p, s, static_cast<size_t>(n) + spare, zeroed)) return failed(text);
  cap = n;
  s.cap = n;
  return 1;
}

Store sinat, spdbat, selip, satvec, sinbo, sinpo, sibc, sxad, sxld, suc, sucaux;
Store sgnatom, sgnxyz, sgnbond, sgnpoly, spolycor, splytyp;

// The input-atom arrays share natommax and one spare slot.
constexpr int INATSPARE = 1;
constexpr int INBOSPARE = 1;

void sharenatommax() { sinat.cap = spdbat.cap = selip.cap = satvec.cap = bc.natommax; }

void freeinputatoms() {
  release(inat, sinat);
  release(pdbat, spdbat);
  release(elip, selip);
  release(atvec, satvec);
  bc.natommax = 0;
  bc.hastfac = 0;
  bc.hasvectors = 0;
}

int growgnxyz(int cap) {
  const int old = std::max(bc.gnxyzmax, 0);
  if (cap <= old) return 1;
  if (!reserve(bc.gnxyz, sgnxyz, bc.gnxyzmax, static_cast<size_t>(cap), old)) return growthfailed(old, "generated atoms");
  bc.gnxyzmax = cap;
  sgnxyz.cap = cap;
  return 1;
}

// A parallel array of the input atoms replaced by zeroed records, or grown with new records
// zero; either way at least natommax long.
template <class T>
int renewparallel(T*& p, Store& s, int n, const char* text, bool zeroed = true) {
  const size_t need = static_cast<size_t>(std::max({n, bc.natommax, 0})) + INATSPARE;
  if (!replace(p, s, need, zeroed)) return failed(text);
  s.cap = bc.natommax;
  return 1;
}

template <class T>
int growparallel(T*& p, Store& s, int n, const char* array) {
  const int old = std::max(bc.natommax, 0);
  const size_t need = static_cast<size_t>(std::max(n, old)) + INATSPARE;
  // An array that did not exist yet gets its first block, whatever natommax is.
  if (!reserve(p, s, bc.natommax, need, old)) return growthfailed(p ? old : 0, array);
  s.cap = bc.natommax;
  return 1;
}

}  // namespace

// ---- input atoms and their parallel arrays

int nalinat(int n) {
  n = std::max(n, 0);
  const size_t need = static_cast<size_t>(n) + INATSPARE;
  bc.natommax = 0;
  // Parallel arrays that exist follow inat, so none is ever shorter than natommax.
  if (!replace(inat, sinat, need)) {
    freeinputatoms();
    return failed("Initial allocation of memory for input atoms FAILED");
  }
  if ((pdb.present || pdbat) && !replace(pdbat, spdbat, need)) {
    freeinputatoms();
    return failed("Initial allocation of memory for PDB variables FAILED");
  }
  if (elip && !replace(elip, selip, need)) {
    freeinputatoms();
    return failed("Initial allocation of memory for ellipsoids FAILED");
  }
  if (atvec && !replace(atvec, satvec, need)) {
    freeinputatoms();
    return failed("Initial allocation of memory for atom vectors FAILED");
  }
  bc.natommax = n;
  sharenatommax();
  return 1;
}

int ialinat(int n) {
  if (n != 0 && n <= bc.natommax) return 1;
  const int old = std::max(bc.natommax, 0);
  if (n == 0 && old > GROWTHLIMIT) return growthfailed(old, "input atoms");
  const int cap = n ? n : old + 100;
  const size_t need = static_cast<size_t>(cap) + INATSPARE;
  // The PDB records are named as the atoms they belong to.
  if (!reserve(inat, sinat, bc.natommax, need, old)) return growthfailed(old, "input atoms");
  if ((pdb.present || pdbat) && !reserve(pdbat, spdbat, bc.natommax, need, old)) return growthfailed(old, "input atoms");
  // Unlike the flags, the arrays decide: a parallel array that exists must keep up.
  if (bc.hastfac) {
    if (!ialelip(cap)) return 0;
  } else if (elip && !reserve(elip, selip, bc.natommax, need, old)) {
    return growthfailed(old, "ellipsoids");
  }
  if (bc.hasvectors) {
    if (!ialatvec(cap)) return 0;
  } else if (atvec && !reserve(atvec, satvec, bc.natommax, need, old)) {
    return growthfailed(old, "atom vectors");
  }
  bc.natommax = cap;
  sharenatommax();
  return 1;
}

int nalelip(int n) { return renewparallel(elip, selip, n, "Initial allocation of memory for ellipsoids FAILED"); }

int nalelipunset(int n) {
  return renewparallel(elip, selip, n, "Initial allocation of memory for ellipsoids FAILED", false);
}

void clearelipfrom(int n) {
  if (!elip) return;
  const int from = std::max(n, 0), to = std::max(bc.natommax, 0) + INATSPARE;
  if (to > from) std::memset(static_cast<void*>(elip + from), 0, static_cast<size_t>(to - from) * sizeof(_elip));
}

int nalpdbat(int n) {
  return renewparallel(pdbat, spdbat, n, "Initial allocation of memory for PDB variables FAILED");
}

int ialelip(int n) { return growparallel(elip, selip, n, "ellipsoids"); }

int nalatvec(int n) {
  if (!renewparallel(atvec, satvec, n, "Initial allocation of memory for atom vectors FAILED")) return 0;
  bc.hasvectors = 1;
  return 1;
}

int ialatvec(int n) {
  if (!growparallel(atvec, satvec, n, "atom vectors")) return 0;
  bc.hasvectors = 1;
  return 1;
}

// ---- input bonds, polyhedra and angle rules, and marking lists

int ialinbo(int n) {
  return growto(inbo, sinbo, bc.nbondmax, n, 4, INBOSPARE, "input bonds");
}

int ialinpo(int n) {
  return growto(inpo, sinpo, bc.npolymax, n, 4, 0, "input polyhedra");
}

int nalibc(int n) {
  return renew(bc.ibctab, sibc, bc.ibcmax, n, 0, "Initial allocation of memory for connectivity table FAILED");
}

int ialibc(int n, int keep) {
  n = std::max(n, 0);
  const int kept = keep > 0 ? std::min({keep, n, std::max(bc.ibcmax, 0)}) : 0;
  if (!reserve(bc.ibctab, sibc, bc.ibcmax, static_cast<size_t>(n), static_cast<size_t>(kept)))
    return growthfailed(bc.ibcmax, "connectivity");
  bc.ibcmax = n;
  sibc.cap = n;
  return 1;
}

int ialxad(int n) {
  return growto(bc.xad, sxad, bc.xadmax, n, 50, 0, "deleted atoms");
}

int ialxld(int n) {
  return growto(bc.xld, sxld, bc.xldmax, n, 50, 0, "deleted labels");
}

int ialplytyp(int n) {
  return growto(bc.plytyp, splytyp, bc.plytypmax, n, 50, 0, "input polyhedra");
}

// ---- unit-cell atoms

int ialuc() {
  const char* const array = "unit-cell atoms";
  const int old = std::max(bc.nucmax, 0);
  if (old > GROWTHLIMIT) return growthfailed(old, array);
  const int cap = old + 100;
  if (!reserve(uc, suc, bc.nucmax, static_cast<size_t>(cap), old)) return growthfailed(old, array);
  // The vectors run parallel to the atoms.
  if (bc.ucaux && !reserve(bc.ucaux, sucaux, bc.nucmax, static_cast<size_t>(cap), old)) return growthfailed(old, array);
  bc.nucmax = cap;
  suc.cap = sucaux.cap = cap;
  return 1;
}

// ---- generated structure

namespace {

int replacegenerated(int n, bool zeroed) {
  if (!renew(gnatom, sgnatom, bc.gnatommax, n, 0, "Initial allocation of memory for generated atoms FAILED", zeroed))
    return 0;
  if (bc.bndoption != Boundary::inputatoms)
    return renew(bc.gnxyz, sgnxyz, bc.gnxyzmax, n, 0,
                 "Initial allocation of memory for generated atoms (xyz) FAILED", zeroed);
  return 1;
}

}  // namespace

int nalgnatom(int n) { return replacegenerated(n, true); }

int nalgnatomunset(int n) { return replacegenerated(n, false); }

int nalgnxyz(int n) {
  return renew(bc.gnxyz, sgnxyz, bc.gnxyzmax, n, 0, "Initial allocation of memory for generated atoms (xyz) FAILED");
}

int ialgnatom() {
  const char* const array = "generated atoms";
  const int old = std::max(bc.gnatommax, 0);
  if (old > GROWTHLIMIT) return growthfailed(old, array);
  const int cap = old + 100;
  if (!reserve(gnatom, sgnatom, bc.gnatommax, static_cast<size_t>(cap), old)) return growthfailed(old, array);
  if (bc.bndoption != Boundary::inputatoms) {
    // The coordinates must cover every atom, also when their capacity had fallen behind.
    const long long xyzcap = std::max<long long>(std::max(bc.gnxyzmax, 0) + 100LL, cap);
    if (xyzcap > INT_MAX) return growthfailed(bc.gnxyzmax, array);
    if (!growgnxyz(static_cast<int>(xyzcap))) return 0;
  }
  bc.gnatommax = cap;
  sgnatom.cap = cap;
  return 1;
}

int ialgnxyz() {
  if (bc.gnxyzmax > GROWTHLIMIT) return growthfailed(bc.gnxyzmax, "generated atoms");
  return growgnxyz(std::max(bc.gnxyzmax, 0) + 100);
}

int nalgnbond(int n) {
  return renew(gnbond, sgnbond, bc.gnbondmax, n, 0, "Initial allocation of memory for generated bonds FAILED");
}

int ialgnbond() {
  return growto(gnbond, sgnbond, bc.gnbondmax, 0, 100, 0, "generated bonds");
}

int nalinpol(int n) {
  return renew(bc.gnpoly, sgnpoly, bc.gnpolymax, n, 0, "Initial allocation of memory for generated polyhedra FAILED");
}

int ialinpol() {
  return growto(bc.gnpoly, sgnpoly, bc.gnpolymax, 0, 1000, 0, "generated polyhedra");
}

int nalpoco(int n) {
  return renew(bc.polycor, spolycor, bc.polycormax, n, 0, "Initial allocation of memory for polyhedra faces FAILED");
}

int ialpoco() {
  return growto(bc.polycor, spolycor, bc.polycormax, 0, 150, 0, "polyhedra faces");
}

// ---- generic growth

void* malgen(void* block, unsigned elemsize, int& capacity, int minimum) {
  long long cap = capacity < minimum ? minimum : static_cast<long long>(capacity) + 20;
  cap = std::max(cap, 1LL);
  const bool grow = block && capacity > 0;
  if (cap > INT_MAX) {
    msgbox(grow ? "** Failure of reallocation in malgen()" : "** Failure of malloc in malgen()", "Message");
    return nullptr;
  }
  const size_t bytes = static_cast<size_t>(cap) * elemsize;
  if (grow) {
    void* q = blockrealloc(block, bytes);
    if (!q) {
      msgbox("** Failure of reallocation in malgen()", "Message");
      return nullptr;
    }
    const size_t old = static_cast<size_t>(capacity) * elemsize;
    if (bytes > old) memset(static_cast<char*>(q) + old, 0, bytes - old);
    capacity = static_cast<int>(cap);
    return q;
  }
  void* q = blockcalloc(static_cast<size_t>(cap), elemsize);
  if (!q) {
    msgbox("** Failure of malloc in malgen()", "Message");
    return nullptr;
  }
  capacity = static_cast<int>(cap);
  return q;
}

// ---- freeing

void freeblock(void* block) { free(block); }

void freeinat() { release(inat, sinat); }
void freepdbat() { release(pdbat, spdbat); }
void freeelip() { release(elip, selip); }
void freeatvec() { release(atvec, satvec); }

int atvecrecords() {
  const size_t n = roomof(satvec, atvec, bc.natommax);
  return n > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

void freeinbo() {
  release(inbo, sinbo);
  bc.nbondmax = 0;
}

void freeinpo() {
  release(inpo, sinpo);
  bc.npolymax = 0;
}

void freeibc() {
  release(bc.ibctab, sibc);
  bc.ibcmax = 0;
}

void freexad() {
  release(bc.xad, sxad);
  bc.xadmax = 0;
}

void freexld() {
  release(bc.xld, sxld);
  bc.xldmax = 0;
}

void freeuc() {
  release(uc, suc);
  release(bc.ucaux, sucaux);
  bc.nucmax = 0;
}

void freegnatom() {
  release(gnatom, sgnatom);
  bc.gnatommax = 0;
}

void freegnxyz() {
  release(bc.gnxyz, sgnxyz);
  bc.gnxyzmax = 0;
}

void freegnbond() {
  release(gnbond, sgnbond);
  bc.gnbondmax = 0;
}

void freegnpoly() {
  release(bc.gnpoly, sgnpoly);
  bc.gnpolymax = 0;
}

void freepolycor() {
  release(bc.polycor, spolycor);
  bc.polycormax = 0;
}

void freeplytyp() {
  release(bc.plytyp, splytyp);
  bc.plytypmax = 0;
}

// ---- test hook

void clearbytes(void* block, size_t bytes) { std::memset(block, 0, bytes); }

void failallocation(int nth) { failcountdown = std::max(nth, 0); }

bool failingallocation() { return failcountdown > 0 && --failcountdown == 0; }

// ---- huge pages

namespace {

constexpr uintptr_t HUGEPAGE = uintptr_t{2} << 20;
constexpr size_t HEAPROOM = size_t{128} << 20;  // the heap opened at once
uintptr_t heapadvised = 0;  // the heap is asked for huge pages up to here; 0 while it is not
// The heap's start below its first huge page, never used; held here for good (volatile: a
// leak checker sees it held).
void* volatile heaphead = nullptr;

// The heap's new part up to its end, which the blocks to come are cut from.
void adviseheap() {
  if (heapadvised == 0) return;
  const uintptr_t top = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(HUGEPAGE - 1);
  if (top <= heapadvised) return;
  madvise(reinterpret_cast<void*>(heapadvised), top - heapadvised, MADV_HUGEPAGE);
  heapadvised = top;
}

}  // namespace

void programheap() {
  // Freed blocks below 256 MB stay in the heap for the next calculation to reuse.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  // Not glibc's heap (a sanitizer's allocator): it has no top to open.
  if (mallopt(M_TOP_PAD, 32 << 20) != 1) return;
  // The heap opened once by the room, untouched, and the whole of it asked for huge pages
  // before a block is cut from it: a page touched before the advice (the heap's own record
  // at its end, a block's first bytes) leaves its 2 MB span in small pages for good.
  char* const room = static_cast<char*>(malloc(HEAPROOM));
  if (!room) return;
  const uintptr_t at = reinterpret_cast<uintptr_t>(room);
  uintptr_t first = (at + HUGEPAGE - 1) & ~(HUGEPAGE - 1);
  if (first - at < 64) first += HUGEPAGE;
  heapadvised = first;
  adviseheap();
  // The room's start up to its first whole span is kept out of use, untouched: the blocks to
  // come start in huge pages instead of up to 2 MB of small ones, where a first import took a
  // page fault for every 4 kB. The room shrinks in place; glibc's block of n bytes ends 8
  // bytes short of the next block's record of 16, so that the next block begins at the span.
  heaphead = realloc(room, first - at - sizeof(size_t));
}

void advisehugepages(void* block, size_t bytes) {
  adviseheap();
  if (!block || bytes < HUGEPAGE) return;
  const uintptr_t start = reinterpret_cast<uintptr_t>(block);
  const uintptr_t first = (start + HUGEPAGE - 1) & ~(HUGEPAGE - 1), last = (start + bytes) & ~(HUGEPAGE - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
