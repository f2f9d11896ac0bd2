// Global atom and bond properties without a display: the values the "Atoms/Bonds - Global"
// dialog opens with, and their apply after OK: the settings kept in `bc`, one question per
// chosen property, then one pass over the chosen input atoms or all input bonds.
#pragma once
#include <string>

// Kept until the program ends: the fraction and the choice of "Randomize atoms", and the last
// number drawn by israndom.
extern double rfrac;
extern bool dorand;
extern int iseed;
// Reset each time the dialog opens: the new atom and bond line widths (stored units), the new
// hachure spacing and pattern.
extern double widnew;
extern double widnewbnd;
extern double spnew;
extern int hno;

// Selection options (bc.atglobopt).
namespace GlobalOption {
inline constexpr int allatoms = 0;
inline constexpr int type = 1;
inline constexpr int sequence = 2;
inline constexpr int fragment = 3;
inline constexpr int allbonds = 4;
}  // namespace GlobalOption

// Indices of the atom change flags (bc.glatchange) and bond change flags (bc.glbochange).
namespace AtomChange {
inline constexpr int type = 0, radius = 1, rimcolour = 2, fillcolour = 3, rimpattern = 4, fillpattern = 5, pen = 6,
                     tempfactors = 7, unused = 8, vector = 9, label = 10, linewidth = 11, hachspacing = 12,
                     hachpattern = 13, count = 14;
}
namespace BondChange {
inline constexpr int radius = 0, rimcolour = 1, fillcolour = 2, rimpattern = 3, fillpattern = 4, pen = 5,
                     linewidth = 6, dashing = 7, count = 8;
}

// The dialog's values, as its pages hold them.
struct GlobalFields {
  // "Which Atoms/Bonds"
  int option = 0, seltype = 0, seqfrom = 0, seqto = 0, frag = 0;
  bool random = false;
  double fraction = 0;
  // "Atom Variables"
  bool atflags[AtomChange::count] = {};
  int newtype = 0;
  std::string label;
  int radmode = 0;
  double rad = 0, radfac = 0;
  int rim[3] = {0, 0, 0}, fill[3] = {0, 0, 0};  // red, green, blue
  int rimpat = 0, fillpat = 0, pen = 0;
  double linewidth = 0;  // displayed units
  double hachspace = 0;
  int hachno = 0;
  // "Bond Variables", present with generated bonds
  bool bondpage = false;
  bool boflags[BondChange::count] = {};
  int boradmode = 0;
  double borad = 0, boradfac = 0;
  int borim[3] = {0, 0, 0}, bofill[3] = {0, 0, 0};
  int borimpat = 0, bofillpat = 0, bopen = 0;
  double bolinewidth = 0;
  int bodash = 0;
  // "Temp. Factors", present with temperature factors unless the input atoms are generated
  bool tfpage = false;
  bool tfcheck = false;
  int tftype = 0;
  double coef[6] = {0, 0, 0, 0, 0, 0};
  // "Vectors", present with vectors
  bool vecpage = false;
  bool veccheck = false;
  double vec[3] = {0, 0, 0};
  double veclen = 0;
};

// Opening: resets the line widths, spacing and hachure number, makes sure the template
// records after the last input atom exist, and copies the settings in.
GlobalFields globalfieldsopen();

// The question text's selection part, such as "atom sequence: 3 to 5 ?".
std::string globalselectiontext();

// OK: stores the settings, asks for each chosen property (refusing temperature factors and
// vectors where there are none), then changes the chosen records.
void applyglobal(const GlobalFields& f);

// One random decision: true when the next rand() / 2147483647 is at most `fraction`. The first
// draw of an apply (`first` true) seeds the generator with iseed; every draw lands in iseed.
bool israndom(double fraction, bool& first);
