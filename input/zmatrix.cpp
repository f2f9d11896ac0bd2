// The Z-matrix rows, their table, files and conversion.
#include "input/zmatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "calc/listfile.h"
#include "core/atomicfile.h"
#include "core/fieldtext.h"
#include "core/geom.h"
#include "core/lineio.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "input/axisturn.h"

// zmatrow and zinat have the same size, nzzmat, and rows 0 to nzmatat - 1 are in use; code that
// resizes one must resize the other. Rows past nzmatat are kept blank. zinat[k] holds the result
// for zmatrow[k] as of the last zmat2xyz, and editing rows does not update it. Partner numbers in
// the rows count from 1, the indexes from 0.
std::vector<_zmatrow> zmatrow;
std::vector<_zinat> zinat;
int nzmatat = 0;
int nzzmat = 0;
// Three triples: the position of atom 1, the direction from atom 1 to atom 2, and the normal of
// the plane of atoms 1, 2 and 3. The start values are the origin, +x and -z.
double posmatrix[9] = {0, 0, 0, 1, 0, 0, 0, 0, -1};

namespace {

// Makes zmatopen set the default orientation once, so one entered later survives reopening.
bool firsttime = true;

Vec3 part(const double* orient, int k) { return Vec3::from(orient + 3 * k); }
void setpart(double* orient, int k, const Vec3& v) { v.to(orient + 3 * k); }

// The normal that the plane test puts in place of one that does not suit `v`.
Vec3 normalfor(const Vec3& v) {
  // Both results are perpendicular to v, since (0, -z, y) and (-z, 0, x) each give a zero dot
  // product with (x, y, z). The first vanishes when v lies along x, hence the second: (1, 0, 0)
  // gives (0, 0, 1).
  const double tol = wxgen.tol;
  // 0.0 - z: a field shows "0", not "-0".
  if (std::fabs(v.y) > tol || std::fabs(v.z) > tol) return {0, 0.0 - v.z, v.y};
  return {0.0 - v.z, 0, v.x};
}

// A zero vector takes +x and a zero normal the plane test's; both become unit vectors.
void orientunits(double* orient) {
  Vec3 v = part(orient, 1), n = part(orient, 2);
  // Written as not greater than zero so that a NaN length is caught as well; isfinite catches an
  // infinite one.
  if (!(norm(v) > 0) || !std::isfinite(norm(v))) v = {1, 0, 0};
  v = normalized(v);
  if (!(norm(n) > 0) || !std::isfinite(norm(n))) n = normalfor(v);
  setpart(orient, 1, v);
  // normalfor does not return a unit vector: for v = (0.6, 0.8, 0) it gives (0, 0, 0.8), so the
  // normal is scaled here in either case.
  setpart(orient, 2, normalized(n));
}

// Unit vector of a x b; for parallel vectors a fixed perpendicular of a.
Vec3 crossnorm(const Vec3& a, const Vec3& b) {
  const Vec3 c = cross(a, b);
  // The limit is relative to both lengths, so it tests the sine of the angle and not the size of
  // the vectors.
  if (norm(c) > 1e-10 * norm(a) * norm(b)) return normalized(c);
  const Vec3 z{0, 0, 1}, y{0, 1, 0};
  const Vec3 p = cross(a, z);
  // a x z is too short when a lies within about 6 degrees of the z axis (sine 0.1); a x y is then
  // well defined.
  return normalized(norm(p) > 0.1 * norm(a) ? p : cross(a, y));
}

// The cosine of two unit vectors that rounding may carry past 1, as an angle.
double angleof(const Vec3& a, const Vec3& b) { return std::acos(std::clamp(dot(a, b), -1.0, 1.0)); }

std::string fieldd(int v) { return numbered("%d", v); }
std::string fieldf(double v) { return numbered("%f", v); }

// Text that cannot be read becomes 0. As a partner number that is no row, so zmat2xyz refuses it
// from row 3 on.
int intof(const std::string& text) {
  int v = 0;
  return parseIntField(trimmed(text), v) ? v : 0;
}
double realof(const std::string& text) {
  double v = 0;
  return parseDoubleField(text, v) ? v : 0;
}

// Blanks inside a label become '_' so that the label stays one word in the file.
void storelabel(char (&dest)[8], const std::string& text) {
  std::string s = cutFieldText(trimmed(text), ZMATLABEL);
  std::replace_if(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || c == '\t'; }, '_');
  storetext(dest, s);
}

const _zmatrow blankrow{};

bool growto(int rows) {
  // `rows` is an index, so nzzmat must end up greater than it. Steps that succeeded before a
  // failure stay in effect.
  while (nzzmat <= rows)
    if (!zmatrealloc()) return false;
  return true;
}

std::string rowline(const _zmatrow& r, const char* typegap) {
  const char* label = r.label[0] ? r.label : "XX";  // an empty label would shift the line's words
  // Five decimals are kept, so a distance of 1.234567 is read back as 1.23457. The blanks between
  // the formats keep the words apart even when a number outgrows its width; readzmt expects this
  // order, with the type last.
  return numbered(" %-6s %d %10.5f %d %10.5f %d %10.5f", label, r.bondpartner, r.distance, r.anglepartner, r.angle,
                  r.dihedpartner, r.dihedral) +
         typegap + numbered("%d\n", r.type);
}

}  // namespace

void zmatdefaults(double orient[9]) {
  static const double defaults[9] = {0, 0, 0, 1, 0, 0, 0, 0, -1};
  std::memcpy(orient, defaults, sizeof defaults);
}

bool zmatopen() {
  // nzzmat of 0 means not yet allocated; later calls leave rows and sizes as they are.
  if (nzzmat == 0) {
    try {
      zmatrow.assign(nzzmatinc, blankrow);
      zinat.assign(nzzmatinc, _zinat{});
    } catch (const std::bad_alloc&) {
      // Both are emptied so that they match nzzmat, still 0, and the next call tries again.
      zmatrow.clear();
      zinat.clear();
      msgbox("Buffer allocation for Z-matrix FAILED", "Error");
      return false;
    }
    nzzmat = nzzmatinc;
  }
  if (firsttime) {
    zmatdefaults(posmatrix);
    firsttime = false;
  }
  return true;
}

bool zmatrealloc() {
  const int capacity = nzzmat + nzzmatinc;
  try {
    // Grows copies and swaps them in after both have succeeded. If memory runs out, the old
    // vectors and nzzmat still agree.
    std::vector<_zinat> atoms(zinat);
    std::vector<_zmatrow> rows(zmatrow);
    atoms.resize(capacity, _zinat{});
    rows.resize(capacity, blankrow);
    zinat.swap(atoms);
    zmatrow.swap(rows);
  } catch (const std::bad_alloc&) {
    msgbox("Increased allocation of memory for Z-matrix FAILED", "Error");
    return false;
  }
  nzzmat = capacity;
  return true;
}

// ---- the table

void zmattakeout(int first, ZmatTable& table) {
  std::memcpy(table.orient, posmatrix, sizeof table.orient);
  for (int i = 0; i < ZMATLINES; ++i) {
    std::string* t = table.text[i];
    const int r = first + i;
    // Lines past the last row are emptied, or the text of the rows shown before would remain in
    // the table.
    if (r < 0 || r >= nzmatat || r >= nzzmat) {
      for (int c = 0; c < ZCOLUMNS; ++c) t[c].clear();
      continue;
    }
    const _zmatrow& row = zmatrow[r];
    t[ZLABEL] = fieldtext(row.label);
    t[ZTYPE] = fieldd(row.type);
    t[ZBOND] = fieldd(row.bondpartner);
    t[ZDIST] = fieldf(row.distance);
    t[ZANGLEP] = fieldd(row.anglepartner);
    t[ZANGLE] = fieldf(row.angle);
    t[ZDIHEDP] = fieldd(row.dihedpartner);
    t[ZDIHED] = fieldf(row.dihedral);
  }
}

// Returns whether the orientation was replaced, not whether the rows were stored; that is told
// through `stored`, which turns false only when the matrix cannot grow.
bool zmattakein(int first, ZmatTable& table, bool* stored) {
  if (stored) *stored = true;
  std::memcpy(posmatrix, table.orient, sizeof posmatrix);
  bool replaced = false;
  Vec3 v = part(posmatrix, 1), n = part(posmatrix, 2);
  if (!(norm(v) > 0)) {
    v = {1, 0, 0};
    setpart(posmatrix, 1, v);
    replaced = true;
  }
  // A vector lies in the plane when it is perpendicular to the plane's normal, so the dot product
  // must be about zero. Vector (1, 0, 0) with normal (1, 0, 1) gives 1, and the normal is reset to
  // (0, 0, 1).
  if (std::fabs(dot(v, n)) > wxgen.tol) {
    msgbox("Vector and plane not parallel - plane will be reset to default", "Warning");
    setpart(posmatrix, 2, normalfor(v));
    replaced = true;
  } else if (!(norm(n) > 0)) {
    // A zero normal passes the dot product test. orientunits below supplies one, and the flag
    // makes the table show it.
    replaced = true;
  }
  // Scaling alone does not count as replaced: with a typed vector of 2, 0, 0, posmatrix gets 1, 0,
  // 0 while table.orient keeps the 2.
  orientunits(posmatrix);

  for (int i = 0; i < ZMATLINES; ++i) {
    const std::string* t = table.text[i];
    // A line with label, type and bond partner all empty is passed over: it neither adds a row nor
    // clears a stored one, even if a distance is filled in.
    if (trimmed(t[ZLABEL]).empty() && trimmed(t[ZTYPE]).empty() && trimmed(t[ZBOND]).empty()) continue;
    const int r = first + i;
    if (r < 0) continue;
    if (r >= nzmatat) {
      if (!growto(r)) {
        if (stored) *stored = false;
        break;
      }
      // Lines skipped on the way become blank rows of the matrix: with 2 rows in use, text for row
      // index 4 raises the count to 5 and leaves 2 and 3 blank.
      nzmatat = r + 1;
    }
    // The reference is taken after growto, because growing swaps in new storage.
    _zmatrow& row = zmatrow[r];
    storelabel(row.label, t[ZLABEL]);
    row.type = intof(t[ZTYPE]);
    row.bondpartner = intof(t[ZBOND]);
    row.anglepartner = intof(t[ZANGLEP]);
    row.dihedpartner = intof(t[ZDIHEDP]);
    row.distance = realof(t[ZDIST]);
    row.angle = realof(t[ZANGLE]);
    row.dihedral = realof(t[ZDIHED]);
  }
  if (replaced) std::memcpy(table.orient, posmatrix, sizeof table.orient);
  return replaced;
}

bool zmatfieldused(int row, ZmatColumn column) {
  // Rows count from 0. The second atom needs a distance, the third also an angle, and from the
  // fourth on a dihedral is needed too.
  switch (column) {
    case ZBOND: case ZDIST: return row >= 1;
    case ZANGLEP: case ZANGLE: return row >= 2;
    case ZDIHEDP: case ZDIHED: return row >= 3;
    default: return true;
  }
}

// ---- scrolling and row operations

void zmatselect(ZmatView& view, int line) {
  view.selected = std::max(0, std::min({line, nzmatat - view.first - 1, ZMATLINES - 1}));
}

bool zmatcanscrollup(const ZmatView& view) { return view.first > 0; }

bool zmatcanscrolldown(const ZmatView& view) {
  if (view.first >= nzmatat - 1) return false;
  // After one step the bottom line shows row first + ZMATLINES, which must be allocated; the
  // question may therefore grow the matrix.
  return view.first + ZMATLINES < nzzmat || zmatrealloc();
}

void zmatscrollup(ZmatView& view) {
  // No check is made here, so ask zmatcanscrollup first. The selection moves against the scroll to
  // stay on the same row until it reaches the edge of the table.
  --view.first;
  if (view.selected < ZMATLINES - 1) ++view.selected;
}

void zmatscrolldown(ZmatView& view) {
  ++view.first;
  if (view.selected > 0) --view.selected;
}

bool zmatmoveup(ZmatView& view) {
  const int r = view.first + view.selected;
  if (r <= 0 || r >= nzmatat) return false;
  // Only the two rows change places. Partner numbers are not renumbered, here or in the insert and
  // delete below: they name positions in the matrix.
  std::swap(zmatrow[r - 1], zmatrow[r]);
  if (view.selected == 0)
    zmatscrollup(view);
  else
    --view.selected;
  return true;
}

bool zmatmovedown(ZmatView& view) {
  const int r = view.first + view.selected;
  if (r < 0 || r >= nzmatat - 1) return false;
  std::swap(zmatrow[r], zmatrow[r + 1]);
  if (view.selected == ZMATLINES - 1) {
    if (zmatcanscrolldown(view)) zmatscrolldown(view);
  } else {
    ++view.selected;
  }
  return true;
}

bool zmatinsert(const ZmatView& view) {
  if (nzmatat >= nzzmat && !zmatrealloc()) return false;
  // A selection past the end is pulled back to nzmatat, so the new row is appended; an empty
  // matrix gets its first row this way.
  const int r = std::clamp(view.first + view.selected, 0, nzmatat);
  // Runs from the back because source and target overlap. With 5 rows and r = 2, rows 2 to 4 move
  // to 3 to 5 before row 2 is overwritten.
  std::move_backward(zmatrow.begin() + r, zmatrow.begin() + nzmatat, zmatrow.begin() + nzmatat + 1);
  zmatrow[r] = blankrow;
  storetext(zmatrow[r].label, "XX");
  ++nzmatat;
  return true;
}

bool zmatdelete(const ZmatView& view) {
  const int r = view.first + view.selected;
  if (r < 0 || r >= nzmatat) return false;
  if (msgbox(numbered("Delete atom number %d?", r + 1), "", MB_OK | MB_CANCEL) != MB_OK) return false;
  std::move(zmatrow.begin() + r + 1, zmatrow.begin() + nzmatat, zmatrow.begin() + r);
  --nzmatat;
  zmatrow[nzmatat] = blankrow;  // a deleted row does not come back when the matrix grows again
  return true;
}

bool zmatclear(ZmatView& view) {
  if (msgbox("Delete ALL Z-matrix elements?", "", MB_OK | MB_CANCEL) != MB_OK) return false;
  if (msgbox("Are you absolutely sure you want to delete ALL Z-matrix elements?", "", MB_OK | MB_CANCEL) != MB_OK)
    return false;
  // Blanks the whole allocation, not just the used rows; the memory and nzzmat stay.
  std::fill(zmatrow.begin(), zmatrow.end(), blankrow);
  nzmatat = 0;
  view.selected = 0;
  return true;
}

// ---- files

bool writezmt(const std::string& path) {
  AtomicFile out(path);
  if (!out.open()) {
    msgbox("File open failed", "Error");
    return false;
  }
  for (int k = 0; k < nzmatat; ++k) out.puts(rowline(zmatrow[k], "   "));
  // readzmt looks for this heading at the very start of a line, so no blank may come before it.
  out.puts("\nORIENTATION DATA\n");
  for (int k = 0; k < 3; ++k)
    out.printf(" %10.5f %10.5f %10.5f\n", posmatrix[3 * k], posmatrix[3 * k + 1], posmatrix[3 * k + 2]);
  if (!out.commit()) {
    msgbox("File write failed", "Error");
    return false;
  }
  return true;
}

bool readzmt(const std::string& path) {
  std::FILE* fp = openregular(path);
  if (!fp) {
    msgbox("File open failed", "Error");
    return false;
  }
  std::string text;
  const bool whole = readall(fp, text);
  std::fclose(fp);
  if (!whole) {
    msgbox("File open failed", "Error");
    return false;
  }
  std::size_t pos = 0;
  std::string_view line;
  int lines = 0;
  while (nextline(text, pos, line)) ++lines;

  std::vector<_zmatrow> rows;
  std::vector<_zinat> atoms;
  // A line gives at most one row, so the line count is enough for the second pass. A file of 12
  // lines gets 14 rows, a very short one ZMATLINES.
  const int capacity = std::max(lines + 2, ZMATLINES);
  try {
    // The file is read into new vectors that are swapped in at the end, so the current matrix
    // survives a failed allocation.
    rows.assign(capacity, blankrow);
    atoms.assign(capacity, _zinat{});
  } catch (const std::bad_alloc&) {
    msgbox("Buffer allocation for Z-matrix FAILED", "Error");
    return false;
  }
  int count = 0;
  pos = 0;
  while (nextline(text, pos, line)) {
    const std::string s(line);
    if (s.compare(0, 16, "ORIENTATION DATA") == 0) {
      // Up to three triples, read as numbers across line ends; the first that fails stops.
      const std::string rest = text.substr(std::min(pos, text.size()));
      std::size_t at = 0;
      for (int k = 0; k < 3; ++k) {
        double a = 0, b = 0, c = 0;
        int used = 0;
        // Reads into locals so that an incomplete triple changes nothing. %n gives the characters
        // consumed, from which the next triple starts. Triples not found, or a file without the
        // heading, leave those parts of posmatrix as they were.
        if (mysscanf(rest.c_str() + at, " %f %f %f%n", &a, &b, &c, &used) != 3) break;
        at += static_cast<std::size_t>(used);
        posmatrix[3 * k] = a;
        posmatrix[3 * k + 1] = b;
        posmatrix[3 * k + 2] = c;
      }
      break;
    }
    _zmatrow row = blankrow;
    std::string label;
    // One word is enough for a row, as the first atom may have just a label; blank lines give none
    // and are skipped. "C 1 1.09" sets label, bond partner and distance, and the other fields keep
    // the values of blankrow.
    if (mysscanf(s.c_str(), "%s %d %f %d %f %d %f %d", &label, &row.bondpartner, &row.distance, &row.anglepartner,
                 &row.angle, &row.dihedpartner, &row.dihedral, &row.type) < 1)
      continue;
    storelabel(row.label, label);
    rows[count++] = row;
  }
  zmatrow.swap(rows);
  zinat.swap(atoms);
  nzzmat = capacity;
  nzmatat = count;
  return true;
}

std::string writezmatord() {
  const std::string path = Paths::userFile("ZMAT.ORD");
  AtomicFile out(path);
  if (path.empty() || !out.open()) {
    msgbox("Error opening ZMAT.ORD file", "Error");
    return "";
  }
  out.puts("Z-matrix:\n\n");
  for (int k = 0; k < nzmatat; ++k) out.puts(rowline(zmatrow[k], "  "));
  out.puts("\nConverted Cartesian coordinates:\n\n");
  // Prints zinat as it stands, so zmat2xyz must have succeeded for the current rows before this is
  // called.
  for (int k = 0; k < nzmatat; ++k) {
    const _zinat& a = zinat[k];
    out.printf(" %-6s %10.5f %10.5f %10.5f  %d\n", fieldtext(a.label).c_str(), a.xyz[0], a.xyz[1], a.xyz[2], a.type);
  }
  if (!out.commit()) {
    msgbox("Error opening ZMAT.ORD file", "Error");
    return "";
  }
  return path;
}

// ---- the conversion

int zmat2xyz() {
  // Every partner a row uses must be a different earlier row.
  for (int k = 3; k <= nzmatat; ++k) {
    const _zmatrow& r = zmatrow[k - 1];
    const int a = r.bondpartner, b = r.anglepartner, c = r.dihedpartner;
    // k and the partners count from 1. Row 3 can therefore use just 1 and 2, in either order, and
    // row 4 needs 1, 2 and 3. Rows 1 and 2 are not checked, because their partners are not used.
    bool ok = a >= 1 && a < k && b >= 1 && b < k && a != b;
    if (k >= 4) ok = ok && c >= 1 && c < k && c != a && c != b;
    if (!ok) {
      msgbox(numbered("Z-matrix row %d: partners must be earlier rows", k), "Error");
      return 0;
    }
  }
  double orient[9];
  std::memcpy(orient, posmatrix, sizeof orient);
  orientunits(orient);
  const Vec3 p = part(orient, 0), t = part(orient, 1), n = part(orient, 2);

  // Positions are collected here and copied to zinat at the end, since later atoms are built from
  // earlier ones.
  std::vector<Vec3> at(nzmatat);
  for (int k = 1; k <= nzmatat; ++k) {
    const _zmatrow& r = zmatrow[k - 1];
    _zinat& z = zinat[k - 1];
    std::memcpy(z.label, r.label, sizeof z.label);
    z.label[sizeof z.label - 1] = '\0';
    z.type = r.type;
    if (k == 1) {
      at[0] = {0, 0, 0};
    } else if (k == 2) {
      at[1] = {r.distance, 0, 0};
    } else {
      const Vec3 a = at[r.bondpartner - 1], b = at[r.anglepartner - 1];
      Vec3 u = b - a;
      // Partners at the same place give no direction, so +x is taken.
      u = norm(u) > 0 ? normalized(u) : Vec3{1, 0, 0};
      // Row 3 has no dihedral partner: a fixed point far off the x axis stands in for it.
      const Vec3 v = k == 3 ? b - Vec3{100, 100, 0} : b - at[r.dihedpartner - 1];
      // s is perpendicular to the plane of the three partners; q lies in that plane, perpendicular
      // to u, on the side of the dihedral partner. crossnorm supplies a substitute when the
      // partners are in line.
      const Vec3 s = crossnorm(u, v);
      const Vec3 q = crossnorm(u, s);
      const double theta = r.angle * wxgen.degrad, phi = r.dihedral * wxgen.degrad;
      // w is the unit direction away from the a-b axis. Dihedral 0 gives q, the same side as the
      // dihedral partner, and 180 the opposite side.
      const Vec3 w = s * std::sin(phi) + q * std::cos(phi);
      // The angle is measured at a, from the direction to b. Atom 2 at (1, 0, 0) and a row 3 with
      // partners 2 and 1, distance 1.5, angle 90 and dihedral 0 give u = (-1, 0, 0), w = (0, 1, 0)
      // and the position (1, 1.5, 0).
      at[k - 1] = a + r.distance * (u * std::cos(theta) + w * std::sin(theta));
    }
    // Three atoms fix the frame, so the orientation is applied once, here. Later atoms are built
    // from the placed ones and follow without a turn of their own.
    if (k == 3) {
      const Vec3 x{1, 0, 0};
      Vec3 ref{0, 0, -1};  // normal of atoms 1-2-3 as built
      const Vec3 d = t - x;
      if (std::fabs(d.x) > wxgen.tol || std::fabs(d.y) > wxgen.tol || std::fabs(d.z) > wxgen.tol) {
        // t = (0, 1, 0) gives the axis (0, 0, 1) and an angle of 90 degrees.
        const Vec3 axis = cross(x, t);
        // Along -x the axis vanishes: half a turn about z.
        const Mat33 turn = norm(axis) > 1e-12 ? axisrotation(axis, angleof(x, t)) : axisrotation({0, 0, 1}, M_PI);
        at[1] = turn * at[1];
        at[2] = turn * at[2];
        // The normal has to turn with the atoms, or beta would be measured from where the plane
        // used to be.
        ref = turn * ref;
      }
      // About the 1-2 vector, in the sense that brings the built normal onto the given one.
      double beta = angleof(ref, n);
      // angleof gives 0 to 180 degrees without a sense; the cross product along t supplies the
      // sign. With ref (0, 0, -1) and t along +x, a normal of (0, 1, 0) gives +90 and (0, -1, 0)
      // gives -90.
      if (dot(cross(ref, n), t) < 0) beta = -beta;
      at[2] = axisrotation(t, beta) * at[2];
      // The shift comes last because the turns are about the origin, where atom 1 was placed.
      for (int i = 0; i < 3; ++i) at[i] += p;
    }
  }
  for (int k = 0; k < nzmatat; ++k) at[k].to(zinat[k].xyz);
  return 1;
}
