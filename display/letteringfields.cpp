/*
 * Converts the label settings between the global records and the dialogs' field structs. A load
 * and store pair for each label kind handles its own switches and passes the common block to
 * loadlettering and storelettering. Lengths are multiplied by the display unit's factor on loading
 * and divided by it on storing, so the unit must stay the same in between. Angle labels also carry
 * one entry of the inang list, chosen by `current`.
 */
#include "display/letteringfields.h"

#include <algorithm>
#include <cstring>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/fieldtext.h"
#include "core/records.h"

namespace {

// The record's name, also when a damaged record fills the field without a terminator.
std::string fieldtext(const char* text, std::size_t room) { return std::string(text, strnlen(text, room)); }

}  // namespace

// Zero, a negative number and NaN all fail the test and give 1.0, so callers can divide by the
// result.
double displayunitfactor() { return wxgen.unitfac > 0 ? wxgen.unitfac : 1.0; }

void unpackcolour(unsigned colour, int (&rgb)[3]) {
  for (int k = 0; k < 3; ++k) rgb[k] = cref2rgb(colour, k);
}
unsigned packcolour(const int (&rgb)[3]) { return static_cast<unsigned>(rgb2cref(rgb[0], rgb[1], rgb[2])); }

LetteringFields loadlettering(const _letter& let, int psmax) {
  LetteringFields f;
  unpackcolour(let.color, f.letter);
  unpackcolour(let.bgcolor, f.back);
  f.right = let.xoff * displayunitfactor();
  f.up = let.yoff * displayunitfactor();
  f.opaque = choiceitem(let.opaque, 0, 2);
  f.sequence = choiceitem(let.sequence, 0, 2);
  f.scale = bc.scalelet != 0;
  f.usepsfont = let.usepsfont != 0;
  // Two limits apply: the read stops at the end of the record's field, then the name is cut to
  // `psmax`.
  f.psfont = cutFieldText(fieldtext(let.psfont, sizeof let.psfont), static_cast<size_t>(psmax));
  return f;
}

void storelettering(const LetteringFields& f, _letter& let, bool withsequence) {
  let.color = packcolour(f.letter);
  let.bgcolor = packcolour(f.back);
  let.xoff = f.right / displayunitfactor();
  let.yoff = f.up / displayunitfactor();
  // The angle labels pass false here, which leaves the sequence in their record as it was.
  if (withsequence) let.sequence = f.sequence;
  let.opaque = f.opaque;
  bc.scalelet = f.scale ? 1 : 0;
  let.usepsfont = f.usepsfont ? 1 : 0;
  storeFieldText(let.psfont, f.psfont);
}

const char* offsetcaption() { return wxgen.unitcm ? "Offset (cm.)" : "Offset (in.)"; }

int choiceitem(int value, int first, int count) {
  // Without this an empty choice would give std::clamp an upper bound of -1 below its lower bound
  // of 0, which is undefined.
  if (count < 1) return 0;
  // The subtraction is done in long long because it could overflow int for values near its limits.
  // For values from 1 and six items, a stored 9 becomes 8 and then item 5.
  return static_cast<int>(std::clamp(static_cast<long long>(value) - first, 0LL, static_cast<long long>(count - 1)));
}

// ---- atom labels

AtomLabelFields loadatomlabels() {
  AtomLabelFields f;
  f.let = loadlettering(atmlet, ATOMPSFONTMAX);
  f.omitpolyh = bc.labpolyh != 0;
  f.omitligands = bc.lablig != 0;
  f.omitnonplot = bc.labnonplot != 0;
  f.replot = true;
  f.maxletters = choiceitem(bc.labmaxlet, 1, 6);
  f.show = choiceitem(atmlet.show, 0, 3);
  f.symnum = bc.labsymnum != 0;
  return f;
}

void storeatomlabels(const AtomLabelFields& f) {
  bc.labpolyh = f.omitpolyh ? 1 : 0;
  bc.lablig = f.omitligands ? 1 : 0;
  bc.labnonplot = f.omitnonplot ? 1 : 0;
  // The item is clamped before 1 is added, so what is stored lies in 1 to 6: item 4 stores 5, and
  // item 9 stores 6.
  bc.labmaxlet = choiceitem(f.maxletters, 0, 6) + 1;
  storelettering(f.let, atmlet, true);
  // The axis letters take the atom labels' background mode.
  axilet.opaque = f.let.opaque;
  atmlet.show = f.show;
  bc.labsymnum = f.symnum ? 1 : 0;
}

// ---- bond labels

BondLabelFields loadbondlabels() {
  BondLabelFields f;
  f.let = loadlettering(bndlet, PSFONTMAX);
  f.show = bndlet.show != 0;
  f.replot = true;
  f.decimals = choiceitem(bc.bolabdec, 1, 5);
  return f;
}

void storebondlabels(const BondLabelFields& f) {
  storelettering(f.let, bndlet, true);
  bndlet.show = f.show ? 1 : 0;
  bc.bolabdec = choiceitem(f.decimals, 0, 5) + 1;
}

// ---- angle labels

AngleLabelFields loadanglelabels() {
  AngleLabelFields f;
  f.let = loadlettering(anglet, PSFONTMAX);
  f.show = anglet.show != 0;
  f.replot = false;
  f.recalc = false;
  f.decimals = choiceitem(bc.anglabdec, 0, 3);
  f.blank = bc.anglabblank;
  f.fraction = bc.anglabfrac;
  f.width = bc.anglabwid * displayunitfactor();
  f.current = 0;
  // Has to come after `current` is set, which selects the entry to read.
  loadangleentry(f);
  return f;
}

void loadangleentry(AngleLabelFields& f) {
  // The smaller of count and capacity is the limit, so a count of 7 with room for 5 allows indexes
  // 0 to 4.
  if (inang && f.current >= 0 && f.current < std::min(bc.ninang, bc.inangcap)) {
    const _inang& entry = inang[f.current];
    f.type = entry.type;
    f.amax = entry.amax;
    f.dmax = entry.dmax;
  } else {
    f.type = 0;
    f.amax = f.dmax = 0.0;
  }
}

void storeangleentry(const AngleLabelFields& f) {
  // Same test as in loadangleentry, so the zeros shown when there is no entry are written nowhere.
  if (!inang || f.current < 0 || f.current >= std::min(bc.ninang, bc.inangcap)) return;
  _inang& entry = inang[f.current];
  entry.amax = f.amax;
  entry.dmax = f.dmax;
  entry.type = f.type;
}

void storeanglelabels(const AngleLabelFields& f) {
  storelettering(f.let, anglet, false);
  anglet.show = f.show ? 1 : 0;
  bc.anglabdec = choiceitem(f.decimals, 0, 3);
  bc.anglabblank = f.blank;
  bc.anglabfrac = f.fraction;
  // Stores the entry at `current` alone. Edits to another one must go through storeangleentry
  // before `current` changes, as loadangleentry overwrites the shown values.
  storeangleentry(f);
  bc.anglabwid = f.width / displayunitfactor();
}

// ---- magnetic labels

MagLabelFields loadmaglabels() { return {loadlettering(maglet, PSFONTMAX)}; }

void storemaglabels(const MagLabelFields& f) { storelettering(f.let, maglet, true); }
