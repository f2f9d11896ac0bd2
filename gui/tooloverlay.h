// What the delete tool and label moving draw over the cached picture: the lasso's polyline
// and the frame of the dragged label, in picture pixels. The windows draw them on a working
// copy of the picture and show that copy.
#pragma once

class DrawTarget;

// The lasso through every entry in use, the moving end included; black, 2 pixels wide.
// Nothing with fewer than two entries.
void lassolines(DrawTarget& target);
// The four sides of the dragged label's frame; black, 2 pixels wide.
void movlablines(DrawTarget& target);
