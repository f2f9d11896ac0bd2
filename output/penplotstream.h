// The pen plotter's command stream: every line of a plot file, one plotter command a line,
// built from the command strings of the plotter description and written to the plot sink
// (render2d/sinks.h). Drawing points come in Angstrom and leave as integer plotter units,
// clipped to the plot window and dashed where back edges are dashed.
//
// A line that cannot be written is reported once ("WriteFile error - ...") and ends the run:
// wxgen.calcerr is set, and nothing more is written to that sink.
#pragma once

// One straight line between two drawing points (Angstrom); `dashed` non-zero draws it dashed
// when back edges are dashed (bc.backedges 1).
void cmxplt(double x1, double y1, double x2, double y2, int dashed);

// Clips (x1, y1)-(x2, y2), in plotter units about the image origin, to the window
// bc.plotclip (xmin, xmax, ymin, ymax; a point on an edge is inside). `outside` 1: nothing of
// it lies in the window. Otherwise (cx1, cy1)-(cx2, cy2) is the part inside, and `moved` 1
// says that its first end was moved onto an edge (a polyline goes on with a move there).
void penclip(int& outside, int& moved, double x1, double y1, double x2, double y2, double& cx1, double& cy1,
             double& cx2, double& cy2);

// The plotter point of a point in plotter units about the image origin (drawing axes):
// shifted to bc.plotseg, turned when the drawing is turned (wxgen.upright 1), rounded.
void plotterpoint(double x, double y, int& px, int& py);

// The move line to (x1, y1) and the draw line to (x2, y2), plotter coordinates. False when
// they were not written (the stream has failed).
bool pline(int x1, int y1, int x2, int y2);

// Takes pen `pen` for what follows: a change-pen line, or on a plotter whose pens are changed
// by hand the end of the plot, the request for the pen, and a new start. Nothing when `pen`
// is the pen in use (bc.curpen).
void chpen(int pen);

// The single lines of the circle and ellipse writers, in plotter coordinates: a move with the
// pen up, a draw with the pen down, and the raise-pen line. A line that cannot be written is
// reported with `failure`; false when it was not written.
bool penmove(const char* failure, int x, int y);
bool pendrawto(const char* failure, int x, int y);
bool penraise(const char* failure);

// The start-plot and pen-speed lines; the park and end-plot lines.
void cmxon();
void cmxoff();
