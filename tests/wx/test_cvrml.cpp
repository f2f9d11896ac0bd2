// The scene-file output dialog: its two kinds, the settings buttons, Cancel, and the writers'
// choosers and messages.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/wx.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/atomicfile.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "display/wx/cgllight.h"
#include "render3d/targets.h"
#include "render3d/wx/cvrml.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogdriver.h"

namespace cvrmltests {

// Answers the writer's save chooser.
class SaveAs : public wxExpectModalBase<wxFileDialog, SaveAs> {
 public:
  SaveAs(wxString path, int answer) : path_(std::move(path)), answer_(answer) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    // Kept for the test to compare after the call. `OnInvoked` is const, which is why `title` is
    // mutable.
    title = dialog->GetMessage();
    if (answer_ == wxID_OK) {
      dialog->SetPath(path_);
      // The chooser may take up the new path only after events have run, so this polls for it, at
      // most 200 times 10 ms or about two seconds, before answering.
      for (int i = 0; i < 200 && dialog->GetPath() != path_; ++i) wxYield(), wxMilliSleep(10);
    }
    return answer_;
  }

 public:
  mutable wxString title;

 private:
  wxString path_;
  int answer_;
};

// Runs the dialog against the global `bc` and `wxgen`, which are copied before each test and put
// back after it. `calls` collects the scene trace and `ui` the messages, so a test can tell a
// written scene from a refused one.
class SceneDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    setSceneTrace([this](const std::string& c) { calls.push_back(c); });
  }
  void TearDown() override {
    // The trace function captures `this`, so it is removed before the fixture is destroyed.
    setSceneTrace(nullptr);
    bc = *savedbc;
    wxgen = *savedwx;
  }
  // Runs kind `kind` with `driver` in its modal loop.
  int run(int kind, std::function<void(Cvrml*)> driver) {
    Cvrml dialog;
    // Set up before `dodialog`, which does not return until the dialog has ended.
    whenshown<Cvrml>(driver);
    Guard guard(dialog);
    return dialog.dodialog(kind, nullptr);
  }
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
  std::vector<std::string> calls;
  ScopedScriptedUi ui;
  TempDir dir;
};

// Returns "(none)" for a missing or different control, so a comparison fails with readable text
// and no null pointer is used.
wxString label(wxWindow* d, int id) {
  auto* t = dynamic_cast<wxStaticText*>(d->FindWindow(id));
  return t ? t->GetLabel() : wxString("(none)");
}

TEST_F(SceneDialog, KindsTitlesTextsAndHelp) {
  struct Case {
    int kind;
    const char* title;
    const char* text;
    const char* help;
  } cases[] = {{0, "Write VRML File", "Write a VRML 3D file", "hidd_file_vrml.htm"},
               {1, "Write POV-Ray File", "Write a POV-Ray 3D file", "povray.htm"}};
  for (const Case& c : cases) {
    // Filled inside the driver because the dialog is local to `run` and gone once that returns.
    wxString title, text, help;
    EXPECT_EQ(run(c.kind,
                  [&](Cvrml* d) {
                    title = d->GetTitle();
                    text = label(d, 8081);
                    help = d->helppage;
                    EXPECT_NE(d->FindWindow(6530), nullptr);
                    for (int id : {8086, 8087, 8088, 8089, 8090}) EXPECT_NE(d->FindWindow(id), nullptr) << id;
                    click(d, ID_DIALOG_CANCEL);
                  }),
              0);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(text, c.text);
    // Only the end is compared, so the page name may have something in front of it.
    EXPECT_TRUE(help.EndsWith(c.help)) << help;
  }
}

TEST_F(SceneDialog, CancelAfterLightingWritesNothingButMarksModified) {
  wxgen.modified = 0;
  // Prepared in advance, as the click on 8087 opens the lighting dialog inside the driver and
  // waits there for an answer.
  whenshown<Cgllight>([](Cgllight* l) { click(l, ID_DIALOG_CANCEL); });
  EXPECT_EQ(run(1, [](Cvrml* d) { click(d, 8087); click(d, ID_DIALOG_CANCEL); }), 0);
  // Both dialogs were cancelled, so the mark comes from opening the lighting settings, not from
  // accepting anything.
  EXPECT_EQ(wxgen.modified, 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SceneDialog, CavityModeTakesTheBoxWriterOnlyWhenTicked) {
  bc.dispmode = ModelMode::cavities;
  bc.natom = 0;
  const std::string boxed = dir.file("box.pov"), plain = dir.file("plain.pov");
  {
    // Each answer has its own block, so it covers one run and the second chooser gets the second
    // path.
    AnswerFiles answer(boxed);
    // The box at 6530 is left alone here, and the file still holds CELLBOX, so it comes up ticked
    // in this mode.
    EXPECT_EQ(run(1, [](Cvrml* d) { click(d, ID_DIALOG_OK); }), 1);
  }
  EXPECT_NE(filecontents(boxed).find("#declare CELLBOX =\n"), std::string::npos);
  {
    AnswerFiles answer(plain);
    EXPECT_EQ(run(1, [](Cvrml* d) {
                dynamic_cast<wxCheckBox*>(d->FindWindow(6530))->SetValue(false);
                click(d, ID_DIALOG_OK);
              }),
              1);
  }
  const std::string text = filecontents(plain);
  // Shows that the plain file was really written; otherwise the missing CELLBOX below could simply
  // mean an empty file.
  EXPECT_NE(text.find("//POV-Ray file by "), std::string::npos);
  EXPECT_EQ(text.find("CELLBOX"), std::string::npos);
}

// A picture the files hold no objects of (the protein and skeletal pictures) is refused
// before the dialog and its chooser, as PostScript is in the 3-D modes: a file that said it
// held the picture would hold nothing of it.
TEST_F(SceneDialog, ModesWithoutSceneObjectsAreToldBeforeTheDialog) {
  const struct {
    int mode, kind;
    const char* message;  // none: the dialog comes up
  } cases[] = {
      {ModelMode::protein, 0, "VRML output not supported for Protein mode - use Raster file"},
      {ModelMode::protein, 1, "POV-Ray output not supported for Protein mode - use Raster file"},
      {ModelMode::skeletal3d, 0, "VRML output not supported for Skeletal mode - use Raster file"},
      {ModelMode::standard, 0, nullptr},
      {ModelMode::ellipsoids, 1, nullptr},
      {ModelMode::cavities, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    bc.dispmode = c.mode;
    // `ui` belongs to the fixture and lasts through all the rows, so earlier messages are dropped
    // before the count is checked.
    ui.shown.clear();
    // Cancels each scene dialog that comes up and counts it, which separates "refused before
    // showing" (0) from "shown and cancelled" (1). `dodialog` returns 0 in both cases, so its
    // result alone would not tell them apart.
    CancelEach<Cvrml> dialogs;
    EXPECT_EQ(Cvrml().dodialog(c.kind, nullptr), 0);
    EXPECT_TRUE(calls.empty());
    if (!c.message) {
      EXPECT_EQ(dialogs.seen, 1);
      EXPECT_TRUE(ui.shown.empty());
      continue;
    }
    EXPECT_EQ(dialogs.seen, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.message);
    EXPECT_EQ(ui.shown[0].caption, "Message");
  }
}

TEST_F(SceneDialog, ChooserCancelOpenFailureAndWriteFailure) {
  SaveAs cancel("", wxID_CANCEL);
  wxTEST_DIALOG(vrml(), cancel);
  EXPECT_EQ(cancel.title, "Write a VRML File");
  // Cancelling the chooser is not an error, so no message appears.
  EXPECT_TRUE(ui.shown.empty());
  const std::string ro = dir.file("ro");
  // Mode 0500 lets the owner read and enter the directory but not create files in it, which makes
  // the open fail.
  ASSERT_EQ(mkdir(ro.c_str(), 0500), 0);
  // Root is not held back by these permission bits, so the open would succeed and this part is
  // left out.
  if (geteuid() != 0) {
    SaveAs blocked(wxString::FromUTF8(ro + "/x.pov"), wxID_OK);
    wxTEST_DIALOG(povray(), blocked);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "File open failed");
    EXPECT_EQ(blocked.title, "Write a POVRay File");
  }
  // A write that fails on the way: the message, and the file that was there stays whole.
  ui.shown.clear();
  const std::string kept = dir.file("kept.wrl");
  { std::ofstream(kept) << "old\n"; }
  // Makes the write break off after 40 bytes, when output has already begun. The setting is
  // static, so -1 switches it off again after the call.
  AtomicFile::failAfterBytes(40);
  ChooseFile again(wxString::FromUTF8(kept));
  wxTEST_DIALOG(vrml(), again);
  AtomicFile::failAfterBytes(-1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "File write failed");
  std::ifstream in(kept);
  std::string line;
  std::getline(in, line);
  // The old line is still there, so the 40 bytes that were written never reached the file under
  // its own name.
  EXPECT_EQ(line, "old");
}

}  // namespace cvrmltests
