// The import-format dialog and the import's window hooks.
#include "import/wx/cbutimport.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <algorithm>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "core/wx/initframe.h"
#include "import/wx/cciflst.h"
#include "import/wx/cimpgen.h"
#include "import/wx/cimpvib.h"

namespace {
enum { ID_FORMATTEXT = 18462, ID_FORMAT = 18461 };

// Bounds the stored count to 0..NIMPLIST for the label loop and the index checks in the dialog.
// With a count of 0 no position passes the check after OK, so the dialog gives -1.
int nentries() { return std::clamp(wxgen.nimplist, 0, NIMPLIST); }

int windowimpgen() {
  Cimpgen dialog;
  return dialog.dodialog(iniframe);
}

int windowimpvib() {
  Cimpvib dialog;
  return dialog.dodialog(iniframe);
}

int windowdataset() {
  Cciflst dialog;
  return dialog.dodialog(iniframe);
}

// Reduces the chooser's result to one string: a return other than 1 drops the path, so empty means
// no file.
std::string windowopenfile(const OpenFileRequest& r) {
  std::string path;
  return getfilename(0, r.title, r.extension, r.description, path) == 1 ? path : std::string();
}
}  // namespace

int Cbutimport::dodialog(wxWindow* parent) {
  // A stored position outside the list (edited settings) preselects the first entry.
  sel = wxgen.impsel >= 0 && wxgen.impsel < nentries() ? wxgen.impsel : 0;
  if (!initvalidialog(parent, "Import a File", "IMPLIST")) return -1;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(helpcancelokrow(this), 0, wxALIGN_RIGHT | wxALL, b);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, ID_FORMATTEXT, "File format:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  wxArrayString labels;
  // Labels go in without gaps, so a position in the choice is also the index into implist and
  // impcode.
  for (int i = 0; i < nentries(); ++i) labels.Add(wxString::FromUTF8(wxgen.implist[i]));
  row->Add(new wxChoice(this, ID_FORMAT, wxDefaultPosition, wxDefaultSize, labels), 0, wxALL, b);
  top->Add(row, 0, wxALL, b);
  SetSizerAndFit(top);
  DDX_CBIndex(ID_FORMAT, sel);
  // The range is checked again after OK because sel indexes impcode next. impsel is still
  // untouched here, so Cancel keeps the earlier preselection.
  if (MyShowModal() != ID_DIALOG_OK || sel < 0 || sel >= nentries()) return -1;
  wxgen.impsel = sel;
  return wxgen.impcode[sel];
}

int importformatdialog(wxWindow* parent) {
  Cbutimport dialog;
  return dialog.dodialog(parent);
}

// The four functions are local to this file, so other code reaches them through these pointers.
void importwindowhooks(UiHooks& hooks) {
  hooks.impgen = windowimpgen;
  hooks.impvib = windowimpvib;
  hooks.choosedataset = windowdataset;
  hooks.chooseopenfile = windowopenfile;
}
