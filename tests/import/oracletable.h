// The one-row tables the fixture generators in tools/ write beside their files: a file name,
// the cell and the counts an independent reader found.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace imptest {

struct OracleRow {
  std::string file;
  double cell[6] = {};
  std::vector<std::string> rest;  // the columns after the cell
  int count(std::size_t k) const { return k < rest.size() ? std::stoi(rest[k]) : -1; }
};

// The rows of `path` below its "#" header.
inline std::vector<OracleRow> oraclerows(const std::string& path) {
  std::ifstream in(path);
  std::vector<OracleRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    OracleRow r;
    f >> r.file;
    for (double& v : r.cell) f >> v;
    for (std::string w; f >> w;) r.rest.push_back(w);
    rows.push_back(r);
  }
  return rows;
}

}  // namespace imptest
