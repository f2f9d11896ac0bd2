// A disk that fills up: every file the atomic writer opens while a FullDisk lives refuses its
// writes once `bytes` bytes are written, as a full file system does.
#pragma once
#include "core/atomicfile.h"

class FullDisk {
 public:
  explicit FullDisk(long bytes) { AtomicFile::failAfterBytes(bytes); }
  ~FullDisk() { AtomicFile::failAfterBytes(-1); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
};
