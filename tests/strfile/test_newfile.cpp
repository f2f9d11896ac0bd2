// The writer of the current structure-file layout: the bundled NaCl file byte for byte, the
// record formats and their conditions, the adjustments before writing, and atomic saving.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "strfile/newfile.h"
#include "strfile/readfile.h"
#include "tests/strfile/strmodel.h"
#include "tests/support/example.h"
#include "tests/support/tempdir.h"

namespace {

// The exact text a save that fails partway must show. It is compared whole, so a change of wording
// in the writer has to be made here too.
const char* const outofspace = "Error writing data file - probably out of space on disk";

// The model lives in globals (bc, pdb, inat, elip and others) that outlive a test, so the fixture
// clears them on both sides: a test starts from an empty structure whatever ran before it, and
// leaves none behind. Files go to a temporary folder of the test's own, and messages are caught in
// ui.
class StrWriter : public ::testing::Test {
 protected:
  void SetUp() override { clearstructure(); }
  void TearDown() override {
    // Disarms the simulated write failure even when a test stops at an ASSERT between arming and
    // disarming it; otherwise the saves of later tests would fail as well.
    AtomicFile::failAfterBytes(-1);
    clearstructure();
  }
  // Writes the model and returns its lines.
  std::vector<std::string> written() { return writtenlines(dir.file("out.str")); }
  TempDir dir;
  // Collects the messages the writer shows, so that tests can check their number, text and
  // caption. It gathers over a whole test, so a test that counts messages per save clears it
  // before each one.
  ScopedScriptedUi ui;
};

// Switches the whole process to a locale with a decimal comma for one test.
class GermanLocale {
 public:
  // setlocale gives null for a name that is not installed, so the loop tries the usual spellings
  // and stops at the first one accepted. The decimal point is then looked up, not assumed:
  // active() is true only when it really is a comma.
  GermanLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
      if (std::setlocale(LC_ALL, name)) {
        active_ = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
        break;
      }
  }
  // Goes back to "C", the locale a C++ program starts in, not to whatever was set before. As a
  // destructor it also runs when the test leaves early by an ASSERT or GTEST_SKIP.
  ~GermanLocale() { std::setlocale(LC_ALL, "C"); }
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

// ---- the bundled example

TEST_F(StrWriter, NaclModelGivesTheBundledFileByteForByte) {
  // The bundled file is the reference. The check for emptiness comes first so that a file that
  // could not be read is reported as such and not as a difference in the output.
  std::string expected = readfile(examplefile);
  ASSERT_FALSE(expected.empty()) << examplefile;

  buildnacl();
  std::string path = dir.file("nacl.str");
  ASSERT_EQ(writestr(path), 1);
  EXPECT_EQ(readfile(path), expected);
  EXPECT_TRUE(ui.shown.empty());

  // The same bytes with the user's locale writing decimal commas.
  GermanLocale german;
  // The comparison in the default locale is already done here, so a skip loses the second half of
  // the test alone.
  if (!german.active()) GTEST_SKIP() << "no German locale installed";
  char probe[32];
  // Shows that printf itself now writes "5,64". Without this proof the equal bytes below could
  // merely mean that the locale had not taken effect.
  std::snprintf(probe, sizeof probe, "%.2f", 5.64);
  ASSERT_STREQ(probe, "5,64");
  // Builds the model anew, because a save may adjust the model in memory, and both saves must
  // start from the same state.
  buildnacl();
  ASSERT_EQ(writestr(path), 1);
  EXPECT_EQ(readfile(path), expected);
}

// The first line is a bare magic word, the version and title records follow it, and a line of
// exactly four blanks closes the file.
TEST_F(StrWriter, FileBeginsWithMagicAndVersionAndEndsWithFourBlanks) {
  buildnacl();
  auto lines = written();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "ORUNIV2");
  EXPECT_EQ(lines[1], "VERS      5.00000");
  EXPECT_EQ(lines[2], "TITL   Sodium chloride (rock salt), NaCl");
  EXPECT_EQ(lines.back(), "    ");
  // The lines are held here without their line end, so 254 characters make 255 with it, the same
  // limit the record table's test sets for a formatted line.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 254u) << line;
}

// ---- colours

TEST_F(StrWriter, ColoursAreWrittenAsSigned16BitComponents) {
  struct Case {
    int r, g, b;
    const char* written;
  };
  // component x 257.001, truncated, as a signed 16-bit value
  const Case cases[] = {
      {255, 255, 255, "-1 -1 -1"},
      {255, 0, 0, "-1 0 0"},
      {128, 0, 255, "-32640 0 -1"},
      {0, 0, 0, "0 0 0"},
      {127, 1, 64, "32639 257 16448"},
  };
  std::string path = dir.file("c.str");
  for (const Case& c : cases) {
    bc.backedgecol = rgb2cref(c.r, c.g, c.b);
    ASSERT_EQ(writestr(path), 1);
    auto crgb = recordlines(readlines(path), "CRGB1");
    ASSERT_EQ(crgb.size(), 1u);
    // The record holds two colours of three components each. The back edge colour comes first; the
    // second is still the zero of the cleared structure.
    EXPECT_EQ(crgb[0], std::string("CRGB1  ") + c.written + " 0 0 0") << c.r << " " << c.g << " " << c.b;
  }
}

// ---- lists of keys and signs

TEST_F(StrWriter, DeletedAtomsAndLabelsOffGoFourKeysToALine) {
  ASSERT_EQ(ialxad(10), 1);
  ASSERT_EQ(ialxld(10), 1);
  // Nine keys need lines of 4, 4 and 1, and five labels need 4 and 1, so both lists end in a
  // partly filled line. The keys differ, so a wrong split shows: the second line must begin with
  // key number 4, 1000011 + 40 = 1000051.
  bc.nxad = 9;
  for (int k = 0; k < 9; ++k) bc.xad[k] = 1000011 + 10 * k;
  bc.nxld = 5;
  for (int k = 0; k < 5; ++k) bc.xld[k] = 2000021 + k;
  auto lines = written();

  auto xad = recordlines(lines, "XAD");
  ASSERT_EQ(xad.size(), 3u);
  EXPECT_EQ(values(xad[0]).size(), 4u);
  EXPECT_EQ(values(xad[1]).size(), 4u);
  EXPECT_EQ(values(xad[2]).size(), 1u);
  EXPECT_EQ(xad[2], "XAD             1000091");  // " %15.0lf" after "XAD    "
  EXPECT_EQ(values(xad[1])[0], "1000051");

  auto xld = recordlines(lines, "XLD");
  ASSERT_EQ(xld.size(), 2u);
  EXPECT_EQ(values(xld[0]).size(), 4u);
  EXPECT_EQ(values(xld[1]), std::vector<std::string>{"2000025"});
  // The third and fourth values of GNNM2 are the two list lengths, which must agree with the
  // number of keys written in the XAD and XLD records.
  EXPECT_EQ(values(recordlines(lines, "GNNM2")[0]), (std::vector<std::string>{"0", "0", "9", "5"}));
}

TEST_F(StrWriter, MagneticSignsGoTwentyToALine) {
  bc.magsym = 1;
  bc.nsymmat = 48;
  // The signs follow a pattern of three, so a slip by one place would show. The operations past
  // the 48 in use get 7, a value that cannot be mistaken for a sign, to reveal where the filling
  // of the last line comes from.
  for (int k = 0; k < MAXSYMOP; ++k) smat[k].spin = k < 48 ? (k % 3 == 0 ? -1 : 1) : 7;
  auto lines = written();

  auto mag = recordlines(lines, "MAGSYM");
  // 48 signs at twenty to a line take three lines with 60 places, and each line is written full,
  // which leaves 12 places beyond the signs in use.
  ASSERT_EQ(mag.size(), 3u);
  std::vector<std::string> signs;
  for (const std::string& line : mag) {
    EXPECT_EQ(line.compare(0, 7, "MAGSYM "), 0);
    auto v = values(line);
    EXPECT_EQ(v.size(), 20u);
    signs.insert(signs.end(), v.begin(), v.end());
  }
  for (int k = 0; k < 48; ++k) EXPECT_EQ(signs[k], k % 3 == 0 ? "-1" : "1") << k;
  // The rest of the last line carries the sign fields of the unused operations.
  for (int k = 48; k < 60; ++k) EXPECT_EQ(signs[k], "7") << k;
  EXPECT_EQ(recordlines(lines, "MAGFLG").size(), 1u);
  EXPECT_EQ(values(recordlines(lines, "MAGFLG")[0]).size(), 18u);
}

TEST_F(StrWriter, MagneticSignsPastTheOperationTableAreZero) {
  bc.magsym = 1;
  // 185 signs need ten lines, which is 200 places, while the operation table ends at 192. The last
  // line covers places 181 to 200, so its first 12 values still come from the table and the other
  // 8 have no entry to come from.
  bc.nsymmat = 185;
  for (auto& m : smat) m.spin = -1;
  auto mag = recordlines(written(), "MAGSYM");
  ASSERT_EQ(mag.size(), 10u);
  auto last = values(mag.back());
  ASSERT_EQ(last.size(), 20u);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(last[k], "-1") << k;  // operations 181 to 192
  for (int k = 12; k < 20; ++k) EXPECT_EQ(last[k], "0") << k;
}

// ---- labels, lattice letter, display forms

TEST_F(StrWriter, AtomLabels) {
  struct Case {
    const char* label;
    const char* line;  // the start of the ATBAS1 line
  };
  // An empty or blank label becomes "*", because the line is read as words and a missing label
  // would shift every value after it. Labels are padded to six characters and followed by a blank:
  // "Na1" gets three blanks of padding and one more. A label of seven pushes the rest one column
  // right but is still separated. The 6 is the atom's type.
  const Case cases[] = {
      {"", "ATBAS1 *      6 "},
      {"   ", "ATBAS1 *      6 "},
      {"Na1", "ATBAS1 Na1    6 "},
      {"Na1234", "ATBAS1 Na1234 6 "},
      {"Na12345", "ATBAS1 Na12345 6 "},  // all seven characters of the field
  };
  addatoms(1);
  for (const Case& c : cases) {
    std::snprintf(inat[0].label, sizeof inat[0].label, "%s", c.label);
    auto atbas = recordlines(written(), "ATBAS1");
    ASSERT_EQ(atbas.size(), 1u);
    // Compares the beginning of the line alone, as the values after the type are of no concern
    // here.
    EXPECT_EQ(atbas[0].compare(0, std::strlen(c.line), c.line), 0) << atbas[0];
    EXPECT_STREQ(inat[0].label, c.label);  // the label itself is not changed
  }
}

// A letter the file would not read back as itself (a blank, none, a control character of a
// damaged file, "@") is taken from the lattice and kept; a letter is written as it is.
TEST_F(StrWriter, LatticeLetterTheFileCannotHoldIsTakenFromTheLatticeAndKept) {
  struct Case {
    int lattice;
    char letter;
    char expected;
  };
  // Lattice 7 gives R, 5 gives F, 6 gives I, and the other numbers tried without a letter, 0 and
  // 9, give P. The row with lattice 1 and letter C shows that a usable letter is written as it
  // stands, without being worked out from the number.
  const Case cases[] = {{7, ' ', 'R'},    {7, '\0', 'R'},   {0, ' ', 'P'},   {5, ' ', 'F'},  {6, ' ', 'I'},
                        {9, ' ', 'P'},    {1, 'C', 'C'},    {5, '\x01', 'F'}, {6, '\t', 'I'}, {5, '\x7f', 'F'},
                        {7, '@', 'R'},    {5, 'F', 'F'}};
  for (const Case& c : cases) {
    bc.lattice = c.lattice;
    bc.latletter = c.letter;
    auto symi = recordlines(written(), "SYMI");
    ASSERT_EQ(symi.size(), 1u);
    EXPECT_EQ(values(symi[0]).at(7), std::string(1, c.expected)) << c.lattice;
    // The letter is also put into the model by the save, so the structure in memory agrees with
    // its file.
    EXPECT_EQ(bc.latletter, c.expected);
  }
}

TEST_F(StrWriter, IndependentDisplayFormsWithoutFormsBecomeNone) {
  bc.dispformmode = 1;
  bc.nformdisp = 0;
  // The save has to come before the checks: it is the writer that changes mode 1 without forms to
  // mode 2, in the model as well as in the sixth value of GNIN3.
  auto lines = written();
  EXPECT_EQ(bc.dispformmode, 2);
  EXPECT_TRUE(recordlines(lines, "FMDIS").empty());
  EXPECT_EQ(values(recordlines(lines, "GNIN3")[0]).at(5), "2");
}

TEST_F(StrWriter, DisplayForms) {
  bc.dispformmode = 1;
  bc.nformdisp = 2;
  // The first index picks the set of forms, here the display forms, and the second the form. Each
  // holds its distance first and then the indices, whereas the record writes the indices first.
  infm[0][0] = {1.5, {1, 0, 0}};
  infm[0][1] = {2.5, {1, 1, -1}};
  auto fmdis = recordlines(written(), "FMDIS");
  ASSERT_EQ(fmdis.size(), 2u);
  EXPECT_EQ(fmdis[1], "FMDIS  1 1 -1   2.50000e+00");

  // "none" drops the forms themselves
  bc.dispformmode = 2;
  EXPECT_TRUE(recordlines(written(), "FMDIS").empty());
  EXPECT_EQ(bc.nformdisp, 0);
}

// ---- other adjustments before writing

TEST_F(StrWriter, AdjustmentsStayInMemory) {
  // Values out of range are set before one save, which must correct them both in the file and in
  // the model: ortbw 5 becomes 1, a fragment count of 0 becomes 1, and the plane pattern is held
  // within 0 to 15, so 20 becomes 15 and -3 becomes 0.
  bc.ortbw = 5;
  bc.nfrag = 0;
  growlist(planegen, bc.planegencap, 2);
  ASSERT_NE(planegen, nullptr);
  bc.nplanegen = 2;
  planegen[0].bwpat = 20;
  planegen[1].bwpat = -3;
  auto lines = written();

  EXPECT_EQ(bc.ortbw, 1);
  EXPECT_EQ(values(recordlines(lines, "SHADI")[0]).at(5), "1");
  EXPECT_EQ(bc.nfrag, 1);
  EXPECT_EQ(values(recordlines(lines, "GNNM1")[0]).at(7), "1");
  EXPECT_EQ(planegen[0].bwpat, 15);
  EXPECT_EQ(planegen[1].bwpat, 0);
  auto genpl = recordlines(lines, "GENPL1");
  ASSERT_EQ(genpl.size(), 2u);
  EXPECT_EQ(values(genpl[0]).at(4), "15");
  EXPECT_EQ(values(genpl[1]).at(4), "0");
}

TEST_F(StrWriter, AllZeroVectorsAreDropped) {
  addatoms(2);
  ASSERT_EQ(nalatvec(12), 1);
  ASSERT_EQ(bc.hasvectors, 1u);
  auto lines = written();
  // Vectors that are all zero are dropped from the model too, pointer and flag alike. Code that
  // holds atvec must therefore look at it again after a save, and this test has to allocate the
  // table a second time before it can set a component.
  EXPECT_EQ(atvec, nullptr);
  EXPECT_EQ(bc.hasvectors, 0u);
  for (const char* key : {"ATVEC", "VECPAR", "VECCOL"}) EXPECT_TRUE(recordlines(lines, key).empty()) << key;

  ASSERT_EQ(nalatvec(12), 1);
  // One component of one atom is enough to keep the vectors. Both atoms then get an ATVEC record,
  // the first with zeros, so that the records still match the atoms by their order.
  atvec[1].comp[2] = 0.5;
  atvec[1].length = 2.0;
  lines = written();
  auto atv = recordlines(lines, "ATVEC");
  ASSERT_EQ(atv.size(), 2u);
  EXPECT_EQ(atv[1], "ATVEC    0.00000e+00   0.00000e+00   5.00000e-01   2.00000e+00 ");
  EXPECT_EQ(recordlines(lines, "VECPAR").size(), 1u);
}

TEST_F(StrWriter, TemperatureFactorForm) {
  struct Case {
    int tfacton;
    double coef, eigen;
    const char* form;  // tenth value of GNIN4
    const char* record;
  };
  // Which data count depends on the form asked for. With tfacton 0 the coefficients decide, so the
  // first row has no ellipsoids although its axes are 1; with tfacton 1 the axes alone suffice.
  // GNIN4 then holds 0 for none, 1 for coefficients and 2 for principal axes.
  const Case cases[] = {
      {0, 0.0, 1.0, "0", nullptr},     // no coefficient: no ellipsoid data
      {0, 0.01, 0.0, "1", "ATTFS"},
      {1, 0.01, 1.0, "2", "ATEIG1"},
      {1, 0.0, 1.0, "2", "ATEIG1"},    // principal axes alone are ellipsoid data too
  };
  addatoms(1);
  ASSERT_EQ(nalelip(11), 1);
  for (const Case& c : cases) {
    // Set again on each pass, because the save of the first row clears the flag. The table itself
    // is allocated once and used by all rows.
    bc.hastfac = 1;
    bc.tfacton = c.tfacton;
    elip[0].coef[0] = c.coef;
    elip[0].eigen[0] = elip[0].eigen[1] = elip[0].eigen[2] = c.eigen;
    auto lines = written();
    EXPECT_EQ(values(recordlines(lines, "GNIN4")[0]).at(9), c.form);
    EXPECT_EQ(bc.hastfac, c.record ? 1u : 0u);
    for (const char* key : {"ATTFS", "ATEIG1", "ATEIG2"}) {
      // ATEIG1 in a row stands for the pair ATEIG1 and ATEIG2, which are written together. The
      // test of c.record comes first because strcmp must not be given a null pointer.
      bool expected = c.record && (std::strcmp(c.record, key) == 0 ||
                                   (std::strcmp(c.record, "ATEIG1") == 0 && std::strcmp(key, "ATEIG2") == 0));
      EXPECT_EQ(recordlines(lines, key).size(), expected ? 1u : 0u) << key << " form " << c.form;
    }
  }
}

// The ellipsoids of a structure of several fragments are kept in the file (dropping them
// would lose them at the next open).
TEST_F(StrWriter, EllipsoidsOfSeveralFragmentsAreWritten) {
  addatoms(2);
  ASSERT_EQ(nalelip(12), 1);
  bc.hastfac = 1;
  bc.nfrag = 2;
  elip[0].tftype = 8;
  elip[0].coef[0] = 0.011;
  elip[1].coef[0] = 0.022;
  auto attfs = recordlines(written(), "ATTFS");
  ASSERT_EQ(attfs.size(), 2u);
  // The first 24 characters take in the keyword, the type and the first coefficient, which is
  // enough to show that the atom's own data were written.
  EXPECT_EQ(attfs[0].compare(0, 24, "ATTFS  8   1.10000e-02  "), 0) << attfs[0];
}

// ---- every record

// A structure where every record's condition holds: each keyword of the layout appears, and
// the records come in the order of the file.
TEST_F(StrWriter, EveryRecordInTheOrderOfTheFile) {
  const char* const order[] = {
      "VERS", "TITL", "GNIN1", "GNIN2", "GNIN3", "GNIN4", "GNIN5", "GNIN6", "GNIN7", "GNIN8", "GNIN9",
      "GNN10", "SHADI", "GNFP1", "GNFP2", "GNFP3", "GNFP4", "GNFP5", "GNFP6", "GNFP7", "GNFP8",
      "GNFP9", "GNFP10", "SHADF", "GNNM1", "GNNM2", "CRGB1", "CRGB2", "SYMI", "CSPGP", "CNSPG",
      "HALL", "CPTGPI", "CPTGPS", "SYMXYZ", "CFTIT", "ATBAS1", "ATBAS2", "SLATHT", "XATHT", "ATEIG1",
      "ATEIG2", "ATVEC", "ATPDB", "BOBAS1", "BOBAS2", "POBAS1", "POBAS2", "FMBND", "FMDIS", "IBC", "XAD",
      "XLD", "LETAT1", "LETAT2", "LETAT3", "LETAT4", "LETMG1", "LETMG2", "LETMG3", "LETMG4",
      "LETBD1", "LETBD2", "LETBD3", "LETBD4", "LETAX1", "LETAX2", "LETAX3", "LETAX4", "LETTI1",
      "LETTI2", "LETTI3", "LETTI4", "LETAN1", "LETAN2", "LETAN3", "LETAN4", "MAGFLG", "MAGSYM",
      "VECPAR", "VECCOL", "QUAVER", "VIBNAM", "LGT1", "LGT2", "PDBPAR", "MATERA", "MATERB",
      "MATERP", "MATERL", "MATERR", "DIFFR1", "DIFFR2", "DIFFR3", "DIFFR4", "DIFFR5", "CAVIT",
      "CAVIT2", "CAVCOL", "BNDSL1", "BNDSL2", "ANGLB", "ANGSPC", "ANGNPL", "BONNPL", "MOVLAB",
      "SOLFC1", "SOLFC2", "KAPP2", "GENPL1", "GENPL2", "GENCY1", "GENCY2", "CORNAX", "PDBVAR",
      "PDBNUM", "PLYNEW", "THERMF", "THERMI", "NEWDRW", "SNDFIL",
  };
  // From here on each setting switches on the condition of some record. Tables are allocated
  // before the counts that refer to them are set, since the writer goes by the counts.
  pdb.present = 1;
  addatoms(1);
  ASSERT_EQ(nalelip(11), 1);
  ASSERT_EQ(nalatvec(11), 1);
  bc.hastfac = 1;
  bc.tfacton = 1;
  elip[0].coef[0] = 1;
  elip[0].eigen[0] = elip[0].eigen[1] = elip[0].eigen[2] = 1;
  atvec[0].comp[0] = 1;
  bc.bndoption = 3;  // a slice: BNDSL1 and BNDSL2, individual slice offsets
  bc.indivdist = 1;
  bc.nformbnd = 2;
  bc.dispformmode = 1;
  bc.nformdisp = 1;
  bc.cartsym = 1;
  bc.nsymop = 1;
  std::snprintf(bc.symop[0], SYMOPLEN, "x,y,z");
  bc.magsym = 1;
  bc.nsymmat = 1;
  bc.magflags[4] = 1;
  bc.hasvib = 1;
  wxgen.nlights = 1;
  ASSERT_EQ(ialinbo(4), 1);
  bc.nbond = 1;
  ASSERT_EQ(ialinpo(4), 1);
  bc.npoly = 1;
  ASSERT_EQ(nalibc(10), 1);
  bc.conntab = 1;
  ASSERT_EQ(ialxad(10), 1);
  bc.nxad = 1;
  ASSERT_EQ(ialxld(10), 1);
  bc.nxld = 1;
  growlist(inang, bc.inangcap, 5);
  growlist(angdel, bc.angdelcap, 5);
  growlist(bondel, bc.bondelcap, 5);
  growlist(planegen, bc.planegencap, 5);
  growlist(cylgen, bc.cylgencap, 5);
  ASSERT_TRUE(inang && angdel && bondel && planegen && cylgen);
  bc.ninang = bc.nangdel = bc.nbondel = bc.nplanegen = bc.ncylgen = 1;
  planegen[0].npts = 1;
  bc.nmovelist = 1;
  pdb.nresshow = 1;
  pdb.resshow[0] = 12;
  pdb.chainshow[0] = 'A';
  auto lines = written();

  // Walks the lines once for all keys. The position stays on the first line found for a key and
  // the next search starts there, so repeated records of one key are passed over. A key that comes
  // too early in the file sends the position to the end, and the keys after it then fail as well;
  // the first one reported is the one to look at. The separate test for emptiness tells a missing
  // record from a misplaced one.
  std::size_t at = 0;
  for (const char* key : order) {
    auto found = recordlines(lines, key);
    EXPECT_FALSE(found.empty()) << key;
    while (at < lines.size() && recordlines({lines[at]}, key).empty()) ++at;
    EXPECT_LT(at, lines.size()) << key << " out of order";
  }
  // Fragments need generated atoms = input atoms, which has no slice; they are checked alone.
  EXPECT_TRUE(recordlines(lines, "FRTIT").empty());
}

TEST_F(StrWriter, RecordFormats) {
  pdb.present = 1;
  addatoms(2);
  // The record writes the three numbers in the opposite order, 101 2 7, then the characters. A
  // blank and a null character both become "@", so each field stays a visible word on the line.
  pdbat[0] = {{'H', 'O', 'H'}, 7, 2, 101, 'B', ' ', '\0'};
  bc.indivdist = 1;
  bc.nformbnd = 2;
  // Both indices count from 1: first the boundary form, then the atom. The two distances of atom 1
  // therefore make up its single XATHT line, 1.25 and then -3.5.
  bc.indivdst[1][1] = 1.25;
  bc.indivdst[2][1] = -3.5;
  ASSERT_EQ(ialinbo(4), 1);
  bc.nbond = 1;
  // The order of the members is not that of the record: BOBAS1 starts with the atom types 11 and
  // 17, then takes 3.0, 0.0, 0.1 and 0.002. The two colours close BOBAS2, black as 0 0 0 and white
  // as -1 -1 -1.
  inbo[0] = {0.1, 0.0, 3.0, 0.002, 11, 17, 15, 0, 1, 0, 0, 0x000000u, 0xffffffu};
  pdb.nresshow = 3;
  pdb.resshow[0] = 12, pdb.chainshow[0] = 'A';
  pdb.resshow[1] = 15, pdb.chainshow[1] = 'B';
  pdb.resshow[2] = 7, pdb.chainshow[2] = 'A';
  bc.nmovelist = 1;
  // The leading -1 does not appear on the line, which starts with the 2. The three keys are
  // written as reals with six decimals.
  movelist[0] = {-1, 2, 0.25, -1.5, 1000011, 2000021, 0};
  auto lines = written();

  struct Case {
    const char* key;
    const char* line;
  };
  const Case cases[] = {
      {"XATHT", "XATHT     1.25000e+00  -3.50000e+00"},
      {"ATPDB", "ATPDB  101 2 7 H O H B @ @ "},
      {"BOBAS1", "BOBAS1 11 17   3.00000e+00   0.00000e+00   1.00000e-01   2.00000e-03 0 0"},
      {"BOBAS2", "BOBAS2 15 0 1  0 0 0 -1 -1 -1"},
      {"PDBNUM", "PDBNUM 12A 15B 7A "},
      {"MOVLAB", "MOVLAB 2 0.25 -1.5 1000011.000000 2000021.000000 0.000000"},
      {"SOLFC1", "SOLFC1 0 0 0 0 0   0.0000   0.0000   0.0000 0"},
      {"PLYNEW", "PLYNEW   0 0 0 0 0 0   0.00000e+00   0.00000e+00   0.00000e+00"},
      {"NEWDRW", "NEWDRW   0 0 0 0.000000"},
      {"GNFP10", "GNFP10   0.00000e+00   0.00000e+00   0.00000e+00"},
  };
  for (const Case& c : cases) {
    auto found = recordlines(lines, c.key);
    ASSERT_FALSE(found.empty()) << c.key;
    EXPECT_EQ(found[0], c.line);
  }
  // The second atom has no individual distances set.
  EXPECT_EQ(recordlines(lines, "XATHT")[1], "XATHT     0.00000e+00   0.00000e+00");
}

TEST_F(StrWriter, IndividualDistancesWithoutFormsAndPastTheirTable) {
  addatoms(62);
  bc.indivdist = 1;
  bc.bndoption = 3;
  // The table counts atoms from 1 while the lines found count from 0, so the offset of atom 60 is
  // expected in slatht[59].
  bc.slcoff[60] = 0.75;  // atom 60
  auto lines = written();
  auto xatht = recordlines(lines, "XATHT");
  ASSERT_EQ(xatht.size(), 62u);
  // Even with nothing to write, each atom keeps its line, so the number of XATHT records equals
  // the number of atoms.
  EXPECT_EQ(xatht[0], "XATHT  ");  // no boundary forms: the keyword alone
  auto slatht = recordlines(lines, "SLATHT");
  ASSERT_EQ(slatht.size(), 62u);
  EXPECT_EQ(slatht[59], "SLATHT     7.50000e-01");
  EXPECT_EQ(slatht[61], "SLATHT     0.00000e+00");  // atoms past the table get zero
}

TEST_F(StrWriter, FragmentsWithGeneratedAtomsAsInputAtoms) {
  bc.bndoption = 6;
  growlist(frag, bc.fragcap, 2);
  ASSERT_NE(frag, nullptr);
  bc.nfrag = 2;
  std::snprintf(frag[1].title, sizeof frag[1].title, "Second");
  // Puts 1, 2, 3 on the diagonal. XXM1 carries the first two rows of the matrix, 1 0 0 and 0 2 0,
  // and XXM2 the third, 0 0 3.
  for (int r = 0; r < 3; ++r) frag[1].xxm[r][r] = r + 1;
  auto lines = written();
  auto titles = recordlines(lines, "FRTIT");
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[1], "FRTIT  Second");
  EXPECT_EQ(recordlines(lines, "XXM1")[1],
            "XXM1     1.00000e+00   0.00000e+00   0.00000e+00   0.00000e+00   2.00000e+00   0.00000e+00");
  EXPECT_EQ(recordlines(lines, "XXM2")[1], "XXM2     0.00000e+00   0.00000e+00   3.00000e+00");
}

TEST_F(StrWriter, CountsPastTheirTablesAreBounded) {
  wxgen.nlights = 12;  // the light table holds 8
  bc.nformbnd = 25;    // a form set holds 20
  bc.nsymop = 300;     // 192 operator slots
  // The counts are larger than the tables they describe. The number of records must follow the
  // table's size, or the writer would read beyond the end of the array.
  auto lines = written();
  EXPECT_EQ(recordlines(lines, "LGT1").size(), 8u);
  EXPECT_EQ(recordlines(lines, "FMBND").size(), 20u);
  EXPECT_EQ(recordlines(lines, "SYMXYZ").size(), 192u);
}

TEST_F(StrWriter, TextsStayOnTheirLine) {
  // The text after the line feed is shaped like a record on purpose: left as it is, it would be
  // read as a second GNIN1. Line feed and carriage return each become one blank, and the count of
  // GNIN1 lines confirms that no record was added.
  std::snprintf(wxgen.title, sizeof wxgen.title, "First\nGNIN1  9 9 9\rthird");
  auto lines = written();
  EXPECT_EQ(recordlines(lines, "TITL")[0], "TITL   First GNIN1  9 9 9 third");
  EXPECT_EQ(recordlines(lines, "GNIN1").size(), 1u);
}

// Nor does a character of an atom's PDB fields end its record or field: a line end, a tab or
// another control character is written as the blank it reads back as.
TEST_F(StrWriter, CharactersStayInTheirFields) {
  pdb.present = 1;
  addatoms(2);
  // Each control character is written as "@", the mark for a blank, so the three numbers and six
  // characters still make nine words.
  pdbat[0] = {{'A', '\n', 'A'}, 1, 1, 1, '\r', '\t', '\v'};
  pdbat[1] = {{'G', '\x7f', 'Y'}, 2, 1, 2, '\f', '\x01', 'B'};
  const auto lines = written();
  EXPECT_EQ(recordlines(lines, "ATPDB"), (std::vector<std::string>{"ATPDB  1 1 1 A @ A @ @ @ ", "ATPDB  2 1 2 G @ Y @ @ B "}));
}

// A label set in the model with a blank or a control character is one token: inside it
// writes "_", at its ends nothing, so that the values after it stay in their places. The file
// reopens to the label written, and saves again as it was.
TEST_F(StrWriter, LabelsAreOneToken) {
  // Each character inside the label is replaced on its own, so two in a row give "O__2", while
  // those at the ends are cut off. A label with nothing left is written as "*", like an empty one.
  struct Case {
    const char* label;
    const char* token;
  } cases[] = {{"Fe 1", "Fe_1"}, {"Fe\t1", "Fe_1"}, {" Fe\v", "Fe"}, {"O\x7f\n2", "O__2"}, {" \t", "*"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    clearstructure();
    buildnacl();
    // Clearing the whole field first removes the label "Na1" and supplies the terminating null,
    // which the copy below does not bring along.
    std::memset(inat[0].label, 0, sizeof inat[0].label);
    std::memcpy(inat[0].label, c.label, std::strlen(c.label));
    const std::string first = dir.file("first.str"), second = dir.file("second.str");
    ASSERT_EQ(writestr(first), 1);
    const std::vector<std::string> atoms = recordlines(readlines(first), "ATBAS1");
    ASSERT_EQ(atoms.size(), 2u);
    const std::vector<std::string> words = values(atoms[0]);
    ASSERT_EQ(words.size(), 7u) << atoms[0];  // the label, then its six values
    EXPECT_EQ(words[0], c.token);
    EXPECT_EQ(words[1], "11");
    clearstructure();
    // Starts as a failure, so the 0 checked below must have been set by the reader. The model was
    // cleared just before, so what is compared next can come from the file alone.
    int error = 1;
    finoutr(first.c_str(), error);
    ASSERT_EQ(error, 0);
    // "*" is the written form of an empty label and is read back as one, not as a label of one
    // star.
    EXPECT_EQ(std::string(inat[0].label), std::string(c.token) == "*" ? "" : c.token);
    EXPECT_EQ(inat[0].type, 11);
    EXPECT_STREQ(inat[1].label, "Cl1");
    ASSERT_EQ(writestr(second), 1);
    EXPECT_EQ(readfile(second), readfile(first));
  }
}

// ---- saving safely
// ---- saving safely

TEST_F(StrWriter, FailedWriteLeavesTheOldFileAsItWas) {
  std::string path = dir.file("model.str");
  {
    std::ofstream old(path, std::ios::binary);
    old << "ORUNIV2\nthe old structure\n";
  }
  const std::string before = readfile(path);
  buildnacl();
  addatoms(300);  // a file of several of the stream's buffers
  // A complete save measures the full size, from which the points of failure are derived. The file
  // is removed again so that the folder holds the old file alone, which the count of entries below
  // depends on.
  std::string complete = dir.file("complete.str");
  ASSERT_EQ(writestr(complete), 1);
  const long size = static_cast<long>(readfile(complete).size());
  ASSERT_GT(size, 3 * 8192);
  ASSERT_EQ(unlink(complete.c_str()), 0);

  // Up to and past the stream's first buffers, and the last byte.
  for (long n : {0L, 1L, 7L, 100L, size / 3, size / 2, size - 1, 4095L, 4096L, 4097L, 8191L, 8192L, 8193L}) {
    if (n >= size) continue;
    ui.clear();
    AtomicFile::failAfterBytes(n);
    EXPECT_EQ(writestr(path), 0) << n;
    // Starts at 0, so the 1 expected below shows that finoutw reported the failure itself.
    int error = 0;
    finoutw(path.c_str(), error);
    EXPECT_EQ(error, 1) << n;
    AtomicFile::failAfterBytes(-1);
    // One message from writestr and one from finoutw, as both were called with the failure armed.
    ASSERT_EQ(ui.shown.size(), 2u) << n;
    EXPECT_EQ(ui.shown[0].text, outofspace);
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_EQ(readfile(path), before) << n;
    EXPECT_EQ(dir.entries(), 1u) << "a temporary file was left behind after " << n;
  }

  // With the failure disarmed the same path must save normally, which shows that the failed
  // attempts left nothing behind that stands in the way.
  ui.clear();
  int error = 1;
  finoutw(path.c_str(), error);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(static_cast<long>(readfile(path).size()), size);
  EXPECT_EQ(dir.entries(), 1u);
}

TEST_F(StrWriter, FileThatCannotBeMade) {
  std::string path = dir.file("no/such/folder/x.str");
  EXPECT_EQ(writestr(path), 0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "File open for write failed");
  EXPECT_EQ(ui.shown[0].caption, "Message");
}

TEST_F(StrWriter, ALinkStaysALink) {
  std::string target = dir.file("real.str");
  std::string link = dir.file("link.str");
  { std::ofstream(target) << "old\n"; }
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  ASSERT_EQ(writestr(link), 1);
  struct stat st;
  // lstat looks at the link itself. stat would follow it and describe the target, and a link
  // replaced by a plain file would go unnoticed.
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(readfile(target).compare(0, 8, "ORUNIV2\n"), 0);
}

// What a folder holds: each name with its kind and contents (a link's target).
std::map<std::string, std::string> folderlisting(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    // Links are tested first because is_regular_file follows them, so a link to a file would be
    // listed as a file. Anything else, such as a pipe, is named without being opened, since
    // reading a pipe with no writer would wait forever.
    if (e.is_symlink())
      out[name] = "link " + std::filesystem::read_symlink(e.path()).string();
    else if (e.is_regular_file())
      out[name] = "file " + readfile(e.path().string());
    else
      out[name] = "other";
  }
  return out;
}

// Where a save goes: through links to the file they name, never over a file that may not
// be replaced, which stays as it was.
TEST_F(StrWriter, LinksAreWrittenThroughAndProtectedFilesRefused) {
  struct Row {
    const char* what;
    // Prepares the folder before the save. An ASSERT inside it returns from this function alone:
    // the failure is recorded, but the row goes on.
    std::function<void(const std::string& folder, const std::string& save)> make;
    int result;
    const char* written;  // the file that holds the structure afterwards, or null
  };
  // The rows that succeed all name a file that does not exist yet, reached by one link or more.
  // The others must be refused with nothing changed: a loop, a file without write permission,
  // directly or through a link, and names that are no regular file.
  const Row rows[] = {
      {"dangling link", [](auto& f, auto& save) { ASSERT_EQ(symlink((f + "/new.str").c_str(), save.c_str()), 0); },
       1, "new.str"},
      {"dangling relative link", [](auto&, auto& save) { ASSERT_EQ(symlink("rel.str", save.c_str()), 0); }, 1,
       "rel.str"},
      {"chain of links",
       [](auto& f, auto& save) {
         ASSERT_EQ(symlink("middle.str", save.c_str()), 0);
         ASSERT_EQ(symlink((f + "/end.str").c_str(), (f + "/middle.str").c_str()), 0);
       },
       1, "end.str"},
      {"loop of links", [](auto&, auto& save) { ASSERT_EQ(symlink("save.str", save.c_str()), 0); }, 0, nullptr},
      {"write-protected file",
       [](auto&, auto& save) {
         std::ofstream(save) << "kept\n";
         ASSERT_EQ(chmod(save.c_str(), 0444), 0);
       },
       0, nullptr},
      {"link to a write-protected file",
       [](auto& f, auto& save) {
         std::ofstream(f + "/ro.str") << "kept\n";
         ASSERT_EQ(chmod((f + "/ro.str").c_str(), 0444), 0);
         ASSERT_EQ(symlink("ro.str", save.c_str()), 0);
       },
       0, nullptr},
      {"folder", [](auto&, auto& save) { ASSERT_EQ(mkdir(save.c_str(), 0755), 0); }, 0, nullptr},
      {"named pipe", [](auto&, auto& save) { ASSERT_EQ(mkfifo(save.c_str(), 0644), 0); }, 0, nullptr},
  };
  buildnacl();
  int k = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row gets a numbered folder of its own, so its listing holds nothing from the rows
    // before.
    const std::string folder = dir.file(std::to_string(++k)), save = folder + "/save.str";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    r.make(folder, save);
    const auto before = folderlisting(folder);
    ui.clear();
    EXPECT_EQ(writestr(save), r.result);
    if (r.written) {
      EXPECT_TRUE(ui.shown.empty());
      struct stat st;
      ASSERT_EQ(lstat(save.c_str(), &st), 0);
      EXPECT_TRUE(S_ISLNK(st.st_mode));  // the link stays
      EXPECT_EQ(readfile(folder + "/" + r.written).compare(0, 8, "ORUNIV2\n"), 0);
      // Exactly one entry more than before: the newly made target.
      EXPECT_EQ(folderlisting(folder).size(), before.size() + 1);  // no temporary file left
    } else {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, "File open for write failed");
      EXPECT_EQ(folderlisting(folder), before);  // nothing made, nothing changed
    }
  }
}

TEST_F(StrWriter, ReplacedFileKeepsItsMode) {
  std::string path = dir.file("mode.str");
  { std::ofstream(path) << "old\n"; }
  // 0600 differs from the mode a new file commonly gets, so a save that puts a new file in place
  // of the old one without carrying the mode over would be noticed.
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_EQ(writestr(path), 1);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask removes the bits for the kind of file and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
