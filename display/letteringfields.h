// The working values of the four label dialogs: copied from the lettering records and ct_bc
// when a dialog opens, written back only when it ends with OK.
#pragma once
#include <string>

struct _letter;

// The lettering block: colours, offsets, background, sequence, scale, PostScript font.
struct LetteringFields {
  int letter[3] = {0, 0, 0};  // red, green, blue, 0-255 when stored
  int back[3] = {0, 0, 0};
  double right = 0, up = 0;  // offsets in the display unit
  int opaque = 0;            // 0 transparent, 1 opaque
  int sequence = 0;          // 0 after each item, 1 after all
  bool scale = false;        // bc.scalelet, shared by all lettering
  bool usepsfont = false;
  std::string psfont;        // at most the dialog's limit
};

// The longest PostScript font names the dialogs take: the atom labels dialog 63, the others
// all that fits the record's field.
constexpr int ATOMPSFONTMAX = 63;
constexpr int PSFONTMAX = 255;

// The display unit's factor (wxgen.unitfac); one that is no factor (a damaged settings file)
// counts as inches.
double displayunitfactor();
// A packed colour into red, green and blue, and back.
void unpackcolour(unsigned colour, int (&rgb)[3]);
unsigned packcolour(const int (&rgb)[3]);

// `let` (with bc.scalelet) in the display unit; a PostScript name longer than `psmax` is cut.
LetteringFields loadlettering(const _letter& let, int psmax);
// Back into `let` and bc.scalelet; the sequence only when the dialog edits it.
void storelettering(const LetteringFields& f, _letter& let, bool withsequence);

// "Offset (cm.)" or "Offset (in.)", by the display unit.
const char* offsetcaption();

// The item of a choice of `count` items whose values start at `first` that shows `value`: the
// nearest one when a stored value lies outside them.
int choiceitem(int value, int first, int count);

// ---- the dialogs

struct AtomLabelFields {
  LetteringFields let;
  bool omitpolyh = false, omitligands = false, omitnonplot = false;
  bool replot = true;
  int maxletters = 5;  // choice item: letters - 1
  int show = 0;        // 0 none, 1 labels, 2 numbers
  bool symnum = false;
};
AtomLabelFields loadatomlabels();
void storeatomlabels(const AtomLabelFields& f);  // atmlet (and axilet's background), ct_bc

struct BondLabelFields {
  LetteringFields let;
  bool show = false, replot = true;
  int decimals = 1;  // choice item: decimals - 1
};
BondLabelFields loadbondlabels();
void storebondlabels(const BondLabelFields& f);

// The angle labels dialog; the entry shown is inang[current] (none for an empty list).
struct AngleLabelFields {
  LetteringFields let;
  bool show = false, replot = false, recalc = false;
  int decimals = 1;   // choice item: decimals themselves
  double blank = 0, fraction = 0;
  double width = 0;   // display unit
  int type = 0;
  double amax = 0, dmax = 0;
  int current = 0;
};
AngleLabelFields loadanglelabels();
// The entry inang[f.current] into the shown values (zeros for an empty list).
void loadangleentry(AngleLabelFields& f);
// The shown values into inang[f.current], when there is one; no range check.
void storeangleentry(const AngleLabelFields& f);
void storeanglelabels(const AngleLabelFields& f);  // anglet, ct_bc, the shown entry

struct MagLabelFields {
  LetteringFields let;
};
MagLabelFields loadmaglabels();
void storemaglabels(const MagLabelFields& f);
