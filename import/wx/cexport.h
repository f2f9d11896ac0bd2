// "Export Atom Data File (Molecular)": the format, the atoms and the label and polyhedron
// options of a molecular coordinate file; OK stores them and runs the writer of the format.
#pragma once
#include "core/wx/validialog.h"
#include "import/molexport.h"

class Cexport : public Validialog {
 public:
  // 1 when the dialog ended with OK (whatever the writer then did), 0 when it could not be
  // made or was cancelled.
  int dodialog(wxWindow* parent);
  void wxDesignerfunc(wxWindow* panel, bool);

  ExportOptions options;
};
