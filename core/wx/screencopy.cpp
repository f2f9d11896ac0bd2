// "Save Graphics Window".
#include "core/wx/screencopy.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>

#include "core/wx/dialogutil.h"

namespace {
ScreenFileWriter writer;
int lastDestination = 0;
}  // namespace

void doscreentobitmap(wxWindow* window, const wxBitmap& given) {
  // The window repaints under the dialog and the file chooser, and a repaint replaces the
  // picture it caches: the copy written is taken now, apart from it.
  const wxBitmap bitmap = given.IsOk() ? given.GetSubBitmap(wxRect(given.GetSize())) : wxBitmap();
  wxDialog dialog(window, wxID_ANY, "Save Graphics Window", wxPoint(20, 20), wxSize(280, 120),
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  new wxButton(&dialog, wxID_OK, "OK", wxPoint(210, 10), wxSize(60, 20));
  new wxButton(&dialog, wxID_CANCEL, "Cancel", wxPoint(210, 40), wxSize(60, 20));
  wxString choices[] = {".PNG File", "Clipboard"};
  auto* destination = new wxRadioBox(&dialog, wxID_ANY, "Destination", wxPoint(20, 20), wxDefaultSize, 2, choices,
                                     1, wxRA_SPECIFY_COLS);
  destination->SetSelection(lastDestination);
  scalelayout(&dialog);
  if (dialog.ShowModal() != wxID_OK) return;
  lastDestination = destination->GetSelection();
  if (writer) writer(lastDestination, bitmap);
}

void setScreenFileWriter(ScreenFileWriter w) { writer = std::move(w); }

const ScreenFileWriter& screenFileWriter() { return writer; }
