// Atom vectors as pseudo-atoms and bonds.
#include "calc/vectors.h"

#include <cmath>
#include <cstdio>

#include "calc/boundary.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"

namespace {

// The extra input atom and bond record that give the vectors their look; false when either
// array could not grow to hold its record (after the array function's message), and then the
// vectors are not made: their pseudo-atoms and bonds would name records that are not there.
[[nodiscard]] bool vectorlook() {
  if (bc.natom >= bc.natommax && !ialinat(bc.natom + 2)) return false;
  if (bc.nbond >= bc.nbondmax && !ialinbo(0)) return false;
  if (!inat || !inbo) return false;
  _inat& a = inat[bc.natom];
  a = _inat{};
  a.radius = 0.0;
  a.rimcol = vect.rimcol;
  a.fillcol = vect.fillcol;
  a.rimpat = vect.rimpat;
  a.fillpat = vect.fillpat;
  a.pen = vect.pen;
  std::snprintf(a.label, sizeof a.label, "vector");
  _inbo& b = inbo[bc.nbond];
  b = _inbo{};
  vectorbondlook(b);
  return true;
}

// Appends a pseudo-atom of generated atom g at p.
void endpoint(int g, const double p[3], int plotcode) {
  const int e = bc.ngnatom++;
  _gnatom& a = gnatom[e];
  a = _gnatom{};
  a.inatno = bc.natom + 1;
  a.key = gnatom[g].key;
  a.symop = gnatom[g].symop;
  a.opcount = gnatom[g].opcount;
  a.plotcode = plotcode;
  a.spin = 0;
  a.molec = gnatom[g].molec;
  for (int r = 0; r < 3; ++r) bc.gnxyz[e][r] = p[r];
  extendbox(p);
  ++bc.nvecatoms;
}

void vectorbond(int g, int e, double length) {
  _gnbond& b = gnbond[bc.ngnbond++];
  b = _gnbond{};
  b.spec = bc.nbond + 1;
  b.length = length;
  b.at1 = g + 1;
  b.at2 = e + 1;
  ++bc.ngenvec;
}

}  // namespace

void vectorbondlook(_inbo& b) {
  b.radius = vect.radius;
  b.rimpat = vect.rimpat;
  b.fillpat = vect.fillpat;
  b.pen = vect.pen;
  b.rimcol = vect.rimcol;
  b.fillcol = vect.fillcol;
}

void vecloop() {
  if (bc.vecsphinc < 0.001) bc.vecsphinc = 0.01;
  if (bc.vecarrinc < 0.001) bc.vecarrinc = 0.01;
  bc.nvecatoms = 0;
  if (!vectorlook()) return;
  const bool inputatoms = bc.bndoption == Boundary::inputatoms;
  const int n = gnatom ? bc.ngnatom : 0;
  const int k = bc.vecstyle == 1 ? 2 : 1;
  if (inputatoms && !bc.gnxyz && !nalgnxyz((k + 1) * n + 1)) return;
  if (!gnatom || !bc.gnxyz || !atvec || !inat) return;

  const double s = vect.scale, sg = s > 0 ? 1.0 : -1.0;
  const double r = vect.radius;
  for (int g = 0; g < n; ++g) {
    const int i = gnatom[g].inatno - 1;
    if (i < 0 || i >= bc.natom) continue;
    if (inat[i].shubnikov < 1) continue;
    const _atvec& vec = atvec[i];
    if (vec.comp[0] == 0.0 && vec.comp[1] == 0.0 && vec.comp[2] == 0.0) continue;
    if (bc.ngnatom + k > bc.gnatommax && !ialgnatom()) {
      toomany(bc.ngnatom, "generated atoms");
      return;
    }
    if (inputatoms && bc.ngnatom + k > bc.gnxyzmax && !ialgnxyz()) {
      toomany(bc.ngnatom - bc.natom, "atom vectors");
      return;
    }

    double v[3];
    if (inputatoms) {
      for (int c = 0; c < 3; ++c) v[c] = vec.comp[c];
    } else {
      calcvec(i, g);
      for (int c = 0; c < 3; ++c) v[c] = bc.tvec2[c];
    }
    // A vector of no drawn length has no direction to draw it in; an atom thinner than the
    // vector's cylinder starts it at the centre.
    const double L = vec.length;
    if (L * std::fabs(s) == 0.0 || (v[0] == 0.0 && v[1] == 0.0 && v[2] == 0.0)) continue;
    const double R = inat[i].radius;
    const double F = (std::sqrt(std::fmax(R * R - r * r, 0.0)) / (L * std::fabs(s)) + 1.0) * sg;
    double offset[3];
    for (int c = 0; c < 3; ++c) offset[c] = v[c] * F * std::fabs(s);
    const double length = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);

    double end1[3], end2[3];
    for (int c = 0; c < 3; ++c) {
      end1[c] = bc.gnxyz[g][c] + offset[c];
      end2[c] = bc.gnxyz[g][c] - offset[c];
    }
    if (bc.ngnbond + k > bc.gnbondmax && !ialgnbond()) return;
    if (!gnbond) return;
    const int first = bc.ngnatom;
    endpoint(g, end1, bc.vecstyle != 0 ? PlotCode::sphere : PlotCode::wireframe);
    vectorbond(g, first, length);
    if (k == 2) {
      const int second = bc.ngnatom;
      endpoint(g, end2, PlotCode::wireframe);
      vectorbond(g, second, length);
    }
  }
}
