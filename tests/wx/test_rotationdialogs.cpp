// The rotation dialogs of the graphics window's Rotation menu on examples/nacl.str: each opens
// as a window with its title, presses build the turn and Done or OK applies it once, and a
// field that does not read keeps the dialog open with nothing applied.
#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <cstring>
#include <string>

#include "core/matrix.h"
#include "gui/wx/dlgbars.h"
#include "tests/wx/dialogfields.h"
#include "tests/wx/graphicsfixture.h"
#include "view/wx/calign.h"
#include "view/wx/cautorot.h"
#include "view/wx/ccartrot.h"
#include "view/wx/ccurorient.h"
#include "view/wx/cremrot.h"
#include "view/wx/cstrot.h"
#include "view/wx/cvecrot.h"

namespace rotationdialogs {

using dialogfields::choose;
using dialogfields::label;
using dialogfields::settext;

// Starts from a calculated NaCl structure with the graphics window open. A modal dialog blocks the
// command that opens it, so a test hands its steps over as a callback that runs while the dialog
// is up, and checks the outcome after the command has returned.
class RotationDialogs : public GraphicsWindowTest {
 protected:
  void SetUp() override {
    GraphicsWindowTest::SetUp();
    calculatenacl();
    open();
    // Presses are counted through ui.bells in several tests, so sound is switched on before any
    // dialog opens.
    wxgen.sounds = 1;
  }
  // Runs menu command `id` with `driver` on its dialog D.
  template <class D>
  void run(int id, std::function<void(D*)> driver) {
    // Without this flag a command that opened no dialog of type D would skip the checks inside the
    // driver, and the test would pass for nothing.
    bool reached = false;
    whenshown<D>([&](D* d) {
      reached = true;
      driver(d);
    });
    // The callback holds references to `reached` and `driver`, so it has to run inside this call,
    // before both go out of scope.
    command(id);
    EXPECT_TRUE(reached);
  }
  // Enters `text` into field `field` of dialog D of menu command `id`, presses `press` (0:
  // none) and then the dialog's OK; true when the dialog stayed open. `after` sees the dialog
  // after the press.
  template <class D>
  bool enterandok(int id, int field, const char* text, int press, std::function<void(D*)> after = {}) {
    // The state is read right after the OK press, while the dialog object still exists. An
    // accepted OK has left the modal state by then, and a refused one has not.
    bool open = false;
    run<D>(id, [&](D* d) {
      settext(d, field, text);
      if (press) click(d, press);
      if (after) after(d);
      click(d, ID_DIALOG_OK);
      open = d->IsModal();
    });
    return open;
  }
  // Compares bits rather than values, so a matrix that was turned and turned back with rounding
  // fails, and 0.0 differs from -0.0. The array parameters are plain pointers here, hence the size
  // written out as 9 doubles.
  static bool samebits(const double a[3][3], const double b[3][3]) { return std::memcmp(a, b, 9 * sizeof(double)) == 0; }
};

TEST_F(RotationDialogs, MenuOpensEachAsAWindowWithItsTitle) {
  // The `tag` pointer is null and is never dereferenced. It only carries the dialog type, which a
  // generic lambda deduces from its argument.
  const auto titled = [this](int id, const char* title, auto* tag) {
    using D = std::remove_pointer_t<decltype(tag)>;
    std::string seen;
    bool shown = false;
    run<D>(id, [&](D* d) {
      seen = std::string(d->GetTitle().utf8_str());
      shown = d->IsShown();
      // Ending with Cancel keeps one dialog from applying anything before the next one opens.
      d->EndModal(ID_DIALOG_CANCEL);
    });
    EXPECT_EQ(seen, title);
    EXPECT_TRUE(shown) << title;
  };
  titled(14013, "Rotate on Cartesian Axis", static_cast<Ccartrot*>(nullptr));
  titled(14014, "Rotate on Structure Vector", static_cast<Cvecrot*>(nullptr));
  titled(14015, "Clinographic Viewing", static_cast<Cclino*>(nullptr));
  titled(14016, "Align Face or Vector", static_cast<Calign*>(nullptr));
  titled(14017, "Stereopair Rotation", static_cast<Cstrot*>(nullptr));
  titled(14018, "Remove Rotations", static_cast<Cremrot*>(nullptr));
  titled(14019, "Current Orientationn", static_cast<Ccurorient*>(nullptr));
  titled(14020, "Continuous Rotation", static_cast<Cautorot*>(nullptr));
}

TEST_F(RotationDialogs, DoneAfterARotatePressTurnsThePicture) {
  const double before = bc.gnxyz[1][1];
  // Redraws still pending are worked off before the flag is cleared. Otherwise dirty could be 1
  // afterwards without Done having caused it.
  settle();
  wxgen.dirty = 0;
  std::string counter;
  run<Cvecrot>(14014, [&](Cvecrot* d) {
    EXPECT_EQ(label(d, 6029), "No rotations done");
    settext(d, 6257, "0");
    settext(d, 6258, "0");
    settext(d, 6259, "1");
    settext(d, 6226, "30");
    // Three presses of 30 degrees about [0 0 1] add up to the quarter turn that is checked below.
    for (int k = 0; k < 3; ++k) click(d, 6256);
    counter = label(d, 6029);
    click(d, ID_DIALOG_OK);
    EXPECT_FALSE(d->IsModal());
  });
  EXPECT_EQ(counter, "No. of rotations made: 3");
  EXPECT_EQ(ui.bells, 3);
  EXPECT_EQ(wxgen.dirty, 1) << "redrawn";
  EXPECT_NE(bc.gnxyz[1][1], before);
  // 90 degrees about c; wxgen.degrad (0.01745329277777778) leaves cos 90 at -2e-8.
  double quarter[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(wxgen.rottot[i][j], quarter[i][j], 1e-7);
  // The stored angle is that of a single press, 30, and not the 90 degrees reached in total.
  EXPECT_EQ(bc.rotangle, 30);
}

TEST_F(RotationDialogs, CancelAfterPressesChangesNothing) {
  // Both matrices are copied before the dialog opens, so that two presses of 45 degrees followed
  // by Cancel can be checked to leave no trace in either.
  double rottot[3][3], xtocart[3][3];
  std::memcpy(rottot, wxgen.rottot, sizeof rottot);
  std::memcpy(xtocart, bc.xtocart, sizeof xtocart);
  run<Ccartrot>(14013, [&](Ccartrot* d) {
    settext(d, 6030, "45");
    click(d, 6256);
    click(d, 6256);
    d->EndModal(ID_DIALOG_CANCEL);
  });
  EXPECT_TRUE(samebits(wxgen.rottot, rottot));
  EXPECT_TRUE(samebits(bc.xtocart, xtocart));
  EXPECT_EQ(bc.rotangle, 45) << "the angle of the presses stays stored";
}

TEST_F(RotationDialogs, CartesianDoneRefusesAnAngleOutsideTheRange) {
  double rottot[3][3];
  std::memcpy(rottot, wxgen.rottot, sizeof rottot);
  bool open = false;
  run<Ccartrot>(14013, [&](Ccartrot* d) {
    settext(d, 6030, "400");
    click(d, 6256);
    // The press takes 400 as it stands, stores it and counts the turn. The limit of 360 is
    // enforced only when Done is pressed, and that refusal also discards the turn already made.
    EXPECT_EQ(bc.rotangle, 400);
    EXPECT_EQ(label(d, 6029), "No. of rotations made: 1");
    click(d, ID_DIALOG_OK);
    open = d->IsModal();
  });
  EXPECT_TRUE(open) << "Done refused";
  // Asserted rather than expected, because back() on an empty list is undefined.
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown.back().text, "Value of 400 is higher than limit of 360");
  EXPECT_EQ(ui.shown.back().caption, "Error retrieving number from input box");
  EXPECT_TRUE(samebits(wxgen.rottot, rottot)) << "nothing applied";
}

// "abc", "nan" and "1e400" in a number field: a press turns nothing, Done or OK shows the
// framework's message and the dialog stays open.
TEST_F(RotationDialogs, UnreadableFieldsTurnNothing) {
  double rottot[3][3];
  std::memcpy(rottot, wxgen.rottot, sizeof rottot);
  // The texts fail in different ways: "abc" is no number, "nan" is something C's strtod would
  // accept, and "1e400" lies beyond the largest double, about 1.8e308.
  for (const char* text : {"abc", "nan", "1e400"}) {
    SCOPED_TRACE(text);
    const std::string message = std::string("'") + text + "' is invalid";
    const auto nopress = [](wxWindow* d) { EXPECT_EQ(label(d, 6029), "No rotations done"); };
    // Messages and bells are cleared before each dialog, so that shown[0] and the counts belong to
    // that dialog alone.
    ui.clear();
    EXPECT_TRUE(enterandok<Cvecrot>(14014, 6226, text, 6256, nopress));
    // Exactly one message for a press and an OK together means that the press itself stays silent
    // and only the OK reports the text.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, message);
    EXPECT_EQ(ui.shown[0].caption, "Error retrieving number from input box");
    EXPECT_EQ(ui.bells, 0);

    ui.clear();
    EXPECT_TRUE(enterandok<Ccartrot>(14013, 6030, text, 6256, nopress));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, message);

    ui.clear();
    const double stereo = bc.stereorot;
    EXPECT_TRUE(enterandok<Cstrot>(14017, 6030, text, 6256));
    EXPECT_EQ(bc.stereorot, stereo);
    EXPECT_EQ(ui.bells, 0);

    ui.clear();
    int aligned[3][2];
    std::memcpy(aligned, bc.alignhkl, sizeof aligned);
    // These fields are read as integers, hence the other caption. No press is made, and the stored
    // indices are compared as raw bytes to show that a refused OK wrote none of them.
    EXPECT_TRUE(enterandok<Calign>(14016, 6261, text, 0));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, message);
    EXPECT_EQ(ui.shown[0].caption, "Error retrieving integer from input box");
    EXPECT_EQ(std::memcmp(aligned, bc.alignhkl, sizeof aligned), 0);

    ui.clear();
    const double step = wxgen.stepangle;
    EXPECT_TRUE(enterandok<Cautorot>(14020, 6544, text, 0));
    EXPECT_EQ(wxgen.stepangle, step);
  }
  // One comparison after the loop is enough: a turn applied by any of the texts would have to be
  // undone to the last bit to escape it.
  EXPECT_TRUE(samebits(wxgen.rottot, rottot));
}

TEST_F(RotationDialogs, IndexBeyondTheRangeRefused) {
  EXPECT_TRUE(enterandok<Cvecrot>(14014, 6257, "70000", 0));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Value of 70000 is higher than limit of 65535");
  EXPECT_EQ(ui.shown[0].caption, "Error retrieving integer from input box");
}

TEST_F(RotationDialogs, AlignClearsTheClinographicViewAndItsBox) {
  command(14005);  // clinographic view on
  // Flag and check box must both be on beforehand, or finding them off at the end would prove
  // nothing.
  ASSERT_EQ(wxgen.clinoon, 1);
  ASSERT_TRUE(grframe->rightbar->clinocheck->GetValue());
  std::string first, given;
  run<Calign>(14016, [&](Calign* d) {
    first = label(d, 6029);
    choose(d, 6022, 1);
    // Setting a radio box selection from code raises no event in wxWidgets, so the event is sent
    // by hand to make the dialog change its labels.
    wxCommandEvent event(wxEVT_RADIOBOX, 6022);
    d->FindWindow(6022)->ProcessWindowEvent(event);
    given = label(d, 8133);
    // Goes back to the first choice after reading the label, so OK aligns by the face indices and
    // not by the given alignment.
    choose(d, 6022, 0);
    d->FindWindow(6022)->ProcessWindowEvent(event);
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(first, "Indices of face (hkl)");
  EXPECT_EQ(given, "Use given alignment face");
  EXPECT_EQ(wxgen.clinoon, 0);
  EXPECT_FALSE(grframe->rightbar->clinocheck->GetValue());
  // Face (1 0 0), vector [0 0 1]: a toward the viewer, c upright.
  EXPECT_NEAR(bc.xtocart[0][0], 5.64, 1e-7);
  EXPECT_NEAR(bc.xtocart[2][2], 5.64, 1e-7);
}

TEST_F(RotationDialogs, ClinographicOnTwiceTurnsOnce) {
  // The first pass switches the view on and redraws. The second finds it on already and must leave
  // dirty at 0. Settling at the start of a pass works off the redraw of the pass before.
  for (int k = 0; k < 2; ++k) {
    settle();
    wxgen.dirty = 0;
    run<Cclino>(14015, [&](Cclino* d) {
      choose(d, 6022, 0);
      click(d, ID_DIALOG_OK);
    });
    EXPECT_EQ(wxgen.clinoon, 1);
    EXPECT_EQ(wxgen.dirty, k == 0 ? 1 : 0) << "no change, no redraw";
  }
}

TEST_F(RotationDialogs, StereoPressesAndOk) {
  bc.stereorot = 0;
  bc.strotangle = 3;
  std::string shown, after;
  run<Cstrot>(14017, [&](Cstrot* d) {
    shown = label(d, 6181);
    // A press sets the rotation to the angle in the field and does not add to it: 3, 3 and 5 end
    // at 5.00, not at 11. Two bells for three presses fit the repeated 3 changing nothing.
    click(d, 6256);
    click(d, 6256);
    settext(d, 6030, "5");
    click(d, 6256);
    after = label(d, 6181);
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(shown, "Current rotation:    0.00");
  EXPECT_EQ(after, "Current rotation:    5.00");
  EXPECT_EQ(ui.bells, 2);
  EXPECT_EQ(wxgen.stereo, 0);
  EXPECT_EQ(bc.shadinit, 0);
}

TEST_F(RotationDialogs, CurrentOrientationOfTheCube) {
  std::string rows[4];
  run<Ccurorient>(14019, [&](Ccurorient* d) {
    const int ids[4] = {6029, 6031, 6035, 6036};
    for (int k = 0; k < 4; ++k) rows[k] = label(d, ids[k]);
    d->EndModal(ID_DIALOG_OK);
  });
  EXPECT_EQ(rows[0], " 1.000  0.000  0.000");
  EXPECT_EQ(rows[1], " 1.000  0.000  0.000");
  EXPECT_EQ(rows[2], " 0.000  0.000  1.000");
  EXPECT_EQ(rows[3], " 0.000  0.000  1.000");
}

TEST_F(RotationDialogs, RemoveRotationsBackToTheCalculation) {
  double start[3];
  std::memcpy(start, bc.gnxyz[1], sizeof start);
  run<Ccartrot>(14013, [&](Ccartrot* d) {
    choose(d, 6022, 2);
    click(d, 6256);
    click(d, ID_DIALOG_OK);
  });
  // Makes sure the turn really moved the atom. Without this the return to the start position would
  // also hold if neither dialog did anything.
  EXPECT_GT(std::fabs(bc.gnxyz[1][0] - start[0]) + std::fabs(bc.gnxyz[1][1] - start[1]), 1e-3);
  run<Cremrot>(14018, [&](Cremrot* d) {
    choose(d, 6022, 1);
    click(d, ID_DIALOG_OK);
  });
  // rotmat's turns are orthogonal to about 1e-10 (wxgen.sqrt2), the way back as close.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(bc.gnxyz[1][i], start[i], 1e-8);
  double id[3][3];
  rdiag(id);
  // The positions may differ by rounding, but the total rotation must be the identity to the last
  // bit, so a product of a turn and its inverse would not do.
  EXPECT_TRUE(samebits(wxgen.rottot, id));
}

}  // namespace rotationdialogs
