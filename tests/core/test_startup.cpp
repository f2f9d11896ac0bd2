// Start-up without a display: the values set around the defaults, window rectangles brought
// onto the screen, the page margins, the file named on the command line and the current
// file's paths.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/startup.h"
#include "core/uimessages.h"
#include "tests/settings/startup.h"
#include "tests/support/tempdir.h"

// Runs the steps that precede any window and reads back what they leave in the global records
// wxgen, bc and therm. The value setters fill those records, the window and command line functions
// work from plain arguments or from the records, and writedatapath stores the current file in
// them. Because the records outlive a test, a test calls the setters it depends on itself instead
// of relying on an earlier one. Messages land in the shown list of a ScopedScriptedUi, so a
// refusal is checked by its return value and by its text.
TEST(Startup, ValuesBeforeTheDefaultsAreWhatTheDefaultsExpect) {
  // The defaults' tests start from startup::resetrecords, which mirrors what the application
  // sets before initatoms; the real start-up must give the same values.
  startup::resetrecords();
  // Has to be a copy: the next lines clear and refill the same global, and a reference would
  // compare the record with itself.
  const _wxgen expected = wxgen;
  // Clearing first makes a value that the setters forget show up as a mismatch instead of
  // surviving from resetrecords.
  wxgen = _wxgen{};
  setgenvalues();
  setappvalues();
  EXPECT_EQ(wxgen.textlet.size, expected.textlet.size);
  EXPECT_EQ(wxgen.sounds, expected.sounds);
  EXPECT_EQ(wxgen.bmcache, expected.bmcache);
  EXPECT_EQ(wxgen.startwin.x, expected.startwin.x);
  EXPECT_EQ(wxgen.startwin.width, expected.startwin.width);
  EXPECT_EQ(wxgen.rastsizex, expected.rastsizex);
  EXPECT_EQ(wxgen.scalemode, expected.scalemode);
  EXPECT_EQ(wxgen.frameunits, expected.frameunits);
  EXPECT_EQ(wxgen.rastdpi, expected.rastdpi);
}

TEST(Startup, ConstantsAreTheStoredDecimals) {
  setgenvalues();
  // Compared bit for bit, so a more precise pi would fail here.
  EXPECT_EQ(wxgen.pi, 3.1415927);
  EXPECT_EQ(wxgen.twopi, 6.2831854);  // twice the stored pi, not 2 pi
  EXPECT_EQ(wxgen.halfpi, 3.1415927 / 2);
  // This is the stored pi over 180: 3.1415927 / 180 = 0.0174532927..., whereas the true pi gives
  // 0.0174532925...
  EXPECT_EQ(wxgen.degrad, 0.01745329277777778);
  EXPECT_EQ(wxgen.tol, 0.0005);
  EXPECT_EQ(wxgen.tol2, 0.002);
  EXPECT_STREQ(wxgen.textlet.face, "lucidux mono");
  EXPECT_STREQ(wxgen.textlet.psfont, "Courier");
  EXPECT_EQ(wxgen.textlet.weight, 40);
  EXPECT_EQ(wxgen.textlet.bgcolor, 0xFFFFFFu);
  EXPECT_EQ(wxgen.textlet.savedint, 1);
}

TEST(Startup, ApplicationValues) {
  delallpt();  // the arrays a test before left; the records below forget their pointers
  // Without fresh records a rectangle left by an earlier test could pass for one that setappvalues
  // sets, or spoil the zeros expected below.
  bc = ct_bc{};
  wxgen = _wxgen{};
  setappvalues();
  EXPECT_EQ(wxgen.appname, "ORVEX");
  EXPECT_EQ(getappname(), "ORVEX");
  EXPECT_EQ(wxgen.strext, ".STR");
  EXPECT_EQ(wxgen.listext, ".ORD");
  EXPECT_EQ(wxgen.helpbook, "wxOrvex.hhp");
  // rfind with position 0 is a prefix test: it yields 0 only if the text starts with "ORVEX V",
  // and leaves the version number after it open.
  EXPECT_EQ(wxgen.version.rfind("ORVEX V", 0), 0u);
  EXPECT_EQ(therm.thigh, 1400.0);
  EXPECT_EQ(therm.frames, 10);
  EXPECT_EQ(therm.showtemp, 1);
  // Flattens a rectangle in the order x, y, width, height, open, so one comparison covers five
  // fields and a failure prints them together.
  auto rect = [](const _winpos& w) { return std::vector<int>{w.x, w.y, w.width, w.height, w.open}; };
  EXPECT_EQ(rect(wxgen.startwin), (std::vector<int>{10, 10, 500, 400, 0}));
  EXPECT_EQ(rect(bc.wpgraph), (std::vector<int>{20, 20, 500, 400, 0}));
  EXPECT_EQ(rect(bc.wplistinp), (std::vector<int>{30, 30, 0, 0, 0}));
  EXPECT_EQ(rect(bc.wplisttot), (std::vector<int>{40, 40, 0, 0, 0}));
  EXPECT_EQ(rect(bc.wpcalcout), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(wxgen.rottot[0][0], 1.0);
  EXPECT_EQ(wxgen.rottot[0][1], 0.0);
  EXPECT_EQ(wxgen.rotinc[2][2], 1.0);
  EXPECT_EQ(wxgen.autorecalc, 1);
  EXPECT_EQ(wxgen.prdpi, 300.0);
  EXPECT_EQ(wxgen.rasttype, 1);

  setcontrolsizes();
  EXPECT_EQ(wxgen.btnsize.width, 80);
  EXPECT_EQ(wxgen.ctlsize.width, -1);
  EXPECT_EQ(wxgen.smlsize.width, 40);
  EXPECT_EQ(wxgen.ctlheight, 28);
  setpagedefaults();
  EXPECT_EQ(wxgen.paperid, 1);
  EXPECT_EQ(wxgen.margintop, 1.1);
  setrootdir();
  EXPECT_EQ(std::string(wxgen.rootdir), Paths::programDir());
}

// The rows fix the limits: a negative x becomes 0, a y of 1001 becomes 20 while an x of 1000
// stays, and sizes from 100 to 4000 are kept. The open flag passes through unchanged.
TEST(Startup, WindowRectanglesComeOntoTheScreen) {
  struct Row {
    _winpos in;
    _winpos out;
  } rows[] = {
      {{-5, 2000, 50, 5000, 1}, {0, 20, 400, 300, 1}},
      {{10, 10, 500, 400, 0}, {10, 10, 500, 400, 0}},
      {{1000, 1001, 99, 100, 0}, {1000, 20, 400, 100, 0}},
      {{0, 0, 4000, 4001, 0}, {0, 0, 4000, 300, 0}},
      {{-2000, 5, 0, -1, 0}, {0, 5, 400, 300, 0}},
  };
  for (const Row& r : rows) {
    // 400 and 300 are replacements for a size out of range, not limits: width 50 grows to 400,
    // height 5000 drops to 300, and 4000 stays 4000.
    _winpos got = clampwindow(r.in, 400, 300);
    EXPECT_EQ(got.x, r.out.x) << r.in.x;
    EXPECT_EQ(got.y, r.out.y) << r.in.y;
    EXPECT_EQ(got.width, r.out.width) << r.in.width;
    EXPECT_EQ(got.height, r.out.height) << r.in.height;
    EXPECT_EQ(got.open, r.out.open);
  }
  // Same numbers as the first row above, so startwindowrect must apply the same rule, with 400 by
  // 300 as its replacement size.
  wxgen.startwin = {-5, 2000, 50, 5000, 0};
  _winpos start = startwindowrect();
  EXPECT_EQ(start.x, 0);
  EXPECT_EQ(start.y, 20);
  EXPECT_EQ(start.width, 400);
  EXPECT_EQ(start.height, 300);
  EXPECT_EQ(wxgen.startwin.x, -5) << "the record keeps its values";
}

TEST(Startup, PageMarginsInWholeMillimetres) {
  EXPECT_EQ(margintomm(0.5), 13);  // 12.7 rounded
  EXPECT_EQ(margintomm(1.1), 28);  // 27.94
  EXPECT_EQ(margintomm(0.0), 0);
  // The way back divides by 25.4 without rounding, so 0.5 inch goes to 13 mm and returns as about
  // 0.512.
  EXPECT_DOUBLE_EQ(mmtomargin(13), 13 / 25.4);
}

// Arguments are joined with one blank, which restores a file name the shell split, and only the
// ends are trimmed. An empty argument still adds its blank, hence the two in "a  b.zzz". A name
// without a dot gives itself in capitals as the key: "ab" gives "AB".
TEST(Startup, CommandLineIsJoinedTrimmedAndKeyed) {
  struct Row {
    std::vector<std::string> args;
    const char* joined;
    const char* key;
  } rows[] = {
      {{"my", "cell.str"}, "my cell.str", ".STR"},
      {{"model.ord"}, "model.ord", ".ORD"},
      {{"MODEL.Str"}, "MODEL.Str", ".STR"},
      {{"  a.cif  "}, "a.cif", ".CIF"},
      {{"a", "", "b.zzz"}, "a  b.zzz", ".ZZZ"},
      {{"ab"}, "ab", "AB"},
      {{}, "", ""},
      {{" ", "\t"}, "", ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(joincommandline(r.args), r.joined);
    // The key is taken from the joined and trimmed text; the blanks after "a.cif" would otherwise
    // get into it.
    EXPECT_EQ(commandkey(joincommandline(r.args)), r.key);
  }
}

// .str opens a structure and .ord shows a listing, in either case of letters; other extensions,
// even an unknown .zzz, go to the import.
TEST(Startup, CommandFileChoosesTheActionAndIsAbsolute) {
  // Puts .STR and .ORD into wxgen.strext and wxgen.listext, so the outcome does not hang on what
  // an earlier test left there.
  setappvalues();
  struct Row {
    std::vector<std::string> args;
    CommandAction action;
    const char* name;
  } rows[] = {
      {{"my", "cell.str"}, CommandAction::openstructure, "my cell.str"},
      {{"MODEL.Str"}, CommandAction::openstructure, "MODEL.Str"},
      {{"sub/model.ord"}, CommandAction::showlisting, "model.ord"},
      {{"/abs/a.cif"}, CommandAction::import, "a.cif"},
      {{"a.zzz"}, CommandAction::import, "a.zzz"},
  };
  for (const Row& r : rows) {
    CommandFile f;
    ASSERT_TRUE(commandfile(r.args, f)) << r.name;
    EXPECT_EQ(f.action, r.action) << r.name;
    EXPECT_EQ(f.name, r.name);
    EXPECT_EQ(f.path[0], '/') << f.path;
  }
  CommandFile f;
  ASSERT_TRUE(commandfile({"sub/model.ord"}, f));
  // A relative name is resolved against the directory the program was launched from, and its
  // subdirectory stays in the path.
  EXPECT_EQ(f.path, Paths::launchDir() + "/sub/model.ord");
  EXPECT_FALSE(commandfile({}, f));

  // A path the 256-byte records cannot hold is refused with a message, never cut.
  ScopedScriptedUi sui;
  CommandFile longf;
  // 1 + 300 + 4 = 305 characters, too long for the records.
  EXPECT_FALSE(commandfile({"/" + std::string(300, 'x') + ".str"}, longf));
  ASSERT_EQ(sui.shown.size(), 1u);
  EXPECT_EQ(sui.shown[0].caption, "Message");
  EXPECT_TRUE(longf.path.empty());
  // 1 + 250 + 4 = 255 characters, which with the terminator fill 256 bytes exactly: the longest
  // path accepted.
  EXPECT_TRUE(commandfile({"/" + std::string(250, 'x') + ".str"}, longf));
}

TEST(Startup, WriteDataPathSetsTheCurrentFile) {
  // The split is at the last slash, so the dot in the directory v1.2 plays no part. The result is
  // the directory, or null for a refused path.
  ASSERT_NE(writedatapath("/home/u/v1.2/quartz.str"), nullptr);
  EXPECT_STREQ(wxgen.filepath, "/home/u/v1.2/quartz.str");
  EXPECT_STREQ(wxgen.filename, "quartz.str");
  EXPECT_STREQ(wxgen.datapath, "/home/u/v1.2");
  EXPECT_EQ(wxgen.datadir, "/home/u/v1.2");
  // For a file directly under the root the directory is "/", not the empty text before the slash.
  EXPECT_STREQ(writedatapath("/top.str"), "/");
  EXPECT_STREQ(wxgen.filename, "top.str");

  EXPECT_EQ(writedatapath("/d/" + std::string(300, 'y')), nullptr);
  EXPECT_STREQ(wxgen.filepath, "/top.str") << "a refused path leaves the records";

  EXPECT_EQ(filenamepart("plain"), "plain");
  EXPECT_EQ(directorypart("plain"), "");
  EXPECT_EQ(directorypart("/a/b/"), "/a/b");
}

// Only the first argument can be an option. A lone "-" counts as a file name, and "--" ends the
// options so that a name may begin with a dash.
TEST(Startup, OptionsBeforeAnyWindow) {
  struct Row {
    std::vector<std::string> args;
    CommandOption option;
  } rows[] = {
      {{}, CommandOption::run},
      {{"--help"}, CommandOption::help},
      {{"-h"}, CommandOption::help},
      {{"--version"}, CommandOption::version},
      {{"-V", "x.str"}, CommandOption::version},
      {{"--frob"}, CommandOption::unknown},
      {{"-x"}, CommandOption::unknown},
      {{"-"}, CommandOption::run},
      {{"--", "-odd.str"}, CommandOption::run},
      {{"model.str", "--help"}, CommandOption::run},  // a file name split at a blank
  };
  for (const Row& r : rows) EXPECT_EQ(commandoption(r.args), r.option) << (r.args.empty() ? "" : r.args[0]);
  // The leading "--" is dropped here, or it would be joined into the file name.
  EXPECT_EQ(commandfileargs({"--", "-odd", "name.str"}), (std::vector<std::string>{"-odd", "name.str"}));
  EXPECT_EQ(commandfileargs({"a.str"}), std::vector<std::string>{"a.str"});
  EXPECT_NE(usagetext().find("Usage: orvex [OPTION] [FILE]"), std::string::npos);
  EXPECT_NE(usagetext().find("--version"), std::string::npos);
  setappvalues();
  EXPECT_EQ(versiontext(), wxgen.version);
}

TEST(Startup, FileNamedOnTheCommandLineMustBeAReadableFile) {
  TempDir dir;
  { std::ofstream(dir.file("good.str")) << "TITLE x\n"; }
  { std::ofstream(dir.file("locked.str")) << "TITLE x\n"; }
  // The rights go only after the file is written, since opening it for writing needs them.
  chmod(dir.file("locked.str").c_str(), 0);
  std::filesystem::create_directory(dir.file("folder.str"));
  // Opening a pipe for reading blocks until a writer comes, so the check has to learn the file
  // type before it opens anything.
  ASSERT_EQ(mkfifo(dir.file("pipe.str").c_str(), 0600), 0);
  struct Row {
    std::string path;
    bool usable;
    const char* message;
  } rows[] = {
      {dir.file("good.str"), true, ""},
      {dir.file("missing.str"), false, "File not found: "},
      {dir.file("folder.str"), false, "This is a folder, not a file: "},
      {dir.file("locked.str"), geteuid() == 0, "Cannot read file "},  // root reads anything
      {dir.file("pipe.str"), false, "This is not a regular file: "},  // nothing waits for a writer
      {"/dev/zero", false, "This is not a regular file: "},
  };
  for (const Row& r : rows) {
    // One recorder per row, so the count of one message below belongs to this path alone.
    ScopedScriptedUi sui;
    EXPECT_EQ(commandfileusable(r.path), r.usable) << r.path;
    if (r.usable) {
      EXPECT_TRUE(sui.shown.empty()) << r.path;
      continue;
    }
    ASSERT_EQ(sui.shown.size(), 1u) << r.path;
    // Only the start is compared; the message may go on after the path.
    EXPECT_EQ(sui.shown[0].text.rfind(r.message + r.path, 0), 0u) << sui.shown[0].text;
  }
}

TEST(Startup, ProgramDirectoryWithoutItsDataFiles) {
  // The build's program directory is complete: no message.
  EXPECT_TRUE(missingprogramfiles(Paths::programDir()).empty());
  {
    // The inner block ends this recorder before the second one is made below.
    ScopedScriptedUi sui;
    reportmissingprogramfiles();
    EXPECT_TRUE(sui.shown.empty());
  }
  TempDir dir;
  // The order matters: the message below lists the names in this order.
  const std::vector<std::string> all = {"SCRPTR", "DEFAULTS", "ELEMENTS.COV", "ELEMENTS.ION", "DEFAULT.PNG", "html/"};
  EXPECT_EQ(missingprogramfiles(dir.path()), all);
  EXPECT_EQ(missingprogramfiles(""), all);
  { std::ofstream(dir.file("SCRPTR")) << "x\n"; }
  std::filesystem::create_directory(dir.file("html"));
  std::filesystem::create_directory(dir.file("DEFAULTS"));  // a folder is not the file
  Paths::overrideProgramDir(dir.path());
  ScopedScriptedUi sui;
  reportmissingprogramfiles();
  // Replaced before the ASSERT, which leaves the function when it fails; placed after it, a
  // failure would leave later tests with this temporary directory.
  Paths::overrideProgramDir("");
  ASSERT_EQ(sui.shown.size(), 1u);
  // Of the six names, SCRPTR and html/ are now present, so four remain; DEFAULTS is still listed
  // because only a folder has that name.
  EXPECT_EQ(sui.shown[0].text,
            "The program directory " + dir.path() + " lacks DEFAULTS, ELEMENTS.COV, ELEMENTS.ION, DEFAULT.PNG.\n"
            "The program runs with its built-in settings; what those files hold is missing.");
}
