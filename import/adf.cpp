// ADF output reader.
#include "import/adf.h"

#include <string>
#include <vector>

#include "core/records.h"
#include "core/scan.h"
#include "core/uimessages.h"
#include "import/imprecords.h"
#include "import/qcoutput.h"

namespace {

using qcout::contains;

// Every mode keeps its vectors, imaginary ones (printed negative) too.
constexpr double SUPPRESSED = -99999.9;
// Lines after the marker within which the first frequencies line comes: outputs print three
// or four lines of header before it.
constexpr int FREQUENCYLINES = 6;
constexpr std::size_t SYMBOLMAX = 15;

using qcout::Next;

struct Centre {
  std::string symbol;
  double xyz[3];
};

// A line of one to three frequencies, and nothing else.
int frequencies(const std::string& line, double freq[3]) {
  const int k = qcout::numberwords(line);
  if (k < 1 || k > 3) return 0;
  return mysscanf(line.c_str(), " %lf %lf %lf ", &freq[0], &freq[1], &freq[2]);
}

class Reader {
 public:
  bool run();

 private:
  Next table();
  Next modes();
  Next groups(std::string line);
  bool finish();

  qcout::Lines lines_;
  _lsymm ls_ = qcout::molecule();
  std::vector<Centre> atoms_;  // of the table read last
  qcout::Modes modes_;
  bool coordsread_ = false;
  std::string fault_;  // what stopped the import, said with the file's name
};

Next Reader::table() {
  std::string line;
  const auto heads = [](const std::string& l, int k) {
    switch (k) {
      case 0: return contains(l, "=======================");
      case 1: return contains(l, "Atom");
      case 2: return qcout::haswords(l, {"X", "Y", "Z"});
      default: return contains(l, "-----------------------");
    }
  };
  for (int k = 0; k < 4; ++k)
    if (!lines_.next(line) || !heads(line, k)) return Next::EndScan;
  atoms_.clear();
  for (;;) {
    if (!lines_.next(line)) return Next::Stop;
    if (contains(line, "-----------")) return Next::Go;
    int number = 0;
    double bohr[3];
    Centre c{};
    if (mysscanf(line.c_str(), " %d %s %lf %lf %lf %lf %lf %lf ", &number, &c.symbol, &bohr[0], &bohr[1], &bohr[2],
                 &c.xyz[0], &c.xyz[1], &c.xyz[2]) < 8) {
      msgbox("Error reading Cartesian coordinates", "Error");
      return Next::Go;
    }
    if (c.symbol.size() > SYMBOLMAX) c.symbol.resize(SYMBOLMAX);
    atoms_.push_back(std::move(c));
    coordsread_ = true;
  }
}

Next Reader::modes() {
  std::string line;
  for (int k = 0; k < FREQUENCYLINES; ++k) {
    if (!lines_.next(line)) {
      fault_ = "Error reading frequencies header";
      return Next::Stop;
    }
    double freq[3];
    if (frequencies(line, freq) > 0) {
      // Without two atoms there is no mode to write: the section is passed over.
      if (atoms_.size() < 2) return Next::Go;
      const Next next = groups(line);
      modes_.end();
      return next;
    }
  }
  msgbox("Error reading frequencies", "Error");
  return Next::Go;
}

// Groups of up to three modes: the frequencies, a rule, one row per atom; the modes written
// are those the file prints, up to the room of the modes file.
Next Reader::groups(std::string line) {
  const int n = static_cast<int>(atoms_.size());
  modes_.begin(atoms_.size());
  const std::string species[3] = {"A", "A", "A"};
  for (;;) {
    double freq[3] = {};
    const int k = frequencies(line, freq);
    if (k < 1) {
      lines_.giveback(line);  // the section has ended
      return Next::Go;
    }
    if (!lines_.next(line)) return Next::Go;  // the rule under the frequencies
    for (int i = 0; i < n; ++i) {
      if (!lines_.next(line)) return Next::Stop;
      std::string label;
      double* r = modes_.row(static_cast<std::size_t>(i));
      if (mysscanf(line.c_str(), " %s %lf %lf %lf %lf %lf %lf %lf %lf %lf ", &label, &r[0], &r[1], &r[2], &r[3], &r[4],
                   &r[5], &r[6], &r[7], &r[8]) < 4) {
        msgbox("Error reading eigenvectors", "Error");
        break;
      }
    }
    if (!modes_.write(species, freq, k, SUPPRESSED)) return Next::EndScan;
    if (modes_.full()) return Next::Go;
    if (!lines_.next(line)) return Next::Go;
  }
}

bool Reader::run() {
  const Next next = qcout::scan(lines_,
                                {{"Coordinates (Cartesian)", [this](const std::string&) { return table(); }},
                                 {"::title",
                                  [this](const std::string& line) {
                                    qcout::titlefrom(ls_, line, 8);
                                    return Next::Go;
                                  }},
                                 {"Vibrations and Normal Modes  ***", [this](const std::string&) { return modes(); }}},
                                coordsread_, fault_);
  return next == Next::Stop ? qcout::stopimport(fault_) : finish();
}

bool Reader::finish() {
  modes_.warnifnone();
  std::vector<qcout::Atom> atoms;
  atoms.reserve(atoms_.size());
  for (const Centre& c : atoms_) atoms.push_back({{c.xyz[0], c.xyz[1], c.xyz[2]}, 0, c.symbol});
  return qcout::finishmolecule(atoms, modes_.read(), ls_);
}

}  // namespace

bool qadf(int noask) {
  if (!qcout::beginimport(IMPADF, noask)) return false;
  Reader reader;
  return reader.run();
}
