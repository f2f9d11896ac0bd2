// Full-screen mode of the graphics window without the window: what entering saves and leaving
// puts back, the fixed 5 percent rescaling of its keys, and the actions of its click menu.
// The window (gui/wx/graxframe) destroys and re-creates the bars and changes its own state.
#pragma once

class EventPump;
class KeyState;

// Saved on entering: the mouse tool, the three bar switches, the window's rectangle.
extern int icurtem;
extern int dlgbtem, dlgbtem2, dlgbtem3;
extern int g_recoverx, g_recovery, g_recoverw, g_recoverh;
// The rescale factor last applied.
extern double pc;

// The question of the Display menu's "Fullscreen" item.
extern const char* const fullscreenquestion;

// Rescales by 5 percent, larger when `down` is 0, smaller otherwise: the rescale factor in
// the fitted scale modes, the three fixed factors (and the scales made from them) in the fixed
// mode. Marks the structure modified; does not redraw.
void FSrescale(int down);
// The same rule with the factor pc as it stands (the right bar's buttons set it): neither
// marks the structure modified nor redraws. A factor that is not positive and finite (a
// percentage of -100 or less) is not applied, which would lose the scale for good.
void applyrescale();

// Entering: keeps the mouse tool, the bar switches (then cleared) and the window rectangle
// (x, y, width, height), and turns full-screen mode on. The window switches the mouse to atom
// identification itself.
void fullscreenenter(int x, int y, int width, int height);
// Leaving: the bar switches back, full-screen mode off.
void fullscreenleave();
// Whether leaving from the click menu gives the rotation tool back.
bool fullscreenwasrotating();

// The click menu's codes (the buttons of Cfullscrn).
namespace FullscreenCode {
inline constexpr int rotatex = 1;
inline constexpr int rotatey = 2;
inline constexpr int rotatez = 3;
inline constexpr int scaleup = 4;
inline constexpr int scaledown = 5;
inline constexpr int closer = 6;
inline constexpr int further = 7;
inline constexpr int vibrate = 8;
inline constexpr int thermal = 9;
inline constexpr int morestereo = 10;
inline constexpr int lessstereo = 11;
inline constexpr int quit = 20;
}  // namespace FullscreenCode

// Carries out the click menu's choice `code` (Quit leaves full-screen mode through the pump);
// true when the picture must be redrawn. Any other code does nothing.
bool fullscreenaction(int code, EventPump& pump, KeyState& keys);
