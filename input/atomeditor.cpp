// Input atom editor rules.
#include "input/atomeditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "input/atomlist.h"

namespace {

// Record editors call a real changed when it moved by more than the six digits shown.
constexpr double kFieldTolerance = 5e-6;
// Applied to the vector length alone: a length that moved by 0.0005 counts as unchanged, while a
// vector component that moved as much counts as a change under the default tolerance.
constexpr double kLengthTolerance = 0.001;

bool differs(double a, double b, double tolerance = kFieldTolerance) { return std::fabs(a - b) > tolerance; }

// Brings a typed colour component into one byte before rgb2cref packs it: 300 becomes 255 and -5
// becomes 0.
int component(int v) { return std::clamp(v, 0, 255); }

// Text beyond 159 characters is cut. The arguments go on to a C variadic call, so a std::string
// has to be passed as its c_str().
std::string format(const char* fmt, auto... args) {
  char line[160];
  std::snprintf(line, sizeof line, fmt, args...);
  return line;
}

// Forms of the boundary with an overall distance the tables can take.
int overallforms() { return std::clamp(bc.nformbnd, 0, INDIVFORMS); }

// n counts from 1. strnlen stops at the end of the array, so a label that fills it without a
// terminating null is still read within bounds.
std::string recordlabel(int n) {
  const _inat& a = inat[n - 1];
  return std::string(a.label, strnlen(a.label, sizeof a.label));
}

// The tab texts are the keys that atomhelppage compares exactly, so renaming a notebook tab means
// changing its entry here too.
const struct {
  const char* tab;
  const char* page;
} helppages[] = {
    {"Basic", "hidd_propat_basic.htm"},
    {"Temp. Factors", "hidd_propat_tfacs.htm"},
    {"Vector", "hidd_propat_vect.htm"},
    {"Central Distances", "hidd_propat_cent.htm"},
    {"Slice Offset", "hidd_propat_sloff.htm"},
};

// Takes back an atom that was appended and then refused. It must be the last one, because lowering
// the count removes just the end of the list, and a sole remaining atom is kept. The record itself
// is left behind; appendinputatom clears the slot when it is used again.
void dropappended(AtomEditState& s) {
  if (s.adding && bc.natom > 1 && s.curatom == bc.natom) {
    --bc.natom;
    bc.atnewflag = 1;  // the list lost a row
  }
}

}  // namespace

// The temperature-factor and vector pages need their array as well as their flag, so the load,
// test and store functions index elip and atvec on the page flag alone. Central distances and
// slice offset exclude each other through the boundary option.
AtomPages atompages() {
  AtomPages p;
  p.tfpage = bc.hastfac && bc.bndoption != Boundary::inputatoms && elip;
  p.cdpage = bc.indivdist && bc.bndoption != Boundary::slice;
  p.slpage = bc.indivdist && bc.bndoption == Boundary::slice;
  p.vecpage = bc.hasvectors && atvec;
  return p;
}

// Guards the column index of bc.indivdst and bc.slcoff, which count atoms from 1: atom 60 has a
// column, atom 61 has none.
bool hasindivcolumn(int n) { return n >= 1 && n <= INDIVATOMS; }

AtomFields atomfieldsof(int n, const AtomPages& pages) {
  AtomFields f;
  const _inat& a = inat[n - 1];
  for (int k = 0; k < 3; ++k) {
    f.rim[k] = cref2rgb(a.rimcol, k);
    f.fill[k] = cref2rgb(a.fillcol, k);
    f.xyz[k] = a.xyz[k];
  }
  f.fillpat = a.fillpat;
  f.rimpat = a.rimpat;
  f.label = recordlabel(n);
  f.pen = a.pen;
  f.radius = a.radius;
  f.type = a.type;
  f.linewidth = a.linewidth;
  f.shubnikov = a.shubnikov != 0;
  f.useshade = a.useshade != 0;
  f.hachspace = a.hachspace;
  f.hachpat = a.hachpat;
  // Fields of an absent page keep their zero defaults, and the change test and the store skip them
  // by the same page flags.
  if (pages.tfpage) {
    std::copy(std::begin(elip[n - 1].coef), std::end(elip[n - 1].coef), f.coef);
    f.tftype = elip[n - 1].tftype;
  }
  if (pages.vecpage) {
    std::copy(std::begin(atvec[n - 1].comp), std::end(atvec[n - 1].comp), f.vec);
    f.veclen = atvec[n - 1].length;
  }
  if (pages.cdpage || pages.slpage) {
    if (hasindivcolumn(n)) {
      // The table counts forms from 1 and the fields from 0, so form 1 lands in dist[0].
      for (int r = 1; r <= INDIVFORMS; ++r) f.dist[r - 1] = bc.indivdst[r][n];
      f.offset = bc.slcoff[n];
    } else {
      // Forms beyond overallforms() have no overall distance to show and stay at 0.
      for (int r = 1; r <= overallforms(); ++r) f.dist[r - 1] = infm[1][r - 1].dist;
      f.offset = bc.sliceoffset;
    }
  }
  return f;
}

// Integers, flags, colours and the label are compared exactly, reals with a tolerance. Running
// this after storeatomfields would compare the fields with themselves, so callers test first.
bool atomfieldsdiffer(int n, const AtomFields& f, const AtomPages& pages) {
  const _inat& a = inat[n - 1];
  if (f.rimpat != a.rimpat || f.fillpat != a.fillpat || f.pen != a.pen || f.type != a.type || f.hachpat != a.hachpat)
    return true;
  if (f.label != recordlabel(n)) return true;
  if (f.shubnikov != (a.shubnikov != 0) || f.useshade != (a.useshade != 0)) return true;
  for (int k = 0; k < 3; ++k)
    if (f.rim[k] != cref2rgb(a.rimcol, k) || f.fill[k] != cref2rgb(a.fillcol, k)) return true;
  if (differs(f.radius, a.radius) || differs(f.linewidth, a.linewidth) || differs(f.hachspace, a.hachspace))
    return true;
  for (int k = 0; k < 3; ++k)
    if (differs(f.xyz[k], a.xyz[k])) return true;
  if (pages.tfpage) {
    const _elip& e = elip[n - 1];
    if (f.tftype != e.tftype) return true;
    for (int k = 0; k < 6; ++k)
      if (differs(f.coef[k], e.coef[k])) return true;
  }
  if (pages.vecpage) {
    const _atvec& v = atvec[n - 1];
    for (int k = 0; k < 3; ++k)
      if (differs(f.vec[k], v.comp[k])) return true;
    if (differs(f.veclen, v.length, kLengthTolerance)) return true;
  }
  // An atom past the tables shows the overall values, which are not its own, so its distances and
  // offset take no part in the test.
  if (pages.cdpage && hasindivcolumn(n))
    for (int r = 1; r <= INDIVFORMS; ++r)
      if (differs(f.dist[r - 1], bc.indivdst[r][n])) return true;
  if (pages.slpage && hasindivcolumn(n) && differs(f.offset, bc.slcoff[n])) return true;
  return false;
}

// The cut comes before the blanks are replaced: "Carbon 12" is cut to "Carbon " and kept as
// "Carbon_".
std::string storedlabel(const std::string& typed) {
  std::string label = typed.substr(0, sizeof(_inat::label) - 1);
  std::replace(label.begin(), label.end(), ' ', '_');
  return label;
}

void storelabel(char (&label)[8], const std::string& typed) {
  const std::string s = storedlabel(typed);
  // Clearing first removes the rest of a longer old label and supplies the terminating null, since
  // at most 7 of the 8 bytes are then filled.
  std::memset(label, 0, sizeof label);
  std::memcpy(label, s.data(), s.size());
}

void storeatomfields(int n, const AtomFields& f, const AtomPages& pages) {
  _inat& a = inat[n - 1];
  a.useshade = f.useshade ? 1 : 0;
  a.hachspace = f.hachspace;
  a.hachpat = f.hachpat;
  a.rimpat = f.rimpat;
  a.fillpat = f.fillpat;
  a.pen = f.pen;
  a.radius = f.radius;
  a.linewidth = f.linewidth;
  a.type = f.type;
  storelabel(a.label, f.label);
  for (int k = 0; k < 3; ++k) a.xyz[k] = f.xyz[k];
  a.rimcol = static_cast<unsigned>(rgb2cref(component(f.rim[0]), component(f.rim[1]), component(f.rim[2])));
  a.fillcol = static_cast<unsigned>(rgb2cref(component(f.fill[0]), component(f.fill[1]), component(f.fill[2])));
  a.shubnikov = f.shubnikov ? 1 : 0;
  if (pages.tfpage) {
    std::copy(std::begin(f.coef), std::end(f.coef), elip[n - 1].coef);
    elip[n - 1].tftype = f.tftype;
  }
  if (pages.vecpage) {
    std::copy(std::begin(f.vec), std::end(f.vec), atvec[n - 1].comp);
    atvec[n - 1].length = f.veclen;
  }
  // The tables have no column for this atom, so writing on would go past them.
  if (!hasindivcolumn(n)) return;
  if (pages.cdpage)
    for (int r = 1; r <= INDIVFORMS; ++r) bc.indivdst[r][n] = f.dist[r - 1];
  if (pages.slpage) bc.slcoff[n] = f.offset;
}

// Writes straight into the records, so slot n must already exist. Any atom but the first also
// needs the one before it to hold its final values, as those are what it copies.
void setatomdefault(int n) {
  _inat& a = inat[n - 1];
  if (n == 1) {
    a = _inat{};
    std::snprintf(a.label, sizeof a.label, "%s", "xxx");
    a.type = 1;
    a.radius = 0.2;
    a.rimcol = static_cast<unsigned>(rgb2cref(0, 0, 0));
    a.fillcol = static_cast<unsigned>(rgb2cref(255, 255, 255));
    a.rimpat = 15;
    a.pen = 1;
    a.shubnikov = 1;
    a.hachspace = 0.3;
    if (bc.hasvectors && atvec) std::fill(std::begin(atvec[0].comp), std::end(atvec[0].comp), 0.0);
    if (bc.hastfac && elip) {
      _elip& e = elip[0];
      // Which part of the record is filled depends on the boundary option: the six coefficients
      // normally, but axis lengths and directions when the boundary is given as input atoms and
      // temperature factors are on.
      if (bc.bndoption != Boundary::inputatoms) {
        std::fill(std::begin(e.coef), std::end(e.coef), 0.0);
      } else if (bc.tfacton) {
        // Axis lengths 0.2, then the unit matrix as the axis directions.
        static const double sphere[12] = {0.2, 0.2, 0.2, 1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::copy(std::begin(sphere), std::end(sphere), e.eigen);
      }
    }
  } else {
    // The whole record is copied, label and coordinates included, so the new atom starts on top of
    // the one before. Its temperature factors are not copied.
    a = inat[n - 2];
    if (bc.hasvectors && atvec) atvec[n - 1] = atvec[n - 2];
  }
  if (!bc.indivdist || !hasindivcolumn(n)) return;
  if (!bc.slicemode) {
    for (int r = 1; r <= overallforms(); ++r) bc.indivdst[r][n] = infm[1][r - 1].dist;
    return;
  }
  bc.slcoff[n] = bc.sliceoffset;
  // In slice mode the first two forms are the two faces of the slice, and their distances add up
  // to sliced x slicethick. With sliced 2, slicethick 3 and sliceoffset 0.5 they are 2 x 2.5 = 5
  // and 0.5 x 2 = 1, together 6.
  bc.indivdst[1][n] = bc.sliced * (bc.slicethick - bc.sliceoffset);
  bc.indivdst[2][n] = bc.sliceoffset * bc.sliced;
  for (int r = 3; r <= overallforms(); ++r) bc.indivdst[r][n] = infm[1][r - 1].dist;
}

// ---- stepping

AtomEditState atomeditbegin(int n, int adding) {
  AtomEditState s;
  s.curatom = n;
  s.adding = adding;
  if (adding) {
    setatomdefault(n);
    // Makes the step buttons ask about saving even when the user leaves the defaults as they are.
    s.newunsaved = true;
  }
  s.pages = atompages();
  return s;
}

std::string atomedittitle(const AtomEditState& s) {
  return format("%s Atom Number %d", s.adding ? "Add" : "Revise", s.curatom);
}

bool atomeditonlast(const AtomEditState& s) { return s.curatom >= bc.natom; }

std::string atomheading(int n) {
  const _inat& a = inat[n - 1];
  return format("%6s %8.4f %8.4f %8.4f", recordlabel(n).c_str(), a.xyz[0], a.xyz[1], a.xyz[2]);
}

std::string distancerowlabel(int f) {
  // Both limits matter: the boundary may have fewer forms than there are rows, and infm is read no
  // further than MAXFORM.
  if (f < 1 || f > std::min(bc.nformbnd, MAXFORM)) return "";
  const _infm& m = infm[1][f - 1];
  return format(" %4d    %5d %5d %5d      %8.4f", f, m.hkl[0], m.hkl[1], m.hkl[2], m.dist);
}

std::string sliceindicestext() { return format("%5d %5d %5d", bc.slicehkl[0], bc.slicehkl[1], bc.slicehkl[2]); }

bool atomeditlast(AtomEditState& s, const AtomFields& shown, const std::function<bool()>& save) {
  if (s.curatom <= 1) return false;
  if (s.newunsaved || atomfieldsdiffer(s.curatom, shown, s.pages)) {
    if (save()) {
      bc.atnewflag = 1;
      storeatomfields(s.curatom, shown, s.pages);
    } else {
      // Has to run before curatom is lowered, because it recognises the appended atom by curatom
      // being the last one.
      dropappended(s);
    }
    s.newunsaved = false;
  }
  // Stepping back ends adding. Otherwise the next "Next" would write defaults over an atom that
  // already exists.
  s.adding = 0;
  --bc.listsel;
  --s.curatom;
  return true;
}

bool atomeditnext(AtomEditState& s, const AtomFields& shown, const std::function<bool()>& save) {
  // The list grows before the fields are saved, so a failed allocation returns with the editor
  // still on the same atom and nothing stored.
  if (atomeditonlast(s)) {
    // The slot may hold an atom deleted before: the new atom starts from clear records.
    if (!appendinputatom()) return false;
    stpeep();
    ++s.adding;
  }
  // A refused save leaves the record as it was, and unlike in atomeditlast a new atom then stays
  // in the list with its defaults.
  if (s.newunsaved || atomfieldsdiffer(s.curatom, shown, s.pages)) {
    if (save()) {
      bc.atnewflag = 1;
      storeatomfields(s.curatom, shown, s.pages);
    }
    s.newunsaved = false;
  }
  ++s.curatom;
  ++bc.listsel;
  if (s.adding) {
    // Comes after the store and the step, so the appended atom copies the values just saved for
    // the one before it.
    setatomdefault(s.curatom);
    s.newunsaved = true;
  }
  return true;
}

void atomeditok(const AtomEditState& s, const AtomFields& shown) {
  // The test has to precede the store, which makes record and fields equal. The store itself is
  // unconditional, so differences below the tolerance are written too, without setting the flag.
  if (atomfieldsdiffer(s.curatom, shown, s.pages)) bc.atnewflag = 1;
  storeatomfields(s.curatom, shown, s.pages);
}

bool resetdistances(int n) {
  if (!hasindivcolumn(n)) return false;
  if (msgbox("Do you want to set the central distances for this atom to the overall values?", "", MB_OK | MB_CANCEL) !=
      MB_OK)
    return false;
  // Only the table changes here, not an AtomFields already loaded. Forms without an overall
  // distance keep their individual value.
  for (int r = 1; r <= overallforms(); ++r) bc.indivdst[r][n] = infm[1][r - 1].dist;
  return true;
}

bool resetoffset(int n) {
  if (!hasindivcolumn(n)) return false;
  if (msgbox("Do you want to set the slice offset for this atom to the overall value?", "", MB_OK | MB_CANCEL) != MB_OK)
    return false;
  bc.slcoff[n] = bc.sliceoffset;
  return true;
}

std::string atomhelppage(const std::string& tab) {
  for (const auto& h : helppages)
    if (tab == h.tab) return h.page;
  return "";
}
