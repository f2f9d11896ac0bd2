// The bundled rock salt with octahedra about its sodium atoms: the example's text with one
// input polyhedron added (the POBAS records and their count; yellow faces, black rims), and
// the boundary reaching half a cell further down each axis, so that the four sodium atoms of
// the lowest octant have all six chlorine neighbours: 64 atoms, 4 octahedra.
#pragma once
#include <fstream>
#include <iterator>
#include <string>

inline std::string naclwithoctahedra(const std::string& examplepath) {
  std::ifstream in(examplepath);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string counts = "GNNM1  2 1 0 ";
  const std::size_t at = text.find(counts);
  if (at == std::string::npos) return {};
  text.replace(at, counts.size(), "GNNM1  2 1 1 ");
  const std::size_t bond = text.find("BOBAS2");
  if (bond == std::string::npos) return {};
  const std::size_t after = text.find('\n', bond) + 1;
  text.insert(after,
              "POBAS1 6 11 17 0 0 0 0 0 0   3.00000e+00   2.00000e-03\n"
              "POBAS2 15 0 1 0 0   1.00000e-01 0 0 0 -1 -1 0\n");
  for (const char* plane : {"FMBND  -1 0 0 ", "FMBND  0 -1 0 ", "FMBND  0 0 -1 "}) {
    const std::size_t p = text.find(plane);
    if (p == std::string::npos) return {};
    const std::size_t end = text.find('\n', p);
    text.replace(p, end - p, std::string(plane) + "  2.82010e+00");
  }
  return text;
}
