// Rules of the plotter settings dialog, and the plotter descriptions of PPLOT.
#include "output/cppset.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/lineio.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/fieldtext.h"
#include "core/uimessages.h"

namespace {

// Keeps the plotter settings in wxgen in step with the dialog and loads plotter descriptions from
// PPLOT. Records are read as words: splitwords cuts the lines, number and integer convert whole
// words, and fits checks the text lengths before anything is handed on. readplotterrecord serves
// both offeredplotters, which only probes which kinds can be read, and getpltr, which stores the
// result. wxgen.pltrsel links the steps: ppsetfields sets it from the stored plotter, and getpltr
// compares the choice with it to decide whether to load.
template <std::size_t N>
std::string text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Line ends are not separators: a line still holding one is refused by splitwords as containing a
// control character.
bool separator(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The words of `line` onto `words`; false for a control character, which no description holds.
bool splitwords(const std::string& line, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (separator(line[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < line.size() && !separator(line[j])) {
      // Without the cast, bytes from 0x80 up could be negative where char is signed and would be
      // refused as control characters.
      const unsigned char c = static_cast<unsigned char>(line[j]);
      if (c < 0x20 || c == 0x7f) return false;
      ++j;
    }
    words.push_back(line.substr(i, j - i));
    i = j;
  }
  return true;
}

// A number word, whole: optional sign, digits, decimal point and exponent.
bool number(const std::string& word, double& value) {
  const char* first = word.data();
  const char* last = first + word.size();
  // from_chars takes a minus sign but no leading plus, so the plus is skipped here.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // The end test refuses a word such as "12abc", of which only 12 converts; isfinite refuses "inf"
  // and "nan", which from_chars accepts.
  return error == std::errc() && end == last && std::isfinite(value);
}

bool integer(const std::string& word, int& value) {
  const char* first = word.data();
  const char* last = first + word.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last;
}

// A word that fits a text field of N bytes with its terminator.
template <std::size_t N>
bool fits(const std::string& word, const char (&)[N]) {
  // Strictly less: a field of 8 bytes takes at most 7 characters.
  return word.size() < N;
}

}  // namespace

int plotterkind() {
  // Type 0 wins over the name, so a stored "HPGL" with type 0 is still no plotter.
  if (wxgen.pentype == 0) return PlotterKind::none;
  const std::string name = text(wxgen.ppname);
  if (name == "HP7475A" || name == "HPGL") return PlotterKind::hpgl;
  if (name == "APPLE410") return PlotterKind::apple410;
  if (name == "COMREX") return PlotterKind::comrex;
  return PlotterKind::other;
}

PlotterSetFields ppsetfields() {
  wxgen.pltrsel = plotterkind();
  PlotterSetFields f;
  f.border = wxgen.ppborder;
  f.name = text(wxgen.ppname);
  f.pennum = wxgen.pennum;
  f.port = text(wxgen.ppport);
  f.speed = wxgen.penspeed;
  f.choice = wxgen.pltrsel;
  f.penchange = wxgen.penchange;
  return f;
}

PlotterOffer offeredplotters() {
  PlotterOffer offered{};
  // These two need no record, so they stay on offer even when PPLOT cannot be opened.
  offered[PlotterKind::other] = offered[PlotterKind::none] = true;
  std::FILE* fp = openregular(Paths::programFile("PPLOT"));
  if (!fp) return offered;
  for (int kind = PlotterKind::hpgl; kind <= PlotterKind::comrex; ++kind) {
    PlotterRecord r;
    // readplotterrecord counts its lines from the current position, so each probe has to start at
    // the top of the file.
    std::rewind(fp);
    offered[kind] = readplotterrecord(fp, kind, r);
  }
  std::fclose(fp);
  return offered;
}

PlotterSetFields ppsetfields(const PlotterOffer& offered) {
  PlotterSetFields f = ppsetfields();
  // pltrsel moves along with the choice; left at the old kind, it would make getpltr treat that
  // kind as already loaded.
  if (!offered[f.choice]) f.choice = wxgen.pltrsel = PlotterKind::other;
  return f;
}

void ppsetok(const PlotterSetFields& f) {
  wxgen.ppborder = f.border;
  wxgen.pennum = f.pennum;
  wxgen.penspeed = f.speed;
  wxgen.penchange = f.penchange;
  storeFieldText(wxgen.ppport, f.port);
  if (f.choice == PlotterKind::none) {
    wxgen.pentype = 0;
    storeFieldText(wxgen.ppname, "None");
  } else if (f.choice == PlotterKind::other) {
    storeFieldText(wxgen.ppname, f.name);
  }
}

bool readplotterrecord(std::FILE* fp, int kind, PlotterRecord& r) {
  if (kind < PlotterKind::hpgl || kind > PlotterKind::comrex) return false;
  std::string line;
  // Each record takes five lines, so kind 2 skips 10 lines.
  for (int i = 0; i < 5 * kind; ++i)
    if (!readline(fp, line)) return false;
  // Name, three numbers, two numbers, the type and six commands, two commands.
  constexpr std::size_t fields = 15;
  std::vector<std::string> w;
  // Counts words, not lines: empty lines add nothing, and words beyond the fifteenth on the last
  // line read are ignored. The fifteen are the name, five numbers, the type and eight commands.
  while (w.size() < fields) {
    if (!readline(fp, line) || !splitwords(line, w)) return false;
  }
  PlotterRecord out;
  out.name = w[0];
  // In file order, matching words 1 to 5; word 6 is the type.
  double* numbers[] = {&out.maxx, &out.maxy, &out.units, &out.finx, &out.finy};
  for (int i = 0; i < 5; ++i)
    if (!number(w[1 + i], *numbers[i])) return false;
  // The frame is divided by the units per inch.
  if (!(out.units >= 1)) return false;
  if (!integer(w[6], out.type)) return false;
  // Also in file order, for words 7 to 14; reordering this list would assign commands to the wrong
  // fields.
  std::string* words[] = {&out.up, &out.down, &out.term, &out.raise, &out.speed, &out.change, &out.start, &out.end};
  for (int i = 0; i < 8; ++i) *words[i] = w[7 + i];
  const bool fit = fits(out.name, wxgen.ppname) && fits(out.up, wxgen.ppup) && fits(out.down, wxgen.ppdown) &&
                   fits(out.term, wxgen.ppterm) && fits(out.raise, wxgen.ppraise) && fits(out.speed, wxgen.ppspeed) &&
                   fits(out.change, wxgen.ppchange) && fits(out.start, wxgen.ppstart) && fits(out.end, wxgen.ppend);
  if (!fit) return false;
  // The caller's record is written only here, so a failed read leaves it as it was.
  r = out;
  return true;
}

void getpltr(int choice) {
  if (choice == wxgen.pltrsel) return;
  if (choice == PlotterKind::none) {
    wxgen.pltrsel = choice;
    wxgen.pentype = 0;
    return;
  }
  std::FILE* fp = openregular(Paths::programFile("PPLOT"));
  if (!fp) {
    msgbox("Error opening PPLOT", "Error", MB_OK);
    return;
  }
  PlotterRecord r;
  // The result is kept so that the file is closed before either outcome is handled.
  const bool read = readplotterrecord(fp, choice, r);
  std::fclose(fp);
  if (!read) {
    msgbox("Error reading PPLOT", "Error", MB_OK);
    return;
  }
  storeFieldText(wxgen.ppname, r.name);
  wxgen.ppmaxx = r.maxx;
  wxgen.ppmaxy = r.maxy;
  wxgen.ppunits = r.units;
  wxgen.ppfinx = r.finx;
  wxgen.ppfiny = r.finy;
  wxgen.pentype = r.type;
  storeFieldText(wxgen.ppup, r.up);
  storeFieldText(wxgen.ppdown, r.down);
  storeFieldText(wxgen.ppterm, r.term);
  storeFieldText(wxgen.ppraise, r.raise);
  storeFieldText(wxgen.ppspeed, r.speed);
  storeFieldText(wxgen.ppchange, r.change);
  storeFieldText(wxgen.ppstart, r.start);
  storeFieldText(wxgen.ppend, r.end);
  // Set last, after the whole description is stored, so that a failed load can be tried again with
  // the same choice.
  wxgen.pltrsel = choice;
}
