// Thermal tensors of an import that are not positive definite: one message naming them (the
// first ten, then how many more), and the structure imported with them all the same.
#include <gtest/gtest.h>

#include <string>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/records.h"
#include "import/cifread.h"
#include "tests/import/readerfixture.h"

namespace {

using ThermalImport = imptest::ReaderTest;

// A CIF of P 1 with one atom row and one factor row for each (label, U11 .. U23) given.
std::string cif(const std::vector<std::pair<std::string, std::string>>& atoms) {
  std::string text =
      "data_t\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_symmetry_space_group_name_H-M 'P 1'\n"
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    // The x values start at 0.01 and stay below 0.91, so no two atoms share a position however
    // many are asked for. With 13 atoms the step is 0.9 / 13, about 0.069.
    const double x = 0.01 + 0.9 * static_cast<double>(i) / static_cast<double>(atoms.size());
    text += atoms[i].first + " " + std::to_string(x) + " 0.2 0.3\n";
  }
  // The column order here has to match the order of the six numbers in each atom's string: U11,
  // U22, U33, U12, U13, U23. The label in front ties a factor row to its atom row.
  text += "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n_atom_site_aniso_U_33\n"
          "_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n_atom_site_aniso_U_23\n";
  for (const auto& [label, u] : atoms) text += label + " " + u + "\n";
  return text;
}

// Positive definite: U11 is above 0, 0.01 * 0.02 - 0.001 * 0.001 = 0.000199 is above 0, and U33 =
// 0.03 stands alone because U13 and U23 are 0.
const char* const good = "0.01 0.02 0.03 0.001 0 0";

TEST_F(ThermalImport, TensorsThatAreNotPositiveDefiniteAreNamedOnce) {
  // O1 fails by its diagonal alone. N1 has a positive diagonal but 0.02 * 0.02 - 0.025 * 0.025 =
  // -0.000225. In the last case B1 to B7 start with -1 and are not named, while B8 onwards start
  // with 1 and fail by U33 = -1.
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> atoms;
    std::string message;  // "" for none
  } cases[] = {
      {"sound", {{"C1", good}, {"O1", "0.02 0.02 0.02 -0.005 0.003 0.001"}}, ""},
      {"a negative U33 and a cross term too large",
       {{"C1", good}, {"O1", "0.02 0.03 -0.005 0 0 0"}, {"N1", "0.02 0.02 0.03 0.025 0 0"}},
       "Thermal parameters not positive definite, drawn as spheres: O1, N1"},
      {"no factors, and first coefficients below 0, give no tensor",
       {{"A1", "0 0 0 0 0 0"}, {"B1", "-1 -1 -1 0 0 0"}, {"B2", "-1 -1 -1 0 0 0"}, {"B3", "-1 -1 -1 0 0 0"},
        {"B4", "-1 -1 -1 0 0 0"}, {"B5", "-1 -1 -1 0 0 0"}, {"B6", "-1 -1 -1 0 0 0"}, {"B7", "-1 -1 -1 0 0 0"},
        {"B8", "1 1 -1 0 0 0"}, {"B9", "1 1 -1 0 0 0"}, {"C1", "1 1 -1 0 0 0"}, {"C2", "1 1 -1 0 0 0"},
        {"C3", "1 1 -1 0 0 0"}},
       "Thermal parameters not positive definite, drawn as spheres: B8, B9, C1, C2, C3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    ASSERT_TRUE(readtext(readcif, cif(c.atoms)));
    EXPECT_EQ(bc.natom, static_cast<int>(c.atoms.size()));
    // Counting the messages as well as comparing their text catches one message per atom.
    int said = 0;
    for (const auto& shown : ui.shown)
      if (shown.text.find("positive definite") != std::string::npos) {
        ++said;
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(shown.caption, "Message");
      }
    EXPECT_EQ(said, c.message.empty() ? 0 : 1);
  }
}

TEST_F(ThermalImport, BeyondTenAtomsTheRestAreCounted) {
  std::vector<std::pair<std::string, std::string>> atoms;
  // A negative U33 makes all 13 tensors fail, so ten labels are listed and 13 - 10 = 3 are left to
  // count.
  for (int i = 1; i <= 13; ++i) atoms.push_back({"O" + std::to_string(i), "0.02 0.03 -0.005 0 0 0"});
  ASSERT_TRUE(readtext(readcif, cif(atoms)));
  EXPECT_TRUE(ui.sawText("Thermal parameters not positive definite, drawn as spheres: O1, O2, O3, O4, O5, O6, O7, "
                         "O8, O9, O10 and 3 more"));
}

}  // namespace
