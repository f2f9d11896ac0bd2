#!/usr/bin/python3
"""Expected values of the polyhedron and bond tests (tests/calc/test_polyhedra.cpp,
tests/calc/test_bonds.cpp), from scipy's convex hull and plain numpy distances.

Run once with /usr/bin/python3 (Debian's scipy); the numbers it prints are written into the
tests by hand. The build never runs it.
"""
import itertools

import numpy as np
from scipy.spatial import ConvexHull


def hull(points):
    h = ConvexHull(np.array(points))
    # Coplanar triangles of one facet share their plane equation.
    planes = {tuple(np.round(e, 6)) for e in h.equations}
    nfaces = len(planes)
    nedges = len(points) + nfaces - 2  # Euler, for a polyhedron whose faces are the planes
    return h.volume, nfaces, nedges


def rutile():
    a, c, x = 4.594, 2.959, 0.3053
    ti = [(0, 0, 0), (0.5, 0.5, 0.5)]
    o = [(x, x, 0), (-x, -x, 0), (0.5 + x, 0.5 - x, 0.5), (0.5 - x, 0.5 + x, 0.5)]
    cell = np.diag([a, a, c])

    def block(sites):
        out = []
        for s in sites:
            for t in itertools.product(range(-1, 2), repeat=3):
                f = np.array(s) % 1.0 + t
                if np.all(f >= -1e-5) and np.all(f <= 1 + 1e-5):
                    out.append(f @ cell)
        return np.unique(np.round(out, 9), axis=0)

    tis, os_ = block(ti), block(o)
    d = np.linalg.norm(tis[:, None, :] - os_[None, :, :], axis=2)
    bonds = np.sort(d[(d >= 1.8) & (d <= 2.1)])
    print("rutile atoms", len(tis) + len(os_), "Ti", len(tis))
    print("rutile Ti-O bonds", len(bonds), sorted(set(np.round(bonds, 4))))
    centre = np.array([0.5 * a, 0.5 * a, 0.5 * c])
    ligands = os_[np.linalg.norm(os_ - centre, axis=1) <= 2.1]
    print("rutile octahedron: ligands %d, volume %.6f, faces %d, edges %d" % ((len(ligands),) + hull(ligands)))


def nacl():
    h = 2.82
    ligands = [(h, 0, 0), (-h, 0, 0), (0, h, 0), (0, -h, 0), (0, 0, h), (0, 0, -h)]
    print("NaCl octahedron: volume %.6f, faces %d, edges %d" % hull(ligands))


if __name__ == "__main__":
    nacl()
    rutile()
