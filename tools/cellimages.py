"""The distinct images of a site in the unit cell, shared by the fixture generators."""
import math


def distinct(points, tol):
    """The points wrapped into [0, 1), two being one when they agree within `tol` along every
    axis, across the cell's edges too."""
    found = []
    for p in points:
        p = [v - math.floor(v) for v in p]
        if not any(all(min(abs(a - b), 1 - abs(a - b)) < tol for a, b in zip(p, q)) for q in found):
            found.append(p)
    return found
