// The plotter commands dialog.
#include "output/wx/cppcomm.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>

#include "core/records.h"
#include "core/wx/dialogutil.h"

namespace {
// Edits the command strings and numeric parameters of the current pen plotter. ppcommfields
// supplies the values, and ppcommok receives them after OK and decides the result. The command
// part is driven by the commandrows table, which is used twice: to create the labelled text fields
// and to tie them to the strings. A change to its order therefore has to be matched in dodialog.
enum {
  ID_NAME = 18466,
  ID_TYPE = 18468,
  ID_CHANGE = 18521,
  ID_DOWN = 18522,
  ID_START = 18523,
  ID_UP = 18524,
  ID_RAISE = 18525,
  ID_END = 18526,
  ID_TERM = 18527,
  ID_SPEED = 18528,
  ID_MAXX = 18529,
  ID_FINX = 18530,
  ID_MAXY = 18531,
  ID_FINY = 18532,
  ID_UNITS = 18533,
  ID_UNITSLABEL = 18534,
};

// The command fields, in the order shown: label, id, the room of the record field.
struct CommandRow {
  const char* label;
  int id;
  // Limits the typed length; the number in the label tells the user the same limit, so change both
  // together.
  int maxlen;
};
const CommandRow commandrows[] = {
    {"Move - pen up (6):", ID_UP, 6},   {"Move - pen down (6):", ID_DOWN, 6}, {"Raise pen (6):", ID_RAISE, 6},
    {"Pen speed (6):", ID_SPEED, 6},    {"Change pen (6):", ID_CHANGE, 6},    {"Start plot (12):", ID_START, 12},
    {"End plot (12):", ID_END, 12},     {"Terminator(2):", ID_TERM, 2},
};
}  // namespace

// Returns 0 both after Cancel and when ppcommok turns the values down, so a caller cannot tell the
// two apart.
int Cppcomm::dodialog(wxWindow* parent) {
  fields = ppcommfields();
  if (!initvalidialog(parent, "Pen Plotter Commands", "STR_PPCOMMAND")) return 0;
  wxDesignerfunc();
  // Must list the strings in the order of commandrows, with an entry for each row, because the
  // loop pairs them by index. Index 4, for example, joins fields.change with ID_CHANGE and its
  // limit of 6.
  std::string* texts[] = {&fields.up, &fields.down, &fields.raise, &fields.speed,
                          &fields.change, &fields.start, &fields.end, &fields.term};
  for (std::size_t i = 0; i < std::size(commandrows); ++i) DDX_Text(commandrows[i].id, *texts[i], commandrows[i].maxlen);
  DDX_Text(ID_MAXX, fields.maxx);
  DDX_Text(ID_MAXY, fields.maxy);
  DDX_Text(ID_FINX, fields.finx);
  DDX_Text(ID_FINY, fields.finy);
  // The lower bound keeps out values below MINPLOTTERUNITS; the other numbers are tied without a
  // range.
  DDX_Text(ID_UNITS, fields.units, true, MINPLOTTERUNITS, 1e10);
  DDX_Radio(ID_TYPE, fields.type);
  // strnlen stops at the end of the array if the stored name has no terminating null.
  SetDlgItemText(ID_NAME, wxString::FromUTF8(std::string(wxgen.ppname, strnlen(wxgen.ppname, sizeof wxgen.ppname))));
  // Replaces the "Units/cm.:" wording from the layout, which is why this label has an id of its
  // own.
  SetDlgItemText(ID_UNITSLABEL, wxString::FromUTF8(ppcommunitslabel()));
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  return ppcommok(fields) ? 1 : 0;
}

void Cppcomm::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* heading = new wxBoxSizer(wxHORIZONTAL);
  // The fixed width of 210 does not depend on the initial text, which dodialog replaces with the
  // plotter's name.
  heading->Add(new wxStaticText(this, ID_NAME, "HPGL Plotters", wxDefaultPosition, wxSize(210, -1)), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, b);
  addhelpcancelok(this, heading);
  top->Add(heading, 0, wxALIGN_CENTER | wxALL, b);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* commands = new wxStaticBoxSizer(wxVERTICAL, this, "Commands (max. characters)");
  wxWindow* cbox = commands->GetStaticBox();
  auto* cgrid = new wxFlexGridSizer(2, 0, 0);
  // Two cells are added per row, label and field, which fills the two-column grid in table order.
  for (const CommandRow& r : commandrows) {
    cgrid->Add(new wxStaticText(cbox, wxID_ANY, r.label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, b);
    cgrid->Add(new wxTextCtrl(cbox, r.id, "", wxDefaultPosition, wxSize(81, -1)), 0, wxALL, b);
  }
  commands->Add(cgrid, 0, wxALL, 0);
  row->Add(commands, 0, wxALL, b);

  auto* right = new wxBoxSizer(wxVERTICAL);
  // Single-pen is stored as 0 and multiple-pen as 1.
  const wxString types[] = {"Single-pen", "Multiple-pen"};
  right->Add(new wxRadioBox(this, ID_TYPE, "Type", wxDefaultPosition, wxDefaultSize, 2, types, 1, wxRA_SPECIFY_ROWS), 0,
             wxALIGN_CENTER | wxALL, b);
  auto* parameters = new wxStaticBoxSizer(wxVERTICAL, this, "Parameters (plotter units)");
  wxWindow* pbox = parameters->GetStaticBox();
  auto* pgrid = new wxFlexGridSizer(2, 0, 0);
  // A local table for the numeric fields. Labels that stay as written take wxID_ANY; the units
  // label needs a real id to be found again.
  const struct {
    const char* label;
    int labelid, id;
  } numbers[] = {{"Maximum x:", wxID_ANY, ID_MAXX},
                 {"Maximum y:", wxID_ANY, ID_MAXY},
                 {"x at finish:", wxID_ANY, ID_FINX},
                 {"y at finish:", wxID_ANY, ID_FINY},
                 {"Units/cm.:", ID_UNITSLABEL, ID_UNITS}};
  for (const auto& n : numbers) {
    pgrid->Add(new wxStaticText(pbox, n.labelid, n.label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, b);
    pgrid->Add(new wxTextCtrl(pbox, n.id, "", wxDefaultPosition, wxSize(84, -1)), 0, wxALL, b);
  }
  parameters->Add(pgrid, 0, wxALL, 0);
  right->Add(parameters, 0, wxALL, b);
  row->Add(right, 0, wxALL, b);
  top->Add(row, 0, wxALIGN_CENTER | wxALL, b);
  SetSizerAndFit(top);
}
