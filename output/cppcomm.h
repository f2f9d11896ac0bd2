// The rules of the plotter commands dialog (output/wx/cppcomm): the eight command strings,
// the plotter type, the plotting area, the finish position and the plotter units per shown
// length unit, as the dialog shows them and stores them on OK.
#pragma once
#include <string>

// The least plotter units per shown length unit: the pen-plot frame is divided by them.
inline constexpr double MINPLOTTERUNITS = 1;

struct PlotterCommandFields {
  std::string change, down, start, up, raise, end, term, speed;
  double maxx = 0, finx = 0, maxy = 0, finy = 0;  // plotter units; maxima of the whole area
  int type = 0;                                   // 0 single-pen, 1 multiple-pen
  double units = 0;                               // plotter units per shown unit
};

// The stored description: the maxima twice the stored centre, the units per inch shown per
// wxgen.unitname[wxgen.unitcm]; a type other than 1 or 2 shows as single-pen.
PlotterCommandFields ppcommfields();
// The text of the units label, "Units/in." or "Units/cm.".
std::string ppcommunitslabel();
// OK: stores every field (the name and the plotter kind stay). False, with nothing stored,
// when the units are below MINPLOTTERUNITS (the dialog refuses that before).
bool ppcommok(const PlotterCommandFields& fields);
