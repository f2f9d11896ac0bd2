// Undoing a read into the structure in place.
#include "import/inplace.h"

#include <cstring>

#include "core/modelarrays.h"

namespace {

// Copies the structure record, the title and the first bc.natom records of four input-atom arrays
// at construction; restore writes them back into the arrays live at that time, which must still
// hold that many records.
template <class T>
std::vector<T> copyof(const T* p, int n) {
  return p && n > 0 ? std::vector<T>(p, p + n) : std::vector<T>{};
}

template <class T>
void putback(T* p, const std::vector<T>& saved) {
  if (p && !saved.empty()) std::memcpy(p, saved.data(), saved.size() * sizeof(T));
}

}  // namespace

InPlaceSnapshot::InPlaceSnapshot()
    : bc_(std::make_unique<ct_bc>(bc)),
      inat_(copyof(inat, bc.natom)),
      pdbat_(copyof(pdbat, bc.natom)),
      elip_(copyof(elip, bc.natom)),
      atvec_(copyof(atvec, bc.natom)) {
  std::memcpy(title_, wxgen.title, sizeof title_);
}

void InPlaceSnapshot::restore() {
  struct Live {
    void* p;
    int cap;
  };
  // Gathered before bc is overwritten and set again after it, so that arrays moved or grown since
  // the snapshot keep their present address and capacity.
  std::vector<Live> live;
  for (const ModelArray& a : modelarrays()) live.push_back({a.get(), a.capacity ? *a.capacity : 0});
  bc = *bc_;
  std::size_t k = 0;
  for (const ModelArray& a : modelarrays()) {
    a.set(live[k].p);
    if (a.capacity) *a.capacity = live[k].cap;
    ++k;
  }
  putback(inat, inat_);
  putback(pdbat, pdbat_);
  putback(elip, elip_);
  putback(atvec, atvec_);
  std::memcpy(wxgen.title, title_, sizeof title_);
}
