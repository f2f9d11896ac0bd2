// One bond of the depth-ordered 2-D scene: a line or a cylinder, in one colour or in the two
// halves of its atoms' colours, solid or dashed, filled, rimmed or shaded in bands, with
// elliptic ends where an end is seen and an end cap where the nearer end is bare. Atom vectors
// are bonds of the vector slot and get arrow cones at their tips.
#pragma once

// Draws bond `bond` (from 1) from the far atom a to the near atom b (from 1) at the drawing
// points (ya, za) and (yb, zb); v is the input atom (from 0) whose colours a vector takes;
// endon when the bond is seen end-on (only the end cap and cones are drawn); len the bond
// length. The caller has set bc.curinbo, the line width, the fading factor and toobig.
void bonddraw(int bond, int a, int b, int v, int endon, double yb, double zb, double ya, double za,
              double len);

// Current colour for a bond's surface or line, through colset with `surface`, dimmed when
// bc.dimresult is set: the bond's fill or rim colour, or for a vector whose colours come from
// its atom, those of input atom v (from 0).
void bondcolour(bool rim, int v, int surface);
