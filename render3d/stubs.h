// The parts of the OpenGL scene not built yet: each reports its call and draws nothing.
// They report to a recorder of their own, not to the commands' one: a frame is drawn at
// every paint, between any two commands.
#pragma once
#include <functional>
#include <string>

#include "core/records.h"

// Tests see each call ("plot3d(0)") through `recorder`; an empty function stops it.
void setStub3dRecorder(std::function<void(const std::string&)> recorder);

// ---- polyhedra, faces, planes, edges
// The polyhedron of centre `centre` (generated atom from 1).
void polydraw3d(int centre, double xoff, double yoff, double mxoff, double myoff);
void polyface(int target);
// The faces of polyhedron `poly` (edges n, centre generated atom from 0) for a scene file.
void poly3d(int poly, int n, int centre, int target, int mode);
void solidunit(int target);
void drawplanes(int target);
void plot3d(int target);
