// What the PostScript output dialog and the PostScript settings dialog compute: the frame in
// the units shown, the values OK stores, and the run of the document with its device state.
#pragma once

// Frame units as wxgen.frameunits holds them.
namespace FrameUnits {
inline constexpr int dots = 1;
inline constexpr int inches = 2;
inline constexpr int cm = 3;
}  // namespace FrameUnits

// A frame length in inches shown in `units`, and back, at wxgen.psdpi.
double framein(double inches, int units);
double frameinches(double shown, int units);

// The fields of the PostScript output dialog: the frame as shown (size across, size down,
// offset across, offset down) in `shownunits`, and the choices.
struct PsOutputFields {
  double frame[4] = {0, 0, 0, 0};
  int shownunits = FrameUnits::inches;
  int units = 1;  // the radio box: 0 dots, 1 inches, 2 cm
  bool color = true, background = false;
  int destination = 0, landscape = 0, frametype = 0;
};
// The fields from wxgen at the dialog's start (a resolution below 50 dpi becomes 300 and a
// stored destination 2 becomes 0, both kept at once).
PsOutputFields psoutputfields();
// The shown frame turned into the units of the radio box.
void psconvertframe(PsOutputFields& f);
// OK: the settings stored in wxgen; then the document of `source` written.
void psoutputok(const PsOutputFields& f, int source);

// The fields of the PostScript settings dialog in the display unit: dots per unit, margins
// and page size across and down, the transfer-function choice.
struct PsSettingsFields {
  double dpi = 0, marginx = 0, marginy = 0, pagex = 0, pagey = 0;
  int customtf = 0;
};
PsSettingsFields pssettingsfields();
void pssettingsok(const PsSettingsFields& f);
