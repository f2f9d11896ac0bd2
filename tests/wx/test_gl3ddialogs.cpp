// The 3-D settings dialogs run modally: general, material, fog, light sources and polyhedra,
// their range checks at OK, what they store, and their openers in the graphics window.
#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "display/wx/cgl3d.h"
#include "display/wx/cgllight.h"
#include "settings/defaults.h"
#include "tests/wx/dialogdriver.h"
#include "tests/wx/graphicsfixture.h"

// A named namespace: the file is compiled in one batch with others that have helpers of the
// same names.
namespace gl3ddialogs {

// Runs each dialog in its modal loop with a driver that sets controls by id and presses a button,
// then checks the global records the dialog writes: bc, wxgen, poly3dnew, the light table and the
// materials. run registers the driver before it opens the dialog, and refused and accepted build
// on run to try one value in one field. Within a test the globals carry over from one run to the
// next, so the order of the runs matters. The last test opens the same dialogs through the menu
// commands of a graphics window.
wxTextCtrl* field(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }
// A missing field gives the text "(none)", so a comparison fails with a readable message instead
// of crashing on a null pointer.
wxString text(wxWindow* d, int id) {
  wxTextCtrl* f = field(d, id);
  return f ? f->GetValue() : wxString("(none)");
}
// ChangeValue, unlike SetValue, sends no text event, so the dialog sees the new value only when it
// next reads the field. The assertion leaves just this function; the calling driver goes on.
void type(wxWindow* d, int id, const char* value) {
  wxTextCtrl* f = field(d, id);
  ASSERT_NE(f, nullptr) << id;
  f->ChangeValue(value);
}
// -2 means that there is no such radio box, which keeps it apart from wxNOT_FOUND, -1, for a box
// without a selection.
int selection(wxWindow* d, int id) {
  auto* r = dynamic_cast<wxRadioBox*>(d->FindWindow(id));
  return r ? r->GetSelection() : -2;
}
// SetSelection sends no event, so a handler for the radio box does not run; the choice counts when
// the dialog reads its controls.
void choose(wxWindow* d, int id, int item) {
  auto* r = dynamic_cast<wxRadioBox*>(d->FindWindow(id));
  ASSERT_NE(r, nullptr) << id;
  r->SetSelection(item);
}
void untick(wxWindow* d, int id) {
  auto* c = dynamic_cast<wxCheckBox*>(d->FindWindow(id));
  ASSERT_NE(c, nullptr) << id;
  c->SetValue(false);
}

// Runs the dialog with `driver` inside its modal loop (Cancel should it stay open).
template <class D>
bool run(std::function<void(D*)> driver) {
  D dialog;
  // Must come before dodialog, which does not return until the dialog has closed.
  whenshown<D>(driver);
  Guard guard(dialog);
  // The result is not simply whether OK was pressed: it is also false after an OK with the replot
  // box cleared, although the values are stored.
  return dialog.dodialog(nullptr);
}

// Keeps copies of the globals these dialogs edit and starts each test from the built-in defaults,
// so values that a test damages on purpose do not reach the next one.
class Gl3dDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    savedpoly = poly3dnew;
    std::copy(ligt, ligt + MAXLIGHTS, savedligt);
    // The order of the five materials must match the one in TearDown, or they would come back
    // exchanged.
    savedmat[0] = matera, savedmat[1] = materb, savedmat[2] = materp, savedmat[3] = materl, savedmat[4] = materpr;
    setbuiltindefaults();
    wxgen.nosavequery = 0;
  }
  void TearDown() override {
    bc = *savedbc;
    wxgen = *savedwx;
    poly3dnew = savedpoly;
    std::copy(savedligt, savedligt + MAXLIGHTS, ligt);
    matera = savedmat[0], materb = savedmat[1], materp = savedmat[2], materl = savedmat[3], materpr = savedmat[4];
  }
  // Types `value` into field `id`, presses OK: whether the dialog stayed open, and the message.
  template <class D>
  void refused(int id, const char* value, const std::string& message) {
    SCOPED_TRACE(std::string(value) + " in " + std::to_string(id));
    // Messages from an earlier call are dropped, so that sawText can only find one from this run.
    ui.clear();
    bool open = false;
    const bool result = run<D>([&](D* d) {
      type(d, id, value);
      click(d, ID_DIALOG_OK);
      // Read while the driver is still running: a refused OK leaves the dialog modal. It is then
      // closed as by Cancel, which is why the result is false as well.
      open = d->IsModal();
    });
    EXPECT_TRUE(open);
    EXPECT_FALSE(result);
    EXPECT_TRUE(ui.sawText(message)) << (ui.shown.empty() ? "" : ui.shown.back().text);
  }
  template <class D>
  void accepted(int id, const char* value) {
    SCOPED_TRACE(std::string(value) + " in " + std::to_string(id));
    ui.clear();
    const bool result = run<D>([&](D* d) {
      type(d, id, value);
      click(d, ID_DIALOG_OK);
      // An accepted OK has already ended the modal state by the time click returns, even though
      // dodialog itself has not returned yet.
      EXPECT_FALSE(d->IsModal());
    });
    EXPECT_TRUE(result);
  }

  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
  _poly3dnew savedpoly{};
  _ligt savedligt[MAXLIGHTS]{};
  _mater savedmat[5]{};
  ScopedScriptedUi ui;
};

// ---- general

TEST_F(Gl3dDialogs, GeneralShowsTheSettingsAndDerivesTheCounts) {
  // The two ends of the permitted range. Slices are four times the subdivision and stacks twice:
  // 12 gives 48 and 24.
  const struct {
    const char* subdiv;
    int slices, stacks;
  } cases[] = {{"1", 4, 2}, {"12", 48, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subdiv);
    const bool result = run<Cglgeneral>([&](Cglgeneral* d) {
      EXPECT_EQ(d->GetTitle(), "3D General");
      EXPECT_EQ(text(d, 6494), "5");
      EXPECT_EQ(text(d, 6495), "0.05");
      EXPECT_EQ(selection(d, 6024), 1);  // axes as cylinders
      type(d, 6494, c.subdiv);
      click(d, ID_DIALOG_OK);
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(bc.glslices, c.slices);
    EXPECT_EQ(bc.glcylslices, c.slices);
    EXPECT_EQ(bc.glstacks, c.stacks);
    // The next round expects to find 5 in the field again, so the stored subdivision has to be
    // undone.
    setbuiltindefaults();
  }
}

TEST_F(Gl3dDialogs, GeneralRangesAtOK) {
  refused<Cglgeneral>(6494, "0", "Value of 0 is lower than limit of 1");
  refused<Cglgeneral>(6494, "13", "Value of 13 is higher than limit of 12");
  refused<Cglgeneral>(6495, "100.5", "Value of 100.5 is higher than limit of 100");
  refused<Cglgeneral>(6496, "-0.01", "Value of -0.01 is lower than limit of 0");
  EXPECT_EQ(bc.gl3dsubdiv, 5) << "nothing stored";
  // The limits themselves are allowed: 0 and 100 pass, while 100.5 and -0.01 were refused above.
  accepted<Cglgeneral>(6495, "0");
  accepted<Cglgeneral>(6496, "100");
  accepted<Cglgeneral>(6497, "-2");  // the unit-cell radius has no range
  EXPECT_EQ(bc.gl3dedgrad, 0.0);
  EXPECT_EQ(bc.gl3daxrad, 100.0);
  EXPECT_EQ(bc.uc3drad, -2.0);
}

TEST_F(Gl3dDialogs, GeneralWithReplotClearedStoresAndReturnsFalse) {
  const bool result = run<Cglgeneral>([](Cglgeneral* d) {
    // Clears the replot box. OK still stores the edge choice, but tells the caller that there is
    // nothing to redraw.
    untick(d, 6170);
    choose(d, 6022, 1);
    click(d, ID_DIALOG_OK);
  });
  EXPECT_FALSE(result);
  EXPECT_EQ(bc.gl3dedges, 1);
  // Not a multiple of four, so OK could not have derived it: had Cancel recalculated the counts,
  // the 3 would be gone.
  bc.glslices = 3;
  EXPECT_FALSE(run<Cglgeneral>([](Cglgeneral* d) { click(d, ID_DIALOG_CANCEL); }));
  EXPECT_EQ(bc.glslices, 3) << "Cancel writes nothing";
}

// ---- material

TEST_F(Gl3dDialogs, MaterialShowsFourRowsUnderFiveHeadings) {
  run<Cglmater>([](Cglmater* d) {
    EXPECT_EQ(d->GetTitle(), "3D Material Parameters");
    int shownfields = 0, headings = 0;
    // The children are walked one by one because the labels share the id 6001, and FindWindow
    // would return a single one of them. Only visible controls count, as the dialog also holds
    // hidden ones.
    for (wxWindow* w : d->GetChildren()) {
      if (dynamic_cast<wxTextCtrl*>(w) && w->IsShown()) ++shownfields;
      if (w->GetId() == 6001 && dynamic_cast<wxStaticText*>(w) && w->IsShown()) ++headings;
    }
    // Four materials with five values each.
    EXPECT_EQ(shownfields, 20);
    EXPECT_EQ(headings, 5 + 4);  // the column headings and the four row labels
    EXPECT_FALSE(d->FindWindow(6073)->IsShown());
    for (int id : {6480, 6481, 6482, 6483, 8169}) EXPECT_FALSE(d->FindWindow(id)->IsShown()) << id;
    EXPECT_EQ(text(d, 6468), "0.1");   // atoms' ambient
    EXPECT_EQ(text(d, 6478), "0");     // polyhedra without highlights
    EXPECT_EQ(text(d, 8168), "20");    // protein shininess
    click(d, ID_DIALOG_CANCEL);
  });
}

TEST_F(Gl3dDialogs, MaterialRangesAndTheHiddenEmission) {
  matera.emission = 2.0;  // from a file, beyond what the dialog would take
  refused<Cglmater>(6484, "128.5", "Value of 128.5 is higher than limit of 128");
  refused<Cglmater>(6473, "1.01", "Value of 1.01 is higher than limit of 1");
  accepted<Cglmater>(8168, "128");
  accepted<Cglmater>(6472, "0");
  EXPECT_EQ(materpr.shininess, 128.0);
  EXPECT_EQ(matera.diffuse, 0.0);
  // The hidden field is neither checked against a range nor allowed to alter the record: 2.0
  // survives both accepted runs.
  EXPECT_EQ(matera.emission, 2.0);
}

// ---- fog

TEST_F(Gl3dDialogs, FogRangesAndNone) {
  refused<Cglfog>(6030, "-0.1", "Value of -0.1 is lower than limit of 0");
  refused<Cglfog>(6030, "1.1", "Value of 1.1 is higher than limit of 1");
  refused<Cglfog>(6059, "1.5", "Value of 1.5 is higher than limit of 1");
  accepted<Cglfog>(6030, "0");
  accepted<Cglfog>(6030, "1");
  const bool result = run<Cglfog>([](Cglfog* d) {
    EXPECT_EQ(d->GetTitle(), "3D Fog (Fading)");
    EXPECT_EQ(selection(d, 6022), 0);
    type(d, 6030, "0.3");
    type(d, 6057, "1");
    type(d, 6058, "0.5");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_TRUE(result);
  // Choosing no fog still stores the rear value and the colour typed with it.
  EXPECT_EQ(wxgen.fogtype, 0);
  EXPECT_EQ(wxgen.fogrear, 0.3);
  EXPECT_EQ(wxgen.fogrgb[0], 1.0);
  EXPECT_EQ(wxgen.fogrgb[1], 0.5);
}

// The scene-file output dialog's buttons: the result ignored, the structure marked modified.
TEST_F(Gl3dDialogs, FromTheSceneDialogTheResultIsIgnored) {
  wxgen.modified = 0;
  whenshown<Cglfog>([](Cglfog* d) {
    choose(d, 6022, 2);
    click(d, ID_DIALOG_OK);
  });
  runfromscenedialog<Cglfog>(nullptr);
  EXPECT_EQ(wxgen.fogtype, 2);
  EXPECT_EQ(wxgen.modified, 1);
  // Cleared again, so that the 1 below can only come from the second dialog, which was cancelled.
  wxgen.modified = 0;
  whenshown<Cglpoly>([](Cglpoly* d) { click(d, ID_DIALOG_CANCEL); });
  runfromscenedialog<Cglpoly>(nullptr);
  EXPECT_EQ(wxgen.modified, 1);
}

// ---- light sources

TEST_F(Gl3dDialogs, LightsWithTheDefaultTable) {
  // Shown, New, Yes: light 3 with the new-light defaults and light 2's type; OK then makes it
  // directional, with one message.
  const bool result = run<Cgllight>([&](Cgllight* d) {
    EXPECT_EQ(d->GetTitle(), "3D Light Sources");
    EXPECT_EQ(d->FindWindow(6181)->GetLabel(), "Light source 1 of 2");
    EXPECT_EQ(d->FindWindow(6061)->GetLabel(), "Next");
    EXPECT_EQ(selection(d, 6022), 0);
    EXPECT_EQ(text(d, 6243), "0.6");
    EXPECT_EQ(text(d, 6244), "-0.2");
    EXPECT_EQ(text(d, 6245), "0.2");
    for (int id : {6151, 6488, 6489, 6490}) EXPECT_EQ(text(d, id), "1") << id;
    for (int id : {6491, 6492}) EXPECT_EQ(text(d, id), "0") << id;
    click(d, 6061);
    EXPECT_EQ(d->FindWindow(6181)->GetLabel(), "Light source 2 of 2");
    EXPECT_EQ(d->FindWindow(6061)->GetLabel(), "New");
    EXPECT_EQ(selection(d, 6022), 2);
    // Set before the click, because the question is asked and answered while the click is being
    // handled.
    ui.answers = {MB_YES};
    click(d, 6061);
    EXPECT_TRUE(ui.sawText("Add a new light source?"));
    EXPECT_EQ(d->FindWindow(6181)->GetLabel(), "Light source 3 of 3");
    EXPECT_EQ(selection(d, 6022), 2);
    EXPECT_EQ(text(d, 6243), "0.6");
    EXPECT_EQ(text(d, 6151), "1");
    ui.clear();
    click(d, ID_DIALOG_OK);
  });
  EXPECT_TRUE(result);
  EXPECT_EQ(std::count_if(ui.shown.begin(), ui.shown.end(),
                          [](auto& s) {
                            return s.text == "Only one ambient light is permitted - this one change to directional";
                          }),
            1);
  EXPECT_EQ(wxgen.nlights, 3);
  // The table counts from 0, so this is light 3. The later of the two ambient lights is the one
  // changed; light 2 keeps type 2.
  EXPECT_EQ(ligt[2].type, 0.0);
  EXPECT_EQ(ligt[1].type, 2.0);
}

TEST_F(Gl3dDialogs, LightsCancelTakesBackTheAppendedLight) {
  const bool result = run<Cgllight>([&](Cgllight* d) {
    click(d, 6061);
    ui.answers = {MB_YES};
    click(d, 6061);
    // The light is already counted while the dialog is open, so Cancel has to take the number from
    // 3 back to 2.
    EXPECT_EQ(d->FindWindow(6181)->GetLabel(), "Light source 3 of 3");
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_FALSE(result);
  EXPECT_EQ(wxgen.nlights, 2);
}

TEST_F(Gl3dDialogs, LightsLimitOneLightAndDelete) {
  wxgen.nlights = 8;
  run<Cgllight>([&](Cgllight* d) {
    // Seven clicks lead from light 1 to light 8. On the last light the same button means New, so
    // the eighth click runs into the limit.
    for (int k = 0; k < 7; ++k) click(d, 6061);
    EXPECT_EQ(d->FindWindow(6181)->GetLabel(), "Light source 8 of 8");
    ui.clear();
    click(d, 6061);
    EXPECT_TRUE(ui.sawText("Limit reached for light sources: 8"));
    EXPECT_EQ(d->FindWindow(6181)->GetLabel(), "Light source 8 of 8");
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(wxgen.nlights, 8);

  wxgen.nlights = 1;
  run<Cgllight>([&](Cgllight* d) {
    ui.clear();
    // Button 6493 is Delete. The last remaining light is refused, so the table does not become
    // empty.
    click(d, 6493);
    EXPECT_TRUE(ui.sawText("Only one light source - cannot be deleted"));
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(wxgen.nlights, 1);

  wxgen.nlights = 3;
  // Light 3 is a copy of light 1 with one colour value changed to 0.5, the mark by which it is
  // recognised once it has moved up to second place.
  ligt[2] = ligt[0];
  ligt[2].rgb[1] = 0.5;
  run<Cgllight>([&](Cgllight* d) {
    click(d, 6061);
    type(d, 6151, "0.25");  // an edit Delete drops without asking
    ui.answers = {MB_YES};
    click(d, 6493);
    EXPECT_TRUE(ui.sawText("Delete light source 2"));
    EXPECT_EQ(d->FindWindow(6181)->GetLabel(), "Light source 2 of 2");
    // The 0.5 shows that the old light 3 now stands here, and the 1 below that the dropped edit of
    // 0.25 was not carried over to it.
    EXPECT_EQ(text(d, 6488), "0.5");
    EXPECT_EQ(text(d, 6151), "1");
    click(d, ID_DIALOG_CANCEL);
  });
  // Unlike an appended light, which Cancel removes again, a deleted one is not brought back.
  EXPECT_EQ(wxgen.nlights, 2) << "a deletion stays after Cancel";
}

// Browsing takes the fields as typed: a changed light asks to be saved, and a colour beyond
// the range can be stored so, while OK refuses it.
TEST_F(Gl3dDialogs, LightsSaveQuestionAndTheRangeAtOK) {
  // Answers the save question with OK and counts in asked how often it was put.
  SaveAnswers yes(wxID_OK);
  // Guards against a loss by browsing: written back from a text of six digits, this value would
  // turn into 0.123457. Light 2 gets one third for the same reason.
  ligt[0].pos[2] = 0.123456789012;  // more digits than "%g" shows
  ligt[1].atten[1] = 1.0 / 3.0;
  run<Cgllight>([&](Cgllight* d) {
    click(d, 6061);
    click(d, 6060);
    EXPECT_EQ(yes.asked, 0) << "a light shown and left unedited is no change";
    EXPECT_EQ(ligt[0].pos[2], 0.123456789012);
    type(d, 6244, "3");
    type(d, 6151, "1.5");
    // Leaving the edited light raises the question; the answer stores both values without a range
    // check.
    click(d, 6061);
    EXPECT_EQ(yes.asked, 1);
    click(d, 6060);
    EXPECT_EQ(text(d, 6151), "1.5");
    ui.clear();
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    EXPECT_TRUE(ui.sawText("Value of 1.5 is higher than limit of 1"));
    click(d, ID_DIALOG_CANCEL);
  });
  // Field 6244 holds pos[0] and field 6151 rgb[0]. Both were stored while browsing, so the Cancel
  // at the end does not undo them.
  EXPECT_EQ(ligt[0].pos[0], 3.0);
  EXPECT_EQ(ligt[0].rgb[0], 1.5);
}

// ---- polyhedra

TEST_F(Gl3dDialogs, PolyhedraNoteThicknessAndExtent) {
  bc.polthick = 0.04;
  bc.newextent = 0;
  const bool result = run<Cglpoly>([&](Cglpoly* d) {
    EXPECT_EQ(d->GetTitle(), "3D Polyhedra");
    // The field shows twice the stored value: 0.04 appears as 0.08, and the 0.1 typed below is
    // stored as 0.05.
    EXPECT_EQ(text(d, 6499), "0.08");
    type(d, 6499, "0.1");
    choose(d, 6022, 1);
    choose(d, 6023, 0);
    choose(d, 6024, 0);
    click(d, ID_DIALOG_OK);
  });
  EXPECT_TRUE(result);
  EXPECT_EQ(std::count_if(ui.shown.begin(), ui.shown.end(),
                          [](auto& s) {
                            return s.text == "Note - no polyhedron edges, bonds or faces will be shown in 3D mode";
                          }),
            1);
  EXPECT_DOUBLE_EQ(bc.polthick, 0.05);
  // OK has raised this flag, which was cleared before the run.
  EXPECT_EQ(bc.newextent, 1);
  EXPECT_EQ(poly3dnew.faces, 1);
  EXPECT_EQ(poly3dnew.edges, 0);
  EXPECT_EQ(poly3dnew.bonds, 0);
  ui.clear();
  run<Cglpoly>([&](Cglpoly* d) {
    // Edges alone are enough to keep the note away; faces and bonds still have the values stored
    // by the run before.
    choose(d, 6023, 1);
    click(d, ID_DIALOG_OK);
  });
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(poly3dnew.edges, 1);
}

// Codes from a damaged file: the nearest item shown, no assertion.
TEST_F(Gl3dDialogs, DamagedCodesShowTheNearestItem) {
  // Each value lies outside what its dialog can show. The codes 5 and 7.5 both select item 2, the
  // subdivision 0 shows as 1, and 12 lights are counted as 8.
  poly3dnew.faces = 5;
  ligt[0].type = 7.5;
  bc.gl3dsubdiv = 0;
  wxgen.nlights = 12;
  run<Cglpoly>([](Cglpoly* d) {
    EXPECT_EQ(selection(d, 6022), 2);
    click(d, ID_DIALOG_OK);
  });
  // OK writes back what was shown, so the damaged code is replaced by 2.
  EXPECT_EQ(poly3dnew.faces, 2);
  run<Cgllight>([](Cgllight* d) {
    EXPECT_EQ(selection(d, 6022), 2);
    EXPECT_EQ(d->FindWindow(6181)->GetLabel(), "Light source 1 of 8");
    click(d, ID_DIALOG_CANCEL);
  });
  run<Cglgeneral>([](Cglgeneral* d) {
    EXPECT_EQ(text(d, 6494), "1");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(bc.gl3dsubdiv, 1);
}

// ---- the "3D Parameters" submenu

class Gl3dMenu : public GraphicsWindowTest {};

TEST_F(Gl3dMenu, EachDialogWithItsHelpPageAndCancelMarksModified) {
  calculatenacl();
  open();
  const struct {
    int id;
    const char* title;
    const char* help;
    // whenshown needs the dialog class as a template argument, so each row wraps its own call and
    // the loop can treat all five as wxDialog.
    std::function<void(std::function<void(wxDialog*)>)> when;
  } rows[] = {
      {13951, "3D General", "hidd_glgeneral.htm", [](auto f) { whenshown<Cglgeneral>(f); }},
      {13952, "3D Light Sources", "hidd_gllights.htm", [](auto f) { whenshown<Cgllight>(f); }},
      {13953, "3D Material Parameters", "hidd_glmater.htm", [](auto f) { whenshown<Cglmater>(f); }},
      {13954, "3D Fog (Fading)", "hidd_glfog.htm", [](auto f) { whenshown<Cglfog>(f); }},
      {13955, "3D Polyhedra", "hidd_glpoly.htm", [](auto f) { whenshown<Cglpoly>(f); }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.title);
    settle();
    for (bool ok : {false, true}) {
      wxgen.dirty = 0;
      wxgen.modified = 0;
      // Filled inside the driver, while the dialog is known to be open, and compared after the
      // command has returned.
      wxString title, help;
      r.when([&](wxDialog* d) {
        title = d->GetTitle();
        help = dynamic_cast<Validialog*>(d)->helppage;
        click(d, ok ? ID_DIALOG_OK : ID_DIALOG_CANCEL);
      });
      command(r.id);
      EXPECT_EQ(title, r.title);
      EXPECT_EQ(help, r.help);
      // Opening the dialog from the menu marks the structure as modified however it is closed;
      // only dirty depends on the button.
      EXPECT_EQ(wxgen.modified, 1);
      EXPECT_EQ(wxgen.dirty != 0, ok) << (ok ? "OK redraws" : "Cancel does not redraw");
    }
  }
}

}  // namespace gl3ddialogs
