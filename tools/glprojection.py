#!/usr/bin/python3
# Writes tests/render3d/projection.inc: the projection matrices the OpenGL frame must load
# for a 200 x 200 frame at 50 px/A (half height 2 A), depth extent 5 A, viewer distance 30,
# perspective centre (1, -0.5), displacement (0.2, 0.1); computed with numpy from the
# definitions of glFrustum, gluLookAt and glOrtho. Run: /usr/bin/python3 tools/glprojection.py
import os
import numpy as np


def frustum(l, r, b, t, n, f):
    return np.array([[2 * n / (r - l), 0, (r + l) / (r - l), 0],
                     [0, 2 * n / (t - b), (t + b) / (t - b), 0],
                     [0, 0, -(f + n) / (f - n), -2 * f * n / (f - n)],
                     [0, 0, -1, 0]])


def lookat(eye, centre, up):
    eye, centre, up = map(np.asarray, (eye, centre, up))
    fw = centre - eye
    fw = fw / np.linalg.norm(fw)
    s = np.cross(fw, up)
    s = s / np.linalg.norm(s)
    u = np.cross(s, fw)
    m = np.identity(4)
    m[0, :3], m[1, :3], m[2, :3] = s, u, -fw
    t = np.identity(4)
    t[:3, 3] = -eye
    return m @ t


def ortho(l, r, b, t, n, f):
    return np.array([[2 / (r - l), 0, 0, -(r + l) / (r - l)],
                     [0, 2 / (t - b), 0, -(t + b) / (t - b)],
                     [0, 0, -2 / (f - n), -(f + n) / (f - n)],
                     [0, 0, 0, 1]])


h, zmax, viewdist = 2.0, 5.0, 30.0
perspx, perspy, disph, dispv = 1.0, -0.5, 0.2, 0.1
far = viewdist + zmax + 2
near = max(viewdist - (zmax + 2), 2.0)
f = near / viewdist
persp = frustum(-h * f, h * f, -h * f, h * f, near, far) @ lookat((perspx, perspy, viewdist), (-disph, -dispv, 0), (0, 1, 0))
flat = ortho(-h - disph, h - disph, -h - dispv, h - dispv, -(zmax + 40), zmax + 40)


def row(name, m):
    # OpenGL reads matrices column by column.
    values = ", ".join("%.12g" % v for v in m.T.flatten())
    return "const double %s[16] = {%s};\n" % (name, values)


out = os.path.join(os.path.dirname(__file__), "..", "tests", "render3d", "projection.inc")
with open(out, "w") as fh:
    fh.write("// Written by tools/glprojection.py (numpy); do not edit.\n")
    fh.write(row("perspectiveprojection", persp))
    fh.write(row("orthoprojection", flat))
