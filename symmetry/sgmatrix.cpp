// Integer matrix arithmetic and rotation classification of the space-group library.
#include "symmetry/sgmatrix.h"

#include <cstring>

int deterRotMx(const int* R) {
  return R[0] * (R[4] * R[8] - R[5] * R[7]) - R[1] * (R[3] * R[8] - R[5] * R[6]) +
         R[2] * (R[3] * R[7] - R[4] * R[6]);
}

int traceRotMx(const int* R) { return R[0] + R[4] + R[8]; }

void RotateRotMx(int* R, const int* S, const int* Sinv) {
  int sr[9];
  RotMxMultiply(sr, S, R);
  RotMxMultiply(R, sr, Sinv);
}

// Collecting the cofactors in adj first lets out be the same array as R.
void InverseRotMx(const int* R, int* out) {
  int adj[9];
  adj[0] = R[4] * R[8] - R[5] * R[7];
  adj[1] = R[2] * R[7] - R[1] * R[8];
  adj[2] = R[1] * R[5] - R[2] * R[4];
  adj[3] = R[5] * R[6] - R[3] * R[8];
  adj[4] = R[0] * R[8] - R[2] * R[6];
  adj[5] = R[2] * R[3] - R[0] * R[5];
  adj[6] = R[3] * R[7] - R[4] * R[6];
  adj[7] = R[1] * R[6] - R[0] * R[7];
  adj[8] = R[0] * R[4] - R[1] * R[3];
  std::memcpy(out, adj, sizeof adj);
}

// ---- classification

int GetRotMxOrder(const int* RotMx) {
  int d = deterRotMx(RotMx);
  if (d != 1 && d != -1) return 0;
  // The offset maps traces -3..3 to cases 0..6. The mirror diag(1,1,-1) has determinant -1 and
  // trace 1, so case 4 gives -2.
  switch (traceRotMx(RotMx) + 3) {
    case 0: return -1;
    case 1: return -6;
    case 2: return d == 1 ? 2 : -4;
    case 3: return d == 1 ? 3 : -3;
    case 4: return d == 1 ? 4 : -2;
    case 5: return 6;
    case 6: return 1;
    default: return 0;
  }
}

int nNextBasis_of_DirCode(int DirCode) {
  switch (DirCode) {
    case '.': return 1;
    case '=':
    case '"':
    case '\'':
    case '|':
    case '\\': return 3;
    case '*': return 4;
    default: SetSgError("Internal Error: Corrupt DirCode"); return -1;
  }
}

namespace {

int classify(const int* RotMx, T_RotMxInfo* info) {
  int order = GetRotMxOrder(RotMx);
  if (order == 0) return 0;
  int absOrder = order < 0 ? -order : order;
  int proper[9];
  // A rotoinversion is minus a proper rotation, so the table is searched by the proper part alone:
  // the mirror diag(1,1,-1) becomes the twofold diag(-1,-1,1).
  for (int i = 0; i < 9; ++i) proper[i] = order < 0 ? -RotMx[i] : RotMx[i];

  for (const T_TabXtalRotMx* row = TabXtalRotMx; row->Order != 0; ++row) {
    if (row->Order != absOrder) continue;
    int nBasis = nNextBasis_of_DirCode(row->DirCode);
    if (nBasis < 0) return 0;
    int match[9], axis[3];
    std::memcpy(match, row->RMx, sizeof match);
    std::memcpy(axis, row->AxisVector, sizeof axis);
    // Three bases for axes tied to a basis direction (z, then x, then y), four body
    // diagonals for '*'.
    const int* turn = nBasis == 4 ? RMx_4_001 : RMx_3_111;
    const int* turnInv = nBasis == 4 ? RMx_4i001 : RMx_3i111;
    for (int basis = 0; basis < nBasis; ++basis) {
      // Each pass turns the result of the pass before; matrix and axis must turn together, or the
      // axis reported would not belong to the match. Modulus 0 keeps negative axis components.
      if (basis > 0) {
        RotateRotMx(match, turn, turnInv);
        RotMx_t_Vector(axis, turn, axis, 0);
      }
      int sense = -1;
      if (std::memcmp(match, proper, sizeof match) == 0) {
        sense = 0;
      } else if (absOrder > 2) {
        // Rotations of order 1 and 2 are their own inverses, so only higher orders can match in
        // the opposite sense.
        int inverse[9];
        InverseRotMx(match, inverse);
        if (std::memcmp(inverse, proper, sizeof inverse) == 0) sense = 1;
      }
      if (sense < 0) continue;
      if (info != nullptr) {
        std::memcpy(info->AxisVector, axis, sizeof axis);
        // The order keeps its sign, while axis and sense describe the proper part.
        info->Order = order;
        info->Sense = sense;
        info->AxisLetter = nBasis == 3 ? "zxy"[basis] : 'o';
        info->DirCode = row->DirCode;
      }
      return order;
    }
  }
  return 0;
}

}  // namespace

int GetRotMxInfo(const int* RotMx, T_RotMxInfo* info) {
  // Every member of every group built is classified, and a group of 192 members has no more
  // than 48 rotations: the classifications of the rotations met last are kept by matrix.
  struct Memo {
    int R[9];
    int order;
    T_RotMxInfo info;
    // Static slots start as zeros, so without this flag an all-zero matrix would match an empty
    // slot.
    bool used;
  };
  // Sets of four, the oldest replaced: the 48 rotations of a cubic group all stay.
  constexpr unsigned Sets = 64, Ways = 4;
  static thread_local Memo memo[Sets][Ways];
  static thread_local unsigned char next[Sets];
  unsigned h = 0;
  for (int i = 0; i < 9; ++i) h = h * 31u + static_cast<unsigned>(RotMx[i] + 8);
  // The top 6 of 32 bits give 0..63, which must agree with Sets. A hash collision only shares a
  // set; the full matrix comparison decides.
  const unsigned set = (h * 2654435761u) >> 26;
  Memo* m = nullptr;
  for (Memo& way : memo[set])
    if (way.used && std::memcmp(way.R, RotMx, sizeof way.R) == 0) m = &way;
  if (!m) {
    m = &memo[set][next[set]];
    next[set] = static_cast<unsigned char>((next[set] + 1) % Ways);
    std::memcpy(m->R, RotMx, sizeof m->R);
    // A failure is remembered too, as order 0; info may then hold the slot's previous contents, so
    // it is copied out only for a nonzero order.
    m->order = classify(RotMx, &m->info);
    m->used = true;
  }
  if (m->order != 0 && info != nullptr) *info = m->info;
  return m->order;
}

const T_RotMxInfo* ListOrBufRotMxInfo(const T_SgInfo* SgInfo, int iList, T_RotMxInfo* buf) {
  // buf stays untouched here, so callers must read through the returned pointer.
  if (SgInfo->ListRotMxInfo != nullptr) return &SgInfo->ListRotMxInfo[iList];
  if (GetRotMxInfo(SgInfo->ListSeitzMx[iList].R, buf) == 0) {
    SetSgError("Error: Illegal SeitzMx in list");
    return nullptr;
  }
  return buf;
}
