// The input bonds as the bond list and the bond record editor show and change them: list
// lines, the defaults of a new record, appending and deleting records, the inter-molecule
// flags, and the editor's stepping from record to record.
#pragma once
#include <functional>
#include <string>

#include "core/arrays.h"
#include "input/recordsteps.h"

// The name of a connectivity table in the bond list, by its code (_inbo.type1 < 0).
std::string conntablename(int code);
// Line i (from 0) of the bond list.
std::string bondlistline(int i);

// The record of a new first bond: types 1 and 1, 0.4 to 2.0 A, radius 0.1, black rim, white
// fill, patterns 15 and 0, pen 1, line width 0, neither dashed nor between molecules.
_inbo firstbond();
// Fills record n (from 1) as a new record: the first gets firstbond() (the array made first,
// 4 records, when there is none), any other is a copy of the one before. False when the
// array could not be made.
[[nodiscard]] bool setbonddefault(int n);

// "Add Bonds...": one more record at the end (the array grown by 4 when full), not filled.
[[nodiscard]] bool appendbondrecord();
// Removes the connectivity-table records at the head of the array and the table itself.
void deleteconnrecords();
// Removes record n (from 1).
void deletebondrecord(int n);
// The question "Delete..." asks for line n (from 1): the whole tables for one of their records.
std::string bonddeletequestion(int n);

int countintermol();
void clearintermol();

// The selected row of a list of `lines` lines, put back on the first when outside it.
int clamplistsel(int lines);

// ---- the bond record editor

// Kinds of record the editor shows.
namespace BondKind {
inline constexpr int ordinary = 0;
inline constexpr int table = 1;  // a connectivity-table record
inline constexpr int style = 2;  // the template of generated bonds
}  // namespace BondKind

// The editor's fields, as its controls hold them.
struct BondFields {
  int type1 = 0, type2 = 0;
  double dmax = 0, dmin = 0, radius = 0, linewidth = 0;
  bool dashed = false, intermol = false;
  int rimpat = 0, fillpat = 0, pen = 0;
  int rim[3] = {0, 0, 0};   // red, green, blue
  int fill[3] = {0, 0, 0};
};
BondFields bondfieldsof(int n);                     // of record n (from 1)
void storebondfields(int n, const BondFields& f);   // colour components clamped to 0-255
bool bondfieldsdiffer(int n, const BondFields& f);  // reals differ by more than 5e-6

struct BondEditState : RecordEditState {
  int kind = BondKind::ordinary;
};
// Opens record n; a new ordinary record gets its defaults. False when they could not be made.
[[nodiscard]] bool bondeditbegin(BondEditState& s, int n, int isnew, int kind);
std::string bondeditheading(const BondEditState& s);
// The step button reads "New" on the last record.
bool bondeditonlast(const BondEditState& s);
// "Last" and "Next" with the fields shown; `save` is asked when the record changed or is new
// and says whether to store it. False when the editor stays on the record ("Last" on the
// first, "Next" when the array cannot grow).
bool bondeditlast(BondEditState& s, const BondFields& shown, const std::function<bool()>& save);
bool bondeditnext(BondEditState& s, const BondFields& shown, const std::function<bool()>& save);
// Cancel: a record appended for the editor and never saved is dropped.
void bondeditcancel(const BondEditState& s);
