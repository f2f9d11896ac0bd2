// QUAVERN structure file reader.
#include "import/quavern.h"

#include <cstring>
#include <string>

#include "core/busycursor.h"
#include "core/lineio.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/imprecords.h"
#include "symmetry/symoplist.h"

namespace {

// Radians to degrees as the file's writer rounds pi.
constexpr double DEGRAD = 0.01745329277777778;

enum Tag : int { VERS, SKIP, FLG2, SYM1, SSTR, INTN, HALL, OPER, CELL, LATT, ATOM, ATTY, CFTT };
struct TagEntry {
  const char* tag;
  Tag kind;
};
const TagEntry tags[] = {
    {"VERS", VERS}, {"FLG1", SKIP}, {"FLG3", SKIP}, {"FLG4", SKIP}, {"PFLG", SKIP}, {"CON1", SKIP},
    {"CON2", SKIP}, {"FLG2", FLG2}, {"SYM1", SYM1}, {"SSTR", SSTR}, {"INTN", INTN}, {"HALL", HALL},
    {"OPER", OPER}, {"CELL", CELL}, {"LATT", LATT}, {"ATOM", ATOM}, {"ATTY", ATTY}, {"CFTT", CFTT},
};

// Compares the first four characters in exact case. A blank or shorter line equals no entry, so it
// counts as SKIP like an unknown tag and the import goes on.
Tag tagof(const std::string& line) {
  for (const TagEntry& t : tags)
    if (line.compare(0, 4, t.tag) == 0) return t.kind;
  return SKIP;
}

// Characters first..first+n-1 of the line (fewer where it ends).
std::string after(const std::string& line, std::size_t first, std::size_t n) {
  // substr throws when the start lies beyond the end of the line, hence the test; a record that
  // stops at its tag gives an empty string.
  return line.size() > first ? line.substr(first, n) : std::string();
}

// Settings go into the caller's _lsymm through the reference, while atoms and operators are handed
// on at once through addat and addxyz. limpfile must be open before read, and valid has a meaning
// only after it.
class Reader {
 public:
  explicit Reader(_lsymm& sym) : sym_(sym) {}

  // False after "File read error: ".
  bool read() {
    std::string line;
    if (!readline(limpfile, line)) return failed(line);
    // The first line is the title whatever it holds, so a VERS tag there does not count.
    std::string title = line.substr(0, 80);
    trim(title, true, true, false);
    storetext(sym_.title, title);
    while (readline(limpfile, line)) {
      // record gives false for two reasons; memoryout_ tells them apart, so that running out of
      // memory is not reported as a bad line.
      if (!record(line)) return memoryout_ ? false : failed(line);
    }
    // The loop ends at the end of the file and on a read error alike; ferror shows which it was.
    if (std::ferror(limpfile)) return failed(line);
    return true;
  }

  bool valid() const { return valid_; }

 private:
  static bool failed(const std::string& line) {
    msgbox("File read error: " + line.substr(0, 20), "Error");
    return false;
  }

  bool record(const std::string& line) {
    std::string tag, word[2];
    int v[12] = {};
    double d[6] = {};
    switch (tagof(line)) {
      case VERS:
        valid_ = true;
        return true;
      case SKIP:
        return true;
      case FLG2:
        // The tag is the first field counted, so a result below 2 means that no value follows it.
        // A record with fewer values than the format passes, and the missing ones keep the zeros
        // set above.
        if (mysscanf(line.c_str(), "%s %d %d %d %d %d %d %d %s", &tag, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                     &word[0]) < 2)
          return false;
        sym_.ptgroupno = v[5];
        sym_.lattice = v[6] < 1 ? 1 : v[6];
        sym_.latletter[0] = word[0].empty() ? '\0' : word[0][0];
        return true;
      case SYM1:
        if (mysscanf(line.c_str(), "%s %d %d %d %d %d %d %d %d %d %d %d %d ", &tag, &v[0], &v[1], &v[2], &v[3], &v[4],
                     &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]) < 2)
          return false;
        // Six of the twelve integers are used. noncentric is the eleventh and replaces the 1 that
        // qquaver set, with 0 when the record ends before it.
        sym_.symopt = v[0];
        sym_.rhombaxes = v[2];
        sym_.sgno = v[3];
        sym_.axtype = v[4];
        sym_.monoaxis = v[5];
        sym_.noncentric = v[10];
        return true;
      case SSTR: {
        std::string number;
        if (mysscanf(line.c_str(), "%s %s %s %s", &tag, &word[0], &word[1], &number) < 2) return false;
        storetext(sym_.sgnumber, number);
        // The symbol is kept only when symopt is already 3, so a SYM1 or CFTT record has to come
        // before this one.
        if (sym_.symopt == 3) storetext(sym_.schoenflies, word[0]);
        return true;
      }
      case INTN:
      case HALL: {
        std::string symbol = after(line, 4, 40);
        trim(symbol, true, true, false);
        storetext(tagof(line) == INTN ? sym_.sghm : sym_.sghall, symbol.substr(0, 39));
        return true;
      }
      case OPER: {
        std::string op = after(line, 4, 76);
        trim(op, true, true, true);
        addxyz(op.c_str());
        sym_.symxyz = 1;
        return true;
      }
      case CELL: {
        const int n = mysscanf(line.c_str(), "%s %lf %lf %lf %lf %lf %lf", &tag, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
        if (n < 2) return false;
        // n counts the tag, so n - 1 values are stored and a short record leaves the other cell
        // entries alone. Angles are in radians: 1.57079635 / DEGRAD gives 90.
        for (int k = 0; k < n - 1; ++k) sym_.cell[k] = k < 3 ? d[k] : d[k] / DEGRAD;
        sym_.cellfound = 1;
        return true;
      }
      case LATT:
        if (mysscanf(line.c_str(), "%s %d %d %d", &tag, &v[0], &v[1], &v[2]) < 2) return false;
        for (int k = 0; k < 3; ++k) sym_.transoff[k] = v[k];
        return true;
      case ATOM: {
        std::string label;
        if (mysscanf(line.c_str(), "%s %d %s %d %lf %lf %lf", &tag, &v[0], &label, &v[1], &d[0], &d[1], &d[2]) < 2)
          return false;
        _impat at{};
        storetext(at.label, label);
        storetext(at.label2, label);
        at.type = v[1];
        at.givenflags[2] = 1;
        for (int k = 0; k < 3; ++k) at.xyz[k] = d[k];
        at.tftype = -1;
        at.given = 1;
        at.occ = 1.0;
        if (!addat(at, at.label, at.label)) {
          memoryout_ = true;
          return false;
        }
        return true;
      }
      case ATTY:
        // Read only to check that something follows the tag; the values are dropped.
        return mysscanf(line.c_str(), "%s %d %d %d %d %d %d %d %lf %lf %lf %d", &tag, &v[0], &v[1], &v[2], &v[3], &v[4],
                        &v[5], &v[6], &d[0], &d[1], &d[2], &v[7]) >= 2;
      case CFTT:
        // A failure here does not stop the import: cartesianfile reports it and falls back to P1.
        cartesianfile(line);
        return true;
    }
    return true;
  }

  // The Cartesian symmetry file: a name in the folder of the file being imported, read later;
  // the two integers after the record are read with it.
  void cartesianfile(const std::string& line) {
    std::string name = after(line, 5, 127);
    trim(name, true, true, false);
    const std::string path = Paths::inFolderOf(wxgen.impfile, name);
    sym_.symopt = 3;
    int n[2] = {};
    // Taken straight from limpfile, which moves the file past both integers before read goes on
    // with the next record. It comes before the name is judged, so the position does not depend on
    // the name.
    const bool counts = myfscanf(limpfile, "%d %d ", &n[0], &n[1]) == 2;
    // A name outside the folder, or one too long for the record, is not followed.
    const bool named = !path.empty() && copyiffits(sym_.cartsymfile, path);
    if (!named) sym_.cartsymfile[0] = '\0';
    if (!counts || !named) {
      msgbox("Error reading Cartesian symmetry matrices", "Error");
      // P1 stands in only when the matrices are no longer asked for.
      sym_.symopt = SymOption::spacegroup;
      storetext(sym_.sghall, "P1");
      storetext(sym_.sgnumber, "1");
      sym_.sgno = 1;
    }
  }

  _lsymm& sym_;
  bool valid_ = false, memoryout_ = false;
};

}  // namespace

bool qquaver(int noask) {
  _lsymm sym{};
  sym.noncentric = 1;
  if (!askimport(18, noask, 1)) return false;
  initimport(0);
  setwatch();
  if (!allocatom(20)) {
    closeimpfile();
    return false;
  }
  Reader reader(sym);
  if (!reader.read()) {
    closeimpfile();
    return false;
  }
  // Asked only after the whole file was read, since VERS may stand in any record after the title.
  if (!reader.valid()) {
    msgbox("Not a valid .QVN file", "Error");
    closeimpfile();
    return false;
  }
  completecell(sym);
  closeimpfile();
  setarrow();
  return endimport(false, sym);
}
