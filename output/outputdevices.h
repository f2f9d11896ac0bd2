// The output devices' routines that the 2-D drawing calls on its way to a PostScript page or a
// plotter, put into the renderer's device hooks (render2d/devicehooks.h). The application
// installs them at start-up; tests of the drawing install them too.
#pragma once

void installoutputdevices();
