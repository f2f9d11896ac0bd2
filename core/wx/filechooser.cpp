// File chooser and font chooser.
#include "core/wx/filechooser.h"

#include <sys/stat.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/choosers.h"
#include "core/fieldtext.h"
#include "core/textutil.h"

namespace {

// The length is passed along, so the text need not end at a null character.
wxString wx(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }

// The fields of the current output device, which drawing changes.
struct DeviceFields {
  int bwout, outdevice, devkind, drawwid, drawhgt;
  double devdpi, scrdash, xcen, ycen;
  // The constructor copies the fields and the destructor writes them back on every way out of the
  // scope, early returns included. A field added here must be added to both.
  DeviceFields()
      : bwout(wxgen.bwout), outdevice(wxgen.outdevice), devkind(wxgen.devkind), drawwid(wxgen.drawwid),
        drawhgt(wxgen.drawhgt), devdpi(wxgen.devdpi), scrdash(wxgen.scrdash), xcen(wxgen.xcen), ycen(wxgen.ycen) {}
  ~DeviceFields() {
    wxgen.bwout = bwout;
    wxgen.outdevice = outdevice;
    wxgen.devkind = devkind;
    wxgen.drawwid = drawwid;
    wxgen.drawhgt = drawhgt;
    wxgen.devdpi = devdpi;
    wxgen.scrdash = scrdash;
    wxgen.xcen = xcen;
    wxgen.ycen = ycen;
  }
};

}  // namespace

namespace {
// Holds an answer for one later getfilename call in mode 0; empty means that none is waiting.
std::string presetanswer;
}  // namespace

void answernextopenchooser(const std::string& path) { presetanswer = path; }

// Modes 0 and 3 open a file, every other mode saves one. Returns 1 with the path in out, or 0 on
// cancel with out left as it was.
int getfilename(int mode, const std::string& title, const std::string& ext, const std::string& description,
                std::string& out) {
  // The answer is cleared as it is used, so the next call shows the chooser again. Mode 3 neither
  // uses nor clears it.
  if (mode == 0 && !presetanswer.empty()) {
    out = presetanswer;
    presetanswer.clear();
    return 1;
  }
  if (mode != 0 && mode != 3) {
    std::string upper = ext;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Lists both spellings for file systems that tell case apart: ext "bmp" with description
    // "Bitmap" gives "Bitmap (*.bmp)|*.bmp;*.BMP".
    const std::string filter = description + " (*." + ext + ")|*." + ext + ";*." + upper;
    const std::string chosen = choosesavefile(outputrequest(title, ext, filter));
    if (chosen.empty()) return 0;
    out = chosen;
    return 1;
  }
  // Must exist before the chooser opens, because windows can redraw while it is up and change the
  // device fields.
  DeviceFields restoreAfterwards;
  wxString chosen = wxFileSelector(wx(title), wx(chooserfolder(wxgen.datadir)), wx("untitled." + ext), wx(ext),
                                   wx(openfilter(description, ext)), wxFD_OPEN, nullptr);
  if (chosen.empty()) return 0;
  out = std::string(chosen.utf8_str());
  return 1;
}

// A cancelled chooser gives an empty string, which getfilename takes as no choice.
std::string choosesavefile(const SaveFileRequest& request) {
  DeviceFields restoreAfterwards;
  wxString chosen = wxFileSelector(wx(request.message), wx(chooserfolder(request.directory)), wx(request.name),
                                   wx(request.extension), wx(request.filter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                                   nullptr);
  return std::string(chosen.utf8_str());
}

// Always asks the user, even when a preset answer is waiting; on cancel it returns 0 and leaves
// out alone.
int openfiledlg(std::string& out, const std::string& title, const std::string& defname, const std::string& defext,
                const std::string& wildcard) {
  wxString chosen = wxFileSelector(wx(title), wx(chooserfolder(wxgen.datadir)), wx(defname), wx(defext), wx(wildcard),
                                   wxFD_OPEN, nullptr);
  if (chosen.empty()) return 0;
  out = std::string(chosen.utf8_str());
  return 1;
}

// Cancel leaves font as built from let, and the fields are written back either way. Size -12 with
// weight 10 thus comes back as size 12 with weight 40.
void dofontdialog(const wxString&, _letter* let, wxWindow* parent) {
  if (!let) return;
  // Any weight above 0 counts as bold, as the label drawing and the stored value 40 have it.
  wxFontInfo info(std::max(1, std::abs(let->size)));
  info.Family(wxFONTFAMILY_MODERN).FaceName(wxString::FromUTF8(let->face)).Italic(let->italic > 0).Bold(let->weight > 0);
  wxFont font(info);
  wxFontData data;
  data.SetInitialFont(font);
  data.SetColour(*wxBLACK);
  wxFontDialog dialog(parent, data);
  if (dialog.ShowModal() == wxID_OK) font = dialog.GetFontData().GetChosenFont();
  let->size = font.GetPointSize();
  storeFieldText(let->face, std::string(font.GetFaceName().utf8_str()));
  // Weights lighter than bold are stored as 0, so the stored weight is either 40 or 0.
  let->weight = font.GetWeight() >= wxFONTWEIGHT_BOLD ? 40 : 0;
  // A slanted style counts as italic too.
  let->italic = font.GetStyle() == wxFONTSTYLE_NORMAL ? 0 : 1;
}
