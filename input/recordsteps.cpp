// Stepping of the input record editors.
#include "input/recordsteps.h"

#include "core/alerts.h"
#include "core/records.h"

// Moves an editor through an array of records, asking save before it leaves a changed or freshly
// defaulted one. RecordEditState carries the position between calls, so recordeditbegin has to run
// first, and each step moves bc.listsel along with it.
bool recordeditbegin(RecordEditState& s, RecordSteps& a, int n, int isnew) {
  s.n = n;
  s.isnew = isnew;
  s.defaulted = false;
  if (n < 1) return false;
  if (s.isnew) {
    if (!a.setdefault(n)) return false;
    s.defaulted = true;
  }
  return true;
}

bool recordeditlast(RecordEditState& s, RecordSteps& a, const std::function<bool()>& save) {
  if (s.n <= 1) return false;
  const bool changed = a.differs(s.n) || s.defaulted;
  if (changed) {
    if (save())
      a.store(s.n);
    else if (s.isnew)
      --a.count();
    s.defaulted = false;
  } else if (s.isnew) {
    --a.count();
  }
  s.isnew = 0;
  --s.n;
  --bc.listsel;
  return true;
}

bool recordeditnext(RecordEditState& s, RecordSteps& a, const std::function<bool()>& save) {
  // On record 4 of 4 the count becomes 5 before the step to record 5.
  if (s.n >= a.count()) {
    if (s.n >= a.capacity() && !a.grow()) return false;
    stpeep();
    ++a.count();
    s.isnew = 1;
  }
  // A new record left with "Next" and not saved keeps its defaults and stays.
  if (a.differs(s.n) || s.defaulted) {
    if (save()) a.store(s.n);
    s.defaulted = false;
  }
  ++s.n;
  ++bc.listsel;
  if (s.isnew) {
    // Filled after the store above, so that a polyhedron copied from the one before includes the
    // edits just saved.
    if (!a.setdefault(s.n)) return false;
    s.defaulted = true;
  }
  return true;
}

void recordeditcancel(const RecordEditState& s, RecordSteps& a) {
  if (s.isnew && a.count() > 0) --a.count();
}
