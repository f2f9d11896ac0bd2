// A routine of the renderer, for the call below to reach.
int wrongwaysort() { return 1; }
