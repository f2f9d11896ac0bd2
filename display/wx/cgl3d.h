// The 3-D settings dialogs of the "3D Parameters" menu and of the scene-file output dialog:
// general, material, fog and polyhedra (the light sources are in cgllight.h). Each shows its
// records, writes them back on OK and returns the state of "Replot" then; false otherwise.
#pragma once
#include "core/commandchanges.h"
#include "core/records.h"
#include "core/wx/validialog.h"
#include "display/gl3dsettings.h"

class Cglgeneral : public Validialog {  // "3D General"
 public:
  bool dodialog(wxWindow* parent);
  GlGeneralFields fields;

 private:
  void wxDesignerfunc();
};

class Cglmater : public Validialog {  // "3D Material Parameters"
 public:
  bool dodialog(wxWindow* parent);
  GlMaterFields fields;

 private:
  void wxDesignerfunc();
};

class Cglfog : public Validialog {  // "3D Fog (Fading)"
 public:
  bool dodialog(wxWindow* parent);
  GlFogFields fields;

 private:
  void wxDesignerfunc();
};

class Cglpoly : public Validialog {  // "3D Polyhedra"
 public:
  bool dodialog(wxWindow* parent);
  GlPolyFields fields;

 private:
  void setmvals() { fields = glpolyfields(); }
  void wxDesignerfunc();
};

// A button of the scene-file output dialog: the settings dialog over it, its result ignored
// (that dialog stays open and writes with the new settings), the structure marked modified.
template <class Dialog>
void runfromscenedialog(wxWindow* parent) {
  Dialog dialog;
  (void)dialog.dodialog(parent);
  tell(Told::scenesettings);
}
