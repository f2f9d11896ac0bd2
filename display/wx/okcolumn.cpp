/*
 * Builds a vertical sizer of three equally sized buttons from a small table of ids and labels, in
 * table order; the caller must place the returned sizer.
 */
#include "display/wx/okcolumn.h"

#include <wx/button.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/validialog.h"

wxBoxSizer* okcolumn(wxWindow* dialog) {
  const int b = wxgen.border;
  auto* column = new wxBoxSizer(wxVERTICAL);
  const struct {
    int id;
    const char* label;
  } buttons[] = {{ID_DIALOG_OK, "OK"}, {ID_DIALOG_CANCEL, "Cancel"}, {ID_DIALOG_HELP, "Help"}};
  for (const auto& button : buttons)
    column->Add(new wxButton(dialog, button.id, button.label, wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  return column;
}
