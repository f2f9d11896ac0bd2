// SHELX instruction file reader.
#include "import/shelx.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/alerts.h"
#include "core/busycursor.h"
#include "core/faulttally.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/impsession.h"
#include "symmetry/symoplist.h"

namespace {

constexpr int MAXSFAC = 20;
constexpr int SFACNAMELEN = 6;
constexpr int MAXFVAR = 100;
constexpr int MAXINCLUDES = 4;
constexpr int MAXEXYZ = 10;

// Centring by the magnitude of LATT n.
struct Centring {
  char letter;
  int lattice;
};
const Centring centrings[] = {{'P', 1}, {'I', 6}, {'R', 7}, {'F', 5}, {'A', 2}, {'B', 3}, {'C', 4}};

enum Key : int { KEND, KCELL, KFVAR, KLATT, KSYMM, KFRAG, KFEND, KSFAC, KEXYZ, KSKIP, KNONE };
struct Keyword {
  const char* name;
  Key key;
};
const Keyword keywords[] = {{"HKLF", KEND}, {"END", KEND},   {"CELL", KCELL}, {"FVAR", KFVAR},
                            {"LATT", KLATT}, {"SYMM", KSYMM}, {"FRAG", KFRAG}, {"FEND", KFEND},
                            {"SFAC", KSFAC}, {"EXYZ", KEXYZ}, {"HTAB", KSKIP}, {"RIGU", KSKIP}};

// The keyword over its length, any case, followed by a blank, "_" or the end.
bool iskeyword(const std::string& line, const char* name) {
  const std::size_t n = std::strlen(name);
  if (line.size() < n || strnicmp(line.c_str(), name, static_cast<unsigned>(n)) != 0) return false;
  if (line.size() == n) return true;
  const unsigned char c = static_cast<unsigned char>(line[n]);
  return c == '_' || std::isspace(c);
}

Key keyof(const std::string& line) {
  for (const Keyword& k : keywords)
    if (iskeyword(line, k.name)) return k.key;
  return KNONE;
}

// The words of a line after its first.
std::vector<std::string> wordsafterfirst(const std::string& line) {
  std::vector<std::string> words;
  std::size_t p = 0;
  bool first = true;
  while (p < line.size()) {
    while (p < line.size() && std::isspace(static_cast<unsigned char>(line[p]))) ++p;
    if (p >= line.size()) break;
    const std::size_t start = p;
    while (p < line.size() && !std::isspace(static_cast<unsigned char>(line[p]))) ++p;
    if (!first) words.push_back(line.substr(start, p - start));
    first = false;
  }
  return words;
}

bool isnumber(const std::string& word) {
  double v = 0;
  return scandouble(word.c_str(), v) == word.size();
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

class Reader {
 public:
  Reader(_lsymm& sym, const ShelxAtomSink& add) : sym_(sym), add_(add) {
    folders_.push_back(std::filesystem::path(wxgen.impfile).parent_path());
    lines_.push_back(0);
  }

  ShelxRead run() {
    {
      FaultScope faults(&line_);
      std::string line;
      while (!ended_)
        if (!next(line)) return ShelxRead::Abandoned;
      if (notshelx()) {
        // The one message is the refusal: what the lines of another format gave is no news.
        faults.tally.clear();
        return ShelxRead::NotShelx;
      }
    }
    if (endsmissed_ > 0) msgbox("End of file or read error", "Error");
    return questions() ? ShelxRead::Read : ShelxRead::Abandoned;
  }

  // Lines of instructions and atoms, and of those the lines that are neither.
  int treated() const { return treated_; }
  int uninterpretedlines() const {
    int n = 0;
    for (const Unknown& u : unknown_) n += u.count;
    return n;
  }

  bool lattfound = false;
  bool symmfound = false;

 private:
  std::FILE* current() const { return includes_.empty() ? limpfile : includes_.back().get(); }

  // Reads and treats one line; false to abandon.
  bool next(std::string& line) {
    const bool read = readline(current(), line);
    line_ = read ? ++lines_.back() : lines_.back();
    if (!read) {
      ++endsmissed_;  // told once, after the file is read
      // A line cut short by the end still counts, without the continuation it promised.
      if (continued_) {
        std::string last = saved_;
        saved_.clear();
        continued_ = false;
        if (!treat(last)) return false;
      }
      line = "END";
    }
    if (line.empty()) return true;
    if (line[0] == '+') {
      include(line);
      return true;
    }
    if (continued_) {
      line = saved_ + line;
      saved_.clear();
      continued_ = false;
    }
    if (line.size() >= 4 && strnicmp(line.c_str(), "TITL", 4) == 0) {
      ++treated_;
      std::string title = line.size() > 5 ? line.substr(5) : std::string();
      title = title.substr(0, title.find('!'));
      storetext(sym_.title, title.substr(0, 75));
      return true;
    }
    return treat(line);
  }

  // A whole line: cut at a comment or a continuation mark, then an instruction or an atom.
  bool treat(std::string& line) {
    const std::size_t cut = line.find_first_of("!=");
    if (cut != std::string::npos) {
      const bool more = line[cut] == '=';
      line.erase(cut);
      if (more) {
        saved_ = line;
        continued_ = true;
        return true;
      }
    }
    if (line.find_first_not_of(" \t") == std::string::npos) return true;
    if (line.compare(0, 4, "    ") == 0) return true;
    return instruction(line);
  }

  void include(const std::string& line) {
    std::size_t p = 1;
    while (p < line.size() && std::isspace(static_cast<unsigned char>(line[p]))) ++p;
    std::size_t e = p;
    while (e < line.size() && !std::isspace(static_cast<unsigned char>(line[e]))) ++e;
    const std::string name = line.substr(p, e - p);
    if (includes_.size() >= MAXINCLUDES) {
      toomany(MAXINCLUDES + 1, "nested include files");
      return;
    }
    // Named relative to the folder of the file that names it; only a regular file is read.
    std::filesystem::path path(name);
    if (path.is_relative()) path = folders_.back() / path;
    std::error_code ec;
    std::FILE* f = nullptr;
    if (!name.empty() && std::filesystem::is_regular_file(path, ec)) f = std::fopen(path.c_str(), "r");
    if (!f) {
      msgbox("Open failed for include file \"" + name + "\" ", "Error");
      return;
    }
    includes_.emplace_back(f);
    folders_.push_back(path.parent_path());
    lines_.push_back(0);
  }

  bool instruction(const std::string& line) {
    ++treated_;
    switch (keyof(line)) {
      case KEND:
        if (includes_.empty()) {
          ended_ = true;
        } else {
          includes_.pop_back();
          folders_.pop_back();
          lines_.pop_back();
        }
        return true;
      case KCELL: {
        std::string word;
        double wave = 0, *c = sym_.cell;
        if (mysscanf(line.c_str(), " %s %f %f %f %f %f %f %f", &word, &wave, &c[0], &c[1], &c[2], &c[3], &c[4],
                     &c[5]) < 8) {
          fault("Error reading CELL line", "Error");
          return true;
        }
        sym_.cellfound = 1;
        return true;
      }
      case KFVAR:
        for (const std::string& w : wordsafterfirst(line)) {
          double v = 0;
          if (scandouble(w.c_str(), v) != w.size()) break;
          if (fv_.size() >= MAXFVAR) {
            oncelimit(fvlimit_, MAXFVAR, "free variables");
            break;
          }
          fv_.push_back(v);
        }
        return true;
      case KLATT: {
        std::string word;
        int n = 0;
        if (mysscanf(line.c_str(), " %s %d ", &word, &n) < 2) {
          fault("Error reading LATT line", "Error");
          return true;
        }
        sym_.noncentric = n < 0 ? 1 : 0;
        const int m = std::abs(n);
        if (m >= 1 && m <= static_cast<int>(std::size(centrings))) {
          sym_.latletter[0] = centrings[m - 1].letter;
          sym_.latletter[1] = 0;
          sym_.lattice = centrings[m - 1].lattice;
        }
        lattfound = true;
        return true;
      }
      case KSYMM: {
        std::string op = line.size() > 5 ? line.substr(5) : std::string();
        op.erase(std::remove_if(op.begin(), op.end(), [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); }),
                 op.end());
        addxyz(op.c_str());
        sym_.symxyz = 1;
        symmfound = true;
        return true;
      }
      case KFRAG:
        infrag_ = true;
        return true;
      case KFEND:
        infrag_ = false;
        return true;
      case KSFAC:
        sfac(line);
        return true;
      case KEXYZ:
        if (++exyz_ > MAXEXYZ) oncelimit(exyzlimit_, MAXEXYZ, "EXYZ commands (multi-atom positions)");
        return true;
      case KSKIP:  // instructions of SHELXL's refinement that say nothing of the structure
        return true;
      case KNONE:
        break;
    }
    if (testtag(line.c_str()) || infrag_) return true;
    return atom(line);
  }

  // One message per import for a table that is full.
  static void oncelimit(bool& shown, int n, const char* what) {
    if (!shown) toomany(n, what);
    shown = true;
  }

  void sfac(const std::string& line) {
    const std::vector<std::string> words = wordsafterfirst(line);
    if (words.size() >= 2 && isnumber(words[1])) {
      addsfac(words[0]);  // one element with its coefficients
      return;
    }
    sfac_.clear();
    for (const std::string& w : words) addsfac(w);
  }

  void addsfac(const std::string& name) {
    if (sfac_.size() >= MAXSFAC) {
      oncelimit(sfaclimit_, MAXSFAC, "SFAC names");
      return;
    }
    sfac_.push_back(name.substr(0, SFACNAMELEN));
  }

  double decode(double v) {
    int undefined = 0;
    const double d = shelxdecode(v, fv_.data(), static_cast<int>(fv_.size()), undefined);
    if (undefined && !fvmissing_) {
      fault(numbered("Free variable %d not defined", undefined));
      fvmissing_ = true;
    }
    return d;
  }

  // Ueq of an anisotropic atom: a third of the trace of U in Cartesian axes.
  double ueq(const double u[6]) const {
    const double* c = sym_.cell;
    const double k = M_PI / 180.0;
    const double ca = std::cos(k * c[3]), cb = std::cos(k * c[4]), cg = std::cos(k * c[5]);
    const double sa = std::sin(k * c[3]), sb = std::sin(k * c[4]), sg = std::sin(k * c[5]);
    const double v = std::sqrt(std::max(0.0, 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg));
    if (v <= 0) return (u[0] + u[1] + u[2]) / 3;
    // a* a, b* b, c* c for the unit-free cell
    const double ra = sa / v, rb = sb / v, rc = sg / v;
    return (u[0] * ra * ra + u[1] * rb * rb + u[2] * rc * rc + 2 * u[3] * ra * rb * cg + 2 * u[4] * ra * rc * cb +
            2 * u[5] * rb * rc * ca) /
           3;
  }

  bool atom(const std::string& line) {
    std::string label;
    int sfacno = 0;
    double n[10] = {};
    const int k = mysscanf(line.c_str(), " %s %d %f %f %f %f %f %f %f %f %f %f", &label, &sfacno, &n[0], &n[1], &n[2],
                           &n[3], &n[4], &n[5], &n[6], &n[7], &n[8], &n[9]);
    if (k < 5) return uninterpreted(line);
    // A number SHELX cannot code (beyond the range of its integer part, or not finite) makes
    // the line no atom line.
    for (int i = 0; i < k - 2; ++i)
      if (!shelxcodable(n[i])) return uninterpreted(line);
    _impat a{};
    a.tftype = -1;
    a.given = 1;
    a.occ = 1.0;
    for (int i = 0; i < 3; ++i) a.xyz[i] = decode(n[i]);
    if (k >= 6) a.occ = decode(n[3]);
    bool riding = false;
    if (k >= 7) {
      a.hastf = 1;
      // SHELX order U11 U22 U33 U23 U13 U12 into 11 22 33 12 13 23
      const double u[6] = {n[4], n[5], n[6], n[9], n[8], n[7]};
      for (int i = 0; i < 6; ++i) a.aniso[i] = decode(u[i]);
      if (k >= 8 && n[5] != 0) {
        a.tftype = 8;
        lastueq_ = ueq(a.aniso);
      } else {
        a.tftype = 10;
        // Below -0.5: riding, |p| times Ueq of the last atom that does not ride.
        if (a.aniso[0] < -0.5 && n[4] > -5.0 && havelast_) {
          a.aniso[0] = -a.aniso[0] * lastueq_;
          riding = true;
        }
        a.uiso = a.aniso[0];
        if (!riding) lastueq_ = a.uiso;
      }
      if (!riding) havelast_ = true;
    }
    std::string clean;
    for (char ch : label)
      if (!std::isspace(static_cast<unsigned char>(ch))) clean += ch;
    storetext(a.label, clean);
    storetext(a.label2, clean);
    // A number outside the SFAC list: the element comes from the label.
    const std::string type = sfacno >= 1 && sfacno <= static_cast<int>(sfac_.size()) ? sfac_[sfacno - 1] : "";
    return add_(a, type.c_str());
  }

  // A line that is neither instruction nor atom: asked about once its file is read, one
  // question for all lines of its first four characters.
  bool uninterpreted(const std::string& line) {
    const std::string tag = line.substr(0, 4);
    for (Unknown& u : unknown_) {
      if (u.tag == tag) {
        ++u.count;
        return true;
      }
    }
    unknown_.push_back(Unknown{tag, line, line_, 1});
    return true;
  }

  // Fewer than half the lines are instructions or atoms: the file is of another kind.
  bool notshelx() const { return treated_ > 0 && 2 * (treated_ - uninterpretedlines()) < treated_; }

  // One question for the file, naming each unknown instruction with its first line; false
  // when the user abandons the import.
  bool questions() {
    if (unknown_.empty()) return true;
    auto where = [](const Unknown& u) {
      std::string w = " - line: " + std::to_string(u.first);
      if (u.count > 1) w += " (" + std::to_string(u.count) + " lines)";
      return w;
    };
    std::string text;
    if (unknown_.size() == 1) {
      const Unknown& u = unknown_[0];
      text = "The line \"" + u.line + "\"" + where(u) + " - cannot be interpreted - do you want to add \"" + u.tag +
             "\" to the list of commands to be ignored ?";
    } else {
      // A box of reasonable size: the first ones named, the others counted.
      constexpr std::size_t NAMED = 10;
      std::string lines, tags;
      for (std::size_t i = 0; i < unknown_.size() && i < NAMED; ++i) {
        const Unknown& u = unknown_[i];
        lines += (i ? ",\n\"" : "\"") + u.line + "\"" + where(u);
        tags += (i ? ", \"" : "\"") + u.tag + "\"";
      }
      if (unknown_.size() > NAMED) {
        const std::string more = " and " + std::to_string(unknown_.size() - NAMED) + " more";
        lines += more;
        tags += more;
      }
      text = "The lines\n" + lines + "\n - cannot be interpreted - do you want to add " + tags +
             " to the list of commands to be ignored ?";
    }
    const int answer = askyesnocancel(text, "");
    if (answer == MB_YES) {
      for (const Unknown& u : unknown_) addtag(u.tag.c_str());
    } else if (answer == MB_CANCEL) {
      if (askyesno("Do you really want to abort input?", "") == MB_YES) return false;
    }
    return true;
  }

  struct Unknown {
    std::string tag, line;
    int first, count;
  };

  _lsymm& sym_;
  const ShelxAtomSink& add_;
  std::vector<std::unique_ptr<std::FILE, FileCloser>> includes_;
  std::vector<std::filesystem::path> folders_;
  std::vector<int> lines_;  // lines read of each open file
  int line_ = 0;            // the line being treated, in its file
  int treated_ = 0;         // lines read as instructions, atoms or neither
  int endsmissed_ = 0;      // files that ended before their END
  std::vector<Unknown> unknown_;
  std::string saved_;
  bool continued_ = false, ended_ = false, infrag_ = false;
  std::vector<std::string> sfac_;
  std::vector<double> fv_;
  int exyz_ = 0;
  bool fvlimit_ = false, sfaclimit_ = false, exyzlimit_ = false, fvmissing_ = false;
  double lastueq_ = 0;
  bool havelast_ = false;
};

// The triclinic centrosymmetric group the file starts from.
void presetsym(_lsymm& s) {
  storetext(s.latletter, "P");
  storetext(s.sghall, "-P 1");
  storetext(s.sgnumber, "2");
  storetext(s.schoenflies, "i");
  storetext(s.ptgroup, "B1");
  s.sgno = 2;
  s.noncentric = 0;
  s.lattice = 1;
  s.rhombaxes = 0;
  s.monoaxis = 1;
  s.ptgroupno = 0;
}

}  // namespace

bool shelxcodable(double v) {
  // 10 m must round into a long: |v| / 10 below 2^62 leaves room for the rounding.
  return std::isfinite(v) && std::fabs(v) / 10.0 < 4.6e18;
}

double shelxdecode(double v, const double* fv, int nfv, int& undefined) {
  undefined = 0;
  if (!shelxcodable(v)) return v;
  const long m = std::lround(v / 10.0);
  const double p = v - 10.0 * static_cast<double>(m);
  if (m == 0) return v;
  if (m == 1 || m == -1) return p;
  const long j = m > 0 ? m : -m;
  if (j > nfv || !fv) {
    undefined = j > 1000000 ? 1000000 : static_cast<int>(j);
    return p;
  }
  return m > 0 ? p * fv[j - 1] : p * (fv[j - 1] - 1.0);
}

ShelxRead rshelx(_lsymm& sym, bool& lattfound, bool& symmfound, const ShelxAtomSink& add, ShelxLines* lines) {
  Reader reader(sym, add);
  const ShelxRead read = reader.run();
  lattfound = reader.lattfound;
  symmfound = reader.symmfound;
  if (lines) *lines = {reader.treated(), reader.uninterpretedlines()};
  return read;
}

bool qshelx(int noask) {
  _lsymm sym{};
  if (!askimport(2, noask, 1)) return false;
  initimport(2);
  if (!allocatom(20)) {
    closeimpfile();
    return false;
  }
  presetsym(sym);
  bool lattfound = false, symmfound = false;
  ShelxLines lines;
  const ShelxRead read = rshelx(
      sym, lattfound, symmfound, [](const _impat& a, const char* type) { return addat(a, a.label, type); }, &lines);
  closeimpfile();
  if (read == ShelxRead::NotShelx)
    return refuseimport("Not a SHELX instruction file - " + std::to_string(lines.uninterpreted) + " of its " +
                        std::to_string(lines.treated) + " lines cannot be interpreted");
  if (read != ShelxRead::Read) return false;
  if (!lattfound) msgbox("LATT command not found - centric P lattice will be assumed", "Warning");
  if (!symmfound) {
    if (sym.noncentric == 0) {
      storetext(sym.sghm, "P-1");
    } else {
      storetext(sym.sghm, "P1");
      sym.sghall[0] = 0;
    }
  }
  const bool ok = endimport(symmfound, sym);
  setarrow();
  return ok;
}
