// A transform that must change the structure whole or not at all: the structure in memory is
// set aside (core/modelswap) and the transform works on a copy of it in the globals; a
// failure on the way puts the structure back exactly as it was, every array and record.
#pragma once
#include <memory>
#include <span>
#include <vector>

#include "core/modelswap.h"

class ModelTrial {
 public:
  ModelTrial() = default;
  // Puts the set-aside structure back unless keep() was called.
  ~ModelTrial();
  ModelTrial(const ModelTrial&) = delete;
  ModelTrial& operator=(const ModelTrial&) = delete;

  // Sets the structure aside with the values `extra` outside the model that the transform
  // changes, and gives the globals a copy of every array. False (nothing changed, "Not
  // enough memory" shown) when the copy cannot be made.
  [[nodiscard]] bool begin(std::span<const ModelBytes> extra = {});
  // The copy is the structure from now on; the one set aside is freed.
  void keep();
  // The copy is freed and the structure set aside comes back.
  void restore();
  bool active() const { return saved_ != nullptr; }

 private:
  std::unique_ptr<StructureModel> saved_;
  std::vector<ModelBytes> extra_;
};
