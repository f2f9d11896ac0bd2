// The movie dialog's arithmetic: the frame shown in dots, inches and centimetres, what OK
// stores, the resolution that leaves no frame refused, and the device of the run.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/records.h"
#include "output/moviedialog.h"
#include "output/moviestep.h"
#include "tests/support/bcguard.h"

namespace {

// Every test starts from the same movie settings in the global wxgen, because SetUp runs before
// each one. The tests then change fields of wxgen freely and compare what the dialog functions
// leave there.
class MovieDialog : public ::testing::Test {
 protected:
  // The screen's 96 dots per inch differ on purpose from the movie's 72, so a run that failed to
  // switch the resolution, or to put it back, would show.
  void SetUp() override {
    wxgen.frameunits = FrameUnits::inches;
    wxgen.moviesizex = wxgen.moviesizey = 4;
    wxgen.moviedpi = 72;
    wxgen.moviestep = 10;
    wxgen.moviecycle = 1.5;
    wxgen.moviemax = 360;
    wxgen.moviefps = 15;
    wxgen.moviedepth = 3;
    wxgen.movieaxis = 2;
    wxgen.dashlen = 0.05;
    wxgen.devdpi = wxgen.scaledpi = 96;
    std::strcpy(wxgen.soundfile, "/music/old.mp3");
  }
  BcGuard guard;
};

TEST_F(MovieDialog, FourInchesAtSeventyTwoInEveryUnit) {
  MovieFields f = moviefields(MovieKind::rotation);
  EXPECT_EQ(f.units, 1);
  EXPECT_EQ(f.across, 4);
  EXPECT_EQ(f.perunit, 72);
  EXPECT_EQ(f.increment, 10);
  EXPECT_EQ(f.soundfile, "/music/old.mp3");
  // OK multiplies size by resolution, 4 x 72 = 288 dots, and stores both the inches and the dots.
  MovieFrameDots frame = movieok(f);
  EXPECT_EQ(frame.across, 288);
  EXPECT_EQ(frame.down, 288);
  EXPECT_EQ(wxgen.moviedpi, 72);
  EXPECT_EQ(wxgen.moviesizex, 4);
  EXPECT_EQ(wxgen.moview, 288);
  EXPECT_EQ(wxgen.movieh, 288);

  // To centimetres: 10.16 x 10.16 at 72 / 2.54 dots per centimetre.
  f.units = 2;
  // An empty string means the conversion was done. The fields are rewritten in place: 4 x 2.54 =
  // 10.16 across, and 72 / 2.54 = 28.3465 dots per unit.
  EXPECT_EQ(movieconvert(f), "");
  EXPECT_DOUBLE_EQ(f.across, 10.16);
  EXPECT_DOUBLE_EQ(f.down, 10.16);
  EXPECT_NEAR(f.perunit, 28.346456692913385, 1e-12);
  frame = movieok(f);
  // Only the unit shown becomes centimetres; the stored size stays in inches, 10.16 / 2.54 = 4,
  // and the resolution in dots per inch.
  EXPECT_EQ(wxgen.frameunits, FrameUnits::cm);
  EXPECT_EQ(wxgen.moviedpi, 72);
  EXPECT_DOUBLE_EQ(frame.across, 288);
  EXPECT_DOUBLE_EQ(wxgen.moviesizex, 4);
  EXPECT_EQ(wxgen.moview, 288);
  // Opened again in centimetres.
  f = moviefields(MovieKind::rotation);
  EXPECT_EQ(f.units, 2);
  EXPECT_DOUBLE_EQ(f.across, 10.16);
  EXPECT_NEAR(f.perunit, 28.346456692913385, 1e-12);

  // To dots: 288 x 288 at 1 dot per unit; OK in dots keeps the resolution.
  f.units = 0;
  EXPECT_EQ(movieconvert(f), "");
  EXPECT_DOUBLE_EQ(f.across, 288);
  EXPECT_DOUBLE_EQ(f.down, 288);
  EXPECT_EQ(f.perunit, 1);
  // In dots the inches follow from the stored resolution, 144 / 72 = 2, so the 5 below must have
  // no effect.
  f.across = 144;
  f.perunit = 5;  // not read in dots
  frame = movieok(f);
  EXPECT_EQ(frame.across, 144);
  EXPECT_EQ(wxgen.moviedpi, 72);
  EXPECT_EQ(wxgen.moviesizex, 2);
  EXPECT_EQ(wxgen.moview, 144);
}

TEST_F(MovieDialog, AResolutionBelowOneDotPerInchIsRefused) {
  MovieFields f = moviefields(MovieKind::vibration);
  EXPECT_EQ(f.increment, 1.5) << "the seconds per cycle";
  struct Case {
    int units;  // the radio box
    double perunit;
    const char* refusal;
  } cases[] = {
      {1, 0.5, "Value of 0.5 is lower than limit of 1"},
      {1, -3, "Value of -3 is lower than limit of 1"},
      {2, 0.3, "Value of 0.3 is lower than limit of 0.393701"},
      {1, 1, ""},
      {2, 0.3937008, ""},  // 1.00000003 dots per inch
      {1, 1e12, "Value of 1e+12 is higher than limit of 2.14748e+09"},
  };
  // The limits are given in the unit of the entry: 1 dot per inch is 1 / 2.54 = 0.393701 per
  // centimetre. The upper one is the largest 32-bit int, printed to six digits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perunit);
    wxgen.moviedpi = 72;
    f.units = c.units;
    // The shown unit counts from 1 where the radio box counts from 0; setting both marks the entry
    // as already being in the chosen unit.
    f.shownunits = c.units + 1;
    f.across = f.down = 4;
    f.perunit = c.perunit;
    EXPECT_EQ(moviecheck(f), c.refusal);
    // A change of unit turns nothing and stores nothing.
    MovieFields turned = f;
    // Choosing dots while the shown unit stays behind asks for a conversion, and the refusal must
    // still quote the limit of the unit shown.
    turned.units = 0;
    EXPECT_EQ(movieconvert(turned), c.refusal);
    if (*c.refusal) {
      EXPECT_EQ(turned.across, 4);
      EXPECT_EQ(turned.shownunits, c.units + 1);
      EXPECT_EQ(wxgen.moviedpi, 72);
    } else {
      EXPECT_EQ(turned.shownunits, FrameUnits::dots);
      EXPECT_EQ(wxgen.moviedpi, 1);
    }
  }
  // A resolution stored as 0 cannot be taken in dots either.
  wxgen.moviedpi = 0;
  // The entry still holds 1e12 from the last row, yet the message names 0: in dots the check reads
  // the stored resolution instead.
  f.units = 0;
  EXPECT_EQ(moviecheck(f), "Value of 0 is lower than limit of 1");
}

TEST_F(MovieDialog, TitlesAndTheKindsOwnSettings) {
  EXPECT_STREQ(movietitle(0), "Rotation Movie File (Flash)");
  EXPECT_STREQ(movietitle(1), "Vibration Movie File (Flash)");
  EXPECT_STREQ(movietitle(2), "Thermal Motion Flash File (Flash)");
  EXPECT_STREQ(moviebrowsetitle(2), "Thermal Motion Movie File (Flash)");
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    // Both settings are reset for each kind, so the one that kind does not own can be seen to
    // stay: the increment 7 goes to the step for a rotation and to the cycle for the other two.
    wxgen.moviestep = 10;
    wxgen.moviecycle = 1.5;
    MovieFields f = moviefields(kind);
    f.increment = 7;
    f.fps = 24;
    f.axis = 0;
    f.pixelsize = 1;
    f.addsound = true;
    f.soundfile = std::string(300, 'x');
    (void)movieok(f);
    EXPECT_EQ(wxgen.moviestep, kind == 0 ? 7 : 10);
    EXPECT_EQ(wxgen.moviecycle, kind == 0 ? 1.5 : 7);
    EXPECT_EQ(wxgen.moviefps, 24);
    EXPECT_EQ(wxgen.movieaxis, 0);
    EXPECT_EQ(wxgen.moviedepth, 1);
    EXPECT_EQ(wxgen.addsound, 1);
    // The bounded length keeps the read inside the field even if the terminator were missing.
    EXPECT_EQ(strnlen(wxgen.soundfile, sizeof wxgen.soundfile), 255u) << "cut to its field";
  }
}

TEST_F(MovieDialog, TheDeviceOfTheRunAndTheScreenAfterIt) {
  struct Case {
    int depth, bits, bw;
  } cases[] = {{0, 1, 1}, {1, 8, 0}, {2, 16, 0}, {3, 24, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    wxgen.moviedepth = c.depth;
    wxgen.upright = 0;
    wxgen.rasttype = 2;
    for (int kind : {MovieKind::rotation, MovieKind::thermal}) {
      wxgen.inmotion = 0;
      // The returned value carries the screen's settings across the run and must be handed to
      // endmovierun, which brings back the 96 dots per inch.
      const MovieScreen screen = beginmovierun(kind);
      EXPECT_EQ(wxgen.rastbits, c.bits);
      EXPECT_EQ(wxgen.bwout, c.bw);
      EXPECT_EQ(wxgen.upright, 1);
      // The dash length is kept in inches, so at the movie's resolution it is 72 x 0.05 = 3.6
      // dots.
      EXPECT_DOUBLE_EQ(wxgen.devdash, 72 * 0.05);
      EXPECT_EQ(wxgen.devdpi, 72);
      EXPECT_EQ(wxgen.scaledpi, 72);
      EXPECT_EQ(wxgen.printing, 1);
      EXPECT_EQ(wxgen.inmotion, kind == MovieKind::thermal ? 1 : 0);
      endmovierun(kind, screen);
      EXPECT_EQ(wxgen.printing, 0);
      EXPECT_EQ(wxgen.inmotion, 0);
      EXPECT_EQ(wxgen.devdpi, 96);
      EXPECT_EQ(wxgen.scaledpi, 96);
      EXPECT_EQ(wxgen.rasttype, 2) << "no frame files: the raster file type stays";
    }
  }
}

}  // namespace
