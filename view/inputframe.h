// The frame in which a fragment turns: its input atoms lie in the input frame, which the view
// shows turned by bc.oriinit x wxgen.rottot (core/view inputframe). A turn seen on the screen
// is carried into that frame here before it is applied to a fragment.
#pragma once
#include "core/geom.h"

// The view-frame direction `axis` as a direction of the input frame: axis x M-transposed.
Vec3 axisintoinput(const Vec3& axis);
// The view-frame turn `r` as a turn of the input frame: r := M r M-transposed.
void turnintoinput(double r[3][3]);
