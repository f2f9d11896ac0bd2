// The structure model as one value that a reader can set aside: its records, its fixed tables
// and its arrays are taken out of the globals and put back later, so that a file that cannot be
// read, or an import that fails, leaves the structure in memory as it was.
#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "core/arrays.h"

// Bytes of a value outside bc that a reader sets: kept with the model it belongs to.
struct ModelBytes {
  void* at;
  std::size_t size;
};

template <class T>
ModelBytes modelbytes(T& value) {
  static_assert(std::is_trivially_copyable_v<T>, "a value set aside is copied by bytes");
  return {&value, sizeof value};
}

class StructureModel {
 public:
  // Copies the model out of the globals and detaches its arrays (those of the registry,
  // core/modelarrays.h, but the work arrays) and the open modes file: the globals keep their
  // values but hold no arrays, with capacities 0. Kept are bc, the fixed tables, the records
  // the reset clears and the fields outside bc that newcrys changes, and the bytes of `extra`
  // (the other values outside bc that the caller's reader sets).
  static std::unique_ptr<StructureModel> detach(std::span<const ModelBytes> extra = {});
  // Frees the arrays of a model that was not put back.
  ~StructureModel();
  StructureModel(const StructureModel&) = delete;
  StructureModel& operator=(const StructureModel&) = delete;

  // Puts the model back into the globals. The arrays the globals hold must have been freed
  // first (freemodelarrays, or delinp and delgen); afterwards this object holds nothing.
  // The work arrays and the open calculation listing stay as the globals have them.
  void putback();

  struct Parts;

 private:
  StructureModel();
  std::unique_ptr<Parts> parts_;
};

// Frees every array of the model that the globals hold, input, rules and generated, without
// the release functions of other subsystems (their data belong to the model set aside).
void freemodelarrays();

// `replacement` becomes the structure in memory in place of `previous`, which is freed as any
// structure is, its vibration modes and other subsystems' data included. Both were set aside
// (the globals hold no arrays); afterwards they hold nothing.
void replacemodel(StructureModel& previous, StructureModel& replacement);

// The input bonds and polyhedra across a set-aside: copied out of the globals before the
// structure goes aside and given back to them afterwards, because they outlive new data until
// the user is asked whether they go with them (bopoquery).
class CarriedRules {
 public:
  void take();
  // Into the globals' arrays, which must be empty; a list that finds no room is dropped.
  void give();

 private:
  std::vector<_inbo> bonds_;
  std::vector<_inpo> polys_;
};
