// Operator texts into symmetry matrices.
#include "symmetry/symcon.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/alerts.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "symmetry/sgxyz.h"

namespace {

// Point groups of the point-group list that are trigonal (3, -3, 321, 3m, -3m) or hexagonal
// (6, -6, 6/m, 622, 6mm, -6m2, 6/mmm).
bool trigonalOrHexagonal(int ptgroupno) {
  return (ptgroupno >= 9 && ptgroupno <= 13) || (ptgroupno >= 21 && ptgroupno <= 27);
}

// S := G S H for one stored rotation (S[j][i] = rot[3 j + i]); the running sums of the second
// product are cleared whenever they come within 1e-5 of zero, so exact zeros stay exact.
void toHexagonalFrame(double* rot, const double G[3][3], const double H[3][3]) {
  double S[3][3], T[3][3];
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) S[j][i] = rot[3 * j + i];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) T[r][c] = G[r][0] * S[0][c] + G[r][1] * S[1][c] + G[r][2] * S[2][c];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) {
        sum += T[r][k] * H[k][c];
        if (std::fabs(sum) < 0.00001) sum = 0.0;
      }
      rot[3 * r + c] = sum;
    }
  }
}

// What the matrices of the last build that read every text without a message were made from,
// and the matrices: the same texts under the same settings give the same matrices, so a list
// built again unchanged (deriving a group from the texts builds the matrices it was just
// given) is taken as it stands. Matrices changed since are built anew.
struct Built {
  bool valid = false;
  int n = 0, limit = 0, symopt = 0, ptgroupno = 0, transoff[2] = {0, 0};
  double cell[3] = {0, 0, 0}, gamma = 0;
  char texts[MAXSYMOP][SYMOPLEN];
  double rot[MAXSYMOP][9], trans[MAXSYMOP][3];
};
Built built;

bool unchanged(int limit) {
  const Built& b = built;
  if (!b.valid || b.n != bc.nsymop || b.limit != limit || b.symopt != bc.symopt || b.ptgroupno != bc.ptgroupno ||
      b.transoff[0] != bc.transoff[0] || b.transoff[1] != bc.transoff[1] || b.gamma != bc.cellang[2])
    return false;
  for (int k = 0; k < 3; ++k)
    if (b.cell[k] != bc.cellabc[k]) return false;
  for (int i = 0; i < b.n; ++i)
    if (std::memcmp(b.texts[i], bc.symop[i], SYMOPLEN) != 0 || std::memcmp(b.rot[i], smat[i].rot, sizeof b.rot[i]) != 0 ||
        std::memcmp(b.trans[i], smat[i].trans, sizeof b.trans[i]) != 0)
      return false;
  return true;
}

void keep(int limit) {
  Built& b = built;
  b.n = bc.nsymop;
  b.limit = limit;
  b.symopt = bc.symopt;
  b.ptgroupno = bc.ptgroupno;
  b.transoff[0] = bc.transoff[0];
  b.transoff[1] = bc.transoff[1];
  b.gamma = bc.cellang[2];
  for (int k = 0; k < 3; ++k) b.cell[k] = bc.cellabc[k];
  for (int i = 0; i < b.n; ++i) {
    std::memcpy(b.texts[i], bc.symop[i], SYMOPLEN);
    std::memcpy(b.rot[i], smat[i].rot, sizeof b.rot[i]);
    std::memcpy(b.trans[i], smat[i].trans, sizeof b.trans[i]);
  }
  b.valid = true;
}

// What testhex() finds: 0 no conversion, 1 the conversion, -1 the conversion refused (with
// its message).
int hexcase() {
  if (bc.symopt == SymOption::cartesian) return 0;
  if (!(std::fabs(bc.cellang[2] - 90.0) < 0.0001)) return 0;
  if (!trigonalOrHexagonal(bc.ptgroupno)) return 0;
  return bc.transoff[0] && bc.transoff[1] ? 1 : -1;
}

}  // namespace

int testhex() {
  const int h = hexcase();
  if (h >= 0) return h;
  msgbox("Error: cannot have trig/hex symmetry with x and/or y translation and non-hexagonal axes",
         "Message", MB_OK);
  return 0;
}

bool symcon() {
  int limit = (bc.maxsymop > 0 && bc.maxsymop <= MAXSYMOP) ? bc.maxsymop : MAXSYMOP;
  if (unchanged(limit)) {
    bc.nsymmat = built.n;
    return true;
  }
  built.valid = false;
  // Only a build without a message is kept, so that every message is shown as before.
  const bool quiet = hexcase() >= 0 && bc.nsymop >= 0 && bc.nsymop <= limit;
  int h = testhex();
  bc.nsymmat = 0;
  for (int i = 0; i < bc.nsymop; ++i) {
    if (bc.nsymmat + 1 > limit) {
      toomany(bc.nsymmat, "symmetry matrices");
      return true;
    }
    ++bc.nsymmat;
    // A ";" marks the end of a text; it must not read as a separator.
    for (int k = 0; k < SYMOPLEN - 2 && bc.symop[i][k] != '\0'; ++k)
      if (bc.symop[i][k] == ';') bc.symop[i][k] = ' ';
    if (!SgParse(i)) {
      --bc.nsymmat;
      msgbox("Failed to parse symmetry operator number " + std::to_string(i + 1), "Message",
             MB_OK);
      return false;
    }
  }
  const double a = bc.cellabc[0], b = bc.cellabc[1], c = bc.cellabc[2];
  // No frame to convert to where an edge is 0.
  if (h == 1 && a != 0.0 && b != 0.0 && c != 0.0) {
    double H[3][3] = {{0.0, b, 0.0}, {0.8660254 * a, -0.5 * a, 0.0}, {0.0, 0.0, c}};
    double G[3][3];
    std::memcpy(G, H, sizeof G);
    invertmx(G);
    for (int n = 0; n < bc.nsymmat; ++n) toHexagonalFrame(smat[n].rot, G, H);
  }
  if (quiet) keep(limit);
  return true;
}
