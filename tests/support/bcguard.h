// Keeps the structure record and the symmetry matrices as they were around a test that
// changes them, and starts the test from a plain, non-magnetic state.
#pragma once
#include <cstring>
#include <memory>

#include "core/records.h"
#include "symmetry/sginfo.h"

class BcGuard {
 public:
  BcGuard() : bc_(std::make_unique<ct_bc>(bc)), wxgen_(std::make_unique<_wxgen>(wxgen)) {
    std::memcpy(smat_, smat, sizeof smat_);
    bc.symkind = 0;
    bc.magsym = 0;
    bc.magapply = 0;
    bc.nmagops = 0;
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
    bc = *bc_;
    wxgen = *wxgen_;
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
