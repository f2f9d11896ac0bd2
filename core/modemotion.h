// The motion of the generated atoms along vibrational modes, shared by the animations and the
// movies: a mode's period and thermal amplitude, the modes of the open modes file that take
// part in the thermal motion with their vectors in the Cartesian frame of the view, and the
// positions of one frame. Every frame starts from the rest positions, so that the end puts
// them back bit for bit.
#pragma once
#include <cstddef>
#include <vector>

#include "core/geom.h"

struct _mode;

// Speed of light, cm/s: a wavenumber in cm-1 times c is a frequency.
inline constexpr double lightspeed = 2.997925e10;

// The period of a mode of `wavenumber` cm-1, seconds.
double modeperiod(double wavenumber);
// The Bose-Einstein amplitude factor sqrt(n + 1/2) of a mode at `temperature` K (the
// zero-point term alone at 0 K).
double boseamplitude(double wavenumber, double temperature);

// A vector along the cell axes in Cartesian coordinates of the current orientation: the row
// vector times bc.xtocart.
Vec3 cartesianvector(const double comp[3]);

// The generated-atom coordinates as they stand, and putting them back.
std::vector<Vec3> restpositions();
void putbackpositions(const std::vector<Vec3>& rest);
// Every generated atom at rest plus the displacement of its input atom (`byinput`, one per
// input atom); vector end points (input atom beyond bc.natom) stay where they are.
void displaceatoms(const std::vector<Vec3>& rest, const std::vector<Vec3>& byinput);

// A mode of the modes file that takes part in the thermal motion.
struct ThermalMode {
  int index;               // in the mode table
  double freq;             // cm-1
  double tau;              // period, s
  std::vector<Vec3> disp;  // Cartesian displacement per input atom
};

// The modes at or above therm.minfreq (a mode at or below 0 cm-1 has no period and never takes
// part), with the smallest and the largest of their periods: `taumin` starts from 1 s and
// `taumax` from -99.9, so that without a mode the sweep has no frame. Vectors not read yet.
std::vector<ThermalMode> thermalmodes(double& taumin, double& taumax);
// True when the sweep of therm over `modes` modes whose longest period is `taumax` has no
// frame: no mode, the low limit not at or below the high one, no positive temperature step, or
// no time per temperature. A run of such a sweep would never yield a frame.
bool nothermalframes(std::size_t modes, double taumax);
// The message of such a sweep.
inline constexpr const char* nothermalframesmessage =
    "No frames to animate - check modes, minimum frequency and temperatures";

// Reads the vectors of mode `m` from the open modes file into `disp` (one entry per input
// atom; the file's atoms past bc.natom are dropped, and so are mapped copies that would land
// there). False after the message ("Mode selection failed", "Mode data read failed").
bool readmodevectors(const _mode& m, std::vector<Vec3>& disp);
// True when the open modes file names vectors that no input atom takes: more atoms than the
// structure, or mapped copies past its input atoms.
bool modesbeyondstructure();

// The displacement per input atom at time `t` of the thermal motion: the sum over `modes` of
// therm.motscale x sin(2 pi t / tau) x amplitude x vector; `total` has one entry per input atom.
void thermaldisplacement(const std::vector<ThermalMode>& modes, const std::vector<double>& amplitude, double t,
                         std::vector<Vec3>& total);
