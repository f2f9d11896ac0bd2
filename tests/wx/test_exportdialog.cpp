// The molecular export dialog under a real event loop: what it opens on, what Cancel and OK
// store, and the file chooser and messages of the writer it runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/atomicfile.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/wx/wxui.h"
#include "import/wx/cexport.h"
#include "strfile/openfile.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogdriver.h"

namespace {

namespace fs = std::filesystem;

// Drives the export dialog from its controls through the file chooser to the written file, and
// checks the four stored settings in bc at each way out. Controls are found by their numeric ids.
// Each test hands wxTEST_DIALOG the answers in the order the windows appear: the dialog itself,
// then the chooser, then a message box if the write fails. The fixture opens a copied structure
// file in a temporary folder first, because the writer exports the structure held in the global
// records.
wxChoice* formatchoice(wxWindow* d) { return dynamic_cast<wxChoice*>(d->FindWindow(6003)); }
wxRadioBox* whichbox(wxWindow* d) { return dynamic_cast<wxRadioBox*>(d->FindWindow(6022)); }
wxCheckBox* checkbox(wxWindow* d, int id) { return dynamic_cast<wxCheckBox*>(d->FindWindow(id)); }

// The dialog filled as showing it does, set to the PDB of all atoms with both options off,
// then ended with `answer` (OK takes the controls over).
int choosepdb(Cexport* d, int answer) {
  // The stored settings are loaded into the controls before they are changed, so a later load
  // cannot overwrite the choices made here.
  EXPECT_TRUE(d->TransferDataToWindow());
  formatchoice(d)->SetSelection(2);
  whichbox(d)->SetSelection(1);
  checkbox(d, 6208)->SetValue(false);
  checkbox(d, 6218)->SetValue(false);
  // After Cancel the changed controls are not transferred, so a test can tell the stored settings
  // from the ones chosen here.
  if (answer == ID_DIALOG_OK) {
    EXPECT_TRUE(d->TransferDataFromWindow());
  }
  return answer;
}

class ExportDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
    const std::string str = dir.file("nacl.str");
    fs::copy_file(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str", str);
    bc.calcquery = 0;
    bc.calcout = 0;
    // The structure is opened before the window hooks go in and before the settings below are
    // assigned, so the tests start from these values whatever the opening left in them.
    ASSERT_EQ(openstrfile(str), 2);
    installwindowhooks();  // the real chooser and message boxes
    bc.exformat = 0;
    bc.exwhich = 0;
    bc.exstrip = 1;
    bc.expolybond = 1;
  }
  void TearDown() override {
    removewindowhooks();
    // Lifts the write limit here too, so it cannot reach the next test.
    AtomicFile::failAfterBytes(-1);
    Paths::overrideProgramDir("");
    bc = *savedbc;
    wxgen = *savedwx;
  }
  void expectsettings(int format, int which, int strip, int polybond) {
    EXPECT_EQ(bc.exformat, format);
    EXPECT_EQ(bc.exwhich, which);
    EXPECT_EQ(bc.exstrip, strip);
    EXPECT_EQ(bc.expolybond, polybond);
  }

  TempDir dir;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};

TEST_F(ExportDialog, OpensOnTheStoredChoicesAndCancelKeepsThem) {
  // The four formats have the indices 0 to 3, so 7 selects none of them.
  bc.exformat = 7;  // no format: the first one
  bc.exwhich = 1;
  bc.exstrip = 0;
  int result = -1;
  Cexport dialog;
  wxTEST_DIALOG(result = dialog.dodialog(nullptr), Answer<Cexport>([](Cexport* d) {
                  EXPECT_EQ(d->GetTitle(), "Export Atom Data File (Molecular)");
                  EXPECT_TRUE(d->TransferDataToWindow());
                  wxChoice* choice = formatchoice(d);
                  EXPECT_NE(choice, nullptr);
                  // A lambda without a declared return type needs the same type in every return,
                  // so the cast matches the int of choosepdb.
                  if (!choice) return static_cast<int>(ID_DIALOG_CANCEL);
                  EXPECT_EQ(choice->GetCount(), 4u);
                  EXPECT_EQ(choice->GetStringSelection(), "MDL Molfile (.mol)");
                  EXPECT_EQ(choice->GetString(1), "XMOL XYZ (.xyz)");
                  EXPECT_EQ(choice->GetString(3), "SYBYL MOL2 (.mol2)");
                  EXPECT_EQ(d->FindWindow(6001)->GetLabel(), "File format:");
                  EXPECT_EQ(whichbox(d)->GetLabel(), "Which atoms");
                  EXPECT_EQ(whichbox(d)->GetSelection(), 1);
                  EXPECT_EQ(whichbox(d)->GetString(0), "As drawn");
                  EXPECT_EQ(checkbox(d, 6208)->GetLabel(), "Strip non-alphabetic characters from label");
                  EXPECT_FALSE(checkbox(d, 6208)->GetValue());
                  EXPECT_EQ(checkbox(d, 6218)->GetLabel(), "Convert polyhedra to bonds ");
                  EXPECT_TRUE(checkbox(d, 6218)->GetValue());
                  EXPECT_NE(d->FindWindow(ID_DIALOG_HELP), nullptr);
                  EXPECT_EQ(d->GetDefaultItem(), d->FindWindow(ID_DIALOG_OK));
                  return choosepdb(d, ID_DIALOG_CANCEL);
                }));
  EXPECT_EQ(result, 0);
  // The controls stood at 2, 1, 0, 0 when Cancel came. Format 0 and polybond 1 show that they were
  // not taken over, and the stored 7 has become 0.
  expectsettings(0, 1, 0, 1);
  // The one entry is the nacl.str that SetUp copied in.
  EXPECT_EQ(dir.entries(), 1u);
}

TEST_F(ExportDialog, OkStoresTheChoicesBeforeTheChooser) {
  int result = -1;
  Cexport dialog;
  // An empty path makes the chooser end as cancelled. The dialog has already ended with OK by
  // then, so dodialog still gives 1.
  wxTEST_DIALOG(result = dialog.dodialog(nullptr), Answer<Cexport>([](Cexport* d) { return choosepdb(d, ID_DIALOG_OK); }),
                ChooseFile(""));
  EXPECT_EQ(result, 1);
  expectsettings(2, 1, 0, 0);
  EXPECT_EQ(dir.entries(), 1u);  // Cancel in the chooser: nothing written

  const std::string pdb = dir.file("nacl.pdb");
  wxString title;
  Cexport again;
  wxTEST_DIALOG(result = again.dodialog(nullptr), Answer<Cexport>([](Cexport* d) { return choosepdb(d, ID_DIALOG_OK); }),
                ChooseFile(wxString::FromUTF8(pdb), &title));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(title, "Save a PDB File");
  const std::string text = filecontents(pdb);
  // rfind with position 0 can match only at the start of the text, so this tests the first line.
  EXPECT_EQ(text.rfind("HEADER\n", 0), 0u);
  // In a PDB file these last two counts are 6 transformation records and 27 coordinate records.
  EXPECT_NE(text.find("MASTER        0    0    0    0    0    0    0    6   27\n"), std::string::npos);
}

TEST_F(ExportDialog, FailuresOfTheFileAreReported) {
  const std::string locked = dir.file("locked");
  // Without write permission on the folder no file can be created in it, so the export must fail
  // when it opens its output.
  ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
  const std::string old = dir.file("old.pdb");
  std::ofstream(old) << "older\n";
  const std::string kept = dir.file("kept.pdb");
  std::ofstream(kept) << "kept\n";
  chmod(kept.c_str(), 0444);
  struct Case {
    const char* what;
    std::string path;
    // -1 sets no limit, and 200 makes the write fail once that many bytes have gone out, after the
    // file was opened successfully.
    long failafter;
    const char* message;
  } cases[] = {
      {"read-only folder", locked + "/a.pdb", -1, "File open failed"},
      {"write-protected file", kept, -1, "File open failed"},
      {"write fails", old, 200, "File write failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.path == locked + "/a.pdb" && access(locked.c_str(), W_OK) == 0) continue;  // root writes anywhere
    AtomicFile::failAfterBytes(c.failafter);
    wxString text, caption;
    Cexport dialog;
    int result = -1;
    // Three windows come up in turn: the export dialog, the chooser and the message box, whose
    // text and caption are kept for the checks below.
    wxTEST_DIALOG(result = dialog.dodialog(nullptr),
                  Answer<Cexport>([](Cexport* d) { return choosepdb(d, ID_DIALOG_OK); }),
                  ChooseFile(wxString::FromUTF8(c.path)), AnswerBox(wxID_OK, &text, &caption));
    AtomicFile::failAfterBytes(-1);
    // The result tells only that the dialog ended with OK. A failed write shows in the message and
    // not in this value.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(text, c.message);
    EXPECT_EQ(caption, "Message");
  }
  // The failed write was aimed at this existing file. Its old text must survive whole, neither cut
  // short nor mixed with the first 200 bytes of the export.
  EXPECT_EQ(filecontents(old), "older\n");
  EXPECT_EQ(filecontents(kept), "kept\n");
  EXPECT_FALSE(fs::exists(locked + "/a.pdb"));
  chmod(locked.c_str(), 0755);
}

}  // namespace
