// The rows of the output dialogs' frames.
#include "output/wx/framerows.h"

#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/validialog.h"

// Builds the units box and the frame-size group and adds both to the caller's row. The controls
// become children of the dialog or of the group's static box, so the returned pointer is for
// reading and setting the selection, not for deleting.
wxRadioBox* frameunitsrow(wxWindow* dialog, wxSizer* row, int unitsid, const wxString (&units)[3], int acrossid,
                          int downid) {
  const int b = wxgen.border;
  auto* unitbox = new wxRadioBox(dialog, unitsid, "Units for frame", wxDefaultPosition, wxDefaultSize, 3, units, 1,
                                 wxRA_SPECIFY_COLS);
  row->Add(unitbox, 0, wxALL, b);
  auto* frame = new wxStaticBoxSizer(wxHORIZONTAL, dialog, "Frame size");
  wxWindow* in = frame->GetStaticBox();
  // Adds one column, a field with its caption beneath; the name is set as the window name, apart
  // from the id.
  const auto side = [&](int id, const char* name, const char* label) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxTextCtrl(in, id, "", wxDefaultPosition, wxSize(90, -1), 0, wxDefaultValidator, name), 0,
                wxALL, b);
    column->Add(new wxStaticText(in, wxID_ANY, label), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);
    frame->Add(column, 0, wxALL, b);
  };
  side(acrossid, "IDC_EDITACROSS", "Across");
  side(downid, "IDC_EDITDOWN", "Down");
  row->Add(frame, 0, wxALL, b);
  return unitbox;
}
