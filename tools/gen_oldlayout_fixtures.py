#!/usr/bin/python3
"""Writes NaCl (the structure of examples/nacl.str) and alpha-quartz (the COD CIF as gemmi
reads it) in the older layouts of the structure data file, record by record from the layouts'
record tables, into tests/data/strfile/. It does not use the program's readers.

Run by hand with the Debian interpreter (python3-gemmi): /usr/bin/python3 tools/gen_oldlayout_fixtures.py"""
import math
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


def matrices(cell):
    """xtocart (rows: Cartesian a, b, c) and carttox of a cell, each as nine values row by row."""
    a, b, c, al, be, ga = cell[0], cell[1], cell[2], *(math.radians(x) for x in cell[3:])
    cy = (math.cos(al) - math.cos(be) * math.cos(ga)) / math.sin(ga)
    rows = [[a, 0, 0], [b * math.cos(ga), b * math.sin(ga), 0],
            [c * math.cos(be), c * cy, c * math.sqrt(1 - math.cos(be) ** 2 - cy ** 2)]]
    det = (rows[0][0] * (rows[1][1] * rows[2][2] - rows[1][2] * rows[2][1])
           - rows[0][1] * (rows[1][0] * rows[2][2] - rows[1][2] * rows[2][0])
           + rows[0][2] * (rows[1][0] * rows[2][1] - rows[1][1] * rows[2][0]))
    inv = [[0.0] * 3 for _ in range(3)]
    for i in range(3):
        for j in range(3):
            m = [[rows[r][q] for q in range(3) if q != i] for r in range(3) if r != j]
            inv[i][j] = (-1) ** (i + j) * (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det
    clean = lambda v: 0.0 if abs(v) < 1e-12 else v
    return [clean(v) for r in rows for v in r], [clean(v) for r in inv for v in r]


NACL = {"title": "Sodium chloride (rock salt), NaCl", "cell": (A, A, A, 90, 90, 90), "lattice": 5,
        "noncentric": 0, "axtype": 7, "ops": OPS, "symbols": ("m-3m", "Oh", "F", "Fm-3m"),
        "hall": "-F 4 2 3", "number": 225, "atoms": ATOMS, "bonds": BONDS, "forms": FORMS}


def quartz():
    """alpha-quartz as gemmi reads the COD CIF (tests/data/cif): cell, operators, sites."""
    import gemmi
    cif = os.path.join(OUT, "..", "cif", "cod_1526860_alpha_quartz_P3121.cif")
    st = gemmi.read_small_structure(cif)
    sg = st.find_spacegroup()
    c = st.cell
    colours = {"Si": 0x0080FF, "O": 0x0000FF}
    atoms = [(site.label, site.element.atomic_number, site.fract.x, site.fract.y, site.fract.z,
              0.4 if site.element.name == "Si" else 0.6, 0, colours.get(site.element.name, 0))
             for site in st.sites]
    return {"title": "alpha-quartz, SiO2 (COD 1526860)", "cell": (c.a, c.b, c.c, c.alpha, c.beta, c.gamma),
            "lattice": 1, "noncentric": 1, "axtype": 6, "ops": [o.triplet() for o in sg.operations().sym_ops],
            "symbols": ("32", "D3", "P", sg.hm.replace(" ", "")), "hall": sg.hall.strip(), "number": sg.number,
            "atoms": atoms, "bonds": [(14, 8, 1.7, 0.0, 0.1)],
            "forms": [(-1, 0, 0, 0.0001), (1, 0, 0, 4.9020), (0, -1, 0, 0.0001), (0, 1, 0, 4.9020),
                      (0, 0, -1, 0.0001), (0, 0, 1, 5.3989)]}


def ints(*v):
    return " " + " ".join(str(x) for x in v) + "\n"


def reals(*v):
    return " " + " ".join("%.6f" % x for x in v) + "\n"


def owin(tail, widthdot=(1, 3, 5, 2), uiso_last=False, st=NACL):
    ATOMS, BONDS, FORMS, OPS = st["atoms"], st["bonds"], st["forms"], st["ops"]
    xtocart, carttox = matrices(st["cell"])
    s = ["OWIN " + st["title"] + "\n"]
    # H1: lattice, calcout, noncentric, crysatoms, clinoon, slicemode, perspon, autocentre,
    # ucellsubopt, unused, nfrag, celldashed, listangles, interfrag, symopt
    s.append(ints(st["lattice"], 0, st["noncentric"], 1, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1))
    # H2: oldflags5, sliceabs, oldflags6, oldflags7, axtype, indivdist, initroton, applyori,
    # clinoon, bndoption, connectivity flag
    s.append(ints(0, 0, 0, 0, st["axtype"], 0, 1, 0, 0, 1, 0))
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
    s.append(reals(*st["cell"]))               # H14 cell
    # H16: the rest of the line, then one operator line
    s.append(";".join(OPS) + "\n")
    s.append(" %s %s %s %s\n" % st["symbols"])  # H19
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
    s.append(reals(*xtocart))                  # S6 xtocart
    s.append(reals(*carttox))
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


# Four Cartesian atoms in two fragments (Input=generated mode), with connectivity entries,
# label-off atoms and the codes of the optional tail, for the reading of a file as fragments.
# The first fragment's cell matrix is 1 to 9 as the file gives it (column by column).
FRAGST = dict(NACL, title="Two fragments", atoms=[
    ("C1", 6, 0.0, 0.0, 0.0, 0.7, 0x000000, 0x404040),
    ("O1", 8, 1.25, 0.0, 0.0, 0.6, 0x000000, 0x0000FF),
    ("N1", 7, 0.0, 2.5, 0.5, 0.65, 0x000000, 0xFF0000),
    ("H1", 1, 0.0, 3.5, 0.5, 0.3, 0x000000, 0xFFFFFF)], bonds=[(6, 8, 1.5, 0.5, 0.1)],
              linewidth=0.03, bondline=(1, 0.02))
FRAGMENTS = {
    # title, first, last, xxm, xxmi, xrac (nine values each in file order), vecc, vecs, centre
    "list": [("First molecule", 1, 2, range(1, 10), (1, 0, 0, 0, 1, 0, 0, 0, 1), (1, 0, 0, 0, 1, 0, 0, 0, 1),
              (0.5, 0, 0), (0.25, 0, 0), (1.5, 2.5, 3.5)),
             ("Second molecule", 3, 4, (1, 0, 0, 0, 1, 0, 0, 0, 1), (1, 0, 0, 0, 1, 0, 0, 0, 1),
              (0, 1, 0, -1, 0, 0, 0, 0, 1), (0, 0, 0), (0, 0, 0), (0, 3, 0.5))],
    "conn": [(1, 2, 1), (3, 4, 1)], "labeloff": [2], "xad": [3, 4], "xld": [1]}


def oruniv(version, poly=False, conntab=0, st=NACL, frags=None):
    """NaCl in the previous, keyword-less layout of `version` (a string as on the file's line);
    with `frags`, in Input=generated mode with those fragments."""
    ATOMS, BONDS, FORMS, OPS = st["atoms"], st["bonds"], st["forms"], st["ops"]
    if frags:
        conntab = len(frags["conn"])
    xtocart, carttox = matrices(st["cell"])
    v = float(version)
    s = ["ORUNIV\n", st["title"] + "\n", version + "\n"]
    npoly = 1 if poly else 0
    # 3: natom nbond npoly nformdisp nformbnd legacyopt nsymop nsymmat noldnplot
    s.append(ints(len(ATOMS), len(BONDS), npoly, 0, len(FORMS), 0, 2, 0, 0))
    # 4: crysatoms clinoon perspon autocentre nfrag celldashed listangles interfrag symopt conntab
    s.append(ints(1, 0, 0, 1, len(frags["list"]) if frags else 1, 0, 0, 0, 1, conntab))
    # 5: sliceabs axtype indivdist initroton bndoption axcell rhombaxes scalemode fading backedges
    s.append(ints(0, st["axtype"], 0, 1, 6 if frags else 1, 2, 0, 1, 0, 2))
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
    s.append(ints(st["noncentric"], st["lattice"]))  # 21 noncentric lattice
    s.append(" %.6f %.6f %.6f %.6f %.6f %.6f\n" % st["cell"])  # 22, 23: rest of line
    s.append("%-5s %-5s %c %s\n" % st["symbols"])  # 23 symbol columns
    s.append("\n")                             # 24 no Cartesian symmetry file
    half = len(OPS) // 2                       # 25: two operator lines, each
    s.append("".join(op + "; " for op in OPS[:half]) + "\n")  # operator ended by "; "
    s.append("".join(op + "; " for op in OPS[half:]) + "\n")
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
            s.append(reals(st.get("linewidth", 0.0)))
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
            s.append(" %d %.6f\n" % st.get("bondline", (0, 0.0)))
    s.append(reals(*(xtocart[3 * (k % 3) + k // 3] for k in range(9))))  # xtocart, column by column
    s.append(reals(*(carttox[3 * (k % 3) + k // 3] for k in range(9))))
    for k in range(conntab):                   # connectivity pairs, triples from 4.099
        e = frags["conn"][k] if frags else (k + 1, 2 - k, 7)
        s.append(ints(*e) if v >= 4.099 else ints(*e[:2]))
    for (title, first, last, xxm, xxmi, xrac, vecc, vecs, centre) in (frags["list"] if frags else []):
        s.append(title + "\n")
        s.append(ints(first, last))
        for m in (xxm, xxmi, xrac):
            s.append(reals(*m))
        s.append(reals(*vecc))
        s.append(reals(*vecs))
        s.append(reals(*centre))
    if v < 4.3:
        return "".join(s)                      # ends before T1
    labeloff = frags["labeloff"] if frags else []
    s.append(ints(len(labeloff)))              # T1 nlbloff, T2 the atoms
    if labeloff:
        s.append(ints(*labeloff))
    # T3: show size labpolyh lablig labnonplot labmaxlet savedint sequence opaque weight style
    s.append(ints(0, 10, 0, 0, 0, 4, 0, 0, 0, 70, 5))
    s.append(reals(0, 0))                      # T4
    s.append(ints(*rgb16(0), *rgb16(0xFFFFFF)))  # T5; T6 rest of the line, then the face
    s.append("Times New Roman\n")
    s.append(ints(0, 0))                       # T7 polyatsph ligandsph
    if v < 4.499:
        return "".join(s)
    for codes in ((frags["xad"], frags["xld"]) if frags else ([], [])):  # T8 nxad, T9 nxld
        s.append(ints(len(codes)))
        if codes:
            s.append(reals(*codes))
    # T10: the rest of the line, then the Hall symbol
    s.append(st["hall"] + "\n")
    s.append("%d\n" % st["number"])            # T11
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


# ---- the oldest layout: fixed-column records cut by FORMATs

def fields(fmt):
    """The fields of a FORMAT such as "(i3,2x,a6,3f10.5)": (kind, width, decimals), X included."""
    out = []
    for item in fmt.strip("()").split(","):
        item = item.strip().lower()
        k = 0
        while item[k].isdigit():
            k += 1
        rep = int(item[:k]) if k else 1
        kind, size = item[k], item[k + 1:]
        if kind == "x":
            out.append(("x", rep, 0))
            continue
        w, _, d = size.partition(".")
        out.extend([(kind, int(w), int(d or 0))] * rep)
    return out


def cut(kind, w, d, v):
    if kind == "i":
        t = "%d" % v
        return t.rjust(w) if len(t) <= w else "*" * w   # FORTRAN stars a number too wide
    if kind == "f":
        return ("%.*f" % (d, v)).rjust(w)[:w]
    return str(v)[:w].ljust(w)


def rec(fmt, *values):
    """One record: the values in the FORMAT's fields, going on to further lines when the
    FORMAT's fields are used up, as FORMATted output does."""
    fl = fields(fmt)
    lines, line, k = [], "", 0
    for n, v in enumerate(values):
        while fl[k % len(fl)][0] == "x":
            line += " " * fl[k % len(fl)][1]
            k += 1
            if k % len(fl) == 0:
                lines.append(line.rstrip())
                line = ""
        kind, w, d = fl[k % len(fl)]
        line += cut(kind, w, d, v)
        k += 1
        if k % len(fl) == 0 and n < len(values) - 1:
            lines.append(line.rstrip())
            line = ""
    lines.append(line.rstrip())
    return "".join(l + "\n" for l in lines)


# Colour numbers of the conversion palette: 0 black, 15 white, 9 blue; shades on the old
# 13-step scale, 13 the full one.
BLACK, WHITE, BLUE = 0, 15, 9
ATOMNUMBERS = {"Na1": (BLACK, BLUE), "Cl1": (BLACK, WHITE)}


def oldest(filever, natoms=None, poly=False, fragments=False, structure=None):
    """NaCl (or `structure`) in the oldest layout with file-format number `filever`."""
    st = structure or NACL
    sixteen = filever % 2 == 0 and filever != 0
    first = filever == 0
    wide = filever > 2
    s = [st["title"] + "\n"]
    bnd = 6 if fragments else 1
    # 1: lattice calcout noncentric crysatoms clinoon slicemode perspon autocentre, two unused,
    # nfrag celldashed listangles interfrag symopt
    s.append(rec("(20i3)", st["lattice"], 0, st["noncentric"], 1, 0, 0, 0, 1, 0, 0, 2 if fragments else 1,
                  0, 0, 0, 1))
    # 2: oldflags5 sliceabs oldflags6 oldflags7 axtype indivdist initroton applyori clinoon
    # bndoption connectivity flag
    s.append(rec("(20i3)", 0, 0, 0, 0, st.get("axtype", 7), 0, 1, 0, 0, bnd, 1 if fragments else 0))
    # 3: axcell rhombaxes scalemode filever fading backedges ptgsym oldflags1-4
    s.append(rec("(20i3)", 2, 0, 1, filever, 0, 2, 0, 0, 0, 0, 0))
    if sixteen:  # 4: back-edge, front-edge, axes colours, three pens, two shades
        s.append(rec("(9i6,5i3)", *rgb16(0), *rgb16(0xFFFFFF), *rgb16(0), 0, 0, 0, 15, 15))
    else:
        s.append(rec("(20i3)", BLACK, WHITE, 0, 0, BLACK, 0, 13, 13))
    # 5: facesymbnd dispformmode noldnplot cartsym primcell nsymmat axesshade
    s.append(rec("(20i3)", 2, 2, 0, 0, 0, 0, 15 if sixteen else 13))
    ops = st["ops"]
    oplines = [";".join(ops[k:k + 8]) for k in range(0, len(ops), 8)]
    atoms = st["atoms"] if natoms is None else [
        ("Na%d" % (i + 1), 11, (i % 10) / 10, (i // 10 % 10) / 10, (i // 100) / 100, 1.02, 0, 0x0080FF)
        for i in range(natoms)]
    npoly = 1 if poly else 0
    n = len(atoms)
    # 8: nsymop legacyopt nformbnd natom npoly nbond, second atom count
    counts = (len(oplines), 0, len(st["forms"]), n if n < 1000 or wide else -1, npoly, len(st["bonds"]), n)
    s.append(rec("(15i5)" if wide else "(6i3,i5)", *counts))
    s.append(rec("(20i3)", 0, 0, 0, 0, 0, 0, 0, 0, 0))    # 9 transoff, celllim
    s.append(rec("(20i3)", 1, 1, 1, 1, 1, 1))             # 10 noprint
    s.append(rec("(8f10.5)", 50, 0, 0, 0.1, 0.5, 1, 0.5, 0))  # 11
    if sixteen:                                            # 12
        s.append(rec("(8f10.5)", 0.45, 0.2, 0.3, 0.4, 0.5))
    else:
        s.append(rec("(8f10.5)", 0.45, 0.2, 0, 0.5, 0))
    s.append(rec("(8f10.5)", 0, 0, 0))                     # 13 initrot
    s.append(rec("(8f10.5)", *st["cell"]))                 # 14
    if fragments:                                          # 15 orientation, row by row
        s.append(rec("(6f13.5)", 1, 0, 0, 0, 1, 0))
        s.append(rec("(6f13.5)", 0, 0, 1, 0.25, -0.25))
        s.append(rec("(6f13.5)", 1, 0, 0, 0, 1, 0))
        s.append(rec("(6f13.5)", 0, 0, 1))
    s.extend(l + "\n" for l in oplines)                    # 16
    pg, sch, let, hm = st["symbols"]                       # 19 symbols in columns
    s.append("%-5s %-5s %c %-10s\n" % (pg, sch, let, hm))
    fmt = "(4i7,2x,f10.5)" if wide else "(4i5,2x,f10.5)"
    for k, (h, kk, l, d) in enumerate(st["forms"]):        # 20 boundary forms
        s.append(rec(fmt, k + 1, h, kk, l, d))
    if filever > 0:                                        # 21 no display forms of their own
        s.append(rec("(20i3)", 0, 0))
    afmt = "(%s,2x,a6,i3,2x,3f10.5,f7.3,2x,%s)" % ("i5" if wide else "i3", "6i6,3i3" if sixteen else "8i3")
    for i, (lab, t, x, y, z, r, rim, fill) in enumerate(atoms):   # 22
        if sixteen:
            s.append(rec(afmt, i + 1, lab, t, x, y, z, r, *rgb16(rim), *rgb16(fill), 15, 0, 1))
        elif first:
            rn, fn = ATOMNUMBERS.get(lab, (BLACK, BLUE))
            # fill selector 3 takes the second fill colour and shade
            s.append(rec(afmt, i + 1, lab, t, x, y, z, r, 3, rn, WHITE, fn, 13, 0, 6, 1))
        else:
            rn, fn = ATOMNUMBERS.get(lab, (BLACK, BLUE))
            s.append(rec(afmt, i + 1, lab, t, x, y, z, r, rn, fn, 15, 0, 1, 0, 0, 0))
    if poly:                                               # 24
        head = (1, 6, 11, 17, 0, 0, 0, 0, 0, 0, 3.0, 0)
        if sixteen:
            s.append(rec("(10i3,2f10.5,6i6,3i3)", *head, *rgb16(0), *rgb16(0x0080FF), 15, 0, 1))
        else:
            s.append(rec("(10i3,2f10.5,5i3)", *head, BLACK, BLUE, 13, 6, 1))
    for i, (t1, t2, dmax, dmin, rad) in enumerate(st["bonds"]):   # 25
        if sixteen:
            s.append(rec("(3i3,1x,3f10.5,2x,6i6,3i3)", i + 1, t1, t2, dmax, dmin, rad, *rgb16(0), *rgb16(0xFFFFFF),
                         15, 0, 1))
        elif first:
            s.append(rec("(3i3,1x,3f10.5,2x,8i3)", i + 1, t1, t2, dmax, dmin, rad, 1, BLACK, WHITE, BLUE, 13, 2, 6, 1))
        else:
            s.append(rec("(3i3,1x,3f10.5,2x,8i3)", i + 1, t1, t2, dmax, dmin, rad, BLACK, WHITE, 15, 0, 1, 0, 0, 0))
    if filever <= 0:
        return "".join(s)
    # 26: atomrims bondrims polyedges shadeatoms shadebonds shadepolys stereo zones halfzones
    # initshades stipbase primdisp
    s.append(rec("(20i3)", 1, 1, 1, 0, 0, 0, 0, 4, 0, 1, 32, 0))
    if sixteen:
        s.append(rec("(9i6,5i3)", *rgb16(0xFFFFFF)))
    else:
        s.append(rec("(20i3)", 32, 3, 1, 0))               # stipbase oldslot palsel primdisp
    s.append(rec("(8f10.5)", 4, 110, 0.9, -0.3, 0.3, 0, 0, 0))
    if sixteen:
        s.append(rec("(20i3)", 1, 1, 1, 1, 1, 3, 5, 2))    # widthscr, widthdot
    if filever <= 4:
        return "".join(s)
    xtocart, carttox = matrices(st["cell"])
    s.append(rec("(8f10.5)", *xtocart, *carttox))   # 27 row by row
    if fragments:
        s.append(rec("(15i5)", 2))                         # 28 connectivity
        s.append(rec("(15i5)", 1, 2, 2, 1))
        for f, (first_, last) in enumerate(((1, 1), (2, 2))):   # 29
            s.append(rec("(a63)", "Fragment %d" % (f + 1)))
            s.append(rec("(20i3)", first_, last))
            # xxm, xxmi, xrac column by column: xxm has 1 2 3 in its first column
            s.append(rec("(8f10.5)", 1, 2, 3, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1,
                         1, 0, 0, 0, 1, 0, 0, 0, 1))
            s.append(rec("(8f10.5)", 0.5 * f, 0, 0, 0.25, 0, 0, 0, 0, 0))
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
    for version in ("4.098", "4.81", "4.82"):
        files["fragments_oruniv_%s.str" % version] = oruniv(version, st=FRAGST, frags=FRAGMENTS)
    for filever in range(7):
        files["nacl_oldest_%d.str" % filever] = oldest(filever)
    files["nacl_oldest_5_poly.str"] = oldest(5, poly=True)
    files["nacl_oldest_6_poly.str"] = oldest(6, poly=True)
    files["nacl_oldest_6_fragments.str"] = oldest(6, fragments=True)
    files["oldest_2_1200atoms.str"] = oldest(2, natoms=1200)
    q = quartz()
    files["quartz_owin.str"] = owin(False, st=q)
    files["quartz_oruniv_4.95.str"] = oruniv("4.95", st=q)
    files["quartz_oldest_6.str"] = oldest(6, structure=q)
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
