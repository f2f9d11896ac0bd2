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


def comp16(c):
    """An 8-bit colour component as the 16-bit one of the file, negative above 32767."""
    v = c * 257
    return v - 65536 if v > 32767 else v


def rgb16(packed):
    """Three signed 16-bit components of a packed colour 0x00BBGGRR."""
    return (comp16(packed & 0xFF), comp16((packed >> 8) & 0xFF), comp16((packed >> 16) & 0xFF))


def oruniv(version, poly=False, conntab=0):
    """NaCl in the previous, keyword-less layout of `version` (a string as on the file's line)."""
    v = float(version)
    s = ["ORUNIV\n", "Sodium chloride (rock salt), NaCl\n", version + "\n"]
    npoly = 1 if poly else 0
    # 3: natom nbond npoly nformdisp nformbnd legacyopt nsymop nsymmat noldnplot
    s.append(ints(len(ATOMS), len(BONDS), npoly, 0, len(FORMS), 0, 2, 0, 0))
    # 4: crysatoms clinoon perspon autocentre nfrag celldashed listangles interfrag symopt conntab
    s.append(ints(1, 0, 0, 1, 1, 0, 0, 0, 1, conntab))
    # 5: sliceabs axtype indivdist initroton bndoption axcell rhombaxes scalemode fading backedges
    s.append(ints(0, 7, 0, 1, 1, 2, 0, 1, 0, 2))
    # 6: ptgsym facesymdisp facesymbnd dispformmode cartsym primcell atomrims bondrims polyedges initshades
    s.append(ints(0, 0, 2, 2, 0, 0, 1, 1, 1, 1))
    # 7: shadeatoms shadebonds shadepolys stereo nshadezones stipbase primdisp calcout ortnplane unused
    s.append(ints(0, 0, 0, 0, 0, 32, 0, 0, 0, 0))
    # 8: ortndot ortndash ortnbond ortbw tfacton tfflags ucellsubopt, three unused
    s.append(ints(0, 0, 0, 1, 0, 0, 1, 0, 0, 0))
    s.append(reals(0.9, -0.3, 0.3))            # 9 illumvec
    s.append(reals(0, 0, 0))                   # 10 initrot
    s.append(reals(0, 0, 0))                   # 11 celldisp
    s.append(reals(0.002, 0.002, 0.002, 0.002, 0))  # 12 lwatom lwbond lwpoly lwedge disph
    s.append(reals(0, 0, 0, 0.25, 0.25))       # 13 dispv perspx perspy axorgx axorgy
    s.append(reals(0.5, 1, 0.5, 0.5, 4))       # 14 fixed scales, axscale, stangle
    s.append(reals(50, 0, 0.1, 0.45, 0.2))     # 15 viewdist fadefactor darkest dashratio dashlen
    s.append(reals(110, 1.54, 0.375, 0, 0))    # 16
    s.append(reals(0.05, 0, 0, 0, 0))          # 17 ortdisp, four unused
    s.append(ints(15, 15, 15, 0, 0, 0))        # 18 shades and pens
    s.append(ints(*rgb16(0), *rgb16(0xFFFFFF)))  # 19 back-edge, front-edge colours
    s.append(ints(*rgb16(0), *rgb16(0xFFFFFF)))  # 20 axes, background colours
    s.append(ints(0, 5))                       # 21 noncentric lattice
    s.append(" %.6f %.6f %.6f %.6f %.6f %.6f\n" % (A, A, A, 90, 90, 90))  # 22, 23: rest of line
    s.append("%-5s %-5s %c %s\n" % ("m-3m", "Oh", "F", "Fm-3m"))  # 23 symbol columns
    s.append("\n")                             # 24 no Cartesian symmetry file
    s.append(";".join(OPS[:12]) + "\n")        # 25: two operator lines
    s.append(";".join(OPS[12:]) + "\n")
    s.append(ints(0, 0, 0))                    # 28 transoff
    s.append(ints(0, 0, 0, 0, 0, 0))           # 29 celllim
    s.append(ints(1, 1, 1, 1, 1, 1))           # 30 noprint
    for k, (h, kk, l, d) in enumerate(FORMS):  # 33 boundary forms
        s.append(" %d %d %d %d %.6f\n" % (k + 1, h, kk, l, d))
    for i, (lab, t, x, y, z, r, rim, fill) in enumerate(ATOMS):
        s.append("%s %d %d\n" % (lab, i + 1, t))
        s.append(reals(x, y, z, r))
        s.append(ints(15, 0, 1))
        s.append(ints(*rgb16(rim), *rgb16(fill)))
        if v > 4.8101:
            s.append(reals(0.0))
        if v > 4.9401:
            s.append(" %d %d %.6f\n" % (3, 1, 0.15))  # hachure pattern, shading, spacing
    if poly:
        s.append(ints(1, 6))                   # number, cn
        s.append(ints(11, 17, 0, 0, 0, 0, 0, 0))
        s.append(reals(3.0))
        s.append(ints(15, 0, 1))
        s.append(ints(*rgb16(0), *rgb16(0x0080FF)))
        if v > 4.8101:
            s.append(reals(0.0))
        if v > 4.9201:
            s.append(" %d %d %.6f\n" % (2, 0, 0.25))
    for i, (t1, t2, dmax, dmin, rad) in enumerate(BONDS):
        s.append(ints(i + 1))
        s.append(ints(t1, t2))
        s.append(reals(dmax, dmin, rad))
        s.append(ints(15, 0, 1))
        s.append(ints(*rgb16(0), *rgb16(0xFFFFFF)))
        if v > 4.8101:
            s.append(" 0 %.6f\n" % 0.0)
    s.append(reals(A, 0, 0, 0, A, 0, 0, 0, A))  # xtocart, column by column
    s.append(reals(1 / A, 0, 0, 0, 1 / A, 0, 0, 0, 1 / A))
    for k in range(conntab):                   # connectivity pairs, triples from 4.099
        s.append(ints(k + 1, 2 - k, 7) if v >= 4.099 else ints(k + 1, 2 - k))
    if v < 4.3:
        return "".join(s)                      # ends before T1
    s.append(ints(0))                          # T1 nlbloff, T2 none
    # T3: show size labpolyh lablig labnonplot labmaxlet savedint sequence opaque weight style
    s.append(ints(0, 10, 0, 0, 0, 4, 0, 0, 0, 70, 5))
    s.append(reals(0, 0))                      # T4
    s.append(ints(*rgb16(0), *rgb16(0xFFFFFF)))  # T5; T6 rest of the line, then the face
    s.append("Times New Roman\n")
    s.append(ints(0, 0))                       # T7 polyatsph ligandsph
    if v < 4.499:
        return "".join(s)
    s.append(ints(0))                          # T8 nxad
    s.append(ints(0))                          # T9 nxld; T10 rest of the line, Hall symbol
    s.append("-F 4 2 3\n")
    s.append("225\n")                          # T11
    s.append(ints(0, 0, 0, 0, 0))              # T12 symkind magsym hasvectors showvec hasvib
    s.append(ints(1, 1, 1, 0, 0, 0))           # T17
    s.append(reals(0.5, 0.2, 0))               # T18 ortdefrad axdisp unused
    s.append(ints(1, 0, 1, 0, 0))              # T19 polcentre gl3dstyle nlights fogtype fogcolmode
    s.append(ints(16, 8, 16, 0, 0, 8, 0))      # T20
    s.append(reals(0.02, 0.02, 0.04, 0.1, 0.2))  # T21
    s.append(reals(1, 1, 1))                   # T22 fogrgb
    for k in range(4):                         # T23 materials
        s.append(reals(0.2, 0.8, 0.5, 0, 30))
    if v >= 4.809:                             # T24, one light
        s.append(reals(0.9, 0.9, 0.9, 1, 0, 0))
    else:
        s.append(reals(0, 0, 0, 0.9, 0.9, 0.9))
        s.append(reals(0, 0, 0, 1, 0, 0))
    s.append(reals(0, 0, 1, 0))
    if v < 4.819:                              # T25 line widths
        for a in ATOMS:
            s.append(reals(0.01))
        for b in BONDS:
            s.append(" 1 %.6f\n" % 0.01)
        if poly:
            s.append(reals(0.01))
    for show in (0, 1, 1):                     # T26-T29: bond, axis and title labels
        s.append(ints(show, 12, 0, 0, 0, 40, 0, 0, 0))
        s.append(reals(0, 0))
        s.append(ints(*rgb16(0), *rgb16(0xFFFFFF)))
        s.append("Arial\n")
    if v < 4.809:
        return "".join(s)
    s.append(ints(0, 0, 0))                    # T30 nconnrec polincomp pdb present
    s.append(reals(0.2))                       # T31
    if v > 4.849:
        s.append(ints(0))                      # T33 modesview
    if v > 4.869:
        s.append(ints(0, 0, 0, 0))             # T34
        s.append(reals(0.1, 0.2, 0.3, 0.5))
    if v >= 4.8899:
        s.append(" %.6f %.6f %d %d\n" % (0.5, 0.5, 1, 0))  # T35
    elif v > 4.879:
        s.append(" %.6f %d\n" % (0.5, 1))
    if v > 4.899:
        s.append(" %.6f %d %d %d %d\n" % (0.05, 4, 0, 0, 0))  # T36
        s.append(ints(1, 1, 1, 1, 1))
        for f in ("Times-Roman", "Helvetica", "Helvetica", "Times-Bold", "Symbol"):
            s.append(f + "\n")
    if v < 4.939:
        return "".join(s)
    s.append("0.005 40 1 0.1 0.01 90 5 15 1\n")   # D1: rescale 0.005 is no scale
    s.append(" 1.5418 0.1 1 1 60 0.7107\n")     # D2
    s.append(" 0 0 4 0 1 0 1 2 0 1\n")          # D3
    s.append(" 0 5 0\n")                        # D4
    s.append(" 15 0 0.2 1.2\n")                 # D5
    s.append(ints(*rgb16(0x0000FF), *rgb16(0x808080)))  # D6
    return "".join(s)


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {
        "nacl_owin.str": owin(False),
        "nacl_owin_tail.str": owin(True, uiso_last=True),
    }
    for version in ("4.09", "4.3", "4.80", "4.93", "4.95"):
        files["nacl_oruniv_%s.str" % version] = oruniv(version)
    files["nacl_oruniv_4.09_conntab.str"] = oruniv("4.09", conntab=2)
    files["nacl_oruniv_4.93_poly.str"] = oruniv("4.93", poly=True)
    files["nacl_oruniv_4.95_poly.str"] = oruniv("4.95", poly=True)
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
