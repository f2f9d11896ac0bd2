// Device primitives of the 2-D renderer: lines, dashes, point lists, line widths, and the
// choice of the current colour as pen, brush, stipple or PostScript colour. Points are
// drawing coordinates (Angstrom in the view plane) unless a name says device points.
//
// Every device-context primitive draws on wxgen.curdc and does nothing when it is null.
#pragma once

// Line in device pixels with the selected pen.
void mydrawline(int x1, int y1, int x2, int y2);
// Line on the screen. Dashed (period wxgen.scrdash, drawn fraction wxgen.dashratio) only
// when `dashed` is set and bc.backedges is 1; every dashed line ends in a dash.
void scrplt(double x1, double y1, double x2, double y2, int dashed);
// Line on a printer or raster device context (dash period wxgen.devdash) or, with
// wxgen.outdevice 2, in PostScript.
void dotplt(double x1, double y1, double x2, double y2, int dashed);
// Line on the current output device (the pen plotter gets `dashed` as its style).
void linegen(double x1, double y1, double x2, double y2, int dashed);

// Stores the device point of (x, y) as point i (from 1) of list 1 (wxgen.pts1, for list 0 or
// 1) or list 2 (wxgen.pts2, list 2 and above) and returns its vertical device coordinate. A
// number outside 1..130 is not stored (reported once per picture). Callers set the counts
// bc.npolout and bc.npolpts.
int addsfl(int list, int i, double x, double y);
// Lets the next point-limit overflow be reported again; called at the start of each picture.
void resetpointlimit();

// Line width in inches for the current device: bc.penwidth, bc.penpix (at least 1) and the
// wide-line flag bc.polyfill; on PostScript also the width line.
void psize(double width);
// The current colour of an object: wxgen.curcolor (the grey of the shade on black-and-white
// screen and device-context output) and the shade bc.curcolor (0 white .. 15 black; other
// values are held to that range). `surface` does not change the result.
void colset(unsigned colour, int shade, int surface);
// The first colour of a shaded surface; on black-and-white output the shade's grey when
// `useshade`, else white.
void colsetinit(unsigned colour, int shade, bool useshade);
// Applies the current colour to lines: a pen of width bc.penpix (faded by bc.colfactor when
// fading is on), black on a black-and-white printer or raster image, or the PostScript
// colour or grey.
void setcolin();
// Fills the current outline in one colour: the ellipse bc.ovalrect (ellipse set, with the
// rim pen of generated atom `atom`, from 1, when atom rims are on), else point list 1, 2 or
// (any other list) 3, by the odd-even rule. Black-and-white pattern fills (bc.bwpatfill, or
// `pattern` set) lay a white ground first and then the stipple of the shade.
void fsubnosh(int ellipse, int list, int atom, int pattern);
// Open polyline of point list 1 (list 1) or 2; wide black-and-white printer and raster lines
// are drawn segment by segment with wdline.
void frpoly(int list);
// One wide line between two device points as a filled polygon with round ends (kind 0,
// half width bc.penwidth x wxgen.scaledpi / 2; other kinds give width 0), through point list
// 3 and a pattern fill.
void wdline(int kind, int x1, int y1, int x2, int y2);
