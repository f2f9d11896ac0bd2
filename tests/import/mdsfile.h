// Test support: a reader of the binary modes file by the layout it must have, independent of
// the program's writer and readers.
#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace imptest {

struct MdsMode {
  std::string species;
  double freq = 0, ir = 0, raman = 0, depol = 0;
  std::vector<double> values;  // four per atom
};

struct MdsFile {
  std::string title;
  std::int32_t natom = 0, nmap = 0, nmode = 0;
  std::vector<std::int32_t> map;
  std::vector<std::int64_t> positions;
  std::vector<MdsMode> modes;
  std::size_t size = 0;
  std::string bytes;  // the whole file
  bool ok = false;
};

// The layout: title[80], natom, nmap, nmode (i32), nmap map entries, nmode 16-byte positions
// (a 64-bit offset and 8 zero bytes), and at each position a 56-byte record that holds the
// same position, followed by natom groups of four doubles.
inline MdsFile readmds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  MdsFile f;
  f.size = bytes.size();
  f.bytes = bytes;
  if (bytes.size() < 92) return f;
  f.title = std::string(bytes.data(), strnlen(bytes.data(), 80));
  std::memcpy(&f.natom, bytes.data() + 80, 4);
  std::memcpy(&f.nmap, bytes.data() + 84, 4);
  std::memcpy(&f.nmode, bytes.data() + 88, 4);
  if (f.nmap < 0 || 92 + 4 * static_cast<std::size_t>(f.nmap) > bytes.size()) return f;
  f.map.resize(static_cast<std::size_t>(f.nmap));
  if (f.nmap) std::memcpy(f.map.data(), bytes.data() + 92, 4 * f.map.size());
  const std::size_t table = 92 + 4 * static_cast<std::size_t>(f.nmap);
  for (int k = 0; k < f.nmode; ++k) {
    std::int64_t pos = 0, pad = 0;
    if (table + 16 * (k + 1) > bytes.size()) return f;
    std::memcpy(&pos, bytes.data() + table + 16 * k, 8);
    std::memcpy(&pad, bytes.data() + table + 16 * k + 8, 8);
    if (pad != 0) return f;
    if (pos < 0 || static_cast<std::size_t>(pos) + 56 + 32 * f.natom > bytes.size()) return f;
    f.positions.push_back(pos);
    MdsMode m;
    const char* rec = bytes.data() + pos;
    m.species = std::string(rec, strnlen(rec, 8));
    std::memcpy(&m.freq, rec + 8, 8);
    std::memcpy(&m.ir, rec + 16, 8);
    std::memcpy(&m.raman, rec + 24, 8);
    std::memcpy(&m.depol, rec + 32, 8);
    std::int64_t own = 0;
    std::memcpy(&own, rec + 40, 8);
    if (own != pos) return f;
    m.values.resize(4 * static_cast<std::size_t>(f.natom));
    std::memcpy(m.values.data(), rec + 56, 32 * static_cast<std::size_t>(f.natom));
    f.modes.push_back(m);
  }
  f.ok = true;
  return f;
}

}  // namespace imptest
