// The reflections a walk of the powder list finds, held at the far end of the list's own block
// until they are sorted by spacing and written into the list in place.
#pragma once
#include <cstddef>
#include <cstring>

#include "core/settingrecords.h"

// One reflection found by a walk, before it joins the list.
struct Found {
  double d;
  int h, k, l, mult;
};

// The reflections a walk finds, kept at the far end of the list's own block until they are
// sorted: a found record takes less room than the list record it becomes, so that a long
// list touches its memory once and is written in place, from the front.
class FoundTail {
 public:
  explicit FoundTail(std::size_t expected);
  FoundTail(const FoundTail&) = delete;
  FoundTail& operator=(const FoundTail&) = delete;

  // False once the list could not grow (told).
  bool room() const { return room_; }
  bool push_back(const Found& f) {
    // One record of the list stays spare, as the list has always kept it.
    if (!room_ || before_ + count_ + 2 > static_cast<std::size_t>(dffrct.maxrefl)) {
      if (!room_ || !grow()) return room_ = false;
    }
    ++count_;
    std::memcpy(bytes() + end() - count_ * sizeof(Found), &f, sizeof f);
    return true;
  }

  // Sorts the records found and puts them into the list behind its own: each goes behind
  // those of equal or larger d, and records of equal d keep the loop order (h, then k, then
  // l), as inserting them in loop order would.
  void finish();

 private:
  unsigned char* bytes() const { return reinterpret_cast<unsigned char*>(dffrct.refl); }
  std::size_t end() const { return static_cast<std::size_t>(dffrct.maxrefl) * sizeof(_reflec); }
  bool grow();

  std::size_t before_, count_ = 0;
  bool room_;
};
