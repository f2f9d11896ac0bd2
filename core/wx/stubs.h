// The start window's command not built yet.
#pragma once

// New: save-changes query, new-data wizard, window (here: its call is reported, nothing else).
void initdonew();
