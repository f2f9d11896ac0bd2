// Saved scaling and centring state.
#include "core/resetscale.h"

#include <charconv>

#include "core/records.h"

namespace {

// "%6.3f" in the C locale.
std::string fixed63(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  std::string s(buf, r.ptr);
  // Pads on the left to six characters and never cuts: 1.5 gives " 1.500", while 123.456 keeps its
  // seven characters.
  if (s.size() < 6) s.insert(0, 6 - s.size(), ' ');
  return s;
}

}  // namespace

void Resetscale(int k) {
  // The order here fixes the meaning of each svscale slot. Saving and restoring share it, and
  // scaleStateTexts() reads the slots by number, so a change here must be made there too.
  double* state[6] = {&wxgen.fixscrscale, &wxgen.fixprscale, &wxgen.fixpenscale,
                      &wxgen.rescale,     &wxgen.disph,      &wxgen.dispv};
  if (k == 0) {
    for (int i = 0; i < 6; ++i) wxgen.svscale[i] = *state[i];
    wxgen.svscalemode = wxgen.scalemode;
    wxgen.svautocentre = wxgen.autocentre;
  } else {
    // The saved copy stays as it is, so restoring twice gives the same state.
    for (int i = 0; i < 6; ++i) *state[i] = wxgen.svscale[i];
    wxgen.scalemode = wxgen.svscalemode;
    wxgen.autocentre = wxgen.svautocentre;
  }
}

void resetscaledefaults() {
  wxgen.scalemode = 0;
  wxgen.autocentre = 1;
  wxgen.disph = 0;
  wxgen.dispv = 0;
  wxgen.rescale = 1;
  // Must come after the assignments, or the previous state would be saved. The three fixed factors
  // are not reset and are saved as they stand.
  Resetscale(0);
}

std::string scaleStateText(int scalemode, double rescale, double prscale, double penscale, double scrscale) {
  switch (scalemode) {
    case 0: return "Scaling: Universal Maximum - Rescale factor: " + fixed63(rescale);
    case 1: return "Scaling: Maximize for each view - Rescale factor: " + fixed63(rescale);
    case 2: {
      const char* unit = wxgen.unitname[wxgen.unitcm ? 1 : 0];
      // Only the text is converted: a factor of 0.5 with a unitfac of 2.54 shows as " 1.270".
      // Saved factors also appear in the current unit.
      double f = wxgen.unitfac;
      return std::string("Scaling: Fixed factors (") + unit + "/A) -  " + fixed63(prscale * f) + ", " +
             fixed63(penscale * f) + ", " + fixed63(scrscale * f) + ", ";
    }
    default: return "";
  }
}

std::string centreStateText(int autocentre, double disph, double dispv) {
  const char* kind = autocentre == 0 ? "Manual" : autocentre == 1 ? "Automatic" : nullptr;
  if (!kind) return "";
  return std::string("Centering: ") + kind + " - offsets " + fixed63(disph) + " horizontal, " + fixed63(dispv) +
         " vertical";
}

ScaleStateTexts scaleStateTexts() {
  const double* sv = wxgen.svscale;  // screen, printer, pen, rescale, horizontal, vertical
  // The values follow the member order of ScaleStateTexts; all are strings, so a swap would still
  // compile. The screen factor is slot 0 but the last argument.
  return {scaleStateText(wxgen.scalemode, wxgen.rescale, wxgen.fixprscale, wxgen.fixpenscale, wxgen.fixscrscale),
          centreStateText(wxgen.autocentre, wxgen.disph, wxgen.dispv),
          scaleStateText(wxgen.svscalemode, sv[3], sv[1], sv[2], sv[0]),
          centreStateText(wxgen.svautocentre, sv[4], sv[5])};
}
