// Boundary option chooser and the boundary input on the window side.
#include "input/wx/cbndry.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "input/boundaryinput.h"
#include "input/wx/cbndfrms.h"
#include "input/wx/cbndmol.h"
#include "input/wx/cbndnone.h"
#include "input/wx/cbndsl.h"
#include "input/wx/cbndtr.h"
#include "input/wx/cbnducell.h"
#include "input/wx/csphere.h"

namespace {

// Lets the user choose a boundary option and opens the dialog that belongs to it. getboundary
// wraps the parent window in a WindowBoundaryDialogs and hands it to the overload that knows only
// the chooser and open calls. The chooser shows ten radio buttons in two boxes but keeps one
// checked button for both in current. Its choice goes back as a return value, whereas the option
// dialogs report through bc, since open drops what they return.
enum {
  ID_FIRSTBUTTON = 7401,  // the ten option buttons, in chooser order
  // A hidden button in each box takes the check when no button of the box is to be checked:
  // a radio group of the toolkit always has one button on.
  ID_HIDDENSTANDARD = 7411,
  ID_HIDDENMOLECULES = 7412,
};

const char* const standardlabels[] = {"Default unit cell", "Enter forms", "Slice", "No boundaries (molecule)",
                                      "Translation limits (polymer)", "Sphere"};
const char* const moleculelabels[] = {"Unit cells - molecules", "Enter forms - molecules", "Slice - molecules",
                                      "Sphere - molecules"};
// Buttons 0 to 5 belong to the first box and 6 to 9 to the second. The value must match the length
// of standardlabels, and the loop over ten buttons must match both label tables together.
constexpr int nstandard = 6;

class WindowBoundaryDialogs : public BoundaryDialogs {
 public:
  explicit WindowBoundaryDialogs(wxWindow* parent) : parent_(parent) {}

  int chooser() override {
    Cbndry dialog;
    return dialog.dodialog(parent_);
  }

  // The plain and the molecule variants of forms, slice and sphere share one dialog. Cbndsl tells
  // its two apart by reading bc.bndoption, not the argument, so bc must already hold the option
  // when this is called. An option without a case opens nothing.
  void open(int option) override {
    switch (option) {
      case Boundary::unitcell: {
        Cbnducell dialog;
        dialog.dodialog(parent_);
        break;
      }
      case Boundary::forms:
      case Boundary::formsmolecules: {
        Cbndfrms dialog;
        dialog.dodialog(parent_);
        break;
      }
      case Boundary::slice:
      case Boundary::slicemolecules: {
        Cbndsl dialog;
        dialog.dodialog(parent_);
        break;
      }
      case Boundary::molecule: {
        Cbndnone dialog;
        dialog.dodialog(0, 0, parent_);
        break;
      }
      case Boundary::celllimits: {
        Cbndtr dialog;
        dialog.dodialog(parent_);
        break;
      }
      case Boundary::sphere:
      case Boundary::spheremolecules: {
        Csphere dialog;
        dialog.dodialog(parent_);
        break;
      }
      case Boundary::cellsmolecules: {
        Cbndmol dialog;
        dialog.dodialog(parent_);
        break;
      }
      default:
        break;
    }
  }

 private:
  wxWindow* parent_;
};

}  // namespace

void getboundary(wxWindow* parent) {
  WindowBoundaryDialogs dialogs(parent);
  getboundary(dialogs);
}

int Cbndry::dodialog(wxWindow* parent) {
  const int entry = bc.bndoption;
  current = chooserbutton(entry);
  if (!initvalidialog(parent, "Boundary Option", "STR_INPUT1_BOUNDARY")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* boxes = new wxBoxSizer(wxHORIZONTAL);
  auto* standard = new wxStaticBoxSizer(wxVERTICAL, this, "Standard");
  auto* molecules = new wxStaticBoxSizer(wxVERTICAL, this, "Molecules in crystal");
  for (int k = 0; k < 10; ++k) {
    // wxRB_GROUP starts a new radio group at buttons 0 and 6. Without it on button 6 the toolkit
    // would not treat the two boxes as groups of their own.
    const bool first = k == 0 || k == nstandard;
    wxStaticBoxSizer* box = k < nstandard ? standard : molecules;
    box->Add(new wxRadioButton(box->GetStaticBox(), ID_FIRSTBUTTON + k,
                               k < nstandard ? standardlabels[k] : moleculelabels[k - nstandard],
                               wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0),
             0, wxALL, b);
    // The hidden button is made right after the last visible one of its box, after k = 5 and k =
    // 9, and without wxRB_GROUP, so that it joins the group of that box.
    if (k == nstandard - 1 || k == 9) {
      auto* hidden = new wxRadioButton(box->GetStaticBox(), k < nstandard ? ID_HIDDENSTANDARD : ID_HIDDENMOLECULES,
                                       wxEmptyString);
      hidden->Hide();
      box->Add(hidden);
    }
  }
  boxes->Add(standard, 0, wxALL | wxEXPAND, b);
  boxes->Add(molecules, 0, wxALL | wxEXPAND, b);
  top->Add(boxes, 0, wxALL, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  addokcancelhelp(this, buttons);
  top->Add(buttons, 0, wxALIGN_CENTER | wxALL, b);
  SetSizerAndFit(top);
  // Both groups start on their hidden button, so that neither shows a check that was not chosen.
  // Only then is the current button checked, if there is one.
  setchecked(0, false);
  setchecked(nstandard, false);
  if (current >= 0) setchecked(current, true);
  Bind(wxEVT_RADIOBUTTON, &Cbndry::Onradiobuttons, this);
  if (MyShowModal() != ID_DIALOG_OK) return entry;
  return chooseroption(current);
}

// Clearing a button means checking the hidden one of the same box, as a radio button goes off only
// when another of its group goes on. For button 7, on sets id 7401 + 7 = 7408 and off sets
// ID_HIDDENMOLECULES. An index outside 0 to 9, such as -1 for none, changes nothing.
void Cbndry::setchecked(int button, bool on) {
  if (button < 0 || button > 9) return;
  const int id = on ? ID_FIRSTBUTTON + button : button < nstandard ? ID_HIDDENSTANDARD : ID_HIDDENMOLECULES;
  if (auto* r = dynamic_cast<wxRadioButton*>(FindWindow(id))) r->SetValue(true);
}

// Keeps the two boxes acting as one group: chooserclick decides from the old and the clicked
// button which one is to be checked. SetValue sends no radio button event, so the calls to
// setchecked do not lead back into this handler.
void Cbndry::Onradiobuttons(wxCommandEvent& event) {
  const int k = event.GetId() - ID_FIRSTBUTTON;
  const int next = chooserclick(current, k);
  if (next == current) return;
  // The old button has to be cleared before the new one is checked. Going from button 1 to 4, both
  // in the first box, checks the hidden button 7411 and then 7405; in the reverse order the hidden
  // button would end up checked and the choice would not show.
  if (current >= 0) setchecked(current, false);
  setchecked(next, true);
  current = next;
}
