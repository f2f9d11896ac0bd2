// What the custom operators dialog computes: the list lines, editing, adding and deleting the
// operator texts of bc (at once, as the user works), the unique-axis mapping and OK.
#pragma once
#include <string>

// Room of one operator text, without its terminator.
inline constexpr int SYMOPTEXTLEN = 75;

// The values of the dialog's controls.
struct CustomFields {
  std::string symbol;  // at most 39 characters
  int centric = 0;     // 0 "Centric", 1 "Acentric"
  int type = 0;        // 0 "Space group", 1 "Point group"
  int axis = 1;        // unique-axis entry: 0 a, 1 b, 2 c
  int latticeindex = 0;  // 0..6 for P, A, B, C, F, I, R
  std::string edit;      // the operation being edited
};

// The radio entry of bc.monoaxis (0 b, 1 a, 2 c) and back.
int axisentry(int monoaxis);
int monoaxisof(int entry);

// Opening: the fields from bc, listsel 0.
CustomFields customopen();
// "%3d  %s" for operator text i (from 0).
std::string customline(int i);
// bc.listsel clamped to the operators (0 when outside); -1 when there are none.
int customselection();
// The operator text i as a string.
std::string customtext(int i);

// Stores the edited text as operator bc.listsel, cut to its room.
void customedit(const std::string& text);
// Adds an empty operator at the end and selects it; at the limit "Limit reached for symmetry
// operations: 192" and nothing is added. True when one was added.
bool customadd();
// Asks "Delete symmetry line number %d ?" for line `line` (from 0) and on Yes removes it. True
// when removed.
bool customdelete(int line);
// "Get Symbol": derives the group from the operators and shows what xyz2space found.
void customgetsymbol(CustomFields& fields);
// OK: symbol, centric flag, lattice and unique axis into bc, option 4, and the matrices.
void customok(const CustomFields& fields);
