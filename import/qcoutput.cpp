// Shared parts of the Gaussian and ADF readers.
#include "import/qcoutput.h"

#include <charconv>
#include <cstddef>
#include <cstring>

#include "core/busycursor.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/mdswriter.h"
#include "import/modewriter.h"
#include "import/impsession.h"

namespace qcout {

// Shared steps for importing a molecule and its vibration modes from a text output. After
// beginimport, scan offers the lines to the caller's marker rules, whose actions can take further
// lines from the same Lines object. Blocks of modes pass through Modes::begin and write, then end,
// into a modes file whose slot count tells whether one is under way. finishmolecule adds the atoms
// with the first mode's vectors, so the modes have to come before it; stopimport closes everything
// and refuses the import.
bool beginimport(int code, int noask) {
  if (!askimport(code, noask, 1)) return false;
  initimport(4);
  wxgen.impnmode = 0;  // the count of this file's modes, none until a section is finished
  if (!allocatom(20)) {
    closeimpfile();
    return false;
  }
  return true;
}

// The first rule whose marker is in the line gets it, and later rules are not tried, so the order
// of the rules matters. An action returning Go continues with the next line; any other result ends
// the scan. `coordsread` is a reference because the actions may set it during the loop; it is
// looked at only after the last line.
Next scan(Lines& lines, std::initializer_list<Rule> rules, const bool& coordsread, std::string& fault) {
  std::string line;
  while (lines.next(line)) {
    for (const Rule& r : rules) {
      if (!contains(line, r.marker)) continue;
      const Next next = r.act(line);
      if (next != Next::Go) return next;
      break;
    }
  }
  // Nothing of the file was read: that is the one thing to say, with its name.
  if (coordsread) return Next::Go;
  fault = "End of file or read error";
  return Next::Stop;
}

void Modes::begin(std::size_t n) {
  natom_ = n;
  // The rows only grow, and old numbers stay in them; natom_ alone says how many belong to this
  // block.
  if (rows_.size() < n) rows_.resize(n, std::array<double, 9>{});
}

bool Modes::write(const std::string species[3], const double freq[3], int k, double threshold) {
  const int n = static_cast<int>(natom_);
  // The first block with a mode creates the file; later blocks find its slots and append to it.
  if (k > 0 && mdmodeslots() == 0) {
    read_ = false;
    if (!createmdfile(n)) return false;
  }
  std::vector<double> xyz(3 * natom_);
  for (int j = 0; j < k && !full(); ++j) {
    // A row holds up to three modes side by side, three components each: the z component (c = 2)
    // of the second mode (j = 1) is column 5.
    for (std::size_t i = 0; i < natom_; ++i)
      for (int c = 0; c < 3; ++c) xyz[3 * i + c] = rows_[i][3 * j + c];
    if (!writemdmode(species[j].c_str(), freq[j], xyz.data(), threshold)) {
      failed_ = true;
      return false;
    }
  }
  return true;
}

// Without slots there is no file yet, which does not count as full, so the first block can still
// create it.
bool Modes::full() const { return mdmodeslots() > 0 && mdmodeswritten() >= mdmodeslots(); }

void Modes::end() {
  if (mdmodeslots() == 0) return;
  if (finishmdfile()) {
    read_ = true;
  } else {
    failed_ = true;
  }
}

void Modes::warnifnone() const {
  if (!read_ && !failed_) msgbox("Frequencies/vectors not found", "warning");
}

bool Lines::next(std::string& line) {
  // A line given back comes before the rest of the file; there is room for just one, and a second
  // giveback replaces it.
  if (haveback_) {
    haveback_ = false;
    line = std::move(back_);
    return true;
  }
  while (implines::getaline(line))
    if (line.find_first_not_of(" \t\r\f\v") != std::string::npos) return true;
  return false;
}

void Lines::giveback(std::string line) {
  back_ = std::move(line);
  haveback_ = true;
}

// The words are views into `line`, so its text must outlive them.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t pos = 0;
  const char* blank = " \t\r\f\v";
  while ((pos = line.find_first_not_of(blank, pos)) != std::string_view::npos) {
    const std::size_t end = line.find_first_of(blank, pos);
    out.push_back(line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
    if (end == std::string_view::npos) break;
    pos = end;
  }
  return out;
}

bool haswords(std::string_view line, std::initializer_list<std::string_view> seq) {
  const auto w = words(line);
  if (seq.size() == 0 || w.size() < seq.size()) return false;
  // The sequence must stand as consecutive whole words, but may start at any word.
  for (std::size_t i = 0; i + seq.size() <= w.size(); ++i) {
    std::size_t k = 0;
    for (const std::string_view s : seq) {
      if (w[i + k] != s) break;
      ++k;
    }
    if (k == seq.size()) return true;
  }
  return false;
}

int numberwords(std::string_view line) {
  int n = 0;
  for (const std::string_view w : words(line)) {
    double v = 0;
    const std::string word(w);
    // One word that is not wholly a number makes the result 0: "1.0 2.0 x" gives 0, not 2.
    if (scandouble(word.c_str(), v) != word.size()) return 0;
    ++n;
  }
  return n;
}

bool integerwords(std::string_view line) {
  const auto w = words(line);
  for (const std::string_view s : w) {
    long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be used up: "2.5" stops at the point and fails, as does "+3", since
    // from_chars takes no plus sign.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
  }
  return !w.empty();
}

bool contains(std::string_view line, std::string_view marker) { return line.find(marker) != std::string_view::npos; }

void titlefrom(_lsymm& ls, const std::string& line, std::size_t skip) {
  storetext(ls.title, trimmed(line.size() > skip ? line.substr(skip) : std::string()));
}

_lsymm molecule() {
  _lsymm ls{};
  storetext(ls.latletter, "P");
  storetext(ls.sghm, "P1");
  storetext(ls.sghall, "P 1");
  storetext(ls.sgnumber, "1");
  storetext(ls.schoenflies, "i");
  storetext(ls.ptgroup, "1");
  ls.sgno = 1;
  ls.noncentric = 0;
  ls.lattice = 1;
  ls.rhombaxes = 0;
  ls.monoaxis = 1;
  ls.ptgroupno = 0;
  const double cell[6] = {1.0, 1.0, 1.0, 90.0, 90.0, 90.0};
  std::memcpy(ls.cell, cell, sizeof cell);
  ls.cellfound = 1;
  return ls;
}

bool finishmolecule(const std::vector<Atom>& atoms, bool withmodes, const _lsymm& ls) {
  if (atoms.empty()) return stopimport();
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    const Atom& a = atoms[i];
    _impat at{};
    for (int k = 0; k < 3; ++k) at.xyz[k] = a.xyz[k];
    at.type = a.type;
    std::string label = a.label;
    trim(label, true, true, true);
    storetext(at.label, label);
    storetext(at.label2, label);
    at.given = 1;
    at.tftype = -1;
    at.occ = 1.0;
    at.hastf = 0;
    if (withmodes) {
      // Vectors are matched to atoms by position alone, so `atoms` must keep the order of the rows
      // written.
      const FirstModeVector v = firstmodevector(static_cast<int>(i));
      for (int k = 0; k < 3; ++k) at.vec[k] = v.comp[k];
      at.veclen = v.length;
      at.hasvec = 1;
    }
    if (!addat(at, at.label, at.label)) {
      closemodesfile();
      closeimpfile();
      setarrow();
      return false;
    }
  }
  closeimpfile();
  const bool ok = endimport(false, ls);
  setarrow();
  return ok;
}

bool stopimport(const std::string& fault) {
  // A modes file under way is completed before it is closed; its result no longer matters, as the
  // import is refused anyway.
  if (mdmodeslots() > 0) (void)finishmdfile();
  closemodesfile();
  closeimpfile();
  setarrow();
  return fault.empty() ? refuseimport("No atoms found in import file") : refuseimport(fault, "Error");
}

}  // namespace qcout
