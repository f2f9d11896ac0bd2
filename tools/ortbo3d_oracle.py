#!/usr/bin/python3
# Writes tests/render3d/ortbo3d.inc: the corners of the ellipsoid bond tube between two atoms
# of U = diag(0.01, 0.04, 0.09) (A^2, a cubic cell of 10 A whose edges are the view axes) at
# (0, 0, 0) and (1.5, 2, 0), SCAL2 1.5382, bond radius 0.05 A, taper 0, seen along the depth
# axis. Each corner is where a line parallel to the bond, on the cross-section circle, meets
# the ellipsoid x' U^-1 x = 1 (numpy.roots), scaled by 0.95 SCAL2; the 15 bands facing the
# viewer, four corners each: far end i, near end i, near end i+1, far end i+1.
# Run: /usr/bin/python3 tools/ortbo3d_oracle.py
import os
import numpy as np

u_diag = np.diag([0.01, 0.04, 0.09])
q = np.linalg.inv(u_diag)
scal2, radius = 1.5382, 0.05
a, b = np.array([0.0, 0.0, 0.0]), np.array([1.5, 2.0, 0.0])
# The atom nearer the viewer (larger depth) first.
near, far = (b, a) if b[0] > a[0] else (a, b)
axis = (far - near) / np.linalg.norm(far - near)
view = np.array([1.0, 0.0, 0.0])
rb = radius / scal2
side = np.cross(axis, view)
e1 = -rb * side / np.linalg.norm(side)
up = np.cross(axis, side)
e2 = -rb * up / np.linalg.norm(up)


def ends(centre, direction):
    out = []
    for m in range(17):
        phi = np.radians(11.25 * m)
        f = np.cos(phi) * e1 + np.sin(phi) * e2
        # (f + t d)' Q (f + t d) = 1, the root toward the other atom.
        roots = np.roots([direction @ q @ direction, 2 * f @ q @ direction, f @ q @ f - 1])
        t = max(r.real for r in roots)
        out.append(centre + 0.95 * scal2 * (t * direction + f))
    return out


w1, w2 = ends(near, axis), ends(far, -axis)
corners = []
for i in range(15):
    corners += [w2[i], w1[i], w1[i + 1], w2[i + 1]]
path = os.path.join(os.path.dirname(__file__), "..", "tests", "render3d", "ortbo3d.inc")
with open(path, "w") as f:
    f.write("// Written by tools/ortbo3d_oracle.py (numpy); do not edit.\n")
    f.write("const double ortbo3dcorners[60][3] = {\n")
    for c in corners:
        f.write("    {%.15g, %.15g, %.15g},\n" % tuple(c))
    f.write("};\n")
