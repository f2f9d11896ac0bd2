// Line reading, the bounded scanners, trimming, colours and file names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/alerts.h"
#include "core/choosers.h"
#include "core/clock.h"
#include "core/colour.h"
#include "core/lettering.h"
#include "core/lineio.h"
#include "core/pathutil.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"

namespace {

// Checks the helpers that read, scan, cut and build text, together with packed colours, lettering
// and page counts. Readers get their input from fileWith as a real file, so the file position
// after a call can be tested too. Where a helper has both a char buffer and a std::string form, as
// trim and addext do, the same cases run through both. Tests that change shared state such as
// wxgen, the clock or TZ reset it as their last step, because later tests run in the same process.
// The function here gathers what xgets returns until it gives null, copying each line before the
// next call overwrites the buffer.
std::vector<std::string> xgetsAll(const std::string& text, int n) {
  TextFile f = fileWith(text);
  std::vector<std::string> out;
  std::vector<char> buf(static_cast<size_t>(n));
  while (xgets(buf.data(), n, f.get())) out.emplace_back(buf.data());
  return out;
}

}  // namespace

// ---- xgets and readline

TEST(Xgets, LineEndsAndLongLines) {
  // 127 characters and the terminator fill the 128-byte buffer, leaving no room for the line end.
  // That end is still consumed with the line, so no empty line follows it.
  std::string l127(127, 'a'), l200;
  // The digits run in a cycle, so a character lost or repeated at the cut would show in the
  // comparison.
  for (int i = 0; i < 200; ++i) l200 += static_cast<char>('0' + i % 10);
  // Whatever ended the line in the file, the result ends in a single "\n", and a last line without
  // an end gets one as well. Only a line that fills the buffer comes without it, which tells a
  // caller that the line may go on.
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"\n", {"\n"}},
      {"abc\r\ndef\n", {"abc\n", "def\n"}},
      {"abc\rdef\n\rghi", {"abc\n", "def\n", "ghi\n"}},  // CR, then LF CR as one line end
      {"one\n\ntwo\r\n\r\n", {"one\n", "\n", "two\n", "\n"}},
      {"xyz", {"xyz\n"}},
      {"", {}},
      {l127 + "\nnext\n", {l127, "next\n"}},
      // No character of a long line is lost: 127 now, the other 73 with the next call.
      {l200 + "\n", {l200.substr(0, 127), l200.substr(127) + "\n"}},
  };
  for (const auto& c : cases) EXPECT_EQ(xgetsAll(c.text, 128), c.lines) << c.text;
}

TEST(Xgets, NeverWritesPastTheBuffer) {
  TextFile f = fileWith("abcdefgh\n");
  char buf[6];
  char guard = 'G';
  // The size counts the terminator: 4 allows three characters, and "defgh" stays in the file for
  // the next call.
  ASSERT_TRUE(xgets(buf, 4, f.get()));
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(guard, 'G');
  // Null is not proof of the end of the file: text is still waiting here.
  EXPECT_EQ(xgets(buf, 1, f.get()), nullptr);  // nothing fits
}

// Unlike xgets, readline drops the line end and has no length limit. A lone CR ends a line, an
// empty line is returned as empty text, and a last line without an end still counts.
TEST(Readline, AnyLengthAndEveryLineEnd) {
  std::string longLine(100000, 'x');
  TextFile f = fileWith("a\r\n" + longLine + "\nb\rc\n\nlast");
  std::vector<std::string> got;
  std::string line;
  while (readline(f.get(), line)) got.push_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"a", longLine, "b", "c", "", "last"}));
  EXPECT_FALSE(readline(f.get(), line));
}

// A file read whole and split in memory gives the lines readline gives.
TEST(Readline, TextInMemorySplitsAsTheFileDoes) {
  const std::string longLine(3000, 'q');
  // The second text tests the pairing of line ends: "\n\r" twice, then "\r\n" after the y, giving
  // "x", "" and "y".
  for (const std::string& text : {"a\r\n" + longLine + "\nb\rc\n\nlast", std::string("x\n\r\n\ry\r\n"),
                                  std::string(""), std::string("\n")}) {
    TextFile f = fileWith(text);
    std::vector<std::string> byfile;
    std::string line;
    while (readline(f.get(), line)) byfile.push_back(line);
    // A second file, because the loop above has read the first one to its end.
    TextFile g = fileWith(text);
    std::string whole;
    ASSERT_TRUE(readall(g.get(), whole));
    // readall keeps the CR and LF bytes as they are; merging them into line ends is left to
    // nextline.
    EXPECT_EQ(whole, text);
    std::vector<std::string> bytext;
    // nextline keeps its place in pos, so it must start at 0 and be handed back unchanged between
    // calls.
    std::size_t pos = 0;
    std::string_view view;
    while (nextline(whole, pos, view)) bytext.emplace_back(view);
    EXPECT_EQ(bytext, byfile);
  }
}

// Room asked for after the text is there: bytes appended to it move nothing.
TEST(Readline, ReadWholeWithRoomAfterIt) {
  const std::string text(100000, 'r');
  TextFile f = fileWith(text);
  std::string whole;
  ASSERT_TRUE(readall(f.get(), whole, 64));
  EXPECT_EQ(whole, text);
  // A std::string moves its characters only when it outgrows its capacity, so an unchanged address
  // shows that the 64 bytes were reserved. Views into the text then survive the append.
  const char* before = whole.data();
  whole.append(64, '\0');
  EXPECT_EQ(whole.data(), before);
}

// ---- mysscanf and myfscanf

TEST(Mysscanf, ConversionsAndCounts) {
  double a = 0, b = 0;
  // "%f" stores a double here; the standard sscanf would store a float.
  EXPECT_EQ(mysscanf("1.5 2", "%f %f", &a, &b), 2);
  EXPECT_DOUBLE_EQ(a, 1.5);
  EXPECT_DOUBLE_EQ(b, 2.0);

  // The odd starting value shows that a failed conversion leaves its target alone.
  int i = -7;
  EXPECT_EQ(mysscanf("x", "%d", &i), 0);
  EXPECT_EQ(i, -7);

  int k = 0;
  i = 0;
  // "%n" stores the number of characters used, 2 for "12", and does not add to the count returned.
  EXPECT_EQ(mysscanf("12 34", "%d%n", &i, &k), 1);
  EXPECT_EQ(i, 12);
  EXPECT_EQ(k, 2);

  int j = 0;
  EXPECT_EQ(mysscanf("3, 4", "%d %d", &i, &j), 1);  // a comma is no separator
  EXPECT_EQ(mysscanf("3,4", "%d,%d", &i, &j), 2);
  EXPECT_EQ(j, 4);
  EXPECT_EQ(mysscanf("3;4", "%d,%d", &i, &j), 1);   // literal text missing

  long l = 0;
  unsigned x = 0;
  int six = 0;
  // "%6d" takes six of the nine digits and leaves 789 unread.
  EXPECT_EQ(mysscanf(" 1234567 ff 123456789", "%ld %X %6d", &l, &x, &six), 3);
  EXPECT_EQ(l, 1234567L);
  EXPECT_EQ(x, 0xffu);
  EXPECT_EQ(six, 123456);

  // Empty input gives 0, where the standard sscanf would return EOF, so callers can compare with
  // the number of values they want.
  EXPECT_EQ(mysscanf("", "%d", &i), 0);
}

TEST(Mysscanf, WordsNeverOverrunTheirTarget) {
  // The guard lies directly behind the label, so a ninth character written to the label would land
  // in it.
  struct {
    char label[8];
    char guard[4];
  } rec;
  std::memcpy(rec.guard, "GGG", 4);
  double x = 0;
  std::string rest;
  // The limit comes from the array's own size: seven characters and the terminator. Skipping the
  // rest of the word lets "%f" start at 0.25, and a std::string target needs no limit.
  EXPECT_EQ(mysscanf("Oxygen_longname 0.25 tail", "%s %f %s", rec.label, &x, &rest), 3);
  EXPECT_STREQ(rec.label, "Oxygen_");     // cut to the field, the rest of the word skipped
  EXPECT_STREQ(rec.guard, "GGG");
  EXPECT_DOUBLE_EQ(x, 0.25);
  EXPECT_EQ(rest, "tail");

  char small[16];
  // ScanBuf states the room as 3, less than the array has. The width decides how much is read and
  // the room how much is kept, so "c" is used up and the next word starts at "d".
  EXPECT_EQ(mysscanf("abcdef", "%3s%s", ScanBuf{small, 3}, &rest), 2);
  EXPECT_STREQ(small, "ab");  // width 3 read, two kept
  EXPECT_EQ(rest, "def");
}

TEST(Mysscanf, ATargetOfTheWrongTypeStopsTheScan) {
  int i = 0;
  double d = 0;
  // The count covers the conversions done before the mismatch, so a caller sees a wrong target as
  // a short count.
  EXPECT_EQ(mysscanf("1 2", "%d %f", &i, &i), 1);  // "%f" needs a double
  EXPECT_EQ(mysscanf("1 2", "%f %d", &d), 1);      // too few targets
  EXPECT_EQ(mysscanf("1", "%[0-9]", &i), 0);       // not a conversion the system uses
}

TEST(Myfscanf, ResultsAndFilePosition) {
  int i = 0, j = 0;
  TextFile f = fileWith("x");
  // With nothing converted the file form returns -1, while mysscanf gives 0 for the same text.
  EXPECT_EQ(myfscanf(f.get(), "%d", &i), -1);

  TextFile g = fileWith("12 34 rest of line\nnext\n");
  EXPECT_EQ(myfscanf(g.get(), "%d %d", &i, &j), 2);
  EXPECT_EQ(i, 12);
  EXPECT_EQ(j, 34);
  char buf[64];
  // Mixing the two readers works only if the scanner reads no further than the value; the blank
  // after 34 is still there.
  ASSERT_TRUE(xgets(buf, sizeof buf, g.get()));
  EXPECT_STREQ(buf, " rest of line\n");  // left right behind the last value

  // Trailing white space in the format skips line ends too.
  TextFile h = fileWith("7 \n\n  8\n");
  EXPECT_EQ(myfscanf(h.get(), "%d %d ", &i, &j), 2);
  EXPECT_EQ(j, 8);
  // The blank that ends the format has consumed the final line end, so nothing is left to read.
  EXPECT_EQ(std::fgetc(h.get()), EOF);

  TextFile e = fileWith("5 abc");
  EXPECT_EQ(myfscanf(e.get(), "%d %d", &i, &j), 1);
}

TEST(Myfscanf, WordsAreBounded) {
  TextFile f = fileWith("C1234567890 1.5e2\n");
  char label[8];
  double v = 0;
  // "%lf" stores a double just as "%f" does. The label keeps seven characters and the rest of the
  // word is skipped, or the number would be read from "7890".
  EXPECT_EQ(myfscanf(f.get(), "%s %lf", label, &v), 2);
  EXPECT_STREQ(label, "C123456");
  EXPECT_DOUBLE_EQ(v, 150.0);
}

// ---- trim and case-insensitive comparison

TEST(Trim, LeftRightAll) {
  // left and right strip the ends only, while all removes blanks inside the text too: " a b "
  // becomes "a b" with the first two and "ab" with the third.
  struct Case {
    const char* in;
    bool left, right, all;
    const char* out;
  } cases[] = {
      {"ab  ", false, true, false, "ab"},
      {"  ab", true, false, false, "ab"},
      {" a b ", false, false, true, "ab"},
      {"", true, true, true, ""},
      {" \t\n", true, false, false, ""},
      {" \t\n", false, true, false, ""},
      {" a b ", true, true, false, "a b"},
  };
  for (const auto& c : cases) {
    char buf[32];
    std::strcpy(buf, c.in);
    // A length of 0 sets no limit: the text runs to its terminator.
    trim(buf, c.left, c.right, c.all, 0);
    EXPECT_STREQ(buf, c.out) << '"' << c.in << '"';
    std::string s = c.in;
    trim(s, c.left, c.right, c.all);
    EXPECT_EQ(s, c.out) << '"' << c.in << '"';
  }
}

// Fixed fields take what fits and nothing past them; messages are never cut.
TEST(Storetext, CutToTheFieldAndMessagesWhole) {
  // Filled with x beforehand, so a byte that storetext fails to write stays visible.
  char field[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
  storetext(field, "P 21/n 1");
  EXPECT_EQ(std::string(field, 6), std::string("P 21/\0", 6));
  // The shorter text must also wipe the rest of the old one: the whole field becomes zero, not
  // just the byte after the "I".
  storetext(field, "I");
  EXPECT_EQ(std::string(field, 6), std::string("I\0\0\0\0\0", 6));
  // A default string_view holds a null pointer, and it must clear the field like any empty text.
  storetext(field, std::string_view());
  EXPECT_EQ(std::string(field, 6), std::string(6, '\0'));
  const std::string name(300, 'N');
  // 300 characters would overflow a fixed message buffer, so this shows that the result grows with
  // its arguments.
  EXPECT_EQ(numbered("Limit reached for %s: %d", name.c_str(), 20), "Limit reached for " + name + ": 20");
  EXPECT_EQ(numbered("Field %d in line %d not found", 3, 12), "Field 3 in line 12 not found");
}

TEST(Trim, StaysWithinLen) {
  // A 6-character field without terminator: nothing beyond it is read or written.
  char field[9] = {'a', 'b', ' ', ' ', ' ', ' ', 'X', 'Y', 0};
  trim(field, false, true, false, 6);
  EXPECT_EQ(std::string(field, 8), std::string("ab    XY", 8));  // no terminator within 6: kept
  char label[8] = {' ', 'C', ' ', '1', 'Z', 'Z', 'Z', 'Z'};
  // Within the four characters " C 1" becomes "C1", and the two places freed are filled with
  // zeros. The Z behind them must stay.
  trim(label, true, true, true, 4);
  EXPECT_EQ(std::string(label, 8), std::string("C1\0\0ZZZZ", 8));
}

TEST(Compare, IgnoresCase) {
  EXPECT_EQ(stricmp("Quartz", "qUARTZ"), 0);
  // Ignoring case changes the order, not only equality: a plain byte comparison puts "abc" after
  // "ABD", because 'a' is 97 and 'A' is 65.
  EXPECT_LT(stricmp("abc", "ABD"), 0);
  EXPECT_GT(stricmp("abd", "ABC"), 0);
  EXPECT_LT(stricmp("ab", "abc"), 0);
  EXPECT_EQ(strnicmp("CELL 5.0", "cell", 4), 0);
  EXPECT_NE(strnicmp("CELX", "cell", 4), 0);
  // The two differ only in character 400, so a comparison that stopped earlier would call them
  // equal.
  std::string longA(400, 'a'), longB = std::string(399, 'A') + "b";
  EXPECT_LT(stricmp(longA.c_str(), longB.c_str()), 0);  // no 255-character limit
}

// ---- packed colours

TEST(Colour, PackAndUnpack) {
  // Red sits in the lowest byte: 255 is 0xff and 128 is 0x80 one byte up, which gives 0x0080ff.
  int c = rgb2cref(255, 128, 0);
  EXPECT_EQ(c, 0x0080ff);
  EXPECT_EQ(cref2rgb(c, 0), 255);
  EXPECT_EQ(cref2rgb(c, 1), 128);
  EXPECT_EQ(cref2rgb(c, 2), 0);
  EXPECT_EQ(cref2rgb(c, 3), 0);
}

TEST(Colour, SixteenBitComponentsRoundTrip) {
  struct {
    // The wide form is the byte times 257, held as a signed 16-bit number: 128 * 257 = 32896, less
    // 65536 is -32640, and 255 gives 65535, which is -1.
    int eight, sixteen;
  } rows[] = {{0, 0}, {128, -32640}, {255, -1}};
  for (auto r : rows) {
    unsigned c = static_cast<unsigned>(rgb2cref(r.eight, r.eight, r.eight));
    EXPECT_EQ(xrgb(c, 0), r.sixteen);
    EXPECT_EQ(cref2rgb(static_cast<unsigned>(mac2win(r.sixteen, 0, 0)), 0), r.eight);
  }
  EXPECT_EQ(xrgb(static_cast<unsigned>(rgb2cref(255, 128, 0)), 1), -32640);
  EXPECT_EQ(mac2win(-1, -32640, 0), rgb2cref(255, 128, 0));
  // Goes through all 256 values, since an error in sign or rounding might touch only some of them.
  for (int v = 0; v < 256; ++v) {
    unsigned c = static_cast<unsigned>(rgb2cref(v, 0, 0));
    EXPECT_EQ(cref2rgb(static_cast<unsigned>(mac2win(xrgb(c, 0), 0, 0)), 0), v);
  }
}

// ---- file names

TEST(Addext, ReplacesTheExtensionOfTheFileName) {
  struct Case {
    const char* in;
    const char* out;
    // True when the name has no extension. The buffer form then extends the input as well and
    // returns it; otherwise the input stays as it was and the output is returned. A leading dot,
    // as in ".hidden", does not start an extension.
    bool inChanged;
  } cases[] = {
      {"data.cif", "data.str", false},
      {"data", "data.str", true},
      {"dir.old/data", "dir.old/data.str", true},
      {"c:data", "c:data.str", true},
      {"/home/u/v1.2/quartz.cif", "/home/u/v1.2/quartz.str", false},
      {"  spaced.cif  ", "spaced.str", false},
      {".hidden", ".hidden.str", true},
      {"dir/.hidden", "dir/.hidden.str", true},
      {"a.b.c", "a.b.str", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(addext(c.in, ".str"), c.out) << c.in;
    char in[64], out[64];
    // A fresh copy for each case, because addext may write into its input.
    std::strcpy(in, c.in);
    char* r = addext(out, in, ".str");
    EXPECT_STREQ(out, c.out) << c.in;
    EXPECT_STREQ(r, c.out) << c.in;
    EXPECT_EQ(r == in, c.inChanged) << c.in;
    EXPECT_STREQ(in, c.inChanged ? c.out : c.in) << c.in;
  }
}

// The save chooser of an output starts at the open structure file, named as it is.
TEST(Outputrequest, ProposesTheOpenStructureWithTheOutputsExtension) {
  // Copies of both values, put back at the end, since the rows below overwrite the records.
  const std::string datadir = wxgen.datadir;
  const std::string filepath = wxgen.filepath;
  // Proposed only when no file is open; with a file path set, that file's own directory wins.
  wxgen.datadir = "/data/last";
  const struct {
    const char* filepath;
    const char* directory;
    const char* name;
    const char* suffix;  // of an output that is not the drawing
  } rows[] = {
      {"/home/u/quartz.str", "/home/u", "quartz.eps", ""},
      {"/home/u/quartz.cif.str", "/home/u", "quartz.cif.eps", ""},
      {"/home/u/dir.v2/model", "/home/u/dir.v2", "model.eps", ""},
      {"/model.str", "/", "model.eps", ""},
      {"", "/data/last", "untitled.eps", ""},  // a new structure, never saved
      {"/home/u/quartz.cif.str", "/home/u", "quartz.cif_powder.eps", "_powder"},
      {"", "/data/last", "untitled_powder.eps", "_powder"},
  };
  for (const auto& r : rows) {
    std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", r.filepath);
    // Only the last extension is replaced, so "quartz.cif.str" gives "quartz.cif.eps", and a
    // suffix goes in front of the new one: "quartz.cif_powder.eps".
    const SaveFileRequest q = outputrequest("Write an EPS File", "eps", "EPS files (*.eps)|*.eps;*.eps", r.suffix);
    EXPECT_EQ(q.message, "Write an EPS File");
    EXPECT_EQ(q.directory, r.directory) << r.filepath;
    EXPECT_EQ(q.name, r.name) << r.filepath;
    EXPECT_EQ(q.extension, "eps");
    EXPECT_EQ(q.filter, "EPS files (*.eps)|*.eps;*.eps");
  }
  wxgen.datadir = datadir;
  std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", filepath.c_str());
}

TEST(Addext, RefusesWhatDoesNotFit) {
  char in[8] = "abcdefg", out[64];
  char* r = addext(out, in, ".str");  // "abcdefg.str" does not fit `in`
  // The name has no extension, yet the output is returned: the input is extended only if its
  // buffer can hold the result.
  EXPECT_EQ(r, out);
  EXPECT_STREQ(out, "abcdefg.str");
  EXPECT_STREQ(in, "abcdefg");
  char tiny[8];
  // "abcdefg.str" needs 12 bytes. The output becomes empty instead of being cut, since a cut name
  // could point to another file.
  r = addext(tiny, in, ".str");
  EXPECT_STREQ(tiny, "");
}

TEST(Makerootpath, WritesIntoTheUserDirectory) {
  TempDir tmp;
  Paths::overrideUserDir(tmp.path());
  EXPECT_EQ(makerootpath("BONDS.ORD"), tmp.path() + "/BONDS.ORD");
  char out[256];
  EXPECT_STREQ(makerootpath(out, "INPUT.ORD"), (tmp.path() + "/INPUT.ORD").c_str());
  char small[8];
  EXPECT_STREQ(makerootpath(small, "INPUT.ORD"), "");
  Paths::overrideUserDir("");
}

TEST(Setpaths, CheckTheDirectoryWithoutEnteringIt) {
  TempDir tmp;
  std::string before = std::filesystem::current_path().string();
  std::strcpy(wxgen.rootdir, tmp.path().c_str());
  std::strcpy(wxgen.datapath, (tmp.path() + "/missing").c_str());
  // Like chdir, 0 means success and -1 failure, but the process stays in its directory, which the
  // last check confirms.
  EXPECT_EQ(setrootpath(), 0);
  EXPECT_EQ(setdatapath(), -1);
  EXPECT_EQ(std::filesystem::current_path().string(), before);
  wxgen.rootdir[0] = wxgen.datapath[0] = '\0';
}

// ---- the limit warning, time and lettering

TEST(Toomany, WarnsWithTheLimitAndRingsWhenSoundsAreOn) {
  ScopedScriptedUi sui;
  wxgen.sounds = 0;
  toomany(120, "faces");
  ASSERT_EQ(sui.shown.size(), 1u);
  EXPECT_EQ(sui.shown[0].text, "Limit reached for faces: 120");
  EXPECT_EQ(sui.shown[0].caption, "Warning");
  // The message appears whether or not sounds are on; only the bell depends on wxgen.sounds.
  EXPECT_EQ(sui.bells, 0);
  wxgen.sounds = 1;
  toomany(192, "symmetry matrices");
  EXPECT_EQ(sui.bells, 1);
  wxgen.sounds = 0;
}

TEST(Timeanddate, LocaleFormsOfTheClock) {
  const char* oldTz = std::getenv("TZ");
  // Copied before setenv, which may invalidate the text getenv points to. Afterwards the old
  // pointer serves only to tell whether TZ was set.
  std::string keep = oldTz ? oldTz : "";
  setenv("TZ", "UTC", 1);
  // Makes the C library take up the new TZ, so the expected hour does not depend on the machine's
  // zone.
  tzset();
  setClock([] { return static_cast<std::time_t>(1700000000); });  // 2023-11-14 22:13:20 UTC
  char time[16], date[16];
  EXPECT_EQ(timeanddate(time, date), date);
  EXPECT_STREQ(time, "22:13:20");  // the C locale's %X and %x
  EXPECT_STREQ(date, "11/14/23");
  char tiny[4];
  // "22:13:20" needs nine bytes, so a buffer of four is left empty, not cut.
  timeanddate(tiny, date);
  EXPECT_STREQ(tiny, "");
  setClock({});
  // An unset TZ must be unset again, because a TZ set to an empty text is a different state.
  if (oldTz) setenv("TZ", keep.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST(Lettering, SizesAndFaceNames) {
  _letter let{};
  // The sign is dropped first and then a minimum of 6 applies: -10 gives 10, while 3 and 0 give 6.
  struct {
    int in, out;
  } sizes[] = {{-10, 10}, {3, 6}, {12, 12}, {0, 6}};
  for (auto s : sizes) {
    let.size = s.in;
    convertlet(let, 0);
    EXPECT_EQ(let.size, s.out) << s.in;
  }
  // A known family is recognised inside a longer name, whatever k is. k only decides for an empty
  // name, 1 giving courier and 0 times, and an unknown face is kept.
  struct {
    const char* in;
    int k;
    const char* out;
  } faces[] = {{"Times New Roman Bold", 0, "times"}, {"Courier New", 0, "courier"},
               {"Arial", 1, "helvetica"}, {"", 1, "courier"}, {"", 0, "times"},
               {"DejaVu Sans", 0, "DejaVu Sans"}};
  for (auto f : faces) {
    std::strcpy(let.face, f.in);
    convertface(let.face, f.k);
    EXPECT_STREQ(let.face, f.out) << f.in;
  }
  char small[4] = "";
  EXPECT_EQ(convertface(small, 1), 0);  // "courier" does not fit: left as it is
  EXPECT_STREQ(small, "");
}

// A blank at a break is dropped, but a slash stays at the end of its line. Width counts bytes:
// "abcd" and the two-byte character make 6, over 5, so the break comes before that character.
TEST(WrapLines, LongLinesBreakAtBlanksAndSlashesElseAtTheWidth) {
  struct Row {
    const char* text;
    size_t width;
    const char* wrapped;
  } rows[] = {
      {"short", 10, "short"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"/home/user/data/quartz.str", 12, "/home/user/\ndata/\nquartz.str"},
      {"abcdefghijkl", 5, "abcde\nfghij\nkl"},
      {"line one\nline two is long", 8, "line one\nline two\nis long"},
      {"", 5, ""},
      {"keep\n\nempty lines", 20, "keep\n\nempty lines"},
      {"no limit at width 0", 0, "no limit at width 0"},
      // a two-byte character is never split
      {"abcd\xc3\xa9" "fgh", 5, "abcd\n\xc3\xa9" "fgh"},
  };
  for (const Row& r : rows) EXPECT_EQ(wraplines(r.text, r.width), r.wrapped) << r.text;
  // A path of 900 characters comes out whole, in lines of at most the width.
  std::string path;
  for (int i = 0; i < 90; ++i) path += "/directory";
  std::string wrapped = wraplines("File name too long: " + path, 80);
  // Joining without separators restores the text only because these breaks fall after slashes; a
  // break at a blank would lose the blank.
  std::string rejoined;
  size_t longest = 0, start = 0;
  for (size_t nl; (nl = wrapped.find('\n', start)) != std::string::npos; start = nl + 1) {
    longest = std::max(longest, nl - start);
    rejoined += wrapped.substr(start, nl - start);
  }
  rejoined += wrapped.substr(start);
  EXPECT_LE(longest, 80u);
  EXPECT_EQ(rejoined, "File name too long: " + path);
}

TEST(TextPrinting, LinesPerPageAndPagesOffered) {
  // Letter paper, 792 points; half-inch margins; 12-point lines: (792 - 72 - 36) / 12.
  EXPECT_EQ(textlinesperpage(792, 0.5, 0.5, 12), 57);
  // Margins are in inches: 1.75 * 72 = 126 points. Three lines more, 30 points, are held back, and
  // 686 / 10 gives 68 whole lines.
  EXPECT_EQ(textlinesperpage(842, 1.0, 0.75, 10), (842 - 126 - 30) / 10);
  EXPECT_EQ(textlinesperpage(100, 1.0, 1.0, 12), 1) << "margins larger than the page: one line";
  // A line height of 0 must be caught before the division.
  EXPECT_EQ(textlinesperpage(792, 0.5, 0.5, 0), 1);
  const struct {
    int lines, perpage, pages;
  } cases[] = {{0, 57, 1}, {56, 57, 1}, {57, 57, 2}, {58, 57, 2}, {114, 57, 3}};
  // The count is lines / perpage + 1 in whole numbers: 56 lines give 1 page, 57 give 2 and 114
  // give 3, so an empty text still has one page.
  for (const auto& c : cases) EXPECT_EQ(textpagecount(c.lines, c.perpage), c.pages) << c.lines;
}
