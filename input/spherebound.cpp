// The sphere boundary's write-back.
#include "input/spherebound.h"

#include <cstring>

#include "core/arrays.h"
#include "core/fieldtext.h"
#include "core/records.h"
#include "core/uimessages.h"

namespace {

// Carries the sphere settings between bc and the dialog's fields, with the centre given as
// coordinates or taken from an input atom. centreonatom indexes the atom array unchecked, so its
// callers run sphereatomcheck first.
bool isinputatom(int n) { return inat && n >= 1 && n <= bc.natom && n <= bc.natommax; }

void centreonatom(int n) {
  bc.sphcentre = n;
  for (int i = 0; i < 3; ++i) bc.sphxyz[i] = inat[n - 1].xyz[i];
}

}  // namespace

SphereFields spherefieldsofbc() {
  SphereFields f;
  for (int i = 0; i < 3; ++i) {
    f.xyz[i] = bc.sphxyz[i];
    // The stored value is the inverse of the tick: 0 means ticked.
    f.trans[i] = bc.transoff[i] == 0;
  }
  f.atom = bc.sphcentre;
  f.radius = bc.sphradius;
  f.centre = isinputatom(bc.sphcentre) ? 1 : 0;
  return f;
}

std::string spherelabelline() {
  if (bc.sphcentre <= 0 || !isinputatom(bc.sphcentre)) return "";
  const _inat& a = inat[bc.sphcentre - 1];
  // The length is bounded because a label may fill its array without a terminator.
  return "Label: " + std::string(a.label, strnlen(a.label, sizeof a.label));
}

bool sphereatomcheck(int atom) {
  if (isinputatom(atom)) return true;
  msgbox(intRangeMessage(atom, 1, bc.natom), kIntFieldCaption);
  return false;
}

bool spheregetcoor(SphereFields& f) {
  if (f.centre != 1) return true;
  if (!sphereatomcheck(f.atom)) return false;
  centreonatom(f.atom);
  for (int i = 0; i < 3; ++i) f.xyz[i] = bc.sphxyz[i];
  return true;
}

bool sphereok(const SphereFields& f) {
  if (f.centre == 1) {
    // Checked before anything is written, so a refused atom leaves bc unchanged.
    if (!sphereatomcheck(f.atom)) return false;
    centreonatom(f.atom);
  } else {
    for (int i = 0; i < 3; ++i) bc.sphxyz[i] = f.xyz[i];
    bc.sphcentre = 0;
  }
  for (int i = 0; i < 3; ++i) bc.transoff[i] = f.trans[i] ? 0 : 1;
  bc.sphradius = f.radius;
  // sliceok sets this flag to 1, so the boundary confirmed last decides.
  bc.slicemode = 0;
  return true;
}
