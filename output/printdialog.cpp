// The arithmetic of the print dialog.
#include "output/printdialog.h"

#include "core/records.h"
#include "output/psdialog.h"  // FrameUnits

namespace {

// By wxgen.prkind: the graphics window, the two pattern windows, and three kinds no command
// prints yet.
const char* const titles[] = {
    "Print Structure Image",           "Print Powder Diffraction Pattern", "Print Precession Pattern",
    "Print Vibrational Spectra",       "Print Observed/Calculated",        "Print Yield Curves",
};

}  // namespace

PrintFields printfields(bool threed) {
  PrintFields f;
  f.pattern = wxgen.stipbase != 0 ? 1 : 0;
  const bool cm = wxgen.frameunits == FrameUnits::cm;
  // The stored frame is in inches. With cmfac 2.54 a stored width of 8 is shown as 20.32 when the
  // unit is centimetres.
  const double k = cm ? wxgen.cmfac : 1.0;
  f.entryunit = cm ? 1 : 0;
  f.offacross = wxgen.proffx * k;
  f.sizeacross = wxgen.prsizex * k;
  f.offdown = wxgen.proffy * k;
  f.sizedown = wxgen.prsizey * k;
  f.offacrossin = f.offacross;
  f.sizeacrossin = f.sizeacross;
  f.offdownin = f.offdown;
  f.sizedownin = f.sizedown;
  f.shownunit = f.unitsel = f.entryunit;
  f.outputtype = wxgen.prframe;
  f.firstsetting = wxgen.prcheck1 != 0;
  f.secondsetting = wxgen.prcheck2 != 0;
  f.background = wxgen.prback != 0;
  f.colour = wxgen.prcolor != 0;
  f.outparm = wxgen.outparm;
  f.setting = wxgen.prsetting;
  f.resolution = wxgen.prdpi;
  if (threed) {
    f.method = 2;
  } else {
    f.method = 0;
    // The second test overrides the first, so PostScript wins when both flags are set; with
    // neither the method stays 0.
    if (wxgen.prviabm) f.method = 2;
    if (wxgen.prviaps) f.method = 1;
  }
  return f;
}

void printconvert(PrintFields& f) {
  // The conversion goes through inches, from the unit shown to the unit selected: 20.32 cm / 2.54
  // = 8 inches. When both units agree the factors cancel.
  const double from = f.shownunit == 1 ? wxgen.cmfac : 1.0;
  f.sizeacrossin = f.sizeacross / from;
  f.sizedownin = f.sizedown / from;
  f.offacrossin = f.offacross / from;
  f.offdownin = f.offdown / from;
  const double to = f.unitsel == 1 ? wxgen.cmfac : 1.0;
  f.sizeacross = f.sizeacrossin * to;
  f.sizedown = f.sizedownin * to;
  f.offacross = f.offacrossin * to;
  f.offdown = f.offdownin * to;
  // Updated last, since the next call divides by the factor of this unit; a stale value would
  // scale the frame twice.
  f.shownunit = f.unitsel == 1 ? 1 : 0;
}

void printok(const PrintFields& f) {
  // The divisor follows the selected unit, not the shown one, so printconvert must have run after
  // the last change of unit.
  const double k = f.unitsel == 1 ? wxgen.cmfac : 1.0;
  wxgen.prsizex = f.sizeacross / k;
  wxgen.prsizey = f.sizedown / k;
  wxgen.proffx = f.offacross / k;
  wxgen.proffy = f.offdown / k;
  wxgen.prcheck2 = f.secondsetting ? 1 : 0;
  // Reading back, printfields takes a nonzero stipbase as 1, so the choice survives a round trip.
  wxgen.stipbase = f.pattern ? 32 : 0;
  wxgen.prcheck1 = f.firstsetting ? 1 : 0;
  wxgen.prframe = f.outputtype;
  wxgen.frameunits = f.unitsel == 1 ? FrameUnits::cm : FrameUnits::inches;
  wxgen.prback = f.background ? 1 : 0;
  wxgen.prcolor = f.colour ? 1 : 0;
  wxgen.prviaps = f.method == 1 ? 1 : 0;
  wxgen.prviabm = f.method == 2 ? 1 : 0;
  wxgen.prsetting = f.setting;
  wxgen.prdpi = f.resolution;
}

// A kind outside 1 to 5 falls back to the first title, which keeps the index inside the table.
const char* printtitle(int prkind) { return prkind >= 1 && prkind <= 5 ? titles[prkind] : titles[0]; }
