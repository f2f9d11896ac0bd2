// Reading and setting the controls of a dialog in a test: a text field's text, a control's
// label, a radio box's item. Taken in with using-declarations, which hide helpers of the same
// name in the other files of a unity batch.
#pragma once
#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <string>

namespace dialogfields {

inline void settext(wxWindow* dialog, int id, const char* text) {
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
  ASSERT_NE(field, nullptr) << id;
  field->ChangeValue(text);
}

inline std::string label(wxWindow* dialog, int id) {
  wxWindow* w = dialog->FindWindow(id);
  return w ? std::string(w->GetLabel().utf8_str()) : "<none>";
}

inline void choose(wxWindow* dialog, int id, int item) {
  auto* box = dynamic_cast<wxRadioBox*>(dialog->FindWindow(id));
  ASSERT_NE(box, nullptr) << id;
  box->SetSelection(item);
}

// The item chosen as a click chooses it: selected, and the selection event sent.
inline void select(wxWindow* dialog, int id, int item) {
  auto* box = dynamic_cast<wxRadioBox*>(dialog->FindWindow(id));
  ASSERT_NE(box, nullptr) << id;
  box->SetSelection(item);
  wxCommandEvent event(wxEVT_RADIOBOX, id);
  event.SetEventObject(box);
  event.SetInt(item);
  box->ProcessWindowEvent(event);
}

inline std::string text(wxWindow* dialog, int id) {
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
  return field ? std::string(field->GetValue().utf8_str()) : "<none>";
}

}  // namespace dialogfields
