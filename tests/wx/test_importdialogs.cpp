// The import dialogs under a real event loop: the format list, the data-set chooser and the
// import options with the groups each format hides.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/stubcalls.h"
#include "diffraction/wx/cvector.h"
#include "import/impatoms.h"
#include "import/impformats.h"
#include "import/wx/cbutimport.h"
#include "import/wx/cciflst.h"
#include "import/wx/cimpgen.h"
#include "import/wx/cimpvib.h"
#include "tests/wx/dialogdriver.h"

namespace {

// Opens the dialog with `open` and, once it is modal, runs `driver` on it; a dialog the
// driver left open is cancelled.
template <class T>
int runmodal(std::function<int()> open, std::function<void(T*)> driver) {
  // The driver has to be queued before open() runs, because open() does not return until the
  // dialog closes. The dialog's own modal loop then delivers the queued call. The lambda holds its
  // own copy of driver.
  wxTheApp->CallAfter([driver] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<T*>(w); d && d->IsModal()) {
        driver(d);
        // A driver that only looks at the dialog, or that stops early at a failed ASSERT, leaves
        // it modal. Ending it here lets open() return, so such a test sees the result of a cancel.
        if (d->IsModal()) d->EndModal(wxID_CANCEL);
      }
  });
  wxTimer guard;
  // Fallback for a dialog that the queued call did not end, for example because it was not yet
  // modal when the call ran. After 20 seconds it is ended with -1 instead of blocking the run. The
  // timer is a local, so it stops when runmodal returns.
  guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<T*>(w); d && d->IsModal()) d->EndModal(-1);
  });
  guard.StartOnce(20000);
  return open();
}

// The dialogs read and write the global records bc and wxgen, and the tests set fields there
// directly. Each test therefore works between a full copy taken in SetUp and its restoration in
// TearDown, and none depends on what another left behind.
class ImportDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The copies come before the two set-up calls, so whatever those change in bc or wxgen is
    // undone as well.
    savedbc = bc;
    savedwx = wxgen;
    setimportformats();
    setimportlist();
  }
  void TearDown() override {
    bc = savedbc;
    wxgen = savedwx;
  }
  ct_bc savedbc;
  _wxgen savedwx;
};

// Finds a control by its window id. The result is null if the dialog has no such id or the control
// is of another class.
wxTextCtrl* text(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }
wxRadioBox* radio(wxWindow* d, int id) { return dynamic_cast<wxRadioBox*>(d->FindWindow(id)); }

// The row in the list and the format code are different numbers: choosing row 9 returns code 19,
// while wxgen.impsel keeps the row, 9. Cancel returns -1, which cannot be confused with code 0 of
// row 0.
TEST_F(ImportDialogs, FormatListGivesTheCodeOfThePosition) {
  struct Case {
    int position, code;
  } cases[] = {{9, 19}, {19, 21}, {20, 20}, {3, 3}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Cbutimport dialog;
    const int code = runmodal<Cbutimport>([&] { return dialog.dodialog(nullptr); }, [&](Cbutimport* d) {
      EXPECT_EQ(d->GetTitle(), "Import a File");
      auto* choice = dynamic_cast<wxChoice*>(d->FindWindow(18461));
      // ASSERT leaves only this lambda, not the test. runmodal then cancels the dialog, and the
      // checks after it still run.
      ASSERT_NE(choice, nullptr);
      EXPECT_EQ(choice->GetCount(), 24u);
      choice->SetSelection(c.position);
      click(d, ID_DIALOG_OK);
    });
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(wxgen.impsel, c.position);
  }
  // 5 differs from the row selected below, 7, and from the 0 left by the last case, so finding 5
  // afterwards shows that Cancel did not store the selection.
  wxgen.impsel = 5;
  Cbutimport dialog;
  const int code = runmodal<Cbutimport>([&] { return dialog.dodialog(nullptr); }, [](Cbutimport* d) {
    dynamic_cast<wxChoice*>(d->FindWindow(18461))->SetSelection(7);
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(code, -1);
  EXPECT_EQ(wxgen.impsel, 5);
}

// The result is the number of the chosen set, counted from 1, so row 2 gives 3. 0 means nothing
// was chosen, whether by Cancel with a row selected or by OK with none. The list is filled once
// and must still hold its three entries for each new dialog.
TEST_F(ImportDialogs, DataSetChooser) {
  std::strcpy(wxgen.impfile, "/data/two.cif");
  bc.implistmax = 100;
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(add2list(("set" + std::to_string(i)).c_str(), i));
  struct Case {
    const char* what;
    std::function<void(Cciflst*)> act;
    int result;
  } cases[] = {
      {"OK", [](Cciflst* d) { d->list->SetSelection(2); click(d, ID_DIALOG_OK); }, 3},
      {"double click",
       [](Cciflst* d) {
         d->list->SetSelection(2);
         // The double click is built by hand and sent to the list box. As a command event it
         // travels up to the dialog if the list box does not handle it. No button is clicked in
         // this case, so the dialog must close itself; otherwise runmodal would cancel it and the
         // result would be 0, not 3.
         wxCommandEvent dbl(wxEVT_LISTBOX_DCLICK, 18464);
         dbl.SetEventObject(d->list);
         d->list->ProcessWindowEvent(dbl);
       },
       3},
      {"OK without a choice", [](Cciflst* d) { d->list->SetSelection(wxNOT_FOUND); click(d, ID_DIALOG_OK); }, 0},
      {"Cancel", [](Cciflst* d) { d->list->SetSelection(1); click(d, ID_DIALOG_CANCEL); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cciflst dialog;
    const int result = runmodal<Cciflst>([&] { return dialog.dodialog(nullptr); }, [&](Cciflst* d) {
      EXPECT_EQ(d->GetTitle(), "Data Sets in Import File");
      EXPECT_EQ(d->FindWindow(18465)->GetLabel(), "File: /data/two.cif");
      ASSERT_EQ(d->list->GetCount(), 3u);
      EXPECT_EQ(d->list->GetString(0), "  1   set1");
      c.act(d);
    });
    EXPECT_EQ(result, c.result);
  }
}

// The stored extension is a dot and at most three of the typed letters: "abcd" becomes ".abc", an
// empty field becomes "." alone, and ".ent" does not get a second dot. It goes to the entry of
// wxgen.impext selected by wxgen.impno, here 15.
TEST_F(ImportDialogs, OptionsStoreTheExtensionWithItsDot) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"pdb", ".pdb"}, {"abcd", ".abc"}, {"", "."}, {".ent", ".ent"}};
  wxgen.impno = 15;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Cimpgen dialog;
    const int result = runmodal<Cimpgen>([&] { return dialog.dodialog(nullptr); }, [&](Cimpgen* d) {
      text(d, 6030)->SetValue(c.typed);
      click(d, ID_DIALOG_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(wxgen.impext[15], c.stored);
  }
}

TEST_F(ImportDialogs, OptionsHideWhatTheFormatCannotUse) {
  struct Case {
    int impno;
    const char* title;
    bool hidden[4];  // boundary, temperature factors, symmetry, types
  } cases[] = {
      {15, "Import PDB file", {true, true, true, true}},
      {2, "Import SHELX-93 file", {false, false, true, false}},
      {3, "Import CIF file", {false, false, false, false}},
  };
  // Same order as the hidden flags in Case: ids[k] is the control that hidden[k] describes.
  const int ids[4] = {6022, 6454, 6028, 6024};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.impno);
    wxgen.impno = c.impno;
    Cimpgen dialog;
    runmodal<Cimpgen>([&] { return dialog.dodialog(nullptr); }, [&](Cimpgen* d) {
      EXPECT_EQ(d->GetTitle(), "Import File");
      EXPECT_EQ(d->FindWindow(6181)->GetLabel(), c.title);
      for (int k = 0; k < 4; ++k) EXPECT_EQ(!d->FindWindow(ids[k])->IsShown(), c.hidden[k]) << ids[k];
      // These controls stay visible for all three formats, even for 15, which hides all four
      // groups above.
      for (int id : {6218, 6305, 6030, 6026, 6307}) EXPECT_TRUE(d->FindWindow(id)->IsShown()) << id;
    });
  }
}

// A stored choice may not exist for the next format. Format 0 has three boundaries and shows
// choice 2; format 3 has only two, so the same stored 2 appears as "Molecules in Crystal", and OK
// then stores its index, 1.
TEST_F(ImportDialogs, OnlyFreeFormOffersThreeBoundaries) {
  bc.impbound = 2;
  wxgen.impno = 0;
  {
    Cimpgen dialog;
    runmodal<Cimpgen>([&] { return dialog.dodialog(nullptr); }, [](Cimpgen* d) {
      EXPECT_EQ(radio(d, 6022)->GetCount(), 3u);
      EXPECT_EQ(radio(d, 6022)->GetSelection(), 2);
      EXPECT_EQ(radio(d, 6022)->GetString(2), "Molecule (Cartesian coordinates)");
    });
  }
  EXPECT_EQ(bc.impbound, 2);  // Cancel changes no option
  wxgen.impno = 3;
  Cimpgen dialog;
  const int result = runmodal<Cimpgen>([&] { return dialog.dodialog(nullptr); }, [](Cimpgen* d) {
    EXPECT_EQ(radio(d, 6022)->GetCount(), 2u);
    EXPECT_EQ(radio(d, 6022)->GetStringSelection(), "Molecules in Crystal");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.impbound, 1);
}

TEST_F(ImportDialogs, CancelChangesNoOption) {
  wxgen.impno = 3;
  bc.impgenbonds = 0;
  bc.radfac = 1.0;
  wxgen.checkxyz = 0;
  bc.impbound = 1;
  Cimpgen dialog;
  const int result = runmodal<Cimpgen>([&] { return dialog.dodialog(nullptr); }, [](Cimpgen* d) {
    dynamic_cast<wxCheckBox*>(d->FindWindow(6218))->SetValue(true);
    text(d, 6307)->SetValue("1.5");
    text(d, 6030)->SetValue("xyz");
    radio(d, 6028)->SetSelection(1);
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bc.impgenbonds, 0);
  EXPECT_EQ(bc.radfac, 1.0);
  EXPECT_EQ(bc.impbound, 1);
  EXPECT_EQ(wxgen.checkxyz, 0);
  // With OK, the typed "xyz" would have been stored as ".xyz" in this entry.
  EXPECT_STREQ(wxgen.impext[3], ".cif");
}

// The cases build on each other and must stay in this order, since bc is not reset between them.
// The crystal case expects radius mode 1 and radius 0.35 only because the molecule case stored
// them.
TEST_F(ImportDialogs, MotionFileOptions) {
  bc.readdflt = 0;
  bc.vibradmode = 0;
  bc.vibconstrad = 0.2;
  bc.vibsecond = 2;
  bc.vibimpmode = 0;
  std::vector<std::string> calls;
  // The recorder holds a reference to the local calls, so it is replaced by an empty one before
  // the test ends. It is active for all the dialogs below, so the single expected entry also shows
  // that the three cases never opened the vectors dialog.
  setStubRecorder([&](const std::string& call) { calls.push_back(call); });
  struct Case {
    const char* what;
    std::function<void(Cimpvib*)> act;
    int result, radmode, second, impmode;
    double radius;
  } cases[] = {
      {"Cancel",
       [](Cimpvib* d) {
         radio(d, 6027)->SetSelection(1);
         text(d, 6546)->SetValue("0.5");
         click(d, ID_DIALOG_CANCEL);
       },
       0, 0, 2, 0, 0.2},
      {"molecule", [](Cimpvib* d) {
         radio(d, 6022)->SetSelection(1);
         radio(d, 6024)->SetSelection(1);
         text(d, 6546)->SetValue("0.35");
         click(d, ID_DIALOG_OK);
       },
       1, 1, 1, 0, 0.35},
      {"crystal", [](Cimpvib* d) {
         // Choice 2 is selected here, yet 0 is expected in vibsecond, because crystal mode
         // overrides this control.
         radio(d, 6024)->SetSelection(2);
         radio(d, 6027)->SetSelection(1);
         click(d, ID_DIALOG_OK);
       },
       1, 1, 0, 1, 0.35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cimpvib dialog;
    const int result = runmodal<Cimpvib>([&] { return dialog.dodialog(nullptr); }, [&](Cimpvib* d) {
      EXPECT_EQ(d->GetTitle(), "Import Quavern .MOT File");
      EXPECT_EQ(radio(d, 6027)->GetString(1), "Show as a crystal (Bravais cell)");
      EXPECT_EQ(radio(d, 6024)->GetCount(), 3u);
      EXPECT_EQ(d->FindWindow(6098)->GetLabel(), "Vectors...");
      c.act(d);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(bc.vibradmode, c.radmode);
    EXPECT_EQ(bc.vibsecond, c.second);  // crystal mode shows the secondary atoms as the primary
    EXPECT_EQ(bc.vibimpmode, c.impmode);
    EXPECT_DOUBLE_EQ(bc.vibconstrad, c.radius);
  }
  // The options shown are the stored ones; the vectors button opens the atom vectors dialog.
  Cimpvib dialog;
  runmodal<Cimpvib>([&] { return dialog.dodialog(nullptr); }, [](Cimpvib* d) {
    EXPECT_EQ(radio(d, 6027)->GetSelection(), 1);
    EXPECT_EQ(radio(d, 6022)->GetSelection(), 1);
    EXPECT_EQ(text(d, 6546)->GetValue(), "0.35");
    // Must be registered before the click: the vectors dialog is modal, so a later line would not
    // run until it had closed.
    whenshown<Cvector>([](Cvector* v) { v->EndModal(wxID_CANCEL); });
    click(d, 6098);
  });
  setStubRecorder({});
  EXPECT_EQ(calls, (std::vector<std::string>{"Cvector::dodialog"}));
}

}  // namespace
