// Results kept from one command to the next (the built space group, the class walk of the
// powder list, the scattering-factor table, the powder profile, the element-symbol index):
// each is kept with a key of what it was made from, and all are forgotten at once when a
// command changes the structure or its settings (core/commandchanges.h), so that none
// outlives the structure it was made for. Room kept for the next search (the pair search's
// bins) holds no result and stays.
#pragma once

// Registers the function that forgets one kept result, called by its owner when it first
// keeps it. Registering the same function twice has no effect.
void keepresult(void (*forget)());
// Forgets every kept result; what is asked for next is made afresh.
void forgetkeptresults();
