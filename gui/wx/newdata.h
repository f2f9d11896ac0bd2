// The New command with its windows: each step of the new-data wizard bound to its dialog, and
// the seams of the command (core/newcommand.h) filled with the save-changes query, the wizard
// over the start window, the save chooser, the calculation and the graphics window.
#pragma once

// Installs the New command's seams; installprogram calls it.
void installnewcommandwindows();
