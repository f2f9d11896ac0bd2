// The ICSD filter: the layout from the entry markers, the list of entries, the choice, and
// the hand-over to the layout's reader.
#include "import/icsd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/busycursor.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/icsdentry.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"

namespace icsd {

namespace {

// Entry markers in the order they are tested; the first that holds decides.
enum Test { BEGINS, CONTAINS };
struct Marker {
  Test test;
  const char* text;
  std::size_t length;  // characters compared (BEGINS)
  const char* alsocontains;
  int kind;
};
const Marker markers[] = {
    {BEGINS, " COL  ICSD Collection Code", 26, "DATE=", WEB},
    {BEGINS, " COL  Collection Code", 20, nullptr, RETRIEVE},
    {BEGINS, " COL  ICSD Collection Code", 26, nullptr, RETRIEVE},
    {BEGINS, "ID:", 3, nullptr, CANSND},
    {CONTAINS, "*** COLL", 0, nullptr, ORIGINAL},
    {BEGINS, "*data for", 9, nullptr, FINDIT},
};

}  // namespace

int markercode(const std::string& line, int kind) {
  const std::vector<std::string> it = items(line, 6);
  auto item = [&](std::size_t n) { return n <= it.size() ? it[n - 1] : std::string(); };
  switch (kind) {
    case WEB:
    case RETRIEVE:
      // " COL  Collection Code 1234", or with "ICSD" before "Collection".
      return itemint(item(begins(item(2), "ICSD") ? 5 : 4));
    case CANSND:
      return itemint(item(2));
    case ORIGINAL:
      return itemint(item(5));
    case FINDIT: {
      // "*data for ICSD #1234"
      const std::string s = item(4);
      return s.empty() ? 0 : itemint(s.substr(1));
    }
    default:
      return 0;
  }
}

namespace {

// Where the name of an entry stands, for the list of entries.
struct NameRule {
  int kind;
  int lines;           // lines searched after the marker
  bool shorten;        // the card layouts lose their first character
  const char* other;   // a name that a later one replaces
  const char* stop;    // the name that ends the search
  std::size_t from;    // position of the name
  std::size_t length;
};
const NameRule namerules[] = {
    {RETRIEVE, 6, true, "NAME", "MINR", 6, 24},
    {WEB, 6, true, "NAME", "MINR", 6, 24},
    {ORIGINAL, 6, true, "NAME", "MINR", 6, 24},
    {FINDIT, 30, false, "Min Name", "Chem Name", 13, 24},
};

constexpr int MAXCODES = 100;

class Scan {
 public:
  // Reads the file to its end; false when no marker was found.
  bool run() {
    std::string line;
    bool have = readline(limpfile, line);
    while (have) {
      int code = 0;
      const int kind = markerkind(line, code);
      if (kind == NOVARIANT) {
        have = readline(limpfile, line);
        continue;
      }
      if (variant != NOVARIANT && kind != variant) msgbox("Conflicting file types", "Error");
      variant = kind;
      ++count;
      if (count <= MAXCODES) codes[count - 1] = code;
      offer(code, "");
      have = kind == CANSND ? cansndname(code, line) : name(kind, code, line);
    }
    return variant != NOVARIANT;
  }

  int variant = NOVARIANT;
  int count = 0;
  int codes[MAXCODES] = {};

 private:
  // Lists the current entry; past the list's limit it is counted but not offered, said once.
  void offer(int code, std::string name) {
    if (full_) return;
    trim(name, false, true, false);
    const std::string text = std::to_string(code) + " " + name;
    if (!add2list(text.c_str(), count)) full_ = true;
  }

  // The lines after a marker that may name the entry. Another entry's marker ends the search
  // and is kept in `line` for the scan, so that no entry goes unlisted. False at end of file.
  bool next(std::string& line, bool& marker) {
    if (!readline(limpfile, line)) return false;
    int code = 0;
    marker = markerkind(line, code) != NOVARIANT;
    return true;
  }

  bool name(int kind, int code, std::string& line) {
    const NameRule* rule = nullptr;
    for (const NameRule& r : namerules)
      if (r.kind == kind) rule = &r;
    bool marker = false;
    for (int k = 0; k < rule->lines; ++k) {
      if (!next(line, marker)) return false;
      if (marker) return true;
      const std::string s = rule->shorten ? shortened(line) : line;
      const bool stop = begins(s, rule->stop);
      if (stop || begins(s, rule->other)) offer(code, columns(s, rule->from).substr(0, rule->length));
      if (stop) break;
    }
    return readline(limpfile, line);
  }

  bool cansndname(int code, std::string& line) {
    bool marker = false;
    std::string a;
    if (!next(a, marker)) return false;
    if (marker) {
      line = a;
      return true;
    }
    std::string b;
    if (!next(b, marker)) return false;
    if (!marker && begins(b, "TV:") && !next(b, marker)) return false;
    if (marker) {
      offer(code, columns(a, 5).substr(0, 22));
      line = b;
      return true;
    }
    offer(code, columns(begins(b, "MN:") ? b : a, 5).substr(0, 22));
    return readline(limpfile, line);
  }

  bool full_ = false;
};

using ReaderFn = bool (*)(int noask, bool chosen, int entry);
// The readers by variant kind.
const ReaderFn readers[] = {nullptr, icsd_ret, icsd_ori, icsd_can, icsd_www, icsd_fnd};

}  // namespace

int markerkind(const std::string& line, int& code) {
  for (const Marker& m : markers) {
    const bool holds = m.test == BEGINS ? begins(line, std::string_view(m.text, m.length))
                                        : line.find(m.text) != std::string::npos;
    if (!holds || (m.alsocontains && line.find(m.alsocontains) == std::string::npos)) continue;
    code = markercode(line, m.kind);
    return m.kind;
  }
  return NOVARIANT;
}

}  // namespace icsd

bool allicsd(int noask, int code) {
  using namespace icsd;
  if (!askimport(code, noask, 1)) return false;
  initimport(0);
  setwatch();
  if (!allocatom(20)) {
    closeimpfile();
    setarrow();
    return false;
  }
  std::fpos_t start;
  const bool haveStart = limpfile && std::fgetpos(limpfile, &start) == 0;

  Scan scan;
  if (!limpfile || !scan.run()) {
    msgbox("ICSD file type not identified", "Error");
    closeimpfile();
    setarrow();
    return false;
  }
  bool chosen = false;
  int entry = 0;
  if (scan.count > 1) {
    const int n = dociflst();
    if (n < 1 || n > std::min(scan.count, MAXCODES)) {
      closeimpfile();
      setarrow();
      return false;
    }
    chosen = true;
    entry = scan.codes[n - 1];
  }
  if (haveStart)
    std::fsetpos(limpfile, &start);
  else
    std::rewind(limpfile);
  const bool ok = readers[scan.variant](noask, chosen, entry);
  closeimpfile();
  setarrow();
  return ok;
}
