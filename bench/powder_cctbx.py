#!/usr/bin/python3
"""The peer of bench_powder: cctbx's powder reflections and direct structure factors for the
structures the benchmark writes, timed on this process's CPU clock.

Input (the file named first): one structure per block,
    name <name>
    cell a b c alpha beta gamma
    lambda <Angstrom> thetamax <degrees> b <B>
    ops <n>, then n operator texts (every operation, centrings written out)
    atoms <n>, then n lines "Z x y z"
Output: one line per structure, "<name> <seconds per calculation> <reflections>": the median
of the runs of miller.build_set (unique, non-absent, down to the spacing of thetamax) and
structure_factors_from_scatterers(algorithm="direct") on it, repeated for 0.3 s and at least
five times unless they pass a second.
Needs Debian's python3-cctbx (/usr/bin/python3)."""
import math
import statistics
import sys
import time

from cctbx import crystal, miller, sgtbx, xray
from cctbx.array_family import flex
from cctbx.eltbx import tiny_pse


def structures(path):
    words = open(path).read().split()
    i = 0
    while i < len(words):
        assert words[i] == "name"
        s = {"name": words[i + 1]}
        s["cell"] = tuple(float(v) for v in words[i + 3:i + 9])
        s["lambda"], s["thetamax"], s["b"] = float(words[i + 10]), float(words[i + 12]), float(words[i + 14])
        n = int(words[i + 16])
        s["ops"] = words[i + 17:i + 17 + n]
        i += 17 + n
        n = int(words[i + 1])
        i += 2
        s["atoms"] = [(int(words[i + 4 * k]), tuple(float(v) for v in words[i + 4 * k + 1:i + 4 * k + 4]))
                      for k in range(n)]
        i += 4 * n
        yield s


def calculation(s):
    group = sgtbx.space_group()
    for t in s["ops"]:
        group.expand_smx(sgtbx.rt_mx(t))
    symmetry = crystal.symmetry(unit_cell=s["cell"], space_group=group)
    scatterers = flex.xray_scatterer()
    for k, (z, xyz) in enumerate(s["atoms"]):
        element = tiny_pse.table(z).symbol()
        scatterers.append(xray.scatterer(f"{element}{k}", xyz, u=s["b"] / (8 * math.pi ** 2),
                                         scattering_type=element))
    structure = xray.structure(crystal_symmetry=symmetry, scatterers=scatterers)
    structure.scattering_type_registry(table="it1992")
    d_min = s["lambda"] / (2 * math.sin(math.radians(s["thetamax"])))

    def run():
        hkl = miller.build_set(symmetry, anomalous_flag=False, d_min=d_min)
        return hkl.structure_factors_from_scatterers(structure, algorithm="direct").f_calc().size()

    return run


def main():
    for s in structures(sys.argv[1]):
        run = calculation(s)
        times, spent = [], 0.0
        while not times or spent < 0.3 or (spent < 1.0 and len(times) < 5):
            start = time.process_time()
            n = run()
            times.append(time.process_time() - start)
            spent += times[-1]
        print(s["name"], f"{statistics.median(times):.9f}", n, flush=True)


if __name__ == "__main__":
    main()
