// "Crystal Edge and Face Display": what is drawn (atoms, crystal), the crystal's edges and
// faces, the back edges, their colours, patterns, pens and dashes, and the faces' opacity.
#pragma once
#include "display/crystalstyle.h"
#include "display/wx/letteringdialog.h"

class Ccrysedges : public LetteringDialog {
 public:
  // fromforms 1 when the display-forms dialog opens this one: "Face Geometry" is then
  // disabled. True after OK with "Replot" on; nothing is stored unless OK.
  bool dodialog(int fromforms, wxWindow* parent);
  // The dash-length caption by the display unit.
  bool OnInitDialog();

  EdgeFields fields;

  // "Face Geometry": the display-forms dialog with its way back here disabled; set at the
  // program's start (installprogram), by the windows that own both dialogs.
  static int (*openforms)(wxWindow* parent);

 private:
  void wxDesignerfunc();
  void afterchosencolour() override { OnInitDialog(); }
  void OnButforms(wxCommandEvent&);

  ColourSwatch* frontswatch_ = nullptr;
  ColourSwatch* backswatch_ = nullptr;
  ColourSwatch* faceswatch_ = nullptr;
};
