// Controls the input record editors (bonds, polyhedra) and their lists share: the colour group
// with its two swatches and chooser buttons, the 16 black-and-white shades, fields read as
// typed, and the selected line.
#pragma once
#include <wx/arrstr.h>
#include <wx/dc.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include "core/wx/validialog.h"

namespace RecordIds {
enum : int {
  rimlabel = 6072, rimred = 6122, rimgreen = 6123, rimblue = 6124, rimswatch = 6125, rimbutton = 6126,
  filllabel = 6074, fillred = 6127, fillgreen = 6128, fillblue = 6129, fillswatch = 6130, fillbutton = 6131,
  rimpatlabel = 6104, rimpat = 6132, fillpatlabel = 6105, fillpat = 6133,
  penlabel = 6107, pen = 6134, widthlabel = 6001, width = 6135,
};
}  // namespace RecordIds

// "0 white", "1" ... "14", `black` ("15 black"; the global properties dialog writes it with two
// blanks).
wxArrayString shadechoices(const char* black = "15 black");
// The eleven ORTEP temperature-factor types of the atom dialogs, item k type k, and the labels of
// the six coefficients.
extern const char* const orteptypes[11];
extern const char* const coeflabels[6];
// The group `title` of the rim and fill shade choices, fill or rim first.
wxStaticBoxSizer* shadegroup(wxWindow* dialog, const char* title, bool fillfirst);
// "Pen no:" and "Line width:" with their fields.
wxBoxSizer* penrow(wxWindow* dialog);

// The group "Colors (RGB 0-255)": rows "Rim:" and "Fill:", three fields each, a swatch and
// "Select Rim Color..." / "Select Fill Color...".
wxStaticBoxSizer* colourgroup(wxWindow* dialog);
// Binds the six fields to red, green, blue of rim and fill, checked 0 to 255 at OK.
void bindcolours(wxWindow* dialog, int rim[3], int fill[3]);
// The six fields as typed, without the checks of OK; a field that cannot be read keeps its value.
void readcolours(wxWindow* dialog, int rim[3], int fill[3]);
void paintswatches(wxDC& dc, wxWindow* dialog, const int rim[3], const int fill[3]);

// Field `id` as typed: the value stays when the text cannot be read.
void takeint(wxWindow* dialog, int id, int& value);
void takedouble(wxWindow* dialog, int id, double& value);
// The selection of choice `id`, when it has one.
void takechoice(wxWindow* dialog, int id, int& value);

// The selected line of a list dialog into bc.listsel (-1 for none), before Revise or Delete.
int takelistsel(wxListBox* list);

// What the two record editors share: the swatches follow the typing in the colour fields, the
// colour buttons open the colour chooser, and the fields are shown again after a step.
class RecordEditor : public Validialog {
 protected:
  // The editor's colour members, and what the colour chooser is told it chooses.
  void bindcolourevents(int* rim, int* fill, const char* rimwhat, const char* fillwhat);
  // The members into the controls, with the typing handlers off meanwhile.
  void showfields();
  virtual void readcontrols() = 0;  // as typed, without the checks of OK
  virtual void OnInitDialog() = 0;
  bool ready = false;  // the controls are set up

 private:
  void choosecolour(int* rgb, const char* what);
  void OnClickedButfill(wxCommandEvent&) { choosecolour(fill_, fillwhat_); }
  void OnClickedButrim(wxCommandEvent&) { choosecolour(rim_, rimwhat_); }
  void OnKillfocusf(wxCommandEvent&);
  void OnKillfocusr(wxCommandEvent&);
  void OnPaint(wxPaintEvent&);
  int* rim_ = nullptr;
  int* fill_ = nullptr;
  const char* rimwhat_ = "";
  const char* fillwhat_ = "";
};
