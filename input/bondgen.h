// Input bonds generated from atomic radii: for every pair of atom types present among the
// input atoms one input bond up to a fraction of the sum of their radii, and optionally the
// hydrogen bonds of the hydrogen-bond table; and the options and style template that the
// bond-generation dialog hands to it.
#pragma once

// Reads RADII and appends the input bonds of the options in bc (bndkeepold, bndradsrc,
// bndfrac, bndpairs, bndcylmode, bndcylfac, bndcylrad, hbondson), styled as the template
// record inbo[bc.nbond]. False when RADII could not be read (the bonds are then unchanged)
// or the bond array could not grow (the bonds appended so far are kept).
[[nodiscard]] bool bondgen2();

// The options of the bond-generation dialog, as it shows them.
struct GenbondOptions {
  bool deleteold = true;  // not bc.bndkeepold
  double fraction = 1.2;
  double cylrad = 0.0;
  double cylfac = 0.3;
  int cylmode = 0;
  int radsrc = 0;
  int pairs = 0;
  bool hbonds = false;
};
GenbondOptions loadgenbondoptions();
void storegenbondoptions(const GenbondOptions& o);

// Makes sure the spare record inbo[bc.nbond] exists: `first` records for an array not yet
// made, 4 more for a full one. False after the allocator's message.
[[nodiscard]] bool makebondtemplate(int first);
// The style of generated bonds when the user chose none: black rim, white fill, patterns 15
// and 0, pen 1, written into the spare record (which must exist).
void plainbondtemplate();

// What OK of the bond-generation dialog does: stores the options, prepares the template
// unless the user edited it ("Default Colors..."), and generates. 1 when the bonds were made,
// 0 when the template could not be made or RADII could not be read.
int genbondsok(const GenbondOptions& o, bool templateedited);
