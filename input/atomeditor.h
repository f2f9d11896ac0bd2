// The input atom editor without a display: which pages it shows, the values of one atom as
// its fields hold them (load, change test, store), the defaults of a new atom, the stepping
// with "Last", "Next" and "New", the resets of the individual distances and the help pages.
#pragma once
#include <functional>
#include <string>

// The optional pages, decided once when the editor opens.
struct AtomPages {
  bool tfpage = false;   // "Temp. Factors"
  bool vecpage = false;  // "Vector"
  bool cdpage = false;   // "Central Distances"
  bool slpage = false;   // "Slice Offset"
};
AtomPages atompages();

// The individual distances and offsets hold input atoms 1 to 60 and forms 1 to 6.
inline constexpr int INDIVATOMS = 60;
inline constexpr int INDIVFORMS = 6;
// Whether atom n (from 1) has a column in the individual tables.
bool hasindivcolumn(int n);

// The editor's fields, as its controls hold them.
struct AtomFields {
  int rim[3] = {0, 0, 0};  // red, green, blue
  int fill[3] = {0, 0, 0};
  int fillpat = 0, rimpat = 0;
  std::string label;
  int pen = 0;
  double radius = 0;
  int type = 0;
  double linewidth = 0;
  double xyz[3] = {0, 0, 0};
  bool shubnikov = false, useshade = false;
  double hachspace = 0;
  int hachpat = 0;
  // the optional pages
  double coef[6] = {0, 0, 0, 0, 0, 0};
  int tftype = 0;
  double dist[6] = {0, 0, 0, 0, 0, 0};
  double offset = 0;
  double vec[3] = {0, 0, 0};
  double veclen = 0;
};

// Load: the records of atom n (from 1) for the pages present. An atom past the individual
// tables shows the overall distances and offset, which it is drawn with.
AtomFields atomfieldsof(int n, const AtomPages& pages);
// Change test: reals differ by more than 5e-6 (the vector length by more than 0.001).
bool atomfieldsdiffer(int n, const AtomFields& f, const AtomPages& pages);
// Store into the records of atom n; the colour components are clamped to 0-255. Nothing goes
// into the individual tables for an atom past them.
void storeatomfields(int n, const AtomFields& f, const AtomPages& pages);
// The label as the record keeps it: at most 7 characters, blanks as "_".
std::string storedlabel(const std::string& typed);
void storelabel(char (&label)[8], const std::string& typed);

// Defaults of a new atom n: atom 1 gets the first atom's values, a later one a copy of the
// atom before; then the vector, temperature factors and individual values.
void setatomdefault(int n);

// ---- stepping

struct AtomEditState {
  int curatom = 0;          // atom shown, from 1
  int adding = 0;           // the atom shown was appended since the editor opened
  bool newunsaved = false;  // it was appended and not saved since
  AtomPages pages;
};
// Opens atom n; with adding the atom gets its defaults.
AtomEditState atomeditbegin(int n, int adding);
// "%s Atom Number %d" with "Add" or "Revise".
std::string atomedittitle(const AtomEditState& s);
// The step button reads "New" on the last atom.
bool atomeditonlast(const AtomEditState& s);
// The heading line of the optional pages: label and coordinates of the stored record.
std::string atomheading(int n);
// Row f (1 to 6) of "Central Distances": the form's indices and overall distance, or empty.
std::string distancerowlabel(int f);
// The slice plane's indices on "Slice Offset".
std::string sliceindicestext();

// "Last" and "Next" after the fields shown were validated. `save` asks whether to store the
// atom and is asked only when it changed or is new. False when the editor stays on the atom
// ("Last" on the first, "New" when the arrays cannot grow).
bool atomeditlast(AtomEditState& s, const AtomFields& shown, const std::function<bool()>& save);
bool atomeditnext(AtomEditState& s, const AtomFields& shown, const std::function<bool()>& save);
// "OK": the atom is stored, and bc.atnewflag set only when it changed.
void atomeditok(const AtomEditState& s, const AtomFields& shown);

// "Reset" of the central distances and of the slice offset: the question, then the overall
// values written into the tables at once. True when reset.
bool resetdistances(int n);
bool resetoffset(int n);

// Help page of a notebook tab, by the tab's text; empty for an unknown tab.
std::string atomhelppage(const std::string& tab);
