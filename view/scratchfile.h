// The scratch file of Generated to Input: one text record per converted atom, written from a
// generated atom and its input atom and read back as a new input atom. The file is private
// to one conversion: a unique file in the per-user directory, gone once it is closed.
#pragma once
#include <cstdio>

// What the records of one conversion carry besides the atom: the ellipsoid lines (the
// conversion's thermal flag, for every atom), the vector line (vector records exist) and the
// PDB line (PDB data exist). Writer and reader take it from the same state.
struct ScratchLayout {
  bool thermal = false;
  bool vectors = false;
  bool pdb = false;
};
ScratchLayout scratchlayout(int thermal);

class ScratchFile {
 public:
  ScratchFile() = default;
  ~ScratchFile() { close(); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // A new file of a unique name in the per-user directory, for writing and reading; its
  // name is removed at once, so nothing is left behind whatever happens. False when it
  // cannot be made.
  [[nodiscard]] bool open();
  std::FILE* fp() const { return fp_; }
  // After the last record: everything written (false when a write failed), and back to the
  // start for reading.
  [[nodiscard]] bool rewind();
  void close();

 private:
  std::FILE* fp_ = nullptr;
};

// Writes the record of generated atom `gen` of input atom `atom` (both from 0); `count`, the
// records written so far, grows by one first (also when the write fails). `thermal` is the
// conversion's thermal flag. False when a write failed.
[[nodiscard]] bool wrtdat(int atom, int gen, std::FILE* file, int thermal, int& count);

// Reads `count` records into input atoms 0 .. count - 1 (inat, and elip, atvec and pdbat as
// the layout says, allocated and zeroed by the caller). False at the first value that cannot
// be read.
[[nodiscard]] bool readscratch(std::FILE* file, int count, const ScratchLayout& layout);

// ---- test hook
// Makes the next scratch file fail: to open, to take record `record` (from 1) or to give it
// back. none switches it off; a fault happens once.
enum class ScratchFault { none, open, write, read };
void failscratch(ScratchFault fault, int record = 1);
