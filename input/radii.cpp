// The RADII file and the radius lookups of the bond search.
#include "input/radii.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "core/arrays.h"
#include "core/lineio.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/scan.h"
#include "core/uimessages.h"

// Loads a table of atom radii and searches it for an input atom, by label or by type number.
// readradii fills radtab, and each search pass runs from the front, so the earliest match wins. A
// hit goes through found, which also puts the entry's code in lcatan; the next successful lookup
// overwrites it. matchlabel and matchtype add a message and a default radius to the silent
// searches.
RadiiTable radtab;
int lcatan = 0;

namespace {

// The radius of an atom no entry matches.
constexpr double unmatchedradius = 0.8;

// Null without an atom array or for a number out of range, which the lookups turn into -1.
const _inat* atomof(int atom) {
  return inat && atom >= 1 && atom <= bc.natom ? &inat[atom - 1] : nullptr;
}

// The cast is needed because toupper is undefined for negative char values other than EOF.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

int found(int k) {
  if (k >= 0) lcatan = radtab.catan[k];
  return k;
}

}  // namespace

int readradii() {
  const std::string path = Paths::programFile("RADII");
  std::FILE* fp = openregular(path);
  if (!fp) {
    msgbox("Failed to open RADII file");
    return 0;
  }
  // Read into a copy, so that a bad file leaves the table as it was.
  RadiiTable t = radtab;
  int i = 0;
  for (; i < MNRADII; ++i) {
    int type = 0, code = 0;
    char word[8] = "";
    double radius = 0.0;
    const int got = myfscanf(fp, "%d %s %f %d", &type, word, &radius, &code);
    if (got == -1) break;
    if (got < 4) {
      std::fclose(fp);
      ui().log(path + ": entry " + std::to_string(i + 1) + " is not \"number symbol radius code\"");
      msgbox("Error reading RADII, line " + std::to_string(i + 1));
      return 0;
    }
    t.type[i] = type;
    t.radius[i] = radius;
    t.catan[i] = code;
    t.sym[i][0] = upper(word[0]);
    // A symbol "c" is stored as 'C' and a blank, the form that the second pass of radiibylabel
    // looks for.
    t.sym[i][1] = word[1] ? upper(word[1]) : ' ';
  }
  std::fclose(fp);
  t.n = i;
  if (t.n <= 0) {
    msgbox("No entries found in RADII file");
    t.n = 1;
    t.type[0] = 1;
    t.sym[0][0] = t.sym[0][1] = 'X';
    t.radius[0] = unmatchedradius;
    t.catan[0] = 0;
  }
  radtab = t;
  return 1;
}

int radiibylabel(int atom) {
  const _inat* a = atomof(atom);
  if (!a) return -1;
  const char c1 = upper(a->label[0] ? a->label[0] : ' ');
  // An empty label counts as two blanks. For a one-character label c2 is the terminator, so the
  // match comes from the one-letter pass.
  const char c2 = upper(a->label[0] ? a->label[1] : ' ');
  const int n = radtab.n < MNRADII ? radtab.n : MNRADII;
  if (c1 != ' ') {
    // Two-letter symbols get a full pass first, so CL2 finds CL even when C stands earlier in the
    // table.
    for (int k = 0; k < n; ++k)
      if (radtab.sym[k][0] == c1 && radtab.sym[k][1] == c2) return found(k);
    for (int k = 0; k < n; ++k)
      if (radtab.sym[k][0] == c1 && radtab.sym[k][1] == ' ') return found(k);
    return -1;
  }
  // The table's symbols never begin with a blank, so such a label stays unmatched.
  for (int k = 0; k < n; ++k)
    if (radtab.sym[k][0] == ' ' && radtab.sym[k][1] == c2) return found(k);
  return -1;
}

int radiibytype(int atom) {
  const _inat* a = atomof(atom);
  if (!a) return -1;
  const int n = radtab.n < MNRADII ? radtab.n : MNRADII;
  for (int k = 0; k < n; ++k)
    if (radtab.type[k] == a->type) return found(k);
  return -1;
}

double matchlabel(int atom) {
  const int k = radiibylabel(atom);
  if (k >= 0) return radtab.radius[k];
  msgbox("Atom label not matched in RADII file");
  return unmatchedradius;
}

double matchtype(int atom) {
  const int k = radiibytype(atom);
  if (k >= 0) return radtab.radius[k];
  msgbox("Atom type (number) not matched in RADII file");
  return unmatchedradius;
}
