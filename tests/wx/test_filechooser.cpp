// The common file chooser and the font chooser of a lettering record.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/testing.h>
#include <wx/wx.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/paths.h"
#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "tests/support/tempdir.h"

namespace {

// Looks at the chooser, draws on the output-device fields as a repaint would, and answers.
class Chooser : public wxExpectModalBase<wxFileDialog, Chooser> {
 public:
  // The tests keep a named Chooser and read its seen fields after the dialog has closed. With
  // wxID_CANCEL the path is not used, so those tests pass an empty one.
  Chooser(wxFileDialog** seen, wxString path, int answer) : seen_(seen), path_(std::move(path)), answer_(answer) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    *seen_ = nullptr;
    // The opening state is read before SetPath below, which would change the directory and the
    // name.
    seenWildcard = dialog->GetWildcard();
    seenDirectory = dialog->GetDirectory();
    seenName = dialog->GetFilename();
    seenTitle = dialog->GetMessage();
    seenStyle = dialog->GetWindowStyle();
    // SetUp stored 0, 72 and 250 in these three fields. Overwriting them while the chooser is up
    // makes expectDeviceFieldsKept fail unless the caller saves them before and restores them
    // after.
    wxgen.outdevice = 2;
    wxgen.devdpi = 600;
    wxgen.xcen = 1;
    if (answer_ == wxID_OK) {
      // The GTK chooser takes the path over only once the event loop has run.
      dialog->SetPath(path_);
      // Waits at most 200 rounds of 10 ms, about two seconds. If the path has still not arrived
      // the dialog is answered anyway, and the test fails on its comparison of the chosen path
      // instead of hanging.
      for (int i = 0; i < 200 && dialog->GetPath() != path_; ++i) wxYield(), wxMilliSleep(10);
    }
    return answer_;
  }

 public:
  // OnInvoked is const in the wx base class, so the fields it fills have to be mutable.
  mutable wxString seenWildcard, seenDirectory, seenName, seenTitle;
  mutable long seenStyle = 0;

 private:
  wxFileDialog** seen_;
  wxString path_;
  int answer_;
};

class FileChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = wxgen;
    // The last folder is held twice, as a string and as a character array, and both must name the
    // same place.
    wxgen.datadir = dir.path();
    std::strcpy(wxgen.datapath, dir.path().c_str());
    wxgen.outdevice = 0;
    wxgen.devdpi = 72;
    wxgen.xcen = 250;
  }
  void TearDown() override { wxgen = saved; }
  void expectDeviceFieldsKept() {
    EXPECT_EQ(wxgen.outdevice, 0);
    EXPECT_EQ(wxgen.devdpi, 72);
    EXPECT_EQ(wxgen.xcen, 250);
  }
  TempDir dir;
  _wxgen saved;
  wxFileDialog* seen = nullptr;
};

}  // namespace

TEST_F(FileChooser, OpensInTheDataDirectoryWithTheKindsFilter) {
  std::string out = "unchanged";
  // An empty file is made so that the path given to the open chooser exists.
  std::FILE* f = std::fopen(dir.file("palette.pal").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  Chooser answer(&seen, wxString::FromUTF8(dir.file("palette.pal")), wxID_OK);
  int result = 0;
  wxTEST_DIALOG(result = getfilename(0, "Read a Palette File", "pal", "Palette files", out), answer);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(out, dir.file("palette.pal"));
  // For reading, the filter lists the extension in lower and upper case and then adds an entry for
  // all files.
  EXPECT_EQ(answer.seenWildcard, "Palette files (*.pal)|*.pal;*.PAL|All files (*.*)|*.*");
  EXPECT_EQ(answer.seenDirectory, wxString::FromUTF8(dir.path()));
  EXPECT_EQ(answer.seenName, "untitled.pal");
  EXPECT_EQ(answer.seenTitle, "Read a Palette File");
  expectDeviceFieldsKept();
}

TEST_F(FileChooser, SavesAskingBeforeReplacingAndCancelChangesNothing) {
  std::string out = "unchanged";
  Chooser answer(&seen, "", wxID_CANCEL);
  // Starts at 1, so the 0 checked below must come from the call.
  int result = 1;
  wxTEST_DIALOG(result = getfilename(1, "Write an EPS File", "eps", "EPS files", out), answer);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(out, "unchanged");
  // For saving there is no entry for all files, unlike the filter for reading.
  EXPECT_EQ(answer.seenWildcard, "EPS files (*.eps)|*.eps;*.EPS");
  EXPECT_TRUE(answer.seenStyle & wxFD_SAVE);
  EXPECT_TRUE(answer.seenStyle & wxFD_OVERWRITE_PROMPT);
  expectDeviceFieldsKept();  // also after Cancel
}

// Every output's chooser (pictures, plots, movies, exports) starts beside the open structure
// file with its name; a structure never saved gets the last folder and "untitled".
TEST_F(FileChooser, SaveChoosersStartAtTheOpenStructureFile) {
  TempDir structures;
  // The first row keeps the folder and base name of quartz.str and swaps the extension for wrl.
  // The test writes no such file, so the name comes from the path alone. The second row has no
  // path and falls back to the data folder of SetUp.
  const struct {
    std::string filepath, directory;
    const char* name;
  } rows[] = {
      {structures.file("quartz.str"), structures.path(), "quartz.wrl"},
      {"", dir.path(), "untitled.wrl"},
  };
  for (const auto& r : rows) {
    // An empty path here stands for a structure that was never saved.
    std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", r.filepath.c_str());
    std::string out;
    Chooser answer(&seen, "", wxID_CANCEL);
    wxTEST_DIALOG(getfilename(1, "Write a VRML File", "wrl", "VRML files", out), answer);
    EXPECT_EQ(answer.seenDirectory, wxString::FromUTF8(r.directory)) << r.filepath;
    EXPECT_EQ(answer.seenName, r.name) << r.filepath;
    EXPECT_EQ(answer.seenWildcard, "VRML files (*.wrl)|*.wrl;*.WRL");
  }
}

TEST_F(FileChooser, SaveChooserOfTheWindowHooksTakesTheRequest) {
  // The request brings its own filter, which reaches the dialog unchanged: no description is put
  // before it and no upper-case pattern is built from the extension.
  const SaveFileRequest request{"Save an ORVEX data file", dir.path(), "quartz.str", "str", "*.str;*.STR"};
  Chooser answer(&seen, wxString::FromUTF8(dir.file("new.str")), wxID_OK);
  std::string chosen;
  wxTEST_DIALOG(chosen = choosesavefile(request), answer);
  EXPECT_EQ(chosen, dir.file("new.str"));
  EXPECT_EQ(answer.seenTitle, "Save an ORVEX data file");
  EXPECT_EQ(answer.seenDirectory, wxString::FromUTF8(dir.path()));
  EXPECT_EQ(answer.seenName, "quartz.str");
  EXPECT_EQ(answer.seenWildcard, "*.str;*.STR");
  EXPECT_TRUE(answer.seenStyle & wxFD_OVERWRITE_PROMPT);
  expectDeviceFieldsKept();

  // chosen still holds the path of new.str from the first run, so the empty string below shows
  // that Cancel is reported and not just left out.
  Chooser cancel(&seen, "", wxID_CANCEL);
  wxTEST_DIALOG(chosen = choosesavefile(request), cancel);
  EXPECT_EQ(chosen, "");
}

TEST_F(FileChooser, AMissingLastFolderStartsInTheWorkingFolderAndChangesNothing) {
  // The root folder differs from the launch folder, so a chooser that started there would fail the
  // check below.
  std::strcpy(wxgen.rootdir, "/opt/orvex");
  // This folder is never created.
  wxgen.datadir = dir.file("gone");
  std::strcpy(wxgen.datapath, dir.file("gone").c_str());
  // Mode 1 saves and mode 0 opens. All three values must fall back in the same way.
  for (int mode : {0, 3, 1}) {
    std::string out;
    Chooser answer(&seen, "", wxID_CANCEL);
    wxTEST_DIALOG(getfilename(mode, "Open", "str", "ORVEX files", out), answer);
    EXPECT_EQ(answer.seenDirectory, wxString::FromUTF8(Paths::launchDir())) << mode;
    // The fallback is for this one dialog. The remembered folder stays in both copies, even though
    // it does not exist.
    EXPECT_EQ(std::string(wxgen.datapath), dir.file("gone")) << mode;
    EXPECT_EQ(wxgen.datadir, dir.file("gone")) << mode;
  }
}

TEST_F(FileChooser, ImportChoosersListTheFormatsUsualNames) {
  struct Row {
    // An extension can bring a second one along: ins also lists res, and stw also lists struct,
    // each in lower and upper case. cif stands alone.
    const char *ext, *description, *wildcard;
  } rows[] = {
      {"ins", "SHELX-93 files", "SHELX-93 files (*.ins;*.res)|*.ins;*.INS;*.res;*.RES|All files (*.*)|*.*"},
      {"stw", "WIEN2K files", "WIEN2K files (*.stw;*.struct)|*.stw;*.STW;*.struct;*.STRUCT|All files (*.*)|*.*"},
      {"cif", "CIF files", "CIF files (*.cif)|*.cif;*.CIF|All files (*.*)|*.*"},
  };
  for (const Row& r : rows) {
    std::string out;
    Chooser answer(&seen, "", wxID_CANCEL);
    wxTEST_DIALOG(getfilename(0, "Import", r.ext, r.description, out), answer);
    EXPECT_EQ(answer.seenWildcard, r.wildcard) << r.ext;
  }
}

TEST_F(FileChooser, TheFileNamedOnTheCommandLineAnswersTheNextImportChooserOnce) {
  answernextopenchooser("/data/quartz.cif");
  std::string out;
  // This call is outside wxTEST_DIALOG, so a chooser shown here would have nothing to answer it.
  EXPECT_EQ(getfilename(0, "Import CIF File", "cif", "CIF files", out), 1);  // no dialog shown
  EXPECT_EQ(out, "/data/quartz.cif");
  Chooser answer(&seen, "", wxID_CANCEL);
  // The prepared answer was used up by the call above. This one must show the chooser, because
  // wxTEST_DIALOG fails when an expected dialog does not appear.
  wxTEST_DIALOG(EXPECT_EQ(getfilename(0, "Import CIF File", "cif", "CIF files", out), 0), answer);
}

namespace {
class CancelFont : public wxExpectModalBase<wxFontDialog, CancelFont> {
 public:
  explicit CancelFont(wxFont* initial) : initial_(initial) {}

 protected:
  // The initial font is copied out through the pointer, since the dialog is gone when the test
  // looks at it.
  int OnInvoked(wxFontDialog* dialog) const override {
    *initial_ = dialog->GetFontData().GetInitialFont();
    return wxID_CANCEL;
  }

 private:
  wxFont* initial_;
};
}  // namespace

TEST(FontChooser, WritesTheFontBackAlsoAfterCancel) {
  _letter let{};
  // A negative size opens the dialog at its absolute value, here 12 points, and 12 is what gets
  // written back.
  let.size = -12;
  // Weight 40 opens as bold and comes back as 40, not as the weight number wx uses for bold.
  let.weight = 40;
  let.italic = 1;
  std::strcpy(let.face, "Monospace");
  wxFont initial;
  wxTEST_DIALOG(dofontdialog("Atom Labels", &let, nullptr), CancelFont(&initial));
  EXPECT_EQ(initial.GetPointSize(), 12);
  EXPECT_EQ(initial.GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(initial.GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_EQ(let.size, 12);
  EXPECT_EQ(let.weight, 40);
  EXPECT_EQ(let.italic, 1);
  EXPECT_STREQ(let.face, "Monospace");
  // The second run covers the plain case: weight and italic 0 must not turn into other values on
  // the way through the dialog.
  let.weight = 0;
  let.italic = 0;
  wxTEST_DIALOG(dofontdialog("Atom Labels", &let, nullptr), CancelFont(&initial));
  EXPECT_EQ(let.weight, 0);
  EXPECT_EQ(let.italic, 0);
}

namespace {
class Swatch : public wxFrame {
 public:
  Swatch() : wxFrame(nullptr, wxID_ANY, "swatch", wxDefaultPosition, wxSize(120, 80)) {
    // The frame owns the panel and deletes it, so the test keeps no pointer for cleaning up.
    new wxPanel(this, 77, wxPoint(20, 10), wxSize(30, 20));
  }
};
}  // namespace

TEST(ColourBox, FillsTheRectangleOfTheNamedChild) {
  Swatch frame;
  wxBitmap picture(120, 80);
  wxMemoryDC dc(picture);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(*wxBLACK_PEN);
  wxWindow* child = frame.FindWindow(77);
  // The position is asked back instead of being assumed, so the sample points below follow the
  // panel to wherever the toolkit placed it.
  wxPoint at = child->GetPosition();
  drawcolorbox(&dc, &frame, 255, 0, 0, 77);
  drawcolorbox(&dc, &frame, 0, 0, 255, 4242);  // no such child: nothing drawn
  // wx wants a bitmap released from its memory DC before it is read, so this comes before
  // ConvertToImage.
  dc.SelectObject(wxNullBitmap);
  wxImage image = picture.ConvertToImage();
  EXPECT_EQ(image.GetRed(at.x + 10, at.y + 10), 255);
  EXPECT_EQ(image.GetGreen(at.x + 10, at.y + 10), 0);
  // The fill has red 255 and the black pen has red 0, so a value under 128 at the corner means
  // outline.
  EXPECT_LT(image.GetRed(at.x, at.y), 128);  // the outline in the current pen
  EXPECT_EQ(image.GetBlue(at.x + 10, at.y + 25), 255);  // below the box: white
  EXPECT_EQ(image.GetRed(at.x + 10, at.y + 25), 255);
}
