// The shading model: the zone tables of a lit sphere checked against the geometry of the
// sphere itself, the bond bands, and the intensity and colour operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/geom.h"
#include "output/psatoms.h"
#include "render2d/shading.h"
#include "render2d/zonecut.h"
#include "render_fixture.h"

namespace {

// The tests share the tables that inishd() builds from the settings in bc. A test changes the
// settings first, then calls inishd(), then reads the tables; a change made after that call does
// not reach them until the next one.
class Shading : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A step of 12 degrees gives 360 / 12 = 30 rim points.
    bc.cirstep = 12 * wxgen.degrad;
    bc.nshadezones = 16;
    bc.darkangle = 110;
    bc.darkest = 0.1;
    // Just under 32, so that truncating a product with a share from 0 to 1 gives a band from 0 to
    // 31 and never 32.
    bc.nshadelim = 31.9999;
    bc.shadeatoms = 1;
    light(0.90453, -0.30151, 0.30151);
  }

  // The x axis points at the viewer, while y and z lie in the picture. The vector may have any
  // length, since inishd() normalises it.
  static void light(double x, double y, double z) {
    bc.illumvec[0] = x;
    bc.illumvec[1] = y;
    bc.illumvec[2] = z;
  }

  // The unit-disc point of zone k's boundary at rim point j.
  static void boundary(int j, int k, double& y, double& z) {
    // Zones are measured outward from the highlight, not from the disc's centre: the reach t runs
    // along the row's direction. Points and zones count from 1, but the rows of shadrow are
    // indexed from 0.
    double t = zonereach(j, k);
    y = bc.shadlight[0] + bc.shadrow[3][j - 1] * t;
    z = bc.shadlight[1] + bc.shadrow[4][j - 1] * t;
  }

  // Cosine between the light and the sphere's normal at the visible point over (y, z).
  static double lit(double y, double z) {
    // The visible half of the sphere has x >= 0. The limit at 0 keeps a rim point that rounding
    // puts just outside the disc from giving the root of a negative number.
    double x = std::sqrt(std::max(0.0, 1 - y * y - z * z));
    return dot(Vec3{x, y, z}, Vec3::from(bc.illumvec));
  }

  static bool finite() {
    for (int j = 1; j <= bc.nshadtab; ++j)
      for (int k = 1; k <= bc.curzone; ++k)
        if (!std::isfinite(zonereach(j, k)) || !std::isfinite(bc.shadrow[3][j - 1])) return false;
    for (int k = 1; k <= bc.curzone; ++k)
      if (!std::isfinite(bc.zonetab0[k])) return false;
    return std::isfinite(bc.shadlight[0]) && std::isfinite(bc.shadlight[1]);
  }
};

TEST_F(Shading, DefaultLightGivesSixteenZonesAndTheFinalOne) {
  inishd();
  EXPECT_EQ(bc.nshadtab, 30);
  EXPECT_EQ(bc.curzone, 17);
  EXPECT_EQ(bc.shadeidx, 1);
  EXPECT_EQ(bc.shadinit, 1);
  // Each zone takes its intensity close to its bright edge: zone 1 has 1 - 0.001 / 16, almost full
  // light, and zone 16 has about 0.062. The final zone gets none.
  for (int i = 1; i <= 16; ++i) EXPECT_NEAR(bc.zonetab0[i], 1 - (i - 0.999) / 16, 1e-9) << i;
  EXPECT_EQ(bc.zonetab0[17], 0);
  // The highlight faces the light: up and to the left.
  EXPECT_NEAR(bc.shadlight[0], -0.30151 / std::sqrt(0.90453 * 0.90453 + 2 * 0.30151 * 0.30151), 1e-9);
  EXPECT_GT(bc.shadlight[1], 0);
  // Darkest band: the truncated share of the darkest shade.
  EXPECT_EQ(bc.shadecur, static_cast<int>(31.9999 * 0.9));
  EXPECT_NEAR(bc.atshadeval, 0.1, 1e-12);
}

TEST_F(Shading, TheLightIsNormalisedOnceAndThenKeptBitForBit) {
  // The default light, a long one, and one of no length.
  const struct {
    double in[3], unit[3];
  } cases[] = {
      {{0.90453, -0.30151, 0.30151}, {0.90453 / 0.9999955, -0.30151 / 0.9999955, 0.30151 / 0.9999955}},
      {{0, 3, 4}, {0, 0.6, 0.8}},
      {{0, 0, 0}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    light(c.in[0], c.in[1], c.in[2]);
    inishd();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(bc.illumvec[i], c.unit[i], 1e-6) << i;
    // Set-ups one after another (a movie makes one a frame) leave it as the first made it.
    double first[3];
    // The bytes are compared, because normalising a vector that is already of unit length can
    // still change its last bits, and such changes would add up from frame to frame.
    std::memcpy(first, bc.illumvec, sizeof first);
    for (int k = 0; k < 5; ++k) inishd();
    EXPECT_EQ(std::memcmp(bc.illumvec, first, sizeof first), 0);
    psini();
    EXPECT_EQ(std::memcmp(bc.illumvec, first, sizeof first), 0) << "the PostScript set-up";
  }
}

// Every boundary point of zone i that is cut lies on the sphere where the normal makes the
// zone's angle with the light (cosine 1 + i delta); uncut points lie on the rim and are lit
// at least that much. The final zone is the whole outline.
TEST_F(Shading, ZoneBoundariesLieOnTheirCircleOfEqualLight) {
  struct Case {
    const char* what;
    double x, y, z;
    int zones;
  };
  const Case cases[] = {
      {"default light", 0.90453, -0.30151, 0.30151, 16},
      {"light low from the right", 0.3, 0.8, -0.2, 8},
      {"light nearly in the plane", 0.05, -0.6, -0.7, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    light(c.x, c.y, c.z);
    bc.nshadezones = c.zones;
    inishd();
    // The cosine falls in equal steps from 1 at the highlight to cos 110 = -0.342 at the darkness
    // angle. With 16 zones a step is about -0.0839, so zone 8 ends at 0.329.
    double delta = (std::cos(110 * wxgen.degrad) - 1) / c.zones;
    for (int k = 1; k < bc.curzone; ++k) {
      double cc = 1 + k * delta;
      for (int j = 1; j <= bc.nshadtab; ++j) {
        double y, z;
        boundary(j, k, y, z);
        // Element 2 of the row is the distance from the highlight to the rim. A reach short of it
        // means the zone's own circle was met first; otherwise the outline cut the zone off.
        if (zonereach(j, k) < bc.shadrow[2][j - 1] - 1e-9)
          EXPECT_NEAR(lit(y, z), cc, 2e-3) << "zone " << k << " point " << j;
        else
          EXPECT_GE(lit(y, z), cc - 2e-3) << "zone " << k << " point " << j;
      }
    }
    for (int j = 1; j <= bc.nshadtab; ++j) {
      double y, z;
      boundary(j, bc.curzone, y, z);
      EXPECT_NEAR(std::hypot(y, z), 1, 1e-9);
      for (int k = 1; k <= bc.curzone; ++k) EXPECT_EQ(zonereach(j, k, true), zonereach(j, k));
    }
  }
}

TEST_F(Shading, LightAlongTheLineOfSightGivesConcentricZonesUpToNinetyDegrees) {
  light(1, 0, 0);
  inishd();
  // Seen along the light, the visible half ends at cosine 0. Zone 11 ends at 0.077 and zone 12
  // would end at -0.007, behind the rim, so eleven circles and the final zone remain.
  EXPECT_EQ(bc.curzone, 12);
  EXPECT_EQ(bc.shadeidx, 0);
  double delta = (std::cos(110 * wxgen.degrad) - 1) / 16;
  for (int k = 1; k < 12; ++k)
    for (int j = 1; j <= bc.nshadtab; ++j)
      EXPECT_NEAR(zonereach(j, k), std::sqrt(1 - std::pow(1 + k * delta, 2)), 1e-9);
}

TEST_F(Shading, LightInThePlaneGivesChordsAcrossTheLight) {
  light(0, 0, 1);  // straight up
  inishd();
  // With the light in the picture plane the circles of equal light are seen edge on, as straight
  // lines of constant z. The first lies at z = 0.916.
  double delta = (std::cos(110 * wxgen.degrad) - 1) / 16;
  int cut = 0;
  for (int k = 1; k < bc.curzone; ++k)
    for (int j = 1; j <= bc.nshadtab; ++j) {
      double y, z;
      boundary(j, k, y, z);
      if (zonereach(j, k) < bc.shadrow[2][j - 1] - 1e-9) {
        EXPECT_NEAR(z, 1 + k * delta, 1e-9);
        ++cut;
      }
    }
  // Without a cut point the check inside the loop would never run and the test would pass empty.
  EXPECT_GT(cut, 0);
}

TEST_F(Shading, AtomShadingOffGivesOneZoneOnTheRim) {
  bc.shadeatoms = 0;
  inishd();
  EXPECT_EQ(bc.curzone, 1);
  EXPECT_EQ(bc.shadlight[0], 0);
  EXPECT_EQ(bc.shadlight[1], 0);
  for (int j = 1; j <= bc.nshadtab; ++j) {
    EXPECT_NEAR(zonereach(j, 1), 1, 1e-12);
    EXPECT_NEAR(bc.shadrow[6][j - 1], j * bc.cirstep, 1e-12);
    // Rows 5 and 6 hold the same rim angle except at the full turn: point 30 is at 2 pi in row 6
    // but at 0 in row 5.
    EXPECT_NEAR(bc.shadrow[5][j - 1], bc.shadrow[6][j - 1] < 6.28 ? bc.shadrow[6][j - 1] : 0, 1e-4);
  }
}

TEST_F(Shading, BadSettingsGiveFiniteTablesWithinTheirBounds) {
  struct Case {
    const char* what;
    double x, y, z, darkangle, cirstepdeg;
    int zones;
    int curzone;  // -1: not checked
  };
  const Case cases[] = {
      {"zero light vector is light along the line of sight", 0, 0, 0, 110, 12, 16, 12},
      {"darkness angle 0", 0.90453, -0.30151, 0.30151, 0, 12, 16, -1},
      {"darkness angle not a number", 0.90453, -0.30151, 0.30151, std::nan(""), 12, 16, -1},
      {"99 zones", 0.2, 0.1, 0.97, 110, 12, 99, -1},
      {"no zones", 0.2, 0.1, 0.97, 110, 12, 0, -1},
      {"rim step 1 degree", 0.90453, -0.30151, 0.30151, 110, 1, 16, -1},
      {"rim step 0", 0.90453, -0.30151, 0.30151, 110, 0, 16, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    light(c.x, c.y, c.z);
    bc.darkangle = c.darkangle;
    bc.cirstep = c.cirstepdeg * wxgen.degrad;
    bc.nshadezones = c.zones;
    bc.shadebonds = 1;
    inishd();
    // The tables have fixed room, so whatever the settings ask for, the counts must stay within
    // it. Loops over zones and rim points rely on at least one zone and eight points.
    EXPECT_GE(bc.curzone, 1);
    EXPECT_LE(bc.curzone, MAXZONES);
    EXPECT_GE(bc.nshadtab, 8);
    EXPECT_LE(bc.nshadtab, MAXRIMPTS);
    if (c.curzone >= 0) {
      EXPECT_EQ(bc.curzone, c.curzone);
    }
    EXPECT_TRUE(finite());
  }
  // The darkness angle used is 1 degree; the setting is left alone.
  bc.cirstep = 12 * wxgen.degrad;
  bc.darkangle = 0;
  inishd();
  // At 0 degrees the cosine range would be empty and the intensity a division by zero.
  EXPECT_NEAR(bc.shadecos1, std::cos(wxgen.degrad), 1e-12);
  EXPECT_EQ(bc.darkangle, 0);
}

TEST_F(Shading, BondBandsSplitTheQuarterTurn) {
  bc.shadebonds = 1;
  inishd();
  // Half of the 16 zones cover a quarter turn, 11.25 degrees each. Band 1 has its edge at 11.25
  // and its middle at 5.625 degrees.
  EXPECT_EQ(bc.halfzones, 8);
  EXPECT_EQ(bc.nshadezone, 8);
  for (int n = 1; n <= 8; ++n) {
    double mid = (n - 0.5) * 90.0 / 8 * wxgen.degrad;
    EXPECT_NEAR(bc.bondedgesin[n], std::sin(n * 90.0 / 8 * wxgen.degrad), 1e-12);
    EXPECT_NEAR(bc.zonetab12[n], std::sin(mid), 1e-12);
    // Sines and cosines of the band middles share one table, with the cosines starting at the
    // offset ZONETAB12_COS.
    EXPECT_NEAR(bc.zonetab12[ZONETAB12_COS + n], std::cos(mid), 1e-12);
  }
  EXPECT_NEAR(bc.bondedgesin[8], 1, 1e-12);
}

TEST_F(Shading, IntensityAndBrightness) {
  inishd();
  struct Case {
    const char* what;
    double cosine, intensity;
  };
  const double c1 = std::cos(110 * wxgen.degrad);
  const Case cases[] = {
      {"facing the light", 1, 1},
      {"at the darkness angle", c1, 0},
      {"beyond it", -1, 0},
      {"half way", (1 + c1) / 2, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The intensity is (cosine - c1) / (1 - c1), held at 0 below the darkness angle. It uses the
    // cosine that inishd() stored.
    angcalc(c.cosine);
    EXPECT_NEAR(bc.shademax, c.intensity, 1e-12);
  }
  int band = -7;
  double f;
  // The factor runs from the lowest to the highest value with the intensity. The band is the
  // truncated share of 31.9999 x (1 - factor), here 12 for 0.6, so brighter means a lower band.
  colfac(1, 0.5, 0.6, 0.2, band, f);  // highest below lowest: the lowest, unlimited
  EXPECT_EQ(f, 0.6);
  colfac(0, 0, 0.1, 1, band, f);
  EXPECT_EQ(f, 0.1);
  EXPECT_EQ(band, static_cast<int>(31.9999 * 0.4));  // not touched without withband
  colfac(1, 1, 0.1, 1, band, f);
  EXPECT_EQ(band, 0);
  colfac(1, 0, 0, 1, band, f);
  EXPECT_EQ(band, 31);
  // The factor 0.5 halves the rise above the lowest value: 0.2 + 0.5 x 0.8 = 0.6.
  bc.colfactor = 0.5;
  colfac(1, 1, 0.2, 1, band, f);
  EXPECT_NEAR(f, 0.6, 1e-12);
  bc.darkest = 0;
  inishd();
  EXPECT_EQ(bc.shadecur, 31);
}

TEST_F(Shading, ZoneColoursScaleTheCurrentColour) {
  inishd();
  wxgen.curcolor = 0x0080ff;
  unsigned c = 0;
  // The factor is 0.1, so red 255 gives 25.5 and green 128 gives 12.8, rounded to 26 and 13.
  rgbatsh(0, 17, c);  // intensity 0: the darkest shade
  EXPECT_EQ(c, static_cast<unsigned>(rgb2cref(26, 13, 0)));
  rgbatsh(1, 1, c);
  double f = 0.1 + 0.9 * (1 - 0.001 / 16);
  EXPECT_NEAR(wxgen.psrgb[0], f, 1e-9);
  EXPECT_NEAR(wxgen.psrgb[1], 128 * f / 255, 1e-9);
  EXPECT_NEAR(wxgen.psrgb[2], 0, 1e-12);
}

TEST_F(Shading, PostScriptWithoutTheAtomRouteUsesItsOwnSetUp) {
  wxgen.outdevice = OutDevice::postscript;
  // One placeholder zone, so that growth of the list shows that the PostScript set-up ran.
  psatomwork().zones.assign(1, _pszone{});
  inishd();
  EXPECT_GT(psatomwork().zones.size(), 1u);  // the zones of the PostScript atoms
  EXPECT_EQ(bc.nshadtab, 0);
  EXPECT_EQ(bc.shadinit, 1);
  // This flag sends PostScript output through the same rim tables as the screen, hence the 30
  // points again.
  bc.prefflag6 = 1;
  inishd();
  EXPECT_EQ(bc.nshadtab, 30);
}

TEST_F(Shading, ShadedFillOnTheScreenAndInPatterns) {
  inishd();
  wxgen.curcolor = 0x0000ff;
  bc.shademax = 1;
  bc.npolout = 3;
  wxgen.pts1[0] = {1, 1};
  wxgen.pts1[1] = {5, 1};
  wxgen.pts1[2] = {1, 5};
  fsubshad(1);
  ASSERT_EQ(target.drawings().size(), 1u);
  EXPECT_EQ(target.drawings()[0].brush, DrawBrush::solid(0x0000ff));
  EXPECT_EQ(target.drawings()[0].pen.colour, 0x0000ffu);
  target.reset();
  bc.bwpatfill = 1;
  bc.shadefrac = 1;
  bc.shademax = 0;
  // Stipple patterns are numbered from this base. Intensity 0 at darkest 0.1 gives band 28, so
  // pattern 60 is used, drawn over a white fill of the same shape.
  wxgen.stipbase = 32;
  fsubshad(1);
  auto d = target.drawings();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].brush, DrawBrush::solid(0xffffff));
  EXPECT_EQ(d[1].brush, DrawBrush::stippled(0, 32 + static_cast<int>(31.9999 * 0.9)));
  EXPECT_EQ(d[1].pen, DrawPen::transparent());
}

}  // namespace
