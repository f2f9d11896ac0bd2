// Structures for the structure-file tests: an empty model, and the NaCl example as a user
// enters it (the bundled examples/nacl.str is this model written by the program).
#pragma once
#include <string>
#include <vector>

#include "core/arrays.h"

// Frees every array of the model and sets every record to zero, also as the values a new
// structure starts from.
void clearstructure();

// Rock salt: Fm-3m, a = 5.64, Na at 0 0 0, Cl at 1/2 1/2 1/2, one Na-Cl input bond,
// on the start-up defaults.
void buildnacl();

// Input atoms with labels and types and nothing else, for the tests that need a few atoms.
void addatoms(int n);

// A list grown with malgen to at least n records (cap its capacity field); returns the list,
// null when the growth failed (the old list then stays).
template <class T>
T* growlist(T*& block, int& cap, int n) {
  return growblock(block, cap, n) ? block : nullptr;
}

// Writes the structure with nfinoutw into `path` and returns its result.
int writestr(const std::string& path);

// Writes the structure into `path` (the result expected 1) and returns the lines written.
std::vector<std::string> writtenlines(const std::string& path);

std::string readfile(const std::string& path);
std::vector<std::string> readlines(const std::string& path);
// The lines as a file holds them, each ended by a line feed.
std::string joinlines(const std::vector<std::string>& lines);
// The lines that begin with `key` padded to six characters.
std::vector<std::string> recordlines(const std::vector<std::string>& lines, const std::string& key);
// The blank-separated tokens after the keyword.
std::vector<std::string> values(const std::string& line);
