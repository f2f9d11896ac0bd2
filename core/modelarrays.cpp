// The rows of the registry of the model's arrays.
#include "core/modelarrays.h"

#include <type_traits>

#include "core/arrays.h"
#include "core/records.h"

namespace {

// Arrays are grown with realloc and moved by their pointers alone.
template <class T>
constexpr void* block(T* p) {
  // Growing by realloc runs no constructor or destructor, so an element type that needs either
  // fails to compile here.
  static_assert(std::is_trivially_copyable_v<T>, "a model array is grown and copied by bytes");
  return p;
}

// #ptr keeps the spelling used in the table, so ROW(bc.xad, ...) is named "bc.xad". The lambdas
// capture nothing, which lets them convert to plain function pointers; ptr must therefore name a
// global. The setter casts back to the pointer's own type without any check.
#define ROW(ptr, part, cap, rel)                                                        \
  ModelArray {                                                                          \
    #ptr, ArrayPart::part, []() -> void* { return block(ptr); },                        \
        [](void* p) { ptr = static_cast<std::remove_reference_t<decltype(ptr)>>(p); }, cap, rel \
  }

// Several rows share one capacity: inat, pdbat, elip and atvec all use bc.natommax, uc and
// bc.ucaux use bc.nucmax. Code that saves capacities must read them all before it zeroes one.
// StructureModel stores its blocks by row index, so the order must not change while the program
// runs.
const ModelArray rows[] = {
    ROW(inat, Input, &bc.natommax, freeinat),
    ROW(pdbat, Input, &bc.natommax, freepdbat),
    ROW(elip, Input, &bc.natommax, freeelip),
    ROW(atvec, Input, &bc.natommax, freeatvec),
    ROW(bc.ibctab, Input, &bc.ibcmax, freeibc),
    ROW(bc.xad, Input, &bc.xadmax, freexad),
    ROW(bc.xld, Input, &bc.xldmax, freexld),
    ROW(frag, Input, &bc.fragcap, nullptr),
    ROW(inang, Input, &bc.inangcap, nullptr),
    ROW(angdel, Input, &bc.angdelcap, nullptr),
    ROW(bondel, Input, &bc.bondelcap, nullptr),
    ROW(planegen, Input, &bc.planegencap, nullptr),
    ROW(cylgen, Input, &bc.cylgencap, nullptr),
    ROW(genlab, Input, nullptr, nullptr),
    ROW(mode, Input, nullptr, nullptr),

    ROW(inbo, Rules, &bc.nbondmax, freeinbo),
    ROW(inpo, Rules, &bc.npolymax, freeinpo),

    ROW(uc, Generated, &bc.nucmax, freeuc),  // with ucaux
    ROW(bc.ucaux, Generated, &bc.nucmax, nullptr),
    ROW(gnatom, Generated, &bc.gnatommax, freegnatom),
    ROW(bc.gnxyz, Generated, &bc.gnxyzmax, freegnxyz),
    ROW(gnbond, Generated, &bc.gnbondmax, freegnbond),
    ROW(bc.gnpoly, Generated, &bc.gnpolymax, freegnpoly),
    ROW(bc.polycor, Generated, &bc.polycormax, freepolycor),
    ROW(gnang, Generated, &bc.gnangcap, nullptr),

    ROW(bc.grptab, Work, nullptr, nullptr),
    ROW(bc.molatoms, Work, nullptr, nullptr),
    ROW(bc.gnpolytmp, Work, nullptr, nullptr),
    ROW(bc.polycortmp, Work, nullptr, nullptr),
    ROW(bc.xadtmp, Work, nullptr, nullptr),
    ROW(bc.xldtmp, Work, nullptr, nullptr),
    ROW(bc.plytyp, Work, &bc.plytypmax, freeplytyp),
    ROW(bc.plytyptmp, Work, nullptr, nullptr),
};

#undef ROW

}  // namespace

std::span<const ModelArray> modelarrays() { return rows; }

void freearrays(ArrayPart part) {
  for (const ModelArray& a : rows) {
    if (a.part != part) continue;
    if (a.release) {
      // An array with its own free function is left wholly to it, pointer included; the other
      // branch has to null the pointer itself.
      a.release();
    } else {
      freeblock(a.get());
      a.set(nullptr);
    }
    // A shared capacity is zeroed once per row, which does no harm because this loop never reads
    // it.
    if (a.capacity) *a.capacity = 0;
  }
}
