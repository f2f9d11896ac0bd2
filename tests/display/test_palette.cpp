// The palette file (written atomically, read as any 48 integers), the palette the dialog
// edits, and Defaults.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/atomicfile.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "display/palette.h"
#include "settings/deftables.h"
#include "tests/support/bcguard.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"

namespace {

// Binary mode keeps CR LF and odd bytes exactly as the case wrote them. The temporary stream
// closes at the end of the statement, so the text is on disk before the reader opens the file.
void putpalettefile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// 48 values 0, 1, 2 ... joined by `sep`.
std::string countingintegers(const std::string& sep, int n = 48) {
  // The separator goes before each value except the first, so the text has no trailing one. With n
  // = 47 it ends at 46 and leaves the last place for the case's own value, or leaves the file one
  // short.
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? sep : "") + std::to_string(i);
  return s;
}

// The guard member is constructed before SetUp runs, so it is in place when defltpal fills the
// palettes in bc. TearDown withdraws the write limit even when an ASSERT ends a test early;
// otherwise later tests would inherit it.
class PaletteFile : public ::testing::Test {
 protected:
  void SetUp() override { defltpal(); }
  void TearDown() override { AtomicFile::failAfterBytes(-1); }
  BcGuard guard;
  ScopedScriptedUi ui;
  TempDir dir;
};

}  // namespace

TEST_F(PaletteFile, DefaultsWriteTheFileOfTheTableAndReadBack) {
  const std::string path = dir.file("main.pal");
  ASSERT_EQ(writepalettefile(path, bc.mainpal), 1);
  const std::string written = filecontents(path);
  // Sixteen rows of 15 bytes: a number 4 wide, two more of 4 wide with a blank before each, and
  // the line end (4 + 5 + 5 + 1). The first 30 bytes are therefore exactly two rows.
  EXPECT_EQ(written.size(), 240u);
  EXPECT_EQ(written.substr(0, 30), "   0    0    0\n 255  255  255\n");
  // Written by tools/gen_palette_fixture.py from the palette table.
  EXPECT_EQ(written, filecontents(std::string(ORVEX_TESTDATA_DIR) + "/palette/default.pal"));

  PaletteRGB back{};
  ASSERT_EQ(readpalettefile(path, back), 1);
  EXPECT_EQ(std::memcmp(back, bc.mainpal, sizeof back), 0);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(PaletteFile, ValuesOutsideTheColourRangeKeepTheirColumns) {
  PaletteRGB pal{};
  pal[0][0] = 300;
  pal[0][1] = -1;
  pal[1][2] = 12345;
  const std::string path = dir.file("wide.pal");
  ASSERT_EQ(writepalettefile(path, pal), 1);
  // The width is a minimum, not a limit: 12345 makes its row 16 bytes long instead of 15, hence 31
  // for two rows. The blank before it stays, so the numbers do not run together and the file can
  // be read back.
  EXPECT_EQ(filecontents(path).substr(0, 31), " 300   -1    0\n   0    0 12345\n");
  PaletteRGB back{};
  ASSERT_EQ(readpalettefile(path, back), 1);
  EXPECT_EQ(std::memcmp(back, pal, sizeof back), 0);
}

TEST_F(PaletteFile, ReadsFortyEightIntegersInAnySpacing) {
  const struct {
    const char* what;
    std::string text;
    int first, last;
  } cases[] = {
      {"one line", countingintegers(" ") + "\n", 0, 47},
      {"no line end", countingintegers(" "), 0, 47},
      {"tabs and CR LF", countingintegers("\t\r\n"), 0, 47},
      {"several per line", countingintegers("  \n ") + "\n", 0, 47},
      {"signs", "+" + countingintegers(" ", 47) + " -7", 0, -7},
      {"what follows the 48th is ignored", countingintegers(" ") + " rubbish 1.5 \x01\xff", 0, 47},
      {"a number ends where a non-digit starts", countingintegers(" ", 47) + " 99abc", 0, 99},
      {"100,000 blanks before the values", std::string(100000, ' ') + countingintegers(" "), 0, 47},
      {"the largest int", countingintegers(" ", 47) + " 2147483647", 0, 2147483647},
  };
  // The messages are cleared for each case so that one case's message is not blamed on the next.
  // Entry [7][1] is value 7 * 3 + 1 = 22, which shows that the middle of the table fills row by
  // row too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    const std::string path = dir.file("in.pal");
    putpalettefile(path, c.text);
    PaletteRGB pal{};
    ASSERT_EQ(readpalettefile(path, pal), 1);
    EXPECT_EQ(pal[0][0], c.first);
    EXPECT_EQ(pal[15][2], c.last);
    EXPECT_EQ(pal[7][1], 22);
    EXPECT_TRUE(ui.shown.empty());
  }
}

TEST_F(PaletteFile, ShortOrDamagedFilesChangeNothing) {
  // 37 is odd, so the low byte passes through all 256 values before it repeats; 4096 bytes make 16
  // such rounds.
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37 + 11) & 255);
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"47 integers", countingintegers(" ", 47)},
      {"empty", ""},
      {"a real number inside", "1.5 " + countingintegers(" ", 47)},
      {"binary bytes", binary},
      {"a 100,000-character line of digits", std::string(100000, '7')},
      {"below the int range", "-2147483649 " + countingintegers(" ", 47)},
      {"above the int range", countingintegers(" ", 47) + " 2147483648"},
      {"10 MB of digits", std::string(10 << 20, '9')},
  };
  // A number may be cut off by a non-digit only at the 48th place: 99abc passes there, but in 1.5
  // the next value would have to start at the point. The two range cases lie one step outside int.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    const std::string path = dir.file("bad.pal");
    putpalettefile(path, c.text);
    PaletteRGB pal;
    // 42 marks the whole table beforehand, so a reader that stored values as it went and failed at
    // the 48th would be caught.
    for (auto& e : pal) e[0] = e[1] = e[2] = 42;
    EXPECT_EQ(readpalettefile(path, pal), 0);
    for (const auto& e : pal) EXPECT_TRUE(e[0] == 42 && e[1] == 42 && e[2] == 42);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "File read failed");
    EXPECT_EQ(ui.shown[0].caption, "Message");
  }
}

TEST_F(PaletteFile, FilesThatCannotBeOpened) {
  // The second path is the folder itself. It has to be reported as a failed open, not as a failed
  // read.
  for (const std::string& path : {dir.file("missing.pal"), dir.path()}) {
    ui.clear();
    PaletteRGB pal{};
    EXPECT_EQ(readpalettefile(path, pal), 0) << path;
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "File open failed");
    EXPECT_EQ(ui.shown[0].caption, "Message");
  }
}

TEST_F(PaletteFile, AFailedWriteLeavesTheOldFile) {
  const std::string path = dir.file("old.pal");
  putpalettefile(path, "older\n");
  // The full file has 240 bytes, so a limit of 100 stops the write part way through, after the
  // temporary file has been opened.
  AtomicFile::failAfterBytes(100);
  EXPECT_EQ(writepalettefile(path, bc.mainpal), 0);
  AtomicFile::failAfterBytes(-1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "File write failed");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(filecontents(path), "older\n");
  EXPECT_EQ(dir.entries(), 1u);  // no temporary file left

  // No temporary file can be made: in a folder that does not exist, or a read-only one.
  const std::string locked = dir.file("locked");
  ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
  std::vector<std::string> targets = {dir.file("nofolder/a.pal")};
  // Permission bits do not hold root back, so the read-only target is tried only where access
  // confirms that writing is refused.
  if (access(locked.c_str(), W_OK) != 0) targets.push_back(locked + "/a.pal");  // root may write anywhere
  for (const std::string& target : targets) {
    ui.clear();
    EXPECT_EQ(writepalettefile(target, bc.mainpal), 0) << target;
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "File open failed");
  }
  EXPECT_FALSE(std::ifstream(locked + "/a.pal").good());
  chmod(locked.c_str(), 0755);
}

TEST(PaletteSelection, TheSelectorChoosesPaletteAndTitle) {
  BcGuard guard;
  const struct {
    int palsel;
    int (*pal)[3];
    const char* title;
  } cases[] = {
      {0, bc.mainpal, "Main Palette"},
      {1, bc.convpal, "Palette for conversion of color numbers"},
      {5, bc.mainpal, "Main Palette"},  // no palette beyond the two
      {-1, bc.mainpal, "Main Palette"},
  };
  for (const auto& c : cases) {
    bc.palsel = c.palsel;
    // Addresses are compared, not colours: the dialog edits through this pointer, so it must be
    // the table in bc and not a copy.
    EXPECT_EQ(&selectedpalette()[0], c.pal) << c.palsel;
    EXPECT_STREQ(selectedpalettetitle(), c.title) << c.palsel;
  }
}

TEST(PaletteSelection, DefaultsSetBothPalettesAndTheReference) {
  BcGuard guard;
  // Filling with byte 1 makes each int 16843009, far from any colour expected below, so a palette
  // that palettedefaults skipped would show.
  std::memset(bc.mainpal, 1, sizeof bc.mainpal);
  std::memset(bc.convpal, 1, sizeof bc.convpal);
  std::memset(bc.refpal, 1, sizeof bc.refpal);
  palettedefaults();
  // Entries of the palette table.
  const int main2[3] = {255, 0, 0}, conv1[3] = {0, 128, 255}, conv15[3] = {255, 255, 255}, main15[3] = {0, 255, 128};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(bc.mainpal[2][k], main2[k]);
    EXPECT_EQ(bc.mainpal[15][k], main15[k]);
    EXPECT_EQ(bc.convpal[1][k], conv1[k]);
    EXPECT_EQ(bc.convpal[15][k], conv15[k]);
  }
  // The reference follows the main palette, not the conversion one; the two differ, for example in
  // entry 15.
  EXPECT_EQ(std::memcmp(bc.refpal, bc.mainpal, sizeof bc.refpal), 0);
}
