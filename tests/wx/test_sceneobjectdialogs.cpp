// The user planes and cylinders editors, the calculation output options and the plotting
// status of generated atoms, opened from the graphics window's menus.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/radiobox.h>
#include <wx/wx.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/stubcalls.h"
#include "core/wx/textframe.h"
#include "core/wx/wxui.h"
#include "display/plotstatus.h"
#include "display/userplanes.h"
#include "display/wx/ccalcout.h"
#include "display/wx/cgencyls.h"
#include "display/wx/cgenplanes.h"
#include "display/wx/cplotstat.h"
#include "tests/support/tempdir.h"
#include "tests/wx/graphicsfixture.h"

namespace sceneobjectdialogs {

// Both editors use the same ids for OK, Cancel, the count, the record list, New and Delete, which
// lets one helper drive either of them. Ids need to be unique only within one dialog.
enum {
  ID_OK = 5100,
  ID_CANCEL = 5101,
  ID_COUNT = 8081,
  ID_LIST1 = 21353,
  ID_NEW = 21355,
  ID_DELETE = 21356,
  // planes
  ID_PRED = 21346,
  ID_POPACITY = 6161,
  ID_PARALLEL = 21345,
  ID_POINTSBOX = 21352,
  ID_POINTLIST = 21354,
  ID_POINTNO = 8085,
  ID_PX = 21349,
  ID_PZ = 21351,
  ID_NEWPOINT = 21360,
  ID_INDICES = 21363,
  // cylinders
  ID_CRED = 6127,
  ID_CGREEN = 6128,
  ID_CBLUE = 6129,
  ID_CPATTERN = 6003,
  ID_CENDS = 6229,
  ID_P1X = 6030,
  ID_P2Z = 6063,
  ID_CRADIUS = 6110,
};

wxString label(wxWindow* d, int id) { return d->FindWindow(id)->GetLabel(); }
// The id must name a wxTextCtrl of this dialog. For another kind of control the cast gives null,
// and the result is used without a test. The same holds for the list, check box and choice helpers
// with their own types.
wxString text(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id))->GetValue(); }
// SetValue, unlike ChangeValue, sends a text event, so a handler on the field sees the change as
// it would see typing.
void type(wxWindow* d, int id, const char* t) { dynamic_cast<wxTextCtrl*>(d->FindWindow(id))->SetValue(t); }
wxListBox* listof(wxWindow* d, int id) { return dynamic_cast<wxListBox*>(d->FindWindow(id)); }
wxCheckBox* box(wxWindow* d, int id) { return dynamic_cast<wxCheckBox*>(d->FindWindow(id)); }
wxString choice(wxWindow* d, int id) { return dynamic_cast<wxChoice*>(d->FindWindow(id))->GetStringSelection(); }

// SetSelection alone raises no event in wxWidgets, so the list event is built and sent by hand. It
// carries the line number and the list, for handlers that read either from the event.
void selectline(wxWindow* d, int id, int line) {
  wxListBox* list = listof(d, id);
  list->SetSelection(line);
  wxCommandEvent event(wxEVT_LISTBOX, id);
  event.SetEventObject(list);
  event.SetInt(line);
  list->ProcessWindowEvent(event);
}

bool sawtext(const ScriptedUi& ui, const std::string& t) {
  for (const auto& s : ui.shown)
    if (s.text == t) return true;
  return false;
}

// Answers each showing of a dialog of type D in turn, without showing it.
template <class D>
class Showings : public wxModalDialogHook {
 public:
  // The hook acts from construction to destruction, so the object must be alive while the dialog
  // is run, and a scope around it limits its effect.
  explicit Showings(std::vector<std::function<int(D*)>> steps) : steps_(std::move(steps)) { Register(); }
  ~Showings() override { Unregister(); }
  // Counts the showings answered by a step. Those beyond the last step are cancelled and not
  // counted.
  size_t count = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* d = dynamic_cast<D*>(dialog);
    // wxID_NONE lets a dialog of another type open as usual. Any other value becomes the result of
    // ShowModal without a window appearing.
    if (!d) return wxID_NONE;
    // Cancelling once the steps have run out ends a dialog that keeps asking again, instead of
    // looping forever.
    return count < steps_.size() ? steps_[count++](d) : wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}

 private:
  std::vector<std::function<int(D*)>> steps_;
};

class SceneObjectDialogs : public GraphicsWindowTest {
 protected:
  // Appends a unit square whose fourth corner is raised by z4: with 0 the four points lie in one
  // plane, with 0.001 point 4 is off the plane of the other three. The record relies on a new
  // plane having four points already. A failed assertion leaves only this helper, not the calling
  // test.
  static void square(double z4) {
    ASSERT_TRUE(addplane());
    _planegen& p = planegen[bc.nplanegen - 1];
    const double pts[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, z4}};
    std::memcpy(p.pts, pts, sizeof pts);
  }
};


// ---- planes

TEST_F(SceneObjectDialogs, PlanesEmptyThenTheFirstNew) {
  open();
  // The callback has to be set before the command, which does not return until the dialog is
  // closed.
  whenshown<Cgenplanes>([&](Cgenplanes* d) {
    EXPECT_EQ(d->GetTitle(), "Planes");
    EXPECT_EQ(label(d, ID_COUNT), "Planes - 0 total");
    // With no plane to show, the fields still hold defaults such as 255 and opacity 1, while the
    // lists are empty.
    EXPECT_EQ(listof(d, ID_LIST1)->GetCount(), 0u);
    EXPECT_EQ(text(d, ID_PRED), "255");
    EXPECT_EQ(text(d, ID_POPACITY), "1");
    EXPECT_FALSE(box(d, ID_PARALLEL)->GetValue());
    EXPECT_EQ(text(d, ID_PX), "0");
    click(d, ID_NEW);
    EXPECT_EQ(label(d, ID_COUNT), "Planes - 1 total");
    EXPECT_EQ(label(d, ID_POINTSBOX), "Points for selected plane - 4 total");
    ASSERT_EQ(listof(d, ID_LIST1)->GetCount(), 1u);
    // The new plane is a square of side 1 centred on the origin at x = 0, its corners at plus and
    // minus 0.5 in y and z. That is why the indices come out as (1, 0, 0).
    EXPECT_EQ(listof(d, ID_LIST1)->GetString(0),
              "  1   4    0.00   -0.50    0.50 /   0.00    0.50    0.50 /   0.00    0.50   -0.50");
    ASSERT_EQ(listof(d, ID_POINTLIST)->GetCount(), 4u);
    EXPECT_EQ(listof(d, ID_POINTLIST)->GetString(3), " 4   0.0000  -0.5000  -0.5000");
    EXPECT_EQ(label(d, ID_POINTNO), "  1");
    EXPECT_EQ(label(d, ID_INDICES), "Plane indices: (1, 0, 0)");
    EXPECT_EQ(text(d, ID_PX), "0");
    click(d, ID_OK);
  });
  command(14011);
  EXPECT_EQ(bc.nplanegen, 1);
  EXPECT_EQ(xplanegen, nullptr);
}

TEST_F(SceneObjectDialogs, PlanesBadPointsAskToRepeat) {
  open();
  square(0.001);
  // The dialog is created here rather than through the menu command, so that the return value of
  // dodialog can be checked.
  Cgenplanes dialog;
  whenshown<Cgenplanes>([&](Cgenplanes* d) {
    ui.clear();
    // The answers are used in the order of the messages: OK for the notice about point 4, then Yes
    // for the question whether to repeat.
    ui.answers = {MB_OK, MB_YES};
    click(d, ID_OK);
    EXPECT_TRUE(d->IsModal()) << "Yes keeps the dialog";
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, "Point 4 not in plane 1");
    EXPECT_EQ(ui.shown[1].text, "Repeat to fix bad points?");
    // MB_YES_NO has more than one bit in its mask, so the masked style is compared with the whole
    // value and not just with zero.
    EXPECT_EQ(ui.shown[1].style & MB_YES_NO, MB_YES_NO);
    // The point typed just before OK is taken over and tested.
    selectline(d, ID_POINTLIST, 3);
    EXPECT_EQ(label(d, ID_POINTNO), "  4");
    type(d, ID_PZ, "0");
    ui.clear();
    click(d, ID_OK);
    EXPECT_TRUE(ui.shown.empty());
  });
  Guard guard(dialog);
  EXPECT_EQ(dialog.dodialog(grframe), 1);
  EXPECT_EQ(planegen[0].pts[3][2], 0);
}

TEST_F(SceneObjectDialogs, PlanesParallelogramAndThePointLimit) {
  open();
  ASSERT_TRUE(addplane());
  // Three points are what the parallelogram option needs to complete. The second plane gets eight,
  // the limit, so that one more must be refused.
  planegen[0].npts = 3;
  const double pts[3][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  std::memcpy(planegen[0].pts, pts, sizeof pts);
  ASSERT_TRUE(addplane());
  planegen[1].npts = 8;
  whenshown<Cgenplanes>([&](Cgenplanes* d) {
    // Setting the box only changes the control. The flag reaches a plane when the record is left,
    // so it has to land on the one selected before and not on the newly selected one.
    box(d, ID_PARALLEL)->SetValue(true);
    EXPECT_EQ(label(d, ID_POINTSBOX), "Points for selected plane - 3 total");
    selectline(d, ID_LIST1, 1);  // the flag goes to plane 1
    EXPECT_EQ(label(d, ID_POINTSBOX), "Points for selected plane - 8 total");
    ui.clear();
    click(d, ID_NEWPOINT);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Limit reached for points in plane: 8");
    EXPECT_EQ(listof(d, ID_POINTLIST)->GetCount(), 8u);
    click(d, ID_OK);
  });
  command(14011);
  // The fourth corner is first plus third minus second: (0,0,0) + (1,1,0) - (1,0,0) = (0,1,0). The
  // plane with eight points is not touched.
  EXPECT_EQ(planegen[0].npts, 4);
  EXPECT_EQ(planegen[0].pts[3][0], 0);
  EXPECT_EQ(planegen[0].pts[3][1], 1);
  EXPECT_EQ(planegen[0].pts[3][2], 0);
  EXPECT_EQ(planegen[1].npts, 8);
}

TEST_F(SceneObjectDialogs, CancelPutsThePlanesAndCylindersBack) {
  open();
  square(0);
  ASSERT_TRUE(addcyl());
  // A value that a fresh cylinder does not have, so a record put back can be told from one newly
  // made.
  cylgen[0].p1[0] = 3;
  const _planegen plane = planegen[0];
  const _cylgen cyl = cylgen[0];
  // Takes a plain wxDialog because both editors share these ids. From one record, 21 presses of
  // New reach 22 and three deletions leave 19.
  auto edits = [](wxDialog* d) {
    for (int i = 0; i < 21; ++i) click(d, ID_NEW);
    for (int i = 0; i < 3; ++i) click(d, ID_DELETE);
    click(d, ID_CANCEL);
  };
  whenshown<Cgenplanes>([&](Cgenplanes* d) {
    edits(d);
    // Pressing Cancel does not restore anything by itself: the edited 19 records are still there
    // at this point, and the old ones are back only after the command has returned.
    EXPECT_EQ(bc.nplanegen, 19);
  });
  command(14011);
  whenshown<Cgencyls>([&](Cgencyls* d) {
    edits(d);
    EXPECT_EQ(bc.ncylgen, 19);
  });
  command(14012);
  EXPECT_EQ(bc.nplanegen, 1);
  // Cancel brings back the records and their number, but the array keeps the capacity it grew to.
  EXPECT_EQ(bc.planegencap, 40);
  EXPECT_EQ(std::memcmp(&planegen[0], &plane, sizeof plane), 0);
  EXPECT_EQ(bc.ncylgen, 1);
  EXPECT_EQ(bc.cylgencap, 40);
  EXPECT_EQ(std::memcmp(&cylgen[0], &cyl, sizeof cyl), 0);
}

TEST_F(SceneObjectDialogs, ColourComponentsAreCheckedAtOk) {
  open();
  square(0);
  ASSERT_TRUE(addcyl());
  whenshown<Cgenplanes>([&](Cgenplanes* d) {
    type(d, ID_PRED, "300");
    ui.clear();
    click(d, ID_OK);
    // The text 300 can be typed freely. The range is tested at OK, which then keeps the dialog
    // open for a correction.
    EXPECT_TRUE(d->IsModal());
    EXPECT_TRUE(sawtext(ui, "Value of 300 is higher than limit of 255"));
    type(d, ID_PRED, "12");
    click(d, ID_OK);
  });
  command(14011);
  // Red sits in the lowest byte: 12 is 0x0C, and green and blue stay at 0xFF. Likewise, green 0 in
  // the cylinder below gives 0xFF00FF.
  EXPECT_EQ(planegen[0].color, 0xFFFF0Cu);
  whenshown<Cgencyls>([&](Cgencyls* d) {
    type(d, ID_CGREEN, "-1");
    ui.clear();
    click(d, ID_OK);
    EXPECT_TRUE(d->IsModal());
    EXPECT_TRUE(sawtext(ui, "Value of -1 is lower than limit of 0"));
    type(d, ID_CGREEN, "0");
    click(d, ID_OK);
  });
  command(14012);
  EXPECT_EQ(cylgen[0].color, 0xFF00FFu);
}

// ---- cylinders

TEST_F(SceneObjectDialogs, CylindersEmptyThenTheFirstNew) {
  open();
  whenshown<Cgencyls>([&](Cgencyls* d) {
    EXPECT_EQ(d->GetTitle(), "Lines or Cylinders");
    EXPECT_EQ(label(d, ID_COUNT), "Lines/cylinders - 0 total");
    for (int id : {ID_CRED, ID_CGREEN, ID_CBLUE}) EXPECT_EQ(text(d, id), "255");
    EXPECT_EQ(choice(d, ID_CPATTERN), "8");
    EXPECT_EQ(choice(d, ID_CENDS), "square");
    EXPECT_EQ(text(d, ID_P1X), "0");
    EXPECT_EQ(text(d, ID_P2Z), "1");
    EXPECT_EQ(text(d, ID_CRADIUS), "0.02");
    click(d, ID_NEW);
    EXPECT_EQ(label(d, ID_COUNT), "Lines/cylinders - 1 total");
    ASSERT_EQ(listof(d, ID_LIST1)->GetCount(), 1u);
    EXPECT_EQ(listof(d, ID_LIST1)->GetString(0), "    1     0.00    0.00    0.00 /   0.00    0.00    0.50 ");
    // The field showed 1 while there was no record. It now shows the 0.5 of the new cylinder, so
    // New reloads the fields from the record.
    EXPECT_EQ(text(d, ID_P2Z), "0.5");
    // Typed, then another record selected: the typing reaches the one selected before.
    click(d, ID_NEW);
    type(d, ID_P1X, "2.5");
    selectline(d, ID_LIST1, 0);
    EXPECT_EQ(listof(d, ID_LIST1)->GetString(1), "    2     2.50    0.00    0.00 /   0.00    0.00    0.50 ");
    EXPECT_EQ(text(d, ID_P1X), "0");
    click(d, ID_OK);
  });
  command(14012);
  EXPECT_EQ(bc.ncylgen, 2);
  EXPECT_EQ(cylgen[1].p1[0], 2.5);
}

// ---- calculation output

TEST_F(SceneObjectDialogs, CalculationOutputBoxes) {
  open();
  // Values other than 0 and 1 show what OK does with them: an untouched listangles of 2 must
  // survive, while a noprint of 7 is written back as 1.
  bc.listangles = 2;
  bc.noprint[0] = 7;
  whenshown<Ccalcout>([&](Ccalcout* d) {
    EXPECT_EQ(d->GetTitle(), "Calculation Output");
    EXPECT_TRUE(box(d, 6219)->GetValue());
    EXPECT_EQ(dynamic_cast<wxRadioBox*>(d->FindWindow(6022))->GetStringSelection(), "All atoms");
    // The box has the opposite sense of the stored flag: a nonzero noprint entry leaves it
    // unchecked.
    EXPECT_FALSE(box(d, 6214)->GetValue());
    EXPECT_EQ(dynamic_cast<wxChoice*>(d->FindWindow(6003))->GetString(1), "infile.ORD");
    click(d, ID_OK);
  });
  command(13975);
  EXPECT_EQ(bc.listangles, 2);
  EXPECT_EQ(bc.noprint[0], 1);

  bc.listangles = 0;
  bc.noprint[0] = 0;
  wxgen.modified = 0;
  whenshown<Ccalcout>([&](Ccalcout* d) {
    EXPECT_FALSE(box(d, 6219)->GetValue());
    EXPECT_EQ(dynamic_cast<wxRadioBox*>(d->FindWindow(6022))->GetSelection(), 0);
    // Selecting the second radio entry while box 6219 stays off must have no effect on listangles,
    // which is still expected to be 0.
    dynamic_cast<wxRadioBox*>(d->FindWindow(6022))->SetSelection(1);
    box(d, 6214)->SetValue(false);
    click(d, ID_OK);
  });
  command(13975);
  EXPECT_EQ(bc.listangles, 0);
  EXPECT_EQ(bc.noprint[0], 1);
  EXPECT_EQ(wxgen.modified, 1);
}

TEST_F(SceneObjectDialogs, CalculationOutputToItsWindowWithoutFaces) {
  // The structure is copied to a temporary directory, because the calculation writes its .ord file
  // next to the .str file.
  TempDir work;
  const std::string str = work.file("nacl.str");
  std::filesystem::copy_file(nacl, str);
  // Installed before the file is opened and removed at the end of the test, so that later tests do
  // not run with these hooks.
  installwindowhooks();
  bc.calcquery = 0;
  ASSERT_EQ(openstrfile(str), 2);
  open();
  const std::string out = work.file("nacl.ord");
  // The two passes differ only in the box for the faces. The heading must be missing from the
  // first output and present in the second, which shows that the box decides it.
  for (bool faces : {false, true}) {
    whenshown<Ccalcout>([&](Ccalcout* d) {
      dynamic_cast<wxChoice*>(d->FindWindow(6003))->SetSelection(2);
      for (int id : {6214, 6215, 6216, 6217, 6184, 6218}) box(d, id)->SetValue(true);
      // Comes after the loop that checks the six boxes, so it overrides just this one.
      box(d, 6214)->SetValue(faces);
      click(d, ID_OK);
    });
    command(13975);
    ASSERT_EQ(bc.calcout, 2);
    command(13860);
    settle();
    bool shown = false;
    // The output window is found by type and title among the open top-level windows, as the
    // command gives no pointer to it.
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* t = dynamic_cast<TextFrame*>(w))
        shown = shown || t->GetTitle() == "Calculation Output (File: " + wxString::FromUTF8(out) + ")";
    EXPECT_TRUE(shown);
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str().find("All faces on crystal") != std::string::npos, faces) << s.str().substr(0, 400);
  }
  removewindowhooks();
}

// ---- plotting status

TEST_F(SceneObjectDialogs, PlotStatusMarksASequenceThatSurvivesTheRecalculation) {
  calculatenacl();
  open();
  ASSERT_EQ(bc.ngnatom, 27);
  // Hiding an atom makes its plotcode negative, so the code must be positive beforehand for the
  // change of sign to show. Index 4 is atom number 5, as the dialog counts from 1.
  ASSERT_GT(gnatom[4].plotcode, 0);
  whenshown<Cplotstat>([&](Cplotstat* d) {
    EXPECT_EQ(d->GetTitle(), "Plotting Status of Generated Atoms and Bonds");
    EXPECT_EQ(label(d, 6181), "There are 0 non-plotting atoms");
    type(d, 6030, "5");
    // An end of 0 stands for the start atom alone: the question reads "5 through 5", and 5 is
    // stored as the end.
    type(d, 6057, "0");
    dynamic_cast<wxRadioBox*>(d->FindWindow(6022))->SetSelection(3);
    ui.clear();
    click(d, ID_OK);
  });
  command(13976);
  EXPECT_TRUE(sawtext(ui, "Mark generated atoms 5 through 5 as non-plotting ?"));
  EXPECT_EQ(bc.pstatto, 5);
  EXPECT_LT(gnatom[4].plotcode, 0);
  EXPECT_EQ(bc.nxad, 1);
  for (int i = 0; i < 27; ++i) {
    if (i == 4) continue;
    EXPECT_GE(gnatom[i].plotcode, 0) << i;
  }

  // An end past the last atom is the last atom.
  whenshown<Cplotstat>([&](Cplotstat* d) {
    EXPECT_EQ(label(d, 6181), "There are 1 non-plotting atoms");
    type(d, 6030, "1");
    type(d, 6057, "40");
    dynamic_cast<wxRadioBox*>(d->FindWindow(6022))->SetSelection(0);
    click(d, ID_OK);
  });
  command(13976);
  // The typed 40 is cut to the 27 generated atoms, and the cut value is the one stored.
  EXPECT_EQ(bc.pstatto, 27);
}

TEST_F(SceneObjectDialogs, PlotStatusInvalidStartShowsTheDialogAgain) {
  calculatenacl();
  open();
  // Differs from the 0 entered below, so the second showing tells whether it repeats the typed
  // entry or reloads the stored value.
  bc.pstatfrom = 3;
  int again = -1;
  {
    // Each step stands for one showing and edits the fields directly, because no window appears.
    // An invalid start with OK must bring a second showing, which is then cancelled. The enclosing
    // braces unregister this hook before the next one is set up.
    Showings<Cplotstat> showings({[](Cplotstat* d) {
                                    d->fields.start = 0;
                                    d->fields.action = 2;
                                    d->fields.bondmode = 3;
                                    return ID_OK;
                                  },
                                  [&](Cplotstat* d) {
                                    again = d->fields.start;
                                    return ID_CANCEL;
                                  }});
    Cplotstat dialog;
    EXPECT_EQ(dialog.dodialog(grframe), 0);
    EXPECT_EQ(showings.count, 2u);
  }
  EXPECT_TRUE(sawtext(ui, "Start atom number is invalid"));
  EXPECT_EQ(again, 0) << "the entries as typed";
  // The entries are stored although the dialog was cancelled in the end, the invalid start of 0
  // among them.
  EXPECT_EQ(bc.pstatfrom, 0);
  EXPECT_EQ(bc.pstataction, 2);
  EXPECT_EQ(bc.interbomode, 3);

  // Restore all with none hidden: the notice, and the opener recalculates.
  ui.clear();
  Showings<Cplotstat> restore({[](Cplotstat* d) {
    d->fields.action = 1;
    return ID_OK;
  }});
  Cplotstat dialog;
  EXPECT_EQ(dialog.dodialog(grframe), 1);
  EXPECT_TRUE(sawtext(ui, "There are no non-plotting atoms"));
}

TEST_F(SceneObjectDialogs, ShowAllAnsweredCancelKeepsTheHiddenAtoms) {
  calculatenacl();
  open();
  // Atom 3 is hidden by the sign of its code, and nonplotlist then builds the list of hidden atoms
  // from the codes.
  gnatom[2].plotcode = -gnatom[2].plotcode;
  nonplotlist();
  bc.noldnplot = 4;
  ui.answers = {MB_CANCEL};
  restoreatoms();
  // Cancel still clears the old count that was set to 4 above, but the list entry and the negative
  // code of the hidden atom stay.
  EXPECT_EQ(bc.noldnplot, 0);
  EXPECT_EQ(bc.nxad, 1);
  EXPECT_LT(gnatom[2].plotcode, 0);
}

TEST_F(SceneObjectDialogs, DeletingSelectsTheLastOneLeft) {
  open();
  square(0);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(addcyl());
  whenshown<Cgenplanes>([&](Cgenplanes* d) {
    selectline(d, ID_POINTLIST, 1);
    ui.answers = {MB_OK};
    click(d, 21361);
    EXPECT_EQ(ui.shown.at(0).text, "Do you want to delete point no. 2 ?");
    EXPECT_EQ(listof(d, ID_POINTLIST)->GetCount(), 3u);
    // After point 2 of 4 is deleted the selection goes to the last point left, index 2, and not to
    // the point that moved into the gap.
    EXPECT_EQ(listof(d, ID_POINTLIST)->GetSelection(), 2);
    EXPECT_EQ(label(d, ID_POINTNO), "  3");
    // The only plane deleted: empty lists and a count of 0.
    ui.clear();
    click(d, ID_DELETE);
    EXPECT_EQ(ui.shown.at(0).text, "Do you want to delete plane no. 1 ?");
    EXPECT_EQ(label(d, ID_COUNT), "Planes - 0 total");
    EXPECT_EQ(listof(d, ID_LIST1)->GetCount(), 0u);
    EXPECT_EQ(listof(d, ID_POINTLIST)->GetCount(), 0u);
    click(d, ID_OK);
  });
  command(14011);
  EXPECT_EQ(bc.nplanegen, 0);
  whenshown<Cgencyls>([&](Cgencyls* d) {
    selectline(d, ID_LIST1, 1);
    ui.clear();
    // Only one answer is queued. It refuses the first deletion and leaves five cylinders, while
    // the second press finds none queued and deletes.
    ui.answers = {MB_CANCEL};
    click(d, ID_DELETE);
    EXPECT_EQ(ui.shown.at(0).text, "Do you want to delete line/cylinder no. 2 ?");
    EXPECT_EQ(listof(d, ID_LIST1)->GetCount(), 5u);
    click(d, ID_DELETE);
    EXPECT_EQ(label(d, ID_COUNT), "Lines/cylinders - 4 total");
    EXPECT_EQ(listof(d, ID_LIST1)->GetSelection(), 3);
    click(d, ID_OK);
  });
  command(14012);
  EXPECT_EQ(bc.ncylgen, 4);
}

// The colour buttons reach the chooser, naming the item; its Cancel leaves the colour.
TEST_F(SceneObjectDialogs, ColourButtonsOpenTheChooser) {
  open();
  square(0);
  ASSERT_TRUE(addcyl());
  std::vector<std::string> recorded;
  // The chooser can show itself in two ways, as a recorded call or as a real dialog caught by the
  // hook below, and `reached` accepts either one.
  setStubRecorder([&](const std::string& call) { recorded.push_back(call); });
  struct CancelChooser : wxModalDialogHook {
    CancelChooser() { Register(); }
    ~CancelChooser() override { Unregister(); }
    int opened = 0;
    int Enter(wxDialog* d) override {
      // The editors themselves must open normally for the test to press their buttons. Any other
      // dialog is counted and cancelled.
      if (dynamic_cast<Cgenplanes*>(d) || dynamic_cast<Cgencyls*>(d)) return wxID_NONE;
      ++opened;
      return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
  } chooser;
  auto reached = [&](const std::string& what) {
    return chooser.opened == 1 ||
           std::find(recorded.begin(), recorded.end(), "Cpalcols::dodialog(" + what + ")") != recorded.end();
  };
  whenshown<Cgenplanes>([&](Cgenplanes* d) {
    type(d, ID_PRED, "10");
    click(d, 6167);
    EXPECT_TRUE(reached("plane"));
    EXPECT_EQ(wxgen.curcolor, 0xFFFF0Au) << "the typed colour goes to the chooser";
    EXPECT_EQ(text(d, ID_PRED), "10");
    click(d, ID_OK);
  });
  command(14011);
  // Both traces are cleared, so that the check for the cylinder button cannot be met by what the
  // plane button left behind.
  chooser.opened = 0;
  recorded.clear();
  whenshown<Cgencyls>([&](Cgencyls* d) {
    click(d, 6200);
    EXPECT_TRUE(reached("line or cylinder"));
    click(d, ID_OK);
  });
  command(14012);
  // The recorder refers to the local `recorded`, so it must be taken out before the test returns.
  setStubRecorder({});
  EXPECT_EQ(planegen[0].color, 0xFFFF0Au);
  EXPECT_EQ(cylgen[0].color, 0xFFFFFFu);
}

}  // namespace sceneobjectdialogs
