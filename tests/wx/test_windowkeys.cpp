// The graphics window's keyboard commands read from the real keyboard: keys pressed through the
// X server's test extension (the library's simulator) and held as a user holds them while
// typing, under a window manager that gives the keyboard to the window in front. Keys typed
// into a dialog, the raster chooser or another window are no commands; in the graphics
// window they are, and a key there stops the animation it started.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"
#include "gui/wx/canvas.h"
#include "gui/wx/graxframe.h"
#include "gui/wx/modalwindows.h"
#include "input/wx/ctitleaxes.h"
#include "output/wx/cpostsc.h"
#include "output/wx/craster.h"
#include "render3d/wx/cvrml.h"
#include "symmetry/wx/csymcu.h"
#include "symmetry/wx/csymnote.h"
#include "strfile/newfile.h"
#include "strfile/openfile.h"
#include "tests/support/tempdir.h"
#include "tests/wx/graphicsfixture.h"
#include "tests/wx/imagefiles.h"
// Last: Xlib's macros.
#include "tests/wx/windowmanager.h"

namespace windowkeys {

enum : int { TITLEAXES = 13939, RASTER = 13873 };
enum : int { TITLEFIELD = 7501 };

// What the key commands change: the orientation, the scale and the rescale factor.
struct View {
  double rottot[3][3], scrscale, rescale, fixscrscale;
  static View now() {
    View v;
    std::memcpy(v.rottot, wxgen.rottot, sizeof v.rottot);
    v.scrscale = wxgen.scrscale;
    v.rescale = wxgen.rescale;
    v.fixscrscale = wxgen.fixscrscale;
    return v;
  }
  bool operator==(const View& o) const {
    return std::memcmp(rottot, o.rottot, sizeof rottot) == 0 && scrscale == o.scrscale && rescale == o.rescale &&
           fixscrscale == o.fixscrscale;
  }
};

// Watches for an animation loop; one still running after `seconds` is stopped, so that a key
// taken for a command fails the test instead of hanging it.
class LoopWatch {
 public:
  explicit LoopWatch(int seconds) : end_(std::chrono::steady_clock::now() + std::chrono::seconds(seconds)) {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (!realcontinuous) return;
      ran = true;
      if (std::chrono::steady_clock::now() > end_) {
        stopped = true;
        wxgen.stopreq = 1;
      }
    });
    timer_.Start(10);
  }
  bool ran = false, stopped = false;

 private:
  std::chrono::steady_clock::time_point end_;
  wxTimer timer_;
};

// The event loop and the idle handler run for `ms` milliseconds.
void idlefor(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    wxYield();
    wxTheApp->ProcessIdle();
    wxMilliSleep(5);
  }
}

// Until `done`, at most some seconds, with the event loop running.
bool waitfor(const std::function<bool()>& done) {
  for (int i = 0; i < 500 && !done(); ++i) idlefor(10);
  return done();
}

// `key` held down with Shift for a moment, while idle events come.
void holdshifted(int key) {
  wxUIActionSimulator keyboard;
  keyboard.KeyDown(key, wxMOD_SHIFT);
  (void)waitfor([key] { return wxGetKeyState(static_cast<wxKeyCode>(key)); });
  idlefor(60);
  keyboard.KeyUp(key, wxMOD_SHIFT);
  (void)waitfor([key] { return !wxGetKeyState(static_cast<wxKeyCode>(key)) && !wxGetKeyState(WXK_SHIFT); });
  idlefor(10);
}

// Types `text` into whatever has the keyboard; capitals, "_" and "+" are held with Shift.
void typeheld(const std::string& text) {
  wxUIActionSimulator keyboard;
  for (char c : text) {
    if (std::isupper(static_cast<unsigned char>(c)))
      holdshifted(c);
    else if (c == '_')
      holdshifted('-');
    else if (c == '+')
      holdshifted('=');
    else {
      keyboard.Char(c);
      idlefor(10);
    }
  }
}

// Runs `act` once `up` has held for a moment, long enough for the window manager to give the
// window the keyboard (from a timer, so inside the window's modal loop). A window still up
// after half a minute gets Escape, so that keys that do not arrive fail the test instead of
// hanging it.
class WhenUp {
 public:
  WhenUp(std::function<bool()> up, std::function<void()> act) : up_(std::move(up)), act_(std::move(act)) {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (!up_()) return;
      ++seen_;
      if (seen_ == 6) {
        done_ = true;
        act_();
      } else if (seen_ > 600) {
        timer_.Stop();
        wxUIActionSimulator().Char(WXK_ESCAPE);
      }
    });
    timer_.Start(50);
  }
  bool done() const { return done_; }

 private:
  std::function<bool()> up_;
  std::function<void()> act_;
  bool done_ = false;
  int seen_ = 0;
  wxTimer timer_;
};

// The modal dialog of type T up, or null.
template <class T>
T* modal() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<T*>(w); d && d->IsModal()) return d;
  return nullptr;
}

// A modal window of the toolkit's own is up (a file chooser): none of the library's dialogs
// is modal.
bool nativemodal() { return modalwindowup() && !modal<wxDialog>(); }

// A suite of its own, so a process of its own, with one window manager for all its tests:
// once a window manager has run, wxGTK keeps the size of its frames and places later windows
// by it.
class WindowKeys : public GraphicsWindowTest {
 protected:
  static void SetUpTestSuite() { wm = new WindowManager; }
  static void TearDownTestSuite() {
    delete wm;
    wm = nullptr;
  }
  void SetUp() override {
    GraphicsWindowTest::SetUp();
    ASSERT_TRUE(wm && wm->running()) << "openbox is needed (tools/install-deps.sh installs it)";
    userealsavechooser();
    pngrasterfiles();
    wxgen.haltquery = 0;
    calculatenacl();
    open(600, 400);
    ASSERT_TRUE(settleuntil([] { return grframe->IsShownOnScreen() && wxgen.dirty == 0; }));
  }
  static bool ours() {
    grframe->Raise();
    return waitfor([] { return grframe->IsActive(); });
  }
  static WindowManager* wm;
  TempDir dir;
};
WindowManager* WindowKeys::wm = nullptr;

TEST_F(WindowKeys, KeysTypedIntoOtherWindowsAreNoCommands) {
  struct Case {
    const char* name;
    std::function<void()> type;
  } cases[] = {
      {"the title field of Title+Axes",
       [] {
         std::string typed;
         WhenUp driver([] { return modal<CTitleAxes>() != nullptr; }, [&typed] {
           CTitleAxes* d = modal<CTitleAxes>();
           auto* field = dynamic_cast<wxTextCtrl*>(d->FindWindow(TITLEFIELD));
           ASSERT_NE(field, nullptr);
           field->SetFocus();
           field->SetInsertionPointEnd();
           const wxString before = field->GetValue();
           typeheld(" Original ZnS_");
           typed = std::string(field->GetValue().Mid(before.length()).utf8_str());
           click(d, ID_DIALOG_CANCEL);
         });
         wxCommandEvent event(wxEVT_MENU, TITLEAXES);
         grframe->ProcessWindowEvent(event);
         EXPECT_TRUE(driver.done());
         EXPECT_EQ(typed, " Original ZnS_") << "the keys reached the field";
       }},
      {"another window",
       [] {
         auto* other = new wxFrame(nullptr, wxID_ANY, "Another program", wxPoint(700, 500), wxSize(300, 100));
         auto* field = new wxTextCtrl(other, wxID_ANY);
         other->Show();
         other->Raise();
         ASSERT_TRUE(waitfor([other] { return other->IsActive(); }));
         field->SetFocus();
         typeheld("ZXO_");
         EXPECT_EQ(field->GetValue(), "ZXO_");
         other->Destroy();
         idlefor(50);
       }},
  };
  ModalWatch guard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ours());
    const View before = View::now();
    LoopWatch watch(2);
    c.type();
    EXPECT_FALSE(watch.ran) << "an animation ran";
    EXPECT_EQ(realcontinuous, 0);
    EXPECT_TRUE(View::now() == before) << "the orientation or the scale changed";
    EXPECT_FALSE(modalwindowup());
  }
}

// A dialog opened as a user opens it, and typed into at once as a user types (End, then the
// text): the keyboard is in a field, the keys go there, also where the field is full and
// refuses them, and Escape cancels the dialog. Nothing of it is a command of the graphics
// window, in the 2-D and in the OpenGL canvas, while the dialog is up or after it.
TEST_F(WindowKeys, KeysTypedIntoADialogAsItOpensStayInIt) {
  struct Case {
    const char* name;
    std::function<void()> open;
    std::optional<std::string> fill;  // the field's text before the typing; none: as the dialog shows it
    bool opengl = false;
  };
  const std::string full(300, 'W');
  const Case cases[] = {
      {"Title+Axes", [] { command(TITLEAXES); }, {}},
      {"Title+Axes in the OpenGL canvas", [] { command(TITLEAXES); }, {}, true},
      {"Title+Axes, the title at its 80 characters", [] { command(TITLEAXES); }, full.substr(0, 80)},
      {"the space-group notebook, the symbol full", [] { (void)Csymnote().dodialog(grframe); }, full},
      {"custom symmetry, the symbol full", [] { (void)Csymcu().dodialog(grframe); }, full},
      {"custom symmetry, the symbol full, in the OpenGL canvas", [] { (void)Csymcu().dodialog(grframe); }, full,
       true},
  };
  const std::string typed = " original ZnS_+-";
  const std::string title = wxgen.title;
  ModalWatch guard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.opengl != (grframe->glcanvas != nullptr)) {
      grframe->do2d3dmode(c.opengl ? DrawMode::glsingle : DrawMode::single2d);
      ASSERT_TRUE(settleuntil([] { return wxgen.dirty == 0; }));
      ASSERT_EQ(grframe->glcanvas != nullptr, c.opengl) << "no OpenGL canvas";
    }
    ASSERT_TRUE(ours());
    const View before = View::now();
    LoopWatch watch(2);
    wxString start, shown;
    bool infield = false;
    WhenUp driver([] { return modalwindowup() && modal<wxDialog>() != nullptr; }, [&] {
      auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
      infield = field != nullptr;
      if (field) {
        if (c.fill) {
          field->ChangeValue(wxString::FromUTF8(*c.fill));
          field->SetInsertionPointEnd();  // End goes to the end of the line shown, of several
        }
        start = field->GetValue();
      }
      wxUIActionSimulator keyboard;
      keyboard.Char(WXK_END);
      idlefor(20);
      typeheld(typed);
      if (field && modal<wxDialog>()) shown = field->GetValue();
      keyboard.Char(WXK_ESCAPE);
    });
    c.open();
    EXPECT_TRUE(driver.done());
    EXPECT_TRUE(infield) << "the keyboard starts in a field";
    // The keys the field takes went there; those past its end were refused.
    EXPECT_TRUE(shown.StartsWith(start)) << shown;
    EXPECT_TRUE(wxString::FromUTF8(typed).StartsWith(shown.Mid(start.length()))) << shown;
    if (!c.fill) {
      EXPECT_EQ(shown, start + wxString::FromUTF8(typed));
    }
    EXPECT_FALSE(modalwindowup()) << "Escape ended the dialog";
    idlefor(300);
    EXPECT_FALSE(watch.ran) << "an animation ran";
    EXPECT_EQ(realcontinuous, 0);
    EXPECT_TRUE(View::now() == before) << "the orientation or the scale changed";
    EXPECT_EQ(wxgen.title, title) << "Escape cancels";
  }
}

// The title field of Title+Axes takes what a structure file keeps of the title: the 81st
// character typed is dropped, into an empty field and at the end of a field nearly full. OK
// keeps the title shown, and the file saved, opened again and saved gives the same bytes.
TEST_F(WindowKeys, TheTitleFieldTakesWhatTheFileKeeps) {
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string eighty;
  while (eighty.size() < 81) eighty += letters;
  eighty.resize(81);
  const struct {
    const char* what;
    std::string fill, typed, kept;
  } cases[] = {
      {"typed from empty", "", eighty, eighty.substr(0, TITLEKEPT)},
      {"typed at the end", std::string(TITLEKEPT - 2, 'w'), "xyz", std::string(TITLEKEPT - 2, 'w') + "xy"},
      {"typed into a full field", std::string(TITLEKEPT, 'w'), "q", std::string(TITLEKEPT, 'w')},
  };
  ModalWatch guard;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(ours());
    std::string shown;
    WhenUp driver([] { return modal<CTitleAxes>() != nullptr; }, [&] {
      CTitleAxes* d = modal<CTitleAxes>();
      auto* field = dynamic_cast<wxTextCtrl*>(d->FindWindow(TITLEFIELD));
      ASSERT_NE(field, nullptr);
      field->SetFocus();
      field->ChangeValue(wxString::FromUTF8(c.fill));
      field->SetInsertionPointEnd();
      typeheld(c.typed);
      shown = std::string(field->GetValue().utf8_str());
      click(d, ID_DIALOG_OK);
    });
    wxCommandEvent event(wxEVT_MENU, TITLEAXES);
    grframe->ProcessWindowEvent(event);
    ASSERT_TRUE(driver.done());
    EXPECT_EQ(shown, c.kept);
    EXPECT_EQ(std::string(wxgen.title), c.kept);
    const std::string once = dir.file("once.str"), twice = dir.file("twice.str");
    ASSERT_EQ(nfinoutw(once.c_str()), 1);
    ASSERT_GE(openstrfile(once), 1);
    EXPECT_EQ(std::string(wxgen.title), c.kept);
    ASSERT_EQ(nfinoutw(twice.c_str()), 1);
    EXPECT_EQ(bytes(once), bytes(twice));
  }
}

TEST_F(WindowKeys, RasterFilesNamedInTheChooserWithShiftedKeysAreOnePicture) {
  // Opened from a folder of the test's own, where the chooser starts: only the names are typed.
  grframe->Destroy();
  settle();
  std::filesystem::copy_file(nacl, dir.file("nacl.str"));
  ASSERT_EQ(openstrfile(dir.file("nacl.str")), 2);
  open(600, 400);
  ASSERT_TRUE(settleuntil([] { return grframe->IsShownOnScreen() && wxgen.dirty == 0; }));
  ASSERT_TRUE(ours());
  const View before = View::now();
  const wxSize canvas = grframe->canvas->GetClientSize();
  ModalWatch guard;
  LoopWatch watch(2);
  std::vector<wxImage> files;
  for (const std::string name : {"rf_1.png", "rf_2.png", "RF_3.png"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.file(name);
    whenshown<Craster>([](Craster* d) { click(d, ID_DIALOG_OK); });
    // The chooser's name field holds the proposed name, partly selected: all of it is replaced.
    WhenUp chooser(nativemodal, [&name] {
      wxUIActionSimulator keyboard;
      keyboard.Char('a', wxMOD_CONTROL);
      idlefor(20);
      typeheld(name);
      keyboard.Char(WXK_RETURN);
      idlefor(20);
    });
    wxCommandEvent event(wxEVT_MENU, RASTER);
    grframe->ProcessWindowEvent(event);
    EXPECT_TRUE(chooser.done());
    files.push_back(loadimage(path));
    ASSERT_TRUE(files.back().IsOk());
    EXPECT_TRUE(View::now() == before) << "the orientation or the scale changed";
    EXPECT_EQ(grframe->canvas->GetClientSize(), canvas);
  }
  EXPECT_TRUE(sameimage(files[0], files[1]));
  EXPECT_TRUE(sameimage(files[1], files[2]));
  EXPECT_FALSE(watch.ran) << "an animation ran";
}

TEST_F(WindowKeys, InTheGraphicsWindowTheKeysAreCommands) {
  ASSERT_TRUE(ours());
  grframe->canvas->SetFocus();
  const double rescale = wxgen.rescale;
  holdshifted('-');
  EXPECT_LT(wxgen.rescale, rescale) << "Shift+- makes the picture smaller";
  const double smaller = wxgen.rescale;
  holdshifted('=');  // "+" is Shift with "="
  EXPECT_GT(wxgen.rescale, smaller) << "Shift++ makes it larger";
  const View before = View::now();
  // Shift+Z turns the picture about z until Shift+Q, held once the turning is seen.
  bool turned = false, halted = false;
  wxUIActionSimulator keyboard;
  wxTimer halt;
  halt.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!realcontinuous || turned) return;
    turned = true;
    keyboard.KeyUp('Z', wxMOD_SHIFT);
    keyboard.KeyDown('Q', wxMOD_SHIFT);
    halted = true;
  });
  halt.Start(100);
  LoopWatch watch(10);
  holdshifted('Z');
  (void)waitfor([] { return !realcontinuous; });
  halt.Stop();
  if (halted) keyboard.KeyUp('Q', wxMOD_SHIFT);
  (void)waitfor([] { return !wxGetKeyState(static_cast<wxKeyCode>('Q')) && !wxGetKeyState(WXK_SHIFT); });
  EXPECT_TRUE(turned);
  EXPECT_FALSE(watch.stopped) << "Shift+Q did not stop the rotation";
  EXPECT_EQ(realcontinuous, 0);
  EXPECT_NE(std::memcmp(wxgen.rottot, before.rottot, sizeof before.rottot), 0) << "the rotation turned the picture";
}

// Escape in the file chooser of an output command closes it as Cancel does: a cancel is no
// failure, and no box says one.
TEST_F(WindowKeys, EscapeInAnOutputChooserClosesItQuietly) {
  enum : int { POSTSCRIPT = 13871, VRML = 13876, POVRAY = 13877 };
  wxgen.psdest = 1;  // to a file
  const struct {
    const char* name;
    int command;
    std::function<void()> ok;
  } cases[] = {
      {"Direct PostScript", POSTSCRIPT, [] { whenshown<Cpostsc>([](Cpostsc* d) { click(d, ID_DIALOG_OK); }); }},
      {"Raster File", RASTER, [] { whenshown<Craster>([](Craster* d) { click(d, ID_DIALOG_OK); }); }},
      {"VRML", VRML, [] { whenshown<Cvrml>([](Cvrml* d) { click(d, ID_DIALOG_OK); }); }},
      {"POV-Ray", POVRAY, [] { whenshown<Cvrml>([](Cvrml* d) { click(d, ID_DIALOG_OK); }); }},
  };
  ModalWatch guard;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ours());
    ui.clear();
    c.ok();
    WhenUp chooser(nativemodal, [] {
      wxUIActionSimulator().Char(WXK_ESCAPE);
      idlefor(20);
    });
    wxCommandEvent event(wxEVT_MENU, c.command);
    grframe->ProcessWindowEvent(event);
    EXPECT_TRUE(chooser.done()) << "the chooser came up";
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    EXPECT_FALSE(modalwindowup());
  }
}

}  // namespace windowkeys
