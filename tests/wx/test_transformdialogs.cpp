// The Transform menu's dialogs on examples/nacl.str: Generated to Input with its options,
// Locate Groups with Groups Located, Expand Layers with the limits of its fields, and the
// fragments bar that follows the number of fragments.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/paths.h"
#include "core/settingrecords.h"
#include "core/uihooks.h"
#include "gui/wx/mulpanel.h"
#include "tests/support/tempdir.h"
#include "tests/wx/dialogfields.h"
#include "tests/wx/graphicsfixture.h"
#include "view/fragments.h"
#include "view/layerexpand.h"
#include "view/wx/cexpand.h"
#include "view/wx/cfindgrp.h"
#include "view/wx/cgeninput.h"

namespace transformdialogs {

using dialogfields::choose;
using dialogfields::label;
using dialogfields::settext;

enum : int { GENTOINPUT = 14022, GROUPS = 14023, EXPAND = 14026 };
// Controls of the dialogs.
enum : int {
  ORIENT = 6310, MOLFRAG = 6311, NONPLOT = 6312, KEEPTHERM = 6313, OMIT = 6314, KEEPVEC = 6315,
  NEXTGROUP = 6320, SEED = 6321, EDITINPUT = 6322, COUNTS = 6324, GROUPSFOUND = 6325, DISPLAY = 6326,
  REPLOT = 6327, CONVERT = 6040, ADD = 6048,
  EFAC = 6330, AXIS = 6331, NDIV = 6332, ATZERO = 6333, TOLER = 6334,
};

// A control that was never created counts as not shown, the same as a hidden one.
bool shownbox(wxWindow* dialog, int id) {
  wxWindow* w = dialog->FindWindow(id);
  return w && w->IsShown();
}

std::string text(wxWindow* dialog, int id) {
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
  return field ? std::string(field->GetValue().utf8_str()) : "<none>";
}

class TransformDialogs : public GraphicsWindowTest {
 protected:
  // The order matters: the base class goes first, the structure is calculated before its window
  // opens, and the hooks come last. The conversion options in geninpval are global and remembered
  // from one run to the next, so they are set afresh for each test.
  void SetUp() override {
    GraphicsWindowTest::SetUp();
    Paths::overrideUserDir(scratch.path());
    geninpval = {1, 1, 1, 1, 1, 0};
    calculatenacl();
    open();
    // Starts from a copy of the hooks in force, so those that transformwindowhooks does not
    // replace carry on as before.
    UiHooks hooks = uihooks();
    transformwindowhooks(hooks);  // the dialog and the fragments bar, messages scripted
    scoped = std::make_unique<ScopedUiHooks>(hooks);
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the hooks go first, while the window they work on still exists, and
    // the base class is last.
    scoped.reset();
    Paths::overrideUserDir("");
    GraphicsWindowTest::TearDown();
  }
  // `text` into field `field` of the dialog, then OK; true when the dialog stayed open.
  static bool enterandok(wxDialog* d, int field, const char* value) {
    settext(d, field, value);
    click(d, ID_DIALOG_OK);
    // An accepted OK ends the modal run, so a dialog that is still modal has refused the value.
    return d->IsModal();
  }
  std::string lastmessage() const { return ui.shown.empty() ? "" : ui.shown.back().text; }

  TempDir scratch;
  std::unique_ptr<ScopedUiHooks> scoped;
};

TEST_F(TransformDialogs, GeneratedToInputFromTheMenu) {
  // The cell of rock salt is drawn with the atoms on its borders: 8 corners, 12 edges, 6 faces and
  // the centre make 27.
  const int atoms = bc.ngnatom;
  ASSERT_EQ(atoms, 27);
  // Cancel changes nothing and does not mark the structure.
  wxgen.modified = 0;
  std::string title;
  // The handler is registered before the command, because the command returns after the dialog has
  // closed.
  whenshown<Cgeninput>([&](Cgeninput* d) {
    title = std::string(d->GetTitle().utf8_str());
    click(d, ID_DIALOG_CANCEL);
  });
  command(GENTOINPUT);
  EXPECT_EQ(title, "Convert Generated Atoms to Input Atoms");
  EXPECT_EQ(bc.bndoption, Boundary::unitcell);
  EXPECT_EQ(wxgen.modified, 0);
  // More display faces than forms, Cancel: the crystal stays.
  const int faces = bc.nfacedisp;
  // The limit is 20 faces, so 24 brings the question, and the scripted Cancel must leave both the
  // crystal and the 24 faces alone.
  bc.nfacedisp = 24;
  ui.answers.push_back(MB_CANCEL);
  whenshown<Cgeninput>([&](Cgeninput* d) { click(d, ID_DIALOG_OK); });
  command(GENTOINPUT);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Too many faces (20) to convert to forms - OK to delete faces, Cancel to abort");
  EXPECT_EQ(bc.bndoption, Boundary::unitcell);
  EXPECT_EQ(bc.nfacedisp, 24);
  EXPECT_EQ(wxgen.modified, 0);
  // Put back, or the real conversion below would ask about the faces too.
  bc.nfacedisp = faces;

  // Rock salt has no molecules, hidden atoms, ellipsoids or vectors: only the orientation.
  bool boxes[5] = {};
  // Starts at -1 so that the check for 0 fails if the handler never ran. The boxes cannot show
  // this, as they start out false, the value expected of them.
  int orientation = -1;
  whenshown<Cgeninput>([&](Cgeninput* d) {
    const int ids[5] = {MOLFRAG, NONPLOT, KEEPTHERM, OMIT, KEEPVEC};
    for (int k = 0; k < 5; ++k) boxes[k] = shownbox(d, ids[k]);
    orientation = dynamic_cast<wxRadioBox*>(d->FindWindow(ORIENT))->GetSelection();
    click(d, ID_DIALOG_OK);
  });
  // Drops the earlier question, so that the last message checked below comes from this conversion.
  ui.clear();
  command(GENTOINPUT);
  for (bool b : boxes) EXPECT_FALSE(b);
  EXPECT_EQ(orientation, 0);
  EXPECT_EQ(bc.bndoption, Boundary::inputatoms);
  EXPECT_EQ(bc.natom, atoms);
  EXPECT_STREQ(bc.sghm, "P1");
  // The 27 atoms form a 3 by 3 by 3 grid. Each of its three directions has 9 rows with 2 bonds,
  // which makes 54.
  EXPECT_EQ(bc.ngnbond, 54);
  EXPECT_EQ(wxgen.modified, 1);
  EXPECT_EQ(lastmessage().rfind("Conversion completed - ", 0), 0u);
  EXPECT_EQ(scratch.entries(), 0u);

  // Again: asked first; "Current" is remembered for the next time.
  ui.clear();
  whenshown<Cgeninput>([&](Cgeninput* d) {
    choose(d, ORIENT, 1);
    click(d, ID_DIALOG_OK);
  });
  command(GENTOINPUT);
  ASSERT_GE(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text.rfind("Conversion of generated to input atoms has already been performed", 0), 0u);
  EXPECT_EQ(geninpval.orientation, 1);
}

TEST_F(TransformDialogs, LocateGroupsThenGroupsLocated) {
  std::string next, counts, found, after;
  whenshown<Cfindgrp>([&](Cfindgrp* d) {
    next = label(d, NEXTGROUP);
    counts = label(d, COUNTS);
    EXPECT_EQ(d->GetTitle(), "Locate Groups");
    EXPECT_EQ(text(d, EDITINPUT), "1");
    click(d, ID_DIALOG_OK);
  });
  // Registered ahead as well, since this dialog opens within the same command, once Locate Groups
  // has ended with OK.
  whenshown<Cgrpfnd>([&](Cgrpfnd* d) {
    EXPECT_EQ(d->GetTitle(), "Groups Located");
    found = label(d, GROUPSFOUND);
    after = label(d, COUNTS);
    // Every atom is in the group: Add refuses.
    click(d, ADD);
    // The third choice sets hlgroup to -1; the first choice, used when the group is converted in
    // the next test, sets it to the number of molecules.
    choose(d, DISPLAY, 2);
    click(d, ID_DIALOG_OK);
  });
  command(GROUPS);
  EXPECT_EQ(next, "1");
  EXPECT_EQ(counts, "0 molecules, 27 atoms not in molecules");
  EXPECT_EQ(found, "1");
  EXPECT_EQ(after, "1 molecules, 0 atoms not in molecules");
  EXPECT_EQ(lastmessage(), "All atoms are already in groups or molecules");
  EXPECT_EQ(bc.nmolec, 1);
  EXPECT_EQ(bc.hlgroup, -1);
  for (int g = 0; g < bc.ngnatom; ++g) EXPECT_EQ(gnatom[g].molec, 1) << g;
  EXPECT_EQ(wxgen.modified, 1);
}

TEST_F(TransformDialogs, GroupsLocatedShowAllAndConvert) {
  // Show All ends as Cancel: every atom plots again (none was hidden).
  whenshown<Cfindgrp>([&](Cfindgrp* d) { click(d, ID_DIALOG_OK); });
  // Cancel here undoes no search: the group just located stays, so nmolec is 1 afterwards.
  whenshown<Cgrpfnd>([&](Cgrpfnd* d) { click(d, ID_DIALOG_CANCEL); });
  ui.clear();
  command(GROUPS);
  EXPECT_EQ(lastmessage(), "There are no non-plotting atoms");
  EXPECT_EQ(bc.nmolec, 1);
  // Convert: the located group becomes the structure's only fragment.
  for (int g = 0; g < bc.ngnatom; ++g) gnatom[g].molec = g == 0 ? 0 : gnatom[g].molec;
  whenshown<Cfindgrp>([&](Cfindgrp* d) { click(d, ID_DIALOG_CANCEL); });
  command(GROUPS);
  EXPECT_EQ(bc.bndoption, Boundary::unitcell) << "Locate Groups cancelled";
  gnatom[0].molec = 0;
  // The dialog is run directly here and not by way of Locate Groups, so the number of groups found
  // has to be set by hand.
  bc.nmolfound = 1;
  Cgrpfnd located;
  whenshown<Cgeninput>([&](Cgeninput* d) { click(d, ID_DIALOG_OK); });
  // Convert opens the Generated to Input dialog from inside this one, which is why a handler for
  // each is waiting before dodialog is called.
  whenshown<Cgrpfnd>([&](Cgrpfnd* d) { click(d, CONVERT); });
  Guard guard(located);
  EXPECT_TRUE(located.dodialog(grframe));
  EXPECT_EQ(bc.bndoption, Boundary::inputatoms);
  // Atom 0 was taken out of the group, so it becomes a fragment of its own ahead of the group.
  // That makes two fragments, and the first ends at atom 1.
  ASSERT_EQ(bc.nfrag, 2);
  EXPECT_STREQ(frag[0].title, "Molecule no. 1");
  EXPECT_EQ(frag[0].last, 1) << "the atom outside the group first";
  EXPECT_EQ(bc.hlgroup, bc.nmolec) << "as after Done with the first choice";
}

TEST_F(TransformDialogs, ExpandLayersRefusesWhatTheLayersCannotHold) {
  const double c = bc.cellabc[2];
  std::vector<std::string> refusals;
  std::string shownfactor, shownplanes, showntoler;
  whenshown<Cexpand>([&](Cexpand* d) {
    EXPECT_EQ(d->GetTitle(), "Expand Layers");
    shownfactor = text(d, EFAC);
    shownplanes = text(d, NDIV);
    showntoler = text(d, TOLER);
    // Tries one bad value and keeps the message it brings. The field then gets a good value back,
    // so that the next refusal is due to the next field tried and not to this one.
    const auto refused = [&](int field, const char* value) {
      ui.clear();
      EXPECT_TRUE(enterandok(d, field, value)) << value;
      refusals.push_back(lastmessage());
      settext(d, field, field == EFAC ? "2" : "1");
    };
    refused(NDIV, "0");
    refused(NDIV, "14");
    refused(EFAC, "0.001");
    // Without a plane at zero one layer more is needed: 13 planes no longer fit.
    auto* zero = dynamic_cast<wxCheckBox*>(d->FindWindow(ATZERO));
    zero->SetValue(false);
    // SetValue sends no event, so the click is passed on by hand. Its handler lowers the limit for
    // the planes from 13 to 12.
    wxCommandEvent toggled(wxEVT_CHECKBOX, ATZERO);
    toggled.SetInt(0);
    toggled.SetEventObject(zero);
    zero->ProcessWindowEvent(toggled);
    refused(NDIV, "13");
    settext(d, NDIV, "1");
    click(d, ID_DIALOG_OK);
  });
  command(EXPAND);
  EXPECT_EQ(shownfactor, "2");
  EXPECT_EQ(shownplanes, "1");
  EXPECT_EQ(showntoler, "0.0001");
  ASSERT_EQ(refusals.size(), 4u);
  EXPECT_EQ(refusals[0], "Value of 0 is lower than limit of 1");
  EXPECT_EQ(refusals[1], "Value of 14 is higher than limit of 13");
  EXPECT_EQ(refusals[2], "Value of 0.001 is lower than limit of 0.01");
  EXPECT_EQ(refusals[3], "Value of 13 is higher than limit of 12");
  EXPECT_FALSE(atzero);
  // One plane and a factor of 2 double the c axis. After the Cancel below it is still 2c, where a
  // second expansion would have changed it.
  EXPECT_DOUBLE_EQ(bc.cellabc[2], 2 * c);
  EXPECT_EQ(wxgen.modified, 1);
  // Cancel expands nothing.
  whenshown<Cexpand>([&](Cexpand* d) { click(d, ID_DIALOG_CANCEL); });
  command(EXPAND);
  EXPECT_DOUBLE_EQ(bc.cellabc[2], 2 * c);
  // These settings are globals that the dialog shows when it opens, so the values checked above
  // are put back for later tests.
  expfac = 2.0, iexpand = 2, nxdiv = 1, atzero = true, toler = 0.0001;
}

TEST_F(TransformDialogs, TheFragmentsBarFollowsTheFragments) {
  whenshown<Cgeninput>([&](Cgeninput* d) { click(d, ID_DIALOG_OK); });
  command(GENTOINPUT);
  ASSERT_EQ(bc.bndoption, Boundary::inputatoms);
  ASSERT_EQ(bc.nfrag, 1);
  // Turns the bar on as a setting, which is not enough by itself: with one fragment changenstr
  // still makes none.
  bc.dbfrag = 1;
  changenstr();
  EXPECT_EQ(grframe->fragbar, nullptr) << "one fragment: no bar";
  // Two fragments: the bar comes, with one entry each.
  ui.answers = {MB_OK, MB_NO};
  // The copy brings the bar up without a call to changenstr from here; deleting a fragment below
  // removes it in the same way.
  ASSERT_EQ(dupstr(1), 1);
  ASSERT_NE(grframe->fragbar, nullptr);
  ASSERT_NE(grframe->fragbar->fragchoice, nullptr);
  EXPECT_EQ(grframe->fragbar->fragchoice->GetCount(), 2u);
  EXPECT_EQ(grframe->fragbar->fragchoice->GetSelection(), 0);
  // Switched off, the bar goes.
  bc.dbfrag = 0;
  changenstr();
  // The pointer goes back to null with the bar, so code that uses the bar has to read it from the
  // frame each time.
  EXPECT_EQ(grframe->fragbar, nullptr);
  bc.dbfrag = 1;
  changenstr();
  ASSERT_NE(grframe->fragbar, nullptr);
  // Deleting one of two leaves one: the bar goes.
  ui.answers = {MB_OK};
  ASSERT_EQ(delstr(2), 1);
  EXPECT_EQ(grframe->fragbar, nullptr);
  bc.dbfrag = 0;
}

}  // namespace transformdialogs
