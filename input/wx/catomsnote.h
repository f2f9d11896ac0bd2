// "Input Atom Parameters": the notebook in which one input atom is edited, with "Last" and
// "Next" through the atoms and "New" after the last one. Pages: "Basic", and where the
// structure has them "Temp. Factors", "Vector", "Central Distances" or "Slice Offset".
#pragma once
#include <wx/dialog.h>
#include <wx/notebook.h>

#include "core/wx/validialog.h"
#include "input/atomeditor.h"

// The Basic page: its paint handler draws the two colour swatches.
class PntPanel : public Valipanel {
 public:
  PntPanel(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, const wxString& name = "panel");
  void OnPaint(wxPaintEvent& event);
};

class Catomsnote : public wxDialog {
 public:
  // Atom n (from 1); adding when the caller has just appended it. 1 after OK (the atom shown
  // stored), 0 after Cancel.
  int dodialog(int n, int adding, wxWindow* parent);

  AtomFields fields;    // the edit copies
  AtomEditState state;  // curatom, adding, newunsaved and the pages present
  bool fillready = false;
  wxNotebook* notebook = nullptr;
  PntPanel* basic = nullptr;
  Valipanel* tfacs = nullptr;
  Valipanel* vect = nullptr;
  Valipanel* cent = nullptr;
  Valipanel* sloff = nullptr;

 private:
  void pbasicFunc();
  void ptfacsFunc();
  void pvectFunc();
  void pcentFunc();
  void psloffFunc();
  void bindpages();
  void fill();                 // edit copies to controls
  bool takeover();             // validated controls to edit copies; false with the message shown
  void readbasic();            // the Basic page as typed, without validation
  void setstatic();
  void dotitle();
  void showatom();
  void selecthachure(int k, bool on);
  void choosecolour(int* rgb, const char* what);
  void repaintswatch(int id);
  void OnOk(wxCommandEvent&);
  void OnCancel(wxCommandEvent&);
  void Onlastbutton(wxCommandEvent&);
  void Onnextbutton(wxCommandEvent&);
  void OnButrim(wxCommandEvent&);
  void OnButfill(wxCommandEvent&);
  void OnKillfocusr(wxCommandEvent&);
  void OnKillfocusf(wxCommandEvent&);
  void Onradiobuttons(wxCommandEvent& event);
  void OnButprot(wxCommandEvent&);
  void OnButHelp(wxCommandEvent&);
  void OnButreset1(wxCommandEvent&);
  void OnButreset2(wxCommandEvent&);
};

// The editor open, for the Basic page's paint handler; null when none is.
extern Catomsnote* theatomsnote;
