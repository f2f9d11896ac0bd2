// The fragment dialogs from the Transform menu's "Multiple Structures...": the list with its
// selection, duplication and the double click, reading a file as fragments, and through the
// Revise dialog the translation, the rotation of one fragment and its rotation centre, on
// three calculated fragments of 10, 20 and 10 atoms.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/calccommand.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/paths.h"
#include "core/uihooks.h"
#include "core/view.h"
#include "core/wx/filechooser.h"
#include "gui/wx/mulpanel.h"
#include "tests/support/tempdir.h"
#include "tests/view/fragmentfixture.h"
#include "tests/wx/dialogfields.h"
#include "tests/wx/graphicsfixture.h"
#include "view/wx/ccartrot.h"
#include "view/wx/cindrot.h"
#include "view/wx/cindtran.h"
#include "view/wx/cmulstr.h"
#include "view/wx/creadind.h"
#include "view/wx/cremrot.h"
#include "view/wx/csetcen.h"

namespace fragmentdialogs {

using dialogfields::choose;
using dialogfields::label;
using dialogfields::settext;
using dialogfields::text;

// Opens the fragment dialogs by menu command and checks the fragment records and atom coordinates
// they change. The dialogs are modal and nested, so a test registers a driver with whenshown
// before the click that opens its window, and reads the outcome when the click or command has
// returned. Message boxes take their replies in order from ui.answers, and a chooser can be
// answered ahead of time. The fixture holds fragments of 10, 20 and 10 atoms, so list row 1 is
// fragment 2 with atoms 11 to 30.
enum : int { MULSTR = 14024, CALCULATE = 13860 };
// Controls of the dialogs.
enum : int {
  // The ids are grouped by the dialog they are looked up in: first the list, then the Revise
  // dialog, then reading, translation, rotation, rotation centre and Cartesian rotation. They must
  // agree with the ids the dialogs give their controls.
  LIST = 6401, REVISE = 6402, DUPLICATE = 6404, READFILE = 6406, NUMBER = 6410, TITLE = 6411, RANGE = 6412,
  TRANSLATE = 6416, ROTATE = 6417, SETCENTRE = 6418,
  NEWNUMBER = 6420, COPYBONDS = 6421,
  REMOVE = 6430, MOVE = 6432, KIND = 6436, CX = 6437, CY = 6438, CZ = 6439, DISTANCE = 6440, SX = 6441, SY = 6442,
  SZ = 6443, LOCATION = 6434,
  OPERATION = 6451, ROTATEWITH = 6452,
  AVERAGE = 6464, TOAVERAGE = 6465,
  AXIS = 6022, ANGLE = 6030, PRESS = 6256,
};

std::vector<std::string> rowsof(Cmulstr* d) {
  std::vector<std::string> rows;
  // The rows are copied to plain strings, so they can be compared after the dialog has closed.
  for (unsigned k = 0; k < d->list->GetCount(); ++k) rows.push_back(std::string(d->list->GetString(k).utf8_str()));
  return rows;
}

class FragmentDialogs : public GraphicsWindowTest {
 protected:
  void SetUp() override {
    GraphicsWindowTest::SetUp();
    Paths::overrideUserDir(scratch.path());
    calculatenacl();
    // A file of two fragments of 20 atoms, then the structure: 10, 20 and 10 atoms.
    fragfix::makefragments({20, 20}, "F", 2.0);
    file = scratch.file("two.str");
    // The two fragments go to disk while they are the structure in memory. The next makefragments
    // call replaces them there, and the file is left for the reading test.
    ASSERT_EQ(nfinoutw(file.c_str()), 1);
    fragfix::makefragments({10, 20, 10});
    // The view shows the input atoms as they are.
    for (double& a : bc.initrot) a = 0;
    bc.clinoon = 0;
    wxgen.clinoon = 0;
    bc.applyori = 0;
    rdiag(wxgen.rottot);
    // Calculating with the view rotation at identity gives 10 + 20 + 10 = 40 drawn atoms, the
    // state the tests start from.
    ASSERT_TRUE(calccommand());
    ASSERT_EQ(bc.ngnatom, 40);
    open();
    // Starts from the hooks in force and adds the ones of the fragments bar, so the others keep
    // working until scoped is reset.
    UiHooks hooks = uihooks();
    transformwindowhooks(hooks);  // the fragments bar
    scoped = std::make_unique<ScopedUiHooks>(hooks);
  }
  void TearDown() override {
    // The hooks go before the base class takes down the window they act on.
    scoped.reset();
    // Drops a prepared chooser answer that a test may have left unused, so the next test does not
    // receive it.
    answernextopenchooser("");
    Paths::overrideUserDir("");
    GraphicsWindowTest::TearDown();
  }

  // Runs `driver` on the dialog D that `button` of the Revise dialog of list row `row` opens.
  template <class D>
  void throughrevise(int row, int button, std::function<void(D*)> driver) {
    // The drivers are nested in the order the dialogs open: list, Revise, then D. Each is
    // registered just before the click that shows its window, because that click does not return
    // until the window has closed. Rows count from 0.
    whenshown<Cmulstr>([row, button, driver](Cmulstr* m) {
      m->list->SetSelection(row);
      whenshown<Cmodind>([button, driver](Cmodind* r) {
        whenshown<D>(driver);
        click(r, button);
      });
      click(m, REVISE);
    });
    command(MULSTR);
  }
  std::vector<std::vector<double>> atomsof(int first, int last) const {
    std::vector<std::vector<double>> out;
    // Atom numbers start at 1 and both ends are included, so atomsof(11, 30) reads inat[10] to
    // inat[29] and gives 20 entries.
    for (int a = first; a <= last; ++a) out.push_back({inat[a - 1].xyz[0], inat[a - 1].xyz[1], inat[a - 1].xyz[2]});
    return out;
  }
  // Gives an empty string when no message was shown, since back() on an empty list is undefined.
  std::string lastmessage() const { return ui.shown.empty() ? "" : ui.shown.back().text; }

  TempDir scratch;
  std::string file;
  std::unique_ptr<ScopedUiHooks> scoped;
};

TEST_F(FragmentDialogs, TheListKeepsItsSelectionAndADoubleClickRevises) {
  bc.listsel = 5;  // left by another list dialog
  bc.dbfrag = 1;
  std::vector<std::string> first, after;
  int selected = -1, kept = -1;
  std::string title, revised;
  wxgen.modified = 0;
  whenshown<Cmulstr>([&](Cmulstr* d) {
    title = std::string(d->GetTitle().utf8_str());
    first = rowsof(d);
    selected = d->list->GetSelection();
    EXPECT_EQ(label(d, 6400), "  No.   Title");
    // Duplicate the second fragment, not inverted: the copy is the last row.
    d->list->SetSelection(1);
    // Two boxes come up, and the second reply, MB_NO, is the one that declines the inversion.
    ui.answers = {MB_OK, MB_NO};
    click(d, DUPLICATE);
    after = rowsof(d);
    kept = d->list->GetSelection();
    // A double click on the first row revises it.
    whenshown<Cmodind>([&](Cmodind* r) {
      revised = label(r, NUMBER) + " | " + label(r, RANGE);
      settext(r, TITLE, "renamed");
      click(r, ID_DIALOG_OK);
    });
    d->list->SetSelection(0);
    // A made-up event stands in for the mouse. It is processed before ProcessWindowEvent returns,
    // so the Revise driver has to be registered above.
    wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, LIST);
    dclick.SetEventObject(d->list);
    dclick.SetInt(0);
    d->list->ProcessWindowEvent(dclick);
  });
  command(MULSTR);
  EXPECT_EQ(title, "Multiple Structures");
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0], "   1   M part 1");
  EXPECT_EQ(selected, 0) << "row 5 does not exist";
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[3], "   4   M part 2");
  EXPECT_EQ(kept, 1) << "the selection stays on the row duplicated";
  EXPECT_EQ(bc.nfrag, 4);
  // The 40 atoms plus the 20 of the duplicated fragment.
  EXPECT_EQ(bc.natom, 60);
  EXPECT_EQ(revised, "1 of 4 | Start and end atoms:     1     10");
  EXPECT_STREQ(frag[0].title, "renamed");
  EXPECT_EQ(wxgen.modified, 1);
  ASSERT_NE(grframe->fragbar, nullptr) << "the bar follows the fragments";
  EXPECT_EQ(grframe->fragbar->fragchoice->GetCount(), 4u);
}

TEST_F(FragmentDialogs, ReadFileAddsTheFileAsTwoFragments) {
  std::string number;
  // Starts as true, so the false checked below must have been read from the dialog.
  bool copybonds = true;
  std::vector<std::string> rows;
  whenshown<Cmulstr>([&](Cmulstr* d) {
    whenshown<Creadind>([&](Creadind* r) {
      number = label(r, NEWNUMBER);
      copybonds = dynamic_cast<wxCheckBox*>(r->FindWindow(COPYBONDS))->GetValue();
      click(r, ID_DIALOG_OK);
    });
    // READFILE asks for a file name. The prepared answer supplies it, so no chooser has to be
    // driven here.
    answernextopenchooser(file);
    click(d, READFILE);
    rows = rowsof(d);
  });
  command(MULSTR);
  EXPECT_EQ(number, "4");
  EXPECT_FALSE(copybonds);
  EXPECT_EQ(lastmessage(), "Fragment read in - must recalculate to show new atoms");
  // Three fragments plus the two of the file. The 40 new atoms follow the old ones: fragment 4
  // starts at atom 41 and fragment 5 ends at atom 80.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[4], "   5   F part 2");
  EXPECT_EQ(bc.curfrag, 5);
  EXPECT_EQ(frag[3].first, 41);
  EXPECT_EQ(frag[4].last, 80);
  // Not calculated yet: the new fragment has no average, and the button is off.
  std::string average;
  bool enabled = true;
  // Row 4 is fragment 5, the last one read in. No calculation has run since, so there is nothing
  // to average.
  throughrevise<Csetcen>(4, SETCENTRE, [&](Csetcen* d) {
    average = label(d, AVERAGE);
    enabled = d->FindWindow(TOAVERAGE)->IsEnabled();
  });
  EXPECT_EQ(average, "(calculate first)");
  EXPECT_FALSE(enabled);
}

TEST_F(FragmentDialogs, TranslateEntriesMovesAndRemovePrevious) {
  // With both zero points cleared, the values read later are the moves alone.
  for (int k = 0; k < 3; ++k) frag[1].vecc[k] = frag[1].vecs[k] = 0;  // its zero point here
  const auto start = atomsof(11, 30);
  const auto others = atomsof(1, 10);
  // A stored distance other than 1 shows that the dialog opens with 1 and not with the last value.
  bc.trandist = 5;
  std::string distance;
  int kind = -1;
  std::vector<std::string> messages;
  std::vector<std::vector<double>> first, second, back;
  double vecs[2] = {0, 0};
  throughrevise<Cindtran>(1, TRANSLATE, [&](Cindtran* d) {
    distance = text(d, DISTANCE);
    kind = dynamic_cast<wxRadioBox*>(d->FindWindow(KIND))->GetSelection();
    // All components zero: the message, and no question and no move follow.
    settext(d, CX, "0");
    settext(d, CY, "0");
    settext(d, CZ, "0");
    // Earlier messages are dropped, so the list copied after the click holds only what this Move
    // produced.
    ui.clear();
    click(d, MOVE);
    for (const auto& s : ui.shown) messages.push_back(s.text);
    // (3, 4, 0) with -10: a move of (-6, -8, 0).
    settext(d, CX, "3");
    settext(d, CY, "4");
    // The vector gives only the direction: (3, 4, 0) has length 5, its unit vector is (0.6, 0.8,
    // 0), and -10 times that is (-6, -8, 0). The z field still holds the 0 entered above.
    settext(d, DISTANCE, "-10");
    ui.answers = {MB_OK};
    click(d, MOVE);
    first = atomsof(11, 30);
    // The structure vector (1, 0, 0) with 1: by the cell's row a, (3, 0, 0).
    vecs[0] = frag[1].vecs[0];
    // Switches to structure vectors, so the next Move reads the SX, SY and SZ fields.
    choose(d, KIND, 1);
    settext(d, SX, "1");
    settext(d, SY, "0");
    settext(d, SZ, "0");
    settext(d, DISTANCE, "1");
    ui.answers = {MB_OK};
    click(d, MOVE);
    second = atomsof(11, 30);
    vecs[1] = frag[1].vecs[0];
    ui.answers = {MB_OK};
    // One click takes back both moves together. They add up to (-3, -8, 0), and afterwards the
    // atoms and both zero points are where they began.
    click(d, REMOVE);
    back = atomsof(11, 30);
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(distance, "1") << "every opening";
  EXPECT_EQ(kind, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "All vector components are zero");
  ASSERT_EQ(first.size(), 20u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_NEAR(first[i][0], start[i][0] - 6, 1e-12);
    EXPECT_NEAR(first[i][1], start[i][1] - 8, 1e-12);
    EXPECT_NEAR(first[i][2], start[i][2], 1e-12);
    EXPECT_NEAR(second[i][0], first[i][0] + 3, 1e-12);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[i][k], start[i][k], 1e-12);
  }
  // Compared exactly, since a fragment that is not being moved must not change even by rounding.
  EXPECT_EQ(atomsof(1, 10), others);
  EXPECT_NEAR(vecs[0], -2, 1e-12) << "(-6, -8, 0) is -2 along its axis a of 3";
  EXPECT_NEAR(vecs[1], -1, 1e-12) << "the structure vector (1, 0, 0) adds 1";
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(frag[1].vecc[k], 0, 1e-12);
    EXPECT_NEAR(frag[1].vecs[k], 0, 1e-12);
  }
  EXPECT_EQ(bc.trandist, 1.0) << "Done stored the entries";
}

TEST_F(FragmentDialogs, RotateOneFragmentAndRemoveTheRotations) {
  const auto start = atomsof(11, 30);
  const auto others = atomsof(31, 40);
  double rottot[3][3];
  // The view matrix is kept to show later that turning one fragment leaves the view alone.
  std::memcpy(rottot, wxgen.rottot, sizeof rottot);
  int opening = -1;
  unsigned during = 0;
  std::vector<std::vector<double>> turned, back;
  throughrevise<Cindrot>(1, ROTATE, [&](Cindrot* d) {
    opening = dynamic_cast<wxRadioBox*>(d->FindWindow(OPERATION))->GetSelection();
    // 90 degrees about z.
    whenshown<Ccartrot>([&](Ccartrot* c) {
      // Read while the rotation dialog is up. The flag must be on only then, and it is checked to
      // be 0 after both OK and Cancel.
      during = bc.fragonly;
      choose(c, AXIS, 2);
      settext(c, ANGLE, "90");
      click(c, PRESS);
      click(c, ID_DIALOG_OK);
    });
    click(d, ROTATEWITH);
    turned = atomsof(11, 30);
    // Cancelled after a press: nothing turns, and the flag is off again.
    whenshown<Ccartrot>([&](Ccartrot* c) {
      choose(c, AXIS, 0);
      // The press comes before Cancel, so a rotation is pending when the dialog ends. The exact
      // comparison below shows that none of it stays.
      click(c, PRESS);
      click(c, ID_DIALOG_CANCEL);
    });
    click(d, ROTATEWITH);
    EXPECT_EQ(bc.fragonly, 0u);
    EXPECT_EQ(atomsof(11, 30), turned);
    // Remove previous rotations: back where they were.
    choose(d, OPERATION, 3);
    // With operation 3 the same button opens the removal dialog, so a driver for that type is
    // registered this time.
    whenshown<Cremrot>([](Cremrot* c) { click(c, ID_DIALOG_OK); });
    click(d, ROTATEWITH);
    back = atomsof(11, 30);
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(opening, 0) << "Rotate on Cartesian axes";
  EXPECT_EQ(during, 1u);
  EXPECT_EQ(bc.fragonly, 0u);
  ASSERT_EQ(turned.size(), 20u);
  const _frag& f = frag[1];
  // The turn is made by rotmat with its ten-digit square root of 2: a turn of 90 degrees to
  // 1e-7 that is a rotation to 1e-9, so an atom comes back to 1e-9 of its distance from the
  // centre.
  for (std::size_t i = 0; i < turned.size(); ++i) {
    // About the rotation centre (1, 1, 2): x goes to y.
    const double dx = start[i][0] - f.rotcen[0], dy = start[i][1] - f.rotcen[1], dz = start[i][2] - f.rotcen[2];
    // The allowance grows with the distance from the centre, and the added 1 keeps it above zero
    // for an atom at the centre. At distance 9 it is 1e-8 for the way back and 1e-6 for the turned
    // position.
    const double tolerance = 1e-9 * (1 + std::sqrt(dx * dx + dy * dy + dz * dz));
    // A quarter turn about z takes the offset (dx, dy) to (-dy, dx).
    EXPECT_NEAR(turned[i][0], f.rotcen[0] - dy, 100 * tolerance) << i;
    EXPECT_NEAR(turned[i][1], f.rotcen[1] + dx, 100 * tolerance) << i;
    EXPECT_NEAR(turned[i][2], start[i][2], 100 * tolerance);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[i][k], start[i][k], tolerance) << i;
  }
  EXPECT_EQ(atomsof(31, 40), others) << "the other fragments stay";
  EXPECT_EQ(std::memcmp(rottot, wxgen.rottot, sizeof rottot), 0) << "so does the view";
}

TEST_F(FragmentDialogs, CentreToTheAverageThenCancel) {
  const double rotcen[3] = {frag[1].rotcen[0], frag[1].rotcen[1], frag[1].rotcen[2]};
  std::string average, field;
  throughrevise<Csetcen>(1, SETCENTRE, [&](Csetcen* d) {
    // Each average is the middle of its range: (2.5 + 7.25) / 2 = 4.875, (2 + 11.5) / 2 = 6.75 and
    // (-0.25 - 2.625) / 2 = -1.4375.
    average = label(d, AVERAGE);
    ui.answers = {MB_OK};
    click(d, TOAVERAGE);
    field = text(d, 6461);
    click(d, ID_DIALOG_CANCEL);
  });
  // Atoms 11 to 30: x 2.5 .. 7.25, y 2 .. 11.5, z -0.25 .. -2.625.
  EXPECT_EQ(average, "   4.8750   6.7500  -1.4375");
  EXPECT_EQ(field, "4.875");
  // The button writes center at once and Cancel does not take that back, whereas rotcen below
  // keeps its old value.
  EXPECT_DOUBLE_EQ(frag[1].center[0], 4.875);
  EXPECT_DOUBLE_EQ(frag[1].center[1], 6.75);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(frag[1].rotcen[k], rotcen[k]) << "rotcen waits for OK";
}

TEST_F(FragmentDialogs, ATranslationAlongTheScreenAfterTheViewTurned) {
  fragfix::turnview();
  std::vector<std::vector<double>> before;
  // The drawn coordinates are copied, because the calculation below writes new ones into bc.gnxyz.
  for (int i = 0; i < 40; ++i) before.push_back({bc.gnxyz[i][0], bc.gnxyz[i][1], bc.gnxyz[i][2]});
  throughrevise<Cindtran>(1, TRANSLATE, [&](Cindtran* d) {
    settext(d, CX, "1");
    settext(d, CY, "0");
    settext(d, CZ, "0");
    settext(d, DISTANCE, "1");
    ui.answers = {MB_OK};
    click(d, MOVE);
    click(d, ID_DIALOG_OK);
  });
  // The move changes the input atoms. The drawn ones follow only after a new calculation.
  command(CALCULATE);
  ASSERT_EQ(bc.ngnatom, 40);
  for (int i = 0; i < 40; ++i) {
    // Indices 10 to 29 are atoms 11 to 30, the second fragment. With the view turned, their drawn
    // x must still grow by exactly the 1 entered, and y and z must stay.
    const bool moved = i >= 10 && i < 30;
    EXPECT_NEAR(bc.gnxyz[i][0], before[i][0] + (moved ? 1 : 0), 1e-9) << i;
    EXPECT_NEAR(bc.gnxyz[i][1], before[i][1], 1e-9) << i;
    EXPECT_NEAR(bc.gnxyz[i][2], before[i][2], 1e-9) << i;
  }
}

TEST_F(FragmentDialogs, OpenBringsTheFragmentsBarWithTheFile) {
  // Switched on after the window was opened, so the bar can only come from opening the file.
  bc.dbfrag = 1;
  const std::string three = scratch.file("three.str");
  ASSERT_EQ(nfinoutw(three.c_str()), 1);
  ASSERT_EQ(grframe->fragbar, nullptr) << "the window was opened with the bar switched off";
  // Cleared before each opening, as the file chooser is the only dialog the test answers.
  wxgen.modified = 0;
  wxTEST_DIALOG(initdoopen(), ChooseFile(wxString::FromUTF8(three)));
  ASSERT_EQ(bc.nfrag, 3);
  ASSERT_NE(grframe->fragbar, nullptr);
  EXPECT_EQ(grframe->fragbar->fragchoice->GetCount(), 3u);
  wxgen.modified = 0;
  wxTEST_DIALOG(initdoopen(), ChooseFile(wxString::FromUTF8(nacl)));
  EXPECT_EQ(bc.nfrag, 1);
  EXPECT_EQ(grframe->fragbar, nullptr) << "one fragment: the bar goes";
}

}  // namespace fragmentdialogs
