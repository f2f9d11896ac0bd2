// A plot or PostScript sink that counts the lines written and keeps none, so that a benchmark
// times the writer and not the memory.
#pragma once
#include <algorithm>
#include <cstddef>

#include "render2d/sinks.h"

class CountingSink : public OutSink {
 public:
  void write(const char* data, size_t length) override {
    lines += static_cast<std::size_t>(std::count(data, data + length, '\n'));
  }
  bool good() const override { return true; }
  std::size_t lines = 0;
};
