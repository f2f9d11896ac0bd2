// Gaussian log reader.
#include "import/gaussian.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/scan.h"
#include "core/uimessages.h"
#include "import/elements.h"
#include "import/imprecords.h"
#include "import/qcoutput.h"

namespace {

using qcout::contains;

// Modes at or below this frequency (cm-1) keep no vectors: imaginary ones print negative.
constexpr double SUPPRESSED = 0.1;
constexpr int HEADERLINES = 5;   // "Harmonic frequencies" to "and normal coordinates:"
constexpr int VECTORHEADER = 10; // frequencies line to the eigenvector header

using qcout::Next;

struct Centre {
  int z;
  double xyz[3];
};

class Reader {
 public:
  bool run();

 private:
  Next table(bool standard);
  Next modes();
  Next groups();
  bool finish();

  qcout::Lines lines_;
  _lsymm ls_ = qcout::molecule();
  std::vector<Centre> atoms_;  // of the table read last
  qcout::Modes modes_;
  bool coordsread_ = false, standard_ = false;
  std::string fault_;  // what stopped the import, said with the file's name
};

// The rules above and below the column heads and at the end of a table.
bool rule(const std::string& line) { return contains(line, "-----------"); }

Next Reader::table(bool standard) {
  std::string line;
  const auto heads = [](const std::string& l, int k) {
    return k == 1 ? qcout::haswords(l, {"Center", "Atomic"}) : k == 2 ? qcout::haswords(l, {"Number", "Number"}) : rule(l);
  };
  for (int k = 0; k < 4; ++k)
    if (!lines_.next(line) || !heads(line, k)) return Next::EndScan;
  if (standard) standard_ = true;
  atoms_.clear();
  for (;;) {
    if (!lines_.next(line)) return Next::Stop;
    if (rule(line)) return Next::Go;
    int centre = 0, type = 0;
    Centre c{};
    if (mysscanf(line.c_str(), " %d %d %d %lf %lf %lf", &centre, &c.z, &type, &c.xyz[0], &c.xyz[1], &c.xyz[2]) < 6) {
      msgbox("Error reading Cartesian coordinates", "Error");
      return Next::Go;
    }
    // Dummy and ghost centres (0 or less) are no atoms.
    if (c.z > 0) {
      atoms_.push_back(c);
      coordsread_ = true;
    }
  }
}

Next Reader::modes() {
  std::string line;
  bool header = false;
  for (int k = 0; k < HEADERLINES && !header; ++k) {
    if (!lines_.next(line)) break;
    header = contains(line, "and normal coordinates:");
  }
  if (!header) {
    fault_ = "Error reading frequencies header";
    return Next::Stop;
  }
  // Without two atoms there is no mode to write: the section is passed over.
  if (atoms_.size() < 2) return Next::Go;
  const Next next = groups();
  modes_.end();
  return next;
}

// The groups of up to three modes: mode numbers, species, frequencies, the other values,
// the eigenvector header and one row per atom. The file is created with the first mode to
// write, so that a section of the high-precision layout ("Coord Atom Element:") is passed
// over without one.
Next Reader::groups() {
  const int n = static_cast<int>(atoms_.size());
  modes_.begin(atoms_.size());
  std::string line;
  for (;;) {
    if (modes_.full()) return Next::Go;
    if (!lines_.next(line)) return Next::Go;
    if (!qcout::integerwords(line)) {
      lines_.giveback(line);  // the section has ended
      return Next::Go;
    }
    if (!lines_.next(line)) return Next::Go;
    std::string species[3];
    if (mysscanf(line.c_str(), " %s %s %s ", &species[0], &species[1], &species[2]) < 1) {
      msgbox("Error reading species labels", "Error");
      return Next::Go;
    }
    if (!lines_.next(line)) return Next::Go;
    std::string word[2];
    double freq[3] = {};
    const int got = mysscanf(line.c_str(), " %s %s %lf %lf %lf ", &word[0], &word[1], &freq[0], &freq[1], &freq[2]);
    if (got < 1) {
      msgbox("Error reading frequencies", "Error");
      return Next::Go;
    }
    const int k = std::max(0, got - 2);

    bool found = false, precise = false;
    for (int h = 0; h < VECTORHEADER && !found && !precise; ++h) {
      if (!lines_.next(line)) break;
      precise = contains(line, "Coord Atom Element:");
      found = !precise && qcout::haswords(line, {"Atom", "AN"});
    }
    if (precise) return Next::Go;
    if (!found) {
      fault_ = "Error reading eigenvectors header (Atom AN)";
      return Next::Stop;
    }
    for (int i = 0; i < n; ++i) {
      if (!lines_.next(line)) return Next::Stop;
      int centre = 0, z = 0;
      double* r = modes_.row(static_cast<std::size_t>(i));
      if (mysscanf(line.c_str(), " %d %d %lf %lf %lf %lf %lf %lf %lf %lf %lf ", &centre, &z, &r[0], &r[1], &r[2], &r[3],
                   &r[4], &r[5], &r[6], &r[7], &r[8]) < 5) {
        msgbox("Error reading eigenvectors", "Error");
        break;
      }
    }
    if (!modes_.write(species, freq, k, SUPPRESSED)) return Next::EndScan;
  }
}

bool Reader::run() {
  const Next next = qcout::scan(
      lines_,
      {{"Standard orientation:", [this](const std::string&) { return table(true); }},
       // A log run without symmetry prints no standard orientation; once one has come, the
       // modes are in its frame.
       {"Input orientation:", [this](const std::string&) { return standard_ ? Next::Go : table(false); }},
       {"Stoichiometry",
        [this](const std::string& line) {
          qcout::titlefrom(ls_, line, 14);
          return Next::Go;
        }},
       {"Harmonic frequencies", [this](const std::string&) { return modes(); }}},
      coordsread_, fault_);
  return next == Next::Stop ? qcout::stopimport(fault_) : finish();
}

bool Reader::finish() {
  modes_.warnifnone();
  if (atoms_.empty()) {
    msgbox("dloggauss - atco not initialized");
    return qcout::stopimport();
  }
  std::vector<qcout::Atom> atoms;
  atoms.reserve(atoms_.size());
  for (const Centre& c : atoms_) {
    // The label names the element of the atomic number; a number without an entry gets
    // the unknown atom's.
    int e = elementbynumber(c.z);
    if (e < 0) e = 0;
    std::string label;
    for (const char ch : symbel[e])
      if (ch != ' ' && ch != '\0') label += ch;
    if (label.empty()) label = std::to_string(c.z);  // no element table
    atoms.push_back({{c.xyz[0], c.xyz[1], c.xyz[2]}, c.z, label});
  }
  return qcout::finishmolecule(atoms, modes_.read(), ls_);
}

}  // namespace

bool qloggauss(int noask) {
  if (!qcout::beginimport(IMPGAUSSLOG, noask)) return false;
  Reader reader;
  return reader.run();
}
