// Rules of the plotter commands dialog.
#include "output/cppcomm.h"

#include <cstring>

#include "core/fieldtext.h"
#include "core/records.h"

namespace {

// Copies the plotter description from wxgen into editable fields and back. ppcommfields doubles
// the stored centre and divides the units by unitfac; ppcommok applies the inverse of both, so the
// two must change together. Nothing is stored until the units have passed their test.
template <std::size_t N>
std::string text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

PlotterCommandFields ppcommfields() {
  PlotterCommandFields f;
  f.change = text(wxgen.ppchange);
  f.down = text(wxgen.ppdown);
  f.start = text(wxgen.ppstart);
  f.up = text(wxgen.ppup);
  f.raise = text(wxgen.ppraise);
  f.end = text(wxgen.ppend);
  f.term = text(wxgen.ppterm);
  f.speed = text(wxgen.ppspeed);
  f.maxx = 2 * wxgen.ppmaxx;
  f.finx = wxgen.ppfinx;
  f.maxy = 2 * wxgen.ppmaxy;
  f.finy = wxgen.ppfiny;
  f.type = wxgen.pentype == 2 ? 1 : 0;
  // With 1000 units per inch and unitfac 2.54, about 393.7 is shown.
  f.units = wxgen.ppunits / wxgen.unitfac;
  return f;
}

std::string ppcommunitslabel() {
  // Values other than 1 fall back to index 0, which keeps the index at 0 or 1.
  const int unit = wxgen.unitcm == 1 ? 1 : 0;
  return "Units/" + text(wxgen.unitname[unit]);
}

bool ppcommok(const PlotterCommandFields& f) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(f.units >= MINPLOTTERUNITS)) return false;
  storeFieldText(wxgen.ppchange, f.change);
  storeFieldText(wxgen.ppdown, f.down);
  storeFieldText(wxgen.ppstart, f.start);
  storeFieldText(wxgen.ppup, f.up);
  storeFieldText(wxgen.ppraise, f.raise);
  storeFieldText(wxgen.ppend, f.end);
  storeFieldText(wxgen.ppterm, f.term);
  storeFieldText(wxgen.ppspeed, f.speed);
  wxgen.ppmaxx = f.maxx / 2;
  wxgen.ppfinx = f.finx;
  wxgen.ppmaxy = f.maxy / 2;
  wxgen.ppfiny = f.finy;
  wxgen.pentype = f.type + 1;
  wxgen.ppunits = f.units * wxgen.unitfac;
  return true;
}
