// Bonds between thermal ellipsoids: a rod of circular cross-section cut where it enters the
// two ellipsoids (or, leaving one on its hidden side, that ellipsoid's silhouette), filled in
// one colour or the two atoms' colours, outlined, with lengthwise lines.
#pragma once

// Bond `bond` (from 1) between generated atoms a1 and a2 (from 1, either order); `pass` is not
// used. The line width is set by the caller.
void ortbond(int a1, int a2, int pass, int bond);
// The bonds of generated atom `atom` (from 1), just drawn as an ellipsoid, that run behind it:
// drawn again over it and labelled.
void bondover(int atom);
