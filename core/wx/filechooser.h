// The common file chooser of the program, and the font chooser of a lettering record.
#pragma once
#include <wx/string.h>
#include <wx/window.h>

#include <string>

#include "core/records.h"
#include "core/uihooks.h"

// Chooses a file to open (mode 0 or 3) or to save (any other mode, asking before an existing
// file is replaced). `ext` comes without its dot ("eps"), `description` names the kind ("EPS
// files"); an open chooser also lists the format's usual other names and all files. An open
// chooser starts in the folder of the last file used (wxgen.datadir), else in the folder the
// program was started in, with "untitled.<ext>"; a save chooser is an output's (outputrequest,
// core/choosers.h). Returns 1 with the full path in `out`, or 0 (out unchanged) when nothing
// was chosen. The output-device fields of wxgen come back as they were either way, since a
// repaint while the chooser is open may change them.
int getfilename(int mode, const std::string& title, const std::string& ext, const std::string& description,
                std::string& out);

// The next open chooser of mode 0 (the import's) is answered with `path` without being shown:
// the file named on the command line. "" takes the answer back.
void answernextopenchooser(const std::string& path);

// The save chooser of the window hooks (core/uihooks.h): the request's message, directory,
// name and filter, asking before an existing file is replaced; "" when cancelled.
std::string choosesavefile(const SaveFileRequest& request);

// An open chooser in the folder getfilename starts in, with the given default name, extension and wildcard.
int openfiledlg(std::string& out, const std::string& title, const std::string& defname, const std::string& defext,
                const std::string& wildcard);

// Lets the user choose the font of a lettering record; size, face, weight (40 bold, else 0)
// and italic are written back whether the chooser ended with OK or not.
void dofontdialog(const wxString& title, _letter* let, wxWindow* parent);
