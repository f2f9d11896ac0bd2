// Text windows.
#include "core/wx/textframe.h"

#include <fstream>
#include <iterator>
#include <string>

#include "core/startup.h"
#include "core/wx/wxfonts.h"

namespace {

wxPoint placeof(const _winpos* pos) {
  if (!pos) return wxDefaultPosition;
  int x = pos->x, y = pos->y;
  clampwindowplace(x, y);
  return {x, y};
}

// A record that never held a size leaves the size to the library.
wxSize sizeof_(const _winpos* pos) {
  if (!pos) return wxDefaultSize;
  return {pos->width > 0 ? pos->width : -1, pos->height > 0 ? pos->height : -1};
}

// The file's text: UTF-8 when it is valid UTF-8, else taken byte by byte (Latin-1), so that
// a listing with old 8-bit characters still shows. "" when it cannot be read.
wxString filetext(const wxString& path) {
  std::ifstream in(std::string(path.utf8_str()), std::ios::binary);
  if (!in) return {};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  wxString text = wxString::FromUTF8(bytes);
  if (text.empty() && !bytes.empty()) text = wxString::From8BitData(bytes.data(), bytes.size());
  return text;
}

}  // namespace

TextFrame::TextFrame(_winpos* pos, bool* openflag, const wxString& path, wxWindow* parent, wxWindowID id,
                     const wxString& title, long style)
    : wxFrame(parent, id, title, placeof(pos), sizeof_(pos), style), pos_(pos), openflag_(openflag) {
  text_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                         wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxHSCROLL | wxTE_RICH2);
  if (!wxgen.textfont.face.empty() || wxgen.textfont.size != 0) text_->SetFont(fontFromSpec(wxgen.textfont));
  readnewfile(path);
  Bind(wxEVT_CLOSE_WINDOW, &TextFrame::OnCloseWindow, this);
  if (openflag_) *openflag_ = true;
}

TextFrame::~TextFrame() {
  if (openflag_) *openflag_ = false;
}

void TextFrame::readnewfile(const wxString& path) {
  path_ = path;
  text_->ChangeValue(filetext(path));
  text_->ShowPosition(0);
}

void TextFrame::OnCloseWindow(wxCloseEvent&) {
  if (pos_) {
    wxPoint p = GetPosition();
    wxSize s = GetSize();
    pos_->x = p.x;
    pos_->y = p.y;
    pos_->width = s.x;
    pos_->height = s.y;
  }
  if (openflag_) *openflag_ = false;
  Destroy();
}
