// The tables the program fills at its start.
#include "gui/wx/programwindows.h"

#include "core/change.h"
#include "core/wx/dialogutil.h"
#include "core/wx/windowcommands.h"
#include "diffraction/mdsfile.h"
#include "diffraction/powderdraw.h"
#include "diffraction/precessiondraw.h"
#include "display/wx/cpalet.h"
#include "display/wx/cprefsnote.h"
#include "gui/wx/graxframe.h"
#include "gui/wx/newdata.h"
#include "import/wx/cbutimport.h"
#include "input/wx/cgenbond.h"
#include "output/outputdevices.h"
#include "output/psout.h"
#include "output/wx/cppset.h"
#include "output/wx/cpsset.h"
#include "output/wx/rasterfile.h"
#include "render3d/wx/xfontsource.h"
#include "strfile/modesfile.h"

namespace {

void windowhooks(UiHooks& hooks) {
  importwindowhooks(hooks);
  bondwindowhooks(hooks);
  listingwindowhooks(hooks);
  transformwindowhooks(hooks);
}

}  // namespace

void installprogram() {
  WindowCommands c;
  c.initdoopen = initdoopen;
  c.doMRUfile = doMRUfile;
  c.doopenimport = doopenimport;
  c.saveoldquery = saveoldquery;
  c.importformatdialog = importformatdialog;
  c.newmainwin = newmainwin;
  c.graphicswindowpresent = graphicswindowpresent;
  c.showcoordinationlisting = showcoordinationlisting;
  c.graphicsafterpreferences = graphicsafterpreferences;
  c.preferences = rundialog<Cprefsnote>;
  c.pssettings = rundialog<Cpsset>;
  c.plottersettings = rundialog<Cppset>;
  c.palette = rundialog<Cpalet>;
  c.windowhooks = windowhooks;
  installwindowcommands(c);
  installnewcommandwindows();
  installoutputdevices();
  PatternDrawings patterns;
  patterns.dmspec = [](int w, int h, int mode, double dpi, int yoff) { (void)dmspec(w, h, mode, dpi, yoff); };
  patterns.prspec = [](int w, int h, int mode, double dpi, int yoff) { (void)prspec(w, h, mode, dpi, yoff); };
  patterns.wxdmspec = wxdmspec;
  patterns.wxprspec = wxprspec;
  installpatterndrawings(patterns);
  installscreenfile();
  setmodesfilereader(openmdfile);
  installxfontsource();
  installchangeviews(windowchangeviews);
}
