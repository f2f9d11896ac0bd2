// Parts of made CIF files, shared by the CIF tests and the CIF benchmark: an atom loop of
// jittered grid points and the 192 operators of F m -3 m.
#pragma once
#include <cstdio>
#include <random>
#include <string>

namespace cifmade {

inline const char* const atomloop =
    "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
    "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_occupancy\n";

// Rows of n jittered points of a grid of nx x ny x nz, a quarter of a step away from every
// grid plane and so from the half-cell planes of the inversion centres: no atom on a special
// position and no two atoms within the duplicate tolerance of each other or of an image.
// Each point lies within `spread` of a step from its quarter; with a spread of 0.2 an image
// that turns a coordinate (-x, -y + 1/2 on an even grid) lies in the other half of its step,
// so that no image meets another atom however many fill the grid.
inline std::string gridatoms(int n, int nx, int ny, int nz, double spread = 0.5) {
  static const char* const elements[] = {"C", "N", "O", "S"};
  std::mt19937 random(5);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::string out;
  char line[160];
  for (int i = 0; i < n; ++i) {
    const double x = (i % nx + 0.25 + spread * u(random)) / nx, y = (i / nx % ny + 0.25 + spread * u(random)) / ny,
                 z = (i / (nx * ny) % nz + 0.25 + spread * u(random)) / nz;
    std::snprintf(line, sizeof line, "%s%d %s %.5f(3) %.5f(3) %.5f(3) 0.0%d(1) 1\n", elements[i % 4], i + 1,
                  elements[i % 4], x, y, z, 1 + i % 9);
    out += line;
  }
  return out;
}

// The loop of the 192 operations of F m -3 m: signed permutations of x, y, z and the four
// centrings.
inline std::string fm3moperators() {
  static const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  static const char* const centring[4][3] = {{"", "", ""}, {"", "+1/2", "+1/2"}, {"+1/2", "", "+1/2"}, {"+1/2", "+1/2", ""}};
  std::string out = "loop_\n_symmetry_equiv_pos_as_xyz\n";
  for (const auto& c : centring)
    for (const auto& p : perms)
      for (int signs = 0; signs < 8; ++signs) {
        std::string op;
        for (int k = 0; k < 3; ++k) {
          if (k) op += ',';
          if (signs >> k & 1) op += '-';
          op += "xyz"[p[k]];
          op += c[k];
        }
        out += '\'' + op + "'\n";
      }
  return out;
}

}  // namespace cifmade
