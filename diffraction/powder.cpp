// The powder pattern: calculation, listing and entry.
#include "diffraction/powder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "calc/listfile.h"
#include "calc/unitcell.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/busycursor.h"
#include "core/matrix.h"
#include "core/recip.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "diffraction/scatfac.h"
#include "diffraction/sfac.h"
#include "symmetry/sghkl.h"
#include "symmetry/symcon.h"

// Computes a powder diffraction pattern from the current cell and atoms, lists it, and moves its
// settings between dialog fields and the shared record dffrct. In dopowder the settings callback
// comes first, then calcpowder, then the optional listing. calcpowder needs the wavelengths and
// thetamax already in dffrct; it has makehkl build the reflection list, fills in amplitudes,
// phases, angles and intensities, and finds maxint, against which the listing scales. A failed
// calculation puts the earlier settings back.
const AnodeLines anodelines[7] = {
    {"Cr", 2.28962, 2.29351, 0.0},      {"Fe", 1.93597, 1.93991, 0.0},
    {"Co", 1.78892, 1.79278, 0.0},      {"Ni", 1.65784, 1.66169, 1.48861},
    {"Cu", 1.54051, 1.54433, 1.38102},  {"Mo", 0.70926, 0.713543, 0.62099},
    {"Ag", 0.559363, 0.563775, 0.48701},
};

namespace {

// The two codes without a constant are 0, the weighted K-alpha mean, and 3, the wavelength typed
// into xlambda.
constexpr int RADIATION_KA1KA2 = 1;
constexpr int RADIATION_KAKB = 2;
constexpr int RADIATION_NEUTRONS = 4;
constexpr double DEG = 57.29577951308232;

// The reflection list goes with the generated structure; its count goes with it, so that no
// window draws from a released list.
void releasereflections() {
  freelist(dffrct.refl, dffrct.maxrefl);
  dffrct.nrefl = 0;
}

// An index limit that holds every reflection of the sphere: |h| = |g . a| <= |g| a, with the
// direct edge (the reciprocal one misses reflections of oblique cells).
int indexlimit(double gmax, double edge) {
  // With gmax 0.724 and an edge of 10, x is 7.24 and the limit 7 + 2 = 9. The size test comes
  // before the cast because converting an infinite or huge double to int is undefined.
  const double x = gmax * edge;
  return (std::isfinite(x) && x < 1e6 ? static_cast<int>(x + 0.5) : 1000000) + 2;
}

// The angle and the Lorentz-polarization factor of each line at one spacing, kept for the
// runs of equal spacing in the list.
struct LineTerms {
  // NaN equals nothing, so the first call of lineterms computes its terms whatever the spacing.
  double d = std::numeric_limits<double>::quiet_NaN();
  double twotheta[2] = {}, lp[2] = {};
};

void lineterms(double d, LineTerms& t) {
  if (d == t.d) return;
  t.d = d;
  for (int j = 0; j < std::min(std::max(dffrct.nwave, 1), 2); ++j) {
    // Bragg's law: 1.54051 at spacing 2 gives s = 0.3851 and a 2 theta of about 45.30. The list's
    // limit follows the shortest wavelength, so the other line can exceed 2d; the clamp then gives
    // 180 degrees instead of a NaN from asin.
    const double s = std::clamp(dffrct.lambda[j] / (2.0 * d), -1.0, 1.0);
    const double theta = std::asin(s);
    t.twotheta[j] = 2.0 * theta * DEG;
    // A line at 180 degrees has no Lorentz-polarization factor: it gets no intensity.
    t.lp[j] = s >= 1.0 - 1e-12 ? 0.0 : (1.0 + std::cos(2 * theta) * std::cos(2 * theta)) /
                                          (std::sin(2 * theta) * std::sin(theta));
  }
}

void computereflection(_reflec& r, SfacTables& sums, bool centric, LineTerms& lines) {
  double A = 0.0, B = 0.0;
  const double f2 = sums.eval(r.h, r.k, r.l, r.d, A, B);
  r.fmod = std::sqrt(f2) * (dffrct.radiation == RADIATION_NEUTRONS ? 10.0 : 1.0);
  lineterms(r.d, lines);
  for (int j = 0; j < std::min(std::max(dffrct.nwave, 1), 2); ++j) {
    r.twotheta[j] = lines.twotheta[j];
    // Built from f2, not from fmod, so the factor 10 for neutrons changes the listed |F| but not
    // the intensity. The second line is weighted by ratio2.
    r.inten[j] = f2 * lines.lp[j] * r.mult * (j == 1 ? dffrct.ratio2 : 1.0);
  }
  // With a centre of symmetry at the origin the imaginary part cancels, and the sign of A alone
  // decides between 0 and pi.
  if (centric) r.phase = A > 0 ? 0.0 : 3.14159;
  else r.phase = std::atan2(B, A);
}

int relative(double inten) {
  // Without a positive maximum, as when each first-line intensity is 0, the answer is 0 and
  // nothing is divided by zero. With maxint 400, an intensity of 100 gives 25.
  if (!(dffrct.maxint > 0.0)) return 0;
  return nint(inten * 100.0 / dffrct.maxint);
}

// Every number of the list is one: a factor or a temperature factor that overflows gives
// none, and a pattern of them says nothing.
bool finitereflections() {
  // Covers just the lines computereflection fills; the second slot is not tested when there is one
  // wavelength.
  const int lines = std::min(std::max(dffrct.nwave, 1), 2);
  for (int i = 0; i < dffrct.nrefl; ++i) {
    const _reflec& r = dffrct.refl[i];
    if (!std::isfinite(r.fmod) || !std::isfinite(r.phase)) return false;
    for (int j = 0; j < lines; ++j)
      if (!std::isfinite(r.inten[j]) || !std::isfinite(r.twotheta[j])) return false;
  }
  return true;
}

// What the settings' OK stores and the entry derives from it, back as they were: a pattern
// refused after OK (a wavelength too short for the list's limit) keeps no setting of it.
void putbacksettings(const _dffrct& was) {
  // Copies field by field on purpose of safety for the list: assigning the whole record would also
  // bring back the old refl pointer and nrefl, although calcpowder may have released that list. A
  // setting added to storepowderfields needs its line here too.
  dffrct.fwhm = was.fwhm;
  dffrct.magnif = was.magnif;
  dffrct.tthmax = was.tthmax;
  dffrct.tthmin = was.tthmin;
  dffrct.thetamax = was.thetamax;
  dffrct.powout = was.powout;
  dffrct.graphtype = was.graphtype;
  dffrct.anode = was.anode;
  dffrct.betaint = was.betaint;
  dffrct.xlambda = was.xlambda;
  dffrct.nlambda = was.nlambda;
  dffrct.radiation = was.radiation;
  dffrct.defaultb = was.defaultb;
  dffrct.linewid = was.linewid;
  dffrct.degperin = was.degperin;
  dffrct.powfixed = was.powfixed;
  dffrct.indexgr = was.indexgr;
  dffrct.nwave = was.nwave;
  dffrct.lambda[0] = was.lambda[0];
  dffrct.lambda[1] = was.lambda[1];
  dffrct.ratio2 = was.ratio2;
}

// The first wavelength the fields ask for.
double firstwavelength(const PowderFields& f) {
  // Clamped just as storepowderfields clamps, so the wavelength checked is the one stored.
  const AnodeLines& a = anodelines[std::clamp(f.anode, 0, 6)];
  switch (std::clamp(f.radiation, 0, 4)) {
    case RADIATION_KA1KA2: return a.ka1;
    case 3: return f.xlambda;
    case RADIATION_NEUTRONS: return f.nlambda;
    // Codes 0 and 2 take the K-alpha doublet as one line, weighted 2 to 1; for Cu this gives
    // 1.54178.
    default: return (2 * a.ka1 + a.ka2) / 3;
  }
}

const char* linelabel(int line) {
  switch (dffrct.radiation) {
    case 0: return line ? "" : "Ka";
    case 1: return line ? "Ka2" : "Ka1";
    case 2: return line ? "Kb" : "Ka";
    // Codes 3 and 4 use a typed wavelength, which has no line name.
    default: return " ";
  }
}

}  // namespace

bool calcpowder() {
  releasewith(ReleaseWith::Generated, releasereflections);
  ScatTable table;
  recip();
  // A cell too large for the arithmetic is left to the list's limit.
  if (recipfit() == RecipFit::smallorflat) {
    // The list belonged to an earlier calculation and does not describe this cell, so it goes
    // before the message box can let a window redraw.
    releasereflections();
    msgbox("The powder pattern cannot be calculated: the unit cell is too small or too flat", "Message");
    return false;
  }
  // Read first: a file that fails leaves the pattern of the last calculation.
  if (!getscat() || !scatrowsok()) return false;
  const int nwave = std::min(std::max(dffrct.nwave, 1), 2);
  double shortest = dffrct.lambda[0];
  // The shortest wavelength reaches the smallest spacings, so its sphere contains the reflections
  // of both lines.
  if (nwave == 2 && dffrct.lambda[1] > 0 && dffrct.lambda[1] < shortest) shortest = dffrct.lambda[1];
  // The sine falls again past 90 degrees; without the clamp a larger thetamax would shrink the
  // sphere.
  const double sinmax = std::min(1.0, std::sin(std::clamp(dffrct.thetamax, 0.0, 90.0) / DEG));
  // This is the largest 1/d: at thetamax 30 and wavelength 1.38102 it is 2 * 0.5 / 1.38102 =
  // 0.724.
  const double gmax = 2.0 * sinmax / shortest;
  const int hmax = indexlimit(gmax, bc.cellabc[0]);
  const int kmax = indexlimit(gmax, bc.cellabc[1]);
  const int lmax = indexlimit(gmax, bc.cellabc[2]);
  if (!bc.keepsymmat) {
    bc.nsymmat = 0;
    if (!symcon()) return false;
  }
  if (!makehkl(hmax, kmax, lmax, maxpowderreflections)) {
    releasereflections();
    return false;
  }
  UnitCellAtoms cell;
  // The tables are sized by the largest indices really in the list, since hmax, kmax and lmax are
  // deliberately generous.
  int th = 0, tk = 0, tl = 0;
  for (int i = 0; i < dffrct.nrefl; ++i) {
    th = std::max(th, std::abs(dffrct.refl[i].h));
    tk = std::max(tk, std::abs(dffrct.refl[i].k));
    tl = std::max(tl, std::abs(dffrct.refl[i].l));
  }
  SfacTables sums(th, tk, tl);
  const bool centric = centricatorigin();
  dffrct.maxint = 0.0;
  LineTerms lines;
  for (int i = 0; i < dffrct.nrefl; ++i) {
    computereflection(dffrct.refl[i], sums, centric, lines);
    // Only the first line sets the maximum, so the second line's relative intensities are on the
    // first line's scale.
    dffrct.maxint = std::max(dffrct.maxint, dffrct.refl[i].inten[0]);
  }
  // maxint cannot reveal a NaN, because std::max keeps its first argument when the comparison
  // fails; the list itself has to be searched.
  if (!finitereflections()) {
    releasereflections();
    msgbox("The powder pattern cannot be calculated: its intensities are not finite numbers", "Message");
    return false;
  }
  return true;
}

void writepowderlist(FILE* f) {
  const bool two = dffrct.nwave == 2;
  std::fprintf(f, "%s\n", wxgen.title);
  if (dffrct.radiation == RADIATION_NEUTRONS)
    std::fprintf(f, "Neutron - lambda: %8.5f  Magnif: %5.1f  FWHM: %6.3f\n", dffrct.lambda[0], dffrct.magnif,
                 dffrct.fwhm);
  else if (!two)
    std::fprintf(f, "Lambda: %8.5f  Magnif: %5.1f  FWHM: %6.3f\n", dffrct.lambda[0], dffrct.magnif, dffrct.fwhm);
  else
    std::fprintf(f, "Lambda(1): %8.5f  Lambda(2): %8.5f  Magnif: %5.1f  FWHM: %6.3f\n", dffrct.lambda[0],
                 dffrct.lambda[1], dffrct.magnif, dffrct.fwhm);
  std::fprintf(f, "Space grp: %s  Direct cell: %9.4f %9.4f %9.4f %7.2f %7.2f %7.2f\n\n", bc.sghm, bc.cellabc[0],
               bc.cellabc[1], bc.cellabc[2], bc.cellang[0], bc.cellang[1], bc.cellang[2]);
  std::fprintf(f, " No.    h   k   l      d        |F|    Phi    Mult.  2th.(%s)  Int.(%s)", linelabel(0),
               linelabel(0));
  if (two) std::fprintf(f, "  2th.(%s)  Int.(%s)\n\n", linelabel(1), linelabel(1));
  else std::fprintf(f, "\n\n");
  for (int i = 0; i < dffrct.nrefl; ++i) {
    const _reflec& r = dffrct.refl[i];
    std::fprintf(f, "%4d  %3d %3d %3d  %8.4f  %7.1f %7.3f  %3d      %6.2f      %3d", i + 1, r.h, r.k, r.l, r.d,
                 r.fmod, r.phase, r.mult, r.twotheta[0], relative(r.inten[0]));
    if (two) std::fprintf(f, "      %6.2f      %3d\n", r.twotheta[1], relative(r.inten[1]));
    else std::fprintf(f, "\n");
  }
}

// Returns -1 when the settings are refused or the calculation or listing fails, 0 for a pattern
// without a listing, and 1 once the listing is written.
int dopowder(const std::function<bool()>& settings) {
  // Taken before the callback runs, because the callback itself may write to dffrct.
  const _dffrct before = dffrct;
  if (!settings()) return -1;
  // The settings hold 2 theta, the calculation wants theta: 60 becomes 30.
  dffrct.thetamax = dffrct.tthmax / 2;
  setwatch(1);
  bool ok = false;
  {
    ShortageReport shortage;  // memory that runs out filling the cell is told once
    ok = calcpowder();
  }
  setwatch(0);
  if (!ok) {
    putbacksettings(before);
    return -1;
  }
  if (dffrct.powout != 0 && dffrct.powout != 2) return 0;
  // From here on a failure concerns the listing alone; the new pattern and its settings stay.
  if (!openlisting("POWDER.ORD")) return -1;
  writepowderlist(wxgen.lstfile);
  return closelisting() ? 1 : -1;
}

// ---- the settings dialog's OK

PowderFields powderfields() {
  PowderFields p{};
  p.fwhm = dffrct.fwhm;
  p.magnif = dffrct.magnif;
  p.tthmax = dffrct.tthmax;
  p.tthmin = dffrct.tthmin;
  p.powout = dffrct.powout;
  p.graphtype = dffrct.graphtype;
  p.anode = dffrct.anode;
  p.betaint = dffrct.betaint;
  p.xlambda = dffrct.xlambda;
  p.nlambda = dffrct.nlambda;
  p.radiation = dffrct.radiation;
  p.defaultb = dffrct.defaultb;
  // A length is multiplied by unitfac and a per-length value divided by it: at 2.54, a width of
  // 0.02 shows as 0.0508 and 10 degrees per unit as 3.94. storepowderfields applies the inverse.
  p.linewidth = dffrct.linewid * wxgen.unitfac;
  p.degperunit = dffrct.degperin / wxgen.unitfac;
  p.powfixed = dffrct.powfixed;
  p.indexgr = dffrct.indexgr != 0;
  return p;
}

bool powderfieldsok(const PowderFields& f) {
  // Written as a negated comparison so that a NaN in either limit is refused as well.
  if (!(f.tthmax > f.tthmin) || !std::isfinite(f.tthmax) || !std::isfinite(f.tthmin)) {
    msgbox("The 2 theta maximum must be above the minimum", "Message");
    return false;
  }
  if (!(f.fwhm < maxpowderfwhm)) {
    msgbox("The FWHM must be below 1000000 degrees", "Message");
    return false;
  }
  // A kb of 0.0 in anodelines marks an anode without that line, here Cr, Fe and Co.
  if (std::clamp(f.radiation, 0, 4) == RADIATION_KAKB && anodelines[std::clamp(f.anode, 0, 6)].kb <= 0.0) {
    msgbox("No K-beta wavelength for this anode", "Message");
    return false;
  }
  const double lambda = firstwavelength(f);
  // The table's wavelengths are all positive, so this can refuse only a typed one, code 3 or 4.
  if (!(lambda > 0.0) || !std::isfinite(lambda)) {
    msgbox("The wavelength must be above 0", "Message");
    return false;
  }
  return true;
}

bool storepowderfields(const PowderFields& in) {
  // The checks run before the first assignment, so refused fields leave dffrct untouched.
  if (!powderfieldsok(in)) return false;
  dffrct.fwhm = in.fwhm;
  // NaN needs its own test, since it would pass the comparison with 0.02.
  dffrct.magnif = std::isnan(in.magnif) || in.magnif < 0.02 ? 0.02 : in.magnif;
  dffrct.tthmax = in.tthmax;
  dffrct.tthmin = in.tthmin;
  dffrct.powout = in.powout;
  dffrct.graphtype = in.graphtype;
  dffrct.anode = std::clamp(in.anode, 0, 6);
  dffrct.betaint = in.betaint;
  dffrct.xlambda = in.xlambda;
  dffrct.nlambda = in.nlambda;
  dffrct.radiation = std::clamp(in.radiation, 0, 4);
  dffrct.defaultb = in.defaultb;
  dffrct.linewid = in.linewidth / wxgen.unitfac;
  dffrct.degperin = in.degperunit * wxgen.unitfac;
  dffrct.powfixed = in.powfixed;
  dffrct.indexgr = in.indexgr ? 1 : 0;
  if (bc.natom == 0) {
    msgbox("No input atoms", "Message");
    return false;
  }
  const AnodeLines& a = anodelines[dffrct.anode];
  // With one line, lambda[1] and ratio2 keep their old values; readers must go by nwave.
  dffrct.nwave = 1;
  dffrct.lambda[0] = firstwavelength(in);
  switch (dffrct.radiation) {
    case RADIATION_KA1KA2:
      dffrct.lambda[1] = a.ka2;
      dffrct.nwave = 2;
      // K-alpha 2 counts half as strong as K-alpha 1, the same 2 to 1 weighting as in
      // firstwavelength.
      dffrct.ratio2 = 0.5;
      break;
    case RADIATION_KAKB:
      dffrct.lambda[1] = a.kb;
      dffrct.nwave = 2;
      dffrct.ratio2 = dffrct.betaint;
      break;
    default: break;
  }
  return true;
}
