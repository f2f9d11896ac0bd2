// Prompts of the new-data wizard.
#include "input/wx/cnewdat.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "input/newwizard.h"

namespace {
// Runs the two prompts of the new-data wizard, whose buttons do nothing but close the window with
// a NewPrompt code. Both prompts get their layout from buildprompt and differ in heading, rows and
// handlers. NewDataPrompts keeps one step prompt for the whole run and tracks in window_ whether
// its window exists, while the closing prompt is made anew for each call.
enum {
  ID_CONTINUE = 7561,
  ID_ABORT = 7562,
  ID_REVISE = 7563,
  ID_DEFCONTINUE = 7566,
  ID_QUIT = 7567,
  ID_DEFAULT = 7568,
};

// One choice of a prompt: the text on the left, the button beside it and the id to which the
// handler is bound.
struct Row {
  const char* text;
  const char* button;
  int id;
};

// Heading, one row per choice (a text and an 80 pixel button), and Help. Neither prompt has
// OK or Cancel: Escape does nothing and the close box ends it with 5101.
void buildprompt(Validialog* d, const wxString& heading, const Row (&rows)[3]) {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(d, wxID_ANY, heading), 0, wxALL, b);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  for (const Row& r : rows) {
    grid->Add(new wxStaticText(d, wxID_ANY, r.text), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    grid->Add(new wxButton(d, r.id, r.button, wxDefaultPosition, wxSize(80, -1)), 0, wxALL, b);
  }
  // The empty text fills the left column of the last row, so that Help lands in the button column.
  grid->Add(new wxStaticText(d, wxID_ANY, ""));
  grid->Add(new wxButton(d, ID_DIALOG_HELP, "Help", wxDefaultPosition, wxSize(80, -1)), 0, wxALL, b);
  top->Add(grid, 0, wxALL, b);
  d->SetSizerAndFit(top);
  d->SetEscapeId(wxID_NONE);
}
}  // namespace

// ---- step prompt

int Cnewdat::dodialog(wxWindow* parent) {
  if (!initvalidialog(parent, "Entering a New Data Set", "STR_NEWQUERY")) return 0;
  wxDesignerfunc();
  return MyShowModal();
}

void Cnewdat::wxDesignerfunc() {
  const Row rows[3] = {{"Continue to next category - ", "Continue...", ID_CONTINUE},
                       {"Abort data entry - ", "Abort", ID_ABORT},
                       {"Revise last category - ", "Revise...", ID_REVISE}};
  buildprompt(this, "Entering a new data set", rows);
  Bind(wxEVT_BUTTON, &Cnewdat::OnClickedButcont, this, ID_CONTINUE);
  Bind(wxEVT_BUTTON, &Cnewdat::OnClickedButabort, this, ID_ABORT);
  Bind(wxEVT_BUTTON, &Cnewdat::OnClickedButrevise, this, ID_REVISE);
}

// The code given to EndModal is what MyShowModal returns, and so what step passes on to its
// caller.
void Cnewdat::OnClickedButcont(wxCommandEvent&) { EndModal(NewPrompt::next); }
void Cnewdat::OnClickedButabort(wxCommandEvent&) { EndModal(NewPrompt::abort); }
void Cnewdat::OnClickedButrevise(wxCommandEvent&) { EndModal(NewPrompt::revise); }

// ---- end of mandatory input

int Cnewdefault::dodialog(wxWindow* parent) {
  if (!initvalidialog(parent, "End of Mandatory Input", "STR_NEWDEFAULT")) return 0;
  wxDesignerfunc();
  return MyShowModal();
}

void Cnewdefault::wxDesignerfunc() {
  const Row rows[3] = {{"Continue to enter Display parameters - ", "Continue", ID_DEFCONTINUE},
                       {"Quit to accept current Display parameters - ", "Quit", ID_QUIT},
                       {"Default to read the default Display parameters - ", "Default", ID_DEFAULT}};
  buildprompt(this, "This is the end of mandatory input for a new \ndata set -- options:", rows);
  Bind(wxEVT_BUTTON, &Cnewdefault::OnClickedButcont, this, ID_DEFCONTINUE);
  Bind(wxEVT_BUTTON, &Cnewdefault::OnClickedButquit, this, ID_QUIT);
  Bind(wxEVT_BUTTON, &Cnewdefault::OnClickedButdefault, this, ID_DEFAULT);
}

// The second prompt uses the same three codes with other meanings: Quit returns abort and Default
// returns revise. The caller therefore has to know which prompt gave the answer.
void Cnewdefault::OnClickedButcont(wxCommandEvent&) { EndModal(NewPrompt::next); }
void Cnewdefault::OnClickedButquit(wxCommandEvent&) { EndModal(NewPrompt::abort); }
void Cnewdefault::OnClickedButdefault(wxCommandEvent&) { EndModal(NewPrompt::revise); }

// ---- the prompts of one run

int NewDataPrompts::step() {
  // The first call builds and shows the window, and later calls show it again. After a failure no
  // further attempt is made, and each step answers next.
  switch (window_) {
    case Window::notmade: {
      const int answer = prompt_.dodialog(parent_);
      // The answer alone cannot tell a missing window from a pressed button, so the window handle
      // decides the state.
      window_ = prompt_.GetHandle() ? Window::made : Window::failed;
      return answer;  // 0, Continue, when the window could not be made
    }
    case Window::made:
      // Calling dodialog again here would add the controls and bindings a second time.
      return prompt_.MyShowModal();
    case Window::failed:
      break;
  }
  return NewPrompt::next;
}

int NewDataPrompts::end() {
  // The prompt is local, so its window lives only for this call.
  Cnewdefault prompt;
  return prompt.dodialog(parent_);
}
