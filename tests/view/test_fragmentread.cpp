// Reading structure files as further fragments: both layouts, the numbering of the merge, the
// records taken and passed over, the refusals that leave the structure as it was, counts the
// file declares and does not bear out, and memory that runs out on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "tests/calc/bondfixture.h"
#include "tests/support/bcguard.h"
#include "tests/support/tempdir.h"
#include "tests/view/fragmentfixture.h"
#include "view/fragmentread.h"

namespace fragmentread {

using fragfix::editrecords;
using fragfix::linesof;
using fragfix::makefragments;
using fragfix::writelines;

const std::string strdata = std::string(ORVEX_TESTDATA_DIR) + "/strfile/";

// A label may fill its array to the last character with no terminating zero, so the length is
// bounded by the array size rather than found by a plain string conversion.
std::string labelof(const _inat& a) { return std::string(a.label, strnlen(a.label, sizeof a.label)); }

// Appends the raw bytes of any record. The comparisons built on it are therefore bytewise: a
// change in any member shows, including ones no test names.
void addbytes(std::vector<unsigned char>& out, const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  out.insert(out.end(), b, b + n);
}

// The records in use of the lists a reading appends to, with their counts.
std::vector<unsigned char> usedrecords() {
  // The counts go in ahead of the records, and capacities such as bc.natommax stay out. A list
  // that was merely moved or given more room thus compares equal as long as its used part is the
  // same; a list that is null adds nothing.
  std::vector<unsigned char> out;
  for (int n : {bc.natom, bc.nbond, bc.npoly, bc.conntab, bc.nxad, bc.nxld, bc.nfrag, bc.curfrag, bc.readind[0],
                bc.readind[1], bc.readind[2]})
    addbytes(out, &n, sizeof n);
  addbytes(out, inat, sizeof(_inat) * static_cast<std::size_t>(bc.natom));
  if (elip) addbytes(out, elip, sizeof(_elip) * static_cast<std::size_t>(bc.natom));
  if (atvec) addbytes(out, atvec, sizeof(_atvec) * static_cast<std::size_t>(bc.natom));
  if (pdbat) addbytes(out, pdbat, sizeof(_pdbat) * static_cast<std::size_t>(bc.natom));
  if (inbo) addbytes(out, inbo, sizeof(_inbo) * static_cast<std::size_t>(bc.nbond));
  if (inpo) addbytes(out, inpo, sizeof(_inpo) * static_cast<std::size_t>(bc.npoly));
  // The table length can be negative (one case below sets -1), and converted to size_t that would
  // become a huge byte count, hence the test for more than zero before the multiplication.
  if (bc.ibctab && bc.conntab > 0) addbytes(out, bc.ibctab, sizeof(_ibc) * static_cast<std::size_t>(bc.conntab));
  if (bc.xad) addbytes(out, bc.xad, sizeof(double) * static_cast<std::size_t>(bc.nxad));
  if (bc.xld) addbytes(out, bc.xld, sizeof(double) * static_cast<std::size_t>(bc.nxld));
  if (frag) addbytes(out, frag, sizeof(_frag) * static_cast<std::size_t>(bc.nfrag));
  return out;
}

// The whole structure record and the records in use: what a refused file must not change.
std::vector<unsigned char> keptbytes() {
  std::vector<unsigned char> out = usedrecords();
  // Copying the record itself brings in its pointers and capacities too. This is stricter than
  // usedrecords(): even a list reallocated with the same contents counts as a change.
  addbytes(out, &bc, sizeof bc);
  return out;
}

// Common ground of the tests: each starts from a fresh structure, messages go to a scripted
// interface that records them in `ui.shown`, and calls of the fragments bar hook are counted. The
// usual course is to write a file, build the structure in memory, call mulread() and look at the
// merged lists.
class FragmentRead : public ::testing::Test {
 protected:
  // The hooks in force are copied and just one is replaced, so the others keep working. The
  // counter is static so that the lambda can reach it without a capture; being static it outlives
  // a test, and so it has to be set to zero here.
  void SetUp() override {
    calctest::freshstructure();
    UiHooks hooks = uihooks();
    hooks.fragmentsbar = [] { ++barcalls; };
    scoped = std::make_unique<ScopedUiHooks>(hooks);
    barcalls = 0;
  }
  // The allocation failure is disarmed first: a test that stops at a failed assertion may leave
  // one pending, and it would otherwise strike in the cleanup that follows.
  void TearDown() override {
    failallocation(0);
    scoped.reset();
    calctest::freshstructure();
  }

  // Two fragments of 20 atoms ("F" labels, twice the places of the structure's), two bond
  // specifications and a polyhedron; written into `path`.
  void writefile(const std::string& path) {
    // The file is made by building its contents as the current structure and saving that. What was
    // in memory is lost, so a test calls this before mainstructure(). The assertion at the end
    // leaves only this helper when it fails, not the test that called it.
    calctest::inputasgenerated();
    makefragments({20, 20}, "F", 2.0);
    calctest::addbondspec(1, 2, 0.5, 2.5, 0.1, 1);
    // Set in the file so that a test can show the flag is dropped when the specification is
    // copied.
    inbo[0].dashed = 1;
    calctest::addbondspec(2, 2, 0.0, 3.0);
    calctest::addpolyspec(1, {2}, 3.0, 4);
    ASSERT_EQ(nfinoutw(path.c_str()), 1);
  }
  // The structure in memory: three fragments of 10, 20 and 10 atoms and one bond.
  void mainstructure() {
    calctest::inputasgenerated();
    makefragments({10, 20, 10});
    // Types 1-1 up to 1.0 match neither specification of writefile(), so copying the file's bonds
    // into this structure raises no question about repeats.
    calctest::addbondspec(1, 1, 0.0, 1.0);
  }
  std::string lastmessage() const { return ui.shown.empty() ? "" : ui.shown.back().text; }

  BcGuard guard;
  ScopedScriptedUi ui;
  TempDir dir;
  std::unique_ptr<ScopedUiHooks> scoped;
  static inline int barcalls = 0;
};

// ---- the current layout

TEST_F(FragmentRead, TwoFragmentsFollowTheFortyAtoms) {
  const std::string file = dir.file("two.str");
  writefile(file);
  mainstructure();
  const std::vector<unsigned char> before = usedrecords();
  const std::vector<_inat> old(inat, inat + 40);
  std::vector<_frag> oldfrags(frag, frag + 3);
  // An arbitrary value that a successful reading must leave alone; mulread() sets the argument
  // only for some failures, as the table of refusals further down shows.
  int error = 7;
  mulread(file.c_str(), error);
  EXPECT_EQ(error, 7);
  ASSERT_EQ(ui.shown.size(), 1u) << lastmessage();
  EXPECT_EQ(lastmessage(), "Fragment read in - must recalculate to show new atoms");
  ASSERT_EQ(bc.nfrag, 5);
  EXPECT_EQ(bc.curfrag, 5);
  EXPECT_EQ(bc.natom, 80);
  EXPECT_TRUE(fragmentlistvalid());
  EXPECT_EQ(barcalls, 1);
  // Atom numbers count from 1 and the file's are shifted by the 40 atoms already there: its first
  // fragment 1 to 20 becomes 41 to 60, its second 21 to 40 becomes 61 to 80.
  EXPECT_EQ(frag[3].first, 41);
  EXPECT_EQ(frag[3].last, 60);
  EXPECT_EQ(frag[4].first, 61);
  EXPECT_EQ(frag[4].last, 80);
  EXPECT_STREQ(frag[3].title, "F part 1");
  EXPECT_STREQ(frag[4].title, "F part 2");
  // Several expected values depend on the fragment's place in the file, so records that were
  // swapped or read twice would show. For the second one, d = 1 gives rotcen[0] = 1, vecc[0] =
  // 0.125 and xxm[0][0] = 3.
  for (int k = 0; k < 2; ++k) {
    const _frag& f = frag[3 + k];
    const double d = k;
    EXPECT_EQ(f.rotcen[0], d) << "FRBAS";
    EXPECT_EQ(f.rotcen[1], 1.0);
    EXPECT_EQ(f.rotcen[2], 2.0);
    EXPECT_EQ(f.vecc[0], 0.125 * d) << "VECC";
    EXPECT_EQ(f.vecc[2], 0.5);
    EXPECT_EQ(f.vecs[0], d) << "VECS";
    EXPECT_EQ(f.vecs[1], 2.0);
    EXPECT_EQ(f.vecs[2], 3.0);
    EXPECT_EQ(f.xxm[0][0], d + 2);
    EXPECT_EQ(f.xxm[2][2], 4.0);
    // One third has no exact decimal or binary form, so this value is compared with a tolerance,
    // while the neighbouring ones survive the text file exactly.
    EXPECT_NEAR(f.xxmi[1][1], 1.0 / 3, 1e-6) << "as the file keeps it";
    EXPECT_EQ(f.xrac[0][0], 1.0);
  }
  // The file's atoms were placed with the factor 2.0 and the structure's with 1.0, so an atom
  // taken from the wrong side would have the wrong coordinates as well as the wrong label.
  for (int i = 0; i < 40; ++i) {
    double xyz[3];
    fragfix::atomplace(i, 2.0, xyz);
    const _inat& a = inat[40 + i];
    EXPECT_EQ(labelof(a), "F" + std::to_string(i + 1));
    EXPECT_EQ(a.type, i < 20 ? 1 : 2);
    EXPECT_EQ(a.radius, 0.5);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(a.xyz[c], xyz[c]) << i;
  }
  // The records there were are as they were; "Copy bonds" off: no bond of the file.
  EXPECT_EQ(std::memcmp(inat, old.data(), sizeof(_inat) * 40), 0);
  EXPECT_EQ(std::memcmp(frag, oldfrags.data(), sizeof(_frag) * 3), 0);
  EXPECT_EQ(bc.nbond, 1);
  EXPECT_EQ(bc.npoly, 0);
  EXPECT_EQ(bc.polincomp, 2);
  EXPECT_EQ(bc.resort, 1u);
  EXPECT_EQ(bc.nucatoms, 0);
  // Confirms that usedrecords() does notice a merge; without this, the tests that expect equal
  // bytes after a failure would prove little.
  EXPECT_NE(usedrecords(), before);
}

TEST_F(FragmentRead, InvertAndCopiedSpecifications) {
  const std::string file = dir.file("two.str");
  writefile(file);
  mainstructure();
  // The three reading options: element 0 inverts the new atoms, element 1 copies the bond
  // specifications and element 2 the polyhedra.
  bc.readind[0] = bc.readind[1] = bc.readind[2] = 1;
  int error = 0;
  mulread(file.c_str(), error);
  ASSERT_EQ(bc.natom, 80) << lastmessage();
  for (int i = 0; i < 40; ++i) {
    double mine[3], theirs[3];
    fragfix::atomplace(i, 1.0, mine);
    fragfix::atomplace(i, 2.0, theirs);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(inat[i].xyz[c], mine[c]) << "not inverted: " << i;
      // Negating a zero coordinate gives -0.0, and adding 0.0 turns it back into plain zero. The
      // comparison treats the two as equal anyway; the sum keeps the sign out of a failure report.
      EXPECT_EQ(inat[40 + i].xyz[c], -theirs[c] + 0.0) << "inverted: " << i;
    }
  }
  // The file's specifications follow, none of them in the list: nothing asked; their
  // inter-molecule and dashed flags are not taken.
  for (const auto& shown : ui.shown) EXPECT_NE(shown.text.rfind("Bond specifications already", 0), 0u);
  // One specification was there and two come from the file, so the copied ones sit at indexes 1
  // and 2, in the file's order.
  ASSERT_EQ(bc.nbond, 3);
  EXPECT_EQ(inbo[1].type1, 1);
  EXPECT_EQ(inbo[1].type2, 2);
  EXPECT_EQ(inbo[1].dmin, 0.5);
  EXPECT_EQ(inbo[1].dmax, 2.5);
  EXPECT_EQ(inbo[1].radius, 0.1);
  EXPECT_EQ(inbo[1].dashed, 0);
  EXPECT_EQ(inbo[1].intermol, 0);
  EXPECT_EQ(inbo[2].dmax, 3.0);
  ASSERT_EQ(bc.npoly, 1);
  EXPECT_EQ(inpo[0].cn, 4);
  EXPECT_EQ(inpo[0].central, 1);
  EXPECT_EQ(inpo[0].ligands[0], 2);
  EXPECT_EQ(inpo[0].dmax, 3.0);
}

// A bond specification of the file that is in the list already would make each of its bonds
// twice: asked once, No copies only the new ones, Yes all of them.
TEST_F(FragmentRead, CopiedBondsThatRepeatOnesInTheListAskFirst) {
  const std::string file = dir.file("two.str");
  writefile(file);  // specifications 1-2 from 0.5 to 2.5 and 2-2 from 0 to 3
  const std::string question =
      "Bond specifications already in the list: 1\nCopied again, each of their bonds is made twice.\n"
      "Copy them anyway? (No copies only the new ones.)";
  // With the two added below, the list holds 3 specifications before the reading. Yes copies both
  // of the file's, giving 5 with 1-2 at index 3; No leaves out the repeated 1-2, giving 4 with 2-2
  // at index 3. Either way the last is 2-2 up to 3.0.
  for (int answer : {MB_NO, MB_YES}) {
    SCOPED_TRACE(answer);
    mainstructure();
    // A pair of types counts as the same in either order, so 2-1 repeats the file's 1-2. The next
    // one differs in its upper distance, 2.9 against 3.0, and is no repeat: the question therefore
    // speaks of 1, not 2.
    calctest::addbondspec(2, 1, 0.5, 2.5);  // the first one, its types the other way round
    calctest::addbondspec(2, 2, 0.0, 2.9);  // not the same distances
    bc.readind[1] = 1;
    ui.clear();
    ui.answers = {answer};
    int error = 0;
    mulread(file.c_str(), error);
    ASSERT_EQ(bc.natom, 80) << lastmessage();
    ASSERT_GE(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, question);
    EXPECT_EQ(ui.shown[0].caption, "Copy bonds to master list");
    EXPECT_EQ(ui.shown[0].style & MB_YES_NO, MB_YES_NO);
    ASSERT_EQ(bc.nbond, answer == MB_YES ? 5 : 4);
    EXPECT_EQ(inbo[3].type1, answer == MB_YES ? 1 : 2);
    EXPECT_EQ(inbo[bc.nbond - 1].dmax, 3.0);
    calctest::freshstructure();
  }
}

TEST_F(FragmentRead, ThermalVectorAndPdbRecordsOfTheNewAtoms) {
  const std::string file = dir.file("records.str");
  calctest::inputasgenerated();
  makefragments({3}, "F");
  pdb.present = 1;
  ASSERT_EQ(nalpdbat(bc.natommax), 1);
  ASSERT_EQ(nalelip(bc.natommax), 1);
  ASSERT_EQ(nalatvec(bc.natommax), 1);
  bc.hastfac = 1;
  bc.tfacton = 1;
  // Each atom gets its own numbers, so a record attached to the wrong atom is found out. tftype is
  // set to 8 on purpose: the merged atoms are expected to have 0 there.
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 12; ++k) elip[i].eigen[k] = 0.5 + k + i;
    elip[i].tftype = 8;
    atvec[i].comp[0] = 1.5 + i;
    atvec[i].length = 2;
    pdbat[i].serial = 70 + i;
    pdbat[i].kind = 1;
    std::memcpy(pdbat[i].resname, "GLY", 3);
    pdbat[i].chain = 'B';
  }
  ASSERT_EQ(nfinoutw(file.c_str()), 1);

  // Into a structure that keeps all three: its own records stay, the new ones are the file's.
  calctest::inputasgenerated();
  makefragments({2, 2});
  pdb.present = 1;
  ASSERT_EQ(nalpdbat(bc.natommax), 1);
  ASSERT_EQ(nalelip(bc.natommax), 1);
  ASSERT_EQ(nalatvec(bc.natommax), 1);
  bc.hastfac = 1;
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 3; ++k) elip[i].eigen[k] = 0.25;
    elip[i].coef[0] = 9;
    atvec[i].comp[2] = -1;
    pdbat[i].serial = i + 1;
  }
  // Copies are kept rather than pointers, because the reading may move the arrays when it makes
  // room for more atoms. The later comparisons go through the global pointers as they are then.
  const std::vector<_elip> oldelip(elip, elip + 4);
  const std::vector<_atvec> oldvec(atvec, atvec + 4);
  const std::vector<_pdbat> oldpdb(pdbat, pdbat + 4);
  int error = 0;
  mulread(file.c_str(), error);
  ASSERT_EQ(ui.shown.size(), 1u) << lastmessage();
  ASSERT_EQ(bc.natom, 7);
  EXPECT_EQ(std::memcmp(elip, oldelip.data(), sizeof(_elip) * 4), 0);
  EXPECT_EQ(std::memcmp(atvec, oldvec.data(), sizeof(_atvec) * 4), 0);
  EXPECT_EQ(std::memcmp(pdbat, oldpdb.data(), sizeof(_pdbat) * 4), 0);
  for (int i = 0; i < 3; ++i) {
    const _elip& e = elip[4 + i];
    for (int k = 0; k < 12; ++k) EXPECT_EQ(e.eigen[k], 0.5 + k + i) << k;
    EXPECT_EQ(e.tftype, 0) << "type and coefficients stay zero";
    EXPECT_EQ(e.coef[0], 0.0);
    EXPECT_EQ(atvec[4 + i].comp[0], 1.5 + i);
    EXPECT_EQ(atvec[4 + i].length, 2.0);
    EXPECT_EQ(pdbat[4 + i].serial, 70 + i);
    EXPECT_EQ(pdbat[4 + i].kind, 1);
    EXPECT_EQ(std::string(pdbat[4 + i].resname, 3), "GLY");
    EXPECT_EQ(pdbat[4 + i].chain, 'B');
  }

  // Into a structure without them: a message for each, once, and nothing of them kept.
  calctest::inputasgenerated();
  makefragments({2});
  ui.clear();
  mulread(file.c_str(), error);
  // Three messages about ignored records and the closing one that the fragment was read. The atoms
  // themselves are merged all the same: 2 + 3 = 5.
  ASSERT_EQ(ui.shown.size(), 4u);
  EXPECT_EQ(ui.shown[0].text,
            "Current structure has no temperature factors - temperature factors in new fragment will be ignored");
  EXPECT_EQ(ui.shown[1].text, "Current structure has no vectors - vectors in new fragment will be ignored");
  EXPECT_EQ(ui.shown[2].text, "Current structure is not PDB - PDB parameters in new fragment will be ignored");
  EXPECT_EQ(bc.natom, 5);
  EXPECT_EQ(elip, nullptr);
  EXPECT_EQ(atvec, nullptr);
  EXPECT_EQ(pdbat, nullptr);
}

TEST_F(FragmentRead, ConnectivityEntriesAndHiddenAtomsFollowTheirAtoms) {
  const std::string file = dir.file("table.str");
  calctest::inputasgenerated();
  makefragments({20});
  ASSERT_EQ(nalibc(3), 1);
  // Entries hold two atom numbers and a bond number. The first two name atoms among the 20 of the
  // file and are carried over; the third must be dropped, so the file contributes 2 entries and
  // not 3.
  bc.ibctab[0] = {1, 2, 1};
  bc.ibctab[1] = {19, 20, 2};
  bc.ibctab[2] = {20, 25, 1};  // names an atom the file does not have
  bc.conntab = 3;
  ASSERT_EQ(ialxad(10), 1);
  for (double key : {2.0, 5.0, 7.0}) bc.xad[bc.nxad++] = key;
  ASSERT_EQ(ialxld(10), 1);
  bc.xld[bc.nxld++] = 21;  // no atom of the file
  ASSERT_EQ(nfinoutw(file.c_str()), 1);

  struct Case {
    int conntab;  // of the structure in memory
    int entries;  // its table afterwards
    bool message;
  };
  // Only a structure with a table of its own takes entries: 2 + 2 = 4. With a count of 0 or -1
  // there is nothing to append to; the file's entries are left out with a message, yet its atoms
  // and hidden-atom codes still come.
  for (const Case c : {Case{2, 4, false}, Case{0, 0, true}, Case{-1, 0, true}}) {
    mainstructure();
    if (c.conntab > 0) {
      ASSERT_EQ(nalibc(2), 1);
      bc.ibctab[0] = {1, 2, 1};
      bc.ibctab[1] = {3, 4, 1};
    }
    bc.conntab = c.conntab;
    ASSERT_EQ(ialxad(10), 1);
    bc.nxad = 1;
    bc.xad[0] = 9;
    ui.clear();
    int error = 0;
    mulread(file.c_str(), error);
    ASSERT_EQ(bc.natom, 60) << lastmessage();
    EXPECT_EQ(ui.sawText("Connectivity (bond) data in new file are incompatible with standard bond definitions in "
                         "main file- connectivity data will be ignored"),
              c.message)
        << c.conntab;
    ASSERT_EQ(bc.conntab, c.entries) << c.conntab;
    if (c.entries) {
      EXPECT_EQ(bc.ibctab[1].at1, 3);
      // Both atom numbers move up by the 40 atoms present: 1 and 2 become 41 and 42, 19 and 20
      // become 59 and 60. The entries that were there keep their places ahead of them.
      EXPECT_EQ(bc.ibctab[2].at1, 41);
      EXPECT_EQ(bc.ibctab[2].at2, 42);
      EXPECT_EQ(bc.ibctab[3].at1, 59);
      EXPECT_EQ(bc.ibctab[3].at2, 60);
      EXPECT_EQ(bc.ibctab[3].code, 2) << "the bond number is the file's";
    }
    // In Input=generated mode the key of an atom is its number: the three codes follow.
    ASSERT_EQ(bc.nxad, 4);
    EXPECT_EQ(bc.xad[0], 9.0);
    EXPECT_EQ(bc.xad[1], 42.0);
    EXPECT_EQ(bc.xad[2], 45.0);
    EXPECT_EQ(bc.xad[3], 47.0);
    EXPECT_EQ(bc.nxld, 0);
  }
}

TEST_F(FragmentRead, CountsTheFileDeclaresAreNotTrusted) {
  const std::string file = dir.file("counts.str");
  calctest::inputasgenerated();
  makefragments({20}, "F");
  ASSERT_EQ(nfinoutw(file.c_str()), 1);
  // 50 atoms declared, 20 ATBAS1 records: 20 atoms come.
  editrecords(file, "GNNM1", [](const std::string& l) {
    std::string s = l;
    // Old and new text are equally long, so the columns after the count do not shift. If the count
    // were not found, replace() would throw and the test would fail instead of passing on an
    // unedited file.
    s.replace(s.find(" 20 "), 4, " 50 ");
    return s;
  });
  mainstructure();
  int error = 0;
  mulread(file.c_str(), error);
  EXPECT_EQ(bc.natom, 60) << lastmessage();
  EXPECT_TRUE(fragmentlistvalid());

  // Counts of 2^31 - 1 everywhere, a label of nine characters and a title of 200: the
  // reservations stay small, the label keeps 7 characters and the title 80.
  editrecords(file, "GNNM1", [](const std::string&) {
    return std::string("GNNM1  2147483647 2147483647 2147483647 0 0 0 0 2147483647 2147483647 0");
  });
  editrecords(file, "GNNM2", [](const std::string&) { return std::string("GNNM2  0 0 2147483647 2147483647"); });
  editrecords(file, "ATBAS1", [](const std::string& l) {
    std::string s = l;
    // The blanks after F1 are part of the comparison, so F10 to F19 do not match. Twelve
    // characters are cut off and a nine-character label put in, followed by the rest of the record
    // as it was.
    return s.compare(0, 12, "ATBAS1 F1   ") == 0 ? "ATBAS1 ABCDEFGHI" + s.substr(12) : s;
  });
  editrecords(file, "FRTIT", [](const std::string&) { return "FRTIT  " + std::string(200, 'T'); });
  mainstructure();
  mulread(file.c_str(), error);
  ASSERT_EQ(bc.natom, 60) << lastmessage();
  // The limits are loose on purpose. They show that room is reserved for what the file really
  // holds and not for the two thousand million records it declares.
  EXPECT_LT(bc.natommax, 100000);
  EXPECT_LT(bc.fragcap, 100000);
  EXPECT_EQ(labelof(inat[40]), "ABCDEFG");
  EXPECT_EQ(std::string(frag[3].title), std::string(80, 'T'));
  EXPECT_TRUE(fragmentlistvalid());
}

TEST_F(FragmentRead, AStructureWithoutFragmentRecordsIsItsFirstFragment) {
  const std::string file = dir.file("two.str");
  writefile(file);
  calctest::inputasgenerated();
  for (int i = 0; i < 5; ++i) calctest::addatom("A", 1, i, 0, 0);
  // The count says one fragment while the list has no record. The merge has to supply that record,
  // covering atoms 1 to 5, before it appends the file's two; the result is 3 fragments over 5 + 40
  // = 45 atoms.
  bc.nfrag = 1;  // and no record
  rdiag(wxgen.rottot);
  int error = 0;
  mulread(file.c_str(), error);
  ASSERT_EQ(bc.natom, 45) << lastmessage();
  ASSERT_EQ(bc.nfrag, 3);
  EXPECT_TRUE(fragmentlistvalid());
  EXPECT_EQ(frag[0].first, 1);
  EXPECT_EQ(frag[0].last, 5);
  EXPECT_EQ(frag[1].first, 6);
  EXPECT_EQ(frag[2].last, 45);
}

// ---- refusals: the structure as it was

TEST_F(FragmentRead, RefusedFilesLeaveTheStructureAsItWas) {
  const std::string good = dir.file("good.str");
  writefile(good);
  // A structure in the unit-cell boundary mode, in the current layout.
  const std::string crystal = dir.file("crystal.str");
  calctest::nacl();
  calctest::unitcellboundary();
  ASSERT_EQ(nfinoutw(crystal.c_str()), 1);
  const std::string empty = dir.file("empty.str");
  writelines(empty, {});
  std::string head;
  const std::string cut = dir.file("cut.str");
  {
    // A file that ends inside an ATBAS2 record.
    std::vector<std::string> lines;
    for (const std::string& l : linesof(good)) {
      if (l.compare(0, 6, "ATBAS2") == 0) {
        // The record is cut to 30 characters and everything after it is left out. Its first 20
        // characters are kept in `head`, since the error message quotes that much of the line.
        lines.push_back(l.substr(0, 30));
        head = lines.back().substr(0, 20);
        break;
      }
      lines.push_back(l);
    }
    std::vector<std::string> kept = lines;
    std::ofstream out(cut, std::ios::binary);
    // The last line gets no newline, so the file really stops in the middle of the record.
    for (std::size_t k = 0; k < kept.size(); ++k) out << kept[k] << (k + 1 < kept.size() ? "\n" : "");
  }
  const std::string badranges = dir.file("ranges.str");
  std::filesystem::copy_file(good, badranges);
  editrecords(badranges, "FRBAS", [](const std::string& l) {
    std::string s = l;
    // The second fragment now starts at 22, which leaves atom 21 in no fragment. The file can be
    // read without trouble; it is the check of the ranges against the atoms that refuses it.
    if (s.compare(0, 12, "FRBAS  21 40") == 0) s.replace(0, 12, "FRBAS  22 40");
    return s;
  });
  const std::string nooptions = dir.file("nooptions.str");
  std::filesystem::copy_file(good, nooptions);
  // Blanking this record takes away the file's statement that it is in Input=generated mode, so it
  // is refused with the same message as the crystal.
  editrecords(nooptions, "GNIN1", [](const std::string&) { return std::string(); });

  struct Row {
    std::string path, message;
    int error;
  };
  // The last column is the value of `error` after the call, which starts at 7: a 7 means it was
  // left alone, 1 and -1 are set by the reading.
  const Row rows[] = {
      {crystal, "Structure must be 'Input=generated'", 7},
      {nooptions, "Structure must be 'Input=generated'", 7},
      {strdata + "nacl_owin.str", "This file is not in the current format - read it in as a single structure and save", 7},
      {strdata + "nacl_oldest_0.str", "This file is not in the current format - read it in as a single structure and save",
       7},
      {strdata + "nacl_oruniv_4.95.str", "Structure must be 'Input=generated'", 1},
      {empty, "Error reading data file - line: 1", -1},
      {dir.file("missing.str"), "Error opening data file", 1},
      {cut, "File read error: " + head, 7},
      {badranges, "Fragments in file do not match its atoms - nothing read in", 7},
  };
  // Makes sure an ATBAS2 record was found and was long enough; otherwise the expected message for
  // the cut file would be wrong.
  ASSERT_EQ(head.size(), 20u);
  // Built once for all rows. Each refused file must leave the structure fit for the next one, so a
  // change that crept in would show in every later row too.
  mainstructure();
  const std::vector<unsigned char> before = keptbytes();
  for (const Row& r : rows) {
    ui.clear();
    int error = 7;
    mulread(r.path.c_str(), error);
    EXPECT_EQ(error, r.error) << r.path;
    ASSERT_EQ(ui.shown.size(), 1u) << r.path << ": " << lastmessage();
    EXPECT_EQ(ui.shown[0].text, r.message) << r.path;
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_TRUE(keptbytes() == before) << r.path;
  }
  EXPECT_EQ(barcalls, 0);
}

TEST_F(FragmentRead, MemoryRunningOutAnywhereMergesNothing) {
  const std::string file = dir.file("two.str");
  writefile(file);
  struct Case {
    std::string path;
    int atoms, bonds, polys;  // the file gives
  };
  for (const Case& c : {Case{file, 40, 2, 1}, Case{strdata + "fragments_oruniv_4.82.str", 4, 1, 0}}) {
    int nth = 1;
    // Each pass makes a later allocation fail, the first, then the second and so on, until the
    // reading gets through with everything taken. The bound of 400 only keeps a reading that never
    // completes from looping forever.
    for (; nth < 400; ++nth) {
      mainstructure();
      bc.readind[1] = bc.readind[2] = 1;
      // usedrecords() is compared here and not keptbytes(): lists may already have been given more
      // room when a later allocation fails, which changes pointers and capacities but no record in
      // use.
      const std::vector<unsigned char> before = usedrecords();
      ui.clear();
      failallocation(nth);
      int error = 0;
      mulread(c.path.c_str(), error);
      // Disarmed directly after the call, so that the checks and the rebuilding of the structure
      // in the next pass do not run into the failure.
      failallocation(0);
      if (!ui.sawText("Fragment read in - must recalculate to show new atoms")) {
        // The options are among the compared bytes. Setting them again removes that one permitted
        // difference, and everything else must match.
        bc.readind[1] = bc.readind[2] = 1;  // only a copy option may have been cleared
        EXPECT_TRUE(usedrecords() == before) << c.path << " " << nth;
        continue;
      }
      EXPECT_TRUE(fragmentlistvalid()) << nth;
      EXPECT_EQ(bc.natom, 40 + c.atoms) << nth;
      // The structure's own bond makes the 1. For the first file the loop thus ends at 3 bonds and
      // 1 polyhedron; with fewer, a list found no room and one of the two messages below must have
      // been shown.
      if (bc.nbond == 1 + c.bonds && bc.npoly == c.polys) break;  // nothing failed
      // A list without room is passed over, with its message.
      EXPECT_TRUE(ui.sawText("Too many total input bonds: new ones will be ignored") ||
                  ui.sawText("Too many total input polyhedra: new ones will be ignored"))
          << nth;
    }
    EXPECT_LT(nth, 400) << c.path;
  }
}

// ---- the previous layout

TEST_F(FragmentRead, PreviousLayoutByVersion) {
  struct Case {
    const char* file;
    double atomwidth;   // none before 4.81
    int dashed;
    double bondwidth;
    int code;           // bond number of a connectivity entry: none before 4.099
  };
  for (const Case c : {Case{"fragments_oruniv_4.098.str", 0, 0, 0, 0}, Case{"fragments_oruniv_4.81.str", 0, 0, 0, 1},
                       Case{"fragments_oruniv_4.82.str", 0.03, 1, 0.02, 1}}) {
    mainstructure();
    ASSERT_EQ(nalibc(2), 1);
    bc.ibctab[0] = {1, 2, 1};
    bc.ibctab[1] = {3, 4, 1};
    bc.conntab = 2;
    ASSERT_EQ(ialxad(4), 1);
    bc.xad[bc.nxad++] = 1;
    bc.readind[1] = 1;
    ui.clear();
    int error = 7;
    mulread((strdata + c.file).c_str(), error);
    EXPECT_EQ(error, 7) << c.file;
    ASSERT_EQ(lastmessage(), "Fragment read in - must recalculate to show new atoms") << c.file;
    ASSERT_EQ(bc.natom, 44) << c.file;
    ASSERT_EQ(bc.nfrag, 5);
    EXPECT_EQ(bc.curfrag, 5);
    EXPECT_TRUE(fragmentlistvalid());
    const char* labels[4] = {"C1", "O1", "N1", "H1"};
    const double xyz[4][3] = {{0, 0, 0}, {1.25, 0, 0}, {0, 2.5, 0.5}, {0, 3.5, 0.5}};
    const int types[4] = {6, 8, 7, 1};
    for (int i = 0; i < 4; ++i) {
      const _inat& a = inat[40 + i];
      EXPECT_EQ(labelof(a), labels[i]) << c.file;
      EXPECT_EQ(a.type, types[i]);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(a.xyz[k], xyz[i][k]) << c.file;
      EXPECT_EQ(a.linewidth, c.atomwidth) << c.file;
      EXPECT_EQ(a.rimpat, 15);
      EXPECT_EQ(a.pen, 1);
    }
    // Red takes the lowest byte, so pure red is 0x0000FF and not 0xFF0000.
    EXPECT_EQ(inat[41].fillcol, 0x0000FFu) << "red, as r | g << 8 | b << 16";
    ASSERT_EQ(bc.nbond, 2);
    EXPECT_EQ(inbo[1].type1, 6);
    EXPECT_EQ(inbo[1].dmax, 1.5);
    EXPECT_EQ(inbo[1].dmin, 0.5);
    EXPECT_EQ(inbo[1].dashed, c.dashed) << c.file;
    EXPECT_EQ(inbo[1].linewidth, c.bondwidth) << c.file;
    // The k-th value of the nine lands in row k mod 3, column k div 3.
    const _frag& f = frag[3];
    // The file gives 1 to 9 in sequence. Counting from 0, the fourth value has k = 3 and lands in
    // row 0, column 1, which is why the first row reads 1, 4, 7.
    const double rows[3][3] = {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(f.xxm[i][j], rows[i][j]);
    EXPECT_STREQ(f.title, "First molecule");
    EXPECT_EQ(f.first, 41);
    EXPECT_EQ(f.last, 42);
    EXPECT_EQ(frag[4].first, 43);
    EXPECT_EQ(frag[4].last, 44);
    EXPECT_EQ(f.vecc[0], 0.5);
    EXPECT_EQ(f.vecs[0], 0.25);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(f.center[k], (k + 1.5)) << "the centre";
      EXPECT_EQ(f.rotcen[k], (k + 1.5)) << "is the rotation centre too";
    }
    EXPECT_EQ(frag[4].xrac[0][1], -1.0) << "by columns";
    // Two entries of the structure and two of the file, whose atoms 1 to 4 have become 41 to 44.
    ASSERT_EQ(bc.conntab, 4);
    EXPECT_EQ(bc.ibctab[2].at1, 41);
    EXPECT_EQ(bc.ibctab[2].at2, 42);
    EXPECT_EQ(bc.ibctab[3].at1, 43);
    EXPECT_EQ(bc.ibctab[3].code, c.code) << c.file;
    // The label-off atoms and the codes of the tail follow the atoms there were; files older
    // than the label lists have neither.
    const bool lists = std::string(c.file) != "fragments_oruniv_4.098.str";
    // The structure starts with one code in the first list and none in the second. Each newer file
    // adds two to both, so 3 and 2 are expected; codes 3 and 4 of the file become 43 and 44, codes
    // 2 and 1 become 42 and 41.
    ASSERT_EQ(bc.nxad, lists ? 3 : 1) << c.file;
    ASSERT_EQ(bc.nxld, lists ? 2 : 0);
    if (lists) {
      EXPECT_EQ(bc.xad[1], 43.0);
      EXPECT_EQ(bc.xad[2], 44.0);
      EXPECT_EQ(bc.xld[0], 42.0);
      EXPECT_EQ(bc.xld[1], 41.0);
    }
  }
}

TEST_F(FragmentRead, PreviousLayoutReadErrorsNameTheLineOfTheValue) {
  const std::string source = strdata + "fragments_oruniv_4.82.str";
  const std::vector<std::string> lines = linesof(source);
  // Ending right after the fragment records: a read error, nothing changed.
  std::size_t end = 0;
  // k counts from 0, so keeping the title and the seven lines after it means k + 8 lines in all.
  // The same number is that of the last line kept, counted from 1, and the error message must name
  // it.
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k] == "Second molecule") end = k + 8;  // its title and seven lines of values
  ASSERT_GT(end, 0u);
  const std::string cut = dir.file("cut.str");
  writelines(cut, std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(end)));
  // A coordinate that is no number, on line 48.
  std::vector<std::string> damaged = lines;
  ASSERT_EQ(damaged[47], " 0.000000 2.500000 0.500000 0.650000");
  damaged[47] = " 0.000000 x.5 0.500000 0.650000";
  const std::string bad = dir.file("bad.str");
  writelines(bad, damaged);

  for (auto [path, line] : {std::pair{cut, static_cast<int>(end)}, std::pair{bad, 48}}) {
    mainstructure();
    ASSERT_EQ(nalibc(2), 1);  // a table, for the file's connectivity entries
    bc.conntab = 1;
    // The stricter comparison applies here: after a read error not even a pointer or a capacity of
    // the structure may differ.
    const std::vector<unsigned char> before = keptbytes();
    ui.clear();
    int error = 0;
    mulread(path.c_str(), error);
    EXPECT_EQ(error, -1);
    ASSERT_EQ(ui.shown.size(), 1u) << lastmessage();
    EXPECT_EQ(lastmessage(), "Error reading data file - line: " + std::to_string(line));
    EXPECT_TRUE(keptbytes() == before) << path;
  }
}

// ---- the invariants of the list

TEST_F(FragmentRead, FragmentsTileTheAtoms) {
  struct Case {
    std::vector<std::pair<int, int>> ranges;
    int natom;
    bool tile;
  };
  const Case cases[] = {
      {{{1, 10}, {11, 30}, {31, 40}}, 40, true},
      {{{1, 10}, {11, 10}, {11, 40}}, 40, true},   // a fragment without atoms
      {{{1, 10}, {12, 40}}, 40, false},            // a gap
      {{{1, 10}, {10, 40}}, 40, false},            // an overlap
      {{{2, 40}}, 40, false},                      // not from atom 1
      {{{1, 39}}, 40, false},                      // short of the last atom
      {{{1, 41}}, 40, false},                      // beyond it
      {{}, 0, true},
      {{}, 5, false},
  };
  for (const Case& c : cases) {
    std::vector<_frag> list(c.ranges.size());
    for (std::size_t k = 0; k < list.size(); ++k) list[k].first = c.ranges[k].first, list[k].last = c.ranges[k].second;
    EXPECT_EQ(fragmentstile(list.data(), static_cast<int>(list.size()), c.natom), c.tile) << c.ranges.size();
  }
  mainstructure();
  EXPECT_TRUE(fragmentlistvalid());
  // The current fragment has to be one of the list as well, and 4 is beyond the three there are.
  // It is set back to 1 before the next check, so that the atom count alone is at fault there: the
  // ranges run to 40 while natom says 39.
  bc.curfrag = 4;
  EXPECT_FALSE(fragmentlistvalid());
  bc.curfrag = 1;
  bc.natom = 39;
  EXPECT_FALSE(fragmentlistvalid());
}

}  // namespace fragmentread
