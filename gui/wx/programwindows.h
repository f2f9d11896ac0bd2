// The program put together: the windows above the start window and the routines above the
// renderer and the file readers go into the tables through which the lower layers reach them.
// Called once before the application starts, and by the GUI tests' own start.
#pragma once
#include <span>

// One table a lower layer reaches upward through, and what fills it.
struct ProgramInstaller {
  const char* table;  // as the code names it: the struct or the call that installs
  void (*install)();
};

// Every installer, in the order installprogram runs them.
std::span<const ProgramInstaller> programinstallers();

void installprogram();
