// The left and right dialog bars.
#include "gui/wx/dlgbars.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/wx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/commandchanges.h"
#include "core/matrix.h"
#include "core/orientbox.h"
#include "core/records.h"
#include "core/wx/cursors.h"
#include "core/wx/dialogutil.h"
#include "core/wx/helpconnection.h"
#include "core/wx/wxfonts.h"
#include "gui/graxframe.h"
#include "gui/wx/graxframe.h"

int hbut = 26, interbutv = 6, interbuth = 6, bmsiz = 32;

wxString fixed2(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%7.2f", value);
  return text;
}

namespace {

// GTK's own entry padding leaves the narrow fields room for two or three digits.
class NumberField : public wxTextCtrl {
 public:
  NumberField(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
      : wxTextCtrl(parent, id, wxEmptyString, pos, size, style | wxTE_RIGHT) {
#ifdef __WXGTK3__
    GTKApplyCssStyle("entry { padding-left: 1px; padding-right: 1px; min-width: 0; }");
#endif
  }
};

}  // namespace

wxTextCtrl* numberfield(wxWindow* bar, int id, const wxString& text, const wxPoint& pos, const wxSize& size,
                        long style) {
  wxTextCtrl* field = new NumberField(bar, id, pos, size, style);
  setfield(field, text);
  return field;
}

void setfield(wxTextCtrl* field, const wxString& text) {
  if (!field) return;
  field->SetValue(text);
  field->SetInsertionPointEnd();
}

namespace {

// The bars' width in the layout's pixels, which grow with a larger font (panewid and the
// others are the bars' real widths).
const int barwidth = 100;

// Derived once from the constants above.
const int bmsiz2 = 32;
const int lmrg = 100 / 2 - 32;        // panewid / 2 - bmsiz
const int wbut = 100 - 2 * 6 + 2;     // panewid - 2 interbuth + 2
const int lbut = 6 - 2;               // interbuth - 2


// Selects `item` when the choice has it; an index it lacks leaves the choice as it is.
void selectchecked(wxControlWithItems* control, int item) {
  if (control && item >= 0 && item < static_cast<int>(control->GetCount())) control->SetSelection(item);
}

// The controls the left bar disables until a structure is calculated.
const int calculatedonly[] = {ID_DBL_CC, ID_DBL_CW, ID_DBL_DN, ID_DBL_UP, ID_DBL_LF,
                              ID_DBL_RT, ID_DBL_REPLOT, ID_DBL_PRINT, ID_DBL_STEP, ID_DBL_DEGREE};
const int animations[] = {ID_DBL_VIBRATE, ID_DBL_THERMAL, ID_DBL_MODES};

struct BitmapButtonRow {
  int id, bitmap, x, y;
};
const BitmapButtonRow rotationbuttons[] = {
    {ID_DBL_CC, 12, lmrg, 104},          {ID_DBL_CW, 11, lmrg + bmsiz2, 104},
    {ID_DBL_DN, 14, lmrg, 104 + bmsiz2}, {ID_DBL_UP, 13, lmrg + bmsiz2, 104 + bmsiz2},
    {ID_DBL_RT, 16, lmrg, 104 + 2 * bmsiz2}, {ID_DBL_LF, 15, lmrg + bmsiz2, 104 + 2 * bmsiz2},
};

struct ButtonRow {
  int id;
  const char* label;
};
// Replot to Print, then Fullscreen to Vibrate, each a button pitch below the one before.
const ButtonRow commandbuttons[] = {{ID_DBL_REPLOT, "Replot"}, {ID_DBL_CALC, "Calculate"},
                                    {ID_DBL_OPEN, "Open"},     {ID_DBL_IMPORT, "Import"},
                                    {ID_DBL_SAVE, "Save"},     {ID_DBL_SAVEAS, "Saveas"},
                                    {ID_DBL_PRINT, "Print"}};
const ButtonRow lowerbuttons[] = {{ID_DBL_FULLSCREEN, "Fullscreen"},
                                  {ID_BAR_HELP, "Help"},
                                  {ID_DBL_MODES, "Mode"},
                                  {ID_DBL_THERMAL, "Thermal"},
                                  {ID_DBL_VIBRATE, "Vibrate"}};

}  // namespace

// ---- left bar

wxBEGIN_EVENT_TABLE(DBLPanel, wxPanel)
  EVT_PAINT(DBLPanel::OnPaint)
  EVT_BUTTON(ID_BAR_HELP, DBLPanel::OnButtonhelp)
  EVT_BUTTON(ID_DBL_VIBRATE, DBLPanel::OnButtonanimate)
  EVT_BUTTON(ID_DBL_THERMAL, DBLPanel::OnButtonthermal)
  EVT_BUTTON(ID_DBL_MODES, DBLPanel::OnButtonmodes)
wxEND_EVENT_TABLE()

DBLPanel::DBLPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, int style,
                   const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
  boxctr = panewid / 2.0;
  boxsiz = 0.7 * boxctr;
  bc.dblrect = {0, 0, panewid, panewid};

  for (const BitmapButtonRow& b : rotationbuttons)
    new wxBitmapButton(this, b.id, OrvexBitmaps(b.bitmap), wxPoint(b.x, b.y), wxSize(bmsiz, bmsiz));
  int y = 104 + 2 * bmsiz2 + bmsiz + 8;  // the step field, below the third row
  steptext = numberfield(this, ID_DBL_STEP, fixed2(bc.rotincr), wxPoint(lbut, y), wxSize(wbut - 36, hbut + 2));
  new wxStaticText(this, ID_DBL_DEGREE, "o ", wxPoint(lbut + wbut - 22, y - 2), wxSize(-1, hbut - 2));
  y += hbut + 6;
  for (const ButtonRow& b : commandbuttons) {
    new wxButton(this, b.id, b.label, wxPoint(lbut, y), wxSize(wbut, hbut));
    y += hbut + interbutv;
  }
  y += 2 * hbut - 17 - (hbut + interbutv);  // the label lies below the Print button
  // GTK's default widths overrun a bar 100 pixels wide: the labels keep to the bar. Their
  // leading blanks, which centred them in the old fonts, would push the ends of the words
  // out of it ("Drawing Mode" alone is wider than a button): centred across the bar instead.
  auto modelabel = [this](const wxString& label, int y) {
    new wxStaticText(this, 6001, wxString(label).Trim(false), wxPoint(0, y), wxSize(barwidth - 3, -1),
                     wxST_NO_AUTORESIZE | wxALIGN_CENTRE_HORIZONTAL);
  };
  modelabel("   Model Mode", y);
  y += hbut + interbutv - hbut / 2;
  const wxString models[] = {"Standard", "Ellipsoid", "Cavities (3D)", "Protein (3D)"};
  modechoice = new wxChoice(this, ID_DBL_MODEL, wxPoint(lbut, y), wxSize(wbut, hbut + 2), 4, models);
  y += hbut + interbutv;
  modelabel("  Drawing Mode", y);
  y += hbut;
  const wxString drawings[] = {"2D Single", "2D St pair", "OGL Single", "OGL St pair", "OGL Quad Stereo"};
  drawchoice = new wxChoice(this, ID_DBL_DRAWING, wxPoint(lbut, y), wxSize(wbut, hbut + 2), 5, drawings);
  y += hbut + interbutv;
  for (const ButtonRow& b : lowerbuttons) {
    new wxButton(this, b.id, b.label, wxPoint(lbut, y), wxSize(wbut, hbut));
    y += hbut + interbutv;
  }
  modechoice->SetSelection(0);
  drawchoice->SetSelection(0);
  showmodes();
  iaxflg = 0;
  SetCursor(cursorOf(wxgen.curarrow));
  scalelayout(this);
  thinpen = wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID);
  thickpen = wxPen(*wxBLACK, 2, wxPENSTYLE_SOLID);
}

void DBLPanel::showmodes() {
  selectchecked(modechoice, modechoiceitem(bc.dispmode));
  selectchecked(drawchoice, drawchoiceitem(wxgen.drawmode));
}

void DBLPanel::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  showmodes();
  const bool calculated = wxgen.datastate >= DataState::calculated;
  for (int id : calculatedonly)
    if (wxWindow* w = FindWindow(id)) w->Enable(calculated);
  if (!calculated) return;
  const bool animate = bc.hasvectors && !bc.magsym;
  for (int id : animations)
    if (wxWindow* w = FindWindow(id)) w->Show(animate);
  if (iaxflg == 0) axinit();

  const int ic = static_cast<int>(boxctr + 0.5);
  dc.SetPen(*wxLIGHT_GREY_PEN);
  dc.SetBrush(*wxLIGHT_GREY_BRUSH);
  dc.DrawRectangle(bc.dblrect.x, bc.dblrect.y, bc.dblrect.width, bc.dblrect.height);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetFont(fontFromSpec(wxgen.fixfont));
  const double k = 8.0 / boxctr;
  static const char* const letters[] = {"a", "b", "c"};
  auto tip = [](int i) {
    return wxPoint(nint(boxctr + frx[i][1] * axfac), nint(boxctr - frx[i][2] * axfac));
  };
  for (int i = 0; i < 3; ++i) {
    const double h = frx[i][1], v = frx[i][2];
    const wxPoint offset(nint(k * axfac * h - 4.0), nint(-8.0 - k * axfac * v));
    dc.DrawText(letters[i], tip(i) + offset);
  }
  for (int i = 0; i < 3; ++i) {
    const double d = frx[i][0], h = frx[i][1], v = frx[i][2];
    const wxPoint back(nint(boxctr - h * axfac), nint(boxctr + v * axfac));
    // The half pointing toward the viewer is the thick one.
    const bool front = d > -wxgen.tol;
    dc.SetPen(front ? thinpen : thickpen);
    dc.DrawLine(back, wxPoint(ic, ic));
    dc.SetPen(front ? thickpen : thinpen);
    dc.DrawLine(wxPoint(ic, ic), tip(i));
  }
  if (bc.rhombaxes == 0 && (bc.axtype == AxesType::trigonal || bc.axtype == AxesType::hexagonal)) {
    const double h = frx[0][1] + frx[1][1], v = frx[0][2] + frx[1][2];
    dc.SetPen(thinpen);
    dc.DrawLine(nint(boxctr - h * axfac), nint(v * axfac + boxctr), nint(h * axfac + boxctr),
                nint(boxctr - v * axfac));
  }
}

void DBLPanel::OnButtonhelp(wxCommandEvent&) {
  if (!realcontinuous) ViewHelpFile("hidd_dlgbar1.htm", this);
}

// The animations come with the vibration and thermal-motion commands; until then the
// buttons keep only their guards.
namespace {
// Vibrate and Thermal: not during a loop, and only with atom vectors and no magnetic symmetry.
void animatebutton(bool thermal) {
  if (realcontinuous || !bc.hasvectors || bc.magsym || !grframe) return;
  wxgen.inanim = 1;
  if (thermal)
    grframe->dothermalmotion(1);
  else
    grframe->dovibrate(1);
  tell(Told::animationended);
  wxgen.inanim = 0;
}
}  // namespace

void DBLPanel::OnButtonanimate(wxCommandEvent&) { animatebutton(false); }
void DBLPanel::OnButtonthermal(wxCommandEvent&) { animatebutton(true); }
// Mode runs the Vibrational Modes command of the window's menu.
void DBLPanel::OnButtonmodes(wxCommandEvent&) {
  if (!grframe) return;
  wxCommandEvent command(wxEVT_MENU, 13948);
  grframe->GetEventHandler()->ProcessEvent(command);
}

// ---- right bar

wxBEGIN_EVENT_TABLE(DBRPanel, wxPanel)
  EVT_BUTTON(ID_BAR_HELP, DBRPanel::OnButtonhelp)
wxEND_EVENT_TABLE()

DBRPanel::DBRPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, int style,
                   const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
  const wxString tools[] = {"Atom ID", "Rotate"};
  modebox = new wxRadioBox(this, ID_DBR_MOUSE, "Cursor", wxPoint(4, 4), wxSize(barwidth - 12, -1), 2, tools, 1,
                           wxRA_SPECIFY_COLS);
  if (wxgen.mousetool == MouseTool::rotate) modebox->SetSelection(1);
  clinocheck = new wxCheckBox(this, ID_DBR_CLINO, "Clino View", wxPoint(4, 76), wxSize(barwidth - 20, hbut));
  // GTK cannot lay a check box out in less than its own width, which "Clino View" passes
  // (a Gtk-CRITICAL at every show): it gets that width, in the layout's pixels, moved left
  // to stay inside the bar.
  const int clinowidth =
      std::max(barwidth - 20, static_cast<int>(std::ceil(clinocheck->GetBestSize().x / layoutscale())));
  clinocheck->SetMinSize(wxSize(clinowidth, hbut));
  clinocheck->SetSize(std::clamp(barwidth - 3 - clinowidth, 0, 4), 76, clinowidth, hbut);
  clinocheck->SetValue(wxgen.clinoon != 0);
  const wxSize full(barwidth - 2 * interbuth, hbut);
  new wxButton(this, ID_DBR_CENTER, "Set Center", wxPoint(interbuth, 108), full);
  new wxStaticBox(this, 8042, "Rescale", wxPoint(4, 142), wxSize(barwidth - 8, 3 * hbut + 12));
  new wxBitmapButton(this, ID_DBR_UP, OrvexBitmaps(17), wxPoint(15, 160), wxSize(bmsiz, bmsiz));
  new wxBitmapButton(this, ID_DBR_DN, OrvexBitmaps(18), wxPoint(53, 160), wxSize(bmsiz, bmsiz));
  // 32 pixels cut the first digit of "20.00": as wide as a percentage up to 100 needs, in the
  // layout's pixels (its frame and padding 8 more), the "%" after it.
  const int rescalewidth =
      std::max(32, static_cast<int>(std::ceil(GetTextExtent("100.00").x / layoutscale())) + 8);
  rescaletext = numberfield(this, ID_DBL_STEP, fixed2(bc.rescalepct), wxPoint(12, 200), wxSize(rescalewidth, 24));
  new wxStaticText(this, 8043, "%", wxPoint(std::max(50, 18 + rescalewidth), 200), wxSize(20, 20));
  new wxStaticBox(this, 8044, "Orientation", wxPoint(4, 236), wxSize(barwidth - 8, 2 * (hbut + 18)));
  new wxButton(this, ID_DBR_ORIGINAL, "Original", wxPoint(8, 254), wxSize(barwidth - 16, hbut));
  new wxButton(this, ID_DBR_INITIAL, "Initial", wxPoint(8, 292), wxSize(barwidth - 16, hbut));
  new wxButton(this, ID_DBR_TOOL, "Delete Tool", wxPoint(interbuth, 336), full);
  new wxButton(this, ID_DBR_SHOWALL, "Show All", wxPoint(interbuth, 372), full);
  new wxButton(this, ID_DBR_MOVELABEL, "Move Labels", wxPoint(interbuth, 408), full);
  new wxButton(this, ID_DBR_RESETSCALE, "Reset Scale", wxPoint(interbuth, 444), full);
  const wxSize groupsize(barwidth - 8, hbut + 24), fieldsize(52, hbut - 2);
  stereobox = new wxStaticBox(this, ID_DBR_STEREOBOX, "Stereo Angle", wxPoint(4, 477), groupsize);
  stereotext = numberfield(this, ID_DBR_STANGLE, fixed2(wxgen.stangle), wxPoint(12, 497), fieldsize,
                           wxTE_PROCESS_ENTER);
  stereolabel = new wxStaticText(this, 8049, "deg", wxPoint(70, 497), wxSize(20, 22));
  perspbox = new wxStaticBox(this, ID_DBR_PERSPBOX, "Perspect Dist", wxPoint(4, 527), groupsize);
  persptext = numberfield(this, ID_DBR_PERSPDIST, fixed2(wxgen.viewdist), wxPoint(12, 547), fieldsize,
                          wxTE_PROCESS_ENTER);
  // Leaving a field reads it as Enter does, once the focus has moved (a message box may open).
  for (wxTextCtrl* field : {stereotext, persptext})
    field->Bind(wxEVT_KILL_FOCUS, [field](wxFocusEvent& event) {
      auto* enter = new wxCommandEvent(wxEVT_TEXT_ENTER, field->GetId());
      enter->SetEventObject(field);
      field->GetEventHandler()->QueueEvent(enter);
      event.Skip();
    });
  persplabel = new wxStaticText(this, 8049, "A", wxPoint(70, 547), wxSize(20, 22));
  int helpy = 580;
  if (bc.nmolec > 0) {
    const int x = barwidth / 2 - 40;
    auto* label = new wxStaticText(this, 6602, "Int-mol. bnds", wxPoint(x, 576), wxSize(80, hbut),
                                   wxST_NO_AUTORESIZE | wxALIGN_CENTRE_HORIZONTAL);
    const wxString modes[] = {"Normal", "Highlight", "Dim", "Hide"};
    interchoice = new wxChoice(this, ID_DBR_INTER, wxPoint(x, 599), wxSize(80, hbut), 4, modes);
    // GTK shortens an item the choice cannot hold ("Nor..."): the choice as wide as its
    // widest item needs (in the layout's pixels), and the bar wider when its 100 pixels do
    // not hold it; the label as wide as its text needs; both centred in the bar.
    const auto layoutwidth = [](wxWindow* w) { return static_cast<int>(std::ceil(w->GetBestSize().x / layoutscale())); };
    const int choicewidth = std::max(80, layoutwidth(interchoice));
    const int inside = std::max(barwidth, choicewidth + 7) - 3;
    panewidr = std::max(panewidr, scaledpx(inside + 3));
    const int labelwidth = std::clamp(layoutwidth(label), 80, inside);
    label->SetMinSize(wxSize(labelwidth, hbut));
    label->SetSize((inside - labelwidth) / 2, 576, labelwidth, hbut);
    interchoice->SetMinSize(wxSize(choicewidth, hbut));
    interchoice->SetSize((inside - choicewidth) / 2, 599, choicewidth, hbut);
    interchoice->SetSelection(0);
    selectchecked(interchoice, bc.interbomode);
    helpy = 599 + hbut + 10;
  }
  helpbutton = new wxButton(this, ID_BAR_HELP, "Help", wxPoint(interbuth, helpy), full);
  SetCursor(cursorOf(wxgen.curarrow));
  scalelayout(this);
}

void DBRPanel::OnButtonhelp(wxCommandEvent&) {
  if (!realcontinuous) ViewHelpFile("hidd_dlgbar2.htm", this);
}

