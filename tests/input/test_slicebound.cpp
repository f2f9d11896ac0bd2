// The slice boundary's rules: the check at OK, the default vector, the six faces and the
// per-atom offsets, and the d-spacing with absences against cctbx on real structures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/cifread.h"
#include "input/slicebound.h"
#include "tests/calc/calcfixture.h"
#include "tests/input/boundaryoracle.h"

using namespace calctest;

namespace {

// The cubic cell of edge 4 gives (1 0 0) a spacing of exactly 4, so the expected face distances
// can be worked out by hand. The structure lives in globals shared by the tests, hence the reset
// both before and after. The scripted ui records messages in shown and takes its replies from
// answers.
class SliceBound : public ::testing::Test {
 protected:
  void SetUp() override {
    freshstructure();
    setcell(4, 4, 4);
    bc.lattice = Lattice::primitive;
    bc.bndoption = Boundary::slice;
  }
  void TearDown() override { freshstructure(); }
  // The fields as a user leaves them: face (1 0 0), given vector (0 0 1), no absences.
  static SliceFields fields() {
    SliceFields f;
    f.absences = false;
    f.height = 6;
    f.width = 8;
    return f;
  }
  ScopedScriptedUi ui;
};

// Adds n carbon atoms whose x runs from 0 to 0.9 and then repeats. The tests that use it depend on
// the number of atoms, not on their places.
void atoms(int n) {
  for (int i = 0; i < n; ++i) addatom("C", 6, 0.1 * (i % 10), 0, 0);
}

// The bytes of bc, to show that a refusal wrote nothing.
std::vector<unsigned char> bcbytes() {
  // Comparing the whole record as raw bytes also catches a write to a field that the test does not
  // name.
  const auto* p = reinterpret_cast<const unsigned char*>(&bc);
  return std::vector<unsigned char>(p, p + sizeof bc);
}

}  // namespace

TEST_F(SliceBound, DefaultVectorsLieInThePlane) {
  struct Case {
    // The default vector must satisfy hu + kv + lw = 0. For (1 1 1) it is (0 -1 1), giving 0 - 1 +
    // 1 = 0. It is not reduced to lowest terms: (2 0 0) gives (0 0 2).
    int hkl[3], uvw[3];
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 0, 1}},  {{2, 0, 0}, {0, 0, 2}},  {{0, 1, 0}, {0, 0, 1}},
      {{0, 0, 1}, {0, -1, 0}}, {{1, 1, 1}, {0, -1, 1}}, {{1, 0, 1}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    SliceFields f = fields();
    std::memcpy(f.hkl, c.hkl, sizeof f.hkl);
    f.uvw[0] = 5;  // not in the plane: replaced without a message
    f.vdef = 1;
    // slicecheck judges the fields and sliceok applies them to the record, so the check comes
    // first.
    ASSERT_TRUE(slicecheck(f));
    EXPECT_EQ(sliceok(f), 1);
    EXPECT_EQ(std::vector<int>(bc.sliceuvw, bc.sliceuvw + 3), std::vector<int>(c.uvw, c.uvw + 3)) << c.hkl[0] << c.hkl[1] << c.hkl[2];
    EXPECT_EQ(c.hkl[0] * bc.sliceuvw[0] + c.hkl[1] * bc.sliceuvw[1] + c.hkl[2] * bc.sliceuvw[2], 0);
  }
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SliceBound, RefusedAtOkWritesNothing) {
  // Zero indices need a test of their own, because a zero face or a zero vector makes hu + kv + lw
  // equal 0 and would pass the plane condition. The pair (1 1 1) and (1 1 0) fails that condition
  // with a sum of 2. A zero face is refused with the default vector too, as the fourth case shows.
  struct Case {
    int hkl[3], uvw[3], vdef;
    const char* message;
  };
  const Case cases[] = {
      {{1, 0, 0}, {1, 0, 0}, 0, "Face and alignment vector must satisfy hu + kv + lw = 0"},
      {{1, 1, 1}, {1, 1, 0}, 0, "Face and alignment vector must satisfy hu + kv + lw = 0"},
      {{0, 0, 0}, {0, 0, 1}, 0, "Indices cannot all be zero"},
      {{0, 0, 0}, {0, 0, 1}, 1, "Indices cannot all be zero"},
      {{1, 0, 0}, {0, 0, 0}, 0, "Indices cannot all be zero"},
  };
  for (const Case& c : cases) {
    ui.clear();
    SliceFields f = fields();
    std::memcpy(f.hkl, c.hkl, sizeof f.hkl);
    std::memcpy(f.uvw, c.uvw, sizeof f.uvw);
    f.vdef = c.vdef;
    // Taken anew for each case, just before the check, so that the comparison covers slicecheck
    // alone.
    const std::vector<unsigned char> before = bcbytes();
    EXPECT_FALSE(slicecheck(f));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.message);
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_TRUE(bcbytes() == before);
  }
  // A zero given vector is no fault when the default one is used.
  SliceFields f = fields();
  f.uvw[2] = 0;
  f.vdef = 1;
  EXPECT_TRUE(slicecheck(f));
}

TEST_F(SliceBound, SixFacesOfTheSlab) {
  SliceFields f = fields();
  f.offset = 0.25;
  f.thick = 0.5;
  // This and the slicemode below start with values that sliceok has to replace, so that the checks
  // on them cannot pass by accident.
  bc.transoff[1] = 1;
  bc.slicemode = 0;
  ASSERT_TRUE(slicecheck(f));
  EXPECT_EQ(sliceok(f), 1);
  EXPECT_NEAR(bc.sliced, 4.0, 1e-12);
  // With absences off the factor is 1, so the corrected spacing equals the raw one.
  EXPECT_EQ(bc.formdist2, 1.0);
  EXPECT_EQ(bc.nformbnd, 6);
  EXPECT_EQ(bc.facesymbnd, 2);
  EXPECT_EQ(bc.slicemode, 1u);
  EXPECT_EQ(std::vector<int>(bc.transoff, bc.transoff + 3), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(bc.bndoption, Boundary::slice);
  // c = [001] x (100) = (0 1 0): the width faces.
  const int faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
  // The distances are measured from the origin along each face normal. With d = 4, the back face
  // lies at offset * d = 0.25 * 4 = 1 and the front face at (thick - offset) * d = (0.5 - 0.25) *
  // 4 = 1. The other two pairs lie at half the height, 6 / 2 = 3, and half the width, 8 / 2 = 4.
  const double dist[6] = {1.0, 1.0, 3.0, 3.0, 4.0, 4.0};
  for (int i = 0; i < 6; ++i) {
    // The first index of infm is 1 for the boundary forms; 0 holds the display forms.
    EXPECT_EQ(std::vector<int>(infm[1][i].hkl, infm[1][i].hkl + 3), std::vector<int>(faces[i], faces[i] + 3)) << i;
    EXPECT_NEAR(infm[1][i].dist, dist[i], 1e-12) << i;
  }
  EXPECT_EQ(bc.sliceabs, 0u);
  EXPECT_EQ(bc.slicevdef, 0u);
  EXPECT_EQ(slicerawd(), "4.000000");
  EXPECT_EQ(slicecorrectedd(), "4.000000");
}

TEST_F(SliceBound, PrimitiveCellPassesTheLattice) {
  // The slice faces do not depend on the cell type; a centred primitive cell is no fault.
  bc.primcell = 1;
  bc.lattice = Lattice::primitive + 5;  // I
  EXPECT_EQ(sliceok(fields()), 1);
  EXPECT_EQ(bc.nformbnd, 6);
}

TEST_F(SliceBound, IndividualOffsetsSwitchedOn) {
  atoms(3);
  SliceFields f = fields();
  f.offset = 0.25;
  f.thick = 0.5;
  f.individual = true;
  // The question comes up because individual offsets go from off to on in this call.
  ui.answers = {MB_OK};
  EXPECT_EQ(sliceok(f), 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Do you want to set all atom slice offsets to the overall value?");
  EXPECT_EQ(ui.shown[0].caption, "");
  EXPECT_EQ(ui.shown[0].style, MB_OK | MB_CANCEL);
  EXPECT_EQ(bc.indivdist, 1u);
  // Atoms count from 1 in both arrays. The first index of indivdst follows the order of the six
  // faces: 1 and 2 are the front and back set by the atom's own offset, 3 and 4 half the height, 5
  // and 6 half the width.
  for (int a = 1; a <= 3; ++a) {
    EXPECT_EQ(bc.slcoff[a], 0.25);
    EXPECT_NEAR(bc.indivdst[1][a], 1.0, 1e-12);
    EXPECT_NEAR(bc.indivdst[2][a], 1.0, 1e-12);
    EXPECT_EQ(bc.indivdst[3][a], 3.0);
    EXPECT_EQ(bc.indivdst[4][a], 3.0);
    EXPECT_EQ(bc.indivdst[5][a], 4.0);
    EXPECT_EQ(bc.indivdst[6][a], 4.0);
  }
  EXPECT_EQ(bc.slcoff[4], 0.0);  // no atom 4

  // Already on: a changed slice keeps the atoms' values.
  ui.clear();
  f.offset = 0.5;
  f.height = 20;
  EXPECT_EQ(sliceok(f), 1);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(bc.slcoff[2], 0.25);
  // Half of the new height would be 10; the 3.0 shows that the per-atom distances were not worked
  // out again.
  EXPECT_EQ(bc.indivdst[3][2], 3.0);

  // Off: the values stay in store.
  f.individual = false;
  EXPECT_EQ(sliceok(f), 1);
  EXPECT_EQ(bc.indivdist, 0u);
  EXPECT_EQ(bc.slcoff[2], 0.25);
}

// A result of 0 does not mean that nothing was stored. After Cancel the slice has its six faces
// and the individual mode is on; only the atoms' offsets keep their old values. That differs from
// a refusal by slicecheck, which leaves the record untouched.
TEST_F(SliceBound, IndividualOffsetsQuestionCancelled) {
  atoms(2);
  bc.slcoff[1] = 0.7;
  SliceFields f = fields();
  f.individual = true;
  ui.answers = {MB_CANCEL};
  EXPECT_EQ(sliceok(f), 0);
  EXPECT_EQ(bc.indivdist, 1u);
  EXPECT_EQ(bc.slcoff[1], 0.7);
  EXPECT_EQ(bc.nformbnd, 6);
}

// The limit of 60 atoms concerns the per-atom arrays only, so it is tested after the slice itself
// has been stored. The mode stays off when the limit is passed.
TEST_F(SliceBound, TooManyAtomsForOffsets) {
  atoms(61);
  SliceFields f = fields();
  f.individual = true;
  f.offset = 0.5;
  EXPECT_EQ(sliceok(f), 0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Too many atoms for independent distances");
  EXPECT_EQ(bc.indivdist, 0u);
  // The slice itself is applied.
  EXPECT_EQ(bc.sliceoffset, 0.5);
  EXPECT_EQ(bc.nformbnd, 6);
  // Entry 1 is the back face (-1 0 0), at offset * d = 0.5 * 4 = 2.
  EXPECT_NEAR(infm[1][1].dist, 2.0, 1e-12);
  // Sixty atoms fit.
  bc.natom = 60;
  ui.clear();
  // No answer is scripted here, and the offsets are set all the same: the scripted ui accepts a
  // question when it has no reply waiting.
  EXPECT_EQ(sliceok(f), 1);
  EXPECT_EQ(bc.slcoff[60], 0.5);
}

TEST_F(SliceBound, ResetOffsetsUsesTheStoredSlice) {
  atoms(2);
  SliceFields f = fields();
  f.offset = 0.25;
  EXPECT_EQ(sliceok(f), 1);
  // Differs from the stored slice offset of 0.25, so it shows whether a reset reached the atoms.
  bc.slcoff[1] = bc.slcoff[2] = 0.9;

  slicereset(false);  // box not ticked: nothing
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(bc.indivdist, 0u);

  // The field on screen may say 0.75: the stored 0.25 is what counts.
  ui.answers = {MB_CANCEL};
  // Cancel keeps the atoms' offsets, yet the individual mode is switched on before the answer
  // counts.
  slicereset(true);
  EXPECT_EQ(bc.indivdist, 1u);
  EXPECT_EQ(bc.slcoff[1], 0.9);
  slicereset(true);
  EXPECT_EQ(bc.slcoff[1], 0.25);
  EXPECT_EQ(bc.slcoff[2], 0.25);
  // The back face takes 0.25 * 4 = 1 of the spacing of 4, which leaves 3 for the front.
  EXPECT_NEAR(bc.indivdst[1][2], 4.0 - 1.0, 1e-12);

  // Forms of an earlier forms boundary still stored: refused before the atoms are looked at.
  ui.clear();
  bc.indivdist = 0;
  // One form more than the six faces of a slice is enough for the refusal.
  bc.nformbnd = 7;
  bc.slcoff[1] = 0.9;
  slicereset(true);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Too many forms for independent distances");
  EXPECT_EQ(bc.indivdist, 0u);
  EXPECT_EQ(bc.slcoff[1], 0.9);
  bc.nformbnd = 6;
  // With the form count back at 6 the same call gets as far as the atom count, and 61 is one too
  // many.
  bc.natom = 61;
  ui.clear();
  slicereset(true);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Too many atoms for independent distances");
  bc.natom = 2;
}

TEST_F(SliceBound, FieldsOfTheRecord) {
  // The record is filled directly, with values in different positions of the arrays, to show that
  // slicefieldsofbc copies them to the same positions and turns the flags into bool.
  bc.indivdist = 1;
  bc.slicehkl[0] = 2;
  bc.sliceuvw[1] = 3;
  bc.sliceabs = 0;
  bc.slicevdef = 1;
  bc.slicethick = 0.5;
  const SliceFields f = slicefieldsofbc();
  EXPECT_TRUE(f.individual);
  EXPECT_EQ(f.hkl[0], 2);
  EXPECT_EQ(f.uvw[1], 3);
  EXPECT_FALSE(f.absences);
  EXPECT_EQ(f.vdef, 1);
  EXPECT_EQ(f.thick, 0.5);
}

// ---- absences on real structures

using SliceAbsences = boundaryoracle::AbsenceTest;

TEST_F(SliceAbsences, FactorAndSpacingAsCctbx) {
  std::vector<boundaryoracle::Plane> planes;
  std::vector<boundaryoracle::Sphere> spheres;
  boundaryoracle::read(planes, spheres);
  // Without this an empty list would let the loop below pass without testing anything.
  ASSERT_FALSE(planes.empty());
  std::string loaded;
  for (const auto& p : planes) {
    SCOPED_TRACE(p.file + " " + std::to_string(p.hkl[0]) + std::to_string(p.hkl[1]) + std::to_string(p.hkl[2]));
    // Planes of the same file that follow one another share one loaded structure, which spares
    // reading the file for each plane. A file that comes up again later is simply read again.
    if (p.file != loaded) {
      calctest::freshstructure();
      ASSERT_TRUE(readfile(readcif, boundaryoracle::path(p.file)));
      loaded = p.file;
      ui.clear();  // the reader's own notes
    }
    bc.bndoption = Boundary::slice;
    SliceFields f;
    std::memcpy(f.hkl, p.hkl, sizeof f.hkl);
    f.vdef = 1;
    f.absences = true;
    ASSERT_EQ(sliceok(f), 1);
    // formdist2 holds the factor by which absences divide the spacing and sliced holds the divided
    // value, so their product gives back the raw d.
    EXPECT_EQ(bc.formdist2, p.factor);
    EXPECT_NEAR(bc.sliced * bc.formdist2, p.d, 1e-6);
    EXPECT_NEAR(bc.sliced, p.d / p.factor, 1e-6);
    // Without absences both spacings are the raw one.
    f.absences = false;
    ASSERT_EQ(sliceok(f), 1);
    EXPECT_EQ(bc.formdist2, 1.0);
    EXPECT_NEAR(bc.sliced, p.d, 1e-6);
  }
  // Turns a message from any of the planes into a failure that shows its text.
  for (const auto& m : ui.shown) ADD_FAILURE() << m.text;
}

// The fields keep their defaults, which have the absences switched on. The factor here is 4:
// 5.430700 / 4 = 1.357675. The option for slices of molecules is accepted by sliceok as well.
TEST_F(SliceAbsences, SiliconHundredAsShown) {
  ASSERT_TRUE(readfile(readcif, boundaryoracle::path("cif/cod_9008566_Si_diamond_Fd-3m.cif")));
  bc.bndoption = Boundary::slicemolecules;
  SliceFields f;
  EXPECT_EQ(sliceok(f), 1);
  EXPECT_EQ(slicerawd(), "5.430700");
  EXPECT_EQ(slicecorrectedd(), "1.357675");
}
