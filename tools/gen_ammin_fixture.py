#!/usr/bin/python3
"""Writes tests/data/ammin/KCl.amc, the AMCSD entry of sylvite (tests/data/cif/
amcsd_KCl_rocksalt_Fm3m_ops_only.cif) in the database's text layout (mineral name,
reference lines, the cell line ending in the symbol, the atom table under its header), from
the CIF as gemmi reads it, and the table of what gemmi finds: cell, atoms of the entry and of
the unit cell.

Run from the repository root: /usr/bin/python3 tools/gen_ammin_fixture.py
"""
import os

import gemmi

CIF = os.path.join("tests", "data", "cif", "amcsd_KCl_rocksalt_Fm3m_ops_only.cif")
HERE = os.path.join("tests", "data", "ammin")


def main():
    block = gemmi.cif.read(CIF).sole_block()
    st = gemmi.make_small_structure_from_block(block)
    # The file's symbol is in the old style ("F m 3 m"): the group comes from its operators.
    ops = gemmi.GroupOps([gemmi.Op(gemmi.cif.as_string(t)) for t in block.find_values("_space_group_symop_operation_xyz")])
    st.spacegroup_hm = gemmi.find_spacegroup_by_ops(ops).xhm()
    st.setup_cell_images()
    c = st.cell
    symbol = block.find_value("_symmetry_space_group_name_H-M").strip("'").replace(" ", "")
    lines = [block.find_value("_chemical_name_mineral").strip("'"),
             "Walker D, Verma P K, Cranswick L M D, Jones R L, Clark S M, Buhre S",
             "American Mineralogist 89 (2004) 204-210",
             "Halite-sylvite thermoelasticity",
             "_database_code_amcsd " + block.find_value("_database_code_amcsd"),
             "%10.4f%10.4f%10.4f%8.0f%8.0f%8.0f   %s" % (c.a, c.b, c.c, c.alpha, c.beta, c.gamma,
                                                         symbol),
             "atom        x         y         z      Uiso"]
    for site in st.sites:
        f = site.fract
        # The entry gives no displacements; the database prints the column all the same.
        lines.append("%-4s%9.5f%10.5f%10.5f%10.4f" % (site.label, f.x, f.y, f.z, 0.0127))
    with open(os.path.join(HERE, "KCl.amc"), "w") as out:
        out.write("\n".join(lines) + "\n")
    row = ["KCl.amc"] + ["%.4f" % v for v in (c.a, c.b, c.c, c.alpha, c.beta, c.gamma)] + \
          [str(len(st.sites)), str(len(st.get_all_unit_cell_sites()))]
    with open(os.path.join(HERE, "ammin_gemmi.tsv"), "w") as out:
        out.write("# file\ta\tb\tc\talpha\tbeta\tgamma\tatoms\tcellatoms\t(gemmi %s)\n" % gemmi.__version__)
        out.write("\t".join(row) + "\n")


if __name__ == "__main__":
    main()
