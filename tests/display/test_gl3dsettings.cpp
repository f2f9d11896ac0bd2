// What the 3-D general, material, fog and polyhedra dialogs show of their records and write
// back on OK.
#include <gtest/gtest.h>

#include <memory>

#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "display/gl3dsettings.h"
#include "settings/defaults.h"

namespace {

// Runs each 3-D settings dialog as a load, edit and store without its window: a test puts values
// into the global records, a loader such as glgeneralfields copies them into a fields struct, the
// test changes the struct, and the matching store function writes it back for the checks. Because
// the records are globals, the fixture copies them aside first and restores them after each test.
// Every test starts from the built-in defaults and may lean on them.
class Gl3dSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    savedpoly = poly3dnew;
    // The order must match the one in TearDown, or the materials come back swapped; the copies
    // also have to be taken before setbuiltindefaults overwrites the originals.
    saved[0] = matera, saved[1] = materb, saved[2] = materp, saved[3] = materl, saved[4] = materpr;
    setbuiltindefaults();
  }
  void TearDown() override {
    bc = *savedbc;
    wxgen = *savedwx;
    poly3dnew = savedpoly;
    matera = saved[0], materb = saved[1], materp = saved[2], materl = saved[3], materpr = saved[4];
  }
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
  _poly3dnew savedpoly{};
  _mater saved[5]{};
  ScopedScriptedUi ui;
};

TEST_F(Gl3dSettings, SubdivisionsGiveTheSlicesAndStacks) {
  const struct {
    int subdiv, slices, stacks;
  } cases[] = {{1, 4, 2}, {5, 20, 10}, {12, 48, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subdiv);
    // Marker values: the 999s must be overwritten with 4 per subdivision for slices and 2 for
    // stacks, so 5 gives 20 and 10, while the 7 below must survive.
    bc.glslices = bc.glcylslices = bc.glstacks = 999;
    bc.glcylstacks = 7;
    GlGeneralFields f = glgeneralfields();
    f.subdiv = c.subdiv;
    storeglgeneral(f);
    EXPECT_EQ(bc.gl3dsubdiv, c.subdiv);
    EXPECT_EQ(bc.glslices, c.slices);
    EXPECT_EQ(bc.glcylslices, c.slices);
    EXPECT_EQ(bc.glstacks, c.stacks);
    EXPECT_EQ(bc.glcylstacks, 7) << "not derived from the subdivisions";
  }
}

TEST_F(Gl3dSettings, GeneralStoresRadiiAndStylesAsShown) {
  bc.gl3dedges = 0;
  bc.gl3daxes = 1;
  bc.uc3dstyle = 0;
  bc.gl3dedgrad = 0.05;
  GlGeneralFields f = glgeneralfields();
  EXPECT_TRUE(f.replot);
  EXPECT_EQ(f.edgrad, 0.05);
  EXPECT_EQ(f.axes, 1);
  f.edges = 1;
  f.ucstyle = 1;
  f.ucrad = -3.5;  // the unit-cell radius has no range
  f.axrad = 100.0;
  storeglgeneral(f);
  EXPECT_EQ(bc.gl3dedges, 1);
  EXPECT_EQ(bc.uc3dstyle, 1);
  EXPECT_EQ(bc.uc3drad, -3.5);
  EXPECT_EQ(bc.gl3daxrad, 100.0);
  EXPECT_EQ(bc.gl3dedgrad, 0.05);
}

// Values from a damaged file show as the nearest choice, and OK then stores what was shown.
TEST_F(Gl3dSettings, CodesOutsideTheChoicesShowAsTheNearest) {
  bc.gl3dsubdiv = 0;
  bc.gl3dedges = 5;
  bc.gl3daxes = -2;
  EXPECT_EQ(glgeneralfields().subdiv, 1);
  EXPECT_EQ(glgeneralfields().edges, 1);
  EXPECT_EQ(glgeneralfields().axes, 0);
  bc.gl3dsubdiv = 40;
  EXPECT_EQ(glgeneralfields().subdiv, 12);
  // The store works from the shown 12, not the 40 in the record: 4 x 12 = 48, where 40 would give
  // 160.
  storeglgeneral(glgeneralfields());
  EXPECT_EQ(bc.glslices, 48);

  wxgen.fogtype = 9;
  wxgen.fogcolmode = -1;
  EXPECT_EQ(glfogfields().type, 3);
  EXPECT_EQ(glfogfields().colmode, 0);

  poly3dnew.faces = 5;
  poly3dnew.edges = -1;
  poly3dnew.material = 3;
  const GlPolyFields p = glpolyfields();
  EXPECT_EQ(p.faces, 2);
  EXPECT_EQ(p.edges, 0);
  EXPECT_EQ(p.material, 1);
}

TEST_F(Gl3dSettings, MaterialsStoreFourFactorsAndKeepTheEmission) {
  // Same order as the index of the fields arrays, so k names one material in both places.
  _mater* const m[5] = {&matera, &materb, &materp, &materl, &materpr};
  for (int k = 0; k < 5; ++k) m[k]->emission = 2.0;  // beyond its range, from a file
  GlMaterFields f = glmaterfields();
  EXPECT_EQ(f.ambient[0], 0.1);
  EXPECT_EQ(f.specular[2], 0.0);  // faces without highlights
  EXPECT_EQ(f.shininess[4], 20.0);
  for (int k = 0; k < 5; ++k) {
    // Factors that grow with k tell the materials apart, so mixing up two of them would fail the
    // checks. For k = 4 they are 0.4, 0.8, 0.2 and 128.
    f.ambient[k] = 0.1 * k;
    f.diffuse[k] = 0.2 * k;
    f.specular[k] = 0.05 * k;
    f.shininess[k] = 32.0 * k;
  }
  storeglmater(f);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(m[k]->ambient, 0.1 * k);
    EXPECT_EQ(m[k]->diffuse, 0.2 * k);
    EXPECT_EQ(m[k]->specular, 0.05 * k);
    EXPECT_EQ(m[k]->shininess, 32.0 * k);
    EXPECT_EQ(m[k]->emission, 2.0);
  }
}

// With the fog type left at 0, the fraction and colour are stored all the same; green is not
// edited and keeps its default 0.
TEST_F(Gl3dSettings, FogNoneStoresFractionAndColour) {
  GlFogFields f = glfogfields();
  EXPECT_EQ(f.type, 0);
  f.rear = 0.25;
  f.rgb[0] = 1.0;
  f.rgb[2] = 0.5;
  f.colmode = 0;  // the colour kept for a later "Use color below"
  storeglfog(f);
  EXPECT_EQ(wxgen.fogtype, 0);
  EXPECT_EQ(wxgen.fogrear, 0.25);
  EXPECT_EQ(wxgen.fogrgb[0], 1.0);
  EXPECT_EQ(wxgen.fogrgb[1], 0.0);
  EXPECT_EQ(wxgen.fogrgb[2], 0.5);
  EXPECT_EQ(wxgen.fogcolmode, 0);
}

TEST_F(Gl3dSettings, PolyhedraThicknessIsShownWholeAndStoredHalved) {
  bc.polthick = 0.04;
  // Cleared so that the 1 checked below can come only from storeglpoly.
  bc.newextent = 0;
  // Replacing the whole record from the fields would lose these three values; the store must leave
  // them as they are.
  poly3dnew.reserved1 = 17;
  poly3dnew.reserved2 = 0.5;
  poly3dnew.fromfile = true;
  GlPolyFields f = glpolyfields();
  EXPECT_DOUBLE_EQ(f.thickness, 0.08);
  f.thickness = 0.1;
  f.opacity = 1.5;  // no range
  f.edgeradius = -1;
  f.centre = true;
  f.backopq = true;
  storeglpoly(f);
  EXPECT_DOUBLE_EQ(bc.polthick, 0.05);
  EXPECT_EQ(bc.polopacity, 1.5);
  EXPECT_EQ(poly3dnew.edgeradius, -1);
  EXPECT_EQ(bc.polcentre, 1);
  EXPECT_EQ(bc.polbackopq, 1);
  EXPECT_EQ(bc.newextent, 1);
  EXPECT_EQ(poly3dnew.reserved1, 17);
  EXPECT_EQ(poly3dnew.reserved2, 0.5);
  EXPECT_TRUE(poly3dnew.fromfile);
  EXPECT_TRUE(ui.shown.empty());
}

// The note depends on faces being 1 while edges and bonds are both 0; faces 0 or 2 stays silent
// even with nothing else chosen.
TEST_F(Gl3dSettings, PolyhedraNoteWhenNothingIsDrawnIn3d) {
  const char* note = "Note - no polyhedron edges, bonds or faces will be shown in 3D mode";
  const struct {
    int faces, edges, bonds;
    bool centre;
    bool noted;
  } cases[] = {
      {1, 0, 0, false, true},
      {1, 0, 0, true, true},  // the central atom plays no part
      {1, 1, 0, false, false},
      {1, 0, 2, false, false},
      {0, 0, 0, false, false},
      {2, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.faces << c.edges << c.bonds << c.centre);
    ui.clear();
    GlPolyFields f = glpolyfields();
    f.faces = c.faces;
    f.edges = c.edges;
    f.bonds = c.bonds;
    f.centre = c.centre;
    storeglpoly(f);
    // Stops the test on a wrong count, since shown[0] is read next and must exist.
    ASSERT_EQ(ui.shown.size(), c.noted ? 1u : 0u);
    if (c.noted) {
      EXPECT_EQ(ui.shown[0].text, note);
      EXPECT_EQ(ui.shown[0].caption, "Message");
    }
    EXPECT_EQ(poly3dnew.faces, c.faces) << "stored after the note all the same";
    EXPECT_EQ(poly3dnew.edges, c.edges);
    EXPECT_EQ(poly3dnew.bonds, c.bonds);
  }
}

}  // namespace
