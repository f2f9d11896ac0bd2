// What the file choosers start with: their folder and their filter.
#pragma once
#include <string>

#include "core/uihooks.h"

// The folder a chooser starts in: `lastfolder` (that of the last file used) when it is an
// existing folder, else the folder the program was started in.
std::string chooserfolder(const std::string& lastfolder);

// The save chooser of an output (a picture, a plot, a movie, an export) with title `message`,
// extension `ext` (without its dot) and `filter`: it starts in the folder of the open structure
// file and proposes its name with the output's extension; without one, in the folder of the
// last file used with "untitled.<ext>". `namesuffix` goes before the extension of either name
// ("_powder": "nacl_powder.eps"), for an output of the structure that is not its drawing.
SaveFileRequest outputrequest(const std::string& message, const std::string& ext, const std::string& filter,
                              const std::string& namesuffix = "");

// The file names a format's files usually carry besides `ext` (without dots, lower case):
// "ins" also "res" (SHELX), "stw" also "struct" (WIEN2k), "pdb" also "ent", "log" also "out".
std::string usualpatterns(const std::string& ext);

// The filter of an open chooser: "<description> (*.a;*.b)|*.a;*.A;*.b;*.B|All files (*.*)|*.*".
std::string openfilter(const std::string& description, const std::string& ext);
