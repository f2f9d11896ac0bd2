// The rules of the graphics window that need no display: where the drawing canvas lies
// between the dialog bars, what a paint does with the scene-dirty flag, how the model and
// drawing modes change, the screen set-up before a picture, and the drag-rotation step.
// The window (gui/wx/graxframe) and its canvases call these and do only the window work.
#pragma once
#include "core/records.h"

class DrawTarget;

// Widths of the left, right and fragments bars, pixels.
extern int panewid, panewidr, panewidm;

struct CanvasRect {
  int x, y, width, height;
  bool operator==(const CanvasRect&) const = default;
};

// The canvas between the bars of a client area clientw x clienth, by the switches
// bc.dbleft, bc.dbright, bc.dbfrag and the fragment count (not by the bar windows).
CanvasRect canvasrect(int clientw, int clienth);
// Summed width of the bars shown (the fragments bar counts when `fragshown`).
int barswidth(bool fragshown);
// The fragments bar exists only with its switch on and at least two fragments.
bool fragbarwanted();

// True in the OpenGL drawing modes (drawing mode 2 and above).
bool get3D();
// The canvas a drawing mode is drawn on: the 2-D modes on the 2-D canvas, quad-buffered
// stereo on an OpenGL canvas with a stereo visual, the other OpenGL modes on a plain one.
enum class CanvasKind { none, picture2d, opengl, openglstereo };
CanvasKind canvasfor(int drawmode);
// wxgen.backcolor.
unsigned getbackground();
// Mouse mode 3 has nothing to do: 0 whatever the point.
int cursorsize(double x, double y);

// The stored rectangle of the graphics window made usable: x and y below 0 become 0, above
// 1000 become 20; a width or height of 99 or less or above 4000 becomes 700 or 500.
_winpos clampgraphrect(_winpos pos);

// A screen area: x, y, width, height.
struct ScreenArea {
  int x, y, width, height;
};
// The window rectangle `pos` (outer size) grown to `needwidth` x `needheight` (what the bars
// and a canvas need, with the frame's decoration), then shrunk and moved to lie within the
// screen's work area `screen`.
_winpos fitgraphrect(_winpos pos, int needwidth, int needheight, const ScreenArea& screen);
// The narrowest canvas the graphics window opens with, in pixels.
inline constexpr int mincanvaswidth = 300;

// Where a text window of rectangle `text` opens: where it is unless it covers the menu bar of
// the graphics window `graphics` (whose menu bar ends at `menubottom`); then beside that
// window, to its right when the screen has room, else to its left, else below the menu bar.
_winpos textwindowplace(_winpos text, const ScreenArea& graphics, int menubottom, const ScreenArea& screen);

// Stored modes the window cannot show (a drawing mode outside 0..4, a model mode outside
// 0..4 and 6) become 0.
void sanemodes();
// The item a "Model Mode" choice of four items shows for model mode `mode`: the mode
// itself for 0..3, -1 (keep the item shown) for the skeletal modes 4 and 6, else 0.
int modechoiceitem(int mode);
// The item of the five-item "Drawing Mode" choice: the mode for 0..4, else 0.
int drawchoiceitem(int mode);

// ---- painting

enum class PaintStep {
  skip,     // printing or file output runs: nothing is drawn
  hint,     // no calculated structure: light grey and "Hit Calculate to see structure"
  draw,     // the scene is dirty: draw it anew (into the cached picture)
  copy,     // clean: copy the cached picture
  missing,  // clean but no cached picture: reported, and the next paint draws
};
// What a paint of the picture does now. `missing` has already marked the scene dirty and
// put "No bitmap exists" in the log.
PaintStep paintstep(bool havebitmap);
// The screen device before a picture of width x height pixels: client and drawing size,
// centres, margin strips, 72 dpi, screen device, dash length, black and white, depth.
void screensetup(int width, int height, int depth);

// ---- model and drawing modes

// What a mode change asks of the window.
class ModeWindow {
 public:
  virtual ~ModeWindow() = default;
  // The canvas of the kind the drawing mode needs (canvasfor), made anew when the one the
  // window has is of another kind.
  virtual void followdrawingmode() = 0;
  // Set the left bar's choices back (when the bar exists).
  virtual void setmodechoice(int mode) = 0;
  virtual void setdrawchoice(int mode) = 0;
  // The redraw request and the bars' refresh after a model change.
  virtual void afterdisplaymode() = 0;
  // The right bar's stereo and perspective groups, then the redraw request.
  virtual void afterdrawingmode() = 0;
};

// Changes the model mode (0..3) with its refusals, the forced OpenGL drawing modes, the
// canvas switch and the recalculation on entering or leaving thermal ellipsoids.
void dodisplaymode(int model, ModeWindow& window);
// Changes the drawing mode (0..4); leaving the OpenGL modes with cavities or protein shown
// asks first.
void do2d3dmode(int drawing, ModeWindow& window);

// ---- mouse

// A press starts a drag rotation: mouse mode 4, or mode 0 with the right button.
bool shouldrotate();
// The horizontal centre a click is measured from: half of it while a stereo pair is drawn.
double getycenter();
// Mouse modes 1 and 2 at the drawing point (h, v), Angstrom: the centring or axes question;
// true when the picture must be redrawn. The one-shot mode then returns to the tool's mode.
bool centreclick(double h, double v);
bool axesclick(double h, double v);

// One step of a drag rotation to the pointer at (x, y): 0.1 degree per pixel, a component
// counting from 2 pixels; in the left strip (x < margin) a vertical move, in the top strip a
// horizontal move spins about the screen normal. `toolx` is the picture's left edge in the
// pointer's coordinates (the left bar of the window that draws itself). When it turned, the
// scene is rotated and wxgen.lastmouse moves to the pointer; returns whether it turned.
bool dragstep(int x, int y, double toolx = 0);

// ---- the picture of a paint

// Draws the standard 2-D picture of the screen on wxgen.curdc (drawatoms).
void drawstd();

// What a paint of the picture needs of the window it paints.
class PictureSurface {
 public:
  virtual ~PictureSurface() = default;
  virtual bool hasbitmap() = 0;
  // Light grey with "Hit Calculate to see structure".
  virtual void hint() = 0;
  // Replaces the cached picture by a new one of width x height; the target draws into it
  // until the next call.
  virtual DrawTarget* newbitmap(int width, int height) = 0;
  // Draws straight onto the window (the cached-picture preference off).
  virtual DrawTarget* window() = 0;
  // Copies the cached picture to the window; false when the copy failed.
  virtual bool copybitmap() = 0;
  // The 3-D scene into the cached picture; false when this surface draws none (the OpenGL
  // canvas renders at every paint itself).
  virtual bool draw3d(int width, int height) = 0;
};

// One paint of a picture width x height: the hint before a calculation, the scene drawn
// anew when it is dirty (into the cached picture, or straight onto the window), otherwise
// the cached picture copied. Nothing is drawn while printing or on an empty area.
void paintpicture(PictureSurface& surface, int width, int height, int depth);

// ---- state shared by the window, its bars and canvases

// A continuous animation loop runs (its handlers take mouse presses and commands).
extern unsigned char realcontinuous;
// The mouse tool to return to after label moving.
extern int savecursor;
// 0: the left bar's orientation picture must be derived again (axinit) at its next paint.
extern int iaxflg;
// The drawing area of the window that draws itself: client size less the bars shown.
extern CanvasRect rrect;

// The shading set-up of the 2-D renderer, needed only for the standard model in a 2-D
// drawing mode (before each movie frame).
void doinishd();
