// Bonds and angle labels of the generated structure: bonds by the input bonds
// (a neighbour search over the generated atoms) or from the connectivity table, the bond
// angles of the calculation output, and the angle labels of the angle rules. Each
// re-attaches the user's hidden and moved labels to the new items by the atoms' keys.
#pragma once

// Appends the bonds whose atom types and length match an input bond (1: only those
// marked between molecules), in the order of their first atom, second atom, input bond;
// a dmax of 0 becomes 3.5 and a dmin of 0 becomes 0.3 in the input bond itself.
void bondat(int molonly);

// Appends the bonds of the connectivity table, then lists their angles.
void bondfdat();

// Lists the angles between the bonds of each atom in the calculation output (listangles).
void bondang();

// Rebuilds the angle labels gnang from the angle rules.
void anglab();
