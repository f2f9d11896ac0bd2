// Control ids of the crystal edges, axes, scale grid, atom marks and protein dialogs, and the
// black-and-white pattern choice they share.
#pragma once
#include <wx/choice.h>

namespace StyleId {
enum : int {
  REPLOT = 7501,
  // colour edits: red, green, blue of each group in a row
  FRONTR, FRONTG, FRONTB, BACKR, BACKG, BACKB, FACER, FACEG, FACEB,
  FRONTSWATCH, BACKSWATCH, FACESWATCH,
  FRONTCOLOR, BACKCOLOR, FACECOLOR,  // the groups' buttons; FRONTCOLOR also the one group's
  DISPLAY, EDGEFACES, BACKEDGES, EDGES3D, CYLRAD, FORMS, DASHCAPTION, DASHLEN, DASHRATIO,
  FRONTSHADE, BACKSHADE, FRONTPEN, BACKPEN, OPACITY,
  SHOW, LABELS, FONT, USEPSFONT, PSFONT, SCALE, STYLE3D, RADIUS, GENMODE, DASHED, ONEENDED,
  INSCALING, PROJECTION, HORIZONTAL, VERTICAL, FRONTBACK, LOCATE, POSITION, OFFSETCAPTION, OFFSET,
  ON, SIZE, UNITCAPTION, MARKTYPE,  // MARKTYPE to MARKTYPE + 7: the eight radio buttons
  MARKLAST = MARKTYPE + 7, TYPENUMBER, INPUTNUMBER, GENNUMBER,
  HIDE, STICKS, RESIDUES,
  PDBVALUE,  // PDBVALUE to PDBVALUE + 7: the eight value fields
};
}  // namespace StyleId

// "0 white", "1" to "14", "15 black", `width` wide.
wxChoice* shadechoice(wxWindow* parent, int id, int width);
// The row of the scale grid and atom marks dialogs: "Black-and-white pattern:" with its choice
// (FRONTSHADE), "Pen number:" with its edit (FRONTPEN).
wxSizer* patternrow(wxWindow* parent);
