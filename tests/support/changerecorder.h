// Records the changes that reach the views entry while it lives, in order, in place of the
// windows.
#pragma once
#include <ostream>
#include <vector>

#include "core/change.h"
#include "core/commandchanges.h"

// A failed comparison shows the fields.
inline void PrintTo(const Change& c, std::ostream* os) {
  *os << "{doc " << static_cast<int>(c.doc) << ", recalc " << c.recalc << ", views " << c.views << "}";
}

class ChangeRecorder {
 public:
  ChangeRecorder() : scoped_(record) { told().clear(); }
  ~ChangeRecorder() { told().clear(); }
  const std::vector<Change>& changes() const { return told(); }
  // The changes as the rows they are, to compare with a list of rows.
  bool are(const std::vector<Told>& rows) const {
    if (rows.size() != told().size()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!(changeof(rows[i]) == told()[i])) return false;
    return true;
  }
  void clear() { told().clear(); }

 private:
  static std::vector<Change>& told() {
    static std::vector<Change> changes;
    return changes;
  }
  static void record(const Change& change) { told().push_back(change); }
  ScopedChangeViews scoped_;
};
