// Working on a copy of the structure, with the original set aside.
#include "view/modeltrial.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/arrays.h"
#include "core/modelarrays.h"
#include "core/records.h"
#include "core/uimessages.h"

namespace {

bool modelpart(const ModelArray& a) { return a.part != ArrayPart::Work; }

// A byte copy of a malloc block, as large as the block: the code that grew it may use every
// element it holds. Null when memory runs out.
void* copyblock(const void* block) {
  const std::size_t bytes = malloc_usable_size(const_cast<void*>(block));
  if (failingallocation()) return nullptr;
  void* copy = std::malloc(bytes ? bytes : 1);
  // Large copies are touched once, in huge pages where the system has them.
  advisehugepages(copy, bytes);
  if (copy && bytes) std::memcpy(copy, block, bytes);
  return copy;
}

}  // namespace

ModelTrial::~ModelTrial() {
  if (saved_) restore();
}

bool ModelTrial::begin(std::span<const ModelBytes> extra) {
  const auto arrays = modelarrays();
  std::vector<void*> copies(arrays.size(), nullptr);
  std::vector<int> capacities(arrays.size(), 0);
  for (std::size_t i = 0; i < arrays.size(); ++i) {
    if (!modelpart(arrays[i])) continue;
    if (arrays[i].capacity) capacities[i] = *arrays[i].capacity;
    const void* block = arrays[i].get();
    if (!block) continue;
    copies[i] = copyblock(block);
    if (!copies[i]) {
      for (void* c : copies) std::free(c);
      msgbox("Not enough memory", "Message");
      return false;
    }
  }
  // The open modes file is shared: neither structure closes it.
  std::FILE* modesfile = wxgen.mdfp;
  const int modesstate = wxgen.mdstate;
  extra_.assign(extra.begin(), extra.end());
  saved_ = StructureModel::detach(extra_);
  for (std::size_t i = 0; i < arrays.size(); ++i) {
    if (!modelpart(arrays[i])) continue;
    arrays[i].set(copies[i]);
    if (arrays[i].capacity) *arrays[i].capacity = capacities[i];
  }
  wxgen.mdfp = modesfile;
  wxgen.mdstate = modesstate;
  return true;
}

void ModelTrial::keep() {
  if (!saved_) return;
  // The copy steps aside while the original's arrays are freed as any structure's are.
  std::unique_ptr<StructureModel> result = StructureModel::detach(extra_);
  saved_->putback();
  saved_.reset();
  freemodelarrays();
  result->putback();
}

void ModelTrial::restore() {
  if (!saved_) return;
  freemodelarrays();
  saved_->putback();
  saved_.reset();
}
