// The dialog before a scene-file export: the 3-D settings dialogs a button away, and for
// POV-Ray the choice of spheres for the cavities. OK runs the writer, which asks for the file.
#pragma once
#include <wx/window.h>

#include "core/wx/validialog.h"

class Cvrml : public Validialog {
 public:
  ~Cvrml() override = default;
  // kind 0 VRML, 1 POV-Ray: 1 after OK and the writer, 0 after Cancel, and 0 without the
  // dialog (and a message) in a model mode whose picture the files cannot hold.
  int dodialog(int kind, wxWindow* parent);

 private:
  void wxDesignerfunc();
  void OnButGeneral(wxCommandEvent& event);
  void OnButLight(wxCommandEvent& event);
  void OnButMat(wxCommandEvent& event);
  void OnButFog(wxCommandEvent& event);
  void OnButPoly(wxCommandEvent& event);

  bool cavspheres_ = true;
  int kind_ = 0;
  wxDECLARE_EVENT_TABLE();
};

// The writers with their file choosers and messages.
void vrml();
void povray();
// The POV-Ray cavity scene with its cell box.
void povraycav();
