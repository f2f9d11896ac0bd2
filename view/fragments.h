// The operations on the list of structure fragments (Input=generated mode): delete one,
// duplicate one, consolidate all, the question that gives up the temperature factors before a
// second fragment is made, and the upkeep of the graphics window's fragments bar. None of them
// recalculates: the generated atoms follow at the next calculation.
#pragma once

// Deletes fragment n (from 1) after "Delete fragment number %d ?": its input atoms and their
// records go, the fragments after it move down, a connectivity table is renumbered. 1 when
// deleted; 0 after Cancel or a refusal ("The only fragment cannot be deleted", or a number
// that is no fragment).
int delstr(int n);

// Duplicates fragment n (from 1) after "Duplicate fragment number %d ?" as the last fragment,
// its atoms with every record they have, inverted through the origin when "Invert the
// structure ?" is answered Yes; the copy becomes the selected fragment. 1 when duplicated;
// 0 after Cancel, a refusal or a failed allocation (the structure as it was).
int dupstr(int n);

// Before a second fragment is made: a structure of several fragments keeps no temperature
// factors. 1 to go on (after asking, when there are thermal data to lose), 0 when refused.
int zerotf();

// Makes one fragment of all after "Consolidate all fragments into single structure ?"; the
// first fragment's title, matrices and centres stay. 1 when consolidated, 0 after Cancel.
int consolidatefragments();

// The fragments bar of the graphics window in step with bc.nfrag and bc.dbfrag.
void changenstr();
