// The reading of a structure file named on the command line.
#pragma once
#include <string>

// Reads the structure file `path`, asks whether to calculate and calculates; true when the
// file was read. A file that cannot be read has been reported by the reader.
[[nodiscard]] bool readafile(const std::string& path);
