// A text window: shows one text file (a listing, the calculation output) in an editable text
// control, and saves it, saves it under another name, prints it with page numbers, changes
// its font and uses the clipboard. It is placed from the caller's window record, keeps the
// caller's open flag set while it is open and writes its rectangle back into the record when
// it is closed.
#pragma once
#include <wx/frame.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include <vector>

#include "core/records.h"

class TextFrame : public wxFrame {
 public:
  // `pos` and `openflag` belong to the caller and must outlive the window. The style is not
  // used: the window always has the library's default frame style.
  TextFrame(_winpos* pos, bool* openflag, const wxString& path, wxWindow* parent, wxWindowID id,
            const wxString& title, long style = wxDEFAULT_FRAME_STYLE);
  ~TextFrame() override;

  // Shows the file `path` in place of the text and records the path.
  void readnewfile(const wxString& path);

  const wxString& path() const { return path_; }
  wxTextCtrl* textctrl() const { return text_; }

  // The text written to the window's file; false (with a message) when it could not be.
  [[nodiscard]] bool savetext();
  // Prints what the control shows (not the file), with the print dialog first.
  void printtext();
  // The caller is going: its open flag is no longer written (the rectangle record is global).
  void forgetcaller() { openflag_ = nullptr; }

 private:
  void OnClose(wxCommandEvent&);
  void OnSave(wxCommandEvent&);
  void OnSaveas(wxCommandEvent&);
  void OnPrint(wxCommandEvent&);
  void OnPageSetup(wxCommandEvent&);
  void OnFont(wxCommandEvent&);
  void OnAbout(wxCommandEvent&);
  void OnHelpTopics(wxCommandEvent&);
  void OnWindowMenu(wxCommandEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  void oncut(wxCommandEvent&) { text_->Cut(); }
  void oncopy(wxCommandEvent&) { text_->Copy(); }
  void onpaste(wxCommandEvent&) { text_->Paste(); }
  void onselect(wxCommandEvent&) { text_->SetSelection(0, text_->GetLastPosition()); }
  void UpdateUIoncut(wxUpdateUIEvent& event) { event.Enable(text_->CanCut()); }
  void UpdateUIoncopy(wxUpdateUIEvent& event) { event.Enable(text_->CanCopy()); }
  void UpdateUIonpaste(wxUpdateUIEvent& event) { event.Enable(text_->CanPaste()); }

  void buildmenus();

  _winpos* pos_;
  bool* openflag_;
  wxTextCtrl* text_;
  wxString path_;
};

// The printout of a text: the lines on pages of the text font, "Page n" centred below them.
class TextPrintout : public wxPrintout {
 public:
  TextPrintout(const wxString& title, const wxString& text);
  bool OnBeginDocument(int startPage, int endPage) override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

 private:
  wxFont printfont() const;

  std::vector<wxString> lines_;
  int perpage_ = 1;
  int left_ = 0, top_ = 0, bottom_ = 0;
  int pagewidth_ = 0, printheight_ = 0;
};
