#!/usr/bin/python3
"""Writes the structure-factor and powder-pattern fixtures of tests/diffraction into
tests/data/powder/: for each structure the cell, the Hall symbol, every operation (P lattice,
centrings written out), the sites (atomic number and position), |F| of cctbx (it1992 table,
direct sum, B 2.0) for the reflections down to d of 2-theta 90 degrees with Cu K-alpha, and
the peaks of pymatgen's XRDCalculator (B 2.0, 2-theta to 60). Also one anisotropic case.
Needs python3-gemmi, python3-cctbx and python3-pymatgen (Debian's, /usr/bin/python3).
Usage: tools/gen_powder_oracle.py [testdata-cif-dir]"""
import math
import os
import sys

import gemmi
from cctbx import crystal, miller, sgtbx, xray, adptbx, uctbx
from cctbx.array_family import flex
from pymatgen.analysis.diffraction.xrd import XRDCalculator
from pymatgen.core import Lattice, Structure

LAMBDA = 1.541783
B = 2.0
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "powder")


def group_of(ops):
    g = sgtbx.space_group()
    for t in ops:
        g.expand_smx(sgtbx.rt_mx(t))
    return g


def write(name, cell, ops, sites, aniso=None, hkls=None, peaks=True):
    g = group_of(ops)
    cs = crystal.symmetry(unit_cell=cell, space_group=g)
    scs = []
    for i, (el, xyz) in enumerate(sites):
        if aniso:
            uc = uctbx.unit_cell(cell)
            sc = xray.scatterer(f"{el}{i}", xyz, u=adptbx.u_cart_as_u_star(uc, aniso[i]), scattering_type=el)
        else:
            sc = xray.scatterer(f"{el}{i}", xyz, u=B / (8 * math.pi ** 2), scattering_type=el)
        scs.append(sc)
    xs = xray.structure(crystal_symmetry=cs, scatterers=flex.xray_scatterer(scs))
    xs.scattering_type_registry(table="it1992")
    if hkls is None:
        ms = miller.build_set(cs, anomalous_flag=False, d_min=LAMBDA / (2 * math.sin(math.radians(45))))
    else:
        ms = miller.set(cs, flex.miller_index(hkls), anomalous_flag=False)
    f = ms.structure_factors_from_scatterers(xs, algorithm="direct").f_calc()
    # Every operation with its centring, so that the program needs no lattice letter.
    full = [op.as_xyz() for op in g.all_ops()]
    with open(os.path.join(OUT, name + ".txt"), "w") as out:
        out.write("cell " + " ".join(f"{v:.6f}" for v in cell) + "\n")
        out.write("hall " + g.type().hall_symbol() + "\n")
        out.write(f"ops {len(full)}\n")
        for t in full:
            out.write(t.replace(" ", "") + "\n")
        out.write(f"atoms {len(sites)}\n")
        # The sites as cctbx placed them: it moves a site within reach of a special position onto it.
        for i, (el, sc) in enumerate(zip([e for e, _ in sites], xs.scatterers())):
            xyz = sc.site
            out.write(f"{gemmi.Element(el).atomic_number} {xyz[0]:.9f} {xyz[1]:.9f} {xyz[2]:.9f}")
            if aniso:
                us = adptbx.u_cart_as_u_star(uctbx.unit_cell(cell), aniso[i])
                beta = [2 * math.pi ** 2 * u for u in us]  # type 0: beta, cross terms doubled
                out.write(" " + " ".join(f"{v:.10e}" for v in beta))
            out.write("\n")
        out.write(f"hkl {f.size()}\n")
        for h, v in zip(f.indices(), f.data()):
            out.write(f"{h[0]} {h[1]} {h[2]} {abs(v):.9f}\n")
        if not peaks:
            out.write("peaks 0\n")
            return
        p1 = xs.expand_to_p1()
        st = Structure(Lattice.from_parameters(*cell), [s.scattering_type for s in p1.scatterers()],
                       [s.site for s in p1.scatterers()])
        calc = XRDCalculator(wavelength=LAMBDA, debye_waller_factors={el: B for el, _ in sites})
        pat = calc.get_pattern(st, scaled=True, two_theta_range=(0, 60))
        out.write(f"peaks {len(pat.x)}\n")
        for x, y in zip(pat.x, pat.y):
            out.write(f"{x:.6f} {y:.6f}\n")


def from_cif(name, path):
    st = gemmi.read_small_structure(path)
    cell = (st.cell.a, st.cell.b, st.cell.c, st.cell.alpha, st.cell.beta, st.cell.gamma)
    block = gemmi.cif.read(path).sole_block()
    ops = [gemmi.cif.as_string(v) for tag in ("_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz")
           for v in block.find_values(tag)]
    ops = ops or [op.triplet() for op in st.find_spacegroup().operations()]
    sites = [(s.element.name, (s.fract.x, s.fract.y, s.fract.z)) for s in st.sites]
    write(name, cell, ops, sites)


def main():
    cif = sys.argv[1] if len(sys.argv) > 1 else "/work/shared/testdata/cif"
    os.makedirs(OUT, exist_ok=True)
    nacl_ops = [op.triplet() for op in gemmi.find_spacegroup_by_name("F m -3 m").operations()]
    write("nacl", (5.64, 5.64, 5.64, 90, 90, 90), nacl_ops, [("Na", (0, 0, 0)), ("Cl", (0.5, 0.5, 0.5))])
    from_cif("si", os.path.join(cif, "cod_9008566_Si_diamond_Fd-3m.cif"))
    from_cif("quartz", os.path.join(cif, "cod_1526860_alpha_quartz_P3121.cif"))
    from_cif("garnet", os.path.join(cif, "icsd_86350_grossular_garnet_Ia-3d.cif"))
    # Zircon (Hazen and Finger 1979), origin at the centre: Si-O 1.622 A, Zr-O 2.130 and 2.269 A.
    zircon_ops = [op.triplet() for op in gemmi.find_spacegroup_by_name("I 41/a m d :2").operations()]
    write("zircon", (6.607, 6.607, 5.982, 90, 90, 90), zircon_ops,
          [("Zr", (0, 0.75, 0.125)), ("Si", (0, 0.25, 0.375)), ("O", (0, 0.0661, 0.1953))])
    p21c = [op.triplet() for op in gemmi.find_spacegroup_by_name("P 1 21/c 1").operations()]
    write("aniso", (7, 9, 11, 90, 105, 90), p21c, [("C", (0.1, 0.2, 0.3))],
          aniso=[(0.01, 0.02, 0.03, 0.004, 0.002, 0.001)], hkls=[(2, 1, -1), (1, 2, 3), (3, -1, 2), (0, 2, 1)],
          peaks=False)


if __name__ == "__main__":
    main()
