// The saved scaling and centring state of the graphics window, and the lines that describe a
// state in the reset dialog. The calculation saves the state at its end; "Last" restores it.
#pragma once
#include <string>

// k = 0 saves the current scale factors, rescale, centring offsets, scale mode and centring
// mode; any other k puts the saved ones back.
void Resetscale(int k);
// The default state: universal maximum, rescale 1, automatic centring without offsets; it is
// then saved as the state "Last" returns to.
void resetscaledefaults();

// "Scaling: ..." of a scale mode (0 universal maximum, 1 maximise for each view, 2 fixed
// factors printer, pen, screen in inches per Angstrom, shown in the display unit); "" for
// another mode.
std::string scaleStateText(int scalemode, double rescale, double prscale, double penscale, double scrscale);
// "Centering: ..." of a centring mode (0 manual, 1 automatic); "" for another mode.
std::string centreStateText(int autocentre, double disph, double dispv);

// The four lines of the reset dialog: current and saved scaling and centring.
struct ScaleStateTexts {
  std::string curscale, curcentre, lastscale, lastcentre;
};
ScaleStateTexts scaleStateTexts();
