// The colour chooser and the four label dialogs on the screen: their controls, what OK stores,
// the buttons that act at once, and the swatches following the typing.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontdlg.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/wx.h>

#include <functional>
#include <memory>
#include <string>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "display/labelactions.h"
#include "display/wx/clabang.h"
#include "display/wx/clabbo.h"
#include "display/wx/clabel.h"
#include "display/wx/cmaglab.h"
#include "display/wx/colourswatch.h"
#include "display/wx/cpalcols.h"
#include "tests/calc/calcfixture.h"
#include "tests/wx/dialogdriver.h"
#include "tests/wx/graphicsfixture.h"
#include "tests/wx/screenpixel.h"

namespace labeldialogs {

wxTextCtrl* editof(wxWindow* w, int id) { return dynamic_cast<wxTextCtrl*>(w->FindWindow(id)); }
// A missing control gives "(none)" instead of a crash, so a comparison with the expected label
// fails and shows why.
wxString labelof(wxWindow* w, int id) { return w->FindWindow(id) ? w->FindWindow(id)->GetLabel() : "(none)"; }

// Only the event is sent; the button is not switched on beforehand. The dialog's handler has to
// turn the chosen button on and the previous one off, and the tests check both.
void choose(wxWindow* dialog, int radio) {
  auto* button = dynamic_cast<wxRadioButton*>(dialog->FindWindow(radio));
  ASSERT_NE(button, nullptr) << radio;
  wxCommandEvent event(wxEVT_RADIOBUTTON, radio);
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
}

class LabelDialogs : public ::testing::Test {
 protected:
  // These dialogs write straight into the global records, so both are copied before freshstructure
  // changes them and put back after the arrays are freed.
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    calctest::freshstructure();
  }
  void TearDown() override {
    delallpt();
    bc = *savedbc;
    wxgen = *savedwx;
  }
  template <class D, class R, class... A>
  R run(std::function<void(D*)> driver, R (D::*entry)(A...), A... args) {
    // The dialog lives only for this call, so tests judge the result by the global records. R and
    // A are deduced from the method pointer and again from the arguments, which is why callers
    // cast a null parent to wxWindow*: a bare nullptr would deduce another type.
    D dialog;
    whenshown<D>(driver);
    Guard guard(dialog);
    return (dialog.*entry)(args...);
  }
  ScopedScriptedUi ui;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};

// ---- the colour chooser

bool choosecolour(std::function<void(Cpalcols*)> driver) {
  // The colour travels through wxgen.curcolor in both directions: it is the starting colour here
  // and holds the chosen one after OK. The return value tells OK from Cancel.
  Cpalcols chooser;
  whenshown<Cpalcols>(driver);
  Guard guard(chooser);
  return chooser.dodialog("background", nullptr);
}

TEST_F(LabelDialogs, ChooserOpensOnTheCallersColour) {
  // Red is the low byte, green the next and blue the third: 128 * 256 + 255 * 65536 = 16744448.
  wxgen.curcolor = static_cast<unsigned>(rgb2cref(0, 128, 255));
  ASSERT_EQ(wxgen.curcolor, 16744448u);
  EXPECT_TRUE(choosecolour([](Cpalcols* d) {
    EXPECT_EQ(d->GetTitle(), "Select Color");
    EXPECT_EQ(d->GetClientSize(), wxSize(524, 306));
    EXPECT_EQ(labelof(d, 6181), "Select color for: background");
    // Components are padded to three places. Button 8116 stands for the caller's or custom colour,
    // and 8117 + k for palette entry k.
    EXPECT_EQ(labelof(d, 8116), "  0 128 255");
    EXPECT_EQ(labelof(d, 8117 + 10), "255   0 128");  // default entry 10
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(d->FindWindow(8116))->GetValue());
    EXPECT_EQ(dynamic_cast<ColourSwatch*>(d->FindWindow(8096))->colour(), wxColour(0, 128, 255));
    click(d, ID_DIALOG_OK);
  }));
  EXPECT_EQ(wxgen.curcolor, 16744448u);
}

TEST_F(LabelDialogs, ChooserReturnsThePaletteEntryOn) {
  wxgen.curcolor = 16744448u;
  EXPECT_TRUE(choosecolour([](Cpalcols* d) {
    choose(d, 8117 + 2);
    EXPECT_FALSE(dynamic_cast<wxRadioButton*>(d->FindWindow(8116))->GetValue());
    choose(d, 8117 + 2);  // clicked again: still the one on
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(d->FindWindow(8117 + 2))->GetValue());
    click(d, ID_DIALOG_OK);
  }));
  // Entry 2 is pure red, whose value is just the low byte, 255. The caller's colour was not on at
  // OK and is dropped.
  EXPECT_EQ(wxgen.curcolor, 255u);
}

// The library's colour dialog answered with (10, 20, 30), while it lives.
class PickColour {
 public:
  // The chooser calls its colour dialog through a static function pointer. The old pointer is kept
  // and put back on destruction, so other tests get the real dialog again.
  PickColour() : saved_(Cpalcols::pickcolour) {
    Cpalcols::pickcolour = [](wxWindow*, wxColour& c) {
      ++asked;
      c.Set(10, 20, 30);
      return true;
    };
  }
  ~PickColour() { Cpalcols::pickcolour = saved_; }
  // A lambda stored in a plain function pointer cannot capture, so the count has to be static. It
  // adds up over both choosers opened in the test below.
  static inline int asked = 0;

 private:
  bool (*saved_)(wxWindow*, wxColour&);
};

TEST_F(LabelDialogs, ChooserCustomColourLeavesTheEntryOn) {
  wxgen.curcolor = 16744448u;
  PickColour pick;
  EXPECT_TRUE(choosecolour([&](Cpalcols* d) {
    choose(d, 8117 + 4);
    // Picking a custom colour updates its label and swatch but does not switch its button on, so
    // OK still returns entry 4, blue.
    click(d, 6562);
    EXPECT_EQ(labelof(d, 8116), " 10  20  30");
    EXPECT_EQ(dynamic_cast<ColourSwatch*>(d->FindWindow(8096))->colour(), wxColour(10, 20, 30));
    click(d, ID_DIALOG_OK);
  }));
  EXPECT_EQ(wxgen.curcolor, static_cast<unsigned>(rgb2cref(0, 0, 255)));  // entry 4
  // The custom one on again: the picked colour.
  EXPECT_TRUE(choosecolour([&](Cpalcols* d) {
    choose(d, 8117 + 4);
    click(d, 6562);
    // This time the custom button is switched on after picking, and OK returns 10 + 20 * 256 + 30
    // * 65536 = 1971210.
    choose(d, 8116);
    EXPECT_FALSE(dynamic_cast<wxRadioButton*>(d->FindWindow(8117 + 4))->GetValue());
    click(d, ID_DIALOG_OK);
  }));
  EXPECT_EQ(wxgen.curcolor, static_cast<unsigned>(rgb2cref(10, 20, 30)));
  EXPECT_EQ(PickColour::asked, 2);
}

TEST_F(LabelDialogs, ChooserCancelKeepsTheColour) {
  wxgen.curcolor = 16744448u;
  EXPECT_FALSE(choosecolour([](Cpalcols* d) {
    choose(d, 8117 + 3);
    click(d, ID_DIALOG_CANCEL);
  }));
  EXPECT_EQ(wxgen.curcolor, 16744448u);
}

// ---- the lettering block of the four dialogs

struct LetteringCase {
  const char* name;
  // The global record the dialog edits. The tests seed it before opening and read it after
  // closing, and its address also tells the cases apart.
  _letter* record;
  std::function<int(wxWindow*)> open;  // runs the dialog, its result as int
  const char* seq[2];                  // "Sequence" items, or none
  // The longest text the field IDC_EDITPS takes, which after OK is also the longest psfont stored.
  size_t psmax;
  bool replotAtStart;
  int zerokind;  // -1: no "Zero Displacements"
};

template <class D>
int rundlg(wxWindow* parent) {
  // Wraps a dialog type in a plain function, so the table can hold all four. Results that are bool
  // in one dialog and int in another become int here.
  D d;
  Guard guard(d);
  return static_cast<int>(d.dodialog(parent));
}

// The rows record where the dialogs differ: the angle labels have no sequence box, the magnetic
// labels no button for zero displacements, and atom and bond labels open with Replot ticked. The
// swatch test uses row 0 directly, so the atom labels must stay first.
const LetteringCase letteringcases[] = {
    {"Clabel", &atmlet, rundlg<Clabel>, {"After each atom", "After all atoms"}, 63, true, LABEL_ATOM},
    {"Clabbo", &bndlet, rundlg<Clabbo>, {"After each bond", "After all "}, 255, true, LABEL_BOND},
    {"Clabang", &anglet, rundlg<Clabang>, {nullptr, nullptr}, 255, false, LABEL_ANGLE},
    {"Cmaglab", &maglet, rundlg<Cmaglab>, {"After each atom", "After all atoms"}, 255, false, -1},
};

// Runs `c`'s dialog with `driver` on it.
int runcase(const LetteringCase& c, std::function<void(wxDialog*)> driver) {
  // The concrete type is hidden behind c.open, so the driver is queued for the modal loop and
  // finds its dialog there, as the modal window derived from LetteringDialog.
  wxTheApp->CallAfter([driver] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<LetteringDialog*>(w); d && d->IsModal()) {
        driver(d);
        // A driver that stops early, for example at a failed ASSERT, would leave the dialog open
        // and the run waiting for ever; it is cancelled instead.
        if (d->IsModal()) d->EndModal(wxID_CANCEL);
        return;
      }
    ADD_FAILURE() << "no label dialog";
  });
  return c.open(nullptr);
}

TEST_F(LabelDialogs, LetteringBlockLoadsAndStoresInTheDisplayUnit) {
  for (const LetteringCase& c : letteringcases) {
    SCOPED_TRACE(c.name);
    wxgen.unitcm = 1;
    wxgen.unitfac = 2.54;
    // Offsets are stored in one unit and shown multiplied by unitfac: 0.5 * 2.54 = 1.27. On OK the
    // typed 2.54 is divided again and stored as 1.0.
    c.record->xoff = 0.5;
    c.record->yoff = 0.0;
    c.record->color = 255;
    c.record->size = -10;
    std::snprintf(c.record->face, sizeof c.record->face, "DejaVu Sans");
    int result = runcase(c, [&](wxDialog* d) {
      EXPECT_EQ(labelof(d, ID_OFFSETGROUP), "Offset (cm.)");
      EXPECT_EQ(editof(d, IDC_EDITRIGHT)->GetValue(), "1.27");
      EXPECT_EQ(editof(d, IDC_EDITLR)->GetValue(), "255");
      EXPECT_EQ(editof(d, IDC_EDITLG)->GetValue(), "0");
      EXPECT_EQ(labelof(d, ID_FONTTEXT), "DejaVu Sans - 10 pt");
      EXPECT_EQ(dynamic_cast<wxCheckBox*>(d->FindWindow(ID_REPLOT))->GetValue(), c.replotAtStart);
      auto* seq = dynamic_cast<wxRadioBox*>(d->FindWindow(ID_SEQUENCE));
      if (c.seq[0]) {
        ASSERT_NE(seq, nullptr);
        EXPECT_EQ(seq->GetString(0), c.seq[0]);
        EXPECT_EQ(seq->GetString(1), c.seq[1]);
      } else {
        EXPECT_EQ(seq, nullptr);
      }
      EXPECT_EQ(d->FindWindow(ID_ZERO) != nullptr, c.zerokind >= 0);
      // ChangeValue sends no text event, so what OK stores must come from reading the fields at
      // that moment.
      editof(d, IDC_EDITRIGHT)->ChangeValue("2.54");
      editof(d, IDC_EDITLR)->ChangeValue("0");
      // With red 0 and blue 1 this makes 128 * 256 + 1 * 65536 = 98304, so a swap of two
      // components would be noticed.
      editof(d, IDC_EDITLG)->ChangeValue("128");
      editof(d, IDC_EDITLB)->ChangeValue("1");
      // Filled exactly to its limit, so the one character appended next has no room and the stored
      // name can be checked for its full length.
      editof(d, IDC_EDITPS)->ChangeValue(wxString(c.psmax, 'P'));
      editof(d, IDC_EDITPS)->AppendText("Q");  // one more cannot be typed
      EXPECT_EQ(editof(d, IDC_EDITPS)->GetValue(), wxString(c.psmax, 'P'));
      dynamic_cast<wxRadioBox*>(d->FindWindow(ID_BACKGROUND))->SetSelection(1);
      dynamic_cast<wxCheckBox*>(d->FindWindow(ID_REPLOT))->SetValue(false);
      click(d, ID_DIALOG_OK);
    });
    EXPECT_DOUBLE_EQ(c.record->xoff, 1.0);
    EXPECT_EQ(c.record->color, 98304u);
    EXPECT_EQ(c.record->opaque, 1);
    EXPECT_EQ(std::strlen(c.record->psfont), c.psmax);
    EXPECT_EQ(result, c.record == &maglet ? 1 : 0);  // Replot off: stored, not redrawn
  }
  EXPECT_EQ(axilet.opaque, 1);  // with the atom labels'
}

TEST_F(LabelDialogs, LetteringBlockRefusesAComponentOver255) {
  for (const LetteringCase& c : letteringcases) {
    SCOPED_TRACE(c.name);
    ui.clear();
    // A known colour, so the final check shows that the refused green of 256 did not spill into
    // the blue byte, where it would have given 65536.
    c.record->color = 0;
    runcase(c, [&](wxDialog* d) {
      editof(d, IDC_EDITLG)->ChangeValue("256");
      click(d, ID_DIALOG_OK);
      EXPECT_TRUE(d->IsModal());  // stays open
      click(d, ID_DIALOG_CANCEL);
    });
    EXPECT_TRUE(ui.sawText("Value of 256 is higher than limit of 255"));
    EXPECT_EQ(c.record->color, 0u);
  }
}

TEST_F(LabelDialogs, AFontChosenStaysAfterCancel) {
  for (const LetteringCase& c : letteringcases) {
    SCOPED_TRACE(c.name);
    c.record->size = -10;
    // Stands in for the user at the font chooser: it sets the font and returns OK, and the chooser
    // is not shown. The function passed must return int, hence the cast.
    auto pick = [](wxFontDialog* f) {
      f->GetFontData().SetChosenFont(wxFont(wxFontInfo(17).FaceName("DejaVu Serif")));
      return static_cast<int>(wxID_OK);
    };
    runcase(c, [&](wxDialog* d) {
      wxTEST_DIALOG(click(d, ID_FONT), Answer<wxFontDialog>(pick));
      EXPECT_EQ(labelof(d, ID_FONTTEXT), wxString(c.record->face) + " - 17 pt");
      click(d, ID_DIALOG_CANCEL);
    });
    // The font button writes to the record immediately, so Cancel keeps the new size. It replaces
    // the negative -10 with a positive number.
    EXPECT_EQ(c.record->size, 17);
  }
}

TEST_F(LabelDialogs, ZeroDisplacementsActsOnItsOwnKind) {
  // Indexed by the label kind in c.zerokind, so the order must follow the LABEL_ values.
  // "magnetic" only holds its place, as that dialog has no such button.
  const char* words[] = {"atom", "magnetic", "bond", "angle"};
  for (const LetteringCase& c : letteringcases) {
    if (c.zerokind < 0) continue;
    SCOPED_TRACE(c.name);
    ui.clear();
    // With nothing displaced, the button answers with a message naming its kind, which is enough
    // to tell which labels it would act on.
    bc.nmovelist = 0;
    runcase(c, [&](wxDialog* d) {
      click(d, ID_ZERO);
      click(d, ID_DIALOG_CANCEL);
    });
    EXPECT_TRUE(ui.sawText(std::string("No current ") + words[c.zerokind] + " label displacements"));
  }
}

TEST_F(LabelDialogs, StoredValuesOutsideTheirChoicesOpenWithoutAssertion) {
  // Values no choice in the dialogs offers. Opening must select a valid item anyway, and OK then
  // stores the nearest end of the range: 9 becomes 6, 7 becomes 5 and -1 becomes 0.
  bc.labmaxlet = 9;
  bc.bolabdec = 7;
  bc.anglabdec = -1;
  atmlet.show = 3;
  atmlet.opaque = 4;
  bndlet.sequence = -2;
  std::memset(atmlet.psfont, 'Q', sizeof atmlet.psfont);  // a name as long as the field, unterminated
  bc.nmovelist = 3;
  // These displacements name atoms far beyond the label arrays. Zeroing them must empty the list
  // without using the numbers as indexes.
  for (int i = 0; i < 3; ++i) movelist[i] = _movelist{100000 + i, LABEL_ATOM, 1, 1, 0, 0, 0};
  for (const LetteringCase& c : letteringcases) {
    SCOPED_TRACE(c.name);
    runcase(c, [&](wxDialog* d) {
      auto* limit = dynamic_cast<wxChoice*>(d->FindWindow(ID_LIMIT));
      if (limit) {
        EXPECT_NE(limit->GetSelection(), wxNOT_FOUND);
      }
      if (c.zerokind == LABEL_ATOM) {
        ASSERT_NE(limit, nullptr);
        EXPECT_EQ(limit->GetStringSelection(), "6");
        EXPECT_EQ(editof(d, IDC_EDITPS)->GetValue().length(), 63u);
        click(d, ID_ZERO);  // the items lie past every array
      }
      click(d, ID_DIALOG_OK);
    });
  }
  EXPECT_EQ(bc.labmaxlet, 6);
  EXPECT_EQ(bc.bolabdec, 5);
  EXPECT_EQ(bc.anglabdec, 0);
  EXPECT_EQ(bc.nmovelist, 0);
  // The unterminated name was cut to 63 characters and stored with its end marked, so strlen is
  // valid again.
  EXPECT_EQ(std::strlen(atmlet.psfont), 63u);
}

// Typing repaints only the letter swatch; a chosen colour fills the fields without text events.
TEST_F(LabelDialogs, TypingTurnsOnlyTheLetterSwatch) {
  atmlet.color = static_cast<unsigned>(rgb2cref(0, 0, 255));
  atmlet.bgcolor = static_cast<unsigned>(rgb2cref(255, 255, 255));
  wxColour letter, back;
  int textevents = 0;
  runcase(letteringcases[0], [&](wxDialog* d) {
    EXPECT_EQ(onscreen(d, ID_LETTERSWATCH), wxColour(0, 0, 255));
    // SetValue is needed here, since the swatch follows the text events that ChangeValue would
    // leave out. After the third field the letter colour is pure red.
    editof(d, IDC_EDITLR)->SetValue("255");
    editof(d, IDC_EDITLG)->SetValue("0");
    editof(d, IDC_EDITLB)->SetValue("0");
    letter = onscreen(d, ID_LETTERSWATCH);
    back = onscreen(d, ID_BACKSWATCH);
    // Bound after the typing, so it counts only events caused by the colour button. Text events
    // climb from the fields to the dialog, and Skip passes them on to the dialog's own handlers.
    d->Bind(wxEVT_TEXT, [&](wxCommandEvent& e) {
      ++textevents;
      e.Skip();
    });
    // Cleared so that the white the chooser starts with can come only from the dialog, which must
    // hand over its background fields.
    wxgen.curcolor = 0;
    wxTEST_DIALOG(click(d, ID_BACKCOLOR), Answer<Cpalcols>([](Cpalcols* p) {
                    EXPECT_EQ(p->custcolor, static_cast<unsigned>(rgb2cref(255, 255, 255)));
                    EXPECT_EQ(p->what, std::string("background"));
                    // choice runs one ahead of the palette entries, so 5 means entry 4.
                    p->choice = 5;  // entry 4, blue
                    return static_cast<int>(ID_DIALOG_OK);
                  }));
    EXPECT_EQ(editof(d, IDC_EDITBB)->GetValue(), "255");
    EXPECT_EQ(editof(d, IDC_EDITBR)->GetValue(), "0");
    click(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(letter, wxColour(255, 0, 0));
  EXPECT_EQ(back, wxColour(255, 255, 255));
  EXPECT_EQ(textevents, 0);
  EXPECT_EQ(atmlet.bgcolor, static_cast<unsigned>(rgb2cref(255, 255, 255)));  // Cancel
}

// ---- the angle-label list

TEST_F(LabelDialogs, AngleListSteps) {
  bool result = run<Clabang>([](Clabang* d) {
    EXPECT_EQ(labelof(d, ID_SPECPOS), "None");
    EXPECT_FALSE(d->FindWindow(IDC_EDITTYP)->IsShown());
    click(d, ID_SPECDELETE);  // nothing to delete
    click(d, ID_SPECNEW);
    EXPECT_EQ(labelof(d, ID_SPECPOS), "1 of 1");
    EXPECT_TRUE(d->FindWindow(IDC_EDITTYP)->IsShown());
    EXPECT_EQ(editof(d, IDC_EDITTYP)->GetValue(), "6");
    EXPECT_EQ(editof(d, IDC_EDITMANG)->GetValue(), "130");
    EXPECT_EQ(editof(d, IDC_EDITMDIST)->GetValue(), "2");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(d->FindWindow(ID_RECALC))->GetValue());
    // New adds an entry with the defaults 6, 130 and 2 without storing the fields on screen, so 11
    // is lost and number 1 keeps type 6. The same happens to the 12 typed into number 2, while
    // stepping back does store the 13 of number 3.
    editof(d, IDC_EDITTYP)->ChangeValue("11");
    click(d, ID_SPECNEW);  // the shown edit is dropped
    editof(d, IDC_EDITTYP)->ChangeValue("12");
    click(d, ID_SPECNEW);
    editof(d, IDC_EDITTYP)->ChangeValue("13");
    click(d, ID_SPECLAST);  // stores 13, shows number 2
    EXPECT_EQ(editof(d, IDC_EDITTYP)->GetValue(), "6");
    // Typed again, and this time kept because the step back stores it. The list is now 6, 12, 13,
    // and deleting number 1 leaves 12 and 13.
    editof(d, IDC_EDITTYP)->ChangeValue("12");
    click(d, ID_SPECLAST);
    EXPECT_EQ(labelof(d, ID_SPECPOS), "1 of 3");
    click(d, ID_SPECLAST);  // the first: nothing
    EXPECT_EQ(labelof(d, ID_SPECPOS), "1 of 3");
    click(d, ID_SPECDELETE);
    EXPECT_EQ(labelof(d, ID_SPECPOS), "1 of 2");
    EXPECT_EQ(editof(d, IDC_EDITTYP)->GetValue(), "12");
    dynamic_cast<wxCheckBox*>(d->FindWindow(ID_REPLOT))->SetValue(false);
    click(d, ID_DIALOG_OK);
  }, &Clabang::dodialog, static_cast<wxWindow*>(nullptr));
  EXPECT_TRUE(result);  // Recalculate ticked
  // The first message of the whole run: the delete on the empty list at the start asked nothing.
  EXPECT_EQ(ui.shown.front().text, "Delete angle specification number 1");
  ASSERT_EQ(bc.ninang, 2);
  EXPECT_EQ(inang[0].type, 12);
  EXPECT_EQ(inang[1].type, 13);
  EXPECT_EQ(bc.inangcap, 5);
}

TEST_F(LabelDialogs, AngleLineWidthInCentimetres) {
  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  bc.anglabwid = 0.002;
  bool result = run<Clabang>([](Clabang* d) {
    // The width is converted like the offsets: 0.002 * 2.54 = 0.00508 on opening, and the typed
    // 1.0 is stored as 1 / 2.54, about 0.394.
    EXPECT_EQ(editof(d, IDC_EDITWID)->GetValue(), "0.00508");
    editof(d, IDC_EDITWID)->ChangeValue("1.0");
    click(d, ID_DIALOG_OK);
  }, &Clabang::dodialog, static_cast<wxWindow*>(nullptr));
  EXPECT_FALSE(result);  // neither Replot nor Recalculate
  EXPECT_DOUBLE_EQ(bc.anglabwid, 1.0 / 2.54);
}

// ---- through the graphics window, on rock salt

class LabelCommands : public GraphicsWindowTest {
 protected:
  // Counts the generated bonds whose label is switched off. Any nonzero flag counts as one.
  int bondsoff() const {
    int n = 0;
    for (int i = 0; i < bc.ngnbond; ++i) n += gnbond[i].labeloff != 0;
    return n;
  }
  // Calls the button's handler directly with an empty event, so the recalculation has finished
  // when this returns.
  void recalculate() {
    wxCommandEvent event;
    grframe->OnButtoncalc(event);
  }
};

TEST_F(LabelCommands, BondLabelsDeletedSurviveCancelAndARecalculation) {
  calculatenacl();
  open();
  ASSERT_EQ(bc.ngnbond, 54);
  // Cleared first, so the 1 found after the dialog shows that deleting labels marks the structure
  // as changed even when Cancel follows.
  wxgen.modified = 0;
  // The driver must be queued before the command is sent, because the command opens the dialog
  // modally and returns after it has closed.
  whenshown<Clabbo>([](Clabbo* d) {
    click(d, ID_DELETEALL);
    click(d, ID_DIALOG_CANCEL);
  });
  command(14001);
  EXPECT_EQ(wxgen.modified, 1);
  recalculate();
  // The deletions are also remembered in a list of their own, one entry for each of the 54 bonds,
  // so they can be applied again to recalculated bonds. Restoring has to empty this list as well
  // as clear the flags.
  EXPECT_EQ(bc.nbondel, 54);
  EXPECT_EQ(bondsoff(), 54);
  ui.clear();
  whenshown<Clabbo>([](Clabbo* d) {
    click(d, ID_SHOWALL);
    click(d, ID_DIALOG_OK);
  });
  command(14001);
  EXPECT_TRUE(ui.sawText("There are 54 non-plotting bond labels - restore all?"));
  EXPECT_EQ(bc.nbondel, 0);
  EXPECT_EQ(bondsoff(), 0);
}

TEST_F(LabelCommands, AtomLabelsDeletedSurviveARecalculation) {
  calculatenacl();
  open();
  whenshown<Clabel>([](Clabel* d) {
    click(d, ID_DELETEALL);
    click(d, ID_DIALOG_CANCEL);
  });
  command(14000);
  recalculate();
  // Without atoms the comparison below would hold as 0 = 0 and prove nothing.
  ASSERT_GT(bc.ngnatom, 0);
  int off = 0;
  for (int i = 0; i < bc.ngnatom; ++i) off += gnatom[i].labeloff != 0;
  EXPECT_EQ(off, bc.ngnatom);
}

TEST_F(LabelCommands, AngleLabelsOkRecalculates) {
  calculatenacl();
  open();
  // No angle labels exist at first, so those found at the end come from the recalculation that OK
  // starts.
  ASSERT_EQ(bc.ngnang, 0);
  whenshown<Clabang>([](Clabang* d) {
    dynamic_cast<wxCheckBox*>(d->FindWindow(ID_SHOW))->SetValue(true);
    click(d, ID_SPECNEW);
    editof(d, IDC_EDITTYP)->ChangeValue("11");  // Na
    editof(d, IDC_EDITMDIST)->ChangeValue("3");
    // The widest angle possible, so with a distance of 3 the specification leaves out no angle at
    // Na for its size.
    editof(d, IDC_EDITMANG)->ChangeValue("180");
    click(d, ID_DIALOG_OK);
  });
  command(14002);
  EXPECT_EQ(anglet.show, 1);
  EXPECT_GT(bc.ngnang, 0);  // the handler recalculated
}

}  // namespace labeldialogs
