// The parts of the OpenGL scene not built yet: each reports its call and draws nothing.
// They report to a recorder of their own, not to the commands' one: a frame is drawn at
// every paint, between any two commands.
#pragma once
#include <functional>
#include <string>

#include "core/records.h"

// Tests see each call ("plot3d(0)") through `recorder`; an empty function stops it.
void setStub3dRecorder(std::function<void(const std::string&)> recorder);

// ---- fonts, labels and titles
// Prepares the label fonts of the frame.
void setopenglfontgtk();
// True when the plot title is to be written; reserves no band.
bool setuptitle3d(double hh, double top, double height);
void drawtitle3d(double dpi, double top, double height, double hw, double hh, int x0);
// Atom and magnetic labels of generated atom i (from 0).
void atlabel(int i, int kind, double xoff, double yoff, double mxoff, double myoff);
// Makes the font of `let` current for labels; false when there is none.
bool setglfontbase(_letter* let);
// One label at the OpenGL point (x, y, depth), moved forward by `forward`.
void atlabelgl(int kind, int item, double depth, double x, double y, double forward, const char* text,
               unsigned bgcolour, unsigned colour, double xoff, double yoff, int opaque, int length, int centre);

// A label at the OpenGL point (depth + forward, h + xoff, v + yoff): axis labels, titles.
void labelgl(double depth, double h, double v, double forward, const char* text, unsigned bgcolour, unsigned colour,
             double xoff, double yoff, int opaque, int length, int centre);

// ---- protein
// The POV-Ray cavity scene with its cell boxes.
void povraycav();
void drawprotback3d(int target);

// ---- cavity surfaces
// Puts the OpenGL back end of the cavity surface behind target 0 of the cavity drawing.
void installcavitygl();
void dofaceo(int i, int j, int k, int visible, int inner);
void endfaceo(double dx, double dy, double dz, double nx, double ny, double nz);
