// The graphics window: construction, menus, event table, bars and canvas, redraw, modes and
// the picture the window draws itself.
#include "gui/wx/graxframe.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/glcanvas.h>
#include <wx/wx.h>

#include <algorithm>
#include <string>

#include "core/commandchanges.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/cursors.h"
#include "core/wx/dialogutil.h"
#include "core/wx/initframe.h"
#include "core/wx/menus.h"
#include "core/wx/textframe.h"
#include "core/wx/wxfonts.h"
#include "gui/doccommands.h"
#include "gui/wx/canvas.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/picturemouse.h"

// Null while no graphics window exists, which is how showstructure decides between making a window
// and updating one. The constructor sets it and the destructor clears it.
GraxFrame* grframe = nullptr;

namespace {

// The OpenGL canvas has a stereo visual (quad-buffered stereo needs a canvas of its own).
bool stereocanvas = false;

// ---- menus

enum class Kind { normal, check, separator, submenu };
// One line of a menu, turned into a wxMenu item by fillmenu. The id ties it to the event table, or
// for a submenu to the case in submenuof; help may be null and then becomes an empty string.
struct MenuRow {
  int id;
  const char* label;
  Kind kind;
  const char* help;
};
// Shared by the tables wherever a dividing line is wanted; fillmenu looks at its kind and uses
// neither the id nor the label.
const MenuRow sep = {0, nullptr, Kind::separator, nullptr};

// The ids named here are those the code refers to by name; the other items carry plain numbers
// that must agree with the event table. ID_HELP_ABOUT lies outside 13857 to 14044, so the closing
// range entry of that table does not cover it.
enum : int {
  ID_FILE_NEW = 13857, ID_FILE_OPEN = 13858, ID_FILE_RECENT = 13882, ID_FILE_IMPORT = 13864,
  ID_FILE_PAGESETUP = 13867, ID_FILE_LISTINGS = 13870, ID_INPUT2_3D = 13969,
  ID_DISP_MODEL = 13978, ID_DISP_DRAWING = 13979, ID_DISP_CURSOR = 13977,
  ID_MODEL_STANDARD = 13980, ID_MODEL_ELLIPSOID = 13982, ID_MODEL_CAVITIES = 13983, ID_MODEL_PROTEIN = 13987,
  ID_CURSOR_ID = 13990, ID_CURSOR_ROTATE = 13991,
  ID_DRAW_FIRST = 13992, ID_DRAW_LAST = 13996,
  ID_DISP_DBL = 14006, ID_DISP_DBR = 14007, ID_DISP_DBM = 14008,
  ID_HELP_TOPICS = 13938, ID_HELP_ABOUT = 24561,
  ID_KEYS_FIRST = 8210, ID_KEYS_LAST = 8225,
};

// The rows stand in the order shown to the user. Text after a tab in a label is the keyboard
// shortcut, which wxWidgets installs itself, so changing a label there changes a key as well.
const MenuRow filerows[] = {
    {ID_FILE_NEW, "&New\tCtrl+N", Kind::normal, nullptr},
    {ID_FILE_OPEN, "&Open\tCtrl+O", Kind::normal, nullptr},
    {13859, "&Close\tCtrl+W", Kind::normal, nullptr},
    {13862, "&Save\tCtrl+S", Kind::normal, nullptr},
    {13863, "Save&As", Kind::normal, nullptr},
    sep,
    {ID_FILE_RECENT, "&Open Recent File", Kind::submenu, nullptr},
    sep,
    {ID_FILE_IMPORT, "&Import File...", Kind::normal, "Import a data file"},
    {13880, "&Export...", Kind::normal, nullptr},
    sep,
    {13860, "&Calculate", Kind::normal, nullptr},
    sep,
    {13865, "&Print\tCtrl+P", Kind::normal, nullptr},
    {ID_FILE_PAGESETUP, "&Page Set&up...", Kind::normal, nullptr},
    sep,
    {ID_FILE_LISTINGS, "&Listings", Kind::submenu, nullptr},
    sep,
    {13871, "Direct PostScript..", Kind::normal, nullptr},
    {13872, "Pen Plo&tter (Vector) File...", Kind::normal, nullptr},
    {13873, "&Raster File...", Kind::normal, nullptr},
    {13879, "&Save Graphics Window", Kind::normal, nullptr},
    {13876, "&VRML...", Kind::normal, nullptr},
    {13877, "&POV-Ray...", Kind::normal, nullptr},
    sep,
    {13861, "E&xit", Kind::normal, nullptr},
};

const MenuRow listrows[] = {
    {13915, "List &Input", Kind::normal, nullptr},
    {13916, "List &Generated Atoms", Kind::normal, nullptr},
    {13917, "List &Generated Faces", Kind::normal, nullptr},
    {13918, "List &Totals", Kind::normal, nullptr},
};

// An item whose update handler calls Check has to be of Kind::check, because wxWidgets can tick
// only checkable items. The range handler for dialog marks starts at 13942, the first checkable
// row here.
const MenuRow input1rows[] = {
    {13939, "&Title+Axes...", Kind::normal, nullptr},
    {13940, "&Symmetry...", Kind::normal, nullptr},
    {13941, "&Boundary...", Kind::normal, nullptr},
    {13942, "&Display Faces...", Kind::check, nullptr},
    {13943, "&Atoms...", Kind::check, nullptr},
    {13944, "&Polyhedra...", Kind::check, nullptr},
    {13945, "&Bonds...", Kind::check, nullptr},
    sep,
    {13946, "Atoms/Bonds - &Global...", Kind::normal, nullptr},
    sep,
    {13947, "&Atomic Vectors...", Kind::check, nullptr},
    {13948, "&Vibrational Modes...", Kind::check, nullptr},
    {13950, "&Thermal Motion...", Kind::check, nullptr},
    sep,
    {13949, "&Cavity Parameters...", Kind::normal, nullptr},
};

const MenuRow input2rows[] = {
    {13959, "Crystal &Edges and Faces...", Kind::check, nullptr},
    {13960, "&Perspective...", Kind::check, nullptr},
    {13961, "&Stereopair Angle...", Kind::check, nullptr},
    {13962, "&Rims...", Kind::check, nullptr},
    {13963, "&Linewidths...", Kind::normal, nullptr},
    {13964, "S&hading...", Kind::check, nullptr},
    {13965, "&Background Color...", Kind::normal, nullptr},
    {13966, "Crystal &Axes...", Kind::check, nullptr},
    {13967, "&Unit Cell...", Kind::check, nullptr},
    {13968, "Ellipsoi&d Parameters...", Kind::normal, nullptr},
    {ID_INPUT2_3D, "3D Parameters", Kind::submenu, nullptr},
    {13970, "&PDB (Protein) Parameters", Kind::normal, nullptr},
    sep,
    {13971, "&Initial Orientation...", Kind::normal, nullptr},
    {13972, "S&caling...", Kind::normal, nullptr},
    {13973, "Ce&ntering and Displacements...", Kind::normal, nullptr},
    {13974, "&Reset Centering and Displacements...", Kind::normal, nullptr},
    sep,
    {13975, "Calculation &Output...", Kind::check, nullptr},
    sep,
    {13976, "Ato&m and Bond Plot States...", Kind::normal, nullptr},
};

const MenuRow gl3drows[] = {
    {13951, "General...", Kind::normal, nullptr},
    {13952, "Lighting...", Kind::normal, nullptr},
    {13953, "Material...", Kind::normal, nullptr},
    {13954, "Fog (Fading)...", Kind::normal, nullptr},
    {13955, "Polyhedra...", Kind::normal, nullptr},
};

const MenuRow disprows[] = {
    {ID_DISP_MODEL, "&Model", Kind::submenu, nullptr},
    {ID_DISP_DRAWING, "&Drawing", Kind::submenu, nullptr},
    {13988, "Fullscreen", Kind::normal, nullptr},
    {ID_DISP_CURSOR, "&Cursor", Kind::submenu, nullptr},
    {13998, "Re&plot", Kind::normal, nullptr},
    {13999, "&Color", Kind::check, nullptr},
    {14000, "&Atom Labels...", Kind::check, nullptr},
    {14001, "&Bond Labels...", Kind::check, nullptr},
    {14002, "A&ngle Labels...", Kind::check, nullptr},
    {14003, "Scale &Grid...", Kind::check, nullptr},
    {14004, "&Mark Atoms...", Kind::check, nullptr},
    {14005, "Clinographic &Viewing...", Kind::check, nullptr},
    sep,
    {14011, "&General Planes...", Kind::check, nullptr},
    {14012, "General &Lines or Cylinders...", Kind::check, nullptr},
    sep,
    {ID_DISP_DBL, "Dialog Bar - &Left", Kind::check, nullptr},
    {ID_DISP_DBR, "Dialog Bar - &Right", Kind::check, nullptr},
    {ID_DISP_DBM, "Dialog Bar - &Fragments", Kind::check, nullptr},
    sep,
    {14009, "Powder Diffraction...", Kind::check, nullptr},
    {14010, "Precession Pattern...", Kind::check, nullptr},
};

// These rows must stay checkable, since UpdateUImodes ticks the one whose mode equals bc.dispmode.
// Their ids have gaps, so modelitems maps them to modes instead of a subtraction.
const MenuRow modelrows[] = {
    {ID_MODEL_STANDARD, "&Standard", Kind::check, nullptr},
    {ID_MODEL_ELLIPSOID, "&Ellipsoid", Kind::check, nullptr},
    {ID_MODEL_CAVITIES, "&Cavities", Kind::check, nullptr},
    {ID_MODEL_PROTEIN, "&Protein", Kind::check, nullptr},
};
// The five ids must stay consecutive and in the order of the drawing modes: onmodes subtracts
// ID_DRAW_FIRST to get the mode, so 13994 gives 2, the OpenGL single view. The left bar's drawing
// choice lists the modes in the same order.
const MenuRow drawrows[] = {
    {13992, "2D Single", Kind::check, nullptr},
    {13993, "2D Stereo Pair", Kind::check, nullptr},
    {13994, "OpenGL Single", Kind::check, nullptr},
    {13995, "OpenGL Stereo Pair", Kind::check, nullptr},
    {13996, "OpenGL Quad Stereo", Kind::check, nullptr},
};
const MenuRow cursorrows[] = {
    {ID_CURSOR_ID, "&Atom Identification", Kind::check, nullptr},
    {ID_CURSOR_ROTATE, "&Rotate", Kind::check, nullptr},
};

const MenuRow rotrows[] = {
    {14013, "&Cartesian Axes...", Kind::normal, nullptr},
    {14014, "Structure &Vector...", Kind::normal, nullptr},
    {14015, "&C&linographic Viewing...", Kind::check, nullptr},
    {14016, "&Align Face or Vector...", Kind::normal, nullptr},
    {14017, "&Stereopair Rotations...", Kind::normal, nullptr},
    {14018, "Save-&Recover Orientation...", Kind::normal, nullptr},
    {14019, "C&urrent Orientation...", Kind::normal, nullptr},
    {14020, "C&ontinuous Rotation...", Kind::normal, nullptr},
    {14021, "Rotation &Movie...", Kind::normal, nullptr},
};

const MenuRow transrows[] = {
    {14022, "&Generated to Input...", Kind::normal, nullptr},
    {14023, "&Locate Groups...", Kind::normal, nullptr},
    {14024, "&Multiple Structures...", Kind::normal, nullptr},
    {14025, "&Remove Crystal Symmetry...", Kind::normal, nullptr},
    {14026, "&Expand Layers...", Kind::normal, nullptr},
};

const MenuRow helprows[] = {
    {ID_HELP_TOPICS, "&ORVEX Help Topics...\tCtrl+H", Kind::normal, "Show Help Topics"},
    sep,
    {ID_HELP_ABOUT, "&About...\tCtrl+A", Kind::normal, "Show about dialog"},
};

// The table's length is deduced from the array, so a row can be added without keeping a count. The
// submenu function is asked for the ready-made menu of each submenu row, which therefore has to
// exist before this call.
template <std::size_t N>
void fillmenu(wxMenu* menu, const MenuRow (&rows)[N], wxMenu* (*submenu)(GraxFrame&, int), GraxFrame& frame) {
  for (const MenuRow& r : rows) {
    const wxString help = r.help ? r.help : "";
    switch (r.kind) {
      case Kind::separator:
        menu->AppendSeparator();
        break;
      case Kind::normal:
        menu->Append(r.id, r.label, help, wxITEM_NORMAL);
        break;
      case Kind::check:
        menu->Append(r.id, r.label, help, wxITEM_CHECK);
        break;
      case Kind::submenu:
        // The parent menu takes ownership of the submenu; the frame's own pointer to it is just a
        // way to reach it later.
        menu->Append(r.id, r.label, submenu(frame, r.id), help);
        break;
    }
  }
}

// Returns what buildmenus has stored so far in the frame's fields. An id it does not list gives
// null, so a new submenu row needs a case here and a menu built earlier.
wxMenu* submenuof(GraxFrame& f, int id) {
  switch (id) {
    case ID_FILE_RECENT: return f.recentmenu;
    case ID_FILE_LISTINGS: return f.listmenu;
    case ID_INPUT2_3D: return f.gl3dmenu;
    case ID_DISP_MODEL: return f.modelmenu;
    case ID_DISP_DRAWING: return f.drawmenu;
    case ID_DISP_CURSOR: return f.cursormenu;
    default: return nullptr;
  }
}

// The returned menu belongs to nobody until it is appended to the menu bar or to another menu,
// which then deletes it.
template <std::size_t N>
wxMenu* makemenu(const MenuRow (&rows)[N], GraxFrame& frame) {
  wxMenu* menu = new wxMenu(0L);
  fillmenu(menu, rows, submenuof, frame);
  return menu;
}

// The model mode each Model item asks for.
struct ModelItem {
  int id, mode;
};
// Read in both directions: onmodes goes from the chosen id to the mode, and UpdateUImodes uses the
// same pairs to place the tick. A new model needs a row here, a menu row and its event table
// entries.
const ModelItem modelitems[] = {{ID_MODEL_STANDARD, ModelMode::standard},
                                {ID_MODEL_ELLIPSOID, ModelMode::ellipsoids},
                                {ID_MODEL_CAVITIES, ModelMode::cavities},
                                {ID_MODEL_PROTEIN, ModelMode::protein}};

}  // namespace

// ---- event table

wxBEGIN_EVENT_TABLE(GraxFrame, wxFrame)
  EVT_MENU(ID_FILE_NEW, GraxFrame::OnStartWindowCommand)
  EVT_MENU(ID_FILE_OPEN, GraxFrame::OnStartWindowCommand)
  EVT_MENU(ID_FILE_IMPORT, GraxFrame::OnStartWindowCommand)
  EVT_MENU(ID_FILE_PAGESETUP, GraxFrame::OnStartWindowCommand)
  EVT_MENU(ID_HELP_ABOUT, GraxFrame::OnStartWindowCommand)
  EVT_BUTTON(ID_DBL_OPEN, GraxFrame::OnStartWindowCommand)
  EVT_BUTTON(ID_DBL_IMPORT, GraxFrame::OnStartWindowCommand)
  EVT_MENU_RANGE(ID_RECENT_FIRST, ID_RECENT_LAST, GraxFrame::OnMRUFile)
  EVT_MENU_RANGE(ID_SETTINGS_FIRST, ID_SETTINGS_LAST, GraxFrame::OnSettingsMenu)
  EVT_MENU_OPEN(GraxFrame::OnMenuOpen)

  EVT_MENU(ID_DISP_DBL, GraxFrame::ondisplaydbl)
  EVT_MENU(ID_DISP_DBR, GraxFrame::ondisplaydbr)
  EVT_MENU(ID_DISP_DBM, GraxFrame::ondisplaydbm)
  EVT_UPDATE_UI(ID_DISP_DBL, GraxFrame::UpdateUIdisplaydbl)
  EVT_UPDATE_UI(ID_DISP_DBR, GraxFrame::UpdateUIdisplaydbr)
  EVT_UPDATE_UI(ID_DISP_DBM, GraxFrame::UpdateUIdisplaydbm)

  EVT_MENU(ID_MODEL_STANDARD, GraxFrame::onmodes)
  EVT_MENU(ID_MODEL_ELLIPSOID, GraxFrame::onmodes)
  EVT_MENU(ID_MODEL_CAVITIES, GraxFrame::onmodes)
  EVT_MENU(ID_MODEL_PROTEIN, GraxFrame::onmodes)
  EVT_MENU_RANGE(ID_DRAW_FIRST, ID_DRAW_LAST, GraxFrame::onmodes)
  EVT_MENU(ID_CURSOR_ID, GraxFrame::onmodesid)
  EVT_MENU(ID_CURSOR_ROTATE, GraxFrame::onmodesrotation)
  EVT_UPDATE_UI(ID_MODEL_STANDARD, GraxFrame::UpdateUImodes)
  EVT_UPDATE_UI(ID_MODEL_ELLIPSOID, GraxFrame::UpdateUImodes)
  EVT_UPDATE_UI(ID_MODEL_CAVITIES, GraxFrame::UpdateUImodes)
  EVT_UPDATE_UI(ID_MODEL_PROTEIN, GraxFrame::UpdateUImodes)
  EVT_UPDATE_UI_RANGE(ID_DRAW_FIRST, ID_DRAW_LAST, GraxFrame::UpdateUImodes)
  EVT_UPDATE_UI(ID_CURSOR_ID, GraxFrame::UpdateUImodes)
  EVT_UPDATE_UI(ID_CURSOR_ROTATE, GraxFrame::UpdateUImodes)
  EVT_CHOICE(ID_DBL_MODEL, GraxFrame::OnChoiceDisp)
  EVT_CHOICE(ID_DBL_DRAWING, GraxFrame::OnStoiceDisp)

  EVT_MENU(13860, GraxFrame::OnButtoncalc)
  EVT_BUTTON(ID_DBL_CALC, GraxFrame::OnButtoncalc)
  EVT_BUTTON(ID_DBL_REPLOT, GraxFrame::OnButtonreplot)
  EVT_MENU(13998, GraxFrame::OnDisplayReplot)
  EVT_MENU(13862, GraxFrame::OnButtonsave)
  EVT_BUTTON(ID_DBL_SAVE, GraxFrame::OnButtonsave)
  EVT_MENU(13863, GraxFrame::OnButtonsaveas)
  EVT_BUTTON(ID_DBL_SAVEAS, GraxFrame::OnButtonsaveas)
  EVT_MENU(13859, GraxFrame::OnFileClose)
  EVT_MENU(13861, GraxFrame::OnQuit)

  EVT_MENU(13915, GraxFrame::onlistinput)
  EVT_MENU(13916, GraxFrame::onlistatoms)
  EVT_MENU(13917, GraxFrame::onlistfaces)
  EVT_MENU(13918, GraxFrame::onlisttotals)
  EVT_MENU_RANGE(14034, 14044, GraxFrame::onwindowmenu)
  EVT_UPDATE_UI_RANGE(14034, 14044, GraxFrame::OnUpdatewindowmenu)

  EVT_MENU(13865, GraxFrame::OnFilePrint)
  EVT_BUTTON(ID_DBL_PRINT, GraxFrame::OnButtonprint)
  EVT_MENU(13871, GraxFrame::OnFilePostSc)
  EVT_MENU(13872, GraxFrame::OnFileOutput)
  EVT_MENU(13873, GraxFrame::OnFileOutput)
  EVT_MENU(13876, GraxFrame::OnFileOutput)
  EVT_MENU(13877, GraxFrame::OnFileOutput)
  EVT_MENU(13879, GraxFrame::onsctobm)
  EVT_MENU(13880, GraxFrame::onexport)

  EVT_BUTTON(ID_DBL_CC, GraxFrame::OnButtonrotate)
  EVT_BUTTON(ID_DBL_CW, GraxFrame::OnButtonrotate)
  EVT_BUTTON(ID_DBL_DN, GraxFrame::OnButtonrotate)
  EVT_BUTTON(ID_DBL_UP, GraxFrame::OnButtonrotate)
  EVT_BUTTON(ID_DBL_RT, GraxFrame::OnButtonrotate)
  EVT_BUTTON(ID_DBL_LF, GraxFrame::OnButtonrotate)
  EVT_MENU(13999, GraxFrame::OnDisplayColor)
  EVT_BUTTON(ID_DBR_TOOL, GraxFrame::OnClickedButtool)

  EVT_MENU(13939, GraxFrame::ontitleaxes)
  EVT_MENU(13943, GraxFrame::onatoms)
  EVT_MENU(13948, GraxFrame::onvibmodes)
  EVT_MENU(13950, GraxFrame::onvibmodes)
  EVT_MENU(13960, GraxFrame::onperspective)
  EVT_MENU(13961, GraxFrame::onperspective)
  EVT_MENU(13970, GraxFrame::onpdb)
  EVT_MENU(13974, GraxFrame::OnClickedButReset)
  EVT_BUTTON(ID_DBR_RESETSCALE, GraxFrame::OnClickedButReset)
  EVT_MENU(13976, GraxFrame::onplotstate)
  EVT_MENU(14011, GraxFrame::ongeneral)
  EVT_MENU(14012, GraxFrame::ongeneral)
  EVT_RADIOBOX(ID_DBR_MOUSE, GraxFrame::Onradiomodes)
  EVT_CHECKBOX(ID_DBR_CLINO, GraxFrame::OnClickedCheckclino)
  EVT_BUTTON(ID_DBR_CENTER, GraxFrame::OnClickedButcen)
  EVT_BUTTON(ID_DBR_UP, GraxFrame::OnClickedButup)
  EVT_BUTTON(ID_DBR_DN, GraxFrame::OnClickedButdn)
  EVT_BUTTON(ID_DBR_ORIGINAL, GraxFrame::OnClickedButorig)
  EVT_BUTTON(ID_DBR_INITIAL, GraxFrame::OnClickedButinit)
  EVT_BUTTON(ID_DBR_SHOWALL, GraxFrame::OnClickedButshow)
  EVT_TEXT_ENTER(ID_DBR_STANGLE, GraxFrame::OnStangle)
  EVT_TEXT_ENTER(ID_DBR_PERSPDIST, GraxFrame::OnPerspDist)
  EVT_CHOICE(ID_DBR_INTER, GraxFrame::OnChoiceInter)
  EVT_MENU(ID_HELP_TOPICS, GraxFrame::OnHelpTopics)
  EVT_MENU(14013, GraxFrame::OnRotateCartesianaxes)
  EVT_MENU(14014, GraxFrame::OnRotateVector)
  EVT_MENU(14015, GraxFrame::OnRotateClino)
  EVT_MENU(14016, GraxFrame::OnRotateAlign)
  EVT_MENU(14017, GraxFrame::OnRotateStereo)
  EVT_MENU(14018, GraxFrame::OnRotateSave)
  EVT_MENU(14019, GraxFrame::OnRotateCurrent)
  EVT_MENU(14020, GraxFrame::OnRotateContinuous)
  EVT_MENU(14021, GraxFrame::OnMovie)
  EVT_MENU(14022, GraxFrame::ongentoinp)
  EVT_MENU(14023, GraxFrame::ongroups)
  EVT_MENU(14024, GraxFrame::onmulstr)
  EVT_MENU(14025, GraxFrame::onremsym)
  EVT_MENU(14026, GraxFrame::onexpand)
  EVT_MENU(14005, GraxFrame::onclino)
  EVT_MENU(14009, GraxFrame::onpowder)
  EVT_MENU(14010, GraxFrame::onprecess)
  // The commands of the after-dialog rules, and the check marks of the dialog items; ids
  // they do not know go on to the entries below.
  EVT_MENU_RANGE(13939, 14012, GraxFrame::ondialogcommand)
  EVT_UPDATE_UI_RANGE(13942, 14012, GraxFrame::UpdateUIdialogcommand)
  EVT_CLOSE(GraxFrame::OnCloseWindow)

  EVT_PAINT(GraxFrame::OnPaint)
  EVT_LEFT_DOWN(GraxFrame::Onleftdown)
  EVT_LEFT_UP(GraxFrame::Onleftup)
  EVT_RIGHT_DOWN(GraxFrame::Onrightdown)
  EVT_RIGHT_UP(GraxFrame::Onrightup)
  EVT_LEFT_DCLICK(GraxFrame::Ondclick)
  EVT_MOTION(GraxFrame::Onmousemove)
  EVT_MOUSE_CAPTURE_LOST(GraxFrame::Oncapturelost)
  EVT_BUTTON(ID_DBR_MOVELABEL, GraxFrame::OnButmovelabel)
  EVT_SIZE(GraxFrame::OnSize)
  EVT_IDLE(GraxFrame::OnGraxIdle)
  EVT_MENU_RANGE(ID_KEYS_FIRST, ID_KEYS_LAST, GraxFrame::onaccel)
  EVT_BUTTON(ID_DBL_FULLSCREEN, GraxFrame::OnClickedButFscreen)
  EVT_MENU(13988, GraxFrame::onmenufull)

  // A menu id of the program's range or a button that no entry above takes ends here.
  EVT_MENU_RANGE(13857, 14044, GraxFrame::pending)
  EVT_BUTTON(wxID_ANY, GraxFrame::pending)
wxEND_EVENT_TABLE()

// ---- construction

GraxFrame::GraxFrame(wxFrame* parent, const wxString& title, const wxPoint& pos, const wxSize& size, long)
    : wxFrame(parent, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN, "frame") {
  // Set before anything else, so that code reaching the window through the pointer, such as
  // windowchangeviews, finds it while the bars are still being built and setrightctrls already
  // tells of changes.
  grframe = this;
  sanemodes();
  bc.dbauto = 1;
  realcontinuous = 0;
  wxgen.printing = 0;
  wxgen.inanim = 0;
  mlabel.active = 0;
  // Any picture left by an earlier window is dropped, and the dirty flag below asks for a new one
  // at the first paint.
  setcachedbitmap(nullptr);
  wxgen.dirty = 1;
  wxgen.leftdown = 0;
  bc.powopen = 0;
  bc.precopen = 0;
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // the self-drawn picture covers its area
  myseticon(this, wxgen.buildname.c_str());

  // The bars' controls grow with a larger font, and the bars with them.
  panewid = panewidr = panewidm = scaledpx(100);
  // The pane widths have to be set before the bars are made: the left bar derives its orientation
  // picture from panewid (a width of 100 gives a centre of 50 and a size of 35), and the right bar
  // may raise panewidr in its constructor.
  if (bc.dbleft) leftbar = new DBLPanel(this, -1, wxPoint(0, 0), wxSize(-1, -1), wxSIMPLE_BORDER, "DialogBar");
  if (bc.dbright)
    rightbar = new DBRPanel(this, 12345, wxPoint(0, 0), wxSize(-1, -1), wxSIMPLE_BORDER, "DialogBar");
  if (fragbarwanted()) fragbar = new MulPanel(this, -1, wxPoint(0, 0), wxSize(-1, -1), wxSIMPLE_BORDER, "DialogBar");
  setrightctrls();
  // Placed after the bars exist, because the strips are laid out with the final widths, including
  // a right bar that has widened itself.
  doconstraints();
  fragshown = fragbarwanted() ? 1 : 0;
  // A nonzero tool gets the same cursor that onmodesrotation sets, zero the cross of onmodesid, so
  // a tool kept from an earlier window shows its cursor at once.
  SetCursor(cursorOf(wxgen.mousetool ? wxgen.curcust2 : wxgen.curcross));

  buildmenus();
  followdrawingmode();
  setGraphicsWindowForCursor(this);
  // The start window stays hidden as long as this window lives; the destructor shows it again.
  if (iniframe) iniframe->Hide();
}

// Gives back what the window registered elsewhere: listings, the recent files menu, the cursor
// target and the cached bitmaps. The menu is still set here if the window goes without passing
// through OnCloseWindow. The base class deletes the bars and canvas after this body, when grframe
// is already null.
GraxFrame::~GraxFrame() {
  forgetlistings();
  if (recentmenu) removefilehistorymenu(recentmenu);
  setGraphicsWindowForCursor(nullptr);
  setcachedbitmap(nullptr);
  freeworkbitmap();
  wxgen.datastate = DataState::none;
  if (iniframe) iniframe->Show();
  grframe = nullptr;
}

// Submenus are built before the menus that hold them: listings and recent files before File, the
// 3D parameters before Input2, and model, drawing and cursor before Display. In another order
// submenuof would hand fillmenu a null menu.
void GraxFrame::buildmenus() {
  listmenu = makemenu(listrows, *this);
  recentmenu = new wxMenu(0L);
  // The file history now holds this pointer, so it has to be withdrawn with removefilehistorymenu
  // before the menu is deleted; OnCloseWindow or the destructor does that.
  usefilehistorymenu(recentmenu);
  filemenu = makemenu(filerows, *this);
  modelmenu = makemenu(modelrows, *this);
  drawmenu = makemenu(drawrows, *this);
  cursormenu = makemenu(cursorrows, *this);
  input1menu = makemenu(input1rows, *this);
  gl3dmenu = makemenu(gl3drows, *this);
  input2menu = makemenu(input2rows, *this);
  dispmenu = makemenu(disprows, *this);
  rotmenu = makemenu(rotrows, *this);
  transmenu = makemenu(transrows, *this);
  setmenu = new wxMenu(0L);
  makesettingsmenu(setmenu);
  winmenu = new wxMenu(0L);
  makewindowmenu(winmenu);
  menubar = new wxMenuBar(0L);
  menubar->Append(filemenu, "&File");
  menubar->Append(input1menu, "Input&1");
  menubar->Append(input2menu, "Input&2");
  menubar->Append(dispmenu, "&Display");
  menubar->Append(rotmenu, "&Rotation");
  menubar->Append(transmenu, "&Transform");
  menubar->Append(setmenu, "&Settings");
  menubar->Append(winmenu, "&Window");
  helpmenu = makemenu(helprows, *this);
  menubar->Append(helpmenu, "&Help");
  SetMenuBar(menubar);
}

// ---- bars and canvas

// The bars are placed by the strip rule on every size change (no layout constraints).
void GraxFrame::doconstraints() { layoutbars(); }

// The left bar sits at the left edge and the right bar at the right edge, with the fragments bar
// directly beside the right one, or at the edge without it. With a client width of 1000 and bars
// of 100, the right bar starts at 900 and the fragments bar at 800. Bars that do not exist are
// skipped.
void GraxFrame::layoutbars() {
  const wxSize client = GetClientSize();
  const int h = client.y;
  if (leftbar) leftbar->SetSize(0, 0, panewid, h);
  int right = client.x;
  if (rightbar) {
    right -= panewidr;
    rightbar->SetSize(right, 0, panewidr, h);
  }
  if (fragbar) fragbar->SetSize(right - panewidm, 0, panewidm, h);
}

// The smallest client size that shows the bars' controls and leaves the canvas mincanvaswidth. The
// height follows the lowest control of the bars present; without bars it is 0, which asks for no
// height at all.
wxSize GraxFrame::neededclientsize() const {
  int height = 0;
  for (wxWindow* bar : {static_cast<wxWindow*>(leftbar), static_cast<wxWindow*>(rightbar),
                        static_cast<wxWindow*>(fragbar)}) {
    if (!bar) continue;
    const int border = bar->GetSize().y - bar->GetClientSize().y;
    // GetBottom is the last row inside the control, hence the 1, and a child's position does not
    // count the bar's border. A control at 580 that is 26 high has its bottom at 605; with a
    // border of 2 in total it needs 608.
    for (wxWindow* child : bar->GetChildren()) height = std::max(height, child->GetRect().GetBottom() + 1 + border);
  }
  if (height > 0) height += scaledpx(interbutv);
  return {barswidth(fragshown) + mincanvaswidth, height};
}

// Fits the canvas of the current drawing mode into the area beside the bars. With nohwgl set there
// is no canvas to size, since the window paints the picture itself.
void GraxFrame::DoResize() {
  if (wxgen.nohwgl) return;
  const wxSize client = GetClientSize();
  const CanvasRect r = canvasrect(client.x, client.y);
  wxWindow* target = get3D() ? static_cast<wxWindow*>(glcanvas) : static_cast<wxWindow*>(canvas);
  // Bars wider than the window would give a negative size, and wxWidgets reads -1 as a default
  // rather than as a length, so the size is held at 0 or more.
  if (target) target->SetSize(r.x, r.y, std::max(r.width, 0), std::max(r.height, 0));
}

// Reports the canvas that really exists, judged by the pointers and stereocanvas and not by
// wxgen.drawmode, so that followdrawingmode can compare it with the one the mode needs.
CanvasKind GraxFrame::canvaskind() const {
  if (glcanvas) return stereocanvas ? CanvasKind::openglstereo : CanvasKind::opengl;
  return canvas ? CanvasKind::picture2d : CanvasKind::none;
}

// Brings the canvas into line with wxgen.drawmode. Modes that share a kind of canvas keep the one
// they have; otherwise the old canvas is destroyed before the new one is made, so at most one
// exists.
void GraxFrame::followdrawingmode() {
  if (wxgen.nohwgl) return;
  const CanvasKind need = canvasfor(wxgen.drawmode);
  if (need == canvaskind()) return;
  if (canvas) canvas->Destroy();
  if (glcanvas) glcanvas->Destroy();
  // A child window is deleted at once by Destroy, so both pointers are cleared before anything can
  // use them.
  canvas = nullptr;
  glcanvas = nullptr;
  // Without a stereo visual, quad-buffered stereo falls back to the single view.
  if (need == CanvasKind::picture2d) makecanvas();
  else makeglcanvas();
}

void GraxFrame::makecanvas() {
  glcanvas = nullptr;
  const wxSize client = GetClientSize();
  const CanvasRect r = canvasrect(client.x, client.y);
  canvas = new BaseCanvas(this, -1, wxPoint(r.x, 0), wxDefaultSize, 0, "BaseCanvas");
  canvas->SetSize(std::max(r.width, 0), std::max(r.height, 0));
}

void GraxFrame::makeglcanvas() {
  glcanvas = nullptr;
  // RGBA, double buffered, 16-bit depth; quad-buffered stereo also asks for a stereo
  // visual, which most displays (and Xvfb) lack: asking for one there would give a canvas
  // without a visual.
  static const int attributes[20] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};
  // The list ends at the first 0. WX_GL_DEPTH_SIZE takes the number after it as its value, while
  // the other entries stand alone.
  static const int stereoattributes[20] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, WX_GL_STEREO, 0};
  const int* chosen = attributes;
  // Reset for each new canvas, because canvaskind reports this flag and a value left from an
  // earlier stereo canvas would describe the wrong one.
  stereocanvas = false;
  if (wxgen.drawmode == DrawMode::glquad) {
    if (wxGLCanvas::IsDisplaySupported(stereoattributes)) {
      chosen = stereoattributes;
      stereocanvas = true;
    } else {
      msgbox("Quad-buffered stereo is not available on this display - OpenGL single view used");
      // The mode itself is changed, not just the canvas, so that the menu ticks, the left bar's
      // choice and the rendering agree with the canvas that is made.
      wxgen.drawmode = DrawMode::glsingle;
      if (leftbar) leftbar->showmodes();
    }
  }
  const wxSize client = GetClientSize();
  const CanvasRect r = canvasrect(client.x, client.y);
  glcanvas = new BaseGLCanvas(this, -1, wxPoint(r.x, 0), wxDefaultSize, 0, "", chosen);
  glcanvas->SetSize(std::max(r.width, 0), std::max(r.height, 0));
}

void GraxFrame::OnSize(wxSizeEvent& event) {
  layoutbars();
  const wxSize client = GetClientSize();
  // Holds the size left over by the bars; the origin stays at 0, 0 and does not move with the left
  // bar.
  rrect = {0, 0, client.x - barswidth(fragshown), client.y};
  DoResize();
  tell(Told::resized);
  // The event ends here. The frame's default handling would stretch a single child over the whole
  // client area, which would undo the placing when the canvas stands alone.
  event.Skip(false);
}

namespace {
// After a bar was shown or hidden: strips, canvas, picture and that bar.
void barschanged(GraxFrame& f, Told toggled) {
  // The bars are placed first, then the canvas takes the area they leave, and the views are told
  // last, so that the repaint uses the new sizes.
  f.doconstraints();
  f.DoResize();
  tell(toggled);
}
}  // namespace

// The bar is created and destroyed rather than hidden; a new one reads its values from the shared
// records in its constructor, so nothing has to be carried over. The flag changes first, because
// painting and layout look at it.
void GraxFrame::ondisplaydbl(wxCommandEvent&) {
  bc.dbleft = bc.dbleft ? 0 : 1;
  if (bc.dbleft) {
    leftbar = new DBLPanel(this, -1, wxPoint(0, 0), wxSize(-1, -1), wxSIMPLE_BORDER, "DialogBar");
    leftbar->Show();
  } else if (leftbar) {
    leftbar->Destroy();
    leftbar = nullptr;
  }
  barschanged(*this, Told::leftbartoggled);
}

void GraxFrame::ondisplaydbr(wxCommandEvent&) {
  bc.dbright = bc.dbright ? 0 : 1;
  if (bc.dbright) {
    rightbar = new DBRPanel(this, -1, wxPoint(0, 0), wxSize(-1, -1), wxSIMPLE_BORDER, "DialogBar");
    rightbar->Show();
    // A new bar shows its stereo and perspective controls whatever the mode; this hides those that
    // do not apply.
    setrightctrls();
  } else if (rightbar) {
    rightbar->Destroy();
    rightbar = nullptr;
  }
  barschanged(*this, Told::rightbartoggled);
}

// bc.dbfrag is the user's wish, while fragshown says whether the bar is on screen. The two can
// differ, because fragbarwanted makes the decision, and the widths are worked out from fragshown.
void GraxFrame::ondisplaydbm(wxCommandEvent&) {
  bc.dbfrag = bc.dbfrag ? 0 : 1;
  if (fragbarwanted()) {
    if (!fragbar) fragbar = new MulPanel(this, -1, wxPoint(0, 0), wxSize(-1, -1), wxSIMPLE_BORDER, "DialogBar");
    fragbar->Show();
    fragshown = 1;
  } else {
    if (fragbar) fragbar->Destroy();
    fragbar = nullptr;
    fragshown = 0;
  }
  barschanged(*this, Told::fragbartoggled);
}

// Adapts the bar to the present structure: a bar no longer wanted is removed, a missing one is
// created, and one that is wanted gets its list refilled, whether it is new or was there before.
// The strips are laid out again just when the bar comes or goes.
void GraxFrame::changefragbar() {
  if (!fragbarwanted()) {
    if (!fragbar) return;
    fragbar->Destroy();
    fragbar = nullptr;
    fragshown = 0;
    barschanged(*this, Told::fragbartoggled);
    Layout();
    return;
  }
  if (!fragbar) {
    fragbar = new MulPanel(this, -1, wxPoint(0, 0), wxSize(-1, -1), wxSIMPLE_BORDER, "DialogBar");
    fragbar->Show();
    fragshown = 1;
    barschanged(*this, Told::fragbartoggled);
    Layout();
  }
  fragbar->fillfragments();
}

void GraxFrame::UpdateUIdisplaydbl(wxUpdateUIEvent& event) { event.Check(bc.dbleft != 0); }
void GraxFrame::UpdateUIdisplaydbr(wxUpdateUIEvent& event) { event.Check(bc.dbright != 0); }
void GraxFrame::UpdateUIdisplaydbm(wxUpdateUIEvent& event) {
  // With fewer than two fragments there is nothing to choose between, so the item is greyed; its
  // tick still shows the wish.
  event.Enable(bc.nfrag > 1);
  event.Check(bc.dbfrag != 0);
}

// ---- redraw

void GraxFrame::redrawgraph() {
  // Marks the picture as out of date before the repaint is asked for, so that the paint draws it
  // anew. The window that shows the picture gets the refresh: the frame itself with nohwgl,
  // otherwise the canvas of the current mode.
  wxgen.dirty = 1;
  if (wxgen.nohwgl) Refresh(false);
  else if (get3D()) {
    if (glcanvas) glcanvas->Refresh(false);
  } else if (canvas) {
    canvas->Refresh(false);
  }
}

// Turns a set of ChangeView bits into refreshes, each reaching a part of the window that exists at
// the moment. Several bits can be set in one call, and bits for missing bars or canvases have no
// effect.
void GraxFrame::showviews(unsigned views) {
  if (views & ChangeView::picture) redrawgraph();
  // A change of the whole bar takes precedence over one of the orientation picture, whose box the
  // full refresh already includes.
  if (bc.dbleft && leftbar) {
    // The orientation picture covers its whole box: nothing to erase.
    if (views & ChangeView::leftbar) leftbar->Refresh(true);
    else if (views & ChangeView::orientation)
      leftbar->RefreshRect(wxRect(bc.dblrect.x, bc.dblrect.y, bc.dblrect.width, bc.dblrect.height), false);
  }
  if ((views & ChangeView::rightbar) && bc.dbright && rightbar) rightbar->Refresh(true);
  if ((views & ChangeView::fragbar) && fragshown && fragbar) fragbar->Refresh(true);
  if (views & ChangeView::listings) {
    for (int slot = 0; slot < ListingSlot::count; ++slot) {
      // Listings that are not open are left alone. An open one reads its file again, the
      // calculation output from the path in bc.calcoutfile and the others from their listing path.
      if (!textopen[slot] || !textwin[slot]) continue;
      const std::string path = slot == ListingSlot::calcout ? std::string(bc.calcoutfile) : listingpath(slot);
      textwin[slot]->readnewfile(wxString::FromUTF8(path));
    }
  }
  // Unlike redrawgraph this leaves the dirty flag alone: the canvas is repainted without the
  // picture being declared out of date.
  if ((views & ChangeView::context3d) && glcanvas && !wxgen.nohwgl) glcanvas->Refresh(false);
}

void windowchangeviews(const Change& change) {
  if (grframe && change.views) grframe->showviews(change.views);
}

void GraxFrame::afterrot() {
  // Makes the left bar's next paint run axinit, so the axes are worked out again for the new
  // orientation. It has to be cleared before the views are told.
  iaxflg = 0;
  tell(Told::rotatebutton);
}

void GraxFrame::copyscreentobm() {
  // The window cannot be read back reliably: the picture it shows is the cached one.
  if (canvas && !wxgen.nohwgl) {
    canvas->copyscreentobm();
    return;
  }
  wxBitmap* bm = cachedbitmap();
  // A cached picture of exactly the drawn size can be used as it is; a missing one or one of
  // another size has to be made again.
  if (bm && bm->IsOk() && bm->GetWidth() == wxgen.drawwid && bm->GetHeight() == wxgen.drawhgt) return;
  wxgen.dirty = 1;
  Refresh(false);
  // Update paints at once instead of waiting for the event loop, so the new picture is made before
  // the caller goes on.
  Update();
}

// ---- the picture the window draws itself

void GraxFrame::OnPaint(wxPaintEvent&) {
  // Created even when a canvas does the drawing, because the paint DC is what marks the area as
  // painted; without it the paint events could keep coming.
  wxPaintDC dc(this);
  if (!wxgen.nohwgl) return;
  // This is the left edge from the last full paint. It is worked out again further down, once a
  // held picture and the tools have been dealt with.
  const int x = static_cast<int>(wxgen.toolx);
  if (paintheld(dc, x, [&dc, x] { paintheldpicture(dc, x); })) return;
  noteshown();
  // The tools show the picture they draw over; the scene is not drawn meanwhile.
  const char* tool = nullptr;
  // A label being dragged comes before the lasso, and either one ends the paint early, leaving
  // wxgen.toolx as the last full paint set it.
  if (mlabel.active && mlabel.grabbed) {
    drawmovlab(&dc);
    tool = "Moving Labels";
  } else if (wxgen.lassoon) {
    drawlasso(&dc);
    tool = "Delete Tool";
  }
  if (tool) {
    dc.SetFont(fontFromSpec(wxgen.fixfont));
    dc.DrawText(tool, static_cast<int>(wxgen.toolx + 20), 20);
    return;
  }
  // The picture starts where the left bar ends, or at 0 without the bar. The tool texts stand 20
  // pixels further in, at 120 for a bar of 100.
  wxgen.toolx = bc.dbleft ? panewid : 0;
  const wxSize client = GetClientSize();
  const int width = client.x - barswidth(fragshown);
  paintwindowpicture(dc, static_cast<int>(wxgen.toolx), width, client.y, true);
  if (wxgen.datastate >= DataState::calculated) {
    wxgen.clientw = client.x;  // the self-drawn picture keeps the whole client size here
    wxgen.clienth = client.y;
  }
  if (mlabel.active && !mlabel.grabbed) {
    // No label is held yet, so the full picture was drawn above and the hint goes over it; drawn
    // earlier, it would be covered.
    dc.SetFont(fontFromSpec(wxgen.fixfont));
    dc.DrawText("Moving Labels", static_cast<int>(wxgen.toolx + 20), 20);
  }
}

// ---- the mouse on that picture (the canvases take it while they exist)

void GraxFrame::Onleftdown(wxMouseEvent& event) { PictureMouse(*this, true).leftdown(event.GetPosition()); }
// The helper object lasts for one event, so whatever a drag has to remember between press, motion
// and release must be kept outside it.
void GraxFrame::Onleftup(wxMouseEvent& event) { PictureMouse(*this, true).leftup(event.GetPosition()); }
void GraxFrame::Onrightdown(wxMouseEvent& event) { PictureMouse(*this, true).rightdown(event.GetPosition()); }
void GraxFrame::Onrightup(wxMouseEvent& event) { PictureMouse(*this, true).rightup(event.GetPosition()); }
void GraxFrame::Ondclick(wxMouseEvent& event) { PictureMouse(*this, true).dclick(event.GetPosition()); }
void GraxFrame::Onmousemove(wxMouseEvent& event) { PictureMouse(*this, true).motion(event.GetPosition()); }
void GraxFrame::Oncapturelost(wxMouseCaptureLostEvent&) { PictureMouse(*this, true).capturelost(); }

void GraxFrame::OnButmovelabel(wxCommandEvent&) {
  // The views hear of it if the command accepted the request; a refusal changes nothing on screen.
  if (movelabelcommand()) tell(Told::labelmoving);
}

// ---- model and drawing modes

void GraxFrame::dodisplaymode(int model) { ::dodisplaymode(model, *this); }
void GraxFrame::do2d3dmode(int drawing) { ::do2d3dmode(drawing, *this); }

// The modes are already back at their old values: the bar shows them.
void GraxFrame::setmodechoice(int) {
  // The argument is ignored, since showmodes takes the item from the stored mode.
  if (leftbar) leftbar->showmodes();
}

void GraxFrame::setdrawchoice(int) {
  if (!leftbar) return;
  leftbar->showmodes();
  leftbar->drawchoice->Refresh();
}

void GraxFrame::afterdisplaymode() {
  tell(Told::displaymode);
  // The bar's choices follow the modes at its paint; set them now as well.
  if (leftbar) leftbar->showmodes();
}

void GraxFrame::afterdrawingmode() {
  // The right bar comes first, as the stereo controls depend on the new drawing mode; it announces
  // its own change before the drawing mode is told.
  setrightctrls();
  tell(Told::drawingmode);
  if (leftbar) leftbar->showmodes();
}

// Shows the stereo angle and perspective controls where they have an effect. Their places in the
// bar are fixed, so hiding a group leaves a gap and moves nothing. Call it after each new right
// bar and each change of drawing mode or perspective.
void GraxFrame::setrightctrls() {
  if (!rightbar) return;
  // Stereo means the modes other than the two single views: the 2D pair, the OpenGL pair and quad
  // stereo.
  const bool stereo = !(wxgen.drawmode == DrawMode::single2d || wxgen.drawmode == DrawMode::glsingle);
  rightbar->stereobox->Show(stereo);
  rightbar->stereotext->Show(stereo);
  rightbar->stereolabel->Show(stereo);
  const bool persp = wxgen.perspon != 0;
  rightbar->perspbox->Show(persp);
  rightbar->persptext->Show(persp);
  rightbar->persplabel->Show(persp);
  tell(Told::rightcontrols);
}

// Serves the Model and Drawing menus. Ids found in modelitems are model modes and return inside
// the loop; the event table sends just the drawing ids besides these, so what passes the loop is a
// drawing mode.
void GraxFrame::onmodes(wxCommandEvent& event) {
  const int id = event.GetId();
  for (const ModelItem& m : modelitems) {
    if (m.id != id) continue;
    // A molecule or polymer has no cavities, whatever the mode shown.
    if (m.mode == ModelMode::cavities && (bc.transoff[0] || bc.transoff[1] || bc.transoff[2])) {
      msgbox("Cavities mode is not applicable to molecules or polymers");
      return;
    }
    // Choosing the mode already shown does nothing, which saves a needless redraw.
    if (bc.dispmode != m.mode) dodisplaymode(m.mode);
    return;
  }
  // For example 13995 less 13992 gives 3, the OpenGL stereo pair.
  const int drawing = id - ID_DRAW_FIRST;
  if (wxgen.drawmode != drawing) do2d3dmode(drawing);
}

// The position in the bar's list is passed on as the mode number, so the order of the items in the
// left bar carries meaning.
void GraxFrame::OnChoiceDisp(wxCommandEvent& event) { dodisplaymode(event.GetSelection()); }
void GraxFrame::OnStoiceDisp(wxCommandEvent& event) { do2d3dmode(event.GetSelection()); }

void GraxFrame::onmodesid(wxCommandEvent&) {
  // The current tool chosen again is ignored, so the cursor and the skeleton flag are not reset
  // for nothing.
  if (wxgen.mousetool == MouseTool::identify) return;
  SetCursor(cursorOf(wxgen.curcross));
  wxgen.mousemode = MouseMode::identify;
  wxgen.mousetool = MouseTool::identify;
  wxgen.tempskel = 0;
  savecursor = 0;
  if (rightbar) {
    // SetSelection sends no event, so the radio box follows the menu without starting its own
    // handler in turn.
    rightbar->modebox->SetSelection(0);
    tell(Told::mousetool);
  }
}

// The counterpart of onmodesid. The cursor, mousemode, mousetool and savecursor change together:
// the guard above reads mousetool, while the menu ticks read mousemode.
void GraxFrame::onmodesrotation(wxCommandEvent&) {
  if (wxgen.mousetool == MouseTool::rotate) return;
  SetCursor(cursorOf(wxgen.curcust2));
  wxgen.mousemode = MouseMode::rotate;
  wxgen.mousetool = MouseTool::rotate;
  savecursor = 1;
  if (rightbar) {
    rightbar->modebox->SetSelection(1);
    tell(Told::mousetool);
  }
}

// wxWidgets calls this for each item on its own. Clicking a checkable item flips its tick at once,
// so this also puts the tick back when a mode was refused or chosen again.
void GraxFrame::UpdateUImodes(wxUpdateUIEvent& event) {
  const int id = event.GetId();
  for (const ModelItem& m : modelitems)
    if (m.id == id) event.Check(bc.dispmode == m.mode);
  if (id >= ID_DRAW_FIRST && id <= ID_DRAW_LAST) event.Check(wxgen.drawmode == id - ID_DRAW_FIRST);
  if (id == ID_CURSOR_ID) event.Check(wxgen.mousemode == MouseMode::identify);
  if (id == ID_CURSOR_ROTATE) event.Check(wxgen.mousemode == MouseMode::rotate);
}

// ---- commands shared with the start window

void GraxFrame::OnStartWindowCommand(wxCommandEvent& event) {
  // The menu item and the left bar's button for the same command share a case, so both end in the
  // same function of the start window.
  switch (event.GetId()) {
    case ID_FILE_NEW: appnew(); break;
    case ID_FILE_OPEN:
    case ID_DBL_OPEN: appopen(); break;
    case ID_FILE_IMPORT:
    case ID_DBL_IMPORT: appbutimport(this); break;
    case ID_FILE_PAGESETUP: apppagesetup(this); break;
    case ID_HELP_ABOUT: appabout(); break;
    default: break;
  }
}

void GraxFrame::OnMRUFile(wxCommandEvent& event) { appmrufile(event); }
// The settings are numbered from 0, so the first id of the range is subtracted.
void GraxFrame::OnSettingsMenu(wxCommandEvent& event) { appdosettings(event.GetId() - ID_SETTINGS_FIRST); }
void GraxFrame::OnMenuOpen(wxMenuEvent& event) {
  // The recent files are brought up to date just before a menu is seen. Skip lets the frame go on
  // with its own handling of the event.
  refreshfilehistorymenus();
  event.Skip();
}

// ---- the window of a new structure

namespace {
// Large enough for both bars and a canvas, as far as the screen allows.
void fitgraphwindow(GraxFrame& frame) {
  const wxSize need = frame.neededclientsize();
  const wxSize client = frame.GetClientSize();
  // A window on screen that is large enough is left as the user has it. One not yet shown goes on
  // even when large enough, so that its position is fitted to the screen as well.
  if (client.x >= need.x && client.y >= need.y && frame.IsShown()) return;
  const wxRect now = frame.GetRect();
  // The need is a client size but the fitting works on the outer frame. An outer size of 800 x 600
  // with a client of 790 x 560 gives 10 x 40 to add, so a need of 700 x 650 becomes 710 x 690.
  const wxSize decoration = now.GetSize() - client;
  // The display that holds the window's top left corner counts; a corner off every display falls
  // back to the first one.
  const int shown = wxDisplay::GetFromPoint(now.GetPosition());
  const wxRect area = wxDisplay(shown == wxNOT_FOUND ? 0u : static_cast<unsigned>(shown)).GetClientArea();
  const _winpos r = fitgraphrect({now.x, now.y, now.width, now.height, 0}, need.x + decoration.x,
                                 need.y + decoration.y, {area.x, area.y, area.width, area.height});
  // The size is set just when something differs, which spares a size event with its new layout and
  // redraw.
  if (r.x != now.x || r.y != now.y || r.width != now.width || r.height != now.height)
    frame.SetSize(r.x, r.y, r.width, r.height);
}
}  // namespace

// Opens the window at the place in bc.wpgraph, where OnCloseWindow stored the last one, brought
// within limits by clampgraphrect. The records of the structure must be filled before, since the
// constructor chooses bars, canvas and controls from them.
void newmainwin() {
  _winpos r = clampgraphrect(bc.wpgraph);
  grframe = new GraxFrame(iniframe, "ORVEX Graphics Window", wxPoint(r.x, r.y), wxSize(r.width, r.height),
                          wxDEFAULT_FRAME_STYLE);
  grframe->SetTitle(wxString("ORVEX [") + wxString::FromUTF8(wxgen.filename) + "]");
  // The first fit comes before the window appears, so that it opens near its final size; the
  // second, after showing, corrects what was not yet known and returns at once if the size is
  // enough.
  fitgraphwindow(*grframe);
  showframe(grframe);
  // The menu bar and the window manager's frame have their real size only now.
  fitgraphwindow(*grframe);
}
