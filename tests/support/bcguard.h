// Keeps the structure record and the symmetry matrices as they were around a test that
// changes them, and starts the test from a plain, non-magnetic state. The model's arrays stay
// as the test left them: several of their pointers live in the record, and a block the test
// freed must not come back for the next test of the same run to free again.
#pragma once
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "core/modelarrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "symmetry/sginfo.h"

class BcGuard {
 public:
  BcGuard() : bc_(std::make_unique<ct_bc>(bc)), wxgen_(std::make_unique<_wxgen>(wxgen)) {
    std::memcpy(smat_, smat, sizeof smat_);
    bc.symkind = 0;
    bc.magsym = 0;
    bc.magapply = 0;
    bc.nmagops = 0;
    std::memset(bc.magflags, 0, sizeof bc.magflags);
    bc.magaxes = 0;
    bc.showvec = 0;
    std::memset(bc.hallrev, 0, sizeof bc.hallrev);
    std::memset(bc.sgflags, 0, sizeof bc.sgflags);
    bc.symopt = 0;
    bc.rhombaxes = 0;
    bc.axtype = 0;
    bc.cellabc[0] = bc.cellabc[1] = bc.cellabc[2] = 5.0;
    bc.cellang[0] = bc.cellang[1] = bc.cellang[2] = 90.0;
    bc.maxsymop = MAXSYMOP;
    bc.nsymop = 0;
    bc.nsymmat = 0;
    bc.sghm[0] = '\0';
    ClrSgError();
  }
  ~BcGuard() {
    std::vector<std::pair<void*, int>> arrays;  // block and capacity of each registered array
    for (const ModelArray& a : modelarrays()) arrays.emplace_back(a.get(), a.capacity ? *a.capacity : 0);
    bc = *bc_;
    wxgen = *wxgen_;
    std::size_t k = 0;
    for (const ModelArray& a : modelarrays()) {
      a.set(arrays[k].first);
      if (a.capacity) *a.capacity = arrays[k].second;
      ++k;
    }
    std::memcpy(smat, smat_, sizeof smat_);
    ClrSgError();
  }
  BcGuard(const BcGuard&) = delete;
  BcGuard& operator=(const BcGuard&) = delete;

 private:
  std::unique_ptr<ct_bc> bc_;
  std::unique_ptr<_wxgen> wxgen_;
  _smat smat_[MAXSYMOP];
};

// Frees every array of the model when it goes out of scope.
struct FreedArrays {
  ~FreedArrays() { delallpt(); }
};
