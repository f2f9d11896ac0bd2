// The New command's windows.
#include "gui/wx/newdata.h"

#include <string>

#include "calc/atomin.h"
#include "core/newcommand.h"
#include "core/records.h"
#include "core/wx/initframe.h"
#include "display/wx/caxesunit.h"
#include "display/wx/cbckgrnd.h"
#include "display/wx/ccalcout.h"
#include "display/wx/ccrysedges.h"
#include "display/wx/clinewid.h"
#include "display/wx/cortep.h"
#include "display/wx/crims.h"
#include "display/wx/cshading.h"
#include "display/wx/cunitcell.h"
#include "gui/wx/graxframe.h"
#include "input/newwizard.h"
#include "input/wx/catoms.h"
#include "input/wx/cbndry.h"
#include "input/wx/cbonds.h"
#include "input/wx/cfaces.h"
#include "input/wx/cnewdat.h"
#include "input/wx/cpolyhedra.h"
#include "input/wx/ctitleaxes.h"
#include "settings/stores.h"
#include "strfile/savefile.h"
#include "symmetry/wx/csymdlg.h"
#include "view/wx/ccentering.h"
#include "view/wx/cinitor.h"
#include "view/wx/cperspec.h"
#include "view/wx/cscaling.h"

namespace {

// ---- the wizard's steps, each a new dialog for every run; what a dialog returns is not used

using Stage = void (*)(wxWindow* parent);

// Wizard step n runs entry n - 1, so the order here is the order of the step numbers. The array's
// size is fixed by newmandatorysteps: an entry too many does not compile, but one too few leaves a
// null pointer at the end that mandatory would call. Change the count and the list together.
const Stage mandatorystages[newmandatorysteps] = {
    [](wxWindow* p) { (void)CTitleAxes().dodialog(p); },
    [](wxWindow* p) { getsymmetry(p); },
    [](wxWindow* p) { getboundary(p); },
    [](wxWindow* p) { (void)Cfaces().dodialog(0, p); },
    [](wxWindow* p) { (void)Catoms().dodialog(p); },
    [](wxWindow* p) { (void)CPolyhedra().dodialog(p); },
    [](wxWindow* p) { (void)Cbonds().dodialog(p); },
};

// The same rule holds here with newdisplaysteps: inserting a dialog in the middle shifts the step
// number of each one after it.
const Stage displaystages[newdisplaysteps] = {
    [](wxWindow* p) { (void)Ccrysedges().dodialog(0, p); },
    [](wxWindow* p) { (void)Cperspec().dodialog(p); },
    [](wxWindow* p) { (void)Cstpairs().dodialog(p); },
    [](wxWindow* p) { (void)Crims().dodialog(p); },
    [](wxWindow* p) { (void)Clinewid().dodialog(p); },
    [](wxWindow* p) { (void)Cshading().dodialog(p); },
    [](wxWindow* p) { (void)Cbckgrnd().dodialog(p); },
    [](wxWindow* p) { (void)Caxesunit().dodialog(p); },
    [](wxWindow* p) { (void)Cunitcell().dodialog(p); },
    [](wxWindow* p) { (void)Cortep().dodialog(p); },
    [](wxWindow* p) { (void)Cinitor().dodialog(p); },
    [](wxWindow* p) { (void)Cscaling().dodialog(p); },
    [](wxWindow* p) { (void)Ccentering().dodialog(p); },
    [](wxWindow* p) { (void)Ccalcout().dodialog(p); },
};

// Adapts the wizard's abstract steps to real dialogs: donewset decides what comes next, and this
// class opens the matching window over the parent. The prompts between the steps are left to the
// NewDataPrompts member.
class WindowSteps : public NewDataSteps {
 public:
  explicit WindowSteps(wxWindow* parent) : parent_(parent), prompts_(parent) {}
  void mandatory(int step) override {
    // Steps count from 1, so 0 or a number past the table is ignored instead of reading outside
    // it.
    if (step >= 1 && step <= newmandatorysteps) mandatorystages[step - 1](parent_);
  }
  void display(int step) override {
    if (step >= 1 && step <= newdisplaysteps) displaystages[step - 1](parent_);
  }
  int prompt() override { return prompts_.step(); }
  int endprompt() override { return prompts_.end(); }
  void readdefaults() override { settingsstores().reddflt(); }

 private:
  wxWindow* parent_;
  NewDataPrompts prompts_;
};

// ---- the seams

bool wizard() {
  // The steps live on the stack and serve one run; the next New command starts with fresh prompts.
  WindowSteps steps(iniframe);
  return donewset(steps);
}

// The structure is new until a write under a chosen name has succeeded: only then may Save
// write its file without asking.
bool name(const std::string& proposed) {
  // Origin and path are cleared before the save is tried, so a failed or abandoned save leaves no
  // old file name behind that a later Save could overwrite.
  setstrorigin(StrOrigin::None);
  wxgen.filepath[0] = '\0';
  std::string chosen = proposed;
  // Both signs are needed: the save must report success and a path must have been stored.
  // Otherwise the origin stays None.
  if (!savenewfile(chosen) || !wxgen.filepath[0]) return false;
  (void)setstrfile(wxgen.filepath);  // written there, so it fits
  setstrorigin(StrOrigin::Current);
  return true;
}

// The outcome of atomin is read from wxgen.calcerr, so the flag must be tested right after the
// call; true means the calculation had no error.
bool calculate() {
  atomin();
  return !wxgen.calcerr;
}

}  // namespace

// Fills the five seams and hands them over together. They are plain functions or a lambda without
// captures, so they hold no reference to this function's locals.
void installnewcommandwindows() {
  NewCommandSeams s;
  s.query = savechangesquery;
  s.wizard = wizard;
  s.name = name;
  s.calculate = calculate;
  // The false marks the structure as not imported, so showstructure follows its path for an opened
  // one.
  s.window = [] { showstructure(false); };
  installnewcommand(s);
}
