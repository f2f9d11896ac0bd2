#include "display/wx/stylecontrols.h"

#include <wx/arrstr.h>

wxChoice* shadechoice(wxWindow* parent, int id, int width) {
  wxArrayString items;
  items.Add("0 white");
  for (int k = 1; k <= 14; ++k) items.Add(wxString::Format("%d", k));
  items.Add("15 black");
  return new wxChoice(parent, id, wxDefaultPosition, wxSize(width, -1), items);
}
