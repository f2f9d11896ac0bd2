// The crystal forms for display as their dialog shows and changes them: list lines, adding
// and deleting forms, and what OK stores (where the display forms come from, their face
// symmetry).
#pragma once
#include <string>

// Line i (from 0) of the display-forms list.
std::string displayformline(int i);

// "Add Forms...": room for one more display form, the count raised; false with the limit
// message when the table is full.
[[nodiscard]] bool displayformsaddroom();
// "Delete..." on form n (from 1): asks, and on Yes removes it. True when it was removed.
bool displayformdelete(int n);

// OK warns before independent forms are given up for `choice` (a DispFormMode).
bool displayformswarning(int choice);
// What OK stores: the face symmetry, then the forms' source (a copy of the boundary forms,
// with their face symmetry, when there are any; none clears the outline).
void displayformsok(int choice, int facesym);
