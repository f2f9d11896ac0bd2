// Reads the tab-separated oracle fixtures of the symmetry tests (tests/data/symmetry).
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Splits a tab-separated fixture into rows of text fields and blank-separated text into integers.
// A file that cannot be opened gives no rows, so callers must check the count.
inline std::vector<std::vector<std::string>> readSymmetryFixture(const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(std::string(ORVEX_TESTDATA_DIR) + "/symmetry/" + name);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream split(line);
    while (std::getline(split, field, '\t')) fields.push_back(field);
    // getline yields nothing after a final tab: "a" and a tab would give one field instead of two.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

// "1 0 -1" -> {1, 0, -1}
inline std::vector<int> fixtureInts(const std::string& text) {
  std::vector<int> v;
  std::istringstream in(text);
  int i;
  while (in >> i) v.push_back(i);
  return v;
}
