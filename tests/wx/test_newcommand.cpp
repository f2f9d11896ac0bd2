// The New command on the display, through the real dialogs of the new-data wizard answered
// by their titles: rock salt entered step by step from the start window, saved, calculated
// and drawn; the titles of a run without step prompts; an abandoned New that gives back the
// structure that was open; the questions before and after the wizard.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/wx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/newcommand.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/startup.h"
#include "core/uimessages.h"
#include "core/wx/initframe.h"
#include "core/wx/mainwin.h"
#include "core/wx/realapp.h"
#include "core/wx/wxui.h"
#include "gui/graxframe.h"
#include "gui/wx/graxframe.h"
#include "input/wx/catomsnote.h"
#include "settings/pagesetup.h"
#include "strfile/newfile.h"
#include "strfile/openfile.h"
#include "strfile/savefile.h"
#include "symmetry/symnote.h"
#include "symmetry/wx/csymnote.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogdriver.h"

// Named: the batched build joins the anonymous namespaces of several test files.
namespace newdatatest {

namespace fs = std::filesystem;

const char* const stepprompt = "Entering a New Data Set";
const char* const endprompt = "End of Mandatory Input";
const char* const calcquestion = "Data for a new file has been entered - calculate now ?";

// The display dialogs in the wizard's order.
const std::vector<std::string> displaytitles = {
    "Crystal Edge and Face Display", "Perspective", "Stereopair Angle", "Rims or Edges", "Line Widths",
    "Shading (Standard Mode)", "Background Color", "Display of Crystal Axes", "Unit-Cell Display",
    "Thermal Ellipsoid Parameters", "Initial Orientation", "Scaling", "Centering", "Calculation Output"};

// Answers every modal dialog by its title (a file chooser by its message), without showing
// it: the answers given for a title are used in turn, then the step prompts and the end
// prompt Continue and every other dialog ends as Cancel, which is also what its close box
// gives. The titles are kept in the order the dialogs came.
class ByTitle : public wxModalDialogHook {
 public:
  using Act = std::function<int(wxDialog*)>;
  ByTitle() { Register(); }
  ~ByTitle() override { Unregister(); }
  void on(const std::string& title, Act act) { acts[title].push_back(std::move(act)); }
  void on(const std::string& title, int code) {
    on(title, [code](wxDialog*) { return code; });
  }
  std::vector<std::string> titles;
  std::set<wxDialog*> prompts;  // the step prompt's windows

 protected:
  int Enter(wxDialog* dialog) override {
    std::string title(dialog->GetTitle().utf8_str());
    if (auto* chooser = dynamic_cast<wxFileDialog*>(dialog)) title = std::string(chooser->GetMessage().utf8_str());
    titles.push_back(title);
    if (title == stepprompt) prompts.insert(dialog);
    auto it = acts.find(title);
    if (it != acts.end() && !it->second.empty()) {
      Act act = std::move(it->second.front());
      it->second.pop_front();
      return act(dialog);
    }
    if (title == stepprompt || title == endprompt) return 0;
    return dynamic_cast<wxFileDialog*>(dialog) ? static_cast<int>(wxID_CANCEL) : static_cast<int>(ID_DIALOG_CANCEL);
  }
  void Exit(wxDialog*) override {}

 private:
  std::map<std::string, std::deque<Act>> acts;
};

// Questions answered by their text or caption (the others by the default, OK or Yes).
class Answers : public ScopedScriptedUi {
 public:
  std::map<std::string, int> bytext;
  int ask(const std::string& text, const std::string& caption, int style) override {
    const int scripted = ScopedScriptedUi::ask(text, caption, style);
    if (auto it = bytext.find(text); it != bytext.end()) return it->second;
    if (auto it = bytext.find(caption); it != bytext.end()) return it->second;
    return scripted;
  }
};

// One entry a line: a difference shows where it is.
std::string lines(const std::vector<std::string>& titles) {
  std::string out;
  for (const std::string& t : titles) out += t + "\n";
  return out;
}

wxTextCtrl* textof(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }
void type(wxWindow* d, int id, const char* text) { textof(d, id)->ChangeValue(text); }
void choose(wxWindow* d, int id, int index) { dynamic_cast<wxRadioBox*>(d->FindWindow(id))->SetSelection(index); }

// What the user sees and types into a dialog with the framework's OK, then OK.
int okwith(wxDialog* d, const std::function<void(wxDialog*)>& typing) {
  EXPECT_TRUE(d->TransferDataToWindow());
  typing(d);
  EXPECT_TRUE(d->Validate());
  EXPECT_TRUE(d->TransferDataFromWindow());
  return ID_DIALOG_OK;
}

// An input atom typed into the atom editor's Basic page, then OK.
ByTitle::Act atom(const char* label, const char* typeno, const char* x) {
  return [=](wxDialog* d) {
    auto* editor = dynamic_cast<Catomsnote*>(d);
    EXPECT_NE(editor, nullptr);
    if (!editor) return static_cast<int>(ID_DIALOG_CANCEL);
    type(editor->basic, 7714, label);
    type(editor->basic, 7715, typeno);
    for (int id : {7710, 7711, 7712}) type(editor->basic, id, x);
    EXPECT_TRUE(editor->basic->Validate());
    EXPECT_TRUE(editor->basic->TransferDataFromWindow());
    return static_cast<int>(ID_DIALOG_OK);
  };
}

// The chooser answered with `path`.
ByTitle::Act savedas(const std::string& path) {
  return [path](wxDialog* d) {
    auto* chooser = dynamic_cast<wxFileDialog*>(d);
    const wxString p = wxString::FromUTF8(path);
    chooser->SetPath(p);
    for (int i = 0; i < 200 && chooser->GetPath() != p; ++i) wxYield(), wxMilliSleep(10);
    return static_cast<int>(wxID_OK);
  };
}

// The atoms of a calculation (input atom and fractional position) and its bond lengths,
// sorted; a bond between overlapping spheres has its length negated, which is no part of it.
struct Calculated {
  int nucatoms = 0, ngnatom = 0, ngnbond = 0;
  std::vector<std::string> atoms;
  std::vector<double> lengths;
};
Calculated calculated() {
  Calculated c;
  c.nucatoms = bc.nucellat;  // the unit-cell atoms of the last calculation
  c.ngnatom = bc.ngnatom;
  c.ngnbond = bc.ngnbond;
  for (int i = 0; gnatom && bc.gnxyz && i < bc.ngnatom; ++i) {
    double f[3];
    for (int k = 0; k < 3; ++k)
      f[k] = bc.gnxyz[i][0] * bc.carttox[0][k] + bc.gnxyz[i][1] * bc.carttox[1][k] + bc.gnxyz[i][2] * bc.carttox[2][k];
    char line[96];
    std::snprintf(line, sizeof line, "%s %.6f %.6f %.6f", inat[gnatom[i].inatno - 1].label, f[0] + 0.0, f[1] + 0.0,
                  f[2] + 0.0);
    c.atoms.push_back(line);
  }
  for (int i = 0; gnbond && i < bc.ngnbond; ++i) c.lengths.push_back(std::fabs(gnbond[i].length));
  std::sort(c.atoms.begin(), c.atoms.end());
  std::sort(c.lengths.begin(), c.lengths.end());
  return c;
}

// Paints of the picture without a window: whether the hint came.
class HintSurface : public PictureSurface {
 public:
  int hints = 0;
  bool hasbitmap() override { return false; }
  void hint() override { ++hints; }
  DrawTarget* newbitmap(int, int) override { return nullptr; }
  DrawTarget* window() override { return nullptr; }
  bool copybitmap() override { return false; }
  bool draw3d(int, int) override { return false; }
};

class NewData : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    for (const char* v : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* old = std::getenv(v);
      savedenv.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
    }
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    setcontrolsizes();
    setrootdir();
    addimagehandlers();
    setpagedefaults();
    geninit();
    initapp();
    choosefonts();
    installwindowhooks();
    setUi(&ui);  // over the message boxes the window hooks installed
    bc.dbleft = 1;
    bc.dbright = 1;
    bc.dbfrag = 0;
    bc.calcout = 0;
    bc.wpgraph = {20, 20, 800, 600, 0};
    wxgen.drawmode = DrawMode::single2d;
    std::snprintf(wxgen.datapath, sizeof wxgen.datapath, "%s", work.path().c_str());
    wxgen.datadir = work.path();
    setstrorigin(StrOrigin::None);
  }
  void TearDown() override {
    removewindowhooks();
    destroyallwindows();
    delallpt();
    bc = *savedbc;
    wxgen = *savedwx;
    setstrorigin(StrOrigin::None);
    for (auto& [name, value] : savedenv)
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
  }
  // New from the start window's button.
  void clicknew() {
    InitFrame* start = iniframe ? iniframe : openstartwindow();
    click(start->panel, 18457);
  }
  // examples/nacl.str copied to the work folder, read and calculated, in the graphics window.
  std::string opennacl() {
    const std::string str = work.file("nacl.str");
    fs::copy_file(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str", str, fs::copy_options::overwrite_existing);
    bc.calcquery = 0;
    EXPECT_EQ(openstrfile(str), 2);
    if (!grframe) newmainwin();
    return str;
  }
  std::string saved(const std::string& name) {
    int error = 1;
    finoutw(work.file(name).c_str(), error);
    EXPECT_EQ(error, 0);
    return filecontents(work.file(name));
  }
  TempDir home, work;
  Answers ui;
  ModalWatch watch;  // a dialog shown by mistake ends instead of hanging the run
  std::vector<std::pair<std::string, std::optional<std::string>>> savedenv;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};

// The step prompt after every step: the title, then the prompt.
std::vector<std::string> prompted(const std::vector<std::string>& steps) {
  std::vector<std::string> out;
  for (const std::string& s : steps) {
    out.push_back(s);
    if (s != stepprompt) out.push_back(stepprompt);
  }
  return out;
}

TEST_F(NewData, RockSaltEnteredStepByStepFromTheStartWindow) {
  bc.wizconfirm = 1;
  ByTitle script;
  script.on("Title-Axes", [](wxDialog* d) {
    return okwith(d, [](wxDialog* w) {
      type(w, 7501, "NaCl");
      auto* axes = dynamic_cast<wxChoice*>(w->FindWindow(7502));
      axes->SetSelection(axes->FindString("cubic"));
      type(w, 7503, "5.64");
    });
  });
  script.on("Symmetry Option", [](wxDialog* d) { return okwith(d, [](wxDialog* w) { choose(w, 6022, 0); }); });
  script.on("Space-Group Symmetry", [](wxDialog* d) {
    auto* note = dynamic_cast<Csymnote*>(d);
    int line = -1;
    for (std::size_t i = 0; note && i < note->lines.size(); ++i)
      if (halllinefields(note->lines[i]).number == "225") line = static_cast<int>(i);
    EXPECT_GE(line, 0);
    if (line < 0) return static_cast<int>(ID_DIALOG_CANCEL);
    note->list->SetSelection(line);
    click(note->basic, 6517);  // Select
    return static_cast<int>(ID_DIALOG_OK);
  });
  script.on("Boundary Option", [](wxDialog* d) {
    auto* unitcell = dynamic_cast<wxRadioButton*>(d->FindWindow(7401));
    unitcell->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, 7401);
    event.SetEventObject(unitcell);
    unitcell->ProcessWindowEvent(event);
    return static_cast<int>(ID_DIALOG_OK);
  });
  script.on("Boundary - Unit Cell", [](wxDialog* d) { return okwith(d, [](wxDialog* w) { choose(w, 7422, 1); }); });
  script.on("Crystal Forms for Display", [](wxDialog* d) { return okwith(d, [](wxDialog* w) { choose(w, 6022, 2); }); });
  script.on("Input Atoms", [](wxDialog* d) {
    click(d, 7604);  // Add...
    click(d, 7604);
    return static_cast<int>(ID_DIALOG_OK);
  });
  script.on("Add Atom Number 1", atom("Na1", "11", "0"));
  script.on("Add Atom Number 2", atom("Cl1", "17", "0.5"));
  script.on("Bonds", [](wxDialog* d) {
    click(d, 6048);  // Add...
    return static_cast<int>(ID_DIALOG_OK);
  });
  script.on("Input Bond Data", [](wxDialog* d) {
    return okwith(d, [](wxDialog* w) {
      type(w, 6143, "11");
      type(w, 6144, "17");
      type(w, 6146, "3.0");
    });
  });
  // Continue after the first six steps, the prompt's close box after the bonds.
  for (int i = 0; i < 6; ++i) script.on(stepprompt, 0);
  script.on(stepprompt, ID_DIALOG_CANCEL);
  const std::string newfile = work.file("nacl-new.str");
  script.on("Save an ORVEX data file", savedas(newfile));
  ui.bytext[calcquestion] = MB_YES;

  clicknew();

  std::vector<std::string> titles = {"Title-Axes", "Symmetry Option", "Space-Group Symmetry", stepprompt,
                                     "Boundary Option", "Boundary - Unit Cell", stepprompt,
                                     "Crystal Forms for Display", stepprompt,
                                     "Input Atoms", "Add Atom Number 1", "Add Atom Number 2", stepprompt,
                                     "Polyhedra", stepprompt, "Bonds", "Input Bond Data", stepprompt, endprompt};
  titles.insert(titles.begin() + 1, stepprompt);
  const std::vector<std::string> display = prompted(displaytitles);
  titles.insert(titles.end(), display.begin(), display.end());
  titles.push_back("Save an ORVEX data file");
  EXPECT_EQ(lines(script.titles), lines(titles));
  EXPECT_EQ(script.prompts.size(), 1u);  // one step-prompt window for the whole run
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown.back().text, calcquestion);
  EXPECT_EQ(ui.shown.back().caption, "ORVEX - New Data Entered");

  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  const Calculated entered = calculated();
  EXPECT_EQ(entered.nucatoms, 8);
  EXPECT_EQ(entered.ngnatom, 27);
  EXPECT_EQ(entered.ngnbond, 54);
  ASSERT_NE(grframe, nullptr);
  EXPECT_EQ(grframe->GetTitle(), "ORVEX [nacl-new.str]");
  EXPECT_EQ(wxgen.modified, 0);
  EXPECT_FALSE(saveneedsname());

  // The file written reads again as the bundled rock salt.
  bc.calcquery = 0;
  ASSERT_EQ(openstrfile(newfile), 2);
  const Calculated reopened = calculated();
  ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
  const Calculated bundled = calculated();
  EXPECT_EQ(reopened.nucatoms, bundled.nucatoms);
  EXPECT_EQ(lines(reopened.atoms), lines(bundled.atoms));
  EXPECT_EQ(reopened.atoms.size(), 27u);
  ASSERT_EQ(reopened.lengths.size(), bundled.lengths.size());
  for (std::size_t i = 0; i < bundled.lengths.size(); ++i) EXPECT_NEAR(reopened.lengths[i], bundled.lengths[i], 1e-9);
  EXPECT_NEAR(reopened.lengths.front(), 2.82, 1e-9);
  EXPECT_NEAR(reopened.lengths.back(), 2.82, 1e-9);
}

TEST_F(NewData, WithoutStepPromptsTheDialogsComeInOrder) {
  bc.wizconfirm = 0;
  ui.bytext[calcquestion] = MB_NO;
  {
    ByTitle script;
    initdonew();
    std::vector<std::string> titles = {"Title-Axes", "Symmetry Option", "Boundary Option",
                                       "Crystal Forms for Display", "Input Atoms", "Polyhedra", "Bonds", endprompt};
    titles.insert(titles.end(), displaytitles.begin(), displaytitles.end());
    titles.push_back("Save an ORVEX data file");  // cancelled: no name
    EXPECT_EQ(lines(script.titles), lines(titles));
  }
  // No name and no calculation: never saved, the hint drawn.
  EXPECT_EQ(wxgen.datastate, DataState::read);
  EXPECT_EQ(wxgen.modified, 1);
  ASSERT_NE(grframe, nullptr);
  EXPECT_EQ(grframe->GetTitle(), "ORVEX [Untitled.str]");
  HintSurface surface;
  paintpicture(surface, 600, 600, 24);
  EXPECT_EQ(surface.hints, 1);
  {
    ByTitle script;
    wxCommandEvent save(wxEVT_MENU, wxID_ANY);
    grframe->OnButtonsave(save);
    EXPECT_EQ(script.titles, std::vector<std::string>{"Save an ORVEX Data File"});
  }
  EXPECT_FALSE(fs::exists(work.file(kUntitled)));

  // Quit at the end of the mandatory input: none of the display dialogs.
  ui.bytext["Save changes to file:"] = MB_NO;
  ByTitle script;
  script.on(endprompt, 1);
  initdonew();
  EXPECT_EQ(script.titles, (std::vector<std::string>{"Title-Axes", "Symmetry Option", "Boundary Option",
                                                     "Crystal Forms for Display",
                                                     "Input Atoms", "Polyhedra", "Bonds", endprompt,
                                                     "Save an ORVEX data file"}));
}

TEST_F(NewData, AbandonedNewGivesBackTheStructure) {
  // Abort after the boundary with rock salt open: as it was, to the byte.
  opennacl();
  const std::string before = saved("A.str");
  ui.bytext["There are bonds present - do you want to delete them ?"] = MB_YES;
  bc.wizconfirm = 1;
  {
    ByTitle script;
    script.on(stepprompt, 0);
    script.on(stepprompt, 0);
    script.on(stepprompt, 1);  // Abort
    clicknew();
    EXPECT_EQ(script.titles.back(), stepprompt);
    EXPECT_EQ(std::count(script.titles.begin(), script.titles.end(), stepprompt), 3);
  }
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  EXPECT_EQ(bc.ngnatom, 27);
  ASSERT_NE(grframe, nullptr);
  EXPECT_EQ(grframe->GetTitle(), "ORVEX [nacl.str]");
  EXPECT_EQ(saved("B.str"), before);

  // Cancel at "Save changes to file:": no wizard, nothing changed.
  wxgen.modified = 1;
  ui.bytext["Save changes to file:"] = MB_CANCEL;
  {
    ByTitle script;
    initdonew();
    EXPECT_TRUE(script.titles.empty());
  }
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  EXPECT_EQ(saved("C.str"), before);

  // From the start window with no data: Abort leaves no data and no window.
  destroyallwindows();
  ASSERT_EQ(grframe, nullptr);
  delallpt();
  newcrys();
  ASSERT_EQ(wxgen.datastate, DataState::none);
  {
    ByTitle script;
    script.on(stepprompt, 1);
    clicknew();
    EXPECT_EQ(script.titles, (std::vector<std::string>{"Title-Axes", stepprompt}));
  }
  EXPECT_EQ(wxgen.datastate, DataState::none);
  EXPECT_EQ(grframe, nullptr);

  // Abort at the atoms goes to the end of the mandatory input; Quit keeps the atoms.
  ui.bytext[calcquestion] = MB_NO;
  {
    ByTitle script;
    for (int i = 0; i < 4; ++i) script.on(stepprompt, 0);
    script.on(stepprompt, 1);
    script.on("Input Atoms", [](wxDialog* d) {
      click(d, 7604);
      return static_cast<int>(ID_DIALOG_OK);
    });
    script.on("Add Atom Number 1", atom("Na1", "11", "0"));
    script.on(endprompt, 1);  // Quit
    clicknew();
    const std::vector<std::string> tail(script.titles.end() - 5, script.titles.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Input Atoms", "Add Atom Number 1", stepprompt, endprompt,
                                              "Save an ORVEX data file"}));
  }
  ASSERT_EQ(bc.natom, 1);
  EXPECT_STREQ(inat[0].label, "Na1");
  EXPECT_EQ(wxgen.datastate, DataState::read);
  EXPECT_NE(grframe, nullptr);
}

}  // namespace newdatatest
