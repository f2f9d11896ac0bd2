// The working values of the crystal edges and faces dialog and of the crystal axes dialog:
// copied from the records when a dialog opens, written back only by OK (the axes dialog's
// "Locate With Mouse" writes back a part of them).
#pragma once
#include <string>

// ---- crystal edges and faces

struct EdgeFields {
  bool replot = true;
  int crysatoms = 0, edgemode = 0, backedges = 0, gl3dedges = 0;  // radio items
  double gl3dedgrad = 0;
  int front[3] = {0, 0, 0}, back[3] = {0, 0, 0}, face[3] = {0, 0, 0};  // red, green, blue
  double dashlen = 0;  // in the display unit
  double dashratio = 0;
  int frontshade = 0, backshade = 0;  // choice items
  int frontpen = 0, backpen = 0;
  double faceopac = 0;
};
EdgeFields loadedges();
// Into ct_bc and the dash preferences of wxgen; sets bc.newextent.
void storeedges(const EdgeFields& f);
// "Dash length (cm.)" or "Dash length (in.)".
const char* dashcaption();

// ---- crystal axes

// The "Show" items.
namespace AxesShow {
inline constexpr int none = 0;
inline constexpr int movable = 1;
inline constexpr int corner = 2;
}  // namespace AxesShow

// "Show" for the stored axcell and axpos.
int axesshow(int axcell, int axpos);
// "Position" (0 lower left .. 3 lower right) for the stored axpos.
int axesposition(int axpos);
// ct_bc.axcell after "Show": the unit-cell part of `axcell` is kept.
int axcellafter(int axcell, int show);

struct AxesFields {
  bool replot = true, dashed = false;
  int pattern = 0;
  int rgb[3] = {0, 0, 0};
  int pen = 0;
  double scale = 0, horizontal = 0, vertical = 0;
  bool inscaling = false;
  double frontback = 0;
  bool labels = false;
  int projection = 0;
  bool usepsfont = false;
  std::string psfont;
  double radius = 0;
  int style3d = 0;
  int position = 0;
  double offset = 0;  // display unit
  int show = 0;
  int genmode = 0;
  bool oneended = false;
};
AxesFields loadaxes();
// OK: every field into ct_bc, wxgen and axilet; sets bc.newextent.
void storeaxes(const AxesFields& f);
// "Locate With Mouse": the colour, pattern, pen, scale, line style, the origin and the axes
// part of axcell only; arms the next press in the graphics window.
void storeaxeslocate(const AxesFields& f);
// "Offset (cm.)" or "Offset (in.)".
const char* axesoffsetcaption();
