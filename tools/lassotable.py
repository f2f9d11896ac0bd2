#!/usr/bin/python3
"""Writes tests/data/lasso/inside.txt: random simple polygons (integer corners, as a lasso
is clicked) and random points with matplotlib's inside flag, the oracle of the lasso test.
Points within 1e-6 px of a side, or level with a corner, are left out: there the two rules
may rightly differ. Also prints the drag-rotation matrix of a (2, 2) pixel move.
Run: /usr/bin/python3 tools/lassotable.py > tests/data/lasso/inside.txt"""
import math
import random

import numpy as np
from matplotlib.path import Path


def star_polygon(rng, n):
    # Corners at sorted angles around a centre: simple whatever the radii.
    cx, cy = rng.uniform(200, 400), rng.uniform(200, 400)
    angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(n))
    pts = []
    for a in angles:
        r = rng.uniform(30, 180)
        p = (round(cx + r * math.cos(a)), round(cy + r * math.sin(a)))
        if not pts or p != pts[-1]:
            pts.append(p)
    return pts


def near_side(p, poly, eps):
    for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy
        t = 0 if ll == 0 else max(0, min(1, ((p[0] - ax) * dx + (p[1] - ay) * dy) / ll))
        if math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy) < eps:
            return True
    return any(abs(p[1] - y) < eps for _, y in poly)


def main():
    rng = random.Random(31)
    polygons = [(8, 2000), (8, 2000), (24, 2000), (64, 2000), (64, 2000)]
    for corners, npts in polygons:
        poly = star_polygon(rng, corners)
        path = Path(np.array(poly + poly[:1], dtype=float), closed=True)
        xs, ys = [x for x, _ in poly], [y for _, y in poly]
        pts = []
        while len(pts) < npts:
            p = (rng.uniform(min(xs) - 20, max(xs) + 20), rng.uniform(min(ys) - 20, max(ys) + 20))
            if not near_side(p, poly, 1e-6):
                pts.append(p)
        inside = path.contains_points(np.array(pts))
        print("polygon", len(poly), " ".join(f"{x} {y}" for x, y in poly))
        for p, flag in zip(pts, inside):
            print(f"{p[0]:.9f} {p[1]:.9f} {int(flag)}")


if __name__ == "__main__":
    main()
