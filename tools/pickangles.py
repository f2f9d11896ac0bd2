#!/usr/bin/python3
"""Writes tests/data/pick/dihedrals.txt: 20 random sets of four view points, newest pick
first, with gemmi's dihedral of them in that order (gemmi 0.5.7, Debian python3-gemmi), and
tests/data/pick/align.txt: three picks and where numpy puts them when the second-to-first
vector is turned onto +z and the third point into the y-z plane with y >= 0. Run once; the
output is committed."""
import os

import gemmi
import numpy as np

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "pick")
rng = np.random.default_rng(31)

with open(os.path.join(here, "dihedrals.txt"), "w") as out:
    out.write("# p0 (newest pick) p1 p2 p3 (oldest), x y z each; gemmi.calculate_dihedral(p0, p1, p2, p3) in degrees\n")
    for _ in range(20):
        p = rng.uniform(-4, 4, size=(4, 3))
        d = np.degrees(gemmi.calculate_dihedral(*[gemmi.Position(*q) for q in p]))
        out.write(" ".join(f"{v:.6f}" for v in p.ravel()) + f" {d:.6f}\n")

with open(os.path.join(here, "align.txt"), "w") as out:
    out.write("# p1 p2 p3 (first, second, third pick), then the three turned, x y z each\n")
    for _ in range(10):
        p1, p2, p3 = rng.uniform(-4, 4, size=(3, 3))
        ez = (p1 - p2) / np.linalg.norm(p1 - p2)
        w = (p3 - p2) - np.dot(p3 - p2, ez) * ez
        ey = w / np.linalg.norm(w)
        ex = np.cross(ey, ez)
        # Rows of the new frame: a turn, so the centre p2 keeps its place only up to the turn
        # about the origin; the test compares the turned points themselves.
        r = np.array([ex, ey, ez])
        turned = [r @ q for q in (p1, p2, p3)]
        out.write(" ".join(f"{v:.9f}" for v in np.concatenate([p1, p2, p3] + turned)) + "\n")
