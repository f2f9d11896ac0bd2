#!/usr/bin/python3
"""Writes NaCl (the structure of examples/nacl.str) in the older layouts of the structure
data file, record by record from the layouts' record tables, into tests/data/strfile/.
It does not use the program's readers."""
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "strfile")

OPS = ["x,y,z", "x,-y,-z", "-x,y,-z", "-x,-y,z", "z,x,y", "z,-x,-y", "-z,x,-y", "-z,-x,y",
       "y,z,x", "y,-z,-x", "-y,z,-x", "-y,-z,x", "y,x,-z", "y,-x,z", "-y,x,z", "-y,-x,-z",
       "x,z,-y", "x,-z,y", "-x,z,y", "-x,-z,-y", "z,y,-x", "z,-y,x", "-z,y,x", "-z,-y,-x"]
# label, type, x, y, z, radius, rim colour, fill colour
ATOMS = [("Na1", 11, 0.0, 0.0, 0.0, 1.02, 0x000000, 0x0080FF),
         ("Cl1", 17, 0.5, 0.5, 0.5, 1.81, 0x000000, 0x00FF00)]
# type1, type2, dmax, dmin, radius
BONDS = [(11, 17, 3.0, 0.0, 0.1)]
A = 5.64
FORMS = [(-1, 0, 0, 0.0001), (1, 0, 0, 5.6401), (0, -1, 0, 0.0001), (0, 1, 0, 5.6401),
         (0, 0, -1, 0.0001), (0, 0, 1, 5.6401)]


def ints(*v):
    return " " + " ".join(str(x) for x in v) + "\n"


def reals(*v):
    return " " + " ".join("%.6f" % x for x in v) + "\n"


def owin(tail, widthdot=(1, 3, 5, 2), uiso_last=False):
    s = ["OWIN Sodium chloride (rock salt), NaCl\n"]
    # H1: lattice, calcout, noncentric, crysatoms, clinoon, slicemode, perspon, autocentre,
    # ucellsubopt, unused, nfrag, celldashed, listangles, interfrag, symopt
    s.append(ints(5, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1))
    # H2: oldflags5, sliceabs, oldflags6, oldflags7, axtype, indivdist, initroton, applyori,
    # clinoon, bndoption, connectivity flag
    s.append(ints(0, 0, 0, 0, 7, 0, 1, 0, 0, 1, 0))
    # H3: axcell, rhombaxes, scalemode, filever, fading, backedges, ptgsym, oldflags1-4
    s.append(ints(2, 0, 1, 6, 0, 2, 0, 0, 0, 0, 0))
    # H4: three hexadecimal colours, three pens, two shades
    s.append(" %08X %08X %08X %d %d %d %d %d\n" % (0, 0xFFFFFF, 0, 0, 0, 0, 15, 15))
    # H5: facesymbnd, dispformmode, noldnplot, cartsym, primcell, nsymmat, axesshade
    s.append(ints(2, 2, 0, 0, 0, 0, 15))
    # H6: no non-plotting atoms; H7: nsymop, legacyopt, nformbnd, natom, npoly, nbond
    s.append(ints(1, 0, len(FORMS), len(ATOMS), 0, len(BONDS)))
    s.append(ints(0, 0, 0))                    # H8 transoff
    s.append(ints(0, 0, 0, 0, 0, 0))           # H9 celllim
    s.append(ints(1, 1, 1, 1, 1, 1))           # H10 noprint
    s.append(reals(50, 0, 0, 0.1, 0.5, 1, 0.5, 0))  # H11
    s.append(reals(0.45, 0.2, 0, 0, 0.5))      # H12
    s.append(reals(0, 0, 0))                   # H13 initrot
    s.append(reals(A, A, A, 90, 90, 90))       # H14 cell
    # H16: the rest of the line, then one operator line
    s.append(";".join(OPS) + "\n")
    s.append(" m-3m Oh F Fm-3m\n")             # H19
    s.append("\n")                             # H20: no Cartesian symmetry file
    for k, (h, kk, l, d) in enumerate(FORMS):  # H21
        s.append(" %d %d %d %d   %.6f\n" % (k + 1, h, kk, l, d))
    s.append(ints(0, 0))                       # H22: facesymdisp, nformdisp
    for i, (lab, t, x, y, z, r, rim, fill) in enumerate(ATOMS):
        s.append(" %d  %s %d \n" % (i + 1, lab, t))
        s.append(reals(x, y, z))
        s.append(" %.6f %08X %08X\n" % (r, rim, fill))
        s.append(ints(15, 0, 1))
    for i, (t1, t2, dmax, dmin, rad) in enumerate(BONDS):
        s.append(ints(i + 1))
        s.append(ints(t1, t2))
        s.append("  %.6f %.6f\n" % (dmax, dmin))
        s.append("  %.6f %08X %08X\n" % (rad, 0, 0xFFFFFF))
        s.append(ints(15, 0, 1))
    s.append(ints(1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 32, 0))  # S1
    s.append(" %08X\n" % 0xFFFFFF)             # S2
    s.append(reals(4, 110))                    # S3
    s.append(reals(0.9, -0.3, 0.3, 0, 0, 0))   # S4
    s.append(ints(1, 1, 1, 1, *widthdot))      # S5
    s.append(reals(A, 0, 0, 0, A, 0, 0, 0, A))  # S6 xtocart
    s.append(reals(1 / A, 0, 0, 0, 1 / A, 0, 0, 0, 1 / A))
    s.append(reals(0.25, 0.25))                # S9
    s.append(reals(0.5, -0.5))                 # S10
    if tail:
        s.append(" 1\n")                       # line A: rest of S10's line is empty, so a marker
        for i, a in enumerate(ATOMS):
            last = uiso_last and i == len(ATOMS) - 1
            s.append(" %d %d %.6f %.6f %.6f %.6f %.6f %.6f\n"
                     % (i + 1, 7 if last else 6, 1.0 if last else 0.5, 0, 0, 0, 0, 0))
    return "".join(s)


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {
        "nacl_owin.str": owin(False),
        "nacl_owin_tail.str": owin(True, uiso_last=True),
    }
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
