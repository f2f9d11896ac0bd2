// The empty space of a crystal as a POV-Ray scene built by constructive solid geometry: one
// unit-cell box less a sphere around every atom image near the cells (atom radius plus the
// cavity particle radius), with the cell edges where the cell is shown. The file explains how
// to repeat the cell. The structure's own unit-cell atoms and faces are left as they are.
#pragma once
#include <string>

#include "render3d/scenefile.h"

// Writes the scene to `path` through an atomic file. Cancelling the progress of the sphere
// list says "Cavities calculation aborted" and still completes the file with the spheres
// written so far.
SceneWrite writepovraycav(const std::string& path);
