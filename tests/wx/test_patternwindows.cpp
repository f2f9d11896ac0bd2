// The powder and precession pattern windows on a real display, one table for both, and the
// precession settings dialog.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/fontdlg.h>
#include <wx/wx.h>

#include <memory>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "diffraction/powderdraw.h"
#include "diffraction/precession.h"
#include "diffraction/precessiondraw.h"
#include "diffraction/wx/cpowder.h"
#include "diffraction/wx/cprecess.h"
#include "diffraction/wx/patternframe.h"
#include "output/wx/cpostsc.h"
#include "output/wx/craster.h"
#include "render2d/drawtarget.h"
#include "render2d/wx/wxdctarget.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogfields.h"
#include "tests/wx/graphicsfixture.h"

namespace patternwindowstests {

using dialogfields::settext;

// One row per window.
struct WindowRow {
  bool precession;
  int command;  // of the graphics window
  const char* title;
  unsigned char ct_bc::*open;
  _winpos ct_bc::*rect;
  const char* outtitle;
};
const WindowRow windows[] = {
    {false, 14009, "Powder Diffraction Pattern", &ct_bc::powopen, &ct_bc::wppowder, "Powder Diffraction"},
    {true, 14010, "Precession Pattern", &ct_bc::precopen, &ct_bc::wpprecess, "Precession Diffraction"},
};

struct MenuEntry {
  int id;  // 0 a separator
  const char* label;
  const char* help;
};
const MenuEntry fileentries[] = {{13859, "&Close\tCtrl+W", ""}, {0, "", ""}, {13865, "&Print\tCtrl+P", ""},
                                 {13867, "&Page Set&up...", ""}, {0, "", ""}, {13871, "PostScript...", ""},
                                 {13873, "&Raster File...", ""}};
const MenuEntry helpentries[] = {{13938, "&ORVEX Help Topics...\tCtrl+H", "Show Help Topics"},
                                 {0, "", ""},
                                 {24561, "&About...\tCtrl+A", "Show about dialog"}};

class PatternWindows : public GraphicsWindowTest {
 protected:
  void SetUp() override {
    GraphicsWindowTest::SetUp();
    saveddf_ = std::make_unique<_dffrct>(dffrct);
    calculatenacl();
    frame_ = open();
  }
  void TearDown() override {
    dropprecessionlayer();
    Paths::overrideProgramDir("");
    GraphicsWindowTest::TearDown();
    dffrct = *saveddf_;
  }
  // Opens the window of `row` through its command, the precession photograph of NaCl with Mo
  // at 30 degrees on the a*/b* zero layer.
  PatternFrame* openwindow(const WindowRow& row) {
    if (row.precession) {
      wxTEST_DIALOG(command(row.command), Answer<Cprecess>([](Cprecess* d) {
                      d->fields.horizontal = 0;
                      d->fields.other = 1;
                      d->fields.angle = 30;
                      d->fields.anode = 5;
                      d->fields.level = 0;
                      d->fields.scaling = 0;
                      d->fields.lp = true;
                      return static_cast<int>(ID_DIALOG_OK);
                    }));
    } else {
      wxTEST_DIALOG(command(row.command), Answer<Cpowder>([](Cpowder* d) {
                      d->fields.powout = 1;
                      return static_cast<int>(ID_DIALOG_OK);
                    }));
    }
    settle();
    wxWindow* w = row.precession ? frame_->prewin : frame_->powwin;
    return dynamic_cast<PatternFrame*>(w);
  }
  static void send(wxWindow* w, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(w);
    w->ProcessWindowEvent(event);
  }
  static void mouse(wxWindow* w, wxEventType type, int x, int y) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(w);
    w->ProcessWindowEvent(event);
  }
  // Paints the window now.
  static void expose(wxWindow* w) {
    w->Refresh(true);
    w->Update();
    settle();
  }

  std::unique_ptr<_dffrct> saveddf_;
  GraxFrame* frame_ = nullptr;
};

TEST_F(PatternWindows, MenusTitlesFlagsAndRectangles) {
  for (const WindowRow& row : windows) {
    SCOPED_TRACE(row.title);
    // Wider than the precession header, which a narrower window opens wide enough for.
    bc.*row.rect = {40, 50, 700, 450, 0};
    PatternFrame* w = openwindow(row);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTitle(), row.title);
    EXPECT_EQ(w->GetName(), "frame");
    EXPECT_EQ(w->GetParent(), frame_);
    EXPECT_EQ(bc.*row.open, 1);
    EXPECT_EQ(dynamic_cast<preframe*>(w) != nullptr, row.precession);
    EXPECT_EQ(w->GetStatusBar() != nullptr, !row.precession);
    if (!row.precession) {
      EXPECT_EQ(w->GetStatusBar()->GetFieldsCount(), 1);
      EXPECT_EQ(w->GetStatusBar()->GetName(), "status_line");
    }
    wxMenuBar* bar = w->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Window");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Help");
    auto check = [](wxMenu* menu, const MenuEntry* rows, size_t n, size_t from) {
      ASSERT_GE(menu->GetMenuItemCount(), from + n);
      for (size_t i = 0; i < n; ++i) {
        const wxMenuItem* item = menu->FindItemByPosition(from + i);
        if (rows[i].id == 0) {
          EXPECT_TRUE(item->IsSeparator()) << i;
          continue;
        }
        EXPECT_EQ(item->GetId(), rows[i].id);
        EXPECT_EQ(item->GetItemLabel(), rows[i].label);
        EXPECT_EQ(item->GetHelp(), rows[i].help);
      }
    };
    check(bar->GetMenu(0), fileentries, std::size(fileentries), 0);
    check(bar->GetMenu(2), helpentries, std::size(helpentries), 0);
    wxMenu* window = bar->GetMenu(1);
    ASSERT_EQ(window->GetMenuItemCount(), 13u);
    EXPECT_EQ(window->FindItemByPosition(0)->GetId(), 14033);
    EXPECT_EQ(window->FindItemByPosition(0)->GetItemLabel(), "&Diffraction Font...");
    EXPECT_EQ(window->FindItemByPosition(0)->GetHelp(), "Change typeface and size");
    EXPECT_TRUE(window->FindItemByPosition(1)->IsSeparator());
    for (int i = 0; i < 11; ++i) EXPECT_EQ(window->FindItemByPosition(2 + i)->GetId(), 14034 + i);
    // Open again: the same window, refreshed and raised.
    if (row.precession) openwindow(row);
    EXPECT_EQ(row.precession ? frame_->prewin : frame_->powwin, w);
    // Moved and resized, then closed: the rectangle is kept for the next one.
    w->SetSize(60, 70, 720, 430);
    settle();
    const wxRect r = w->GetRect();
    send(w, 13859);
    settle();
    EXPECT_EQ(bc.*row.open, 0);
    EXPECT_EQ(row.precession ? frame_->prewin : frame_->powwin, nullptr);
    const _winpos kept = bc.*row.rect;
    EXPECT_EQ(wxRect(kept.x, kept.y, kept.width, kept.height), r);
    PatternFrame* again = openwindow(row);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetSize(), r.GetSize());
    send(again, 13859);
    settle();
  }
}

// The Window entries and Help Topics pass on to the graphics window.
TEST_F(PatternWindows, WindowMenuReachesTheGraphicsWindow) {
  for (const WindowRow& row : windows) {
    SCOPED_TRACE(row.title);
    PatternFrame* w = openwindow(row);
    ASSERT_NE(w, nullptr);
    std::vector<int> reached;
    auto recorder = [&](wxCommandEvent& event) {
      reached.push_back(event.GetId());
      event.Skip();
    };
    frame_->Bind(wxEVT_MENU, recorder, 14034, 14044);
    send(w, 14034);
    send(w, row.precession ? 14036 : 14035);
    frame_->Unbind(wxEVT_MENU, recorder, 14034, 14044);
    EXPECT_EQ(reached, (std::vector<int>{14034, row.precession ? 14036 : 14035}));
    // Enabled by the graphics window: its own entry, and the pattern window that is open.
    for (auto [id, enabled] : {std::pair{14034, true}, {14035, !row.precession}, {14036, row.precession}, {14042, false}}) {
      wxUpdateUIEvent update(id);
      update.SetEventObject(w);
      w->ProcessWindowEvent(update);
      EXPECT_EQ(update.GetEnabled(), enabled) << id;
    }
    send(w, 13859);
    settle();
  }
}

// Print, PostScript and Raster run the output dialogs for the window's picture; Diffraction
// Font runs the font chooser.
TEST_F(PatternWindows, OutputAndFontDialogs) {
  for (const WindowRow& row : windows) {
    SCOPED_TRACE(row.title);
    PatternFrame* w = openwindow(row);
    ASSERT_NE(w, nullptr);
    wxString title;
    int printing = -1;
    wxTEST_DIALOG(send(w, 13865), Answer<Cpostsc>([&](Cpostsc* d) {
                    title = d->GetTitle();
                    printing = wxgen.printing;
                    return static_cast<int>(ID_DIALOG_CANCEL);
                  }));
    EXPECT_EQ(title, wxString("Printing (PostScript) - ") + row.outtitle);
    EXPECT_EQ(printing, 1);
    EXPECT_EQ(wxgen.printing, 0);
    EXPECT_EQ(wxgen.prkind, row.precession ? 2 : 1);
    wxTEST_DIALOG(send(w, 13871), Answer<Cpostsc>([&](Cpostsc* d) {
                    title = d->GetTitle();
                    return static_cast<int>(ID_DIALOG_CANCEL);
                  }));
    EXPECT_EQ(title, wxString("Direct PostScript Output - ") + row.outtitle);
    wxTEST_DIALOG(send(w, 13873), Answer<Craster>([&](Craster* d) {
                    title = d->GetTitle();
                    return static_cast<int>(ID_DIALOG_CANCEL);
                  }));
    EXPECT_EQ(title, wxString("Raster (Bitmap) File - ") + row.outtitle);
    int fonts = 0;
    wxTEST_DIALOG(send(w, 14033), Answer<wxFontDialog>([&](wxFontDialog*) {
                    ++fonts;
                    return static_cast<int>(wxID_CANCEL);
                  }));
    EXPECT_EQ(fonts, 1);
    send(w, 13859);
    settle();
  }
}

// Repaints draw what was made: no file is read (the scattering factors gone unnoticed).
TEST_F(PatternWindows, AnExposeComputesNothing) {
  TempDir empty;
  for (const WindowRow& row : windows) {
    SCOPED_TRACE(row.title);
    Paths::overrideProgramDir("");
    PatternFrame* w = openwindow(row);
    ASSERT_NE(w, nullptr);
    ui.clear();
    Paths::overrideProgramDir(empty.path());
    for (int i = 0; i < 3; ++i) expose(w);
    w->SetSize(w->GetSize() + wxSize(30, 20));
    expose(w);
    EXPECT_TRUE(ui.shown.empty()) << (ui.shown.empty() ? "" : ui.shown[0].text);
    if (auto* p = dynamic_cast<preframe*>(w)) {
      EXPECT_EQ(p->picture().marks.size(), 44u);
    }
    send(w, 13859);
    settle();
  }
}

// At the rectangle the settings start with, the precession window opens wide enough for its
// header, measured in the window's own lettering.
TEST_F(PatternWindows, PrecessionHeaderShownWhole) {
  bc.wpprecess = {30, 30, 500, 400, 0};
  auto* w = dynamic_cast<preframe*>(openwindow(windows[1]));
  ASSERT_NE(w, nullptr);
  expose(w);
  const PrecessionPicture& p = w->picture();
  EXPECT_NE(p.header[1].find("Xtl-film(mm):  60.0"), std::string::npos) << p.header[1];
  wxClientDC dc(w);
  WxDcTarget target(dc);
  const int need = photographwidth(target, 72.0);
  EXPECT_GE(w->GetClientSize().x, need);
  for (const std::string& line : p.header) {
    int width = 0, height = 0;
    target.textExtent(line, width, height);
    EXPECT_LE(p.left + width, w->GetClientSize().x) << line;
  }
  EXPECT_EQ(w->GetSize().y, 400);
  send(w, 13859);
  settle();
}

// Ends every precession settings dialog with OK without showing it, and counts them.
class PrecessionOk : public wxModalDialogHook {
 public:
  PrecessionOk() { Register(); }
  ~PrecessionOk() override { Unregister(); }
  int seen = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    if (!dynamic_cast<Cprecess*>(dialog)) return wxID_NONE;
    ++seen;
    return ID_DIALOG_OK;
  }
  void Exit(wxDialog*) override {}
};

// A cell without a reciprocal lattice to the arithmetic is refused by the command before its
// dialog: one message, no window, the structure as it was. One too large for it opens the
// window with the limit told and the header drawn.
TEST_F(PatternWindows, PrecessionOfACellTheArithmeticCannotTake) {
  const std::string smallcell = "The precession photograph cannot be calculated: the unit cell is too small or too flat";
  const std::string crowded = "Limit reached for nodes of a precession layer: 4000000";
  const struct {
    const char* what;
    double a, c;
    const std::string& message;
    bool opens;
  } cases[] = {
      {"edges 1e-317", 1e-317, 1e-317, smallcell, false},
      {"edge c 1e-317", 5.64, 1e-317, smallcell, false},
      {"edges 5e-317", 5e-317, 5e-317, smallcell, false},
      {"edges 1e-300", 1e-300, 1e-300, smallcell, false},
      {"edges 1e300", 1e300, 1e300, crowded, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bc.cellabc[0] = bc.cellabc[1] = c.a;
    bc.cellabc[2] = c.c;
    const double angle = dffrct.prangle;
    wxgen.modified = 0;
    ui.clear();
    PrecessionOk answered;
    command(14010);
    settle();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.message);
    EXPECT_EQ(answered.seen, c.opens ? 1 : 0);
    EXPECT_EQ(wxgen.modified, c.opens ? 1 : 0);
    EXPECT_EQ(bc.cellabc[0], c.a);
    EXPECT_EQ(bc.cellabc[2], c.c);
    EXPECT_EQ(dffrct.prangle, angle);
    auto* w = dynamic_cast<preframe*>(frame_->prewin);
    ASSERT_EQ(w != nullptr, c.opens);
    if (!w) continue;
    expose(w);
    EXPECT_FALSE(w->picture().plotted);
    EXPECT_NE(w->picture().header[2].find("Direct cell:"), std::string::npos) << w->picture().header[2];
    send(w, 13859);
    settle();
  }
}

// A pattern of a cell of 1000 Angstrom at the rectangle the settings start with: the powder
// window opens wide enough for its header, measured in the lettering the pattern is drawn in.
TEST_F(PatternWindows, PowderHeaderShownWhole) {
  bc.wppowder = {30, 30, 500, 400, 0};
  bc.cellabc[0] = bc.cellabc[1] = bc.cellabc[2] = 1000;
  wxTEST_DIALOG(command(windows[0].command), Answer<Cpowder>([](Cpowder* d) {
                  d->fields.powout = 1;
                  d->fields.tthmin = 0;
                  d->fields.tthmax = 4;  // a short list
                  return static_cast<int>(ID_DIALOG_OK);
                }));
  settle();
  auto* w = dynamic_cast<PatternFrame*>(frame_->powwin);
  ASSERT_NE(w, nullptr);
  expose(w);
  const wxSize client = w->GetClientSize();
  RecordTarget drawn;
  ASSERT_EQ(wxdmspec(drawn, client.x, client.y, 0, 72.0, 0), 1);
  wxClientDC dc(w);
  WxDcTarget target(dc);
  EXPECT_GE(client.x, powderwidth(target, 72.0));
  bool cell = false;
  for (const RecordTarget::Call& c : drawn.calls) {
    if (c.op != RecordTarget::Text) continue;
    cell = cell || c.text.find("Direct cell: 1000.0000 1000.0000 1000.0000   90.00   90.00   90.00") != std::string::npos;
    target.setFont(c.font);
    int width = 0, height = 0;
    target.textExtent(c.text, width, height);
    EXPECT_LE(c.args[0] + width, client.x) << c.text;
  }
  EXPECT_TRUE(cell);
  EXPECT_EQ(w->GetSize().y, 400);
  send(w, 13859);
  settle();
}

TEST_F(PatternWindows, PowderReadOutAndRecalculation) {
  PatternFrame* w = openwindow(windows[0]);
  ASSERT_NE(w, nullptr);
  expose(w);
  ASSERT_GT(dffrct.powxscale, 0);
  wxStatusBar* status = w->GetStatusBar();
  mouse(w, wxEVT_MOTION, dffrct.poworigin[0], dffrct.poworigin[1]);
  char expect[32];
  std::snprintf(expect, sizeof expect, "2-theta:%7.2f", dffrct.tthmin);
  EXPECT_EQ(status->GetStatusText().rfind(expect, 0), 0u) << status->GetStatusText();
  mouse(w, wxEVT_MOTION, -500, 5);
  EXPECT_EQ(status->GetStatusText(), "2-theta:   0.00  d-spacing:  0.0000  Intensity: 100.0");
  mouse(w, wxEVT_MOTION, dffrct.poworigin[0] + 50, 2);
  EXPECT_NE(status->GetStatusText().find("Intensity: 100.0"), wxString::npos);
  // Buttons only record themselves.
  mouse(w, wxEVT_RIGHT_DOWN, 100, 100);
  EXPECT_EQ(wxgen.rightpress, 1);
  mouse(w, wxEVT_LEFT_DOWN, 100, 100);
  EXPECT_EQ(wxgen.rightpress, 0);
  EXPECT_TRUE(ui.shown.empty());
  // A recalculation frees the reflections: the window draws an empty pattern.
  ASSERT_GT(dffrct.nrefl, 0);
  command(13860);
  settle();
  EXPECT_EQ(dffrct.nrefl, 0);
  expose(w);
  EXPECT_TRUE(w->IsShown());
}

TEST_F(PatternWindows, PrecessionClicksAndStructureChanges) {
  PatternFrame* w = openwindow(windows[1]);
  auto* p = dynamic_cast<preframe*>(w);
  ASSERT_NE(p, nullptr);
  expose(w);
  ASSERT_EQ(p->picture().marks.size(), 44u);
  EXPECT_EQ(dffrct.prcentre[0], p->picture().cx);
  // Both buttons report the spot under them: 2 0 0.
  const int x = p->picture().cx + static_cast<int>(std::lround(dffrct.prscale * 2 * dffrct.prbasis[0]));
  for (auto [type, right] : {std::pair{wxEVT_LEFT_DOWN, 0}, {wxEVT_RIGHT_DOWN, 1}}) {
    ui.clear();
    mouse(w, type, x, p->picture().cy);
    EXPECT_EQ(wxgen.rightpress, right);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Reflection Data");
    EXPECT_EQ(ui.shown[0].text.rfind("Indices: 2  0  0 \nd-spacing:  2.820000 \n", 0), 0u) << ui.shown[0].text;
  }
  ui.clear();
  mouse(w, wxEVT_LEFT_DOWN, 2, 2);
  EXPECT_TRUE(ui.shown.empty()) << "outside the region";
  // The lettering, shared with the powder window, changed elsewhere: laid out again.
  dffrct.font.size = 20;
  settle();
  EXPECT_EQ(p->picture().lh, 28);
  dffrct.font.size = 10;
  settle();
  EXPECT_EQ(p->picture().lh, 14);
  // A recalculation makes the layer again at the next idle time, outside the paint.
  const unsigned before = keptprecessionlayer()->serial;
  command(13860);
  settle();
  ASSERT_NE(keptprecessionlayer(), nullptr);
  EXPECT_NE(keptprecessionlayer()->serial, before);
  EXPECT_EQ(p->picture().marks.size(), 44u);
  EXPECT_TRUE(ui.shown.empty());
  // With SCATFAC.DAT gone: one message, an empty picture, however often it is shown.
  TempDir empty;
  Paths::overrideProgramDir(empty.path());
  command(13860);
  for (int i = 0; i < 3; ++i) expose(w);
  w->SetSize(w->GetSize() + wxSize(40, 10));
  expose(w);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Scattering factor file open failed");
  EXPECT_FALSE(p->picture().plotted);
  EXPECT_TRUE(p->picture().marks.empty());
  ui.clear();
  mouse(w, wxEVT_LEFT_DOWN, x, p->picture().cy);
  EXPECT_TRUE(ui.shown.empty()) << "nothing to resolve";
}

// ---- the settings dialog

enum { ID_ANGLE = 6226, ID_HORIZONTAL = 6003, ID_OTHER = 6229, ID_LEVEL = 6057, ID_SCALING = 6022,
       ID_FACTOR = 6528, ID_ANODE = 6582 };

void pickchoice(wxWindow* d, int id, int n) {
  auto* c = dynamic_cast<wxChoice*>(d->FindWindow(id));
  ASSERT_NE(c, nullptr) << id;
  c->SetSelection(n);
}

TEST_F(PatternWindows, PrecessionSettingsDialog) {
  struct Case {
    int horizontal, other, layer;
  } cases[] = {{1, 0, 2}, {2, 1, 0}};
  for (const Case& c : cases) {
    ui.clear();
    Cprecess dialog;
    whenshown<Cprecess>([&](Cprecess* d) {
      EXPECT_EQ(d->GetTitle(), "Precession Pattern");
      EXPECT_EQ(d->helppage, "hidd_precess.htm");
      EXPECT_EQ(d->FindWindow(ID_ANGLE)->GetName(), "IDC_EDITANG");
      pickchoice(d, ID_HORIZONTAL, c.horizontal);
      pickchoice(d, ID_OTHER, c.horizontal);
      pickchoice(d, ID_ANODE, 4);
      click(d, ID_DIALOG_OK);
      EXPECT_TRUE(d->IsModal()) << "equal axes";
      pickchoice(d, ID_OTHER, c.other);
      settext(d, ID_LEVEL, "101");
      click(d, ID_DIALOG_OK);
      EXPECT_TRUE(d->IsModal()) << "level 101";
      settext(d, ID_LEVEL, "2");
      dialogfields::choose(d, ID_SCALING, 1);
      settext(d, ID_FACTOR, "1.5");
      click(d, ID_DIALOG_OK);
    });
    EXPECT_TRUE(dialog.dodialog(frame_));
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, "Axes must be different");
    EXPECT_EQ(ui.shown[1].text, "Value of 101 is higher than limit of 100");
    EXPECT_EQ(dffrct.praxis[2], c.layer);
    EXPECT_EQ(dffrct.prlevel, 2);
    EXPECT_EQ(dffrct.prfit, 0);
    EXPECT_EQ(dffrct.prfactor, 1.5);
    EXPECT_EQ(dffrct.prlambda, 1.5418);
  }
}

}  // namespace patternwindowstests
