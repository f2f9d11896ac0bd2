// "PostScript Output": colour, background, destination, full page or frame, orientation and
// the frame in dots, inches or centimetres; on OK the document is written.
#pragma once
#include <wx/radiobox.h>

#include "core/wx/validialog.h"
#include "output/psdialog.h"

class Cpostsc : public Validialog {
 public:
  // toprinter chooses the window title only; source 0 structure, 1 powder, 2 precession.
  // 1 after OK (the document written or its failure reported), 0 after Cancel.
  int dodialog(int toprinter, int source, wxWindow* parent, const wxString& title);

  PsOutputFields fields;

 private:
  void wxDesignerfunc();
  void OnInitDialog();
  void OnClickedButsetting(wxCommandEvent&);
  void OnClickedAnyRadio(wxCommandEvent&);
  void setvals();

  int toprinter_ = 0;
  wxString title_;
  wxRadioBox* unitbox_ = nullptr;  // "Units for frame"
};
