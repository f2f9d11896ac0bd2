/*
 * Moves the alignment entries between bc and the dialog and turns the view by them.
 * alignfieldsofbc fills the entries, aligncheck accepts or refuses them, and alignapply stores
 * them and rotates. alignapply repeats none of the tests, so call it only after aligncheck has
 * returned true.
 */
#include "view/alignment.h"

#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "view/inputframe.h"

namespace {

const AlignLabels labels[2] = {
    {"Indices of face (hkl)", "Use given alignment vector", "Use default alignment vector",
     "Given alignment vector (uvw)"},
    {"Indices of vector (uvw)", "Use given alignment face", "Use default alignment face",
     "Given alignment face (hkl)"},
};

bool allzero(const int t[3]) { return t[0] == 0 && t[1] == 0 && t[2] == 0; }

}  // namespace

AlignFields alignfieldsofbc() {
  AlignFields f;
  for (int i = 0; i < 3; ++i) {
    f.first[i] = bc.alignhkl[i][0];
    f.second[i] = bc.alignhkl[i][1];
  }
  f.mode = bc.alignmode;
  f.usedefault = 0;
  f.system = bc.ingensys;
  return f;
}

// Any mode other than 1 gets the face labels, so the index stays inside the table.
const AlignLabels& alignlabels(int mode) { return labels[mode == 1 ? 1 : 0]; }

bool aligncheck(const AlignFields& fields) {
  if (allzero(fields.first)) {
    msgbox("All indices cannot be zero", "Message");
    return false;
  }
  // The given second triple is ignored here because alignapply replaces it.
  if (fields.usedefault == 1) return true;
  if (allzero(fields.second)) {
    msgbox("All indices cannot be zero", "Message");
    return false;
  }
  // In 64 bits: indices up to 65535 would overflow an int sum of products.
  long long zone = 0;
  for (int i = 0; i < 3; ++i) zone += static_cast<long long>(fields.first[i]) * fields.second[i];
  if (zone != 0) {
    msgbox("Face and vector must satisfy  hu + kv + lw = 0", "Message");
    return false;
  }
  return true;
}

// Both results are in zone with a nonzero first: (2 1 3) gives (0 -3 1), and 2*0 + 1*(-3) + 3*1 =
// 0.
void defaultsecond(const int first[3], int second[3]) {
  const int h = first[0], k = first[1], l = first[2];
  if (h != 0 && k == 0 && l == 0) {
    second[0] = -l, second[1] = 0, second[2] = h;
  } else {
    second[0] = 0, second[1] = -l, second[2] = k;
  }
}

void alignapply(const AlignFields& fields) {
  bc.ingensys = fields.system;
  // Works on a copy, so a default direction is what bc stores and the next opening shows as given.
  int second[3] = {fields.second[0], fields.second[1], fields.second[2]};
  if (fields.usedefault == 1) defaultsecond(fields.first, second);
  for (int i = 0; i < 3; ++i) {
    bc.alignhkl[i][0] = fields.first[i];
    bc.alignhkl[i][1] = second[i];
  }
  bc.alignmode = fields.mode;
  orex(bc.alignmode);
  wxgen.wvec[0] = 0, wxgen.wvec[1] = 0, wxgen.wvec[2] = 1;
  rotmat(-90);
  if (bc.fragonly) {
    turnintoinput(wxgen.rotinc);
  } else {
    rdiag(wxgen.clinomat);
    wxgen.clinoon = 0;
  }
  rotate();
  rdiag(wxgen.rotinc);
}
