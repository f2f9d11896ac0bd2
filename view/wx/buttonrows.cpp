#include "view/wx/buttonrows.h"

#include <wx/button.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"

void addbuttons(wxWindow* dialog, wxSizer* sizer, std::initializer_list<DialogButton> buttons) {
  for (const DialogButton& k : buttons)
    sizer->Add(new wxButton(dialog, k.id, k.label, wxDefaultPosition, dialogButtonSize()), 0, wxALL, wxgen.border);
}
