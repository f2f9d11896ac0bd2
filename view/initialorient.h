// The initial orientation as a setting: the rotations about x, y, z (bc.initrot) and the
// clinographic turn (bc.clinoon). A change is recorded at once without turning the picture:
// bc.oriinit is rebuilt as a calculation builds it, and wxgen.rottot expressed anew so that
// bc.oriinit x wxgen.rottot stays the present orientation.
#pragma once

struct InitorFields {
  bool clino;
  double angles[3];  // degrees
};
InitorFields initorfieldsofbc();

// Clear answered with Yes: the settings cleared at once.
void initorclear();

// OK: 0 and nothing stored when the flag is the same and every angle within wxgen.tol of the
// stored one, unless `rebuild` (after a confirmed Clear); else the settings are stored, the
// new initial orientation is composed in the standard setting (slice alignment, initial
// rotations, clinographic turn), left in wxgen.rotinc and bc.oriinit, and 1 is returned.
// With the flag set the view counts the clinographic turn as its own; with it off the
// view's clinographic state stays as it was.
int initorok(const InitorFields& fields, bool rebuild);
