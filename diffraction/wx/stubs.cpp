// The stand-ins of diffraction/wx/stubs.h.
#include "diffraction/wx/stubs.h"

#include "core/records.h"
#include "core/stubcalls.h"

int Cprecess::dodialog(wxWindow*) { return dialogstub("Cprecess"); }

wxFrame* newpatternwindow(bool precession, wxWindow* parent, const wxString& title, const wxPoint& pos,
                          const wxSize& size) {
  recordcommand(precession ? "newpatternwindow(precession)" : "newpatternwindow(powder)");
  auto* frame = new wxFrame(parent, wxID_ANY, title, pos, size);
  (precession ? bc.precopen : bc.powopen) = 1;
  frame->Bind(wxEVT_DESTROY, [frame, precession](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == frame) (precession ? bc.precopen : bc.powopen) = 0;
    event.Skip();
  });
  return frame;
}
