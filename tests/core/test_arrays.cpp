// Allocation, growth and freeing of the dynamic arrays of the structure model.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/modelswap.h"
#include "core/uimessages.h"

namespace {

struct ArrayState {
  const char* name;
  const void* block;
  int capacity;
  int count;
};

std::vector<ArrayState> arraystates() {
  return {
      {"inat", inat, bc.natommax, bc.natom},
      {"pdbat", pdbat, bc.natommax, bc.natom},
      {"elip", elip, bc.natommax, bc.natom},
      {"atvec", atvec, bc.natommax, bc.natom},
      {"inbo", inbo, bc.nbondmax, bc.nbond},
      {"inpo", inpo, bc.npolymax, bc.npoly},
      {"ibctab", bc.ibctab, bc.ibcmax, bc.conntab},
      {"xad", bc.xad, bc.xadmax, bc.nxad},
      {"xld", bc.xld, bc.xldmax, bc.nxld},
      {"uc", uc, bc.nucmax, bc.nucatoms},
      {"ucaux", bc.ucaux, bc.nucmax, bc.nucatoms},
      {"gnatom", gnatom, bc.gnatommax, bc.ngnatom},
      {"gnxyz", bc.gnxyz, bc.gnxyzmax, bc.ngnatom},
      {"gnbond", gnbond, bc.gnbondmax, bc.ngnbond},
      {"gnpoly", bc.gnpoly, bc.gnpolymax, bc.npolyat},
      {"polycor", bc.polycor, bc.polycormax, bc.npolycor},
      {"plytyp", bc.plytyp, bc.plytypmax, bc.npolyface},
      {"bondel", bondel, bc.bondelcap, bc.nbondel},
      {"angdel", angdel, bc.angdelcap, bc.nangdel},
      {"frag", frag, bc.fragcap, 0},  // nfrag counts 1 for an unsplit structure
      {"inang", inang, bc.inangcap, bc.ninang},
      {"gnang", gnang, bc.gnangcap, bc.ngnang},
      {"cylgen", cylgen, bc.cylgencap, bc.ncylgen},
      {"planegen", planegen, bc.planegencap, bc.nplanegen},
      {"grptab", bc.grptab, 0, 0},
      {"molatoms", bc.molatoms, 0, bc.nmolatoms},
      {"genlab", genlab, 0, 0},
  };
}

// Taken while the program starts, before any test allocates.
const std::vector<ArrayState> atstart = arraystates();

void freeall() {
  freemodelarrays();
  freeplytyp();
  bc.hastfac = bc.hasvectors = 0;
  pdb.present = 0;
  bc.bndoption = 0;
}

bool allzero(const void* p, size_t bytes) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < bytes; ++i)
    if (b[i]) return false;
  return true;
}

class Arrays : public ::testing::Test {
 protected:
  void SetUp() override { freeall(); }
  void TearDown() override {
    failallocation(0);
    freeall();
  }
  ScopedScriptedUi ui_;
};

}  // namespace

TEST_F(Arrays, EveryArrayIsEmptyAtStartAndAfterFreeing) {
  for (const ArrayState& a : atstart) {
    EXPECT_EQ(a.block, nullptr) << a.name;
    EXPECT_EQ(a.capacity, 0) << a.name;
    EXPECT_EQ(a.count, 0) << a.name;
  }
  // Allocate every array the allocation functions own, then free them all.
  pdb.present = 1;
  bc.bndoption = 1;
  ASSERT_TRUE(nalinat(5) && nalelip(5) && nalatvec(5) && ialinbo(0) && ialinpo(0) && nalibc(3) && ialxad(0) &&
              ialxld(0) && ialuc() && nalgnatom(7) && nalgnbond(7) && nalinpol(7) && nalpoco(7) && ialplytyp(0));
  frag = static_cast<_frag*>(malgen(nullptr, sizeof(_frag), bc.fragcap, 1));
  ASSERT_NE(frag, nullptr);
  freeall();
  for (const ArrayState& a : arraystates()) {
    EXPECT_EQ(a.block, nullptr) << a.name;
    EXPECT_EQ(a.capacity, 0) << a.name;
  }
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Arrays, InputAtomsGrowByHundredAndKeepTheirContents) {
  ASSERT_EQ(ialinat(0), 1);
  EXPECT_EQ(bc.natommax, 100);
  EXPECT_EQ(ialinat(50), 1);  // not above the capacity: nothing changes
  EXPECT_EQ(bc.natommax, 100);
  for (unsigned i = 0; i < 100; ++i) {
    inat[i].type = static_cast<int>(i) + 1;
    inat[i].xyz[2] = 0.01 * (i + 1);
    snprintf(inat[i].label, sizeof inat[i].label, "A%u", (i + 1) % 1000);
  }
  ASSERT_EQ(ialinat(0), 1);
  EXPECT_EQ(bc.natommax, 200);
  ASSERT_EQ(ialinat(1234), 1);
  EXPECT_EQ(bc.natommax, 1234);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(inat[i].type, i + 1);
    EXPECT_DOUBLE_EQ(inat[i].xyz[2], 0.01 * (i + 1));
    EXPECT_EQ(std::string(inat[i].label), "A" + std::to_string(i + 1));
  }
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Arrays, InputAtomsAndBondsHaveASlotPastTheirCapacity) {
  // The vector pseudo-atom and the vector bond style live at [count] when count = capacity;
  // the address sanitizer checks that these writes stay inside the blocks.
  ASSERT_EQ(nalinat(5), 1);
  inat[bc.natommax].type = 99;
  ASSERT_EQ(ialinat(0), 1);
  inat[bc.natommax].type = 99;
  ASSERT_EQ(ialinbo(0), 1);
  EXPECT_EQ(bc.nbondmax, 4);
  inbo[bc.nbondmax].radius = 0.1;
  ASSERT_EQ(ialinbo(0), 1);
  EXPECT_EQ(bc.nbondmax, 8);
  inbo[bc.nbondmax].radius = 0.1;
}

TEST_F(Arrays, ParallelArraysFollowTheInputAtoms) {
  pdb.present = 1;
  ASSERT_EQ(nalinat(10), 1);
  ASSERT_EQ(nalelip(10), 1);
  EXPECT_EQ(bc.hasvectors, 0u);
  ASSERT_EQ(nalatvec(10), 1);
  EXPECT_EQ(bc.hasvectors, 1u);  // set even though the structure had no vectors
  bc.hastfac = 1;
  for (int i = 0; i < 10; ++i) {
    elip[i].coef[0] = i + 1;
    atvec[i].length = i + 1;
    pdbat[i].resseq = i + 1;
    memcpy(pdbat[i].resname, "HOH", 3);
  }
  ASSERT_EQ(ialinat(0), 1);
  EXPECT_EQ(bc.natommax, 110);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(elip[i].coef[0], i + 1);
    EXPECT_EQ(atvec[i].length, i + 1);
    EXPECT_EQ(pdbat[i].resseq, i + 1);
    EXPECT_EQ(memcmp(pdbat[i].resname, "HOH", 3), 0);
  }
  // Records beyond the old capacity read as zero.
  EXPECT_TRUE(allzero(elip + 10, 101 * sizeof(_elip)));
  EXPECT_TRUE(allzero(atvec + 10, 101 * sizeof(_atvec)));

  // A vector array that exists keeps up with the atoms even while the flag is off.
  bc.hasvectors = 0;
  ASSERT_EQ(ialinat(500), 1);
  atvec[500].length = 1;
  EXPECT_EQ(atvec[9].length, 10);
  EXPECT_EQ(bc.hasvectors, 0u);
  ASSERT_EQ(ialatvec(500), 1);
  EXPECT_EQ(bc.hasvectors, 1u);
  EXPECT_TRUE(ui_.shown.empty());
}

namespace {

struct GrowthCase {
  const char* name;
  std::function<int()> grow;  // one growth step with the default step
  std::function<void*()> block;
  const int* capacity;
  size_t elemsize;
  int first, second;  // capacities after one and two steps from empty
};

}  // namespace

TEST_F(Arrays, GrowthStepsFromEmptyAndContentsKept) {
  const GrowthCase cases[] = {
      {"xad", [] { return ialxad(0); }, [] { return (void*)bc.xad; }, &bc.xadmax, sizeof(double), 50, 100},
      {"xld", [] { return ialxld(0); }, [] { return (void*)bc.xld; }, &bc.xldmax, sizeof(double), 50, 100},
      {"inbo", [] { return ialinbo(0); }, [] { return (void*)inbo; }, &bc.nbondmax, sizeof(_inbo), 4, 8},
      {"inpo", [] { return ialinpo(0); }, [] { return (void*)inpo; }, &bc.npolymax, sizeof(_inpo), 4, 8},
      {"plytyp", [] { return ialplytyp(0); }, [] { return (void*)bc.plytyp; }, &bc.plytypmax, sizeof(int), 50, 100},
      {"uc", [] { return ialuc(); }, [] { return (void*)uc; }, &bc.nucmax, sizeof(_uc), 100, 200},
      {"gnatom", [] { return ialgnatom(); }, [] { return (void*)gnatom; }, &bc.gnatommax, sizeof(_gnatom), 100, 200},
      {"gnxyz", [] { return ialgnxyz(); }, [] { return (void*)bc.gnxyz; }, &bc.gnxyzmax, 3 * sizeof(double), 100,
       200},
      {"gnbond", [] { return ialgnbond(); }, [] { return (void*)gnbond; }, &bc.gnbondmax, sizeof(_gnbond), 100, 200},
      {"gnpoly", [] { return ialinpol(); }, [] { return (void*)bc.gnpoly; }, &bc.gnpolymax, sizeof(int), 1000, 2000},
      {"polycor", [] { return ialpoco(); }, [] { return (void*)bc.polycor; }, &bc.polycormax, sizeof(_polycor), 150,
       300},
  };
  bc.bndoption = 6;  // gnxyz grows on its own here
  for (const GrowthCase& c : cases) {
    ASSERT_EQ(c.grow(), 1) << c.name;
    EXPECT_EQ(*c.capacity, c.first) << c.name;
    unsigned char* b = static_cast<unsigned char*>(c.block());
    for (size_t i = 0; i < c.first * c.elemsize; ++i) b[i] = static_cast<unsigned char>(i * 7 + 1);
    ASSERT_EQ(c.grow(), 1) << c.name;
    EXPECT_EQ(*c.capacity, c.second) << c.name;
    b = static_cast<unsigned char*>(c.block());
    size_t wrong = 0;
    for (size_t i = 0; i < c.first * c.elemsize; ++i) wrong += b[i] != static_cast<unsigned char>(i * 7 + 1);
    EXPECT_EQ(wrong, 0u) << c.name;
    b[c.second * c.elemsize - 1] = 1;  // the last element is really there
  }
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Arrays, ExplicitSizesAndTheConnectivityTable) {
  ASSERT_EQ(ialxad(30), 1);
  EXPECT_EQ(bc.xadmax, 30);
  ASSERT_EQ(ialxad(10), 1);  // below the capacity: kept
  EXPECT_EQ(bc.xadmax, 30);

  ASSERT_EQ(nalibc(4), 1);
  EXPECT_EQ(bc.ibcmax, 4);
  EXPECT_TRUE(allzero(bc.ibctab, 4 * sizeof(_ibc)));
  for (int i = 0; i < 4; ++i) bc.ibctab[i] = {i + 1, i + 2, 0};
  ASSERT_EQ(ialibc(10, 2), 1);  // keeps the first two only
  EXPECT_EQ(bc.ibcmax, 10);
  EXPECT_EQ(bc.ibctab[0].at1, 1);
  EXPECT_EQ(bc.ibctab[1].at2, 3);
  EXPECT_TRUE(allzero(bc.ibctab + 2, 8 * sizeof(_ibc)));
  bc.ibctab[0].at1 = 5;
  ASSERT_EQ(ialibc(3, 0), 1);  // keeps none
  EXPECT_EQ(bc.ibcmax, 3);
  EXPECT_TRUE(allzero(bc.ibctab, 3 * sizeof(_ibc)));
}

TEST_F(Arrays, UnitCellVectorsGrowWithTheUnitCellAtoms) {
  // The unit-cell calculation allocates both arrays itself with malloc.
  bc.nucmax = 50;
  uc = static_cast<_uc*>(malloc(50 * sizeof(_uc)));
  bc.ucaux = static_cast<double(*)[3]>(malloc(50 * sizeof(double[3])));
  for (int i = 0; i < 50; ++i) {
    uc[i].inatno = i + 1;
    bc.ucaux[i][2] = i + 1;
  }
  ASSERT_EQ(ialuc(), 1);
  EXPECT_EQ(bc.nucmax, 150);
  uc[149].inatno = 150;
  bc.ucaux[149][2] = 150;
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(uc[i].inatno, i + 1);
    EXPECT_EQ(bc.ucaux[i][2], i + 1);
  }
}

TEST_F(Arrays, MalgenAllocatesZeroedAndGrowsByTwenty) {
  int cap = 0;
  double* p = static_cast<double*>(malgen(nullptr, 8, cap, 20));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(cap, 20);
  EXPECT_TRUE(allzero(p, 20 * 8));
  for (int i = 0; i < 20; ++i) p[i] = i + 1;
  p = static_cast<double*>(malgen(p, 8, cap, 20));  // at the minimum: +20
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(cap, 40);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(p[i], i + 1);
  EXPECT_TRUE(allzero(p + 20, 20 * 8));
  p = static_cast<double*>(malgen(p, 8, cap, 100));  // below the minimum: to the minimum
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(cap, 100);
  EXPECT_EQ(p[19], 20);
  p = static_cast<double*>(malgen(p, 8, cap, 0));
  EXPECT_EQ(cap, 120);
  free(p);
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(Arrays, MalgenFailureKeepsTheBlockAndCapacity) {
  int cap = 0;
  failallocation(1);
  EXPECT_EQ(malgen(nullptr, 8, cap, 20), nullptr);
  EXPECT_EQ(cap, 0);
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text, "** Failure of malloc in malgen()");
  EXPECT_EQ(ui_.shown[0].caption, "Message");

  double* p = static_cast<double*>(malgen(nullptr, 8, cap, 20));
  ASSERT_NE(p, nullptr);
  p[19] = 19;
  failallocation(1);
  EXPECT_EQ(malgen(p, 8, cap, 20), nullptr);
  EXPECT_EQ(cap, 20);
  EXPECT_EQ(p[19], 19);  // still the caller's
  EXPECT_EQ(ui_.shown.back().text, "** Failure of reallocation in malgen()");
  free(p);
}

TEST_F(Arrays, GeneratedCoordinatesFollowTheBoundaryOption) {
  bc.bndoption = 6;  // generated atoms = input atoms: no coordinate array
  ASSERT_EQ(nalgnatom(10), 1);
  EXPECT_EQ(bc.gnatommax, 10);
  EXPECT_EQ(bc.gnxyz, nullptr);
  EXPECT_EQ(bc.gnxyzmax, 0);
  ASSERT_EQ(ialgnatom(), 1);
  EXPECT_EQ(bc.gnatommax, 110);
  EXPECT_EQ(bc.gnxyz, nullptr);

  bc.bndoption = 1;
  ASSERT_EQ(nalgnatom(10), 1);
  ASSERT_NE(bc.gnxyz, nullptr);
  EXPECT_EQ(bc.gnxyzmax, 10);
  ASSERT_EQ(ialgnatom(), 1);
  EXPECT_EQ(bc.gnxyzmax, 110);
  // Coordinates that fell behind (allocated for fewer atoms) catch up with the atoms.
  ASSERT_EQ(nalgnxyz(5), 1);
  ASSERT_EQ(ialgnatom(), 1);
  EXPECT_EQ(bc.gnatommax, 210);
  EXPECT_GE(bc.gnxyzmax, 210);
  bc.gnxyz[209][2] = 1;
}

TEST_F(Arrays, FailedGrowthOfGeneratedAtomsKeepsRecordsAndCapacity) {
  bc.bndoption = 1;
  ASSERT_EQ(nalgnatom(100), 1);
  for (int i = 0; i < 100; ++i) {
    gnatom[i].key = 1e9 * (i + 1);
    bc.gnxyz[i][0] = i + 1;
  }
  // The first request is the atoms' block, the second the coordinates'.
  for (int nth : {1, 2}) {
    failallocation(nth);
    EXPECT_EQ(ialgnatom(), 0) << nth;
    ASSERT_EQ(ui_.shown.size(), 1u) << nth;
    EXPECT_EQ(ui_.shown[0].text, "Increased allocation of memory for generated atoms FAILED");
    EXPECT_EQ(ui_.shown[0].caption, "Message");
    EXPECT_EQ(bc.gnatommax, 100) << nth;
    EXPECT_EQ(bc.gnxyzmax, 100) << nth;
    for (int i = 0; i < 100; ++i) {
      ASSERT_EQ(gnatom[i].key, 1e9 * (i + 1)) << nth;
      ASSERT_EQ(bc.gnxyz[i][0], i + 1) << nth;
    }
    ui_.clear();
  }
  failallocation(0);
  EXPECT_EQ(ialgnatom(), 1);
  EXPECT_EQ(bc.gnatommax, 200);
  EXPECT_EQ(gnatom[99].key, 1e11);
}

TEST_F(Arrays, FailedFirstAllocationLeavesTheArrayEmpty) {
  struct Case {
    const char* text;
    std::function<int()> allocate;
    std::function<bool()> empty;
    int nth;
  };
  const Case cases[] = {
      {"Initial allocation of memory for input atoms FAILED", [] { return nalinat(10); },
       [] { return !inat && bc.natommax == 0; }, 1},
      {"Initial allocation of memory for PDB variables FAILED",
       [] {
         pdb.present = 1;
         return nalinat(10);
       },
       [] { return !inat && !pdbat && bc.natommax == 0; }, 2},
      {"Initial allocation of memory for ellipsoids FAILED", [] { return nalelip(10); }, [] { return !elip; }, 1},
      {"Initial allocation of memory for atom vectors FAILED", [] { return nalatvec(10); },
       [] { return !atvec && !bc.hasvectors; }, 1},
      {"Initial allocation of memory for connectivity table FAILED", [] { return nalibc(10); },
       [] { return !bc.ibctab && bc.ibcmax == 0; }, 1},
      {"Initial allocation of memory for generated atoms FAILED", [] { return nalgnatom(10); },
       [] { return !gnatom && bc.gnatommax == 0; }, 1},
      {"Initial allocation of memory for generated atoms (xyz) FAILED",
       [] {
         bc.bndoption = 1;
         return nalgnatom(10);
       },
       [] { return !bc.gnxyz && bc.gnxyzmax == 0; }, 2},
      {"Initial allocation of memory for generated bonds FAILED", [] { return nalgnbond(10); },
       [] { return !gnbond && bc.gnbondmax == 0; }, 1},
      {"Initial allocation of memory for generated polyhedra FAILED", [] { return nalinpol(10); },
       [] { return !bc.gnpoly && bc.gnpolymax == 0; }, 1},
      {"Initial allocation of memory for polyhedra faces FAILED", [] { return nalpoco(10); },
       [] { return !bc.polycor && bc.polycormax == 0; }, 1},
  };
  for (const Case& c : cases) {
    freeall();
    ui_.clear();
    // An earlier array of the same kind is replaced, so it is gone too.
    failallocation(c.nth);
    EXPECT_EQ(c.allocate(), 0) << c.text;
    EXPECT_TRUE(c.empty()) << c.text;
    ASSERT_EQ(ui_.shown.size(), 1u) << c.text;
    EXPECT_EQ(ui_.shown[0].text, c.text);
    EXPECT_EQ(ui_.shown[0].caption, "Message");
  }
}

TEST_F(Arrays, FailedGrowthNamesTheArrayAndKeepsItsCapacity) {
  // Each array once from nothing (its first block, the buffer text) and once grown from the
  // capacity that first block gave (the increased-allocation text).
  struct Case {
    const char* array;
    std::function<int()> grow;
    const int* capacity;
    int nth;  // the failing block request
  };
  // ialinat asks for inat, then elip, then atvec; the elip and atvec blocks exist only with
  // their flags set.
  const auto withparallel = [](unsigned tfac, unsigned vectors) {
    return [tfac, vectors] {
      bc.hastfac = tfac;
      bc.hasvectors = vectors;
      return ialinat(0);
    };
  };
  const Case cases[] = {
      {"input atoms", withparallel(0, 0), &bc.natommax, 1},
      {"ellipsoids", withparallel(1, 0), &bc.natommax, 2},
      {"atom vectors", withparallel(0, 1), &bc.natommax, 2},
      {"input bonds", [] { return ialinbo(0); }, &bc.nbondmax, 1},
      {"input polyhedra", [] { return ialinpo(0); }, &bc.npolymax, 1},
      {"connectivity", [] { return ialibc(bc.ibcmax + 50, bc.ibcmax); }, &bc.ibcmax, 1},
      {"deleted atoms", [] { return ialxad(0); }, &bc.xadmax, 1},
      {"deleted labels", [] { return ialxld(0); }, &bc.xldmax, 1},
      {"unit-cell atoms", [] { return ialuc(); }, &bc.nucmax, 1},
      {"generated atoms", [] { return ialgnatom(); }, &bc.gnatommax, 1},
      {"generated atoms", [] { return ialgnatom(); }, &bc.gnatommax, 2},  // their coordinates
      {"generated bonds", [] { return ialgnbond(); }, &bc.gnbondmax, 1},
      {"generated polyhedra", [] { return ialinpol(); }, &bc.gnpolymax, 1},
      {"polyhedra faces", [] { return ialpoco(); }, &bc.polycormax, 1},
      {"input polyhedra", [] { return ialplytyp(0); }, &bc.plytypmax, 1},
  };
  for (const Case& c : cases) {
    freeall();
    bc.bndoption = 1;
    for (const bool first : {true, false}) {
      const std::string text =
          std::string(first ? "Buffer allocation for " : "Increased allocation of memory for ") + c.array + " FAILED";
      ui_.clear();
      const int before = *c.capacity;
      EXPECT_EQ(before == 0, first) << text;
      failallocation(c.nth);
      EXPECT_EQ(c.grow(), 0) << text;
      EXPECT_EQ(*c.capacity, before) << text;
      ASSERT_EQ(ui_.shown.size(), 1u) << text;
      EXPECT_EQ(ui_.shown[0].text, text);
      EXPECT_EQ(ui_.shown[0].caption, "Message");
      failallocation(0);
      ASSERT_EQ(c.grow(), 1) << text;
    }
  }
  bc.hastfac = bc.hasvectors = 0;
}

TEST_F(Arrays, StorageGrowsGeometricallyBehindTheShownSteps) {
  // 100 steps of the shown capacity need only a handful of new blocks.
  int moves = 0;
  const void* last = nullptr;
  for (int step = 0; step < 100; ++step) {
    ASSERT_EQ(ialgnatom(), 1);
    if (gnatom != last) ++moves;
    last = gnatom;
    gnatom[bc.gnatommax - 1].key = step;
  }
  EXPECT_EQ(bc.gnatommax, 10000);
  EXPECT_LE(moves, 10);
  EXPECT_EQ(gnatom[99].key, 0);
  EXPECT_EQ(gnatom[9999].key, 99);
}

// After the program's heap set-up, a large block (larger than any freed one) begins on a 2 MB
// boundary, in the huge pages the heap was opened with, rather than in the small pages below
// its first boundary, where every 4 kB of a first import cost a page fault. In a child
// process: the set-up is for the whole process.
TEST(ProgramHeap, ALargeBlockBeginsOnAHugePage) {
  EXPECT_EXIT(
      {
        // Only glibc's heap has a top to open (not a sanitizer's allocator).
        if (mallopt(M_TOP_PAD, 32 << 20) != 1) std::_Exit(0);
        programheap();
        void* block = std::malloc(std::size_t{48} << 20);
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        std::_Exit(block && at % (std::uintptr_t{2} << 20) == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}
