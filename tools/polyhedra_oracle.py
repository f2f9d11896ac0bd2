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
    nedges = len(h.vertices) + nfaces - 2  # Euler: V - E + F = 2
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


def shapes():
    """Ligand sets of the hull test: named shapes and random shells, rounded to 4 decimals."""
    import math
    sets = {}
    sets["trigonal prism"] = [(math.cos(t) * 1.8, math.sin(t) * 1.8, z) for z in (-1.1, 1.1)
                              for t in (0, 2 * math.pi / 3, 4 * math.pi / 3)]
    sets["square antiprism"] = [(math.cos(t + s) * 2.0, math.sin(t + s) * 2.0, z)
                                for z, s in ((-1.2, 0), (1.2, math.pi / 4))
                                for t in (0, math.pi / 2, math.pi, 3 * math.pi / 2)]
    sets["cube"] = [(x, y, z) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    rng = np.random.default_rng(2024)
    for n in (5, 7, 9, 12):
        v = rng.normal(size=(n, 3))
        v = v / np.linalg.norm(v, axis=1)[:, None] * rng.uniform(1.9, 2.3, size=(n, 1))
        sets["shell %d" % n] = [tuple(p) for p in v]
    for name, pts in sets.items():
        pts = [tuple(round(c, 4) for c in p) for p in pts]
        vol, nf, ne = hull(pts)
        body = ", ".join("{%.4f, %.4f, %.4f}" % p for p in pts)
        print('{"%s", {%s}, %d, %d, %.6f},' % (name, body, nf, ne, vol))


if __name__ == "__main__":
    nacl()
    rutile()
    shapes()
