// The document commands on the display: a real CIF imported from the start window,
// calculated, drawn, saved, closed and opened again from the command line; Calculate,
// Save, Close and Exit of the graphics window; the listings in their text windows and the
// Window menu; the rotation buttons, the rules after input dialogs, the output guards, the
// colour switch and the Delete Tool button; the PDB attributes of an imported PDB file and the
// modes files of a motion file, as a user reaches them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/fontenum.h>
#include <wx/generic/msgdlgg.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/matrix.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/startup.h"
#include "core/stubcalls.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "core/wx/initframe.h"
#include "core/wx/mainwin.h"
#include "core/wx/menus.h"
#include "core/wx/realapp.h"
#include "core/wx/textframe.h"
#include "core/wx/validialog.h"
#include "core/wx/wxui.h"
#include "diffraction/wx/cmodes.h"
#include "display/wx/cprotein.h"
#include "display/wx/stylecontrols.h"
#include "gui/doccommands.h"
#include "gui/graxframe.h"
#include "gui/picturemouse.h"
#include "gui/wx/canvas.h"
#include "gui/wx/cgenat.h"
#include "gui/wx/cursorpick.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/graxframe.h"
#include "import/impformats.h"
#include "import/wx/cbutimport.h"
#include "import/wx/cexport.h"
#include "import/wx/cimpgen.h"
#include "import/wx/cimpvib.h"
#include "input/boundaryinput.h"
#include "input/wx/catoms.h"
#include "input/wx/catomsnote.h"
#include "input/wx/cgenbond.h"
#include "input/wx/clstinp.h"
#include "settings/pagesetup.h"
#include "strfile/savefile.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"
#include "output/wx/cgprint.h"
#include "output/wx/cpostsc.h"
#include "output/wx/craster.h"
#include "tests/wx/dialogdriver.h"
#include "view/wx/cgeninput.h"
#include "tests/wx/windowmanager.h"  // last: Xlib
#include "tests/support/tools.h"

extern char** environ;

namespace documentcommands {

namespace fs = std::filesystem;

const std::string quartzcif = std::string(ORVEX_TESTDATA_DIR) + "/cif/cod_1526860_alpha_quartz_P3121.cif";

// Runs `args` (a Debian tool) and returns its exit status; what it writes to stderr goes to `err`.
int run(const std::vector<std::string>& args, std::string* err = nullptr) {
  TempDir tmp;
  const std::string errfile = tmp.file("stderr");
  std::vector<char*> argv;
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errfile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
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

// cmp finds the two files the same: silent, status 0.
bool cmp(const std::string& a, const std::string& b) {
  std::string err;
  const int status = run({"cmp", a, b}, &err);
  return status == 0 && err.empty();
}

// The save chooser accepted with what it proposes; `proposed` receives it.
class AcceptProposal : public wxExpectModalBase<wxFileDialog, AcceptProposal> {
 public:
  explicit AcceptProposal(wxString* proposed) : proposed_(proposed) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    EXPECT_EQ(dialog->GetMessage(), "Save an ORVEX data file");
    *proposed_ = wxFileName(dialog->GetDirectory(), dialog->GetFilename()).GetFullPath();
    dialog->SetPath(*proposed_);
    for (int i = 0; i < 200 && dialog->GetPath() != *proposed_; ++i) wxYield(), wxMilliSleep(10);
    return wxID_OK;
  }

 private:
  wxString* proposed_;
};

class DocumentCommands : public ::testing::Test {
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
    bc.dbleft = 1;
    bc.dbright = 1;
    bc.dbfrag = 0;
    wxgen.nohwgl = 0;
    wxgen.drawmode = DrawMode::single2d;
    bc.dispmode = ModelMode::standard;
    bc.wpgraph = {20, 20, 800, 600, 0};
  }
  void TearDown() override {
    removewindowhooks();
    destroyallwindows();
    delallpt();
    bc = *savedbc;
    wxgen = *savedwx;
    for (auto& [name, value] : savedenv)
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
  }

  static void settle() {
    for (int i = 0; i < 8; ++i) {
      wxYield();
      if (grframe) grframe->Update();
      wxMilliSleep(20);
    }
  }
  static void command(wxWindow* w, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(w);
    w->ProcessWindowEvent(event);
  }

  // The root window as the X server shows it, saved to `png`; the canvas cut out of it.
  static wxImage screencanvas(const std::string& png) {
    settle();
    EXPECT_EQ(run({"import", "-window", "root", png}), 0) << png;
    wxImage screen(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG);
    if (!screen.IsOk() || !grframe || !grframe->canvas) return wxImage();
    const wxRect r = grframe->canvas->GetScreenRect().Intersect(wxRect(screen.GetSize()));
    return screen.GetSubImage(r);
  }

  // Share of the picture's pixels that are not the background grey (170, 170, 170).
  static double inkshare(const wxImage& im) {
    const long all = static_cast<long>(im.GetWidth()) * im.GetHeight();
    if (all == 0) return 0;
    long ink = 0;
    const unsigned char* p = im.GetData();
    for (long i = 0; i < all; ++i, p += 3) ink += p[0] != 170 || p[1] != 170 || p[2] != 170;
    return static_cast<double>(ink) / all;
  }
  // examples/nacl.str copied to the work folder and opened from the command line, calculated.
  std::string opennacl() {
    const std::string str = work.file("nacl.str");
    fs::copy_file(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str", str);
    bc.calcquery = 0;
    treatcommandline({str});
    settle();
    return str;
  }
  static std::string readfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  TempDir home, work;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedenv;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};

TEST_F(DocumentCommands, MainRoadImportCalculateDrawSaveCloseReopen) {
  const std::string cif = work.file("cod_1526860_alpha_quartz_P3121.cif");
  fs::copy_file(quartzcif, cif);
  const std::string out = std::string(ORVEX_BINARY_DIR) + "/mainroad";
  fs::create_directories(out);

  InitFrame* start = openstartwindow();
  wxYield();
  ASSERT_TRUE(start->panel->impchoice->SetStringSelection("CIF"));
  wxString proposed;
  wxTEST_DIALOG(click(start->panel, 18459),
                Answer<Cimpgen>([](Cimpgen* d) {
                  // What the user sees first: the fields filled, as showing the dialog does.
                  EXPECT_TRUE(d->TransferDataToWindow());
                  auto* bonds = dynamic_cast<wxCheckBox*>(d->FindWindow(6218));
                  EXPECT_NE(bonds, nullptr);
                  if (bonds) bonds->SetValue(true);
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
  const std::string str = work.file("cod_1526860_alpha_quartz_P3121.str");
  EXPECT_EQ(proposed, wxString::FromUTF8(str));
  EXPECT_TRUE(fs::exists(str));
  EXPECT_EQ(std::string(wxgen.filepath), str);
  EXPECT_EQ(wxgen.modified, 0) << "the structure file was just written";
  ASSERT_NE(grframe, nullptr);
  EXPECT_EQ(grframe->GetTitle(), "ORVEX [cod_1526860_alpha_quartz_P3121.str]");
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  EXPECT_EQ(bc.nucellat, 9);
  EXPECT_TRUE(fs::exists(str));
  ASSERT_FALSE(wxgen.filehist.files.empty());
  EXPECT_EQ(wxgen.filehist.files.front(), str);

  const wxImage imported = screencanvas(out + "/after-import.png");
  ASSERT_TRUE(imported.IsOk());
  EXPECT_GT(inkshare(imported), 0.05) << "quartz is drawn between the bars";
  ASSERT_TRUE(imported.SaveFile(wxString::FromUTF8(out + "/after-import-canvas.png"), wxBITMAP_TYPE_PNG));

  // Save writes the file it was imported to; Close then has nothing to ask.
  command(grframe, 13862);
  EXPECT_EQ(wxgen.modified, 0);
  command(grframe, 13859);
  settle();
  EXPECT_EQ(grframe, nullptr);
  EXPECT_EQ(wxgen.datastate, DataState::none);

  treatcommandline({str});
  ASSERT_NE(grframe, nullptr);
  EXPECT_EQ(grframe->GetTitle(), "ORVEX [cod_1526860_alpha_quartz_P3121.str]");
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  const wxImage reopened = screencanvas(out + "/after-reopen.png");
  ASSERT_TRUE(reopened.SaveFile(wxString::FromUTF8(out + "/after-reopen-canvas.png"), wxBITMAP_TYPE_PNG));
  std::string err;
  run({"compare", "-metric", "AE", out + "/after-import-canvas.png", out + "/after-reopen-canvas.png", "null:"}, &err);
  EXPECT_EQ(err.substr(0, err.find_first_of(" \n")), "0") << err;
}

// ---- Calculate

namespace {
// Pixels of the canvas's outermost rows and columns that are not the background grey: a
// picture that fits leaves them all background.
int edgeink(const wxImage& im) {
  const int w = im.GetWidth(), h = im.GetHeight();
  if (w < 3 || h < 3) return -1;
  auto colour = [&](int x, int y) { return (im.GetRed(x, y) << 16) | (im.GetGreen(x, y) << 8) | im.GetBlue(x, y); };
  const int background = 0xaaaaaa;
  int ink = 0;
  auto look = [&](int x, int y) { ink += colour(x, y) != background; };
  for (int x = 0; x < w; ++x) look(x, 0), look(x, h - 1);
  for (int y = 1; y < h - 1; ++y) look(0, y), look(w - 1, y);
  return ink;
}
}  // namespace

TEST_F(DocumentCommands, CommandLineImportAsksOptionsAndNameAndThePictureStaysInsideTheCanvas) {
  const std::string cif = work.file("cod_1526860_alpha_quartz_P3121.cif");
  fs::copy_file(quartzcif, cif);
  const std::string out = std::string(ORVEX_BINARY_DIR) + "/picturefit";
  fs::create_directories(out);
  openstartwindow();
  bc.calcquery = 0;
  wxgen.scalemode = 1;  // fitted to the view
  bool options = false;
  wxString proposed;
  // The named file answers the file chooser: only the options and the new file's name are asked.
  wxTEST_DIALOG(treatcommandline({cif}), Answer<Cimpgen>([&](Cimpgen* d) {
                  options = true;
                  EXPECT_TRUE(d->TransferDataToWindow());
                  return static_cast<int>(ID_DIALOG_OK);
                }),
                AcceptProposal(&proposed));
  EXPECT_TRUE(options);
  EXPECT_EQ(proposed, wxString::FromUTF8(work.file("cod_1526860_alpha_quartz_P3121.str")));
  ASSERT_NE(grframe, nullptr);
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  EXPECT_EQ(wxgen.modified, 0);
  {
    const wxImage canvas = screencanvas(out + "/import.png");
    ASSERT_TRUE(canvas.IsOk());
    EXPECT_GT(inkshare(canvas), 0.02) << "something is drawn";
    EXPECT_EQ(edgeink(canvas), 0) << "the picture touches the canvas edge";
  }

  // The bounding box of the picture's ink on the canvas.
  auto inkbox = [](const wxImage& im) {
    int x0 = im.GetWidth(), y0 = im.GetHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < im.GetHeight(); ++y)
      for (int x = 0; x < im.GetWidth(); ++x)
        if (im.GetRed(x, y) != 170 || im.GetGreen(x, y) != 170 || im.GetBlue(x, y) != 170)
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    return wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
  };
  struct Step {
    const char* what;
    std::function<void()> act;
  } steps[] = {
      {"calculate", [] { command(grframe, 13860); }},
      {"boundary 2x2x2",
       [] {
         bc.bndoption = Boundary::celllimits;
         for (int i = 0; i < 3; ++i) bc.celllim[0][i] = 0, bc.celllim[1][i] = 2;
         command(grframe, 13860);
       }},
      {"molecules 2x2x2",
       [] {
         const int cells[3] = {2, 2, 2};
         bndmolok(cells, 0);  // as the boundary dialog's OK leaves it
         command(grframe, 13860);
       }},
      {"wider", [] { grframe->SetSize(grframe->GetSize() + wxSize(300, 0)); }},
      {"taller", [] { grframe->SetSize(grframe->GetSize() + wxSize(-300, 200)); }},
      {"smaller", [] { grframe->SetSize(grframe->GetSize() - wxSize(150, 300)); }},
  };
  const wxSize opened = grframe->GetSize();
  const int boundary = bc.bndoption;
  // Fitted to each view, to the structure in every orientation, and fixed scale factors, which
  // fit nothing: the picture keeps its scale and its middle at the canvas's.
  for (int mode : {1, 0, 2}) {
    grframe->SetSize(opened);
    bc.bndoption = boundary;
    wxgen.scalemode = mode;
    bc.newextent = 1;
    for (const Step& step : steps) {
      const std::string name = "mode" + std::to_string(mode) + "-" + step.what;
      SCOPED_TRACE(name);
      step.act();
      const wxImage canvas = screencanvas(out + "/" + name + ".png");
      ASSERT_TRUE(canvas.IsOk());
      ASSERT_TRUE(canvas.SaveFile(wxString::FromUTF8(out + "/" + name + "-canvas.png"), wxBITMAP_TYPE_PNG));
      // The whole canvas on the screen (no window manager keeps the window there).
      EXPECT_EQ(canvas.GetSize(), grframe->canvas->GetSize());
      EXPECT_GT(inkshare(canvas), 0.005) << "something is drawn";
      if (mode != 2) {
        EXPECT_EQ(edgeink(canvas), 0) << "the picture touches the canvas edge";
        continue;
      }
      EXPECT_DOUBLE_EQ(wxgen.scrscale, wxgen.fixscrscale * wxgen.devdpi);
      if (wxgen.autocentre) {
        const wxRect ink = inkbox(canvas);
        EXPECT_NEAR(ink.x + ink.width / 2.0, canvas.GetWidth() / 2.0, 4) << "centred across";
        EXPECT_NEAR(ink.y + ink.height / 2.0, canvas.GetHeight() / 2.0, 4) << "centred up and down";
      }
    }
  }

  // Save As leaves the picture's scale alone.
  const double scale = wxgen.scrscale;
  wxTEST_DIALOG(command(grframe, 13863), ChooseFile(wxString::FromUTF8(work.file("copy.str"))));
  settle();
  EXPECT_TRUE(fs::exists(work.file("copy.str")));
  EXPECT_DOUBLE_EQ(wxgen.scrscale, scale);
}

namespace {
// The columns of a field, inside its frame, that hold dark (glyph) pixels as the X server
// shows it: from the first to the last; an empty span when there are none.
std::pair<int, int> inkcolumns(const wxImage& screen, const wxRect& field) {
  const wxRect r = wxRect(field.x + 2, field.y + 4, field.width - 4, field.height - 8).Intersect(wxRect(screen.GetSize()));
  int first = r.GetRight() + 1, last = r.x - 1;
  for (int y = r.y; y < r.GetBottom() + 1; ++y)
    for (int x = r.x; x < r.GetRight() + 1; ++x)
      if (screen.GetRed(x, y) < 110 && screen.GetGreen(x, y) < 110 && screen.GetBlue(x, y) < 110)
        first = std::min(first, x), last = std::max(last, x);
  return {first, last};
}
}  // namespace

TEST_F(DocumentCommands, StepAngleAndRescaleFieldsAreFilledAfterEachImport) {
  const std::string cif = work.file("quartz.cif");
  fs::copy_file(quartzcif, cif);
  const std::string out = std::string(ORVEX_BINARY_DIR) + "/barfields";
  fs::create_directories(out);
  openstartwindow();
  bc.calcquery = 0;
  // Stereo pair and perspective show the right bar's other two number fields too.
  wxgen.drawmode = DrawMode::pair2d;
  wxgen.perspon = 1;
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    wxTEST_DIALOG(treatcommandline({cif}), Answer<Cimpgen>([](Cimpgen*) { return static_cast<int>(ID_DIALOG_OK); }),
                  ChooseFile(wxString::FromUTF8(work.file("quartz" + std::to_string(pass) + ".str"))));
    settle();
    ASSERT_NE(grframe, nullptr);
    ASSERT_NE(grframe->leftbar, nullptr);
    ASSERT_NE(grframe->rightbar, nullptr);
    if (pass > 0) {
      // The bars are built anew from the records: their values, never an empty field.
      EXPECT_EQ(grframe->leftbar->steptext->GetValue(), wxString::Format("%7.2f", bc.rotincr));
      EXPECT_EQ(grframe->rightbar->rescaletext->GetValue(), wxString::Format("%7.2f", bc.rescalepct));
    }
    // The digits are on the screen, not only in the fields' texts.
    const std::string png = out + "/import" + std::to_string(pass) + ".png";
    ASSERT_EQ(run({"import", "-window", "root", png}), 0);
    const wxImage screen(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(screen.IsOk());
    const struct {
      const char* name;
      wxTextCtrl* field;
    } fields[] = {{"step angle", grframe->leftbar->steptext},
                  {"rescale", grframe->rightbar->rescaletext},
                  {"stereo angle", grframe->rightbar->stereotext},
                  {"perspective distance", grframe->rightbar->persptext}};
    for (const auto& f : fields) {
      SCOPED_TRACE(f.name);
      ASSERT_TRUE(f.field->IsShownOnScreen());
      // The number whole: its ink as wide as the digits of the text are.
      const auto [first, last] = inkcolumns(screen, f.field->GetScreenRect());
      const wxString number = f.field->GetValue().Strip(wxString::both);
      EXPECT_GE(last - first + 1, 0.9 * f.field->GetTextExtent(number).x) << "\"" << f.field->GetValue() << "\"";
    }
    if (pass == 0) {
      // The look is sound: a field of blanks shows no ink.
      setfield(grframe->rightbar->rescaletext, "       ");
      settle();
      ASSERT_EQ(run({"import", "-window", "root", png}), 0);
      const wxImage blank(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG);
      const auto [first, last] = inkcolumns(blank, grframe->rightbar->rescaletext->GetScreenRect());
      EXPECT_LT(last, first);
      // Typed values, which the next import replaces with the records' values.
      grframe->leftbar->steptext->ChangeValue("15");
      grframe->rightbar->rescaletext->ChangeValue("5");
    }
  }
}

TEST_F(DocumentCommands, CalculateWithoutDataCalculatesNothing) {
  opennacl();
  ASSERT_NE(grframe, nullptr);
  wxgen.datastate = DataState::none;
  const int generated = bc.ngnatom;
  wxString text, caption;
  wxTEST_DIALOG(command(grframe, 13860), AnswerBox(wxID_OK, &text, &caption));
  EXPECT_EQ(text, "No valid file in memory - use New, Open or Import command");
  EXPECT_EQ(caption, "Message");
  EXPECT_EQ(wxgen.datastate, DataState::none);
  EXPECT_EQ(bc.ngnatom, generated);
}

TEST_F(DocumentCommands, CalculateKeepsTheOrientationAndTheHiddenAtoms) {
  opennacl();
  ASSERT_NE(grframe, nullptr);
  ASSERT_GT(bc.ngnatom, 2);
  // Turned 30 degrees about the horizontal axis, and one atom hidden.
  rdiag(wxgen.rotinc);
  wxgen.wvec[0] = 0, wxgen.wvec[1] = 1, wxgen.wvec[2] = 0;
  rotmat(30);
  rotate();
  gnatom[1].plotcode = -gnatom[1].plotcode;
  const double hiddenkey = gnatom[1].key;
  std::map<double, std::array<double, 3>> where;
  for (int i = 0; i < bc.ngnatom; ++i) where[gnatom[i].key] = {bc.gnxyz[i][0], bc.gnxyz[i][1], bc.gnxyz[i][2]};
  double turned[3][3];
  std::memcpy(turned, wxgen.rottot, sizeof turned);
  wxgen.datastate = DataState::read;

  command(grframe, 13860);
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(wxgen.rottot[r][c], turned[r][c], 1e-12);
  ASSERT_EQ(static_cast<size_t>(bc.ngnatom), where.size());
  for (int i = 0; i < bc.ngnatom; ++i) {
    auto it = where.find(gnatom[i].key);
    ASSERT_NE(it, where.end());
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(bc.gnxyz[i][k], it->second[k], 1e-9) << i;
    EXPECT_EQ(gnatom[i].plotcode < 0, gnatom[i].key == hiddenkey) << i;
  }
}

// ---- Save, Close and Exit

// examples/nacl.str turned with the left bar's step buttons, saved with the orientation kept,
// opened again and saved as another file: the same bytes. Turns about several axes give
// angles of more places than the file writes.
TEST_F(DocumentCommands, TurnedSavedAndReopenedSavesTheSameFile) {
  struct Press {
    const char* step;
    int button;
  };
  struct Case {
    const char* what;
    std::vector<Press> presses;
    const char* initrot;  // the start of the GNFP3 record saved, "" when not checked
  };
  const Case cases[] = {
      {"30 degrees about y in three steps", {{"10", ID_DBL_DN}, {"10", ID_DBL_DN}, {"10", ID_DBL_DN}},
       "\nGNFP3    0.00000e+00   3.00000e+01   0.00000e+00 "},
      {"30 about x, 20 about y, 15 about z", {{"30", ID_DBL_CC}, {"20", ID_DBL_DN}, {"15", ID_DBL_RT}}, ""},
      {"10 about y, 25 back about z, 40 about x", {{"10", ID_DBL_DN}, {"25", ID_DBL_LF}, {"40", ID_DBL_CC}}, ""},
      {"5 about y and 5 about z, three times",
       {{"5", ID_DBL_DN}, {"5", ID_DBL_RT}, {"5", ID_DBL_DN}, {"5", ID_DBL_RT}, {"5", ID_DBL_DN}, {"5", ID_DBL_RT}},
       ""},
      // a step whose angles the file keeps to fewer places than the turn has
      {"17.3 about y, z and x", {{"17.3", ID_DBL_DN}, {"17.3", ID_DBL_RT}, {"17.3", ID_DBL_CC}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(work.file("nacl.str"));
    const std::string str = opennacl();
    ASSERT_NE(grframe, nullptr);
    ASSERT_NE(grframe->leftbar, nullptr);
    for (const Press& p : c.presses) {
      grframe->leftbar->steptext->SetValue(p.step);
      wxCommandEvent press(wxEVT_BUTTON, p.button);
      press.SetEventObject(grframe);
      grframe->ProcessWindowEvent(press);
      settle();
    }
    wxString question;
    wxTEST_DIALOG(command(grframe, 13862), AnswerBox(wxID_YES, &question));
    EXPECT_EQ(question, "Save current orientation as inital rotations ?");
    const std::string saved = readfile(str);
    if (*c.initrot) {
      EXPECT_NE(saved.find(c.initrot), std::string::npos);
    }
    wxTEST_DIALOG(command(grframe, 13858), ChooseFile(wxString::FromUTF8(str)));
    settle();
    ASSERT_NE(grframe, nullptr);
    ASSERT_EQ(wxgen.datastate, DataState::calculated);
    wxTEST_DIALOG(command(grframe, 13863), ChooseFile(wxString::FromUTF8(work.file("again.str"))));
    settle();
    EXPECT_EQ(readfile(work.file("again.str")), saved);
  }
}

// Quartz and the molecule of a PDB file in the one sphere for every orientation: turned 25
// degrees with a step button, saved with the orientation kept, opened again and saved as
// another file; then turned by a step the program counts as none, saved without the question,
// opened and saved as: cmp finds the files the same. Neither is a cube, which would hide where
// the sphere's centre lies.
TEST_F(DocumentCommands, OneSphereScaleReopensToTheBytesSaved) {
  const std::string quartz = work.file("quartz_oruniv_4.95.str"), pdbfile = work.file("5e5z_peptide.pdb");
  fs::copy_file(std::string(ORVEX_TESTDATA_DIR) + "/strfile/quartz_oruniv_4.95.str", quartz);
  fs::copy_file(std::string(ORVEX_TESTDATA_DIR) + "/pdb/5e5z_peptide.pdb", pdbfile);
  openstartwindow();
  bc.calcquery = 0;
  struct Case {
    const char* what;
    std::function<void()> open;  // opens the structure, calculated
    std::string str;             // the structure file the test works on
  } cases[] = {
      // First, so that no bonds of a structure before are asked about.
      {"a molecule",
       [&] {
         wxTEST_DIALOG(treatcommandline({pdbfile}),
                       Answer<Cimpgen>([](Cimpgen*) { return static_cast<int>(ID_DIALOG_OK); }), AnswerBox(wxID_NO),
                       ChooseFile(wxString::FromUTF8(work.file("peptide-imported.str"))));
       },
       work.file("peptide.str")},
      {"quartz", [&] { treatcommandline({quartz}); }, work.file("quartz.str")},
  };
  auto press = [](const char* step, int button) {
    grframe->leftbar->steptext->SetValue(step);
    wxCommandEvent event(wxEVT_BUTTON, button);
    event.SetEventObject(grframe);
    grframe->ProcessWindowEvent(event);
    settle();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    settle();
    ASSERT_NE(grframe, nullptr);
    ASSERT_EQ(wxgen.datastate, DataState::calculated);
    wxgen.scalemode = 0;
    command(grframe, 13860);  // Calculate: measured anew in the one sphere
    settle();
    wxTEST_DIALOG(command(grframe, 13863), ChooseFile(wxString::FromUTF8(c.str)));
    wxTEST_DIALOG(command(grframe, 13858), ChooseFile(wxString::FromUTF8(c.str)));
    settle();
    ASSERT_NE(grframe, nullptr);
    ASSERT_EQ(wxgen.scalemode, 0);

    press("25", ID_DBL_DN);
    wxString question;
    wxTEST_DIALOG(command(grframe, 13862), AnswerBox(wxID_YES, &question));
    EXPECT_EQ(question, "Save current orientation as inital rotations ?");
    wxTEST_DIALOG(command(grframe, 13858), ChooseFile(wxString::FromUTF8(c.str)));
    settle();
    wxTEST_DIALOG(command(grframe, 13863), ChooseFile(wxString::FromUTF8(work.file("again.str"))));
    settle();
    EXPECT_TRUE(cmp(c.str, work.file("again.str"))) << "after a turn of 25 degrees";

    press("0.001", ID_DBL_DN);
    // The Save asks nothing: the only dialog is the chooser of the Open after it.
    wxTEST_DIALOG(command(grframe, 13862); command(grframe, 13858), ChooseFile(wxString::FromUTF8(c.str)));
    settle();
    wxTEST_DIALOG(command(grframe, 13863), ChooseFile(wxString::FromUTF8(work.file("again.str"))));
    settle();
    EXPECT_TRUE(cmp(c.str, work.file("again.str"))) << "after a turn of 0.001 degrees";
    command(grframe, 13859);  // Close: nothing to ask
    settle();
    EXPECT_EQ(grframe, nullptr);
  }
}

// An mmCIF file of Cartesian coordinates in a cell of 32 A, with the names 'C A' and CA in one
// residue, named on the command line: its boxes answered, its own structure file written or
// not, calculated, saved as a.str and closed; a.str named on the command line, calculated and
// saved as b.str: cmp finds a.str and b.str the same, and b.str and the file of the next round.
// The coordinates converted to the cell hold more digits than the file keeps.
TEST_F(DocumentCommands, ImportedNumbersOfMoreDigitsReopenToTheBytesSaved) {
  const std::string cif = work.file("names_blank.cif");
  std::ofstream(cif) << "data_blank\n_cell.length_a 32.000\n_cell.length_b 32.000\n_cell.length_c 32.000\n"
                        "_cell.angle_alpha 90.00\n_cell.angle_beta 90.00\n_cell.angle_gamma 90.00\n"
                        "_symmetry.space_group_name_H-M 'P 1'\n"
                        "_atom_sites.fract_transf_matrix[1][1] 0.031250\n_atom_sites.fract_transf_matrix[1][2] 0.000000\n"
                        "_atom_sites.fract_transf_matrix[1][3] 0.000000\n_atom_sites.fract_transf_matrix[2][1] 0.000000\n"
                        "_atom_sites.fract_transf_matrix[2][2] 0.031250\n_atom_sites.fract_transf_matrix[2][3] 0.000000\n"
                        "_atom_sites.fract_transf_matrix[3][1] 0.000000\n_atom_sites.fract_transf_matrix[3][2] 0.000000\n"
                        "_atom_sites.fract_transf_matrix[3][3] 0.031250\n"
                        "loop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n_atom_site.label_atom_id\n"
                        "_atom_site.label_comp_id\n_atom_site.label_asym_id\n_atom_site.label_seq_id\n"
                        "_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n"
                        "HETATM 1 C 'C A' LIG A 1 9.025 16.460 4.489\n"
                        "HETATM 2 C CA LIG A 1 11.173 10.889 4.496\n"
                        "HETATM 3 N 'N A' LIG A 1 15.484 14.358 2.052\n"
                        "HETATM 4 O O LIG A 1 12.196 11.506 3.885\n";
  openstartwindow();
  bc.calcquery = 1;
  const std::string a = work.file("a.str"), b = work.file("b.str"), c = work.file("c.str");
  // Save As `as`, then Close.
  auto saveandclose = [&](const std::string& as) {
    wxTEST_DIALOG(command(grframe, 13863), ChooseFile(wxString::FromUTF8(as)));
    settle();
    command(grframe, 13859);
    settle();
    ASSERT_EQ(grframe, nullptr);
  };
  // The file named on the command line, calculated when asked; then saved as `as` and closed.
  auto reopen = [&](const std::string& str, const std::string& as) {
    wxString asked;
    wxTEST_DIALOG(treatcommandline({str}), AnswerBox(wxID_YES, &asked));
    settle();
    ASSERT_NE(grframe, nullptr);
    EXPECT_EQ(asked.rfind("The file ", 0), 0u) << asked;
    ASSERT_EQ(wxgen.datastate, DataState::calculated);
    saveandclose(as);
  };
  for (bool importsaved : {true, false}) {
    SCOPED_TRACE(importsaved ? "the import's own file written" : "the import's own file not written");
    wxString converted, calculate;
    wxTEST_DIALOG(treatcommandline({cif}),
                  Answer<Cimpgen>([](Cimpgen*) { return static_cast<int>(ID_DIALOG_OK); }),
                  AnswerBox(wxID_OK, &converted),
                  ChooseFile(importsaved ? wxString::FromUTF8(work.file("names_blank.str")) : wxString()),
                  AnswerBox(wxID_YES, &calculate));
    settle();
    EXPECT_EQ(converted.rfind("This file appears to be an mmCIF file with Cartesian coordinates.", 0), 0u) << converted;
    EXPECT_EQ(calculate, "The file names_blank.str has been imported - calculate now ?");
    ASSERT_NE(grframe, nullptr);
    ASSERT_EQ(wxgen.datastate, DataState::calculated);
    ASSERT_EQ(bc.natom, 4);
    EXPECT_STREQ(inat[0].label, "C_A");
    EXPECT_STREQ(inat[1].label, "CA");
    // Save As asks nothing but the name.
    ASSERT_NO_FATAL_FAILURE(saveandclose(a));
    reopen(a, b);
    EXPECT_TRUE(cmp(a, b)) << "the first save after reopening";
    reopen(b, c);
    EXPECT_TRUE(cmp(b, c)) << "the second round trip";
  }
}

// A box's text without the line breaks the box adds to fit a long path on the screen.
wxString unwrapped(wxString text) {
  text.Replace("\n", "");
  return text;
}

TEST_F(DocumentCommands, FailedSaveKeepsEverythingAndCloseAsksAgain) {
  const std::string str = opennacl();
  ASSERT_NE(grframe, nullptr);
  const std::string before = readfile(str);
  const wxString title = grframe->GetTitle();
  wxgen.modified = 1;
  const std::vector<std::string> history = wxgen.filehist.files;

  AtomicFile::failAfterBytes(100);
  wxString text;
  wxTEST_DIALOG(command(grframe, 13862), AnswerBox(wxID_OK, &text));
  AtomicFile::failAfterBytes(-1);
  EXPECT_EQ(text, "Error writing data file - probably out of space on disk");
  EXPECT_EQ(wxgen.modified, 1);
  EXPECT_EQ(grframe->GetTitle(), title);
  EXPECT_EQ(wxgen.filehist.files, history);
  EXPECT_EQ(readfile(str), before);
  for (const auto& entry : fs::directory_iterator(work.path()))
    EXPECT_TRUE(entry.path().filename() == "nacl.str") << entry.path() << " left behind";

  // Close still has the change to ask about; Cancel keeps the window with its structure.
  wxString caption;
  wxTEST_DIALOG(command(grframe, 13859), AnswerBox(wxID_CANCEL, &text, &caption));
  settle();
  EXPECT_EQ(text, "nacl.str");
  EXPECT_EQ(caption, "Save changes to file:");
  ASSERT_NE(grframe, nullptr);
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
  EXPECT_EQ(wxgen.modified, 1);
}

TEST_F(DocumentCommands, CloseStoresTheRectangleAndLeavesNoData) {
  openstartwindow();
  opennacl();
  ASSERT_NE(grframe, nullptr);
  grframe->SetSize(wxRect(60, 50, 820, 640));
  settle();
  const wxRect rect = grframe->GetRect();
  command(grframe, 13859);
  settle();
  EXPECT_EQ(grframe, nullptr);
  EXPECT_EQ(wxgen.datastate, DataState::none);
  EXPECT_EQ(wxRect(bc.wpgraph.x, bc.wpgraph.y, bc.wpgraph.width, bc.wpgraph.height), rect);
  ASSERT_NE(iniframe, nullptr);
  EXPECT_TRUE(iniframe->IsShown());
}

TEST_F(DocumentCommands, ExitAnsweredNoKeepsBothWindows) {
  InitFrame* start = openstartwindow();
  opennacl();
  ASSERT_NE(grframe, nullptr);
  wxString text, caption = "unset";
  wxTEST_DIALOG(command(grframe, 13861), AnswerBox(wxID_NO, &text, &caption));
  settle();
  EXPECT_EQ(text, "Are you sure you want to quit ORVEX? ");
  EXPECT_EQ(caption, "");
  ASSERT_NE(grframe, nullptr);
  EXPECT_TRUE(grframe->IsShown());
  EXPECT_EQ(iniframe, start);
  EXPECT_EQ(wxgen.datastate, DataState::calculated);
}

// Files that are no structure, over an open one: the quartz file without its data_ line, cut
// before its atoms, and random bytes named .cif. One message naming the file; the structure,
// its bonds and its picture stay.
TEST_F(DocumentCommands, FailedImportKeepsTheStructureAndTheWindow) {
  const std::string quartz = filecontents(quartzcif);
  std::string nodata;
  {
    std::istringstream lines(quartz);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("data_", 0) != 0) nodata += line + "\n";
  }
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"no data_ line", nodata, "No data_ line found"},
      {"cut before the atoms", quartz.substr(0, quartz.find("loop_\n_atom_site_label")), "No atoms found in import file"},
      {"random bytes", foreignbytes(), "No data_ line found"},
  };
  ASSERT_NE(quartz.find("loop_\n_atom_site_label"), std::string::npos);
  opennacl();
  ASSERT_NE(grframe, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bad = work.file("bad.cif");
    {
      std::ofstream out(bad, std::ios::binary);
      out << c.text;
    }
    GraxFrame* before = grframe;
    const wxString title = grframe->GetTitle();
    const std::vector<std::string> history = wxgen.filehist.files;
    const int natom = bc.natom, generated = bc.ngnatom;
    const std::string label = inat[0].label;
    const int bonds = bc.nbond;
    ASSERT_GT(bonds, 0);
    wxString question, text;
    wxTEST_DIALOG(command(grframe, 13864),
                  Answer<Cbutimport>([](Cbutimport* d) {
                    EXPECT_TRUE(d->TransferDataToWindow());
                    auto* choice = dynamic_cast<wxChoice*>(d->FindWindow(18461));
                    EXPECT_TRUE(choice && choice->SetStringSelection("CIF"));
                    EXPECT_TRUE(d->TransferDataFromWindow());
                    return static_cast<int>(ID_DIALOG_OK);
                  }),
                  Answer<Cimpgen>([](Cimpgen* d) {
                    EXPECT_TRUE(d->TransferDataToWindow());
                    EXPECT_TRUE(d->TransferDataFromWindow());
                    return static_cast<int>(ID_DIALOG_OK);
                  }),
                  ChooseFile(wxString::FromUTF8(bad)), AnswerBox(wxID_YES, &question), AnswerBox(wxID_OK, &text));
    settle();
    // The user lets the import delete the bonds; the failed import gives them back.
    EXPECT_EQ(question, "There are bonds present - do you want to delete them ?");
    EXPECT_EQ(text.BeforeFirst('\n'), c.message);
    EXPECT_EQ(unwrapped(text), c.message + wxString::FromUTF8(bad));
    EXPECT_EQ(bc.nbond, bonds);
    EXPECT_EQ(grframe, before);
    EXPECT_EQ(grframe->GetTitle(), title);
    EXPECT_EQ(wxgen.filehist.files, history);
    EXPECT_EQ(wxgen.datastate, DataState::calculated);
    EXPECT_NE(paintstep(true), PaintStep::hint);  // the picture, not "Hit Calculate to see structure"
    EXPECT_EQ(bc.natom, natom);
    EXPECT_EQ(bc.ngnatom, generated);
    EXPECT_EQ(inat[0].label, label);
    EXPECT_FALSE(fs::exists(work.file("bad.str")));
  }
}

// The boxes of the program and of the log as they open: the most up at once, and their texts
// in order. The program's own box stays up a moment, long enough for the idle passes in which
// the log shows what it holds, then is answered; the log's box, the toolkit's, is answered
// before it shows.
class BoxesInTurn : public wxModalDialogHook {
 public:
  BoxesInTurn() {
    Register();
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (box_ && box_->IsShownOnScreen() && ++ticks_ >= 6) box_->EndModal(wxID_OK);
    });
    timer_.Start(50);
  }
  ~BoxesInTurn() override {
    timer_.Stop();
    Unregister();
  }
  std::vector<wxString> texts;
  int most = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    // The library's box passes the hook twice as it shows, once for itself and once as a
    // dialog.
    if (dialog == box_) {
      ++nested_;
      return wxID_NONE;
    }
    auto* message = dynamic_cast<wxMessageDialogBase*>(dialog);
    texts.push_back(message ? message->GetMessage() : dialog->GetTitle());
    most = std::max(most, up_ + 1);
    if (box_ || !dynamic_cast<wxGenericMessageDialog*>(dialog)) return wxID_OK;
    ++up_;
    box_ = dialog;
    ticks_ = 0;
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    if (dialog != box_) return;
    if (nested_ > 0) {
      --nested_;
      return;
    }
    box_ = nullptr;
    --up_;
  }

 private:
  wxDialog* box_ = nullptr;
  int up_ = 0, nested_ = 0, ticks_ = 0;
  wxTimer timer_;
};

// A structure file cut short inside an atom's record: the detail of the log and the failure
// of the read, one box after the other.
TEST_F(DocumentCommands, ADamagedFileShowsOneBoxAtATime) {
  const std::string text = readfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str");
  const size_t atom = text.find("ATBAS1 Cl1");
  ASSERT_NE(atom, std::string::npos);
  const std::string cut = work.file("cut.str");
  {
    std::ofstream out(cut, std::ios::binary);
    out << text.substr(0, atom + 30);
  }
  // The program's own log, which shows its lines in a box once the event loop is idle.
  wxLog* previous = wxLog::SetActiveTarget(new wxLogGui);
  BoxesInTurn boxes;
  bc.calcquery = 0;
  treatcommandline({cut});
  for (int i = 0; i < 20; ++i) settle();
  delete wxLog::SetActiveTarget(previous);
  std::string all;
  for (const wxString& t : boxes.texts) all += "\n\"" + std::string(t.utf8_str()) + "\"";
  ASSERT_EQ(boxes.texts.size(), 2u) << all;
  EXPECT_TRUE(boxes.texts[0].StartsWith("The data file ends inside a record: ATBAS1 Cl1")) << boxes.texts[0];
  EXPECT_EQ(boxes.texts[1], "Error in reading data file");
  EXPECT_EQ(boxes.most, 1) << "two boxes at once";
}

// ---- listings and the Window menu

// The text windows open now, with the given title.
std::vector<TextFrame*> textwindows(const wxString& title) {
  std::vector<TextFrame*> found;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* t = dynamic_cast<TextFrame*>(w); t && !t->IsBeingDeleted() && t->GetTitle() == title) found.push_back(t);
  return found;
}

bool enabled(wxFrame* frame, int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(frame);
  frame->ProcessWindowEvent(event);
  return !event.GetSetEnabled() || event.GetEnabled();
}

TEST_F(DocumentCommands, ListingTwiceReloadsOneWindowPlacedFromItsRecord) {
  opennacl();
  ASSERT_NE(grframe, nullptr);
  bc.wplistat = {-5, 1200, 50, 5000, 0};
  command(grframe, 13916);
  settle();
  const wxString title = "Generated Atoms (File: Genatoms.ord)";
  std::vector<TextFrame*> windows = textwindows(title);
  ASSERT_EQ(windows.size(), 1u);
  TextFrame* text = windows[0];
  EXPECT_EQ(text->GetSize(), wxSize(500, 400));
  EXPECT_FALSE(text->GetScreenRect().Intersects(grframe->GetMenuBar()->GetScreenRect()))
      << "not over the graphics window's menu bar";
  const std::string file = home.path() + "/.local/share/orvex/GENATOMS.ORD";
  EXPECT_EQ(text->path(), wxString::FromUTF8(file));
  const std::string listing = readfile(file);
  EXPECT_NE(listing.find("Na"), std::string::npos);
  EXPECT_EQ(text->textctrl()->GetValue(), wxString::FromUTF8(listing));
  EXPECT_TRUE(enabled(grframe, 14038));
  EXPECT_FALSE(enabled(grframe, 14040)) << "no totals window yet";

  // A second listing: the same window, its text the file again.
  text->textctrl()->ChangeValue("stale");
  command(grframe, 13916);
  settle();
  windows = textwindows(title);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0], text);
  EXPECT_EQ(text->textctrl()->GetValue(), wxString::FromUTF8(readfile(file)));

  // Closed unedited: nothing asked, its rectangle kept for the next one.
  text->SetSize(wxRect(40, 60, 520, 410));
  settle();
  const wxRect closedat = text->GetRect();
  text->Close();
  settle();
  EXPECT_TRUE(textwindows(title).empty());
  EXPECT_FALSE(enabled(grframe, 14038));
  EXPECT_EQ(wxRect(bc.wplistat.x, bc.wplistat.y, bc.wplistat.width, bc.wplistat.height), closedat);
  command(grframe, 13916);
  settle();
  windows = textwindows(title);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->GetRect(), closedat);
}

// Ctrl+W closes a text window, as it closes the graphics and pattern windows.
TEST_F(DocumentCommands, CtrlWClosesATextWindow) {
  opennacl();
  ASSERT_NE(grframe, nullptr);
  command(grframe, 13916);
  settle();
  const wxString title = "Generated Atoms (File: Genatoms.ord)";
  std::vector<TextFrame*> windows = textwindows(title);
  ASSERT_EQ(windows.size(), 1u);
  windows[0]->Raise();
  windows[0]->textctrl()->SetFocus();
  settle();
  if (!windows[0]->textctrl()->HasFocus()) ORVEX_SKIP_OR_FAIL("the display gives the window no keyboard focus");
  wxUIActionSimulator keyboard;
  keyboard.Char('W', wxMOD_CONTROL);
  settle();
  EXPECT_TRUE(textwindows(title).empty());
  EXPECT_NE(grframe, nullptr) << "only the text window";
}

// The text lettering's face, "lucidux mono", is missing here as on most systems: the listing
// shows in the fixed-pitch font chosen at the start, where the columns stay under their
// headings ("Current No.", "Max. No.", "Mem. Alloc.").
TEST_F(DocumentCommands, TheTotalsListingShowsItsColumnsUnderTheirHeadings) {
  opennacl();
  ASSERT_NE(grframe, nullptr);
  ASSERT_FALSE(wxFontEnumerator::IsValidFacename(wxString::FromUTF8(wxgen.textlet.face))) << wxgen.textlet.face;
  command(grframe, 13918);
  settle();
  std::vector<TextFrame*> windows = textwindows("Totals and Memory Usage (File: Totals.ord)");
  ASSERT_EQ(windows.size(), 1u);
  wxTextCtrl* text = windows[0]->textctrl();
  const wxFont font = text->GetFont();
  ASSERT_TRUE(font.IsOk());
  EXPECT_EQ(font.GetFaceName(), wxString::FromUTF8(wxgen.fixfont.face));
  // The heading's words and the numbers of the rows below, in the font the window shows.
  const wxString heading = text->GetLineText(0), row = text->GetLineText(2);
  ASSERT_TRUE(heading.Contains("Current No.")) << heading;
  ASSERT_TRUE(row.StartsWith("  Input atoms:")) << row;
  int headingwidth = 0, rowwidth = 0, digits = 0, letters = 0;
  text->GetTextExtent(heading.Left(30), &headingwidth, nullptr, nullptr, nullptr, &font);
  text->GetTextExtent(row.Left(30), &rowwidth, nullptr, nullptr, nullptr, &font);
  text->GetTextExtent("1111111111", &digits, nullptr, nullptr, nullptr, &font);
  text->GetTextExtent("MMMMMMMMMM", &letters, nullptr, nullptr, nullptr, &font);
  EXPECT_EQ(headingwidth, rowwidth);
  EXPECT_EQ(digits, letters);
}

TEST_F(DocumentCommands, ClosingAnEditedTextWindowAsksToSave) {
  opennacl();
  ASSERT_NE(grframe, nullptr);
  command(grframe, 13918);
  settle();
  std::vector<TextFrame*> windows = textwindows("Totals and Memory Usage (File: Totals.ord)");
  ASSERT_EQ(windows.size(), 1u);
  const std::string file = home.path() + "/.local/share/orvex/TOTALS.ORD";
  const std::string listing = readfile(file);
  for (int answer : {wxID_NO, wxID_YES}) {
    SCOPED_TRACE(answer);
    if (windows.empty()) {
      command(grframe, 13918);
      settle();
      windows = textwindows("Totals and Memory Usage (File: Totals.ord)");
      ASSERT_EQ(windows.size(), 1u);
    }
    windows[0]->textctrl()->AppendText("my note\n");
    windows[0]->textctrl()->MarkDirty();  // as typing does
    wxString text, caption;
    wxTEST_DIALOG(windows[0]->Close(), AnswerBox(answer, &text, &caption));
    settle();
    EXPECT_EQ(unwrapped(text), wxString::FromUTF8(file));
    EXPECT_EQ(caption, "Save changes to file:");
    EXPECT_EQ(readfile(file), answer == wxID_YES ? listing + "my note\n" : listing);
    windows = textwindows("Totals and Memory Usage (File: Totals.ord)");
    EXPECT_TRUE(windows.empty());
  }
}

TEST_F(DocumentCommands, TextWindowSaveAsAndItsPrintedPages) {
  opennacl();
  ASSERT_NE(grframe, nullptr);
  command(grframe, 13916);
  settle();
  std::vector<TextFrame*> windows = textwindows("Generated Atoms (File: Genatoms.ord)");
  ASSERT_EQ(windows.size(), 1u);
  TextFrame* text = windows[0];
  const wxString path = text->path();
  // Save As cancelled: file, text and title as they were.
  text->textctrl()->ChangeValue("edited\n");
  wxString caption;
  wxTEST_DIALOG(command(text, 18451), ChooseFile("", &caption));
  EXPECT_EQ(caption, "Save a Text File");
  EXPECT_EQ(text->path(), path);
  EXPECT_EQ(text->GetTitle(), "Generated Atoms (File: Genatoms.ord)");
  EXPECT_EQ(text->textctrl()->GetValue(), "edited\n");
  // Save As a name: the text goes there and the title names it.
  const std::string mine = work.file("atoms.txt");
  wxTEST_DIALOG(command(text, 18451), ChooseFile(wxString::FromUTF8(mine)));
  EXPECT_EQ(readfile(mine), "edited\n");
  EXPECT_EQ(text->path(), wxString::FromUTF8(mine));
  EXPECT_EQ(text->GetTitle(), "Text file [atoms.txt]");
  EXPECT_NE(readfile(std::string(path.utf8_str())), "edited\n") << "the listing itself is left";

  // The pages offered for the text printed: one more than the lines need when they fill them.
  wxgen.textlet.size = 12;
  wxgen.paperid = wxPAPER_A4;  // 2970 tenths of a millimetre: 841 points
  wxgen.margintop = wxgen.marginbottom = 0.5;
  const int perpage = (841 - 72 - 36) / 12;
  const struct {
    int lines, pages;
    bool lastprinted;  // the last page offered is printed (page 1 always is)
  } cases[] = {{0, 1, true}, {perpage - 1, 1, true}, {perpage, 2, false}, {2 * perpage + 1, 3, true}};
  for (const auto& c : cases) {
    wxString body;
    for (int i = 0; i < c.lines; ++i) body << "line " << i << "\n";
    TextPrintout printout("My printout", body);
    int minpage = 0, maxpage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minpage, &maxpage, &from, &to);
    EXPECT_EQ(minpage, 1);
    EXPECT_EQ(maxpage, c.pages) << c.lines;
    EXPECT_EQ(to, c.pages);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_EQ(printout.HasPage(c.pages), c.lastprinted) << c.lines;
  }
}

TEST_F(DocumentCommands, WindowMenuRaisesOnlyWhatIsOpen) {
  opennacl();
  ASSERT_NE(grframe, nullptr);
  EXPECT_TRUE(enabled(grframe, 14034));
  for (int id = 14035; id <= 14044; ++id) EXPECT_FALSE(enabled(grframe, id)) << id;
  command(grframe, 14035);  // no powder window: nothing happens
  command(grframe, 14037);

  // List Input cancelled: no window, not modified; after OK its listing in its window.
  wxgen.modified = 0;
  whenshown<Clstinp>([](Clstinp* d) { click(d, ID_DIALOG_CANCEL); });
  command(grframe, 13915);
  settle();
  EXPECT_TRUE(textwindows("Input Data (File: Input.ord)").empty());
  EXPECT_EQ(wxgen.modified, 0);
  whenshown<Clstinp>([](Clstinp* d) { click(d, ID_DIALOG_OK); });
  command(grframe, 13915);
  settle();
  EXPECT_EQ(textwindows("Input Data (File: Input.ord)").size(), 1u);
  EXPECT_TRUE(enabled(grframe, 14037));
  EXPECT_EQ(wxgen.modified, 1);

  command(grframe, 13917);
  settle();
  const std::vector<TextFrame*> faces = textwindows("Generated Crystal Faces (File: Faces.ord)");
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_TRUE(enabled(grframe, 14039));
  // The text window's own Window menu goes to the graphics window.
  EXPECT_NE(faces[0]->GetMenuBar()->FindItem(14034), nullptr);
  command(faces[0], 14034);
  command(grframe, 14039);
  settle();
  EXPECT_EQ(grframe->windowofitem(14039), faces[0]);
}

TEST_F(DocumentCommands, CalculationOutputInItsTextWindow) {
  opennacl();
  ASSERT_NE(grframe, nullptr);
  bc.calcout = 2;
  command(grframe, 13860);
  settle();
  const std::string out = work.file("nacl.ord");
  ASSERT_TRUE(fs::exists(out));
  const std::vector<TextFrame*> windows = textwindows("Calculation Output (File: " + wxString::FromUTF8(out) + ")");
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_TRUE(enabled(grframe, 14043));
  command(grframe, 13860);
  settle();
  EXPECT_EQ(textwindows("Calculation Output (File: " + wxString::FromUTF8(out) + ")").size(), 1u);
}

// ---- rotation buttons

TEST_F(DocumentCommands, RotationButtonsTurnByTheStepAngle) {
  opennacl();
  ASSERT_NE(grframe, nullptr);
  ASSERT_NE(grframe->leftbar, nullptr);
  const struct {
    const char* step;
    int button;
    double degrees;  // about the screen normal (row 1), + for the even button
  } cases[] = {{"-30", ID_DBL_CC, 90}, {"abc", ID_DBL_CC, 90}, {"45", ID_DBL_CC, 45}, {"45", ID_DBL_CW, -45}};
  double evensense = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step + std::string(" ") + std::to_string(c.button));
    rdiag(wxgen.rottot);
    grframe->leftbar->steptext->SetValue(c.step);
    click(grframe->leftbar, c.button);
    // The normal stays; the turn is the angle, its sense the sign of rottot[1][2].
    EXPECT_NEAR(wxgen.rottot[0][0], 1, 1e-6);
    EXPECT_NEAR(wxgen.rottot[1][1], std::cos(c.degrees * M_PI / 180), 1e-6);
    EXPECT_NEAR(wxgen.rottot[1][2] * wxgen.rottot[2][1], -std::pow(std::sin(c.degrees * M_PI / 180), 2), 1e-6);
    if (c.button == ID_DBL_CC) evensense = wxgen.rottot[1][2] > 0 ? 1 : -1;
    else EXPECT_EQ(wxgen.rottot[1][2] > 0 ? 1 : -1, -evensense) << "the odd button turns the other way";
    EXPECT_EQ(wxgen.dirty, 1) << "the turn is drawn";
  }
}

// ---- after the input dialogs

// Cancels every modal dialog that opens while it lives.
class CancelDialogs {
 public:
  CancelDialogs() {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) {
          titles.push_back(d->GetTitle());
          d->EndModal(ID_DIALOG_CANCEL);
          return;
        }
    });
    timer_.Start(20);
  }
  std::vector<wxString> titles;

 private:
  wxTimer timer_;
};

int calculations = 0;
void countcalculation(const char*) { ++calculations; }

TEST_F(DocumentCommands, RulesAfterInputDialogsCancelled) {
  opennacl();
  ASSERT_NE(grframe, nullptr);
  // Each calculation shows its output once: that counts them.
  UiHooks hooks = uihooks();
  hooks.showcalcoutput = countcalculation;
  ScopedUiHooks counting(hooks);
  bc.calcout = 2;
  const struct {
    int id;
    int autorecalc;
    int calculated;
    bool redrawn;
  } cases[] = {
      {13940, 1, 1, true},   // Symmetry: the input rule recalculates even after Cancel
      {13940, 0, 0, false},  // without automatic recalculation only marked modified
      {13962, 1, 0, false},  // Rims: redrawn only after OK
      {13943, 1, 0, false},  // Atoms never recalculates
      {13939, 1, 1, true},   // Title+Axes: the input rule
      {13971, 1, 0, false},  // Initial Orientation: stored only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " autorecalc " + std::to_string(c.autorecalc));
    settle();
    wxgen.dirty = 0;
    wxgen.modified = 0;
    wxgen.autorecalc = c.autorecalc;
    calculations = 0;
    {
      CancelDialogs cancel;
      command(grframe, c.id);
      if (c.id == 13940) {
        EXPECT_FALSE(cancel.titles.empty()) << "the symmetry dialogs were shown";
      }
      if (c.id == 13962) {
        EXPECT_EQ(cancel.titles, std::vector<wxString>{"Rims or Edges"});
      }
    }
    EXPECT_EQ(calculations, c.calculated);
    EXPECT_EQ(wxgen.dirty != 0, c.redrawn);
    EXPECT_EQ(wxgen.modified, 1);
    EXPECT_EQ(wxgen.datastate, DataState::calculated);
  }
}

// ---- a structure made P1

// Rock salt, its group chosen by the Hall symbol, made P1 by Generated to Input or Remove
// Crystal Symmetry, then Calculate, the MOL2 export and Save As, as a user runs them: the
// export names group 1 and the saved file P1 in every symmetry record.
TEST_F(DocumentCommands, AStructureMadeP1ExportsAndSavesGroupOne) {
  struct Case {
    const char* what;
    int command;
  } cases[] = {{"Generated to Input", 14022}, {"Remove Crystal Symmetry", 14025}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(work.file("nacl.str"));
    opennacl();
    ASSERT_NE(grframe, nullptr);
    bc.symkind = 1;
    wxString said;
    if (c.command == 14022) {
      wxTEST_DIALOG(command(grframe, c.command), Answer<Cgeninput>([](Cgeninput*) { return static_cast<int>(ID_DIALOG_OK); }),
                    AnswerBox(wxID_OK, &said));
    } else {
      wxTEST_DIALOG(command(grframe, c.command), AnswerBox(wxID_OK, &said));
    }
    EXPECT_FALSE(said.empty());
    command(grframe, 13860);
    ASSERT_EQ(wxgen.datastate, DataState::calculated);

    const std::string mol2 = work.file(std::to_string(c.command) + ".mol2");
    wxTEST_DIALOG(command(grframe, 13880), Answer<Cexport>([](Cexport* d) {
                    EXPECT_TRUE(d->TransferDataToWindow());
                    auto* format = dynamic_cast<wxChoice*>(d->FindWindow(6003));
                    EXPECT_NE(format, nullptr);
                    if (format) format->SetSelection(3);  // SYBYL MOL2
                    EXPECT_TRUE(d->TransferDataFromWindow());
                    return static_cast<int>(ID_DIALOG_OK);
                  }),
                  ChooseFile(wxString::FromUTF8(mol2)));
    const std::string exported = readfile(mol2);
    const std::size_t crysin = exported.find("@<TRIPOS>CRYSIN\n");
    ASSERT_NE(crysin, std::string::npos) << exported;
    const std::string cellline = exported.substr(crysin + 16, exported.find('\n', crysin + 16) - crysin - 16);
    EXPECT_EQ(cellline.substr(cellline.size() - 6), "  1  1") << cellline;

    const std::string str = work.file(std::to_string(c.command) + ".str");
    wxTEST_DIALOG(command(grframe, 13863), ChooseFile(wxString::FromUTF8(str)));
    const std::string saved = readfile(str);
    for (const char* line : {"\nCSPGP  P1\n", "\nCNSPG  1\n", "\nHALL   P 1\n", "\nCPTGPI 1\n", "\nCPTGPS C1\n"})
      EXPECT_NE(saved.find(line), std::string::npos) << line;
    command(grframe, 13859);
    settle();
  }
}

// ---- output guards, colour, delete tool

TEST_F(DocumentCommands, OutputCommandsRefusedWhereTheyCannotWork) {
  opennacl();
  ASSERT_NE(grframe, nullptr);
  std::vector<std::string> dialogs;
  setStubRecorder([&](const std::string& call) { dialogs.push_back(call); });
  wxgen.datastate = DataState::read;
  wxString text;
  wxTEST_DIALOG(command(grframe, 13880), AnswerBox(wxID_OK, &text));
  EXPECT_EQ(text, "No generated atoms present - must Calculate");
  EXPECT_TRUE(dialogs.empty());
  wxgen.datastate = DataState::calculated;
  wxString exporttitle;
  wxTEST_DIALOG(command(grframe, 13880), Answer<Cexport>([&](Cexport* d) {
                  exporttitle = d->GetTitle();
                  return static_cast<int>(ID_DIALOG_CANCEL);
                }));
  EXPECT_EQ(exporttitle, "Export Atom Data File (Molecular)");

  grframe->do2d3dmode(DrawMode::glsingle);
  settle();
  wxgen.dirty = 0;
  wxTEST_DIALOG(command(grframe, 13871), AnswerBox(wxID_OK, &text));
  EXPECT_EQ(text, "PostScript output not supported for 3D mode - use Raster file");
  EXPECT_TRUE(dialogs.empty()) << "no output dialog";
  EXPECT_EQ(wxgen.dirty, 0) << "no redraw";
  // The other outputs run their dialog with painting held, and redraw afterwards.
  {
    CancelEach<Craster> cancel;
    command(grframe, 13873);
    EXPECT_EQ(cancel.seen, 1);
  }
  EXPECT_EQ(dialogs, std::vector<std::string>{"Craster::dodialog"});
  EXPECT_EQ(wxgen.printing, 0);
  EXPECT_EQ(wxgen.dirty, 1);
  // Printing in an OpenGL mode starts with the print options, in 2-D with PostScript.
  {
    CancelEach<Cgprint> cancel;
    command(grframe, 13865);
    EXPECT_EQ(cancel.seen, 1);
  }
  EXPECT_EQ(dialogs.back(), "Cgprint::dodialog");
  grframe->do2d3dmode(DrawMode::single2d);
  settle();
  {
    CancelEach<Cpostsc> cancel;
    click(grframe->leftbar, ID_DBL_PRINT);
    EXPECT_EQ(cancel.seen, 1);
  }
  EXPECT_EQ(dialogs.back(), "Cpostsc::dodialog");
  EXPECT_EQ(wxgen.printing, 0);
  setStubRecorder(nullptr);
}

bool checked(wxFrame* frame, int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(frame);
  frame->ProcessWindowEvent(event);
  return event.GetSetChecked() && event.GetChecked();
}

TEST_F(DocumentCommands, ColourSwitchAndDeleteTool) {
  opennacl();
  ASSERT_NE(grframe, nullptr);
  wxgen.bwscreen = 0;
  EXPECT_TRUE(checked(grframe, 13999));
  command(grframe, 13999);
  EXPECT_EQ(wxgen.bwscreen, 1);
  EXPECT_FALSE(checked(grframe, 13999));
  command(grframe, 13999);
  EXPECT_EQ(wxgen.bwscreen, 0);

  ASSERT_NE(grframe->rightbar, nullptr);
  wxString text, caption;
  wxTEST_DIALOG(click(grframe->rightbar, ID_DBR_TOOL), AnswerBox(wxID_OK, &text, &caption));
  EXPECT_EQ(caption, "Delete Tool");
  EXPECT_TRUE(text.StartsWith("To 'delete' atoms, click to make a polygon"));
  EXPECT_EQ(wxgen.lassoon, 1);
  wxTEST_DIALOG(click(grframe->rightbar, ID_DBR_TOOL), AnswerBox(wxID_CANCEL, &text));
  EXPECT_EQ(text, "Delete Tool is on - turn it off?");
  EXPECT_EQ(wxgen.lassoon, 1);
  wxTEST_DIALOG(click(grframe->rightbar, ID_DBR_TOOL), AnswerBox(wxID_OK, &text));
  EXPECT_EQ(wxgen.lassoon, 0);
}

// ---- the PDB attributes and the modes files, as a user reaches them

namespace {
// The serial number the PDB attributes dialog shows.
wxString shownserial(wxWindow* d) {
  wxWindow* serial = d->FindWindow(StyleId::PDBVALUE + 1);
  return serial ? serial->GetLabel() : wxString("(none)");
}
}  // namespace

// A PDB file from the command line: "Protein" in the atom editor (Atoms..., Revise) and in
// the Atom at Cursor dialog each show the PDB attributes of their own atom.
TEST_F(DocumentCommands, BothProteinButtonsShowThePdbAttributesOfTheirAtom) {
  const std::string pdbfile = work.file("5e5z_peptide.pdb");
  fs::copy_file(std::string(ORVEX_TESTDATA_DIR) + "/pdb/5e5z_peptide.pdb", pdbfile);
  openstartwindow();
  bc.calcquery = 0;
  wxTEST_DIALOG(treatcommandline({pdbfile}), Answer<Cimpgen>([](Cimpgen*) { return static_cast<int>(ID_DIALOG_OK); }),
                AnswerBox(wxID_NO), ChooseFile(wxString::FromUTF8(work.file("peptide.str"))));
  settle();
  ASSERT_NE(grframe, nullptr);
  ASSERT_TRUE(pdb.present && pdbat);
  ASSERT_GT(bc.natom, 3);

  wxString title, serial;
  wxTEST_DIALOG(command(grframe, 13943), Answer<Catoms>([](Catoms* d) {
                  auto* list = dynamic_cast<wxListBox*>(d->FindWindow(7602));
                  EXPECT_NE(list, nullptr);
                  if (list) list->SetSelection(3);
                  click(d, 7603);  // Revise
                  return static_cast<int>(ID_DIALOG_CANCEL);
                }),
                Answer<Catomsnote>([](Catomsnote* e) {
                  EXPECT_TRUE(e->FindWindow(7717)->IsShown());
                  click(e, 7717);  // Protein
                  return static_cast<int>(ID_DIALOG_CANCEL);
                }),
                Answer<Cprotdat>([&](Cprotdat* p) {
                  title = p->GetTitle();
                  serial = shownserial(p);
                  return static_cast<int>(ID_DIALOG_OK);
                }));
  EXPECT_EQ(title, "Protein Attributes of Atom");
  const int edited = bc.listsel;  // the atom the editor showed, from 0
  ASSERT_GT(edited, 0);
  EXPECT_EQ(serial, wxString::Format("%d", pdbat[edited].serial));

  // An atom alone under the cursor; its Protein button shows its input atom's attributes.
  int picked = -1;
  double y = 0, z = 0, r = 0;
  for (int i = bc.ngnatom - 1; i >= 0 && picked < 0; --i) {
    pickcircle(i, y, z, r);
    if (pickatoms(y, z).atoms == std::vector<int>{i}) picked = i;
  }
  ASSERT_GE(picked, 0);
  wxString button;
  serial.clear();
  wxTEST_DIALOG(cursorpick(y, z), Answer<Cgenat>([&](Cgenat* d) {
                  button = d->FindWindow(6248)->GetLabel();
                  click(d, 6248);
                  return static_cast<int>(ID_DIALOG_CANCEL);
                }),
                Answer<Cprotdat>([&](Cprotdat* p) {
                  serial = shownserial(p);
                  return static_cast<int>(ID_DIALOG_OK);
                }));
  EXPECT_EQ(button, "Protein");
  EXPECT_EQ(serial, wxString::Format("%d", pdbat[gnatom[picked].inatno - 1].serial));
}

// A Quavern motion file from the command line writes its modes file; in the Vibrational Modes
// dialog "Read .MOT File for Motions Only" and "Read Free-Form File for Motions" each make and
// open a modes file of their own; and the structure file naming its modes file beside it
// opens with its modes from the command line.
TEST_F(DocumentCommands, ModesFilesOfTheImportTheConvertersAndAStructureFile) {
  const std::string motdata = std::string(ORVEX_SOURCE_DIR) + "/tests/data/mot/water.mot";
  const std::string mot = work.file("water.mot"), again = work.file("again.mot"), text = work.file("free.txt");
  fs::copy_file(motdata, mot);
  fs::copy_file(motdata, again);
  std::ofstream(text) << "MODE A1 1595.0\n0 -0.007 0\n0.044 0.0556 0\n-0.044 0.0556 0\n"
                         "MODE B2 3756.0\n0.0068 0 0\n-0.0541 0.0428 0\n-0.0541 -0.0428 0\n";
  openstartwindow();
  bc.calcquery = 0;
  wxTEST_DIALOG(treatcommandline({mot}), Answer<Cimpvib>([](Cimpvib*) { return static_cast<int>(ID_DIALOG_OK); }),
                ChooseFile(wxString::FromUTF8(work.file("water.str"))));
  settle();
  ASSERT_NE(grframe, nullptr);
  ASSERT_EQ(bc.natom, 3);
  EXPECT_EQ(std::string(wxgen.mdfile), work.file("water.mds"));
  EXPECT_EQ(bc.mdnmode, 3);

  unsigned motrows = 0, freerows = 0;
  std::string motfile, freefile;
  wxString question;
  auto rows = [](wxWindow* d) { return dynamic_cast<wxListBox*>(d->FindWindow(6042))->GetCount(); };
  wxTEST_DIALOG(command(grframe, 13948), Answer<Cmodes>([&](Cmodes* d) {
                  click(d, 6509);  // Read .MOT File for Motions Only
                  motrows = rows(d);
                  motfile = wxgen.mdfile;
                  click(d, 6046);  // Read Free-Form File for Motions
                  freerows = rows(d);
                  freefile = wxgen.mdfile;
                  return static_cast<int>(ID_DIALOG_CANCEL);
                }),
                AnswerBox(wxID_OK, &question), ChooseFile(wxString::FromUTF8(again)),
                ChooseFile(wxString::FromUTF8(text)));
  EXPECT_EQ(question, "Read a .MOT file to get atomic motions only?");
  EXPECT_EQ(motrows, 3u);
  EXPECT_EQ(motfile, work.file("again.mds"));
  EXPECT_EQ(freerows, 2u);
  EXPECT_EQ(freefile, work.file("free.mds"));
  EXPECT_TRUE(fs::exists(work.file("again.mds")) && fs::exists(work.file("free.mds")));

  // Saved, closed, and the structure file made to name the import's modes file by its name
  // alone: the command line opens it with the modes of that file, from another folder.
  command(grframe, 13862);
  command(grframe, 13859);
  settle();
  ASSERT_EQ(grframe, nullptr);
  const std::string str = work.file("water.str");
  std::string saved = readfile(str);
  const std::size_t line = saved.find("VIBNAM");
  ASSERT_NE(line, std::string::npos);
  saved.replace(line, saved.find('\n', line) - line, "VIBNAM  water.mds");
  std::ofstream(str, std::ios::binary) << saved;
  ASSERT_NE(Paths::launchDir(), work.path());
  treatcommandline({str});
  settle();
  ASSERT_NE(grframe, nullptr);
  EXPECT_EQ(std::string(wxgen.mdfile), work.file("water.mds"));
  EXPECT_EQ(wxgen.mdstate, 2);
  EXPECT_EQ(bc.mdnmode, 3);
  wxString first;
  wxTEST_DIALOG(command(grframe, 13948), Answer<Cmodes>([&](Cmodes* d) {
                  auto* list = dynamic_cast<wxListBox*>(d->FindWindow(6042));
                  if (list && list->GetCount() > 0) first = list->GetString(0);
                  return static_cast<int>(ID_DIALOG_CANCEL);
                }));
  EXPECT_TRUE(first.Contains("1595.0")) << first;
}


namespace {
// The numbers after `key` in what `xwininfo` writes, e.g. "Width:".
int xwininfovalue(const std::string& text, const std::string& key) {
  const auto at = text.find(key);
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
}
std::string xwininfo(const std::string& args) {
  std::string text;
  if (FILE* p = popen(("xwininfo " + args).c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) text += buffer;
    pclose(p);
  }
  return text;
}

// A suite of its own, so a process of its own: once a window manager has run, wxGTK keeps
// the size of its frames and places later windows by it.
class UnderAWindowManager : public DocumentCommands {};

}  // namespace

TEST_F(UnderAWindowManager, TheGraphicsWindowOpensWithBothBarsWholeAndACanvasWithinTheScreen) {
  WindowManager wm;
  ASSERT_TRUE(wm.running()) << "openbox is needed (tools/install-deps.sh installs it)";
  // The stored window places: the one the fault was met with, the default, one off the screen.
  const _winpos places[] = {{20, 20, 553, 379, 0}, {20, 20, 800, 600, 0}, {900, 700, 900, 900, 0}};
  for (const _winpos& place : places) {
    SCOPED_TRACE(testing::Message() << place.x << "," << place.y << " " << place.width << "x" << place.height);
    bc.wpgraph = place;
    fs::remove(work.file("nacl.str"));
    opennacl();
    ASSERT_NE(grframe, nullptr);
    for (int i = 0; i < 100 && !grframe->IsShownOnScreen(); ++i) settle();
    settle();
    const wxRect client(grframe->GetClientSize());
    for (wxWindow* bar : {static_cast<wxWindow*>(grframe->leftbar), static_cast<wxWindow*>(grframe->rightbar)}) {
      ASSERT_NE(bar, nullptr);
      EXPECT_TRUE(client.Contains(bar->GetRect())) << bar->GetRect().GetBottom() << " " << client.GetBottom();
      const wxPoint origin = bar->GetPosition() + bar->GetClientAreaOrigin();
      for (wxWindow* child : bar->GetChildren()) {
        if (!child->IsShown()) continue;
        const wxRect r(child->GetRect().GetPosition() + origin, child->GetSize());
        EXPECT_TRUE(client.Contains(r)) << "\"" << child->GetLabel() << "\" " << r.GetBottom() << " below "
                                        << client.GetBottom();
      }
    }
    for (const auto& [bar, label] : {std::pair<wxWindow*, const char*>{grframe->leftbar, "Import"},
                                     {grframe->rightbar, "Delete Tool"}}) {
      bool found = false;
      for (wxWindow* child : bar->GetChildren()) found |= child->GetLabel() == label;
      EXPECT_TRUE(found) << label;
    }
    ASSERT_NE(grframe->canvas, nullptr);
    EXPECT_GT(grframe->canvas->GetSize().x, 0);
    EXPECT_GT(grframe->canvas->GetSize().y, 0);

    // The window as the X server has it, with the window manager's frame: on the screen, and
    // its inside at least as large as the bars need.
    const std::string title = std::string(grframe->GetTitle().utf8_str());
    const std::string inner = xwininfo("-name '" + title + "'"), outer = xwininfo("-frame -name '" + title + "'");
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxRect frame(xwininfovalue(outer, "Absolute upper-left X:"), xwininfovalue(outer, "Absolute upper-left Y:"),
                       xwininfovalue(outer, "Width:"), xwininfovalue(outer, "Height:"));
    EXPECT_TRUE(screen.Contains(frame)) << outer;
    const wxSize need = grframe->neededclientsize();
    EXPECT_GE(xwininfovalue(inner, "Width:"), need.x) << inner;
    EXPECT_GE(xwininfovalue(inner, "Height:"), need.y) << inner;
    // Close, with nothing to ask: the next place is a window opened anew.
    wxgen.modified = 0;
    command(grframe, 13859);
    settle();
    ASSERT_EQ(grframe, nullptr);
  }
}

}  // namespace documentcommands
