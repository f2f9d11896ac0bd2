// The input atom editor and the global atom and bond properties notebook run modally: their
// pages, fields, stepping, swatches (read back from the screen) and the apply after OK.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/wx.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/csavechange.h"
#include "core/wx/helpconnection.h"
#include "input/atomlist.h"
#include "input/globalprops.h"
#include "input/wx/catglobnote.h"
#include "input/wx/catomsnote.h"
#include "tests/calc/calcfixture.h"
#include "tests/wx/dialogdriver.h"
// Last: the X11 macros (None, Bool, Status) would clash with the names above.
#include "tests/wx/screenpixel.h"

namespace atomeditors {

// Control ids of the atom editor.
enum {
  // Names ending in 0, and the first of each colour triple, are bases for an offset: AE_RIMR + 2
  // is AE_RIMB, and AE_DIST0 + 4 is the fifth distance row. The runs must stay contiguous.
  AE_LAST = 7701, AE_NEXT = 7702, AE_X = 7710, AE_SHUBNIKOV = 7713, AE_LABEL = 7714, AE_RADIUS = 7716,
  AE_PROTEIN = 7717, AE_RIMR = 7720, AE_RIMG = 7721, AE_RIMB = 7722, AE_RIMSWATCH = 7723, AE_FILLR = 7725,
  AE_RIMPAT = 7730, AE_FILLPAT = 7731, AE_PEN = 7732, AE_HACH0 = 7740, AE_SPACING = 7747,
  AE_TFTYPE = 7751, AE_COEF0 = 7752, AE_VECHEAD = 7760, AE_VECLEN = 7764,
  AE_ROWLABEL0 = 7773, AE_DIST0 = 7780, AE_OFFSET = 7792, AE_RESET2 = 7793,
};
// Control ids of the global properties notebook.
enum {
  // GlobalOption values are added to GP_OPTION0. Both AtomChange and BondChange values are added
  // to GP_FLAG0, so an id from there can belong to either page; the bond controls are therefore
  // looked up from the bond page instead of the whole dialog.
  GP_OPTION0 = 7801, GP_FLAG0 = 7820, GP_LABEL = 7841, GP_RADFACTOR = 7843, GP_FACT = 7845, GP_RR = 7846,
  GP_RG = 7847, GP_RB = 7848, GP_RSWATCH = 7849, GP_WID = 7859, GP_HACH = 7860, GP_HNO = 7861,
  GP_VECCHECK = 7880,
};

// Gives null when the id is missing or belongs to another kind of control. text() and type()
// dereference the result, so they need an id that really is a text field.
wxTextCtrl* field(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }
wxString text(wxWindow* d, int id) { return field(d, id)->GetValue(); }
// SetValue sends the text event that ChangeValue would leave out; the swatch tests depend on the
// dialog reacting to it.
void type(wxWindow* d, int id, const wxString& t) { field(d, id)->SetValue(t); }  // as typed: events
wxCheckBox* checkbox(wxWindow* d, int id) { return dynamic_cast<wxCheckBox*>(d->FindWindow(id)); }
wxRadioButton* radio(wxWindow* d, int id) { return dynamic_cast<wxRadioButton*>(d->FindWindow(id)); }

// A click on a check box or radio button: its new state, then its event.
void tick(wxWindow* d, int id, bool on) {
  // SetValue on these controls sends no event, so a handler would not notice the change unless one
  // is built and processed here. The state is set first because handlers may read the control
  // itself. A missing id ends this helper, but not the test that called it.
  wxWindow* w = d->FindWindow(id);
  ASSERT_NE(w, nullptr) << id;
  wxCommandEvent event(wxEVT_CHECKBOX, id);
  if (auto* box = dynamic_cast<wxCheckBox*>(w)) {
    box->SetValue(on);
  } else if (auto* button = dynamic_cast<wxRadioButton*>(w)) {
    button->SetValue(on);
    event.SetEventType(wxEVT_RADIOBUTTON);
  }
  // The handler reads the sender and the checked state from the event, as it would after a real
  // click.
  event.SetEventObject(w);
  event.SetInt(on ? 1 : 0);
  w->ProcessWindowEvent(event);
}

std::vector<std::string> tabs(wxNotebook* notebook) {
  std::vector<std::string> t;
  for (size_t i = 0; i < notebook->GetPageCount(); ++i) t.push_back(notebook->GetPageText(i).ToStdString());
  return t;
}

// Answers the "Save Changes" questions in turn (wxID_OK yes, wxID_CANCEL no).
class SaveReplies : public wxModalDialogHook {
 public:
  // The hook is in force from construction to destruction, so the object has to be alive while the
  // editor runs.
  explicit SaveReplies(std::deque<int> replies) : replies_(std::move(replies)) { Register(); }
  ~SaveReplies() override { Unregister(); }
  int asked = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    // wxID_NONE lets a dialog open normally; another value keeps it from being shown and becomes
    // the result of its ShowModal. The editor itself must pass through here unhindered.
    if (!dynamic_cast<Csavechange*>(dialog)) return wxID_NONE;
    ++asked;
    // Once the replies are used up, further questions get "no" but still count in `asked`, so a
    // surplus question shows up in the test's count.
    if (replies_.empty()) return wxID_CANCEL;
    const int r = replies_.front();
    replies_.pop_front();
    return r;
  }
  void Exit(wxDialog*) override {}

 private:
  std::deque<int> replies_;
};


class AtomEditors : public ::testing::Test {
 protected:
  // The editors work directly on the global records, so whole copies are kept here and put back
  // after the test.
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    calctest::freshstructure();
    wxgen.nosavequery = 0;
    wxgen.sounds = 1;
    iseed = 1;
    dorand = false;
    setHelpPageRecorder([this](const wxString& p) { helppages.push_back(p.ToStdString()); });
  }
  void TearDown() override {
    // The recorder captured this fixture, so it has to go before the fixture does.
    setHelpPageRecorder({});
    // Runs before the saved records are copied back, so that anything it changes in bc or wxgen is
    // overwritten by them.
    delallpt();
    bc = *savedbc;
    wxgen = *savedwx;
  }
  // Runs one modal dialog under `driver` and returns what dodialog gave. The driver is registered
  // first because dodialog does not return until the dialog has ended, so each driver finishes
  // with a click that closes it.
  template <class D, class... A>
  int run(D& dialog, std::function<void(D*)> driver, A... args) {
    whenshown<D>(driver);
    Guard guard(dialog);
    return dialog.dodialog(args...);
  }
  // n atoms "A1", "A2" ... of type 8, x = number / 10.
  static void atoms(int n) {
    for (int i = 1; i <= n; ++i) calctest::addatom(("A" + std::to_string(i)).c_str(), 8, i / 10.0, 0, 0, 0.5);
  }
  // The input atom list's "Add": one more atom, then the editor on it.
  int add(std::function<void(Catomsnote*)> driver) {
    // The atom has to exist before the editor opens, since bc.natom is then its number. This is
    // also why Cancel leaves it in the list.
    EXPECT_TRUE(appendinputatom());
    Catomsnote editor;
    return run<Catomsnote>(editor, driver, bc.natom, 1, nullptr);
  }
  // `n` counts from 1 while inat counts from 0: revise(1, ...) edits inat[0].
  int revise(int n, std::function<void(Catomsnote*)> driver) {
    Catomsnote editor;
    return run<Catomsnote>(editor, driver, n, 0, nullptr);
  }
  int global(std::function<void(Catglobnote*)> driver) {
    Catglobnote dialog;
    return run<Catglobnote>(dialog, driver, nullptr);
  }
  ScopedScriptedUi ui;
  std::vector<std::string> helppages;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};


// ---- the atom editor

TEST_F(AtomEditors, AddShowsTheFirstAtomDefaultsAndCancelKeepsTheAtom) {
  const int result = add([&](Catomsnote* e) {
    EXPECT_EQ(e->GetTitle(), "Add Atom Number 1");
    EXPECT_EQ(text(e, AE_LABEL), "xxx");
    EXPECT_EQ(text(e, AE_RADIUS), "0.2");
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(text(e, AE_RIMR + k), "0");
      EXPECT_EQ(text(e, AE_FILLR + k), "255");
    }
    EXPECT_EQ(dynamic_cast<wxChoice*>(e->FindWindow(AE_RIMPAT))->GetStringSelection(), "15 black");
    EXPECT_EQ(dynamic_cast<wxChoice*>(e->FindWindow(AE_FILLPAT))->GetStringSelection(), "0 white");
    EXPECT_EQ(text(e, AE_PEN), "1");
    EXPECT_EQ(text(e, AE_SPACING), "0.3");
    EXPECT_TRUE(checkbox(e, AE_SHUBNIKOV)->GetValue());
    EXPECT_TRUE(radio(e, AE_HACH0)->GetValue());
    EXPECT_EQ(e->FindWindow(AE_NEXT)->GetLabel(), "New");
    EXPECT_FALSE(e->FindWindow(AE_PROTEIN)->IsShown());  // no protein data
    EXPECT_EQ(tabs(e->notebook), std::vector<std::string>{"Basic"});
    click(e, AE_LAST);  // on atom 1: nothing
    EXPECT_EQ(e->GetTitle(), "Add Atom Number 1");
    // Typed but not stored: Cancel drops this 0.9, and the radius stays at the 0.2 the atom was
    // appended with.
    type(e, AE_RADIUS, "0.9");
    click(e, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bc.natom, 1);
  EXPECT_STREQ(inat[0].label, "xxx");
  EXPECT_DOUBLE_EQ(inat[0].radius, 0.2);  // the edit since is lost
}

TEST_F(AtomEditors, NewAppendsOnTheLastAtomAndLastAnsweredNoDropsIt) {
  atoms(4);
  // Gives atom 4 a label unlike the "A4" from atoms(), so that the appended atom can be recognised
  // as its copy.
  std::strcpy(inat[3].label, "Fe4");
  // Yes keeps atom 5 when "New" leaves it; no drops atom 6 when "Last" leaves it. The count goes
  // 5, 6, 5.
  SaveReplies replies({wxID_OK, wxID_CANCEL});
  const int result = add([&](Catomsnote* e) {
    EXPECT_EQ(e->GetTitle(), "Add Atom Number 5");
    EXPECT_EQ(text(e, AE_LABEL), "Fe4");  // a copy of atom 4
    EXPECT_EQ(text(e, AE_X), "0.4");
    click(e, AE_NEXT);  // "New": the appended atom is asked for
    EXPECT_EQ(replies.asked, 1);
    EXPECT_EQ(ui.bells, 1);
    EXPECT_EQ(bc.natom, 6);
    EXPECT_EQ(e->GetTitle(), "Add Atom Number 6");
    EXPECT_EQ(e->FindWindow(AE_NEXT)->GetLabel(), "New");
    click(e, AE_LAST);  // answered no: atom 6 goes
    EXPECT_EQ(replies.asked, 2);
    EXPECT_EQ(bc.natom, 5);
    // Atom 5 was accepted with the first yes, so it is now revised and no longer added. It is
    // again the last atom, hence "New"; atom 4 has one after it, hence "Next".
    EXPECT_EQ(e->GetTitle(), "Revise Atom Number 5");
    EXPECT_EQ(e->FindWindow(AE_NEXT)->GetLabel(), "New");
    click(e, AE_LAST);
    EXPECT_EQ(e->GetTitle(), "Revise Atom Number 4");
    EXPECT_EQ(e->FindWindow(AE_NEXT)->GetLabel(), "Next");
    EXPECT_EQ(replies.asked, 2);  // nothing changed, nothing asked
    click(e, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.natom, 5);
}

TEST_F(AtomEditors, StoreCutsLabelsAndColourLimitsStopOk) {
  atoms(2);
  bc.atnewflag = 0;
  EXPECT_EQ(revise(2, [&](Catomsnote* e) { click(e, ID_DIALOG_OK); }), 1);
  EXPECT_EQ(bc.atnewflag, 0);  // OK without a change

  // A blank becomes an underscore, and a label of eight characters is cut to seven.
  const struct {
    const char *typed, *stored;
  } labels[] = {{"AB CD", "AB_CD"}, {"ABCDEFGH", "ABCDEFG"}};
  for (const auto& l : labels) {
    const int result = revise(1, [&](Catomsnote* e) {
      type(e, AE_LABEL, l.typed);
      type(e, AE_RIMR, "256");
      // Forgets earlier messages, so that the text found below comes from this click.
      ui.clear();
      click(e, ID_DIALOG_OK);
      // Still modal means that OK was refused and the typed values can be corrected.
      EXPECT_TRUE(e->IsModal());
      EXPECT_TRUE(ui.sawText("Value of 256 is higher than limit of 255"));
      click(e, AE_NEXT);  // stopped the same way
      EXPECT_EQ(e->GetTitle(), "Revise Atom Number 1");
      type(e, AE_RIMR, "255");
      click(e, ID_DIALOG_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(inat[0].label, l.stored);
    // Component 0 is red. The limit itself is allowed: 255 is stored where 256 was refused.
    EXPECT_EQ(cref2rgb(inat[0].rimcol, 0), 255);
    EXPECT_EQ(bc.atnewflag, 1);
  }
}

TEST_F(AtomEditors, BadInputStoresNothingHalfway) {
  atoms(1);
  inat[0].hachpat = 99;  // no button for it
  inat[0].rimpat = -3;   // no item for it
  const int result = revise(1, [&](Catomsnote* e) {
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(radio(e, AE_HACH0 + k)->GetValue()) << k;
    EXPECT_EQ(dynamic_cast<wxChoice*>(e->FindWindow(AE_RIMPAT))->GetSelection(), wxNOT_FOUND);
    type(e, AE_LABEL, wxString('L', 300));
    type(e, AE_RADIUS, "nan");
    ui.clear();
    click(e, ID_DIALOG_OK);
    EXPECT_TRUE(e->IsModal());
    EXPECT_FALSE(ui.shown.empty());
    // Only the radius is typed again. The long label is still in its field from before the refused
    // OK, and the second OK stores it cut to seven letters.
    type(e, AE_RADIUS, "0.75");
    click(e, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  // With no button or item selected for them, the odd values come through OK unchanged and are not
  // replaced by a default.
  EXPECT_EQ(inat[0].hachpat, 99);
  EXPECT_EQ(inat[0].rimpat, -3);
  EXPECT_STREQ(inat[0].label, "LLLLLLL");
  EXPECT_DOUBLE_EQ(inat[0].radius, 0.75);

  revise(1, [&](Catomsnote* e) {
    tick(e, AE_HACH0 + 3, true);  // picking one replaces it
    EXPECT_TRUE(radio(e, AE_HACH0 + 3)->GetValue());
    tick(e, AE_HACH0 + 5, true);
    EXPECT_FALSE(radio(e, AE_HACH0 + 3)->GetValue());
    click(e, ID_DIALOG_OK);
  });
  // The stored pattern is the button's offset from AE_HACH0.
  EXPECT_EQ(inat[0].hachpat, 5);
}

TEST_F(AtomEditors, PagesFollowTheStructureAndHelpFollowsTheTab) {
  atoms(1);
  ASSERT_EQ(nalelip(bc.natommax), 1);
  ASSERT_EQ(nalatvec(bc.natommax), 1);
  // With hastfac set, the temperature factor page shows for unitcell but not for inputatoms. With
  // indivdist set, slice gives "Slice Offset" and slicemolecules "Central Distances"; slice
  // without it leaves "Basic" alone.
  const struct {
    unsigned hastfac;
    int bndoption;
    unsigned indivdist;
    unsigned hasvectors;
    std::vector<std::string> tabs;
  } cases[] = {
      {1, Boundary::unitcell, 0, 1, {"Basic", "Temp. Factors", "Vector"}},
      {1, Boundary::inputatoms, 0, 1, {"Basic", "Vector"}},
      {0, Boundary::slice, 1, 0, {"Basic", "Slice Offset"}},
      {0, Boundary::slicemolecules, 1, 0, {"Basic", "Central Distances"}},
      {0, Boundary::slice, 0, 0, {"Basic"}},
  };
  for (const auto& c : cases) {
    bc.hastfac = c.hastfac;
    bc.bndoption = c.bndoption;
    bc.indivdist = c.indivdist;
    bc.hasvectors = c.hasvectors;
    revise(1, [&](Catomsnote* e) {
      EXPECT_EQ(tabs(e->notebook), c.tabs) << c.bndoption;
      helppages.clear();
      e->notebook->SetSelection(e->notebook->GetPageCount() - 1);
      click(e, ID_DIALOG_HELP);
      EXPECT_TRUE(e->IsModal());
      // The help page follows the selected tab, here the last one. "Temp. Factors" is not last in
      // any of the cases, so it has no branch below.
      const std::string last = c.tabs.back();
      const std::string expected = last == "Basic"           ? "hidd_propat_basic.htm"
                                   : last == "Vector"        ? "hidd_propat_vect.htm"
                                   : last == "Slice Offset"  ? "hidd_propat_sloff.htm"
                                                             : "hidd_propat_cent.htm";
      EXPECT_EQ(helppages, std::vector<std::string>{expected}) << c.bndoption;
      click(e, ID_DIALOG_CANCEL);
    });
  }
}

TEST_F(AtomEditors, TempFactorTypeVectorLengthAndDistanceRows) {
  atoms(1);
  // elip[0] and atvec[0] are written below, so the test stops here if either call does not return
  // 1.
  ASSERT_EQ(nalelip(bc.natommax), 1);
  ASSERT_EQ(nalatvec(bc.natommax), 1);
  bc.hastfac = 1;
  bc.bndoption = Boundary::forms;
  bc.indivdist = 1;
  elip[0].tftype = 6;
  elip[0].coef[0] = 1.75;
  atvec[0] = {{1, 0, 0}, 2.0};
  // Three forms for six distance rows: the last three rows have no form to name, yet remain
  // editable.
  bc.nformbnd = 3;
  for (int f = 0; f < 3; ++f) infm[1][f] = {1.0 + f, {1, 0, f}};
  // Both indices count from 1, form first and then atom. Row offset 4 is therefore form 5, which
  // shows 0.5 * 5 = 2.5.
  for (int f = 1; f <= 6; ++f) bc.indivdst[f][1] = 0.5 * f;
  bc.atnewflag = 0;
  const int result = revise(1, [&](Catomsnote* e) {
    EXPECT_EQ(e->FindWindow(AE_VECHEAD)->GetLabel(), "    A1   0.1000   0.0000   0.0000");
    EXPECT_EQ(e->FindWindow(AE_ROWLABEL0 + 2)->GetLabel(), "    3        1     0     2        3.0000");
    for (int r = 3; r < 6; ++r) {
      EXPECT_EQ(e->FindWindow(AE_ROWLABEL0 + r)->GetLabel(), "") << r;
      EXPECT_TRUE(e->FindWindow(AE_DIST0 + r)->IsEnabled());
    }
    EXPECT_EQ(text(e, AE_DIST0 + 4), "2.5");
    dynamic_cast<wxRadioBox*>(e->FindWindow(AE_TFTYPE))->SetSelection(10);
    EXPECT_EQ(text(e, AE_COEF0), "1.75");
    // Differs from the stored 2.0 by 0.0005, too little to count as a change, so the flag checked
    // afterwards comes from the new type.
    type(e, AE_VECLEN, "2.0005");
    click(e, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(elip[0].tftype, 10);
  EXPECT_DOUBLE_EQ(elip[0].coef[0], 1.75);
  EXPECT_EQ(bc.atnewflag, 1);  // the type changed

  bc.atnewflag = 0;
  revise(1, [&](Catomsnote* e) {
    type(e, AE_VECLEN, "2.0009");  // within 0.001: no change
    type(e, AE_DIST0 + 4, "7.5");  // an unlabelled row still stores
    click(e, ID_DIALOG_OK);
  });
  EXPECT_DOUBLE_EQ(bc.indivdst[5][1], 7.5);
  // Set by the distance, as the length moved by just 0.0004.
  EXPECT_EQ(bc.atnewflag, 1);
  bc.atnewflag = 0;
  revise(1, [&](Catomsnote* e) {
    // The difference is 0.0003 from the last stored length but 0.0012 from the original 2.0. The
    // flag staying 0 shows that small edits are stored and that the comparison is with the latest
    // value.
    type(e, AE_VECLEN, "2.0012");  // against 2.0009 stored
    click(e, ID_DIALOG_OK);
  });
  EXPECT_EQ(bc.atnewflag, 0);
}

TEST_F(AtomEditors, NewAtomUnderTheSliceAndResetThenCancel) {
  atoms(1);
  bc.bndoption = Boundary::slice;
  bc.slicemode = 1;
  bc.indivdist = 1;
  bc.nformbnd = 6;
  bc.sliced = 2;
  bc.slicethick = 1;
  bc.sliceoffset = 0.25;
  add([&](Catomsnote* e) {
    EXPECT_EQ(tabs(e->notebook), (std::vector<std::string>{"Basic", "Slice Offset"}));
    // The new atom, number 2, starts with the overall bc.sliceoffset.
    EXPECT_EQ(text(e, AE_OFFSET), "0.25");
    click(e, ID_DIALOG_OK);
  });
  EXPECT_DOUBLE_EQ(bc.slcoff[2], 0.25);
  EXPECT_DOUBLE_EQ(bc.indivdst[1][2], 1.5);
  EXPECT_DOUBLE_EQ(bc.indivdst[2][2], 0.5);

  // Moves the atom's offset away from the overall 0.25, so that the reset has something to change.
  bc.slcoff[2] = 0.9;
  const int result = revise(2, [&](Catomsnote* e) {
    EXPECT_EQ(text(e, AE_OFFSET), "0.9");
    // The question is asked during the click, so its answer has to be waiting beforehand.
    ui.answers = {MB_OK};
    click(e, AE_RESET2);
    EXPECT_EQ(ui.shown.back().text, "Do you want to set the slice offset for this atom to the overall value?");
    EXPECT_EQ(text(e, AE_OFFSET), "0.25");
    click(e, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(result, 0);
  // The reset writes to bc at once and does not wait for OK, so Cancel leaves 0.25 and does not
  // bring back 0.9.
  EXPECT_DOUBLE_EQ(bc.slcoff[2], 0.25);
}

TEST_F(AtomEditors, AtomsPastSixtyShowTheirDistancesDisabled) {
  atoms(61);
  bc.bndoption = Boundary::forms;
  bc.indivdist = 1;
  bc.nformbnd = 1;
  // The form's own distance. Atom 61 shows this value in its disabled field.
  infm[1][0] = {2.5, {1, 1, 1}};
  revise(61, [&](Catomsnote* e) {
    EXPECT_FALSE(e->FindWindow(AE_DIST0)->IsEnabled());
    EXPECT_EQ(text(e, AE_DIST0), "2.5");  // what it is drawn with
    // Steps to atom 60, the last one whose distances can be edited.
    click(e, AE_LAST);
    EXPECT_TRUE(e->FindWindow(AE_DIST0)->IsEnabled());
    click(e, ID_DIALOG_OK);
  });
}

TEST_F(AtomEditors, TypingAColourRepaintsItsSwatch) {
  add([&](Catomsnote* e) {
    EXPECT_EQ(onscreen(e->basic, AE_RIMSWATCH), wxColour(0, 0, 0));
    type(e, AE_RIMR, "255");
    type(e, AE_RIMG, "0");
    type(e, AE_RIMB, "0");
    // onscreen() reads the middle pixel of the swatch from the display, so this checks the actual
    // repaint and not just a stored colour.
    EXPECT_EQ(onscreen(e->basic, AE_RIMSWATCH), wxColour(255, 0, 0));
    click(e, ID_DIALOG_OK);
  });
  EXPECT_EQ(inat[0].rimcol, static_cast<unsigned>(rgb2cref(255, 0, 0)));
}

// ---- the global properties

TEST_F(AtomEditors, GlobalVectorChecksMirrorAndResetsOpenEachTime) {
  atoms(3);
  ASSERT_EQ(nalatvec(bc.natommax), 1);
  const int result = global([&](Catglobnote* d) {
    EXPECT_EQ(d->GetTitle(), "Atoms/Bonds - Global");
    EXPECT_EQ(tabs(d->notebook), (std::vector<std::string>{"Which Atoms/Bonds", "Atom Variables", "Vectors"}));
    EXPECT_FALSE(d->FindWindow(GP_FLAG0 + AtomChange::tempfactors)->IsShown());
    EXPECT_TRUE(d->FindWindow(GP_FLAG0 + AtomChange::vector)->IsShown());
    // The vector flag has a check box on two pages. Ticking one must set the other, and clearing
    // the second must clear the first.
    tick(d->atomvars, GP_FLAG0 + AtomChange::vector, true);
    EXPECT_TRUE(checkbox(d, GP_VECCHECK)->GetValue());
    tick(d->vectors, GP_VECCHECK, false);
    EXPECT_FALSE(checkbox(d, GP_FLAG0 + AtomChange::vector)->GetValue());
    tick(d, GP_OPTION0, true);  // all atoms
    tick(d, GP_FLAG0 + AtomChange::label, true);
    tick(d, GP_FLAG0 + AtomChange::hachspacing, true);
    type(d, GP_LABEL, "Ox 1");
    // The width and the number typed below have no flag ticked; they are there to show that the
    // next opening resets them.
    type(d, GP_WID, "0.5");
    type(d, GP_HACH, "0.2");
    type(d, GP_HNO, "3");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(inat[2].label, "Ox_1");
  EXPECT_DOUBLE_EQ(inat[2].hachspace, 0.2);
  // Two changes were ticked, the label and the hatch spacing, and two boxes came up.
  EXPECT_EQ(ui.shown.size(), 2u);
  // global() builds a new dialog, so the ticks found here were kept outside the first one, while
  // the value fields start afresh.
  global([&](Catglobnote* d) {
    EXPECT_EQ(text(d, GP_LABEL), "");
    EXPECT_EQ(text(d, GP_WID), "0");
    EXPECT_EQ(text(d, GP_HACH), "0.3");
    EXPECT_EQ(text(d, GP_HNO), "0");
    EXPECT_TRUE(checkbox(d, GP_FLAG0 + AtomChange::label)->GetValue());  // the checks as left
    EXPECT_TRUE(radio(d, GP_OPTION0)->GetValue());
    type(d, GP_RR, "300");
    ui.clear();
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    EXPECT_TRUE(ui.sawText("Value of 300 is higher than limit of 255"));
    click(d, ID_DIALOG_CANCEL);
  });
  // The label flag was still ticked over an empty field; neither the refused OK nor Cancel applied
  // it.
  EXPECT_STREQ(inat[2].label, "Ox_1");
}

TEST_F(AtomEditors, GlobalBondFactorWithTheBondPage) {
  atoms(1);
  for (double r : {0.1, 0.2}) {
    // Makes room for one more bond before it is written; nbond goes up only once the entry has
    // been cleared.
    ASSERT_TRUE(ialinbo(bc.nbond + 1));
    inbo[bc.nbond] = _inbo{};
    inbo[bc.nbond++].radius = r;
  }
  global([&](Catglobnote* d) {
    EXPECT_EQ(tabs(d->notebook), (std::vector<std::string>{"Which Atoms/Bonds", "Atom Variables"}));
    click(d, ID_DIALOG_CANCEL);
  });
  // The two input bonds alone did not bring up the bond page; it appears once there are generated
  // bonds.
  bc.ngnbond = 3;
  ui.answers = {MB_OK};
  const int result = global([&](Catglobnote* d) {
    ASSERT_NE(d->bondvars, nullptr);
    EXPECT_EQ(tabs(d->notebook)[2], "Bond Variables");
    tick(d, GP_OPTION0 + GlobalOption::allbonds, true);
    tick(d->bondvars, GP_FLAG0 + BondChange::radius, true);
    // Makes the radius change a multiplication: by 1.5, 0.1 becomes 0.15 and 0.2 becomes 0.3. The
    // products are not exact in binary, hence the tolerance below.
    tick(d->bondvars, GP_RADFACTOR, true);
    field(d->bondvars, GP_FACT)->SetValue("1.5");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown.back().text, "Modify radius for all bonds ?");
  EXPECT_NEAR(inbo[0].radius, 0.15, 1e-12);
  EXPECT_NEAR(inbo[1].radius, 0.3, 1e-12);
}

TEST_F(AtomEditors, GlobalRimSwatchFollowsTyping) {
  atoms(1);
  global([&](Catglobnote* d) {
    // Brings the page with the swatch to the front; the colour is read from the screen, where a
    // page behind another cannot be seen.
    d->notebook->SetSelection(1);
    type(d, GP_RR, "255");
    type(d, GP_RG, "0");
    type(d, GP_RB, "0");
    EXPECT_EQ(onscreen(d->atomvars, GP_RSWATCH), wxColour(255, 0, 0));
    click(d, ID_DIALOG_CANCEL);
  });
}

}  // namespace atomeditors
