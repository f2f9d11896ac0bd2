// The point-group table and setsympoint.
#include "symmetry/pointgroup.h"

#include <cstdio>
#include <cstring>

#include "core/busycursor.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "symmetry/sgservice.h"

// Symbols as the structure file stores them: five characters, "C3I" and "B42m" as they were
// always written.
const PointGroupRow PointGroups[NPOINTGROUPS] = {
    {8133, "1 - C1", "C1   ", "1    ", 1, 0},          {8134, "B1 - Ci", "Ci   ", "B1   ", 2, 0},
    {8135, "2 - C2", "C2   ", "2    ", 3, 1},          {8136, "m - Cs", "Cs   ", "m    ", 6, 1},
    {8137, "2/m - C2h", "C2h  ", "2/m  ", 10, 1},      {8138, "mm2 - C2v", "C2v  ", "mm2  ", 25, 2},
    {8139, "222 - D2", "D2   ", "222  ", 16, 2},       {8140, "mmm - D2h  ", "D2h  ", "mmm  ", 47, 2},
    {8141, "3 - C3", "C3   ", "3    ", 143, 3},        {8142, "B3 - C3i", "C3I  ", "B3   ", 147, 3},
    {8143, "321 - D3", "D3   ", "32   ", 150, 3},       {8144, "3m - C3v", "C3v  ", "3m   ", 156, 3},
    {8145, "B3m - D3d", "D3d  ", "B3m  ", 164, 3},     {8146, "4 - C4", "C4   ", "4    ", 75, 4},
    {8147, "B4 - S4", "S4   ", "B4   ", 81, 4},        {8148, "4/m - C4h", "C4h  ", "4/m  ", 83, 4},
    {8149, "422 - D4", "D4   ", "422  ", 89, 4},       {8150, "4mm - C4v", "C4v  ", "4mm  ", 99, 4},
    {8151, "B42M - D2d", "D2d  ", "B42m ", 111, 4},    {8152, "4/mmm - D4h", "D4h  ", "4/mmm", 123, 4},
    {8153, "6 - C6", "C6   ", "6    ", 168, 5},        {8154, "B6 - C3h", "C3h  ", "B6   ", 174, 5},
    {8155, "6/m - C6h", "C6h  ", "6/m  ", 175, 5},     {8156, "622 - D6", "D6   ", "622  ", 177, 5},
    {8157, "6mm - C6v", "C6v  ", "6mm  ", 183, 5},     {8158, "B6m2 - D3h", "D3h  ", "B6m2 ", 187, 5},
    {8159, "6/mmm - D6h", "D6h  ", "6/mmm", 191, 5},   {8160, "23 - T", "T    ", "23   ", 195, 6},
    {8161, "mB3 - Th", "Th   ", "mB3  ", 200, 6},      {8162, "432 - O", "O    ", "432  ", 207, 6},
    {8163, "B43m - Td", "Td   ", "B43m ", 215, 6},     {8164, "m3m - Oh", "Oh   ", "m3m  ", 221, 6},
};

// Only reads the record: 0 or 33 gives 1, but bc.ptgroupno itself changes only when setsympoint
// stores the result.
int pointgroupnumber() {
  return bc.ptgroupno >= 1 && bc.ptgroupno <= NPOINTGROUPS ? bc.ptgroupno : 1;
}

// Writes the table's symbols and number first, then has dosginfo build the group from the number
// text, and last puts back what must outlast that call.
void setsympoint() {
  bc.ptgroupno = pointgroupnumber();
  // Point-group numbers count from 1 and rows from 0: number 5 is row 4, "2/m".
  const PointGroupRow& row = PointGroups[bc.ptgroupno - 1];
  std::snprintf(bc.schoenflies, sizeof bc.schoenflies, "%s", row.schoenflies);
  std::snprintf(bc.ptgroup, sizeof bc.ptgroup, "%s", row.ptgroup);
  // Of the table's numbers only 3 falls in the range tested below, so point group 3 gets "3:c" and
  // 2/m plain "10".
  bc.sgno = row.sgno;
  // The 2-fold of point group 2 lies along c, as a molecule's main axis does.
  std::snprintf(bc.sgnumber, sizeof bc.sgnumber, "%d%s", row.sgno,
                row.sgno >= 3 && row.sgno <= 5 ? ":c" : "");
  // The Hall field carries the number text into the call, so it holds "3:c" or "10" here and no
  // Hall symbol.
  std::snprintf(bc.sghall, sizeof bc.sghall, "%s", bc.sgnumber);
  // Copied whole, terminator included, before the call, so that the text can be put back unchanged
  // afterwards.
  char number[sizeof bc.sgnumber];
  std::memcpy(number, bc.sgnumber, sizeof number);
  setwatch(1);
  const int r = dosginfo(static_cast<const char*>(bc.sghall), 2, 0);
  setwatch(0);
  // A failure is only reported: the steps below still run, and the symbols and bc.sgno set above
  // are not rolled back.
  if (r != 0) msgbox("Point-group assignment failed", "Message", MB_OK);
  // The point group keeps the number it was given, without the setting the table adds.
  std::memcpy(bc.sgnumber, number, sizeof number);
  // Cleared after the call and on either outcome, so no value set earlier or during the call
  // remains.
  bc.keepsymmat = 0;
}
