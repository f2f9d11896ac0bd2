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

}  // namespace

int testhex() {
  if (bc.symopt == SymOption::cartesian) return 0;
  if (!(std::fabs(bc.cellang[2] - 90.0) < 0.0001)) return 0;
  if (!trigonalOrHexagonal(bc.ptgroupno)) return 0;
  if (bc.transoff[0] && bc.transoff[1]) return 1;
  msgbox("Error: cannot have trig/hex symmetry with x and/or y translation and non-hexagonal axes",
         "Message", MB_OK);
  return 0;
}

bool symcon() {
  int h = testhex();
  int limit = (bc.maxsymop > 0 && bc.maxsymop <= MAXSYMOP) ? bc.maxsymop : MAXSYMOP;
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
  if (h != 1) return true;

  const double a = bc.cellabc[0], b = bc.cellabc[1], c = bc.cellabc[2];
  if (a == 0.0 || b == 0.0 || c == 0.0) return true;  // no frame to convert to
  double H[3][3] = {{0.0, b, 0.0}, {0.8660254 * a, -0.5 * a, 0.0}, {0.0, 0.0, c}};
  double G[3][3];
  std::memcpy(G, H, sizeof G);
  invertmx(G);
  for (int n = 0; n < bc.nsymmat; ++n) toHexagonalFrame(smat[n].rot, G, H);
  return true;
}
