// Reading the file of the Open command.
#include "strfile/openfile.h"

#include "calc/atomin.h"
#include "core/commandchanges.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "strfile/readfile.h"
#include "strfile/savefile.h"

int openstrfile(const std::string& path) {
  // A structure whose file name cannot be kept could later be saved over another file.
  if (!strfilefits(path)) return 0;
  int error = 1;
  finoutr(path.c_str(), error);
  if (error != 0) return 0;
  // The names change only now: a failed read kept the previous structure, and Save must not
  // write it under the name of the file that could not be read.
  if (!setstrfile(path)) return 0;  // it fitted above; the message is shown
  tell(Told::fileread);
  wxgen.datastate = DataState::read;
  return calcquery(0) ? 2 : 1;
}

bool calcquery(int imported) {
  if (bc.calcquery) {
    const std::string text = "The file " + std::string(wxgen.filename) +
                             (imported ? " has been imported" : " has been read in") + " - calculate now ?";
    if (askyesno(text, imported ? "ORVEX - New File Imported" : "ORVEX - New File Opened") != MB_YES) return false;
  }
  tell(Told::calculate);
  atomin();
  if (!wxgen.calcerr) {
    wxgen.datastate = DataState::calculated;
    tell(Told::calculatedonread);
  }
  return true;
}
