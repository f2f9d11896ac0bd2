// The binary modes file (.mds) as the vibration-mode readers write it: an 80-byte title, the
// counts of atoms, secondary atoms and modes (32-bit), the secondary-atom map, a table of
// 16-byte mode positions (a 64-bit offset and 8 zero bytes), and per mode its 56-byte record
// and four doubles per atom: the components along the crystal axes and the Cartesian length.
//
// The file is written under a temporary name beside its target and renamed over it once it is
// complete, so that a failed write leaves no modes file and an older one whole. The finished
// file stays open as the program's modes file (wxgen.mdfp, wxgen.mdstate 2).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

struct _mode;

// Closes the program's modes file, if one is open (state 0).
void closemodesfile();

class MdsWriter {
 public:
  MdsWriter() = default;
  ~MdsWriter();  // an unfinished file is removed
  MdsWriter(const MdsWriter&) = delete;
  MdsWriter& operator=(const MdsWriter&) = delete;

  // Starts `path` for at most `capacity` modes of bc.mdnatom atoms, with bc.mdnmap secondary
  // atoms (bc.mdatmap) and the title bc.mdtitle. An existing file is replaced only after "The
  // file %s exists - replace it?"; then the modes file in use is closed (state 0). False after
  // No or ".mds file open failed".
  [[nodiscard]] bool create(const std::string& path, int capacity);
  // Writes the record of the next mode, its position filled in; false when the table is full
  // or the write failed.
  [[nodiscard]] bool beginmode(_mode& m);
  // One atom's vector of the current mode.
  [[nodiscard]] bool vector(double a1, double a2, double a3, double length);
  // Writes the count and the positions of the first `count` modes, puts the file in place and
  // leaves it open in state 2 with bc.mdnmode = count and wxgen.mdfile its path. False after
  // "File write failed", with no modes file (state 0, bc.mdnmode 0).
  [[nodiscard]] bool finish(int count);
  // Removes the unfinished file: no modes file (state 0, bc.mdnmode 0).
  void abandon();

  int modes() const { return modes_; }
  // The last create stopped at No to the question whether to replace the file.
  bool declined() const { return declined_; }

 private:
  bool write(const void* data, std::size_t size);
  bool failed();

  std::string target_, temp_;
  bool declined_ = false;
  std::FILE* fp_ = nullptr;
  long countpos_ = 0, tablepos_ = 0;
  int capacity_ = 0, modes_ = 0;
  std::int64_t* positions_ = nullptr;
  bool error_ = false;
};
