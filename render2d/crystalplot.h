// The line-drawn parts of the picture that describe the crystal: front and back edges of the
// crystal shape, the unit cell, and the crystal axes with their letters (movable axes in the
// scene or small axes in a corner of the frame), on every 2-D device.
#pragma once

// kind 0 the front crystal edges, 1 the back edges, 2 the unit cell and the axes. `hidden` is
// not used (every caller passes 0). The back-edge style and the dash lengths are changed only
// while a part is drawn and are as before on return, also after a plotter write error.
void plot(int kind, int hidden);

// The letters of the three crystal axes by the axes type (a, b, c; a1, a2, c; a1, a2, a3).
void axisletters(char letters[3][4]);
