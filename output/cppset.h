// The rules of the plotter settings dialog (output/wx/cppset): the plotter kind a stored
// description is, what the dialog edits and stores, and the plotter descriptions of the file
// PPLOT in the program directory.
//
// PPLOT holds one record of five lines for each described kind, in the order of the kinds:
// name; centre x, centre y (half the plotter's maximum x and y), plotter units per inch;
// finish x, finish y; plotter type (1 single-pen, 2 multiple-pen) and the pen-up, pen-down,
// terminator, raise-pen, pen-speed and change-pen commands; start-plot and end-plot commands.
// Fields are words separated by blanks, tabs and line ends.
#pragma once
#include <array>
#include <cstdio>
#include <string>

// The kinds of the "Current plotter" choice (wxgen.pltrsel).
namespace PlotterKind {
inline constexpr int hpgl = 0;
inline constexpr int apple410 = 1;
inline constexpr int comrex = 2;
inline constexpr int other = 3;  // named by the user, described in the commands dialog
inline constexpr int none = 4;
}  // namespace PlotterKind

// The kind of the stored plotter: none for type 0, else by its name ("HP7475A" and "HPGL",
// "APPLE410", "COMREX", exactly; any other name is other).
int plotterkind();

struct PlotterSetFields {
  double border = 0;
  std::string name;
  int pennum = 1;
  std::string port;
  int speed = 30;
  int choice = 0;  // PlotterKind
  int penchange = 0;
};

// The kinds the "Current plotter" list offers, by kind: those whose record PPLOT holds whole,
// "Other - name:" and "No plotter". A kind without its record would only fail at "Get Data...".
using PlotterOffer = std::array<bool, 5>;
PlotterOffer offeredplotters();

// The dialog's values; first sets wxgen.pltrsel to the kind of the stored plotter. With
// `offered`, a stored kind the list does not offer is shown as "Other - name:" with its name.
PlotterSetFields ppsetfields();
PlotterSetFields ppsetfields(const PlotterOffer& offered);
// OK: the pens, speed and border; "No plotter" stores type 0 and the name "None", "Other -
// name:" the name alone. The described kinds change nothing more (their descriptions come
// from "Get Data...").
void ppsetok(const PlotterSetFields& fields);

// One plotter description as PPLOT holds it.
struct PlotterRecord {
  std::string name;
  double maxx = 0, maxy = 0, units = 0, finx = 0, finy = 0;
  int type = 0;
  std::string up, down, term, raise, speed, change, start, end;
};
// Reads the record of `kind` (0 to 2) from the start of `fp`. False for a file that ends
// before the record is complete, a number that does not convert whole, units per inch below
// 1, or a word that is longer than its field or holds a control character.
[[nodiscard]] bool readplotterrecord(std::FILE* fp, int kind, PlotterRecord& record);

// "Get Data...": loads the description of `choice` into wxgen, unless it is the kind loaded
// (wxgen.pltrsel). "No plotter" needs no file: type 0. A record loads whole or not at all:
// "Error opening PPLOT", or "Error reading PPLOT" (also for "Other - name:", which has no
// record), leave every field and wxgen.pltrsel as they were.
void getpltr(int choice);
