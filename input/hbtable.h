// The hydrogen-bond table as its dialog shows and changes it: list lines, adding and
// deleting rows, the edited row.
#pragma once
#include <string>

// Line `row` (from 0) of the list.
std::string hblistline(int row);
// Appends a row of type 0 with no distances and makes it the edited row; a full table gives
// the limit message for 16 rows, and false.
bool hbaddrow();
// Removes row `row` (from 0); the edited row number stays.
void hbdeleterow(int row);

// The dialog's fields for one row.
struct HbFields {
  int type = 0;
  double dmin = 0, dmax = 0;
  bool intermol = false;
};
HbFields hbfieldsof(int row);                    // rows 0-15; any other is empty
void storehbfields(int row, const HbFields& f);  // rows 0-15 only
