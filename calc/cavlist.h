// The cavity listing CAVVAL.ORD: every grid point whose value exceeds the particle radius,
// written to the per-user directory and shown in a text window.
#pragma once

// Evaluates the grid first when cav.regrid is set (or there is none); writes the listing
// with the radius cav.radius and shows it (uihooks().showcavitylisting). Nothing is written
// when the evaluation is cancelled; a file that cannot be written is reported.
void listcav();
