// Stepping the model of a thermal-motion movie: every mode of the modes file at or above the
// minimum frequency moves the atoms with the thermal amplitude of its frequency at a
// temperature, for the temperatures therm.tlow, tlow + tinc, ... up to thigh. The time step is
// a therm.frames-th of the shortest period; each temperature lasts therm.cycles of the longest
// period (tau from 0 while tau <= that, by repeated addition), and the time t of the phases
// runs on across the temperatures. While the run lasts the title shows the temperature.
#pragma once
#include <vector>

#include "core/geom.h"
#include "core/modemotion.h"
#include "render2d/scalefit.h"

class ThermalMovie {
 public:
  // Before anything is chosen or changed: the modes that take part and their vectors (read
  // once, in the view's frame), the time step, the time per temperature and the estimate of
  // the frame count. False after one message when no modes file is loaded, the sweep has no
  // frame ("No frames to animate ..."), or a mode cannot be read. A modes file with vectors no
  // input atom takes gets one message and the rest moves.
  [[nodiscard]] bool prepare();

  double timestep() const { return dt_; }
  double timespan() const { return tmax_; }  // per temperature
  // trunc((frames x cycles + 1) x (longest / shortest period) x ((thigh - tlow) / tinc +
  // 1.001)) + 1, within the int range: the maximum of the progress window.
  int estimate() const { return estimate_; }

  // The run begins: the rest positions kept, the scale fitted to the frame of wxgen.moview x
  // movieh dots times therm.drawscale and held, the title lettering switched to the
  // temperature (therm.animkind 2, bitmap cache on).
  void begin();
  // The model moved to the next frame (therm.curtemp its temperature); false when the sweep
  // is over.
  bool next();
  // The model, the scale, the title lettering and the animation state back as they were.
  void end();

 private:
  void amplitudes();

  std::vector<ThermalMode> modes_;
  std::vector<double> amplitude_;
  double taumin_ = 1, taumax_ = -99.9, dt_ = 0, tmax_ = -1;
  int estimate_ = 1;

  // the run
  bool started_ = false, running_ = false;
  double t_ = 0, tau_ = 0;
  std::vector<Vec3> rest_, total_;
  HeldScale held_{};
  int titlesize_ = 0, titleopaque_ = 0, titleshow_ = 0, bmcache_ = 0;
};
