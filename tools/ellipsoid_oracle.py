#!/usr/bin/python3
"""Principal axes of two real anisotropic atoms as cctbx computes them, for the ellipsoid tests.

Prints, per atom, the cell vectors (rows: a, b, c in Cartesian Angstrom), the root-mean-square
amplitudes in ascending order and the unit axes in the same Cartesian frame.
Run with the Debian python3-cctbx: /usr/bin/python3 tools/ellipsoid_oracle.py
"""
from math import sqrt
from cctbx import adptbx, uctbx

ATOMS = [
    # jkd77_P21n_fraction_symm.res, N1 (SHELX order U11 U22 U33 U23 U13 U12)
    ("N1", (9.9199, 9.5808, 18.1079, 90.0, 105.506, 90.0),
     dict(u11=0.02436, u22=0.01465, u33=0.02743, u23=0.00111, u13=0.00668, u12=0.00230)),
    # cod_2013551_MgI2_P-3m1_aniso.cif, I (uncertainties dropped)
    ("I", (4.1537, 4.1537, 6.862, 90.0, 90.0, 120.0),
     dict(u11=0.0105, u22=0.0105, u33=0.0150, u12=0.00525, u13=0.0, u23=0.0)),
]

for label, cell, u in ATOMS:
    uc = uctbx.unit_cell(cell)
    o = uc.orthogonalization_matrix()  # by rows; its columns are the cell vectors
    rows = [[o[0 + c], o[3 + c], o[6 + c]] for c in range(3)]
    u_cif = (u["u11"], u["u22"], u["u33"], u["u12"], u["u13"], u["u23"])
    u_cart = adptbx.u_star_as_u_cart(uc, adptbx.u_cif_as_u_star(uc, u_cif))
    es = adptbx.eigensystem(u_cart)
    pairs = sorted((es.values()[k], es.vectors(k)) for k in range(3))
    print(label)
    for r in rows:
        print("  cell %.10f %.10f %.10f" % tuple(r))
    for val, vec in pairs:
        print("  amp %.6f  axis %.6f %.6f %.6f" % ((sqrt(val),) + tuple(vec)))
