// The structure model as one value that a read can set aside: its records, its fixed tables
// and its arrays are taken out of the globals and put back later, so that a file that cannot be
// read leaves the structure in memory as it was.
#pragma once
#include <memory>

class StructureModel {
 public:
  // Copies the model out of the globals and detaches its arrays (and the open modes file):
  // the globals keep their values but hold no arrays, with capacities 0.
  static std::unique_ptr<StructureModel> detach();
  // Frees the arrays of a model that was not put back.
  ~StructureModel();
  StructureModel(const StructureModel&) = delete;
  StructureModel& operator=(const StructureModel&) = delete;

  // Puts the model back into the globals. The arrays the globals hold must have been freed
  // first (freemodelarrays, or delinp and delgen); afterwards this object holds nothing.
  void putback();

  struct Parts;

 private:
  StructureModel();
  std::unique_ptr<Parts> parts_;
};

// Frees every array of the model that the globals hold, input and generated, without the
// release functions of other subsystems (their data belong to the model set aside).
void freemodelarrays();
