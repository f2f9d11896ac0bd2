// The scene-file output dialog and the choosers of the two writers.
#include "render3d/wx/cvrml.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>

#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "display/wx/cgl3d.h"
#include "display/wx/cgllight.h"
#include "render3d/povcav.h"
#include "render3d/scenefile.h"

namespace {

// Asks for the export options, then runs one of three writers. dodialog checks that the model mode
// can be exported, builds the controls, shows them modally and picks the writer from the file
// kind, the check box and the model mode. Each writer asks for its own path and passes the outcome
// to report. The ids tie the controls to the event table and to the lookups in dodialog, so they
// must be distinct within the dialog.
enum {
  ID_KINDTEXT = 8081,
  ID_NOTE1 = 8082,
  ID_NOTE2 = 8083,
  ID_NOTE3 = 8084,
  ID_CAVSPHERES = 6530,
  ID_SETTINGS = 8068,
  ID_GENERAL = 8086,
  ID_LIGHT = 8087,
  ID_MATERIAL = 8088,
  ID_FOG = 8089,
  ID_POLY = 8090
};

// Any other result passes silently, so the user sees a message only when opening or writing
// failed.
void report(SceneWrite result) {
  if (result == SceneWrite::openfailed) msgbox("File open failed");
  if (result == SceneWrite::writefailed) msgbox("File write failed");
}

wxButton* button(wxWindow* parent, int id, const char* label) {
  return new wxButton(parent, id, label, wxDefaultPosition, dialogButtonSize());
}

}  // namespace

void vrml() {
  std::string path;
  // A false answer from the chooser ends the export here, before any file is opened and without a
  // message.
  if (!getfilename(1, "Write a VRML File", "wrl", "VRML files", path)) return;
  report(writevrml(path));
}

void povray() {
  std::string path;
  if (!getfilename(1, "Write a POVRay File", "pov", "POVRay files", path)) return;
  report(writepovray(path));
}

// Offers the same chooser title and extension as povray; only the writer called differs.
void povraycav() {
  std::string path;
  if (!getfilename(1, "Write a POVRay File", "pov", "POVRay files", path)) return;
  report(writepovraycav(path));
}

// A settings button acts only through its entry here, so a new one needs an id, an entry and a
// handler.
wxBEGIN_EVENT_TABLE(Cvrml, Validialog)
  EVT_BUTTON(ID_GENERAL, Cvrml::OnButGeneral)
  EVT_BUTTON(ID_LIGHT, Cvrml::OnButLight)
  EVT_BUTTON(ID_MATERIAL, Cvrml::OnButMat)
  EVT_BUTTON(ID_FOG, Cvrml::OnButFog)
  EVT_BUTTON(ID_POLY, Cvrml::OnButPoly)
wxEND_EVENT_TABLE()

int Cvrml::dodialog(int kind, wxWindow* parent) {
  if (!scenefileallowed(kind)) return 0;
  // Set again at each call, so the box starts ticked even if it was cleared the last time this
  // object was used.
  cavspheres_ = true;
  kind_ = kind;
  const bool pov = kind == 1;
  if (!initvalidialog(parent, pov ? "Write POV-Ray File" : "Write VRML File", pov ? "POVRAY" : "HIDD_FILE_VRML"))
    return 0;
  // The controls have to exist before the next two calls, which find them by id.
  wxDesignerfunc();
  DDX_Check(ID_CAVSPHERES, cavspheres_);
  SetDlgItemText(ID_KINDTEXT, pov ? "Write a POV-Ray 3D file" : "Write a VRML 3D file");
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  if (!pov) {
    vrml();
  } else if (cavspheres_ && bc.dispmode == ModelMode::cavities) {
    povraycav();
  } else {
    povray();
  }
  // Means that OK was pressed and a writer ran, not that a file exists: a cancelled chooser or a
  // failed write also ends here.
  return 1;
}

void Cvrml::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, ID_KINDTEXT, "Write a VRML 3D file"), 0, wxALL, b);
  left->Add(new wxStaticText(this, ID_NOTE1, "Settings for 3D files are the same"), 0, wxLEFT | wxRIGHT | wxTOP, b);
  left->Add(new wxStaticText(this, ID_NOTE2, "as for the 3D drawing modes -"), 0, wxLEFT | wxRIGHT, b);
  left->Add(new wxStaticText(this, ID_NOTE3, "use the buttons to the right"), 0, wxLEFT | wxRIGHT | wxBOTTOM, b);
  left->Add(new wxCheckBox(this, ID_CAVSPHERES, "Cavities - use spheres"), 0, wxALL, b);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  addokcancelhelp(this, row);
  left->Add(row, 0, wxALL, b);
  top->Add(left, 0, wxALL, b);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(this, ID_SETTINGS, "3D Display Settings"), 0, wxALL, b);
  right->Add(button(this, ID_GENERAL, "General"), 0, wxALL, b);
  right->Add(button(this, ID_LIGHT, "Lighting"), 0, wxALL, b);
  right->Add(button(this, ID_MATERIAL, "Material"), 0, wxALL, b);
  right->Add(button(this, ID_FOG, "Fog (fading)"), 0, wxALL, b);
  right->Add(button(this, ID_POLY, "Polyhedra"), 0, wxALL, b);
  top->Add(right, 0, wxALL, b);
  // The dialog takes ownership of top, which owns the nested sizers, and the controls are children
  // of the dialog, so nothing built here is deleted by hand. Fitting comes last because it
  // measures the finished layout.
  SetSizerAndFit(top);
}

// The five handlers differ only in the dialog type they name; each opens its settings dialog from
// this one, so settings can be changed before OK starts the writer.
void Cvrml::OnButGeneral(wxCommandEvent&) { runfromscenedialog<Cglgeneral>(this); }
void Cvrml::OnButLight(wxCommandEvent&) { runfromscenedialog<Cgllight>(this); }
void Cvrml::OnButMat(wxCommandEvent&) { runfromscenedialog<Cglmater>(this); }
void Cvrml::OnButFog(wxCommandEvent&) { runfromscenedialog<Cglfog>(this); }
void Cvrml::OnButPoly(wxCommandEvent&) { runfromscenedialog<Cglpoly>(this); }
