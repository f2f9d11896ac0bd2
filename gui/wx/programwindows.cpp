// The tables the program fills at its start.
#include "gui/wx/programwindows.h"

#include <wx/window.h>

#include "core/change.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/wx/dialogutil.h"
#include "core/wx/realapp.h"
#include "core/wx/windowcommands.h"
#include "core/wx/wxui.h"
#include "diffraction/mdsfile.h"
#include "diffraction/powderdraw.h"
#include "diffraction/precessiondraw.h"
#include "display/wx/ccrysedges.h"
#include "display/wx/cpalet.h"
#include "display/wx/cprefsnote.h"
#include "gui/animcommands.h"
#include "gui/graxframe.h"
#include "gui/wx/graxframe.h"
#include "gui/wx/modalwindows.h"
#include "gui/wx/newdata.h"
#include "import/wx/cbutimport.h"
#include "input/wx/cfaces.h"
#include "input/wx/cgenbond.h"
#include "output/outputdevices.h"
#include "output/psout.h"
#include "output/wx/cppset.h"
#include "output/wx/cpsset.h"
#include "output/wx/rasterfile.h"
#include "render2d/driver.h"
#include "render3d/cavity3d.h"
#include "render3d/frame.h"
#include "render3d/wx/xfontsource.h"
#include "settings/wx/wxconfigstore.h"
#include "strfile/modesfile.h"
#include "symmetry/sghkl.h"

namespace {

// As the canvas that paints the picture measures it: the 2-D drawing or the OpenGL frame.
void measurepicture() {
  // get3D is asked on each call, so a switch between the 2-D drawing and the OpenGL frame takes
  // effect at the next measurement.
  if (get3D())
    scale3d(wxgen.xcen, wxgen.ycen);
  else
    measurescreen();
}

// Runs when the windowhooks entry of WindowCommands is called, not while installcommands fills
// that table. Each call adds its own entries to the same table; transformwindowhooks, for one,
// sets geninput and fragmentsbar. measurepicture is assigned last, so the function above is the
// one that stays.
void windowhooks(UiHooks& hooks) {
  importwindowhooks(hooks);
  bondwindowhooks(hooks);
  listingwindowhooks(hooks);
  transformwindowhooks(hooks);
  hooks.measurepicture = measurepicture;
}

void installcommands() {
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
  // rundialog turns a dialog class into a plain function, so the table can hold it without naming
  // the class to its users.
  c.preferences = rundialog<Cprefsnote>;
  c.pssettings = rundialog<Cpsset>;
  c.plottersettings = rundialog<Cppset>;
  c.palette = rundialog<Cpalet>;
  c.windowhooks = windowhooks;
  installwindowcommands(c);
}

// The two lambdas discard the results of dmspec and prspec, so whoever calls these entries gets no
// status back.
void installpatterns() {
  PatternDrawings patterns;
  patterns.dmspec = [](int w, int h, int mode, double dpi, int yoff) { (void)dmspec(w, h, mode, dpi, yoff); };
  patterns.prspec = [](int w, int h, int mode, double dpi, int yoff) { (void)prspec(w, h, mode, dpi, yoff); };
  patterns.wxdmspec = wxdmspec;
  patterns.wxprspec = wxprspec;
  installpatterndrawings(patterns);
}

// The application makes its configuration only once it runs, after this installation.
wxConfigBase* configuration() { return gl_config; }

// A modal question must not open while a canvas holds the mouse.
void releasemouse() {
  // With no window holding the mouse this does nothing. PictureMouse::release tests HasCapture
  // first, so the button release that comes later does not release a second time.
  if (wxWindow* w = wxWindow::GetCapture()) w->ReleaseMouse();
}

// The edges dialog's "Face Geometry" opens the forms dialog from edges.
int formsfromedges(wxWindow* parent) { return Cfaces().dodialog(1, parent); }

// The rows run from top to bottom, so a row that relies on another must stand below it. An
// installer that takes an argument is wrapped in a lambda without captures, which converts to the
// plain function pointer of the row.
const ProgramInstaller installers[] = {
    {"WindowCommands", installcommands},
    // After the commands: their windowhooks entry puts the dialogs and listings in.
    {"UiHooks", installwindowhooks},
    {"NewCommandSeams", installnewcommandwindows},
    {"DeviceHooks", installoutputdevices},
    {"PatternDrawings", installpatterns},
    {"setScreenFileWriter", installscreenfile},
    {"setmodesfilereader", [] { setmodesfilereader(openmdfile); }},
    {"setglfontsource", installxfontsource},
    {"setcavitytarget", installcavitytargets},
    {"sethklfactor", [] { sethklfactor(hklfac); }},
    {"setsettingsstores", [] { installsettingsstores(configuration); }},
    {"releasecapture", [] { releasecapture = releasemouse; }},
    {"Ccrysedges::openforms", [] { Ccrysedges::openforms = formsfromedges; }},
    {"installchangeviews", [] { installchangeviews(windowchangeviews); }},
    {"installmodalwindows", installmodalwindows},
};

}  // namespace

// The span looks at the static table and owns nothing; it stays valid for the whole run, and its
// length follows the rows.
std::span<const ProgramInstaller> programinstallers() { return installers; }

// No record is kept of an earlier run: a second call would run every installer again.
void installprogram() {
  for (const ProgramInstaller& i : installers) i.install();
}
