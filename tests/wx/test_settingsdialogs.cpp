// "Preferences" and "Palette Settings" run modally: what they show, what OK writes back and
// refuses, the palette file, Defaults, the colour chooser, Help, and the Settings menu's
// commands with and without the graphics window.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/wx.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/colour.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/helpconnection.h"
#include "core/wx/menus.h"
#include "core/wx/wxfonts.h"
#include "display/wx/cpalet.h"
#include "display/wx/cprefsnote.h"
#include "gui/wx/dlgbars.h"
#include "render2d/nearcolour.h"
#include "settings/deftables.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogdriver.h"
#include "tests/wx/graphicsfixture.h"
// Last: the X11 macros would clash with the names above.
#include "tests/wx/screenpixel.h"

namespace settingsdialogs {

// Gives null when the id is unknown or belongs to another kind of control, and type() and text()
// use the result unchecked, so pass only ids of text fields.
wxTextCtrl* field(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }
// SetValue sends a text event as typing does, so handlers that watch the field run; ChangeValue
// would not trigger them.
void type(wxWindow* d, int id, const char* text) { field(d, id)->SetValue(text); }
std::string text(wxWindow* d, int id) { return field(d, id)->GetValue().ToStdString(); }
// Ids run entry by entry with red, green and blue as components 0, 1 and 2: entry 12, green is
// PAL_FIELD0 + 37.
int palfield(int entry, int component) { return PAL_FIELD0 + 3 * entry + component; }

// Puts the palettes and preference records into a known state before each test, and opens dialogs
// modally with a driver that acts as the user. The drivers run while dodialog() blocks, so their
// checks see the open dialog, and the checks after run() see what was written back.
class SettingsDialogs : public GraphicsWindowTest {
 protected:
  void SetUp() override {
    GraphicsWindowTest::SetUp();
    defltpal();
    // The reference starts equal to the main palette, so a test that edits the main one can tell
    // whether the reference followed.
    std::memcpy(bc.refpal, bc.mainpal, sizeof bc.refpal);
    bc.palsel = 0;
    bc.circincr = 12.0;
    bc.radfac = 1.0;
    wxgen.unitcm = 0;
    wxgen.unitfac = 1.0;
    wxgen.dashlen = 0.2;
    wxgen.dashratio = 0.5;
    wxgen.listfontsize = 10;
    wxgen.nosavequery = 0;
    wxgen.nohwgl = 0;
    // The recorder captures this fixture, so TearDown has to remove it before the object goes
    // away.
    setHelpPageRecorder([this](const wxString& p) { helppages.push_back(p.ToStdString()); });
  }
  void TearDown() override {
    setHelpPageRecorder({});
    GraphicsWindowTest::TearDown();
  }
  // Registers the driver before the modal call, because dodialog() returns only once the driver
  // has closed the dialog. The result is 1 after an accepted OK and 0 after Cancel.
  template <class D>
  static int run(std::function<void(D*)> driver) {
    D dialog;
    whenshown<D>(driver);
    Guard guard(dialog);
    return dialog.dodialog(nullptr);
  }
  static int palette(std::function<void(Cpalet*)> driver) { return run<Cpalet>(driver); }
  static int prefs(std::function<void(Cprefsnote*)> driver) { return run<Cprefsnote>(driver); }
  std::vector<std::string> helppages;
};


// ---- Palette Settings

TEST_F(SettingsDialogs, PaletteShowsTheSelectedPalette) {
  const struct {
    int palsel;
    const char* title;
    // Points at the rows of the live record, not at a copy, so the comparison uses the values the
    // dialog was opened on.
    int (*pal)[3];
  } cases[] = {{0, "Main Palette", bc.mainpal}, {1, "Palette for conversion of color numbers", bc.convpal}};
  for (const auto& c : cases) {
    bc.palsel = c.palsel;
    const int result = palette([&](Cpalet* d) {
      EXPECT_EQ(d->GetTitle(), "Palette Settings");
      EXPECT_EQ(d->helppage, "hidd_settings_palettes.htm");
      EXPECT_EQ(d->FindWindow(PAL_TITLE)->GetLabel(), c.title);
      EXPECT_EQ(field(d, palfield(12, 1))->GetName(), "IDC_EDITG12");
      for (int n = 0; n < 16; ++n)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(text(d, palfield(n, k)), std::to_string(c.pal[n][k])) << n;
      // Buttons are labelled from 0, so the last of the 16 entries is 15.
      EXPECT_EQ(d->FindWindow(PAL_SELECT0 + 15)->GetLabel(), "Select 15");
      click(d, ID_DIALOG_OK);
    });
    EXPECT_EQ(result, 1);  // unchanged values written back
  }
}

TEST_F(SettingsDialogs, PaletteOkWritesTheEntryAndKeepsTheReference) {
  const int result = palette([&](Cpalet* d) {
    type(d, palfield(2, 0), "128");
    type(d, palfield(2, 1), "0");
    type(d, palfield(2, 2), "0");
    EXPECT_EQ(onscreen(d, PAL_BOX0 + 2), wxColour(128, 0, 0));  // the box follows the typing
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.mainpal[2][0], 128);
  // The reference keeps the red that SetUp copied, although OK has changed the main entry.
  EXPECT_EQ(bc.refpal[2][0], 255);
  EXPECT_EQ(bc.convpal[2][0], 128);  // the conversion palette's own entry 2 (128, 0, 255)
  // Red alone would prove nothing, since the typed value is 128 too. The blue typed was 0, so 255
  // here shows that the edit did not reach the conversion palette.
  EXPECT_EQ(bc.convpal[2][2], 255);
  // 255 is pure red, with red in the low byte. It comes back as 128, the edited (128, 0, 0) of
  // entry 2.
  EXPECT_EQ(gorcecol(255), 128u);

  // The conversion palette edited: the main one stays.
  bc.palsel = 1;
  EXPECT_EQ(palette([&](Cpalet* d) {
              type(d, palfield(0, 2), "77");
              click(d, ID_DIALOG_OK);
            }),
            1);
  EXPECT_EQ(bc.convpal[0][2], 77);
  EXPECT_EQ(bc.mainpal[0][2], 0);
}

TEST_F(SettingsDialogs, PaletteOkRefusesWhatIsNoColourComponent) {
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"300", "Value of 300 is higher than limit of 255"},
      {"256", "Value of 256 is higher than limit of 255"},
      {"-1", "Value of -1 is lower than limit of 0"},
      {"1.5", "'1.5' is invalid"},
      {"", "'' is invalid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Messages pile up in ui.shown, and the driver expects exactly one for its own case.
    ui.clear();
    const int result = palette([&](Cpalet* d) {
      type(d, palfield(5, 1), c.typed);
      click(d, ID_DIALOG_OK);
      // A refused OK leaves the dialog open, so the driver must end it with Cancel or the modal
      // call would not return.
      EXPECT_TRUE(d->IsModal());
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, c.message);
      EXPECT_EQ(ui.shown[0].caption, "Error retrieving integer from input box");
      click(d, ID_DIALOG_CANCEL);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(bc.mainpal[5][1], 255);
  }
}

TEST_F(SettingsDialogs, PaletteDefaultsStandAfterCancel) {
  // With all three palettes zeroed, any other value found later can only come from the defaults.
  std::memset(bc.mainpal, 0, sizeof bc.mainpal);
  std::memset(bc.convpal, 0, sizeof bc.convpal);
  std::memset(bc.refpal, 0, sizeof bc.refpal);
  // Answered Cancel: nothing changes.
  ui.answers = {MB_CANCEL};
  palette([&](Cpalet* d) {
    click(d, PAL_DEFAULTS);
    EXPECT_EQ(text(d, palfield(1, 0)), "0");
    click(d, ID_DIALOG_CANCEL);
  });
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Do you want to replace the current palette colors with defaults ?");
  EXPECT_EQ(ui.shown[0].caption, "");
  // Only the button bits are compared, so other style bits may be set as well.
  EXPECT_EQ(ui.shown[0].style & (MB_OK | MB_CANCEL), MB_OK | MB_CANCEL);
  EXPECT_EQ(bc.mainpal[1][0], 0);

  const int result = palette([&](Cpalet* d) {
    click(d, PAL_DEFAULTS);
    EXPECT_EQ(text(d, palfield(1, 0)), "255");
    click(d, ID_DIALOG_CANCEL);
  });
  // Cancel ends the dialog with 0, yet the checks below find the defaults in the records: the
  // button writes them at once, and Cancel does not take them back.
  EXPECT_EQ(result, 0);
  // Entries of the palette table.
  EXPECT_EQ(bc.mainpal[1][0], 255);
  EXPECT_EQ(bc.mainpal[8][1], 85);
  // The conversion palette is restored too, although palsel is 0 and the dialog shows the main
  // one.
  EXPECT_EQ(bc.convpal[1][1], 128);
  EXPECT_EQ(bc.convpal[7][2], 170);
  EXPECT_EQ(std::memcmp(bc.refpal, bc.mainpal, sizeof bc.refpal), 0);
}

TEST_F(SettingsDialogs, PaletteFileSavedAndRead) {
  TempDir dir;
  const std::string saved = dir.file("main.pal");
  palette([&](Cpalet* d) {
    // wxTEST_DIALOG answers the file dialog that the click opens with this path, so nothing waits
    // for a user.
    wxTEST_DIALOG(click(d, PAL_SAVE), ChooseFile(saved));
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(filecontents(saved), filecontents(std::string(ORVEX_TESTDATA_DIR) + "/palette/default.pal"));

  // A value of 300 is read and saved as it is; its box shows its low 8 bits; OK refuses it.
  const std::string wide = dir.file("wide.pal");
  std::string values = "0 0 0 255 255 255 255 0 0 300 0 0\n";
  // The 12 numbers above fill entries 0 to 3; 36 more make the 48 that 16 entries of three need.
  for (int i = 0; i < 36; ++i) values += "9 ";
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // dialog reads it.
  std::ofstream(wide) << values;
  const std::string resaved = dir.file("resaved.pal");
  ui.clear();
  palette([&](Cpalet* d) {
    wxTEST_DIALOG(click(d, PAL_READ), ChooseFile(wide));
    EXPECT_EQ(text(d, palfield(3, 0)), "300");
    EXPECT_EQ(text(d, palfield(15, 2)), "9");
    // 300 is 256 + 44, so the low 8 bits give a red of 44.
    EXPECT_EQ(onscreen(d, PAL_BOX0 + 3), wxColour(44, 0, 0));
    wxTEST_DIALOG(click(d, PAL_SAVE), ChooseFile(resaved));
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    click(d, ID_DIALOG_CANCEL);
  });
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Value of 300 is higher than limit of 255");
  // A saved entry takes 15 characters, widths 4, 5 and 5 plus the newline, so entry 3 starts at 3
  // * 15 = 45.
  EXPECT_EQ(filecontents(resaved).substr(45, 15), " 300    0    0\n");
  // Reading a file fills only the fields; the record stays as it was until OK accepts them, unlike
  // with Defaults.
  EXPECT_EQ(bc.mainpal[3][0], 0);

  // 47 integers: "File read failed" and the fields as they were.
  const std::string shortfile = dir.file("short.pal");
  std::ofstream out(shortfile);
  for (int i = 0; i < 47; ++i) out << "7 ";
  // The stream is still in scope when the dialog reads the file, so it is closed here to get the
  // buffered numbers written out.
  out.close();
  ui.clear();
  palette([&](Cpalet* d) {
    type(d, palfield(4, 1), "12");
    wxTEST_DIALOG(click(d, PAL_READ), ChooseFile(shortfile));
    // None of the 47 sevens may reach a field, so a short file must not be applied up to the point
    // where it ends. The 12 typed but not yet stored has to survive as well.
    EXPECT_EQ(text(d, palfield(0, 0)), "0");
    EXPECT_EQ(text(d, palfield(4, 1)), "12");
    click(d, ID_DIALOG_OK);
  });
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "File read failed");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(bc.mainpal[4][1], 12);
  EXPECT_EQ(bc.mainpal[0][0], 0);
}

TEST_F(SettingsDialogs, PaletteSelectRunsTheColourDialog) {
  // The chooser's OK hands back the colour it was given (the native chooser cannot be set
  // from a test), so OK refills the fields with that colour's components.
  palette([&](Cpalet* d) {
    // 300 is more than a component can hold, so the chooser opens on its low 8 bits, 44, beside
    // the entry's own 0 and 255.
    type(d, palfield(4, 0), "300");
    wxTEST_DIALOG(click(d, PAL_SELECT0 + 4), Answer<wxColourDialog>([](wxColourDialog* c) {
                    EXPECT_EQ(c->GetColourData().GetColour(), wxColour(44, 0, 255));
                    EXPECT_TRUE(c->GetColourData().GetChooseFull());
                    return wxID_OK;
                  }));
    EXPECT_EQ(text(d, palfield(4, 0)), "44");
    EXPECT_EQ(text(d, palfield(4, 1)), "0");
    EXPECT_EQ(text(d, palfield(4, 2)), "255");
    EXPECT_EQ(wxgen.curcolor, static_cast<unsigned>(rgb2cref(44, 0, 255)));
    // Cancel: the entry keeps its values, and the colour carrier holds them.
    wxTEST_DIALOG(click(d, PAL_SELECT0 + 6),
                  Answer<wxColourDialog>([](wxColourDialog*) { return wxID_CANCEL; }));
    EXPECT_EQ(text(d, palfield(6, 0)), "255");
    EXPECT_EQ(text(d, palfield(6, 1)), "0");
    EXPECT_EQ(wxgen.curcolor, static_cast<unsigned>(rgb2cref(255, 0, 255)));
    // OK passes because the chooser has replaced the 300 by 44; the typed value would have been
    // refused.
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(bc.mainpal[4][0], 44);
}

// ---- Preferences

TEST_F(SettingsDialogs, PreferencesShowsTheRecordsOnTheOperationPage) {
  // 13 is not what the choice will show: it selects 12, and OK then stores 12.0, so merely
  // accepting the dialog changes this record.
  bc.circincr = 13.0;
  // The record is the inverse of the check box: 0 means that the box is ticked.
  wxgen.nosavequery = 0;
  bc.markpicked = 2;
  const int result = prefs([&](Cprefsnote* d) {
    EXPECT_EQ(d->GetTitle(), "Preferences");
    ASSERT_EQ(d->notebook->GetPageCount(), 2u);
    EXPECT_EQ(d->notebook->GetPageText(0), "Operation");
    EXPECT_EQ(d->notebook->GetPageText(1), "Constants");
    EXPECT_EQ(d->notebook->GetSelection(), 0);
    EXPECT_EQ(dynamic_cast<wxChoice*>(d->FindWindow(PREF_CIRCINCR))->GetStringSelection(), "12");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(d->FindWindow(PREF_SAVEQUERY))->GetValue());
    EXPECT_EQ(dynamic_cast<wxRadioBox*>(d->FindWindow(PREF_MARKPICKED))->GetSelection(), 2);
    EXPECT_EQ(d->FindWindow(PREF_DASHLABEL)->GetLabel(), "Dash length (in.):");
    EXPECT_EQ(text(d, PREF_DASHLEN), "0.2");
    // Leaves Constants in front when the dialog closes, so that the next opening shows the page is
    // not remembered.
    d->notebook->SetSelection(1);
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.circincr, 12.0);
  // Every opening starts on Operation.
  prefs([&](Cprefsnote* d) {
    EXPECT_EQ(d->notebook->GetSelection(), 0);
    click(d, ID_DIALOG_CANCEL);
  });
}

TEST_F(SettingsDialogs, PreferencesStoreFactorFontAndSaveQuery) {
  const int result = prefs([&](Cprefsnote* d) {
    type(d, PREF_RADFAC, "0.04");
    type(d, PREF_LISTFONT, "14");
    dynamic_cast<wxCheckBox*>(d->FindWindow(PREF_SAVEQUERY))->SetValue(false);
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  // OK raises no objection to 0.04, but the factor is 1.0 afterwards, while 0.05 is stored further
  // down. The smallest factor kept therefore lies above 0.04 and no higher than 0.05.
  EXPECT_EQ(bc.radfac, 1.0);
  EXPECT_EQ(wxgen.listfontsize, 14);
  // The shared font has to follow the new size at once, not just the record.
  EXPECT_EQ(fixedPitchFont().GetPointSize(), 14);
  EXPECT_EQ(wxgen.nosavequery, 1);
  prefs([&](Cprefsnote* d) {
    type(d, PREF_RADFAC, "0.05");
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(d->FindWindow(PREF_SAVEQUERY))->GetValue());
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(bc.radfac, 0.05);
}

TEST_F(SettingsDialogs, PreferencesDashLengthInTheUnitOfTheLabel) {
  // The label goes by the unit and the number by the factor, so both are set together.
  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  prefs([&](Cprefsnote* d) {
    EXPECT_EQ(d->FindWindow(PREF_DASHLABEL)->GetLabel(), "Dash length (cm.):");
    // The record stays in inches: 0.2 * 2.54 = 0.508 is shown, and OK converts it back, which is
    // why the check below allows for rounding.
    EXPECT_EQ(text(d, PREF_DASHLEN), "0.508");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_NEAR(wxgen.dashlen, 0.2, 1e-15);
  prefs([&](Cprefsnote* d) {
    // Choosing inches leaves the label and the number in centimetres while the dialog is open. OK
    // must therefore still read 0.508 as centimetres and store 0.2; only the next opening shows
    // inches.
    dynamic_cast<wxRadioBox*>(d->FindWindow(PREF_UNITCM))->SetSelection(0);
    EXPECT_EQ(d->FindWindow(PREF_DASHLABEL)->GetLabel(), "Dash length (cm.):");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(wxgen.unitcm, 0);
  EXPECT_NEAR(wxgen.dashlen, 0.2, 1e-15);
  prefs([&](Cprefsnote* d) {
    EXPECT_EQ(d->FindWindow(PREF_DASHLABEL)->GetLabel(), "Dash length (in.):");
    EXPECT_EQ(text(d, PREF_DASHLEN), "0.2");
    click(d, ID_DIALOG_CANCEL);
  });
}

TEST_F(SettingsDialogs, PreferencesOkChecksBothPages) {
  // The limits themselves are accepted: 0 and 1 for the dash ratio, 6 and 18 for the font size.
  // Accepted rows stay in the records for the rows after them, so the order matters.
  const struct {
    int id;
    const char* typed;
    const char* message;  // "" when accepted
  } cases[] = {
      {PREF_DASHRATIO, "1", ""},
      {PREF_DASHRATIO, "0", ""},
      {PREF_DASHRATIO, "1.5", "Value of 1.5 is higher than limit of 1"},
      {PREF_LISTFONT, "6", ""},
      {PREF_LISTFONT, "18", ""},
      {PREF_LISTFONT, "5", "Value of 5 is lower than limit of 6"},
      {PREF_LISTFONT, "19", "Value of 19 is higher than limit of 18"},
      {PREF_LISTFONT, "12.5", "'12.5' is invalid"},
      {PREF_ROTINCR, "fast", "'fast' is invalid"},
      {PREF_SKELROTMIN, "1.5", "'1.5' is invalid"},
      {PREF_DASHLEN, "-1", ""},  // kept as entered
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.id));
    ui.clear();
    // Taken anew for each case, because the accepted rows change it: by the time 1.5 is refused
    // the ratio is 0, no longer the 0.5 of SetUp.
    const double ratio = wxgen.dashratio;
    const int result = prefs([&](Cprefsnote* d) {
      type(d, c.id, c.typed);
      click(d, ID_DIALOG_OK);
      // An accepted OK has already ended the dialog, so there is nothing left to cancel.
      if (!*c.message) return;
      EXPECT_TRUE(d->IsModal());
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, c.message);
      click(d, ID_DIALOG_CANCEL);
    });
    EXPECT_EQ(result, *c.message ? 0 : 1);
    if (*c.message) {
      EXPECT_EQ(wxgen.dashratio, ratio);
    }
  }
  EXPECT_EQ(wxgen.dashlen, -1.0);

  // The Operation page is checked first.
  ui.clear();
  prefs([&](Cprefsnote* d) {
    // The field of the second page is filled first, so the single message about 'x' shows that the
    // order of pages decides, not the order of typing, and that checking stops at the first error.
    type(d, PREF_ROTINCR, "y");
    type(d, PREF_SKELROTMIN, "x");
    click(d, ID_DIALOG_OK);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "'x' is invalid");
    click(d, ID_DIALOG_CANCEL);
  });
}

TEST_F(SettingsDialogs, PreferencesDeclinedHardwareOpenGlKeepsOnlyTheFlag) {
  // Answers No to the warning about hardware OpenGL.
  ui.answers = {MB_NO};
  const int result = prefs([&](Cprefsnote* d) {
    dynamic_cast<wxCheckBox*>(d->FindWindow(PREF_NOHWGL))->SetValue(true);
    type(d, PREF_ROTINCR, "7");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "Changing the hardware OpenGL setting may require closing ORVEX - 3D mode may not work until then.  "
            "Do you want to proceed?");
  EXPECT_EQ(ui.shown[0].caption, "Warning");
  // Declining drops only this flag. OK still succeeds and the rotation increment from the same
  // dialog is stored.
  EXPECT_EQ(wxgen.nohwgl, 0);
  EXPECT_EQ(bc.rotincr, 7.0);
}

TEST_F(SettingsDialogs, PreferencesHelpFollowsThePageInFront) {
  prefs([&](Cprefsnote* d) {
    click(d, ID_DIALOG_HELP);
    d->notebook->SetSelection(1);
    click(d, ID_DIALOG_HELP);
    // Help must leave the dialog open, or the second page could not be asked for.
    EXPECT_TRUE(d->IsModal());
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(helppages, (std::vector<std::string>{"hidd_propoper.htm", "hidd_propcons.htm"}));
}

TEST_F(SettingsDialogs, PreferencesCommandWithTheGraphicsWindow) {
  calculatenacl();
  GraxFrame* frame = open();
  ASSERT_NE(frame->rightbar, nullptr);
  // The record now differs from the text in the bar, so the bar shows 3.5 only if something
  // refills it.
  wxgen.stangle = 3.5;
  // ChangeValue sends no text event, so the marker is not taken for an entered angle.
  frame->rightbar->stereotext->ChangeValue("x");
  settle();
  // A redraw still pending from opening the window would make the dirty checks below meaningless.
  ASSERT_EQ(wxgen.dirty, 0);

  // Cancel: marked modified, no redraw.
  wxgen.modified = 0;
  // The driver has to be in place before the command, which does not return until the dialog is
  // closed.
  whenshown<Cprefsnote>([](Cprefsnote* d) { click(d, ID_DIALOG_CANCEL); });
  g_OnSettingsPref();
  EXPECT_EQ(wxgen.modified, 1);
  EXPECT_EQ(wxgen.dirty, 0);
  // The marker is still there, so Cancel did not refill the bar.
  EXPECT_EQ(frame->rightbar->stereotext->GetValue(), "x");

  // OK: the stereo angle into the right bar, and a redraw.
  wxgen.modified = 0;
  whenshown<Cprefsnote>([](Cprefsnote* d) { click(d, ID_DIALOG_OK); });
  g_OnSettingsPref();
  EXPECT_EQ(wxgen.modified, 1);
  EXPECT_EQ(wxgen.dirty, 1);
  EXPECT_EQ(frame->rightbar->stereotext->GetValue(), "3.5");
}

TEST_F(SettingsDialogs, SettingsCommandsFromTheStartWindow) {
  // Without a graphics window the command has no right bar to fill and no drawing to redraw, and
  // must still store the settings.
  ASSERT_EQ(grframe, nullptr);
  wxgen.modified = 0;
  whenshown<Cprefsnote>([](Cprefsnote* d) {
    dynamic_cast<wxCheckBox*>(d->FindWindow(PREF_SOUNDS))->SetValue(true);
    click(d, ID_DIALOG_OK);
  });
  g_OnSettingsPref();
  EXPECT_EQ(wxgen.sounds, 1);
  EXPECT_EQ(wxgen.modified, 1);

  // The palette command always edits the main palette, and marks modified after Cancel too.
  bc.palsel = 1;
  wxgen.modified = 0;
  whenshown<Cpalet>([](Cpalet* d) {
    EXPECT_EQ(d->FindWindow(PAL_TITLE)->GetLabel(), "Main Palette");
    click(d, ID_DIALOG_CANCEL);
  });
  g_OnSettingsPal();
  EXPECT_EQ(bc.palsel, 0);
  EXPECT_EQ(wxgen.modified, 1);
}

}  // namespace settingsdialogs
