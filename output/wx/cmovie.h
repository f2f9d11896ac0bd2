// The movie dialog: pixel size, the frame in dots, inches or centimetres at a nominal
// resolution, frames per second, the rotation's axis, step and maximum or the vibration's
// seconds per cycle, and the sound option; on OK the movie of its kind is written.
#pragma once
#include <wx/radiobox.h>

#include "core/wx/validialog.h"
#include "output/moviedialog.h"

class Cmovie : public Validialog {
 public:
  Cmovie() = default;
  ~Cmovie() override = default;
  // kind 0 rotation, 1 vibration, 2 thermal motion. 1 after OK (whatever the writer did; "Finished
  // writing movie" when it wrote one), 0 after Cancel or when the dialog cannot be made.
  int dodialog(int kind, wxWindow* parent);

  MovieFields fields;

 private:
  void wxDesignerfunc();
  int OnInitDialog();
  void OnClickedAnyRadio(wxCommandEvent&);
  void OnButbrowse(wxCommandEvent&);
  void OnOk(wxCommandEvent&);
  void setvals();

  int kind_ = 0;
  wxRadioBox* unitbox_ = nullptr;  // "Units for frame"
  wxDECLARE_EVENT_TABLE();
};
