// The document commands on the display: a real CIF imported from the start window,
// calculated, drawn, saved, closed and opened again from the command line; Calculate,
// Save, Close and Exit of the graphics window.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/wx.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/startup.h"
#include "core/uimessages.h"
#include "core/wx/initframe.h"
#include "core/wx/mainwin.h"
#include "core/wx/menus.h"
#include "core/wx/realapp.h"
#include "core/wx/validialog.h"
#include "core/wx/wxui.h"
#include "gui/canvas.h"
#include "gui/cimpgen.h"
#include "gui/graxframe.h"
#include "import/impformats.h"
#include "input/wx/cgenbond.h"
#include "settings/pagesetup.h"
#include "strfile/savefile.h"
#include "tests/gui/dialogdriver.h"
#include "tests/support/tempdir.h"

// Handed to the tools started below, so they run with the environment as the fixture has changed
// it.
extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string quartzcif = std::string(ORVEX_TESTDATA_DIR) + "/cif/cod_1526860_alpha_quartz_P3121.cif";

// Runs `args` (a Debian tool) and returns its exit status; what it writes to stderr goes to `err`.
int run(const std::vector<std::string>& args, std::string* err = nullptr) {
  // The directory goes away when the function returns, so the error text is read back before that.
  TempDir tmp;
  const std::string errfile = tmp.file("stderr");
  std::vector<char*> argv;
  // argv needs writable character pointers. They point into this copy, which is not resized after
  // they are taken and lives until the child has ended.
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  // The argument list has to end with a null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 2 of the child goes to the file; the test's own stderr is untouched.
  posix_spawn_file_actions_addopen(&actions, 2, errfile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  // If the program cannot be started, status keeps -1, which does not count as a normal exit. The
  // function then returns -1, as it does for a child ended by a signal.
  int status = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  if (err) {
    std::ifstream in(errfile);
    std::stringstream s;
    s << in.rdbuf();
    *err = s.str();
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file chooser answered as a user does: with `path` and OK, or Cancel when it is empty.
class ChooseFile : public wxExpectModalBase<wxFileDialog, ChooseFile> {
 public:
  // OnInvoked is const, so what it learns goes out through pointers owned by the caller; title may
  // be null.
  ChooseFile(wxString path, wxString* title = nullptr) : path_(std::move(path)), title_(title) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    if (title_) *title_ = dialog->GetMessage();
    if (path_.empty()) return wxID_CANCEL;
    dialog->SetPath(path_);
    // The chooser may take over the path only while events are handled, so this waits for it, at
    // most 200 times 10 ms or about two seconds. OK is returned even if the path has not arrived
    // by then.
    for (int i = 0; i < 200 && dialog->GetPath() != path_; ++i) wxYield(), wxMilliSleep(10);
    return wxID_OK;
  }

 private:
  wxString path_;
  wxString* title_;
};

// The save chooser accepted with what it proposes; `proposed` receives it.
class AcceptProposal : public wxExpectModalBase<wxFileDialog, AcceptProposal> {
 public:
  // The pointer is used without a check and must not be null.
  explicit AcceptProposal(wxString* proposed) : proposed_(proposed) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    *proposed_ = wxFileName(dialog->GetDirectory(), dialog->GetFilename()).GetFullPath();
    // The proposal is set as the path and awaited, so that the code which opened the chooser reads
    // back the same full name that the test receives.
    dialog->SetPath(*proposed_);
    for (int i = 0; i < 200 && dialog->GetPath() != *proposed_; ++i) wxYield(), wxMilliSleep(10);
    return wxID_OK;
  }

 private:
  wxString* proposed_;
};

// The message box answered with `answer`; its text and caption are kept.
class AnswerBox : public wxExpectModalBase<wxMessageDialog, AnswerBox> {
 public:
  AnswerBox(int answer, wxString* text = nullptr, wxString* caption = nullptr)
      : answer_(answer), text_(text), caption_(caption) {}

 protected:
  // The returned value becomes the result of ShowModal, as if the user had pressed that button.
  int OnInvoked(wxMessageDialog* dialog) const override {
    if (text_) *text_ = dialog->GetMessage();
    if (caption_) *caption_ = dialog->GetTitle();
    return answer_;
  }

 private:
  int answer_;
  wxString* text_;
  wxString* caption_;
};

// Runs the program's own start-up for each test, with a temporary home folder and default
// settings. TearDown puts back the records and the environment, so tests do not see each other's
// changes.
class DocumentCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Full copies, taken before the start-up calls below overwrite the records.
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    for (const char* v : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* old = std::getenv(v);
      // An unset variable is kept as nullopt, apart from an empty one, so that TearDown can unset
      // it again.
      savedenv.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
    }
    // Per-user files go below the temporary home. The XDG variables would take precedence over
    // HOME, so they are removed, and all this comes before the start-up calls that may look for
    // folders.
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
    bc.dbleft = 1;
    bc.dbright = 1;
    bc.dbfrag = 0;
    wxgen.nohwgl = 0;
    wxgen.drawmode = DrawMode::single2d;
    bc.dispmode = ModelMode::standard;
    // Position 20, 20 and size 800 x 600: a fixed start for the window whose pictures are
    // compared.
    bc.wpgraph = {20, 20, 800, 600, 0};
  }
  void TearDown() override {
    removewindowhooks();
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    // Destroy only marks a top-level window for deletion; handling events lets it happen while the
    // records are still those of the test.
    wxYield();
    // The arrays are freed through the current records, so this has to come before the saved ones
    // overwrite the pointers.
    delallpt();
    bc = *savedbc;
    wxgen = *savedwx;
    for (auto& [name, value] : savedenv)
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
  }

  // Eight rounds of at least 20 ms give the window time to appear and paint. Update forces out a
  // pending repaint; grframe is null before the window opens and after it closes.
  static void settle() {
    for (int i = 0; i < 8; ++i) {
      wxYield();
      if (grframe) grframe->Update();
      wxMilliSleep(20);
    }
  }
  // Sends the menu event straight to the window's handlers. The handlers have run when this
  // returns.
  static void command(wxWindow* w, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(w);
    w->ProcessWindowEvent(event);
  }

  // The root window as the X server shows it, saved to `png`; the canvas cut out of it.
  static wxImage screencanvas(const std::string& png) {
    settle();
    // The ImageMagick tool takes the picture from the X server, so it shows what is really on the
    // screen and not what the program believes it drew.
    EXPECT_EQ(run({"import", "-window", "root", png}), 0) << png;
    wxImage screen(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG);
    // A failed capture or a missing window gives an invalid image, which the caller has to test
    // for.
    if (!screen.IsOk() || !grframe || !grframe->canvas) return wxImage();
    // GetSubImage needs a rectangle inside the image, so a canvas that reaches over the screen's
    // edge is cut to it.
    const wxRect r = grframe->canvas->GetScreenRect().Intersect(wxRect(screen.GetSize()));
    return screen.GetSubImage(r);
  }

  // home stands for the user's own folder and work for the folder of the documents.
  TempDir home, work;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedenv;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};

TEST_F(DocumentCommands, MainRoadImportCalculateDrawSaveCloseReopen) {
  const std::string cif = work.file("cod_1526860_alpha_quartz_P3121.cif");
  // The import proposes its new file beside the CIF, so it works on a copy and leaves the test
  // data folder alone.
  fs::copy_file(quartzcif, cif);
  // The pictures go to the build folder, where they remain after the test for a look at a failure.
  const std::string out = std::string(ORVEX_BINARY_DIR) + "/mainroad";
  fs::create_directories(out);

  InitFrame* start = openstartwindow();
  wxYield();
  ASSERT_TRUE(start->panel->impchoice->SetStringSelection("CIF"));
  wxString proposed;
  // One click leads through four dialogs, expected in this order: import settings, file chooser,
  // bond generator and save chooser. One that fails to appear, or an extra one, fails the test.
  wxTEST_DIALOG(click(start->panel, 18459),
                Answer<Cimpgen>([](Cimpgen* d) {
                  // What the user sees first: the fields filled, as showing the dialog does.
                  EXPECT_TRUE(d->TransferDataToWindow());
                  auto* bonds = dynamic_cast<wxCheckBox*>(d->FindWindow(6218));
                  EXPECT_NE(bonds, nullptr);
                  // Tested for null because a failed EXPECT goes on, and ASSERT cannot be used in
                  // a function that returns a value.
                  if (bonds) bonds->SetValue(true);
                  // Carries the tick from the control into the dialog's data, since the scripted
                  // OK presses no real button.
                  EXPECT_TRUE(d->TransferDataFromWindow());
                  return static_cast<int>(ID_DIALOG_OK);
                }),
                ChooseFile(wxString::FromUTF8(cif)),
                Answer<Cgenbond>([](Cgenbond* d) {
                  EXPECT_EQ(d->GetTitle(), "Generate Bonds from Atomic Radii");
                  EXPECT_TRUE(d->TransferDataToWindow());
                  EXPECT_TRUE(d->TransferDataFromWindow());
                  return static_cast<int>(ID_DIALOG_OK);
                }),
                AcceptProposal(&proposed));
  // Same folder and name as the CIF, with the ending changed.
  const std::string str = work.file("cod_1526860_alpha_quartz_P3121.str");
  EXPECT_EQ(proposed, wxString::FromUTF8(str));
  ASSERT_NE(grframe, nullptr);
  EXPECT_EQ(grframe->GetTitle(), "ORVEX [cod_1526860_alpha_quartz_P3121.str]");
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  // The alpha quartz cell holds three SiO2 units: 3 silicon and 6 oxygen atoms make 9.
  EXPECT_EQ(bc.nucellat, 9);
  EXPECT_TRUE(fs::exists(str));
  // Checked first because front() of an empty list is undefined.
  ASSERT_FALSE(wxgen.filehist.files.empty());
  EXPECT_EQ(wxgen.filehist.files.front(), str);

  // The reference picture, taken before Save and Close so that it shows the imported structure.
  const wxImage imported = screencanvas(out + "/after-import.png");
  ASSERT_TRUE(imported.IsOk());
  ASSERT_TRUE(imported.SaveFile(wxString::FromUTF8(out + "/after-import-canvas.png"), wxBITMAP_TYPE_PNG));

  // Save writes the file it was imported to; Close then has nothing to ask.
  command(grframe, 13862);
  EXPECT_EQ(wxgen.modified, 0);
  command(grframe, 13859);
  settle();
  EXPECT_EQ(grframe, nullptr);
  EXPECT_EQ(wxgen.datastate, DataState::none);

  // Opens the saved file as a start with its name as argument would; title, state and picture must
  // match those after the import.
  treatcommandline({str});
  ASSERT_NE(grframe, nullptr);
  EXPECT_EQ(grframe->GetTitle(), "ORVEX [cod_1526860_alpha_quartz_P3121.str]");
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  const wxImage reopened = screencanvas(out + "/after-reopen.png");
  ASSERT_TRUE(reopened.SaveFile(wxString::FromUTF8(out + "/after-reopen-canvas.png"), wxBITMAP_TYPE_PNG));
  std::string err;
  // The AE metric counts the pixels that differ and is written to stderr, which is why run hands
  // that text back. The output "null:" drops the difference image.
  run({"compare", "-metric", "AE", out + "/after-import-canvas.png", out + "/after-reopen-canvas.png", "null:"}, &err);
  // Only the first word is compared, as more may follow the count. "0" means that no pixel
  // differs; if the tool did not run, the text is empty and the check fails.
  EXPECT_EQ(err.substr(0, err.find_first_of(" \n")), "0") << err;
}

}  // namespace
