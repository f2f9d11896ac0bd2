// Installs the output devices' routines into the renderer.
#include "output/outputdevices.h"

#include "output/penbonds.h"
#include "output/penplotstream.h"
#include "output/psatoms.h"
#include "output/psout.h"
#include "render2d/devicehooks.h"

// The hooks are gathered in one local set and handed over in a single call, which must come before
// any drawing that relies on them.
void installoutputdevices() {
  DeviceHooks hooks;
  hooks.psover = psover;
  hooks.psini = psini;
  hooks.pslabel = pslabel;
  hooks.pslcap = pslcap;
  hooks.cmxplt = cmxplt;
  hooks.chpen = chpen;
  hooks.overbond = overbond;
  installdevicehooks(hooks);
}
