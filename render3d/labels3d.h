// Labels in the OpenGL view: texts at a point of the scene in the font chosen last
// (setglfontbase), over an optional box, and the atom labels and magnetic signs of generated
// atoms. Points are given as view coordinates (depth, horizontal, vertical) in Angstrom.
#pragma once

// `count` bytes of `text` at (depth + ddepth, h + dh, v + dv): centred on the point or
// starting at it, over a box of colour `box` when `opaque`. Axis labels and the title.
void labelgl(double depth, double h, double v, double ddepth, const char* text, unsigned box, unsigned colour,
             double dh, double dv, int opaque, int count, int centred);
// The same for the label of an item: kind 0 atom label, 1 magnetic sign (item the generated
// atom from 0), 2 bond label (bond from 0), 3 angle label (angle from 0). A moved label is
// displaced by its record, and while labels are moved its box goes to genlab.
void atlabelgl(int kind, int item, double depth, double h, double v, double ddepth, const char* text, unsigned box,
               unsigned colour, double dh, double dv, int opaque, int count, int centred);
// The magnetic sign and the label of generated atom `atom` (from 0), in front of it; `poly`
// is the polyhedron specification (from 1) when the atom is drawn as a polyhedron centre.
// (ax, ay) offset the label, (mx, my) the sign, in Angstrom.
void atlabel(int atom, int poly, double ax, double ay, double mx, double my);
