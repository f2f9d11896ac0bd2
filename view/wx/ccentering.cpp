// Centering and displacements.
#include "view/wx/ccentering.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "view/projection.h"
#include "view/wx/buttonrows.h"

namespace {
enum : int { ID_REPLOT = 6170, ID_CHOICE = 6022, ID_HORIZONTAL = 6030, ID_VERTICAL = 6031 };
}  // namespace

int Ccentering::dodialog(wxWindow* parent) {
  // The choice is worked out from the present state by centringchoice, while the two displacements
  // are plain copies. Nothing is written back before centringok, so Cancel leaves the centring
  // alone.
  choice = centringchoice();
  replot = true;
  horizontal = wxgen.disph;
  vertical = wxgen.dispv;
  if (!initvalidialog(parent, "Centering", "STR_INPUT2_CENTERING")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(checkandbuttons(this, ID_REPLOT, "Replot"), 0, wxALL, b);
  // The selected position is the choice handed to centringok: 0 for none, 1 for automatic, 2 for
  // the constant displacement. New entries belong at the end, or the numbers shift.
  const wxString choices[] = {"No centering or displacements    ", "Automatic centering",
                              "Constant displacement (A):"};
  top->Add(new wxRadioBox(this, ID_CHOICE, "Centering mode", wxDefaultPosition, wxDefaultSize, 3, choices, 1,
                          wxRA_SPECIFY_COLS),
           0, wxALL, b);
  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "Displacements");
  // Makes one column per displacement, with the caption below its field; the ids in the pairs are
  // those bound further down.
  for (const auto& [id, label] : {std::pair{ID_HORIZONTAL, "Horizontal"}, std::pair{ID_VERTICAL, "Vertical"}}) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(80, -1)), 0, wxALL, b);
    column->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALL, b);
    group->Add(column, 0, wxALL, b);
  }
  top->Add(group, 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Check(ID_REPLOT, replot);
  // Automatic centring leaves the offsets it fitted: shown as "%g" shows them.
  DDX_Text(ID_HORIZONTAL, horizontal, false, 0, 0, ddx::SIXDIGITS);
  // With the flag false, the two zeros are not limits, so displacements of either sign can be
  // entered.
  DDX_Text(ID_VERTICAL, vertical, false, 0, 0, ddx::SIXDIGITS);
  DDX_Radio(ID_CHOICE, choice);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // Both displacements are passed along whichever mode was picked.
  centringok(choice, horizontal, vertical);
  return replot ? 1 : 0;
}
