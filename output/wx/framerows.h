// The row the raster and movie dialogs share: the "Units for frame" box beside the "Frame
// size" group with its "Across" and "Down" fields.
#pragma once
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/string.h>
#include <wx/window.h>

// Adds to `row` the units box `unitsid` with `units` ("Dots", "Inches" and the centimetres'
// label) and the frame-size group with the fields `acrossid` and `downid`; returns the box.
wxRadioBox* frameunitsrow(wxWindow* dialog, wxSizer* row, int unitsid, const wxString (&units)[3], int acrossid,
                          int downid);
