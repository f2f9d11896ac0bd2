// Motion of the atoms along vibrational modes.
#include "core/modemotion.h"

#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"

namespace {

constexpr int maxmap = sizeof bc.mdatmap / sizeof bc.mdatmap[0];

// Copying the bytes means filepos needs neither the type nor the alignment of a 64-bit integer,
// but it must be at least eight bytes long.
std::int64_t modeposition(const _mode& m) {
  std::int64_t pos = 0;
  std::memcpy(&pos, m.filepos, sizeof pos);
  return pos;
}

// The count is held within the table, so loops up to it cannot index past bc.mdatmap; a negative
// count becomes 0.
int mappedcount() { return std::clamp(bc.mdnmap, 0, maxmap); }

}  // namespace

// 1000 cm-1 gives 1 / 2.997925e13, about 3.3e-14 s. Zero has no finite period, so thermalmodes
// drops such modes before calling this.
double modeperiod(double wavenumber) { return 1.0 / (lightspeed * wavenumber); }

double boseamplitude(double wavenumber, double temperature) {
  // hc/k, 1.43882 cm K, from the program's own value of pi.
  const double hck = wxgen.twopi * 0.228997;
  // At 200 cm-1 and 300 K the exponent is about 0.959, n about 0.62 and the result about 1.06. The
  // test avoids dividing by a zero temperature; n = 0 then leaves sqrt(0.5).
  const double n = temperature > 0 ? 1.0 / (std::exp(hck * wavenumber / temperature) - 1.0) : 0.0;
  return std::sqrt(n + 0.5);
}

Vec3 cartesianvector(const double comp[3]) { return transpose(Mat33::from(bc.xtocart)) * Vec3::from(comp); }

std::vector<Vec3> restpositions() {
  std::vector<Vec3> rest(static_cast<std::size_t>(bc.ngnatom > 0 ? bc.ngnatom : 0));
  for (std::size_t i = 0; i < rest.size(); ++i) rest[i] = Vec3::from(bc.gnxyz[i]);
  return rest;
}

// The length comes from `rest`, so it must have been taken from the same generated structure, with
// bc.gnxyz not shrunk since.
void putbackpositions(const std::vector<Vec3>& rest) {
  for (std::size_t i = 0; i < rest.size(); ++i) rest[i].to(bc.gnxyz[i]);
}

void displaceatoms(const std::vector<Vec3>& rest, const std::vector<Vec3>& byinput) {
  const int ninput = static_cast<int>(byinput.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // inatno counts from 1: an atom with inatno 3 moves by byinput[2].
    const int k = gnatom[i].inatno - 1;
    const Vec3 p = (k >= 0 && k < ninput) ? rest[i] + byinput[static_cast<std::size_t>(k)] : rest[i];
    p.to(bc.gnxyz[i]);
  }
}

std::vector<ThermalMode> thermalmodes(double& taumin, double& taumax) {
  std::vector<ThermalMode> modes;
  taumin = 1.0;
  taumax = -99.9;
  for (int m = 0; mode && m < bc.mdnmode; ++m) {
    const double freq = mode[m].freq;
    // Written as a negation so that a NaN frequency is skipped too.
    if (!(freq >= therm.minfreq && freq > 0)) continue;
    const double tau = modeperiod(freq);
    modes.push_back({m, freq, tau, {}});
    taumin = std::min(taumin, tau);
    taumax = std::max(taumax, tau);
  }
  return modes;
}

bool nothermalframes(std::size_t modes, double taumax) {
  // The negated comparisons make a NaN setting count as no frame. Equal limits pass, as a sweep of
  // a single temperature.
  return modes == 0 || !(therm.tlow <= therm.thigh) || !(therm.tinc > 0) || !(therm.cycles * taumax >= 0);
}

// At the mode's offset the file holds a _mode record, then bc.mdnatom rows of four doubles, of
// which the first three are the vector. `disp` is written only after all reads succeed, so a
// failure leaves it unchanged.
bool readmodevectors(const _mode& m, std::vector<Vec3>& disp) {
  std::FILE* fp = wxgen.mdfp;
  const std::int64_t pos = modeposition(m);
  if (!fp || pos < 0 || fseeko(fp, static_cast<off_t>(pos), SEEK_SET) != 0) {
    msgbox("Mode selection failed");
    return false;
  }
  // Read only to move the file position past it to the vectors.
  _mode record;
  if (std::fread(&record, sizeof record, 1, fp) != 1) {
    msgbox("Mode data read failed");
    return false;
  }
  const int natom = bc.natom > 0 ? bc.natom : 0;
  std::vector<_atvec> vec(static_cast<std::size_t>(natom), _atvec{});
  const int filatoms = bc.mdnatom > 0 ? bc.mdnatom : 0;
  for (int a = 0; a < filatoms; ++a) {
    double v[4];
    if (std::fread(v, sizeof v, 1, fp) != 1) {
      msgbox("Mode data read failed");
      return false;
    }
    if (a < natom) vec[static_cast<std::size_t>(a)] = _atvec{{v[0], v[1], v[2]}, v[3]};
  }
  const int nmap = mappedcount();
  for (int j = 0; j < nmap; ++j) {
    const long to = static_cast<long>(filatoms) + j, from = bc.mdatmap[j] - 1L;
    // With 10 atoms in the file, entry j = 2 holding 4 copies vector 3 to vector 12, counted from
    // 0. Requiring from < to means the source is already filled, perhaps by an earlier copy.
    if (to >= natom || from < 0 || from >= to) continue;
    vec[static_cast<std::size_t>(to)] = vec[static_cast<std::size_t>(from)];
  }
  disp.resize(static_cast<std::size_t>(natom));
  for (int k = 0; k < natom; ++k) disp[static_cast<std::size_t>(k)] = cartesianvector(vec[static_cast<std::size_t>(k)].comp);
  return true;
}

bool modesbeyondstructure() {
  const long natom = bc.natom > 0 ? bc.natom : 0;
  // 10 file atoms and 3 mapped copies need 13 input atoms, so a structure of 12 gives true.
  return bc.mdnatom > natom || (mappedcount() > 0 && static_cast<long>(bc.mdnatom) + mappedcount() > natom);
}

// `amplitude` needs an entry for each mode, and `total` must already have its size, since it is
// only refilled here. A mode whose vectors were not read adds nothing.
void thermaldisplacement(const std::vector<ThermalMode>& modes, const std::vector<double>& amplitude, double t,
                         std::vector<Vec3>& total) {
  std::fill(total.begin(), total.end(), Vec3{});
  for (std::size_t m = 0; m < modes.size(); ++m) {
    const double f = therm.motscale * std::sin(wxgen.twopi * t / modes[m].tau) * amplitude[m];
    const std::vector<Vec3>& d = modes[m].disp;
    const std::size_t n = std::min(total.size(), d.size());
    for (std::size_t k = 0; k < n; ++k) total[k] += f * d[k];
  }
}
