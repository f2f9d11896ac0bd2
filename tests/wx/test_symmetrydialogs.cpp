// The symmetry dialogs run modally: the option loop through the real dialogs, the space-group
// notebook with HALL.DAT (Select, OK, Reset list, a missing file), the point groups, the
// Cartesian matrices and the custom operators.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "core/wx/helpconnection.h"
#include "display/wx/cmaglab.h"
#include "symmetry/symnote.h"
#include "symmetry/wx/csymct.h"
#include "symmetry/wx/csymcu.h"
#include "symmetry/wx/csymdlg.h"
#include "symmetry/wx/csymnote.h"
#include "symmetry/wx/csympt.h"
#include "tests/support/bcguard.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogdriver.h"

namespace symmetrydialogs {

// Runs one step on each modal dialog as it opens, in order; a dialog left open by the last
// step (or one no step was written for) is cancelled.
class ModalScript {
 public:
  using Step = std::function<void(wxDialog*)>;
  // The script has to exist before dodialog is called, because that call blocks until the dialog
  // closes. The modal loop then delivers the timer events, and every 20 ms tick looks for a dialog
  // to work on.
  explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { tick(); });
    timer_.Start(20);
  }
  ~ModalScript() { timer_.Stop(); }
  std::vector<std::string> titles;  // of the dialogs the steps ran on

 private:
  // One tick gives at most one step to one dialog, the first modal one in the library's list of
  // windows. A step that leaves its dialog open hands the same dialog to the next step at a later
  // tick. With no steps left the dialog is cancelled, so a missing OK shows up as a failed check
  // and not as a hanging run.
  void tick() {
    // A step may open a dialog of its own or run events while the timer goes on firing. The flag
    // makes those ticks return at once; without it the next step would start inside the current
    // one.
    if (running_) return;
    for (wxWindow* w : wxTopLevelWindows) {
      auto* d = dynamic_cast<wxDialog*>(w);
      if (!d || !d->IsModal()) continue;
      running_ = true;
      if (next_ < steps_.size() && ++ticks_ < 1000) {
        // The title is copied before the step runs, since the step may close the dialog. The tests
        // compare this list to prove which dialogs opened and in what order.
        titles.push_back(std::string(d->GetTitle().utf8_str()));
        steps_[next_++](d);
      } else {
        d->EndModal(ID_DIALOG_CANCEL);
      }
      running_ = false;
      return;
    }
  }
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int ticks_ = 0;
  bool running_ = false;
  wxTimer timer_;
};

wxTextCtrl* text(wxWindow* w, int id) { return dynamic_cast<wxTextCtrl*>(w->FindWindow(id)); }

std::vector<std::string> texts(const ScriptedUi& ui) {
  std::vector<std::string> out;
  for (const auto& s : ui.shown) out.push_back(s.text);
  return out;
}

// Gives null when the open dialog is of another class, so the steps assert on the result before
// they use it.
Csymnote* notebookOf(wxDialog* d) { return dynamic_cast<Csymnote*>(d); }

// Selects line `n` of the notebook's list and presses Select.
void selectLine(Csymnote* d, int n) {
  // SetSelection sends no event, so the press of Select is what brings the line's symbols into the
  // three text fields.
  d->list->SetSelection(n);
  click(d->basic, 6517);
}

// Kinds 0, 1 and 2 stand for the buttons 6022, 6023 and 6024, the same numbers that end up in
// bc.symkind.
void chooseKind(Csymnote* d, int kind) {
  auto* radio = dynamic_cast<wxRadioButton*>(d->basic->FindWindow(6022 + kind));
  ASSERT_NE(radio, nullptr);
  // SetValue turns the button on without sending an event. The event of a real click is therefore
  // built by hand and sent through the button, or the dialog's handler would not learn of the
  // change.
  radio->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, 6022 + kind);
  event.SetEventObject(radio);
  radio->ProcessWindowEvent(event);
}

// Compares the whole number field, so "15" does not find the line "15:b1". The index into lines is
// also used as the index into the list box, which means the two must stay in step row for row. The
// result is -1 when no line matches.
int lineOf(Csymnote* d, const std::string& number) {
  for (std::size_t i = 0; i < d->lines.size(); ++i)
    if (halllinefields(d->lines[i]).number == number) return static_cast<int>(i);
  return -1;
}

// Each of the five settings is run with each of the three kinds, so 15 dialogs open. The expected
// symbols are those of one HALL.DAT line, for example 15:b1 with "C 1 2/c 1" and "-C 2yc".
TEST(Symnote, SelectFillsTheSymbolsAndOkGivesTheSetting) {
  struct Case {
    const char* number;
    const char* hm;
    const char* hall;
  } cases[] = {{"15:b1", "C 1 2/c 1", "-C 2yc"}, {"125:2", "P 4/n b m:2", "-P 4a 2b"}, {"146:R", "R 3:R", "P 3*"},
               {"227:1", "F d -3 m:1", "F 4d 2 3 -1d"}, {"68:2ba-c", "C c c b:2", "-C 2b 2c"}};
  for (const Case& c : cases)
    for (int kind = 0; kind < 3; ++kind) {
      BcGuard guard;
      ScopedScriptedUi ui;
      // Set before the dialog opens, and true just for 146:R, the one case in rhombohedral axes.
      bc.rhombaxes = std::strstr(c.number, ":R") != nullptr;
      // The texts are copied out by the step, because the dialog is a temporary that is gone once
      // dodialog has returned.
      std::string shown[3];
      ModalScript script({[&](wxDialog* w) {
        Csymnote* d = notebookOf(w);
        // A failed ASSERT leaves the step, not the test. The dialog is then still open with no
        // step to follow, so the next tick cancels it, dodialog gives 0 and the test goes on to
        // report the failure.
        ASSERT_NE(d, nullptr);
        const int line = lineOf(d, c.number);
        ASSERT_GE(line, 0) << c.number;
        selectLine(d, line);
        shown[0] = text(d->basic, 6057)->GetValue().utf8_str();
        shown[1] = text(d->basic, 6030)->GetValue().utf8_str();
        shown[2] = text(d->basic, 6515)->GetValue().utf8_str();
        chooseKind(d, kind);
        click(d, ID_DIALOG_OK);
      }});
      EXPECT_EQ(Csymnote().dodialog(nullptr), 1);
      EXPECT_EQ(shown[0], c.number);
      EXPECT_EQ(shown[1], c.hm);
      EXPECT_EQ(shown[2], c.hall);
      // The chosen kind is stored in symkind but does not change the setting found: number,
      // Hermann-Mauguin symbol and Hall symbol of one line all lead back to the same sgnumber.
      EXPECT_STREQ(bc.sgnumber, c.number) << "kind " << kind;
      EXPECT_EQ(bc.symkind, kind);
      EXPECT_EQ(bc.symopt, SymOption::spacegroup);
    }
}

TEST(Symnote, OpensOnTheLineOfTheNumberWithTheRecordShown) {
  BcGuard guard;
  ScopedScriptedUi ui;
  // The bare number carries no setting. The dialog still has to find a line for it, and with this
  // symbol that is "15:b1".
  std::strcpy(bc.sgnumber, "15");
  std::strcpy(bc.sghm, "C 1 2/c 1");
  bc.symkind = 1;
  bc.itvolume = 1;
  bc.magsym = 1;
  bc.sgflags[13] = 1;
  bc.sgflags[5] = 1;
  bc.lattice = Lattice::primitive;
  // Starts at 1 so that the reset can be seen. With a primitive lattice the dialog sets it to 0
  // although the run ends in Cancel.
  bc.magaxes = 1;
  std::string selected, lattice, rotation, title, volume;
  bool kindHall = false, shubnikov = false, axesEnabled = true;
  int pages = 0;
  ModalScript script({[&](wxDialog* w) {
    Csymnote* d = notebookOf(w);
    ASSERT_NE(d, nullptr);
    title = d->GetTitle().utf8_str();
    pages = static_cast<int>(d->notebook->GetPageCount());
    selected = halllinefields(d->lines[d->list->GetSelection()]).number;
    // one button of the three is on
    kindHall = dynamic_cast<wxRadioButton*>(d->basic->FindWindow(6023))->GetValue() &&
               !dynamic_cast<wxRadioButton*>(d->basic->FindWindow(6022))->GetValue() &&
               !dynamic_cast<wxRadioButton*>(d->basic->FindWindow(6024))->GetValue();
    shubnikov = dynamic_cast<wxCheckBox*>(d->basic->FindWindow(6518))->GetValue();
    volume = dynamic_cast<wxRadioBox*>(d->basic->FindWindow(6025))->GetStringSelection().utf8_str();
    lattice = d->shubnikov->FindWindow(8056)->GetLabel().utf8_str();
    rotation = d->shubnikov->FindWindow(8057)->GetLabel().utf8_str();
    axesEnabled = d->shubnikov->FindWindow(6026)->IsEnabled();
    click(d, ID_DIALOG_CANCEL);
  }});
  EXPECT_EQ(Csymnote().dodialog(nullptr), 0);
  EXPECT_EQ(title, "Space-Group Symmetry");
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(selected, "15:b1");
  EXPECT_TRUE(kindHall);
  EXPECT_TRUE(shubnikov);
  EXPECT_EQ(volume, "Vol I (mono - c assumed)");
  EXPECT_EQ(lattice, "Lattice centering: c  -  Inversion: no");
  EXPECT_EQ(rotation, "Rotation:  C");
  EXPECT_FALSE(axesEnabled);
  EXPECT_EQ(bc.magaxes, 0);  // a primitive lattice has no supercell axes
  EXPECT_EQ(bc.symopt, 0);   // Cancel stores nothing
}

TEST(Symnote, WithoutHallDatTypedSymbolsWork) {
  BcGuard guard;
  ScopedScriptedUi ui;
  TempDir empty;
  Paths::overrideProgramDir(empty.path());
  bc.axtype = AxesType::monoclinic;
  std::string placeholder;
  std::string afterSelect = "unchanged";
  ModalScript script({[&](wxDialog* w) {
    Csymnote* d = notebookOf(w);
    ASSERT_NE(d, nullptr);
    placeholder = d->list->GetString(0).utf8_str();
    // ChangeValue sets the text without sending a text event, so the field holds a symbol that the
    // press of Select below must clear.
    text(d->basic, 6030)->ChangeValue("P 21/n");
    d->list->SetSelection(wxNOT_FOUND);
    click(d->basic, 6517);  // Select with no line: the texts empty
    afterSelect = text(d->basic, 6030)->GetValue().utf8_str();
    // Typed again because Select has just emptied the field. With kind 0 and monoclinic axes, OK
    // has to work out the setting from "P 21/n" without the list, and it comes to 14:b2.
    text(d->basic, 6030)->ChangeValue("P 21/n");
    chooseKind(d, 0);
    dynamic_cast<wxRadioBox*>(d->basic->FindWindow(6025))->SetSelection(1);
    click(d, ID_DIALOG_OK);
  }});
  const int result = Csymnote().dodialog(nullptr);
  // The override is global, so it is changed again before the checks. The at(0) below throws when
  // no message was shown, which would end the test with the directory still pointing at `empty`.
  Paths::overrideProgramDir("");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(texts(ui).at(0), "Unable to find or open HALL.DAT file.");
  EXPECT_EQ(placeholder, "ListItem");
  EXPECT_EQ(afterSelect, "");
  EXPECT_STREQ(bc.sgnumber, "14:b2");
  EXPECT_STREQ(bc.sghm, "P 21/n");
}

TEST(Symnote, HallDatWithLongLinesAndBinaryBytes) {
  BcGuard guard;
  ScopedScriptedUi ui;
  TempDir dir;
  {
    // The inner block closes the stream, so the whole file is on disk before the dialog reads it.
    // Binary mode keeps the line ends exactly as written, one of them with a carriage return.
    std::ofstream out(dir.file("HALL.DAT"), std::ios::binary);
    // The length 12 is given because the text contains a zero byte, at which a plain string
    // literal would end: three blanks, three odd bytes, three blanks, the zero and "zz".
    out << std::string(10000, '9') << "\n" << std::string("   \x01\xff\x80   \x00zz", 12) << "\r\n"
        << "   15:b1      C 1 2/c 1     -C 2yc\n";
  }
  Paths::overrideProgramDir(dir.path());
  std::strcpy(bc.sgnumber, "15");
  int count = 0, selected = -1;
  std::string number, hm, hall;
  ModalScript script({[&](wxDialog* w) {
    Csymnote* d = notebookOf(w);
    ASSERT_NE(d, nullptr);
    count = static_cast<int>(d->list->GetCount());
    selected = d->list->GetSelection();
    // The line of 10000 nines has no blanks to part its fields, so they are cut by width. The
    // checks expect 8, 13 and 18 characters for number, symbol and Hall symbol.
    selectLine(d, 0);
    number = text(d->basic, 6057)->GetValue().utf8_str();
    hm = text(d->basic, 6030)->GetValue().utf8_str();
    hall = text(d->basic, 6515)->GetValue().utf8_str();
    // Nothing is compared for the binary line; selecting it merely has to leave the dialog
    // working. It does count as a row, which is why the list has 3 entries and 15:b1 sits at index
    // 2.
    selectLine(d, 1);
    click(d, ID_DIALOG_CANCEL);
  }});
  EXPECT_EQ(Csymnote().dodialog(nullptr), 0);
  Paths::overrideProgramDir("");
  EXPECT_EQ(count, 3);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(number, std::string(8, '9'));
  EXPECT_EQ(hm, std::string(13, '9'));
  EXPECT_EQ(hall, std::string(18, '9'));
  EXPECT_TRUE(ui.shown.empty());
}

TEST(Symnote, ResetListBuildsAtOnceAndShowsTheSymbols) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.axtype = AxesType::orthorhombic;
  std::string number, hall, selected;
  ModalScript script({[&](wxDialog* w) {
    Csymnote* d = notebookOf(w);
    ASSERT_NE(d, nullptr);
    chooseKind(d, 0);
    text(d->basic, 6030)->ChangeValue("P n m a");
    // Reset list works from the typed symbol: "P n m a" gives number 62 and its Hall symbol, and
    // the list moves to that line. The group has 8 operations apart from translations, and with
    // inversion implied 4 of them are stored.
    click(d->basic, 6053);
    number = text(d->basic, 6057)->GetValue().utf8_str();
    hall = text(d->basic, 6515)->GetValue().utf8_str();
    selected = halllinefields(d->lines[d->list->GetSelection()]).number;
    click(d, ID_DIALOG_CANCEL);
  }});
  EXPECT_EQ(Csymnote().dodialog(nullptr), 0);
  EXPECT_EQ(number, "62");
  EXPECT_EQ(hall, "-P 2ac 2n");
  EXPECT_EQ(selected, "62");
  // built at once: Cancel keeps it (the centric half of the operations)
  EXPECT_EQ(bc.nsymop, 4);
}

TEST(Symnote, ShubnikovPageButtonsAndChangeOption) {
  BcGuard guard;
  ScopedScriptedUi ui;
  std::vector<std::string> calls;
  setStubRecorder([&](const std::string& call) { calls.push_back(call); });
  bc.symopt = SymOption::shubnikov;
  // Answers the question about memory for vectors that the second button raises. The labels dialog
  // is answered separately by the wxTEST_DIALOG expectation.
  ui.answers = {MB_CANCEL};
  ModalScript script({[&](wxDialog* w) {
    Csymnote* d = notebookOf(w);
    ASSERT_NE(d, nullptr);
    // "Labels...": the magnetic labels dialog, cancelled
    wxTEST_DIALOG(click(d->shubnikov, 6519), Answer<Cmaglab>([](Cmaglab*) { return static_cast<int>(ID_DIALOG_CANCEL); }));
    click(d->shubnikov, 6098);  // no vector array: asked, and Cancel stops
    // The button for changing the option closes the notebook with result 0 and leaves symopt at
    // notchosen, which is how getsymmetry knows to show the option dialog again.
    click(d, 8055);
  }});
  EXPECT_EQ(Csymnote().dodialog(nullptr), 0);
  // The recorder holds a reference to the local `calls`, so it has to be removed before the test
  // returns.
  setStubRecorder(nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"Cmaglab::dodialog"});
  EXPECT_EQ(texts(ui), std::vector<std::string>{"Do you want to allocate memory for vectors?"});
  EXPECT_EQ(bc.symopt, SymOption::notchosen);
}

TEST(Symnote, HelpShowsThePageOfTheShownTab) {
  BcGuard guard;
  ScopedScriptedUi ui;
  std::vector<std::string> pages;
  setHelpPageRecorder([&](const wxString& page) { pages.push_back(std::string(page.utf8_str())); });
  ModalScript script({[&](wxDialog* w) {
    Csymnote* d = notebookOf(w);
    ASSERT_NE(d, nullptr);
    click(d, ID_DIALOG_HELP);
    // Help is pressed once on each page, so the two recorded names show that the page is looked up
    // at the press and not when the dialog opens.
    d->notebook->SetSelection(1);
    click(d, ID_DIALOG_HELP);
    click(d, ID_DIALOG_CANCEL);
  }});
  EXPECT_EQ(Csymnote().dodialog(nullptr), 0);
  setHelpPageRecorder(nullptr);
  EXPECT_EQ(pages, (std::vector<std::string>{"hidd_propsym_basic.htm", "hidd_propsym_mag.htm"}));
}

// ---- the loop through the real dialogs

TEST(Getsymmetry, OptionDialogCancelAsksForNoSymmetry) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.symopt = SymOption::notchosen;
  // The first Cancel is answered with No, so the loop shows the option dialog again; the second
  // with Yes, which settles on no symmetry. Hence two titles and two equal questions.
  ui.answers = {MB_NO, MB_YES};
  ModalScript script({
      [](wxDialog* d) { click(d, ID_DIALOG_CANCEL); },
      [](wxDialog* d) { click(d, ID_DIALOG_CANCEL); },
  });
  getsymmetry(nullptr);
  EXPECT_EQ(script.titles, (std::vector<std::string>{"Symmetry Option", "Symmetry Option"}));
  const char* const question = "A symmetry option must be selected - do you want to select No symmetry (molecule) ?";
  EXPECT_EQ(texts(ui), (std::vector<std::string>{question, question}));
  EXPECT_EQ(bc.symopt, SymOption::nosymmetry);
  EXPECT_STREQ(bc.schoenflies, "C1");
}

TEST(Getsymmetry, NotebookChangeOptionThenPointGroup) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.symopt = SymOption::shubnikov;
  bc.ptgroupno = 1;
  int shownOption = -1;
  // Starts true, so the check also fails if the third step never ran.
  bool firstStillOn = true;
  ModalScript script({
      [](wxDialog* d) { click(d, 8055); },
      [&](wxDialog* d) {
        auto* options = dynamic_cast<wxRadioBox*>(d->FindWindow(6022));
        shownOption = options->GetSelection();
        options->SetSelection(1);
        click(d, ID_DIALOG_OK);
      },
      [&](wxDialog* d) {
        // The buttons count up from 8133 for group 1, so 8135 is group 3, the value expected in
        // ptgroupno. Its two operations are the identity and the twofold axis along c, "-X,-Y,Z".
        auto* c2 = dynamic_cast<wxRadioButton*>(d->FindWindow(8135));
        c2->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, 8135);
        event.SetEventObject(c2);
        c2->ProcessWindowEvent(event);
        // the 32 buttons are one group across their boxes
        firstStillOn = dynamic_cast<wxRadioButton*>(d->FindWindow(8133))->GetValue();
        click(d, ID_DIALOG_OK);
      },
  });
  getsymmetry(nullptr);
  EXPECT_EQ(script.titles, (std::vector<std::string>{"Space-Group Symmetry", "Symmetry Option",
                                                     "Symmetry - Point Group from Table"}));
  EXPECT_EQ(shownOption, 0);
  EXPECT_FALSE(firstStillOn);
  EXPECT_EQ(bc.symopt, SymOption::pointgroup);
  EXPECT_EQ(bc.ptgroupno, 3);
  EXPECT_STREQ(bc.sgnumber, "3:c");
  ASSERT_EQ(bc.nsymop, 2);
  EXPECT_STREQ(bc.symop[1], "-X,-Y,Z");
}

TEST(Getsymmetry, NoSymmetryCrystalThenKeepIt) {
  BcGuard guard;
  ScopedScriptedUi ui;
  // After OK the loop asks whether to change the option; No keeps it and ends the loop.
  ui.answers = {MB_NO};
  ModalScript script({[](wxDialog* d) {
    dynamic_cast<wxRadioBox*>(d->FindWindow(6022))->SetSelection(4);
    dynamic_cast<wxRadioBox*>(d->FindWindow(6027))->SetSelection(0);
    click(d, ID_DIALOG_OK);
  }});
  getsymmetry(nullptr);
  EXPECT_EQ(texts(ui), std::vector<std::string>{"Current option is to use no symmetry - do you want to change ?"});
  EXPECT_EQ(bc.symopt, SymOption::nosymmetry);
  EXPECT_STREQ(bc.sghm, "P1");
}

// ---- the other dialogs

TEST(Csympt, CancelKeepsEverythingAndOkBuilds) {
  BcGuard guard;
  ScopedScriptedUi ui;
  // There are 32 groups, so 40 has no button. The dialog shows the first one instead, yet after
  // Cancel the record still holds 40.
  bc.ptgroupno = 40;  // from an older file
  bool firstOn = false;
  ModalScript cancel({[&](wxDialog* d) {
    firstOn = dynamic_cast<wxRadioButton*>(d->FindWindow(8133))->GetValue();
    click(d, ID_DIALOG_CANCEL);
  }});
  EXPECT_EQ(Csympt().dodialog(nullptr), 0);
  EXPECT_TRUE(firstOn);
  EXPECT_EQ(bc.ptgroupno, 40);
  EXPECT_EQ(bc.symopt, 0);
}

std::string cartfile(const TempDir& dir) {
  const std::string path = dir.file("c2.sym");
  std::ofstream out(path);
  char line[64];
  // Fixed columns: the symbol padded to 10 characters, then numbers 3 and 5 wide. The last one, 2,
  // is the matrix count that the test finds in nsymmat.
  std::snprintf(line, sizeof line, "%-10s%3d%5d\n", "C2", 1, 2);
  out << line;
  return path;
}

TEST(Csymct, GetSymmetryThenOk) {
  BcGuard guard;
  ScopedScriptedUi ui;
  TempDir dir;
  const std::string path = cartfile(dir);
  bc.axtype = AxesType::orthorhombic;
  // In the order of the messages: OK for the missing file name, then No to converting the axes, so
  // axtype stays orthorhombic.
  ui.answers = {MB_OK, MB_NO};
  std::string summary;
  ModalScript script({[&](wxDialog* d) {
    summary = d->FindWindow(6031)->GetLabel().utf8_str();
    // The empty name must bring a message and leave the dialog open, since the same step goes on
    // to enter a real path.
    text(d, 6030)->ChangeValue("");
    click(d, 6033);
    text(d, 6030)->ChangeValue(wxString::FromUTF8(path));
    click(d, 6033);
    click(d, ID_DIALOG_OK);
  }});
  EXPECT_EQ(Csymct().dodialog(nullptr), 1);
  EXPECT_EQ(summary, "Symbol:  - centric  - matrices: 0");
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"No File name - enter name or use Browse button",
                                                  "Structure axes should be Cartesian - do you want to convert ?"}));
  EXPECT_EQ(bc.symopt, SymOption::cartesian);
  EXPECT_EQ(bc.cartsym, 1);
  EXPECT_EQ(bc.nsymmat, 2);
  EXPECT_STREQ(bc.cartsymfile, path.c_str());
  EXPECT_EQ(bc.axtype, AxesType::orthorhombic);
}

TEST(Csymcu, TypingAddingAtTheLimitAndTheAxis) {
  BcGuard guard;
  ScopedScriptedUi ui;
  bc.nsymop = 2;
  std::strcpy(bc.symop[0], "x,y,z");
  std::strcpy(bc.symop[1], "x,y,z");
  bc.monoaxis = 0;
  std::string line2, afterAdd;
  {
    // The inner block ends this script before the second one is made. Its timer would otherwise go
    // on, and having no steps left it would cancel the next dialog.
    ModalScript script({[&](wxDialog* w) {
      auto* d = dynamic_cast<Csymcu*>(w);
      ASSERT_NE(d, nullptr);
      auto* list = dynamic_cast<wxListBox*>(d->FindWindow(6042));
      list->SetSelection(1);
      wxCommandEvent select(wxEVT_LISTBOX, 6042);
      select.SetEventObject(list);
      select.SetInt(1);
      list->ProcessWindowEvent(select);
      auto* edit = text(d, 8069);
      // SetValue, unlike ChangeValue, sends a text event, so both texts pass through the handler
      // as typing would. The first is an unfinished operator, which has to be tolerated on the
      // way.
      edit->SetValue("-x,-y");
      edit->SetValue("-x,-y,z");  // each keystroke changes the line
      line2 = list->GetString(1).utf8_str();
      click(d, 6048);
      afterAdd = list->GetString(2).utf8_str();
      // The box counts from 0 and monoaxis from 1, so the first entry is stored as 1.
      dynamic_cast<wxRadioBox*>(d->FindWindow(6026))->SetSelection(0);
      click(d, ID_DIALOG_OK);
    }});
    EXPECT_EQ(Csymcu().dodialog(nullptr), 1);
  }
  EXPECT_EQ(line2, "  2  -x,-y,z");
  EXPECT_EQ(afterAdd, "  3  ");
  EXPECT_EQ(bc.nsymop, 3);
  EXPECT_EQ(bc.monoaxis, 1);
  EXPECT_EQ(bc.symopt, SymOption::custom);

  // at 192 operators Add says so and adds nothing; Cancel keeps the edits
  ScopedScriptedUi full;
  // Fills the table to its last place, so that one more operator would be written past the end if
  // Add did not check first.
  bc.nsymop = MAXSYMOP;
  for (int i = 0; i < MAXSYMOP; ++i) std::strcpy(bc.symop[i], "x,y,z");
  ModalScript limit({[](wxDialog* d) {
    click(d, 6048);
    click(d, ID_DIALOG_CANCEL);
  }});
  EXPECT_EQ(Csymcu().dodialog(nullptr), 0);
  EXPECT_EQ(texts(full), std::vector<std::string>{"Limit reached for symmetry operations: 192"});
  EXPECT_EQ(bc.nsymop, MAXSYMOP);
}

}  // namespace symmetrydialogs
