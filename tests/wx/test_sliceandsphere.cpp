// The slice and sphere boundary dialogs run modally: what they show on opening, what OK,
// Cancel, "Reset Offsets", "Get coordinates" and "Change Option" store, the d-spacing of a
// real structure, and the option loop through them.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/fieldtext.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/cifread.h"
#include "input/wx/cbndry.h"
#include "input/wx/cbndsl.h"
#include "input/wx/csphere.h"
#include "tests/calc/calcfixture.h"
#include "tests/input/boundaryoracle.h"
#include "tests/wx/dialogdriver.h"

namespace sliceandspheretests {

// Rows of controls use consecutive ids, and the tests reach the later ones by adding an offset to
// the first: SL_FACE + 0 to + 2 are the three face indices, SP_TRANS + 2 is the third box of its
// row. A change of the id layout in the dialogs must be followed here.
enum {
  SL_FACE = 7501,
  SL_VECTOR = 7504,
  SL_ABSENCES = 7507,
  SL_CHANGE = 7508,
  SL_VDEF = 7509,
  SL_OFFSET = 7512,
  SL_THICK = 7513,
  SL_RAW = 7514,
  SL_CORRECTED = 7515,
  SL_INDIVIDUAL = 7516,
  SL_RESET = 7517,
  SP_CHANGE = 7531,
  SP_RADIUS = 7532,
  SP_CENTRE = 7533,
  SP_X = 7534,
  SP_ATOM = 7537,
  SP_LABEL = 7538,
  SP_GETCOOR = 7539,
  SP_TRANS = 7540,
  CHOOSER_FIRST = 7401,
};

// The cast gives null when the id belongs to another kind of control, and type and text use the
// result unchecked, so pass only ids of text fields.
wxTextCtrl* field(wxWindow* d, int id) { return dynamic_cast<wxTextCtrl*>(d->FindWindow(id)); }
void type(wxWindow* d, int id, const char* text) { field(d, id)->SetValue(text); }
wxString text(wxWindow* d, int id) { return field(d, id)->GetValue(); }
wxString labelof(wxWindow* d, int id) { return d->FindWindow(id)->GetLabel(); }
wxCheckBox* checkbox(wxWindow* d, int id) { return dynamic_cast<wxCheckBox*>(d->FindWindow(id)); }
wxRadioBox* radiobox(wxWindow* d, int id) { return dynamic_cast<wxRadioBox*>(d->FindWindow(id)); }
// SetSelection changes the choice but sends no event, so the dialog's handler would not run. The
// event a mouse click would cause is therefore built and sent by hand, after the selection is set,
// so that a handler reading the box finds the new value.
void pick(wxWindow* d, int id, int n) {
  wxRadioBox* box = radiobox(d, id);
  box->SetSelection(n);
  wxCommandEvent event(wxEVT_RADIOBOX, id);
  event.SetEventObject(box);
  event.SetInt(n);
  box->ProcessWindowEvent(event);
}
// Fills three neighbouring fields: typeface(d, SL_VECTOR, 1, 0, 0) writes 1, 0 and 0 into the
// controls 7504, 7505 and 7506.
void typeface(wxWindow* d, int first, int a, int b, int c) {
  const int v[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) type(d, first + i, std::to_string(v[i]).c_str());
}

// Copies the raw memory of the whole boundary record, so that a test can prove that no field at
// all changed without naming the fields.
std::vector<unsigned char> bcbytes() {
  const auto* p = reinterpret_cast<const unsigned char*>(&bc);
  return std::vector<unsigned char>(p, p + sizeof bc);
}

// The driver has to be registered before dodialog, because dodialog blocks in its modal loop until
// the dialog ends. The driver works on the live dialog inside that loop, and its captured locals
// stay valid because the call returns only afterwards.
template <class D>
int run(D& dialog, std::function<void(D*)> driver) {
  whenshown<D>(driver);
  Guard guard(dialog);
  return dialog.dodialog(nullptr);
}

// The dialogs work on global records, so each test starts from a fresh structure with cell edges
// of 4 and clears it again afterwards. Expected distances in the tests depend on that edge.
class SliceSphereWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    calctest::setcell(4, 4, 4);
    bc.lattice = 1;
  }
  void TearDown() override { calctest::freshstructure(); }
  // Atom i + 1 gets x = 0.1 * (i % 9 + 1): A4 lies at x 0.4, and A10 starts again at 0.1. All
  // atoms share y 0.2 and z 0.3.
  void atoms(int n) {
    for (int i = 0; i < n; ++i) calctest::addatom(("A" + std::to_string(i + 1)).c_str(), 6, 0.1 * (i % 9 + 1), 0.2, 0.3);
  }
  // Collects the message boxes in `shown` and answers them from `answers`, so a message raised
  // inside a modal dialog does not wait for a user.
  ScopedScriptedUi ui;
};


// ---- slice

TEST_F(SliceSphereWindows, SliceVectorNotInThePlaneThenCancel) {
  bc.bndoption = 3;
  bc.sliceabs = 0;
  // Taken after the test's own assignments, so the comparison at the end sees only what the dialog
  // did.
  const std::vector<unsigned char> before = bcbytes();
  Cbndsl dialog;
  const int result = run<Cbndsl>(dialog, [&](Cbndsl* d) {
    EXPECT_EQ(d->GetTitle(), "Boundary - Slice");
    EXPECT_EQ(d->helppage, "hidd_input1_bndslice.htm");
    EXPECT_TRUE(checkbox(d, SL_INDIVIDUAL)->IsShown());
    EXPECT_EQ(text(d, SL_FACE), "1");
    EXPECT_EQ(text(d, SL_VECTOR + 2), "1");
    EXPECT_EQ(text(d, SL_THICK), "1");
    // The face still has 1 as its first index, so hu + kv + lw = 1 * 1 + 0 + 0 = 1, which is not
    // 0, and OK must be refused.
    typeface(d, SL_VECTOR, 1, 0, 0);
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Face and alignment vector must satisfy hu + kv + lw = 0");
    // With a zero face the sum is 0 for any vector, so the plane condition holds and the refusal
    // has to come from the separate check for indices that are all zero.
    typeface(d, SL_FACE, 0, 0, 0);
    pick(d, SL_VDEF, 1);
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    EXPECT_EQ(ui.shown.back().text, "Indices cannot all be zero");
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(bcbytes() == before);
}

TEST_F(SliceSphereWindows, SliceOkBuildsTheSlab) {
  bc.bndoption = 3;
  bc.sliceabs = 0;
  // Set to 1 beforehand, so that the 0 expected after OK shows that the dialog cleared it.
  bc.transoff[0] = 1;
  Cbndsl dialog;
  const int result = run<Cbndsl>(dialog, [&](Cbndsl* d) {
    type(d, SL_OFFSET, "0.25");
    type(d, SL_THICK, "0.5");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.bndoption, 3);
  EXPECT_EQ(bc.slicemode, 1u);
  EXPECT_EQ(bc.transoff[0], 0);
  ASSERT_EQ(bc.nformbnd, 6);
  EXPECT_NEAR(infm[1][0].dist, 1.0, 1e-12);
  EXPECT_NEAR(infm[1][1].dist, 1.0, 1e-12);

  // Text that is no number stops the transfer there: that field and the later ones keep
  // their values, OK goes on with them.
  Cbndsl second;
  const int again = run<Cbndsl>(second, [&](Cbndsl* d) {
    // The second dialog is a new object, so the offset it shows can only have come from the record
    // the first OK filled.
    EXPECT_EQ(text(d, SL_OFFSET), "0.25");
    type(d, SL_OFFSET, "nan");
    type(d, SL_THICK, "0.75");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(again, 1);
  EXPECT_EQ(bc.sliceoffset, 0.25);
  EXPECT_EQ(bc.slicethick, 0.5);
}

TEST_F(SliceSphereWindows, SliceMoleculesHasNoOffsets) {
  bc.bndoption = 10;
  // Set although the molecules variant hides the check box: the hidden control still has to carry
  // the stored value.
  bc.indivdist = 1;
  Cbndsl dialog;
  const int result = run<Cbndsl>(dialog, [&](Cbndsl* d) {
    EXPECT_EQ(d->GetTitle(), "Boundary - Slice MOLECULES");
    EXPECT_FALSE(checkbox(d, SL_INDIVIDUAL)->IsShown());
    EXPECT_TRUE(checkbox(d, SL_INDIVIDUAL)->GetValue());  // hidden, as it was
    // Change Option ends the dialog with result 0 and sets the option to 0, which leaves the
    // choice open for the caller.
    click(d, SL_CHANGE);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bc.bndoption, 0);
  EXPECT_EQ(bc.nformbnd, 0);  // nothing written
}

TEST_F(SliceSphereWindows, SliceTooManyAtomsForOffsets) {
  atoms(61);
  bc.bndoption = 3;
  Cbndsl dialog;
  const int result = run<Cbndsl>(dialog, [&](Cbndsl* d) {
    checkbox(d, SL_INDIVIDUAL)->SetValue(true);
    type(d, SL_OFFSET, "0.5");
    click(d, ID_DIALOG_OK);
  });
  // A result of 0 does not mean here that nothing was stored: only the individual distances are
  // dropped, while the offset and the six forms are written.
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(ui.sawText("Too many atoms for independent distances"));
  EXPECT_EQ(bc.indivdist, 0u);
  EXPECT_EQ(bc.sliceoffset, 0.5);  // the slice is applied
  EXPECT_EQ(bc.nformbnd, 6);
}

TEST_F(SliceSphereWindows, SliceResetOffsetsUsesTheStoredOffset) {
  atoms(3);
  bc.bndoption = 3;
  bc.sliceabs = 0;
  // 0.125 has an exact binary value, so the stored offsets can be compared with EXPECT_EQ.
  bc.sliceoffset = 0.125;
  bc.nformbnd = 0;
  setfopt(1);
  Cbndsl dialog;
  const int result = run<Cbndsl>(dialog, [&](Cbndsl* d) {
    click(d, SL_RESET);  // box not ticked: nothing
    EXPECT_TRUE(ui.shown.empty());
    checkbox(d, SL_INDIVIDUAL)->SetValue(true);
    type(d, SL_OFFSET, "0.75");
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is being handled.
    ui.answers = {MB_OK};
    click(d, SL_RESET);
    EXPECT_EQ(ui.shown.at(0).text, "Do you want to set all atom slice offsets to the overall value?");
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(result, 0);
  // Done at once, kept after Cancel; the edited 0.75 never reached the record.
  EXPECT_EQ(bc.indivdist, 1u);
  for (int a = 1; a <= 3; ++a) EXPECT_EQ(bc.slcoff[a], 0.125) << a;
  // The offset 0.125 times the cell edge 4 gives 0.5.
  EXPECT_NEAR(bc.indivdst[2][1], 0.5, 1e-12);
  EXPECT_EQ(bc.sliceoffset, 0.125);
}

using SliceAbsenceWindows = boundaryoracle::AbsenceTest;

TEST_F(SliceAbsenceWindows, SiliconSpacingShownAfterOk) {
  ASSERT_TRUE(readfile(readcif, boundaryoracle::path("cif/cod_9008566_Si_diamond_Fd-3m.cif")));
  bc.bndoption = 3;
  Cbndsl dialog;
  const int result = run<Cbndsl>(dialog, [&](Cbndsl* d) {
    EXPECT_FALSE(checkbox(d, SL_ABSENCES)->GetValue());  // an import leaves absences off
    checkbox(d, SL_ABSENCES)->SetValue(true);
    typeface(d, SL_FACE, 1, 0, 0);
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  Cbndsl again;
  (void)run<Cbndsl>(again, [&](Cbndsl* d) {
    // The spacing of (100) is the cell edge 5.4307. With absences on, the diamond lattice reflects
    // along this axis only at multiples of 4, and 5.4307 / 4 = 1.357675.
    EXPECT_EQ(labelof(d, SL_RAW), "5.430700");
    EXPECT_EQ(labelof(d, SL_CORRECTED), "1.357675");
    checkbox(d, SL_ABSENCES)->SetValue(false);
    click(d, ID_DIALOG_OK);
  });
  // With absences off again the factor returns to 1, so the next dialog shows the same number for
  // both spacings.
  EXPECT_EQ(bc.formdist2, 1.0);
  Cbndsl third;
  (void)run<Cbndsl>(third, [&](Cbndsl* d) {
    EXPECT_EQ(labelof(d, SL_RAW), "5.430700");
    EXPECT_EQ(labelof(d, SL_CORRECTED), "5.430700");
  });
}

// ---- sphere

TEST_F(SliceSphereWindows, SphereOpensOnTheStoredAtom) {
  atoms(5);
  bc.bndoption = 7;
  bc.sphcentre = 3;
  bc.sphxyz[0] = 0.3;
  // The boxes show the reverse of transoff: 1 appears as an unticked box. Below, unticking the
  // second box stores 1 and ticking the third stores 0, which gives {0, 1, 0}.
  bc.transoff[2] = 1;
  Csphere dialog;
  const int result = run<Csphere>(dialog, [&](Csphere* d) {
    EXPECT_EQ(d->GetTitle(), "Boundary - Sphere");
    EXPECT_EQ(d->helppage, "hidd_input1_sphere.htm");
    EXPECT_EQ(radiobox(d, SP_CENTRE)->GetSelection(), 1);
    EXPECT_EQ(radiobox(d, SP_CENTRE)->GetString(1), "Specify input atom number");
    EXPECT_EQ(labelof(d, SP_LABEL), "Label: A3");
    EXPECT_EQ(text(d, SP_ATOM), "3");
    EXPECT_EQ(text(d, SP_X), "0.3");
    EXPECT_EQ(text(d, SP_RADIUS), "3");
    EXPECT_FALSE(checkbox(d, SP_TRANS + 2)->GetValue());
    type(d, SP_ATOM, "2");
    // The atom is the chosen centre, so this typed 0.9 is discarded and OK takes the coordinates
    // of atom 2, which are 0.2, 0.2 and 0.3.
    type(d, SP_X, "0.9");
    checkbox(d, SP_TRANS + 1)->SetValue(false);
    checkbox(d, SP_TRANS + 2)->SetValue(true);
    type(d, SP_RADIUS, "4.5");
    click(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(bc.sphcentre, 2);
  EXPECT_EQ(std::vector<double>(bc.sphxyz, bc.sphxyz + 3), (std::vector<double>{0.2, 0.2, 0.3}));
  EXPECT_EQ(std::vector<int>(bc.transoff, bc.transoff + 3), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(bc.sphradius, 4.5);
  EXPECT_EQ(bc.bndoption, 7);
}

TEST_F(SliceSphereWindows, SphereAtomOutsideTheInputAtoms) {
  atoms(5);
  bc.bndoption = 11;
  // Only five atoms exist, so the dialog falls back to the coordinates choice with an empty label.
  // Cancel must still leave the stored 9 alone.
  bc.sphcentre = 9;  // atoms deleted since
  bc.sphxyz[1] = 0.5;
  Csphere dialog;
  const int result = run<Csphere>(dialog, [&](Csphere* d) {
    EXPECT_EQ(d->GetTitle(), "Boundary - Sphere MOLECULES");
    EXPECT_EQ(radiobox(d, SP_CENTRE)->GetSelection(), 0);
    EXPECT_EQ(labelof(d, SP_LABEL), "");
    pick(d, SP_CENTRE, 1);
    type(d, SP_ATOM, "7");
    click(d, SP_GETCOOR);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Value of 7 is higher than limit of 5");
    EXPECT_EQ(ui.shown[0].caption, kIntFieldCaption);
    // OK repeats the range check that "Get coordinates" made, so the same 7 brings a second
    // message and the dialog stays open.
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    EXPECT_EQ(ui.shown.size(), 2u);
    type(d, SP_ATOM, "-1");
    click(d, ID_DIALOG_OK);
    EXPECT_EQ(ui.shown.back().text, "Value of -1 is lower than limit of 1");
    // Every field is checked, whichever centre is chosen.
    pick(d, SP_CENTRE, 0);
    type(d, SP_ATOM, "x");
    click(d, ID_DIALOG_OK);
    EXPECT_TRUE(d->IsModal());
    EXPECT_EQ(ui.shown.back().text, "'x' is invalid");
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bc.sphcentre, 9);
  EXPECT_EQ(bc.sphxyz[1], 0.5);
}

TEST_F(SliceSphereWindows, SphereGetCoordinatesThenCancel) {
  atoms(5);
  bc.bndoption = 7;
  Csphere dialog;
  const int result = run<Csphere>(dialog, [&](Csphere* d) {
    type(d, SP_ATOM, "4");
    click(d, SP_GETCOOR);  // the coordinates are chosen: nothing
    EXPECT_EQ(bc.sphcentre, 0);
    EXPECT_EQ(text(d, SP_X), "0");
    pick(d, SP_CENTRE, 1);
    type(d, SP_RADIUS, "7");
    click(d, SP_GETCOOR);
    EXPECT_EQ(text(d, SP_X), "0.4");
    EXPECT_EQ(labelof(d, SP_LABEL), "Label: A4");
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(result, 0);
  // "Get coordinates" writes the atom and its coordinates into the record at once, so they outlast
  // Cancel. The typed radius 7 would be stored only by OK, so 3 remains.
  EXPECT_EQ(bc.sphcentre, 4);
  EXPECT_EQ(bc.sphxyz[0], 0.4);
  EXPECT_EQ(bc.sphradius, 3.0);
  EXPECT_TRUE(ui.shown.empty());
}

// ---- the option loop

TEST_F(SliceSphereWindows, LoopFromSliceToSphere) {
  atoms(2);
  bc.bndoption = 3;
  // Each driver registers the next one before the click that opens the next dialog: slice, then
  // option chooser, then sphere. Registered later, it would come too late, since the click leads
  // into another modal loop.
  whenshown<Cbndsl>([&](Cbndsl* d) {
    type(d, SL_OFFSET, "0.5");
    whenshown<Cbndry>([&](Cbndry* c) {
      auto* button = dynamic_cast<wxRadioButton*>(c->FindWindow(CHOOSER_FIRST + 5));
      // Setting the button sends no event either, so the chooser is told of the choice by the
      // event below.
      button->SetValue(true);
      wxCommandEvent event(wxEVT_RADIOBUTTON, CHOOSER_FIRST + 5);
      event.SetEventObject(button);
      button->ProcessWindowEvent(event);
      whenshown<Csphere>([&](Csphere* s) {
        pick(s, SP_CENTRE, 1);
        type(s, SP_ATOM, "1");
        click(s, ID_DIALOG_OK);
      });
      click(c, ID_DIALOG_OK);
    });
    click(d, SL_CHANGE);
  });
  ModalWatch watch;
  // One call runs through all three dialogs. The option goes from 3 to 7, and the 0.5 typed into
  // the slice dialog is lost because Change Option stores no fields.
  getboundary(static_cast<wxWindow*>(nullptr));
  EXPECT_EQ(bc.bndoption, 7);
  EXPECT_EQ(bc.sphcentre, 1);
  EXPECT_EQ(bc.sliceoffset, 0.0);
  EXPECT_EQ(bc.slicemode, 0u);
}

}  // namespace sliceandspheretests
