// Files and texts of the tests: a file's bytes, a text's lines, a temporary file holding a
// text, and bytes of no format.
#pragma once
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The bytes of a file as they stand, "" when it cannot be read.
inline std::string filecontents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a text, without their line feeds.
inline std::vector<std::string> textlines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// n bytes of every value in a fixed scramble: a file of no format at all.
inline std::string foreignbytes(int n = 4096) {
  std::string bytes;
  for (int k = 0; k < n; ++k) bytes += static_cast<char>((k * 7919 + 13) % 256);
  return bytes;
}

// An anonymous temporary file holding `text` (any bytes), read from its start; closed with
// the pointer.
using TextFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
inline TextFile fileWith(const std::string& text) {
  TextFile f(std::tmpfile(), &std::fclose);
  std::fwrite(text.data(), 1, text.size(), f.get());
  std::rewind(f.get());
  return f;
}
