// The input record arrays (bonds, polyhedra) as their lists and editors change them: a new
// record at the end, its defaults, deleting one; and the editors' "Last" and "Next" through
// the array, with the save question and Cancel.
#pragma once
#include <algorithm>
#include <functional>

// An array of records with its count and capacity in bc and its allocator (grow(0): by 4).
template <class R>
struct RecordArray {
  R*& records;
  int& count;
  int& capacity;
  int (*grow)(int);
  R (*first)();   // the defaults of a first record
  int spare = 0;  // records past the capacity that exist too

  // One more record at the end, not filled; false when the array cannot grow.
  [[nodiscard]] bool append() {
    if (count + 1 > capacity && !grow(0)) return false;
    ++count;
    return true;
  }
  bool exists(int n) const { return records && n >= 1 && n <= capacity + spare; }
  // Record n (from 1) as a new record: the first gets first() (the array made when there is
  // none), any other is a copy of the one before.
  [[nodiscard]] bool setdefault(int n) {
    if (n < 1) return false;
    if (capacity == 0 && !grow(4)) return false;
    if (!exists(n)) return false;
    records[n - 1] = n == 1 ? first() : records[n - 2];
    return true;
  }
  void remove(int n) {
    if (!records || n < 1 || n > std::min(count, capacity)) return;
    std::copy(records + n, records + std::min(count, capacity), records + n - 1);
    --count;
  }
};

struct RecordEditState {
  int n = 0;               // record shown, from 1
  int isnew = 0;           // the record was appended for this editor and not left with "Last"
  bool defaulted = false;  // just filled with defaults: counts as changed
};

// The array an editor steps through, with the fields on screen.
class RecordSteps {
 public:
  virtual ~RecordSteps() = default;
  virtual int& count() = 0;
  virtual int capacity() = 0;
  [[nodiscard]] virtual bool grow() = 0;             // by 4; the allocator reports a failure
  [[nodiscard]] virtual bool setdefault(int n) = 0;  // record n as a new record
  virtual bool differs(int n) = 0;                   // the shown fields are not record n
  virtual void store(int n) = 0;                     // the shown fields into record n
};

// Opens record n; a new record gets its defaults. False when they could not be made; the
// caller checks that record n exists.
[[nodiscard]] bool recordeditbegin(RecordEditState& s, RecordSteps& a, int n, int isnew);
// `save` is asked when the record changed or was defaulted and says whether to store it.
// False when the editor stays on the record ("Last" on the first, "Next" when the array
// cannot grow).
bool recordeditlast(RecordEditState& s, RecordSteps& a, const std::function<bool()>& save);
bool recordeditnext(RecordEditState& s, RecordSteps& a, const std::function<bool()>& save);
// Cancel: a record appended for the editor and never saved is dropped.
void recordeditcancel(const RecordEditState& s, RecordSteps& a);
