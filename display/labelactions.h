// What the buttons of the label dialogs do at once, whatever the dialog's outcome: the moved
// labels of one kind put back, the labels of the generated structure switched on or off, and
// the list of angle-label entries edited.
#pragma once

// Kinds of moved labels (_movelist.kind).
enum LabelKind : int { LABEL_ATOM = 0, LABEL_MAGNETIC = 1, LABEL_BOND = 2, LABEL_ANGLE = 3 };

// Asks, then removes the moved labels of `kind` and clears their owners' displacement index.
void zerolab(int kind);

// Atom labels: "Restore All" (every label on, the label-off list emptied) and "Delete All"
// (every label off). Each asks first; true when it acted.
bool restoreatomlabels();
bool deleteatomlabels();

// Bond labels: "Show All" (asks with the number switched off; every label on, the deletion
// list emptied) and "Delete All" (every label off and recorded so that a recalculation keeps
// them off).
bool showbondlabels();
bool deletebondlabels();

// Angle labels: the same over the generated angle labels.
bool showanglelabels();
bool deleteanglelabels();

// ---- the angle-label entries (inang, bc.ninang, bc.inangcap)

// Appends an entry of atom type 6, 130 degrees and 2 Angstrom, growing the array by 5
// records when it is full. Its index, or -1 when the array could not grow.
int newangleentry();
// Asks "Delete angle specification number %d" (index + 1) and on OK removes it. True when it
// was removed.
bool deleteangleentry(int index);
// Asks "Delete all angle specifications?" and on OK empties the list (the array stays).
bool clearangleentries();
// The index shown after a removal: the same one, or the last one when it lies past the list.
int keptangleentry(int index);
