// The start window on the display: its menus and panel, its rectangle, the commands of its
// buttons and menus (New, Open and Import reach their entry points), the Settings menu, the
// text window of a listing named on the command line, and the configuration written at exit.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/records.h"
#include "core/startup.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "core/wx/chelpdialog.h"
#include "core/wx/dialogutil.h"
#include "core/wx/helpconnection.h"
#include "core/wx/initframe.h"
#include "core/wx/menus.h"
#include "core/wx/realapp.h"
#include "core/wx/textframe.h"
#include "display/wx/cpalet.h"
#include "display/wx/cprefsnote.h"
#include "output/wx/cppset.h"
#include "gui/wx/graxframe.h"
#include "import/wx/cbutimport.h"
#include "input/newwizard.h"
#include "input/wx/cnewdat.h"
#include "input/wx/ctitleaxes.h"
#include "settings/configstore.h"
#include "settings/pagesetup.h"
#include "settings/stores.h"
#include "tests/support/tempdir.h"
#include "output/wx/cpsset.h"
#include "tests/wx/choiceitems.h"
#include "tests/wx/dialogdriver.h"
#include "tests/wx/fontruns.h"

namespace {

// Stores that record which of them were asked; every group is present and every write works.
class RecordingStores : public SettingsStores {
 public:
  // Keeps the order as well as the names, so a test can also check which store is asked first.
  std::vector<std::string> calls;
  // With 0 the configuration counts as having no defaults group, and reading the defaults then
  // falls back to reddflt and writes the group with writedefconfig.
  int defgroup = 1;  // what readdefconfig answers
  int readscconfig() override { return note("readscconfig", 1); }
  void readsc() override { note("readsc", 0); }
  int readdefconfig() override { return note("readdefconfig", defgroup); }
  void reddflt() override { note("reddflt", 0); }
  int writedefconfig() override { return note("writedefconfig", 1); }
  int writescconfig() override { return note("writescconfig", 1); }
  void writesc() override { note("writesc", 0); }
  void wrtdflt() override { note("wrtdflt", 0); }

 private:
  // Each override goes through here; the void ones pass 0 and drop the result.
  int note(const char* call, int result) {
    calls.push_back(call);
    return result;
  }
};

// Each test runs the start sequence of the program on its global records and opens the real start
// window. Calls that go to stubs are collected as text in `calls`, while a test that needs the
// settings stores installs its own RecordingStores.
class StartWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The copies are taken first, because the set-up calls below already change these records.
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    setcontrolsizes();
    setrootdir();
    addimagehandlers();
    setpagedefaults();
    geninit();
    initapp();
    choosefonts();
    // Installed last, so `calls` starts empty and holds only what the test itself sets off.
    setStubRecorder([this](const std::string& call) { calls.push_back(call); });
  }
  // The recorder refers to this fixture, and the stores are locals of the test body that no longer
  // exist here, so both are detached before the windows close. The records come back last, so that
  // nothing written during closing survives into the next test.
  void TearDown() override {
    setStubRecorder({});
    setsettingsstores(nullptr);
    closeAll();
    bc = *savedbc;
    wxgen = *savedwx;
  }

  // Returns void because ASSERT_EQ can only be used in such a function. A null iniframe is what
  // the next test relies on when it opens its own window.
  static void closeAll() {
    destroyallwindows();
    ASSERT_EQ(iniframe, nullptr);
  }

  // The yield lets the window system's pending events through, so that sizes and positions can be
  // read afterwards.
  InitFrame* open() {
    InitFrame* frame = openstartwindow();
    wxYield();
    return frame;
  }

  // Sends the menu event straight to the frame, without opening a menu, so ids that no menu
  // contains can be tried too. It returns only when the handler is done, including any modal
  // dialog the handler runs.
  static void command(wxWindow* frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
  }

  // Children come in the order in which they were created, so the first and last entries are the
  // first and last texts made on the panel.
  static std::vector<wxString> statictexts(wxWindow* panel) {
    std::vector<wxString> out;
    for (wxWindow* child : panel->GetChildren())
      if (auto* t = dynamic_cast<wxStaticText*>(child)) out.push_back(t->GetLabel());
    return out;
  }

  // Returns null when the panel has no picture, which callers check before use.
  static wxStaticBitmap* picture(wxWindow* panel) {
    for (wxWindow* child : panel->GetChildren())
      if (auto* b = dynamic_cast<wxStaticBitmap*>(child)) return b;
    return nullptr;
  }

  // Holds entries such as "doopenimport(19)". It is separate from the `calls` of RecordingStores;
  // tests with several rounds clear it between them.
  std::vector<std::string> calls;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};

}  // namespace

TEST_F(StartWindow, MenusAndPanel) {
  ScopedScriptedUi sui;
  InitFrame* frame = open();
  ASSERT_EQ(frame, iniframe);
  EXPECT_EQ(frame->GetTitle(), "ORVEX Startup Window");
  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 3u);
  EXPECT_EQ(bar->GetMenuLabelText(0), "File");
  EXPECT_EQ(bar->GetMenuLabelText(1), "Settings");
  EXPECT_EQ(bar->GetMenuLabelText(2), "Help");

  struct Item {
    int id;
    const char* label;
  };
  // An id of -1 stands for a separator, whose label is not compared.
  std::vector<Item> file = {{18436, "New"},          {18438, "Open"},   {-1, ""}, {18443, "Open Recent File"},
                            {-1, ""},                {18440, "Import File..."}, {-1, ""},
                            {18441, "Page Setup..."}, {-1, ""},       {18437, "Exit"}};
  const wxMenuItemList& items = frame->filemenu->GetMenuItems();
  // Must stop the test on a mismatch, because the loop below indexes `file` by the position in the
  // real menu.
  ASSERT_EQ(items.size(), file.size());
  size_t i = 0;
  for (wxMenuItem* item : items) {
    if (file[i].id < 0) {
      EXPECT_TRUE(item->IsSeparator()) << i;
    } else {
      EXPECT_EQ(item->GetId(), file[i].id);
      EXPECT_EQ(item->GetItemLabelText(), file[i].label);
    }
    ++i;
  }
  EXPECT_EQ(frame->filemenu->FindItem(18436)->GetHelp(), "Enter data for a new ORVEX file");
  // GetItemLabel keeps the mnemonic mark and the shortcut after the tab, both of which
  // GetItemLabelText strips.
  EXPECT_EQ(frame->filemenu->FindItem(18437)->GetItemLabel(), "E&xit\tCtrl+X");
  EXPECT_EQ(frame->helpmenu->FindItem(18439)->GetItemLabelText(), "ORVEX Help Topics...");
  EXPECT_EQ(frame->helpmenu->FindItem(24561)->GetItemLabelText(), "About ORVEX...");
  std::vector<wxString> settings;
  for (wxMenuItem* item : frame->settingsmenu->GetMenuItems()) settings.push_back(item->GetItemLabelText());
  EXPECT_EQ(settings, (std::vector<wxString>{"Preferences...", "PostScript Settings...", "Pen Plotter Settings...",
                                              "Palette...", "Read Defaults...", "Save Defaults...",
                                              "Read archive SCRPTR and DEFAULTS...",
                                              "Save archive SCRPTR and DEFAULTS..."}));
  EXPECT_EQ(frame->settingsmenu->FindItem(24574)->GetId(), 24574);

  ASSERT_NE(frame->panel, nullptr);
  EXPECT_EQ(frame->panel->GetName(), "StartUp");
  std::vector<wxString> texts = statictexts(frame->panel);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], "No data present - select option below");
  EXPECT_EQ(texts.back(), "Exit ORVEX");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Import a structure file"), texts.end());
  for (int id : {18457, 18458, 18459, 18456, 18460}) {
    wxWindow* b = frame->panel->FindWindow(id);
    ASSERT_NE(b, nullptr) << id;
    EXPECT_EQ(b->GetPosition().x, 14);
    EXPECT_EQ(b->GetSize(), wxSize(80, 26));
  }
  // The same height at which the import choice stands, so button and choice form one row.
  EXPECT_EQ(frame->panel->FindWindow(18459)->GetPosition().y, 104);
  ASSERT_NE(frame->panel->impchoice, nullptr);
  EXPECT_EQ(frame->panel->impchoice->GetCount(), 24u);
  EXPECT_EQ(frame->panel->impchoice->GetSelection(), wxgen.impsel);
  wxStaticBitmap* pic = picture(frame->panel);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->GetBitmap().GetSize(), wxSize(360, 120)) << "DEFAULT.PNG beside the program";
  // Building the window must not raise any message box, the loading of the picture included.
  EXPECT_TRUE(sui.shown.empty());
}

TEST_F(StartWindow, WindowCarriesTheProgramIconInItsSizes) {
  InitFrame* frame = open();
  const wxIconBundle& icons = frame->GetIcons();
  ASSERT_EQ(icons.GetIconCount(), 7u) << "icons/orvex-<size>.png beside the program";
  for (int size : {16, 48, 256}) {
    // Gives an invalid icon when the bundle lacks this exact size, so a scaled neighbour cannot
    // pass.
    wxIcon icon = icons.GetIconOfExactSize(wxSize(size, size));
    EXPECT_TRUE(icon.IsOk()) << size;
  }
}

// Run by the test below in the font settings it gives, and in the suite's own.
TEST_F(StartWindow, EveryTextFitsItsRectangle) {
  InitFrame* frame = open();
  for (wxWindow* child : frame->panel->GetChildren()) {
    auto* t = dynamic_cast<wxStaticText*>(child);
    if (!t) continue;
    // The space the label needs in the control's own font, compared with the size the layout gave
    // it. A text that is too long would be cut off without any error.
    const wxSize need = t->GetTextExtent(t->GetLabel());
    EXPECT_LE(need.x, t->GetSize().x) << t->GetLabel() << " at a layout scale of " << layoutscale();
    EXPECT_LE(need.y, t->GetSize().y) << t->GetLabel() << " at a layout scale of " << layoutscale();
  }
  EXPECT_EQ(cutitems(frame->panel->impchoice), std::vector<std::string>{}) << "at a layout scale of " << layoutscale();
}

// GTK shortens an item that a choice cannot hold ("Free-Form..."): the import choice shows
// every format whole, in its place, within the window of the stored size.
TEST_F(StartWindow, ImportChoiceShowsEveryItemWhole) {
  InitFrame* frame = open();
  wxChoice* choice = frame->panel->impchoice;
  EXPECT_EQ(cutitems(choice), std::vector<std::string>{});
  EXPECT_EQ(choice->GetPosition(), wxPoint(262, 104));
  EXPECT_GT(choice->GetSize().x, 120) << "\"ICSD - RETRIEVE\" needs more than the 120 pixels";
  // GetRight is the last column inside the rectangle, and the last visible column is the client
  // width minus 1.
  EXPECT_LE(choice->GetRect().GetRight(), frame->GetClientSize().x - 1);
}

// Run by the test below too.
TEST_F(StartWindow, EveryControlLiesWithinTheWindow) {
  InitFrame* frame = open();
  // Children report their rectangles relative to the panel, so the area to compare with starts at
  // (0, 0) and not at the window's place on the screen.
  const wxRect window(wxPoint(0, 0), frame->GetClientSize());
  for (wxWindow* child : frame->panel->GetChildren())
    EXPECT_TRUE(window.Contains(child->GetRect()))
        << child->GetClassInfo()->GetClassName() << " " << child->GetLabel() << " at a layout scale of " << layoutscale();
}

TEST(StartWindowFonts, NothingIsCutAtLargerFontsAndTextScales) {
  // The argument is a googletest filter in which ":" joins two test names. Renaming either test
  // must be followed here, or it is no longer selected.
  runInFonts("StartWindow.EveryTextFitsItsRectangle:StartWindow.EveryControlLiesWithinTheWindow");
}

TEST_F(StartWindow, StoredRectangleIsClampedOnACopy) {
  // The values are x, y, width, height and the open flag, and the first four are all out of range:
  // x -5 becomes 0, y 2000 becomes 20, width 50 becomes 400 and height 5000 becomes 300. The
  // record itself keeps the original numbers.
  wxgen.startwin = {-5, 2000, 50, 5000, 0};
  InitFrame* frame = open();
  EXPECT_EQ(frame->GetPosition(), wxPoint(0, 20));
  EXPECT_EQ(frame->GetSize(), wxSize(400, 300));
  EXPECT_EQ(wxgen.startwin.x, -5);
  EXPECT_EQ(wxgen.startwin.height, 5000);
}

TEST_F(StartWindow, MissingPictureLeavesItEmptyWithoutAMessage) {
  TempDir empty;
  // An empty program directory makes sure that the picture cannot be found.
  Paths::overrideProgramDir(empty.path());
  ScopedScriptedUi sui;
  InitFrame* frame = open();
  // Undone right after the window is built, before any assertion can leave the test early, since
  // the override outlives the fixture.
  Paths::overrideProgramDir("");
  wxStaticBitmap* pic = picture(frame->panel);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->GetBitmap().GetSize(), wxSize(10, 10));
  // Clear, so that its place shows the window colour rather than a black square.
  wxImage shown = pic->GetBitmap().ConvertToImage();
  ASSERT_TRUE(shown.HasAlpha());
  EXPECT_EQ(shown.GetAlpha(0, 0), 0);
  EXPECT_EQ(shown.GetAlpha(9, 9), 0);
  EXPECT_TRUE(sui.shown.empty());
  EXPECT_TRUE(sui.logged.empty());
}

TEST_F(StartWindow, PanelImportUsesTheCodeOfTheChosenEntry) {
  InitFrame* frame = open();
  // Position and code are different things: "ICSD - FINDIT" stands at index 9 but has code 19. The
  // other two rows have equal numbers, so only the first would reveal an index passed on as the
  // code.
  struct Row {
    const char* entry;
    int index;
    int code;
  } rows[] = {{"ICSD - FINDIT", 9, 19}, {"CIF", 3, 3}, {"Tovik ORVEX", 20, 20}};
  for (const Row& r : rows) {
    calls.clear();
    // Selecting by text sends no event, so the index has to be picked up when the button is
    // clicked.
    ASSERT_TRUE(frame->panel->impchoice->SetStringSelection(r.entry));
    click(frame->panel, 18459);
    EXPECT_EQ(wxgen.impsel, r.index);
    EXPECT_EQ(calls, (std::vector<std::string>{"doopenimport(" + std::to_string(r.code) + ")"}));
  }
}

TEST_F(StartWindow, ButtonsAndMenusReachTheirCommands) {
  InitFrame* frame = open();
  std::vector<wxString> pages;
  setHelpPageRecorder([&](const wxString& page) { pages.push_back(page); });
  // New runs the wizard: its first step cancelled, then Abort in the step prompt.
  bc.wizconfirm = 1;
  // The expected dialogs are answered in the order listed, and one that never appears fails the
  // test.
  wxTEST_DIALOG(click(frame->panel, 18457), Answer<CTitleAxes>([](CTitleAxes*) { return static_cast<int>(ID_DIALOG_CANCEL); }),
                Answer<Cnewdat>([](Cnewdat*) { return NewPrompt::abort; }));
  // Open shows its file chooser; cancelled, nothing is read.
  wxTEST_DIALOG(click(frame->panel, 18458), wxExpectModal<wxFileDialog>("", wxID_CANCEL));
  wxTEST_DIALOG(command(frame, 18436), Answer<CTitleAxes>([](CTitleAxes*) { return static_cast<int>(ID_DIALOG_CANCEL); }),
                Answer<Cnewdat>([](Cnewdat*) { return NewPrompt::abort; }));
  wxTEST_DIALOG(command(frame, 18438), wxExpectModal<wxFileDialog>("", wxID_CANCEL));
  bool formatsshown = false;
  wxTEST_DIALOG(command(frame, 18440), Answer<Cbutimport>([&](Cbutimport*) {  // Cancel: nothing imported
                  formatsshown = true;
                  return wxID_CANCEL;
                }));
  EXPECT_TRUE(formatsshown);
  click(frame->panel, 18460);
  command(frame, 18439);
  setHelpPageRecorder({});
  // New and Open appear twice, once from the buttons and once from the menu. The import menu item
  // adds nothing, because its format dialog was cancelled.
  EXPECT_EQ(calls, (std::vector<std::string>{"initdonew()", "initdoopen()", "initdonew()", "initdoopen()"}));
  // One page from the panel's Help button and one from the menu item.
  EXPECT_EQ(pages, (std::vector<wxString>{"index.htm", "index.htm"}));

  ScopedScriptedUi sui;
  command(frame, 24561);
  ASSERT_EQ(sui.shown.size(), 1u);
  EXPECT_EQ(sui.shown[0].caption, "About ORVEX");
  // rfind with position 0 can match only at the start, so this checks that the text begins with
  // the version line.
  EXPECT_EQ(sui.shown[0].text.rfind(wxgen.version + "\n", 0), 0u);
}

TEST_F(StartWindow, RecentFilesFollowTheHistory) {
  wxgen.filehist.files = {"/data/a.str", "/data/b.str"};
  InitFrame* frame = open();
  ASSERT_EQ(frame->recentmenu->GetMenuItemCount(), 2u);
  // 5051 is the id of the first history entry and the following entries count up from it.
  EXPECT_NE(frame->recentmenu->FindItem(5051), nullptr);
  EXPECT_TRUE(frame->recentmenu->FindItem(5051)->GetItemLabelText().Contains("a.str"));
  wxgen.filehist.add("/data/c.str");
  // The new file moves to the front: c.str takes 5051 and a.str moves on to 5052. The open menu
  // follows the history through this call.
  refreshfilehistorymenus();
  ASSERT_EQ(frame->recentmenu->GetMenuItemCount(), 3u);
  EXPECT_TRUE(frame->recentmenu->FindItem(5051)->GetItemLabelText().Contains("c.str"));
  command(frame, 5052);
  EXPECT_EQ(calls, std::vector<std::string>{"doMRUfile(5052)"});
}

TEST_F(StartWindow, EmptyRecentFilesShowADisabledPlaceholder) {
  wxgen.filehist.files.clear();
  InitFrame* frame = open();
  // Reads the menu anew at each call, so the same lambda serves before and after every refresh.
  auto labels = [&] {
    std::vector<wxString> out;
    for (wxMenuItem* item : frame->recentmenu->GetMenuItems())
      out.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabelText());
    return out;
  };
  EXPECT_EQ(labels(), std::vector<wxString>{"(empty)"});
  EXPECT_FALSE(frame->recentmenu->FindItem(ID_RECENT_EMPTY)->IsEnabled());
  wxgen.filehist.add("/data/a.str");
  refreshfilehistorymenus();
  ASSERT_EQ(labels().size(), 1u) << "no separator, no placeholder beside the file";
  EXPECT_TRUE(labels()[0].Contains("a.str"));
  // The way back matters too: emptying the list must bring the placeholder back, not leave a menu
  // without entries.
  wxgen.filehist.files.clear();
  refreshfilehistorymenus();
  EXPECT_EQ(labels(), std::vector<wxString>{"(empty)"});
}

TEST_F(StartWindow, F1OpensTheHelpContents) {
  InitFrame* frame = open();
  wxAcceleratorTable* keys = frame->GetAcceleratorTable();
  ASSERT_TRUE(keys && keys->IsOk());
  // A made-up key press without modifiers, used only to look up which command the table assigns to
  // it.
  wxKeyEvent f1(wxEVT_KEY_DOWN);
  f1.m_keyCode = WXK_F1;
  EXPECT_EQ(keys->GetCommand(f1), ID_INIT_HELPTOPICS);
  std::vector<wxString> pages;
  setHelpPageRecorder([&](const wxString& page) { pages.push_back(page); });
  // Sends the command found in the table, so the test follows the path from the key to the help
  // page.
  command(frame, keys->GetCommand(f1));
  setHelpPageRecorder({});
  EXPECT_EQ(pages, std::vector<wxString>{"index.htm"});
}

TEST_F(StartWindow, QuestionTakesEnterAsOkAndEscapeAsCancelCentredOnTheWindow) {
  InitFrame* frame = open();
  RecordingStores stores;
  // OK must reach only readdefconfig, as `defgroup` is 1, and Escape must reach no store at all.
  setsettingsstores(&stores);
  struct Row {
    int key;
    std::vector<std::string> calls;
  } rows[] = {{WXK_RETURN, {"readdefconfig"}}, {WXK_ESCAPE, {}}};
  for (const Row& r : rows) {
    stores.calls.clear();
    wxString title;
    wxRect shown;
    int ticks = 0;
    wxTimer timer;
    // Presses the key on the real keyboard once the question is on the screen; gives up after
    // a while, so that a key that does not arrive fails the test instead of hanging it.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      Chelpdialog* question = nullptr;
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<Chelpdialog*>(w); d && d->IsShownOnScreen()) question = d;
      // Ticks count only while the question is on the screen, so a slow start does not use up the
      // waiting time.
      if (!question) return;
      ++ticks;
      // The key is sent on the second tick, about 250 ms after the question was first seen. The
      // rectangle is kept now, because the dialog is gone when it is compared.
      if (ticks == 2) {
        title = question->GetTitle();
        shown = question->GetScreenRect();
        wxUIActionSimulator keyboard;
        keyboard.MouseMove(shown.GetPosition() + wxPoint(shown.width / 2, 4));
        wxYield();
        keyboard.Char(r.key);
      } else if (ticks > 20) {
        // Reached after 20 ticks of 250 ms, about five seconds. Ending the dialog here lets the
        // command below return, and the tick count then fails the test.
        question->EndModal(wxID_ABORT);
      }
    });
    timer.Start(250);
    // Blocks until the question is answered; the timer keeps running inside its modal loop.
    command(frame, ID_SETTINGS_FIRST + 4);  // Read Defaults
    // Stopped before the locals that its handler refers to go out of scope.
    timer.Stop();
    EXPECT_LE(ticks, 20) << "the key did not answer the question";
    EXPECT_EQ(title, "Query");
    EXPECT_EQ(stores.calls, r.calls) << r.key;
    wxPoint centre = frame->GetScreenRect().GetPosition() + wxPoint(frame->GetSize().x / 2, frame->GetSize().y / 2);
    wxPoint middle = shown.GetPosition() + wxPoint(shown.width / 2, shown.height / 2);
    EXPECT_LE(std::abs(centre.x - middle.x), 30) << "not centred on the start window";
    EXPECT_LE(std::abs(centre.y - middle.y), 30) << "not centred on the start window";
  }
}

TEST_F(StartWindow, SettingsMenu) {
  InitFrame* frame = open();
  {
    ScopedScriptedUi sui;
    command(frame, 24575);  // bound to the settings handler, not in the menu
    ASSERT_EQ(sui.shown.size(), 1u);
    EXPECT_EQ(sui.shown[0].text, "Menu option out of range");
    EXPECT_EQ(sui.shown[0].caption, "Message");
    sui.clear();
    // Tries the other end: a negative index must be refused in the same way as one past the last
    // item.
    appdosettings(-1);
    EXPECT_TRUE(sui.sawText("Menu option out of range"));
  }

  // The four dialogs mark the structure modified, whatever their answer.
  CancelEach<Cpsset> cancelsettings;
  for (int id : {24567, 24568, 24569, 24570}) {
    // Cleared in each round, so the 1 checked below was set by this very command.
    wxgen.modified = 0;
    // Set again in every round, so the 0 expected after the loop comes from the last command, the
    // palette.
    bc.palsel = 1;
    // Registered before the command, which does not return until the dialog has been closed.
    if (id == 24567) whenshown<Cprefsnote>([](Cprefsnote* d) { click(d, ID_DIALOG_CANCEL); });
    if (id == 24570) whenshown<Cpalet>([](Cpalet* d) { click(d, ID_DIALOG_CANCEL); });
    if (id == 24569) {  // the plotter settings, cancelled
      wxTEST_DIALOG(command(frame, id), Answer<Cppset>([](Cppset*) { return static_cast<int>(ID_DIALOG_CANCEL); }));
    } else {
      command(frame, id);
    }
    EXPECT_EQ(wxgen.modified, 1) << id;
  }
  EXPECT_EQ(bc.palsel, 0);
  // Of the four, only the PostScript settings go through a recorded stub; the others open their
  // real dialogs.
  EXPECT_EQ(calls, (std::vector<std::string>{"Cpsset::dodialog"}));

  RecordingStores stores;
  setsettingsstores(&stores);
  // Cancel in the question reads and writes nothing.
  for (int id : {24571, 24572, 24573, 24574}) {
    wxTEST_DIALOG(command(frame, id), Answer<Chelpdialog>([](Chelpdialog*) { return wxID_CANCEL; }));
  }
  EXPECT_TRUE(stores.calls.empty());

  // The first two rows differ only in `defgroup`. With 1 the configuration alone is read; with 0
  // the archive defaults are read and then written to the configuration, so the next reading finds
  // the group.
  struct Row {
    int id;
    const char* question;
    int defgroup;
    std::vector<std::string> calls;
  } rows[] = {
      {24571, "Read default structure display settings?", 1, {"readdefconfig"}},
      {24571, "Read default structure display settings?", 0, {"readdefconfig", "reddflt", "writedefconfig"}},
      {24572, "Save default structure display settings?", 1, {"writedefconfig"}},
      {24573, "Read archive values from SCRPTR and DEFAULTS files?", 1, {"reddflt", "readsc"}},
      {24574, "Write archive values to SCRPTR and DEFAULTS files?", 1, {"wrtdflt", "writesc"}},
  };
  for (const Row& r : rows) {
    stores.calls.clear();
    stores.defgroup = r.defgroup;
    wxTEST_DIALOG(command(frame, r.id), Answer<Chelpdialog>([&](Chelpdialog* d) {
                    EXPECT_EQ(static_cast<wxStaticText*>(d->FindWindow(18462))->GetLabelText(), r.question);
                    return wxID_OK;
                  }));
    EXPECT_EQ(stores.calls, r.calls) << r.id;
  }
}

TEST_F(StartWindow, ReadArchiveNormalisesTheLettering) {
  RecordingStores stores;
  setsettingsstores(&stores);
  // The recording stores load nothing, so these negative sizes are exactly what the clean-up after
  // reading has to deal with: -3 becomes 6, not 3, and -12 becomes 12.
  atmlet.size = -3;
  wxgen.textlet.size = -12;
  wxTEST_DIALOG(g_OnSettingsReadArchive(), Answer<Chelpdialog>([](Chelpdialog*) { return wxID_OK; }));
  EXPECT_EQ(atmlet.size, 6);
  EXPECT_EQ(wxgen.textlet.size, 12);
}

TEST_F(StartWindow, QuitStoresTheRectangleAndClosesTheWindow) {
  // The last value is the open flag; it starts at 1 so that the 0 after closing can be seen.
  wxgen.startwin = {50, 60, 420, 330, 1};
  InitFrame* frame = open();
  // Read from the live window, because the window manager may not have used the requested place.
  wxPoint pos = frame->GetPosition();
  command(frame, 18437);
  // Destroying a frame is put off until pending events are handled, so iniframe is checked only
  // after the yield.
  wxYield();
  EXPECT_EQ(iniframe, nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"saveoldquery()"});
  EXPECT_EQ(wxgen.startwin.x, pos.x);
  EXPECT_EQ(wxgen.startwin.width, 420);
  EXPECT_EQ(wxgen.startwin.height, 330);
  EXPECT_EQ(wxgen.startwin.open, 0);

  // A second window, since the first one is gone: the button has to close it just as the menu item
  // did.
  open();
  click(iniframe->panel, 18456);  // the Quit button
  wxYield();
  EXPECT_EQ(iniframe, nullptr);
}

TEST_F(StartWindow, PageSetupDataInMillimetres) {
  wxgen.marginleft = 0.5;
  wxgen.margintop = 1.1;
  wxgen.marginright = 0.5;
  wxgen.marginbottom = 0.5;
  wxgen.paperid = PAPER_LETTER;
  wxPageSetupDialogData data = pagesetupdata();
  // Margins are kept in inches and handed over in whole millimetres: 0.5 * 25.4 = 12.7 gives 13,
  // and 1.1 * 25.4 = 27.94 gives 28.
  EXPECT_EQ(data.GetMarginTopLeft(), wxPoint(13, 28));
  EXPECT_EQ(data.GetMarginBottomRight(), wxPoint(13, 13));
  EXPECT_EQ(data.GetPaperSize(), wxSize(215, 279));  // 8.5 x 11 inches, as the library rounds them
  EXPECT_EQ(data.GetPrintData().GetPaperId(), wxgen.paperid);
  takepagesetup(data);
  // Taking the dialog's data back converts the rounded millimetres, so a margin of 0.5 inch comes
  // back as 13 / 25.4, about 0.512.
  EXPECT_DOUBLE_EQ(wxgen.marginleft, 13 / 25.4);
  EXPECT_DOUBLE_EQ(wxgen.margintop, 28 / 25.4);
}

TEST_F(StartWindow, PageSetupKeepsPaperAndOrientationAcrossReopenAndRestart) {
  wxgen.paperid = PAPER_LETTER;
  paperlandscape = 0;
  // The user picks A4 landscape and closes the dialog.
  wxPageSetupDialogData chosen = pagesetupdata();
  chosen.GetPrintData().SetPaperId(wxPAPER_A4);
  chosen.GetPrintData().SetOrientation(wxLANDSCAPE);
  // Also sets the paper size held in the dialog data, which the print data alone would not update.
  chosen.SetPaperId(wxPAPER_A4);
  takepagesetup(chosen);
  wxPageSetupDialogData reopened = pagesetupdata();
  EXPECT_EQ(reopened.GetPrintData().GetPaperId(), wxPAPER_A4);
  EXPECT_EQ(reopened.GetPrintData().GetOrientation(), wxLANDSCAPE);
  // The size stays that of the upright sheet; landscape is carried by the orientation alone.
  EXPECT_EQ(reopened.GetPaperSize(), wxSize(210, 297));

  // A restart: the configuration written at exit and read at the next start.
  MemoryConfigStore config;
  ASSERT_TRUE(savepagesetup(&config));
  // Puts other values in place, so that A4 and landscape can only come from the stored
  // configuration.
  wxgen.paperid = PAPER_LETTER;
  paperlandscape = 0;
  loadpagesetup(&config);
  wxPageSetupDialogData restarted = pagesetupdata();
  EXPECT_EQ(restarted.GetPrintData().GetPaperId(), wxPAPER_A4);
  EXPECT_EQ(restarted.GetPrintData().GetOrientation(), wxLANDSCAPE);
}

TEST_F(StartWindow, CommandLineEntries) {
  TempDir dir;
  // Both files exist but hold no structure, so what follows shows how unreadable content is
  // handled, not a missing file.
  for (const char* name : {"my cell.str", "a.zzz"}) std::ofstream(dir.file(name)) << "x\n";
  open();
  // The two arguments are put together with a blank into the path of "my cell.str". The name is
  // kept without its directory, even though reading the file fails.
  treatcommandline({dir.file("my"), "cell.str"});  // joined, and read: not a structure file
  EXPECT_TRUE(calls.empty());
  EXPECT_STREQ(wxgen.filename, "my cell.str");
  EXPECT_TRUE(wxgen.filehist.files.empty()) << "a file that was not read stays out of the history";
  EXPECT_EQ(grframe, nullptr) << "and opens no graphics window";
  calls.clear();
  // Counted so that the next call can be shown to open no window of any kind.
  size_t windows = wxTopLevelWindows.size();
  treatcommandline({dir.file("a.zzz")});  // no import format has that extension
  EXPECT_EQ(grframe, nullptr);
  EXPECT_EQ(wxTopLevelWindows.size(), windows);
  calls.clear();
  treatcommandline({});
  EXPECT_TRUE(calls.empty());
}

TEST_F(StartWindow, CommandLineFileThatCannotBeOpenedIsNamedAndNotRead) {
  TempDir dir;
  // A folder with a structure extension exists, so a plain test for existence would let it
  // through; it must get a message of its own.
  std::filesystem::create_directory(dir.file("folder.str"));
  open();
  struct Row {
    std::vector<std::string> args;
    std::string message;
  } rows[] = {
      {{dir.file("missing.str")}, "File not found: " + dir.file("missing.str")},
      {{dir.file("missing.ord")}, "File not found: " + dir.file("missing.ord")},
      {{dir.file("missing.cif")}, "File not found: " + dir.file("missing.cif")},
      {{dir.file("folder.str")}, "This is a folder, not a file: " + dir.file("folder.str")},
  };
  size_t windows = wxTopLevelWindows.size();
  for (const Row& r : rows) {
    // New in each round, so the count of one message applies to this row alone.
    ScopedScriptedUi sui;
    calls.clear();
    treatcommandline(r.args);
    EXPECT_TRUE(calls.empty()) << r.message;
    ASSERT_EQ(sui.shown.size(), 1u) << r.message;
    EXPECT_EQ(sui.shown[0].text, r.message);
  }
  EXPECT_EQ(wxTopLevelWindows.size(), windows) << "no text window for a missing listing";
}

TEST_F(StartWindow, ListingNamedOnTheCommandLineOpensATextWindow) {
  TempDir dir;
  const std::string text = "Listing line 1\n  0.5000  0.2500\n";
  { std::ofstream(dir.file("model.ord")) << text; }
  // x -20 and y 3000 are off the screen and become (0, 20), the same correction the start window
  // gets. The size 300 by 200 differs from the start window's, which tells the two records apart.
  wxgen.textwin = {-20, 3000, 300, 200, 0};
  open();
  treatcommandline({dir.file("model.ord")});
  wxYield();
  ASSERT_NE(m_startxtfrm, nullptr);
  EXPECT_TRUE(m_startextopen);
  EXPECT_EQ(m_startxtfrm->GetTitle(), "ORVEX Text File: model.ord");
  EXPECT_EQ(m_startxtfrm->GetParent(), iniframe);
  EXPECT_EQ(m_startxtfrm->textctrl()->GetValue(), wxString(text));
  EXPECT_TRUE(m_startxtfrm->textctrl()->IsEditable()) << "the text can be edited and saved";
  EXPECT_EQ(m_startxtfrm->GetPosition(), wxPoint(0, 20));
  // Opening a listing loads no structure, so the program still counts as having no data.
  EXPECT_EQ(wxgen.datastate, 0);

  { std::ofstream(dir.file("other.ord")) << "second\n"; }
  // Replaces the text in the existing window, so the old listing must be gone completely.
  m_startxtfrm->readnewfile(wxString::FromUTF8(dir.file("other.ord")));
  EXPECT_EQ(m_startxtfrm->textctrl()->GetValue(), "second\n");

  m_startxtfrm->Close();
  wxYield();
  EXPECT_FALSE(m_startextopen);
  // Closing stores the real rectangle, so the corrected x 0 replaces the -20 that was set at the
  // start.
  EXPECT_EQ(wxgen.textwin.x, 0);
  EXPECT_EQ(wxgen.textwin.width, 300);
}

TEST_F(StartWindow, ExitWritesTheHistoryIntoTheConfiguration) {
  TempDir home;
  // getenv may return null, from which a std::string must not be made, hence the check first.
  std::string oldhome = std::getenv("HOME") ? std::getenv("HOME") : "";
  // Has to happen before openconfiguration, so that the file is made in the temporary directory
  // and the user's own is left alone.
  setenv("HOME", home.path().c_str(), 1);
  RecordingStores stores;
  setsettingsstores(&stores);

  openconfiguration();
  loadfilehistory(*gl_config);
  EXPECT_TRUE(wxgen.filehist.files.empty());
  wxgen.filehist.add("/data/old.str");
  // Added last and therefore written as file1, with the older entry as file2.
  wxgen.filehist.add("/data/new.str");
  closeconfiguration();
  EXPECT_EQ(gl_config, nullptr);
  // Closing also has the settings group written, and asks for no other store.
  EXPECT_EQ(stores.calls, std::vector<std::string>{"writescconfig"});

  std::ifstream in(home.file(".ORVEX"));
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_NE(content.str().find("file1=/data/new.str"), std::string::npos) << content.str();
  EXPECT_NE(content.str().find("file2=/data/old.str"), std::string::npos) << content.str();

  // Emptied first, so that the list compared below must have been read from the file.
  wxgen.filehist.files.clear();
  openconfiguration();
  loadfilehistory(*gl_config);
  EXPECT_EQ(wxgen.filehist.files, (std::vector<std::string>{"/data/new.str", "/data/old.str"}));
  // Deleted directly, since closeconfiguration would write the settings once more; the pointer is
  // then cleared as that function would leave it.
  delete gl_config;
  gl_config = nullptr;
  setenv("HOME", oldhome.c_str(), 1);
}
