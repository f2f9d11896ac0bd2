// The items of a choice that it cannot show whole. GTK shortens an item its choice cannot
// hold ("Stand..."): a choice shows each item whole when it is as wide as the item's text, as
// the toolkit measures it, with the theme's arrow, padding and frame around it.
#pragma once
#include <wx/choice.h>

#include <string>
#include <vector>

// Selects each item of `choice` in turn: "<item>: needs w, has w" for those it cuts. The
// selection is put back.
inline std::vector<std::string> cutitems(wxChoice* choice) {
  std::vector<std::string> cut;
  const int selected = choice->GetSelection();
  for (unsigned i = 0; i < choice->GetCount(); ++i) {
    choice->SetSelection(static_cast<int>(i));
    const wxString item = choice->GetStringSelection();
    const int need = choice->GetSizeFromTextSize(choice->GetTextExtent(item).x).x;
    if (choice->GetSize().x < need)
      cut.push_back(std::string(item.utf8_str()) + ": needs " + std::to_string(need) + ", has " +
                    std::to_string(choice->GetSize().x));
  }
  choice->SetSelection(selected);
  return cut;
}
