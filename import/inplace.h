// What a read into the structure in place may change, kept so that a read that yields
// nothing or fails can be undone: the structure record, the title and the contents of the
// input-atom arrays. The arrays themselves may have grown meanwhile; they are kept as they
// are then.
#pragma once
#include <memory>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"

class InPlaceSnapshot {
 public:
  InPlaceSnapshot();
  void restore();

 private:
  std::unique_ptr<ct_bc> bc_;
  std::vector<_inat> inat_;
  std::vector<_pdbat> pdbat_;
  std::vector<_elip> elip_;
  std::vector<_atvec> atvec_;
  char title_[sizeof wxgen.title];
};
