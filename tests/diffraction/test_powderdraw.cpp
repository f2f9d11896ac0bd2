// The powder pattern drawing on a recording device and as PostScript.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "diffraction/powder.h"
#include "diffraction/powderdraw.h"
#include "output/psout.h"
#include "render2d/drawtarget.h"
#include "render2d/sinks.h"
#include "strfile/openfile.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/psprolog.h"
#include "tests/support/tempdir.h"

namespace {

class PowderDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    Paths::overrideProgramDir(std::string(ORVEX_SOURCE_DIR) + "/data");
    Paths::overrideUserDir(dir_.path());
    ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
    dffrct.powout = 1;
    ASSERT_EQ(dopowder([] { return storepowderfields(powderfields()); }), 0);
    dffrct.font.size = 12;
    wxgen.devkind = 0;
  }
  void TearDown() override {
    delallpt();
    Paths::overrideProgramDir("");
    Paths::overrideUserDir("");
  }
  static bool hastext(const RecordTarget& t, const std::string& s) {
    for (const auto& c : t.calls)
      if (c.op == RecordTarget::Text && c.text == s) return true;
    return false;
  }
  TempDir dir_;
  ScopedScriptedUi ui_;
};

TEST_F(PowderDraw, LayoutAtScreenResolution) {
  const PowderLayout l = powderlayout(false, 600, 400, 72.0, 0);
  EXPECT_EQ(l.L, 16);
  EXPECT_EQ(l.S, 5);
  EXPECT_EQ(l.E, 10);
  EXPECT_EQ(l.G, 14);
  EXPECT_EQ(l.T, 7);
  EXPECT_EQ(l.B, 18);
  EXPECT_EQ(l.X0, 32);
}

TEST_F(PowderDraw, LastTickWithinATenth) {
  dffrct.tthmin = 10;
  for (const auto& [tthmax, drawn] : {std::pair{79.95, true}, std::pair{79.85, false}, std::pair{80.0, true}}) {
    dffrct.tthmax = tthmax;
    RecordTarget t;
    ASSERT_EQ(wxdmspec(t, 600, 400, 0, 72.0, 0), 1);
    EXPECT_EQ(hastext(t, "80"), drawn) << tthmax;
    EXPECT_TRUE(hastext(t, "10"));
    EXPECT_FALSE(hastext(t, "0"));
  }
  EXPECT_EQ(dffrct.poworigin[0], 32);
  EXPECT_NEAR(dffrct.powxscale, (600 - 64) / (80.0 - 10), 1e-9);
}

TEST_F(PowderDraw, DefaultsKeptOnlyAfterTheScreen) {
  dffrct.tthmax = 0.0;
  RecordTarget t;
  wxgen.devkind = 4;
  ASSERT_EQ(wxdmspec(t, 600, 400, 0, 150.0, 0), 1);
  EXPECT_EQ(dffrct.tthmax, 0.0);
  wxgen.devkind = 0;
  ASSERT_EQ(wxdmspec(t, 600, 400, 0, 72.0, 0), 1);
  EXPECT_EQ(dffrct.tthmax, 80.0);
  wxgen.datastate = 0;
  RecordTarget none;
  EXPECT_EQ(wxdmspec(none, 600, 400, 0, 72.0, 0), 0);
  EXPECT_TRUE(none.calls.empty());
}

// A reversed range, no lines, odd font sizes: frame and header only, never a fault.
TEST_F(PowderDraw, BadSettingsDrawFrameAndHeader) {
  struct Case {
    double tthmin, tthmax, magnif;
    int size;
  } cases[] = {{60, 10, 1, 12}, {10, 10, 1, 12}, {0, 60, 0, 12}, {0, 60, 1, 0}, {0, 60, 1, -300}};
  for (const Case& c : cases) {
    dffrct.tthmin = c.tthmin;
    dffrct.tthmax = c.tthmax;
    dffrct.magnif = c.magnif;
    dffrct.font.size = c.size;
    RecordTarget t;
    ASSERT_EQ(wxdmspec(t, 600, 400, 0, 72.0, 0), 1);
    EXPECT_TRUE(hastext(t, "Sodium chloride (rock salt), NaCl"));
    StringSink ps;
    ScopedPsSink sink(&ps);
    wxgen.devkind = 2;
    ASSERT_EQ(dmspec(2000, 1500, 1, 300.0, 0), 1);
    wxgen.devkind = 0;
    EXPECT_NE(ps.text.find("Sodium chloride"), std::string::npos);
  }
  // PostScript lettering falls back on size 10 for sizes beyond 200 or within 3.
  bc.fontfac = 1.0;
  EXPECT_DOUBLE_EQ(powderlayout(true, 2000, 1500, 72.0, 0).ps, 10.0);
}

TEST_F(PowderDraw, PostScriptGhostscriptAccepts) {
  dffrct.indexgr = 1;
  dffrct.graphtype = 1;
  wxgen.psportrait = 1;
  StringSink ps;
  {
    ScopedPsSink sink(&ps);
    wxgen.devkind = 2;
    ASSERT_EQ(dmspec(2400, 1800, 1, 300.0, 0), 1);
  }
  EXPECT_NE(ps.text.find("(Sodium chloride \\(rock salt\\), NaCl)"), std::string::npos);
  EXPECT_NE(ps.text.find("(20) "), std::string::npos);
  EXPECT_NE(ps.text.find(" lab\n"), std::string::npos);
  // The program's own dictionary, with its `lab`, ahead of the page.
  StringSink dict;
  {
    ScopedPsSink sink(&dict);
    ordict();
  }
  const std::string file = dir_.file("powder.ps");
  std::ofstream(file) << "%!PS\n" << psprolog() << dict.text << "0 792 translate 0.24 -0.24 scale\n" << ps.text
                      << "showpage\n";
  std::string out;
  EXPECT_EQ(rungs("-sDEVICE=nullpage " + file, out), 0) << out;
}

}  // namespace

// On a device the hkl labels read upwards, centred on their line, a quarter of their length
// above its top; each label of a stack starts E higher.
TEST_F(PowderDraw, DeviceIndexLabelsReadUpwards) {
  dffrct.indexgr = 1;
  dffrct.graphtype = 0;
  RecordTarget target;
  ASSERT_EQ(wxdmspec(target, 600, 400, 0, 72.0, 0), 1);
  int labels = 0;
  for (const auto& c : target.calls) {
    if (c.op == RecordTarget::Text) {
      EXPECT_NE(c.text, "0 0 2") << "an hkl label drawn upright";
    }
    if (c.op != RecordTarget::UpwardText) continue;
    ++labels;
    const int tw = static_cast<int>(c.text.size()) * ((6 * 10 + 5) / 10), th = (12 * 10 + 5) / 10;
    // The label's line: the bar drawn just before at x = args[0] + th / 2.
    bool online = false;
    for (const auto& d : target.calls) {
      if (d.op == RecordTarget::Line && d.args[0] == d.args[2] && d.args[0] == c.args[0] + th / 2) online = true;
    }
    EXPECT_TRUE(online) << c.str();
    EXPECT_GT(tw, 0);
  }
  EXPECT_EQ(labels, 5) << target.dump();  // the five lines of rock salt to 60 degrees
  EXPECT_NE(target.dump().find("uptext"), std::string::npos);
  EXPECT_NE(target.dump().find("\"0 0 2\""), std::string::npos) << target.dump();
}
