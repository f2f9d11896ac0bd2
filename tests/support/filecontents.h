// The bytes of a file as they stand, "" when it cannot be read; bytes of no format.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

inline std::string filecontents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// n bytes of every value in a fixed scramble: a file of no format at all.
inline std::string foreignbytes(int n = 4096) {
  std::string bytes;
  for (int k = 0; k < n; ++k) bytes += static_cast<char>((k * 7919 + 13) % 256);
  return bytes;
}
