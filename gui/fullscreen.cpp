// Full-screen state, rescaling and the click menu's actions (fullscreen.h).
#include "gui/fullscreen.h"

#include <cmath>

#include "core/commandchanges.h"
#include "core/records.h"
#include "gui/animcommands.h"
#include "gui/keycommands.h"

// Keeps what full-screen mode must put back, steps the drawing scale and carries out the click
// menu's choices. fullscreenenter saves the bar switches before clearing them and fullscreenleave
// writes them back, so the calls must come in pairs: a second enter would save the cleared
// switches. fullscreenaction tells its caller through the return value whether to redraw.
int icurtem = 0;
int dlgbtem = 0, dlgbtem2 = 0, dlgbtem3 = 0;
int g_recoverx = 0, g_recovery = 0, g_recoverw = 0, g_recoverh = 0;
double pc = 1.0;

const char* const fullscreenquestion = "Go into Fullscreen mode? \nExit from Fullscreen with Esc or mouse not on atom";

void FSrescale(int down) {
  pc = 1.0 + 5.0 / 100.0;
  // The reciprocal lets a step down undo a step up: 1.05 times 1/1.05 gives 1, where a factor of
  // 0.95 would leave 0.9975.
  if (down) pc = 1.0 / pc;
  applyrescale();
  tell(Told::fullscreenrescaled);
}

void applyrescale() {
  if (!std::isfinite(pc) || pc <= 0) return;
  if (wxgen.scalemode != 2) {
    wxgen.rescale *= pc;
    wxgen.scrscale *= wxgen.rescale;
  } else {
    wxgen.fixscrscale *= pc;
    wxgen.fixprscale *= pc;
    wxgen.fixpenscale *= pc;
    wxgen.scrscale = wxgen.fixscrscale * wxgen.devdpi;
    wxgen.prscale = wxgen.fixprscale * wxgen.scaledpi;
    wxgen.penscale = wxgen.fixpenscale * wxgen.ppunits;
  }
}

void fullscreenenter(int x, int y, int width, int height) {
  icurtem = wxgen.mousetool;
  dlgbtem = bc.dbleft;
  dlgbtem2 = bc.dbright;
  dlgbtem3 = bc.dbfrag;
  // Must come after the three saves above. With the switches at 0, canvasrect gives the bars no
  // room.
  bc.dbleft = bc.dbright = bc.dbfrag = 0;
  wxgen.fullscreen = 1;
  g_recoverx = x;
  g_recovery = y;
  g_recoverw = width;
  g_recoverh = height;
}

void fullscreenleave() {
  bc.dbleft = dlgbtem;
  bc.dbright = dlgbtem2;
  bc.dbfrag = dlgbtem3;
  wxgen.fullscreen = 0;
}

bool fullscreenwasrotating() { return icurtem != 0; }

bool fullscreenaction(int code, EventPump& pump, KeyState& keys) {
  switch (code) {
    case FullscreenCode::rotatex:
    case FullscreenCode::rotatey:
    case FullscreenCode::rotatez:
      itemrot = bc.autorotaxis;
      // Codes 1 to 3 become axes 0 to 2, so the three rotation codes must stay consecutive.
      bc.autorotaxis = code - FullscreenCode::rotatex;
      docontinuous(pump, keys);
      bc.autorotaxis = itemrot;
      return true;
    case FullscreenCode::scaleup:
    case FullscreenCode::scaledown:
      FSrescale(code == FullscreenCode::scaledown ? 1 : 0);
      return true;
    case FullscreenCode::closer:
    case FullscreenCode::further:
      return perspstep(code == FullscreenCode::closer, pump);
    case FullscreenCode::vibrate:
    case FullscreenCode::thermal:
      if (!bc.hasvectors || bc.magsym) return false;
      wxgen.inanim = 1;
      if (code == FullscreenCode::vibrate)
        dovibrate(pump, keys);
      else
        dothermalmotion(pump, keys);
      wxgen.inanim = 0;
      return true;
    case FullscreenCode::morestereo:
    case FullscreenCode::lessstereo:
      (void)stereostep(code == FullscreenCode::morestereo, pump);
      // Asks for a redraw even when stereostep refused because the drawing mode is not a stereo
      // one.
      return true;
    case FullscreenCode::quit:
      pump.leavefullscreen(false);
      return true;
    default:
      return false;
  }
}
