#!/usr/bin/python3
"""Writes data/SCATFAC.DAT: one record per element Z = 1..100,
"Z symbol a1 b1 a2 b2 a3 b3 a4 b4 c bn Z", the four-Gaussian X-ray coefficients of
International Tables Vol. C (1992) Table 6.1.1.4 and the bound coherent neutron scattering
length (Sears 1992) in 10^-12 cm. Es has no published coefficients and takes those of Cf.
Needs python3-gemmi (Debian's, under /usr/bin/python3). Usage: tools/gen_scatfac.py [out]"""
import sys

import gemmi


def record(z):
    el = gemmi.Element(z)
    coef = el.it92 or gemmi.Element(98).it92  # Es: Cf's
    a, b = list(coef.a), list(coef.b)
    vals = [v for pair in zip(a, b) for v in pair] + [coef.c, el.neutron92.get_coefs()[0] / 10.0]
    return f"{z:3d} {el.name:<2s} " + " ".join(f"{v:.6f}" for v in vals) + f" {z:3d}\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "data/SCATFAC.DAT"
    with open(out, "w") as f:
        for z in range(1, 101):
            f.write(record(z))


if __name__ == "__main__":
    main()
