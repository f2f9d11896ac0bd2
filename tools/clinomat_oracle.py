#!/usr/bin/python3
"""Expected clinographic orientation matrix of the start-up defaults, for the settings tests.

The program composes two rotations, -18.4 degrees about z and then 9.5 degrees about y, each
as the transposed (passive) rotation matrix, multiplied on the right of the working matrix.
It converts degrees with its own constant 0.01745329277777778 and builds each matrix from
Euler-Rodrigues parameters scaled with the decimal 1.414213562 in place of sqrt(2); that
scaling shrinks the rotation's departure from the identity by the factor 1.414213562**2 / 2.
This script takes the rotations from scipy instead and applies the same two constants.
Run: /usr/bin/python3 tools/clinomat_oracle.py
"""
import numpy as np
from scipy.spatial.transform import Rotation

DEGRAD = 0.01745329277777778
SHRINK = 1.414213562 ** 2 / 2.0


def program_rotation(axis, degrees):
    r = Rotation.from_rotvec(np.asarray(axis, float) * degrees * DEGRAD).as_matrix()
    return np.eye(3) + SHRINK * (r.T - np.eye(3))


m = program_rotation([0, 0, 1], -18.4) @ program_rotation([0, 1, 0], 9.5)
for row in m:
    print("{" + ", ".join("%.17g" % v for v in row) + "},")
