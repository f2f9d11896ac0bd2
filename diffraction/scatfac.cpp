// SCATFAC.DAT and the scattering factors taken from it.
#include "diffraction/scatfac.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/alerts.h"
#include "core/keptresults.h"
#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/textutil.h"

namespace {

// Longest token kept; the rest of a longer one is skipped, so no symbol can overrun.
constexpr std::size_t TOKENMAX = 63;

// Whitespace-separated tokens of the file; line ends have no meaning but to say where a token
// stands.
class Tokens {
 public:
  explicit Tokens(FILE* f) : f_(f) {}
  // The next token, or false at the end of the file.
  bool peek(std::string& out) {
    if (!have_) have_ = read(token_);
    out = token_;
    return have_;
  }
  void take() { have_ = false; }
  // The line (from 1) of the token peeked last.
  int line() const { return tokenline_; }

 private:
  bool read(std::string& out) {
    out.clear();
    int c;
    do {
      c = std::fgetc(f_);
      if (c == '\n') ++line_;
    } while (c != EOF && std::isspace(c));
    if (c == EOF) return false;
    tokenline_ = line_;
    for (; c != EOF && !std::isspace(c); c = std::fgetc(f_))
      if (out.size() < TOKENMAX) out.push_back(static_cast<char>(c));
    if (c == '\n') ++line_;
    return true;
  }
  FILE* f_;
  std::string token_;
  bool have_ = false;
  int line_ = 1, tokenline_ = 1;
};

bool wholeint(const std::string& s, int& v) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long x = std::strtol(s.c_str(), &end, 10);
  if (*end || errno || x < -1000000 || x > 1000000) return false;
  v = static_cast<int>(x);
  return true;
}

// A finite number, written whole ("nan" and "inf" are no scattering factors).
bool wholereal(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  const double x = std::strtod(s.c_str(), &end);
  if (*end || !std::isfinite(x)) return false;
  v = x;
  return true;
}

// The coefficients keep every factor, and the square of a sum of many, a number: an X-ray
// factor at most the sum of its a's and c (the b's are not negative), and a neutron length,
// each far above those of any element and far below what would overflow.
constexpr double FACTORMAX = 1e6;
bool usable(const double* row) {
  double sum = std::fabs(row[8]);
  for (int g = 0; g < 4; ++g) {
    if (!(row[2 * g + 1] >= 0)) return false;
    sum += std::fabs(row[2 * g]);
  }
  return sum <= FACTORMAX && std::fabs(row[9]) <= FACTORMAX;
}

int failed(FILE* f, const std::string& message) {
  if (f) std::fclose(f);
  painterr(message);
  return 0;
}

// The table of the last read that succeeded, with the identity of the file it came from:
// read again only when the file found is another (whatever its path) or has changed since.
struct KeptTable {
  struct stat file {};
  int count = 0;
  std::vector<double> rows;
};
KeptTable kept;
// The rows being read, or those of a table forgotten while still in use.
std::vector<double> reading;

bool samefile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

void forgetscat() {
  // A calculation that holds the kept rows keeps them.
  if (dffrct.scattab && dffrct.scattab == kept.rows.data()) reading.swap(kept.rows);
  kept = KeptTable{};
}

int getscat() {
  const std::string path = Paths::programFile("SCATFAC.DAT");
  struct stat now {};
  if (!kept.rows.empty() && ::stat(path.c_str(), &now) == 0 && samefile(now, kept.file)) {
    // The kept rows themselves: nothing writes to the table but a read.
    dffrct.scattab = kept.rows.data();
    dffrct.nscat = kept.count;
    return 1;
  }
  forgetscat();
  reading.assign(static_cast<std::size_t>(SCATROWS) * SCATVALS, 0.0);
  dffrct.scattab = reading.data();
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return failed(nullptr, "Scattering factor file open failed");
  struct stat opened {};
  const bool identified = ::fstat(fileno(f), &opened) == 0;
  Tokens in(f);
  dffrct.nscat = 0;
  std::string token;
  int number = 0;
  for (;;) {
    // "%d %s": an element number and a symbol begin every record.
    if (!in.peek(token) || !wholeint(token, number)) break;
    const int line = in.line();
    in.take();
    if (!in.peek(token)) break;
    in.take();
    if (dffrct.nscat >= SCATROWS) {
      std::fclose(f);
      toomany(SCATROWS, "scattering factors");
      return 0;
    }
    double* row = dffrct.scattab + dffrct.nscat * SCATVALS;
    for (int v = 0; v < SCATVALS; ++v) row[v] = 0.0;
    // Up to ten reals; one missing lets the closing number be taken as a real.
    double x;
    for (int v = 0; v < SCATVALS && in.peek(token) && wholereal(token, x); ++v) {
      row[v] = x;
      in.take();
    }
    int closing = 0;
    if (!in.peek(token)) break;  // the last record without its closing number is not counted
    if (!wholeint(token, closing) || closing != dffrct.nscat + 1)
      return failed(f, "Missing or extra scattering factor");
    if (!usable(row)) return failed(f, numbered("Scattering factor out of range in SCATFAC.DAT - line: %d", line));
    in.take();
    ++dffrct.nscat;
  }
  std::fclose(f);
  if (identified) {
    kept.file = opened;
    kept.count = dffrct.nscat;
    kept.rows.swap(reading);  // the same block, now kept
    keepresult(forgetscat);
  }
  return 1;
}

int scatrow(int type) {
  while (type > 100) type -= 100;
  return type >= 1 && type <= dffrct.nscat ? type - 1 : -1;
}

bool scatrowsok() {
  for (int i = 0; i < bc.natom; ++i)
    if (scatrow(inat[i].type) < 0) {
      painterr("No scattering factor for atom type " + std::to_string(inat[i].type));
      return false;
    }
  return true;
}

double scatvalue(int row, double s2, bool neutrons) {
  const double* c = dffrct.scattab + row * SCATVALS;
  if (neutrons) return c[9];
  return c[0] * std::exp(-c[1] * s2) + c[2] * std::exp(-c[3] * s2) + c[4] * std::exp(-c[5] * s2) +
         c[6] * std::exp(-c[7] * s2) + c[8];
}

ScatTable::ScatTable() {
  dffrct.scattab = nullptr;  // getscat gives the rows
  dffrct.nscat = 0;
}

ScatTable::~ScatTable() { dffrct.scattab = nullptr; }
