// The slice boundary's arithmetic: the check at OK, the write-back and the per-atom offsets.
#include "input/slicebound.h"

#include <cstdio>

#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "input/boundaryinput.h"

namespace {

bool allzero(const int v[3]) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }

// Every input atom at the overall offset of the slice last computed; the six distances of
// each atom follow from it (forms 3 to 6 are the side faces, the same for every atom).
void overalloffsets() {
  const double d = bc.sliced;
  for (int a = 1; a <= bc.natom && a < 61; ++a) {
    bc.slcoff[a] = bc.sliceoffset;
    bc.indivdst[1][a] = d * bc.slicethick - bc.slcoff[a] * d;
    bc.indivdst[2][a] = bc.slcoff[a] * d;
    for (int f = 3; f <= 6; ++f) bc.indivdst[f][a] = infm[1][f - 1].dist;
  }
}

// Switches the offsets on and offers the overall values; false on Cancel.
bool offsetsquestion() {
  bc.indivdist = 1;
  if (msgbox("Do you want to set all atom slice offsets to the overall value?", "", MB_OK | MB_CANCEL) != MB_OK)
    return false;
  overalloffsets();
  return true;
}

std::string asshown(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(static_cast<float>(v)));
  return text;
}

}  // namespace

SliceFields slicefieldsofbc() {
  SliceFields f;
  f.individual = bc.indivdist != 0;
  for (int i = 0; i < 3; ++i) {
    f.hkl[i] = bc.slicehkl[i];
    f.uvw[i] = bc.sliceuvw[i];
  }
  f.absences = bc.sliceabs != 0;
  f.vdef = bc.slicevdef != 0 ? 1 : 0;
  f.height = bc.sliceheight;
  f.width = bc.slicewidth;
  f.offset = bc.sliceoffset;
  f.thick = bc.slicethick;
  return f;
}

void slicedefaultvector(const int hkl[3], int uvw[3]) {
  if (hkl[0] != 0 && hkl[1] == 0 && hkl[2] == 0) {
    uvw[0] = 0;
    uvw[1] = 0;
    uvw[2] = hkl[0];
  } else {
    uvw[0] = 0;
    uvw[1] = -hkl[2];
    uvw[2] = hkl[1];
  }
}

bool slicecheck(const SliceFields& f) {
  // A zero face has no d-spacing and a zero vector no side faces: the slab would be undefined.
  if (allzero(f.hkl) || (f.vdef == 0 && allzero(f.uvw))) {
    msgbox("Indices cannot all be zero");
    return false;
  }
  if (f.vdef == 0 && f.hkl[0] * f.uvw[0] + f.hkl[1] * f.uvw[1] + f.hkl[2] * f.uvw[2] != 0) {
    msgbox("Face and alignment vector must satisfy hu + kv + lw = 0");
    return false;
  }
  return true;
}

int sliceok(const SliceFields& f) {
  for (int i = 0; i < 3; ++i) {
    bc.slicehkl[i] = f.hkl[i];
    bc.sliceuvw[i] = f.uvw[i];
  }
  bc.sliceheight = f.height;
  bc.slicewidth = f.width;
  bc.sliceoffset = f.offset;
  bc.slicethick = f.thick;
  bc.slicevdef = f.vdef != 0 ? 1 : 0;
  bc.sliceabs = f.absences ? 1 : 0;
  if (bc.slicevdef) slicedefaultvector(bc.slicehkl, bc.sliceuvw);
  const int celltype = bc.primcell ? bc.lattice : Lattice::primitive;
  bc.slicemode = 1;
  for (int& off : bc.transoff) off = 0;
  setfopt(celltype);
  if (!f.individual) {
    bc.indivdist = 0;
    return 1;
  }
  if (bc.indivdist) return 1;  // the offsets already set stay as they are
  if (!individualroom()) {
    bc.indivdist = 0;
    return 0;
  }
  return offsetsquestion() ? 1 : 0;
}

void slicereset(bool individual) {
  if (!individual || !individualroom()) return;
  (void)offsetsquestion();
}

std::string slicerawd() { return asshown(bc.sliced * bc.formdist2); }

std::string slicecorrectedd() { return asshown(bc.sliced); }
