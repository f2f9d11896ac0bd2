// What the fragment dialogs show and compute.
#include "view/fragmentdialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/alerts.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "view/inputframe.h"

namespace {

// Values of the texts are shown at single precision, as the dialogs always showed them.
double single(double v) { return static_cast<float>(v); }

std::string threevalues(const char* format, const double v[3]) {
  return numbered(format, single(v[0]), single(v[1]), single(v[2]));
}

Mat33 viewofinput() {
  double m[3][3];
  inputframe(m);
  return Mat33::from(m);
}

// A place or a move seen in the view frame, in the input frame: v x M^-1 with M the view of
// the input frame. The inverse and not the transpose: the turns are made with a square root
// of 2 of ten digits, so that M is a rotation to 1e-9 only, and a move must come out as given.
Vec3 intoinput(const Vec3& v) {
  Mat33 inv;
  if (!inverse(viewofinput(), inv)) return axisintoinput(v);
  return transpose(inv) * v;
}

// Row vector v times m: sum over k of v_k m[k][i].
Vec3 rowtimes(const Vec3& v, const double m[3][3]) { return transpose(Mat33::from(m)) * v; }

}  // namespace

_frag* currentfragment() {
  if (!frag || bc.curfrag < 1 || bc.curfrag > bc.nfrag || bc.curfrag > bc.fragcap) return nullptr;
  return &frag[bc.curfrag - 1];
}

std::string fragmentnumbertext() { return numbered("%d of %d", bc.curfrag, bc.nfrag); }

// ---- Multiple Structures

std::vector<std::string> fragmentrows() {
  if (bc.nfrag < 2) bc.nfrag = 1;
  std::vector<std::string> rows;
  const int n = frag ? std::min(bc.nfrag, bc.fragcap) : 0;
  for (int k = 1; k <= n; ++k) {
    const _frag& f = frag[k - 1];
    rows.push_back(numbered(" %3d   %s", k, std::string(f.title, strnlen(f.title, sizeof f.title)).c_str()));
  }
  return rows;
}

int fragmentlistrow(int rows) {
  if (bc.listsel < 0 || bc.listsel >= rows) bc.listsel = 0;
  return bc.listsel;
}

// ---- Revise Structure Fragment

ReviseTexts revisetexts(const _frag& f) {
  return {numbered("Start and end atoms: %5d  %5d", f.first, f.last),
          threevalues("Displacement vector - Cartesian:       %7.3f %7.3f %7.3f", f.vecc),
          threevalues("Displacement vector - structure axes:  %7.3f %7.3f %7.3f", f.vecs),
          threevalues("Center point (Cartesian):              %7.3f %7.3f %7.3f", f.center)};
}

void storefragmenttitle(_frag& f, const std::string& title) { storetext(f.title, std::string_view(title).substr(0, 80)); }

// ---- Translate Structure Fragment

TranslateEntries openingtranslation() {
  TranslateEntries e;
  std::memcpy(e.cartesian, bc.trancart, sizeof e.cartesian);
  std::memcpy(e.structure, bc.transtruc, sizeof e.structure);
  return e;
}

bool storetranslation(const TranslateEntries& e) {
  const double* v = e.kind == translatestructure ? e.structure : e.cartesian;
  if (v[0] == 0 && v[1] == 0 && v[2] == 0) {
    msgbox("All vector components are zero", "Message");
    return false;
  }
  if (e.kind != translatestructure && e.distance == 0) {
    msgbox("Distance is zero", "Message");
    return false;
  }
  bc.trandist = e.distance;
  std::memcpy(bc.trancart, e.cartesian, sizeof bc.trancart);
  std::memcpy(bc.transtruc, e.structure, sizeof bc.transtruc);
  return true;
}

const char* translatequestion(int kind) {
  return kind == translatestructure ? "Translate on structure vector ?" : "Translate on Cartesian vector ?";
}

Vec3 cartesianstep() {
  const Vec3 v = Vec3::from(bc.trancart);
  const double length = norm(v);
  if (!(length > 0)) return {};
  return v * (bc.trandist / length);
}

FragmentMove storedmove(int kind, const _frag& f) {
  FragmentMove m;
  if (kind == translatestructure) {
    m.s = Vec3::from(bc.transtruc) * bc.trandist;
    m.d = rowtimes(m.s, f.xxm);
  } else {
    m.d = intoinput(cartesianstep());
    m.s = rowtimes(m.d, f.xxmi);
  }
  return m;
}

FragmentMove removalmove(const _frag& f) { return {-Vec3::from(f.vecc), -Vec3::from(f.vecs)}; }

void translatefragment(_frag& f, const FragmentMove& m) {
  m.d.to(wxgen.wvec);
  m.s.to(bc.tvec1);
  // A range read from a file may name atoms that are not there: only those that are move.
  const int first = std::max(f.first, 1);
  const int last = inat ? std::min({f.last, bc.natom, bc.natommax}) : 0;
  for (int a = first; a <= last; ++a) (Vec3::from(inat[a - 1].xyz) + m.d).to(inat[a - 1].xyz);
  (Vec3::from(f.rotcen) + m.d).to(f.rotcen);
  (Vec3::from(f.center) + transpose(viewofinput()) * m.d).to(f.center);
  (Vec3::from(f.vecc) + m.d).to(f.vecc);
  (Vec3::from(f.vecs) + m.s).to(f.vecs);
  stpeep();
}

void zerotranslation(_frag& f) {
  Vec3{}.to(f.vecc);
  Vec3{}.to(f.vecs);
}

std::string cartesianlocation(const _frag& f) {
  return threevalues("Location - Cartesian:        %7.3f %7.3f %7.3f", f.vecc);
}

std::string structurelocation(const _frag& f) {
  return threevalues("Location - structure axes:   %7.3f %7.3f %7.3f", f.vecs);
}

// ---- Reset Rotation Center of Fragment

bool fragmentaverage(const _frag& f, Vec3& average) {
  if (f.first < 1 || f.last < f.first) return false;
  if (!bc.gnxyz || f.last > std::min(bc.ngnatom, bc.gnxyzmax)) return false;
  Vec3 sum;
  for (int a = f.first; a <= f.last; ++a) sum += Vec3::from(bc.gnxyz[a - 1]);
  average = sum / (f.last - f.first + 1);
  return true;
}

std::string averagetext(const _frag& f) {
  Vec3 a;
  if (fragmentaverage(f, a)) {
    const double v[3] = {a.x, a.y, a.z};
    return threevalues(" %8.4f %8.4f %8.4f", v);
  }
  return f.last < f.first ? "(no atoms)" : "(calculate first)";
}

void centretoinput(_frag& f) { intoinput(Vec3::from(f.center)).to(f.rotcen); }

// ---- Rotate Structure Fragment

void setdefaultorientation(_frag& f) { rdiag(f.xrac); }
