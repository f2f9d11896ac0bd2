// A calculation file that calls the renderer through a declaration of its own, which no
// include shows.
int wrongwaysort();
int wrongwaycalc() { return wrongwaysort(); }
