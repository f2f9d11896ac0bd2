// The shading, rims, line widths, background, unit-cell (with its displacements) and thermal
// ellipsoid dialogs on the screen: what they show, refuse and store, the swatches and the
// colour chooser, and the rules of their Input2 menu commands.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "display/wx/cbckgrnd.h"
#include "display/wx/clinewid.h"
#include "display/wx/colourswatch.h"
#include "display/wx/cortep.h"
#include "display/wx/cpalcols.h"
#include "display/wx/crims.h"
#include "display/wx/cshading.h"
#include "display/wx/cunitcell.h"
#include "render2d/depthsort.h"
#include "strfile/openfile.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogdriver.h"
#include "tests/wx/graphicsfixture.h"

namespace picturedialogs {

// Null when the id is absent or is no text field; text() turns that into "(none)", while put() and
// typein() fail the test.
wxTextCtrl* field(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }
wxString text(wxWindow* d, int id) { return field(d, id) ? field(d, id)->GetValue() : wxString("(none)"); }
// Without the text event, as the dialog's own filling does.
void put(wxWindow* d, int id, const char* value) {
  // The ASSERT returns from this helper only; the driver that called it goes on.
  ASSERT_NE(field(d, id), nullptr) << id;
  field(d, id)->ChangeValue(value);
}
// As the user types: the text event follows.
void typein(wxWindow* d, int id, const char* value) {
  ASSERT_NE(field(d, id), nullptr) << id;
  field(d, id)->SetValue(value);
}
wxString label(wxWindow* d, int id) { return d->FindWindow(id) ? d->FindWindow(id)->GetLabel() : "(none)"; }
wxCheckBox* checkof(wxWindow* d, int id) { return dynamic_cast<wxCheckBox*>(d->FindWindow(id)); }
wxRadioBox* radioof(wxWindow* d, int id) { return dynamic_cast<wxRadioBox*>(d->FindWindow(id)); }
wxString choiceof(wxWindow* d, int id) {
  auto* c = dynamic_cast<wxChoice*>(d->FindWindow(id));
  return c ? c->GetStringSelection() : "(none)";
}
// A missing swatch gives an invalid wxColour, which differs from the colours the tests expect.
wxColour swatchof(wxWindow* d, int id) {
  auto* s = dynamic_cast<ColourSwatch*>(d->FindWindow(id));
  return s ? s->colour() : wxColour();
}
// A radio button of the colour chooser clicked.
void pickentry(wxWindow* chooser, int id) {
  auto* button = dynamic_cast<wxRadioButton*>(chooser->FindWindow(id));
  ASSERT_NE(button, nullptr) << id;
  // The event is made by hand and carries the id of the entry. The handlers run before this
  // returns, first the button's own and then, as a command event travels upwards, those of the
  // chooser.
  wxCommandEvent event(wxEVT_RADIOBUTTON, id);
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
}

// Runs the dialog with `driver` inside its modal loop (Cancel should it stay open).
template <class D>
int run(std::function<void(D*)> driver) {
  D dialog;
  // Must be registered before dodialog, which blocks in the modal loop until the driver has closed
  // the dialog. D is the type waited for, so a nested dialog of another type needs its own
  // whenshown.
  whenshown<D>(driver);
  Guard guard(dialog);
  return dialog.dodialog(nullptr);
}

// The dialogs write straight into the globals bc and wxgen, so the fixture copies both whole
// before a test and puts them back after it. A test may therefore set fields in them without
// tidying up.
class PictureDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied before freshstructure(), so that the state brought back is the one from before the
    // fixture touched it.
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    calctest::freshstructure();
  }
  void TearDown() override {
    // A test may have pointed gnatom at an array on its own stack, which is gone by now. The
    // pointer and the count are cleared before the cleanup calls below can follow them.
    gnatom = nullptr;  // a test's own atoms
    bc.ngnatom = 0;
    sortlist().clear();
    delallpt();
    // Last, so that the saved values also replace what the cleanup above has written.
    bc = *savedbc;
    wxgen = *savedwx;
  }
  // The flag and the factor belong together: a stored 0.1 inch is then shown as 0.254.
  static void centimetres() {
    wxgen.unitcm = 1;
    wxgen.unitfac = 2.54;
  }
  // Types `value` into field `id` and presses OK: the dialog must stay open with `message`.
  void refused(wxDialog* d, int id, const char* value, const std::string& message) {
    SCOPED_TRACE(value);
    // Kept so that the field can be put back at the end. A bad value left behind would make the
    // next check fail on this field and not on its own.
    const wxString before = text(d, id);
    // Emptied first, so that the message looked at below comes from this press of OK.
    ui.clear();
    put(d, id, value);
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    // back() on an empty list is undefined, hence an ASSERT.
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, message);
    put(d, id, before.utf8_str());
  }
  // The same, but OK passes: the dialog has ended.
  void accepted(wxDialog* d, int id, const char* value) {
    // Calls Validate() alone and does not press OK, so the dialog is still open afterwards and
    // further values can be tried. The value stays in the field, unlike in refused().
    SCOPED_TRACE(value);
    ui.clear();
    put(d, id, value);
    EXPECT_TRUE(d->Validate());
    EXPECT_TRUE(ui.shown.empty());
  }
  ScopedScriptedUi ui;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};

// ---- shading

TEST_F(PictureDialogs, ShadingZonesAngleAndVector) {
  // 12 is no item of the list and lies midway between 8 and 16; the dialog shows 16.
  bc.nshadezones = 12;
  // Set to 1 so that the 0 after OK shows that the shading tables are to be built again.
  bc.shadinit = 1;
  bc.shadeatoms = 1;
  bc.shadebonds = 0;
  const int result = run<Cshading>([&](Cshading* d) {
    EXPECT_EQ(d->GetTitle(), "Shading (Standard Mode)");
    EXPECT_EQ(choiceof(d, 6003), "16");
    EXPECT_TRUE(checkof(d, 6174)->GetValue());
    EXPECT_FALSE(checkof(d, 6175)->GetValue());
    EXPECT_TRUE(checkof(d, 6170)->GetValue()) << "Replot";
    refused(d, 6191, "180.5", "Value of 180.5 is higher than limit of 180");
    refused(d, 6191, "-1", "Value of -1 is lower than limit of 0");
    refused(d, 6189, "1.5", "Value of 1.5 is higher than limit of 1");
    refused(d, 6185, "x", "'x' is invalid");
    // The top of the range passes the check but is stored as 179.99, as the expectation below
    // shows.
    put(d, 6191, "180");
    put(d, 6185, "3");
    put(d, 6186, "-1");
    put(d, 6187, "1");
    checkof(d, 6175)->SetValue(true);
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.nshadezones, 16);
  EXPECT_EQ(bc.halfzones, 8);
  EXPECT_DOUBLE_EQ(bc.darkangle, 179.99);
  EXPECT_EQ(bc.shadebonds, 1u);
  EXPECT_EQ(bc.shadinit, 0);
  // The vector is stored with length 1: (3, -1, 1) has the length sqrt(11) = 3.31662, and 3 /
  // 3.31662 = 0.90453, 1 / 3.31662 = 0.30151.
  const double expected[] = {0.90453, -0.30151, 0.30151};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(bc.illumvec[i], expected[i], 0.000005);
    EXPECT_EQ(bc.illumcopy[i], bc.illumvec[i]);
  }

  // Cancel after edits: nothing, the tables stay valid.
  bc.shadinit = 1;
  EXPECT_EQ(run<Cshading>([](Cshading* d) {
              put(d, 6191, "20");
              click(d, ID_DIALOG_CANCEL);
            }),
            0);
  EXPECT_EQ(bc.shadinit, 1);
  EXPECT_DOUBLE_EQ(bc.darkangle, 179.99);

  // Stored zone counts no item has: the nearest; OK with Replot off stores and returns 0.
  for (int stored : {1000, 0}) {
    // One count above the list and one below it: 1000 becomes 32 and 0 becomes 8.
    bc.nshadezones = stored;
    wxString shown;
    EXPECT_EQ(run<Cshading>([&](Cshading* d) {
                shown = choiceof(d, 6003);
                checkof(d, 6170)->SetValue(false);
                click(d, ID_DIALOG_OK);
              }),
              0);
    EXPECT_EQ(shown, stored == 0 ? "8" : "32");
    EXPECT_EQ(bc.nshadezones, stored == 0 ? 8 : 32);
  }
}

TEST_F(PictureDialogs, ShadingFactorForCompleteFading) {
  _gnatom atoms[3] = {};
  // The factor shown is one over the depth between the two ends of the list: 1 / (7.5 - 2.5) =
  // 0.2. Atoms 1 and 3 are only 0.0004 apart, which counts as no depth and gives 0.
  const double depths[] = {2.5, 7.5, 2.5004};
  for (int i = 0; i < 3; ++i) atoms[i].depth = depths[i];
  // Points at a local array; TearDown clears the pointer before anything else.
  gnatom = atoms;
  bc.ngnatom = bc.gnatommax = 3;
  // Without bonds and angles the numbers above 3 in a list stand for nothing, which the case of
  // eight entries relies on.
  bc.ngnbond = bc.ngnang = 0;
  const struct {
    std::vector<int> list;
    int nsort;
    const char* shown;
  } cases[] = {
      {{1, 2}, 2, "0.2"},
      {{1, 3}, 2, "0"},                     // within the tolerance
      {{}, 0, "0"},                         // no list
      {{1, 2, 3, 4, 5, 6, 7, 8}, 8, "0"},   // longer than the atoms: the nearest is no atom
      {{1, 2}, 40, "0.2"},                  // a count beyond the list
  };
  for (const auto& c : cases) {
    sortlist() = c.list;
    // Set apart from the list, so that the count can claim more entries than there are.
    bc.nsort = c.nsort;
    wxString shown;
    run<Cshading>([&](Cshading* d) {
      shown = label(d, 6194);
      click(d, ID_DIALOG_CANCEL);
    });
    EXPECT_EQ(shown, c.shown) << c.list.size();
  }
}

// ---- rims, line widths, background

TEST_F(PictureDialogs, RimsSwitches) {
  // The three switches take different paths: one is left alone, one is turned on, and one is
  // turned off from 3, a value other than the 1 that a tick stores.
  bc.atomrims = 1;
  bc.bondrims = 0;
  bc.polyedges = 3;
  EXPECT_EQ(run<Crims>([](Crims* d) {
              EXPECT_EQ(d->GetTitle(), "Rims or Edges");
              EXPECT_TRUE(checkof(d, 6174)->GetValue());
              EXPECT_FALSE(checkof(d, 6175)->GetValue());
              checkof(d, 6175)->SetValue(true);
              checkof(d, 6176)->SetValue(false);
              click(d, ID_DIALOG_OK);
            }),
            1);
  EXPECT_EQ(bc.atomrims, 1u);
  EXPECT_EQ(bc.bondrims, 1u);
  EXPECT_EQ(bc.polyedges, 0u);
}

TEST_F(PictureDialogs, LineWidthsInCentimetresAndSetAllToZero) {
  centimetres();
  // Shown in centimetres: 0.002 * 2.54 = 0.00508.
  bc.lwatom = 0.002;
  bc.lwbond = 0.01;
  bc.lwedge = 0.01;
  bc.lwpoly = 0.01;
  bc.lwatomon = 0;
  bc.lwbondon = 1;
  EXPECT_EQ(run<Clinewid>([](Clinewid* d) {
              EXPECT_EQ(d->GetTitle(), "Line Widths");
              EXPECT_EQ(label(d, 6181), "Line Widths (cm.)");
              EXPECT_EQ(text(d, 6178), "0.00508");
              EXPECT_TRUE(checkof(d, 6183)->GetValue());
              put(d, 6179, "0.254");
              put(d, 6177, "-1");  // any number
              checkof(d, 6182)->SetValue(true);
              click(d, ID_DIALOG_OK);
            }),
            1);
  // Converted back to inches: 0.254 / 2.54 = 0.1. The tolerances allow for the rounding of the
  // multiplication and division.
  EXPECT_NEAR(bc.lwbond, 0.1, 1e-15);
  EXPECT_NEAR(bc.lwedge, -1 / 2.54, 1e-15);
  EXPECT_NEAR(bc.lwatom, 0.002, 1e-15);
  EXPECT_EQ(bc.lwatomon, 1u);

  // Back to inches for the second opening, where the factor is 1.
  wxgen.unitcm = 0;
  wxgen.unitfac = 1;
  EXPECT_EQ(run<Clinewid>([](Clinewid* d) {
              EXPECT_EQ(label(d, 6181), "Line Widths (in.)");
              checkof(d, 6182)->SetValue(false);
              checkof(d, 6184)->SetValue(true);
              // Both switches were changed just before, so the checks after this click show that
              // the button sets the widths to 0 and also undoes those changes.
              click(d, 6180);
              EXPECT_EQ(text(d, 6178), "0");
              EXPECT_EQ(text(d, 6136), "0");
              EXPECT_TRUE(checkof(d, 6182)->GetValue()) << "back to its state at the opening";
              EXPECT_FALSE(checkof(d, 6184)->GetValue());
              click(d, ID_DIALOG_CANCEL);
            }),
            0);
  // The button wrote the zeros into bc at once, so Cancel does not bring the old widths back.
  for (double w : {bc.lwatom, bc.lwbond, bc.lwedge, bc.lwpoly}) EXPECT_EQ(w, 0);
  EXPECT_EQ(bc.lwatomon, 1u);
}

TEST_F(PictureDialogs, BackgroundFieldsSwatchAndChooser) {
  // One number holds the colour, with red in the lowest byte, then green, then blue.
  wxgen.backcolor = 10 | 20 << 8 | 30 << 16;
  EXPECT_EQ(run<Cbckgrnd>([&](Cbckgrnd* d) {
              EXPECT_EQ(d->GetTitle(), "Background Color");
              EXPECT_EQ(label(d, 6001), "Background color (RGB - 0-255):");
              EXPECT_EQ(text(d, 6196), "10");
              EXPECT_EQ(text(d, 6197), "20");
              EXPECT_EQ(text(d, 6011), "30");
              EXPECT_EQ(swatchof(d, 6199), wxColour(10, 20, 30));
              typein(d, 6196, "300");
              // 300 does not fit into a byte: 300 - 256 = 44.
              EXPECT_EQ(swatchof(d, 6199).Red(), 44) << "at once, by its low byte";
              refused(d, 6196, "300", "Value of 300 is higher than limit of 255");
              refused(d, 6196, "12.5", "'12.5' is invalid");
              // A field that does not convert: it and the fields after it keep their colour.
              typein(d, 6197, "g");
              typein(d, 6196, "0");
              typein(d, 6011, "200");
              // Red was read as 0. Green does not convert, so it keeps 20, and blue keeps 30
              // although its field already says 200.
              EXPECT_EQ(swatchof(d, 6199), wxColour(0, 20, 30));
              typein(d, 6197, "0");
              EXPECT_EQ(swatchof(d, 6199), wxColour(0, 0, 200));
              // The chooser: Cancel keeps the fields, OK fills them.
              wxString prompt;
              // Registered before the click: the click opens the chooser in a modal loop of its
              // own and returns only after that has closed.
              whenshown<Cpalcols>([&](Cpalcols* p) {
                prompt = label(p, 6181);
                click(p, ID_DIALOG_CANCEL);
              });
              click(d, 6200);
              EXPECT_EQ(prompt, "Select color for: background");
              EXPECT_EQ(text(d, 6011), "200");
              whenshown<Cpalcols>([&](Cpalcols* p) {
                // The radio buttons are numbered in a row from 8117 for entry 0, so entry n has
                // the id 8117 + n.
                pickentry(p, 8117 + 2);  // palette entry 2: red
                click(p, ID_DIALOG_OK);
              });
              click(d, 6200);
              EXPECT_EQ(text(d, 6196), "255");
              EXPECT_EQ(text(d, 6011), "0");
              EXPECT_EQ(swatchof(d, 6199), wxColour(255, 0, 0));
              // Filled without text events, so the swatch still shows red. The result below proves
              // that OK stores the fields and not the swatch: blue 1 is 1 << 16 = 65536.
              put(d, 6196, "0");
              put(d, 6197, "0");
              put(d, 6011, "1");
              click(d, ID_DIALOG_OK);
            }),
            1);
  EXPECT_EQ(wxgen.backcolor, 65536u);
}

// ---- unit cell

TEST_F(PictureDialogs, UnitCellFlagsSwatchesAndChooser) {
  // The checkbox stands for the value 2 in axcell, and the lowest bit must survive a change of it:
  // 1 becomes 3 when ticked, 3 becomes 1 when cleared.
  const struct {
    int axcell;
    bool ticked;
    int after;
  } cases[] = {{1, true, 3}, {3, false, 1}, {0, true, 2}, {2, false, 0}};
  for (const auto& c : cases) {
    bc.axcell = c.axcell;
    bool shown = false;
    run<Cunitcell>([&](Cunitcell* d) {
      shown = checkof(d, 6210)->GetValue();
      checkof(d, 6210)->SetValue(c.ticked);
      click(d, ID_DIALOG_OK);
    });
    EXPECT_EQ(shown, c.axcell > 1) << c.axcell;
    EXPECT_EQ(bc.axcell, c.after) << c.axcell;
  }

  // Beyond the last pattern of the list; it is shown, and stored by OK, as 15.
  bc.ucpattern = 20;
  bc.uccol = 1 | 2 << 8 | 3 << 16;
  bc.ucfacecol = 0;
  EXPECT_TRUE(run<Cunitcell>([&](Cunitcell* d) {
    EXPECT_EQ(d->GetTitle(), "Unit-Cell Display");
    EXPECT_EQ(d->helppage, "hidd_input2_unitcell.htm");
    EXPECT_EQ(choiceof(d, 6204), "15 black");
    EXPECT_EQ(radioof(d, 6022)->GetString(1), "Faces only ");
    EXPECT_EQ(label(d, 6200), "Select  Color...");
    typein(d, 6127, "300");
    EXPECT_EQ(swatchof(d, 6199).Red(), 44);
    refused(d, 6127, "256", "Value of 256 is higher than limit of 255");
    // refused() has just put back the 300 that stood there, which is out of range itself. A valid
    // number is needed, or the next check would be stopped by this field.
    typein(d, 6127, "1");
    refused(d, 6628, "1.5", "'1.5' is invalid");
    // The edge chooser, cancelled: a field that does not convert shows its last value again.
    typein(d, 6128, "abc");
    wxString prompt;
    whenshown<Cpalcols>([&](Cpalcols* p) {
      prompt = label(p, 6181);
      click(p, ID_DIALOG_CANCEL);
    });
    click(d, 6200);
    EXPECT_EQ(prompt, "Select color for:  unit cell");
    EXPECT_EQ(text(d, 6128), "2");
    whenshown<Cpalcols>([&](Cpalcols* p) {
      prompt = label(p, 6181);
      pickentry(p, 8117 + 2);
      click(p, ID_DIALOG_OK);
    });
    // The second chooser button, for the faces. The driver registered above answers it and also
    // records its prompt, which differs from the first by one space.
    click(d, 6630);
    EXPECT_EQ(prompt, "Select color for: unit cell");
    EXPECT_EQ(text(d, 6626), "255");
    EXPECT_EQ(swatchof(d, 6629), wxColour(255, 0, 0));
    click(d, ID_DIALOG_OK);
  }));
  // Red alone, in the lowest byte. The edge colour below is unchanged because its chooser was
  // cancelled.
  EXPECT_EQ(bc.ucfacecol, 255u);
  EXPECT_EQ(bc.uccol, 1u | 2u << 8 | 3u << 16);
  EXPECT_EQ(bc.ucpattern, 15);
}

TEST_F(PictureDialogs, DisplacementsShowTheDrawnCell) {
  bc.lattice = 9;  // no row of the table: the unit vectors, as the drawing takes it
  bc.primdisp = 1;
  bc.hasvib = 0;
  // Declared outside so that the text can be compared after the dialog is gone.
  wxString row1;
  run<Cucdisp>([&](Cucdisp* d) {
    EXPECT_EQ(d->GetTitle(), "Unit-Cell Displacements");
    EXPECT_EQ(d->helppage, "hidd_input2_ucdisp.htm");
    EXPECT_EQ(label(d, 6181), "Displacements for unit cell");
    row1 = label(d, 6029);
    EXPECT_EQ(label(d, 6035), "Vector 3:    0.000    0.000    1.000");
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(row1, "Vector 1:    1.000    0.000    0.000");
  bc.lattice = 6;
  bc.mdlattice = 5;
  bc.hasvib = 1;  // the vibration data's centring
  // This field is left untouched in the dialog, to show that OK writes it back unchanged next to
  // the edited first one.
  bc.celldisp[1] = 0.25;
  EXPECT_EQ(run<Cucdisp>([&](Cucdisp* d) {
              row1 = label(d, 6029);
              EXPECT_EQ(text(d, 6057), "0.25");
              put(d, 6030, "-0.5");
              click(d, ID_DIALOG_OK);
            }),
            1);
  EXPECT_EQ(row1, "Vector 1:    0.500    0.500    0.000");
  EXPECT_DOUBLE_EQ(bc.celldisp[0], -0.5);
  EXPECT_DOUBLE_EQ(bc.celldisp[1], 0.25);
}

// ---- thermal ellipsoids

TEST_F(PictureDialogs, EllipsoidRangesUnitsAndDisplayOption) {
  // The stored 0.1 is then shown as 0.254, and the 0.254 put in further down is stored as 0.1
  // again.
  centimetres();
  bc.ortda0 = 0.1;
  bc.ortnplane = 9;  // from a damaged file: the nearest value in range
  bc.ortdispopt = 0;
  // No step below touches this setting, yet OK brings the 5 down to 1.
  bc.stripeson = 5;
  EXPECT_EQ(run<Cortep>([&](Cortep* d) {
              EXPECT_EQ(d->GetTitle(), "Thermal Ellipsoid Parameters");
              EXPECT_EQ(d->helppage, "hidd_ortep.htm");
              EXPECT_EQ(text(d, 6030), "4");
              EXPECT_EQ(text(d, 6067), "0.254");
              refused(d, 6030, "5", "Value of 5 is higher than limit of 4");
              refused(d, 6057, "-2", "Value of -2 is lower than limit of -1");
              // This field is tried just outside both limits here and exactly on them below, so
              // 0.7 and 20 themselves are allowed.
              refused(d, 6065, "0.69", "Value of 0.69 is lower than limit of 0.7");
              refused(d, 6065, "20.01", "Value of 20.01 is higher than limit of 20");
              refused(d, 6459, "2.5", "Value of 2.5 is higher than limit of 2");
              accepted(d, 6065, "0.7");
              accepted(d, 6057, "-1");
              accepted(d, 6062, "-5");
              // The same field again: accepted() leaves its value in place, so this last 20 is
              // what OK stores.
              accepted(d, 6065, "20");
              put(d, 6067, "0.254");
              wxRadioBox* option = radioof(d, 6022);
              // Leaves the driver only; the guard in run() then closes the dialog.
              ASSERT_NE(option, nullptr);
              EXPECT_EQ(option->GetString(4), "Opaque faces (no bonds) ");
              option->SetSelection(4);
              click(d, ID_DIALOG_OK);
            }),
            1);
  EXPECT_EQ(bc.ortdispopt, 4);
  EXPECT_EQ(bc.ortnplane, 4);
  EXPECT_EQ(bc.ortndot, -1);
  EXPECT_EQ(bc.ortnbond, -5);
  EXPECT_DOUBLE_EQ(bc.ellscal, 20);
  EXPECT_NEAR(bc.ortda0, 0.1, 1e-15);
  EXPECT_EQ(bc.stripeson, 1);

  // A value that the edit below differs from, so that Cancel has something to keep.
  bc.ortnplane = 2;
  EXPECT_EQ(run<Cortep>([](Cortep* d) {
              put(d, 6030, "0");
              click(d, ID_DIALOG_CANCEL);
            }),
            0);
  EXPECT_EQ(bc.ortnplane, 2);
}

// ---- the Input2 menu commands over examples/nacl.str

class PictureMenu : public GraphicsWindowTest {};

TEST_F(PictureMenu, EachDialogWithItsHelpPageAndItsRule) {
  calculatenacl();
  open();
  // Automatic recalculation is turned off, so the ellipsoid row does not start a calculation here;
  // EllipsoidCancelStillRecalculates covers that side.
  wxgen.autorecalc = 0;
  const struct {
    int id;
    const char* title;
    const char* help;
    bool okredraws;
  } rows[] = {
      {13962, "Rims or Edges", "hidd_input2_rims.htm", true},
      {13963, "Line Widths", "hidd_input2_linewid.htm", true},
      {13964, "Shading (Standard Mode)", "hidd_input2_shading.htm", true},
      {13965, "Background Color", "hidd_input2_bckgrnd.htm", true},
      {13967, "Unit-Cell Display", "hidd_input2_unitcell.htm", true},
      {13968, "Thermal Ellipsoid Parameters", "hidd_ortep.htm", false},  // recalculates only
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.title);
    // Cancel comes before OK, so its check is made before an accepted dialog has stored anything
    // in this round.
    for (bool ok : {false, true}) {
      // Lets pending events run out before the flags are cleared, so that a late redraw from the
      // round before is not taken for the work of this command.
      settle();
      wxgen.dirty = 0;
      wxgen.modified = 0;
      wxString title, help;
      // Waits for the common base class, so one driver serves the six dialogs of the table.
      whenshown<Validialog>([&](Validialog* d) {
        title = d->GetTitle();
        help = d->helppage;
        click(d, ok ? ID_DIALOG_OK : ID_DIALOG_CANCEL);
      });
      command(r.id);
      EXPECT_EQ(title, r.title);
      EXPECT_EQ(help, r.help);
      // The command marks the document as modified after Cancel as well; only the redraw depends
      // on OK.
      EXPECT_EQ(wxgen.modified, 1);
      EXPECT_EQ(wxgen.dirty != 0, ok && r.okredraws) << (ok ? "OK" : "Cancel");
    }
  }
}

// The direct test of this dialog checks the stored widths; here the menu command is checked too.
// The zeros stay in bc after Cancel, but the picture is not redrawn for them.
TEST_F(PictureMenu, LineWidthsSetAllToZeroThenCancel) {
  calculatenacl();
  open();
  settle();
  bc.lwatom = bc.lwbond = bc.lwedge = bc.lwpoly = 0.01;
  wxgen.dirty = 0;
  wxgen.modified = 0;
  whenshown<Clinewid>([](Clinewid* d) {
    click(d, 6180);
    click(d, ID_DIALOG_CANCEL);
  });
  command(13963);
  for (double w : {bc.lwatom, bc.lwbond, bc.lwedge, bc.lwpoly}) EXPECT_EQ(w, 0);
  EXPECT_EQ(wxgen.dirty, 0) << "no redraw";
  EXPECT_EQ(wxgen.modified, 1);
}

TEST_F(PictureMenu, NaclPrimitiveCellThenReplotOff) {
  calculatenacl();
  open();
  settle();
  bc.primdisp = 0;
  bc.newextent = 0;
  wxString bravais, primitive;
  whenshown<Cunitcell>([&](Cunitcell* d) {
    // A driver inside a driver: the displacements dialog is opened by button 6094 of the unit-cell
    // dialog, so its answer has to be registered before that button is clicked.
    whenshown<Cucdisp>([&](Cucdisp* u) {
      bravais = label(u, 6029);
      click(u, ID_DIALOG_CANCEL);
    });
    click(d, 6094);
    // SetSelection sends no event, so the new choice first counts when the next click opens the
    // displacements dialog again.
    radioof(d, 6025)->SetSelection(1);  // "Primitive"
    whenshown<Cucdisp>([&](Cucdisp* u) {
      primitive = label(u, 6029);
      click(u, ID_DIALOG_CANCEL);
    });
    click(d, 6094);
    click(d, ID_DIALOG_CANCEL);
  });
  command(13967);
  EXPECT_EQ(bravais, "Vector 1:    1.000    0.000    0.000");
  EXPECT_EQ(primitive, "Vector 1:    0.500    0.500    0.000");
  EXPECT_EQ(bc.primdisp, 1u) << "kept after Cancel";
  // Cancel leaves this at 0, while the OK below sets it to 1 even with Replot off.
  EXPECT_EQ(bc.newextent, 0);

  settle();
  wxgen.dirty = 0;
  wxgen.modified = 0;
  whenshown<Cunitcell>([](Cunitcell* d) {
    checkof(d, 6148)->SetValue(false);  // "Replot"
    click(d, ID_DIALOG_OK);
  });
  command(13967);
  EXPECT_EQ(bc.newextent, 1);
  EXPECT_EQ(wxgen.dirty, 0) << "Replot off: no redraw";
  EXPECT_EQ(wxgen.modified, 1);
}

// Outside the test because the hook is a plain function, which cannot reach a test's local
// variables.
int calculations = 0;
void countcalculation(const char*) { ++calculations; }

TEST_F(PictureMenu, EllipsoidCancelStillRecalculates) {
  // A copy: each calculation writes its output beside the structure file.
  TempDir work;
  const std::string str = work.file("nacl.str");
  std::filesystem::copy_file(nacl, str);
  bc.calcquery = 0;
  // The tests below need the structure loaded, so another result ends the test here.
  ASSERT_EQ(openstrfile(str), 2);
  open();
  settle();
  // Starts from the hooks in force and replaces one of them; ScopedUiHooks keeps the change within
  // this test.
  UiHooks hooks = uihooks();
  hooks.showcalcoutput = countcalculation;  // each calculation shows its output once
  ScopedUiHooks counting(hooks);
  bc.calcout = 2;
  bc.ortnplane = 3;
  // With the setting on, the cancelled dialog must lead to exactly one calculation, and with it
  // off to none, so the count equals the setting itself. The counter goes back to 0 at the start
  // of each pass.
  for (int autorecalc : {1, 0}) {
    wxgen.autorecalc = autorecalc;
    calculations = 0;
    whenshown<Cortep>([](Cortep* d) {
      put(d, 6030, "1");
      click(d, ID_DIALOG_CANCEL);
    });
    command(13968);
    EXPECT_EQ(calculations, autorecalc) << autorecalc;
    // The 1 typed before Cancel was dropped, so the calculation ran with the old value.
    EXPECT_EQ(bc.ortnplane, 3);
    EXPECT_EQ(wxgen.modified, 1);
  }
}

}  // namespace picturedialogs
