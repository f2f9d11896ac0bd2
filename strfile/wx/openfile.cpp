// The file dialog of the Open command.
#include "strfile/wx/openfile.h"

#include <string>

#include "core/wx/filechooser.h"
#include "strfile/openfile.h"

int openafile(int) {
  std::string path;
  if (!openfiledlg(path, "Open an ORVEX Data File", "*.str", "str",
                   "ORVEX data files (*.str)|*.str;*.STR|All files (*.*)|*.*"))
    return 0;
  return openstrfile(path);
}
