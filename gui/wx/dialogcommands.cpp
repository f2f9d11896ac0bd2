// The graphics window's commands that open a dialog and then redraw, recalculate or mark the
// structure modified; the output commands; the rotation buttons, Title+Axes, the colour
// switch and the Delete Tool button.
#include <wx/wx.h>

#include <cstdio>

#include "core/arrays.h"
#include "core/records.h"
#include "core/wx/commandstubs.h"
#include "core/wx/screencopy.h"
#include "core/wx/textframe.h"
#include "gui/doccommands.h"
#include "gui/graxframe.h"
#include "gui/wx/canvas.h"
#include "calc/wx/ccavity.h"
#include "import/wx/cexport.h"
#include "core/wx/cresetsc.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/graxframe.h"
#include "input/wx/catglobnote.h"
#include "input/wx/catoms.h"
#include "input/wx/cbndry.h"
#include "input/wx/cbonds.h"
#include "input/wx/cfaces.h"
#include "input/wx/cpolyhedra.h"
#include "input/wx/ctitleaxes.h"
#include "symmetry/wx/csymdlg.h"

namespace {

int runsymmetry(wxWindow* parent) {
  getsymmetry(parent);
  return 1;
}
int runboundary(wxWindow* parent) {
  getboundary(parent);
  return 1;
}
int runbonds(wxWindow* parent) {
  Cbonds dialog;
  return dialog.dodialog(parent);
}
int runfaces(wxWindow* parent) {
  Cfaces dialog;
  return dialog.dodialog(0, parent);
}
int runpolyhedra(wxWindow* parent) {
  CPolyhedra dialog;
  return dialog.dodialog(parent);
}
int runcavity(wxWindow* parent) {
  Ccavity dialog;
  return dialog.dodialog(parent);
}
int runatglob(wxWindow* parent) {
  Catglobnote dialog;
  return dialog.dodialog(parent);
}
int runvectors(wxWindow* parent) {
  Cvector dialog;
  return dialog.dodialog(parent);
}

// A command of the four after-dialog rules. Without `run` the dialog comes with its own
// subsystem and ends as Cancel meanwhile.
struct DialogCommand {
  int id;
  const char* dialog;
  int (*run)(wxWindow* parent);
  DialogRule rule;
};
const DialogCommand dialogcommands[] = {
    {13940, "getsymmetry", runsymmetry, DialogRule::input},
    {13941, "getboundary", runboundary, DialogRule::input},
    {13942, "Cfaces", runfaces, DialogRule::input},
    {13944, "CPolyhedra", runpolyhedra, DialogRule::input},
    {13945, "Cbonds", runbonds, DialogRule::input},
    {13946, "Catglobnote", runatglob, DialogRule::input},
    {13947, "Cvector", runvectors, DialogRule::input},
    {13949, "Ccavity", runcavity, DialogRule::redraw},
    {13951, "Cglgeneral", nullptr, DialogRule::redraw},
    {13952, "Cgllight", nullptr, DialogRule::redraw},
    {13953, "Cglmater", nullptr, DialogRule::redraw},
    {13954, "Cglfog", nullptr, DialogRule::redraw},
    {13955, "Cglpoly", nullptr, DialogRule::redraw},
    {13959, "Ccrysedges", nullptr, DialogRule::redraw},
    {13962, "Crims", nullptr, DialogRule::redraw},
    {13963, "Clinewid", nullptr, DialogRule::redraw},
    {13964, "Cshading", nullptr, DialogRule::redraw},
    {13965, "Cbckgrnd", nullptr, DialogRule::redraw},
    {13966, "Caxesunit", nullptr, DialogRule::redraw},
    {13967, "Cunitcell", nullptr, DialogRule::redraw},
    {13968, "Cortep", nullptr, DialogRule::input},
    {13971, "Cinitor", nullptr, DialogRule::store},
    {13972, "Cscaling", nullptr, DialogRule::redraw},
    {13973, "Ccentering", nullptr, DialogRule::redraw},
    {13975, "Ccalcout", nullptr, DialogRule::store},
    {14000, "Clabel", nullptr, DialogRule::redraw},
    {14001, "Clabbo", nullptr, DialogRule::redraw},
    {14002, "Clabang", nullptr, DialogRule::recalc},
    {14003, "Cscgrid", nullptr, DialogRule::redraw},
    {14004, "Cmarkat", nullptr, DialogRule::redraw},
};

const DialogCommand* dialogcommand(int id) {
  for (const DialogCommand& c : dialogcommands)
    if (c.id == id) return &c;
  return nullptr;
}

int rundialog(const DialogCommand& c, wxWindow* parent) { return c.run ? c.run(parent) : dialogstub(c.dialog); }

// The check marks of the dialog commands' items: the feature the item names is on.
struct CheckMark {
  int id;
  bool (*on)();
};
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

void GraxFrame::ondialogcommand(wxCommandEvent& event) {
  const DialogCommand* c = dialogcommand(event.GetId());
  if (!c) {
    event.Skip();
    return;
  }
  const AfterDialog after = afterdialog(c->rule, rundialog(*c, this) != 0);
  if (after.recalc) OnButtoncalc(event);
  else if (after.redraw) redrawgraph();
}

void GraxFrame::UpdateUIdialogcommand(wxUpdateUIEvent& event) {
  for (const CheckMark& m : checkmarks)
    if (m.id == event.GetId()) {
      event.Check(m.on());
      return;
    }
  event.Skip();
}

void GraxFrame::ontitleaxes(wxCommandEvent& event) {
  CTitleAxes dialog;
  (void)dialog.dodialog(nullptr);
  if (afterdialog(DialogRule::input, false).recalc) OnButtoncalc(event);
}

void GraxFrame::onatoms(wxCommandEvent&) {
  Catoms dialog;
  (void)dialog.dodialog(this);
  wxgen.modified = 1;
  if (textopen[ListingSlot::coordination] && textwin[ListingSlot::coordination])
    textwin[ListingSlot::coordination]->Raise();
}

// Vibrational Modes (13948) and Thermal Motion (13950): OK recalculates or redraws; the
// dialog's Screen button (9) also runs the animation. A cancelled Thermal Motion dialog
// returns 1, as OK does.
void GraxFrame::onvibmodes(wxCommandEvent& event) {
  const bool thermal = event.GetId() == 13950;
  const int result = dialogstub(thermal ? "Cthermal" : "Cmodes", thermal ? 1 : 0);
  if (result == 1) {
    if (wxgen.autorecalc) {
      OnButtoncalc(event);
    } else {
      redrawgraph();
      wxgen.modified = 1;
    }
  } else if (result == 9) {
    if (wxgen.autorecalc) OnButtoncalc(event);
    wxgen.inanim = 1;
    if (thermal)
      dothermalmotion(0);
    else
      dovibrate(0);
    redrawgraph();
    wxgen.inanim = 0;
  }
}

// Perspective (13960) and Stereopair Angle (13961): the right bar's field is written again
// (its own handler checks and stores it) and the picture redrawn when the dialog changed it.
void GraxFrame::onperspective(wxCommandEvent& event) {
  const bool perspective = event.GetId() == 13960;
  const bool changed = dialogstub(perspective ? "Cperspec" : "Cstpairs") != 0;
  if (perspective) setrightctrls();
  char text[32];
  std::snprintf(text, sizeof text, "%7.2f", perspective ? wxgen.viewdist : wxgen.stangle);
  if (rightbar) (perspective ? rightbar->persptext : rightbar->stereotext)->SetValue(text);
  if (changed) redrawgraph();
  wxgen.modified = 1;
}

void GraxFrame::onpdb(wxCommandEvent&) {
  if (dialogstub("CProtein")) redrawgraph();
}

void GraxFrame::OnClickedButReset(wxCommandEvent&) {
  Cresetsc dialog;
  if (dialog.dodialog(this)) {
    bc.newextent = 1;
    if (grframe) grframe->redrawgraph();
  }
  wxgen.modified = 1;
}

void GraxFrame::onplotstate(wxCommandEvent& event) {
  wxgen.modified = 1;
  if (dialogstub("Cplotstat")) OnButtoncalc(event);
}

void GraxFrame::ongeneral(wxCommandEvent& event) {
  (void)dialogstub(event.GetId() == 14011 ? "Cgenplanes" : "Cgencyls");
}

// ---- output

void GraxFrame::runoutput(const char* dialog) {
  wxgen.printing = 1;
  (void)dialogstub(dialog);
  wxgen.printing = 0;
}

void GraxFrame::OnFilePrint(wxCommandEvent&) {
  wxgen.printing = 1;
  wxgen.prkind = 0;
  // 2-D pictures go to the printer as PostScript; the OpenGL modes first ask for the print
  // options, and that dialog ends as Cancel until it comes with the output devices.
  (void)dialogstub(get3D() ? "Cgprint" : "Cpostsc");
  wxgen.printing = 0;
  redrawgraph();
}

void GraxFrame::OnFilePostSc(wxCommandEvent&) {
  if (!postscriptallowed()) return;
  runoutput("Cpostsc");
  redrawgraph();
}

void GraxFrame::OnFileOutput(wxCommandEvent& event) {
  switch (event.GetId()) {
    case 13872: runoutput("Cpenplot"); break;
    case 13873: runoutput("Craster"); break;
    case 13876: runoutput("Cvrml"); break;
    case 13877:
      runoutput("Cvrml(povray)");
      bc.newextent = 1;
      Refresh(true);
      break;
    default: event.Skip(); return;
  }
  redrawgraph();
}

void GraxFrame::onsctobm(wxCommandEvent&) {
  if (wxBitmap* bm = cachedbitmap()) doscreentobitmap(this, *bm);
}

void GraxFrame::onexport(wxCommandEvent&) {
  if (!exportallowed()) return;
  Cexport dialog;
  (void)dialog.dodialog(this);
}

// ---- rotation buttons, colour, delete tool

void GraxFrame::OnButtonrotate(wxCommandEvent& event) {
  const int button = event.GetId() - ID_DBL_CC;
  double angle = 90.0;
  if (leftbar && leftbar->steptext) {
    leftbar->TransferDataFromWindow();
    angle = stepangle(std::string(leftbar->steptext->GetValue().utf8_str()));
  }
  butrot(button, angle);
  afterrot();
}

void GraxFrame::OnButtonprint(wxCommandEvent& event) { OnFilePrint(event); }

void GraxFrame::OnDisplayColor(wxCommandEvent&) {
  switchcolour();
  redrawgraph();
}

void GraxFrame::OnClickedButtool(wxCommandEvent&) {
  if (deletetoolcommand()) redrawgraph();
}
