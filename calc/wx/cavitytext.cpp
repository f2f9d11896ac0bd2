// The cavity-listing text window.
#include "calc/wx/cavitytext.h"

#include "core/records.h"
#include "core/wx/textframe.h"

namespace {
// Nothing here resets this pointer when the window closes, so it counts only while isopen is set;
// both functions test isopen before they use it.
TextFrame* frame = nullptr;
bool isopen = false;  // kept by the window itself
}  // namespace

void showcavitylisting(wxWindow* parent, const char* path) {
  const wxString file = wxString::FromUTF8(path ? path : "");
  if (isopen && frame) {
    frame->readnewfile(file);
    frame->Raise();
    return;
  }
  frame = new TextFrame(&bc.wpcav, &isopen, file, parent, wxID_ANY, "Cavity Data (File: Cavval.ord)");
  frame->Show();
}

wxWindow* cavitylistingwindow() { return isopen ? frame : nullptr; }
