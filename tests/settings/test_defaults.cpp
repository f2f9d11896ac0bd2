// Start-up defaults: what `initatoms` leaves without stored settings, how it repairs and
// derives values from stored ones, the order in which it asks the stores, and the computed
// and fixed tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/colour.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "settings/deftables.h"
#include "settings/defaults.h"
#include "settings/stores.h"
#include "tests/settings/startup.h"

using startup::FakeStores;
using startup::ScopedStores;

namespace {

// It exceeds the exact factor by about 2.6e-10, which at 196 degrees adds up to 5e-8 radians. The
// comparisons at 1e-12 below therefore need this value and not M_PI / 180.
constexpr double DEGRAD = 0.01745329277777778;  // the program's 3.1415927 / 180

// Red sits in the lowest byte. The shifts bind tighter than the bars, so rgb(0, 255, 0) is 0xFF00
// and rgb(255, 0, 0) is 0xFF.
unsigned rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

// Everything is held as a double so that lengths, counts and colours fit one table; a 24-bit
// colour converts exactly. The actual value is copied when the row is built, so rows must be built
// after the start-up has run.
struct DefaultRow {
  const char* what;
  double actual;
  double expected;
};

// A value that is not a number fails every such comparison, even against itself, so rows about NaN
// pass the result of std::isnan instead.
void expectRows(const std::vector<DefaultRow>& rows, const std::string& context) {
  for (const DefaultRow& r : rows) EXPECT_NEAR(r.actual, r.expected, 1e-9) << context << ": " << r.what;
}

}  // namespace

// ---- without any stored settings

TEST(StartupDefaults, WithoutStoredSettings) {
  // The records are global and keep what an earlier test left, so they are reset first. No fake
  // stores are installed here, which leaves the built-in ones in charge.
  startup::resetrecords();
  initatoms();
  // Read after the start-up, which sets them, and checked at once because many rows below use them
  // as the expected colour.
  const unsigned black = bc.blackcref, white = bc.whitecref;
  ASSERT_EQ(black, rgb(0, 0, 0));
  ASSERT_EQ(white, rgb(255, 255, 255));
  // Rows about replaced values start from something different in resetrecords, so a rule that did
  // not run would show: scale mode goes from 2 to 1, frame units from 1 to 2, raster resolution
  // from 72 to 96, and the start window from 10 to 30. Rows about kept values work the other way,
  // as with the raster frame of 3 inches.
  expectRows({
      // device repairs: only the zero values change
      {"scaledpi", wxgen.scaledpi, 300.0},
      {"scaledpi2", wxgen.scaledpi2, 300.0},
      {"aspect", wxgen.aspect, 1.0},
      {"ppunits kept", wxgen.ppunits, 1021.0},
      {"prsizex", wxgen.prsizex, 4.0},
      {"prsizey", wxgen.prsizey, 4.0},
      {"mfsizex from prsizex", wxgen.mfsizex, 4.0},
      {"mfsizey from prsizey", wxgen.mfsizey, 4.0},
      {"raster frame kept across", wxgen.rastsizex, 3.0},
      {"raster frame kept down", wxgen.rastsizey, 3.0},
      {"plotter frame kept", wxgen.ppsizex, 4.0},
      {"gldpi follows devdpi", wxgen.gldpi, wxgen.devdpi},
      {"upright", double(wxgen.upright), 0},
      // dash lengths from the repaired device values
      {"plotter dash", bc.plotscale, 1021.0 * 0.2},
      {"printer dash", wxgen.devdash, 300.0 * 0.2},
      {"screen dash", wxgen.scrdash, 96.0 * 0.2},
      // start-up rules over earlier values
      {"bmcache", double(wxgen.bmcache), 1},
      {"modesview", double(bc.modesview), 0},
      {"scale mode replaces the start-up's", double(wxgen.scalemode), 1},
      {"frame units replace the start-up's", double(wxgen.frameunits), 2},
      {"raster dpi replaces the start-up's", wxgen.rastdpi, 96.0},
      {"sounds off", double(wxgen.sounds), 0},
      {"graph window is the start window", double(bc.wpgraph.x), double(wxgen.startwin.x)},
      {"text window is the start window", double(wxgen.textwin.width), double(wxgen.startwin.width)},
      {"start window x", double(wxgen.startwin.x), 30},
      // derived values
      {"circle increment", bc.circincr, 12.0},
      {"circle step", bc.cirstep, 12.0 * DEGRAD},
      {"outline points for 12 degrees", double(bc.radstep[1]), 32},
      {"twopi", wxgen.twopi, 2 * 3.1415927},
      {"halfpi", wxgen.halfpi, 3.1415927 / 2},
      {"nshadecolf", bc.nshadecolf, double(bc.nshadecol)},
      {"nshadelim", bc.nshadelim, bc.nshadecol + 1 - 0.0001},
      {"nconequarter", double(bc.nconehalf), 5},
      {"glslices", double(bc.glslices), 4.0 * bc.gl3dsubdiv},
      {"glcylslices", double(bc.glcylslices), 4.0 * bc.gl3dsubdiv},
      {"glstacks", double(bc.glstacks), 2.0 * bc.gl3dsubdiv},
      {"symmetry limit", double(bc.maxsymop), MAXSYMOP},
      {"hydrogen-bond rows", double(bc.nhbtypes), 8},
      {"hydrogen-bond room", double(bc.hbtabcap), 16},
      {"SHELX keywords", double(bc.ntags), 67},
      {"transfer function is linear", double(settran()), 0},
      // lettering: atmlet copied, then sizes normalised and families set
      {"atom label size", double(atmlet.size), 10},
      {"text-window size", double(wxgen.textlet.size), 10},
      {"diffraction font size", double(dffrct.font.size), 10},
      {"atom labels roman", double(atmlet.family), 72},
      {"bond labels roman", double(bndlet.family), 72},
      {"angle labels roman", double(anglet.family), 72},
      {"axis labels roman", double(axilet.family), 72},
      {"title roman", double(wxgen.titlelet.family), 72},
      {"magnetic labels modern", double(maglet.family), 75},
      {"dialog lettering modern", double(dlglet.family), 75},
      {"diffraction font keeps its family", double(dffrct.font.family), 0},
      {"axis labels shown", double(axilet.show), 1},
      {"atom labels not shown", double(atmlet.show), 0},
      {"title offset", wxgen.titlelet.xoff, 0.1},
      {"bond label letters black", double(bndlet.color), double(black)},
      {"bond label background white", double(bndlet.bgcolor), double(white)},
      // copied colours and records
      {"vector rim", double(vect.rimcol), double(black)},
      {"vector fill", double(vect.fillcol), double(white)},
      {"default bond rim colour", double(bc.defbondi[5]), double(black)},
      {"default bond fill colour", double(bc.defbondi[6]), double(white)},
      {"new atom fill colour", double(bc.glrgb[1]), double(white)},
      {"stereo background", double(wxgen.stcolback), double(black)},
      {"stereo first image", double(wxgen.stcolleft), double(rgb(255, 0, 0))},
      {"stereo second image", double(wxgen.stcolright), double(rgb(0, 0, 255))},
      {"background grey", double(wxgen.backcolor), double(rgb(170, 170, 170))},
      {"bond material from atoms", materb.shininess, matera.shininess},
      {"atoms shine", matera.specular, 1.0},
      {"protein shines", materpr.specular, 1.0},
      {"polyhedra do not shine", materp.specular, 0.0},
      {"lines do not shine", materl.specular, 0.0},
      {"second light ambient", ligt[1].type, 2.0},
      {"first light directional", ligt[0].type, 0.0},
      {"lights in use", double(wxgen.nlights), 2},
      {"polyhedron third real", poly3dnew.reserved2, 0.5},
      // the SCRPTR reader's built-ins, loaded although no file exists
      {"reference palette from the main one", double(bc.refpal[9][0]), 170},
      {"last fill pattern black", double(wxgen.patbits[63][0]), 0xFF},
  }, "no stores");
  // Names cannot go into rows of doubles, so the typefaces are compared as text.
  EXPECT_STREQ(dlglet.face, "Courier");
  EXPECT_STREQ(wxgen.titlelet.face, "times");
  EXPECT_STREQ(dffrct.font.psfont, "Times-Roman");
}

// ---- repairs and rules applied to stored values

TEST(StartupDefaults, StoredValuesAreRepairedAndDerived) {
  // Static, so the lambdas below can name it without capturing anything.
  static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // The two setters run inside initatoms, when the fake stores are asked, and not when the table
  // is built. The expectation is a function too, because its rows must read the records after the
  // start-up.
  struct Case {
    const char* name;
    std::function<void()> scrptr;    // values of the SCRPTR lines
    std::function<void()> defaults;  // values of the DEFAULTS lines
    std::function<std::vector<DefaultRow>()> expect;
  };
  const std::vector<Case> cases = {
      {"zero plotter units",
       [] {
         // The frame sizes are zeroed as well, since only a zero size is replaced by one worked
         // out from the plotter's limits.
         wxgen.ppunits = 0.0;
         wxgen.ppsizex = wxgen.ppsizey = 0.0;
       },
       [] {},
       [] {
         // The dash uses the repaired units: 250 * 0.2 gives 50, where the stored zero would give
         // 0.
         return std::vector<DefaultRow>{{"ppunits", wxgen.ppunits, 250.0},
                                 {"frame across from ppmaxy", wxgen.ppsizex, 31.848},
                                 {"frame down from ppmaxx", wxgen.ppsizey, 41.456},
                                 // a zero dash period would never end the plotter's dash walk
                                 {"plotter dash from repaired units", bc.plotscale, 250.0 * 0.2}};
       }},
      {"half vertical resolution",
       [] {
         // The aspect is the second resolution over the first, 150 / 300 = 0.5. The raster frames
         // must be zeroed here because resetrecords gives them 3 inches, which would be kept.
         wxgen.scaledpi = 300.0;
         wxgen.scaledpi2 = 150.0;
         wxgen.rastsizex = wxgen.rastsizey = 0.0;
       },
       [] {},
       [] {
         return std::vector<DefaultRow>{{"aspect", wxgen.aspect, 0.5},
                                 {"raster across", wxgen.rastsizex, 3.84},
                                 {"raster down", wxgen.rastsizey, 2.4}};
       }},
      {"zero resolutions and frames",
       [] {
         // Only one side of the print frame is zero, which shows that each side is repaired by
         // itself.
         wxgen.scaledpi = wxgen.scaledpi2 = wxgen.devdpi = 0.0;
         wxgen.prsizex = 5.0;
         wxgen.prsizey = 0.0;
         wxgen.mfsizex = wxgen.mfsizey = 0.0;
       },
       [] {},
       [] {
         // Order matters in the repairs. The print frame becomes 5 by 4 before the metafile frame
         // copies it, and the resolutions are repaired before the printer dash (300 * 0.2 = 60)
         // and gldpi are taken from them.
         return std::vector<DefaultRow>{{"devdpi", wxgen.devdpi, 96.0},
                                 {"gldpi", wxgen.gldpi, 96.0},
                                 {"printer dash", wxgen.devdash, 300.0 * 0.2},
                                 {"print frame across kept", wxgen.prsizex, 5.0},
                                 {"print frame down", wxgen.prsizey, 4.0},
                                 {"metafile across from print", wxgen.mfsizex, 5.0},
                                 {"metafile down from print", wxgen.mfsizey, 4.0}};
       }},
      {"not-a-number is not zero",
       [] {
         // NaN compares unequal to zero, so a repair that tests for zero passes it by.
         wxgen.ppunits = nan;
         bc.circincr = nan;
       },
       [] {},
       [] {
         // With an increment that is not a number the outline gets 16 points, not the 32 that the
         // repaired 12 degrees would give.
         return std::vector<DefaultRow>{{"ppunits stays NaN", double(std::isnan(wxgen.ppunits)), 1},
                                 {"circincr stays NaN", double(std::isnan(bc.circincr)), 1},
                                 {"outline points", double(bc.radstep[1]), 16}};
       }},
      {"zero circle increment",
       [] { bc.circincr = 0.0; },
       [] {},
       [] {
         // Zero is replaced before anything is derived from it, so the step in radians is 12 *
         // DEGRAD, about 0.2094, and not 0.
         return std::vector<DefaultRow>{{"circincr", bc.circincr, 12.0},
                                 {"outline points", double(bc.radstep[1]), 32},
                                 {"cirstep", bc.cirstep, 12.0 * DEGRAD}};
       }},
      {"coarse circle increment",
       [] { bc.circincr = 20.0; },
       [] {},
       [] {
         // A stored 20 degrees is kept and gets the smaller outline of 16 points, against 32 for
         // 12 degrees. The cases do not fix where between the two the count changes.
         return std::vector<DefaultRow>{{"outline points", double(bc.radstep[1]), 16},
                                 {"cirstep", bc.cirstep, 20.0 * DEGRAD}};
       }},
      {"values the start-up always resets",
       [] {
         // Each stored value differs from the one expected below, so a reset that was skipped, or
         // that ran before the stores were read, would leave it standing.
         wxgen.bmcache = 0;
         bc.modesview = 3;
         bc.maxsymop = 12;
         bc.nucmax = 5;
         wxgen.upright = 1;
       },
       [] {
         wxgen.disph = 1.5;
         wxgen.dispv = -2.0;
         wxgen.perspx = 0.3;
         wxgen.perspy = 0.4;
         bc.labelscale = 2.0;
         poly3dnew.faces = 2;
         poly3dnew.edgeradius = 0.3;
         bc.anglabrad = 10.0;
       },
       [] {
         // The arc table has to be built from the reset step: 50 steps of 4 degrees reach 200,
         // which puts the mark in entry 50. A table built from the stored 10 degrees would not
         // have it there.
         return std::vector<DefaultRow>{{"bmcache", double(wxgen.bmcache), 1},
                                 {"modesview", double(bc.modesview), 0},
                                 {"maxsymop", double(bc.maxsymop), MAXSYMOP},
                                 {"nucmax", double(bc.nucmax), 8400},
                                 {"upright", double(wxgen.upright), 0},
                                 {"disph", wxgen.disph, 0.0},
                                 {"dispv", wxgen.dispv, 0.0},
                                 {"perspx", wxgen.perspx, 0.0},
                                 {"perspy", wxgen.perspy, 0.0},
                                 {"labelscale", bc.labelscale, 1.0},
                                 {"poly3d faces", double(poly3dnew.faces), 0},
                                 {"poly3d edge radius", poly3dnew.edgeradius, 0.01},
                                 {"arc step", bc.anglabrad, 4.0},
                                 {"arc end mark", circ[50][2], 200.0}};
       }},
      {"stored dash settings",
       [] {},
       [] {
         // Both zeros fall back to the built-in values, and the screen dash must follow the
         // repaired length: 96 * 0.2 = 19.2.
         wxgen.dashlen = 0.0;
         wxgen.dashratio = 0.0;
       },
       [] {
         return std::vector<DefaultRow>{{"dashlen", wxgen.dashlen, 0.2},
                                 {"dashratio", wxgen.dashratio, 0.5},
                                 {"screen dash", wxgen.scrdash, 96.0 * 0.2}};
       }},
      {"stored lettering sizes",
       [] {
         // The sizes are spread over both readers, since the normalising comes after the two of
         // them. The family is zeroed to show that it is set again whatever was stored.
         dlglet.size = 3;
         wxgen.textlet.size = -14;
         maglet.family = 0;
       },
       [] {
         atmlet.size = -3;
         wxgen.titlelet.size = 24;
         dffrct.font.size = 0;
       },
       [] {
         // The sign is dropped and small sizes are raised to 6: -14 becomes 14, while -3, 3 and 0
         // all become 6. A size of 24 stays as it is.
         return std::vector<DefaultRow>{{"atom labels", double(atmlet.size), 6},
                                 {"title", double(wxgen.titlelet.size), 24},
                                 {"dialog", double(dlglet.size), 6},
                                 {"text window", double(wxgen.textlet.size), 14},
                                 {"diffraction", double(dffrct.font.size), 6},
                                 {"magnetic family set again", double(maglet.family), 75}};
       }},
      {"swapped green stereo pair",
       [] {},
       [] {
         // The swap exchanges the two images. Kind 1 without it puts green in the second image, as
         // the test of the store order finds; here green comes first and red second.
         wxgen.stcolkind = 1;
         wxgen.stcolswap = 1;
       },
       [] {
         return std::vector<DefaultRow>{{"background white", double(wxgen.stcolback), double(rgb(255, 255, 255))},
                                 {"first image green", double(wxgen.stcolleft), double(rgb(0, 255, 0))},
                                 {"second image red", double(wxgen.stcolright), double(rgb(255, 0, 0))}};
       }},
      {"cyan stereo pair",
       [] {
         wxgen.stcolback = rgb(1, 2, 3);  // stored colours are derived anew
       },
       [] {
         // The kind is stored by the later reader, so the colours can only be derived once both
         // readers are done.
         wxgen.stcolkind = 2;
         wxgen.stcolswap = 0;
       },
       [] {
         return std::vector<DefaultRow>{{"background black", double(wxgen.stcolback), 0},
                                 {"first image red", double(wxgen.stcolleft), double(rgb(255, 0, 0))},
                                 {"second image cyan", double(wxgen.stcolright), double(rgb(0, 255, 255))}};
       }},
      {"stored palette entry",
       [] { bc.mainpal[3][1] = 77; },
       [] {},
       [] {
         // The reference palette is a copy of the main one, so it has to be rebuilt after the
         // stored entry is in place. Entry 9 shows that the built-ins were loaded first and that
         // storing one entry leaves the others alone.
         return std::vector<DefaultRow>{{"main palette", double(bc.mainpal[3][1]), 77},
                                 {"reference palette follows", double(bc.refpal[3][1]), 77},
                                 {"unstored entry keeps the built-in", double(bc.mainpal[9][2]), 170}};
       }},
  };
  for (const Case& c : cases) {
    // Each case runs by both routes, configuration groups and text files, and must give the same
    // records whichever one supplied the values.
    for (bool groups : {false, true}) {
      startup::resetrecords();
      FakeStores stores;
      stores.scgroup = stores.defgroup = groups;
      stores.scrptr = c.scrptr;
      stores.defaults = c.defaults;
      // Declared after the stores, so it is destroyed before them and the installed pointer never
      // outlives its object. It also restores the built-in stores before the next round.
      ScopedStores scoped(stores);
      initatoms();
      expectRows(c.expect(), std::string(c.name) + (groups ? " (groups)" : " (files)"));
    }
  }
}

// ---- the order of the stores

TEST(StartupDefaults, AsksTheStoresInOrder) {
  using Calls = std::vector<std::string>;
  // The columns are whether the SCRPTR group exists, whether the defaults group exists, and the
  // calls expected. A text file is read only when its group is absent, and the defaults group is
  // written only after its text file was read. The SCRPTR group has no such write.
  const std::tuple<bool, bool, Calls> rows[] = {
      {false, false, {"readscconfig", "readsc", "readdefconfig", "reddflt", "writedefconfig"}},
      {true, false, {"readscconfig", "readdefconfig", "reddflt", "writedefconfig"}},
      {false, true, {"readscconfig", "readsc", "readdefconfig"}},
      {true, true, {"readscconfig", "readdefconfig"}},
  };
  for (const auto& [scgroup, defgroup, expected] : rows) {
    startup::resetrecords();
    FakeStores stores;
    stores.scgroup = scgroup;
    stores.defgroup = defgroup;
    // The stored values are read after the built-in ones and before the derived ones.
    double builtinAtRead = -1;
    // This runs inside initatoms and records what the built-in step had left before it stores its
    // own values. The -1 above would remain if the defaults were never read.
    stores.defaults = [&] {
      builtinAtRead = bc.sphradius;
      bc.sphradius = 7.5;
      wxgen.stcolkind = 1;
    };
    ScopedStores scoped(stores);
    initatoms();
    // The two flags printed on failure name the row, for example 10 for a SCRPTR group alone.
    EXPECT_EQ(stores.calls, expected) << scgroup << defgroup;
    EXPECT_EQ(builtinAtRead, 3.0);
    EXPECT_EQ(bc.sphradius, 7.5);
    // Green in the second image follows from the kind stored by the lambda, so the colours were
    // derived after the stores were read.
    EXPECT_EQ(wxgen.stcolright, rgb(0, 255, 0));
  }
}

TEST(StartupDefaults, BuiltInStoresAreAbsent) {
  // Relies on no fake stores being installed; ScopedStores in the other tests puts the built-in
  // ones back when it ends.
  SettingsStores& absent = settingsstores();
  // Only 1 counts as a group that was found, so any other result will do.
  EXPECT_NE(absent.readscconfig(), 1);
  EXPECT_NE(absent.readdefconfig(), 1);
  startup::resetrecords();
  absent.readsc();  // a missing SCRPTR still leaves the built-in patterns and palettes
  EXPECT_EQ(bc.convpal[9][2], 255);
  // Entry 9 tells the palettes apart: the reference one holds the grey of the main palette, where
  // convpal has blue.
  EXPECT_EQ(bc.refpal[9][0], 170);
  EXPECT_EQ(wxgen.patbits[2][0], 0x80);
}

// ---- the clinographic orientation

TEST(StartupDefaults, ClinographicMatrixComposesTheTwoRotations) {
  // tools/clinomat_oracle.py: scipy's rotations about z by -18.4 and about y by 9.5 degrees,
  // transposed, composed left to right, with the program's degree factor and its decimal
  // square root of two.
  const double expected[3][3] = {
      {0.93586274610195752, -0.31564904128216892, -0.15660971594754308},
      {0.31132010443031038, 0.94887601017398349, -0.052097119290907927},
      {0.16504760818942771, 0, 0.98628560114019526},
  };
  startup::resetrecords();
  initatoms();
  // As a check by hand, the first entry is cos 18.4 times cos 9.5, or 0.94888 * 0.98629 = 0.93586.
  // The tolerance is tight enough to reject the exact degree factor, which is off by about 5e-9
  // radians at 18.4 degrees.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(bc.clinomat[i][j], expected[i][j], 1e-12) << i << j;
}

// ---- the tables

TEST(DefaultTables, BisectionFactorsHalveTheAngularStep) {
  startup::resetrecords();
  initatoms();
  const double rounded[5] = {0.70711, 0.54120, 0.50980, 0.50242, 0.50060};
  // Two unit vectors an angle 2h apart add up to a vector of length 2 cos h, so a factor of 1 / (2
  // cos h) brings the one halfway between them back to unit length. For k = 1 they are 90 degrees
  // apart, h is 45 and the factor is 0.70711; by k = 5 it has fallen to 0.50060.
  for (int k = 1; k <= 5; ++k) {
    // The same factor written as the secant of the half step.
    double secant = 1.0 / (2.0 * std::cos(3.1415927 / std::pow(2.0, k + 1)));
    EXPECT_NEAR(bc.bisfac[k - 1], secant, 1e-12) << k;
    // The tolerance is half a unit in the fifth decimal, the most that rounding can take away.
    EXPECT_NEAR(bc.bisfac[k - 1], rounded[k - 1], 5e-6) << k;
  }
}

TEST(DefaultTables, ArcTableEndsWithTheMark) {
  startup::resetrecords();
  circ[50][0] = 0.25;  // the end mark leaves cosine and sine as they were
  circ[50][1] = 0.5;
  // The result is the index of the end mark, not the number of entries, which is one more.
  EXPECT_EQ(buildcirc(4.0), 50);
  // The third column holds the angle in degrees. Entry 49 is 49 * 4 = 196, the last with a cosine
  // and sine of its own, and entry 50 carries only the mark.
  EXPECT_DOUBLE_EQ(circ[49][2], 196.0);
  EXPECT_DOUBLE_EQ(circ[50][2], 200.0);
  EXPECT_EQ(circ[50][0], 0.25);
  EXPECT_EQ(circ[50][1], 0.5);
  for (int i = 0; i < 50; ++i) {
    EXPECT_NEAR(circ[i][0], std::cos(4.0 * i * DEGRAD), 1e-12) << i;
    EXPECT_NEAR(circ[i][1], std::sin(4.0 * i * DEGRAD), 1e-12) << i;
  }
  // A step too small (or none) fills the table and never writes past it.
  const int cap = static_cast<int>(std::size(circ));
  // A step of zero or less never reaches 200 degrees, so the size of the table has to stop the
  // loop. The mark then goes into the last entry, whatever angle had been reached.
  for (double step : {1.0, 0.0, -1.0}) {
    EXPECT_EQ(buildcirc(step), cap - 1) << step;
    EXPECT_EQ(circ[cap - 1][2], 200.0) << step;
  }
}

TEST(DefaultTables, GreyScaleOfTheShades) {
  startup::resetrecords();
  buildgreytable();
  EXPECT_EQ(bc.greycref[0], rgb(255, 255, 255));
  EXPECT_EQ(bc.greycref[15], rgb(0, 0, 0));
  // The 16 shades are 255 / 15 = 17 apart, so shade 8 is 255 - 8 * 17 = 119. All three channels
  // are checked here to show that it is a grey.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(cref2rgb(bc.greycref[8], k), 119);
  // The difference is taken from the lighter shade to the darker one, so it also fixes the
  // direction of the scale.
  for (int i = 1; i < 16; ++i) EXPECT_EQ(cref2rgb(bc.greycref[i - 1], 1) - cref2rgb(bc.greycref[i], 1), 17);
}

TEST(DefaultTables, LatticeTranslationsSpanThePrimitiveCells) {
  startup::resetrecords();
  setlattrans();
  // |det| of the primitive translations is 1 / (lattice points per cell).
  const struct {
    char centring;
    double volume;
    double tol;
  } rows[] = {{'P', 1.0, 1e-12},      {'A', 0.5, 1e-12},  {'B', 0.5, 1e-12}, {'C', 0.5, 1e-12},
              {'F', 0.25, 1e-12},     {'I', 0.5, 1e-12},
              {'R', 1.0 / 3.0, 1e-4}};  // five-digit thirds
  // The rows above must stand in the order of the table's first index, from P at 0 to R at 6; the
  // letter itself is only printed on failure.
  for (int t = 0; t < 7; ++t) {
    const double(*m)[3] = bc.lattrans[t];
    // The determinant is expanded along the first row. Its sign depends on the order of the
    // translations, so only the absolute value is compared: F has four lattice points per cell and
    // gives 0.25.
    double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                 m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                 m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    EXPECT_NEAR(std::fabs(det), rows[t].volume, rows[t].tol) << rows[t].centring;
  }
  // These are compared exactly, so replacing the decimals with 2.0 / 3 would fail here although it
  // passes the volume check above.
  EXPECT_EQ(bc.lattrans[6][0][0], 0.66667);  // five-digit decimals, not thirds
  EXPECT_EQ(bc.lattrans[6][0][1], 0.33333);
  EXPECT_EQ(bc.lattrans[6][0][2], 0.33333);
}

TEST(DefaultTables, PalettesHoldTheSameSixteenColours) {
  startup::resetrecords();
  defltpal();
  EXPECT_EQ(std::vector<int>(bc.mainpal[9], bc.mainpal[9] + 3), (std::vector<int>{170, 170, 170}));
  EXPECT_EQ(std::vector<int>(bc.convpal[9], bc.convpal[9] + 3), (std::vector<int>{0, 0, 255}));
  // Sets ignore the order, which differs between the palettes: entry 9 is grey in one and blue in
  // the other.
  std::set<unsigned> mainset, convset;
  for (int i = 0; i < 16; ++i) {
    mainset.insert(rgb(bc.mainpal[i][0], bc.mainpal[i][1], bc.mainpal[i][2]));
    convset.insert(rgb(bc.convpal[i][0], bc.convpal[i][1], bc.convpal[i][2]));
  }
  EXPECT_EQ(mainset.size(), 16u);
  // With 16 distinct colours in the first set, equality also rules out a repeated colour in the
  // second.
  EXPECT_EQ(mainset, convset);
}

TEST(DefaultTables, FillPatternsRunFromWhiteToBlack) {
  // Counts the set bits of one pattern, 8 rows of 8, so 0 is an empty pattern and 64 a solid one.
  auto bits = [](int p) {
    int n = 0;
    for (unsigned char row : builtinpatterns[p]) n += __builtin_popcount(row);
    return n;
  };
  for (int set : {0, 32}) {
    EXPECT_EQ(bits(set), 0) << set;
    EXPECT_EQ(bits(set + 31), 64) << set;
    // Equal counts are allowed here because the first set holds each level twice; a strict
    // comparison would fail at every second pattern.
    for (int p = set + 1; p < set + 32; ++p) EXPECT_GE(bits(p), bits(p - 1)) << p;
  }
  for (int p = 0; p < 32; p += 2)  // each fine grey level twice
    EXPECT_EQ(std::memcmp(builtinpatterns[p], builtinpatterns[p + 1], 8), 0) << p;
  for (int p = 33; p < 64; ++p) EXPECT_GT(bits(p), bits(p - 1)) << p;  // coarse: every step darker
}

TEST(DefaultTables, TextTablesFitTheirEntries) {
  startup::resetrecords();
  initatoms();
  std::set<std::string> seen;
  for (int i = 0; i < bc.ntags; ++i) {
    EXPECT_LE(std::strlen(bc.tagtab[i]), 4u) << i;
    // The record must match the source table entry by entry, so a keyword cut short while being
    // copied would show.
    EXPECT_STREQ(bc.tagtab[i], shelxtags[i]);
    seen.insert(bc.tagtab[i]);
  }
  EXPECT_EQ(seen.size(), size_t(bc.ntags));  // no keyword twice
  EXPECT_TRUE(seen.count("REM"));
  EXPECT_TRUE(seen.count("$H"));
  // Unlike the keywords, which may be shorter than 4 characters, each class name has exactly 4.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(std::strlen(bc.reflclass[i]), 4u) << i;
  EXPECT_STREQ(bc.reflclass[4], "H-HL");
}

TEST(DefaultTables, HydrogenBondAcceptorsHaveOpenRanges) {
  startup::resetrecords();
  sethbtab();
  // The loop below runs to this count, so a wrong one ends the test instead of checking too few or
  // too many rows.
  ASSERT_EQ(bc.nhbtypes, 8);
  for (int i = 0; i < bc.nhbtypes; ++i) {
    EXPECT_LT(bc.hbtab[i].dmin, bc.hbtab[i].dmax) << i;
    EXPECT_EQ(bc.hbtab[i].intermol, 1) << i;
    if (i > 0) {
      // The types rise strictly from row to row, so none appears twice. The first row has no
      // predecessor and is skipped.
      EXPECT_GT(bc.hbtab[i].type, bc.hbtab[i - 1].type) << i;
    }
  }
}
