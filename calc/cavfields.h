// The values the "Cavity Mode Parameters" dialog edits, and what its OK stores: the grid
// spacing and particle radius, the colours and patterns of the surface and the cell faces,
// the grid offset, the cells drawn and whether the cell faces close the surface.
#pragma once

struct CavityFields {
  double spacing;
  double radius;
  int red1, green1, blue1;  // outer surface
  int red2, green2, blue2;  // cell faces, inner side
  int facepat;
  int surfpat;
  int cells[3];
  double offset[3];
  bool showfaces;
};

// The fields as cav holds them; cell counts outside 1..20 and offsets that are not numbers
// are shown as the drawing uses them.
CavityFields cavityfields();

// Stores the fields as OK does: a changed spacing marks the grid for evaluation, which runs
// before the return whenever cav.regrid is set. Returns 1 when a change needs a redraw (the
// spacing, the radius, a colour or a pattern), else 0; cells, offsets and the cell faces
// are stored without counting as a change.
int storecavityfields(const CavityFields& f);

// The cell counts held to 1..20, offsets and radius that are not numbers to their defaults:
// what the drawing and the dialog use of values read from a file.
void cavitylimits();
