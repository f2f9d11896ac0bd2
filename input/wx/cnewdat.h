// The two prompts of the new-data wizard: the step prompt "Entering a New Data Set" after each
// step (Continue, Abort, Revise) and "End of Mandatory Input" (Continue, Quit, Default). Each
// ends with the code of its button (NewPrompt in input/newwizard.h) or 5101 from the close box.
#pragma once
#include "core/wx/validialog.h"

class Cnewdat : public Validialog {
 public:
  // Makes the window and shows it; later showings of the same window use MyShowModal. 0 when
  // the window cannot be made.
  int dodialog(wxWindow* parent);

 private:
  void wxDesignerfunc();
  void OnClickedButcont(wxCommandEvent&);
  void OnClickedButabort(wxCommandEvent&);
  void OnClickedButrevise(wxCommandEvent&);
};

class Cnewdefault : public Validialog {
 public:
  int dodialog(wxWindow* parent);

 private:
  void wxDesignerfunc();
  void OnClickedButcont(wxCommandEvent&);
  void OnClickedButquit(wxCommandEvent&);
  void OnClickedButdefault(wxCommandEvent&);
};

// The prompts of one wizard run: the step prompt's window is made at its first use and shown
// again for every later step; when it could not be made, every step prompt counts as
// Continue.
class NewDataPrompts {
 public:
  explicit NewDataPrompts(wxWindow* parent) : parent_(parent) {}
  int step();
  int end();  // a new end-of-mandatory-input prompt, shown once

 private:
  enum class Window { notmade, made, failed };
  wxWindow* parent_;
  Cnewdat prompt_;
  Window window_ = Window::notmade;
};
