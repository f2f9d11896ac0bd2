// The arithmetic of the PostScript output and settings dialogs.
#include "output/psdialog.h"

#include "core/records.h"
#include "output/psout.h"

// Carries frame settings between wxgen and the two dialogs, then starts the document run. wxgen
// keeps frame lengths in inches, so a change of display units passes through inches, and the radio
// box index is one less than the unit number. Accepting the output dialog stores its choices
// before the device state is set, since the frame size and psout read them back from wxgen.
double framein(double inches, int units) {
  switch (units) {
    case FrameUnits::dots: return inches * wxgen.psdpi;
    case FrameUnits::cm: return inches * wxgen.cmfac;
    default: return inches;
  }
}

double frameinches(double shown, int units) {
  switch (units) {
    case FrameUnits::dots: return shown / wxgen.psdpi;
    case FrameUnits::cm: return shown / wxgen.cmfac;
    default: return shown;
  }
}

PsOutputFields psoutputfields() {
  PsOutputFields f;
  // Written as a negated test so that a NaN resolution is replaced too; frameinches divides by
  // this value.
  if (!(wxgen.psdpi >= 50)) wxgen.psdpi = 300;
  f.shownunits = wxgen.frameunits >= FrameUnits::dots && wxgen.frameunits <= FrameUnits::cm ? wxgen.frameunits
                                                                                            : FrameUnits::inches;
  const double inches[4] = {wxgen.pssizex, wxgen.pssizey, wxgen.psoffx, wxgen.psoffy};
  for (int i = 0; i < 4; ++i) f.frame[i] = framein(inches[i], f.shownunits);
  f.color = !wxgen.psbw;
  f.units = f.shownunits - 1;
  f.background = wxgen.psback != 0;
  f.frametype = wxgen.psframe;
  if (wxgen.psdest == 2) wxgen.psdest = 0;
  f.destination = wxgen.psdest;
  f.landscape = !wxgen.psportrait;
  return f;
}

void psconvertframe(PsOutputFields& f) {
  if (!(wxgen.psdpi >= 50)) wxgen.psdpi = 300;
  const int to = f.units + 1;
  // Values and shownunits must change together: at 300 dpi, 600 shown as dots becomes 2 inches,
  // and a second call with the same units leaves 2.
  for (double& v : f.frame) v = framein(frameinches(v, f.shownunits), to);
  f.shownunits = to;
}

void psoutputok(const PsOutputFields& f, int source) {
  const double dpi = wxgen.psdpi;
  // The shown values turned into dots by the units of the radio box.
  double dots[4];
  // Reads the numbers in the radio box's units, not in shownunits, so psconvertframe must have run
  // after a change of units.
  for (int i = 0; i < 4; ++i) dots[i] = frameinches(f.frame[i], f.units + 1) * dpi;
  wxgen.pssizex = dots[0] / dpi;
  wxgen.pssizey = dots[1] / dpi;
  wxgen.psoffx = dots[2] / dpi;
  wxgen.psoffy = dots[3] / dpi;
  wxgen.frameunits = f.units + 1;
  wxgen.psbw = !f.color;
  wxgen.psframe = f.frametype;
  wxgen.psportrait = f.landscape ? 0 : 1;
  wxgen.psdest = f.destination;
  wxgen.psback = f.background ? 1 : 0;

  double W, H, OX = 0, OY = 0;
  if (f.frametype == 1) {
    W = dots[0];
    H = dots[1];
    OX = dots[2];
    OY = dots[3];
  } else {
    wxgen.pstotx = wxgen.pspagex - 2 * wxgen.psmarginx;
    wxgen.pstoty = wxgen.pspagey - 2 * wxgen.psmarginy;
    // With an 8.5 inch page, 0.5 inch margins and 300 dpi, pstotx is 7.5 and gives 2250 dots.
    // Landscape swaps the sides here, and the swapped psout call below turns them back to the
    // page's own axes.
    W = (wxgen.psportrait ? wxgen.pstotx : wxgen.pstoty) * dpi;
    H = (wxgen.psportrait ? wxgen.pstoty : wxgen.pstotx) * dpi;
  }

  wxgen.outdevice = OutDevice::postscript;
  wxgen.devkind = DevKind::postscript;
  wxgen.upright = wxgen.psportrait;
  wxgen.bwout = wxgen.psbw;
  // These three are lent to the document run and put back after psout; the other device fields set
  // here are not restored by this function.
  const double scaledpi = wxgen.scaledpi, scaledpi2 = wxgen.scaledpi2, aspect = wxgen.aspect;
  wxgen.aspect = 1.0;
  wxgen.scaledpi = wxgen.scaledpi2 = wxgen.psdpi;
  wxgen.devdash = wxgen.scaledpi * wxgen.dashlen;
  if (wxgen.psportrait)
    psout(OX, OY, W, H, source);
  else
    psout(OY, OX, H, W, source);
  wxgen.aspect = aspect;
  wxgen.scaledpi = scaledpi;
  wxgen.scaledpi2 = scaledpi2;
}

PsSettingsFields pssettingsfields() {
  const double u = wxgen.unitfac > 0 ? wxgen.unitfac : 1;
  PsSettingsFields f;
  // Dots per unit scale inversely to lengths: with a unitfac of 2.54, 254 dpi shows as 100 while a
  // 1 inch margin shows as 2.54. pssettingsok applies the inverse of each.
  f.dpi = wxgen.psdpi / u;
  f.marginx = wxgen.psmarginx * u;
  f.marginy = wxgen.psmarginy * u;
  f.pagex = wxgen.pspagex * u;
  f.pagey = wxgen.pspagey * u;
  f.customtf = wxgen.pscustomtf;
  return f;
}

void pssettingsok(const PsSettingsFields& f) {
  const double u = wxgen.unitfac > 0 ? wxgen.unitfac : 1;
  wxgen.psdpi = f.dpi * u;
  wxgen.pspagex = f.pagex / u;
  wxgen.pspagey = f.pagey / u;
  wxgen.psmarginx = f.marginx / u;
  wxgen.psmarginy = f.marginy / u;
  wxgen.pscustomtf = f.customtf;
}
