// The slice boundary without a display: the fields of the slice dialog, the check at OK, what
// OK writes back (the six slab faces through setfopt) and the per-atom slice offsets.
#pragma once
#include <string>

struct SliceFields {
  bool individual = false;  // per-atom offsets
  int hkl[3] = {1, 0, 0};   // face
  int uvw[3] = {0, 0, 1};   // alignment vector
  bool absences = true;
  int vdef = 0;  // 0 the given vector, 1 the default one
  double height = 10, width = 10, offset = 0, thick = 1;
};
SliceFields slicefieldsofbc();

// The default alignment vector of face hkl, a lattice direction in the plane.
void slicedefaultvector(const int hkl[3], int uvw[3]);

// OK: false, with the message, for a zero face, a zero given vector or a given vector not in
// the plane; the dialog then stays open and nothing is written.
[[nodiscard]] bool slicecheck(const SliceFields& f);

// What OK writes: the fields, the default vector, the six faces and d-spacing (setfopt), then
// the per-atom offsets. 1, or 0 when switching the offsets on was refused or its question
// cancelled.
int sliceok(const SliceFields& f);

// "Reset Offsets" with the box as ticked on screen: every atom takes the stored overall
// offset (not the one being edited) after the question.
void slicereset(bool individual);

// The two d-spacings the dialog shows: before and after the absence correction, "%f" of the
// single-precision value.
std::string slicerawd();
std::string slicecorrectedd();
