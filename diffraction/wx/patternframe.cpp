// The powder and precession pattern windows.
#include "diffraction/wx/patternframe.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "core/wx/cursors.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "core/wx/initframe.h"
#include "core/wx/menus.h"
#include "diffraction/patternframe.h"
#include "diffraction/powderdraw.h"
#include "diffraction/precessiondraw.h"
#include "output/wx/cpostsc.h"
#include "output/wx/craster.h"
#include "render2d/wx/wxdctarget.h"

namespace {

enum : int {
  ID_PAT_CLOSE = 13859, ID_PAT_PRINT = 13865, ID_PAT_PAGESETUP = 13867, ID_PAT_POSTSC = 13871,
  ID_PAT_RASTER = 13873, ID_PAT_FONT = 14033, ID_PAT_HELP = 13938, ID_PAT_ABOUT = 24561,
};

// The two member pointers name this window's own fields of ct_bc, so the shared base class can set
// its open flag and save its rectangle without asking which window it is. The leading number goes
// to the output dialogs and, while printing, into wxgen.prkind.
const PatternKind powderkind{1, "Powder Diffraction", "Select Font for Powder Diagram", &ct_bc::powopen, &ct_bc::wppowder};
const PatternKind precessionkind{2, "Precession Diffraction", "Select Font for Precession Diagram", &ct_bc::precopen,
                                 &ct_bc::wpprecess};

struct MenuRow {
  int id;  // 0: a separator
  const char* label;
  const char* help;
};
const MenuRow filerows[] = {
    {ID_PAT_CLOSE, "&Close\tCtrl+W", ""}, {0, nullptr, nullptr},
    {ID_PAT_PRINT, "&Print\tCtrl+P", ""}, {ID_PAT_PAGESETUP, "&Page Set&up...", ""},
    {0, nullptr, nullptr},                {ID_PAT_POSTSC, "PostScript...", ""},
    {ID_PAT_RASTER, "&Raster File...", ""},
};
const MenuRow helprows[] = {
    {ID_PAT_HELP, "&ORVEX Help Topics...\tCtrl+H", "Show Help Topics"},
    {0, nullptr, nullptr},
    {ID_PAT_ABOUT, "&About...\tCtrl+A", "Show about dialog"},
};

// N is deduced from the table, so a row can be added without a count to keep in step. The menu
// belongs to the caller until it is appended to a menu bar.
template <std::size_t N>
wxMenu* makemenu(const MenuRow (&rows)[N]) {
  auto* menu = new wxMenu;
  for (const MenuRow& row : rows) {
    if (row.id == 0) menu->AppendSeparator();
    else menu->Append(row.id, row.label, row.help);
  }
  return menu;
}

// The screen's output state of a paint.
void screenstate(int width, int height) {
  wxgen.bwout = wxgen.bwscreen ? 1 : 0;
  wxgen.devdpi = 72.0;
  wxgen.patshade = 0;
  wxgen.drawwid = width;
  wxgen.drawhgt = height;
  wxgen.outdevice = OutDevice::screen;
  wxgen.devkind = DevKind::screen;
  // Needs the devdpi set above: at 72 dpi a dashlen of 0.1 gives a scrdash of 7.2 dots.
  wxgen.scrdash = wxgen.devdpi * wxgen.dashlen;
}

}  // namespace

// ---- what both windows share

PatternFrame::PatternFrame(const PatternKind& kind, wxFrame* parent, const wxString& title, const wxPoint& position,
                           const wxSize& size)
    : wxFrame(parent, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE, "frame"), kind_(kind) {
  myseticon(this, wxgen.buildname.c_str());
  buildmenus();
  SetCursor(cursorOf(wxgen.curcross));
  // While this constructor runs, virtual calls still reach the empty base versions of layout and
  // paint. Work that depends on a derived window therefore belongs in that window's constructor,
  // as the widenfor calls do.
  Bind(wxEVT_PAINT, &PatternFrame::OnPaint, this);
  Bind(wxEVT_SIZE, &PatternFrame::OnSize, this);
  Bind(wxEVT_CLOSE_WINDOW, &PatternFrame::OnCloseWindow, this);
  Bind(wxEVT_LEFT_DOWN, &PatternFrame::Onleftdown, this);
  Bind(wxEVT_RIGHT_DOWN, &PatternFrame::Onrightdown, this);
  Bind(wxEVT_MENU, &PatternFrame::OnFileClose, this, ID_PAT_CLOSE);
  Bind(wxEVT_MENU, &PatternFrame::OnFilePrint, this, ID_PAT_PRINT);
  Bind(wxEVT_MENU, &PatternFrame::OnFileRaster, this, ID_PAT_RASTER);
  Bind(wxEVT_MENU, &PatternFrame::OnFilePostSc, this, ID_PAT_POSTSC);
  Bind(wxEVT_MENU, [](wxCommandEvent&) { appabout(); }, ID_PAT_ABOUT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { apppagesetup(this); }, ID_PAT_PAGESETUP);
  Bind(wxEVT_MENU, &PatternFrame::OnFont, this, ID_PAT_FONT);
  // The Window entries and Help Topics have no handler here: their commands pass on to the
  // parent, the graphics window.
  bc.*kind_.open = 1;
}

// Saves the outer frame size, the same measure the constructor takes, not the client size. The
// wxFrame part still exists here, so its geometry can be read.
PatternFrame::~PatternFrame() {
  const wxPoint p = GetPosition();
  const wxSize s = GetSize();
  _winpos& r = bc.*kind_.rect;
  r.x = p.x;
  r.y = p.y;
  r.width = s.x;
  r.height = s.y;
  bc.*kind_.open = 0;
}

// Called from the derived constructors, outside any paint, so the text is measured on a screen DC.
// A window that is already wide enough keeps its size.
void PatternFrame::widenfor(int (*need)(DrawTarget&, double)) {
  wxScreenDC screen;
  WxDcTarget measure(screen);
  const int width = need(measure, 72.0), client = GetClientSize().x;
  if (width <= client) return;
  const int display = wxDisplay::GetFromWindow(this);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  // The frame grows by what the client area lacks: a frame of 600 with a client area of 584 and a
  // need of 700 becomes 716. The display's client width caps this, but the inner max keeps a frame
  // already wider than the display from being shrunk.
  SetSize(std::min(GetSize().x + width - client, std::max(area.width, GetSize().x)), GetSize().y);
}

void PatternFrame::buildmenus() {
  auto* window = new wxMenu;
  window->Append(ID_PAT_FONT, "&Diffraction Font...", "Change typeface and size");
  window->AppendSeparator();
  makewindowmenu(window);
  auto* bar = new wxMenuBar;
  bar->Append(makemenu(filerows), "&File");
  bar->Append(window, "&Window");
  bar->Append(makemenu(helprows), "&Help");
  SetMenuBar(bar);
}

void PatternFrame::OnPaint(wxPaintEvent& event) {
  // While a print dialog is up, nothing is drawn, because a paint would overwrite the output state
  // in wxgen with that of the screen. No wxPaintDC is made on this path, so Skip leaves the event
  // to the default handling; OnFilePrint repaints afterwards.
  if (wxgen.printing) {
    event.Skip();
    return;
  }
  const wxSize client = GetClientSize();
  wxPaintDC dc(this);
  WxDcTarget target(dc);
  // The target lives only for this call, so the earlier pointer must be put back before returning,
  // or wxgen.curdc would be left dangling.
  DrawTarget* previous = wxgen.curdc;
  wxgen.curdc = &target;
  screenstate(client.x, client.y);
  target.clear(0xffffff);
  paint(target, client.x, client.y);
  wxgen.curdc = previous;
}

void PatternFrame::OnSize(wxSizeEvent& event) {
  // The layout comes first, so that the repaint uses a picture made for the new client size. The
  // powder window keeps the empty base layout and simply draws to the new size.
  layout();
  Refresh(true);
  event.Skip();
}

void PatternFrame::OnFileClose(wxCommandEvent&) { Close(true); }

void PatternFrame::OnCloseWindow(wxCloseEvent&) {
  // The close cannot be vetoed here. Destroy deletes a top-level window later, once pending events
  // are done, and the destructor then records its place; hiding it first makes it vanish at once.
  Hide();
  Destroy();
}

void PatternFrame::OnFilePrint(wxCommandEvent&) {
  // The flag must be up before the dialog opens, as it stops OnPaint for as long as the dialog
  // runs. The inner block destroys the dialog before the flag drops, and Refresh then makes up for
  // paints skipped meanwhile.
  wxgen.printing = 1;
  wxgen.prkind = kind_.source;
  {
    Cpostsc dialog;
    (void)dialog.dodialog(1, kind_.source, this, kind_.outtitle);
  }
  wxgen.printing = 0;
  Refresh(true);
}

void PatternFrame::OnFilePostSc(wxCommandEvent&) {
  Cpostsc dialog;
  (void)dialog.dodialog(0, kind_.source, this, kind_.outtitle);
}

void PatternFrame::OnFileRaster(wxCommandEvent&) {
  Craster dialog;
  (void)dialog.dodialog(kind_.source, this, kind_.outtitle);
}

void PatternFrame::OnFont(wxCommandEvent&) {
  // Both windows edit the same dffrct.font, so a choice made in one holds for the other as well.
  dofontdialog(kind_.fonttitle, &dffrct.font, this);
  layout();
  Refresh(true);
}

void PatternFrame::Onleftdown(wxMouseEvent& event) {
  // Set before pressed runs, which receives only the position and not the button.
  wxgen.rightpress = 0;
  pressed(event.GetPosition());
}

void PatternFrame::Onrightdown(wxMouseEvent& event) {
  wxgen.rightpress = 1;
  pressed(event.GetPosition());
}

// ---- the powder pattern

powframe::powframe(wxFrame* parent, const wxString& title, const wxPoint& position, const wxSize& size, long)
    : PatternFrame(powderkind, parent, title, position, size) {
  CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, "status_line");
  SetStatusText("Status bar text");
  Bind(wxEVT_MOTION, &powframe::Onmousemove, this);
  widenfor(powderwidth);
}

void powframe::paint(DrawTarget& dc, int width, int height) { (void)wxdmspec(dc, width, height, 0, 72.0, 0); }

void powframe::Onmousemove(wxMouseEvent& event) {
  const std::string text = powderreadout(event.GetX(), event.GetY());
  // An empty read-out leaves the last text standing instead of clearing the status bar.
  if (!text.empty()) SetStatusText(text);
}

// ---- the precession photograph

preframe::preframe(wxFrame* parent, const wxString& title, const wxPoint& position, const wxSize& size, long)
    : PatternFrame(precessionkind, parent, title, position, size) {
  Bind(wxEVT_IDLE, &preframe::OnIdle, this);
  // The resize may send a size event that ends in preframe::layout; this is sound here because
  // picture_ and laidout_ are initialised before the constructor body starts.
  widenfor(photographwidth);
}

// Gathers everything the layout depends on, so that one comparison with laidout_ tells whether
// picture_ is out of date.
preframe::LaidOut preframe::current() const {
  const PrecessionLayer* layer = keptprecessionlayer();
  const wxSize client = GetClientSize();
  return {layer ? layer->serial : 0u, client.x, client.y, precessionlineheight(false, 72.0)};
}

void preframe::layout() {
  // Recorded even when there is no layer: serial 0 then matches at the next idle time, and OnIdle
  // does not lay out and refresh over and over. Clearing picture_ drops the photograph of a layer
  // that is gone.
  laidout_ = current();
  picture_ = PrecessionPicture{};
  const PrecessionLayer* layer = keptprecessionlayer();
  if (!layer) return;
  picture_ = layoutphotograph(*layer, laidout_.width, laidout_.height, 72.0, laidout_.lh);
  // Clicks are answered from the layer and not from picture_, so the layer's picking data has to
  // be renewed with each new layout.
  keeppicking(picture_, *layer);
}

void preframe::newpattern() {
  // Dropped first so that the layer is made anew. The result can be ignored, since layout asks for
  // the kept layer itself and leaves the picture empty if there is none.
  dropprecessionlayer();
  (void)precessionlayer(true);
  layout();
  Refresh(true);
}

// The structure or the lettering changed since the picture was laid out: made again here,
// outside any paint, so that a message of the layer comes once.
void preframe::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (precessionlayerdue()) (void)precessionlayer(false);
  // Without this test each idle event would cause another repaint. A new serial, client size or
  // line height is enough to differ: serial 4 becoming 5 at the same size lays the picture out
  // again.
  if (current() == laidout_) return;
  layout();
  Refresh(true);
}

void preframe::paint(DrawTarget& dc, int, int) {
  // With nothing laid out the window stays white, as OnPaint has already cleared it.
  if (laidout_.serial == 0 || !keptprecessionlayer()) return;
  drawphotograph(dc, picture_, 0, 72.0, 0);
}

void preframe::Buttonhandler(wxPoint position) {
  const PrecessionLayer* layer = keptprecessionlayer();
  // If the layer was remade after the last layout, the picture on screen belongs to the older one,
  // so a click is ignored until OnIdle has caught up.
  if (!layer || laidout_.serial != layer->serial) return;
  const std::string text = precessionreport(*layer, position.x, position.y);
  if (!text.empty()) msgbox(text, "Reflection Data", MB_OK);
}

PatternFrame* newpatternwindow(bool precession, wxWindow* parent, const wxString& title, const wxPoint& pos,
                               const wxSize& size) {
  // A parent that is not a wxFrame gives null here, and the window is then created without an
  // owner. The caller must not delete the result, which destroys itself when closed.
  auto* frame = dynamic_cast<wxFrame*>(parent);
  if (precession) return new preframe(frame, title, pos, size);
  return new powframe(frame, title, pos, size);
}
