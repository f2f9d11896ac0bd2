// The graphics window's commands that open a dialog and then redraw, recalculate or mark the
// structure modified; the output commands; the rotation buttons, Title+Axes, the colour
// switch and the Delete Tool button.
#include <wx/wx.h>

#include <cstdio>
#include <functional>

#include "calc/wx/ccavity.h"
#include "core/arrays.h"
#include "core/commandchanges.h"
#include "core/records.h"
#include "core/wx/cresetsc.h"
#include "core/wx/dialogutil.h"
#include "core/wx/screencopy.h"
#include "core/wx/textframe.h"
#include "diffraction/wx/cmodes.h"
#include "diffraction/wx/cthermal.h"
#include "diffraction/wx/cvector.h"
#include "display/wx/caxesunit.h"
#include "display/wx/cbckgrnd.h"
#include "display/wx/ccalcout.h"
#include "display/wx/ccrysedges.h"
#include "display/wx/cgencyls.h"
#include "display/wx/cgenplanes.h"
#include "display/wx/cgl3d.h"
#include "display/wx/cgllight.h"
#include "display/wx/clabang.h"
#include "display/wx/clabbo.h"
#include "display/wx/clabel.h"
#include "display/wx/clinewid.h"
#include "display/wx/cmarkat.h"
#include "display/wx/cortep.h"
#include "display/wx/cplotstat.h"
#include "display/wx/cprotein.h"
#include "display/wx/crims.h"
#include "display/wx/cscgrid.h"
#include "display/wx/cshading.h"
#include "display/wx/cunitcell.h"
#include "gui/doccommands.h"
#include "gui/graxframe.h"
#include "gui/wx/canvas.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/graxframe.h"
#include "import/wx/cexport.h"
#include "input/wx/catglobnote.h"
#include "input/wx/catoms.h"
#include "input/wx/cbndry.h"
#include "input/wx/cbonds.h"
#include "input/wx/cfaces.h"
#include "input/wx/cpolyhedra.h"
#include "input/wx/ctitleaxes.h"
#include "output/wx/cgprint.h"
#include "output/wx/cpenplot.h"
#include "output/wx/cpostsc.h"
#include "output/wx/craster.h"
#include "output/wx/myprintout.h"
#include "render3d/wx/cvrml.h"
#include "symmetry/wx/csymdlg.h"
#include "view/wx/ccentering.h"
#include "view/wx/cinitor.h"
#include "view/wx/cperspec.h"
#include "view/wx/cscaling.h"

namespace {

// getsymmetry gives no result here, so 1 is returned and the after-dialog rule treats the dialog
// as one that changed something.
int runsymmetry(wxWindow* parent) {
  getsymmetry(parent);
  return 1;
}
int runboundary(wxWindow* parent) {
  getboundary(parent);
  return 1;
}
// The dialog takes an extra first argument, so the rundialog template does not fit; runedges
// exists for the same reason.
int runfaces(wxWindow* parent) {
  Cfaces dialog;
  return dialog.dodialog(0, parent);
}
int runedges(wxWindow* parent) {
  Ccrysedges dialog;
  return dialog.dodialog(0, parent);
}
// A command of the four after-dialog rules.
struct DialogCommand {
  int id;
  // A nonzero result counts as a change when ondialogcommand passes it to afterdialog.
  int (*run)(wxWindow* parent);
  DialogRule rule;
};
// One row joins a menu id, the dialog to run and what follows it. The first match wins, so an id
// should appear once. Vibrational Modes, Thermal Motion, Perspective and Stereopair Angle are
// absent because they need more than a rule and have handlers of their own.
const DialogCommand dialogcommands[] = {
    {13940, runsymmetry, DialogRule::input},
    {13941, runboundary, DialogRule::input},
    {13942, runfaces, DialogRule::input},
    {13944, rundialog<CPolyhedra>, DialogRule::input},
    {13945, rundialog<Cbonds>, DialogRule::input},
    {13946, rundialog<Catglobnote>, DialogRule::input},
    {13947, rundialog<Cvector>, DialogRule::input},
    {13949, rundialog<Ccavity>, DialogRule::redraw},
    {13951, rundialog<Cglgeneral>, DialogRule::redraw},
    {13952, rundialog<Cgllight>, DialogRule::redraw},
    {13953, rundialog<Cglmater>, DialogRule::redraw},
    {13954, rundialog<Cglfog>, DialogRule::redraw},
    {13955, rundialog<Cglpoly>, DialogRule::redraw},
    {13959, runedges, DialogRule::redraw},
    {13962, rundialog<Crims>, DialogRule::redraw},
    {13963, rundialog<Clinewid>, DialogRule::redraw},
    {13964, rundialog<Cshading>, DialogRule::redraw},
    {13965, rundialog<Cbckgrnd>, DialogRule::redraw},
    {13966, rundialog<Caxesunit>, DialogRule::redraw},
    {13967, rundialog<Cunitcell>, DialogRule::redraw},
    {13968, rundialog<Cortep>, DialogRule::input},
    {13971, rundialog<Cinitor>, DialogRule::store},
    {13972, rundialog<Cscaling>, DialogRule::redraw},
    {13973, rundialog<Ccentering>, DialogRule::redraw},
    {13975, rundialog<Ccalcout>, DialogRule::store},
    {14000, rundialog<Clabel>, DialogRule::redraw},
    {14001, rundialog<Clabbo>, DialogRule::redraw},
    {14002, rundialog<Clabang>, DialogRule::recalc},
    {14003, rundialog<Cscgrid>, DialogRule::redraw},
    {14004, rundialog<Cmarkat>, DialogRule::redraw},
};

// Returns null for an id that is not in the table; the caller must test for it.
const DialogCommand* dialogcommand(int id) {
  for (const DialogCommand& c : dialogcommands)
    if (c.id == id) return &c;
  return nullptr;
}

// The check marks of the dialog commands' items: the feature the item names is on.
struct CheckMark {
  int id;
  // A plain function pointer, so the lambdas in the table can capture nothing; they read the
  // shared records at the moment the menu is updated.
  bool (*on)();
};
// Covers more than the dialog table, the colour switch 13999 among them. Two items can read one
// value: axcell 1 marks only 13966, 2 marks only 13967, and 3 marks both.
const CheckMark checkmarks[] = {
    {13942, [] { return bc.nformdisp > 0; }},
    {13943, [] { return bc.natom > 0; }},
    {13944, [] { return bc.npoly > 0; }},
    {13945, [] { return bc.nbond > 0; }},
    {13947, [] { return atvec != nullptr; }},
    {13948, [] { return bc.mdnmode > 0; }},
    {13950, [] { return bc.mdnmode > 0; }},
    {13959, [] { return bc.crysatoms != 1; }},
    {13960, [] { return wxgen.perspon != 0; }},
    {13961, [] { return wxgen.stereo != 0; }},
    {13962, [] { return bc.atomrims || bc.bondrims || bc.polyedges; }},
    {13964, [] { return bc.shadeatoms || bc.shadebonds || bc.shadepolys; }},
    {13966, [] { return bc.axcell == 1 || bc.axcell == 3; }},
    {13967, [] { return bc.axcell > 1; }},
    {13975, [] { return bc.calcout != 0; }},
    {13999, [] { return wxgen.bwscreen == 0; }},
    {14000, [] { return atmlet.show != 0; }},
    {14001, [] { return bndlet.show != 0; }},
    {14002, [] { return anglet.show != 0; }},
    {14003, [] { return bc.gridon != 0; }},
    {14004, [] { return bc.markon != 0; }},
    {14005, [] { return wxgen.clinoon != 0; }},
    {14009, [] { return bc.powopen != 0; }},
    {14010, [] { return bc.precopen != 0; }},
    {14011, [] { return bc.nplanegen != 0; }},
    {14012, [] { return bc.ncylgen != 0; }},
};

}  // namespace

// Looks the id up, runs the dialog with this window as parent and hands the outcome to afterdialog
// together with the rule. The event is passed on to OnButtoncalc when a recalculation is wanted.
void GraxFrame::ondialogcommand(wxCommandEvent& event) {
  const DialogCommand* c = dialogcommand(event.GetId());
  if (!c) {
    // Skip lets wxWidgets go on looking for another handler of this id.
    event.Skip();
    return;
  }
  // The rule has told the change; a recalculation is a command of its own.
  if (afterdialog(c->rule, c->run(this) != 0).recalc) OnButtoncalc(event);
}

void GraxFrame::UpdateUIdialogcommand(wxUpdateUIEvent& event) {
  for (const CheckMark& m : checkmarks)
    if (m.id == event.GetId()) {
      event.Check(m.on());
      return;
    }
  // An item without a row keeps the check state it has, and other handlers may still set it.
  event.Skip();
}

void GraxFrame::ontitleaxes(wxCommandEvent& event) {
  CTitleAxes dialog;
  (void)dialog.dodialog(nullptr);
  // The dialog's own result is dropped and afterdialog is told false, so a recalculation here
  // depends only on what the input rule makes of that.
  if (afterdialog(DialogRule::input, false).recalc) OnButtoncalc(event);
}

void GraxFrame::onatoms(wxCommandEvent&) {
  Catoms dialog;
  (void)dialog.dodialog(this);
  // Told however the dialog was closed, as its result is not used.
  tell(Told::atomsdialog);
  // Both the open flag and the window pointer are tested before use. A listing that is not open
  // stays closed; an open one is brought back in front.
  if (textopen[ListingSlot::coordination] && textwin[ListingSlot::coordination])
    textwin[ListingSlot::coordination]->Raise();
}

// Vibrational Modes (13948) and Thermal Motion (13950): OK recalculates or redraws; the
// dialog's Screen button (9) also runs the animation. A cancelled Thermal Motion dialog
// returns 1, as OK does.
void GraxFrame::onvibmodes(wxCommandEvent& event) {
  // One handler serves both menu items; the id decides which dialog and later which animation
  // runs. Results other than 1 and 9 do nothing.
  const bool thermal = event.GetId() == 13950;
  const int result = thermal ? Cthermal().dodialog(this) : Cmodes().dodialog(this);
  if (result == 1) {
    if (wxgen.autorecalc) OnButtoncalc(event);
    else tell(Told::vibmodes);
  } else if (result == 9) {
    // The recalculation comes first, so that the animation starts from the new values.
    if (wxgen.autorecalc) OnButtoncalc(event);
    // Marks the time the animation runs. It is cleared only after animationended has been told, so
    // whatever reacts to that message still sees it set; keep this order.
    wxgen.inanim = 1;
    if (thermal)
      dothermalmotion(0);
    else
      dovibrate(0);
    tell(Told::animationended);
    wxgen.inanim = 0;
  }
}

// Perspective (13960) and Stereopair Angle (13961): the right bar's field is written again
// (its own handler checks and stores it) and the picture redrawn when the dialog changed it.
void GraxFrame::onperspective(wxCommandEvent& event) {
  const bool perspective = event.GetId() == 13960;
  // The two dialogs are different types, so each call is made in its own branch and only the
  // results are brought together.
  const bool changed = (perspective ? Cperspec().dodialog(this) : Cstpairs().dodialog(this)) != 0;
  if (perspective) setrightctrls();
  char text[32];
  // Two decimals in at least seven characters: 12.5 becomes "12.50" with two blanks before it.
  // snprintf cuts the text to the buffer if a value should be longer.
  std::snprintf(text, sizeof text, "%7.2f", perspective ? wxgen.viewdist : wxgen.stangle);
  // The right bar may not exist; the stored value then stands by itself. A message is told either
  // way, with a different one when nothing changed.
  if (rightbar) setfield(perspective ? rightbar->persptext : rightbar->stereotext, text);
  tell(changed ? Told::perspectivedialog : Told::perspectivedialogkept);
}

void GraxFrame::onpdb(wxCommandEvent&) {
  if (CProtein().dodialog(this)) tell(Told::proteindialog);
}

void GraxFrame::OnClickedButReset(wxCommandEvent&) {
  Cresetsc dialog;
  if (dialog.dodialog(this)) {
    // Set before the message, so that whoever redraws on scalereset already finds the new extent
    // requested.
    bc.newextent = 1;
    tell(Told::scalereset);
  } else {
    tell(Told::scalekept);
  }
}

void GraxFrame::onplotstate(wxCommandEvent& event) {
  // Told before the dialog opens, not after it; only the recalculation depends on the dialog's
  // result.
  tell(Told::plotstates);
  if (Cplotstat().dodialog(this)) OnButtoncalc(event);
}

void GraxFrame::ongeneral(wxCommandEvent& event) {
  // Any id other than 14011 opens the cylinder dialog, so a further command routed here needs a
  // test of its own. The results are dropped and no after-dialog rule is applied.
  if (event.GetId() == 14011)
    (void)Cgenplanes().dodialog(this);
  else
    (void)Cgencyls().dodialog(this);
}

// ---- output

void GraxFrame::runoutput(const std::function<int()>& dialog) {
  // The flag is up exactly while the dialog runs. It is put to 0 afterwards, not back to an
  // earlier value, so a call must not be nested inside another output command.
  wxgen.printing = 1;
  (void)dialog();
  wxgen.printing = 0;
}

void GraxFrame::OnFilePrint(wxCommandEvent&) {
  // Raised here and not through runoutput because printgraphics also has to run under the flag. It
  // is lowered before outputended is told, so a redraw set off by that message is not taken for
  // printing.
  wxgen.printing = 1;
  wxgen.prkind = 0;
  // 2-D pictures go to the printer as PostScript; the OpenGL modes ask for the print options
  // and print the picture as an image.
  if (get3D()) {
    Cgprint dialog;
    // A cancelled options dialog prints nothing, yet the closing steps below still run.
    if (dialog.dodialog(this)) printgraphics(this);
  } else {
    (void)Cpostsc().dodialog(1, 0, this, "Structure Drawing");
  }
  wxgen.printing = 0;
  tell(Told::outputended);
}

void GraxFrame::OnFilePostSc(wxCommandEvent&) {
  // Refused before the printing flag is touched, and then no outputended is told either.
  if (!postscriptallowed()) return;
  runoutput([this] { return Cpostsc().dodialog(0, 0, this, "Structure Drawing"); });
  tell(Told::outputended);
}

void GraxFrame::OnFileOutput(wxCommandEvent& event) {
  switch (event.GetId()) {
    case 13872: runoutput([this] { return Cpenplot().dodialog(this); }); break;
    case 13873: runoutput([this] { return Craster().dodialog(0, this, "Structure Drawing"); }); break;
    case 13876: runoutput([this] { return Cvrml().dodialog(0, this); }); break;
    // Returns by itself, as it asks for a new extent and tells povended; a break would tell
    // outputended as well. The first argument, 1 here and 0 for 13876, is what sets the two runs
    // of Cvrml apart.
    case 13877:
      runoutput([this] { return Cvrml().dodialog(1, this); });
      bc.newextent = 1;
      tell(Told::povended);
      return;
    // An unknown id is passed on and returns at once, so no output is reported as ended.
    default: event.Skip(); return;
  }
  tell(Told::outputended);
}

void GraxFrame::onsctobm(wxCommandEvent&) {
  // Without a cached picture the command does nothing.
  if (wxBitmap* bm = cachedbitmap()) doscreentobitmap(this, *bm);
}

void GraxFrame::onexport(wxCommandEvent&) {
  if (!exportallowed()) return;
  Cexport dialog;
  (void)dialog.dodialog(this);
}

// ---- rotation buttons, colour, delete tool

void GraxFrame::OnButtonrotate(wxCommandEvent& event) {
  // The offset from ID_DBL_CC is the button number, so the ids of the rotation buttons must stay
  // consecutive and in the order butrot expects: ID_DBL_CC + 3 gives 3.
  const int button = event.GetId() - ID_DBL_CC;
  // Used only when the left bar or its step field does not exist; otherwise stepangle decides from
  // the text in the field.
  double angle = 90.0;
  if (leftbar && leftbar->steptext) {
    leftbar->TransferDataFromWindow();
    angle = stepangle(std::string(leftbar->steptext->GetValue().utf8_str()));
  }
  butrot(button, angle);
  // Must follow butrot, so that it acts on the view already turned.
  afterrot();
}

void GraxFrame::OnButtonprint(wxCommandEvent& event) { OnFilePrint(event); }

void GraxFrame::OnDisplayColor(wxCommandEvent&) {
  switchcolour();
  tell(Told::colourswitched);
}

void GraxFrame::OnClickedButtool(wxCommandEvent&) {
  // The message goes out only when the command reports that it did something.
  if (deletetoolcommand()) tell(Told::deletetool);
}
