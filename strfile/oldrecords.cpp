// The record walker of the free-format older layouts.
#include "strfile/oldrecords.h"

#include <algorithm>
#include <cstring>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/scan.h"

namespace {

void put(const OldTo& to, double d, long long i, bool isreal) {
  switch (to.kind) {
    case OldTo::Int: *static_cast<int*>(to.p) = isreal ? static_cast<int>(d) : static_cast<int>(i); break;
    case OldTo::UInt:
      *static_cast<unsigned*>(to.p) = isreal ? static_cast<unsigned>(d) : static_cast<unsigned>(i);
      break;
    case OldTo::Double: *static_cast<double*>(to.p) = isreal ? d : static_cast<double>(i); break;
    case OldTo::Text:
    case OldTo::None: break;
  }
}

}  // namespace

int readvalues(std::FILE* fp, OldConv conv, int count, const OldTo* to) {
  for (int k = 0; k < count; ++k) {
    const OldTo none;
    const OldTo& t = to && k < OLDMAXVALUES ? to[k] : none;
    switch (conv) {
      case OldConv::Int: {
        int v = 0;
        if (myfscanf(fp, " %d", &v) != 1) return k;
        put(t, 0, v, false);
        break;
      }
      case OldConv::Real: {
        double v = 0;
        if (myfscanf(fp, " %f", &v) != 1) return k;
        put(t, v, 0, true);
        break;
      }
      case OldConv::Hex: {
        unsigned v = 0;
        if (myfscanf(fp, " %8X", &v) != 1) return k;
        put(t, 0, static_cast<long long>(v), false);
        break;
      }
      case OldConv::Token: {
        std::string w;
        if (myfscanf(fp, " %s", &w) != 1) return k;
        if (t.kind == OldTo::Text && t.size > 0) {
          std::size_t n = std::min(w.size(), static_cast<std::size_t>(t.size - 1));
          std::memset(t.p, 0, static_cast<std::size_t>(t.size));
          std::memcpy(t.p, w.data(), n);
        }
        break;
      }
    }
  }
  return count;
}

bool readrows(std::FILE* fp, const OldRecord* rows, int n) {
  for (int r = 0; r < n; ++r) {
    const OldRecord& row = rows[r];
    if (row.when && !row.when()) continue;
    if (row.count > 0 && readvalues(fp, row.conv, row.count, row.to) == 0) return false;
    if (row.after) row.after();
  }
  return true;
}

bool restofline(std::FILE* fp, std::string& line) { return readline(fp, line); }

void OldLimits::reached(const char* what, int limit) {
  if (seen_.insert(what).second) toomany(limit, what);
}

int oldahead(int announced, int extra) { return std::clamp(announced, 0, 1 << 16) + extra; }

bool roomforatom(int i) { return i < bc.natommax || ialinat(std::max(i + 1, bc.natommax + 100)) == 1; }
bool roomforbond(int i) { return i < bc.nbondmax || ialinbo(std::max(i + 1, bc.nbondmax + 4)) == 1; }
bool roomforpoly(int i) { return i < bc.npolymax || ialinpo(std::max(i + 1, bc.npolymax + 4)) == 1; }

void setlabel(char (&label)[8], const std::string& token) {
  std::memset(label, 0, sizeof label);
  if (token == "*") return;
  std::memcpy(label, token.data(), std::min(token.size(), sizeof label - 1));
}

bool readintlist(std::FILE* fp, int n, int* table, int cap, const char* what, OldLimits& lim) {
  for (int k = 0; k < n; ++k) {
    int v = 0;
    if (myfscanf(fp, " %d", &v) != 1) return false;
    if (k < cap)
      table[k] = v;
    else if (k == cap)
      lim.reached(what, cap);
  }
  return true;
}
