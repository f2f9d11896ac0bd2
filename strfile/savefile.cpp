// Saving: the file Save may write, a save that changes the structure's file only when it
// succeeded, and the orientation question before a save.
#include "strfile/savefile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "calc/initorient.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/commandchanges.h"
#include "core/matrix.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/startup.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "strfile/layout.h"
#include "strfile/newfile.h"

namespace {

StrOrigin origin = StrOrigin::None;

// The cosine of the turn that takes (c, s) onto its first axis, in their plane.
double inplanecosine(double c, double s) {
  const double len = std::hypot(c, s);
  return len > 0 ? c / len : c;
}

// An angle below half the last place the file writes of the largest one is no turn of the
// user's but what rounding leaves of the others: it is stored as 0, and a zero never as -0.
void dropresidues(double (&angles)[3]) {
  double largest = 0;
  for (double a : angles) largest = std::max(largest, std::fabs(a));
  const double half = largest > 0 ? filelastplace(largest) / 2 : 0;
  for (double& a : angles)
    if (!(std::fabs(a) >= half) || a == 0) a = 0;
}

// The view, in the orientation bc.oriinit, is turned onto the one a calculation composes from
// the initial rotations as stored, and the picture measured anew: the centring written is then
// the one a reopening of the file measures, not that of a turn the angles hold to 6 digits
// only. Those digits move an element of the turn by 3e-5 at most; a view the angles give only
// further off than that is left as it is.
void takestoredorientation() {
  if (bc.fragonly) return;  // rotate would turn the selected fragment alone
  double present[3][3], back[3][3], stored[3][3];
  std::memcpy(present, bc.oriinit, sizeof present);
  composeinitorientof(present);
  std::memcpy(stored, wxgen.rotinc, sizeof stored);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!(std::fabs(stored[i][j] - present[i][j]) <= 1e-4)) return;
  // rotinc := present-inverse x stored.
  double det = 0;
  determ(present, det);
  minv(present, back, det);
  mmul(stored, back);
  std::memcpy(wxgen.rotinc, back, sizeof back);
  rotate();
  std::memcpy(bc.oriinit, stored, sizeof stored);
  rdiag(wxgen.rottot);
  // The structure's centre and the one sphere are kept from where they were last measured,
  // which a turn does not change; a reopening measures them in this orientation.
  bc.newextent = 1;
  uihooks().measurepicture();
}

// A turn within the tolerance is none: the file keeps the orientation as it was, so the view
// goes back onto it and is measured there, as a reopening of the file measures it.
void dropuncountedturn() {
  if (bc.fragonly) return;  // the turns then went to the fragment, not into rottot
  bool identity = true;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) identity = identity && wxgen.rottot[i][j] == (i == j ? 1.0 : 0.0);
  if (identity) return;
  // The inverse, not the transpose: the turns of the view are orthogonal only to about 1e-9.
  double det = 0;
  determ(wxgen.rottot, det);
  minv(wxgen.rottot, wxgen.rotinc, det);
  rotate();
  rdiag(wxgen.rottot);
  rdiag(wxgen.rotinc);
  bc.newextent = 1;
  uihooks().measurepicture();
}

// The whole structure as its one fragment, as the file stores generated = input atoms.
bool makemainfragment() {
  if ((!frag || bc.fragcap < 1) && !growblock(frag, bc.fragcap, 1)) return false;  // malgen has said why
  bc.nfrag = 1;
  _frag& f = frag[0];
  f = _frag{};
  std::strcpy(f.title, "Main fragment");
  std::memcpy(f.mat1, bc.xtocart, sizeof f.mat1);
  std::memcpy(f.xxm, bc.xtocart, sizeof f.xxm);
  std::memcpy(f.mat2, bc.carttox, sizeof f.mat2);
  std::memcpy(f.xxmi, bc.carttox, sizeof f.xxmi);
  std::memcpy(f.xrac, wxgen.rottot, sizeof f.xrac);
  f.first = 1;
  f.last = bc.natom;
  return true;
}

}  // namespace

StrOrigin strorigin() { return origin; }
void setstrorigin(StrOrigin o) { origin = o; }
bool saveneedsname() { return origin != StrOrigin::Current || !wxgen.filepath[0]; }

bool strfilefits(const std::string& path) {
  std::string full = Paths::absolute(path);
  if (!full.empty() && full.size() < sizeof wxgen.filepath) return true;
  toomany(static_cast<int>(sizeof wxgen.filepath) - 1, "characters of a file name");
  return false;
}

bool setstrfile(const std::string& path) {
  // A path that fits wxgen.filepath fits the name and folder fields too.
  return strfilefits(path) && writedatapath(Paths::absolute(path)) != nullptr;
}

int savestructure(const std::string& path) {
  if (!strfilefits(path)) return 1;
  std::string full = Paths::absolute(path);
  int error = 1;
  finoutw(full.c_str(), error);
  if (error != 0) return error;
  if (!setstrfile(full)) return 1;  // it fitted above; the message is shown
  tell(Told::filesaved);
  wxgen.filehist.add(full);
  origin = StrOrigin::Current;
  return 0;
}

// ---- the orientation question

void rotor(int, int j, int negate, double& value) {
  double v = std::clamp(value, -1.0, 1.0);
  double angle = std::acos(v) / wxgen.degrad;
  if (negate) angle = -angle;
  value = angle;
  for (int k = 0; k < 3; ++k) wxgen.wvec[k] = k == j - 1 ? 1.0 : 0.0;
  rotmat(angle);
  // Both directions turn with the view, as row vectors.
  double (&b)[3][2] = bc.alignbasis;
  double turned[3][2];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) turned[r][c] = b[0][c] * wxgen.wmat2[0][r] + b[1][c] * wxgen.wmat2[1][r] + b[2][c] * wxgen.wmat2[2][r];
  std::memcpy(b, turned, sizeof turned);
}

int saveor() {
  bool turned = false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (std::fabs(wxgen.rottot[i][j] - (i == j ? 1.0 : 0.0)) > wxgen.tol) turned = true;
  if (!turned) {
    dropuncountedturn();
    return MB_NO;
  }

  int answer = askyesnocancel("Save current orientation as inital rotations ?", "");
  if (answer == MB_CANCEL) return MB_CANCEL;
  if (answer != MB_YES) {
    if (bc.bndoption == Boundary::inputatoms) remorot(0);
    return MB_NO;
  }

  for (double& a : bc.initrot) a = 0.0;
  if (wxgen.clinoon) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) wxgen.rotinc[i][j] = bc.clinomat[j][i];
    rotate();
  }

  // The reference face (h k l) and direction [u v w], stored interleaved h, u, k, v, l, w.
  int hkl[3] = {1, 0, 0}, uvw[3] = {0, 0, 1};
  if (bc.slicemode) {
    std::memcpy(hkl, bc.slicehkl, sizeof hkl);
    std::memcpy(uvw, bc.sliceuvw, sizeof uvw);
  } else if (bc.rhombaxes) {
    const int face[3] = {2, -1, -1}, axis[3] = {1, 1, 1};
    std::memcpy(hkl, face, sizeof hkl);
    std::memcpy(uvw, axis, sizeof uvw);
  }
  double n[3], d[3];
  for (int i = 0; i < 3; ++i) {
    bc.alignhkl[i][0] = hkl[i];
    bc.alignhkl[i][1] = uvw[i];
    n[i] = d[i] = 0.0;
    for (int j = 0; j < 3; ++j) {
      n[i] += bc.carttox[i][j] * hkl[j];
      d[i] += bc.xtocart[j][i] * uvw[j];
    }
  }
  for (double* v : {n, d}) {
    double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len > 0)
      for (int i = 0; i < 3; ++i) v[i] /= len;
  }
  for (int i = 0; i < 3; ++i) {
    bc.alignbasis[i][0] = n[i];
    bc.alignbasis[i][1] = d[i];
  }
  rdiag(wxgen.rotinc);

  // Turn the normal onto x (about z, then y) and the direction into the xz plane (about x);
  // the initial rotations undo these turns. Each step sees the vectors the last one turned.
  // Each cosine is taken in the plane of its turn: the turns of the view hold unit lengths
  // only to about 1e-9, which near a cosine of 1 would give arccos a turn of 1e-3 degrees.
  const double (&b)[3][2] = bc.alignbasis;
  double s = std::sqrt(b[0][0] * b[0][0] + b[1][0] * b[1][0]);
  if (s > 0.0001) {
    double v = b[0][0] / s;
    rotor(1, 3, b[1][0] > 0, v);
    bc.initrot[2] = -v;
  }
  double v = inplanecosine(b[0][0], b[2][0]);
  rotor(1, 2, b[2][0] < 0, v);
  bc.initrot[1] = -v;
  v = inplanecosine(b[2][1], b[1][1]);
  rotor(2, 1, b[1][1] < 0, v);
  bc.initrot[0] = -v;
  dropresidues(bc.initrot);
  // The reader turns the structure by the angles as the file writes them.
  for (double& a : bc.initrot) a = asfilekeeps(a);
  bc.initroton = initrotineffect();

  if (wxgen.clinoon) {
    std::memcpy(wxgen.rotinc, bc.clinomat, sizeof wxgen.rotinc);
    rotate();
  }
  bc.clinoon = static_cast<unsigned>(wxgen.clinoon);
  mmul(wxgen.rottot, bc.oriinit);
  rdiag(wxgen.rottot);
  takestoredorientation();
  rdiag(wxgen.clinomat);
  rdiag(wxgen.rotinc);
  return MB_YES;
}

// ---- saving a new structure

bool savenewfile(std::string& path) {
  const SaveFileRequest request{"Save an ORVEX data file", wxgen.datadir, wxgen.filename, "str", "*.str;*.STR"};
  std::string chosen = uihooks().choosesavefile(request);
  if (chosen.empty()) return false;
  if (chosen.size() >= sizeof wxgen.filepath) {
    toomany(static_cast<int>(sizeof wxgen.filepath) - 1, "the length of a file path");
    return false;
  }
  // Only now that a name is chosen: a cancelled dialog leaves the fragments as they were.
  if (bc.bndoption == Boundary::inputatoms && !makemainfragment()) return false;
  path = chosen;
  std::size_t slash = chosen.find_last_of('/');
  std::string name = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  std::snprintf(wxgen.filename, sizeof wxgen.filename, "%s", name.c_str());
  int error = 1;
  finoutw(chosen.c_str(), error);
  if (error == 0) std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", chosen.c_str());
  return true;
}

// ---- the document commands' saves

bool saveas() {
  const SaveFileRequest request{"Save an ORVEX Data File", wxgen.datadir, wxgen.filename, "str",
                                "ORVEX data files (*.str)|*.str;*.STR"};
  const std::string chosen = uihooks().choosesavefile(request);
  if (chosen.empty()) return false;
  return savestructure(chosen) == 0;
}

bool dosave() {
  if (saveneedsname()) return saveas();
  return savestructure(wxgen.filepath) == 0;
}

bool savechangesquery() {
  if (wxgen.datastate <= DataState::none) return true;
  if (wxgen.datastate > DataState::read) {
    const int answer = saveor();
    if (answer == MB_CANCEL) return false;
    if (answer == MB_YES && !dosave()) return false;
  }
  if (wxgen.modified) {
    const int answer = askyesnocancel(wxgen.filename, "Save changes to file:");
    if (answer == MB_CANCEL) return false;
    if (answer == MB_YES && !dosave()) return false;
  }
  return true;
}
