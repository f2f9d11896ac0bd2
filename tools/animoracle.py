#!/usr/bin/python3
# Expected values of the animation tests (tests/gui/test_animcommands.cpp), by numpy:
# Bose-Einstein amplitude factors sqrt(n + 1/2) with hc/k = 2 * 3.1415927 * 0.228997 cm K,
# and the turn of a rotation by 90 degrees as the program stores it (row vectors, p' = p R).
import numpy as np

hck = 2 * 3.1415927 * 0.228997
for wn, t in [(1000.0, 300.0), (1000.0, 10.0), (1000.0, 1000.0), (200.0, 300.0), (200.0, 1000.0)]:
    n = 1.0 / np.expm1(hck * wn / t)
    print(f"amplitude {wn:g} cm-1 {t:g} K: {np.sqrt(n + 0.5):.9f}")

def turn(axis, degrees):
    # Rodrigues' formula for column vectors, transposed for row vectors.
    n = np.asarray(axis, float) / np.linalg.norm(axis)
    th = np.radians(degrees)
    k = np.array([[0, -n[2], n[1]], [n[2], 0, -n[0]], [-n[1], n[0], 0]])
    r = np.eye(3) + np.sin(th) * k + (1 - np.cos(th)) * k @ k
    return r.T

np.set_printoptions(precision=12, suppress=True)
print("90 about z:\n", turn([0, 0, 1], 90))
print("90 about (1, 2, 2) / 3:\n", turn([1, 2, 2], 90))
