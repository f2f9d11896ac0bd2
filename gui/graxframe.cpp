// Rules of the graphics window: canvas rectangle, paint steps, modes, mouse steps.
#include "gui/graxframe.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

#include "calc/atomin.h"
#include "calc/cavity.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/commandchanges.h"
#include "core/matrix.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "render2d/driver.h"
#include "render2d/shading.h"

// Decides what the graphics window does and leaves the window work to the interfaces passed in. A
// paint goes through paintpicture, which asks paintstep for the action, has screensetup fill in
// the device values and then draws, copies or stops; wxgen.dirty ties these together, as it calls
// for a new drawing and is cleared after one. A mode change stores the new mode first, then lets
// the canvas follow, or puts the old mode back when refused. The mouse steps change the view and
// report whether it must be drawn again.
int panewid = 100, panewidr = 100, panewidm = 100;

bool fragbarwanted() { return bc.dbfrag != 0 && bc.nfrag > 1; }

CanvasRect canvasrect(int clientw, int clienth) {
  CanvasRect r{0, 0, clientw, clienth};
  if (bc.dbleft) {
    // The left bar takes width and also shifts the origin, while the other two only take width.
    // With all three bars at 100 pixels, a client 800 wide gives x 100 and width 500. Nothing
    // holds the width above zero in a client narrower than its bars.
    r.width -= panewid;
    r.x = panewid;
  }
  if (bc.dbright) r.width -= panewidr;
  if (fragbarwanted()) r.width -= panewidm;
  return r;
}

int barswidth(bool fragshown) {
  return (bc.dbleft ? panewid : 0) + (bc.dbright ? panewidr : 0) + (fragshown ? panewidm : 0);
}

bool get3D() { return wxgen.drawmode > DrawMode::pair2d; }

CanvasKind canvasfor(int drawmode) {
  if (drawmode <= DrawMode::pair2d) return CanvasKind::picture2d;
  return drawmode == DrawMode::glquad ? CanvasKind::openglstereo : CanvasKind::opengl;
}

unsigned getbackground() { return wxgen.backcolor; }

int cursorsize(double, double) { return 0; }

_winpos clampgraphrect(_winpos pos) {
  if (pos.x < 0) pos.x = 0;
  if (pos.y < 0) pos.y = 0;
  // Values out of range get a default, not the nearest limit: an x of 1001 becomes 20, and a width
  // of 4001 becomes 700.
  if (pos.x > 1000) pos.x = 20;
  if (pos.y > 1000) pos.y = 20;
  if (pos.width <= 99 || pos.width > 4000) pos.width = 700;
  if (pos.height <= 99 || pos.height > 4000) pos.height = 500;
  return pos;
}

_winpos fitgraphrect(_winpos pos, int needwidth, int needheight, const ScreenArea& screen) {
  pos.width = std::max(pos.width, needwidth);
  pos.height = std::max(pos.height, needheight);
  if (screen.width > 0 && screen.height > 0) {
    // The size is cut before the position is clamped, so the upper bound cannot fall below the
    // lower one, which std::clamp requires. On a screen 1920 wide starting at 0, a window 700 wide
    // at x 1500 moves to 1220. A screen smaller than the needed size wins over that need.
    pos.width = std::min(pos.width, screen.width);
    pos.height = std::min(pos.height, screen.height);
    pos.x = std::clamp(pos.x, screen.x, screen.x + screen.width - pos.width);
    pos.y = std::clamp(pos.y, screen.y, screen.y + screen.height - pos.height);
  }
  return pos;
}

_winpos textwindowplace(_winpos text, const ScreenArea& graphics, int menubottom, const ScreenArea& screen) {
  // Both overlap tests are strict, so windows that merely touch do not count: with the graphics
  // window from 0 to 700, a text window at x 700 stays where it is.
  const bool across = text.x < graphics.x + graphics.width && text.x + text.width > graphics.x;
  const bool down = text.y < menubottom && text.y + text.height > graphics.y;
  if (!across || !down) return text;
  const int right = graphics.x + graphics.width;
  // A screen width of zero or less skips the room test, and the right side is taken as it is.
  if (screen.width <= 0 || right + text.width <= screen.x + screen.width) {
    text.x = right;
  } else if (graphics.x - text.width >= screen.x) {
    text.x = graphics.x - text.width;
  } else {
    text.y = menubottom;
  }
  return text;
}

void sanemodes() {
  if (wxgen.drawmode < DrawMode::single2d || wxgen.drawmode > DrawMode::glquad)
    wxgen.drawmode = DrawMode::single2d;
  const int m = bc.dispmode;
  // The range test alone would also drop mode 6, so that one is let through by name; 5 still falls
  // back to standard.
  if (m < ModelMode::standard || (m > ModelMode::skeletal && m != ModelMode::skeletal3d))
    bc.dispmode = ModelMode::standard;
  // Derived only after the drawing mode has been corrected. Quad-buffered stereo leaves the flag
  // at 0.
  wxgen.stereo = (wxgen.drawmode == DrawMode::pair2d || wxgen.drawmode == DrawMode::glpair) ? 1 : 0;
}

int modechoiceitem(int mode) {
  if (mode >= ModelMode::standard && mode <= ModelMode::protein) return mode;
  if (mode == ModelMode::skeletal || mode == ModelMode::skeletal3d) return -1;
  return 0;
}

int drawchoiceitem(int mode) {
  return mode >= DrawMode::single2d && mode <= DrawMode::glquad ? mode : 0;
}

// ---- painting

PaintStep paintstep(bool havebitmap) {
  if (wxgen.printing) return PaintStep::skip;
  if (wxgen.datastate < DataState::calculated) return PaintStep::hint;
  // Tested before the bitmap, because a cached picture of a changed scene would be out of date.
  if (wxgen.dirty) return PaintStep::draw;
  if (havebitmap) return PaintStep::copy;
  // A box must not open from a paint: the report goes to the log, and the next paint draws.
  const unsigned char inanim = wxgen.inanim;
  wxgen.inanim = 1;
  painterr("No bitmap exists");
  // The earlier value goes back, not 0, so a paint that arrives while the flag is set does not
  // clear it.
  wxgen.inanim = inanim;
  wxgen.dirty = 1;
  return PaintStep::missing;
}

void screensetup(int width, int height, int depth) {
  wxgen.clientw = width;
  wxgen.clienth = height;
  wxgen.drawwid = width;
  wxgen.drawhgt = height;
  wxgen.xcen = width / 2.0;
  wxgen.ycen = height / 2.0;
  wxgen.ycen2 = wxgen.ycen;
  // A fifth of the half width, so a tenth of the picture: 800 pixels give 400 * 0.2 = 80. dragstep
  // uses the same number for the left and the top strip.
  wxgen.margin = static_cast<int>(wxgen.xcen * 0.2);
  wxgen.devdpi = 72.0;
  wxgen.outdevice = OutDevice::screen;
  wxgen.devkind = DevKind::screen;
  // Uses devdpi, so it has to follow the line that sets it.
  wxgen.scrdash = wxgen.devdpi * wxgen.dashlen;
  wxgen.bwout = wxgen.bwscreen ? 1 : 0;
  wxgen.dispdepth = depth;
  wxgen.patshade = 0;
}

// ---- model and drawing modes

namespace {

bool stereomode(int d) { return d == DrawMode::pair2d || d == DrawMode::glpair; }

// The canvas follows the drawing mode.
void switchcanvas(ModeWindow& window) {
  wxgen.stereo = stereomode(wxgen.drawmode) ? 1 : 0;
  // Without hardware OpenGL the window keeps its canvas, but the stereo flag above has still been
  // brought up to date.
  if (wxgen.nohwgl) return;
  window.followdrawingmode();
}

// Cavities and protein are drawn only in OpenGL: a 2-D mode moves to its OpenGL twin.
void force3d() {
  if (wxgen.drawmode == DrawMode::single2d) wxgen.drawmode = DrawMode::glsingle;
  else if (wxgen.drawmode == DrawMode::pair2d) wxgen.drawmode = DrawMode::glpair;
}

const char* const nocavities = "Cavities mode is not applicable to molecules or polymers";

}  // namespace

void dodisplaymode(int model, ModeWindow& window) {
  const int d0 = wxgen.drawmode, m0 = bc.dispmode;
  bc.dispmode = model;
  bool refuse = false;
  if (model == ModelMode::ellipsoids) {
    if (bc.bndoption == 6 && bc.tfacton == 0) {
      msgbox("An old 'Input=Generated' file is in memory - cannot show thermal ellipsoids");
      refuse = true;
    } else if (bc.hastfac == 0) {
      if (ui().ask("There are currently no temperature factors - do you want to add them (with zero "
                   "coefficients - will draw with default radius set in Input2/Ellipsoid Parameters) ?",
                   "", MB_YES_NO) != MB_YES)
        refuse = true;
      else if (nalelip(bc.natom + 100))
        bc.hastfac = 1;
    }
  } else if (model == ModelMode::cavities) {
    if (bc.transoff[0] || bc.transoff[1] || bc.transoff[2]) {
      msgbox(nocavities);
      refuse = true;
    } else {
      force3d();
    }
  } else if (model == ModelMode::protein) {
    if (!pdb.present) {
      msgbox("No valid protein information - must be obtained by importing PDB file");
      refuse = true;
    } else {
      force3d();
    }
  }
  if (refuse) {
    wxgen.drawmode = d0;
    bc.dispmode = m0;
    // The left bar's choice is set back as well, so that it agrees with the restored mode.
    window.setmodechoice(m0);
    return;
  }
  switchcanvas(window);
  bc.resort = 1;
  bc.nsort = 0;
  bc.newextent = 1;
  // bc.dispmode already holds the new mode here, so leaving the ellipsoids can only be seen from
  // m0. The atoms are calculated again in both directions, but only if a calculated structure
  // exists.
  if (model == ModelMode::ellipsoids || m0 == ModelMode::ellipsoids) {
    bc.keeporient = 1;
    if (wxgen.datastate == DataState::calculated) {
      nonplotlist();
      tell(Told::calculate);
      atomin();
      if (wxgen.calcerr) return;
      wxgen.datastate = DataState::calculated;
    }
  } else if (model == ModelMode::cavities && cav.regrid) {
    docavity();
    // Cleared once the cavity has been calculated, so a later switch to this mode skips docavity
    // until something sets the flag again.
    cav.regrid = 0;
  }
  window.afterdisplaymode();
}

void do2d3dmode(int drawing, ModeWindow& window) {
  const int d0 = wxgen.drawmode;
  // Stored before the test below because get3D reads wxgen.drawmode; a refusal puts d0 back.
  wxgen.drawmode = drawing;
  if (!get3D() && (bc.dispmode == ModelMode::cavities || bc.dispmode == ModelMode::protein)) {
    if (ui().ask("Cavities and Protein drawing modes can only be done in 3D  Do you want to return to "
                 "standard 2D mode?",
                 "Query", MB_YES_NO) != MB_YES) {
      wxgen.drawmode = d0;
      window.setdrawchoice(d0);
      return;
    }
    bc.dispmode = ModelMode::standard;
  }
  switchcanvas(window);
  window.afterdrawingmode();
}

// ---- mouse

bool shouldrotate() {
  return wxgen.mousemode == MouseMode::rotate ||
         (wxgen.mousemode == MouseMode::identify && wxgen.rightpress);
}

double getycenter() { return getstpair() ? wxgen.xcen * 0.5 : wxgen.xcen; }

namespace {
// A one-shot mouse mode returns to the mode of the tool.
void endoneshot() {
  wxgen.mousemode = wxgen.mousetool ? MouseMode::rotate : MouseMode::identify;
}
}  // namespace

bool centreclick(double h, double v) {
  char text[128];
  std::snprintf(text, sizeof text, "Center the drawing at %8.2f y and %8.2f z Angstroms ?", h, v);
  bool redraw = false;
  if (ui().ask(text, "", MB_OK | MB_CANCEL) == MB_OK) {
    // Shifting by minus the clicked point brings that point to the centre: a click at 2.50 across
    // gives disph -2.50. Automatic centring goes off because the position is now chosen by hand.
    wxgen.disph = -h;
    wxgen.dispv = -v;
    wxgen.autocentre = 0;
    redraw = true;
  }
  // Runs after Cancel too, so a declined question also ends the one-shot mode.
  endoneshot();
  return redraw;
}

bool axesclick(double h, double v) {
  double a = h, b = v;
  if (wxgen.autocentre) {
    // The question and the stored origin are both measured from the crystal centre, so under
    // automatic centring the offset in wvec0 is taken off first.
    a -= wxgen.wvec0[1];
    b -= wxgen.wvec0[2];
  }
  char text[160];
  std::snprintf(text, sizeof text,
                "Locate the crystal axes at %8.2f across and %8.2f up (Angstroms) from crystal center ?", a,
                b);
  bool redraw = false;
  if (ui().ask(text, "", MB_OK | MB_CANCEL) == MB_OK) {
    wxgen.axorgx = a;
    wxgen.axorgy = b;
    redraw = true;
  }
  endoneshot();
  return redraw;
}

bool dragstep(int x, int y, double toolx) {
  wxgen.dragstep = 0.1f;  // the single-precision value the step has always had
  const int dx = x - wxgen.lastmouse.x, dy = y - wxgen.lastmouse.y;
  // A move of 1 pixel is not lost: lastmouse stays put until a step turns the scene, so two moves
  // of 1 pixel add up to 2 and turn it by 0.2 degrees.
  const bool xcounts = std::abs(dx) >= 2, ycounts = std::abs(dy) >= 2;
  rdiag(wxgen.rotinc);
  // rotmat is passed only the angle; the axis is put into wxgen.wvec just before the call.
  auto turn = [](double ax, double ay, double az, double angle) {
    wxgen.wvec[0] = ax;
    wxgen.wvec[1] = ay;
    wxgen.wvec[2] = az;
    rotmat(angle);
  };
  bool moved = false;
  // The left strip claims only moves with a vertical part of 2 pixels or more. A horizontal move
  // there falls through to the tests below and can still turn the scene.
  if (x < wxgen.margin + toolx && ycounts) {
    turn(1, 0, 0, dy * wxgen.dragstep);
    moved = true;
  } else if (y < wxgen.margin && xcounts) {
    // The minus sign makes both strips turn the same way round: 10 pixels right along the top give
    // -1 degree, as do 10 pixels up along the left side.
    turn(1, 0, 0, -dx * wxgen.dragstep);
    moved = true;
  } else {
    if (xcounts) turn(0, 0, 1, dx * wxgen.dragstep);
    if (ycounts) turn(0, 1, 0, dy * wxgen.dragstep);
    moved = xcounts || ycounts;
  }
  if (moved) {
    // Called once for the whole step, after one or two turns.
    rotate();
    wxgen.lastmouse = {x, y};
  }
  return moved;
}

// ---- the picture of a paint

void drawstd() { drawatoms(); }

namespace {
// Screen pictures use the fine stipple patterns whatever the stored choice.
void drawon(DrawTarget* target) {
  wxgen.curdc = target;
  const int stipbase = wxgen.stipbase;
  wxgen.stipbase = 0;
  drawstd();
  wxgen.stipbase = stipbase;
  // The target belongs to this one drawing, so no pointer to it is kept.
  wxgen.curdc = nullptr;
}
}  // namespace

void paintpicture(PictureSurface& surface, int width, int height, int depth) {
  if (wxgen.printing) return;
  if (wxgen.datastate < DataState::calculated) {
    surface.hint();
    return;
  }
  if (width <= 0 || height <= 0) return;
  const PaintStep step = paintstep(surface.hasbitmap());
  // Comes before the early returns below, so the client size and centres follow the window even
  // when the cached picture is only copied.
  screensetup(width, height, depth);
  if (step == PaintStep::missing) return;
  if (step == PaintStep::copy) {
    surface.copybitmap();
    return;
  }
  wxgen.inanim = 1;
  wxgen.pickmark = 0;
  if (!get3D()) {
    if (wxgen.bmcache) {
      drawon(surface.newbitmap(width, height));
      // A failed copy only rings the bell; the scene still counts as drawn.
      if (!surface.copybitmap()) ui().bell();
    } else {
      drawon(surface.window());
    }
    wxgen.dirty = 0;
  } else if (surface.draw3d(width, height)) {
    surface.copybitmap();
    // Cleared only when draw3d made a picture. Otherwise the scene stays dirty, and the next paint
    // calls draw3d again.
    wxgen.dirty = 0;
  }
  wxgen.fontref = wxgen.scrscale;
  wxgen.inanim = 0;
}

unsigned char realcontinuous = 0;
int savecursor = 0;
int iaxflg = 0;
CanvasRect rrect = {0, 0, 0, 0};

void doinishd() {
  if (bc.dispmode == ModelMode::standard && !get3D()) inishd();
}
