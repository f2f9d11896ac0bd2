// The thermal parameters an import brings: those that give no ellipsoid, said once.
#include "import/impthermal.h"

#include <cstring>
#include <string>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"

namespace {

// Labels named in the message; the rest are counted.
constexpr int NAMED = 10;

std::string atomname(int i) {
  const std::string label(inat[i].label, strnlen(inat[i].label, sizeof inat[i].label));
  return label.empty() ? "atom " + std::to_string(i + 1) : label;
}

}  // namespace

void reportellipsoids() {
  if (!bc.hastfac || !elip || !inat) return;
  std::string names;
  int bad = 0;
  for (int i = 0; i < bc.natom; ++i) {
    if (positivedefinite(elip[i])) continue;
    if (++bad <= NAMED) names += (bad > 1 ? ", " : "") + atomname(i);
  }
  if (bad == 0) return;
  if (bad > NAMED) names += " and " + std::to_string(bad - NAMED) + " more";
  msgbox("Thermal parameters not positive definite, drawn as spheres: " + names);
}
