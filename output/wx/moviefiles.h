// The movie files of the structure: rotation, vibration and thermal-motion movies of the 2-D
// picture and of the 3-D view, with the device state the movie dialog set. Each refuses the
// 1-bit pixel size before anything else, runs the file chooser ("Write a Flash movie file")
// and takes every frame straight from its picture into the movie (output/movierun.h). Each
// returns 1 when a movie was written; 0 when the chooser was cancelled or the run failed (its
// message given), the chosen file then as it was.
#pragma once

// `source` is the picture of the raster files (0, the structure); `movie` 1 rotation, 2
// vibration.
int wximgoutloop(int source, double across, double down, int movie);
int wximgout3dloop(double across, double down, int movie);
// The thermal motion of the modes file in use (opened first when none is).
int wximgoutthermal(double across, double down);
int wximgout3dthermal(double across, double down);
