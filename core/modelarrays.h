// The registry of the model's dynamic arrays: every array pointer of bc and of core/arrays.h,
// with its capacity field and the part of the model it belongs to. Freeing, the resets and
// setting a model aside walk this one list, so a new array is registered here once.
#pragma once
#include <span>

enum class ArrayPart : unsigned char {
  Input,      // the structure as entered; freed before new data are read (delinp)
  Rules,      // input bonds and polyhedra, which outlive new data until asked (bopoquery)
  Generated,  // made by the calculation; freed before every calculation (delgen)
  Work,       // scratch of the calculation: not the model, kept when a model is put back
};

struct ModelArray {
  const char* name;  // as code writes it: "inat", "bc.gnxyz"
  ArrayPart part;
  void* (*get)();
  void (*set)(void* block);  // the block must suit the array's element type
  int* capacity;             // null where the array has none of its own
  void (*release)();         // its own free function; null: free() and null the pointer
};

std::span<const ModelArray> modelarrays();

// Frees every array of one part, nulls its pointer and zeroes its capacity field.
void freearrays(ArrayPart part);
