// The crystal edges, axes, scale grid, atom marks and protein dialogs on the screen, opened
// from the graphics window's menu: what they show, what OK stores and refuses, "Face
// Geometry", and "Locate With Mouse" with the press that follows it.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/wx.h>

#include <cstdio>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "display/wx/caxesunit.h"
#include "display/wx/ccrysedges.h"
#include "display/wx/cmarkat.h"
#include "display/wx/cprotein.h"
#include "display/wx/cscgrid.h"
#include "display/wx/stylecontrols.h"
#include "gui/graxframe.h"
#include "gui/wx/canvas.h"
#include "import/impdispatch.h"
#include "import/pdbread.h"
#include "input/wx/cfaces.h"
#include "tests/wx/dialogdriver.h"
#include "tests/wx/graphicsfixture.h"

namespace styledlg {

using namespace StyleId;

// Returns "(none)" when the id is missing or isn't a text control, so a wrong id shows up as a
// readable mismatch in the caller's comparison instead of a null dereference.
wxString textof(wxWindow* d, int id) {
  auto* t = dynamic_cast<wxTextCtrl*>(d->FindWindow(id));
  return t ? t->GetValue() : "(none)";
}
// ChangeValue sends no text event, unlike SetValue, so the dialog sees the new text only when it
// reads the field itself. The ASSERT leaves just this helper; the calling test carries on.
void settext(wxWindow* d, int id, const wxString& text) {
  auto* t = dynamic_cast<wxTextCtrl*>(d->FindWindow(id));
  ASSERT_NE(t, nullptr) << id;
  t->ChangeValue(text);
}
// Gives null for an id that isn't a radio box. Callers dereference the result directly, so pass
// only ids known to exist in the open dialog.
wxRadioBox* radioof(wxWindow* d, int id) { return dynamic_cast<wxRadioBox*>(d->FindWindow(id)); }
wxString labelof(wxWindow* d, int id) { return d->FindWindow(id) ? d->FindWindow(id)->GetLabel() : "(none)"; }
void tick(wxWindow* d, int id, bool on) { dynamic_cast<wxCheckBox*>(d->FindWindow(id))->SetValue(on); }

class StyleDialogs : public GraphicsWindowTest {
 protected:
  // The last message shown, "" when none.
  std::string lastshown() const { return ui.shown.empty() ? "" : ui.shown.back().text; }
};

// ---- crystal axes

TEST_F(StyleDialogs, AxesShowAndPositionThroughTheMenu) {
  open();
  // The rows treat bit 0 of axcell as "shown" and carry bit 1 through: 2 becomes 3 when axes are
  // chosen, 3 becomes 2 for none, 1 stays 1. An axpos of 0 means movable, and a nonzero value
  // names a corner. Choosing corner axes while "Lower left" is selected therefore turns 0 into 1.
  struct Case {
    int axcell, axpos;
    const char* shown;
    const char* position;
    int chosen;
    int axcellafter, axposafter;
  } cases[] = {
      {2, 4, "No axes", "Lower right", AxesShow::movable, 3, 0},
      {3, 2, "Corner axes", "Upper left", AxesShow::none, 2, 0},
      {1, 0, "Movable axes", "Lower left", AxesShow::corner, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    bc.axcell = c.axcell;
    bc.axpos = c.axpos;
    // Cleared on each pass, so the 1 expected below can only come from this row's OK.
    wxgen.modified = 0;
    // The driver must be registered before the command is sent, because the command opens a modal
    // dialog and returns only after it has closed. That also keeps the captured references valid.
    whenshown<Caxesunit>([&](Caxesunit* d) {
      EXPECT_EQ(d->GetTitle(), "Display of Crystal Axes");
      EXPECT_EQ(d->helppage, "hidd_input2_axesunit.htm");
      EXPECT_EQ(radioof(d, SHOW)->GetStringSelection(), c.shown);
      EXPECT_EQ(radioof(d, POSITION)->GetStringSelection(), c.position);
      radioof(d, SHOW)->SetSelection(c.chosen);
      click(d, ID_DIALOG_OK);
    });
    command(13966);
    EXPECT_EQ(bc.axcell, c.axcellafter);
    EXPECT_EQ(bc.axpos, c.axposafter);
    EXPECT_EQ(wxgen.modified, 1);
  }
}

TEST_F(StyleDialogs, LocateWithMouseThenThePress) {
  calculatenacl();
  wxgen.nohwgl = 0;
  wxgen.perspon = 0;
  wxgen.autocentre = 0;
  wxgen.mousetool = MouseTool::identify;
  open();
  bc.axoneend = 0;
  bc.axcell = 1;
  bc.axpos = 0;
  wxString question;
  whenshown<Caxesunit>([&](Caxesunit* d) {
    settext(d, FRONTR, "200");
    tick(d, ONEENDED, true);
    settext(d, HORIZONTAL, "x");  // does not convert: the origin stays
    ui.answers = {MB_OK};
    click(d, LOCATE);
    EXPECT_FALSE(d->IsModal());
  });
  // Emptied before the command so that shown[0] is the first message of this run.
  ui.clear();
  command(13966);
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown[0].text, "Next click in graphics window will locate the crystal axes");
  EXPECT_EQ(wxgen.mousemode, MouseMode::axes);
  // The low byte of the colour is red. The 200 typed into FRONTR is kept although the dialog was
  // left through LOCATE and not OK.
  EXPECT_EQ(bc.axescolor & 255u, 200u);
  EXPECT_EQ(bc.axoneend, 0) << "the one-ended change is lost";

  settle();
  // With 20 pixels to the angstrom and no display shift, a press 40 pixels right of and 20 above
  // the centre gives 40/20 = 2.00 across and 20/20 = 1.00 up.
  wxgen.scrscale = 20;
  wxgen.disph = wxgen.dispv = 0;
  wxWindow* canvas = grframe->canvas;
  ASSERT_NE(canvas, nullptr);
  ui.clear();
  // Accepts the question that the press raises; the origin checked below is the one stored after
  // that answer.
  ui.answers = {MB_OK};
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  // Despite its name, getycenter supplies the horizontal coordinate here. Window y grows
  // downwards, so subtracting 20 moves the point up.
  press.SetPosition(wxPoint(static_cast<int>(getycenter()) + 40, static_cast<int>(wxgen.ycen2) - 20));
  press.SetEventObject(canvas);
  canvas->ProcessWindowEvent(press);
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown[0].text,
            "Locate the crystal axes at     2.00 across and     1.00 up (Angstroms) from crystal center ?");
  EXPECT_DOUBLE_EQ(wxgen.axorgx, 2);
  EXPECT_DOUBLE_EQ(wxgen.axorgy, 1);
  // After the placement the mode goes from axes back to identify, matching the mousetool set at
  // the start.
  EXPECT_EQ(wxgen.mousemode, MouseMode::identify);
  wxMouseEvent release(wxEVT_LEFT_UP);
  release.SetPosition(press.GetPosition());
  release.SetEventObject(canvas);
  canvas->ProcessWindowEvent(release);
  settle();
}

// ---- crystal edges and faces

TEST_F(StyleDialogs, EdgesFaceGeometryRangesAndUnits) {
  open();
  // The stored length is multiplied by unitfac for display: 0.2 * 2.54 = 0.508 in centimetres.
  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  wxgen.dashlen = 0.2;
  bc.dispformmode = DispFormMode::independent;
  bc.nformdisp = 0;
  bc.newextent = 0;
  whenshown<Ccrysedges>([&](Ccrysedges* d) {
    EXPECT_EQ(d->GetTitle(), "Crystal Edge and Face Display");
    EXPECT_EQ(labelof(d, DASHCAPTION), "Dash length (cm.)");
    EXPECT_EQ(textof(d, DASHLEN), "0.508");
    EXPECT_TRUE(d->FindWindow(FORMS)->IsEnabled());
    // Registered from inside the outer driver, before FORMS is clicked, since that click opens a
    // second modal dialog on top of this one.
    whenshown<Cfaces>([](Cfaces* faces) {
      EXPECT_FALSE(faces->FindWindow(6094)->IsEnabled());  // "Display Parameters..."
      radioof(faces, 6022)->SetSelection(DispFormMode::none);
      click(faces, ID_DIALOG_OK);
    });
    click(d, FORMS);
    const struct {
      int id;
      const char* text;
      const char* message;
    } refused[] = {
        {DASHRATIO, "1.5", "Value of 1.5 is higher than limit of 1"},
        {OPACITY, "-0.1", "Value of -0.1 is lower than limit of 0"},
        {FACER, "256", "Value of 256 is higher than limit of 255"},
    };
    for (const auto& r : refused) {
      // The valid text is put back after each refusal; otherwise the next OK could stop at the old
      // bad field and report the wrong message.
      const wxString before = textof(d, r.id);
      settext(d, r.id, r.text);
      click(d, ID_DIALOG_OK);
      EXPECT_TRUE(d->IsModal()) << r.text;
      EXPECT_EQ(lastshown(), r.message);
      settext(d, r.id, before);
    }
    click(d, ID_DIALOG_CANCEL);
  });
  command(13959);
  EXPECT_EQ(bc.dispformmode, DispFormMode::none) << "the forms dialog's OK outlives the Cancel";
  EXPECT_EQ(bc.newextent, 0);

  whenshown<Ccrysedges>([&](Ccrysedges* d) {
    settext(d, DASHLEN, "1");
    tick(d, REPLOT, false);
    radioof(d, DISPLAY)->SetSelection(2);
    click(d, ID_DIALOG_OK);
  });
  command(13959);
  EXPECT_EQ(bc.newextent, 1);
  // The entry is divided by unitfac on the way back, so 1 cm is stored as about 0.394.
  EXPECT_DOUBLE_EQ(wxgen.dashlen, 1 / 2.54);
  EXPECT_EQ(bc.crysatoms, 2);
}

// ---- scale grid and atom marks

TEST_F(StyleDialogs, GridAndMarksEntriesAndMessages) {
  open();
  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  bc.marksize = 0.1;
  // Both limits are inclusive: 0 and 1000 pass while -0.5 and 1000.5 are refused. Pens take whole
  // numbers only, negative ones included, so "2.0" fails and "-3" passes.
  const struct {
    int command;
    int id;
    const char* text;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {14003, SIZE, "1000", nullptr},
      {14003, SIZE, "0", nullptr},
      {14003, SIZE, "1000.5", "Value of 1000.5 is higher than limit of 1000"},
      {14003, SIZE, "-0.5", "Value of -0.5 is lower than limit of 0"},
      {14003, FRONTPEN, "2.0", "'2.0' is invalid"},
      {14003, FRONTPEN, "-3", nullptr},
      {14004, SIZE, "1000.5", "Value of 1000.5 is higher than limit of 1000"},
      {14004, GENNUMBER, "", "'' is invalid"},  // while "Type" is on
      {14004, TYPENUMBER, "-2", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ui.clear();
    bool modal = false;
    // Taking the shared base class lets one driver serve both dialogs. The modal state is sampled
    // right after the click, because the dialog is finished by the time the command returns.
    auto drive = [&](LetteringDialog* d) {
      settext(d, c.id, c.text);
      click(d, ID_DIALOG_OK);
      modal = d->IsModal();
    };
    if (c.command == 14003)
      whenshown<Cscgrid>(drive);
    else
      whenshown<Cmarkat>(drive);
    command(c.command);
    EXPECT_EQ(modal, c.message != nullptr);
    if (c.message) {
      EXPECT_EQ(lastshown(), c.message);
    }
  }
  // Values accepted in the loop persist from row to row, and refused ones leave no trace: the step
  // is still the 0 from the second row.
  EXPECT_DOUBLE_EQ(bc.gridstep, 0);
  EXPECT_EQ(bc.gridpen, -3);
  EXPECT_EQ(bc.markopt[0], -2);

  whenshown<Cmarkat>([&](Cmarkat* d) {
    EXPECT_EQ(textof(d, SIZE), "0.254");
    EXPECT_EQ(labelof(d, UNITCAPTION), "cm.");
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(d->FindWindow(MARKTYPE))->GetValue());
    auto* last = dynamic_cast<wxRadioButton*>(d->FindWindow(MARKLAST));
    last->SetValue(true);
    // SetValue on a radio button sends no event, so the one a real click would cause is delivered
    // by hand before checking that MARKTYPE has gone off.
    wxCommandEvent event(wxEVT_RADIOBUTTON, MARKLAST);
    event.SetEventObject(last);
    last->ProcessWindowEvent(event);
    EXPECT_FALSE(dynamic_cast<wxRadioButton*>(d->FindWindow(MARKTYPE))->GetValue());
    tick(d, ON, true);
    click(d, ID_DIALOG_OK);
  });
  command(14004);
  EXPECT_EQ(bc.marktype, 8);
  EXPECT_EQ(bc.markon, 1u);

  bc.marktype = 12;  // from a damaged settings file: "Type", and OK stores it
  whenshown<Cmarkat>([&](Cmarkat* d) {
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(d->FindWindow(MARKTYPE))->GetValue());
    click(d, ID_DIALOG_OK);
  });
  command(14004);
  EXPECT_EQ(bc.marktype, 1);
}

// ---- protein display and the PDB data of an atom

TEST_F(StyleDialogs, ProteinResiduesAndHide) {
  open();
  // nresshow counts the used entries of the parallel arrays resshow and chainshow. Each pair is
  // shown as number, chain letter and a space, hence the trailing space in the expected text.
  pdb.nresshow = 2;
  pdb.resshow[0] = 12;
  pdb.chainshow[0] = 'A';
  pdb.resshow[1] = 145;
  pdb.chainshow[1] = 'B';
  pdb.hide = 0;
  wxgen.modified = 0;
  whenshown<CProtein>([&](CProtein* d) {
    EXPECT_EQ(d->GetTitle(), "Protein Display Parameters");
    EXPECT_EQ(d->helppage, "protein.htm");
    EXPECT_EQ(textof(d, RESIDUES), "12A 145B ");
    radioof(d, HIDE)->SetSelection(2);  // "Omit water"
    // A newline separates residues as well as a space does, a minus sign belongs to the number,
    // and the chain letter is stored in upper case: "-3c" becomes -3 and 'C'.
    settext(d, RESIDUES, "7b\n-3c");
    click(d, ID_DIALOG_OK);
  });
  command(13970);
  EXPECT_EQ(pdb.hide, 2);
  ASSERT_EQ(pdb.nresshow, 2);
  EXPECT_EQ(pdb.resshow[1], -3);
  EXPECT_EQ(pdb.chainshow[1], 'C');
  // Unlike OK in the axes dialog, this OK leaves the modified flag alone.
  EXPECT_EQ(wxgen.modified, 0);
}

TEST_F(StyleDialogs, PdbDataOfTheImportedAtoms) {
  const std::string path = ORVEX_TESTDATA_DIR "/pdb/1orc.pdb";
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  limpfile = std::fopen(path.c_str(), "r");
  ASSERT_NE(limpfile, nullptr);
  ASSERT_TRUE(qpdb(1));
  closeimpfile();
  // Finds the first atom of kind 2, which the dialog labels HETATM. The assertion after the loop
  // keeps -1 from being used as an index.
  int het = -1;
  for (int i = 0; i < bc.natom && het < 0; ++i)
    if (pdbat[i].kind == 2) het = i;
  ASSERT_GE(het, 0);
  pdbat[het].chain = '\0';
  const struct {
    int atom;
    const char* values[8];
  } cases[] = {
      {0, {"ATOM", "1", "N", " ", "GLN", "A", "3", " "}},
      {het, {"HETATM", "502", "O", " ", "HOH", "", "100", " "}},  // a NUL chain: an empty field
  };
  for (const auto& c : cases) {
    Cprotdat dialog;
    whenshown<Cprotdat>([&](Cprotdat* d) {
      EXPECT_EQ(d->GetTitle(), "Protein Attributes of Atom");
      EXPECT_EQ(d->helppage, "hidd_display_protein.htm");
      // The eight value labels have consecutive ids starting at PDBVALUE.
      for (int k = 0; k < 8; ++k) EXPECT_EQ(labelof(d, PDBVALUE + k), c.values[k]) << k;
      EXPECT_EQ(d->FindWindow(ID_DIALOG_CANCEL), nullptr);
      click(d, ID_DIALOG_OK);
    });
    Guard guard(dialog);
    EXPECT_EQ(dialog.dodialog(c.atom, nullptr), 1);
  }
  // Atom indices run from 0 to natom - 1, so natom is the first one out of range.
  EXPECT_EQ(Cprotdat().dodialog(bc.natom, nullptr), 0);  // no such atom: nothing opens
}

}  // namespace styledlg
