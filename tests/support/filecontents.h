// The bytes of a file as they stand, "" when it cannot be read.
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
