// Input bond list and record editor logic.
#include "input/bondlist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/colour.h"
#include "core/records.h"

namespace {

struct TableName {
  int code;
  const char* list;     // in the bond list
  const char* heading;  // over the record editor
};
const TableName tablenames[] = {
    {-1, "CCDC bond list", "CCDC connectivity table bonds"},
    {-2, "QUAVERN bonds", "QUAVERN bonds"},
    {-3, "PDB standard het bonds", "PDB standard het bonds"},
    {-4, "PDB hydrogen het bonds", "PDB hydrogen het bonds"},
    {-5, "PDB salt bridge het bonds", "PDB salt bridge het bonds"},
};

// Null for a code without a row; both callers then fall back to a general name, so a code of -7 is
// listed as "Connectivity table -7" and a new table kind shows up before it has a row here.
const TableName* tableof(int code) {
  for (const TableName& t : tablenames)
    if (t.code == code) return &t;
  return nullptr;
}

// The record past the capacity is the spare one of the generated bonds' style.
RecordArray<_inbo> bonds() { return {inbo, bc.nbond, bc.nbondmax, ialinbo, firstbond, 1}; }

// Record numbers count from 1. The editor functions test this before they index inbo[n - 1].
bool valid(int n) { return bonds().exists(n); }

int clamp255(int v) { return std::clamp(v, 0, 255); }

}  // namespace

std::string conntablename(int code) {
  const TableName* t = tableof(code);
  return t ? t->list : "Connectivity table " + std::to_string(code);
}

std::string bondlistline(int i) {
  // Here i counts from 0 while the printed number is i + 1; a missing array or a row outside the
  // list gives an empty line.
  if (!inbo || i < 0 || i >= bc.nbond) return {};
  const _inbo& b = inbo[i];
  char line[160];
  // A negative type1 is the code of a connectivity table, not an atom type, so such a record shows
  // the table's name in place of types and distances.
  if (b.type1 < 0)
    std::snprintf(line, sizeof line, " %4d    %-30s   %8.4f", i + 1, conntablename(b.type1).c_str(), b.radius);
  else
    std::snprintf(line, sizeof line, " %4d    %3d %3d    %9.4f %9.4f   %8.4f", i + 1, b.type1, b.type2, b.dmin,
                  b.dmax, b.radius);
  return line;
}

_inbo firstbond() {
  // Clears the whole record first: line width, dashed and intermol are not set below and rely on
  // this to be 0.
  _inbo b{};
  b.type1 = b.type2 = 1;
  b.dmax = 2.0;
  b.dmin = 0.4;
  b.radius = 0.1;
  b.rimcol = bc.blackcref;
  b.fillcol = bc.whitecref;
  b.rimpat = 15;
  b.fillpat = 0;
  b.pen = 1;
  return b;
}

bool setbonddefault(int n) { return bonds().setdefault(n); }

bool appendbondrecord() { return bonds().append(); }

void deleteconnrecords() {
  // Held to the bonds there are, so that the length moved below cannot become negative. With 10
  // bonds and 4 table records, bonds 5 to 10 move down to 1 to 6 and bc.nbond becomes 6.
  const int k = std::clamp(bc.nconnrec, 0, bc.nbond);
  // The two ranges can overlap, which memmove allows and memcpy does not.
  if (inbo && k > 0) std::memmove(inbo, inbo + k, sizeof(_inbo) * static_cast<size_t>(bc.nbond - k));
  bc.nbond -= k;
  bc.nconnrec = 0;
  bc.conntab = 0;
}

void deletebondrecord(int n) { bonds().remove(n); }

std::string bonddeletequestion(int n) {
  // Table records take the numbers 1 to bc.nconnrec and go only together. This function just
  // builds the text; the removal that follows a Yes has to make the same distinction.
  if (n <= bc.nconnrec) return "Delete all connectivity tables ?";
  return "Delete input bond number " + std::to_string(n) + " ?";
}

int countintermol() {
  int k = 0;
  // The test of inbo covers a list whose array has not been made yet; the count is then 0.
  for (int i = 0; inbo && i < bc.nbond; ++i)
    if (inbo[i].intermol) ++k;
  return k;
}

void clearintermol() {
  for (int i = 0; inbo && i < bc.nbond; ++i) inbo[i].intermol = 0;
}

int clamplistsel(int lines) {
  // The corrected row is also written back to bc.listsel. An empty list gives row 0, so the result
  // alone does not prove that a line exists.
  if (bc.listsel < 0 || bc.listsel >= lines) bc.listsel = 0;
  return bc.listsel;
}

// ---- record editor

BondFields bondfieldsof(int n) {
  BondFields f;
  // A record that does not exist gives the default fields, all zero and false, rather than an
  // error.
  if (!valid(n)) return f;
  const _inbo& b = inbo[n - 1];
  f.type1 = b.type1;
  f.type2 = b.type2;
  f.dmax = b.dmax;
  f.dmin = b.dmin;
  f.radius = b.radius;
  f.linewidth = b.linewidth;
  f.dashed = b.dashed != 0;
  f.intermol = b.intermol != 0;
  f.rimpat = b.rimpat;
  f.fillpat = b.fillpat;
  f.pen = b.pen;
  for (int k = 0; k < 3; ++k) {
    f.rim[k] = cref2rgb(b.rimcol, k);
    f.fill[k] = cref2rgb(b.fillcol, k);
  }
  return f;
}

void storebondfields(int n, const BondFields& f) {
  // A number without a record is ignored silently; the caller gets no sign that nothing was
  // stored.
  if (!valid(n)) return;
  _inbo& b = inbo[n - 1];
  b.type1 = f.type1;
  b.type2 = f.type2;
  b.dmax = f.dmax;
  b.dmin = f.dmin;
  b.radius = f.radius;
  b.linewidth = f.linewidth;
  b.dashed = f.dashed ? 1 : 0;
  b.rimpat = f.rimpat;
  b.fillpat = f.fillpat;
  b.pen = f.pen;
  // "Last" and "Next" store without the range check of OK; a component out of range must
  // not spill into its neighbours.
  b.rimcol = static_cast<unsigned>(rgb2cref(clamp255(f.rim[0]), clamp255(f.rim[1]), clamp255(f.rim[2])));
  b.fillcol = static_cast<unsigned>(rgb2cref(clamp255(f.fill[0]), clamp255(f.fill[1]), clamp255(f.fill[2])));
  b.intermol = f.intermol ? 1 : 0;
}

bool bondfieldsdiffer(int n, const BondFields& f) {
  const BondFields r = bondfieldsof(n);
  // Reals count as changed only beyond 5e-6, so tiny rounding differences do not raise the save
  // question: 2.000004 against 2.0 is equal, 2.00001 is a change.
  auto far = [](double a, double b) { return std::fabs(a - b) > 5e-6; };
  return f.type1 != r.type1 || f.type2 != r.type2 || far(f.dmax, r.dmax) || far(f.dmin, r.dmin) ||
         far(f.radius, r.radius) || far(f.linewidth, r.linewidth) || f.dashed != r.dashed ||
         f.rimpat != r.rimpat || f.fillpat != r.fillpat || f.pen != r.pen || f.intermol != r.intermol ||
         !std::equal(f.fill, f.fill + 3, r.fill) || !std::equal(f.rim, f.rim + 3, r.rim);
}

namespace {
// A step can cross the border between table and ordinary records. With bc.nconnrec at 4, going
// from record 4 to 5 makes the kind ordinary and going back makes it table again. The style kind
// never changes.
void rekind(BondEditState& s) {
  if (s.kind == BondKind::style || bc.conntab == 0) return;
  s.kind = s.n > bc.nconnrec ? BondKind::ordinary : BondKind::table;
}

// Gives the shared record stepping its access to the bond array. Without shown fields, as for
// opening and Cancel, no record counts as changed and store does nothing.
class BondSteps : public RecordSteps {
 public:
  explicit BondSteps(const BondFields* shown = nullptr) : shown_(shown) {}
  int& count() override { return bc.nbond; }
  int capacity() override { return bc.nbondmax; }
  bool grow() override { return ialinbo(0) != 0; }
  bool setdefault(int n) override { return setbonddefault(n); }
  bool differs(int n) override { return shown_ && bondfieldsdiffer(n, *shown_); }
  void store(int n) override {
    if (shown_) storebondfields(n, *shown_);
  }

 private:
  // Not owned: the fields must outlive this object, which lives only for one step.
  const BondFields* shown_;
};
}  // namespace

bool bondeditbegin(BondEditState& s, int n, int isnew, int kind) {
  s.kind = kind;
  // The record's position overrides the kind the caller asked for, because table records stand at
  // the head of the array.
  if (bc.conntab != 0 && n <= bc.nconnrec) s.kind = BondKind::table;
  // The style record is the spare past the last bond: never defaulted here.
  BondSteps steps;
  if (!recordeditbegin(s, steps, n, s.kind == BondKind::style ? 0 : isnew)) return false;
  // Set again after the call above, which is given 0 for the style record whatever the caller
  // passed.
  s.isnew = isnew;
  return valid(n);
}

std::string bondeditheading(const BondEditState& s) {
  if (s.kind == BondKind::style) return "Default colors for generated bonds";
  if (s.kind == BondKind::table) {
    // Code 0 has no row in the table names, so a record that does not exist gets the general
    // heading.
    const int code = valid(s.n) ? inbo[s.n - 1].type1 : 0;
    const TableName* t = tableof(code);
    return t ? t->heading : "Connectivity table bonds";
  }
  return std::string(s.isnew ? "Add" : "Revise") + " bond number " + std::to_string(s.n);
}

bool bondeditonlast(const BondEditState& s) { return s.n >= bc.nbond; }

bool bondeditlast(BondEditState& s, const BondFields& shown, const std::function<bool()>& save) {
  BondSteps steps(&shown);
  if (!recordeditlast(s, steps, save)) return false;
  // Only after a successful step, when s.n is the number of the record now open.
  rekind(s);
  return true;
}

bool bondeditnext(BondEditState& s, const BondFields& shown, const std::function<bool()>& save) {
  BondSteps steps(&shown);
  if (!recordeditnext(s, steps, save)) return false;
  rekind(s);
  return true;
}

void bondeditcancel(const BondEditState& s) {
  // The style record lies past the counted bonds, so there is no appended record to take back.
  if (s.kind == BondKind::style) return;
  BondSteps steps;
  recordeditcancel(s, steps);
}
