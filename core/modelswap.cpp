// Setting a structure model aside and putting it back.
#include "core/modelswap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/arrays.h"
#include "core/modelarrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"

static_assert(std::is_trivially_copyable_v<ct_bc>, "bc is set aside by copying it");

namespace {

// Values outside bc that belong to the structure: the fixed tables, the records the reset
// clears, and the fields of other records that newcrys changes.
const std::vector<ModelBytes>& corevalues() {
  static const std::vector<ModelBytes> values = {
      modelbytes(smat),          modelbytes(infm),          modelbytes(movelist),
      modelbytes(ligt),          modelbytes(pdb),           modelbytes(poly3dnew),
      modelbytes(mlabel),        modelbytes(cav.regrid),    modelbytes(wxgen.title),
      modelbytes(wxgen.datastate), modelbytes(wxgen.calcerr), modelbytes(wxgen.inmotion),
      modelbytes(wxgen.disph),   modelbytes(wxgen.dispv),   modelbytes(wxgen.rescale),
      modelbytes(anglet.show),
  };
  return values;
}

struct SavedBytes {
  std::vector<ModelBytes> at;
  std::vector<unsigned char> bytes;

  void clear() {
    at.clear();
    bytes.clear();
  }
  void save(std::span<const ModelBytes> values) {
    for (const ModelBytes& v : values) {
      auto* p = static_cast<const unsigned char*>(v.at);
      at.push_back(v);
      bytes.insert(bytes.end(), p, p + v.size);
    }
  }
  void restore() const {
    std::size_t offset = 0;
    for (const ModelBytes& v : at) {
      std::memcpy(v.at, bytes.data() + offset, v.size);
      offset += v.size;
    }
  }
};

bool modelpart(const ModelArray& a) { return a.part != ArrayPart::Work; }

}  // namespace

struct StructureModel::Parts {
  ct_bc bc;
  SavedBytes values;
  int mdstate;
  std::FILE* mdfp;
  // By row of the registry: the blocks held, and their capacities.
  std::vector<void*> blocks;
  std::vector<int> capacities;
  bool held = false;  // the blocks belong to this object
};

namespace {

// The storage of the models set aside, kept for the next read: every read sets two models
// aside, and fresh pages for the large records cost more than copying them.
std::unique_ptr<StructureModel::Parts> spares[2];

}  // namespace

// Every part is assigned by detach: no need to clear the large records first.
StructureModel::StructureModel() {
  for (auto& spare : spares)
    if (spare) {
      parts_ = std::move(spare);
      return;
    }
  parts_.reset(new Parts);
}

std::unique_ptr<StructureModel> StructureModel::detach(std::span<const ModelBytes> extra) {
  std::unique_ptr<StructureModel> m(new StructureModel());
  Parts& s = *m->parts_;
  s.bc = bc;
  s.values.clear();
  s.values.save(corevalues());
  s.values.save(extra);
  s.mdstate = wxgen.mdstate;
  s.mdfp = wxgen.mdfp;

  const auto arrays = modelarrays();
  s.blocks.assign(arrays.size(), nullptr);
  s.capacities.assign(arrays.size(), 0);
  // All before any capacity goes to 0: some arrays share one.
  for (std::size_t i = 0; i < arrays.size(); ++i) {
    if (!modelpart(arrays[i])) continue;
    s.blocks[i] = arrays[i].get();
    if (arrays[i].capacity) s.capacities[i] = *arrays[i].capacity;
  }
  // The globals keep no array and no open modes file.
  for (const ModelArray& a : arrays) {
    if (!modelpart(a)) continue;
    a.set(nullptr);
    if (a.capacity) *a.capacity = 0;
  }
  wxgen.mdfp = nullptr;
  wxgen.mdstate = 0;
  s.held = true;
  return m;
}

void StructureModel::putback() {
  Parts& s = *parts_;
  const auto arrays = modelarrays();
  // Work arrays of the calculation and the renderer are not part of the model: they stay.
  for (std::size_t i = 0; i < arrays.size(); ++i) {
    if (modelpart(arrays[i])) continue;
    s.blocks[i] = arrays[i].get();
    if (arrays[i].capacity) s.capacities[i] = *arrays[i].capacity;
  }
  std::FILE* calcfile = bc.calcfile;
  bc = s.bc;
  bc.calcfile = calcfile;

  s.values.restore();
  wxgen.mdstate = s.mdstate;
  wxgen.mdfp = s.mdfp;
  for (std::size_t i = 0; i < arrays.size(); ++i) {
    arrays[i].set(s.blocks[i]);
    if (arrays[i].capacity) *arrays[i].capacity = s.capacities[i];
    s.blocks[i] = nullptr;
  }
  s.held = false;
}

StructureModel::~StructureModel() {
  if (!parts_) return;
  if (!parts_->held) {
    for (auto& spare : spares)
      if (!spare) {
        spare = std::move(parts_);
        return;
      }
    return;
  }
  Parts& s = *parts_;
  for (void* block : s.blocks) freeblock(block);
  if (s.mdfp && s.mdstate != 0) std::fclose(s.mdfp);
}

void freemodelarrays() {
  freearrays(ArrayPart::Input);
  freearrays(ArrayPart::Rules);
  freearrays(ArrayPart::Generated);
}

void replacemodel(StructureModel& previous, StructureModel& replacement) {
  previous.putback();
  delgen();
  delinp();
  freeinbo();
  freeinpo();
  newcrys();
  replacement.putback();
}

void CarriedRules::take() {
  if (inbo && bc.nbond > 0) bonds_.assign(inbo, inbo + std::min(bc.nbond, bc.nbondmax));
  if (inpo && bc.npoly > 0) polys_.assign(inpo, inpo + std::min(bc.npoly, bc.npolymax));
}

void CarriedRules::give() {
  const int nbond = static_cast<int>(bonds_.size()), npoly = static_cast<int>(polys_.size());
  bc.nbond = nbond == 0 || !ialinbo(nbond) ? 0 : nbond;
  if (bc.nbond) std::memcpy(inbo, bonds_.data(), bonds_.size() * sizeof(_inbo));
  bc.npoly = npoly == 0 || !ialinpo(npoly) ? 0 : npoly;
  if (bc.npoly) std::memcpy(inpo, polys_.data(), polys_.size() * sizeof(_inpo));
}
