// Text windows.
#include "core/wx/textframe.h"

#include <wx/cmndata.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/paper.h>
#include <wx/tokenzr.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/atomicfile.h"
#include "core/lineio.h"
#include "core/matrix.h"
#include "core/startup.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "core/wx/helpconnection.h"
#include "core/wx/initframe.h"
#include "core/wx/menus.h"
#include "core/wx/wxfonts.h"
#include "core/textutil.h"

namespace {

enum : int {
  ID_TEXT_CLOSE = 18449, ID_TEXT_SAVE = 18450, ID_TEXT_SAVEAS = 18451, ID_TEXT_PRINT = 18444,
  ID_TEXT_PAGESETUP = 18441, ID_TEXT_FONT = 18455, ID_TEXT_ABOUT = 24561, ID_TEXT_HELP = 18439,
  ID_TEXT_CUT = 18445, ID_TEXT_COPY = 18446, ID_TEXT_PASTE = 18447, ID_TEXT_SELECT = 18448,
  // The same numbers as ID_WINDOW_GRAPHICS and ID_WINDOW_COORDTEXT in core/wx/menus.h, so that one
  // Bind takes the whole Window menu; an id added there beyond 14044 would not reach OnWindowMenu
  // until this range grows.
  ID_WINDOW_FIRST = 14034, ID_WINDOW_LAST = 14044,
};

// A null `pos` is allowed: clampwindow then starts from a value-initialised _winpos instead of a
// remembered place.
_winpos placeof(const _winpos* pos) { return clampwindow(pos ? *pos : _winpos{}, 500, 400); }

// The file's text: UTF-8 when it is valid UTF-8, else taken byte by byte (Latin-1), so that
// a listing with old 8-bit characters still shows. "" when it cannot be read.
wxString filetext(const wxString& path) {
  std::FILE* fp = openregular(std::string(path.utf8_str()));
  if (!fp) return {};
  std::string bytes;
  const bool read = readall(fp, bytes);
  // Closed before the result is looked at, so that a failed read does not leak the handle.
  std::fclose(fp);
  if (!read) return {};
  wxString text = wxString::FromUTF8(bytes);
  // FromUTF8 gives an empty string for invalid UTF-8, so an empty text from bytes that are not
  // empty is the sign to fall back. savetext writes UTF-8 whatever was read: a lone byte E9 shows
  // as one accented letter and is saved as the two bytes C3 A9.
  if (text.empty() && !bytes.empty()) text = wxString::From8BitData(bytes.data(), bytes.size());
  return text;
}

// The text windows' font from the text lettering, kept in wxgen.textfont.
wxFont textfont() {
  const wxFont font = textwindowfont();
  wxgen.textfont = specFromFont(font);
  return font;
}

}  // namespace

// `pos` and `openflag` are kept as pointers and written when the window closes or is destroyed, so
// what they point to must outlive the window; either may be null.
TextFrame::TextFrame(_winpos* pos, bool* openflag, const wxString& path, wxWindow* parent, wxWindowID id,
                     const wxString& title, long)
    : wxFrame(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE),
      pos_(pos),
      openflag_(openflag) {
  const _winpos r = placeof(pos);
  SetSize(r.x, r.y, r.width, r.height);
  buildmenus();
  text_ = new wxTextCtrl(this, wxID_ANY, "", wxPoint(0, 0), wxSize(504, 300),
                         wxTE_MULTILINE | wxTE_RICH | wxTE_DONTWRAP | wxHSCROLL);
  // Changes the shared lettering, not a copy: a size stored as -12 is 12 from here on, before
  // textfont() builds the font from it.
  wxgen.textlet.size = std::abs(wxgen.textlet.size);
  text_->SetFont(textfont());
  // Needs text_ to exist already, since the file's text goes straight into the control.
  readnewfile(path);

  Bind(wxEVT_CLOSE_WINDOW, &TextFrame::OnCloseWindow, this);
  Bind(wxEVT_MENU, &TextFrame::OnClose, this, ID_TEXT_CLOSE);
  Bind(wxEVT_MENU, &TextFrame::OnSave, this, ID_TEXT_SAVE);
  Bind(wxEVT_MENU, &TextFrame::OnSaveas, this, ID_TEXT_SAVEAS);
  Bind(wxEVT_MENU, &TextFrame::OnPrint, this, ID_TEXT_PRINT);
  Bind(wxEVT_MENU, &TextFrame::OnPageSetup, this, ID_TEXT_PAGESETUP);
  Bind(wxEVT_MENU, &TextFrame::OnFont, this, ID_TEXT_FONT);
  Bind(wxEVT_MENU, &TextFrame::OnAbout, this, ID_TEXT_ABOUT);
  Bind(wxEVT_MENU, &TextFrame::OnHelpTopics, this, ID_TEXT_HELP);
  Bind(wxEVT_MENU, &TextFrame::oncut, this, ID_TEXT_CUT);
  Bind(wxEVT_MENU, &TextFrame::oncopy, this, ID_TEXT_COPY);
  Bind(wxEVT_MENU, &TextFrame::onpaste, this, ID_TEXT_PASTE);
  Bind(wxEVT_MENU, &TextFrame::onselect, this, ID_TEXT_SELECT);
  Bind(wxEVT_UPDATE_UI, &TextFrame::UpdateUIoncut, this, ID_TEXT_CUT);
  Bind(wxEVT_UPDATE_UI, &TextFrame::UpdateUIoncopy, this, ID_TEXT_COPY);
  Bind(wxEVT_UPDATE_UI, &TextFrame::UpdateUIonpaste, this, ID_TEXT_PASTE);
  Bind(wxEVT_MENU, &TextFrame::OnWindowMenu, this, ID_WINDOW_FIRST, ID_WINDOW_LAST);

  myseticon(this, wxgen.buildname.c_str());
  // At once, at its size: a deferred first show lays the menu bar out in no room.
  showframe(this);
  if (openflag_) *openflag_ = true;
  // Loading is no edit: with the modified flag cleared here, closing an untouched window asks
  // nothing.
  text_->DiscardEdits();
  text_->SetInsertionPoint(0);
}

// Covers a window destroyed without a close event, as when its parent takes it down; after
// OnCloseWindow the flag is merely cleared again.
TextFrame::~TextFrame() {
  if (openflag_) *openflag_ = false;
}

void TextFrame::buildmenus() {
  auto* file = new wxMenu;
  file->Append(ID_TEXT_CLOSE, "&Close\tCtrl+W");
  file->AppendSeparator();
  file->Append(ID_TEXT_SAVE, "&Save");
  file->Append(ID_TEXT_SAVEAS, "&Save As");
  file->AppendSeparator();
  file->Append(ID_TEXT_PRINT, "&Print...", "Print");
  file->Append(ID_TEXT_PAGESETUP, "&Page Set&up");
  file->AppendSeparator();
  auto* edit = new wxMenu;
  edit->Append(ID_TEXT_CUT, "Cu&t\tCtrl+X", "Cut");
  edit->Append(ID_TEXT_COPY, "&Copy\tCtrl+C", "Copy");
  edit->Append(ID_TEXT_PASTE, "&Paste\tCtrl+V", "Paste");
  edit->Append(ID_TEXT_SELECT, "Select A&ll\tCtrl+A", "Select All");
  auto* window = new wxMenu;
  window->Append(ID_TEXT_FONT, "&Font...", "Change typeface and size");
  window->AppendSeparator();
  makewindowmenu(window);
  auto* help = new wxMenu;
  help->Append(ID_TEXT_HELP, "&Help Topics...\tCtrl+H", "Show Help Topics");
  help->AppendSeparator();
  help->Append(ID_TEXT_ABOUT, "&About " + wxString::FromUTF8(wxgen.appname) + "...", "Show about dialog");
  // The bar takes ownership of the menus appended to it and the frame that of the bar, so nothing
  // here is deleted by hand.
  auto* bar = new wxMenuBar;
  bar->Append(file, "&File");
  bar->Append(edit, "&Edit");
  bar->Append(window, "&Window");
  bar->Append(help, "&Help");
  SetMenuBar(bar);
}

// path_ is replaced even when the file cannot be read, in which case the control is emptied.
// ChangeValue, unlike SetValue, sends no text event.
void TextFrame::readnewfile(const wxString& path) {
  path_ = path;
  text_->ChangeValue(filetext(path));
  text_->ShowPosition(0);
}

// Writes the control's text to path_. The steps stop at the first that fails, and the modified
// flag is cleared only after the commit, so a failed save still counts as unsaved when the window
// closes.
bool TextFrame::savetext() {
  AtomicFile out(std::string(path_.utf8_str()));
  if (!out.open() || !out.puts(std::string(text_->GetValue().utf8_str())) || !out.commit()) {
    out.abandon();
    msgbox("The text could not be saved to " + std::string(path_.utf8_str()), "Error");
    return false;
  }
  text_->DiscardEdits();
  return true;
}

void TextFrame::OnClose(wxCommandEvent&) { Close(true); }

void TextFrame::OnSave(wxCommandEvent&) { (void)savetext(); }

void TextFrame::OnSaveas(wxCommandEvent&) {
  const wxFileName current(path_);
  // The name is offered without directory and extension, to suit the .txt filter: "run.lst" is
  // proposed as "run".
  wxFileDialog chooser(this, "Save a Text File", wxString::FromUTF8(wxgen.datadir), current.GetName(),
                       "Text files (*.txt)|*.txt;*.TXT", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (chooser.ShowModal() != wxID_OK) return;
  wxString chosen = chooser.GetPath();
  if (chosen.empty()) return;
  if (wxFileName(chosen).GetExt().empty()) chosen += ".txt";
  const wxString old = path_;
  // savetext writes to path_, so the new path has to be in place first; on failure the old one
  // comes back, and later saves and the title stay with the old file.
  path_ = chosen;
  if (!savetext()) {
    path_ = old;
    return;
  }
  SetTitle("Text file [" + wxFileName(chosen).GetFullName() + "]");
}

void TextFrame::printtext() {
  wxPrintData data;
  data.SetPaperId(static_cast<wxPaperSize>(wxgen.paperid));
  wxPrintDialogData dialogdata(data);
  wxPrinter printer(&dialogdata);
  // Takes the text from the control, so edits not yet saved are printed too. The printout lives on
  // the stack, which suffices because Print returns only when it is done with it.
  TextPrintout printout("My printout", text_->GetValue());
  printer.Print(this, &printout, true);
}

void TextFrame::OnPrint(wxCommandEvent&) { printtext(); }

void TextFrame::OnPageSetup(wxCommandEvent&) { apppagesetup(this); }

void TextFrame::OnFont(wxCommandEvent&) {
  dofontdialog("Text Font", &wxgen.textlet, this);
  // textfont() also refreshes wxgen.textfont. Only this window's control gets the font here; other
  // open text windows are not touched.
  text_->SetFont(textfont());
}

void TextFrame::OnAbout(wxCommandEvent&) { appabout(); }

void TextFrame::OnHelpTopics(wxCommandEvent&) { ViewHelpFile("main_index.htm", this); }

// The Window menu is the graphics window's: the command goes to the parent.
void TextFrame::OnWindowMenu(wxCommandEvent& event) {
  // Without a parent the command is dropped.
  if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(event);
}

void TextFrame::OnCloseWindow(wxCloseEvent& event) {
  // Evaluated left to right: an unmodified text asks nothing, and savetext runs only after a yes.
  // Any other answer closes the window and drops the edits.
  if (text_->IsModified() &&
      askyesno(std::string(path_.utf8_str()), "Save changes to file:") == MB_YES && !savetext() &&
      event.CanVeto()) {
    // The edited text stays when it could not be written.
    event.Veto();
    return;
  }
  // Stored in the caller's record, from which the constructor places the next window opened with
  // it.
  if (pos_) {
    const wxPoint p = GetPosition();
    const wxSize s = GetSize();
    pos_->x = p.x;
    pos_->y = p.y;
    pos_->width = s.x;
    pos_->height = s.y;
  }
  if (openflag_) *openflag_ = false;
  // Destroy deletes a frame later, once pending events are handled; hiding it makes it vanish at
  // once.
  Hide();
  Destroy();
}

// ---- printing

TextPrintout::TextPrintout(const wxString& title, const wxString& text) : wxPrintout(title) {
  // Blank lines must survive as empty tokens or the printed lines would move up. The newline that
  // ends the text yields one more empty token, dropped below: "a\n\nb\n" gives the three lines
  // "a", "" and "b".
  wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
  while (lines.HasMoreTokens()) lines_.push_back(lines.GetNextToken());
  if (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
}

// Used both for measuring and for drawing, so that the page count matches the pages. Size 0
// becomes 10 and -12 becomes 12; weight 50 prints normal, 51 bold.
wxFont TextPrintout::printfont() const {
  const int size = std::abs(wxgen.textlet.size) > 0 ? std::abs(wxgen.textlet.size) : 10;
  return wxFont(size, wxFONTFAMILY_MODERN, wxgen.textlet.italic >= 1 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                wxgen.textlet.weight >= 51 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
}

// Sets perpage_, on which HasPage and OnPrintPage rely, so it has to run before either of them.
// With no device context the font size stands in for the line height.
void TextPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = 1;
  *pageFrom = 1;
  // The line height in points, as the page will use it.
  int lineheight = std::abs(wxgen.textlet.size) > 0 ? std::abs(wxgen.textlet.size) : 10;
  if (wxDC* dc = GetDC()) {
    int ppix = 72, ppiy = 72;
    GetPPIPrinter(&ppix, &ppiy);
    dc->SetFont(printfont());
    wxCoord w = 0, h = 0;
    dc->GetTextExtent("QXkmmjj", &w, &h);
    // The device context measures in its own pixels before the page sets its scale.
    if (h > 0) lineheight = std::max(1, static_cast<int>(std::lround(h * 72.0 / (ppiy < 50 ? 72 : ppiy))));
  }
  // In points, 11 inches, for a paper id the database does not know. The database gives tenths of
  // a millimetre, and the factor is 72 / 254: A4's 2970 becomes 841.
  int pageheight = 792;
  if (wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(static_cast<wxPaperSize>(wxgen.paperid)))
    pageheight = static_cast<int>(paper->GetHeight() * 0.2834646);
  perpage_ = textlinesperpage(pageheight, wxgen.margintop, wxgen.marginbottom, lineheight);
  *maxPage = *pageTo = textpagecount(static_cast<int>(lines_.size()), perpage_);
}

// Turns the page into points for OnPrintPage. At 600 dots per inch, 5100 by 6600 pixels become 612
// by 792; with margins of 1 inch at top and bottom, printheight_ is 792 - 72 - 72 = 648.
bool TextPrintout::OnBeginDocument(int startPage, int endPage) {
  if (!wxPrintout::OnBeginDocument(startPage, endPage)) return false;
  int w = 0, h = 0, rx = 72, ry = 72;
  GetPageSizePixels(&w, &h);
  if (h == 0) h = 2500;
  GetPPIPrinter(&rx, &ry);
  if (rx < 50) rx = 72;
  if (ry < 50) ry = 72;
  pagewidth_ = nint(w * 72.0 / rx);
  const int pageheight = nint(h * 72.0 / ry);
  left_ = nint(72 * wxgen.marginleft);
  top_ = nint(72 * wxgen.margintop);
  bottom_ = nint(72 * wxgen.marginbottom);
  printheight_ = pageheight - top_ - bottom_;
  return true;
}

bool TextPrintout::HasPage(int page) {
  return page == 1 || static_cast<size_t>(page - 1) * perpage_ < lines_.size();
}

bool TextPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (!dc) {
    msgbox("Failed to get printer DC", "Error");
    return false;
  }
  int rx = 72, ry = 72;
  GetPPIPrinter(&rx, &ry);
  if (rx < 50) rx = 72;
  dc->SetMapMode(wxMM_TEXT);
  dc->SetDeviceOrigin(0, 0);
  // Makes one drawing unit a point, the unit of the margins and page sizes from OnBeginDocument;
  // at 600 dots per inch the scale is 8.33.
  dc->SetUserScale(rx / 72.0, rx / 72.0);
  dc->SetFont(printfont());
  dc->SetPen(*wxBLACK_PEN);
  dc->SetTextForeground(*wxBLACK);
  wxCoord fw = 0, fh = 0;
  const wxString footer = wxString::Format("Page %d", page);
  dc->GetTextExtent(footer, &fw, &fh);
  // Centred on the page width, with its top 4/3 of its height above the bottom margin: for a
  // height of 12 and the page above, at 648 + 72 - 16 = 704.
  dc->DrawText(footer, (pagewidth_ - fw) / 2, printheight_ + top_ - 4 * fh / 3);
  size_t line = static_cast<size_t>(page - 1) * perpage_;
  // The last page may be short: at 50 a page, page 3 of 120 lines draws indexes 100 to 119.
  const size_t end = std::min(lines_.size(), line + perpage_);
  int y = top_;
  for (; line < end; ++line) {
    dc->DrawText(lines_[line], left_, y);
    y += fh;
  }
  return end < lines_.size();
}
