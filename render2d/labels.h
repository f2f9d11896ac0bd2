// Lettering of the 2-D picture: atom labels (with the symmetry number as a raised Roman
// numeral), magnetic spin signs, bond-length labels, angle labels with their arcs and free
// texts such as the axis letters; the device sizes of the letterings and the font of a
// lettering on the current device.
#pragma once

struct _letter;

// bc.fontfac, bc.titlefac and the device sizes and offsets of the letterings in use; once
// before each 2-D drawing.
void fontscale();
// The font and text colour of `let` on the current device.
void selectafont(_letter* let);
// `text` centred at the drawing position (y, z), cut to bc.labmaxlet letters.
void labelgen(double y, double z, char* text, _letter* let);
// As labelgen for a label of an item: kind 0 atom label, 1 magnetic symbol (item a generated
// atom from 0), 2 bond label (bond from 0), 3 angle label (angle from 0). A moved label is
// displaced by its record; while labels are moved its box is recorded in genlab.
void atlabelgen(int kind, int item, double y, double z, char* text, _letter* let);
// Whether generated atom `atom` (from 0) carries its label: its own switch and the "Atoms to
// omit" settings.
bool atomlabelled(int atom);
// The displacement of the moved label of an item (kinds as atlabelgen's) added to (y, z);
// nothing for a label not moved.
void movedlabel(int kind, int item, double& y, double& z);
// The entry of genlab that takes the box of an item's label; -1 for none (no table, or an
// item past it).
int labelboxentry(int kind, int item);
// Atom label (kind 0) or magnetic symbol (kind 1) of generated atom `atom` (from 0) at (y, z).
void labelat(int atom, double y, double z, int kind);
// Atom label or magnetic symbol of generated atom `atom` (from 1) at its own position.
void labelsub(int atom);
void maglabsub(int atom);
// Bond-length label of bond `bond` (from 0) at (y, z).
void labelbo(int bond, double length, double y, double z);
// Arc and label of angle `angle` (from 0).
void planglab(int angle);
// Every atom label and magnetic symbol; every bond label.
void labelall();
void laballbo();
