// The light sources editor's stepping, appending, deleting and storing.
#include "display/lightbrowse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/alerts.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"

namespace {

constexpr double AMBIENT = 2.0;

_ligt& record(int n) { return ligt[std::clamp(n, 1, MAXLIGHTS) - 1]; }

// The stored type as a choice: truncated toward zero; a value from a file beyond the choices
// (or not a number) shows as the nearest one.
int typechoice(double type) {
  if (!(type > 0)) return 0;
  if (type >= AMBIENT) return 2;
  return static_cast<int>(type);
}

// A new light: white, unattenuated, from the direction of the shading's default illumination.
void setdefault(int n, int type) {
  _ligt& r = record(n);
  std::fill(r.rgb, r.rgb + 3, 1.0);
  r.atten[0] = 1.0;
  r.atten[1] = 0.0;
  r.atten[2] = 0.0;
  r.pos[0] = -0.2;
  r.pos[1] = 0.2;
  r.pos[2] = 0.6;
  r.type = type;
}

}  // namespace

LightFields lightfields(int n) {
  const _ligt& r = record(n);
  LightFields f;
  f.attconst = r.atten[0];
  f.attlin = r.atten[1];
  f.attquad = r.atten[2];
  f.blue = r.rgb[2];
  f.green = r.rgb[1];
  f.red = r.rgb[0];
  f.posx = r.pos[2];
  f.posy = r.pos[0];
  f.posz = r.pos[1];
  f.type = typechoice(r.type);
  return f;
}

void LightBrowser::open() {
  current = 1;
  added = 0;
  isnew = false;
  wxgen.nlights = std::clamp(wxgen.nlights, 1, MAXLIGHTS);
}

std::string LightBrowser::status() const {
  char text[64];
  std::snprintf(text, sizeof text, "Light source %d of %d", current, wxgen.nlights);
  return text;
}

bool LightBrowser::onlast() const { return current >= wxgen.nlights; }

bool LightBrowser::changed(const LightFields& shown) const {
  const LightFields stored = lightfields(current);
  return shown.attconst != stored.attconst || shown.attlin != stored.attlin || shown.attquad != stored.attquad ||
         shown.blue != stored.blue || shown.green != stored.green || shown.red != stored.red ||
         shown.posx != stored.posx || shown.posy != stored.posy || shown.posz != stored.posz ||
         shown.type != stored.type;
}

void LightBrowser::store(const LightFields& shown, int inuse) {
  _ligt& r = record(current);
  r.atten[0] = shown.attconst;
  r.atten[1] = shown.attlin;
  r.atten[2] = shown.attquad;
  r.rgb[2] = shown.blue;
  r.rgb[1] = shown.green;
  r.rgb[0] = shown.red;
  r.pos[2] = shown.posx;
  r.pos[0] = shown.posy;
  r.pos[1] = shown.posz;
  r.type = shown.type;
  int ambients = 0;
  for (int k = 1; k <= std::min(inuse, MAXLIGHTS); ++k)
    if (ligt[k - 1].type == AMBIENT && ++ambients == 2) {
      msgbox("Only one ambient light is permitted - this one change to directional", "Message");
      r.type = 0.0;
      break;
    }
}

bool LightBrowser::last(const LightFields& shown, const SaveQuestion& save) {
  if (current <= 1) return false;
  if (changed(shown) || isnew) {
    if (save())
      store(shown, wxgen.nlights);
    else if (added != 0)
      --wxgen.nlights;  // the shown light is the appended one
    isnew = false;
  } else if (added != 0) {
    --wxgen.nlights;
  }
  added = 0;
  --current;
  return true;
}

bool LightBrowser::next(const LightFields& shown, const SaveQuestion& save) {
  const int count0 = wxgen.nlights, added0 = added, current0 = current;
  const bool isnew0 = isnew;
  if (current >= wxgen.nlights) {
    if (current >= MAXLIGHTS) {
      toomany(current, "light sources");
      return false;
    }
    ++wxgen.nlights;
    ++added;
  }
  if (changed(shown) || isnew) {
    // The record about to be appended holds whatever it held: it is no light in use yet.
    if (save()) store(shown, count0);
    isnew = false;
  }
  ++current;
  if (added != 0) {
    if (askyesno("Add a new light source?", "") != MB_YES) {
      wxgen.nlights = count0;
      added = added0;
      current = current0;
      isnew = isnew0;
      return false;
    }
    setdefault(current, shown.type);
    isnew = true;
  }
  return true;
}

bool LightBrowser::remove() {
  if (wxgen.nlights <= 1) {
    msgbox("Only one light source - cannot be deleted", "Message");
    return false;
  }
  char question[64];
  std::snprintf(question, sizeof question, "Delete light source %d", current);
  if (askyesno(question, "") != MB_YES) return false;
  for (int k = current; k < std::min(wxgen.nlights, MAXLIGHTS); ++k) {
    _ligt& to = ligt[k - 1];
    const _ligt& from = ligt[k];
    std::copy(from.rgb, from.rgb + 3, to.rgb);
    std::copy(from.atten, from.atten + 3, to.atten);
    std::copy(from.pos, from.pos + 3, to.pos);
    to.type = from.type;
  }
  --wxgen.nlights;
  current = std::min(current, wxgen.nlights);
  // While lights are appended the shown one is the last appended: once it is gone, Last and
  // Cancel must not take away a light that was there before.
  if (added != 0) {
    added = 0;
    isnew = false;
  }
  return true;
}

void LightBrowser::ok(const LightFields& shown) { store(shown, wxgen.nlights); }

void LightBrowser::cancel() {
  if (added != 0) --wxgen.nlights;
}
