// The title and cell without a display: the nine entries of the "Structure axes:" list, the
// cell fields each shows, and what OK of the Title-Axes dialog writes (the crystal system's
// constraints on the cell and the boundary faces rebuilt for a new cell).
#pragma once
#include <string>

// ---- the axes list

inline constexpr int NAXISENTRIES = 9;

struct AxisEntry {
  const char* name;    // as the list shows it
  int axtype;          // bc.axtype written
  unsigned rhombaxes;  // bc.rhombaxes written
};
extern const AxisEntry axisentries[NAXISENTRIES];

// The entry of an axes type: 1 to 3 the same index, 4 index 4 on rhombohedral axes else 5,
// 5 to 7 one more, anything else (8, 0) unit Cartesian (0).
int axisindexof(int axtype, unsigned rhombaxes);

// The cell fields entry `index` shows, in the order a, b, c, alpha, beta, gamma; the
// monoclinic entry shows the unique angle of `monoaxis` (0 b, 1 a, 2 c), all six for another.
struct CellFieldsShown {
  bool shown[6] = {};
};
CellFieldsShown cellfieldsshown(int index, int monoaxis);

// ---- the dialog's fields and OK

struct TitleAxesFields {
  double alpha = 90, beta = 90, gamma = 90;
  double a = 1, b = 1, c = 1;
  int axisindex = 0;
  bool printtitle = false, scale = false, usepsfont = false;
  std::string title;
  std::string psfont;
  int background = 0;  // 0 transparent, 1 opaque
};
TitleAxesFields titleaxesfields();

// The room of the PostScript font name.
inline constexpr int PSFONTROOM = 255;

// The title as stored: line breaks typed into the box become blanks; cut to what a structure
// file keeps of it (TITLEKEPT), so that a save and a reopening give the same title.
std::string titlefieldtext(const std::string& typed);

// OK: the cell, title and lettering written back, the crystal system imposed on the cell,
// and for present data bounded by unit cells or a slice the six boundary faces rebuilt (and
// the display forms with them when they follow the boundary).
void titleaxesok(const TitleAxesFields& f);
