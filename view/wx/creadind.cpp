// Read Structure Fragment from File.
#include "view/wx/creadind.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>

#include "core/records.h"
#include "core/stubcalls.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "view/fragmentread.h"
#include "view/wx/buttonrows.h"

namespace {
enum : int { ID_NEWNUMBER = 6420, ID_COPYBONDS = 6421, ID_COPYPOLYS = 6422, ID_INVERT = 6423 };
}  // namespace

int Creadind::dodialog(wxWindow* parent) {
  recordcommand("Creadind::dodialog");
  // The slots of bc.readind are fixed by position: 0 invert, 1 bonds, 2 polyhedra. The writing
  // back after OK must keep the same order, or one option would come up as another at the next
  // opening.
  invert = bc.readind[0] != 0;
  bonds = bc.readind[1] != 0;
  polyhedra = bc.readind[2] != 0;
  if (!initvalidialog(parent, "Read Structure Fragment from File", "STR_TRANSFORM_READFRAG")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* number = new wxBoxSizer(wxHORIZONTAL);
  number->Add(new wxStaticText(this, wxID_ANY, "New fragment will be number"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  // The number shown is one past the present count: with bc.nfrag at 2 the text reads 3.
  number->Add(new wxStaticText(this, ID_NEWNUMBER, wxString::Format("%d", bc.nfrag + 1)), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, b);
  top->Add(number, 0, wxALIGN_CENTER | wxALL, b);
  top->Add(new wxCheckBox(this, ID_COPYBONDS, "Copy bonds to master list"), 0, wxALIGN_CENTER | wxALL, b);
  top->Add(new wxCheckBox(this, ID_COPYPOLYS, "Copy polyhedra to master list"), 0, wxALIGN_CENTER | wxALL, b);
  top->Add(new wxCheckBox(this, ID_INVERT, "Invert Structure"), 0, wxALIGN_CENTER | wxALL, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  addokcancelhelp(this, buttons);
  top->Add(buttons, 0, wxALIGN_CENTER | wxALL, b);
  SetSizerAndFit(top);

  DDX_Check(ID_COPYBONDS, bonds);
  DDX_Check(ID_COPYPOLYS, polyhedra);
  DDX_Check(ID_INVERT, invert);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // The options are stored before the file chooser opens, so cancelling there still keeps them.
  // They must also be in bc before mulread runs, since it is handed only the path and the error
  // variable and none of the three flags.
  bc.readind[0] = invert ? 1 : 0;
  bc.readind[1] = bonds ? 1 : 0;
  bc.readind[2] = polyhedra ? 1 : 0;
  std::string path;
  if (!getfilename(0, "Read an ORVEX Structure File as a Fragment", "str", "ORVEX data files", path)) return 0;
  int error = 0;
  mulread(path.c_str(), error);
  return 1;
}
