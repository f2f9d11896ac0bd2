#!/usr/bin/python3
"""Writes tests/data/precession/nacl.txt, the precession photograph of NaCl (Fm-3m, a 5.64,
Na 0 0 0, Cl 1/2 1/2 1/2, B 2.0, it1992 scattering factors) on the zero layer with a* across
and b* up: Mo (0.7107 A), precession angle 30 degrees, fitted into a 600 x 600 frame at 72 dots
per inch with 14-dot header lines, Lorentz-polarization on. For every node of the limiting
circle: its indices, whether cctbx calls it systematically absent, |F| of cctbx (direct sum;
0 for an absent node, where cctbx's sum, which assumes the index allowed, means nothing) and
the half-size of its spot, from that |F| and the camera's geometry written out below. Also
|F| of the nodes 1 3 1 and 1 3 2 of the first layer, which the click report shows.
Needs python3-cctbx (Debian's, /usr/bin/python3).
Usage: tools/gen_precession_oracle.py"""
import math
import os

from cctbx import crystal, miller, sgtbx, xray
from cctbx.array_family import flex

A = 5.64
B = 2.0
LAMBDA = 0.7107
MU = 30.0
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "precession")


def nint(x):
    return int(math.floor(x + 0.5)) if x >= 0 else -int(math.floor(-x + 0.5))


def structure():
    cs = crystal.symmetry(unit_cell=(A, A, A, 90, 90, 90), space_group_symbol="F m -3 m")
    u = B / (8 * math.pi ** 2)
    sc = [xray.scatterer("Na", (0, 0, 0), u=u, scattering_type="Na"),
          xray.scatterer("Cl", (0.5, 0.5, 0.5), u=u, scattering_type="Cl")]
    xs = xray.structure(crystal_symmetry=cs, scatterers=flex.xray_scatterer(sc))
    xs.scattering_type_registry(table="it1992")
    return cs, xs


def amplitudes(cs, xs, hkls):
    ms = miller.set(cs, flex.miller_index(hkls), anomalous_flag=False)
    f = ms.structure_factors_from_scatterers(xs, algorithm="direct").f_calc()
    return {tuple(h): abs(v) for h, v in zip(f.indices(), f.data())}


def main():
    cs, xs = structure()
    group = cs.space_group()
    astar = 1 / A
    sinmu = math.sin(math.radians(MU))
    cosmu = math.sqrt(1 - sinmu ** 2)
    r = math.sqrt(1 - cosmu ** 2)
    prmu = (2 * sinmu, sinmu ** 2 - r ** 2, sinmu)
    rhomax = 2 * r / LAMBDA
    # Plot box of a 600 x 600 frame at 72 dpi, header lines 14 dots: margin 7, top 56.
    top, bottom, left, right = 7 + 3 * 14 + 7, 593, 7, 593
    scale = min(bottom - top, right - left) * 0.5 / rhomax
    f000 = sum(xs.scattering_type_registry().gaussian(s.scattering_type).at_stol(0) * s.multiplicity()
               for s in xs.scatterers())
    spotfactor = 0.5 * scale * astar / f000
    n = nint(rhomax / astar) + 2
    nodes = [(i, j) for i in range(-n, n) for j in range(-n, n)
             if (i, j) != (0, 0) and (i * astar) ** 2 + (j * astar) ** 2 <= rhomax ** 2]
    amps = amplitudes(cs, xs, [(i, j, 0) for i, j in nodes])
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "nacl.txt"), "w") as out:
        out.write(f"scale {scale:.6f} f000 {f000:.6f} rhomax2 {rhomax ** 2:.6f}\n")
        out.write(f"nodes {len(nodes)}\n")
        for i, j in nodes:
            absent = group.is_sys_absent((i, j, 0))
            fmod = 0.0 if absent else amps[(i, j, 0)]
            rho = LAMBDA * math.hypot(i * astar, j * astar)
            c = max(-1.0, min(1.0, (prmu[1] + rho ** 2) / (prmu[0] * rho)))
            lor = 0.2 / max(sinmu * rho * math.sqrt(1 - c * c), 0.001)
            opened = lor > 10
            if opened:
                lor = 2.0
            d = A / math.hypot(i, j)
            sintheta = LAMBDA / (2 * d)
            cos2theta = 1 - 2 * sintheta ** 2
            pol = (1 + cos2theta ** 2) / 2
            size = fmod * spotfactor * lor * pol
            out.write(f"{i} {j} 0 {int(absent)} {fmod:.9f} {nint(size)} {int(opened)} {size:.6f}\n")
        click = amplitudes(cs, xs, [(1, 3, 1), (1, 3, 2)])
        for hkl in ((1, 3, 1), (1, 3, 2)):
            fmod = 0.0 if group.is_sys_absent(hkl) else click[hkl]
            out.write(f"click {hkl[0]} {hkl[1]} {hkl[2]} {fmod:.9f}\n")


if __name__ == "__main__":
    main()
