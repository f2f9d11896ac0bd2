// Atom identification at the cursor, driven under Xvfb: the atom-at-cursor dialog on rock salt,
// the chooser of several atoms, the marks in the cached picture ("Show last", "Show all") and
// the message of an empty spot.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "gui/cursorpick.h"
#include "gui/wx/canvas.h"
#include "gui/wx/catcurs.h"
#include "gui/wx/cgenat.h"
#include "gui/wx/cursorpick.h"
#include "strfile/openfile.h"
#include "tests/calc/calcfixture.h"
#include "tests/gui/pickscene.h"
#include "tests/wx/dialogdriver.h"

namespace {

enum {
  ID_DISTANCE = 6036,
  ID_ANGLE = 6066,
  ID_DIHEDRAL = 8058,
  ID_TITLE = 6181,
  ID_PLOT = 6246,
  ID_ALIGN = 6256,
  ID_BOND = 6097,
  ID_HIDE = 6252,
  ID_LIST = 6042,
  ID_REVISE = 6255,
};

wxString label(wxWindow* d, int id) {
  wxWindow* w = d->FindWindow(id);
  EXPECT_NE(w, nullptr) << id;
  if (auto* t = dynamic_cast<wxStaticText*>(w)) return t->GetLabelText();
  return w ? w->GetLabel() : wxString();
}
bool shown(wxWindow* d, int id) {
  wxWindow* w = d->FindWindow(id);
  return w && w->IsShown();
}

class AtomDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    calctest::freshstructure();
    clearpickhistory();
    setStubRecorder([this](const std::string& call) { calls.push_back(call); });
  }
  void TearDown() override {
    setStubRecorder(nullptr);
    setcachedbitmap(nullptr);
    clearpickhistory();
    delallpt();
    bc = *savedbc;
    wxgen = *savedwx;
  }

  // Generated atoms "X1" ... at view points; scale 50 about (300, 300).
  void scene(const std::vector<PickAtom>& atoms) {
    pickscene(atoms);
    bc.pickradius = 0.5;
    wxgen.perspon = 0;
    wxgen.scrscale = 50;
    wxgen.xcen = 300;
    wxgen.ycen = wxgen.ycen2 = 300;
    wxgen.disph = wxgen.dispv = 0;
    wxgen.drawwid = 600;
    wxgen.drawhgt = 600;
    wxgen.fullscreen = 0;
    wxgen.nohwgl = 0;
  }
  // A black cached picture of the drawing area.
  static void blackpicture() {
    auto* bm = new wxBitmap(600, 600, 24);
    {
      wxMemoryDC dc(*bm);
      dc.SetBackground(*wxBLACK_BRUSH);
      dc.Clear();
    }
    setcachedbitmap(bm);
  }
  static bool white(int x, int y) {
    const wxImage image = cachedbitmap()->ConvertToImage();
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
  }
  // One press at (h, v) whose atom dialog is closed with Cancel; its return.
  static int pressone(double h, double v) {
    int result = -1;
    whenshown<Cgenat>([](Cgenat* d) { click(d, ID_DIALOG_CANCEL); });
    result = cursorpick(h, v);
    return result;
  }

  ScopedScriptedUi ui;
  std::vector<std::string> calls;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};

// Rock salt: the generated atom at fractional position (a, b, c).
int naclatom(double a, double b, double c) {
  for (int i = 0; i < bc.ngnatom; ++i) {
    double f[3];
    viewtofract(bc.gnxyz[i], f);
    if (std::fabs(f[0] - a) < 1e-6 && std::fabs(f[1] - b) < 1e-6 && std::fabs(f[2] - c) < 1e-6) return i;
  }
  return -1;
}

}  // namespace

TEST_F(AtomDialogs, RockSaltPicksShowDistanceThenAngle) {
  bc.calcquery = 0;
  ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
  const int na = naclatom(0, 0, 0), cl1 = naclatom(0.5, 0, 0), cl2 = naclatom(0, 0.5, 0);
  ASSERT_GE(na, 0);
  ASSERT_GE(cl1, 0);
  ASSERT_GE(cl2, 0);
  auto open = [](int atom, std::function<void(Cgenat*)> check, int end = ID_DIALOG_CANCEL) {
    Cgenat dialog;
    whenshown<Cgenat>([&](Cgenat* d) {
      check(d);
      if (d->IsModal()) click(d, end);
    });
    Guard guard(dialog);
    return dialog.dodialog(atom, nullptr);
  };
  char text[128];
  EXPECT_FALSE(open(na, [&](Cgenat* d) {
    EXPECT_EQ(d->GetTitle(), "Atom at Cursor");
    std::snprintf(text, sizeof text, "Generated atom number %d", na + 1);
    EXPECT_EQ(label(d, ID_TITLE), text);
    EXPECT_EQ(label(d, ID_DISTANCE), "");
    EXPECT_EQ(label(d, ID_ANGLE), "");
    EXPECT_EQ(label(d, ID_DIHEDRAL), "");
    EXPECT_FALSE(shown(d, ID_BOND));
    EXPECT_FALSE(shown(d, ID_ALIGN));
    EXPECT_EQ(label(d, ID_PLOT), "Plot atom and bonds");
  }));
  open(cl1, [&](Cgenat* d) {
    std::snprintf(text, sizeof text, "Distance to last atom (no. %d):   2.8200 A", na + 1);
    EXPECT_EQ(label(d, ID_DISTANCE), text);
    EXPECT_TRUE(shown(d, ID_BOND));
  });
  // OK with the plot box cleared hides the atom and asks for a redraw. The Cartesian fields
  // show four decimals; one edited is stored, the others keep their full precision.
  const double before[3] = {bc.gnxyz[cl2][0], bc.gnxyz[cl2][1], bc.gnxyz[cl2][2]};
  wxString cartesian[3];
  EXPECT_TRUE(open(cl2, [&](Cgenat* d) {
    for (int k = 0; k < 3; ++k) cartesian[k] = dynamic_cast<wxTextCtrl*>(d->FindWindow(6243 + k))->GetValue();
    dynamic_cast<wxTextCtrl*>(d->FindWindow(6244))->ChangeValue("1.25");
    std::snprintf(text, sizeof text, "Distance to last atom (no. %d):   3.9881 A", cl1 + 1);
    EXPECT_EQ(label(d, ID_DISTANCE), text);
    std::snprintf(text, sizeof text, "Angle among last three atoms (%d-%d-%d):   45.00", cl2 + 1, cl1 + 1, na + 1);
    EXPECT_EQ(label(d, ID_ANGLE), text);
    EXPECT_TRUE(shown(d, ID_ALIGN));
    dynamic_cast<wxCheckBox*>(d->FindWindow(ID_PLOT))->SetValue(false);
  }, ID_DIALOG_OK));
  EXPECT_EQ(gnatom[cl2].plotcode, -1);
  EXPECT_EQ(bc.pickcount, 1);
  for (int k = 0; k < 3; ++k) {
    std::snprintf(text, sizeof text, "%.4f", before[k]);
    EXPECT_EQ(cartesian[k], text) << k;
  }
  EXPECT_EQ(bc.gnxyz[cl2][0], before[0]);
  EXPECT_EQ(bc.gnxyz[cl2][1], 1.25);
  EXPECT_EQ(bc.gnxyz[cl2][2], before[2]);

  // Align asks, turns the view and ends the dialog with a redraw.
  ui.answers = {MB_OK};
  EXPECT_TRUE(open(na, [&](Cgenat* d) {
    ASSERT_TRUE(shown(d, ID_ALIGN));
    click(d, ID_ALIGN);
  }));
  EXPECT_EQ(ui.shown.back().caption, "Orient On Three Atoms");
}

TEST_F(AtomDialogs, ButtonsOfTheMoleculeGroup) {
  scene({{0, 0, 0, 1, 1, 1}, {0, 1, 0, 1, 1, 1}, {0, 3, 0, 1, 1, 2}, {0, 5, 0, 1, 1, 0}});
  bc.nmolec = 2;
  bc.hlgroup = -1;
  Cgenat dialog;
  whenshown<Cgenat>([&](Cgenat* d) {
    EXPECT_EQ(label(d, ID_HIDE), "Hide");
    click(d, ID_HIDE);
    EXPECT_EQ(gnatom[1].plotcode, -1);
    EXPECT_EQ(gnatom[2].plotcode, 1);
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(d->FindWindow(ID_PLOT))->GetValue());
    click(d, 6249);  // Highlight
    EXPECT_EQ(bc.hlgroup, 1);
    click(d, ID_DIALOG_CANCEL);
  });
  Guard guard(dialog);
  // Cancel after Highlight: the highlight stays, no redraw.
  EXPECT_FALSE(dialog.dodialog(0, nullptr));
  EXPECT_EQ(bc.hlgroup, 1);

  // Find on an atom in no molecule: the search, the new molecule highlighted, no redraw asked.
  Cgenat finder;
  whenshown<Cgenat>([&](Cgenat* d) {
    ASSERT_TRUE(shown(d, 6253));
    click(d, 6253);
  });
  Guard guard2(finder);
  EXPECT_FALSE(finder.dodialog(3, nullptr));
  EXPECT_EQ(bc.fndseedgen, 4);
  EXPECT_EQ(bc.fndseedkind, 2);
  EXPECT_EQ(bc.nmolec, 3);
  EXPECT_EQ(gnatom[3].molec, 3);
  EXPECT_EQ(bc.hlgroup, 3);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "fndmol()"), calls.end());
}

TEST_F(AtomDialogs, ChooserListsFrontToBackWithTheFrontmostSelected) {
  scene({{0, 0, 0, 1}, {1, 0.5, 0, 0.04}, {-1, 0.2, 0, -0.8}});
  int result = -1;
  whenshown<Catcurs>([&](Catcurs* d) {
    EXPECT_EQ(d->GetTitle(), "Atoms at Cursor");
    auto* list = dynamic_cast<wxListBox*>(d->FindWindow(ID_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(0), "    2 X2        2     6    0.040  Spherical         ");
    EXPECT_EQ(list->GetString(1), "    1 X1        1     6    1.000  Spherical         ");
    EXPECT_EQ(list->GetString(2), "    3 X3        3     6   -0.800  Spherical         ");
    EXPECT_EQ(list->GetSelection(), 0);
    click(d, ID_DIALOG_OK);
  });
  result = cursorpick(0.3, 0);
  EXPECT_EQ(result, 0);  // OK without opening an atom
  EXPECT_EQ(natf, 3);
  EXPECT_EQ(iatf[0], 1);
}

TEST_F(AtomDialogs, ChooserHandsOnTheLastAtomDialogOnlyAfterOK) {
  scene({{0, 0, 0, 1}, {1, 0.5, 0, 0.04}});
  struct Case {
    std::vector<bool> plots;  // the plot box of each atom dialog opened, then OK there
    int end;
    int result;
  };
  const Case cases[] = {
      {{false}, ID_DIALOG_OK, 1},
      {{false}, ID_DIALOG_CANCEL, 0},
  };
  for (const Case& c : cases) {
    int atoms[2] = {1, 0};
    Catcurs chooser;
    whenshown<Catcurs>([&](Catcurs* d) {
      for (bool plot : c.plots) {
        whenshown<Cgenat>([&](Cgenat* g) {
          dynamic_cast<wxCheckBox*>(g->FindWindow(ID_PLOT))->SetValue(plot);
          click(g, ID_DIALOG_OK);
        });
        click(d, ID_REVISE);
      }
      EXPECT_TRUE(d->IsModal());  // the chooser stays open
      click(d, c.end);
    });
    Guard guard(chooser);
    EXPECT_EQ(chooser.dodialog(2, atoms, nullptr), c.result);
  }
  EXPECT_EQ(gnatom[1].plotcode, -1);
}

TEST_F(AtomDialogs, MarksOfAPickAndTheEmptySpot) {
  scene({{0, 0, 0, 1}, {0, 3, 0, 1}});
  blackpicture();
  bc.markpicked = 1;  // Show last
  wxgen.bwscreen = 0;
  EXPECT_EQ(pressone(0, 0), 0);
  // Circle (250, 250, 101, 101) and the cross through (300, 300), in white.
  EXPECT_TRUE(white(250, 300));
  EXPECT_TRUE(white(300, 260));
  EXPECT_TRUE(white(320, 300));
  EXPECT_FALSE(white(280, 280));
  EXPECT_EQ(wxgen.pickmark, 1);
  EXPECT_EQ(wxgen.dirty, 0);

  // "Show last": the next press takes the earlier marks away.
  EXPECT_EQ(pressone(3, 0), 0);
  EXPECT_FALSE(white(250, 300));
  EXPECT_FALSE(white(320, 300));
  EXPECT_TRUE(white(470, 300));
  // "Show all" keeps them.
  bc.markpicked = 2;
  EXPECT_EQ(pressone(0, 0), 0);
  EXPECT_TRUE(white(320, 300));
  EXPECT_TRUE(white(470, 300));

  // On the circle is outside: nothing picked, the message, no marks.
  ui.clear();
  EXPECT_EQ(cursorpick(1, 0), 0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "No atoms at cursor");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(natf, 0);

}

TEST_F(AtomDialogs, ManyAtomsUnderTheCursorListTheHundredFrontmost) {
  std::vector<PickAtom> atoms;
  for (int i = 0; i < 150; ++i) atoms.push_back({i * 0.01, 0, 0, 1});
  scene(atoms);
  whenshown<Catcurs>([&](Catcurs* d) {
    auto* list = dynamic_cast<wxListBox*>(d->FindWindow(ID_LIST));
    ASSERT_EQ(list->GetCount(), 100u);
    EXPECT_TRUE(list->GetString(0).StartsWith("  150 "));
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(cursorpick(0, 0), 0);
  EXPECT_EQ(natf, 100);
}

namespace {
// Ends every modal dialog but the atom dialog at once with Cancel, whatever it is.
class CancelOthers : public wxModalDialogHook {
 public:
  CancelOthers() { Register(); }
  ~CancelOthers() override { Unregister(); }
  int opened = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    if (dynamic_cast<Cgenat*>(dialog)) return wxID_NONE;
    ++opened;
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};
}  // namespace

TEST_F(AtomDialogs, ActionButtonsReachTheirDialogs) {
  scene({{0, 0, 0, 1, 1, 1}, {0, 2, 0, 1, 1, 2}});
  bc.bndoption = Boundary::inputatoms;
  bc.nfrag = 2;
  bc.dispmode = ModelMode::ellipsoids;
  static_cast<void>(genatlines(genatfields(0)));
  Cgenat dialog;
  whenshown<Cgenat>([&](Cgenat* d) {
    CancelOthers others;
    EXPECT_EQ(label(d, 6248), "Ellipsoid");
    click(d, 6248);
    EXPECT_EQ(others.opened, 1);
    // Bond: a line from the last pick, then the lines dialog.
    click(d, ID_BOND);
    // The lines dialog, cancelled, keeps the line made before it opened.
    EXPECT_EQ(others.opened, 2);
    EXPECT_EQ(bc.ncylgen, 1);
    // Delete goes through the fragment deletion, which refuses a fragment the scene has no
    // record of: the dialog stays.
    bc.hlgroup = 2;
    click(d, 6047);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "delstr(2)"), calls.end());
    EXPECT_TRUE(d->IsModal());
    EXPECT_EQ(bc.hlgroup, -1);
    // Edit Input, then the dialog is filled again: the atom is its own last pick.
    ASSERT_TRUE(shown(d, 6247));
    click(d, 6247);
    EXPECT_EQ(bc.pickatoms[0], 1);
    EXPECT_EQ(bc.pickatoms[1], 1);
    EXPECT_EQ(label(d, ID_DISTANCE), "");
    click(d, ID_DIALOG_CANCEL);
  });
  Guard guard(dialog);
  EXPECT_FALSE(dialog.dodialog(1, nullptr));
  EXPECT_FALSE(dialog.recalculated);
}

// A new cached picture has no part saved under marks yet.
TEST_F(AtomDialogs, ShowLastWithoutASavedPictureSaysSoAndMarks) {
  scene({{0, 0, 0, 1}});
  blackpicture();
  bc.markpicked = 1;
  wxgen.bwscreen = 0;
  wxgen.pickmark = 1;
  EXPECT_EQ(pressone(0, 0), 0);
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown[0].text, "bitblt - no atom marker bitmap exists");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_TRUE(white(320, 300));
  EXPECT_EQ(wxgen.pickmark, 1);  // saved now

  // drawpick puts the same marks of the last pick onto another picture.
  wxBitmap other(600, 600, 24);
  {
    wxMemoryDC dc(other);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    drawpick(&dc);
  }
  const wxImage image = other.ConvertToImage();
  EXPECT_EQ(image.GetRed(320, 300), 255);
  EXPECT_EQ(image.GetRed(280, 280), 0);
}
