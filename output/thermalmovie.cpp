// Stepping of the thermal-motion movies.
#include "output/thermalmovie.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <new>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"

// Turns the vibration modes of the loaded modes file into a run of displaced models over a range
// of temperatures. A run goes prepare, begin, next until it returns false, then end. prepare fixes
// the modes and the time step that the later calls rely on, begin saves the shared title and
// animation settings it changes, and end puts them back. Each frame is computed from the kept rest
// positions, not from the frame before.
bool ThermalMovie::prepare() {
  if (wxgen.mdstate == 0) {
    msgbox("No .mds file loaded");
    return false;
  }
  modes_ = thermalmodes(taumin_, taumax_);
  if (nothermalframes(modes_.size(), taumax_)) {
    msgbox(nothermalframesmessage);
    return false;
  }
  try {
    for (ThermalMode& m : modes_)
      if (!readmodevectors(mode[m.index], m.disp)) return false;
    amplitude_.assign(modes_.size(), 0.0);
  } catch (const std::bad_alloc&) {
    msgbox("Initial allocation of memory for the animation FAILED");
    return false;
  }
  if (modesbeyondstructure()) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "The modes file holds vectors of more atoms than the %d input atoms: they are not used",
                  bc.natom);
    msgbox(text);
  }
  // No frame per cycle would make the step infinite and every later phase undefined.
  const int frames = therm.frames >= 1 ? therm.frames : 1;
  dt_ = taumin_ / frames;
  tmax_ = therm.cycles * taumax_;
  const double f = (static_cast<double>(frames) * therm.cycles + 1) * (taumax_ / taumin_) *
                   ((therm.thigh - therm.tlow) / therm.tinc + 1.001);
  // The range is tested before the cast, because converting a double that does not fit an int is
  // undefined; a NaN fails the test too. With 10 frames, 1 cycle, a period ratio of 2 and
  // temperatures 100 to 300 by 100, f is 11 x 2 x 3.001 = 66.02 and the estimate is 67.
  estimate_ = f >= 0 && f < INT_MAX - 1 ? static_cast<int>(f) + 1 : INT_MAX - 1;
  return true;
}

void ThermalMovie::amplitudes() {
  for (std::size_t m = 0; m < modes_.size(); ++m) amplitude_[m] = boseamplitude(modes_[m].freq, therm.curtemp);
}

void ThermalMovie::begin() {
  rest_ = restpositions();
  // A negative atom count would turn into a huge size here, so it counts as zero.
  total_.assign(static_cast<std::size_t>(bc.natom > 0 ? bc.natom : 0), Vec3{});
  held_ = holdscale(wxgen.moview / 2.0, wxgen.movieh / 2.0, therm.drawscale, 2);
  _letter& title = wxgen.titlelet;
  titlesize_ = title.size;
  titleopaque_ = title.opaque;
  titleshow_ = title.show;
  bmcache_ = wxgen.bmcache;
  title.opaque = therm.opaque ? 1 : 0;
  title.show = therm.showtemp ? 1 : 0;
  therm.animkind = 2;
  wxgen.bmcache = 1;
  // The size was saved above, so end can undo this scaling exactly.
  title.size = nint(title.size * therm.fontfac);
  therm.curtemp = therm.tlow;
  started_ = false;
  running_ = true;
}

bool ThermalMovie::next() {
  if (!running_) return false;
  // The first call shows time zero and advances nothing.
  if (!started_) {
    started_ = true;
    t_ = tau_ = 0;
    therm.curtemp = therm.tlow;
    if (!(therm.curtemp <= therm.thigh)) return false;
    amplitudes();
  } else {
    tau_ += dt_;
    t_ += dt_;
  }
  // Written as a negation so that a NaN time also ends the temperature. With dt_ 0.25 and tmax_ 1
  // a temperature gets five frames, 0 to 1; at 1.25 the next one starts with tau_ at 0 while t_
  // runs on, so the phases do not jump.
  while (!(tau_ <= tmax_)) {
    therm.curtemp += therm.tinc;
    if (!(therm.curtemp <= therm.thigh)) return false;
    tau_ = 0;
    amplitudes();
  }
  thermaldisplacement(modes_, amplitude_, t_, total_);
  displaceatoms(rest_, total_);
  return true;
}

void ThermalMovie::end() {
  // Without a run in progress the saved values are stale, so nothing is restored.
  if (!running_) return;
  running_ = false;
  _letter& title = wxgen.titlelet;
  title.opaque = titleopaque_;
  title.size = titlesize_;
  title.show = titleshow_;
  wxgen.bmcache = bmcache_;
  if (wxgen.continuous) {
    wxgen.sounds = wxgen.savedsounds;
    wxgen.continuous = 0;
  }
  wxgen.inmotion = 0;
  therm.animkind = 0;
  releasescale(held_);
  putbackpositions(rest_);
}
