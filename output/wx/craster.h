// "Raster Files": file type, pixel size, the frame in dots, inches or centimetres, nominal
// resolution, compression and the stipple series; on OK the raster file is written.
#pragma once
#include <wx/radiobox.h>

#include "core/wx/validialog.h"
#include "output/rasterdialog.h"

class Craster : public Validialog {
 public:
  // source 0 structure, 1 powder, 2 precession; `title` ends the window title. 1 after OK
  // (the file written or its failure reported), 0 after Cancel.
  int dodialog(int source, wxWindow* parent, const wxString& title);

  RasterFields fields;

 private:
  void wxDesignerfunc();
  int OnInitDialog();
  void OnClickedAnyRadio(wxCommandEvent&);
  void setvals();

  wxString title_;
  wxRadioBox* unitbox_ = nullptr;  // "Units for frame"
};
