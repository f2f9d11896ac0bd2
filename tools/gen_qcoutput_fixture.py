#!/usr/bin/python3
"""Writes tests/data/import/qcoutput_oracle.tsv: for the Gaussian and ADF outputs of
tests/data/gaussian/ and tests/data/adf/ the atoms of the last geometry as Open Babel reads them
(obabel -ig16/-ig03/-iadfout, XYZ output, 5 decimals) and, for the Gaussian frequency job, the
frequencies, symmetry species and displacements of every mode as pymatgen's GaussianOutput
reads them (Debian python3-pymatgen). Also writes g03_methane_nostandard.log: the methane log
with every "Standard orientation:" table cut out, which leaves the input orientations.

Run by hand, once, with the Debian interpreter:
    /usr/bin/python3 tools/gen_qcoutput_fixture.py

Rows (tab-separated):
    file atom index element x y z
    file mode index species frequency dx1 dy1 dz1 dx2 ...   (one row per mode)
"""
import os
import subprocess

from pymatgen.io.gaussian import GaussianOutput

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "data")


def cutstandard(src, dst):
    with open(src) as f:
        lines = f.readlines()
    out, i = [], 0
    while i < len(lines):
        if "Standard orientation:" in lines[i]:
            # marker, rule, two head lines, rule, the rows, the closing rule
            i += 5
            while i < len(lines) and "-----------" not in lines[i]:
                i += 1
            i += 1
            continue
        out.append(lines[i])
        i += 1
    with open(dst, "w") as f:
        f.writelines(out)


def obabel(fmt, path):
    xyz = subprocess.run(["obabel", "-i" + fmt, path, "-oxyz"], check=True, capture_output=True,
                         text=True).stdout.splitlines()
    n = int(xyz[0])
    return [line.split() for line in xyz[2:2 + n]]


def main():
    gauss = os.path.join(DATA, "gaussian")
    cutstandard(os.path.join(gauss, "g03_methane_opt.log"), os.path.join(gauss, "g03_methane_nostandard.log"))
    files = [("gaussian", "g16_dvb_freq_hpmodes.out", "g16"), ("gaussian", "g03_methane_opt.log", "g03"),
             ("gaussian", "g03_methane_nostandard.log", "g03"),
             ("adf", "adf2014_water_opt_analytical_freq.out", "adfout")]
    rows = []
    for folder, name, fmt in files:
        for k, (el, x, y, z) in enumerate(obabel(fmt, os.path.join(DATA, folder, name))):
            rows.append([name, "atom", str(k + 1), el, x, y, z])
    dvb = GaussianOutput(os.path.join(gauss, "g16_dvb_freq_hpmodes.out"))
    modes = [m for m in dvb.frequencies[-1] if m["frequency"] is not None]
    for k, m in enumerate(modes):
        rows.append(["g16_dvb_freq_hpmodes.out", "mode", str(k + 1), m["symmetry"], "%.4f" % m["frequency"]] +
                    ["%.2f" % v for v in m["mode"]])
    with open(os.path.join(DATA, "import", "qcoutput_oracle.tsv"), "w") as f:
        for r in rows:
            f.write("\t".join(r) + "\n")


if __name__ == "__main__":
    main()
