// The program put together: the windows above the start window and the routines above the
// renderer and the file readers go into the tables through which the lower layers reach them.
// Called once before the application starts, and by the GUI tests' own start.
#pragma once

void installprogram();
