// The shared rows of the scene-object editors.
#include "display/wx/editorrows.h"

#include <wx/button.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include "core/colour.h"
#include "core/fieldtext.h"
#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/validialog.h"
#include "display/wx/cpalcols.h"

namespace {
// Centred across a horizontal row; a vertical sizer takes no vertical alignment.
int flags(wxSizer* s) {
  // A sizer that is not a box sizer, such as a grid, gives null and so gets the vertical centring.
  // A wxStaticBoxSizer is a box sizer too and goes by its orientation.
  auto* box = dynamic_cast<wxBoxSizer*>(s);
  return wxALL | (box && box->GetOrientation() == wxVERTICAL ? 0 : wxALIGN_CENTER_VERTICAL);
}
}  // namespace

void addbutton(wxWindow* dialog, wxSizer* s, int id, const char* text, wxSize size) {
  s->Add(new wxButton(dialog, id, text, wxDefaultPosition, size), 0, flags(s), wxgen.border);
}

void addfield(wxWindow* dialog, wxSizer* s, int id, const char* name, int width) {
  s->Add(new wxTextCtrl(dialog, id, "", wxDefaultPosition, wxSize(width, dialogControlHeight()), wxTE_PROCESS_ENTER,
                        wxDefaultValidator, name),
         0, flags(s), wxgen.border);
}

wxStaticText* addlabel(wxWindow* dialog, wxSizer* s, int id, const char* text, wxSize size) {
  auto* t = new wxStaticText(dialog, id, text, wxDefaultPosition, size);
  s->Add(t, 0, flags(s), wxgen.border);
  return t;
}

// The count label starts empty and is returned so that the caller can set its text; countwidth
// reserves the room that an empty text would not.
wxStaticText* addheadrow(wxWindow* dialog, wxSizer* top, int countid, int countwidth) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  wxStaticText* count = addlabel(dialog, row, countid, "", wxSize(countwidth, -1));
  dummyradio(dialog, row);
  addhelpcancelok(dialog, row, flags(row));
  top->Add(row, 0, wxALL, wxgen.border);
  return count;
}

// Both lines get the same lineid, so a search by that id finds only one of them.
void addtitlerow(wxWindow* dialog, wxSizer* top, int lineid, int labelid, const char* text, int linewidth) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticLine(dialog, lineid, wxDefaultPosition, wxSize(linewidth, -1)), 0, flags(row), wxgen.border);
  addlabel(dialog, row, labelid, text);
  row->Add(new wxStaticLine(dialog, lineid, wxDefaultPosition, wxSize(linewidth, -1)), 0, flags(row), wxgen.border);
  top->Add(row, 0, wxALL, wxgen.border);
}

void typedcolour(wxWindow* dialog, const int ids[3], int& red, int& green, int& blue) {
  int* component[3] = {&red, &green, &blue};
  for (int c = 0; c < 3; ++c) {
    // A missing window, or one that is not a text control, gives null, and the component keeps its
    // value.
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ids[c]));
    // The text is parsed into a fresh variable and copied only on success: with 10, 20, 30 going
    // in and the green field empty, green stays 20 while the other two follow their fields.
    int v = 0;
    if (field && parseIntField(std::string(field->GetValue().utf8_str()), v)) *component[c] = v;
  }
}

// The colour passes to and from the chooser through the shared wxgen.curcolor: it is packed there
// before the dialog opens and taken apart after OK, with index 0 for red, 1 for green and 2 for
// blue. After Cancel the three references are untouched, though curcolor has been overwritten.
bool choosecolour(wxWindow* dialog, const char* what, int& red, int& green, int& blue) {
  wxgen.curcolor = static_cast<unsigned>(rgb2cref(red, green, blue));
  if (!Cpalcols().dodialog(what, dialog)) return false;
  red = cref2rgb(wxgen.curcolor, 0);
  green = cref2rgb(wxgen.curcolor, 1);
  blue = cref2rgb(wxgen.curcolor, 2);
  return true;
}
