#!/usr/bin/python3
"""Writes tests/data/symmetry/cctbx_powder_hkl.tsv: the unique, non-absent reflections of a
powder pattern of each of the 530 space-group settings, as cctbx lists them, for the tests of
the reflection list.

Run by hand, once, with the Debian interpreter (python3-cctbx, python3-spglib):
    /usr/bin/python3 tools/gen_hkl_fixture.py
Each setting gets the one triclinic cell below made compatible with its group (cctbx's
average_unit_cell), rounded to four decimals, and a theta limit for a wavelength of 1.54056 A
that gives a few dozen reflections, with no spacing close to the limit.
Columns (tab-separated, one setting per line, in spglib's Hall-number order):
    index, spglib hall_symbol, a b c alpha beta gamma, lambda, thetamax, count,
    "d:multiplicity" pairs by decreasing d (then multiplicity), d to 5 decimals
"""
import math
import os

import spglib
from cctbx import crystal, miller, sgtbx, uctbx

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "symmetry",
                   "cctbx_powder_hkl.tsv")
BASE_CELL = (7.13, 8.37, 9.71, 83.3, 97.1, 104.9)
LAMBDA = 1.54056
LOW, HIGH = 20, 60


def reflections(cs, d_min):
    ms = miller.build_set(cs, anomalous_flag=False, d_min=d_min).remove_systematic_absences()
    return list(zip(ms.d_spacings().data(), ms.multiplicities().data()))


def clear_of_limit(cs, d_min):
    """No spacing within 1e-4 (relative) of the limit, so rounding cannot move one across."""
    near = reflections(cs, d_min * (1 - 1e-4))
    return all(abs(d - d_min) > 1e-4 * d_min for d, _ in near)


def main():
    lines = []
    for i in range(1, 531):
        hall = spglib.get_spacegroup_type(i)["hall_symbol"]
        group = sgtbx.space_group(hall)
        cell = group.average_unit_cell(uctbx.unit_cell(BASE_CELL))
        cell = uctbx.unit_cell([round(v, 4) for v in cell.parameters()])
        cs = crystal.symmetry(unit_cell=cell, space_group=group, assert_is_compatible_unit_cell=False)
        theta = 10.0
        while True:
            d_min = LAMBDA / (2 * math.sin(math.radians(theta)))
            n = len(reflections(cs, d_min))
            if n >= LOW and clear_of_limit(cs, d_min):
                break
            theta = round(theta + 0.37, 2)
            assert theta < 89.5, (i, hall)
        refl = sorted(reflections(cs, d_min), key=lambda t: (-t[0], t[1]))
        assert len(refl) <= 4 * HIGH, (i, hall, len(refl))
        pairs = " ".join("%.5f:%d" % (d, m) for d, m in refl)
        lines.append("\t".join([str(i), hall, " ".join("%.4f" % v for v in cell.parameters()),
                                "%.5f" % LAMBDA, "%.2f" % theta, str(len(refl)), pairs]))
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", os.path.normpath(OUT), len(lines), "lines")


if __name__ == "__main__":
    main()
