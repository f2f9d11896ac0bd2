#!/usr/bin/python3
# The oracle of the monoclinic alignment test (tests/view/test_rotations.cpp): the cell
# 5.1, 6.2, 7.3 A, beta 105 degrees, from gemmi. Aligned on face (1 0 1) with [1 0 -1] upright,
# the vector [1 0 -1] ends along +z with its own length.
import gemmi

cell = gemmi.UnitCell(5.1, 6.2, 7.3, 90, 105, 90)
v = cell.orthogonalize(gemmi.Fractional(1, 0, -1))
print("length of [1 0 -1]: %.6f" % v.length())
