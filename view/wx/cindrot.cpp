// Rotate Structure Fragment.
#include "view/wx/cindrot.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "view/fragmentdialogs.h"
#include "view/wx/buttonrows.h"
#include "view/wx/calign.h"
#include "view/wx/ccartrot.h"
#include "view/wx/cremrot.h"
#include "view/wx/cvecrot.h"

namespace {
// Starts one of four rotation dialogs on the current fragment, or makes the fragment's present
// orientation its default. The radio box is tied to operation, which OnClickedButrot reads afresh
// at each press, and bc.fragonly is 1 just while the chosen dialog runs. The buttons act at once,
// so the result of dodialog tells only how the window was closed.
enum : int { ID_NUMBER = 6450, ID_OPERATION = 6451, ID_ROTATE = 6452, ID_DEFAULT = 6453 };

// Turns the selected fragment alone while the dialog runs, however it ends.
class FragmentOnly {
 public:
  FragmentOnly() { bc.fragonly = 1; }
  // Writes 0 instead of restoring an earlier value, so two of these objects must not overlap: the
  // end of the inner one would clear the flag for the outer.
  ~FragmentOnly() { bc.fragonly = 0; }
  // A copy would clear the flag in its own destructor while the first object still needs it.
  FragmentOnly(const FragmentOnly&) = delete;
  FragmentOnly& operator=(const FragmentOnly&) = delete;
};
}  // namespace

int Cindrot::dodialog(wxWindow* parent) {
  recordcommand("Cindrot::dodialog");
  // Each opening starts at the first choice, whatever was used last time.
  operation = cartesianaxes;
  if (!initvalidialog(parent, "Rotate Structure Fragment", "STR_TRANSFORM_ROT")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  addbuttons(this, head, {{ID_DIALOG_HELP, "Help"}, {ID_DIALOG_OK, "Done"}});
  top->Add(head, 0, wxALL, b);
  top->Add(fragmentnumberrow(this, ID_NUMBER), 0, wxALL, b);
  auto* choose = new wxBoxSizer(wxHORIZONTAL);
  // The order must match the enum in the class, since the index of the chosen button becomes
  // operation: the third text, index 2, is alignment.
  const wxString operations[] = {"Rotate on Cartesian axes", "Rotate on structure vector", "Align face or vector",
                                 "Remove previous rotations"};
  choose->Add(new wxRadioBox(this, ID_OPERATION, "Operation", wxDefaultPosition, wxDefaultSize, 4, operations, 1,
                             wxRA_SPECIFY_COLS),
              0, wxALL, b);
  addbuttons(this, choose, {{ID_ROTATE, "Rotate..."}});
  top->Add(choose, 0, wxALL, b);
  auto* keep = new wxBoxSizer(wxHORIZONTAL);
  keep->Add(new wxStaticText(this, wxID_ANY, "Make current orientation the default --"), 0,
            wxALIGN_CENTER_VERTICAL | wxALL, b);
  addbuttons(this, keep, {{ID_DEFAULT, "Set Default"}});
  top->Add(keep, 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Radio(ID_OPERATION, operation);
  Bind(wxEVT_BUTTON, &Cindrot::OnClickedButrot, this, ID_ROTATE);
  Bind(wxEVT_BUTTON, &Cindrot::OnClickedButdefault, this, ID_DEFAULT);
  return MyShowModal() == ID_DIALOG_OK ? 1 : 0;
}

void Cindrot::OnClickedButrot(wxCommandEvent&) {
  // Brings the radio choice into operation while the window stays open; if the transfer fails, no
  // rotation dialog is started.
  if (!TransferDataFromWindow()) return;
  // Needs a name to live until the function returns. A nameless temporary would end with this
  // statement and clear the flag before the dialog below opens.
  FragmentOnly only;
  switch (operation) {
    case cartesianaxes: (void)Ccartrot().dodialog(this); break;
    case structurevector: (void)Cvecrot().dodialog(this); break;
    case alignment: (void)Calign().dodialog(this); break;
    case removal: (void)Cremrot().dodialog(this); break;
    default: break;
  }
}

void Cindrot::OnClickedButdefault(wxCommandEvent&) {
  if (msgbox("Set the current orientation as default ?", "", MB_OK | MB_CANCEL) != MB_OK) return;
  // Without a current fragment the confirmed question has no effect.
  if (_frag* f = currentfragment()) setdefaultorientation(*f);
}
