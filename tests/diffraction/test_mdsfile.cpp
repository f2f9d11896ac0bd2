// The modes-file reader against files written by Python's struct module
// (tools/gen_mds_fixture.py): header, records and one mode's vectors, mode records found
// through the position table, modes outside the file, damaged files and paths that are no
// regular file (the file in use stays), the program's own writer read back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "diffraction/mdsfile.h"
#include "import/readmodes.h"
#include "tests/support/bcguard.h"
#include "tests/support/tempdir.h"

namespace {

// Ends in a slash because the tests append file names to it directly.
const std::string data = std::string(ORVEX_SOURCE_DIR) + "/tests/data/diffraction/";

// A path that can't be opened yields an empty vector rather than an error, so callers check the
// size of what they got before they rely on offsets into it.
std::vector<char> bytesof(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites four bytes in the machine's own byte order. memcpy works at offsets that are not
// aligned for the type. Nothing checks the range, so the buffer must already reach at + 4 bytes
// (at + 8 in put64).
void put32(std::vector<char>& b, std::size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); }
void put64(std::vector<char>& b, std::size_t at, std::int64_t v) { std::memcpy(b.data() + at, &v, 8); }

// The length is a separate value of the file, not the norm of a, b and c: the first entry below
// has components 0.1, 0.2, 0.3 but length 0.5. A reader that recomputed it would fail the
// comparisons.
struct Vec4 {
  double a, b, c, length;
};
// The vectors of the fixture three.mds, per mode and atom.
const Vec4 three[3][2] = {
    {{0.1, 0.2, 0.3, 0.5}, {-0.1, 0.0, 0.25, 0.4}},
    {{0.0, 0.3, 0.0, 0.6}, {0.0, -0.3, 0.0, 0.6}},
    {{0.05, 0.0, -0.05, 0.2}, {0.15, 0.15, 0.0, 0.7}},
};

// The record index counts from 0. Comparison is exact on purpose: the reader should pass the
// doubles through without any arithmetic. The trace names the record when a check fails.
void expectvector(int record, const Vec4& v) {
  SCOPED_TRACE(record);
  EXPECT_EQ(atvec[record].comp[0], v.a);
  EXPECT_EQ(atvec[record].comp[1], v.b);
  EXPECT_EQ(atvec[record].comp[2], v.c);
  EXPECT_EQ(atvec[record].length, v.length);
}

// The reader works on globals (bc, wxgen, mode, atvec), so each test starts from three input
// atoms, no open file, no mode records and no vectors. Tests that need vectors beforehand allocate
// them with nalatvec.
class ModesFile : public ::testing::Test {
 protected:
  void SetUp() override {
    closemdfile();
    ASSERT_EQ(nalinat(3), 1);
    bc.natom = 3;
    freeatvec();
    bc.hasvectors = 0;
    bc.vibimpmode = 0;
    bc.mdmode = 1;
    std::free(mode);
    // Cleared after the free so that neither the reader nor TearDown can free the same block
    // again.
    mode = nullptr;
  }
  void TearDown() override {
    closemdfile();
    std::free(mode);
    mode = nullptr;
    freeatvec();
  }
  // The stream is a temporary that is closed at the end of its statement, so the bytes are in the
  // file before the path is returned. Using a name again replaces the earlier contents.
  std::string copy(const std::string& name, const std::vector<char>& bytes) {
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // Puts the new path over wxgen.mdfile before openmdfile runs. When a test expects the old path
  // after a refusal, the reader must therefore have restored it from a copy of its own.
  int open(const std::string& path, int selected = 1) {
    std::snprintf(wxgen.mdfile, sizeof wxgen.mdfile, "%s", path.c_str());
    bc.mdmode = selected;
    return openmdfile();
  }
  // Members are built before SetUp and destroyed after TearDown, in reverse order, so the file is
  // closed before the temporary directory object goes.
  BcGuard guard;
  ScopedScriptedUi ui;
  TempDir dir;
};

TEST_F(ModesFile, ReadsTheHeaderTheRecordsAndTheSelectedMode) {
  const std::vector<char> bytes = bytesof(data + "three.mds");
  ASSERT_EQ(bytes.size(), 504u);  // 92 + 4 + 48 + 3 (56 + 64)
  for (const char* name : {"three.mds", "scattered.mds"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(open(data + name), 1);
    EXPECT_TRUE(ui.sawText("Do you want to allocate memory for vectors?"));
    EXPECT_EQ(wxgen.mdstate, 2);
    EXPECT_NE(wxgen.mdfp, nullptr);
    EXPECT_EQ(bc.mdnatom, 2);
    EXPECT_EQ(bc.mdnmap, 1);
    EXPECT_EQ(bc.mdnmode, 3);
    EXPECT_EQ(bc.mdatmap[0], 1);
    EXPECT_EQ(bc.hasvectors, 1u);
    ASSERT_NE(mode, nullptr);
    EXPECT_STREQ(mode[0].species, "Ag");
    EXPECT_EQ(mode[0].freq, 1234.5);
    EXPECT_EQ(mode[0].ir, 12.3);
    EXPECT_EQ(mode[0].raman, 0.5);
    EXPECT_EQ(mode[0].depol, 0.75);
    EXPECT_STREQ(mode[1].species, "B1g");
    EXPECT_EQ(mode[2].freq, 301.25);
    expectvector(0, three[0][0]);
    expectvector(1, three[0][1]);
    // Three input atoms are the file's two plus one mapped atom. mdatmap[0] is 1, counted from 1,
    // so atvec[2] repeats atvec[0].
    expectvector(2, three[0][0]);  // the secondary atom takes its primary's vector
    // Mode 3, then mode 2, from the file by their positions.
    EXPECT_EQ(loadmdmode(3), 1);
    expectvector(0, three[2][0]);
    expectvector(1, three[2][1]);
    expectvector(2, three[2][0]);
    EXPECT_EQ(loadmdmode(2), 1);
    expectvector(1, three[1][1]);
    EXPECT_EQ(std::string(bc.mdtitle), std::string(name) == "three.mds" ? "Three modes" : "Scattered");
    closemdfile();
    // Without freeing the vectors here, the second file would find them allocated and the question
    // about memory would not be due again.
    freeatvec();
    ui.clear();
  }
}

TEST_F(ModesFile, CrystalModeCopiesNothingOnOpening) {
  bc.vibimpmode = 1;
  ASSERT_EQ(nalatvec(3), 1);
  // A marker that no mode of the fixture contains. It shows whether opening touched the third
  // atom, which lies beyond the file's two.
  atvec[2] = _atvec{{9, 9, 9}, 9};
  ASSERT_EQ(open(data + "three.mds"), 1);
  expectvector(0, three[0][0]);
  expectvector(2, {9, 9, 9, 9});
  // Selecting a mode copies when there are more input atoms than the file's.
  EXPECT_EQ(loadmdmode(2), 1);
  expectvector(2, three[1][0]);
}

TEST_F(ModesFile, AModeOutsideTheFileLoadsNoVectors) {
  // The valid modes are 1 to 3, so 0 and 4 are the nearest values outside and -1 covers a negative
  // selection. Opening still succeeds and fills the header and records; only the vectors are left
  // alone.
  for (int selected : {0, 4, -1}) {
    SCOPED_TRACE(selected);
    ASSERT_EQ(nalatvec(3), 1);
    for (int k = 0; k < 3; ++k) atvec[k] = _atvec{{7, 7, 7}, 7};
    ASSERT_EQ(open(data + "three.mds", selected), 1);
    EXPECT_EQ(bc.mdnmode, 3);
    EXPECT_EQ(mode[2].freq, 301.25);
    for (int k = 0; k < 3; ++k) expectvector(k, {7, 7, 7, 7});
    EXPECT_EQ(loadmdmode(selected), 0);
    for (int k = 0; k < 3; ++k) expectvector(k, {7, 7, 7, 7});
  }
  closemdfile();
  EXPECT_EQ(loadmdmode(1), 0);  // no file open
}

// Each damaged file is refused with one message; the file opened before stays in use with its
// path, records and vectors, and nothing is written outside the tables (AddressSanitizer).
TEST_F(ModesFile, DamagedFilesLeaveTheFileInUse) {
  // Offsets used by the damage functions: the title fills bytes 0 to 79, A is at 80, S at 84, M at
  // 88, and the single map entry at 92. The table of positions starts at 96 with 16 bytes per
  // mode, so mode 2's entry is at 112 and mode 3's at 128.
  const std::vector<char> good = bytesof(data + "three.mds");
  // Several cases sit just past a limit: S 201 against the 200 entries of mdatmap, map entries 0
  // and 3 against atoms 1 to 2. Half the file is 252 bytes, which keeps the tables up to 144 but
  // cuts mode 1's data, due to end at 264. Position 500 is still inside the 504 bytes, yet a mode
  // needs 56 + 64 = 120 bytes from there.
  struct Case {
    const char* what;
    void (*damage)(std::vector<char>&);
  } cases[] = {
      {"S 201", [](std::vector<char>& b) { put32(b, 84, 201); }},
      {"S negative", [](std::vector<char>& b) { put32(b, 84, -1); }},
      {"A negative", [](std::vector<char>& b) { put32(b, 80, -2); }},
      {"M negative", [](std::vector<char>& b) { put32(b, 88, -3); }},
      {"map entry 0", [](std::vector<char>& b) { put32(b, 92, 0); }},
      {"map entry 3", [](std::vector<char>& b) { put32(b, 92, 3); }},
      {"A + S above the records", [](std::vector<char>& b) { put32(b, 80, 200); }},
      {"cut at half", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
      {"cut inside the header", [](std::vector<char>& b) { b.resize(60); }},
      {"M 10^9", [](std::vector<char>& b) { put32(b, 88, 1000000000); }},
      {"title without NUL", [](std::vector<char>& b) { std::memset(b.data(), 'X', 80); }},
      {"position negative", [](std::vector<char>& b) { put64(b, 96 + 16, -56); }},
      {"position past the end", [](std::vector<char>& b) { put64(b, 96 + 32, 500); }},
      {"empty", [](std::vector<char>& b) { b.clear(); }},
  };
  const std::string inuse = data + "thermal.mds";
  ASSERT_EQ(open(inuse), 1);
  ASSERT_EQ(bc.mdnmode, 2);
  std::FILE* const fp = wxgen.mdfp;
  _mode* const records = mode;
  const _atvec before[3] = {atvec[0], atvec[1], atvec[2]};
  // The file in use has no map entries (mdnmap is 0), so the whole array can carry marks. Any
  // entry written while a damaged file is being refused then shows up.
  for (int j = 0; j < 200; ++j) bc.mdatmap[j] = 1000 + j;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> bytes = good;
    c.damage(bytes);
    const std::string path = copy("damaged.mds", bytes);
    ui.clear();
    EXPECT_EQ(open(path), 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, ".mds file is damaged - \n" + path);
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_EQ(std::string(wxgen.mdfile), inuse);
    EXPECT_EQ(wxgen.mdstate, 2);
    EXPECT_EQ(wxgen.mdfp, fp);
    // Comparing the pointer, not just the contents, shows that the records were not replaced by a
    // new block.
    EXPECT_EQ(mode, records);
    EXPECT_EQ(bc.mdnmode, 2);
    EXPECT_EQ(bc.mdnatom, 2);
    EXPECT_EQ(bc.mdnmap, 0);
    EXPECT_EQ(std::string(bc.mdtitle), "Thermal");
    for (int j = 0; j < 200; ++j) ASSERT_EQ(bc.mdatmap[j], 1000 + j) << j;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(std::memcmp(&atvec[k], &before[k], sizeof(_atvec)), 0) << k;
  }
  // The file in use still reads.
  EXPECT_EQ(loadmdmode(2), 1);
  EXPECT_EQ(atvec[1].comp[1], 0.1);
}

TEST_F(ModesFile, PathsThatAreNoRegularFile) {
  const std::string fifo = dir.file("pipe.mds");
  // Opening a FIFO for reading normally waits for a writer, and there is none here. A reader that
  // simply opened the path would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string inuse = data + "thermal.mds";
  for (const std::string& path : {dir.path(), fifo, dir.file("missing.mds")}) {
    SCOPED_TRACE(path);
    ASSERT_EQ(open(inuse), 1);
    std::FILE* const fp = wxgen.mdfp;
    ui.clear();
    EXPECT_EQ(open(path), 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, ".mds file open failed - \n" + path);
    EXPECT_EQ(std::string(wxgen.mdfile), inuse);
    EXPECT_EQ(wxgen.mdfp, fp);
    EXPECT_EQ(wxgen.mdstate, 2);
  }
  // With no file in use the chosen path stays, and vectors the reader made are given up.
  closemdfile();
  // Vectors are released first so that the next open has to allocate them itself. The checks below
  // then show that a failed open gives up that allocation and resets hasvectors.
  freeatvec();
  bc.hasvectors = 0;
  ui.clear();
  EXPECT_EQ(open(fifo), 0);
  EXPECT_EQ(std::string(wxgen.mdfile), fifo);
  EXPECT_EQ(atvec, nullptr);
  EXPECT_EQ(bc.hasvectors, 0u);
  EXPECT_EQ(wxgen.mdstate, 0);
}

TEST_F(ModesFile, NoPathAndNoMemoryForVectors) {
  wxgen.mdfile[0] = '\0';
  EXPECT_EQ(openmdfile(), 0);
  EXPECT_TRUE(ui.sawText("No .mds file specified"));
  ui.clear();
  // The cancel answers the question about allocating vectors, so a sound file is still not opened.
  ui.answers = {MB_CANCEL};
  EXPECT_EQ(open(data + "three.mds"), 0);
  EXPECT_EQ(atvec, nullptr);
  EXPECT_EQ(wxgen.mdstate, 0);
}

TEST_F(ModesFile, AFileTheConverterMadeIsKeptByItsPath) {
  bc.xtocart[0][0] = bc.xtocart[1][1] = bc.xtocart[2][2] = 5.0;
  const std::string text = dir.file("made.txt");
  std::ofstream(text) << "MODE A1 1000.0\n0.1 0 0\n0 0.2 0\n0 0 0.3\nMODE B1 500.0\n0 0 0\n0 0 0\n0 0 0\n";
  ASSERT_EQ(readmodesfile(text), 1);
  ASSERT_EQ(wxgen.mdstate, 2);
  const std::string made = wxgen.mdfile;
  // Read back as written: header, records, vectors.
  ASSERT_EQ(open(made), 1);
  EXPECT_EQ(bc.mdnmode, 2);
  EXPECT_EQ(bc.mdnatom, 3);
  EXPECT_STREQ(mode[0].species, "A1");
  EXPECT_EQ(mode[1].freq, 500.0);
  // Mode 1's vectors as the bytes hold them: behind the header, the table and the record.
  const std::vector<char> written = bytesof(made);
  // Three atoms of four doubles take 96 bytes per mode, and two table entries take 32. With no map
  // entries the total is 92 + 32 + 2 * 152 = 428 bytes.
  ASSERT_EQ(written.size(), 92u + 32u + 2u * (56u + 96u));
  for (int a = 0; a < 3; ++a)
    for (int k = 0; k < 4; ++k) {
      double v;
      // Mode 1's vectors start at 92 + 32 + 56 = 180; atom 1, component 1 is at 180 + 32 + 8 =
      // 220. These offsets are not multiples of 8, hence memcpy rather than a read through a
      // double pointer.
      std::memcpy(&v, written.data() + 92 + 32 + 56 + 32 * a + 8 * k, sizeof v);
      EXPECT_EQ(k < 3 ? atvec[a].comp[k] : atvec[a].length, v) << a << " " << k;
    }
  // Guards the loop above against passing on zeros alone: the input moves the second atom by 0.2
  // along its second axis.
  EXPECT_NE(atvec[1].comp[1], 0.0);
  // Made again by the converter, then a damaged file: the converter's file stays by its path.
  std::filesystem::remove(made);
  // This time the file in use comes straight from the converter and has not been through open().
  // The path check below also relies on the converter choosing the same name as in the first run.
  ASSERT_EQ(readmodesfile(text), 1);
  std::vector<char> bytes = bytesof(data + "three.mds");
  put32(bytes, 84, 201);
  const std::string damaged = copy("bad.mds", bytes);
  ui.clear();
  EXPECT_EQ(open(damaged), 0);
  EXPECT_EQ(std::string(wxgen.mdfile), made);
  EXPECT_EQ(wxgen.mdstate, 2);
}

TEST_F(ModesFile, DeletingTheVibrationInformation) {
  ASSERT_EQ(open(data + "three.mds"), 1);
  // Set to nonzero values so that the zeros expected afterwards can only come from
  // deletevibration.
  bc.showvec = 2;
  bc.hasvib = 1;
  deletevibration();
  EXPECT_EQ(atvec, nullptr);
  EXPECT_EQ(bc.hasvectors, 0u);
  EXPECT_EQ(bc.showvec, 0u);
  EXPECT_EQ(wxgen.mdstate, 0);
  EXPECT_EQ(wxgen.mdfp, nullptr);
  EXPECT_EQ(bc.mdnmode, 0);
  EXPECT_EQ(bc.hasvib, 0u);
  // The records, the file's counts and its path stay.
  EXPECT_NE(mode, nullptr);
  EXPECT_EQ(bc.mdnatom, 2);
  EXPECT_EQ(bc.mdnmap, 1);
  EXPECT_EQ(std::string(wxgen.mdfile), data + "three.mds");
}

}  // namespace
