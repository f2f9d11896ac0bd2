// The record walker of the free-format older layouts.
#include "strfile/oldrecords.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"

namespace {

// `isreal` picks which of `d` and `i` holds the value. A real put into an integer field is
// truncated, so 2.7 stores 2, and a number aimed at a text target is dropped.
void put(const OldTo& to, double d, long long i, bool isreal) {
  switch (to.kind) {
    case OldTo::Int: *static_cast<int*>(to.p) = isreal ? static_cast<int>(d) : static_cast<int>(i); break;
    case OldTo::UInt:
      *static_cast<unsigned*>(to.p) = isreal ? static_cast<unsigned>(d) : static_cast<unsigned>(i);
      break;
    case OldTo::Double: *static_cast<double*>(to.p) = isreal ? d : static_cast<double>(i); break;
    case OldTo::Text:
    case OldTo::String:
    case OldTo::None: break;
  }
}

void puttext(const OldTo& to, const std::string& w) {
  if (to.kind == OldTo::String) {
    *static_cast<std::string*>(to.p) = w;
  } else if (to.kind == OldTo::Text && to.size > 0) {
    // A NUL inside the text ends it, as in the buffer it goes into.
    std::size_t n = std::min(strnlen(w.c_str(), w.size()), static_cast<std::size_t>(to.size - 1));
    // Clearing all `size` bytes supplies the terminator, since at most size - 1 are copied: with
    // size 8, a ten-character word keeps its first seven.
    std::memset(to.p, 0, static_cast<std::size_t>(to.size));
    std::memcpy(to.p, w.data(), n);
  }
}

}  // namespace

int readvalues(std::FILE* fp, OldConv conv, int count, const OldTo* to) {
  for (int k = 0; k < count; ++k) {
    const OldTo none;
    // Without a target the value is still scanned, so the file position advances just as if it
    // were stored.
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
        // Going through long long keeps the top bit: FFFFFFFF arrives as 4294967295, not as -1.
        put(t, 0, static_cast<long long>(v), false);
        break;
      }
      case OldConv::Token: {
        std::string w;
        if (myfscanf(fp, " %s", &w) != 1) return k;
        puttext(t, w);
        break;
      }
      case OldConv::Line: {
        std::string w;
        if (!readline(fp, w)) return k;
        puttext(t, w);
        break;
      }
      case OldConv::Space: skipspace(fp); break;
    }
  }
  return count;
}

namespace {

int walk(std::FILE* fp, const OldRecord* rows, int n, long* at, bool keep) {
  for (int r = 0; r < n; ++r) {
    const OldRecord& row = rows[r];
    // The condition may test fields stored by earlier rows. When `keep` is false nothing is
    // stored, so it sees whatever those fields held before the walk.
    if (row.when && !row.when()) continue;
    // A row marked `more` leaves `at` on the row before, so a failure there is reported where the
    // whole record began.
    if (at && !row.more) {
      // A value record begins at its first value; a line read where the file stands.
      if (row.conv != OldConv::Line) skipspace(fp);
      *at = std::ftell(fp);
    }
    const OldTo* to = keep ? row.to : nullptr;
    // With need 0 a row of five values must convert all five; with the default need 1 it passes
    // after one, and the fields of the others stay as they were.
    if (row.count > 0 && readvalues(fp, row.conv, row.count, to) < (row.need > 0 ? row.need : row.count)) return r;
    if (keep && row.after) row.after();
  }
  return -1;
}

}  // namespace

int walkrows(std::FILE* fp, const OldRecord* rows, int n, long* at) { return walk(fp, rows, n, at, true); }

int passrows(std::FILE* fp, const OldRecord* rows, int n, long* at) { return walk(fp, rows, n, at, false); }

bool readrows(std::FILE* fp, const OldRecord* rows, int n) { return walkrows(fp, rows, n) < 0; }

void skipspace(std::FILE* fp) {
  int c;
  while ((c = std::fgetc(fp)) != EOF)
    if (!std::isspace(static_cast<unsigned char>(c))) {
      std::ungetc(c, fp);
      return;
    }
}

int lineofoffset(std::FILE* fp, long at) {
  // The position is put back at the end, so the count can be taken in the middle of a read.
  long here = std::ftell(fp);
  if (at < 0 || std::fseek(fp, 0, SEEK_SET) != 0) return 0;
  int ends = 0, c = 0, last = 0;
  for (long k = 0; k < at && (c = std::fgetc(fp)) != EOF; ++k) {
    if (c == '\n') ++ends;
    last = c;
  }
  bool atend = std::fgetc(fp) == EOF;
  std::fseek(fp, here, SEEK_SET);
  return last == '\n' && atend ? std::max(ends, 1) : ends + 1;
}

bool restofline(std::FILE* fp, std::string& line) { return readline(fp, line); }

void OldLimits::reached(const char* what, int limit) {
  if (seen_.insert(what).second) toomany(limit, what);
}

// The clamp stops a damaged count from reserving huge blocks: 70000 with 100 extra reserves 65636,
// and a negative count reserves just the extra.
int oldahead(int announced, int extra) { return std::clamp(announced, 0, 1 << 16) + extra; }

bool roomforfragments() {
  if (bc.bndoption != Boundary::inputatoms) return true;
  if (bc.nfrag < 0) return false;
  if (bc.nfrag >= bc.fragcap && !growblock(frag, bc.fragcap, oldahead(bc.nfrag, 1))) {
    msgbox("Allocation of memory for fragments failed", "Message");
    return false;
  }
  return true;
}

bool allocateinputs() {
  if (nalinat(oldahead(bc.natom, 100)) != 1) return false;
  if (bc.nbond && ialinbo(oldahead(bc.nbond, 4)) != 1) return false;
  return !bc.npoly || ialinpo(oldahead(bc.npoly, 4)) == 1;
}

void holdsymmat(OldLimits& lim) {
  if (bc.nsymmat > MAXSYMOP) {
    lim.reached("symmetry matrices", MAXSYMOP);
    bc.nsymmat = MAXSYMOP;
  }
}

// Growing by at least 100 keeps reallocation rare: with room for 100 atoms, atom 100 asks for 200.
bool roomforatom(int i) { return i < bc.natommax || ialinat(std::max(i + 1, bc.natommax + 100)) == 1; }
bool roomforbond(int i) { return i < bc.nbondmax || ialinbo(std::max(i + 1, bc.nbondmax + 4)) == 1; }
bool roomforpoly(int i) { return i < bc.npolymax || ialinpo(std::max(i + 1, bc.npolymax + 4)) == 1; }

void setlabel(char (&label)[8], const std::string& token) { storetext(label, token == "*" ? "" : token); }

bool readintlist(std::FILE* fp, int n, int* table, int cap, const char* what, OldLimits& lim) {
  for (int k = 0; k < n; ++k) {
    int v = 0;
    if (myfscanf(fp, " %d", &v) != 1) return false;
    // Scanning goes on past the table so that the file position ends behind the whole list,
    // whatever its length.
    if (k < cap)
      table[k] = v;
    else if (k == cap)
      lim.reached(what, cap);
  }
  return true;
}

namespace {

int formnumber = 0;  // scratch of a form record
// The rows below point into this one object, so each form must be copied out before the next is
// read.
_infm form;

const OldRecord formrows[] = {
    {OldConv::Int, 1, {&formnumber}},
    {OldConv::Int, 3, {&form.hkl[0], &form.hkl[1], &form.hkl[2]}},
    {OldConv::Real, 1, {&form.dist}},
};

}  // namespace

void keepform(int set, int j, const _infm& f, OldLimits& lim) {
  if (j < MAXFORM)
    infm[set][j] = f;
  else if (j == MAXFORM)
    lim.reached("crystal forms", MAXFORM);
}

bool readforms(std::FILE* fp, int set, int n, OldLimits& lim) {
  for (int j = 0; j < n; ++j) {
    // The index row passes with a single value, so clearing first keeps the indices of the form
    // before from showing through.
    form = _infm{};
    if (!readrows(fp, formrows)) return false;
    keepform(set, j, form, lim);
  }
  return true;
}

bool passforms(std::FILE* fp, int n) {
  for (int j = 0; j < n; ++j)
    if (passrows(fp, formrows, static_cast<int>(std::size(formrows))) >= 0) return false;
  return true;
}

bool readindividual(std::FILE* fp, int i, int forms, OldLimits& lim) {
  constexpr int MAXFORMS = 6, MAXATOMS = 60;
  // One pass more than there are forms: with two forms, passes 0 and 1 read distances and pass 2
  // the slice offset.
  for (int k = 0; k <= forms; ++k) {
    double v = 0;
    if (myfscanf(fp, " %f", &v) != 1) return false;
    bool slcoff = k == forms;
    // The offset is exempt from the form limit: with eight forms, passes 6 and 7 are dropped but
    // pass 8 is still stored. Both tables count from 1, hence the + 1 below.
    if (i >= MAXATOMS || (!slcoff && k >= MAXFORMS)) {
      lim.reached("individual distances", i >= MAXATOMS ? MAXATOMS : MAXFORMS);
      continue;
    }
    (slcoff ? bc.slcoff[i + 1] : bc.indivdst[k + 1][i + 1]) = v;
  }
  return true;
}
