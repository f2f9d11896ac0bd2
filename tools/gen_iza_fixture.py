#!/usr/bin/python3
"""Writes the zeolite framework files of tests/data/iza as the IZA database's plain-text
description lays them out (title, material name, crystal data on three lines, atomic
coordinates), from the database's CIFs beside them as gemmi reads them, and the table of
what gemmi finds: cell, space-group number and the atoms of the unit cell.

Run from the repository root: /usr/bin/python3 tools/gen_iza_fixture.py
"""
import os

import gemmi

HERE = os.path.join("tests", "data", "iza")
MATERIALS = {"LTA": "Linde Type A", "SOD": "Sodalite"}


def main():
    rows = ["# file\ta\tb\tc\talpha\tbeta\tgamma\tsgno\tsghm\tatoms\tcellatoms\t(gemmi %s)" % gemmi.__version__]
    for code, material in sorted(MATERIALS.items()):
        cif = os.path.join(HERE, "iza_%s.cif" % code)
        st = gemmi.read_small_structure(cif)
        number = int(gemmi.cif.read(cif).sole_block().find_value("_symmetry_Int_Tables_number"))
        sg = gemmi.find_spacegroup_by_number(number)
        # The files spell the symbol in the old style ("P m 3 m"); the number is certain.
        st.spacegroup_hm = sg.xhm()
        st.setup_cell_images()
        c = st.cell
        lines = [code, "", "Material name: " + material, "",
                 "Crystal data: space group %s (No. %d)" % (sg.short_name(), number),
                 "  a = %.4f A   b = %.4f A   c = %.4f A" % (c.a, c.b, c.c),
                 "  alpha = %.3f deg   beta = %.3f deg   gamma = %.3f deg" % (c.alpha, c.beta, c.gamma),
                 "", "Atomic coordinates", ""]
        for site in st.sites:
            f = site.fract
            lines.append("  %-4s %-3s %8.4f %8.4f %8.4f %5.2f %6.2f" % (site.label, site.type_symbol, f.x, f.y, f.z,
                                                                      site.occ, 1.5))
        name = "%s.iza" % code
        with open(os.path.join(HERE, name), "w") as out:
            out.write("\n".join(lines) + "\n")
        rows.append("\t".join([name] + ["%.4f" % v for v in (c.a, c.b, c.c, c.alpha, c.beta, c.gamma)] +
                              [str(number), sg.short_name(), str(len(st.sites)),
                               str(len(st.get_all_unit_cell_sites()))]))
    with open(os.path.join(HERE, "iza_gemmi.tsv"), "w") as out:
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
