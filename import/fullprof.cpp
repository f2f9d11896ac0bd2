// FULLPROF .pcr reader. The file is a walk along the numbered lines of the FullProf manual,
// whose presence and number depend on counts and codes read earlier; the reader reads the
// few values it needs and passes over the rest by count. A first pass lists the phases, the
// second reads up to the chosen one and imports it.
#include "import/fullprof.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/busycursor.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/imprecords.h"
#include "import/rietshared.h"

namespace {

constexpr int MAXPHASE = 8;
// pi as single precision over 180, the factor the moment angles were always converted with.
constexpr double DEGRAD = 0.01745329277777778;
// FullProf writes it behind the symbol; lines before it in the phase (bond-valence
// calculation) are not the symbol.
constexpr const char* SYMBOLMARK = "<--Space group symbol";
// Lines looked at for the marker before the line in place is taken as the symbol.
constexpr int MARKLOOKAHEAD = 20;

long long magnitude(int v) { return std::llabs(static_cast<long long>(v)); }
bool either(int v, int a, int b) { return v == a || v == b; }

// Background codes -4 and -5 (-5 a Chebyshev polynomial) refine coefficients, given after
// line 10.1 on lines of numbers (values and their codes) whose count depends on the version
// of FullProf; they are no interpolation points.
bool coefficientcode(int code) { return code == -4 || code == -5; }

// The count of numbers on a line of numbers only, up to a comment; 0 for any other line.
int numbercount(std::string_view line) {
  line = line.substr(0, line.find('!'));
  int n = 0;
  for (std::size_t p = 0; p < line.size();) {
    p = line.find_first_not_of(" \t\r", p);
    if (p == std::string_view::npos) break;
    std::size_t e = line.find_first_of(" \t\r", p);
    if (e == std::string_view::npos) e = line.size();
    std::size_t b = p;
    if (line[b] == '+') ++b;
    double v = 0;
    const auto r = std::from_chars(line.data() + b, line.data() + e, v);
    if (b == e || r.ec != std::errc() || r.ptr != line.data() + e) return 0;
    ++n;
    p = e;
  }
  return n;
}

class Pcr {
 public:
  explicit Pcr(_lsymm& sym) : sym_(sym) {}

  // One pass over the file; false when the file ended where a line was expected.
  bool walk() {
    if (!title()) return false;
    if (!head()) return false;
    for (int p = 1; p <= nphase_; ++p)
      if (!phase(p)) return false;
    return true;
  }

  // After the first pass: the phase to import from the chooser when there are several. False
  // when the chooser was cancelled.
  bool choose() {
    if (nphase_ > 1) {
      const int k = dociflst();
      if (k < 1 || k > nphase_) return false;
      nphase_ = k;
    }
    pass_ = 1;
    return true;
  }

  // Vector lengths are recomputed for the formats whose moments are given by components.
  bool componentmoments() const {
    return chosenformat_ == 1 || either(chosenformat_, 5, -5) || either(chosenformat_, 10, -10);
  }
  double lineno() const { return lineno_; }
  bool outofmemory() const { return outofmemory_; }

 private:
  // Reads the line numbered `no`: the next that is neither blank nor a comment.
  bool get(double no) {
    lineno_ = no;
    return implines::getline(line_);
  }
  bool skip(double no, long long times = 1) {
    for (long long k = 0; k < times; ++k)
      if (!get(no)) return false;
    return true;
  }
  double* scd() { return wxgen.scd; }

  // Line 1, read as it stands: a comment there is the title too.
  bool title() {
    lineno_ = 1.0;
    std::string s;
    if (!readline(limpfile, s)) return false;
    std::size_t from = 0;
    if (s.compare(0, 4, "COMM") == 0 || s.compare(0, 4, "FREE") == 0) {
      from = 4;
      if (s.size() > 4 && s[4] == ' ') from = 5;
      if (s.size() > 5 && s[5] == ' ') from = 6;
    }
    storetext(sym_.title, s.size() > from ? std::string_view(s).substr(from, 69) : std::string_view());
    return true;
  }

  // Lines 2 to 10: the job, the counts of the pattern and what they make present.
  bool head() {
    if (!get(2.0)) return false;
    int v[17] = {};
    mysscanf(line_.c_str(), " %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d ", &v[0], &v[1], &v[2], &v[3], &v[4],
             &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12], &v[13], &v[14], &v[15], &v[16]);
    job_ = v[0];
    int phases = v[2];
    background_ = v[3];
    excluded_ = v[4];
    formfactors_ = magnitude(v[5]);
    skipflag_ = v[14];
    if (phases < 1) phases = 1;
    if (phases > MAXPHASE) {
      msgbox(numbered(" Number of phases larger than %d - excess ignored", MAXPHASE), "Error");
      phases = MAXPHASE;
    }
    if (pass_ == 0) nphase_ = phases;

    if (!skip(3.0)) return false;
    ratio_ = 0.0;
    if (skipflag_ == 0) {
      if (!get(4.0)) return false;
      if (job_ >= 0 && mysscanf(line_.c_str(), " %f %f %f", &scd()[0], &scd()[1], &scd()[2]) >= 3) ratio_ = scd()[2];
    }
    if (!skip(5.0)) return false;
    if (skipflag_ == 0) {
      if (magnitude(background_) > 1 && background_ != -2 && background_ != -3 && !coefficientcode(background_) &&
          !skip(6.0, magnitude(background_)))
        return false;
      if (excluded_ > 0 && !skip(7.0, excluded_)) return false;
    }
    for (long long k = 0; k < formfactors_; ++k) {
      if (!skip(8.1)) return false;
      double first = 0.0;
      while (first != -100.0) {
        if (!get(8.2)) return false;
        mysscanf(line_.c_str(), " %f", &first);
      }
    }
    if (!skip(9.0)) return false;
    if (skipflag_ != 0) return true;
    if (!get(10.1)) return false;
    if (job_ >= 0) {
      double r[8];
      more_ = 0;
      mysscanf(line_.c_str(), " %f %f %f %f %f %f %f %f %d ", &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7],
               &more_);
      if (more_ != 0 && !skip(10.11)) return false;
    }
    if (background_ == -2) return skip(10.4);
    if (background_ == 0 || background_ == -1 || background_ == -3) {
      if (!skip(10.2, 2)) return false;
      if (background_ == -3) return skip(10.1, 2);
      if (background_ == -1) return skip(10.3, 4);
    }
    if (coefficientcode(background_)) return skipcoefficients(10.2);
    return true;
  }

  // The coefficient lines that follow: a line of values and the line of their codes, as many
  // numbers on each. The line after them, read again as the next, is the phase title: the first
  // that is no line of numbers, or a line of numbers that the line of the phase's counts
  // follows (a title made of digits), told by the other count of numbers on that line.
  bool skipcoefficients(double no) {
    for (;;) {
      const long back = std::ftell(limpfile);
      if (back < 0 || !get(no)) return false;
      const int values = numbercount(line_);
      if (values == 0) return std::fseek(limpfile, back, SEEK_SET) == 0;
      const long second = std::ftell(limpfile);
      if (second < 0 || !get(no)) return false;
      const int codes = numbercount(line_);
      if (codes == 0) return std::fseek(limpfile, second, SEEK_SET) == 0;  // a line of values alone
      if (codes != values) return std::fseek(limpfile, back, SEEK_SET) == 0;
    }
  }

  bool phase(int p) {
    const bool chosen = pass_ == 1 && p == nphase_;
    if (!get(11.1)) return false;
    static_cast<void>(add2list(trimmed(line_.substr(0, 31)).c_str(), p));

    if (!get(11.2)) return false;
    double r[4];
    furth_ = nvk_ = 0;
    mysscanf(line_.c_str(), " %d %d %d %f %f %f %d %d %d %d %d %f %d %d %d", &natom_, &restrainta_, &restraintb_,
             &r[0], &r[1], &r[2], &format_, &profile_, &symmode_, &strcode_, &furth_, &r[3], &nvk_, &peak_, &more_);
    more2_ = 0;
    if (chosen) {
      chosenformat_ = format_;
      const double g = DEGRAD * cells_[p - 1][5];
      cosg_ = std::cos(g);
      sing_ = std::sin(g);
    }
    if (more_ != 0) {
      if (!get(11.21)) return false;
      int d[3];
      mysscanf(line_.c_str(), " %d %d %d %d ", &d[0], &d[1], &d[2], &more2_);
    }
    if (!symbolline()) return false;
    if (either(format_, 10, -10) && hasmag(line_) && !skip(11.3)) return false;
    if (!symmetry(chosen)) return false;
    if (!atoms(chosen)) return false;
    if (format_ == 4) msgbox("User supplied non-magnetic format used - atom parameters may be incorrect", "Warning");
    if (format_ == 5) msgbox("User supplied magnetic format used - atom parameters may be incorrect", "Warning");
    return tail(p);
  }

  // Line 11.3. Where the line in place is not marked as the symbol, the marked line that
  // follows closely is, and the lines up to it are passed over.
  bool symbolline() {
    if (!get(11.3)) return false;
    if (line_.find(SYMBOLMARK) == std::string::npos) {
      const long back = std::ftell(limpfile);
      std::string held = line_;
      bool found = false;
      for (int k = 0; k < MARKLOOKAHEAD && implines::getline(line_); ++k)
        if (line_.find(SYMBOLMARK) != std::string::npos) {
          found = true;
          break;
        }
      if (!found) {
        line_ = held;
        if (back < 0 || std::fseek(limpfile, back, SEEK_SET) != 0) return false;
      }
    }
    // The symbol ends at the marker where the line has one, wherever it stands.
    std::string_view symbol(line_);
    const std::size_t mark = symbol.find(SYMBOLMARK);
    symbol = mark == std::string_view::npos ? symbol.substr(0, 19) : symbol.substr(0, mark);
    storetext(sym_.sghm, trimmed(std::string(symbol)));
    return true;
  }

  static bool hasmag(const std::string& s) {
    for (std::size_t k = 19; k <= 58 && k + 3 <= s.size(); ++k)
      if (strnicmp(s.c_str() + k, "Mag", 3) == 0) return true;
    return false;
  }

  bool symmetry(bool chosen) {
    int nops = 0, extra = 0;
    if (symmode_ == 0) return true;
    if (!get(11.31)) return false;
    int centring = 0, unused = 0;
    mysscanf(line_.c_str(), " %d %d %d %d", &nops, &centring, &unused, &extra);
    sym_.noncentric = centring == 1 ? 1 : 0;
    for (long long k = 0; k < magnitude(nops); ++k) {
      if (!get(11.32)) return false;
      if (chosen) passoperator();
      if (extra > 0 && !skip(11.32, extra)) return false;
    }
    return true;
  }

  void passoperator() {
    if (symmode_ == 1) {
      double m[3][4] = {};
      mysscanf(line_.c_str(), " %f %f %f %f %f %f %f %f %f %f %f %f", &m[0][0], &m[0][1], &m[0][2], &m[0][3],
               &m[1][0], &m[1][1], &m[1][2], &m[1][3], &m[2][0], &m[2][1], &m[2][2], &m[2][3]);
      ops_.matrix(m);
    } else {
      std::string op;
      for (std::size_t k = 5; k < line_.size() && k < 80; ++k)
        if (line_[k] != ' ') op += line_[k];
      ops_.text(op.c_str());
    }
    sym_.symxyz = 1;
  }

  bool atoms(bool chosen) {
    if (chosen && !allocatom(atomsinfile(natom_, limpfile, 16) + 10)) {
      outofmemory_ = true;
      return false;
    }
    if (format_ == 2 || format_ == -2 || format_ == 3 || format_ == -3) return true;
    for (int n = 0; n < natom_; ++n)
      if (!atom(chosen)) return false;
    return true;
  }

  // Line 11.41 and its follow-on lines. The numbers are cleared before every atom line, so
  // a number a short line lacks is 0 whatever the line before held.
  bool atom(bool chosen) {
    if (!get(11.41)) return false;
    _impat a{};
    a.given = 1;
    a.occ = 1.0;
    a.tftype = -1;
    zeroscd();
    double* v = scd();
    int i[3] = {};
    const char* s = line_.c_str();
    const bool taken = chosen || format_ == 0 || either(format_, 10, -10);
    if (either(format_, 10, -10)) {
      if (taken)
        mysscanf(s, " %s %s %d %d %f %f %f %f %f %d", a.label, a.typesym, &i[0], &i[1], &v[0], &v[1], &v[2], &v[3],
                 &v[4], &i[2]);
    } else if (format_ == 0 || either(format_, 4, -4)) {
      if (taken)
        mysscanf(s, " %s %s %f %f %f %f %f %d %d %d", a.label, a.typesym, &v[0], &v[1], &v[2], &v[3], &v[4], &i[0],
                 &i[1], &i[2]);
    } else if (chosen) {
      mysscanf(s, " %s %s %d %d %f %f %f %f %f %f %f %f", a.label, a.typesym, &i[0], &i[1], &v[0], &v[1], &v[2],
               &v[3], &v[4], &v[5], &v[6], &v[7]);
      moment(a, v[5], v[6], v[7]);
    }
    for (int k = 0; k < 3; ++k) a.xyz[k] = v[k];
    a.uiso = v[3];
    a.occ = v[4];
    a.tftype = 6;
    a.hastf = 1;
    storetext(a.label2, std::string_view(a.label, strnlen(a.label, sizeof a.label)).substr(0, 7));

    const int code = i[2];
    if (either(format_, 10, -10)) {
      if (!skip(11.42)) return false;
      if (code == 1 || code == 3) {
        if (!get(11.43)) return false;
        if (chosen) {
          mysscanf(line_.c_str(), " %f %f %f ", &a.vec[0], &a.vec[1], &a.vec[2]);
          a.hasvec = 1;
        }
        if (!skip(11.44)) return false;
      }
      if (code == 2 || code == 3) {
        if (!get(11.45)) return false;
        if (chosen) anisotropic(a);
        if (!skip(11.46)) return false;
      }
      if (code == 4 && (!skip(11.43) || !skip(11.44) || !skip(11.45) || !skip(11.46))) return false;
    } else if (format_ == 0) {
      if (!skip(11.42)) return false;
      if (either(code, 2, -2)) {
        if (!get(11.43)) return false;
        if (chosen) anisotropic(a);
        if (!skip(11.44)) return false;
      }
      if (either(code, 4, -4) && (!skip(11.43) || !skip(11.44) || !skip(11.45) || !skip(11.46))) return false;
    } else if (!skip(11.42) || !skip(11.43) || !skip(11.44)) {
      return false;
    }
    if (!chosen) return true;
    if (!addat(a, a.label, a.typesym)) {
      outofmemory_ = true;
      return false;
    }
    return true;
  }

  void anisotropic(_impat& a) {
    zeroscd();
    double* v = scd();
    mysscanf(line_.c_str(), " %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    for (int k = 0; k < 6; ++k) a.aniso[k] = v[k];
    if (v[1] != 0) a.tftype = 0;
    a.hastf = 1;
  }

  // The moment along the crystal axes: format -1 gives its size and the angles phi and theta
  // against Cartesian axes with x along a, the others the components themselves.
  void moment(_impat& a, double m1, double m2, double m3) {
    a.hasvec = 1;
    if (format_ != -1) {
      a.vec[0] = m1;
      a.vec[1] = m2;
      a.vec[2] = m3;
      return;
    }
    const double x = std::sin(DEGRAD * m3) * std::cos(DEGRAD * m2);
    const double y = std::sin(DEGRAD * m3) * std::sin(DEGRAD * m2);
    const double z = std::cos(DEGRAD * m3);
    const double* cell = cells_[nphase_ - 1];
    double vb = y / sing_;
    double va = x - vb * cosg_;
    double vc = z;
    va /= cell[0];
    vb /= cell[1];
    vc /= cell[2];
    const double n = std::sqrt(va * va + vb * vb + vc * vc);
    // A cell the first pass did not find gives no direction.
    if (std::isfinite(n) && n > 0) {
      a.vec[0] = va / n;
      a.vec[1] = vb / n;
      a.vec[2] = vc / n;
    }
    a.veclen = m1;
  }

  // The profile, cell and further lines of a phase (11.51 to 11.16).
  bool tail(int p) {
    int i5161 = 0, i1161 = 0, i1186 = 0;
    double* v = scd();
    if (job_ >= 0) {
      if (either(profile_, 4, -4)) {
        if (!skip(11.51) || !skip(11.52)) return false;
      } else {
        if (!get(11.51)) return false;
        mysscanf(line_.c_str(), " %f %f %f %f %f %f %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &i5161);
        if (!skip(11.52)) return false;
      }
      if (!get(11.61)) return false;
      mysscanf(line_.c_str(), " %f %f %f %f %f %f %f %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &i1161);
      if (!skip(11.62)) return false;
      if (peak_ == 11 && (!skip(11.63) || !skip(11.64))) return false;
      if (!get(11.71)) return false;
      zeroscd();
      cell(p);
      if (!skip(11.72) || !skip(11.81) || !skip(11.82)) return false;
      if ((peak_ == 4 || peak_ == 8 || peak_ == 11 || peak_ == 12) && !skip(11.83)) return false;
      if (ratio_ < 0 && (!skip(11.84) || !skip(11.85))) return false;
    } else {
      if (!skip(11.51) || !skip(11.52) || !skip(11.61) || !skip(11.62) || !skip(11.63) || !skip(11.64)) return false;
      if (!get(11.71)) return false;
      cell(p);
      if (!skip(11.72) || !skip(11.81) || !skip(11.82) || !skip(11.83)) return false;
    }
    if (more2_ == 1) {
      if (!get(11.86)) return false;
      mysscanf(line_.c_str(), " %f %f %f %d %d", &v[0], &v[1], &v[2], &v[3], &i1186);
      if (!skip(11.87)) return false;
    }
    if (either(i1186, 1, -1) && !skip(11.88)) return false;
    if (either(i1161, 1, -1) && !skip(11.9)) return false;
    if (i5161 == 7 && !skip(11.101)) return false;
    if (i5161 > 8 && !skip(11.102, 2)) return false;
    if (nvk_ > 0 && !skip(11.11, 2LL * nvk_)) return false;
    if (furth_ > 0 && !skip(11.12, furth_)) return false;
    if ((strcode_ == 1 || strcode_ == 3) && !skip(11.13)) return false;
    if ((strcode_ == 2 || strcode_ == 3) && !skip(11.14)) return false;
    if (restrainta_ > 0 && !skip(11.15, restrainta_)) return false;
    if (restraintb_ > 0 && !skip(11.16, restraintb_)) return false;
    return true;
  }

  void cell(int p) {
    double* v = scd();
    mysscanf(line_.c_str(), " %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    for (int k = 0; k < 6; ++k) sym_.cell[k] = cells_[p - 1][k] = v[k];
    sym_.cellfound = 1;
  }

  _lsymm& sym_;
  int pass_ = 0, nphase_ = 0;
  double lineno_ = 0;
  std::string line_;
  bool outofmemory_ = false;
  OperatorSink ops_;
  // Values of the pattern and of the phase being walked; a line that lacks one keeps it.
  int job_ = 0, background_ = 0, excluded_ = 0, skipflag_ = 0;
  long long formfactors_ = 0;
  double ratio_ = 0;
  int more_ = 0, more2_ = 0;
  int natom_ = 0, restrainta_ = 0, restraintb_ = 0, format_ = 0, profile_ = 0, symmode_ = 0, strcode_ = 0;
  int furth_ = 0, nvk_ = 0, peak_ = 0;
  int chosenformat_ = 0;
  double cells_[MAXPHASE][6] = {};
  double cosg_ = 1, sing_ = 0;
};

}  // namespace

bool qfullp(int noask) {
  _lsymm sym{};
  sym.noncentric = 1;
  if (!askimport(14, noask, 1)) return false;
  initimport(0);
  setwatch();
  Pcr pcr(sym);
  for (int pass = 0; pass < 2; ++pass) {
    if (!pcr.walk()) {
      closeimpfile();
      setarrow();
      if (!pcr.outofmemory()) msgbox(readfailtext(pcr.lineno()), "Error");
      return false;
    }
    if (pass == 0) {
      if (!pcr.choose()) {
        closeimpfile();
        setarrow();
        return false;
      }
      std::rewind(limpfile);
    }
  }
  closeimpfile();
  if (pcr.componentmoments()) corrvec();
  const bool ok = endimport(false, sym);
  setarrow();
  return ok;
}
