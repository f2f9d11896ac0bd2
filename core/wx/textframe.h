// A text window: shows a listing or output file read-only in the text font. It is placed
// from the caller's window record, keeps the caller's open flag set while it is open and
// writes its rectangle back into the record when it is closed.
#pragma once
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "core/records.h"

class TextFrame : public wxFrame {
 public:
  // `pos` and `openflag` belong to the caller and must outlive the window.
  TextFrame(_winpos* pos, bool* openflag, const wxString& path, wxWindow* parent, wxWindowID id,
            const wxString& title, long style = wxDEFAULT_FRAME_STYLE);
  ~TextFrame() override;

  // Shows the file `path` in place of the text and records the path.
  void readnewfile(const wxString& path);

  const wxString& path() const { return path_; }
  wxTextCtrl* textctrl() const { return text_; }

 private:
  void OnCloseWindow(wxCloseEvent& event);

  _winpos* pos_;
  bool* openflag_;
  wxTextCtrl* text_;
  wxString path_;
};
