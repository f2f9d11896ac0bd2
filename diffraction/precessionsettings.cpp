// The precession settings: load, test and store of the dialog's fields.
#include "diffraction/precessionsettings.h"

#include <algorithm>

#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"

// Cr, Fe, Co, Ni, Cu, Mo, Ag.
const double prwavelengths[7] = {2.2909, 1.9373, 1.7902, 1.6591, 1.5418, 0.7107, 0.5598};

PrecessionFields precessionfields() {
  PrecessionFields f{};
  f.horizontal = dffrct.praxis[0];
  f.other = dffrct.praxis[1];
  f.angle = dffrct.prangle;
  f.factor = dffrct.prfactor;
  f.xtlfilm = dffrct.xtlfilm;
  f.anode = dffrct.pranode;
  f.level = dffrct.prlevel;
  // The flag is stored the other way round: prfit 1 shows as choice 0. The store applies the same
  // 1 - x, so an unchanged value comes back as it was.
  f.scaling = 1 - dffrct.prfit;
  f.infac = dffrct.prinfac;
  f.grid = dffrct.prgrid != 0;
  f.defaultb = dffrct.defaultb;
  f.lp = dffrct.prlp != 0;
  f.ext = dffrct.prext != 0;
  return f;
}

int layeraxis(int horizontal, int other) {
  // The sum identifies the pair only when the axes differ: 0 + 2 gives 2 and so axis 1, but 1 + 1
  // also gives 2 and would return an axis already in use.
  switch (horizontal + other) {
    case 1: return 2;
    case 2: return 1;
    default: return 0;
  }
}

bool precessionaxesok(const PrecessionFields& f) {
  if (f.horizontal != f.other) return true;
  msgbox("Axes must be different", "Message");
  return false;
}

// Equal axes are not tested here, so precessionaxesok has to pass first.
bool storeprecessionfields(const PrecessionFields& f) {
  dffrct.prangle = f.angle;
  dffrct.prfactor = f.factor;
  dffrct.xtlfilm = f.xtlfilm;
  // Clamped before it serves as the index into the seven wavelengths below.
  dffrct.pranode = std::clamp(f.anode, 0, 6);
  dffrct.prfit = 1 - std::clamp(f.scaling, 0, 1);
  dffrct.prlambda = prwavelengths[dffrct.pranode];
  dffrct.prinfac = f.infac;
  dffrct.defaultb = f.defaultb;
  dffrct.prgrid = f.grid ? 1 : 0;
  dffrct.prlp = f.lp ? 1 : 0;
  dffrct.praxis[0] = std::clamp(f.horizontal, 0, 2);
  dffrct.praxis[1] = std::clamp(f.other, 0, 2);
  // Taken from the clamped axes, so it must follow both stores.
  dffrct.praxis[2] = layeraxis(dffrct.praxis[0], dffrct.praxis[1]);
  dffrct.prlevel = f.level;
  dffrct.prext = f.ext ? 1 : 0;
  if (bc.natom == 0) {
    msgbox("No input atoms", "Message");
    return false;
  }
  return true;
}
