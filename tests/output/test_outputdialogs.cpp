// The arithmetic of the raster and print dialogs: the frame shown in dots, inches and
// centimetres, what OK stores and the frame it hands to the writer, the device of a raster
// run, and the print dialog's units and method.
#include <gtest/gtest.h>

#include <cstring>

#include "core/records.h"
#include "output/printdialog.h"
#include "output/rasterdialog.h"

namespace {

// Runs the dialogs' arithmetic without a window. Each fixture test puts known values in the global
// wxgen record, and most of them then take a field struct from it, edit the struct as a user
// would, convert units and press OK, and look at wxgen again. Steps within a test build on one
// another, since what one OK stores is what the next field struct shows. The fixture copies the
// whole record beforehand and puts it back afterwards, so no test sees another's settings.
class OutputDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = wxgen;
    wxgen.cmfac = 2.54;
    wxgen.rasttype = 1;
    wxgen.rastbits = 1;
    wxgen.frameunits = FrameUnits::inches;
    wxgen.rastsizex = wxgen.rastsizey = 3;
    wxgen.rastdpi = 96;
    wxgen.rastpack = 1;
    wxgen.stipbase = 32;
    std::strcpy(wxgen.unitname[0], "in.");
    std::strcpy(wxgen.unitname[1], "cm.");
  }
  void TearDown() override { wxgen = saved; }
  _wxgen saved;
};

TEST_F(OutputDialogs, RasterFrameThroughTheUnitsAndOk) {
  RasterFields f = rasterfields();
  EXPECT_EQ(f.filetype, 0);
  EXPECT_EQ(f.pixelsize, 0);
  EXPECT_EQ(f.units, 1);
  EXPECT_EQ(f.across, 3);
  EXPECT_EQ(f.perunit, 96);
  f.units = 0;
  rasterconvert(f);
  // 3 inches at 96 dots per inch make 288 dots; one dot per unit is all the resolution field can
  // say in Dots.
  EXPECT_EQ(f.across, 288);
  EXPECT_EQ(f.down, 288);
  EXPECT_EQ(f.perunit, 1);
  f.perunit = 500;  // typed in Dots: not read
  f.units = 2;
  rasterconvert(f);
  // The way back uses the stored 96, not the 500: 288 / 96 x 2.54 = 7.62 cm, and 96 / 2.54 =
  // 37.795 dots per centimetre.
  EXPECT_NEAR(f.across, 7.62, 1e-12);
  EXPECT_NEAR(f.down, 7.62, 1e-12);
  EXPECT_NEAR(f.perunit, 37.795275590551178, 1e-12);
  const RasterFrameDots dots = rasterok(f);
  EXPECT_NEAR(dots.across, 288, 1e-9);
  EXPECT_NEAR(dots.down, 288, 1e-9);
  EXPECT_NEAR(wxgen.rastdpi, 96, 1e-9);
  EXPECT_EQ(wxgen.frameunits, FrameUnits::cm);

  // 100 dots per centimetre and a frame of 10 x 5 cm.
  f = rasterfields();
  f.perunit = 100;
  f.across = 10;
  f.down = 5;
  f.pixelsize = 3;
  f.filetype = 3;
  f.pattern = 0;
  f.compress = false;
  const RasterFrameDots cm = rasterok(f);
  // The record keeps inches whatever the dialog shows: 100 x 2.54 = 254 dots per inch, and 10 /
  // 2.54 = 3.937 inches across. The writer gets 10 x 100 = 1000 dots.
  EXPECT_NEAR(wxgen.rastdpi, 254, 1e-9);
  EXPECT_NEAR(cm.across, 1000, 1e-9);
  EXPECT_NEAR(cm.down, 500, 1e-9);
  EXPECT_NEAR(wxgen.rastsizex, 3.937007874, 1e-9);
  EXPECT_NEAR(wxgen.rastsizey, 1.968503937, 1e-9);
  EXPECT_EQ(wxgen.rastbits, 24);
  // File types count from 0 in the dialog and from 1 in the record, so choice 3 is stored as 4.
  EXPECT_EQ(wxgen.rasttype, 4);
  EXPECT_EQ(wxgen.stipbase, 0);
  EXPECT_EQ(wxgen.rastpack, 0);

  // In Dots the frame is taken as typed and the resolution kept.
  wxgen.frameunits = FrameUnits::dots;
  f = rasterfields();
  EXPECT_NEAR(f.across, 1000, 1e-9);
  f.across = 640;
  f.perunit = 7;
  const RasterFrameDots d = rasterok(f);
  EXPECT_EQ(d.across, 640);
  EXPECT_NEAR(wxgen.rastdpi, 254, 1e-9);
}

TEST_F(OutputDialogs, RasterSwitchKeepsTheResolutionTypedAndOddStoredValues) {
  RasterFields f = rasterfields();
  f.perunit = 150;
  f.units = 2;
  rasterconvert(f);
  EXPECT_EQ(wxgen.rastdpi, 150) << "at once, before OK";
  // Sizes the radio box hides stay as stored; damaged types and units show something valid.
  wxgen.rastbits = 8;
  EXPECT_EQ(rasterfields().pixelsize, 1);
  wxgen.rastbits = 16;
  EXPECT_EQ(rasterfields().pixelsize, 2);
  wxgen.rastbits = 32;
  // 32 bits show as the same choice that OK stored as 24 in the test above.
  EXPECT_EQ(rasterfields().pixelsize, 3);
  wxgen.rasttype = 9;
  wxgen.frameunits = 0;
  f = rasterfields();
  EXPECT_EQ(f.filetype, 3);
  EXPECT_EQ(f.units, 1);
  // Choosing another size replaces the hidden 32 bits, and OK also turns the damaged file type 9
  // into the valid 4 that was shown.
  f.pixelsize = 1;
  (void)rasterok(f);
  EXPECT_EQ(wxgen.rastbits, 8);
  EXPECT_EQ(wxgen.rasttype, 4);
}

TEST_F(OutputDialogs, RasterRunDeviceAndScreenResolutionLine) {
  wxgen.devdpi = 72;
  wxgen.scaledpi = 72;
  wxgen.dashlen = 0.2;
  wxgen.rastdpi = 150;
  wxgen.rastbits = 1;
  const RasterScreen screen = beginrasterrun();
  EXPECT_EQ(wxgen.devdpi, 150);
  EXPECT_EQ(wxgen.scaledpi, 150);
  // A dash of 0.2 at 150 dots per inch is 30 dots long.
  EXPECT_NEAR(wxgen.devdash, 30, 1e-12);
  EXPECT_NEAR(wxgen.scrdash, 30, 1e-12);
  EXPECT_EQ(wxgen.bwout, 1);
  EXPECT_EQ(wxgen.upright, 1);
  EXPECT_EQ(wxgen.printing, 1);
  // The end of the run needs the value returned at its start, which brings back the 72 dots per
  // inch of the screen.
  endrasterrun(screen);
  EXPECT_EQ(wxgen.devdpi, 72);
  EXPECT_EQ(wxgen.scaledpi, 72);
  EXPECT_EQ(wxgen.printing, 0);

  wxgen.unitcm = 0;
  wxgen.unitfac = 1;
  EXPECT_EQ(screenresolutiontext(), "Current screen resolution (dots per in.): 72");
  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  // 72 / 2.54 = 28.35, shown as a whole number.
  EXPECT_EQ(screenresolutiontext(), "Current screen resolution (dots per cm.): 28");
}

TEST_F(OutputDialogs, PrintFieldsUnitsAndOk) {
  wxgen.prsizex = 4;
  wxgen.prsizey = 3;
  wxgen.proffx = 0.5;
  wxgen.proffy = 1;
  wxgen.prcheck1 = 0;
  wxgen.prcheck2 = 1;
  wxgen.prsetting = 7;
  wxgen.outparm = 9;
  wxgen.prviaps = 1;
  wxgen.prviabm = 0;
  wxgen.prdpi = 300;
  wxgen.frameunits = FrameUnits::dots;  // shown in inches
  PrintFields f = printfields(true);
  EXPECT_EQ(f.entryunit, 0);
  EXPECT_EQ(f.sizeacross, 4);
  EXPECT_EQ(f.offdown, 1);
  // With true the method is 2 although the record has prviaps set; with false, further down, the
  // two flags decide.
  EXPECT_EQ(f.method, 2);
  f.unitsel = 1;
  printconvert(f);
  EXPECT_NEAR(f.sizeacross, 10.16, 1e-12);
  EXPECT_NEAR(f.offacross, 1.27, 1e-12);
  f.unitsel = 0;
  printconvert(f);
  EXPECT_NEAR(f.sizeacross, 4, 1e-12);
  f.unitsel = 1;
  printconvert(f);
  f.sizeacross = 25.4;
  printok(f);
  EXPECT_NEAR(wxgen.prsizex, 10, 1e-12);
  EXPECT_NEAR(wxgen.prsizey, 3, 1e-12);
  EXPECT_EQ(wxgen.frameunits, FrameUnits::cm);
  // OK writes the method back as a pair of flags, so method 2 reverses the two set at the start.
  EXPECT_EQ(wxgen.prviabm, 1);
  EXPECT_EQ(wxgen.prviaps, 0);
  EXPECT_EQ(wxgen.prcheck2, 1);
  EXPECT_EQ(wxgen.prsetting, 7);
  EXPECT_EQ(wxgen.outparm, 9);
  // In centimetres at the start, and the methods of a 2-D picture (PostScript wins).
  f = printfields(false);
  // Centimetres because the OK above stored that unit.
  EXPECT_EQ(f.entryunit, 1);
  EXPECT_NEAR(f.sizeacross, 25.4, 1e-12);
  EXPECT_EQ(f.method, 2);
  wxgen.prviaps = 1;
  EXPECT_EQ(printfields(false).method, 1);
  wxgen.prviaps = wxgen.prviabm = 0;
  EXPECT_EQ(printfields(false).method, 0);
}

TEST(PrintTitles, ByKindOfGraph) {
  const char* const want[] = {"Print Structure Image",     "Print Powder Diffraction Pattern",
                              "Print Precession Pattern",  "Print Vibrational Spectra",
                              "Print Observed/Calculated", "Print Yield Curves"};
  for (int k = 0; k < 6; ++k) EXPECT_STREQ(printtitle(k), want[k]);
  // Numbers outside 0 to 5, on either side, fall back to the first title.
  EXPECT_STREQ(printtitle(6), want[0]);
  EXPECT_STREQ(printtitle(-1), want[0]);
}

}  // namespace
