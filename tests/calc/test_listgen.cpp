// Listings of the calculated structure: GENATOMS.ORD, TOTALS.ORD and FACES.ORD.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "calc/listgen.h"
#include "calc/shape.h"
#include "core/arrays.h"
#include "calc/listfile.h"
#include "core/uimessages.h"
#include "tests/calc/bondfixture.h"
#include "tests/calc/listingfixture.h"

using namespace calctest;

namespace {

// The calculated rock-salt block of 27 atoms with its Na-Cl bonds.
void naclblock() {
  nacl();
  unitcellboundary();
  // The range must hold the Na-Cl distance 2.82 and comes before atomin(), which makes the atoms
  // and bonds. Half-edge steps give 3 x 3 x 3 = 27 atoms and 3 x 2 x 9 = 54 bonds.
  addbondspec(1, 2, 2.5, 3.0);
  atomin();
  ASSERT_EQ(bc.ngnatom, 27);
}

// NaCl with the display forms {100} at 10 and {111} at 12 and their shape.
void cubeandoctahedronshape() {
  nacl();
  bc.nformdisp = 2;
  bc.facesymdisp = 0;
  bc.dispformmode = 1;
  infm[0][0] = _infm{10.0, {1, 0, 0}};
  // The cube corners are 10 x sqrt(3) = 17.32 from the centre, so {111} at 12 cuts them off. Below
  // 20 / sqrt(3) = 11.55 the cube edges would vanish; at 12 a short piece of each is left, and the
  // shape has 6 + 8 = 14 faces.
  infm[0][1] = _infm{12.0, {1, 1, 1}};
  shape(1);
  ASSERT_EQ(bc.nfacedisp, 14);
}

// The lines after the line `heading`, up to the next empty line.
std::vector<std::string> block(const std::vector<std::string>& lines, const std::string& heading) {
  // The heading must match the whole line, and a missing heading gives an empty result. A heading
  // followed directly by an empty line does too, so the atom table, which has one there, is read
  // without this helper.
  std::vector<std::string> out;
  auto it = std::find(lines.begin(), lines.end(), heading);
  if (it == lines.end()) return out;
  for (++it; it != lines.end() && !it->empty(); ++it) out.push_back(*it);
  return out;
}

}  // namespace

class GeneratedListings : public ListingTest {};

TEST_F(GeneratedListings, RockSaltAtoms) {
  naclblock();
  headertexts();
  ScopedScriptedUi ui;
  lstgenat();
  EXPECT_TRUE(ui.shown.empty());  // no temperature factors, no question
  const auto all = lines("GENATOMS.ORD");
  // Guards the fixed indices below: a short listing ends the test here instead of reading beyond
  // the vector.
  ASSERT_GT(all.size(), 40u);
  EXPECT_EQ(all[3], " Listing from List Generated Atoms command, File menu");
  EXPECT_EQ(all[6], "   Space group: " + fieldtext(bc.sghm) + " ");
  EXPECT_EQ(all[7], "   Unit-cell parameters - a, b, c, alpha, beta, gamma:");
  EXPECT_EQ(all[8], "    5.6400    5.6400    5.6400   90.0000   90.0000   90.0000");
  EXPECT_EQ(all[9], " Axis orientations (ends of axes):");
  EXPECT_EQ(all[10].substr(0, 5), " a:  ");
  EXPECT_EQ(all[13], "   27 Atoms, 0 Polyhedra, 54 Bonds");
  EXPECT_EQ(all[15], "  Atoms");
}

TEST_F(GeneratedListings, GroupLineOfTheHead) {
  struct Case {
    unsigned ptgsym, rhombaxes;
    const char* line;
  };
  // The space group is followed by a space even when nothing comes after it, which accounts for
  // the two spaces before the dash in the second case. The point group line has no such space at
  // its end.
  const Case cases[] = {{0, 0, "   Space group: R -3 m "},
                        {0, 1, "   Space group: R -3 m  - Rhombohedral axes"},
                        {1, 0, "   Point group: m-3m - Oh"}};
  for (const Case& c : cases) {
    cubeandoctahedronshape();
    // The structure stays cubic; these texts and flags are set after the shape is made and matter
    // only for the group line.
    std::snprintf(bc.sghm, sizeof bc.sghm, "%s", "R -3 m");
    std::snprintf(bc.ptgroup, sizeof bc.ptgroup, "%s", "m-3m");
    std::snprintf(bc.schoenflies, sizeof bc.schoenflies, "%s", "Oh");
    bc.ptgsym = c.ptgsym;
    bc.rhombaxes = c.rhombaxes;
    lstfaces();
    const auto all = lines("FACES.ORD");
    ASSERT_GT(all.size(), 8u);
    EXPECT_EQ(all[6], c.line);
    EXPECT_EQ(all[7], "   Unit-cell parameters - a, b, c, alpha, beta, gamma:");
  }
}

TEST_F(GeneratedListings, AtomLines) {
  naclblock();
  lstgenat();
  const auto all = lines("GENATOMS.ORD");
  auto it = std::find(all.begin(), all.end(), "     No. Label       Current Cartesian coordinates     Type   Code   Symm.");
  ASSERT_NE(it, all.end());
  ASSERT_TRUE((it + 1)->empty());
  // The rows start two lines below the heading because an empty line lies between them.
  std::vector<std::string> atoms(it + 2, std::min(it + 2 + 27, all.end()));
  ASSERT_EQ(atoms.size(), 27u);
  for (int i = 0; i < 27; ++i) {
    char expected[128];
    // The expected row is built from the same arrays the listing reads, so this checks the columns
    // and their order, not the coordinates. The listed number is the index plus 1.
    std::snprintf(expected, sizeof expected, "   %5d  %-6s %11.6f %11.6f %11.6f  %4d    %4d   %3d", i + 1,
                  gnatom[i].inatno == 1 ? "Na" : "Cl", bc.gnxyz[i][0], bc.gnxyz[i][1], bc.gnxyz[i][2],
                  gnatom[i].inatno, gnatom[i].plotcode, gnatom[i].opcount);
    EXPECT_EQ(atoms[i], expected);
  }
  // Without ellipsoids or vectors the atom table is the last thing in the listing.
  EXPECT_EQ(it + 2 + 27, all.end());
}

TEST_F(GeneratedListings, TemperatureFactorQuestion) {
  for (int answer : {MB_NO, MB_YES}) {
    naclblock();
    ASSERT_EQ(nalelip(2), 1);
    // This flag brings up the question; RockSaltAtoms runs without it and sees no message.
    bc.hastfac = 1;
    ScopedScriptedUi ui;
    ui.answers.push_back(answer);
    lstgenat();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "List temperature factor data?");
    EXPECT_EQ(ui.shown[0].caption, "");
    // The mask picks out the two buttons, so an added icon or other style bit does not matter.
    EXPECT_EQ(ui.shown[0].style & (MB_YES | MB_NO), MB_YES | MB_NO);
    const std::string t = text("GENATOMS.ORD");
    const std::string heading = "\n  Ellipsoid axes\n     No. Label     Magnitude       Vector\n\n";
    const size_t at = t.find(heading);
    EXPECT_EQ(at != std::string::npos, answer == MB_YES);
    if (answer == MB_YES) {
      // Three lines per atom after the block's heading.
      const std::string rest = t.substr(at + heading.size());
      // Counting to the end of the text also shows that nothing follows the ellipsoid block.
      EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 3 * 27);
      EXPECT_EQ(rest.substr(0, 16), "       1  Na    ");
    }
  }
}

TEST_F(GeneratedListings, FragmentsAndVectors) {
  naclblock();
  ASSERT_GE(bc.fragcap, 0);
  // malgen() may hand back a different block, so its result has to replace frag before the entries
  // are filled.
  frag = static_cast<_frag*>(malgen(frag, sizeof(_frag), bc.fragcap, 2));
  ASSERT_NE(frag, nullptr);
  bc.nfrag = 2;
  // first and last are input atom numbers: fragment 1 is sodium and fragment 2 is chlorine, which
  // the last column is checked against.
  frag[0].first = 1;
  frag[0].last = 1;
  frag[1].first = 2;
  frag[1].last = 2;
  // The last generated bond as an atom vector from atom 1 to atom 2.
  bc.ngenvec = 1;
  lstgenat();
  const auto all = lines("GENATOMS.ORD");
  EXPECT_EQ(all[13], "   27 Atoms, 0 Polyhedra, 53 Bonds");
  EXPECT_EQ(all[14], "   2 Fragments");
  EXPECT_EQ(all[16], "     No. Label       Current Cartesian coordinates     Type  Code   Symm.  Fragment");
  for (int i = 0; i < 27; ++i) {
    const std::string& l = all[18 + i];
    EXPECT_EQ(l.substr(l.size() - 9), gnatom[i].inatno == 1 ? "      1  " : "      2  ") << l;
  }
  const auto vectors = startingwith("GENATOMS.ORD", "     1   ");
  const _gnbond& v = gnbond[bc.ngnbond - 1];
  char expected[128];
  // The vector runs from at1 to at2, so it is the second position minus the first. Both are atom
  // numbers from 1, hence the - 1.
  std::snprintf(expected, sizeof expected, "     1   %5d       %11.6f  %11.6f  %11.6f", v.at1,
                bc.gnxyz[v.at2 - 1][0] - bc.gnxyz[v.at1 - 1][0], bc.gnxyz[v.at2 - 1][1] - bc.gnxyz[v.at1 - 1][1],
                bc.gnxyz[v.at2 - 1][2] - bc.gnxyz[v.at1 - 1][2]);
  EXPECT_EQ(std::count(all.begin(), all.end(), expected), 1);
  // The counts go back to 0 because bc outlives this test.
  bc.nfrag = 0;
  bc.ngenvec = 0;
}

TEST_F(GeneratedListings, TotalsLeaveTheUnitCellOut) {
  naclblock();
  bc.nucmax = 100;  // freed after the calculation; the row still shows its record
  lsttotal();
  const auto all = lines("TOTALS.ORD");
  ASSERT_GT(all.size(), 10u);
  EXPECT_EQ(all[0], "                   Current No.    Max. No.   Mem. Alloc.");
  // The start value of -1 cannot pass for a listed size, so a missing unit-cell row makes the test
  // fail.
  long long sum = 0, cellbytes = -1;
  for (const std::string& l : all) {
    int count, capacity;
    long long bytes;
    // The label takes up the first 23 characters; lines without three numbers after it, such as
    // the column heading, are passed over.
    if (l.size() < 24 || std::sscanf(l.c_str() + 23, "%d %d %lld", &count, &capacity, &bytes) != 3) continue;
    if (l.rfind("  Atoms in unit cell:  ", 0) == 0)
      cellbytes = bytes;
    else
      sum += bytes;
  }
  // 100 records of 44 bytes, kept apart from the sum because the listing's total does not include
  // them.
  EXPECT_EQ(cellbytes, 4400);
  const auto total = startingwith("TOTALS.ORD", "  Total memory allocation");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_EQ(std::stoll(total[0].substr(25)), sum);
  char row[80];
  // The row joins two arrays: 56 bytes for each atom record and 24 for its three coordinates as
  // doubles.
  std::snprintf(row, sizeof row, "  Generated atoms:         27       %6d      %8d", bc.gnatommax,
                bc.gnatommax * 56 + bc.gnxyzmax * 24);
  EXPECT_EQ(startingwith("TOTALS.ORD", row).size(), 1u);
  EXPECT_EQ(startingwith("TOTALS.ORD", "  Total bonds:             54").size(), 1u);
  EXPECT_TRUE(startingwith("TOTALS.ORD", "  Temp. factors:").empty());
}

TEST_F(GeneratedListings, CrystalFaces) {
  cubeandoctahedronshape();
  lstfaces();
  const auto all = lines("FACES.ORD");
  const auto faces =
      block(all, "   Faces:           Indices                 Cartesian                Distance");
  // The corners follow the faces without an empty line.
  ASSERT_EQ(faces.size(), 14u + 1 + 24);
  EXPECT_EQ(faces[14], "   Corners:        Coordinates                  Faces");
  EXPECT_EQ(faces[0].substr(0, 29), "       1        1     0     0");
  EXPECT_EQ(faces[0].substr(faces[0].size() - 10), "  10.00000");
  EXPECT_EQ(faces[13].substr(faces[13].size() - 10), "  12.00000");
  EXPECT_TRUE(startingwith("FACES.ORD", "   Faces for atom boundaries").empty());
  const auto corners = block(all, "   Corners:        Coordinates                  Faces");
  ASSERT_EQ(corners.size(), 24u);
  // A fixed width shows that three faces of four characters each are listed: every corner joins
  // two cube faces and one octahedron face.
  for (const std::string& c : corners) EXPECT_EQ(c.size(), 3 + 4 + 3 + 30 + 3 + 12u) << c;
  const auto edges = block(all, "   Edges:     Corners       Faces    Angle");
  ASSERT_EQ(edges.size(), 36u);
  int octahedral = 0, cubic = 0;
  for (const std::string& e : edges) {
    // The angle is the six characters before the last five of the line.
    const std::string angle = e.substr(e.size() - 11, 6);
    octahedral += angle == " 54.74";
    cubic += angle == " 90.00";
  }
  // Each of the 8 octahedron faces meets three cube faces, giving 24 edges at acos(1 / sqrt(3)) =
  // 54.74 degrees. The other 12 are what is left of the cube edges.
  EXPECT_EQ(octahedral, 24);
  EXPECT_EQ(cubic, 12);
  EXPECT_EQ(bc.edgenf1, bc.edgetab[1][36]);
}

TEST_F(GeneratedListings, CornerOfManyFaces) {
  for (int persp : {0, 1}) {
    cubeandoctahedronshape();
    wxgen.perspon = persp;
    wxgen.viewdist = 50;
    bc.ncorner = 1;
    bc.nedge = 0;
    corn[0].nface = 10;
    for (int i = 0; i < 10; ++i) corn[0].faces[i] = i + 1;
    lstfaces();
    const auto all = lines("FACES.ORD");
    // Six spaces before the 1 single out the corner row; the first face row has seven.
    auto it = std::find_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("      1   ", 0) == 0; });
    ASSERT_NE(it, all.end());
    const std::string& l = *it;
    const size_t more = l.find("                More faces: ");
    ASSERT_NE(more, std::string::npos);
    // 28 is the length of the searched text, 16 spaces and 12 characters, so what remains is the
    // list of further faces.
    const std::string before = l.substr(0, more), after = l.substr(more + 28);
    // With perspective on, the row has room for six faces instead of eight, at four characters
    // each; the rest of the ten follow the More faces text.
    const int first = persp ? 6 : 8;
    EXPECT_EQ(before.substr(before.size() - 4 * first), persp ? "   1   2   3   4   5   6" : "   1   2   3   4   5   6   7   8");
    EXPECT_EQ(after, persp ? "   7   8   9  10" : "   9  10");
  }
  wxgen.perspon = 0;
}

TEST_F(GeneratedListings, DisplayFacesSameAsBoundary) {
  cubeandoctahedronshape();
  // The shape was made with the display forms; switching the mode afterwards changes what the
  // listing says about them.
  bc.dispformmode = 0;
  lstfaces();
  EXPECT_NE(text("FACES.ORD").find("\n   Display faces are the same as boundary faces\n\n"), std::string::npos);
  EXPECT_TRUE(startingwith("FACES.ORD", "   Faces for display").empty());
}

TEST_F(GeneratedListings, UnwritableListings) {
  naclblock();
  unwritableuserdir();
  struct Case {
    void (*writer)();
    const char* message;
  };
  const Case cases[] = {{lstgenat, "Error opening GENATOMS.ORD file (initial)"},
                        {lsttotal, "Error opening TOTALS.ORD file (initial)"},
                        {lstfaces, "Error opening FACES.ORD file (initial)"}};
  for (const Case& c : cases) {
    ScopedScriptedUi ui;
    c.writer();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.message);
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_EQ(wxgen.lstfile, nullptr);
  }
}
