// The preference copies of the preferences notebook.
#include "display/preferences.h"

#include <algorithm>
#include <iterator>

#include "core/records.h"
#include "core/uimessages.h"

namespace {
// Must stay the index of 12.0 in circleincrements.
constexpr int kDefaultCircleIndex = 2;  // 12 degrees
constexpr double kCentimetresPerInch = 2.54;
// A factor below this is replaced by 1.0, not raised to the limit.
constexpr double kMinRadiusFactor = 0.05;
constexpr int kMinListFont = 6, kMaxListFont = 18;

double unitfactor(int unitcm) { return unitcm ? kCentimetresPerInch : 1.0; }
}  // namespace

int circleindex(double increment) {
  // The comparison is exact, so a stored 9 or 14.9 gives the default index 2. The default itself
  // is skipped in the loop because the final return covers it.
  for (int i = 0; i < static_cast<int>(std::size(circleincrements)); ++i)
    if (i != kDefaultCircleIndex && increment == circleincrements[i]) return i;
  return kDefaultCircleIndex;
}

PrefFields preffieldsopen() {
  PrefFields f{};
  f.circindex = circleindex(bc.circincr);
  f.pickradius = bc.pickradius;
  f.rotincr = bc.rotincr;
  f.rescalepct = bc.rescalepct;
  f.dispincr = bc.dispincr;
  f.unitcm = wxgen.unitcm;
  f.covradii = static_cast<int>(bc.covradii);
  f.radfac = bc.radfac;
  f.fitfac = wxgen.fitfac;
  // The factor of the unit the label names, so that OK without a change stores the same length.
  f.openunitfac = unitfactor(wxgen.unitcm);
  // A stored 0.1 inch shows as 0.254 in centimetres.
  f.dashlen = wxgen.dashlen * f.openunitfac;
  f.dashratio = wxgen.dashratio;
  f.listfontsize = wxgen.listfontsize;
  f.calcquery = bc.calcquery != 0;
  f.wizconfirm = bc.wizconfirm != 0;
  f.scalelet = bc.scalelet != 0;
  f.sounds = wxgen.sounds != 0;
  f.prefflag4 = static_cast<int>(bc.prefflag4);
  f.markpicked = bc.markpicked;
  f.skelrotmin = bc.skelrotmin;
  f.skelrotmode = bc.skelrotmode;
  f.skelcolmode = bc.skelcolmode;
  f.linebondcol = bc.linebondcol;
  f.ingensys = bc.ingensys;
  f.autorecalc = wxgen.autorecalc != 0;
  // The record holds the opposite sense: a nonzero nosavequery suppresses the question. storeprefs
  // turns it round again.
  f.showsavequery = wxgen.nosavequery == 0;
  f.nohwgl = wxgen.nohwgl != 0;
  f.haltquery = wxgen.haltquery != 0;
  return f;
}

void storeprefs(const PrefFields& f) {
  // The clamp keeps a bad index inside the table: -1 stores 8 degrees, 7 stores 20.
  bc.circincr = circleincrements[std::clamp(f.circindex, 0, static_cast<int>(std::size(circleincrements)) - 1)];
  bc.pickradius = f.pickradius;
  bc.rotincr = f.rotincr;
  bc.rescalepct = f.rescalepct;
  wxgen.unitcm = f.unitcm ? 1 : 0;
  // The factor is derived from the unit just stored, so the two always change together here.
  wxgen.unitfac = unitfactor(wxgen.unitcm);
  bc.dispincr = f.dispincr;
  bc.covradii = f.covradii ? 1 : 0;
  // 0.04 and negative values become 1.0, while 0.05 is kept.
  bc.radfac = f.radfac < kMinRadiusFactor ? 1.0 : f.radfac;
  wxgen.fitfac = f.fitfac;
  // A length of 0 or less is kept: the dash drawing draws such lines solid.
  wxgen.dashlen = f.dashlen / f.openunitfac;
  wxgen.dashratio = f.dashratio;
  wxgen.listfontsize = std::clamp(f.listfontsize, kMinListFont, kMaxListFont);
  // Takes the clamped size, so it must follow the line above.
  wxgen.fixfont.size = wxgen.listfontsize;
  bc.skelrotmin = f.skelrotmin;
  bc.skelrotmode = f.skelrotmode;
  bc.skelcolmode = f.skelcolmode;
  bc.linebondcol = f.linebondcol;
  bc.ingensys = f.ingensys;
  bc.calcquery = f.calcquery ? 1 : 0;
  bc.prefflag4 = f.prefflag4 ? 1 : 0;
  wxgen.sounds = f.sounds ? 1 : 0;
  bc.scalelet = f.scalelet ? 1 : 0;
  bc.markpicked = f.markpicked;
  bc.wizconfirm = f.wizconfirm ? 1 : 0;
  wxgen.nosavequery = f.showsavequery ? 0 : 1;
  wxgen.autorecalc = f.autorecalc ? 1 : 0;
  wxgen.haltquery = f.haltquery ? 1 : 0;
  // Asked after everything else is stored, so that No keeps only the flag.
  const int nohwgl = f.nohwgl ? 1 : 0;
  // An unchanged flag asks nothing. Any answer but Yes leaves the old flag, with all other
  // preferences already stored.
  if (nohwgl != wxgen.nohwgl &&
      ui().ask("Changing the hardware OpenGL setting may require closing ORVEX - 3D mode may not work until then.  "
               "Do you want to proceed?",
               "Warning", MB_YES_NO) != MB_YES)
    return;
  wxgen.nohwgl = nohwgl;
}
