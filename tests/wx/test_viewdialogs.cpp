// The view-setting dialogs of the Input2 menu on examples/nacl.str: each opens as a window with
// its title and its choices, OK stores through the rules of view/, Cancel stores nothing, and a
// field that does not read or lies outside its range keeps the dialog open.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <cstring>
#include <string>

#include "core/matrix.h"
#include "tests/wx/dialogfields.h"
#include "tests/wx/graphicsfixture.h"
#include "view/wx/ccentering.h"
#include "view/wx/cinitor.h"
#include "view/wx/cperspec.h"
#include "view/wx/cscaling.h"

namespace viewdialogs {

using dialogfields::choose;
using dialogfields::label;
using dialogfields::settext;

// Drives the real view dialogs through their menu commands and checks what they leave in the
// shared settings wxgen and bc. A test sets those globals, arms a driver for the dialog class it
// expects, and sends the command; the driver edits fields by control id and ends with OK or
// Cancel. The globals, and the messages recorded in ui.shown, are compared once the command has
// returned. Drivers write to locals of the test by reference, so the order is always arm, command,
// then check.
enum : int { SCALING = 13972, CENTERING = 13973, PERSPECTIVE = 13960, STEREO = 13961, INITOR = 13971 };

std::string selected(wxWindow* dialog, int id) {
  auto* box = dynamic_cast<wxRadioBox*>(dialog->FindWindow(id));
  return box ? std::string(box->GetStringSelection().utf8_str()) : "<none>";
}

class ViewDialogs : public GraphicsWindowTest {
 protected:
  void SetUp() override {
    GraphicsWindowTest::SetUp();
    // The structure is calculated before the window opens, so a test that needs another data state
    // has to set it itself.
    calculatenacl();
    open();
  }
  // D picks which dialog the driver waits for. The driver is armed before the command is sent,
  // because the dialog appears while the command is being handled.
  template <class D>
  void run(int id, std::function<void(D*)> driver) {
    bool reached = false;
    whenshown<D>([&](D* d) {
      reached = true;
      driver(d);
    });
    command(id);
    // Catches a command that opened nothing or another dialog; checks made inside the driver would
    // otherwise be skipped silently.
    EXPECT_TRUE(reached);
  }
  // `text` into field `field` of the dialog of command `id`, then OK; true when the dialog
  // stayed open.
  template <class D>
  bool enterandok(int id, int field, const char* text) {
    bool open = false;
    run<D>(id, [&](D* d) {
      settext(d, field, text);
      click(d, ID_DIALOG_OK);
      // Asked inside the driver, right after the click: an accepted OK has already ended the modal
      // state, a refused one has not.
      open = d->IsModal();
    });
    return open;
  }
  // The message shown last, "" when none.
  std::string lastmessage() const { return ui.shown.empty() ? "" : ui.shown.back().text; }
};

TEST_F(ViewDialogs, MenuOpensEachAsAWindowWithItsTitle) {
  // The tag is a null pointer that carries only the dialog's type, which decltype recovers for
  // run<D>; it is never dereferenced.
  const auto titled = [this](int id, const char* title, auto* tag) {
    using D = std::remove_pointer_t<decltype(tag)>;
    std::string seen;
    bool shown = false;
    run<D>(id, [&](D* d) {
      seen = std::string(d->GetTitle().utf8_str());
      shown = d->IsShown();
      d->EndModal(ID_DIALOG_CANCEL);
    });
    EXPECT_EQ(seen, title);
    EXPECT_TRUE(shown) << title;
  };
  titled(SCALING, "Scaling", static_cast<Cscaling*>(nullptr));
  titled(CENTERING, "Centering", static_cast<Ccentering*>(nullptr));
  titled(PERSPECTIVE, "Perspective", static_cast<Cperspec*>(nullptr));
  titled(STEREO, "Stereopair Angle", static_cast<Cstpairs*>(nullptr));
  titled(INITOR, "Initial Orientation", static_cast<Cinitor*>(nullptr));
}

TEST_F(ViewDialogs, ScalingOpensOnTheStoredMode) {
  // The last row is a mode outside 0 to 2: the dialog opens on the choice of mode 1, and OK then
  // replaces the stored 7 by 1.
  const struct {
    int mode;
    const char* radio;
    int stored;
  } cases[] = {{0, "Universal maximum", 0},
               {1, "Maximize size for each view", 1},
               {2, "Fixed scale factors (below)", 2},
               {7, "Maximize size for each view", 1}};
  for (const auto& c : cases) {
    wxgen.scalemode = c.mode;
    std::string shown;
    run<Cscaling>(SCALING, [&](Cscaling* d) {
      shown = selected(d, 6022);
      click(d, ID_DIALOG_OK);
    });
    EXPECT_EQ(shown, c.radio) << c.mode;
    EXPECT_EQ(wxgen.scalemode, c.stored) << c.mode;
  }
}

TEST_F(ViewDialogs, ScalingInCentimetresAndCancel) {
  wxgen.unitcm = 1;
  // The field shows the stored factor times unitfac: 0.5 * 2.54 = 1.27. OK divides again, so a
  // typed 2.54 is stored as 1.0.
  wxgen.unitfac = 2.54;
  wxgen.fixscrscale = 0.5;
  wxgen.rescale = 1;
  std::string unit, shown, universal;
  // Pending window events are handled before the flag is zeroed, so that a change seen later comes
  // from the dialog.
  settle();
  bc.newextent = 0;
  run<Cscaling>(SCALING, [&](Cscaling* d) {
    unit = label(d, 6181);
    shown = std::string(dynamic_cast<wxTextCtrl*>(d->FindWindow(6257))->GetValue().utf8_str());
    universal = label(d, 6261);
    settext(d, 6257, "2.54");
    settext(d, 6030, "5");
    d->EndModal(ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(unit, "cm.");
  EXPECT_EQ(shown, "1.27");
  EXPECT_FALSE(universal.empty());
  EXPECT_EQ(wxgen.fixscrscale, 0.5) << "Cancel";
  EXPECT_EQ(wxgen.rescale, 1);
  EXPECT_EQ(bc.newextent, 0);

  run<Cscaling>(SCALING, [&](Cscaling* d) {
    settext(d, 6257, "2.54");
    // Just above the range. This value is dropped while the factor typed beside it is stored by
    // the same OK, which also raises newextent.
    settext(d, 6030, "1000.01");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_DOUBLE_EQ(wxgen.fixscrscale, 1.0);
  EXPECT_EQ(wxgen.rescale, 1) << "out of range, no message";
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(bc.newextent, 1);
}

TEST_F(ViewDialogs, ScalingColumnEmptyBeforeACalculation) {
  // Only the state flag is changed; the calculated data stay in place, and the flag is put back at
  // the end.
  wxgen.datastate = DataState::read;
  std::string universal[3];
  run<Cscaling>(SCALING, [&](Cscaling* d) {
    for (int k = 0; k < 3; ++k) universal[k] = label(d, 6261 + k);
    d->EndModal(ID_DIALOG_CANCEL);
  });
  for (const std::string& u : universal) EXPECT_EQ(u, "");
  wxgen.datastate = DataState::calculated;
}

TEST_F(ViewDialogs, CenteringOpensOnItsChoiceAndStores) {
  // A displacement in one direction is enough to select the constant choice, as 0 and 0.1 show.
  // The trailing blanks of the first label belong to the compared text.
  const struct {
    int automatic;
    double h, v;
    const char* radio;
  } cases[] = {{0, 0, 0, "No centering or displacements    "},
               {0, 0, 0.1, "Constant displacement (A):"},
               {1, 0, 0, "Automatic centering"}};
  for (const auto& c : cases) {
    wxgen.autocentre = c.automatic;
    wxgen.disph = c.h;
    wxgen.dispv = c.v;
    std::string shown;
    run<Ccentering>(CENTERING, [&](Ccentering* d) {
      shown = selected(d, 6022);
      d->EndModal(ID_DIALOG_CANCEL);
    });
    EXPECT_EQ(shown, c.radio);
  }
  // The last case left autocentre at 1, so the 0 below is written by this OK. With choice 0 the
  // typed 3 and 4 are ignored and both displacements stay 0.
  run<Ccentering>(CENTERING, [&](Ccentering* d) {
    choose(d, 6022, 0);
    settext(d, 6030, "3");
    settext(d, 6031, "4");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(wxgen.autocentre, 0);
  EXPECT_EQ(wxgen.disph, 0);
  EXPECT_EQ(wxgen.dispv, 0);
  run<Ccentering>(CENTERING, [&](Ccentering* d) {
    choose(d, 6022, 2);
    settext(d, 6030, "2");
    settext(d, 6031, "-1");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(wxgen.disph, 2);
  EXPECT_EQ(wxgen.dispv, -1);
}

TEST_F(ViewDialogs, PerspectiveRangeAndFlags) {
  // Both limits are themselves accepted. The order matters: 1000 comes last and is the value the
  // refused and cancelled entries below must leave in place.
  for (const char* text : {"0", "1000"}) {
    // Cleared in each round, so the flags checked afterwards were raised by this OK and not by the
    // one before.
    bc.newextent = 0;
    bc.resort = 0;
    EXPECT_FALSE(enterandok<Cperspec>(PERSPECTIVE, 6030, text)) << text;
    EXPECT_EQ(wxgen.viewdist, std::atof(text));
    EXPECT_EQ(bc.newextent, 1);
    EXPECT_EQ(bc.resort, 1u);
  }
  ui.clear();
  EXPECT_TRUE(enterandok<Cperspec>(PERSPECTIVE, 6030, "1000.5"));
  EXPECT_EQ(lastmessage(), "Value of 1000.5 is higher than limit of 1000");
  EXPECT_TRUE(enterandok<Cperspec>(PERSPECTIVE, 6030, "-1"));
  EXPECT_EQ(lastmessage(), "Value of -1 is lower than limit of 0");
  EXPECT_EQ(wxgen.viewdist, 1000);
  bc.newextent = 0;
  bc.resort = 0;
  run<Cperspec>(PERSPECTIVE, [&](Cperspec* d) {
    settext(d, 6030, "20");
    d->EndModal(ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(wxgen.viewdist, 1000);
  EXPECT_EQ(bc.newextent, 0);
  EXPECT_EQ(bc.resort, 0u);
  EXPECT_NE(grframe->rightbar, nullptr);
}

TEST_F(ViewDialogs, StereoAngleRangeAndColours) {
  wxgen.stcolswap = 0;
  // The driver types only the angle, yet OK also writes the colours for this kind. Left and right
  // are complements: 0x0000FF + 0xFFFF00 = 0xFFFFFF.
  wxgen.stcolkind = 2;
  for (const char* text : {"-90", "90"}) {
    bc.newextent = 0;
    EXPECT_FALSE(enterandok<Cstpairs>(STEREO, 6030, text)) << text;
    EXPECT_EQ(wxgen.stangle, std::atof(text));
    // Unlike the viewing distance, a new stereo angle does not ask for a new extent.
    EXPECT_EQ(bc.newextent, 0);
  }
  EXPECT_EQ(wxgen.stcolback, bc.blackcref);
  EXPECT_EQ(wxgen.stcolleft, 0x0000FFu);
  EXPECT_EQ(wxgen.stcolright, 0xFFFF00u);
  ui.clear();
  EXPECT_TRUE(enterandok<Cstpairs>(STEREO, 6030, "90.5"));
  EXPECT_EQ(lastmessage(), "Value of 90.5 is higher than limit of 90");
  EXPECT_EQ(wxgen.stangle, 90);
}

TEST_F(ViewDialogs, InitialOrientationRangeAndClear) {
  // Ends on -360, so initrot[2] is not zero when Clear is tested below.
  for (const char* text : {"360", "-360"}) {
    EXPECT_FALSE(enterandok<Cinitor>(INITOR, 6032, text)) << text;
    EXPECT_EQ(bc.initrot[2], std::atof(text));
  }
  ui.clear();
  EXPECT_TRUE(enterandok<Cinitor>(INITOR, 6030, "360.5"));
  EXPECT_EQ(lastmessage(), "Value of 360.5 is higher than limit of 360");

  // Clear answered with Yes, then Cancel: the settings cleared, the orientation as it was.
  bc.clinoon = 1;
  double oriinit[3][3], rottot[3][3];
  std::memcpy(oriinit, bc.oriinit, sizeof oriinit);
  std::memcpy(rottot, wxgen.rottot, sizeof rottot);
  ui.clear();
  std::string angle;
  // Starts as the opposite of the expected result, so a driver that never ran cannot pass.
  bool clino = true;
  run<Cinitor>(INITOR, [&](Cinitor* d) {
    click(d, 6263);
    angle = std::string(dynamic_cast<wxTextCtrl*>(d->FindWindow(6032))->GetValue().utf8_str());
    clino = dynamic_cast<wxCheckBox*>(d->FindWindow(6148))->GetValue();
    d->EndModal(ID_DIALOG_CANCEL);
  });
  // An ASSERT, because the next lines index the first message.
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Do you want to clear the initial orientation settings ?");
  EXPECT_EQ(ui.shown[0].caption, "");
  EXPECT_EQ(angle, "0");
  EXPECT_FALSE(clino);
  // The zeros survive the Cancel: Clear writes the angles and the clino flag at once, without
  // waiting for OK.
  for (double a : bc.initrot) EXPECT_EQ(a, 0);
  EXPECT_EQ(bc.clinoon, 0u);
  EXPECT_EQ(std::memcmp(oriinit, bc.oriinit, sizeof oriinit), 0);
  EXPECT_EQ(std::memcmp(rottot, wxgen.rottot, sizeof rottot), 0);

  // No keeps everything.
  bc.initrot[0] = 10;
  ui.clear();
  ui.answers.push_back(MB_NO);
  run<Cinitor>(INITOR, [&](Cinitor* d) {
    click(d, 6263);
    d->EndModal(ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(bc.initrot[0], 10);
}

// "nan", "inf", "1e400" and "" in every number field: the framework's message, the dialog
// open, nothing stored.
TEST_F(ViewDialogs, UnreadableFieldsStoreNothing) {
  const struct {
    int command, field;
  } fields[] = {{SCALING, 6030}, {SCALING, 6257}, {SCALING, 6258}, {SCALING, 6259}, {CENTERING, 6030},
                {CENTERING, 6031}, {PERSPECTIVE, 6030}, {STEREO, 6030}, {INITOR, 6030}, {INITOR, 6031},
                {INITOR, 6032}};
  wxgen.scalemode = 2;
  // Taken once before all 4 * 11 = 44 rounds, so a value stored in any round and not put back
  // shows in the comparisons at the end.
  const double rescale = wxgen.rescale, fixed = wxgen.fixscrscale, disph = wxgen.disph;
  const double viewdist = wxgen.viewdist, stangle = wxgen.stangle, initrot = bc.initrot[1];
  // 1e400 has the form of a number but exceeds the largest double, about 1.8e308.
  for (const char* text : {"nan", "inf", "1e400", ""}) {
    for (const auto& f : fields) {
      SCOPED_TRACE(std::string(text) + " " + std::to_string(f.command) + "/" + std::to_string(f.field));
      ui.clear();
      bool open = false;
      // The dialog class is a template argument fixed at compile time, so the command in the table
      // has to be mapped to it here; INITOR takes the default branch.
      switch (f.command) {
        case SCALING: open = enterandok<Cscaling>(f.command, f.field, text); break;
        case CENTERING: open = enterandok<Ccentering>(f.command, f.field, text); break;
        case PERSPECTIVE: open = enterandok<Cperspec>(f.command, f.field, text); break;
        case STEREO: open = enterandok<Cstpairs>(f.command, f.field, text); break;
        default: open = enterandok<Cinitor>(f.command, f.field, text); break;
      }
      EXPECT_TRUE(open);
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, std::string("'") + text + "' is invalid");
      EXPECT_EQ(ui.shown[0].caption, "Error retrieving number from input box");
    }
  }
  EXPECT_EQ(wxgen.scalemode, 2);
  EXPECT_EQ(wxgen.rescale, rescale);
  EXPECT_EQ(wxgen.fixscrscale, fixed);
  EXPECT_EQ(wxgen.disph, disph);
  EXPECT_EQ(wxgen.viewdist, viewdist);
  EXPECT_EQ(wxgen.stangle, stangle);
  EXPECT_EQ(bc.initrot[1], initrot);
}

}  // namespace viewdialogs
