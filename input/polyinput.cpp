// Input polyhedra list and record editor logic.
#include "input/polyinput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/colour.h"
#include "core/records.h"

namespace {

// Keeps the array of input polyhedra in inpo and bc, and converts its records to and from the
// PolyFields form that the editor shows. Changes to the array go through a RecordArray built for
// each call, which refers to the global pointer, count and capacity instead of copying them.
// Stepping is left to the recordedit functions, which reach the array through PolySteps. Record
// numbers count from 1, but the index of polylistline counts from 0.
RecordArray<_inpo> polyhedra() { return {inpo, bc.npoly, bc.npolymax, ialinpo, firstpoly}; }

// The limit is the capacity, not bc.npoly, so an allocated slot past the last record in use passes
// too.
bool valid(int n) { return polyhedra().exists(n); }

int clamp255(int v) { return std::clamp(v, 0, 255); }

class PolySteps : public RecordSteps {
 public:
  explicit PolySteps(const PolyFields* shown = nullptr) : shown_(shown) {}
  int& count() override { return bc.npoly; }
  int capacity() override { return bc.npolymax; }
  bool grow() override { return ialinpo(0) != 0; }
  bool setdefault(int n) override { return setpolydefault(n); }
  // Without shown fields nothing differs and store does nothing; opening and cancelling use the
  // steps that way.
  bool differs(int n) override { return shown_ && polyfieldsdiffer(n, *shown_); }
  void store(int n) override {
    if (shown_) storepolyfields(n, *shown_);
  }

 private:
  const PolyFields* shown_;
};

}  // namespace

std::string polylistline(int i) {
  if (!inpo || i < 0 || i >= std::min(bc.npoly, bc.npolymax)) return {};
  const _inpo& p = inpo[i];
  char line[160];
  std::snprintf(line, sizeof line, " %4d    %2d    %3d    %3d %3d %3d %3d %3d %3d %3d  %8.4f", i + 1, p.cn,
                p.central, p.ligands[0], p.ligands[1], p.ligands[2], p.ligands[3], p.ligands[4], p.ligands[5],
                p.ligands[6], p.dmax);
  return line;
}

_inpo firstpoly() {
  // Value-initialised first, so that fields not assigned below, such as the ligands after the
  // first, hold no leftover values.
  _inpo p{};
  p.cn = 4;
  p.dmax = 2.0;
  p.central = 14;
  p.ligands[0] = 8;
  p.rimcol = bc.blackcref;
  p.fillcol = bc.whitecref;
  p.rimpat = 15;
  p.fillpat = 0;
  p.pen = 1;
  p.linewidth = 0.0;
  p.hachspace = 0.3;
  p.useshade = 0;
  p.hachpat = 0;
  return p;
}

bool setpolydefault(int n) { return polyhedra().setdefault(n); }

bool appendpolyrecord() { return polyhedra().append(); }

// Later records move down one place: with five records, deleting number 2 turns 3, 4 and 5 into 2,
// 3 and 4. A number out of range changes nothing.
void deletepolyrecord(int n) { polyhedra().remove(n); }

std::string polydeletequestion(int n) { return "Delete input polyhedron number " + std::to_string(n) + " ?"; }

PolyOptions polyoptionsofbc() {
  PolyOptions o;
  o.incompleteAsSpheres = bc.polyatsph != 0;
  o.ligandspheres = bc.ligandsph;
  o.singleradius = bc.polligrad;
  o.incompletetest = bc.polincomp;
  o.backDashed = bc.polydash != 0;
  return o;
}

void storepolyoptions(const PolyOptions& o) {
  // Set on every call, whether or not an option changed.
  bc.newextent = 1;
  bc.polyatsph = o.incompleteAsSpheres ? 1 : 0;
  bc.ligandsph = o.ligandspheres;
  bc.polligrad = o.singleradius;
  bc.polincomp = o.incompletetest;
  bc.polydash = o.backDashed ? 1 : 0;
}

// ---- record editor

PolyFields polyfieldsof(int n) {
  PolyFields f;
  // A missing record gives the all-zero fields, and polyfieldsdiffer then compares against those.
  if (!valid(n)) return f;
  const _inpo& p = inpo[n - 1];
  f.cn = p.cn;
  f.central = p.central;
  std::copy(p.ligands, p.ligands + 7, f.ligands);
  f.dmax = p.dmax;
  f.linewidth = p.linewidth;
  f.hachspace = p.hachspace;
  f.rimpat = p.rimpat;
  f.fillpat = p.fillpat;
  f.pen = p.pen;
  f.hachpat = p.hachpat;
  f.shade = p.useshade != 0;
  for (int k = 0; k < 3; ++k) {
    f.rim[k] = cref2rgb(p.rimcol, k);
    f.fill[k] = cref2rgb(p.fillcol, k);
  }
  return f;
}

void storepolyfields(int n, const PolyFields& f) {
  if (!valid(n)) return;
  _inpo& p = inpo[n - 1];
  // The calculation keeps at most 32 ligands per polyhedron.
  p.cn = std::clamp(f.cn, 0, 32);
  p.dmax = f.dmax;
  p.linewidth = f.linewidth;
  p.central = f.central;
  std::copy(f.ligands, f.ligands + 7, p.ligands);
  p.rimpat = f.rimpat;
  p.fillpat = f.fillpat;
  p.pen = f.pen;
  // A component out of range must not spill into its neighbours.
  p.rimcol = static_cast<unsigned>(rgb2cref(clamp255(f.rim[0]), clamp255(f.rim[1]), clamp255(f.rim[2])));
  p.fillcol = static_cast<unsigned>(rgb2cref(clamp255(f.fill[0]), clamp255(f.fill[1]), clamp255(f.fill[2])));
  p.hachspace = f.hachspace;
  p.useshade = f.shade ? 1 : 0;
  p.hachpat = f.hachpat;
}

// The shown fields are compared as typed, before any clamping: a co-ordination number of 40 is
// stored as 32 and still counts as different afterwards.
bool polyfieldsdiffer(int n, const PolyFields& f) {
  const PolyFields r = polyfieldsof(n);
  // With 2.0 stored, 2.000004 counts as unchanged and 2.00001 as changed.
  auto far = [](double a, double b) { return std::fabs(a - b) > 5e-6; };
  return f.cn != r.cn || far(f.dmax, r.dmax) || far(f.linewidth, r.linewidth) || f.central != r.central ||
         !std::equal(f.ligands, f.ligands + 7, r.ligands) || f.rimpat != r.rimpat || f.fillpat != r.fillpat ||
         f.pen != r.pen || !std::equal(f.fill, f.fill + 3, r.fill) || !std::equal(f.rim, f.rim + 3, r.rim) ||
         f.hachpat != r.hachpat || far(f.hachspace, r.hachspace) || f.shade != r.shade;
}

int hachureclick(int current, int k) { return k < 0 || k > 5 ? current : k; }

bool polyeditbegin(RecordEditState& s, int n, int isnew) {
  PolySteps steps;
  // The order matters: filling record 1 may first have to allocate the array, so testing valid
  // beforehand would refuse the first polyhedron when there is no array yet.
  return recordeditbegin(s, steps, n, isnew) && valid(n);
}

std::string polyeditheading(const RecordEditState& s) {
  return std::string(s.isnew ? "Add" : "Revise") + " polyhedron number " + std::to_string(s.n);
}

// The same comparison makes recordeditnext append a record, so the two must stay in step.
bool polyeditonlast(const RecordEditState& s) { return s.n >= bc.npoly; }

bool polyeditlast(RecordEditState& s, const PolyFields& shown, const std::function<bool()>& save) {
  // The steps borrow the shown fields for this call only. After a true result s.n names another
  // record while shown still holds the values of the one left.
  PolySteps steps(&shown);
  return recordeditlast(s, steps, save);
}

bool polyeditnext(RecordEditState& s, const PolyFields& shown, const std::function<bool()>& save) {
  PolySteps steps(&shown);
  return recordeditnext(s, steps, save);
}

void polyeditcancel(const RecordEditState& s) {
  PolySteps steps;
  recordeditcancel(s, steps);
}
