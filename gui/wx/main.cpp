// The program's entry: options that need no display are answered here, everything else is
// handed to the GUI library, which creates the application object.
#include <cstdio>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/startup.h"
#include "core/wx/realapp.h"
#include "gui/wx/programwindows.h"

wxIMPLEMENT_APP_NO_MAIN(RealApp);

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Each calculation frees and takes again arrays of tens of megabytes: kept in the heap they
  // are reused, where given back they would come again as fresh pages, one fault per page
  // (a third of the time of a calculation of 10^5 atoms). The pages a first import takes fresh
  // from the system cost it as much again as its work when they come one small page at a time.
  programheap();
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  switch (commandoption(args)) {
    case CommandOption::help:
      std::fputs(usagetext().c_str(), stdout);
      return 0;
    case CommandOption::version:
      std::printf("%s\n", versiontext().c_str());
      return 0;
    case CommandOption::unknown:
      std::fprintf(stderr, "orvex: unknown option '%s'\n", args[0].c_str());
      std::fputs(usagetext().c_str(), stderr);
      return 2;
    case CommandOption::run:
      break;
  }
  installprogram();
  return wxEntry(argc, argv);
}
