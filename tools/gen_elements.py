#!/usr/bin/python3
"""Writes data/ELEMENTS.COV and data/ELEMENTS.ION, the element tables of the imports.

Run by hand with Debian's /usr/bin/python3 from the repository root:

    tools/gen_elements.py data

Line 1 is the entry for unknown atoms (number 999, symbol XX); line k + 1 is element k, for
Z = 1 to 109. Each line: number, the symbol between apostrophes (one-letter symbols with a
blank before the letter), radius (Angstrom), rim colour and fill colour (red, green, blue
0-255), rim pattern, fill pattern (0 white to 15 black), pen.

- Covalent radii: Cordero et al. (2008), Dalton Trans. 2832, as ASE's covalent_radii holds
  them (0.2 where that table has none).
- Ionic radii: Shannon (1976), Acta Cryst. A32, 751, the effective ionic radius for six-fold
  co-ordination of one oxidation state: the first of pymatgen's common oxidation states of the
  element that has such a radius (high spin where the spin matters); the covalent radius where
  none has.
- Fill colours: ASE's jmol_colors; rim black; the fill pattern follows the colour's luminance.

The numbers come from ASE and pymatgen when they import. Where they do not, the script uses
cctbx's table of the same covalent radii and its own copy of the two other tables below, which
give the same files.
"""
import os
import sys

MAXZ = 109

# Jmol's element colours (as ASE's jmol_colors), Z = 1 .. 109.
JMOL = """
FFFFFF D9FFFF CC80FF C2FF00 FFB5B5 909090 3050F8 FF0D0D 90E050 B3E3F5 AB5CF2 8AFF00 BFA6A6 F0C8A0
FF8000 FFFF30 1FF01F 80D1E3 8F40D4 3DFF00 E6E6E6 BFC2C7 A6A6AB 8A99C7 9C7AC7 E06633 F090A0 50D050
C88033 7D80B0 C28F8F 668F8F BD80E3 FFA100 A62929 5CB8D1 702EB0 00FF00 94FFFF 94E0E0 73C2C9 54B5B5
3B9E9E 248F8F 0A7D8C 006985 C0C0C0 FFD98F A67573 668080 9E63B5 D47A00 940094 429EB0 57178F 00C900
70D4FF FFFFC7 D9FFC7 C7FFC7 A3FFC7 8FFFC7 61FFC7 45FFC7 30FFC7 1FFFC7 00FF9C 00E675 00D452 00BF38
00AB24 4DC2FF 4DA6FF 2194D6 267DAB 266696 175487 D0D0E0 FFD123 B8B8D0 A6544D 575961 9E4FB5 AB5C00
754F45 428296 420066 007D00 70ABFA 00BAFF 00A1FF 008FFF 0080FF 006BFF 545CF2 785CE3 8A4FE3 A136D4
B31FD4 B31FBA B30DA6 BD0D87 C70066 CC0059 D1004F D90045 E00038 E6002E EB0026
""".split()

# Shannon's effective ionic radii, CN VI, of the oxidation state chosen as described above.
SHANNON_VI = {
    "Li": 0.76, "Be": 0.45, "B": 0.27, "C": 0.16, "N": 0.16, "O": 1.40, "F": 1.33,
    "Na": 1.02, "Mg": 0.72, "Al": 0.535, "Si": 0.40, "P": 0.44, "S": 1.84, "Cl": 1.81,
    "K": 1.38, "Ca": 1.00, "Sc": 0.745, "Ti": 0.605, "V": 0.54, "Cr": 0.615, "Mn": 0.83,
    "Fe": 0.78, "Co": 0.745, "Ni": 0.69, "Cu": 0.73, "Zn": 0.74, "Ga": 0.62, "Ge": 0.73,
    "As": 0.58, "Se": 1.98, "Br": 1.96, "Rb": 1.52, "Sr": 1.18, "Y": 0.90, "Zr": 0.72,
    "Nb": 0.64, "Mo": 0.65, "Tc": 0.645, "Ru": 0.68, "Rh": 0.665, "Pd": 0.86, "Ag": 1.15,
    "Cd": 0.95, "In": 0.80, "Sn": 0.69, "Sb": 0.76, "Te": 2.21, "I": 2.20, "Cs": 1.67,
    "Ba": 1.35, "La": 1.032, "Ce": 1.01, "Pr": 0.99, "Nd": 0.983, "Pm": 0.97, "Sm": 0.958,
    "Eu": 1.17, "Gd": 0.938, "Tb": 0.923, "Dy": 0.912, "Ho": 0.901, "Er": 0.89, "Tm": 0.88,
    "Yb": 0.868, "Lu": 0.861, "Hf": 0.71, "Ta": 0.64, "W": 0.66, "Re": 0.63, "Os": 0.63,
    "Ir": 0.68, "Pt": 0.80, "Au": 0.85, "Hg": 1.19, "Tl": 1.50, "Pb": 1.19, "Bi": 1.03,
    "Po": 0.94, "Fr": 1.80, "Ac": 1.12, "Th": 0.94, "Pa": 0.78, "U": 0.73, "Np": 0.75,
    "Pu": 0.86, "Am": 0.975, "Cm": 0.97, "Bk": 0.96, "Cf": 0.95,
}


def from_ase():
    from ase.data import chemical_symbols, covalent_radii
    from ase.data.colors import jmol_colors
    symbols = list(chemical_symbols[1:MAXZ + 1])
    cov = [float(covalent_radii[z]) for z in range(1, MAXZ + 1)]
    colours = [tuple(int(round(255 * c)) for c in jmol_colors[z]) for z in range(1, MAXZ + 1)]
    return symbols, cov, colours


def ionic_from_pymatgen(symbols):
    from pymatgen.core.periodic_table import Element, Species
    radii = {}
    for s in symbols:
        try:
            states = Element(s).common_oxidation_states
        except ValueError:
            continue
        for ox in states:
            for spin in ("", "High Spin"):
                try:
                    radii[s] = Species(s, ox).get_shannon_radius("VI", spin=spin, radius_type="ionic")
                    break
                except (KeyError, ValueError):
                    continue
            if s in radii:
                break
    return radii


def from_fallback():
    from cctbx.eltbx import chemical_elements, covalent_radii
    symbols = [s.capitalize() for s in chemical_elements.proper_upper_list()[:MAXZ]]
    table = {t.label(): t.radius() for t in covalent_radii.table_iterator()}
    cov = [round(float(table.get(s, 0.2)), 2) for s in symbols]
    colours = [tuple(int(h[i:i + 2], 16) for i in (0, 2, 4)) for h in JMOL]
    return symbols, cov, colours


def fillpattern(rgb):
    luminance = (0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]) / 255.0
    return max(0, min(15, int(round(15 * (1.0 - luminance)))))


def line(number, symbol, radius, rgb):
    sym = symbol if len(symbol) == 2 else " " + symbol
    return "%3d'%s' %6.3f %3d %3d %3d %3d %3d %3d %2d %2d %2d" % (
        number, sym, radius, 0, 0, 0, rgb[0], rgb[1], rgb[2], 15, fillpattern(rgb), 1)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "data"
    try:
        symbols, cov, colours = from_ase()
        ionic = ionic_from_pymatgen(symbols)
        source = "ASE and pymatgen"
    except ImportError:
        symbols, cov, colours = from_fallback()
        ionic = SHANNON_VI
        source = "cctbx and the tables of this script"
    unknown = "999'XX'  0.200   0   0   0 255 255 255 15  3  1"
    for name, radii in (("ELEMENTS.COV", cov),
                        ("ELEMENTS.ION", [ionic.get(s, c) for s, c in zip(symbols, cov)])):
        with open(os.path.join(out, name), "w") as f:
            f.write(unknown + "\n")
            for z, (s, r, rgb) in enumerate(zip(symbols, radii, colours), start=1):
                f.write(line(z, s, r, rgb) + "\n")
    print("wrote %s/ELEMENTS.COV and ELEMENTS.ION from %s" % (out, source))


if __name__ == "__main__":
    main()
