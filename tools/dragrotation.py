#!/usr/bin/python3
"""Prints the incremental rotation of a drag of (2, 2) pixels at 0.1 degree per pixel
(single-precision step): first about the vertical axis, then about the horizontal axis.
Matrices act on row vectors (p' = p x M), so each turn is the transpose of the usual
column-vector rotation. The numbers are the expected values of the drag-step test."""
import numpy as np

STEP = float(np.float32(0.1))


def turn(axis, degrees):
    a = np.asarray(axis, dtype=float)
    a /= np.linalg.norm(a)
    t = np.radians(degrees)
    k = np.array([[0, -a[2], a[1]], [a[2], 0, -a[0]], [-a[1], a[0], 0]])
    r = np.eye(3) + np.sin(t) * k + (1 - np.cos(t)) * k @ k
    return r.T


m = turn((0, 0, 1), 2 * STEP) @ turn((0, 1, 0), 2 * STEP)
for row in m:
    print(", ".join(f"{v:.15f}" for v in row))
