// The start-up sequence of the program defaults: built-in values, the stored settings over
// them, then the values derived from the settings.
#include <cstring>
#include <initializer_list>

#include "core/colour.h"
#include "core/drawsetup.h"
#include "core/lettering.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "settings/defaults.h"
#include "settings/deftables.h"
#include "settings/stores.h"

namespace {

// Capacities and limits; the view offsets and the label factor read from the DEFAULTS lines
// take effect only when the defaults are read again later.
void setlimits() {
  bc.nsortat = 1000000;   // depth-sort entries up to this are generated atoms, above it bonds
  bc.itembase = 2000000;  // first angle item of the depth sort
  bc.implistmax = 100;
  bc.maxform = MAXFORM;
  bc.maxformb = 60;
  bc.maxfacecorn = MAXFACECORN;
  bc.maxcorner = MAXCORNER;
  bc.maxface = MAXFACE;
  bc.maxedge = MAXEDGE;
  bc.maxsymop = MAXSYMOP;
  bc.listlimit = 1000;
  bc.nucmax = 8400;
  for (int* cap : {&bc.natommax, &bc.gnatommax, &bc.gnbondmax, &bc.nbondmax, &bc.npolymax,
                   &bc.gnpolymax, &bc.polycormax, &bc.ibcmax, &bc.planegencap, &bc.cylgencap,
                   &bc.fragcap})
    *cap = 0;  // arrays not yet allocated
  wxgen.disph = 0.0;
  wxgen.dispv = 0.0;
  wxgen.perspx = 0.0;
  wxgen.perspy = 0.0;
  bc.labelscale = 1.0;
}

// The clinographic orientation: -18.4 degrees about z, then 9.5 degrees about y.
void setclinomat() {
  rdiag(wxgen.rotinc);
  wxgen.wvec[0] = 0.0;
  wxgen.wvec[1] = 0.0;
  wxgen.wvec[2] = 1.0;
  rotmat(-18.4);
  wxgen.wvec[0] = 0.0;
  wxgen.wvec[1] = 1.0;
  wxgen.wvec[2] = 0.0;
  rotmat(9.5);
  std::memcpy(bc.clinomat, wxgen.rotinc, sizeof bc.clinomat);
}

void setanglelabels() {
  bc.anglabdec = 1;
  bc.anglabrad = 4.0;  // degrees between the points of the arc table
  bc.anglabfrac = 0.8;
  bc.anglabblank = 1.0;
  buildcirc(bc.anglabrad);
}

// The 3-D polyhedra always start this way; the stored ones apply only to a later read.
void setpoly3d() {
  poly3dnew.faces = 0;
  poly3dnew.edges = 0;
  poly3dnew.bonds = 0;
  poly3dnew.reserved1 = 0;
  poly3dnew.edgecolsrc = 0;
  poly3dnew.material = 0;
  poly3dnew.edgeradius = 0.01;
  poly3dnew.bondradius = 0.01;
  poly3dnew.reserved2 = 0.5;
}

// The GUI library's font families.
constexpr int ROMAN = 72;
constexpr int MODERN = 75;

void setletterfamilies() {
  for (_letter* let : {&atmlet, &bndlet, &anglet, &wxgen.titlelet, &axilet}) let->family = ROMAN;
  for (_letter* let : {&maglet, &dlglet}) let->family = MODERN;
}

}  // namespace

void convertletters() {
  convertlet(atmlet, 0);
  convertlet(bndlet, 0);
  convertlet(maglet, 1);
  convertlet(axilet, 1);
  convertlet(anglet, 0);
  convertlet(dlglet, 1);
  convertlet(wxgen.titlelet, 0);
  convertlet(wxgen.textlet, 1);
  convertlet(dffrct.font, 0);
}

void repairdevices() {
  // Exactly zero: a stored value that is not a number is left as it is.
  if (wxgen.ppunits == 0.0) wxgen.ppunits = 250.0;
  if (wxgen.scaledpi == 0.0) wxgen.scaledpi = 300.0;
  if (wxgen.scaledpi2 == 0.0) wxgen.scaledpi2 = 300.0;
  if (wxgen.devdpi == 0.0) wxgen.devdpi = 96.0;
  wxgen.gldpi = wxgen.devdpi;
  if (wxgen.prsizex == 0.0) wxgen.prsizex = 4.0;
  if (wxgen.prsizey == 0.0) wxgen.prsizey = 4.0;
  if (wxgen.mfsizex == 0.0) wxgen.mfsizex = wxgen.prsizex;
  if (wxgen.mfsizey == 0.0) wxgen.mfsizey = wxgen.prsizey;
  // A 576 x 720 dot raster frame.
  if (wxgen.rastsizex == 0.0) wxgen.rastsizex = 576.0 / wxgen.scaledpi2;
  if (wxgen.rastsizey == 0.0) wxgen.rastsizey = 720.0 / wxgen.scaledpi;
  // The plotter frame across follows its maximum y, the frame down its maximum x.
  if (wxgen.ppsizex == 0.0) wxgen.ppsizex = 2.0 * wxgen.ppmaxy / wxgen.ppunits;
  if (wxgen.ppsizey == 0.0) wxgen.ppsizey = 2.0 * wxgen.ppmaxx / wxgen.ppunits;
  wxgen.aspect = wxgen.scaledpi2 / wxgen.scaledpi;
  wxgen.upright = 0;
}

void setstereocolours() {
  const unsigned red = rgb2cref(255, 0, 0);
  unsigned second;
  switch (wxgen.stcolkind) {
    case 0: second = rgb2cref(0, 0, 255); break;
    case 1: second = rgb2cref(0, 255, 0); break;
    default: second = rgb2cref(0, 255, 255); break;
  }
  if (wxgen.stcolswap == 0) {
    wxgen.stcolback = bc.blackcref;
    wxgen.stcolleft = red;
    wxgen.stcolright = second;
  } else {
    wxgen.stcolback = bc.whitecref;
    wxgen.stcolleft = second;
    wxgen.stcolright = red;
  }
}

void initatoms() {
  setbuiltindefaults();
  prime();
  setnumconstants();

  SettingsStores& stores = settingsstores();
  if (stores.readscconfig() != 1) stores.readsc();
  if (stores.readdefconfig() != 1) {
    stores.reddflt();
    stores.writedefconfig();  // so that the next start finds the group
  }

  convertletters();
  wxgen.bmcache = 1;  // whatever the settings said
  // No change of directory: paths are made absolute where they are used.
  setlimits();
  buildbisectfac();
  if (bc.circincr == 0.0) bc.circincr = 12.0;
  setrad();
  setcone();  // also when no settings were read
  bc.cirstep = bc.circincr * wxgen.degrad;
  repairdevices();
  bc.plotdrawflag = 0;
  // The dash lengths after the repairs, so that they use the repaired plotter units and
  // resolutions: a zero dash period would never end the plotter's dash walk.
  setscpr();
  setclinomat();
  setstereocolours();
  setanglelabels();
  setpoly3d();
  setletterfamilies();
  bc.modesview = 0;
  keepnewstructure();  // what a file that lacks a record takes for it
}
