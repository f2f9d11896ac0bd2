// The transforms of the structure: Generated to Input with its scratch records, the fragment
// list operations, Remove Crystal Symmetry with the equivalent isotropic B, Locate Groups and
// Expand Layers; and that a transform that fails on its way leaves the structure as it was.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/modelarrays.h"
#include "core/paths.h"
#include "core/recip.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "import/cifread.h"
#include "import/pdbread.h"
#include "strfile/readfile.h"
#include "tests/calc/bondfixture.h"
#include "tests/import/readerfixture.h"
#include "tests/support/bcguard.h"
#include "tests/support/changerecorder.h"
#include "tests/support/tempdir.h"
#include "view/fragments.h"
#include "view/gentoinput.h"
#include "view/groups.h"
#include "view/layerexpand.h"
#include "view/modeltrial.h"
#include "view/removesymmetry.h"
#include "view/scratchfile.h"

// A named namespace: the suites are compiled in batches, where anonymous helpers would meet.
namespace transforms {

// ORVEX_SOURCE_DIR is a compile-time macro, so the example is found whatever directory the tests
// are run from.
const std::string naclfile = std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str";

// strnlen stops at the size of the array, so a label that fills it to the last character, with no
// closing NUL, is still read within bounds.
std::string labelof(const _inat& a) { return std::string(a.label, strnlen(a.label, sizeof a.label)); }

// ---- the structure as bytes

void addbytes(std::vector<unsigned char>& out, const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  out.insert(out.end(), b, b + n);
}

// Every byte a transform may change: the records, the fixed tables, the view values outside
// bc, and every array of the model with its pointer and capacity.
std::vector<unsigned char> structurebytes() {
  // Two snapshots are equal only if no byte differs. Pointers are part of the bytes, so an array
  // that was freed and rebuilt with the same contents counts as a change too. A failed transform
  // therefore has to leave the old blocks in place, not make equal copies of them.
  std::vector<unsigned char> out;
  addbytes(out, &bc, sizeof bc);
  for (const void* p : {static_cast<const void*>(wxgen.rotinc), static_cast<const void*>(wxgen.rottot),
                        static_cast<const void*>(wxgen.clinomat), static_cast<const void*>(wxgen.wmat1)})
    addbytes(out, p, sizeof(double[3][3]));
  addbytes(out, &wxgen.clinoon, sizeof wxgen.clinoon);
  addbytes(out, wxgen.wvec0, sizeof wxgen.wvec0);
  addbytes(out, wxgen.title, sizeof wxgen.title);
  addbytes(out, &wxgen.datastate, sizeof wxgen.datastate);
  addbytes(out, corn, sizeof corn);
  addbytes(out, gnfc, sizeof gnfc);
  addbytes(out, infm, sizeof infm);
  addbytes(out, smat, sizeof smat);
  addbytes(out, &pdb, sizeof pdb);
  addbytes(out, dffrct.recipabc, sizeof dffrct.recipabc);
  for (const ModelArray& a : modelarrays()) {
    // Work arrays may be allocated or overwritten by a transform that fails, so they don't count
    // as part of the structure.
    if (a.part == ArrayPart::Work) continue;
    void* block = a.get();
    // The address itself is recorded. For an array that isn't allocated this null pointer, with
    // the capacity if there is one, is all that goes in.
    addbytes(out, &block, sizeof block);
    if (a.capacity) addbytes(out, a.capacity, sizeof(int));
    // The whole usable block is taken, not only the entries in use, so a write beyond the current
    // atom count shows up as well. The size can be compared between snapshots because an untouched
    // block keeps it.
    if (block) addbytes(out, block, malloc_usable_size(block));
  }
  return out;
}

// The options dialog of the conversion answered without a window.
struct GenInputDialog {
  // These members are static because the hook lambdas capture nothing, and so tests can set the
  // answer without an instance. They outlive a test, which is why the constructor resets them.
  static inline int answer = 1;
  static inline int opened = 0;
  static inline int seen[4] = {};
  // Starts from the hooks now in force and replaces two of them; the others stay as they are.
  static UiHooks hooks() {
    UiHooks h = uihooks();
    h.geninput = [](int thermal, int nonplotting, int incomplete, int vectors) {
      ++opened;
      // The counts offered to the dialog are kept in argument order, so seen[1] is the number of
      // non-plotting atoms.
      seen[0] = thermal, seen[1] = nonplotting, seen[2] = incomplete, seen[3] = vectors;
      // An answer of 0 stands for Cancel and makes calcin give up; the constructor's 1 lets it go
      // on.
      return answer;
    };
    h.fragmentsbar = [] { ++barcalls; };
    return h;
  }
  static inline int barcalls = 0;
  GenInputDialog() {
    answer = 1;
    opened = 0;
    barcalls = 0;
  }
  // A member initializer runs before the constructor's body, so the hooks are in force first and
  // the counters are zeroed just after. Nothing calls the hooks in between.
  ScopedUiHooks scoped{hooks()};
};

// The guards and the scratch directory are members, so they are constructed before SetUp and
// destroyed after TearDown. SetUp can rely on scratchdir existing, and TearDown can still turn the
// user directory away from it before it goes.
class Transform : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    Paths::overrideUserDir(scratchdir.path());
    // The default options for each test. A test that needs another choice sets the field by name
    // afterwards, as with orientation, nonplot and molfrag.
    geninpval = {1, 1, 1, 1, 1, 0};
  }
  void TearDown() override {
    // Armed failures are global. A test that stops at a fatal assertion may leave one waiting, so
    // both kinds are switched off here before anything else allocates or writes.
    failscratch(ScratchFault::none);
    failallocation(0);
    Paths::overrideUserDir("");
    calctest::freshstructure();
  }
  void readnacl() {
    // Starting from -1 means finoutr has to store 0 itself; a reader that never touched the
    // variable would not pass.
    int error = -1;
    finoutr(naclfile.c_str(), error);
    ASSERT_EQ(error, 0);
    // The output and recalculation flags must be set before atomin runs. A fatal assertion in this
    // helper returns only from the helper, not from the test that called it.
    bc.calcout = 0;
    bc.recalc = 1;
    atomin();
    ASSERT_EQ(wxgen.calcerr, 0);
    wxgen.datastate = DataState::calculated;
  }
  // Returns an empty text when no message was shown, so a comparison fails plainly instead of
  // reading back() of an empty list.
  std::string lastmessage() const { return ui.shown.empty() ? "" : ui.shown.back().text; }

  BcGuard guard;
  ScopedScriptedUi ui;
  GenInputDialog dialog;
  TempDir scratchdir;
};

// ---- Generated to Input

TEST_F(Transform, RockSaltBecomesTwentySevenCartesianInputAtoms) {
  readnacl();
  ASSERT_EQ(bc.ngnatom, 27);
  // The structure as generated, grouped by input atom as the conversion writes it.
  std::vector<std::pair<std::string, Vec3>> original;
  // The outer loop runs over input atoms, so the copy comes out grouped as the conversion writes
  // it, and entry i can be compared with new input atom i. inatno counts from 1, hence input - 1
  // as the index. The copy must be made before calcin, which replaces both arrays.
  for (int input = 1; input <= bc.natom; ++input)
    for (int g = 0; g < bc.ngnatom; ++g)
      if (gnatom[g].inatno == input) original.emplace_back(labelof(inat[input - 1]), Vec3::from(bc.gnxyz[g]));
  const std::string title = wxgen.title;
  // A view turned away from the original orientation.
  rdiag(wxgen.rotinc);
  // rotmat is given only the angle; the axis reaches it through wxgen.wvec, so the copy has to
  // come first. rotate then turns the generated coordinates, while the list above still holds them
  // unturned.
  const double axis[3] = {1, 2, 3};
  std::memcpy(wxgen.wvec, axis, sizeof axis);
  rotmat(37);
  rotate();

  ASSERT_TRUE(calcin());
  EXPECT_EQ(dialog.opened, 1);
  EXPECT_EQ(dialog.seen[1], 0) << "no non-plotting atoms";
  // Fatal, because the loop below indexes original and inat up to 26.
  ASSERT_EQ(bc.natom, 27);
  for (int i = 0; i < 27; ++i) {
    EXPECT_EQ(labelof(inat[i]), original[i].first) << i;
    // The coordinates pass through the scratch file with six decimals, which costs up to 5e-7, so
    // they are compared to 1e-6. They match the copy made before the turn: with the default
    // options the view rotation doesn't enter the new atoms.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(inat[i].xyz[k], original[i].second[k], 1e-6) << i;
  }
  EXPECT_EQ(bc.bndoption, Boundary::inputatoms);
  EXPECT_STREQ(bc.sghm, "P1");
  EXPECT_STREQ(bc.symop[0], "X,Y,Z;");
  EXPECT_EQ(bc.nsymop, 1);
  EXPECT_EQ(bc.symopt, SymOption::nosymmetry);
  EXPECT_EQ(bc.axtype, AxesType::cartesian);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(bc.cellabc[k], 1.0);
    EXPECT_EQ(bc.cellang[k], 90.0);
  }
  ASSERT_EQ(bc.nfrag, 1);
  EXPECT_EQ(std::string(frag[0].title), title);
  EXPECT_EQ(frag[0].first, 1);
  EXPECT_EQ(frag[0].last, 27);
  // rfind from position 0 returns 0 only if the message starts with this text; whatever follows it
  // is left open.
  EXPECT_EQ(lastmessage().rfind("Conversion completed - structure will now be recalculated", 0), 0u) << lastmessage();
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  // The recalculation finds the bonds again: every Na-Cl contact of the block.
  ASSERT_EQ(bc.ngnbond, 54);
  // The 27 atoms form a 3 x 3 x 3 grid. Along each of the 3 directions there are 9 rows with 2
  // contacts each, so 3 x 9 x 2 = 54 bonds. Each joins unlike ions, so the two types must differ.
  // Indices go from the bond to the generated atom to its input atom, all counted from 1.
  for (int b = 0; b < bc.ngnbond; ++b) {
    const int t1 = inat[gnatom[gnbond[b].at1 - 1].inatno - 1].type, t2 = inat[gnatom[gnbond[b].at2 - 1].inatno - 1].type;
    EXPECT_NE(t1, t2) << b;
  }
  EXPECT_EQ(scratchdir.entries(), 0u) << "the scratch file is gone";
  EXPECT_GE(dialog.barcalls, 1);
}

TEST_F(Transform, CurrentOrientationIsKept) {
  readnacl();
  rdiag(wxgen.rotinc);
  const double axis[3] = {0, 0, 1};
  std::memcpy(wxgen.wvec, axis, sizeof axis);
  rotmat(90);
  rotate();
  // Here the copy is made after rotate, so it holds the turned coordinates. With orientation set
  // to 1 the new input atoms must equal these; a quarter turn about z makes them differ clearly
  // from the unturned ones.
  std::vector<Vec3> shown;
  for (int input = 1; input <= bc.natom; ++input)
    for (int g = 0; g < bc.ngnatom; ++g)
      if (gnatom[g].inatno == input) shown.push_back(Vec3::from(bc.gnxyz[g]));
  geninpval.orientation = 1;
  ASSERT_TRUE(calcin());
  ASSERT_EQ(bc.natom, static_cast<int>(shown.size()));
  for (int i = 0; i < bc.natom; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(inat[i].xyz[k], shown[i][k], 1e-6);
}

TEST_F(Transform, AQuestionAnsweredCancelOrAFailureLeavesTheStructureAsItWas) {
  readnacl();
  rdiag(wxgen.rotinc);
  const double axis[3] = {1, 1, 0};
  std::memcpy(wxgen.wvec, axis, sizeof axis);
  rotmat(20);
  rotate();
  const std::vector<unsigned char> before = structurebytes();
  // arrange puts the cause of the failure in place just before the conversion. A null message
  // means that calcin has to stop without showing anything, as after a cancelled dialog.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* message;
  } cases[] = {
      {"dialog cancelled", [] { GenInputDialog::answer = 0; }, nullptr},
      {"too many faces, Cancel",
       [this] {
         // 24 is above the limit of 20. The number in the expected message is that limit, not the
         // count set here.
         bc.nfacedisp = 24;
         ui.answers.push_back(MB_CANCEL);
       },
       "Too many faces (20) to convert to forms - OK to delete faces, Cancel to abort"},
      {"scratch file not opened", [] { failscratch(ScratchFault::open); }, "Error opening scratch file"},
      {"record 5 not written", [] { failscratch(ScratchFault::write, 5); }, "Error writing scratch file"},
      {"record 27 not read back", [] { failscratch(ScratchFault::read, 27); }, "Error re-reading scratch file"},
  };
  // The cases share one structure, so each must undo its own arrangement before the next begins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int faces = bc.nfacedisp;
    ui.clear();
    c.arrange();
    // Taken after arrange, because the faces case changes nfacedisp, which is among the compared
    // bytes. The snapshot from before the loop would differ for that reason alone.
    const std::vector<unsigned char> arranged = structurebytes();
    // Created after the arrangement, just before calcin, so that only changes announced by the
    // conversion are recorded.
    ChangeRecorder told;
    EXPECT_FALSE(calcin());
    EXPECT_TRUE(told.changes().empty()) << "nothing changed, nothing told";
    if (c.message) {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, c.message);
    } else {
      EXPECT_TRUE(ui.shown.empty());
    }
    EXPECT_TRUE(structurebytes() == arranged);
    bc.nfacedisp = faces;
    GenInputDialog::answer = 1;
    failscratch(ScratchFault::none);
    EXPECT_EQ(scratchdir.entries(), 0u);
  }
  // Comparing with the first snapshot shows that the cases left nothing behind, neither from
  // calcin nor from their arrangements.
  EXPECT_TRUE(structurebytes() == before);
}

TEST_F(Transform, AConversionTellsItsRecalculationThenItsPicture) {
  readnacl();
  // The recorder starts after the file is read, so the calculation made in readnacl is not in its
  // list. The order counts: the recalculation is told first, then the conversion.
  ChangeRecorder told;
  ASSERT_TRUE(calcin());
  EXPECT_TRUE(told.are({Told::calculate, Told::converted}));
}

TEST_F(Transform, MemoryRunningOutAnywhereLeavesTheStructureAsItWas) {
  readnacl();
  const std::vector<unsigned char> before = structurebytes();
  // Every allocation in turn fails, until the conversion gets through.
  for (int nth = 1; nth < 200; ++nth) {
    SCOPED_TRACE(nth);
    ui.clear();
    failallocation(nth);
    const bool converted = calcin();
    // Switched off at once, so that a failure still waiting doesn't hit the next step of the test.
    failallocation(0);
    if (converted) break;
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(structurebytes() == before);
  }
  // Distinguishes leaving the loop through a completed conversion from running out of tries, which
  // would leave the old boundary.
  EXPECT_EQ(bc.bndoption, Boundary::inputatoms);
}

TEST_F(Transform, TooManyFacesAnsweredOkDropsTheDisplayForms) {
  readnacl();
  bc.nfacedisp = 24;
  // At least one form has to exist beforehand, or the zero expected below would prove nothing.
  bc.nformdisp = std::max(bc.nformdisp, 1);
  ui.answers.push_back(MB_OK);
  ASSERT_TRUE(calcin());
  // The question is the first message; the completion message comes after it, so lastmessage would
  // not find it.
  EXPECT_EQ(ui.shown[0].text, "Too many faces (20) to convert to forms - OK to delete faces, Cancel to abort");
  EXPECT_EQ(ui.shown[0].caption, "");
  EXPECT_EQ(bc.nformdisp, 0);
}

TEST_F(Transform, NoAtomKeptIsRefused) {
  readnacl();
  // A negative plotcode marks a hidden atom. Flipping the sign keeps the code itself, and here it
  // hides all 27.
  for (int g = 0; g < bc.ngnatom; ++g) gnatom[g].plotcode = -gnatom[g].plotcode;
  const std::vector<unsigned char> before = structurebytes();
  EXPECT_FALSE(calcin());
  // The dialog was still opened and told the count of 27; the refusal comes only after it is
  // answered.
  EXPECT_EQ(dialog.seen[1], 27);
  EXPECT_EQ(lastmessage(), "All atoms would be removed - nothing converted");
  EXPECT_TRUE(structurebytes() == before);
  // Without removing them, the hidden atoms are converted like any other.
  geninpval.nonplot = 0;
  ASSERT_TRUE(calcin());
  EXPECT_EQ(bc.natom, 27);
}

// Two bonded atoms A-B and a loose atom C in a P1 cell; the molecule boundary.
void moleculeandloose() {
  calctest::freshstructure();
  // In this cell A and B are 0.1 x 10 = 1.0 apart, inside the bond range 0.5 to 1.5. C is about
  // 8.1 from B and bonds to nothing.
  calctest::setcell(10, 10, 10);
  calctest::setsymmetry(1, 1, {"x,y,z"});
  calctest::addatom("A", 1, 0.1, 0.1, 0.1);
  calctest::addatom("B", 2, 0.2, 0.1, 0.1);
  calctest::addatom("C", 3, 0.6, 0.6, 0.6);
  calctest::addbondspec(1, 2, 0.5, 1.5);
  bc.bndoption = Boundary::molecule;
  bc.calcout = 0;
  bc.recalc = 1;
  atomin();
}

TEST_F(Transform, LooseAtomsMakeTheFirstMoleculeFragment) {
  moleculeandloose();
  ASSERT_EQ(wxgen.calcerr, 0);
  ASSERT_EQ(bc.ngnatom, 3);
  // Kind 1 takes the seed from the input atom number in fndseedinp, so the search starts from A
  // and collects A and B. C keeps molecule number 0.
  bc.fndseedkind = 1;
  bc.fndseedinp = 1;
  int error = -1;
  fndmol(error);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(bc.nmolec, 1);
  // Two parts come from one located molecule: the atoms with molecule number 0 form a part of
  // their own, placed before molecule 1. That is why C ends up as the first fragment and as input
  // atom 1, and why the title numbers are one higher than the located ones.
  const PartsPlan plan = partsplan();
  EXPECT_EQ(plan.parts, 2);
  EXPECT_TRUE(plan.molecules);
  ASSERT_TRUE(calcin());
  ASSERT_EQ(bc.nfrag, 2);
  EXPECT_STREQ(frag[0].title, "Molecule no. 1");
  EXPECT_STREQ(frag[1].title, "Molecule no. 2");
  EXPECT_EQ(frag[0].first, 1);
  EXPECT_EQ(frag[0].last, 1);
  EXPECT_EQ(labelof(inat[0]), "C");
  EXPECT_EQ(frag[1].first, 2);
  EXPECT_EQ(frag[1].last, 3);
  // Each fragment turns about the centroid of its own atoms.
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(frag[0].rotcen[k], inat[0].xyz[k], 1e-12);
    EXPECT_NEAR(frag[1].center[k], (inat[1].xyz[k] + inat[2].xyz[k]) / 2, 1e-12);
  }
  EXPECT_EQ(bc.nmolec, 2) << "the fragments are the molecules of the new structure";
}

TEST_F(Transform, PartsPlanByBoundaryAndFragments) {
  // Each row gives what partsplan reads and what it must return. The parts cover molecule numbers
  // from firstmolec upwards: 3 parts from 0 are the loose atoms and molecules 1 and 2, while 3
  // parts from 1 are numbers 1 to 3. With a single part there is no division by molecule, and
  // firstmolec is 0.
  const struct {
    int bndoption, nfrag, nmolec, molfrag;
    int parts, first;
    bool bymolecule, molecules;
  } cases[] = {
      {Boundary::inputatoms, 3, 3, 1, 3, 1, true, false},      // A
      {Boundary::inputatoms, 1, 2, 1, 3, 0, true, true},       // B
      {Boundary::cellsmolecules, 1, 4, 1, 4, 1, true, true},   // C
      {Boundary::cellsmolecules, 1, 1, 1, 1, 0, false, false}, // E: one molecule of the crystal
      {Boundary::unitcell, 1, 2, 1, 3, 0, true, true},         // D
      {Boundary::unitcell, 1, 2, 0, 1, 0, false, false},       // E: not asked for
      {Boundary::unitcell, 1, 0, 1, 1, 0, false, false},       // E: no molecules
  };
  for (const auto& c : cases) {
    bc.bndoption = c.bndoption;
    bc.nfrag = c.nfrag;
    bc.nmolec = c.nmolec;
    // molfrag is stored as an unsigned char, so the table's int is converted explicitly.
    geninpval.molfrag = static_cast<unsigned char>(c.molfrag);
    const PartsPlan p = partsplan();
    EXPECT_EQ(p.parts, c.parts) << c.bndoption << " " << c.nmolec;
    EXPECT_EQ(p.firstmolec, c.first) << c.bndoption << " " << c.nmolec;
    EXPECT_EQ(p.bymolecule, c.bymolecule) << c.bndoption << " " << c.nmolec;
    EXPECT_EQ(p.molecules, c.molecules) << c.bndoption << " " << c.nmolec;
  }
}

TEST_F(Transform, ProteinDisplayOmitsHeteroAtomsOrWater) {
  calctest::inputasgenerated();
  for (int i = 0; i < 4; ++i) calctest::addatom("X", 1, i, 0, 0);
  pdb.present = 1;
  // Called after the atoms are added, so the PDB records are sized by natommax as it then stands.
  ASSERT_EQ(nalpdbat(bc.natommax), 1);
  const struct {
    const char* res;
    int kind;
  } atoms[4] = {{"ALA", 1}, {"HOH", 2}, {"SO4", 2}, {"HOH", 1}};
  // The atoms differ in residue and kind separately. The last one is named HOH but has kind 1,
  // which shows that the name alone doesn't hide an atom.
  for (int i = 0; i < 4; ++i) {
    std::memcpy(pdbat[i].resname, atoms[i].res, 3);
    pdbat[i].kind = atoms[i].kind;
  }
  atomin();
  ASSERT_EQ(bc.ngnatom, 4);
  const struct {
    int hide;
    bool hidden[4];
  } cases[] = {{0, {false, false, false, false}}, {1, {false, true, true, false}}, {2, {false, true, false, false}}};
  // Hide 0 hides nothing, 1 hides the atoms of kind 2, and 2 hides only those of kind 2 whose
  // residue is HOH. So SO4 disappears under 1 but stays under 2.
  for (const auto& c : cases)
    for (int g = 0; g < 4; ++g) {
      pdb.hide = c.hide;
      EXPECT_EQ(nonplottingatom(g), c.hidden[g]) << c.hide << " " << g;
    }
  pdb.present = 0;
}

// ---- the scratch records

class ScratchRecords : public Transform {
 protected:
  // Input atoms that are their own generated atoms, with labels, colours and PDB data.
  void atoms(int n) {
    calctest::inputasgenerated();
    pdb.present = 1;
    // The x values have seven decimals, so writing six rounds them, and the smallest z values
    // vanish in the rounding. That makes the loss in the file visible to the tests.
    for (int i = 0; i < n; ++i) calctest::addatom("C", 6, 0.1234567 * i, -2.5 + i, 1e-7 * i, 0.7);
    ASSERT_EQ(nalpdbat(bc.natommax), 1);
    ASSERT_EQ(nalelip(bc.natommax), 1);
    bc.hastfac = 1;
    for (int i = 0; i < n; ++i) {
      // Each atom gets its own first eigenvalue, 0.1 for the first and 0.2 for atom index 1000, so
      // a record read back into the wrong place can be recognised.
      elip[i].eigen[0] = 0.1 + i * 1e-4;
      elip[i].eigen[1] = 0.2;
      elip[i].eigen[2] = 0.3;
      // Indices 3, 7 and 11 are the diagonal of the 3 x 3 matrix stored behind the three
      // eigenvalues, which makes it the identity.
      for (int k = 0; k < 3; ++k) elip[i].eigen[3 + 4 * k] = 1;
      elip[i].tftype = 8;
    }
    atomin();
    ASSERT_EQ(bc.ngnatom, n);
    rdiag(bc.ortrot);  // the axes are Cartesian already
  }
  // Writes every atom, reads the records back into fresh arrays; false when either failed.
  bool roundtrip(int thermal) {
    ScratchFile file;
    if (!file.open()) return false;
    // The same thermal flag must go to scratchlayout and to wrtdat, since the reader takes the
    // records apart by this layout.
    const ScratchLayout layout = scratchlayout(thermal);
    // Passed to wrtdat by reference and then to readscratch as the number of records to read.
    int count = 0;
    for (int i = 0; i < bc.natom; ++i)
      if (!wrtdat(i, i, file.fp(), thermal, count)) return false;
    if (!file.rewind()) return false;
    written.clear();
    // The text is copied for tests that look at the file itself. The loop variable is an int so
    // that EOF stays distinct from a character, and the second rewind clears the end-of-file state
    // and goes back to the start for readscratch.
    std::rewind(file.fp());
    for (int c; (c = std::fgetc(file.fp())) != EOF;) written += static_cast<char>(c);
    std::rewind(file.fp());
    // The copies must be made now, because nalinat below replaces the array they come from.
    saved.assign(inat, inat + bc.natom);
    savedpdb.assign(pdbat, pdbat + bc.natom);
    if (!nalinat(count + 10) || !nalelip(count + 10)) return false;
    return readscratch(file.fp(), count, layout);
  }
  std::string written;
  std::vector<_inat> saved;
  std::vector<_pdbat> savedpdb;
};

TEST_F(ScratchRecords, LabelsColoursAndPdbCodesComeBack) {
  atoms(6);
  const struct {
    const char* label;
    const char* word;
    const char* back;
  } labels[] = {
      {"", "******", ""}, {"C 1", "C_1", "C_1"}, {"******", "******", ""}, {"Fe12345", "Fe12345", "Fe12345"},
      {"O", "O", "O"},    {"N\t2", "N_2", "N_2"},
  };
  // Records are split at blanks, so a label must be one word. A blank or tab becomes an
  // underscore, and an empty label becomes six asterisks, which read back as empty. A label that
  // really is six asterisks therefore comes back empty too.
  for (int i = 0; i < 6; ++i) {
    // The label still holds the C from atoms(). Clearing it first supplies the closing NUL, which
    // the memcpy below doesn't copy.
    std::memset(inat[i].label, 0, sizeof inat[i].label);
    std::memcpy(inat[i].label, labels[i].label, std::strlen(labels[i].label));
  }
  inat[0].rimcol = 255;
  inat[0].fillcol = 0xFFFFFF;
  std::memcpy(pdbat[0].resname, "HOH", 4);
  pdbat[0].chain = ' ';
  pdbat[0].altloc = '\0';
  pdbat[0].icode = 'B';
  pdbat[0].serial = 4711;
  pdbat[0].resseq = 101;
  pdbat[0].kind = 2;
  ASSERT_TRUE(roundtrip(1));
  // Colours are written as eight hexadecimal digits, so 255 becomes 000000FF.
  EXPECT_NE(written.find(" 000000FF 00FFFFFF"), std::string::npos);
  // After the serial come character codes in decimal: 72 79 72 is HOH and 66 is the B of icode.
  // Blank and NUL are both written as 64, so chain and altloc look alike in the file and altloc
  // can't return as NUL.
  EXPECT_NE(written.find("4711 72 79 72 64 66 64\n"), std::string::npos) << written;
  for (int i = 0; i < 6; ++i) {
    // The newline before the word and the blank after it make sure that the label is the whole
    // first word of a line, not part of another field.
    EXPECT_NE(written.find(std::string("\n") + labels[i].word + " "), std::string::npos) << i;
    EXPECT_EQ(labelof(inat[i]), labels[i].back) << i;
  }
  EXPECT_EQ(inat[0].rimcol, 255u);
  EXPECT_EQ(inat[0].fillcol, 0xFFFFFFu);
  EXPECT_STREQ(pdbat[0].resname, "HOH");
  EXPECT_EQ(pdbat[0].chain, ' ');
  EXPECT_EQ(pdbat[0].altloc, ' ') << "a NUL comes back as a blank";
  EXPECT_EQ(pdbat[0].icode, 'B');
  EXPECT_EQ(pdbat[0].serial, 4711);
  EXPECT_EQ(pdbat[0].resseq, 101);
  EXPECT_EQ(pdbat[0].kind, 2);
  // Coordinates, line width and radius to six decimals.
  for (int i = 0; i < 6; ++i) {
    char six[32];
    // Formatting and reading back the saved value gives the exact number the file can hold, so z
    // can be compared with EXPECT_EQ. For x, half a unit of the sixth decimal, 5e-7, is allowed
    // instead.
    std::snprintf(six, sizeof six, "%f", saved[i].xyz[2]);
    EXPECT_NEAR(inat[i].xyz[0], saved[i].xyz[0], 5e-7);
    EXPECT_EQ(inat[i].xyz[2], std::strtod(six, nullptr));
    EXPECT_EQ(inat[i].radius, 0.7);
    EXPECT_EQ(inat[i].type, 6);
  }
  pdb.present = 0;
}

TEST_F(ScratchRecords, EveryAtomKeepsItsEllipsoid) {
  atoms(1005);
  ASSERT_TRUE(roundtrip(1));
  // The two ends and the atoms on either side of the thousandth, where record numbers gain a
  // digit.
  for (int i : {0, 998, 999, 1000, 1004}) {
    EXPECT_NEAR(elip[i].eigen[0], 0.1 + i * 1e-4, 1e-6) << i;
    EXPECT_EQ(elip[i].eigen[3], 1.0) << i;
    EXPECT_EQ(elip[i].eigen[7], 1.0) << i;
    EXPECT_EQ(elip[i].tftype, 8) << i;
    // elip was allocated anew before reading, so axmax has to be set on the way back. It is the
    // largest eigenvalue: for the last atom the three are 0.2004, 0.2 and 0.3.
    EXPECT_NEAR(elip[i].axmax, 0.3, 1e-9) << i;
  }
  pdb.present = 0;
}

TEST_F(ScratchRecords, AFailedWriteOrReadIsReported) {
  atoms(3);
  // The second of three records fails, so one is already written. The later read failure hits the
  // third, when two are already in the arrays.
  failscratch(ScratchFault::write, 2);
  EXPECT_FALSE(roundtrip(0));
  failscratch(ScratchFault::read, 3);
  EXPECT_FALSE(roundtrip(0));
  failscratch(ScratchFault::open);
  ScratchFile file;
  EXPECT_FALSE(file.open());
  // The armed failure is used up by the call that meets it. The loops over failing cases elsewhere
  // depend on this.
  EXPECT_TRUE(file.open()) << "a fault happens once";
  pdb.present = 0;
}

// ---- fragment list operations

class Fragments : public Transform {
 protected:
  // Three fragments of 2, 3 and 2 atoms with thermal, vector and PDB records, and a
  // connectivity table.
  void SetUp() override {
    // The base class has to run first: it resets the structure, which would wipe what is built
    // below.
    Transform::SetUp();
    calctest::inputasgenerated();
    pdb.present = 1;
    for (int i = 0; i < 7; ++i) calctest::addatom(("A" + std::to_string(i + 1)).c_str(), 1, i + 1.0, 2.0 * i, -1.0);
    ASSERT_EQ(nalpdbat(bc.natommax), 1);
    ASSERT_EQ(nalelip(bc.natommax), 1);
    ASSERT_EQ(nalatvec(bc.natommax), 1);
    bc.hastfac = 1;
    for (int i = 0; i < 7; ++i) {
      // The values carry the atom's index, so each parallel array can be checked for having moved
      // along with its atom. A6, at index 5, has 5.5, 15 and 105.
      elip[i].coef[0] = i + 0.5;
      for (int k = 0; k < 3; ++k) elip[i].eigen[k] = 0.1;
      atvec[i].comp[0] = 10.0 + i;
      atvec[i].length = 1;
      pdbat[i].serial = 100 + i;
    }
    // malgen reports the capacity it allocated through cap, and bc.fragcap has to hold that figure
    // for the new frag block.
    int cap = 0;
    frag = static_cast<_frag*>(malgen(nullptr, sizeof(_frag), cap, 3));
    ASSERT_NE(frag, nullptr);
    bc.fragcap = cap;
    bc.nfrag = 3;
    // First and last are input atom numbers counted from 1, both inclusive, and the ranges follow
    // each other without gaps.
    const int ranges[3][2] = {{1, 2}, {3, 5}, {6, 7}};
    for (int k = 0; k < 3; ++k) {
      frag[k].first = ranges[k][0];
      frag[k].last = ranges[k][1];
      std::snprintf(frag[k].title, sizeof frag[k].title, "part %d", k + 1);
      frag[k].rotcen[0] = k;
    }
    ASSERT_EQ(nalibc(3), 1);
    // Each bond lies within a single fragment, so deleting one fragment takes exactly one entry
    // with it.
    bc.ibctab[0] = {1, 2, 1};
    bc.ibctab[1] = {3, 4, 1};
    bc.ibctab[2] = {6, 7, 1};
    bc.conntab = 3;
  }
  void TearDown() override {
    pdb.present = 0;
    Transform::TearDown();
  }
};

TEST_F(Fragments, DeletingTheMiddleRenumbersTheThird) {
  ui.answers.push_back(MB_OK);
  ASSERT_EQ(delstr(2), 1);
  EXPECT_EQ(ui.shown[0].text, "Delete fragment number 2 ?");
  ASSERT_EQ(bc.nfrag, 2);
  // Atoms 3 to 5 go, which leaves 7 - 3 = 4. The third fragment moves down by three, from 6-7 to
  // 3-4.
  EXPECT_EQ(bc.natom, 4);
  EXPECT_EQ(bc.ngnatom, 4);
  EXPECT_EQ(bc.curfrag, 1);
  EXPECT_EQ(frag[1].first, 3);
  EXPECT_EQ(frag[1].last, 4);
  EXPECT_STREQ(frag[1].title, "part 3");
  EXPECT_EQ(frag[1].rotcen[0], 2);
  // Index 2 now holds what was at index 5: label A6, coefficient 5.5, vector 15 and serial 105.
  // All four arrays must shift by the same three places.
  for (int i = 2; i < 4; ++i) {
    EXPECT_EQ(labelof(inat[i]), "A" + std::to_string(i + 4));
    EXPECT_EQ(elip[i].coef[0], i + 3.5);
    EXPECT_EQ(atvec[i].comp[0], 13.0 + i);
    EXPECT_EQ(pdbat[i].serial, 103 + i);
  }
  // The table loses the bond inside the deleted fragment; the last one follows its atoms.
  ASSERT_EQ(bc.conntab, 2);
  EXPECT_EQ(bc.ibctab[0].at1, 1);
  EXPECT_EQ(bc.ibctab[1].at1, 3);
  EXPECT_EQ(bc.ibctab[1].at2, 4);
  EXPECT_EQ(GenInputDialog::barcalls, 1);
}

TEST_F(Fragments, EachCommandTellsItsPictureAndARefusalNothing) {
  ChangeRecorder told;
  EXPECT_EQ(delstr(0), 0);
  EXPECT_TRUE(told.changes().empty());
  // Assigning replaces the whole queue, so no unused answer is carried into the next command. The
  // fragment count goes from 3 to 2, back to 3 and then to 1.
  ui.answers = {MB_OK};
  ASSERT_EQ(delstr(3), 1);
  // The first answer confirms the duplication and the second declines the inversion.
  ui.answers = {MB_OK, MB_NO};
  ASSERT_EQ(dupstr(1), 1);
  ui.answers = {MB_OK};
  ASSERT_EQ(consolidatefragments(), 1);
  EXPECT_TRUE(told.are({Told::fragmentdeleted, Told::fragmentduplicated, Told::fragmentsconsolidated}));
}

TEST_F(Fragments, DeletingTheLastMovesNothing) {
  // No answer is queued here, and the deletion is still expected to go through. Atoms 6 and 7 end
  // the list, so the five before them keep their places.
  ASSERT_EQ(delstr(3), 1);
  EXPECT_EQ(bc.nfrag, 2);
  EXPECT_EQ(bc.natom, 5);
  EXPECT_EQ(labelof(inat[4]), "A5");
}

TEST_F(Fragments, NumbersThatAreNoFragmentAndTheOnlyOneAreRefused) {
  const int curfrag = bc.curfrag;
  const std::vector<unsigned char> before = structurebytes();
  // 0 and -1 lie below the valid range and 4 is one past the three fragments.
  for (int n : {0, 4, -1}) {
    ui.clear();
    EXPECT_EQ(delstr(n), 0);
    EXPECT_EQ(lastmessage(), "Fragment number " + std::to_string(n) + " does not exist");
    EXPECT_EQ(dupstr(n), 0);
    EXPECT_EQ(lastmessage(), "Fragment number " + std::to_string(n) + " does not exist");
  }
  ui.clear();
  ui.answers.push_back(MB_CANCEL);
  EXPECT_EQ(delstr(2), 0);
  EXPECT_EQ(bc.curfrag, 2) << "the question leaves the fragment chosen";
  // The cancelled question has set curfrag to 2. It is part of the compared bytes, so the old
  // value goes back before the snapshots are compared.
  bc.curfrag = curfrag;
  EXPECT_TRUE(structurebytes() == before);
  bc.nfrag = 1;
  ui.clear();
  EXPECT_EQ(delstr(1), 0);
  EXPECT_EQ(lastmessage(), "The only fragment cannot be deleted");
  // With one fragment left this message comes even for a number that doesn't exist, so the test
  // for the only fragment precedes the range check.
  EXPECT_EQ(delstr(0), 0);
  EXPECT_EQ(lastmessage(), "The only fragment cannot be deleted");
}

TEST_F(Fragments, DuplicatingTheFirstWithInversion) {
  ui.answers = {MB_OK, MB_YES};
  ASSERT_EQ(dupstr(1), 1);
  EXPECT_EQ(ui.shown[0].text, "Duplicate fragment number 1 ?");
  EXPECT_EQ(ui.shown[1].text, "Invert the structure ?");
  EXPECT_EQ(ui.shown[2].text, "Connectivity table for the fragment has been deleted");
  EXPECT_EQ(ui.shown[3].text, "Fragment duplicated - must recalculate to show new atoms");
  ASSERT_EQ(bc.nfrag, 4);
  EXPECT_EQ(bc.curfrag, 4);
  EXPECT_EQ(bc.natom, 9);
  // The table is dropped as a whole, not extended: its three bonds are gone, although the original
  // atoms haven't moved.
  EXPECT_EQ(bc.conntab, 0);
  EXPECT_EQ(frag[3].first, 8);
  EXPECT_EQ(frag[3].last, 9);
  EXPECT_STREQ(frag[3].title, "part 1");
  for (int i = 0; i < 2; ++i) {
    for (int k = 0; k < 3; ++k) {
      // The copies start at index 7, directly behind the seven existing atoms. For the first atom
      // y is 0 and its inverse is -0.0, which compares equal.
      EXPECT_EQ(inat[7 + i].xyz[k], -inat[i].xyz[k]);
      EXPECT_EQ(inat[i].xyz[k], (k == 0 ? i + 1.0 : k == 1 ? 2.0 * i : -1.0)) << "the source is not inverted";
    }
    // Only the positions are inverted; thermal, vector and PDB values are copied as they are.
    EXPECT_EQ(elip[7 + i].coef[0], elip[i].coef[0]);
    EXPECT_EQ(atvec[7 + i].comp[0], atvec[i].comp[0]);
    EXPECT_EQ(pdbat[7 + i].serial, pdbat[i].serial);
  }
  for (int k = 1; k < 3; ++k) EXPECT_STREQ(frag[k].title, ("part " + std::to_string(k + 1)).c_str());
}

TEST_F(Fragments, DuplicatingWithoutMemoryChangesNothing) {
  const int curfrag = bc.curfrag;
  const std::vector<unsigned char> before = structurebytes();
  for (int nth = 1; nth < 100; ++nth) {
    ui.clear();
    ui.answers = {MB_OK, MB_NO};
    failallocation(nth);
    const int made = dupstr(2);
    failallocation(0);
    if (made) break;
    // Only the first question was asked, so the memory is obtained before the inversion question,
    // and the second answer stays unused. ui.clear and the new queue start each round afresh.
    EXPECT_EQ(ui.shown.size(), 2u) << nth;  // the question and the allocation's message
    EXPECT_EQ(bc.curfrag, 2);
    bc.curfrag = curfrag;
    EXPECT_TRUE(structurebytes() == before) << nth;
  }
  // The loop ended because a duplication went through, not because the tries ran out.
  EXPECT_EQ(bc.nfrag, 4);
}

TEST_F(Fragments, TemperatureFactorsGoBeforeASecondFragment) {
  // With several fragments zerotf returns 1 and keeps the factors, as the 3.5 checked further down
  // shows. Only a single fragment leads to the question.
  EXPECT_EQ(zerotf(), 1) << "several fragments already: no question";
  EXPECT_TRUE(ui.shown.empty());
  bc.nfrag = 1;
  ui.answers.push_back(MB_CANCEL);
  EXPECT_EQ(zerotf(), 0);
  // Index 3 was given 3 + 0.5 in SetUp, so Cancel has changed nothing.
  EXPECT_EQ(elip[3].coef[0], 3.5);
  ui.answers.push_back(MB_OK);
  EXPECT_EQ(zerotf(), 1);
  EXPECT_EQ(elip[3].coef[0], 0.0);
  EXPECT_EQ(elip[3].eigen[0], 0.0);
  EXPECT_EQ(bc.tfacton, 0);
  // After OK the values are zero and the display is off, but hastfac stays set: the records still
  // exist.
  EXPECT_EQ(bc.hastfac, 1u);
}

TEST_F(Fragments, ConsolidatingKeepsTheFirstFragmentsTitle) {
  ASSERT_EQ(consolidatefragments(), 1);
  EXPECT_EQ(bc.nfrag, 1);
  EXPECT_EQ(frag[0].first, 1);
  EXPECT_EQ(frag[0].last, 7);
  EXPECT_STREQ(frag[0].title, "part 1");
}

// ---- Remove Crystal Symmetry

class RemoveSymmetry : public imptest::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    std::ifstream in(ORVEX_TESTDATA_DIR "/view/transforms_oracle.txt");
    // Each line starts with a key that says how to read the rest, and a line with an unknown key
    // is skipped. These are the reference values the tests compare with.
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string key;
      words >> key;
      if (key == "quartzsite") {
        Site s;
        words >> s.label >> s.x[0] >> s.x[1] >> s.x[2];
        quartz.push_back(s);
      } else if (key == "quartzsg") {
        words >> quartzgroup;
      } else if (key == "azacell") {
        for (double& v : azacell) words >> v;
      } else if (key == "azaucif") {
        for (double& v : azaucif) words >> v;
      } else if (key == "azab") {
        words >> azab;
      } else if (key == "pdbimage") {
        Image m;
        words >> m.serial >> m.residue >> m.resseq >> m.x[0] >> m.x[1] >> m.x[2];
        peptide.push_back(m);
      }
    }
    // A file that can't be opened gives no error, just no lines. This assertion catches it, and
    // being fatal in SetUp it keeps the test body from running.
    ASSERT_EQ(quartz.size(), 9u);
  }
  struct Site {
    std::string label;
    double x[3];
  };
  struct Image {
    int serial;
    std::string residue;
    int resseq;
    double x[3];
  };
  std::vector<Site> quartz;
  std::vector<Image> peptide;
  int quartzgroup = 0;
  double azacell[6] = {}, azaucif[6] = {}, azab = 0;
};

// Distance of two fractional positions across the cell faces.
double periodic(const double a[3], const double b[3]) {
  double d = 0;
  for (int k = 0; k < 3; ++k) {
    double t = a[k] - b[k];
    // Subtracting the nearest whole number removes cell translations. For 0.99 and 0.01 the
    // difference 0.98 becomes -0.02, so the two are 0.02 apart. The result is the largest of the
    // three components in fractions of the cell, not a length.
    t -= std::round(t);
    d = std::max(d, std::fabs(t));
  }
  return d;
}

TEST_F(RemoveSymmetry, QuartzBecomesNineP1AtomsAtGemmisSites) {
  ASSERT_TRUE(readfile(readcif, ORVEX_TESTDATA_DIR "/cif/cod_1526860_alpha_quartz_P3121.cif"));
  ASSERT_EQ(bc.natom, 2);
  // Copied before nosym runs, because the cell must come out of the conversion unchanged.
  const double cell[6] = {bc.cellabc[0], bc.cellabc[1], bc.cellabc[2], bc.cellang[0], bc.cellang[1], bc.cellang[2]};
  EXPECT_EQ(quartzgroup, 152) << "spglib finds P3121 in the P1 list";
  ui.answers.push_back(MB_OK);
  nosym();
  EXPECT_EQ(ui.shown[0].text.rfind("Do you want to convert to a crystal with NO SYMMETRY?", 0), 0u);
  ASSERT_EQ(bc.natom, 9);
  // Each reference site can be used once. Nine atoms that each find a free one of nine sites make
  // the two lists equal whatever their order.
  std::vector<bool> matched(9, false);
  for (int i = 0; i < 9; ++i) {
    int found = -1;
    for (int s = 0; s < 9; ++s)
      if (!matched[s] && periodic(inat[i].xyz, quartz[s].x) < 1e-5 && quartz[s].label == labelof(inat[i])) found = s;
    ASSERT_GE(found, 0) << labelof(inat[i]) << " " << inat[i].xyz[0] << " " << inat[i].xyz[1] << " " << inat[i].xyz[2];
    matched[found] = true;
  }
  EXPECT_STREQ(bc.sghm, "P1");
  EXPECT_STREQ(bc.sghall, "P 1");
  EXPECT_STREQ(bc.sgnumber, "1");
  EXPECT_STREQ(bc.symop[0], "X,Y,Z;");
  EXPECT_EQ(bc.nsymop, 1);
  EXPECT_EQ(bc.symopt, SymOption::spacegroup);
  EXPECT_EQ(bc.axtype, AxesType::triclinic);
  EXPECT_EQ(bc.latletter, 'P');
  EXPECT_EQ(uc, nullptr);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(bc.cellabc[k], cell[k]);
    EXPECT_EQ(bc.cellang[k], cell[k + 3]);
  }
  // Calculated again in P1, the cell holds the same nine atoms.
  bc.calcout = 0;
  // Recalculating checks the converted data as input: if the P1 operator didn't fit the nine
  // atoms, the count in the cell would no longer be nine.
  bc.recalc = 1;
  ui.clear();
  atomin();
  EXPECT_EQ(bc.nucellat, 9);
}

TEST_F(RemoveSymmetry, PeptideAtomsKeepTheirResiduesAndSerials) {
  ui.answers.push_back(MB_YES);  // back to crystal coordinates
  ASSERT_TRUE(readfile(qpdb, ORVEX_TESTDATA_DIR "/pdb/5e5z_peptide.pdb"));
  ASSERT_EQ(bc.natom, 47);
  ASSERT_EQ(peptide.size(), 94u);
  ui.clear();
  ui.answers.push_back(MB_OK);
  nosym();
  // Two images for each of the 47 input atoms make 94.
  ASSERT_EQ(bc.natom, 94);
  std::vector<bool> matched(peptide.size(), false);
  for (int i = 0; i < bc.natom; ++i) {
    int found = -1;
    // The search stops at the first free image within 1e-4. Once the position has picked the
    // partner, serial, residue and number must agree with it, so each image must carry the PDB
    // data of its source atom.
    for (std::size_t m = 0; m < peptide.size() && found < 0; ++m)
      if (!matched[m] && periodic(inat[i].xyz, peptide[m].x) < 1e-4) found = static_cast<int>(m);
    ASSERT_GE(found, 0) << i;
    matched[found] = true;
    EXPECT_EQ(pdbat[i].serial, peptide[found].serial) << i;
    EXPECT_EQ(std::string(pdbat[i].resname, 3), peptide[found].residue) << i;
    EXPECT_EQ(pdbat[i].resseq, peptide[found].resseq) << i;
  }
}

TEST_F(RemoveSymmetry, RefusedInInputGeneratedModeAndCancelChangesNothing) {
  ASSERT_TRUE(readfile(readcif, ORVEX_TESTDATA_DIR "/cif/cod_1526860_alpha_quartz_P3121.cif"));
  // In this mode nosym must refuse before asking anything, hence the single message.
  bc.bndoption = Boundary::inputatoms;
  ui.clear();
  nosym();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Already in Input=Generated mode - cannot transform");
  EXPECT_EQ(bc.natom, 2);
  bc.bndoption = Boundary::unitcell;
  // Taken after the boundary is set back, so that this change isn't mistaken for one made by
  // nosym.
  const std::vector<unsigned char> before = structurebytes();
  ui.answers.push_back(MB_CANCEL);
  nosym();
  EXPECT_TRUE(structurebytes() == before);
  for (int nth = 1; nth < 50; ++nth) {
    ui.clear();
    failallocation(nth);
    nosym();
    failallocation(0);
    // The atom count tells whether nosym succeeded: 2 while it fails, 9 once no allocation fails.
    if (bc.natom == 9) break;
    EXPECT_EQ(ui.shown.size(), 2u) << nth;  // the question and the failure
    EXPECT_TRUE(structurebytes() == before) << nth;
  }
  EXPECT_EQ(bc.natom, 9);
}

TEST_F(RemoveSymmetry, EquivalentIsotropicB) {
  calctest::setcell(azacell[0], azacell[1], azacell[2], azacell[3], azacell[4], azacell[5]);
  ASSERT_EQ(nalelip(4), 1);
  bc.natommax = 4;
  // The reciprocal cell is calculated before fillb2u, and both are repeated after the next
  // setcell, since they hold values of the current cell.
  recip();
  fillb2u();
  // cctbx's U_cif of U_iso 0.02 in the monoclinic cell: beta* off 90 degrees, divisor 4.
  ASSERT_GT(std::fabs(dffrct.recipcos[1]), 0.01);
  // With 8 pi^2 = 78.956835, type 10 multiplies U: 0.01 gives 0.78957. Type 7 squares its value
  // first: 0.2 x 0.2 = 0.04 gives 3.15827. Type 6 is already B, and type 8 uses all six terms in
  // the oblique cell. Types 11 and -1 give 0.
  const struct {
    int type;
    double c[6];
    double b;
  } cases[] = {
      {6, {1.25}, 1.25},
      {10, {0.01}, 0.78956835},
      {7, {0.2}, 3.1582734},
      {8, {azaucif[0], azaucif[1], azaucif[2], azaucif[3], azaucif[4], azaucif[5]}, 1.5791367},
      {11, {1, 1, 1}, 0.0},
      {-1, {1, 1, 1}, 0.0},
  };
  for (const auto& c : cases) {
    // Clears what the previous row left, so only this row's coefficients count.
    elip[0] = _elip{};
    elip[0].tftype = c.type;
    std::memcpy(elip[0].coef, c.c, sizeof c.c);
    EXPECT_NEAR(beq(0), c.b, 1e-7) << c.type;
  }
  EXPECT_NEAR(azab, 1.5791367, 1e-7) << "cctbx's 8 pi^2 U";
  // In an orthogonal cell only the diagonal terms are averaged.
  calctest::setcell(4, 5, 6);
  recip();
  fillb2u();
  elip[0] = _elip{};
  elip[0].tftype = 0;  // beta: each diagonal term 4 beta / a*^2
  // The scaled coefficients contribute 4 x 0.01, 4 x 0.02 and 4 x 0.03, whose mean is 4 x 0.02 =
  // 0.08. The large off-diagonal value must have no effect, because its axes are at right angles.
  elip[0].coef[0] = 0.01 * b2u[0];
  elip[0].coef[1] = 0.02 * b2u[1];
  elip[0].coef[2] = 0.03 * b2u[2];
  elip[0].coef[3] = 5;
  EXPECT_NEAR(beq(0), 4 * 0.02, 1e-12);
}

// ---- Locate Groups

class Groups : public Transform {
 protected:
  void SetUp() override {
    Transform::SetUp();
    calctest::inputasgenerated();
  }
  // Seeds by generated atom number for kind 2 and by input atom number otherwise, filling only the
  // field that belongs to the kind. Returns the error from fndmol, 0 on success.
  int grow(int kind, int number) {
    bc.fndseedkind = kind;
    (kind == 2 ? bc.fndseedgen : bc.fndseedinp) = number;
    int error = -1;
    fndmol(error);
    return error;
  }
};

TEST_F(Groups, AnIntermolecularBondSeparatesTwoMolecules) {
  // Two pairs joined by a bond of the inter-molecule specification.
  calctest::addatom("A", 1, 0, 0, 0);
  calctest::addatom("B", 2, 1, 0, 0);
  calctest::addatom("C", 1, 3, 0, 0);
  calctest::addatom("D", 2, 4, 0, 0);
  // A-B and C-D are 1 apart and fall under this range. B-C is 2 apart and falls under the next
  // one, whose last argument marks the bond as intermolecular.
  calctest::addbondspec(1, 2, 0.5, 1.5);
  calctest::addbondspec(2, 1, 1.6, 2.5, 0.0, 1);
  atomin();
  ASSERT_EQ(bc.ngnbond, 3);
  ASSERT_EQ(grow(2, 1), 0);
  // If the first search had crossed the B-C bond, atom 3 would already belong to a molecule and
  // this seed would be refused.
  ASSERT_EQ(grow(2, 3), 0);
  EXPECT_EQ(bc.nmolec, 2);
  EXPECT_EQ(bc.nmolfound, 2);
  const int want[4] = {1, 1, 2, 2};
  for (int g = 0; g < 4; ++g) EXPECT_EQ(gnatom[g].molec, want[g]) << g;
  EXPECT_EQ(atomsoutsidegroups(), 0);
  EXPECT_EQ(groupcounts(), "2 molecules, 0 atoms not in molecules");
  // The hiding choices: outside the last group, outside every group.
  setdelflags(0);
  // Choice 0 keeps only the group found last, so A in group 1 is hidden while C in group 2 stays
  // visible.
  EXPECT_LT(gnatom[0].plotcode, 0);
  EXPECT_GT(gnatom[2].plotcode, 0);
  EXPECT_EQ(bc.molatoms, nullptr);
}

TEST_F(Groups, APolyhedronsCentreAndCornersAreOneGroup) {
  // An octahedron without bonds, and an atom far away.
  calctest::addatom("Ti", 1, 0, 0, 0);
  // Each corner is 2 from the centre, within the limit of 2.5. No bond is specified, so the
  // polyhedron is the only link between these atoms.
  const double o[6][3] = {{2, 0, 0}, {-2, 0, 0}, {0, 2, 0}, {0, -2, 0}, {0, 0, 2}, {0, 0, -2}};
  for (const auto& p : o) calctest::addatom("O", 2, p[0], p[1], p[2]);
  calctest::addatom("Xe", 3, 9, 9, 9);
  calctest::addpolyspec(1, {2}, 2.5, 6);
  atomin();
  ASSERT_EQ(bc.ngnpoly, 1);
  ASSERT_EQ(grow(2, 3), 0) << "a corner as the seed";
  // Centre and six corners make 7, reached although the seed was a corner: the search goes from a
  // corner to the centre and on to the other corners.
  EXPECT_EQ(bc.nmolatoms, 7);
  for (int g = 0; g < 7; ++g) EXPECT_EQ(gnatom[g].molec, 1) << g;
  EXPECT_EQ(gnatom[7].molec, 0);
  EXPECT_EQ(groupcounts(), "1 molecules, 1 atoms not in molecules");
  setdelflags(1);
  // Choice 1 hides atoms outside every group, here just the distant atom at index 7.
  EXPECT_LT(gnatom[7].plotcode, 0);
  EXPECT_GT(gnatom[0].plotcode, 0);
}

TEST_F(Groups, ThirtyTwoCornersJoinTheirCentre) {
  // A centre with 32 ligands on a sphere: more distinct corners than the old work list held.
  calctest::addatom("M", 1, 0, 0, 0);
  // A barrel of four rings of eight: 32 corners, two octagons and 24 quadrilaterals.
  const double rings[4][2] = {{1.2, -1.4}, {1.9, -0.5}, {1.9, 0.5}, {1.2, 1.4}};
  // The outer rings lie about 1.84 and the inner ones about 1.96 from the centre, all within 2.5,
  // so 4 x 8 = 32 atoms qualify as corners.
  for (const auto& ring : rings)
    for (int i = 0; i < 8; ++i) {
      const double phi = 2 * M_PI * i / 8;
      calctest::addatom("L", 2, ring[0] * std::cos(phi), ring[0] * std::sin(phi), ring[1]);
    }
  calctest::addpolyspec(1, {2}, 2.5, 32);
  atomin();
  ASSERT_EQ(bc.ngnpoly, 1) << (ui.shown.empty() ? "" : ui.shown[0].text);
  ASSERT_EQ(grow(2, 1), 0);
  EXPECT_EQ(bc.nmolatoms, 33);
}

TEST_F(Groups, SeedsThatAreRefused) {
  calctest::addatom("A", 1, 0, 0, 0);
  calctest::addatom("B", 1, 5, 0, 0);
  atomin();
  bc.nmolec = 0;
  const struct {
    int kind, number;
    const char* message;
  } cases[] = {{2, 0, "Generated atom number out of range"},
               {2, 3, "Generated atom number out of range"},
               {1, 0, "Input atom number out of range"},
               {1, 3, "Input atom number out of range"}};
  // Both ends are tried for each kind: 0, and 3 with only two atoms present. A refused seed must
  // not raise the group count.
  for (const auto& c : cases) {
    ui.clear();
    EXPECT_EQ(grow(c.kind, c.number), 1);
    EXPECT_EQ(lastmessage(), c.message);
    EXPECT_EQ(bc.nmolec, 0);
  }
  ASSERT_EQ(grow(1, 2), 0);
  // The input atom seed has been turned into a generated atom number. In this mode each input atom
  // is its own generated atom, so both are 2, and choosing generated atom 2 next meets a molecule
  // that already has it.
  EXPECT_EQ(bc.fndseedgen, 2);
  ui.clear();
  EXPECT_EQ(grow(2, 2), 1);
  EXPECT_EQ(lastmessage(), "Chosen atom is already part of a molecule");
  EXPECT_EQ(bc.nmolec, 1);
}

TEST_F(Groups, AnInputAtomSeedsFromItsImageNearestTheOrigin) {
  calctest::freshstructure();
  calctest::setcell(4, 4, 4);
  calctest::setsymmetry(1, 1, {"x,y,z"});
  calctest::addatom("A", 1, 0.5, 0.5, 0.5);
  // B lies on the face y = 0, so the unit cell boundary also generates it on the opposite face.
  // That gives the search more than one image to choose from.
  calctest::addatom("B", 2, 0.5, 0.0, 0.5);
  calctest::unitcellboundary();
  bc.calcout = 0;
  atomin();
  ASSERT_GT(calctest::countinput(2), 1);
  ASSERT_EQ(grow(1, 2), 0);
  int nearest = 0;
  double best = 1e99;
  for (int g = 0; g < bc.ngnatom; ++g) {
    const double* p = bc.gnxyz[g];
    const double d = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
    // Squared distances are enough for comparing. The stored number counts from 1, like
    // fndseedgen.
    if (gnatom[g].inatno == 2 && d < best) best = d, nearest = g + 1;
  }
  EXPECT_EQ(bc.fndseedgen, nearest);
  // Locate Groups' OK takes the dialog's entries; the highlight follows the last group.
  locategroup(1, 1, 1);
  EXPECT_EQ(bc.fndseedkind, 2);
  showgroups(0);
  // Choice 0 highlights the group found last, and choice 2 sets -1, no highlight.
  EXPECT_EQ(bc.hlgroup, bc.nmolec);
  showgroups(2);
  EXPECT_EQ(bc.hlgroup, -1);
}

// ---- Expand Layers

TEST_F(Transform, ExpandLayers) {
  // Each atom moves towards the centre of its layer by the expansion factor, which keeps its real
  // distance from the centre in the longer cell. One plane at zero puts the centre at 0.5: 0.25
  // becomes 0.5 - 0.25 / 2 = 0.375. Otherwise the plane is at 0.5 and the centre at 0, so 0.25
  // becomes 0.125. Atoms within toler of a plane keep their place, and -0.2 is first wrapped to
  // 0.8, giving 0.65.
  const struct {
    double factor;
    int planes;
    bool zero;
    double z, want;
  } cases[] = {
      {2, 1, true, 0.25, 0.375},   {2, 1, true, 0.75, 0.625},   {2, 1, true, 0.0, 0.0},
      {2, 1, false, 0.25, 0.125},  {2, 1, false, 0.75, 0.875},  {2, 1, false, 0.5, 0.5},
      {2, 2, true, 0.5, 0.5},      {2, 2, true, 0.3, 0.275},    {2, 1, true, -0.2, 0.65},
      {2, 1, true, 1.3, 0.4},      {2, 1, true, 0.9999995, 0.9999995 - 1}, {2, 1, true, 0.00005, 0.00005},
      {2, 2, true, 0.49995, 0.49995}, {2, 0, true, 0.25, 0.25},  {2, 13, true, 0.02, 0.0292307699},
      {2, 13, false, 0.25, 0.25},  {2, 12, false, 0.25, 0.25},  {4, 1, true, 0.75, 0.5625},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.z) + " planes " + std::to_string(c.planes) + (c.zero ? " at zero" : ""));
    calctest::freshstructure();
    calctest::setcell(3, 4, 5);
    calctest::addatom("X", 1, 0.3, 0.4, c.z);
    bc.bndoption = Boundary::molecule;
    expfac = c.factor;
    // The index counts from 0, so 2 expands along c; only z and cellabc[2] may change.
    iexpand = 2;
    // The table includes counts without effect: 0 planes, and 13 planes away from zero, where the
    // maximum is 12. Twelve planes do apply, but 0.25 = 3/12 is itself a layer centre and stays.
    nxdiv = c.planes;
    atzero = c.zero;
    toler = 0.0001;
    layerexpand();
    EXPECT_NEAR(inat[0].xyz[2], c.want, 1e-9);
    EXPECT_EQ(inat[0].xyz[0], 0.3);
    EXPECT_EQ(inat[0].xyz[1], 0.4);
    EXPECT_EQ(bc.cellabc[2], 5 * c.factor);
    EXPECT_EQ(bc.cellabc[0], 3);
  }
  // The layer centre 1/6 in single precision.
  calctest::freshstructure();
  calctest::setcell(3, 4, 5);
  calctest::addatom("X", 1, 0.3, 0.4, 0.1);
  expfac = 2, nxdiv = 3, atzero = true, iexpand = 2;
  layerexpand();
  // In single precision 1/6 is 0.16666667163, and half the way from there to 0.1 is 0.13333333582.
  // In double precision it would be 0.13333333333, which this tolerance tells apart.
  EXPECT_NEAR(inat[0].xyz[2], 0.13333333582, 1e-11);
  EXPECT_EQ(maxplanes(true), 13);
  EXPECT_EQ(maxplanes(false), 12);
  // The expansion settings are globals, so they are put back by hand for tests that run later in
  // the same process.
  expfac = 2.0, iexpand = 2, nxdiv = 1, atzero = true, toler = 0.0001;
}

}  // namespace transforms
